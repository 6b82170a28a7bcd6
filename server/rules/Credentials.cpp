/*
 * Checks and stores club passwords with libsodium. hash makes argon2id strings. verify first
 * consults the per-nick and per-address failure records, then a map of recently verified keyed
 * digests, then a map of checks in progress, and runs argon2 only when none of these answers. All
 * maps share one mutex. Argon2 always runs outside it, inside a HashSlot that bounds concurrent
 * hashing through the counting semaphore. InitCredentials must succeed before any of this is used.
 */
#include "rules/Credentials.h"

#include <sodium.h>

#include <algorithm>

namespace zagadrix::club {

namespace {

// How long a verified password is remembered (as a keyed digest, never in the clear).
constexpr auto kVerifiedLife = std::chrono::minutes(10);
// Failures are forgotten after this long without a new one.
constexpr auto kFailureMemory = std::chrono::minutes(15);
// Free failures before slowing starts, per nick and per address (many players may share one).
constexpr int kFreeNickFailures = 5;
constexpr int kFreeAddressFailures = 20;
constexpr auto kLongestBlock = std::chrono::seconds(300);
// How long a request waits for hashing capacity before it is refused.
constexpr auto kHashWait = std::chrono::seconds(10);
// Bound on the entries of each failure table and of the verified map; past it they are pruned or
// emptied instead of growing.
constexpr std::size_t kMaxRemembered = 100000;

// 1, 2, 4 ... seconds for each failure past the free ones, at most kLongestBlock.
std::chrono::seconds BlockFor(int failuresPastFree) {
  // Worked: a nick's sixth failure is 0 past free and blocks 1 second, the fourteenth blocks 256,
  // and from the fifteenth on 2^9 = 512 is capped to 300.
  const int shift = std::min(failuresPastFree, 9);
  return std::min(std::chrono::seconds(1LL << shift), std::chrono::seconds(kLongestBlock));
}

// Holds one unit of hashing capacity while alive.
class HashSlot {
 public:
  // try_acquire_for waits up to kHashWait; held_ records whether a unit was taken, so the
  // destructor releases only what it took.
  explicit HashSlot(std::counting_semaphore<64>& semaphore)
      : semaphore_(semaphore), held_(semaphore.try_acquire_for(kHashWait)) {}
  ~HashSlot() {
    if (held_) semaphore_.release();
  }
  bool held() const { return held_; }

 private:
  std::counting_semaphore<64>& semaphore_;
  bool held_;
};

}  // namespace

// sodium_init returns 0 when it initialises, 1 when already initialised and -1 on failure, so
// repeated calls count as success.
bool InitCredentials() { return sodium_init() >= 0; }

// The clamp keeps the semaphore's initial count between 1 and its maximum of 64; zero would block
// every hash. The key is new in each process, so a digest made in one process never matches in
// another.
Credentials::Credentials(int maxHashes) : hashing_(std::clamp(maxHashes, 1, 64)) {
  randombytes_buf(key_, sizeof key_);
}

std::optional<std::string> Credentials::hash(std::string_view password) {
  HashSlot slot(hashing_);
  if (!slot.held()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return std::string(out);
}

std::string Credentials::digest(const std::string& nick, std::string_view password,
                                const std::string& storedHash) const {
  unsigned char out[32];
  crypto_generichash_state state;
  // Keyed BLAKE2b over nick, password and stored hash with a zero byte between each part, so
  // moving bytes from one part to the next changes the input.
  crypto_generichash_init(&state, key_, sizeof key_, sizeof out);
  const unsigned char zero = 0;
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(nick.data()),
                            nick.size());
  crypto_generichash_update(&state, &zero, 1);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(password.data()),
                            password.size());
  crypto_generichash_update(&state, &zero, 1);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(storedHash.data()),
                            storedHash.size());
  crypto_generichash_final(&state, out, sizeof out);
  return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

Credentials::Result Credentials::verify(const std::string& nick, std::string_view password,
                                        const std::string& storedHash, const std::string& address) {
  const auto now = Clock::now();
  // A throttled sign-in is refused before any hashing and does not add a failure.
  if (throttled(nick, address, now)) return Result::kThrottled;
  if (storedHash.empty()) {
    noteFailure(nick, address, now);
    return Result::kWrong;
  }
  // The digest covers the stored hash, so a changed password invalidates what was remembered.
  const std::string expected = digest(nick, password, storedHash);
  const auto remembered = [&] {
    const auto found = verified_.find(nick);
    return found != verified_.end() && found->second.second > now &&
           sodium_memcmp(found->second.first.data(), expected.data(), expected.size()) == 0;
  };
  bool checking = false;  // this request checks the password for the others that wait
  {
    std::unique_lock lock(mutex_);
    if (remembered()) return Result::kOk;
    // A burst of requests with one nick and password (a player's game after a restart of the
    // service): one of them runs argon2, the others wait for its outcome.
    const auto sameCheck = [&] {
      const auto found = checking_.find(nick);
      return found != checking_.end() && found->second == expected;
    };
    // Only a check of the same digest is worth waiting for. The wait ends after kHashWait even if
    // that check is still running.
    if (sameCheck()) {
      checked_.wait_for(lock, kHashWait, [&] { return !sameCheck(); });
      if (remembered()) return Result::kOk;
    }
    // While a check of another password holds this nick, this request checks without registering,
    // so no waiter depends on its outcome.
    if (!checking_.contains(nick)) {
      checking_[nick] = expected;
      checking = true;
    }
  }
  // Removes the registration and wakes the waiters on every exit below, including kBusy and
  // kWrong.
  struct EndCheck {
    Credentials& self;
    const std::string& nick;
    bool active;
    ~EndCheck() {
      if (!active) return;
      std::lock_guard lock(self.mutex_);
      self.checking_.erase(nick);
      self.checked_.notify_all();
    }
  } endCheck{*this, nick, checking};
  bool good = false;
  {
    HashSlot slot(hashing_);
    if (!slot.held()) return Result::kBusy;
    good = crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
  }
  if (!good) {
    noteFailure(nick, address, now);
    return Result::kWrong;
  }
  // Success clears only the nick's failures; the address keeps its count.
  noteSuccess(nick);
  std::lock_guard lock(mutex_);
  // When the map is full, expired entries go first. If none had expired, the whole map is cleared,
  // which only costs later requests an argon2 run.
  if (verified_.size() >= kMaxRemembered) {
    std::erase_if(verified_, [now](const auto& entry) { return entry.second.second <= now; });
    if (verified_.size() >= kMaxRemembered) verified_.clear();
  }
  verified_[nick] = {expected, now + kVerifiedLife};
  return Result::kOk;
}

bool Credentials::throttled(const std::string& nick, const std::string& address,
                            Clock::time_point now) {
  std::lock_guard lock(mutex_);
  // A blocked nick or a blocked address each refuses. Entries idle longer than kFailureMemory are
  // dropped here as they are met.
  for (auto* table : {&nickFailures_, &addressFailures_}) {
    const auto& key = table == &nickFailures_ ? nick : address;
    const auto found = table->find(key);
    if (found == table->end()) continue;
    if (now - found->second.last > kFailureMemory) {
      table->erase(found);
      continue;
    }
    if (found->second.blockedUntil > now) return true;
  }
  return false;
}

void Credentials::noteFailure(const std::string& nick, const std::string& address,
                              Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto count = [now](Failures& f, int free) {
    // A failure after a quiet gap longer than kFailureMemory starts the count again at one.
    if (now - f.last > kFailureMemory) f.count = 0;
    f.count += 1;
    f.last = now;
    if (f.count > free) f.blockedUntil = now + BlockFor(f.count - free - 1);
  };
  if (nickFailures_.size() > kMaxRemembered) nickFailures_.clear();
  if (addressFailures_.size() > kMaxRemembered) addressFailures_.clear();
  count(nickFailures_[nick], kFreeNickFailures);
  count(addressFailures_[address], kFreeAddressFailures);
}

void Credentials::noteSuccess(const std::string& nick) {
  std::lock_guard lock(mutex_);
  nickFailures_.erase(nick);
}

std::string Credentials::NewSessionToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // Two hex characters per byte plus the terminator that sodium_bin2hex writes: 65 bytes for a
  // 64-character token.
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

std::string Credentials::TokenDigest(std::string_view token) {
  // Unkeyed, unlike digest, so a stored token digest still matches after a restart.
  unsigned char out[32];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

}  // namespace zagadrix::club

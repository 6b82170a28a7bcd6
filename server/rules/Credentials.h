// Passwords and sessions of club members: argon2id hashes (libsodium), a short-lived keyed
// digest of recently verified passwords so that requests carrying the password do not each run
// argon2, a bound on concurrent hashing, slowing of failed sign-ins per nick and per address,
// and random session tokens stored only as their digest.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace zagadrix::club {

// Must run once before anything below (initialises libsodium). False when it cannot.
bool InitCredentials();

class Credentials {
 public:
  enum class Result { kOk, kWrong, kThrottled, kBusy };

  // `maxHashes`: hashes that may run at once (each costs about 64 MiB and a quarter second).
  explicit Credentials(int maxHashes);

  // An argon2id hash of the password in libsodium's string form; nothing when the hashing
  // capacity stayed busy for too long or memory ran out.
  std::optional<std::string> hash(std::string_view password);

  // Checks `password` for `nick` against its stored hash. A nick or address with too many
  // recent failures is refused without checking (kThrottled). A failure counts against both.
  // `storedHash` empty means "no such member": always kWrong, and counted.
  Result verify(const std::string& nick, std::string_view password, const std::string& storedHash,
                const std::string& address);

  // A new random session token (64 hex characters) and the digest under which it is stored.
  static std::string NewSessionToken();
  static std::string TokenDigest(std::string_view token);

 private:
  using Clock = std::chrono::steady_clock;
  struct Failures {
    int count = 0;
    Clock::time_point last{};
    Clock::time_point blockedUntil{};
  };

  bool throttled(const std::string& nick, const std::string& address, Clock::time_point now);
  void noteFailure(const std::string& nick, const std::string& address, Clock::time_point now);
  void noteSuccess(const std::string& nick);
  std::string digest(const std::string& nick, std::string_view password,
                     const std::string& storedHash) const;

  std::counting_semaphore<64> hashing_;
  unsigned char key_[32];
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, Clock::time_point>> verified_;
  // Nicks whose password is being checked right now, with the digest of the password tried;
  // `checked_` is notified when a check ends.
  std::map<std::string, std::string> checking_;
  std::condition_variable checked_;
  std::map<std::string, Failures> nickFailures_;
  std::map<std::string, Failures> addressFailures_;
};

}  // namespace zagadrix::club

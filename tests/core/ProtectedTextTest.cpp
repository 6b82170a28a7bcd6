/*
 * Checks that EncodeProtected and DecodeProtected round-trip, give the expected number of symbols,
 * agree with an independent reference encoder, wrap key arithmetic at 16 bits and tolerate damaged
 * input. ReferenceEncode re-derives the output. Each plain byte is XORed with the key's high byte,
 * and that cipher byte feeds the next key. The cipher bytes are then packed three at a time, low
 * byte first, into six-bit symbols.
 */
#include "settings/ProtectedText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CipherConstants.h"

namespace zagadrix {
namespace {

// The keys cover zero, one, a low-byte-only key, the lone high bit and all ones, plus the
// configured key.
constexpr std::uint16_t kKeys[] = {0, 1, 0x00FF, 0x1234, 0x8000, 0xFFFF, config::kKeyWords};

// Plain text of `length` bytes that runs through every byte value, shifted by `salt`.
std::string Sample(std::size_t length, int salt) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>((i * 37 + salt) & 0xFF);
  return text;
}

// A second, independent reading of the packing rule and the key arithmetic, in wide integers.
std::string ReferenceEncode(const std::string& plain, std::uint64_t key) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  for (unsigned char p : plain) {
    const std::uint64_t c = p ^ ((key / 256) % 256);
    bytes += static_cast<char>(c);
    // The next key is built from the cipher byte c, not the plain byte; % 65536 keeps it to 16
    // bits, as the encoder must.
    key = ((key + c) * config::kCipherM + config::kCipherA) % 65536;
  }
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint64_t v = 0, weight = 1;
    for (std::size_t k = 0; k < n; ++k, weight *= 256) v += static_cast<unsigned char>(bytes[i + k]) * weight;
    // A group of n bytes yields n + 1 symbols, low six bits first: 1 byte gives 2, 2 give 3 and 3
    // give 4. The length rule (length * 4 + 2) / 3 follows, e.g. 5 bytes give 22 / 3 = 7.
    for (std::size_t k = 0; k <= n; ++k, v /= 64) out += alphabet[v % 64];
  }
  return out;
}

TEST(ProtectedText, RoundTripsEveryLengthUpTo100UnderSeveralKeys) {
  for (std::uint16_t key : kKeys) {
    for (std::size_t length = 0; length <= 100; ++length) {
      const std::string plain = Sample(length, key);
      const std::string text = EncodeProtected(plain, key);
      ASSERT_EQ(text.size(), (length * 4 + 2) / 3) << length;
      ASSERT_EQ(DecodeProtected(text, key), plain) << "key " << key << " length " << length;
      ASSERT_EQ(text, ReferenceEncode(plain, key)) << "key " << key << " length " << length;
    }
  }
}

TEST(ProtectedText, SymbolCountFollowsByteCount) {
  const struct {
    std::size_t bytes, symbols;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {5, 7}, {23, 31}};
  for (const auto& c : cases) {
    const std::string text = EncodeProtected(std::string(c.bytes, '\xC0'), 0x4242);
    // Checks the counts in the table, including zero bytes giving an empty text.
    EXPECT_EQ(text.size(), c.symbols) << c.bytes;
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
              std::string::npos);
  }
}

TEST(ProtectedText, KeyArithmeticWrapsAt16Bits) {
  // All-ones key and bytes that push key + byte past 65535 on every step.
  const std::string plain(64, '\xFF');
  EXPECT_EQ(EncodeProtected(plain, 0xFFFF), ReferenceEncode(plain, 0xFFFF));
  EXPECT_EQ(DecodeProtected(EncodeProtected(plain, 0xFFFF), 0xFFFF), plain);
}

TEST(ProtectedText, DifferentKeysGiveDifferentTextsOfOneLength) {
  const std::string plain = "http://127.0.0.1:47373/acc";
  const std::string a = EncodeProtected(plain, 0x1111);
  const std::string b = EncodeProtected(plain, 0x2222);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.size(), b.size());
  EXPECT_NE(DecodeProtected(a, 0x2222), plain);
}

TEST(ProtectedText, DamagedTextDecodesWithoutFailing) {
  const std::string text = EncodeProtected("abcdef", 0x5A5A);  // 8 symbols
  std::string damaged = text;
  damaged[1] = '!';  // outside the alphabet: read as "A" (0)
  std::string as_zero = text;
  as_zero[1] = 'A';
  EXPECT_EQ(DecodeProtected(damaged, 0x5A5A), DecodeProtected(as_zero, 0x5A5A));
  // A trailing single symbol carries only six bits, fewer than a byte, so the decoder drops it.
  EXPECT_EQ(DecodeProtected(text + "Q", 0x5A5A), "abcdef");  // a lone last symbol yields nothing
  EXPECT_EQ(DecodeProtected("", 0x5A5A), "");
  EXPECT_EQ(DecodeProtected("Q", 0x5A5A), "");
}

}  // namespace
}  // namespace zagadrix

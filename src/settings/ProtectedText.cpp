/*
 * Implements the protected text coding. Encoding XORs each byte with the high byte of a 16-bit
 * key, advances the key from the cipher byte just made, and packs the cipher bytes three at a time
 * into alphabet characters. Decoding unpacks groups of four characters and undoes the XOR. Because
 * the key follows the cipher bytes, both directions see the same key sequence.
 */
#include "settings/ProtectedText.h"

#include <algorithm>

#include "CipherConstants.h"

namespace zagadrix {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: 'a' gives 26 and '0' gives 52; any other character gives 0.
unsigned SymbolValue(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 26;
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0') + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;
}

// Advances the key after one cipher byte; all arithmetic wraps at 16 bits.
std::uint16_t NextKey(std::uint16_t key, unsigned char cipher_byte) {
  // The key feeds on the cipher byte rather than the plain byte, so the decoder can advance it
  // from what it reads.
  const unsigned sum = static_cast<unsigned>(key) + cipher_byte;
  return static_cast<std::uint16_t>(sum * config::kCipherM + config::kCipherA);
}

}  // namespace

std::string DecodeProtected(std::string_view text, std::uint16_t key) {
  std::string plain;
  plain.reserve(text.size() * 3 / 4);
  for (std::size_t start = 0; start < text.size(); start += 4) {
    const std::size_t count = std::min<std::size_t>(4, text.size() - start);
    // A lone last character holds only 6 bits, less than a byte, so it is dropped.
    if (count < 2) break;
    unsigned long value = 0;
    // n characters give 6n bits, low bits first: 4 give 24 bits (3 bytes), 3 give 18 (2 bytes), 2
    // give 12 (1 byte).
    for (std::size_t k = 0; k < count; ++k) value |= SymbolValue(text[start + k]) << (6 * k);
    // Each group yields count - 1 bytes.
    for (std::size_t k = 0; k + 1 < count; ++k) {
      const auto cipher_byte = static_cast<unsigned char>((value >> (8 * k)) & 0xFF);
      plain += static_cast<char>(cipher_byte ^ (key >> 8));
      key = NextKey(key, cipher_byte);
    }
  }
  return plain;
}

std::string EncodeProtected(std::string_view plain, std::uint16_t key) {
  std::string cipher;
  cipher.reserve(plain.size());
  for (char p : plain) {
    const auto cipher_byte = static_cast<unsigned char>(static_cast<unsigned char>(p) ^ (key >> 8));
    cipher += static_cast<char>(cipher_byte);
    key = NextKey(key, cipher_byte);
  }
  std::string text;
  // The reserve is ceil(4n/3): n = 1, 2, 3 give 2, 3, 4.
  text.reserve((cipher.size() * 4 + 2) / 3);
  for (std::size_t start = 0; start < cipher.size(); start += 3) {
    const std::size_t count = std::min<std::size_t>(3, cipher.size() - start);
    unsigned long value = 0;
    for (std::size_t k = 0; k < count; ++k) {
      value |= static_cast<unsigned long>(static_cast<unsigned char>(cipher[start + k])) << (8 * k);
    }
    // count bytes become count + 1 characters; bits above 8·count are zero, so the last character
    // holds only the leftover bits.
    for (std::size_t k = 0; k <= count; ++k) text += kAlphabet[(value >> (6 * k)) & 0x3F];
  }
  return text;
}

}  // namespace zagadrix

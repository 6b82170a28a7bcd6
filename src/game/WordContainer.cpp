/*
 * Fixes the shape of the ten word bases, checks plain entries against those shapes and the
 * authoring rules, and writes the container text. CheckPlainEntries runs CheckEntry on each entry
 * and then refuses an entry that repeats an earlier one in its base. BuildWordContainer writes,
 * for each base, the lines from BaseHeaderLines followed by the encoded entries, and then the
 * terminator. The BaseShape table drives the lengths, the word splitting and the letter checks
 * used by all of them.
 */
#include "game/WordContainer.h"

#include <algorithm>
#include <array>
#include <set>

#include "CipherConstants.h"
#include "base/Cp1251.h"
#include "settings/ProtectedText.h"

namespace zagadrix {
namespace {

// Code page 1251 codes of capital letters, used as the bounds of the first-letter ranges in the
// shape table.
constexpr unsigned char kA = 192;  // А
constexpr unsigned char kZe = 199;  // З
constexpr unsigned char kI = 200;   // И
constexpr unsigned char kK = 202;   // К
constexpr unsigned char kP = 207;   // П
constexpr unsigned char kR = 208;   // Р
constexpr unsigned char kCh = 215;  // Ч
constexpr unsigned char kSh = 216;  // Ш
constexpr unsigned char kYa = 223;  // Я

// Header descriptions (UTF-8 here, stored as code page 1251).
constexpr std::array<std::string_view, kWordBaseCount> kDescriptions = {
    "3 Буквы; А-К+Ш-Я(почти все); Существительные",
    "5 Букв; Р-Ч; Существительные",
    "6=3+3 Буквы",
    "7 Букв; А-З; Существительные",
    "9 Букв; И-П; Существительные",
    "10=5+5 Букв",
    "14=7+7 Букв",
    "15=5+5+5 Букв",
    "18=9+9 Букв",
    "20=5+5+5+5 Букв",
};
constexpr std::string_view kBase01Rule = "Не должны повторяться буквы типа \"ДЕД\", \"КОК\"";

std::string TwoDigits(int n) {
  // Expects n in 0..99; the base numbers 1..10 give "01".."10".
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string Where(int base, int index_in_base) {
  return "base " + TwoDigits(base) + " entry " + std::to_string(index_in_base);
}

// Takes the word by value, so sorting leaves the caller's word intact; "КОТ" and "ТОК" both sort
// to "КОТ", which marks them as anagrams.
std::string SortedLetters(std::string word) {
  std::sort(word.begin(), word.end());
  return word;
}

Status CheckEntry(const std::string& entry, int base, const std::string& where) {
  const WordBaseShape& shape = BaseShape(base);
  // Length is checked first, so the reads by position below stay inside the entry; e.g. base 3 (2
  // words of 3 letters) needs 2·3 + 1 = 7 characters.
  if (static_cast<int>(entry.size()) != PlainEntryLength(base)) {
    return Status::Error(where + ": length " + std::to_string(entry.size()) + ", expected " +
                         std::to_string(PlainEntryLength(base)));
  }
  const std::vector<std::string> words = SplitEntryWords(entry, base);
  for (int w = 1; w < shape.words; ++w) {
    // The separator after word w sits at index w·(letters + 1) − 1; for 5-letter words that is 5,
    // 11 and 17.
    if (entry[w * (shape.letters + 1) - 1] != kWordSeparator) {
      return Status::Error(where + ": words not separated by one blank");
    }
  }
  std::set<std::string> seen_words, seen_letter_sets;
  for (const std::string& word : words) {
    for (char c : word) {
      const auto code = static_cast<unsigned char>(c);
      // Only codes 192..223 pass, so lower-case letters and Latin characters are refused.
      if (code < kFirstLetterCode || code > kLastLetterCode) {
        return Status::Error(where + ": character outside А..Я in \"" + Cp1251ToUtf8(word) + "\"");
      }
    }
    const auto first = static_cast<unsigned char>(word[0]);
    // Only bases with ranges check the first letter; base 1 allows А..К or Ш..Я, so a word
    // starting with Л is refused.
    if (!shape.first_letters.empty() &&
        std::none_of(shape.first_letters.begin(), shape.first_letters.end(),
                     [first](auto range) { return first >= range.first && first <= range.second; })) {
      return Status::Error(where + ": \"" + Cp1251ToUtf8(word) + "\" starts outside the base's letters");
    }
    // Only base 1 sets distinct_letters; a repeat shrinks the set, e.g. "ДЕД" gives 2 distinct
    // letters for 3 characters.
    if (shape.distinct_letters && std::set<char>(word.begin(), word.end()).size() != word.size()) {
      return Status::Error(where + ": \"" + Cp1251ToUtf8(word) + "\" repeats a letter");
    }
    // Both sets start empty on each call, so a word may appear again in a different entry.
    if (!seen_words.insert(word).second) {
      return Status::Error(where + ": \"" + Cp1251ToUtf8(word) + "\" appears twice");
    }
    // This runs after the duplicate-word check, so it fires only for two different words made of
    // the same letters.
    if (!seen_letter_sets.insert(SortedLetters(word)).second) {
      return Status::Error(where + ": two words are anagrams of each other, so their rows could "
                           "be swapped and the round never solved");
    }
  }
  return Status::Ok();
}

}  // namespace

const WordBaseShape& BaseShape(int base) {
  static const std::array<WordBaseShape, kWordBaseCount> shapes = {{
      {1, 3, {{kA, kK}, {kSh, kYa}}, true},
      {1, 5, {{kR, kCh}}, false},
      {2, 3, {}, false},
      {1, 7, {{kA, kZe}}, false},
      {1, 9, {{kI, kP}}, false},
      {2, 5, {}, false},
      {2, 7, {}, false},
      {3, 5, {}, false},
      {2, 9, {}, false},
      {4, 5, {}, false},
  }};
  // at() throws std::out_of_range for a base outside 1..10 instead of reading past the table.
  return shapes.at(static_cast<std::size_t>(base - 1));
}

int PlainEntryLength(int base) {
  const WordBaseShape& shape = BaseShape(base);
  // E.g. base 10 has 4 words of 5 letters: 4·5 + 3 separators = 23 characters.
  return shape.words * shape.letters + shape.words - 1;
}

std::vector<std::string> BaseHeaderLines(int base) {
  const std::string number = TwoDigits(base);
  std::vector<std::string> lines = {
      "$" + number + " " + Utf8ToCp1251(kDescriptions.at(static_cast<std::size_t>(base - 1))) + "$"};
  if (base == 1) lines.push_back("$01 " + Utf8ToCp1251(kBase01Rule) + "$");
  return lines;
}

std::vector<std::string> SplitEntryWords(std::string_view plain_entry, int base) {
  const WordBaseShape& shape = BaseShape(base);
  std::vector<std::string> words;
  for (int w = 0; w < shape.words; ++w) {
    const std::size_t start = static_cast<std::size_t>(w * (shape.letters + 1));
    // A short entry yields fewer words instead of reading past its end; a last word that is cut
    // short comes back shorter, because substr clamps.
    if (start >= plain_entry.size()) break;
    words.emplace_back(plain_entry.substr(start, static_cast<std::size_t>(shape.letters)));
  }
  return words;
}

Status CheckPlainEntries(const std::vector<std::string>& plain_entries) {
  // The count is checked first, so the index arithmetic below stays inside the vector.
  if (static_cast<int>(plain_entries.size()) != WordEntryCount) {
    return Status::Error("expected " + std::to_string(WordEntryCount) + " entries, got " +
                         std::to_string(plain_entries.size()));
  }
  for (int base = 1; base <= kWordBaseCount; ++base) {
    std::set<std::string> seen_entries;
    for (int n = 1; n <= kEntriesPerBase; ++n) {
      // Entry n of base b sits at index (b − 1)·100 + n − 1; e.g. base 3, entry 17 is at 216.
      const std::string& entry = plain_entries[static_cast<std::size_t>((base - 1) * kEntriesPerBase + n - 1)];
      const std::string where = Where(base, n);
      if (Status status = CheckEntry(entry, base, where); !status.ok()) return status;
      // The same group of words in another order is the same entry.
      std::vector<std::string> words = SplitEntryWords(entry, base);
      std::sort(words.begin(), words.end());
      std::string key;
      // The key is the sorted words, each followed by the separator, so "ДОМ КОТ" and "КОТ ДОМ"
      // both give "ДОМ КОТ " and count as the same entry.
      for (const auto& word : words) key += word + kWordSeparator;
      if (!seen_entries.insert(key).second) {
        return Status::Error(where + ": the same entry appears earlier in the base");
      }
    }
  }
  return Status::Ok();
}

std::string BuildWordContainer(const std::vector<std::string>& plain_entries) {
  std::string out;
  for (int base = 1; base <= kWordBaseCount; ++base) {
    for (const std::string& header : BaseHeaderLines(base)) {
      out += header;
      out += kContainerLineEnd;
    }
    for (int n = 0; n < kEntriesPerBase; ++n) {
      // at() throws when fewer than 1000 entries are given; each entry becomes one protected line
      // under kKeyWords.
      out += EncodeProtected(plain_entries.at(static_cast<std::size_t>((base - 1) * kEntriesPerBase + n)),
                             config::kKeyWords);
      out += kContainerLineEnd;
    }
  }
  // The terminator closes the container after base 10 and ends with CR LF, like every other line.
  out += kContainerTerminator;
  out += kContainerLineEnd;
  return out;
}

}  // namespace zagadrix

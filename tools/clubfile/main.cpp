// zagadrix-clubfile: makes the club file shipped beside the program, resources/Zagadrix.clb:
// five empty save slots, ten champions, the tag line and the seal.
//
//   zagadrix-clubfile             writes the file's bytes to standard output
//   zagadrix-clubfile PATH        writes them to PATH (atomically)
//
// The output depends on nothing but this source and the club file format, so the committed
// file can be checked against it.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/Cp1251.h"
#include "base/Files.h"
#include "game/ClubFile.h"

namespace {

// The local champions a fresh copy starts with: names a player may recognise, scores that a
// careful game beats (a game with no skips ends above 800).
const char* const kChampionNames[] = {
    "Анна Соколова", "Михаил", "Ольга П.", "Дмитрий Орлов", "Наташа",
    "Сергей К.",     "Ирина",  "Владимир", "Катя Белова",   "Алексей",
};
const int kChampionScores[] = {780, 745, 710, 680, 650, 620, 590, 560, 530, 500};

// Not "idd": the starts of a shipped copy are counted by world statistics.
constexpr const char* kShippedInstallationMark = "rel";

}  // namespace

int main(int argc, char** argv) {
  std::vector<zagadrix::ChampionEntry> champions;
  for (int i = 0; i < zagadrix::kChampionCount; ++i) {
    champions.push_back({zagadrix::Utf8ToCp1251(kChampionNames[i]), kChampionScores[i]});
  }
  const std::string bytes = zagadrix::BuildClubFile(champions, kShippedInstallationMark);
  if (const zagadrix::Status check = zagadrix::ExamineClubFile(bytes); !check.ok()) {
    std::cerr << "zagadrix-clubfile: made a faulty file: " << check.reason() << "\n";
    return 1;
  }
  if (argc < 2) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const zagadrix::Status written = zagadrix::WriteFileAtomic(argv[1], bytes);
  if (!written.ok()) {
    std::cerr << "zagadrix-clubfile: " << written.reason() << "\n";
    return 1;
  }
  return 0;
}

// zagadrix-wordpack ENTRIES CONTAINER
// ENTRIES: 1000 lines "NN<TAB>WORD WORD ..." in UTF-8 (base number, then the entry's words
// separated by one blank), in base order. Writes the protected container (code page 1251,
// CR LF) atomically, after checking every rule; on a broken rule it names the line and
// writes nothing.
#include <cstdio>
#include <string>
#include <vector>

#include "base/Cp1251.h"
#include "base/Files.h"
#include "game/WordBases.h"
#include "game/WordContainer.h"
#include "game/WordList.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zagadrix-wordpack ENTRIES CONTAINER\n");
    return 2;
  }
  const auto text = zagadrix::ReadWholeFile(argv[1]);
  if (!text) {
    std::fprintf(stderr, "zagadrix-wordpack: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> entries;
  if (auto status = zagadrix::ParseWordList(*text, entries); !status.ok()) {
    std::fprintf(stderr, "zagadrix-wordpack: %s: %s\n", argv[1], status.reason().c_str());
    return 1;
  }
  if (auto status = zagadrix::CheckPlainEntries(entries); !status.ok()) {
    std::fprintf(stderr, "zagadrix-wordpack: %s: %s\n", argv[1], status.reason().c_str());
    return 1;
  }
  if (auto status = zagadrix::WriteFileAtomic(argv[2], zagadrix::BuildWordContainer(entries));
      !status.ok()) {
    std::fprintf(stderr, "zagadrix-wordpack: %s\n", status.reason().c_str());
    return 1;
  }
  std::printf("zagadrix-wordpack: wrote %d entries to %s\n", zagadrix::WordEntryCount, argv[2]);
  return 0;
}

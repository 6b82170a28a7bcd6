// zagadrix-words: prints every entry of the word bases compiled into the program, decoded,
// one line each as "NN<TAB>WORDS" in UTF-8. It reads the container the way the game does.
#include <cstdio>

#include "CipherConstants.h"
#include "game/WordBases.h"
#include "game/WordList.h"
#include "settings/ProtectedText.h"

int main() {
  zagadrix::WordBases bases;
  if (auto status = bases.LoadWordBases(zagadrix::WordContainerResource()); !status.ok()) {
    std::fprintf(stderr, "zagadrix-words: %s\n", status.reason().c_str());
    return 1;
  }
  int number = 0;
  for (const std::string& stored : bases.entries()) {
    ++number;
    const std::string plain =
        stored.starts_with('$') ? stored : zagadrix::DecodeProtected(stored, zagadrix::config::kKeyWords);
    std::printf("%s\n", zagadrix::FormatWordListLine(number, plain).c_str());
  }
  return 0;
}

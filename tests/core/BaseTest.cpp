/*
 * Tests the base helpers: code page 1251 conversion checked byte by byte against glibc's iconv and
 * on malformed UTF-8, the atomic file writer with the whole-file reader, the seedable random
 * source, and half-to-even rounding. Each file test works in a fresh temporary folder named by
 * process id and test name, which TearDown removes.
 */
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/Cp1251.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Random.h"

namespace zagadrix {
namespace {

// glibc's own converter is the reference for every byte it defines (all but 0x98).
std::string GlibcCp1251ToUtf8(unsigned char byte) {
  // One converter per call keeps bytes independent; a (size_t)-1 result means the byte has no
  // mapping and is returned as an empty string.
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  size_t inleft = 1, outleft = sizeof out;
  const size_t result = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  return result == static_cast<size_t>(-1) ? std::string() : std::string(out, outp);
}

TEST(Cp1251, EveryByteMatchesTheStandardTableAndComesBack) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string utf8 = Cp1251ToUtf8(one);
    // The round trip below still runs for 0x98, so whatever Cp1251ToUtf8 makes of it must convert
    // back to the same byte.
    if (byte != 0x98) {
      EXPECT_EQ(utf8, GlibcCp1251ToUtf8(static_cast<unsigned char>(byte))) << byte;
    }
    EXPECT_EQ(Utf8ToCp1251(utf8), one) << byte;
  }
}

TEST(Cp1251, LettersAndSignsConvertBothWays) {
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xDF\xE0\xFF\xA8\xB8"), "АЯаяЁё");
  // The "1" is a separate literal because a hex escape takes every following hex digit, and
  // "\xB91" would be one out-of-range escape.
  EXPECT_EQ(Utf8ToCp1251("Загадрикс №1"), "\xC7\xE0\xE3\xE0\xE4\xF0\xE8\xEA\xF1 \xB9" "1");
}

TEST(Cp1251, UnknownAndMalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a\xE2\x9C\x93z"), "a?z");  // U+2713 has no code
  EXPECT_EQ(Utf8ToCp1251("a\xD0"), "a?");            // cut sequence
  EXPECT_EQ(Utf8ToCp1251("\xFF\xC0"), "??");
  EXPECT_EQ(Utf8ToCp1251("\xF0\x9F\x98\x80"), "?");  // emoji
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keep parallel runs and different tests out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("zagadrix-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::size_t FilesInDir() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }
  std::filesystem::path dir_;
};

TEST_F(FilesTest, WriteReplacesWholeFileAndKeepsItsMode) {
  const std::string path = (dir_ / "club.clb").string();
  // The first content is longer than the second and holds a NUL, so reading back exactly "second"
  // shows the file was replaced whole, with no old tail left.
  ASSERT_TRUE(WriteFileAtomic(path, std::string("first\0version", 13)).ok());
  ::chmod(path.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomic(path, "second").ok());
  EXPECT_EQ(ReadWholeFile(path), "second");
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mode set between the two writes must survive the replacement.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A single entry means no temporary file was left beside the target.
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FilesTest, FailedWriteLeavesTargetAndNoTemporaryFile) {
  // A folder where the file should be: the final rename fails.
  const auto target = dir_ / "taken";
  // Renaming onto a non-empty folder fails, which forces the failure at the last step.
  std::filesystem::create_directory(target);
  std::filesystem::create_directory(target / "inside");
  const Status status = WriteFileAtomic(target.string(), "data");
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(status.reason().empty());
  EXPECT_TRUE(std::filesystem::exists(target / "inside"));
  EXPECT_EQ(FilesInDir(), 1u);

  EXPECT_FALSE(WriteFileAtomic((dir_ / "no-such-folder" / "x").string(), "data").ok());
  EXPECT_FALSE(ReadWholeFile((dir_ / "missing").string()).has_value());
}

TEST(Random, FixedSeedReplaysAndStaysInRange) {
  RandomSource a, b;
  a.FixSeed(7);
  b.FixSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    a.Randomize();  // must not re-seed a fixed source
    const int x = a.Random(100);
    ASSERT_EQ(x, b.Random(100));
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 100);
    seen.insert(x);
  }
  // 5000 draws must reach every value 0..99 at least once.
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(a.Random(0), 0);
  EXPECT_EQ(a.Random(1), 0);
}

TEST(Rounding, HalvesGoToEven) {
  const struct {
    long double in;
    std::int64_t out;
  } cases[] = {{0.5L, 0},  {1.5L, 2},   {2.5L, 2},         {3.5L, 4},  {-0.5L, 0},
               {-1.5L, -2}, {-2.5L, -2}, {2.4999999L, 2}, {2.5000001L, 3}, {1366.0L / 760 * 95, 171}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << static_cast<double>(c.in);
}

}  // namespace
}  // namespace zagadrix

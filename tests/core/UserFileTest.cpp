// The local user file "KibUser.kib": where it lies, what makes it readable, and how it is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CipherConstants.h"
#include "base/Files.h"
#include "club/UUsers.h"
#include "settings/ProtectedText.h"

namespace zagadrix::club {
namespace {

class UserFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zagadrix-user-XXXXXX").string();
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder, writing into the
    // pattern string in place.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/KibUser.kib";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the given line endings byte for byte; the temporary stream closes at the end
  // of the statement, before the file is read.
  void Put(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

  std::string dir_, path_;
};

TEST(UserFilePath, ParentOfTheProgramFolder) {
  struct Case {
    const char* folder;
    const char* path;
  };
  // A trailing slash on the folder is ignored, and the file goes into the folder above the program
  // folder.
  const std::vector<Case> cases = {
      {"/opt/games/zagadrix", "/opt/games/KibUser.kib"},
      {"/opt/games/zagadrix/", "/opt/games/KibUser.kib"},
      {"/zagadrix", "/KibUser.kib"},
      {"/", "/KibUser.kib"},  // at the root the file stays in the root
  };
  for (const auto& c : cases) EXPECT_EQ(UserFilePath(c.folder), c.path) << c.folder;
}

TEST_F(UserFile, ReadsOnlyAFileWithItsExactFirstLine) {
  struct Case {
    std::string bytes;
    bool read;
  };
  // Only an exact "Kib User File" first line makes the file readable. LF and CRLF endings both
  // work, and lines after the password are ignored. A trailing space, another letter case or an
  // empty file is refused.
  const std::vector<Case> cases = {
      {"Kib User File\r\nAnn\r\nPWC\r\n", true},
      {"Kib User File\nAnn\nPWC", true},
      {"Kib User File\r\nAnn\r\nPWC\r\nmore\r\n", true},
      {"Kib User File \r\nAnn\r\nPWC\r\n", false},
      {"kib user file\r\nAnn\r\nPWC\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    Put(c.bytes);
    const auto saved = ReadUserFile(path_);
    ASSERT_EQ(saved.has_value(), c.read) << c.bytes;
    if (!saved) continue;
    EXPECT_EQ(saved->Nick, "Ann");
    EXPECT_EQ(saved->PwC, "PWC");
  }
  std::filesystem::remove(path_);
  // A missing file reads as nothing.
  EXPECT_FALSE(ReadUserFile(path_));
}

TEST_F(UserFile, WrittenForItsOwnerOnlyAndDeleted) {
  TClubState club;
  club.CurrentUser.Nick = "Ann";
  club.CurrentUser.PwC = EncodeProtected("my pass", config::kKeyAccount);
  ASSERT_TRUE(WriteUserFile(path_, club));
  EXPECT_TRUE(club.UserFileSaved);
  // The file holds the header, the nick and the encoded password, each followed by CRLF.
  EXPECT_EQ(*ReadWholeFile(path_), "Kib User File\r\nAnn\r\n" + club.CurrentUser.PwC + "\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  // Only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // An older file readable by others is closed up when it is rewritten.
  ::chmod(path_.c_str(), 0644);
  ASSERT_TRUE(WriteUserFile(path_, club));
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  DeleteUserFile(path_, club);
  EXPECT_FALSE(club.UserFileSaved);
  EXPECT_FALSE(std::filesystem::exists(path_));

  TClubState other;
  other.UserFileSaved = true;
  // The missing parent folder is not created, so the write fails and the saved flag keeps its old
  // value.
  EXPECT_FALSE(WriteUserFile(dir_ + "/missing/KibUser.kib", other));
  EXPECT_TRUE(other.UserFileSaved) << "a failed write changes nothing";
}

}  // namespace
}  // namespace zagadrix::club

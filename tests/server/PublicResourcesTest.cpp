// World statistics, the start-up document, advert pictures and photos on a real zagadrix-club,
// with photos uploaded through the real pyftpdlib photo store.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "CipherConstants.h"
#include "ClubHarness.h"
#include "ClubSteps.h"
#include "base/Files.h"
#include "club/PhotoUpload.h"
#include "club/ReplyFormat.h"
#include "settings/ProtectedText.h"

namespace zagadrix::club::test {
namespace {

// Fixture that starts a real club service in a temporary folder before each test; a test fails at
// once if the service does not start, and the log is shown.
class PublicResources : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.start()) << server_.log(); }

  // Posts to /stats with a raw body unless told otherwise; the count reads in the test pass
  // kFieldList instead.
  std::string stats(const Fields& fields, BodyStyle style = BodyStyle::kRaw) {
    return client_.post("/stats", fields, style);
  }

  // Declaration order matters: server_ is built from dir_.path(), and client_ is built from
  // server_, so members are constructed in that order.
  TempDir dir_;
  ClubServer server_{dir_.path() + "/club"};
  Client client_{server_};
};

// Builds a game report for game 73: R1 holds the rounds, R2 the completed games, and R3 to R12 are
// zero. For example, GameReport(7, 0) gives gid plus twelve R fields.
Fields GameReport(int rounds, int complete) {
  Fields f{{"gid", "73"}, {"R1", std::to_string(rounds)}, {"R2", std::to_string(complete)}};
  for (int i = 3; i <= 12; ++i) f.push_back({"R" + std::to_string(i), "0"});
  return f;
}

TEST_F(PublicResources, StatisticsCountStartsLikesAndGames) {
  const std::string empty = "ok$0 0 0  0 0 0 0 0 0 0 0 0 0 0 0 0 *";
  EXPECT_EQ(stats({{"gid", "73"}}, BodyStyle::kFieldList), empty);
  EXPECT_EQ(stats({{"gid", "73"}, {"stat1", "1"}, {"stat2", "1"}}), "$ ok#");
  EXPECT_EQ(stats({{"gid", "73"}, {"stat1", "1"}, {"stat2", "0"}}), "$ ok#");
  EXPECT_EQ(stats({{"gid", "73"}, {"stat3", "1"}, {"stat4", "Incognito"}}), "$ ok#");
  EXPECT_EQ(stats(GameReport(7, 0)), "$ ok#");
  EXPECT_EQ(stats(GameReport(20, 1)), "$ ok#");
  EXPECT_TRUE(StatsReplyDone("$ ok#"));

  // Worked from the reports above: the two stat1 reports give 2, rounds are 7 + 20 = 27, and only
  // the second game report had R2 = 1, so games played is 1.
  const std::string counted = "ok$2 1 1 Incognito 27 1 0 0 0 0 0 0 0 0 0 0 0 *";
  EXPECT_EQ(stats({{"gid", "73"}}, BodyStyle::kFieldList), counted);
  const auto row = ReplyRows(counted, 1).at(0);
  EXPECT_EQ(row[4], "Incognito");
  EXPECT_EQ(row[5], "27") << "rounds played";
  EXPECT_EQ(row[6], "1") << "games played";

  // Each of these is answered "no". The final read below shows that none of them changed the
  // counts.
  const Fields refused[] = {
      {{"gid", "73"}, {"stat1", "2"}, {"stat2", "0"}},
      {{"gid", "73"}, {"stat1", "1"}, {"stat2", "5"}},
      {{"gid", "73"}, {"stat3", "1"}, {"stat4", "two words"}},
      {{"gid", "73"}, {"stat3", "1"}, {"stat4", "x'--"}},
      GameReport(21, 0),
      GameReport(5, 2),
      GameReport(-1, 0),
      {{"gid", "74"}, {"stat1", "1"}, {"stat2", "0"}},
      {{"gid", "73"}, {"stat1", "1"}, {"stat2", "0"}, {"stat3", "1"}},
  };
  for (const auto& fields : refused) {
    const std::string reply = stats(fields);
    EXPECT_EQ(reply, "no") << Body(fields, BodyStyle::kRaw);
    EXPECT_FALSE(StatsReplyDone(reply));
  }
  Fields unused = GameReport(5, 0);
  // Index 5 is R5 because gid sits at index 0 and R1 at index 1.
  unused[5].second = "1";  // R5 means nothing in this game
  EXPECT_EQ(stats(unused), "no");
  EXPECT_EQ(stats({{"gid", "73"}}), counted);
}

// The value of `key` as the game reads the start-up document: after the key and one separator
// character, up to the next "#". Adverts ("SecAdv..." keys including "=") end at "##".
std::string Value(const std::string& doc, const std::string& key, bool advert = false) {
  // Uses the first place the key occurs. If no terminator follows, find returns npos and substr
  // takes the rest of the document.
  const auto at = doc.find(key);
  if (at == std::string::npos) return "";
  // Ordinary keys are followed by one separator, which is skipped here. Advert keys are passed
  // with their "=" already included, so nothing is skipped. For "StatPath=abc#", this returns
  // "abc".
  const auto start = at + key.size() + (advert ? 0 : 1);
  return doc.substr(start, doc.find(advert ? "##" : "#", start) - start);
}

TEST_F(PublicResources, StartupDocumentSwitchesTheClubOnAndPointsAtThisService) {
  const HttpResult got = client_.get("/startup.txt");
  ASSERT_EQ(got.status, 200);
  const std::string& doc = got.body;
  using namespace zagadrix::config;
  // Each link is stored protected, so it is compared only after DecodeProtected with the key for
  // its kind.
  EXPECT_EQ(DecodeProtected(Value(doc, "WTGamesPatt"), kKeyLinks), server_.url("/records"));
  EXPECT_EQ(DecodeProtected(Value(doc, "StatPath"), kKeyLinks), server_.url("/stats"));
  EXPECT_EQ(DecodeProtected(Value(doc, "AccPath"), kKeyAccount), server_.url("/acc"));
  EXPECT_EQ(doc.find("WTGamesPause"), std::string::npos);
  EXPECT_EQ(doc.find("CTGamesPause"), std::string::npos);
  EXPECT_EQ(Value(doc, "NewsZagadrix4.1"), "N") << "the start-up news is off";

  // The advert count is three digits after "SecAdv0000=", and adverts are numbered from 001 up to
  // that count.
  const std::string count = Value(doc, "SecAdv0000=", true);
  ASSERT_EQ(count.size(), 3u);
  const int adverts = std::stoi(count);
  EXPECT_GE(adverts, 6);
  for (int n = 1; n <= adverts; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, "SecAdv%03d", n);
    EXPECT_FALSE(Value(doc, std::string(key) + "N=", true).empty()) << key;
    EXPECT_FALSE(Value(doc, std::string(key) + "L=", true).empty()) << key;
    const std::string picture = Value(doc, std::string(key) + "I=", true);
    ASSERT_EQ(picture.rfind(server_.url("/adverts/"), 0), 0u) << picture;
    // The picture's path is the part of its URL after the service's base URL, so it is fetched
    // through the same client.
    const HttpResult png = client_.get(picture.substr(server_.url("").size()));
    EXPECT_EQ(png.status, 200) << picture;
    EXPECT_EQ(png.contentType, "image/png");
    EXPECT_EQ(png.body.rfind("\x89PNG\r\n\x1a\n", 0), 0u) << picture;
  }
  // A percent-encoded "../" must not reach the data folder.
  EXPECT_EQ(client_.get("/adverts/..%2Fclub.sqlite").status, 404);
  EXPECT_EQ(client_.get("/adverts/missing.png").status, 404);
  EXPECT_EQ(client_.get("/refill100").status, 200) << "the refill page";
}

// The photo store beside the club service, which trusts the store's address to name the FTP
// client's in X-Real-IP. Members Pic, Png and Bob have joined.
class PhotoStoreTest : public ::testing::Test {
 protected:
  // The service must be running before the photo store starts, because the store is built on it.
  // The three members join only after both are up.
  void SetUp() override {
    ASSERT_TRUE(server_.start()) << server_.log();
    ASSERT_TRUE(store_.start());
    for (const char* nick : {"Pic", "Png", "Bob"}) Join(client_, nick, Password(nick));
  }

  // Each member's password is the nick followed by "pw1". Member() signs in with that password and
  // an empty third field.
  static std::string Password(const std::string& nick) { return nick + "pw1"; }
  static FtpLogin Member(const std::string& nick) { return {nick, Password(nick), ""}; }
  // The tests treat an empty result as meaning no such file is in the photo folder.
  std::string onDisk(const std::string& name) const {
    return ReadFile(server_.dataDir() + "/photos/" + name);
  }
  // The names in the photo folder, sorted.
  std::vector<std::string> PhotoFolder() const {
    // Sorting makes the comparison independent of the order directory_iterator returns entries in.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(server_.dataDir() + "/photos")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
  ClubServer server_{dir_.path() + "/club", {"--trusted-proxy", "127.0.0.1"}};
  PhotoStore store_{server_};
  Client client_{server_};
};

// Enough of a JPEG for the store and the service: its first and last markers.
std::string Jpeg(const std::string& inside) {
  return std::string("\xFF\xD8\xFF\xE0", 4) + inside + std::string("\xFF\xD9", 2);
}
const std::string kJpeg = Jpeg("first photo");

TEST_F(PhotoStoreTest, MembersOwnPhotoIsServedAsJpegOnly) {
  const std::string newer = Jpeg("second photo");
  ASSERT_EQ(UploadPhoto(store_.port(), Member("Pic"), "Pic.jpg", kJpeg), CURLE_OK);
  HttpResult got = client_.get("/photos/Pic.jpg");
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.contentType, "image/jpeg");
  EXPECT_EQ(got.body, kJpeg);
  ASSERT_EQ(UploadPhoto(store_.port(), Member("Pic"), "Pic.jpg", newer), CURLE_OK)
      << "a new photo replaces the old";
  EXPECT_EQ(client_.get("/photos/Pic.jpg").body, newer);

  // The store takes no such file; one put there by other means is still not served.
  ASSERT_TRUE(
      WriteFileAtomic(server_.dataDir() + "/photos/Png.jpg", "\x89PNG\r\n\x1a\nnot a jpeg").ok());
  ASSERT_EQ(::symlink("../club.sqlite", (server_.dataDir() + "/photos/Link.jpg").c_str()), 0);
  const char* missing[] = {
      "/photos/Nobody.jpg",
      "/photos/Png.jpg",
      "/photos/Link.jpg",
      "/photos/..%2Fclub.sqlite%00.jpg",
      "/photos/%2E%2E/startup.txt",
      "/photos/a%20b.jpg",
      "/photos/.jpg",
      "/photos/Pic.png",
      "/photos/ThirteenChars.jpg",
  };
  for (const char* path : missing) EXPECT_EQ(client_.get(path).status, 404) << path;
}

TEST_F(PhotoStoreTest, GameUploadsUnderTheNickWithTheClubPassword) {
  // Every sign a nick may hold travels percent-encoded in the address and must still name the
  // member's own file.
  const std::string signs = "A(b)!?@,.-_";
  // The nick uses every sign a nick may hold, so the upload path must percent-encode it and still
  // land on "<nick>.jpg".
  Join(client_, signs, "pw(1).x");
  const std::string local = dir_.path() + "/photo.jpg";
  ASSERT_TRUE(WriteFileAtomic(local, kJpeg).ok());
  // Points the game's own upload routine at the local photo store, with the root folder as the
  // upload path.
  const PhotoStoreAccess store{"127.0.0.1:" + std::to_string(store_.port()), "/"};
  for (const auto& [nick, pw] :
       {std::pair{std::string("Bob"), Password("Bob")}, std::pair{signs, std::string("pw(1).x")}}) {
    EXPECT_TRUE(club::UploadPhoto(local, nick, pw, store).ok()) << nick;
    EXPECT_EQ(onDisk(nick + ".jpg"), kJpeg) << nick;
  }
  EXPECT_EQ(client_.get("/photos/Bob.jpg").body, kJpeg);
  const Status refused = club::UploadPhoto(local, "Pic", "wrong1", store);
  EXPECT_FALSE(refused.ok());
  // The refusal reason must not echo the password that was given.
  EXPECT_EQ(refused.reason().find("wrong1"), std::string::npos) << refused.reason();
}

TEST_F(PhotoStoreTest, SignInNeedsTheMembersClubPassword) {
  const FtpLogin refused[] = {
      {"Pic", "wrong1", "127.0.0.2"},
      {"Nobody", Password("Nobody"), ""},
  };
  for (const auto& login : refused) {
    EXPECT_EQ(UploadPhoto(store_.port(), login, login.nick + ".jpg", kJpeg), CURLE_LOGIN_DENIED)
        << login.nick;
    EXPECT_EQ(onDisk(login.nick + ".jpg"), "") << login.nick;
  }
  // The service counted the failure against the FTP client's address, not the store's.
  EXPECT_NE(server_.log().find("127.0.0.2 /acc refused: sign-in failed for nick Pic"),
            std::string::npos)
      << server_.log();
}

TEST_F(PhotoStoreTest, MemberCanStoreNothingButTheOwnPhoto) {
  ASSERT_EQ(UploadPhoto(store_.port(), Member("Bob"), "Bob.jpg", kJpeg), CURLE_OK);
  ASSERT_EQ(UploadPhoto(store_.port(), Member("Pic"), "Pic.jpg", kJpeg), CURLE_OK);
  const std::string other = Jpeg("someone else");
  // Pic may not write someone else's name, a different case, another extension, a doubled
  // extension, or a subfolder.
  for (const char* name : {"Bob.jpg", "pic.jpg", "Pic.png", "Pic.jpg.jpg", "sub/Pic.jpg"}) {
    EXPECT_NE(UploadPhoto(store_.port(), Member("Pic"), name, other), CURLE_OK) << name;
  }
  const std::vector<std::string> refused[] = {
      {"DELE Bob.jpg"}, {"DELE Pic.jpg"},           {"RNFR Pic.jpg", "RNTO Bob.jpg"}, {"MKD Bob"},
      {"RMD .."},       {"SITE CHMOD 777 Pic.jpg"}, {"MFMT 20200101000000 Pic.jpg"},
  };
  // Every delete, rename, folder or attribute command is refused as a quote error, even on Pic's
  // own file.
  for (const auto& commands : refused) {
    EXPECT_EQ(FtpCommands(store_.port(), Member("Pic"), commands), CURLE_QUOTE_ERROR)
        << commands.front();
  }
  EXPECT_EQ(FtpCommands(store_.port(), Member("Pic"), {"CWD /", "PWD"}), CURLE_OK)
      << "entering and reading the photo folder is allowed";

  EXPECT_EQ(onDisk("Bob.jpg"), kJpeg);
  EXPECT_EQ(onDisk("Pic.jpg"), kJpeg);
  // Both photos are unchanged, and no other entry was created.
  EXPECT_EQ(PhotoFolder(), (std::vector<std::string>{"Bob.jpg", "Pic.jpg"}));
}

TEST_F(PhotoStoreTest, AnUploadThatIsNotAWholePictureKeepsTheOldPhoto) {
  ASSERT_EQ(UploadPhoto(store_.port(), Member("Pic"), "Pic.jpg", kJpeg), CURLE_OK);
  const std::string newer = Jpeg("second photo");
  // Each broken upload fails, and the previous photo is still served.
  const std::string broken[] = {
      newer.substr(0, newer.size() / 2),  // the transfer stopped half-way
      "\x89PNG\r\n\x1a\nnot a jpeg",
      "",
  };
  for (const auto& data : broken) {
    EXPECT_NE(UploadPhoto(store_.port(), Member("Pic"), "Pic.jpg", data), CURLE_OK) << data.size();
    EXPECT_EQ(client_.get("/photos/Pic.jpg").body, kJpeg) << data.size();
  }
  // Nothing of the refused uploads stays beside the photo.
  EXPECT_EQ(PhotoFolder(), (std::vector<std::string>{"Pic.jpg"}));
}

}  // namespace
}  // namespace zagadrix::club::test

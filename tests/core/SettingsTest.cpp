/*
 * Checks how settings are read from and written to a sixteen-line file whose even lines are fixed
 * comments and odd lines are values in Windows-1251, and how an optional startup document
 * overrides some of them. The fixture gives each test its own temporary folder. WriteFile builds
 * the file from UTF-8 values, and Load runs LoadSettings with a fetcher lambda that hands back the
 * given document; a missing document stands for being offline. Separate tests cover reading
 * values, news and adverts out of the startup document, and choosing window sizes from the screen
 * size.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "CipherConstants.h"
#include "ProtectedDefaults.h"
#include "base/Cp1251.h"
#include "base/Files.h"
#include "settings/ProtectedText.h"

namespace zagadrix {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so parallel processes and different
    // tests never share a settings file; TearDown removes the whole folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("zagadrix-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "Zagadrix.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A complete file with the given value lines (2, 4, ..., 16), UTF-8 in the test, 1251 on disk.
  void WriteFile(const std::vector<std::string>& values, int count = 16) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      // Even indices take comment i/2 and odd ones value i/2, so i = 3 writes values[1], the
      // protected records link; a count of 15 leaves off the last value line.
      text += i % 2 == 0 ? std::string(kSettingsComments[static_cast<std::size_t>(i / 2)])
                         : Utf8ToCp1251(values[static_cast<std::size_t>(i / 2)]);
      text += "\r\n";
    }
    ASSERT_TRUE(WriteFileAtomic(path_, text).ok());
  }

  std::vector<std::string> Values() const {
    // Values in the order the file holds them: packed switches and window size, records link,
    // nick, country code, city, sex, player name, stats link.
    return {"ииии3R#", protected_records_, "Jumper", "2-017", "Kazan", "W", "Вася", protected_stats_};
  }

  TKibSettings Load(std::optional<std::string> document = std::nullopt) {
    TKibSettings settings;
    ++fetches_;
    // The lambda copies the optional document, so nullopt means no startup document at all, while
    // an empty string is a document with no keys.
    LoadSettings(settings, path_, [document] { return document; });
    return settings;
  }

  std::filesystem::path dir_;
  std::string path_;
  int fetches_ = 0;
  // Both links are stored encoded with the links key, as they stand in a real file.
  const std::string protected_records_ = EncodeProtected("http://club.example/records", config::kKeyLinks);
  const std::string protected_stats_ = EncodeProtected("http://club.example/stats", config::kKeyLinks);
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndSavesThemBack) {
  const TKibSettings s = Load();
  EXPECT_TRUE(s.Sound && s.Music && s.Font && s.ShowFontWindow && s.Stat1 && s.Stat2);
  EXPECT_EQ(s.WindowSize, 1);
  EXPECT_EQ(s.ServerNick, "Incognito");
  EXPECT_EQ(s.ServerCountry, "1-001");
  EXPECT_EQ(s.ServerCity, "Moscow");
  EXPECT_EQ(s.ServerSex, "M");
  EXPECT_EQ(Cp1251ToUtf8(s.NameOfPlayer), "Инкогнито");
  EXPECT_EQ(s.ServerPathPlain, DecodeProtected(config::kRecordsUrl, config::kKeyLinks));
  EXPECT_FALSE(s.TournamentOn || s.ChatOn);
  EXPECT_TRUE(s.AccPath.empty());

  ASSERT_TRUE(SaveSettings(s, path_).ok());
  const std::string text = *ReadWholeFile(path_);
  // The defaults are saved with this first value line, right after the first comment line.
  EXPECT_EQ(text.substr(0, text.find("\r\n", 70) + 2),
            std::string(kSettingsComments[0]) + "\r\n" + Utf8ToCp1251("ииии1RL") + "\r\n");
  // Sixteen newlines: every line, the last included, ends with CRLF.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
}

TEST_F(SettingsTest, CompleteFileRoundTripsAndConsultsTheStartupDocument) {
  WriteFile(Values());
  // Keys in the document end at '#', so AccPath becomes "abcd"; with no pause word, both
  // tournament and chat stay on.
  const TKibSettings s = Load(std::string("x AccPath=abcd# StatPath=") + protected_stats_ + "#");
  EXPECT_TRUE(s.Sound);
  EXPECT_EQ(s.WindowSize, 3);
  EXPECT_TRUE(s.Stat1);
  EXPECT_FALSE(s.Stat2);
  EXPECT_EQ(s.ServerCountry, "2-017");
  EXPECT_EQ(s.ServerSex, "W");
  EXPECT_EQ(Cp1251ToUtf8(s.NameOfPlayer), "Вася");
  EXPECT_EQ(s.ServerPathPlain, "http://club.example/records");
  EXPECT_EQ(s.ServerStatPlain, "http://club.example/stats");
  EXPECT_TRUE(s.TournamentOn);
  EXPECT_TRUE(s.ChatOn);
  EXPECT_EQ(s.AccPath, "abcd");
  ASSERT_TRUE(SaveSettings(s, path_).ok());
  TKibSettings again;
  // Reloaded with no fetcher, so the comparison checks that a save followed by a plain reload
  // reproduces the same file text.
  LoadSettings(again, path_, nullptr);
  EXPECT_EQ(FormatSettingsFile(again), FormatSettingsFile(s));
}

TEST_F(SettingsTest, DamagedLinesStopReadingWhereTheyStand) {
  const struct {
    int line;             // value line 1..8 to replace
    const char* value;
    const char* country;  // expected
    const char* city;
    bool switches_on;
  } cases[] = {
      {4, "1-049", "1-001", "Kazan", true},   // continent 1 ends at row 48: refused, reading goes on
      {4, "6-054", "6-054", "Kazan", true},   // the last row of continent 6
      {4, "7-001", "1-001", "Kazan", true},
      {4, "1x001", "1-001", "Kazan", true},
      {4, "1-01", "1-001", "Moscow", false},  // 4 characters: reading stops
      {5, "", "2-017", "Moscow", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> values = Values();
    values[static_cast<std::size_t>(c.line - 1)] = c.value;
    WriteFile(values);
    const TKibSettings s = Load(std::string(""));
    EXPECT_EQ(s.ServerCountry, c.country) << c.value;
    EXPECT_EQ(s.ServerCity, c.city) << c.value;
    // Where reading stops, the tournament switch stays off and later values such as the city keep
    // their defaults; a well-formed but refused country only falls back to its own default.
    EXPECT_EQ(s.TournamentOn, c.switches_on) << c.value;
  }
}

TEST_F(SettingsTest, FlagsLengthsAndSexFollowTheirRules) {
  std::vector<std::string> values = Values();
  values[0] = "ллллл##";
  // Fifteen characters come back as twelve and the twenty-character city comes back as fifteen, so
  // over-long values are cut rather than refused.
  values[2] = "FifteenLetters_";
  values[4] = "A city of twenty cha";
  // A lowercase "w" is not accepted and falls back to "M"; the empty name is kept as empty.
  values[5] = "w";
  values[6] = "";
  WriteFile(values);
  const TKibSettings s = Load();
  EXPECT_FALSE(s.Sound || s.Music || s.Font || s.ShowFontWindow || s.Stat1 || s.Stat2);
  EXPECT_EQ(s.WindowSize, 1);
  EXPECT_EQ(s.ServerNick, "FifteenLette");
  EXPECT_EQ(s.ServerCity, "A city of twent");
  EXPECT_EQ(s.ServerSex, "M");
  EXPECT_EQ(s.NameOfPlayer, "");

  // Fifteen lines drop the stats value line, and every setting stays default.
  WriteFile(Values(), 15);
  const TKibSettings short_file = Load();
  EXPECT_EQ(short_file.WindowSize, 1);
  EXPECT_EQ(short_file.ServerNick, "Incognito");
  EXPECT_FALSE(short_file.TournamentOn);

  values = Values();
  values[0] = "иии";  // too short: everything stays default
  WriteFile(values);
  EXPECT_EQ(Load().ServerNick, "Incognito");
}

TEST_F(SettingsTest, StartupDocumentSwitches) {
  WriteFile(Values());
  const std::string other = EncodeProtected("http://other/records", config::kKeyLinks);
  // The two pause words switch off tournament and chat; while paused, the moved records link is
  // ignored, and with no AccPath key AccPath takes the account URL.
  const TKibSettings paused = Load("WTGamesPatt=" + other + "# WTGamesPause CTGamesPause");
  EXPECT_FALSE(paused.TournamentOn);
  EXPECT_FALSE(paused.ChatOn);
  EXPECT_EQ(paused.ServerPathPlain, "http://club.example/records");
  EXPECT_EQ(paused.AccPath, config::kAccountUrl);

  const TKibSettings moved = Load("WTGamesPatt=" + other + "#");
  EXPECT_TRUE(moved.TournamentOn);
  EXPECT_EQ(moved.ServerPathPlain, "http://other/records");

  const TKibSettings offline = Load(std::nullopt);
  EXPECT_TRUE(offline.TournamentOn);
  EXPECT_TRUE(offline.ChatOn);
}

TEST(StartupDocument, ValuesNewsAndAdverts) {
  const std::string doc =
      "DownLoad_Link_Zagadrix=http://dl/z.zip# NewsZagadrix4.1:Y#Привет#Два#Три#extra#"
      "SecAdv0000=006 SecAdv002N=Игра два##SecAdv002I=http://a/2.png##SecAdv002L=http://l/2##";
  EXPECT_EQ(StartupValue(doc, "DownLoad_Link_Zagadrix"), "http://dl/z.zip");
  EXPECT_FALSE(StartupValue(doc, "Google_Play_Link_Zagadrix").has_value());
  // With no '#' after it, a value runs to the end of the text.
  EXPECT_EQ(StartupValue("StatPath=abc", "StatPath"), "abc");  // runs to the end
  const TStartupNews news = ReadStartupNews(doc);
  EXPECT_TRUE(news.Show);
  EXPECT_EQ(Cp1251ToUtf8(news.Text1), "Привет");
  EXPECT_EQ(Cp1251ToUtf8(news.Text3), "Три");
  // Only an uppercase Y after the version marks the news as shown.
  EXPECT_FALSE(ReadStartupNews("NewsZagadrix4.1:y#a#b#c#").Show);
  EXPECT_EQ(AdvertCount(doc), 6);
  // The advert count needs three decimal digits: two digits, or a letter among three, gives
  // nullopt.
  EXPECT_FALSE(AdvertCount("SecAdv0000=03").has_value());
  EXPECT_FALSE(AdvertCount("SecAdv0000=0x3").has_value());
  // Index 2 reads the SecAdv002N, SecAdv002I and SecAdv002L keys.
  const TAdvert advert = ReadAdvert(doc, 2);
  EXPECT_EQ(Cp1251ToUtf8(advert.Name), "Игра два");
  EXPECT_EQ(advert.Picture, "http://a/2.png");
  EXPECT_EQ(advert.Link, "http://l/2");
}

TEST(WindowSizes, ScreenDecidesTheLargestSize) {
  EXPECT_EQ(LargestWindowSize(1024, 600), 2);
  EXPECT_EQ(LargestWindowSize(1366, 768), 3);
  EXPECT_EQ(LargestWindowSize(1600, 900), 4);
  EXPECT_EQ(LargestWindowSize(1920, 1080), 5);
  // FittingWindowSize lowers a request to the largest size the screen allows, so 5 becomes 3 on
  // 1366x768, and it keeps any smaller request.
  EXPECT_EQ(FittingWindowSize(5, 1366, 768), 3);
  EXPECT_EQ(FittingWindowSize(2, 1366, 768), 2);
  EXPECT_EQ(FittingWindowSize(4, 1920, 1080), 4);
}

}  // namespace
}  // namespace zagadrix

// The advertising window against the real club service on loopback: the start-up document and
// the advert pictures come from zagadrix-club's own data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ClubHarness.h"
#include "QtTestEnvironment.h"
#include "media/KibQuizButton.h"
#include "media/QtText.h"
#include "promo/Kib_FAdv.h"
#include "settings/StartupDocument.h"

namespace zagadrix {
namespace {

using club::test::ClubServer;
using club::test::RunClub;
using club::test::TempDir;

// Each test gets a fresh temporary folder, a club service serving that folder's data, and a
// `TFormAdv` window pointed at the served `startup.txt`. Errors the window reports through
// `ShowError` are collected in `errors_` instead of being shown, so tests can count them.
class AdvertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = folder_.path() + "/club";
    server_ = std::make_unique<ClubServer>(data_);
    // If the service cannot start, the assertion inside `SetUp` stops the test before any window
    // call is made.
    ASSERT_TRUE(server_->start());
    window_.DocumentUrl = server_->url("/startup.txt");
    window_.ShowError = [this](const QString& text) { errors_ << text; };
  }
  void TearDown() override { server_->stop(); }

  // Replaces the start-up document through the service's admin command.
  void ReplaceDocument(const std::string& text) {
    const std::string file = folder_.path() + "/startup-new.txt";
    // The temporary stream is written in binary, so the text's bytes are not changed. It is
    // destroyed, and so flushed and closed, at the end of this statement, before `RunClub` reads
    // the file.
    std::ofstream(file, std::ios::binary) << text;
    // The first member of `RunClub`'s result must be 0, or the test stops here.
    ASSERT_EQ(RunClub({"startup-replace", "--data", data_, "--file", file}).first, 0);
  }

  // A failed fetch becomes an empty document instead of an empty optional.
  std::string Document() const { return FetchUrl(server_->url("/startup.txt")).value_or(""); }

  // True only when every advert button is disabled and reads "No Connect"; a single enabled button
  // or other text gives false.
  bool NoConnection() const {
    for (TKibQuizButton* button : window_.ButtonAdv) {
      if (button->isEnabled() || button->text() != "No Connect") return false;
    }
    return true;
  }

  TempDir folder_;
  std::string data_;
  std::unique_ptr<ClubServer> server_;
  TFormAdv window_;
  QStringList errors_;
};

// The served document must count more than four adverts. Over five fillings, every button must
// show a number between 1 and that count, with the name and link read from the document for that
// number.
TEST_F(AdvertsTest, FourDistinctAdvertsFromTheServedDocument) {
  const std::string document = Document();
  const std::optional<int> count = AdvertCount(document);
  ASSERT_TRUE(count);
  ASSERT_GT(*count, 4);
  for (int round = 0; round < 5; ++round) {
    window_.FillAdverts();
    ASSERT_TRUE(errors_.isEmpty()) << errors_.join("; ").toStdString();
    std::set<int> numbers;
    for (int i = 0; i < TFormAdv::kButtons; ++i) {
      const int number = window_.AdvertNumbers()[static_cast<std::size_t>(i)];
      ASSERT_GE(number, 1);
      ASSERT_LE(number, *count);
      numbers.insert(number);
      const TAdvert advert = ReadAdvert(document, number);
      TKibQuizButton* button = window_.ButtonAdv[static_cast<std::size_t>(i)];
      EXPECT_TRUE(button->isEnabled());
      EXPECT_EQ(button->text(), ToQString(advert.Name));
      EXPECT_EQ(window_.Links()[static_cast<std::size_t>(i)], advert.Link);
    }
    // Four distinct numbers across the buttons; a repeated advert makes the set smaller.
    EXPECT_EQ(numbers.size(), 4u);
  }
}

TEST_F(AdvertsTest, TooFewOrMalformedCountsAndNoServiceGiveTheNoConnectionState) {
  const std::string document = Document();
  const std::string key = "SecAdv0000=";
  const auto at = document.find(key);
  ASSERT_NE(at, std::string::npos);
  // `before` ends just after "SecAdv0000=", and `after` skips the three count characters. So
  // `before + count + after` changes only those three characters, e.g. "SecAdv0000=004##" becomes
  // "SecAdv0000=003##".
  const std::string before = document.substr(0, at + key.size());
  const std::string after = document.substr(at + key.size() + 3);
  for (const char* count : {"003", "3##", "000"}) {
    SCOPED_TRACE(count);
    window_.FillAdverts();
    // The window must work on the untouched document first, so the no-connection state that
    // follows comes from the changed count alone.
    ASSERT_FALSE(NoConnection());
    ReplaceDocument(before + count + after);
    window_.FillAdverts();
    EXPECT_TRUE(NoConnection());
    // The original document is restored before the next count is tried.
    ReplaceDocument(document);
  }
  // With the service stopped, the window also falls back to the no-connection state, and no error
  // is reported for it. The service is restarted for `TearDown`.
  server_->stop();
  window_.FillAdverts();
  EXPECT_TRUE(NoConnection());
  EXPECT_TRUE(errors_.isEmpty());
  ASSERT_TRUE(server_->start());
}

TEST_F(AdvertsTest, APictureThatCannotBeFetchedStopsTheFillingWithAnError) {
  // Four adverts, the third pointing at a picture the service does not have.
  std::string document = "SecAdv0000=004##\n";
  for (int n = 1; n <= 4; ++n) {
    const std::string key = "SecAdv00" + std::to_string(n);
    const std::string picture = server_->url(
        n == 3 ? "/adverts/missing.png" : "/adverts/advert0" + std::to_string(n) + ".png");
    document += key + "I=" + picture + "##\n" + key + "N=Игра " + std::to_string(n) + "##\n" + key +
                "L=" + server_->url("/") + "##\n";
  }
  ReplaceDocument(document);
  window_.FillAdverts();
  // Exactly one error, naming the missing picture.
  ASSERT_EQ(errors_.size(), 1);
  EXPECT_TRUE(errors_[0].contains("missing.png"));
}

}  // namespace
}  // namespace zagadrix

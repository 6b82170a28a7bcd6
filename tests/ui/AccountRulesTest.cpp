// The rules behind the account window: field lamps and refused keys, the balance's size, the
// transfer's first check, the chairman card's click rows, and which card texts are web
// addresses.
#include <gtest/gtest.h>

#include <climits>

#include "base/Cp1251.h"
#include "club/AccountRules.h"
#include "club/PhotoUpload.h"

namespace zagadrix::club {
namespace {

// The rules take CP1251 bytes, so each UTF-8 literal is converted first.
std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// From the cases: a nick has 2 to 12 Latin characters and no blank. A city may be Cyrillic, which
// gives yellow, and up to 15 long. A password has 4 to 12 Latin characters without "#". An e-mail
// needs a Latin character before and after its first "@".
TEST(CheckAccountField, LampsOfEachKind) {
  const struct {
    const char* text;  // UTF-8
    int kind;
    int lamp;
  } cases[] = {
      {"", kFieldNick, kLampRed},
      {"A", kFieldNick, kLampRed},
      {"Ab", kFieldNick, kLampGreen},
      {"Ann_1977.(x)", kFieldNick, kLampGreen},
      {"Ann_1977.(xy)", kFieldNick, kLampRed},  // 13 characters
      {"Иван", kFieldNick, kLampRed},           // Cyrillic only in a city
      {"Ann Lee", kFieldNick, kLampRed},        // a blank is not allowed
      {"Москва", kFieldCity, kLampYellow},
      {"М", kFieldCity, kLampRed},
      {"Ёлки-Палки", kFieldCity, kLampYellow},
      {"St.Petersburg", kFieldCity, kLampGreen},
      {"Petropavlovskiy", kFieldCity, kLampGreen},  // 15
      {"Petropavlovskiyy", kFieldCity, kLampRed},   // 16
      {"Нью Йорк", kFieldCity, kLampRed},
      {"abc", kFieldPassword, kLampRed},  // under 4
      {"abcd", kFieldPassword, kLampGreen},
      {"abcdefghijkl", kFieldPassword, kLampGreen},
      {"abcdefghijklm", kFieldPassword, kLampRed},
      {"пароль", kFieldPassword, kLampRed},
      {"pass#1", kFieldPassword, kLampRed},
      {"a@b", kFieldEMail, kLampGreen},
      {"@ab", kFieldEMail, kLampRed},
      {"ab@", kFieldEMail, kLampRed},
      {"ab", kFieldEMail, kLampRed},
      {"a@b@", kFieldEMail, kLampGreen},  // the first "@" counts
      {"ann@почта.ru", kFieldEMail, kLampRed},
      {"a@bcdefghijklmnopqrstuvwxyz.com", kFieldEMail, kLampRed},  // 31
      {"a", kFieldCharacter, kLampGreen},
      {"Ж", kFieldCharacter, kLampYellow},
      {"ё", kFieldCharacter, kLampYellow},
      {" ", kFieldCharacter, kLampRed},
      {"#", kFieldCharacter, kLampRed},
      {"@", kFieldCharacter, kLampGreen},
  };
  for (const auto& c : cases) {
    // On failure both the text and the kind are reported, since one text is tried under several
    // kinds.
    EXPECT_EQ(CheckAccountField(Cp(c.text), c.kind), c.lamp) << c.text << " kind " << c.kind;
  }
}

// A Cyrillic key is taken only by the nick and city edits. "@" is taken everywhere, and a blank or
// "$" nowhere.
TEST(AccountKeyAccepted, CyrillicOnlyInNickAndCityEdits) {
  const struct {
    const char* key;
    bool nick, city, password, email;
  } cases[] = {
      {"a", true, true, true, true},     {"Я", true, true, false, false},
      {"@", true, true, true, true},     {" ", false, false, false, false},
      {"$", false, false, false, false},
  };
  for (const auto& c : cases) {
    // Each key here converts to a single CP1251 byte, so its first byte is the whole key.
    const char key = Cp(c.key)[0];
    EXPECT_EQ(AccountKeyAccepted(key, kFieldNick), c.nick) << c.key;
    EXPECT_EQ(AccountKeyAccepted(key, kFieldCity), c.city) << c.key;
    EXPECT_EQ(AccountKeyAccepted(key, kFieldPassword), c.password) << c.key;
    EXPECT_EQ(AccountKeyAccepted(key, kFieldEMail), c.email) << c.key;
  }
}

// Create checks every field, while sign-in checks only nick and password. A one-letter city blocks
// Create but not sign-in; a Cyrillic nick blocks both.
TEST(AccountButtons, CreateNeedsEveryFieldSignInNickAndPassword) {
  TKibUser user;
  user.Nick = "Ann";
  user.Pw = "annpw1";
  user.City = Cp("Москва");
  user.EMail = "ann@mail.ru";
  EXPECT_TRUE(CreateAllowed(CheckAccountFields(user)));
  EXPECT_TRUE(SignInAllowed(CheckAccountFields(user)));
  user.City = "M";
  EXPECT_FALSE(CreateAllowed(CheckAccountFields(user)));
  EXPECT_TRUE(SignInAllowed(CheckAccountFields(user)));
  user.Nick = Cp("Аня");
  EXPECT_FALSE(SignInAllowed(CheckAccountFields(user)));
}

// One digit gives height 48 and offset 0. Each further digit takes 4 off the height and adds 2 to
// the offset: 1000 has four digits and gives 36 and 6. From seven digits up the size stays at 24
// and 12, and a negative balance takes the one-digit size.
TEST(BalanceFontFor, SmallerAndLowerWithEveryDigit) {
  const struct {
    std::int32_t balance;
    int height, offset;
  } cases[] = {{-5, 48, 0},       {0, 48, 0},       {9, 48, 0},     {10, 44, 2},
               {999, 40, 4},      {1000, 36, 6},    {12345, 32, 8}, {999999, 28, 10},
               {1000000, 24, 12}, {INT_MAX, 24, 12}};
  for (const auto& c : cases) {
    const BalanceFont font = BalanceFontFor(c.balance);
    EXPECT_EQ(font.Height, c.height) << c.balance;
    EXPECT_EQ(font.Offset, c.offset) << c.balance;
  }
}

// The first argument is the balance and the second the amount. A balance of -1 with an empty
// transfer still reports too few Kibs, which shows the balance is checked first. An amount equal
// to the balance is allowed.
TEST(CheckTransfer, TooFewKibsComesBeforeAnEmptyTransfer) {
  EXPECT_EQ(CheckTransfer(3, 5), TransferCheck::kTooFewKibs);
  EXPECT_EQ(CheckTransfer(10, 0), TransferCheck::kEmpty);
  EXPECT_EQ(CheckTransfer(-1, 0), TransferCheck::kTooFewKibs);
  EXPECT_EQ(CheckTransfer(10, 10), TransferCheck::kAllowed);
}

// Clicks count only for x from 260 to 700 and y from 41 to 411. Row 71 is a gap between bands.
// Only the WebSite, OK and YouTube rows ask for opening.
TEST(ChairmanCardClick, RowsByHeightInsideTheBands) {
  const struct {
    int x, y;
    std::optional<CardRow> row;
    bool open;
  } cases[] = {
      {260, 41, CardRow::kAbout, false},   {700, 70, CardRow::kAbout, false},
      {300, 71, std::nullopt, false},      {300, 72, CardRow::kTelephone, false},
      {300, 134, CardRow::kWebSite, true}, {300, 165, CardRow::kSkype, false},
      {300, 196, CardRow::kOK, true},      {300, 258, CardRow::kTelegram, false},
      {300, 411, CardRow::kYouTube, true}, {300, 412, std::nullopt, false},
      {300, 40, std::nullopt, false},      {259, 50, std::nullopt, false},
      {701, 50, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const auto click = ChairmanCardClick(c.x, c.y);
    ASSERT_EQ(click.has_value(), c.row.has_value()) << c.x << "," << c.y;
    if (!click) continue;
    EXPECT_EQ(click->Row, *c.row) << c.y;
    EXPECT_EQ(click->Open, c.open) << c.y;
  }
  // The hand shows at y 40, where a click finds no row, so the hand area starts above the click
  // area.
  EXPECT_TRUE(ChairmanCardHand(260, 40));
  EXPECT_FALSE(ChairmanCardHand(260, 413));
}

TEST(WebAddressOf, OnlyWebAddressesReachTheShell) {
  const struct {
    const char* text;
    std::optional<std::string> address;
  } cases[] = {
      {"http://vk.com/id1", "http://vk.com/id1"},
      {"HTTPS://ok.ru/profile?x=1", "HTTPS://ok.ru/profile?x=1"},
      {"  youtube.com/@ann ", "http://youtube.com/@ann"},
      {"www.example.org", "http://www.example.org"},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
      {"", std::nullopt},
      {"annsmith", std::nullopt},
      {"http://", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"mailto:ann@mail.ru", std::nullopt},
      {"ann@evil.example", std::nullopt},
      {"smb://host/share", std::nullopt},
      {"/home/ann/file.html", std::nullopt},
      {"vk.com/a b", std::nullopt},
      {"http://x.org/\"a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WebAddressOf(c.text), c.address) << c.text;
}

// The "/", "?" and "#" of a nick are percent-encoded, so the name stays one file inside the
// folder.
TEST(PhotoStoreAddress, NickCannotLeaveThePhotoFolder) {
  const PhotoStoreAccess store{"127.0.0.1:2121", "/photos"};
  EXPECT_EQ(PhotoStoreAddress(store, "Ann"), "ftp://127.0.0.1:2121/photos/Ann.jpg");
  EXPECT_EQ(PhotoStoreAddress(store, "../x?y#z"), "ftp://127.0.0.1:2121/photos/..%2Fx%3Fy%23z.jpg");
  // A host without a port gets 21, and a folder of "/" or "" both lead to the root.
  EXPECT_EQ(PhotoStoreAddress({"store.example", "/"}, "A"),
            "ftp://store.example:21/A.jpg");
  EXPECT_EQ(PhotoStoreAddress({"h:21", ""}, "A"), "ftp://h:21/A.jpg");
}

}  // namespace
}  // namespace zagadrix::club

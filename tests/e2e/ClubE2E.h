// The fixture of the end-to-end tests of the club client: a real zagadrix-club on a free
// loopback port with a fresh data folder for each test, and the game's own HTTP client.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClubHarness.h"
#include "club/HttpTransport.h"

namespace zagadrix::club::e2e {

class ClubE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // Chat messages are not spaced out here, so a test can write several at once.
    server_ = std::make_unique<test::ClubServer>(dir_.path() + "/club",
                                                 std::vector<std::string>{"--chat-interval", "0"});
    ASSERT_TRUE(server_->start()) << server_->log();
  }
  void TearDown() override {
    if (server_) server_->stop();
  }

  std::string acc() const { return server_->url("/acc"); }
  std::string records() const { return server_->url("/records"); }
  std::string stats() const { return server_->url("/stats"); }
  std::string photos() const { return server_->url("/photos/"); }
  std::string photoFolder() const { return dir_.path() + "/club/photos"; }
  test::ClubServer& server() { return *server_; }

  // Credits a paid refill with the admin command.
  void Refill(const std::string& nick, int kibs) {
    const auto [code, output] = test::RunClub({"refill", "--data", dir_.path() + "/club", "--nick",
                                               nick, "--kibs", std::to_string(kibs)});
    ASSERT_EQ(code, 0) << output;
  }

  test::TempDir dir_;
  std::unique_ptr<test::ClubServer> server_;
  CurlTransport http_;  // one running game
};

}  // namespace zagadrix::club::e2e

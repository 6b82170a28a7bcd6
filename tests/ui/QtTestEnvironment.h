// A QApplication for GoogleTest programs that test windows (offscreen platform).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace zagadrix::testing {

// Creates one QApplication before any test runs and destroys it after the last one; the platform
// is set first so no display is needed.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps references to argc and argv for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "zagadrix-test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

// The inline variable registers the environment during static initialization, once per program
// that includes this header.
inline ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace zagadrix::testing

// A QGuiApplication on the offscreen platform for painting tests (fonts need one), created once
// per test program before the first test runs.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace tess::render::testing {

class OffscreenGui : public ::testing::Environment {
  public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "render_paint_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QGuiApplication> app_;
};

inline ::testing::Environment* const kOffscreenGui =
    ::testing::AddGlobalTestEnvironment(new OffscreenGui);

}  // namespace tess::render::testing

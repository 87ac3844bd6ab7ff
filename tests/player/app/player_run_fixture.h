// The fixture of the player's end-to-end tests: one private X server for each test suite, and a
// scratch folder with the player's environment (settings, trace, temporary files) for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/settings_store.h"
#include "tests/player/app/show_fixture.h"
#include "tests/support/x_session.h"

namespace tess::testing {

class PlayerRunTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = new XServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
        env_.Root = scratch_.Path();
    }

    const std::string& Display() const { return server_->Display(); }

    // The settings the players of the test read and write.
    std::unique_ptr<SettingsStore> Settings() const {
        return MakeIniSettingsStore(env_.Config() + "/Tessavue");
    }

    static inline XServer* server_ = nullptr;
    Scratch scratch_;
    PlayerEnvironment env_;
};

}  // namespace tess::testing

// What every window test starts from: it skips without a display or a desktop build, gets a
// fresh data folder of its own (gone afterwards), and can keep a read-back frame as a PNG in
// the folder BEETLE_KEEP_SCREENSHOTS names, for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/render/pixmap.h"
#include "platform/render/png_writer.h"
#include "screen_pixels.h"

namespace desktop_testing {

class WindowTest : public testing::Test {
  protected:
    // `prefix` names the data folder, so a folder left behind says whose it was.
    explicit WindowTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test does)";
#if !BEETLE_DESKTOP
        GTEST_SKIP() << "built without GLFW and GLES2";
#endif
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(seed()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // As NAME.png, when BEETLE_KEEP_SCREENSHOTS is set.
    static void Keep(const engine::Pixmap& frame, const std::string& name) {
        if (const char* keep = std::getenv("BEETLE_KEEP_SCREENSHOTS"))
            engine::WritePng(frame, std::string(keep) + "/" + name + ".png");
    }

    std::filesystem::path folder;

  private:
    std::string prefix_;
};

}  // namespace desktop_testing

/*
 * Prepares a test that starts the framework from files on disk and then checks what was logged.
 * Set-up registers the framework types, points the resource root at the test data and routes
 * CustomDebug into a list, which Count searches afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/FrameworkRegistration.h"
#include "framework/debug/CustomDebug.h"
#include "tests/framework/FrameworkFixture.h"

namespace StartupTest {

// A fresh scene runtime over the start-up test assets, with the framework's log lines captured.
class StartupFixture : public FrameworkFixture {
protected:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    // The base set-up runs first, and a derived fixture with its own SetUp must call this one
    // before it loads resources or expects captured lines.
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterFrameworkTypes();
        Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "startup");
        Modules::General::CustomDebug::SetSink(
            [this](Engine::LogLevel level, std::string_view text, const Engine::Object*) {
                // The text arrives as a view, so it is copied to stay readable after the call. The
                // object passed along is dropped.
                lines.push_back({level, std::string(text)});
            });
    }

    void TearDown() override {
        FrameworkFixture::TearDown();
        Engine::Resources::SetRoot({});
    }

    // How many captured lines of that level read exactly `text`.
    [[nodiscard]] size_t Count(Engine::LogLevel level, std::string_view text) const {
        // Compares whole lines, so a message with a longer ending is not counted.
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const Line& line) {
            return line.level == level && line.text == text;
        }));
    }

    std::vector<Line> lines;
};

}  // namespace StartupTest

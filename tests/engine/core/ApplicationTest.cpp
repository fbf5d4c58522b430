/*
 * Checks the application-wide calls for opening addresses, finding the data folder and ending the
 * frame loop. They are static, so a harness is built first to supply the backend and folder behind
 * them.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"

namespace {

using engine::Application;

TEST(ApplicationTest, WebAddressesGoToTheBackendAndControlCharactersAreRefused) {
    testsupport::Harness h;
    EXPECT_TRUE(Application::OpenURL("https://example.org/a b"));
    EXPECT_FALSE(Application::OpenURL(""));
    // A space is accepted but a line break is not, and a refused address must not reach the
    // backend's list.
    EXPECT_FALSE(Application::OpenURL("https://example.org/\nrm"));
    EXPECT_EQ(h.platform().openedUrls(), (std::vector<std::string>{"https://example.org/a b"}));
}

TEST(ApplicationTest, TheDataFolderExistsAndMayBeSetWithoutATrailingSlash) {
    // Declared outside the block so that the path can still be checked once the harness is gone.
    std::string folder;
    {
        testsupport::Harness h;
        folder = Application::persistentDataPath();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        Application::SetPersistentDataPath("/tmp/elsewhere/");
        EXPECT_EQ(Application::persistentDataPath(), "/tmp/elsewhere");
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the temporary folder goes with the harness";
}

TEST(ApplicationTest, QuitEndsTheFrameLoop) {
    testsupport::Harness h;
    EXPECT_TRUE(Application::RunFrame());
    Application::Quit();
    EXPECT_FALSE(Application::RunFrame());
    engine::Log::Info("Player WON");
    EXPECT_TRUE(h.HasLogLine("Player WON"));
}

}  // namespace

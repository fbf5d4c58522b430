/*
 * Checks a writer that saves files either at once or, after Start, on its own thread. A test asks
 * for numbered images of named files, and each answer is noted with its outcome and the thread it
 * ran on. With the thread running, answers wait until Finish or Stop delivers them on the asking
 * thread, so the notes need no lock. The writer's state is static and outlives a test, so each
 * test has to leave it stopped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileWriter.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One answer as the callback received it, together with the ask it belongs to.
struct Heard {
    std::string file;
    int image = 0;
    FileWriter::Answer answer;
    std::thread::id on;
};

class FileWriterTest : public ::testing::Test {
  protected:
    // Also runs after tests that never started the thread, so Stop must accept that. The callbacks
    // hold a pointer to this fixture, so none may be left unanswered when it is destroyed.
    void TearDown() override {
        FileWriter::Stop();
        EXPECT_EQ(FileWriter::unanswered(), 0u);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Asks for image `image` of `name`; its answer is noted in `heard`.
    void Ask(const std::string& name, int image) {
        // The text names both the file and the image, so bytes that end up in the wrong file, or
        // come from an older image, show in the contents.
        FileWriter::Write(Path(name), name + " image " + std::to_string(image),
                          [this, name, image](const FileWriter::Answer& a) {
                              heard.push_back({name, image, a, std::this_thread::get_id()});
                          });
    }
    // Looks for the infix that temporary names carry, whatever file they belong to.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path().filename().string().find(AtomicFile::kTemporaryInfix) != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }

    testsupport::TempDir dir_{"file-writer"};
    std::vector<Heard> heard;
};

TEST_F(FileWriterTest, WithoutTheThreadTheWriteIsMadeAndAnsweredAtOnce) {
    // Relies on the test before having stopped the writer.
    ASSERT_FALSE(FileWriter::started());
    Ask("a", 1);
    ASSERT_EQ(heard.size(), 1u) << "answered before Write returned";
    EXPECT_EQ(heard[0].answer.outcome, FileWriter::Outcome::Written);
    EXPECT_TRUE(heard[0].answer.latest);
    EXPECT_EQ(Contents(Path("a")), "a image 1");
    EXPECT_EQ(FileWriter::unanswered(), 0u);
}

TEST_F(FileWriterTest, AnswersComeOnTheAskingThreadOnlyWhenDeliveredAndInTheOrderAsked) {
    FileWriter::Start();
    ASSERT_TRUE(FileWriter::started());
    // The names all differ, so no ask can replace another and all twelve must come back as
    // Written.
    const int files = 12;
    for (int i = 0; i < files; ++i) Ask("f" + std::to_string(i), i);
    EXPECT_TRUE(heard.empty()) << "no answer runs inside Write or on the writer's thread";
    // Waits for the writes and runs their callbacks here, before it returns.
    FileWriter::Finish();
    EXPECT_EQ(FileWriter::unanswered(), 0u);
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(files));
    for (int i = 0; i < files; ++i) {
        const Heard& h = heard[static_cast<std::size_t>(i)];
        EXPECT_EQ(h.image, i) << "answers follow the asks";
        EXPECT_EQ(h.on, std::this_thread::get_id());
        EXPECT_EQ(h.answer.outcome, FileWriter::Outcome::Written);
        EXPECT_TRUE(h.answer.latest);
        EXPECT_EQ(Contents(Path(h.file)), h.file + " image " + std::to_string(i));
    }
    EXPECT_TRUE(Leftovers().empty());
}

// However the writer keeps pace, each file ends with its newest image and that image alone is
// answered as the latest; an older one is either written before it or dropped, never after it.
TEST_F(FileWriterTest, TheNewestImageOfAFileWins) {
    FileWriter::Start();
    const int images = 40;
    for (int i = 1; i <= images; ++i) {
        // Asks for the two files alternate, so images of one are queued between those of the other
        // and must not affect them.
        Ask("profile", i);
        Ask("options", i);
    }
    FileWriter::Finish();
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(2 * images)) << "every ask is answered once";
    for (const char* file : {"profile", "options"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Contents(Path(file)), std::string(file) + " image " + std::to_string(images));
        std::map<int, FileWriter::Answer> byImage;
        // Images are numbered from 1, so the first one written always passes the comparison with
        // 0.
        int lastWritten = 0;
        for (const Heard& h : heard) {
            if (h.file != file) continue;
            // emplace reports false when the image is already in the map, which is how a second
            // answer is caught.
            EXPECT_TRUE(byImage.emplace(h.image, h.answer).second)
                << "image " << h.image << " answered twice";
            if (h.answer.outcome == FileWriter::Outcome::Written) {
                EXPECT_GT(h.image, lastWritten) << "written in the order asked";
                lastWritten = h.image;
            } else {
                EXPECT_EQ(h.answer.outcome, FileWriter::Outcome::Replaced) << "image " << h.image;
            }
            // Answers are delivered in Finish, when image 40 has already been asked for. Image 39
            // may have been written, yet it is not the latest.
            EXPECT_EQ(h.answer.latest, h.image == images) << "image " << h.image;
        }
        EXPECT_EQ(lastWritten, images);
    }
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileWriterTest, AFailedWriteIsAnsweredWithWhyAndLeavesTheFileAsItWas) {
    FileWriter::Start();
    Ask("kept", 1);
    // Puts image 1 on disk and takes up heard[0], so the failure below is heard[1] and the write
    // after it heard[2].
    FileWriter::Finish();
    // A folder that is gone fails the same way wherever the tests run, as root too.
    const std::string gone = Path("gone/kept");
    FileWriter::Write(gone, std::string_view("lost"), [this](const FileWriter::Answer& a) {
        heard.push_back({"gone", 2, a, std::this_thread::get_id()});
    });
    Ask("kept", 3);
    FileWriter::Finish();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].answer.outcome, FileWriter::Outcome::Failed);
    EXPECT_NE(heard[1].answer.error.find(gone), std::string::npos) << heard[1].answer.error;
    EXPECT_TRUE(heard[1].answer.latest);
    // The write reports the missing folder and does not create it.
    EXPECT_FALSE(fs::exists(Path("gone")));
    EXPECT_EQ(heard[2].answer.outcome, FileWriter::Outcome::Written) << "a failure stops nothing after it";
    EXPECT_EQ(Contents(Path("kept")), "kept image 3");
}

TEST_F(FileWriterTest, StoppingWaitsForEveryWriteAndWritesAtOnceAfterwards) {
    FileWriter::Start();
    for (int i = 0; i < 8; ++i) Ask("s" + std::to_string(i), i);
    FileWriter::Stop();
    EXPECT_FALSE(FileWriter::started());
    // Stop delivers the waiting answers too, without a call to Finish.
    ASSERT_EQ(heard.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Contents(Path("s" + std::to_string(i))),
                  "s" + std::to_string(i) + " image " + std::to_string(i));
    // With the thread gone, Write is back to saving and answering before it returns.
    Ask("after", 9);
    EXPECT_EQ(heard.size(), 9u);
    EXPECT_EQ(Contents(Path("after")), "after image 9");
}

TEST_F(FileWriterTest, TheRunningGuardStartsAndStops) {
    {
        // The guard needs a name: an unnamed one would be destroyed at the end of its own line,
        // and the writer would stop before the ask.
        const FileWriter::Running running;
        EXPECT_TRUE(FileWriter::started());
        Ask("guarded", 1);
    }
    EXPECT_FALSE(FileWriter::started());
    // Leaving the block was enough to have the write made and answered.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Contents(Path("guarded")), "guarded image 1");
}

}  // namespace
}  // namespace engine

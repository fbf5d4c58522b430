/*
 * Checks the text form of a recording and the files that travel with it. Replay::Text() writes
 * lines and Parse() reads them back, giving either the replay or an error that names the line. The
 * tests run that path from both ends, with a value written and read back and with hand-written
 * text read in. Sample() supplies the value, and ExpectSameEvents() compares the events of one
 * frame. The refusals are a table of broken bodies, each put after the same good header. The last
 * test leaves the text aside and moves start files between folders on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/murkdelve/Replay.h"
#include "support/TempDir.h"

namespace {

using app::Replay;
using Kind = engine::RawPointerEvent::Kind;

// The values are picked to be hard to carry through text. Callers get their own copy, so a test
// may change a field before writing it.
Replay Sample() {
    Replay r;
    r.version = "0.1.0";
    // The largest unsigned 64-bit value: a reader that went through a signed integer or a double
    // would lose it.
    r.seed = 18446744073709551615ull;
    r.scene = "Game";
    r.developer = true;
    // Four different numbers, so a window read as a screen, or a width as a height, fails the
    // comparison.
    r.windowWidth = 720;
    r.windowHeight = 1280;
    r.screenWidth = 1440;
    r.screenHeight = 2560;
    // Sizes 0 to 4 cover every padding of the encoding; the bytes cover every value.
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. The string holds the zero byte and the newline, which could not stand raw in a
    // format read line by line.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    r.files = {{"bc.dat", all}, {"options.json", ""}, {"achievements.json", "{\"a\""}};
    Replay::Frame first;
    first.delta = 0.1f;
    // One Back stands between two pointer events and one after them, so a reader that gathered
    // them apart would change the order. 1/3 and 1e-7 have no exact binary form and need up to
    // nine significant digits to come back as the same float.
    first.events = {{Kind::MouseDown, 0, {270.25f, 480.125f}},
                    {Kind::Back},
                    {Kind::MouseMove, 0, {1.f / 3.f, 1e-7f}},
                    {Kind::Back}};
    Replay::Frame second;
    second.delta = 1.f / 60.f;
    second.resize = std::pair{1080, 1920};
    // Touch and mouse kinds must stay apart in the text even where the gesture is the same. A
    // point may be negative, as -2.5 is here, while a negative pointer id is refused.
    second.events = {{Kind::TouchDown, 3, {0, 0}},
                     {Kind::TouchMove, 3, {1079.999f, 1919.5f}},
                     {Kind::TouchUp, 3, {5, 6}},
                     {Kind::MouseUp, 0, {-2.5f, 7}}};
    Replay::Frame third;
    third.delta = 0.0153478f;
    // Two wheel events in one frame must stay two, in order, and not be added up.
    third.events = {{Kind::MouseWheel, 0, {300, 400}, {0, -1.5f}}, {Kind::MouseWheel, 0, {1, 2}, {0.25f, 3}}};
    third.closed = true;
    // 0.375 lies inside the accepted range of 0 to 1, and the 1 below is its upper limit. The
    // other two frames leave the part unset, which must not come back as 0.
    third.loadPart = 0.375f;
    second.loadPart = 1.f;
    // The braces copy the frames, so changes to them must come before this. The default frame at
    // index 1 shows that a frame in which nothing happened keeps its place; it puts second at
    // index 2 and third at index 3.
    r.frames = {first, Replay::Frame{}, second, third};
    r.ended = true;
    return r;
}

void ExpectSameEvents(const std::vector<engine::RawPointerEvent>& a,
                      const std::vector<engine::RawPointerEvent>& b) {
    // A failed ASSERT leaves only this helper, and the caller's loop goes on to its next frame. It
    // also keeps b[i] in range when a is the longer list.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind) << i;
        EXPECT_EQ(a[i].id, b[i].id) << i;
        // Exactly the same floats, not nearly.
        EXPECT_EQ(a[i].screen, b[i].screen) << i;
        EXPECT_EQ(a[i].wheel, b[i].wheel) << i;
    }
}

TEST(Replay, ReadsBackExactlyWhatItWrote) {
    const Replay r = Sample();
    const Replay::Parsed parsed = Replay::Parse(r.Text());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Replay& back = parsed.replay;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_TRUE(back.developer);
    EXPECT_EQ(back.windowWidth, 720);
    EXPECT_EQ(back.windowHeight, 1280);
    EXPECT_EQ(back.screenWidth, 1440);
    EXPECT_EQ(back.screenHeight, 2560);
    ASSERT_EQ(back.files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.files[i].name, r.files[i].name);
        EXPECT_EQ(back.files[i].bytes, r.files[i].bytes) << r.files[i].name;
    }
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back.frames[i].delta, r.frames[i].delta) << "frame " << i;
        EXPECT_EQ(back.frames[i].resize, r.frames[i].resize) << "frame " << i;
        EXPECT_EQ(back.frames[i].closed, r.frames[i].closed) << "frame " << i;
        EXPECT_EQ(back.frames[i].loadPart, r.frames[i].loadPart) << "frame " << i;
        ExpectSameEvents(back.frames[i].events, r.frames[i].events);
    }
    EXPECT_TRUE(back.ended);
    // The time before frame 2 starts: 0.1 from frame 0 and nothing from the default frame, without
    // frame 2's own 1/60. The f matters, since 0.1f widened to double is not the double 0.1.
    EXPECT_DOUBLE_EQ(back.SecondsOf(2), 0.1f);
    // Writing the parsed replay again must give the same text, which also covers anything written
    // but not compared above.
    EXPECT_EQ(back.Text(), r.Text());
}

TEST(Replay, EveryFileSizeSurvivesTheEncoding) {
    // Three bytes become four characters, so sizes 0 to 7 meet each remainder at least twice: 0, 3
    // and 6 leave none, 1, 4 and 7 leave one, 2 and 5 leave two. The byte has its high bit set,
    // which would show a sign-extension slip where char is signed.
    for (std::size_t n = 0; n < 8; ++n) {
        Replay r = Sample();
        r.files = {{"bc.dat", std::string(n, '\xa5')}};
        const Replay::Parsed parsed = Replay::Parse(r.Text());
        ASSERT_TRUE(parsed.ok()) << n << ": " << parsed.error;
        EXPECT_EQ(parsed.replay.files.at(0).bytes, r.files[0].bytes) << n;
    }
}

TEST(Replay, ARecordingThatStoppedWithoutItsEndStillPlays) {
    Replay r = Sample();
    r.ended = false;
    // With ended false the text has no end line, so the comment and the blank line follow the last
    // frame directly. Both must be skipped without adding a frame or counting as an end.
    const Replay::Parsed parsed = Replay::Parse(r.Text() + "# a comment\n\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_FALSE(parsed.replay.ended);
    EXPECT_EQ(parsed.replay.frames.size(), 4u);
}

TEST(Replay, TheBackKeyIsALineOfItsOwnInItsPlaceAndOlderFilesWithoutOneStillRead) {
    const std::string header = "murkdelve-replay 1\nversion 0.1.0\nseed 5\nwindow 540 960\nscreen 540 960\n";
    const std::string older = header + "frame 0 0.1\npointer 0 down 0 1 2\npointer 0 up 0 1 2\nend 1\n";
    const Replay::Parsed plain = Replay::Parse(older);
    ASSERT_TRUE(plain.ok()) << plain.error;
    ASSERT_EQ(plain.replay.frames.at(0).events.size(), 2u);
    // Comparing the whole text pins the writer's spelling, spacing and line order, so a change to
    // any of these fails here even if Parse() still accepts the result.
    EXPECT_EQ(plain.replay.Text(), older);

    const std::string withBack =
        header + "frame 0 0.1\npointer 0 down 0 1 2\nback 0\npointer 0 up 0 1 2\nback 0\nclose 0\nend 1\n";
    const Replay::Parsed parsed = Replay::Parse(withBack);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& events = parsed.replay.frames.at(0).events;
    // The back lines must land at indices 1 and 3, between down and up and after up, just as they
    // stand in the text.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::MouseDown);
    EXPECT_EQ(events[1].kind, Kind::Back);
    EXPECT_EQ(events[2].kind, Kind::MouseUp);
    EXPECT_EQ(events[3].kind, Kind::Back);
    EXPECT_EQ(parsed.replay.Text(), withBack);
}

// One refusal: text that Parse() must reject, and a piece of the error it must give. The match is
// by substring, so a case can name just the line and the start of the message.
struct BadReplay {
    const char* body;  // after a sound header of lines 1 to 6
    const char* mentions;
};
class ReplayRefused : public testing::TestWithParam<BadReplay> {};

TEST_P(ReplayRefused, NamingTheLineOnOneLine) {
    const std::string header =
        "murkdelve-replay 1\nversion 0.1.0\nseed 5\nwindow 540 960\nscreen 540 960\n# files\n";
    const Replay::Parsed parsed = Replay::Parse(header + GetParam().body);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(GetParam().mentions), std::string::npos) << parsed.error;
    // The game's own run test expects exactly one line on stderr for a bad replay, so the message
    // may not hold a newline.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    EXPECT_TRUE(parsed.replay.frames.empty()) << "nothing half-read is handed out";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayRefused,
    testing::Values(
        BadReplay{"file ../bc.dat 0\n", "line 7: \"../bc.dat\" is no file"},
        BadReplay{"file /etc/passwd 0\n", "line 7: \"/etc/passwd\""},
        BadReplay{"file bc.dat 3 QUJD\nfile bc.dat 3 QUJD\n", "line 8: bc.dat appears twice"},
        BadReplay{"file bc.dat 4 QUJD\n", "line 7: the bytes of bc.dat are damaged"},
        BadReplay{"file bc.dat 3 QU*D\n", "line 7: the bytes"},
        BadReplay{"file bc.dat 3 QUJ\n", "line 7: the bytes"},
        BadReplay{"frame 0 0.1\nframe 2 0.1\n", "line 8: frame 2 where frame 1 was due"},
        BadReplay{"frame 0 -0.1\n", "line 7: a frame lasts"},
        BadReplay{"frame 0 nan\n", "line 7: a frame lasts"},
        BadReplay{"frame 0 11\n", "line 7: a frame lasts"}, BadReplay{"frame 0\n", "line 7: frame needs"},
        BadReplay{"pointer 0 down 0 1 1\n", "line 7: pointer needs the current frame"},
        BadReplay{"frame 0 0.1\nframe 1 0.1\npointer 0 down 0 1 1\n",
                  "line 9: pointer needs the current frame"},
        BadReplay{"frame 0 0.1\npointer 0 tap 0 1 1\n", "line 8: unknown pointer event \"tap\""},
        BadReplay{"frame 0 0.1\npointer 0 down -1 1 1\n", "line 8: bad pointer id"},
        BadReplay{"frame 0 0.1\npointer 0 down 0 inf 1\n", "line 8: a pointer needs its point"},
        BadReplay{"frame 0 0.1\npointer 0 wheel 0 1 1\n",
                  "line 8: pointer needs the current frame's number, a kind, "
                  "an id and a point and the wheel's turn"},
        BadReplay{"frame 0 0.1\npointer 0 wheel 0 1 1 0 x\n", "line 8: a wheel needs its turn"},
        BadReplay{"frame 0 0.1\npointer 0 down 0 1 1 0 1\n", "line 8: pointer needs"},
        BadReplay{"frame 0 0.1\npointer 0 up 0 1 1\nresize 0 10 10\n", "line 9: a frame's resize comes once"},
        BadReplay{"frame 0 0.1\nresize 0 0 10\n", "line 8: resize needs"},
        BadReplay{"frame 0 0.1\nclose 0\npointer 0 up 0 1 1\n",
                  "line 9: a frame's pointer events come before"},
        BadReplay{"frame 0 0.1\nseed 6\n", "line 8: seed belongs before the first frame"},
        BadReplay{"back 0\n", "line 7: back needs the current frame"},
        BadReplay{"frame 0 0.1\nframe 1 0.1\nback 0\n", "line 9: back needs the current frame"},
        BadReplay{"frame 0 0.1\nback 0 1 1\n", "line 8: back needs"},
        BadReplay{"frame 0 0.1\npointer 0 back 0 1 1\n", "line 8: unknown pointer event \"back\""},
        BadReplay{"frame 0 0.1\nclose 0\nback 0\n", "line 9: a frame's back comes before its close"},
        BadReplay{"load 0 1\n", "line 7: load needs the current frame"},
        BadReplay{"frame 0 0.1\nload 0 0.5\nload 0 1\n", "line 9: load needs the current frame's number"},
        BadReplay{"frame 0 0.1\nload 0 1.5\n", "line 8: a load comes from 0 to 1"},
        BadReplay{"frame 0 0.1\nload 0 nan\n", "line 8: a load comes from 0 to 1"},
        BadReplay{"developer\ndeveloper\n", "line 8: developer stands alone, once"},
        BadReplay{"frame 0 0.1\nend 2\n", "line 8: the end line counts 2 frames, 1 came"},
        BadReplay{"frame 0 0.1\nend 1\nframe 1 0.1\n", "line 9: nothing may follow the end line"},
        BadReplay{"frame 0 0.1\njump 3\n", "line 8: unknown line \"jump\""},
        BadReplay{"end 0\n", "line 7: the replay has no frames"}, BadReplay{"", "has no frames"}));

TEST(Replay, RefusesWhatIsNoReplayOrAnotherFormatOrLacksItsHeader) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"", "line 0: the file holds no replay"},
        {"# only a comment\n", "line 1: the file holds no replay"},
        {"1.0 press 10 10\n", "line 1: this is not a replay"},
        {"murkdelve-replay 2\n", "line 1: replay format 2 is not format 1"},
        {"murkdelve-replay 1\nversion 1\nframe 0 0.1\n",
         "line 3: version, seed, window and screen come before"},
    };
    for (const auto& c : cases) {
        const Replay::Parsed parsed = Replay::Parse(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

TEST(Replay, StartFilesAreTheDataFoldersOwnAndGoOnlyIntoAnEmptyFolder) {
    namespace fs = std::filesystem;
    const testsupport::TempDir dir("replay");
    fs::create_directories(dir / "from");
    // The explicit length 3 is needed, since a string built from the bare literal would stop at
    // its leading zero byte.
    std::ofstream(dir / "from" / "bc.dat", std::ios::binary) << std::string("\0\1\2", 3);
    std::ofstream(dir / "from" / "achievements.json") << "{}";
    std::ofstream(dir / "from" / "bc.dat.damaged") << "old";
    const std::vector<Replay::File> files = Replay::ReadStartFiles((dir / "from").string());
    // The damaged copy is left out, and the absent options.json is no error and gets no entry. The
    // order is not alphabetical: bc.dat comes before achievements.json.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "bc.dat");
    EXPECT_EQ(files[0].bytes, std::string("\0\1\2", 3));
    EXPECT_EQ(files[1].name, "achievements.json");

    // WriteStartFiles() returns its error as text and an empty string on success. The source
    // folder serves as a target that already holds files.
    EXPECT_NE(Replay::WriteStartFiles((dir / "from").string(), files).find("must be empty"),
              std::string::npos);
    // Neither folder of this path exists yet, so the call has to create both.
    EXPECT_EQ(Replay::WriteStartFiles((dir / "to" / "deeper").string(), files), "");
    std::ifstream in(dir / "to" / "deeper" / "bc.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\0\1\2", 3));
    EXPECT_TRUE(fs::exists(dir / "to" / "deeper" / "achievements.json"));
    EXPECT_FALSE(fs::exists(dir / "to" / "deeper" / "options.json"));
}

}  // namespace

/*
 * Checks that a PlayerData stored by SaveFile comes back equal, and that a failed read or write is
 * reported by status and message without harming a profile already on disk. The first group works
 * on real paths in a temporary folder. The second works in memory: it serialises a full profile,
 * reads the bytes into an nrbf document, makes a small change there, writes the document back to
 * bytes and hands those to SaveFile::Deserialize. BusyProfile gives both groups distinctive
 * values, so a lost or swapped field shows up as inequality.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "game/core/SaveFile.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every field a different value, the extremes among them.
PlayerData BusyProfile() {
    PlayerData d;
    std::int32_t next = 1;
    // Steps by 7919, so no two calls agree: weaponLevel gets 7919, shieldLevel -15838 and the
    // first action 23757.
    auto n = [&next] { return next++ * 7919; };
    d.level = std::numeric_limits<std::int32_t>::max();
    d.xp = std::numeric_limits<std::int32_t>::min();
    d.weaponLevel = n();
    d.shieldLevel = -n();
    for (auto& a : d.actions) a = n();
    d.enemiesSlain = n();
    d.enemiesEncountered = n();
    d.prologShown = true;
    for (std::size_t i = 0; i < d.locaitonData.size(); ++i) {
        LocationData& l = d.locaitonData[i];
        // Flags cannot be unique, so the two follow different patterns: location 2 is played but
        // locked, location 3 unlocked but not played.
        l.storyPlayed = i % 2 == 0;
        l.locationUnlocked = i % 3 == 0;
        l.maxEnemyDefeatedIndex = n();
        for (auto& e : l.enemyDefeated) e = n();
    }
    d.soundMusic = false;
    d.soundFX = true;
    for (std::size_t i = 0; i < d.achievements.size(); ++i) d.achievements[i] = i % 5 == 1;
    for (auto& s : d.spellsCast) s = n();
    d.numOfRewards = n();
    return d;
}

class SaveFileTest : public ::testing::Test {
  protected:
    // A test that took the folder's write permission gives it back, or the folder stays behind.
    void TearDown() override { ::chmod(dir_.path().c_str(), 0755); }

    // Names come in whatever order the directory gives them. The callers expect a single name, so
    // they need no sorting.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    // Must stay above path_, which is built from it: members are initialised in the order of their
    // declaration.
    testsupport::TempDir dir_{"savefile"};
    std::string path_ = (dir_ / "bc.dat").string();
};

TEST_F(SaveFileTest, EveryFieldSurvivesTheFile) {
    PlayerData saved = BusyProfile();
    ASSERT_TRUE(SaveFile::Write(path_, saved).ok());
    PlayerData loaded;
    SaveFile::Result r = SaveFile::Read(path_, loaded);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(loaded, saved);
    // A temporary file left behind by a successful write would show up here as a second name.
    EXPECT_EQ(Files(), std::vector<std::string>{"bc.dat"});
}

TEST_F(SaveFileTest, WritingAgainReplacesTheProfile) {
    ASSERT_TRUE(SaveFile::Write(path_, BusyProfile()).ok());
    PlayerData fresh;
    ASSERT_TRUE(SaveFile::Write(path_, fresh).ok());
    // Starts out full of other values, so equality with the default profile shows that Read
    // replaced them instead of leaving old ones behind.
    PlayerData loaded = BusyProfile();
    ASSERT_TRUE(SaveFile::Read(path_, loaded).ok());
    EXPECT_EQ(loaded, fresh);
}

TEST_F(SaveFileTest, NoFileIsMissing) {
    PlayerData loaded = BusyProfile();
    SaveFile::Result r = SaveFile::Read(path_, loaded);
    EXPECT_EQ(r.status, SaveFile::Status::Missing);
    // A missing file leaves the caller's profile as it was. Had it been reset to defaults, this
    // comparison would fail.
    EXPECT_EQ(loaded, BusyProfile());
}

TEST_F(SaveFileTest, ATruncatedFileIsDamagedAndNamesTheOffset) {
    std::vector<std::uint8_t> bytes = SaveFile::Serialize(BusyProfile());
    {
        // The inner block closes the stream, and so flushes it, before Read opens the path.
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size() / 2));
    }
    PlayerData loaded;
    SaveFile::Result r = SaveFile::Read(path_, loaded);
    EXPECT_EQ(r.status, SaveFile::Status::Damaged);
    EXPECT_NE(r.message.find("offset"), std::string::npos) << r.message;
    // Values from the intact first half must not reach the caller.
    EXPECT_EQ(loaded, PlayerData{});
}

// A disk that fills up in the middle of the write: the old profile stays, no temporary is left.
TEST_F(SaveFileTest, AFailedWriteLeavesTheOldFileAlone) {
    PlayerData old = BusyProfile();
    ASSERT_TRUE(SaveFile::Write(path_, old).ok());

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit drops, to 64 bytes, less than a profile takes. The hard limit stays, so
    // the process may raise the soft one again without special rights.
    small.rlim_cur = 64;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which Write can then report. This has to come before the limit is
    // lowered.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Limit and signal handling belong to the whole process, so both are put back straight after
    // this one call, before a failed check can end the test.
    SaveFile::Result r = SaveFile::Write(path_, PlayerData{});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_EQ(r.status, SaveFile::Status::IoError);
    EXPECT_FALSE(r.message.empty());
    PlayerData loaded;
    ASSERT_TRUE(SaveFile::Read(path_, loaded).ok());
    EXPECT_EQ(loaded, old);
    EXPECT_EQ(Files(), std::vector<std::string>{"bc.dat"});
}

TEST_F(SaveFileTest, AnUnwritableFolderIsAnIoErrorAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    PlayerData old = BusyProfile();
    ASSERT_TRUE(SaveFile::Write(path_, old).ok());
    // Mode 0555 forbids creating or renaming entries in the folder, but not writing into a file
    // that exists already. The expected error therefore depends on Write putting a new entry into
    // the folder, not overwriting bc.dat in place.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
    SaveFile::Result r = SaveFile::Write(path_, PlayerData{});
    ::chmod(dir_.path().c_str(), 0755);
    EXPECT_EQ(r.status, SaveFile::Status::IoError);
    EXPECT_NE(r.message.find(path_), std::string::npos) << r.message;
    PlayerData loaded;
    ASSERT_TRUE(SaveFile::Read(path_, loaded).ok());
    EXPECT_EQ(loaded, old);
    EXPECT_EQ(Files(), std::vector<std::string>{"bc.dat"});
}

TEST_F(SaveFileTest, AFolderThatIsNotThereIsAnIoError) {
    // Write does not create missing parent folders.
    SaveFile::Result r = SaveFile::Write((dir_ / "gone" / "bc.dat").string(), PlayerData{});
    EXPECT_EQ(r.status, SaveFile::Status::IoError);
    EXPECT_FALSE(r.message.empty());
}

TEST_F(SaveFileTest, AFifoOrAFolderInItsPlaceIsAnIoErrorNamedAtOnce) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        // Clears away the FIFO of the first pass so that the folder can take its name. On the
        // first pass nothing is there, which remove_all does not treat as an error.
        fs::remove_all(path_);
        if (fifo)
            ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        else
            fs::create_directory(path_);
        PlayerData d;
        // No one opens the FIFO for writing, so a plain blocking open for reading would hang here.
        // Read has to learn the file type without waiting for a writer.
        const SaveFile::Result r = SaveFile::Read(path_, d);
        EXPECT_EQ(r.status, SaveFile::Status::IoError);
        EXPECT_EQ(r.message,
                  path_ + (fifo ? " is a FIFO (named pipe), not a file" : " is a folder, not a file"));
    }
}

TEST_F(SaveFileTest, AFileFarLargerThanAProfileIsDamaged) {
    std::ofstream(path_).close();
    // resize_file needs an existing file, hence the empty one made above. The new size is
    // 4294967296 bytes, which would turn into 0 if cut to 32 bits; where sparse files are
    // supported it takes hardly any disk space.
    fs::resize_file(path_, std::uintmax_t{1} << 32);
    PlayerData d;
    const SaveFile::Result r = SaveFile::Read(path_, d);
    EXPECT_EQ(r.status, SaveFile::Status::Damaged);
    EXPECT_EQ(r.message, path_ + " is too large to be a profile");
}

// ---- the shape of the record, edited in its read-back graph ----

nrbf::Object& Mutable(nrbf::Document& doc, const nrbf::Object* o) {
    for (const auto& p : doc.Objects()) {
        if (p.get() == o) return *p;
    }
    throw std::logic_error("object not in document");
}

nrbf::ClassObject& Root(nrbf::Document& doc) {
    return std::get<nrbf::ClassObject>(Mutable(doc, doc.root).node);
}

// The reference points into the members vector, so adding or removing members makes it invalid.
nrbf::Member& MemberOf(nrbf::ClassObject& c, const char* name) {
    for (nrbf::Member& m : c.members) {
        if (m.name == name) return m;
    }
    throw std::logic_error(std::string("no member ") + name);
}

// Follows the member's reference to the object it points at. T must be the kind of node stored
// there, or std::get throws.
template <typename T>
T& Target(nrbf::Document& doc, nrbf::Member& m) {
    return std::get<T>(Mutable(doc, m.value.object).node);
}

// Goes from the root through the array to entry i, counted from zero. The index is not checked,
// and the member name must be spelled as in the record.
nrbf::ClassObject& Location(nrbf::Document& doc, std::size_t i) {
    auto& array = Target<nrbf::ObjectArray>(doc, MemberOf(Root(doc), "locaitonData"));
    return std::get<nrbf::ClassObject>(Mutable(doc, array.items[i].object).node);
}

// One case: apply changes the document in place, and phrase is the part of the error message to
// look for. name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
struct Edit {
    const char* name;
    std::function<void(nrbf::Document&)> apply;
    const char* phrase;  // empty: the edited record is still a profile
};

class SaveFileShapeTest : public ::testing::TestWithParam<Edit> {};

TEST_P(SaveFileShapeTest, ChecksTheRecordShape) {
    PlayerData original = BusyProfile();
    nrbf::ReadResult r = nrbf::Reader::Read(SaveFile::Serialize(original));
    ASSERT_TRUE(r.ok) << r.error;
    GetParam().apply(r.document);
    // The edited document is encoded anew, so its bytes form a readable record and the refusal
    // comes from the check of the profile's shape.
    std::vector<std::uint8_t> bytes = nrbf::Writer::Write(r.document);

    PlayerData loaded;
    SaveFile::Result result = SaveFile::Deserialize(bytes, loaded);
    if (std::string(GetParam().phrase).empty()) {
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(loaded, original);
        return;
    }
    EXPECT_EQ(result.status, SaveFile::Status::Damaged);
    // rfind with position 0 matches only at the start, so the message has to begin with the
    // offset.
    EXPECT_EQ(result.message.rfind("offset ", 0), 0u) << result.message;
    EXPECT_NE(result.message.find(GetParam().phrase), std::string::npos) << result.message;
    EXPECT_EQ(loaded, PlayerData{});
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SaveFileShapeTest,
    ::testing::Values(
        Edit{"ActionsTooLong",
             [](nrbf::Document& d) {
                 Target<nrbf::PrimitiveArray>(d, MemberOf(Root(d), "actions"))
                     .items.push_back(nrbf::Primitive::Int32(1));
             },
             "actions has 5 entries, expected 4"},
        Edit{"AchievementsTooShort",
             [](nrbf::Document& d) {
                 Target<nrbf::PrimitiveArray>(d, MemberOf(Root(d), "achievements")).items.pop_back();
             },
             "achievements has 60 entries, expected 61"},
        Edit{"NineLocations",
             [](nrbf::Document& d) {
                 Target<nrbf::ObjectArray>(d, MemberOf(Root(d), "locaitonData")).items.pop_back();
             },
             "locaitonData has 9 entries, expected 10"},
        Edit{"EnemyDefeatedTooLong",
             [](nrbf::Document& d) {
                 auto& m = MemberOf(Location(d, 4), "enemyDefeated");
                 Target<nrbf::PrimitiveArray>(d, m).items.push_back(nrbf::Primitive::Int32(1));
             },
             "enemyDefeated has 11 entries"},
        Edit{"LevelAsInt64",
             [](nrbf::Document& d) {
                 nrbf::Member& m = MemberOf(Root(d), "level");
                 // The declared type and the stored value change together, so the record agrees
                 // with itself and only the profile's expectation is broken.
                 m.type = nrbf::MemberType::Of(nrbf::PrimitiveType::Int64);
                 m.value.primitive.type = nrbf::PrimitiveType::Int64;
             },
             "level is not Int32"},
        Edit{"FlagAsInt32",
             [](nrbf::Document& d) {
                 nrbf::Member& m = MemberOf(Root(d), "prologShown");
                 m.type = nrbf::MemberType::Of(nrbf::PrimitiveType::Int32);
                 m.value = nrbf::Value::Of(nrbf::Primitive::Int32(1));
             },
             "prologShown is not Boolean"},
        Edit{"SpellsCastOfBooleans",
             [](nrbf::Document& d) {
                 nrbf::Member& m = MemberOf(Root(d), "spellsCast");
                 // Member type, array type and every item have to change together for the same
                 // reason as in LevelAsInt64.
                 m.type = nrbf::MemberType::ArrayOf(nrbf::PrimitiveType::Boolean);
                 auto& a = Target<nrbf::PrimitiveArray>(d, m);
                 a.type = nrbf::PrimitiveType::Boolean;
                 for (auto& p : a.items) p = nrbf::Primitive::Boolean(true);
             },
             "spellsCast is not an array of Int32"},
        Edit{"MemberMissing", [](nrbf::Document& d) { Root(d).members.pop_back(); },
             "no member numOfRewards"},
        Edit{"LocationMemberMissing",
             [](nrbf::Document& d) { Location(d, 9).members.erase(Location(d, 9).members.begin()); },
             "no member storyPlayed"},
        Edit{"ArrayMemberNull",
             [](nrbf::Document& d) {
                 nrbf::Member& m = MemberOf(Root(d), "actions");
                 m.value = nrbf::Value::Null();
             },
             "actions is empty"},
        Edit{"LocationNull",
             [](nrbf::Document& d) {
                 // The array keeps its ten entries, so the count check passes and the empty entry
                 // itself must be noticed.
                 Target<nrbf::ObjectArray>(d, MemberOf(Root(d), "locaitonData")).items[3] =
                     nrbf::Value::Null();
             },
             "entry 3 is empty"},
        Edit{"RootOfAnotherClass", [](nrbf::Document& d) { Root(d).name = "Settings"; },
             "not a PlayerData record"},
        // A file from another library, with a member we do not know, still loads.
        Edit{"OtherLibraryAndExtraMember",
             [](nrbf::Document& d) {
                 Root(d).library = "SomeoneElse, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
                 // Inserted at index 3, it moves each later member along by one. Loading still
                 // gives the original, so members are found by name, not by position.
                 Root(d).members.insert(Root(d).members.begin() + 3,
                                        {"bonus", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32),
                                         nrbf::Value::Of(nrbf::Primitive::Int32(3))});
             },
             ""}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

/*
 * Exercises TempDir on the real file system: naming, location, removal and failed construction.
 * Two cases redirect TMPDIR, which the whole process shares, through a guard object. The guard
 * puts the old value back on scope exit, even after a failed expectation.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets $TMPDIR for one test and puts back what was there.
class TmpdirOverride {
  public:
    explicit TmpdirOverride(const std::string& value) {
        // Copied, because a later setenv may invalidate the pointer from getenv. An unset variable
        // leaves old_ empty, which tells the destructor to unset it again.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirOverride() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

  private:
    std::optional<std::string> old_;
};

TEST(TempDirTest, EachFolderIsNewEmptyAndItsOwn) {
    testsupport::TempDir a("same"), b("same");
    EXPECT_NE(a.path(), b.path());
    for (const auto* d : {&a, &b}) {
        EXPECT_TRUE(fs::is_directory(d->path()));
        EXPECT_TRUE(fs::is_empty(d->path()));
        EXPECT_EQ(d->path().parent_path(), fs::temp_directory_path());
        EXPECT_EQ(d->path().filename().string().rfind("murkdelve-same-", 0), 0u) << d->path();
    }
}

TEST(TempDirTest, GoesWithEverythingInIt) {
    fs::path kept;
    {
        testsupport::TempDir d;
        kept = d.path();
        fs::create_directories(d / "a" / "b");
        std::ofstream(d.path() / "a" / "b" / "file") << "x";
        std::ofstream(d / "top") << "y";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDirTest, IsMadeUnderTmpdir) {
    testsupport::TempDir outer("outer");
    // Declared after outer, so TMPDIR is restored before the folder it names is removed.
    TmpdirOverride tmpdir(outer.string());
    testsupport::TempDir inner("inner");
    EXPECT_EQ(inner.path().parent_path(), outer.path());
    EXPECT_TRUE(fs::is_directory(inner.path()));
}

TEST(TempDirTest, AFolderThatCannotBeMadeIsAnErrorAndRemovesNothing) {
    testsupport::TempDir outer("outer");
    std::ofstream(outer / "keep") << "x";
    // temp_directory_path() reports an error when TMPDIR names no directory, and its
    // filesystem_error derives from std::system_error, so the throw can come before mkdtemp is
    // reached.
    TmpdirOverride tmpdir((outer / "missing").string());
    EXPECT_THROW(testsupport::TempDir("never"), std::system_error);
    EXPECT_TRUE(fs::exists(outer / "keep"));
}

}  // namespace

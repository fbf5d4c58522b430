#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A folder of one test's own: made fresh with a unique name under $TMPDIR (or the system's
// temporary folder), so two runs side by side never share it, and removed with everything in it
// when the object goes.
class TempDir {
  public:
    // `label` starts the folder's name, so a folder left by a crash says whose it was.
    explicit TempDir(const std::string& label = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport

#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace testsupport {

TempDir::TempDir(const std::string& label) {
    // temp_directory_path() reads $TMPDIR first.
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("murkdelve-" + label + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;  // a destructor must not throw; a folder left behind is only litter
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport

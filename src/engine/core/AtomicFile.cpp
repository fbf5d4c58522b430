/*
 * Saves a file through a temporary neighbour and clears out the neighbours that interrupted saves
 * leave. The text overload passes its bytes to the span overload, which does the work and removes
 * its temporary file when a step fails. TemporaryTemplate and IsTemporaryName are two halves of
 * one naming rule, so a change to one needs the same change in the other, or RemoveLeftovers would
 * miss files. No state is kept between calls.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string io_error(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

}  // namespace

std::string AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The temporary file sits beside the target so that the rename cannot cross file systems.
    std::string temp = TemporaryTemplate(path);
    // mkstemp writes the characters it chose into temp, so from here on temp names the real file.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return io_error("cannot create a temporary file for", path, errno);

    auto fail = [&](const char* what) {
        // Saved first, as close and unlink may overwrite errno.
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return io_error(what, temp, err);
    };
    std::span<const std::uint8_t> rest = bytes;
    while (!rest.empty()) {
        ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
        // input skips the loop and gives an empty file.
        rest = rest.subspan(static_cast<std::size_t>(n));
    }
    // mkstemp creates the file with access for its owner alone.
    if (::fchmod(fd, 0644) != 0) return fail("cannot set the permissions of");
    // Must come before the rename, or a power cut could leave the target's name on data not yet
    // written.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // fail() is not used from here on because it would close fd again.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return io_error("cannot close", temp, err);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return io_error("cannot replace", path, err);
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::string AtomicFile::TemporaryTemplate(const std::string& path) {
    return path + kTemporaryInfix + "XXXXXX";
}

// For the target save.dat, save.dat.writing-a1B2c3 matches, and the same name one character
// shorter does not.
bool AtomicFile::IsTemporaryName(const std::string& name, const std::string& target) {
    const std::string prefix = target + kTemporaryInfix;
    // mkstemp fills its six places with letters and digits.
    constexpr std::size_t kRandomPart = 6;
    if (target.empty() || name.size() != prefix.size() + kRandomPart ||
        name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Must not run during a write of the same path, whose temporary file matches too and would be
// removed.
std::vector<std::string> AtomicFile::RemoveLeftovers(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    const fs::path target(path);
    const std::string name = target.filename().string();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return removed;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string entry = it->path().filename().string();
        if (!IsTemporaryName(entry, name)) continue;
        // A link or a folder of that name is not a file we wrote.
        std::error_code statEc;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), statEc))) continue;
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc)) removed.push_back(entry);
    }
    return removed;
}

std::string AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine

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

// More links than this in a row is a loop (the kernel gives up at 40 as well).
constexpr int kMaxLinks = 40;
constexpr mode_t kNewFileMode = 0644;

}  // namespace

std::string AtomicFile::WriteTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at(path);
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at.string();
}

std::string AtomicFile::Write(const std::string& writtenPath, std::span<const std::uint8_t> bytes) {
    // Renaming over a link would put a plain file in its place and leave the link's target as it
    // was; the write goes to the file the link names instead.
    const std::string path = WriteTarget(writtenPath);
    mode_t mode = kNewFileMode;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

    // The temporary file sits beside the target so that the rename cannot cross file systems.
    std::string temp = TemporaryTemplate(path);
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return io_error("cannot create a temporary file for", path, errno);

    auto fail = [&](const char* what) {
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
        rest = rest.subspan(static_cast<std::size_t>(n));
    }
    if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of");
    if (::fsync(fd) != 0) return fail("cannot flush");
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

std::vector<std::string> AtomicFile::RemoveLeftovers(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    // Writes through a link leave their temporary files beside its target.
    const fs::path target(WriteTarget(path));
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

std::string AtomicFile::KeepAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = path + ".damaged";
    std::string kept = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(kept, ec)); ++n) kept = base + "." + std::to_string(n);
    fs::rename(path, kept, ec);
    if (!ec) return kept;
    std::error_code copyEc;
    if (fs::copy_file(path, kept, copyEc)) return kept;
    error = ec.message();
    return {};
}

std::string AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine

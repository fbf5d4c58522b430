/*
 * Opens a path without blocking, checks the kind and size of what was opened, then reads it to its
 * end into one string. The checks use the open descriptor, so they describe the same file the
 * bytes come from even if the path is renamed meanwhile. A failure at any step returns a result
 * built by one helper, with no bytes in it.
 */
#include "engine/core/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "no plain file";
}

std::string size_text(std::size_t bytes) {
    // Only exact multiples of 1 MB are shortened: 67108864 gives "64 MB", 1500000 gives "1500000
    // bytes", and 0 gives "0 bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

PlainFile failed(PlainFile::Status status, const std::string& path, std::string problem) {
    PlainFile f;
    f.status = status;
    // Built before the move below, which leaves `problem` unspecified.
    f.error = path + " " + problem;
    f.problem = std::move(problem);
    return f;
}

// Closes the descriptor on each return path of Read; a failed open leaves -1, which is skipped.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

PlainFile PlainFile::Read(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (d.fd < 0) {
        // Saved at once, because the stat below may overwrite errno.
        const int err = errno;
        if (err == ENOENT) return failed(Status::Missing, path, "does not exist");
        // A socket cannot be opened at all; say what it is rather than the system's riddle.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return failed(Status::NotAFile, path, std::string("is ") + kind_of(st.st_mode) + ", not a file");
        return failed(Status::Failed, path, std::string("cannot be opened: ") + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0)
        return failed(Status::Failed, path, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return failed(Status::NotAFile, path, std::string("is ") + kind_of(st.st_mode) + ", not a file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return failed(Status::TooLarge, path, "is larger than " + size_text(maxBytes));
    // A plain file is read as usual from here on.
    const int flags = ::fcntl(d.fd, F_GETFL);
    if (flags >= 0) ::fcntl(d.fd, F_SETFL, flags & ~O_NONBLOCK);

    PlainFile f;
    // The size is already known to be within `maxBytes`, which bounds this allocation.
    f.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any byte arrived, so it is tried again.
            if (errno == EINTR) continue;
            return failed(Status::Failed, path, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (f.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return failed(Status::TooLarge, path, "is larger than " + size_text(maxBytes));
        f.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return f;
}

}  // namespace engine

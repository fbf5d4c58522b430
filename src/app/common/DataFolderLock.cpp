#include "app/common/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace app {

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), inUse_(other.inUse_), error_(std::move(other.error_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        DataFolderLock gone(std::move(*this));
        fd_ = std::exchange(other.fd_, -1);
        inUse_ = other.inUse_;
        error_ = std::move(other.error_);
    }
    return *this;
}

#ifdef __EMSCRIPTEN__

// In a browser the data folder is the page's own storage and there is no lock shared between
// tabs: the lock is always granted and holds nothing.
DataFolderLock DataFolderLock::Take(const std::string&) {
    return DataFolderLock();
}

DataFolderLock::~DataFolderLock() = default;

#else

namespace {

// The process id a holder wrote into the lock file, or empty.
std::string holder_of(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string id(text, static_cast<std::size_t>(n));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    for (char c : id)
        if (c < '0' || c > '9') return {};
    return id;
}

}  // namespace

DataFolderLock DataFolderLock::Take(const std::string& folder) {
    DataFolderLock lock;
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only folder: a lock file already there can still be locked for reading.
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        // No lock file and none can be made: no game can write to this folder, so none can harm
        // another's files; the game plays on without the lock.
        if (fd < 0 && errno == ENOENT) return lock;
    }
    if (fd < 0) {
        lock.error_ = "cannot lock the data folder " + folder + ": " + path + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string holder = holder_of(fd);
            lock.inUse_ = true;
            lock.error_ = "the data folder " + folder + " is in use by another game" +
                          (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            lock.error_ = "cannot lock the data folder " + folder + ": " + std::strerror(err);
        }
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    if (writable) {
        // Who holds the folder, for the message a second start prints.
        const std::string id = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, id.data(), id.size(), 0);
    }
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

#endif

}  // namespace app

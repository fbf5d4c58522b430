/*
 * Makes a whole file readable through one pointer, by mmap where MURKDELVE_MAP_FILES is defined
 * and by SDL_LoadFile elsewhere. The constructor does all the work and on failure leaves data_
 * null with a reason in error_; the destructor must release the bytes by the route they came.
 */
#include "platform/sdl/MappedFile.h"

#include <SDL.h>

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#define MURKDELVE_MAP_FILES 1
#endif

namespace platform {

MappedFile::MappedFile(const std::string& path) {
#ifdef MURKDELVE_MAP_FILES
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "not a regular file";
    } else if (st.st_size == 0) {
        // mmap refuses a length of zero, so an empty file is told apart first.
        error_ = "the file is empty";
    } else {
        void* at = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED) {
            error_ = std::strerror(errno);
        } else {
            data_ = at;
            size_ = static_cast<std::size_t>(st.st_size);
            mapped_ = true;
        }
    }
    // A mapping outlives its descriptor, so the file can be closed whether or not mmap succeeded.
    close(fd);
#else
    std::size_t size = 0;
    data_ = SDL_LoadFile(path.c_str(), &size);
    size_ = size;
    // A buffer can come back even for an empty file; freeing it keeps ok() false, as in the mapped
    // build.
    if (data_ && size_ == 0) {
        SDL_free(data_);
        data_ = nullptr;
        error_ = "the file is empty";
    } else if (!data_) {
        error_ = SDL_GetError();
    }
#endif
}

MappedFile::~MappedFile() {
    if (!data_) return;
#ifdef MURKDELVE_MAP_FILES
    if (mapped_) {
        munmap(data_, size_);
        return;
    }
#endif
    SDL_free(data_);
}

}  // namespace platform

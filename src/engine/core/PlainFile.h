#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Reads a file that must be a plain file. A folder, a FIFO, a device or a socket in its place is
// named as such and never read: the file is opened without blocking and looked at before any byte
// is taken, so a FIFO with no writer cannot stall the start. A file larger than `maxBytes` is
// refused before it is read.
struct PlainFile {
    enum class Status { Ok, Missing, NotAFile, TooLarge, Failed };

    Status status = Status::Ok;
    std::string bytes;
    // Empty when read; otherwise what is wrong with the file ("is a folder, not a file",
    // "cannot be opened: Permission denied", "does not exist", "is larger than 64 MB").
    std::string problem;
    // The same after the file's path: "<path> is a folder, not a file".
    std::string error;

    bool ok() const { return status == Status::Ok; }

    static PlainFile Read(const std::string& path, std::size_t maxBytes);
};

}  // namespace engine

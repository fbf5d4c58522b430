#include "engine/core/FileText.h"

#include <utility>

#include "engine/core/PlainFile.h"

namespace engine {

FileText::Status FileText::Read(const std::string& path, std::size_t maxBytes, std::string& text,
                                std::string& error) {
    // A plain file only, opened without blocking: a folder or a FIFO in its place is unreadable.
    PlainFile file = PlainFile::Read(path, maxBytes);
    text = std::move(file.bytes);
    error = file.error;
    switch (file.status) {
        case PlainFile::Status::Ok:
            return Status::Ok;
        case PlainFile::Status::Missing:
            return Status::Missing;
        case PlainFile::Status::TooLarge:
            return Status::TooLarge;
        case PlainFile::Status::NotAFile:
        case PlainFile::Status::Failed:
            break;
    }
    return Status::Unreadable;
}

}  // namespace engine

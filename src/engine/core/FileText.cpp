#include "engine/core/FileText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

FileText::Status FileText::Read(const std::string& path, std::size_t maxBytes, std::string& text,
                                std::string& error) {
    text.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        const int err = errno;
        error = "cannot open " + path + ": " + std::strerror(err);
        return err == ENOENT ? Status::Missing : Status::Unreadable;
    }
    char buffer[4096];
    bool tooLarge = false;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        text.append(buffer, n);
        if (text.size() > maxBytes) {
            tooLarge = true;
            break;
        }
        if (n < sizeof buffer) break;
    }
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        error = "cannot read " + path + ": " + std::strerror(err);
        return Status::Unreadable;
    }
    if (tooLarge) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return Status::TooLarge;
    }
    return Status::Ok;
}

}  // namespace engine

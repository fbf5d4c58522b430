#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file whole: the bytes go to a temporary file beside it, are flushed to disk, and
// the temporary file is then renamed over the target, so a crash or a full disk never leaves a
// broken or empty file. The old file stays as it was when anything fails.
class AtomicFile {
  public:
    // Empty on success; otherwise what went wrong, naming the file ("cannot write <path>: <reason>").
    static std::string Write(const std::string& path, std::span<const std::uint8_t> bytes);
    static std::string Write(const std::string& path, std::string_view text);
};

}  // namespace engine

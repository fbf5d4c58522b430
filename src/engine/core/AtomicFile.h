#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces a file whole: the bytes go to a temporary file beside it, are flushed to disk, and
// the temporary file is then renamed over the target, so a crash or a full disk never leaves a
// broken or empty file. The old file stays as it was when anything fails. A write killed half-way
// (power cut, kill -9) can still leave its temporary file, named "<file>.writing-XXXXXX";
// RemoveLeftovers clears those. A file that is a symbolic link is written through the link: its
// target is replaced (the temporary file sits beside the target) and the link stays a link. The
// replaced file keeps its permission bits; a new file gets 0644.
class AtomicFile {
  public:
    // The part of a temporary file's name after the target's name; six letters or digits follow.
    static constexpr const char* kTemporaryInfix = ".writing-";

    // Empty on success; otherwise what went wrong, naming the file ("cannot write <path>: <reason>").
    static std::string Write(const std::string& path, std::span<const std::uint8_t> bytes);
    static std::string Write(const std::string& path, std::string_view text);

    // Removes the temporary files that writes of `path` left beside it, and nothing else: only
    // plain files named exactly as Write names them. Returns the names removed.
    static std::vector<std::string> RemoveLeftovers(const std::string& path);
    // The mkstemp template of the temporary file a write of `path` goes through.
    static std::string TemporaryTemplate(const std::string& path);
    // Whether `name` is a temporary file name that Write uses for the file named `target`.
    static bool IsTemporaryName(const std::string& name, const std::string& target);
    // The file a write of `path` replaces: `path` itself, or the end of the chain of symbolic
    // links it starts (which need not exist yet).
    static std::string WriteTarget(const std::string& path);

    // Moves a file that could not be understood out of the way so a fresh one can be started:
    // to "<file>.damaged", or ".damaged.1", ".2" ... when an earlier one is there (copied when it
    // cannot be moved). Returns where it now is, or empty with `error` set.
    static std::string KeepAside(const std::string& path, std::string& error);
};

}  // namespace engine

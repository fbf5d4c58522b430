#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Reads a small file whole, telling "not there" apart from "there but not readable" (a
// permission, a folder in its place, a failing disk), which must never be taken as "no file yet".
class FileText {
  public:
    // TooLarge: more than `maxBytes`, so not a file of ours, though it could be read.
    enum class Status { Ok, Missing, Unreadable, TooLarge };

    // `error` names the path and the reason whenever the status is not Ok.
    static Status Read(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);
};

}  // namespace engine

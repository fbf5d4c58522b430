#pragma once
// JSON as the game's content files are read: the whole text must parse, and no object may name
// a key twice (the library would quietly keep the last one, hiding an entry the author wrote).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

// Why a text is no usable JSON, in one line without a file name ("not valid JSON: ...",
// "key \"Prologue\" appears twice in blocks").
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses `text`; throws JsonError.
nlohmann::json ParseStrictJson(const std::string& text);

// Reads the whole of the plain file at `path` (at most `maxBytes`) and parses it; throws
// JsonError, naming no file, when it cannot be read or parsed.
nlohmann::json ReadStrictJson(const std::string& path, std::size_t maxBytes = std::size_t{16} << 20);

}  // namespace engine

/*
 * Parses JSON through nlohmann's parser with a callback that follows the open objects and notes a
 * repeated key. Both a syntax error and a repeat end in a JsonError. ReadStrictJson fetches the
 * file's bytes and passes them through the same parse.
 */
#include "engine/core/StrictJson.h"

#include <set>
#include <vector>

#include "engine/core/PlainFile.h"

namespace engine {

namespace {

using nlohmann::json;

// One object being read: the keys it has named so far and the one being read now.
struct Frame {
    // Kept per open object, so a parent and its child may use the same key.
    std::set<std::string> keys;
    std::string current;
};

// Joins the keys leading to the innermost object and leaves out that object's own key. A repeat
// inside {"a": {"b": {...}}} gives "a.b"; arrays add nothing to the path.
std::string where(const std::vector<Frame>& frames) {
    std::string path;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) path += (path.empty() ? "" : ".") + frames[i].current;
    return path.empty() ? "the top object" : path;
}

}  // namespace

json ParseStrictJson(const std::string& text) {
    std::vector<Frame> frames;
    std::string duplicate;
    const json::parser_callback_t check = [&](int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                frames.emplace_back();
                break;
            case json::parse_event_t::object_end:
                if (!frames.empty()) frames.pop_back();
                break;
            case json::parse_event_t::key: {
                const std::string key = parsed.is_string() ? parsed.get<std::string>() : parsed.dump();
                if (!frames.empty()) {
                    // Only the first repeat is kept. It is noted rather than thrown, so a syntax
                    // error later in the text is reported instead.
                    if (!frames.back().keys.insert(key).second && duplicate.empty())
                        duplicate = "key \"" + key + "\" appears twice in " + where(frames);
                    frames.back().current = key;
                }
                break;
            }
            default:
                break;
        }
        // Returning false would drop the value from the result.
        return true;
    };
    json doc;
    try {
        doc = json::parse(text, check);
    } catch (const json::exception& e) {
        std::string why = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto close = why.find("] "); why.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            why = why.substr(close + 2);
        throw JsonError("not valid JSON: " + why);
    }
    if (!duplicate.empty()) throw JsonError(duplicate);
    return doc;
}

json ReadStrictJson(const std::string& path, std::size_t maxBytes) {
    // A plain file only, opened without blocking: a folder or a FIFO in its place is named.
    const PlainFile file = PlainFile::Read(path, maxBytes);
    // A missing file gets its own message; other failures pass on the reader's description.
    if (file.status == PlainFile::Status::Missing) throw JsonError("cannot be read: no such file");
    if (!file.ok()) throw JsonError(file.problem);
    return ParseStrictJson(file.bytes);
}

}  // namespace engine

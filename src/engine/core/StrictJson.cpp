#include "engine/core/StrictJson.h"

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// One object being read: the keys it has named so far and the one being read now.
struct Frame {
    std::set<std::string> keys;
    std::string current;
};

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
                    if (!frames.back().keys.insert(key).second && duplicate.empty())
                        duplicate = "key \"" + key + "\" appears twice in " + where(frames);
                    frames.back().current = key;
                }
                break;
            }
            default:
                break;
        }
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

json ReadStrictJson(const std::string& path) {
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw JsonError("cannot be read");
        text.assign(std::istreambuf_iterator<char>(in), {});
        if (in.bad()) throw JsonError("cannot be read");
    } catch (const JsonError&) {
        throw;
    } catch (const std::exception&) {
        // A folder in the file's place fails in the middle of the read.
        throw JsonError("cannot be read");
    }
    return ParseStrictJson(text);
}

}  // namespace engine

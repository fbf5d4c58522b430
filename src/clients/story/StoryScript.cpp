/*
 * Turns the story's JSON text into named blocks and stops at the first fault it finds. Load reads
 * the file and hands its bytes to FromJsonText, which parses them, walks the blocks and has
 * read_page check each page. Faults in the content leave through fail as a StoryError, so a caller
 * gets either a checked script or none.
 */
#include "clients/story/StoryScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/PlainFile.h"
#include "engine/core/StrictJson.h"
#include "engine/render/ArtCatalog.h"

namespace clients {

namespace {

// The stories are text of some kilobytes; a file far larger is none of ours.
constexpr std::size_t kMaxStoryFileSize = std::size_t{16} << 20;

using nlohmann::json;

// Names and texts quoted from the file can hold line breaks or tabs; each becomes one space, which
// keeps a message on one line.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

std::string in_quotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// An empty `where` drops out with its colon: "s.json", "" and "is not JSON" give "s.json: is not
// JSON". It never returns, so code after a failed check can rely on what was checked.
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
    throw StoryError(one_line(file + ": " + (where.empty() ? "" : where + ": ") + what));
}

StoryPage read_page(const json& j, const std::string& file, const std::string& where) {
    if (!j.is_object()) fail(file, where, "is not an object");
    StoryPage page;
    const auto picture = j.find("picture");
    // The order counts: end() must not be dereferenced, and get on a value that is not a string
    // would throw the JSON library's own error instead of a StoryError.
    if (picture == j.end() || !picture->is_string() || picture->get<std::string>().empty())
        fail(file, where, "has no picture");
    page.picture = picture->get<std::string>();
    if (engine::ArtCatalog::Find(page.picture) == nullptr)
        fail(file, where, "unknown picture " + in_quotes(page.picture));
    const auto text = j.find("text");
    if (text == j.end() || !text->is_string() || text->get<std::string>().empty())
        fail(file, where, "has no text");
    page.text = text->get<std::string>();
    // A text of exactly kLongestText passes.
    if (page.text.size() > StoryScript::kLongestText)
        fail(file, where,
             "text holds " + std::to_string(page.text.size()) + " characters, more than " +
                 std::to_string(StoryScript::kLongestText));
    return page;
}

}  // namespace

StoryScript StoryScript::Load(const std::string& path, const std::vector<std::string>& calls) {
    const engine::PlainFile file = engine::PlainFile::Read(path, kMaxStoryFileSize);
    if (!file.ok()) throw StoryError(one_line(path + ": " + file.problem));
    return FromJsonText(file.bytes, path, calls);
}

StoryScript StoryScript::FromJsonText(const std::string& text, const std::string& file,
                                      const std::vector<std::string>& calls) {
    json j;
    try {
        j = engine::ParseStrictJson(text);
    } catch (const engine::JsonError& e) {
        // rfind from position 0 matches only at the start. A message that begins this way is cut
        // to a short phrase; other reasons are passed on whole.
        const std::string why = e.what();
        fail(file, "", why.rfind("not valid JSON", 0) == 0 ? std::string("is not JSON") : why);
    }
    // A top level that is not an object counts as having no "blocks". An empty "blocks" object
    // passes and gives a script without blocks.
    const auto blocks = j.is_object() ? j.find("blocks") : j.end();
    if (blocks == j.end() || !blocks->is_object()) fail(file, "", "has no \"blocks\" object");

    StoryScript script;
    for (const auto& [name, body] : blocks->items()) {
        const std::string where = "block " + in_quotes(name);
        if (name.empty()) fail(file, where, "has no name");
        if (!body.is_object()) fail(file, where, "is not an object");
        StoryBlock block;
        block.name = name;
        const auto pages = body.find("pages");
        if (pages == body.end() || !pages->is_array() || pages->empty()) fail(file, where, "has no pages");
        // Messages count pages from 1, so i = 0 is reported as page 1.
        for (std::size_t i = 0; i < pages->size(); ++i)
            block.pages.push_back(read_page((*pages)[i], file, where + ": page " + std::to_string(i + 1)));
        const auto end = body.find("end");
        if (end == body.end() || !end->is_string() || end->get<std::string>().empty())
            fail(file, where, "has no ending");
        block.ending = end->get<std::string>();
        bool known = false;
        // The match is exact, and with no `calls` every block is refused.
        for (const std::string& c : calls) known |= c == block.ending;
        if (!known)
            fail(file, where,
                 "ends with " + in_quotes(block.ending) + ", which is none of the calls the game offers (" +
                     joined(calls) + ")");
        script.blocks_.emplace(name, std::move(block));
    }
    return script;
}

// The pointer leads into this script's own map. LocalStoryRunner holds one while a block runs, so
// its script must stay in place until then.
const StoryBlock* StoryScript::Find(const std::string& name) const {
    const auto it = blocks_.find(name);
    return it == blocks_.end() ? nullptr : &it->second;
}

}  // namespace clients

/*
 * Builds an in-memory table of sprite art from a directory's JSON files and answers lookups by
 * sprite path. Load checks each entry and fills two maps under the same key, one holding the entry
 * and one the file it came from. Find reads the entries and, for a path ending in the bare suffix,
 * derives a variant with a clear background and keeps it in a third map. All three maps are shared
 * by the whole program, and Load adds to them, so loading the same entries again needs a Clear
 * first.
 */
#include "engine/render/ArtCatalog.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/StrictJson.h"

namespace engine {

namespace {

// An art file is a list of some dozens of sprites; a file far larger is none of ours.
constexpr std::size_t kMaxArtFileSize = std::size_t{16} << 20;
std::map<std::string, ArtEntry> gEntries;
std::map<std::string, std::string> gSource;  // path -> file it came from
// Only successful lookups are stored, so a path whose base has no entry is searched again each
// time.
std::map<std::string, ArtEntry> gBare;       // bare paths asked for so far

constexpr const char* kBareSuffix = "#bare";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns each pair of hex digits into a channel from 0 to 1: in "#d04a3a", d0 is 13 * 16 + 0 = 208,
// giving a red of about 0.816. `out` is written only on success.
bool parse_color(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float parts[4] = {1, 1, 1, 1};
    // The length check leaves three or four whole pairs after '#', which keeps both i + 1 and k in
    // range.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

[[noreturn]] void fail(const std::string& file, const std::string& entry, const std::string& why) {
    throw std::runtime_error(file + ": entry \"" + entry + "\": " + why);
}

Color color_field(const nlohmann::json& j, const char* key, const std::string& file,
                  const std::string& entry) {
    Color c;
    if (!j.at(key).is_string() || !parse_color(j.at(key).get<std::string>(), c))
        fail(file, entry, std::string("\"") + key + "\" must be \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

void load_file(const std::filesystem::path& file) {
    const std::string name = file.string();
    nlohmann::json doc;
    try {
        doc = ReadStrictJson(name, kMaxArtFileSize);
    } catch (const JsonError& e) {
        throw std::runtime_error(name + ": " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(name + ": must hold one object of sprite paths");
    for (auto& [path, j] : doc.items()) {
        if (!j.is_object()) fail(name, path, "must be an object");
        // Optional keys that are absent leave the defaults of ArtEntry in place.
        ArtEntry e;
        if (!j.contains("icon") || !j["icon"].is_string() || j["icon"].get<std::string>().empty())
            fail(name, path, "needs an \"icon\" name");
        e.icon = j["icon"].get<std::string>();
        if (j.contains("fg")) e.fg = color_field(j, "fg", name, path);
        if (j.contains("bg")) e.bg = color_field(j, "bg", name, path);
        if (j.contains("shape")) {
            if (!j["shape"].is_string()) fail(name, path, "\"shape\" must be a string");
            e.shape = j["shape"].get<std::string>();
            static const std::vector<std::string> shapes{"none", "square", "rounded", "circle"};
            if (std::find(shapes.begin(), shapes.end(), e.shape) == shapes.end())
                fail(name, path, "unknown shape \"" + e.shape + "\"");
        }
        if (j.contains("size")) {
            const auto& s = j["size"];
            // The order matters: array and length come before indexing, and the integer test
            // before get. A value such as 256.0 is refused.
            if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
                s[0].get<int>() <= 0 || s[1].get<int>() <= 0)
                fail(name, path, "\"size\" must be [width, height] in whole pixels above 0");
            e.width = s[0].get<int>();
            e.height = s[1].get<int>();
        }
        // Checked before either map is written, so the earlier file's mapping survives a clash.
        if (auto it = gSource.find(path); it != gSource.end())
            fail(name, path, "already mapped in " + it->second);
        gSource[path] = name;
        gEntries[path] = std::move(e);
    }
}
}  // namespace

void ArtCatalog::Load(const std::string& artDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing directory adds nothing and is not an error.
    if (!fs::is_directory(artDir, ec)) return;
    std::vector<fs::path> files;
    for (auto& f : fs::directory_iterator(artDir, ec))
        if (f.is_regular_file() && f.path().extension() == ".json") files.push_back(f.path());
    // Files in name order, so a clash names the same pair every run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) load_file(f);
}

void ArtCatalog::Clear() {
    // Pointers handed out by Find dangle after this.
    gEntries.clear();
    gSource.clear();
    gBare.clear();
}

// A loaded entry wins over the suffix rule. For "Creatures/12#bare", 17 characters less the
// suffix's 5 leaves the 12 of "Creatures/12" as the base.
const ArtEntry* ArtCatalog::Find(const std::string& path) {
    if (auto it = gEntries.find(path); it != gEntries.end()) return &it->second;
    const std::string suffix = kBareSuffix;
    if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nullptr;
    if (auto it = gBare.find(path); it != gBare.end()) return &it->second;
    const auto base = gEntries.find(path.substr(0, path.size() - suffix.size()));
    if (base == gEntries.end()) return nullptr;
    // Works on a copy, so the loaded entry keeps its background.
    ArtEntry bare = base->second;
    // A clear shape rather than none, so the icon stays inset as it is on its plate.
    if (bare.bg) bare.bg->a = 0;
    // Map nodes do not move on later inserts, so the returned pointer holds until Clear.
    return &gBare.emplace(path, std::move(bare)).first->second;
}

std::string ArtCatalog::BarePath(const std::string& path) {
    return path + kBareSuffix;
}

std::vector<std::string> ArtCatalog::Icons() {
    std::set<std::string> icons;
    for (const auto& [path, e] : gEntries) icons.insert(e.icon);
    return {icons.begin(), icons.end()};
}

std::string ArtCatalog::FirstUseOf(const std::string& icon) {
    // Goes in string order of paths, not file order: "Creatures/12" comes before "Creatures/2".
    for (const auto& [path, e] : gEntries)
        if (e.icon == icon) return gSource[path] + ": entry \"" + path + "\"";
    return {};
}

int ArtCatalog::size() {
    return static_cast<int>(gEntries.size());
}

}  // namespace engine

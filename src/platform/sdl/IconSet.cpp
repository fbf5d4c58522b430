/*
 * Keeps SVG fragments by icon name and builds whole SVG documents from them. Load parses the JSON
 * and hands it to LoadDocument, which fills one map; LoadOwn fills a second from single .svg
 * files, and Body looks in the first before the second. LoadOwn compares each picture with the
 * view box size in force, so the set has to be loaded before it. WriteSubset writes the same JSON
 * form that LoadDocument reads, while ComposeSvg is static and works only from its arguments.
 */
#include "platform/sdl/IconSet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCatalog.h"

namespace platform {

using engine::ArtEntry;
using engine::Color;
using engine::Log;

namespace {

// Channels are clamped to 0..1 and rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128,
// written as 80. Alpha is dropped here, so ComposeSvg writes it as a separate opacity attribute.
std::string hex_color(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty, since an empty string is found at every position.
void replace_all(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

bool IconSet::Load(const std::string& iconsJsonPath, bool quiet) {
    // The old set goes before the file is opened, so a failed load leaves none of it behind. The
    // pictures in own_ stay.
    bodies_.clear();
    setLoaded_ = false;
    std::ifstream in(iconsJsonPath);
    if (!in) {
        if (!quiet) Log::Warning("Icon set not found at " + iconsJsonPath + "; sprites will not be drawn");
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        if (!quiet)
            Log::Warning("Icon set " + iconsJsonPath + " is unreadable (" + e.what() +
                         "); sprites will not be drawn");
        return false;
    }
    return LoadDocument(doc, iconsJsonPath, quiet);
}

bool IconSet::LoadDocument(const nlohmann::json& doc, const std::string& iconsJsonPath, bool quiet) {
    bodies_.clear();
    setLoaded_ = false;
    try {
        // Only the width is read, so the view box is taken as square.
        viewBox_ = doc.value("width", 512);
        for (auto& [name, icon] : doc.at("icons").items()) bodies_[name] = icon.at("body").get<std::string>();
        // The key is tested first because operator[] on a const json must not be given a missing
        // one.
        if (doc.contains("aliases"))
            for (auto& [name, alias] : doc["aliases"].items()) {
                // An alias gets a copy of its parent's body, so Body needs no second step. The
                // parent must already be in the map; an alias with an unknown parent is left out
                // without a warning.
                auto parent = bodies_.find(alias.value("parent", std::string()));
                if (parent != bodies_.end()) bodies_[name] = parent->second;
            }
    } catch (const std::exception& e) {
        bodies_.clear();
        if (!quiet)
            Log::Warning("Icon set " + iconsJsonPath + " is unreadable (" + e.what() +
                         "); sprites will not be drawn");
        return false;
    }
    // An `icons` object without entries parses well, so this returns true while loaded() stays
    // false. WriteSubset therefore tests both.
    setLoaded_ = !bodies_.empty();
    return true;
}

bool IconSet::Covers(const std::vector<std::string>& icons) const {
    return std::all_of(icons.begin(), icons.end(),
                       [this](const std::string& i) { return Body(i) != nullptr; });
}

bool IconSet::WriteSubset(const std::string& fullPath, const std::vector<std::string>& icons,
                          const std::string& outPath) {
    // Stays a bare {} when the full set cannot be used; LoadDocument finds no `icons` in such a
    // file and returns false.
    nlohmann::json out = nlohmann::json::object();
    // A fresh IconSet has no pictures of its own, so Body answers from the full set alone, and an
    // alias is written out as a plain icon with its parent's body.
    IconSet full;
    if (full.Load(fullPath, true) && full.loaded()) {
        out["width"] = full.viewBox_;
        out["height"] = full.viewBox_;
        nlohmann::json bodies = nlohmann::json::object();
        for (const std::string& name : icons)
            if (const std::string* body = full.Body(name)) bodies[name] = {{"body", *body}};
        out["icons"] = std::move(bodies);
    }
    // Written beside and moved in, so a reader never meets half a file.
    return engine::AtomicFile::Write(outPath, out.dump()).empty();
}

int IconSet::LoadOwn(const std::string& dir) {
    namespace fs = std::filesystem;
    // With an error code, a missing directory gives 0 instead of an exception.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return 0;
    const std::string box =
        "viewBox=\"0 0 " + std::to_string(viewBox_) + " " + std::to_string(viewBox_) + "\"";
    int added = 0;
    for (const auto& f : fs::directory_iterator(dir, ec)) {
        if (!f.is_regular_file() || f.path().extension() != ".svg") continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string doc{std::istreambuf_iterator<char>(in), {}};
        // The body is what lies inside the outer <svg> element.
        const std::size_t open = doc.find("<svg");
        // A missing <svg passes npos on to openEnd, so one test below catches both cases. Taking
        // the last </svg> keeps nested svg elements inside the body.
        const std::size_t openEnd = open == std::string::npos ? open : doc.find('>', open);
        const std::size_t close = doc.rfind("</svg>");
        if (openEnd == std::string::npos || close == std::string::npos || close < openEnd) {
            Log::Warning("Picture " + f.path().string() + " is not an SVG document; skipped");
            continue;
        }
        // This compares text: the opening tag must hold the attribute exactly as built above, such
        // as viewBox="0 0 512 512", so other spacing or quotes count as another box.
        if (doc.substr(open, openEnd - open).find(box) == std::string::npos) {
            Log::Warning("Picture " + f.path().string() + " is not drawn on the " + box + "; skipped");
            continue;
        }
        // For <svg>ab</svg>, openEnd is 4 and close is 7, which leaves the 2 characters from index
        // 5. A name the set also has is stored and counted, but Body finds the set's icon first.
        own_[f.path().stem().string()] = doc.substr(openEnd + 1, close - openEnd - 1);
        ++added;
    }
    return added;
}

// The pointer leads into the map, so it must not be kept across a later load.
const std::string* IconSet::Body(const std::string& icon) const {
    if (auto it = bodies_.find(icon); it != bodies_.end()) return &it->second;
    auto own = own_.find(icon);
    return own == own_.end() ? nullptr : &own->second;
}

// The groups nest from the outside in: turn, stretch to the asked size, then the shape and icon in
// the entry's nominal units.
std::string IconSet::ComposeSvg(const ArtEntry& entry, const std::string& body, int viewBox, int width,
                                int height, int quarterTurns, int bandTop, int bandRows) {
    const float w = static_cast<float>(std::max(entry.width, 1));
    const float h = static_cast<float>(std::max(entry.height, 1));
    const float side = std::min(w, h);
    // In C++ -1 % 4 is -1; adding 4 and taking the remainder again makes it 3.
    const int q = ((quarterTurns % 4) + 4) % 4;
    // A 200 x 100 picture turned once becomes a 100 x 200 document, and its centre (100, 50) lands
    // on (50, 100).
    const int docW = q % 2 ? height : width, docH = q % 2 ? width : height;

    // A band is cut by the root view box alone, in rows of the turned picture. The drawing keeps
    // its coordinates, so neighbouring bands line up.
    const int top = bandRows > 0 ? bandTop : 0, rows = bandRows > 0 ? bandRows : docH;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(docW) +
                      "\" height=\"" + std::to_string(rows) + "\" viewBox=\"0 " + std::to_string(top) + " " +
                      std::to_string(docW) + " " + std::to_string(rows) + "\">";
    // Screen y runs down, so a counter-clockwise turn is a negative SVG angle.
    if (q)
        svg += "<g transform=\"translate(" + num(docW / 2.f) + " " + num(docH / 2.f) + ") rotate(" +
               num(-90.f * q) + ") translate(" + num(-width / 2.f) + " " + num(-height / 2.f) + ")\">";
    else
        svg += "<g>";
    svg += "<g transform=\"scale(" + num(width / w) + " " + num(height / h) + ")\">";

    const bool hasShape = entry.bg && entry.shape != "none";
    if (hasShape) {
        const std::string fill = hex_color(*entry.bg);
        const std::string opacity =
            entry.bg->a < 1 ? " fill-opacity=\"" + num(std::max(entry.bg->a, 0.f)) + "\"" : "";
        if (entry.shape == "circle")
            svg += "<ellipse cx=\"" + num(w / 2) + "\" cy=\"" + num(h / 2) + "\" rx=\"" + num(w / 2) +
                   "\" ry=\"" + num(h / 2) + "\" fill=\"" + fill + "\"" + opacity + "/>";
        else {
            // Any shape other than circle, rounded or none comes out as a rectangle with sharp
            // corners.
            const float r = entry.shape == "rounded" ? side * 0.14f : 0;
            svg += "<rect width=\"" + num(w) + "\" height=\"" + num(h) + "\" rx=\"" + num(r) + "\" ry=\"" +
                   num(r) + "\" fill=\"" + fill + "\"" + opacity + "/>";
        }
    }

    // The icon keeps its square shape, centred; inside a shape it stays clear of the edge.
    const float iconSide = side * (hasShape ? (entry.shape == "circle" ? 0.68f : 0.78f) : 1.f);
    // In a 100 x 60 entry with a circle, iconSide is 60 * 0.68 = 40.8; on a 512 box the scale is
    // about 0.0797 and the offsets are 29.6 and 9.6.
    const float iconScale = iconSide / static_cast<float>(std::max(viewBox, 1));
    svg += "<g transform=\"translate(" + num((w - iconSide) / 2) + " " + num((h - iconSide) / 2) +
           ") scale(" + num(iconScale) + ")\"";
    if (entry.fg.a < 1) svg += " opacity=\"" + num(std::max(entry.fg.a, 0.f)) + "\"";
    svg += ">";
    std::string icon = body;
    // The rasteriser does not resolve currentColor; write the colour in.
    replace_all(icon, "currentColor", hex_color(entry.fg));
    svg += icon;
    svg += "</g></g></g></svg>";
    return svg;
}

}  // namespace platform

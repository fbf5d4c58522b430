/*
 * Writes a recorded game as lines of text and reads such text back, refusing what does not fit.
 * HeaderText, FrameText, LoadText and EndText each make one piece, so a recorder can stream them
 * while the game runs; Text joins the same pieces for a replay held in memory. Parse goes through
 * the lines once, adding each to the header or to the latest frame, and its checks mirror the
 * order in which the writers put things out, so both sides must change together. ReadStartFiles
 * and WriteStartFiles carry the data folder's files into a replay and out again.
 */
#include "app/murkdelve/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/common/DataFolderLock.h"
#include "app/common/OptionReader.h"
#include "app/murkdelve/WordLines.h"
#include "engine/core/PlainFile.h"

namespace app {

namespace {

using Kind = engine::RawPointerEvent::Kind;

// Inclusive. Parse's messages repeat this limit and that of kMaxFrameSeconds as text.
constexpr int kMaxScreenSide = 65536;
// Far above any profile, options or achievements file.
constexpr std::size_t kMaxStartFileSize = std::size_t{16} << 20;
constexpr int kMaxPointerId = 1 << 20;
constexpr float kMaxFrameSeconds = 10;
// A character's position is its six-bit value. The array also holds a terminating zero, so
// searches stop at kBase64 + 64.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct KindName {
    Kind kind;
    const char* name;
};
// Used in both directions, by kind_name for writing and by Parse for reading. Kind::Back is absent
// because it has a line of its own without id or point.
constexpr KindName kKindNames[] = {
    {Kind::MouseDown, "down"},       {Kind::MouseMove, "move"},       {Kind::MouseUp, "up"},
    {Kind::TouchDown, "touch-down"}, {Kind::TouchMove, "touch-move"}, {Kind::TouchUp, "touch-up"},
    {Kind::MouseWheel, "wheel"},
};

const char* kind_name(Kind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    // Parse knows no kind called "?", so a kind missing from the table would make the written
    // replay unreadable.
    return "?";
}

std::string number(float v) {
    char buf[32];
    // The shortest text that reads back as the same float.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string base64(const std::string& bytes) {
    std::string out;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Packs up to three bytes into 24 bits, with zeros for those missing at the end. The cast
        // to unsigned char keeps bytes above 127 from spreading their sign over the chunk.
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < 3; ++k)
            chunk = chunk << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes fill n + 1 digits and '=' fills the rest. The single byte 65 becomes the chunk
        // 65 << 16, whose first two digits are 16 and 16, so the text is "QQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The reverse of base64(). Empty text gives empty bytes; after a false return `out` may hold part
// of the data.
bool unbase64(const std::string& text, std::string& out) {
    if (text.size() % 4) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t chunk = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int v;
            // Padding counts only in the last two places of the last group. Elsewhere '=' falls
            // through to the alphabet search and is refused there.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v = 0;
                ++pad;
            } else {
                if (pad) return false;  // data after padding
                const char* at = std::find(kBase64, kBase64 + 64, c);
                if (at == kBase64 + 64) return false;
                v = static_cast<int>(at - kBase64);
            }
            chunk = chunk << 6 | static_cast<std::uint32_t>(v);
        }
        // Each '=' takes one byte off the group: "QQ==" has two, so just the top byte, 65, comes
        // out.
        for (int k = 0; k < 3 - pad; ++k) out += static_cast<char>((chunk >> (16 - 8 * k)) & 0xff);
    }
    return true;
}

// The whole word must be the number, so "1.5x" fails at the end check. from_chars also reads "inf"
// and "nan", which isfinite turns away; the range checks in Parse rely on that.
bool parse_float(const std::string& s, float& out) {
    if (s.empty() || s[0] == '+') return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool parse_side(const std::string& s, int& out) {
    return ReadUnsigned(s, out) && out >= 1 && out <= kMaxScreenSide;
}

}  // namespace

// Parse accepts no file name outside this list, so the names of a parsed replay cannot lead
// WriteStartFiles out of the data folder.
const std::vector<std::string>& Replay::StartFileNames() {
    // The profile, the player's options and the local achievements list.
    static const std::vector<std::string> names = {"bc.dat", "options.json", "achievements.json"};
    return names;
}

std::string Replay::HeaderText() const {
    // Must be the first line, since Parse judges by it whether the text is a replay at all.
    std::string s = "murkdelve-replay " + std::to_string(kFormat) + "\n";
    // Parse takes the version and the scene as one word each, so neither may contain a space.
    s += "version " + version + "\n";
    s += "seed " + std::to_string(seed) + "\n";
    if (!scene.empty()) s += "scene " + scene + "\n";
    if (developer) s += "developer\n";
    s += "window " + std::to_string(windowWidth) + " " + std::to_string(windowHeight) + "\n";
    s += "screen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n";
    // An empty file ends after its size, without a fourth word: "file bc.dat 0". A file holding
    // just the letter A gives "file bc.dat 1 QQ==".
    for (const File& f : files)
        s += "file " + f.name + " " + std::to_string(f.bytes.size()) + (f.bytes.empty() ? "" : " ") +
             base64(f.bytes) + "\n";
    return s;
}

// The order matters to Parse: the frame line opens the frame, a resize comes before the events,
// and the events come before the close.
std::string Replay::FrameText(std::size_t index, const Frame& frame) {
    const std::string n = std::to_string(index);
    std::string s = "frame " + n + " " + number(frame.delta) + "\n";
    if (frame.resize)
        s += "resize " + n + " " + std::to_string(frame.resize->first) + " " +
             std::to_string(frame.resize->second) + "\n";
    for (const engine::RawPointerEvent& e : frame.events) {
        // The Back key has no point: a line of its own, in its place among the pointer lines.
        if (e.kind == Kind::Back) {
            s += "back " + n + "\n";
            continue;
        }
        s += "pointer " + n + " " + kind_name(e.kind) + " " + std::to_string(e.id) + " " +
             number(e.screen.x) + " " + number(e.screen.y);
        // A wheel also says how far it turned.
        if (e.kind == Kind::MouseWheel) s += " " + number(e.wheel.x) + " " + number(e.wheel.y);
        s += "\n";
    }
    if (frame.closed) s += "close " + n + "\n";
    // Serves a replay held in memory. RecordingPlatform leaves loadPart unset and writes the load
    // line itself later, when the frame's lines are already out.
    if (frame.loadPart) s += LoadText(index, *frame.loadPart);
    return s;
}

std::string Replay::LoadText(std::size_t index, float part) {
    return "load " + std::to_string(index) + " " + number(part) + "\n";
}

std::string Replay::EndText(std::size_t frameCount) {
    return "end " + std::to_string(frameCount) + "\n";
}

std::string Replay::Text() const {
    std::string s = HeaderText();
    for (std::size_t i = 0; i < frames.size(); ++i) s += FrameText(i, frames[i]);
    // A replay read without an end line is written without one, so the sign of a game cut short
    // survives.
    if (ended) s += EndText(frames.size());
    return s;
}

double Replay::SecondsOf(std::size_t count) const {
    double t = 0;
    // A count beyond the last frame gives the length of the whole replay.
    for (std::size_t i = 0; i < count && i < frames.size(); ++i) t += frames[i].delta;
    return t;
}

std::vector<Replay::File> Replay::ReadStartFiles(const std::string& dataFolder) {
    std::vector<File> files;
    for (const std::string& name : StartFileNames()) {
        // Only plain files: a FIFO in a file's place must not stall the start.
        engine::PlainFile f =
            engine::PlainFile::Read((std::filesystem::path(dataFolder) / name).string(), kMaxStartFileSize);
        // A file that could not be read is left out without an error, as a new player's folder may
        // have none of them.
        if (f.ok()) files.push_back({name, std::move(f.bytes)});
    }
    return files;
}

std::string Replay::WriteStartFiles(const std::string& dataFolder, const std::vector<File>& files) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Its error is not looked at: the check that follows decides whether there is a folder to use,
    // made now or earlier.
    fs::create_directories(dataFolder, ec);
    if (!fs::is_directory(dataFolder, ec)) return "cannot use the data folder " + dataFolder;
    // Empty but for the lock this game holds on it.
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != DataFolderLock::kFileName)
            return "a replay starts from its own files: the data folder " + dataFolder + " must be empty";
    for (const File& f : files) {
        // Binary mode keeps the bytes as recorded on platforms that would otherwise translate line
        // ends.
        std::ofstream out(fs::path(dataFolder) / f.name, std::ios::binary);
        out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        // Catches a failed open and a failed write too, because the stream keeps its failed state
        // until here.
        if (!out.flush()) return "cannot write " + (fs::path(dataFolder) / f.name).string();
    }
    return {};
}

Replay::Parsed Replay::Parse(const std::string& text) {
    Parsed parsed;
    Replay& r = parsed.replay;
    std::istringstream in(text);
    // The line count that fail() reports, advanced by NextWordLine. Inside Parse it hides the
    // number() helper above.
    int number = 0;
    bool sawMagic = false, sawVersion = false, sawSeed = false, sawWindow = false, sawScreen = false;
    auto fail = [&](const std::string& why) {
        parsed.error = "line " + std::to_string(number) + ": " + why;
        // A refused text leaves a default Replay, so no half-read one gets out. The branches below
        // may therefore write straight into `r` before their checks are done.
        parsed.replay = Replay{};
        return parsed;
    };
    // The frame a frame-bound line names must be the latest frame line's.
    auto current_frame = [&](const std::string& word, std::size_t& index) {
        // The test for no frames must precede size() - 1, which would wrap around. After frames 0
        // to 7 only the number 7 is accepted.
        return ReadUnsigned(word, index) && !r.frames.empty() && index == r.frames.size() - 1;
    };

    std::vector<std::string> w;
    while (NextWordLine(in, number, w)) {
        const std::string& key = w[0];

        if (!sawMagic) {
            int format = 0;
            if (key != "murkdelve-replay" || w.size() != 2) return fail("this is not a replay of this game");
            if (!ReadUnsigned(w[1], format) || format != kFormat)
                return fail("replay format " + w[1] + " is not format " + std::to_string(kFormat));
            sawMagic = true;
            continue;
        }
        if (r.ended) return fail("nothing may follow the end line");
        // The first frame line closes the header for good. Before it, the header lines may come in
        // any order after the first line.
        const bool inHeader = r.frames.empty();

        if (key == "version" || key == "seed" || key == "scene" || key == "developer" || key == "window" ||
            key == "screen" || key == "file") {
            if (!inHeader) return fail(key + " belongs before the first frame");
        }
        if (key == "version") {
            if (w.size() != 2 || sawVersion) return fail("version needs one word, once");
            r.version = w[1];
            sawVersion = true;
        } else if (key == "seed") {
            // A flag marks the seed as seen because 0 is a valid seed. Scene and developer need
            // none: a value other than their default shows they were read.
            if (w.size() != 2 || sawSeed || !ReadUnsigned(w[1], r.seed))
                return fail("seed needs one whole number, once");
            sawSeed = true;
        } else if (key == "scene") {
            if (w.size() != 2 || !r.scene.empty()) return fail("scene needs one name, once");
            r.scene = w[1];
        } else if (key == "developer") {
            if (w.size() != 1 || r.developer) return fail("developer stands alone, once");
            r.developer = true;
        } else if (key == "window" || key == "screen") {
            // The references let both keys share one set of checks while each keeps its own flag
            // and fields.
            bool& seen = key == "window" ? sawWindow : sawScreen;
            int& width = key == "window" ? r.windowWidth : r.screenWidth;
            int& height = key == "window" ? r.windowHeight : r.screenHeight;
            if (w.size() != 3 || seen || !parse_side(w[1], width) || !parse_side(w[2], height))
                return fail(key + " needs a width and a height from 1 to 65536, once");
            seen = true;
        } else if (key == "file") {
            const auto& names = StartFileNames();
            if (w.size() < 3 || w.size() > 4)
                return fail("file needs a name, a size and the bytes in base64");
            if (std::find(names.begin(), names.end(), w[1]) == names.end())
                return fail("\"" + w[1] + "\" is no file of the data folder");
            for (const File& f : r.files)
                if (f.name == w[1]) return fail(w[1] + " appears twice");
            std::size_t size = 0;
            File f{w[1], {}};
            // The size catches text cut at a group boundary, which still decodes: 4 bytes take 8
            // characters, and losing the last 4 leaves 3 valid bytes, not 4.
            if (!ReadUnsigned(w[2], size) || !unbase64(w.size() == 4 ? w[3] : std::string(), f.bytes) ||
                f.bytes.size() != size)
                return fail("the bytes of " + w[1] + " are damaged");
            r.files.push_back(std::move(f));
        } else if (key == "frame") {
            // Scene, developer and file lines may be missing; these four may not, even though
            // Replay has defaults for them.
            if (!sawVersion || !sawSeed || !sawWindow || !sawScreen)
                return fail("version, seed, window and screen come before the first frame");
            std::size_t index = 0;
            Frame f;
            if (w.size() != 3 || !ReadUnsigned(w[1], index))
                return fail("frame needs its number and its seconds");
            // Frames count up from 0 without gaps, so a frame's number is also its index in
            // `frames`.
            if (index != r.frames.size())
                return fail("frame " + w[1] + " where frame " + std::to_string(r.frames.size()) + " was due");
            if (!parse_float(w[2], f.delta) || f.delta < 0 || f.delta > kMaxFrameSeconds)
                return fail("a frame lasts from 0 to 10 seconds, not \"" + w[2] + "\"");
            r.frames.push_back(std::move(f));
        } else if (key == "resize") {
            std::size_t index = 0;
            std::pair<int, int> size;
            if (w.size() != 4 || !current_frame(w[1], index) || !parse_side(w[2], size.first) ||
                !parse_side(w[3], size.second))
                return fail("resize needs the current frame's number, a width and a height");
            // The events are screen pixels, so the size they refer to has to be known before them.
            if (r.frames.back().resize || !r.frames.back().events.empty() || r.frames.back().closed)
                return fail("a frame's resize comes once, before its pointer events");
            r.frames.back().resize = size;
        } else if (key == "pointer") {
            std::size_t index = 0;
            engine::RawPointerEvent e{Kind::MouseMove, 0, {}, {}};
            // Found out before the word count is checked, because a wheel line has 8 words and the
            // other kinds 6. The size test keeps w[2] from being read on a short line.
            const bool wheel = w.size() > 2 && w[2] == "wheel";
            if (w.size() != (wheel ? 8u : 6u) || !current_frame(w[1], index))
                return fail("pointer needs the current frame's number, a kind, an id and a point" +
                            std::string(wheel ? " and the wheel's turn" : ""));
            const auto kind = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                           [&](const KindName& k) { return w[2] == k.name; });
            if (kind == std::end(kKindNames)) return fail("unknown pointer event \"" + w[2] + "\"");
            e.kind = kind->kind;
            if (wheel && (!parse_float(w[6], e.wheel.x) || !parse_float(w[7], e.wheel.y)))
                return fail("a wheel needs its turn as two numbers");
            if (!ReadUnsigned(w[3], e.id) || e.id < 0 || e.id > kMaxPointerId)
                return fail("bad pointer id " + w[3]);
            if (!parse_float(w[4], e.screen.x) || !parse_float(w[5], e.screen.y))
                return fail("a pointer needs its point as two numbers");
            if (r.frames.back().closed) return fail("a frame's pointer events come before its close");
            r.frames.back().events.push_back(e);
        } else if (key == "back") {
            std::size_t index = 0;
            if (w.size() != 2 || !current_frame(w[1], index))
                return fail("back needs the current frame's number");
            if (r.frames.back().closed) return fail("a frame's back comes before its close");
            // Kept in the same list as the pointer events, so its place among them is not lost.
            r.frames.back().events.push_back(engine::RawPointerEvent{Kind::Back});
        } else if (key == "close") {
            std::size_t index = 0;
            if (w.size() != 2 || !current_frame(w[1], index) || r.frames.back().closed)
                return fail("close needs the current frame's number, once");
            r.frames.back().closed = true;
        } else if (key == "load") {
            std::size_t index = 0;
            float part = 0;
            // Allowed after the close line, unlike events, since the recorder writes it once the
            // frame is under way.
            if (w.size() != 3 || !current_frame(w[1], index) || r.frames.back().loadPart)
                return fail("load needs the current frame's number and how far the load had come, once");
            if (!parse_float(w[2], part) || part < 0 || part > 1)
                return fail("a load comes from 0 to 1, not \"" + w[2] + "\"");
            r.frames.back().loadPart = part;
        } else if (key == "end") {
            std::size_t count = 0;
            // The count is one more than the last frame's number, so lines lost at the tail of an
            // ended replay show up here. The size test in the message covers an end line without a
            // count.
            if (w.size() != 2 || !ReadUnsigned(w[1], count) || count != r.frames.size())
                return fail("the end line counts " + (w.size() > 1 ? w[1] : std::string("nothing")) +
                            " frames, " + std::to_string(r.frames.size()) + " came");
            r.ended = true;
        } else {
            return fail("unknown line \"" + key + "\"");
        }
    }
    // Reached with an empty text or one where NextWordLine found no line to give.
    if (!sawMagic) return fail("the file holds no replay");
    if (r.frames.empty()) return fail("the replay has no frames");
    // A missing end line is no error: `ended` stays false, and a recording cut off by a crash can
    // still be played up to its last frame.
    return parsed;
}

}  // namespace app

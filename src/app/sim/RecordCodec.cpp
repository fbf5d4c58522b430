/*
 * Turns each kind of record into one tab-separated line and reads such a line back. Encode picks
 * the Encoder overload for the variant's type; Decode splits the line with Fields, looks at the
 * first field and takes the rest one by one. The two sides share no field table, so a field added,
 * removed or moved in an Encoder overload needs the same change in the matching branch of Decode.
 * Errors while reading are remembered in Fields and asked for once at the end.
 */
#include "app/sim/RecordCodec.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace app::sim {

namespace {

// A text field may not break the line or its columns.
std::string clean(std::string s) {
    // Each breaking character becomes one space, so the length stays the same but the original
    // character is not restored on decoding.
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

// Six decimals keep times to the microsecond: one frame of 1/60 s is written as 0.016667, so a
// decoded time can differ slightly from the one encoded.
std::string num(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// A cursor over the fields of one line. A failed read does not stop the caller: it clears ok_,
// which is never set again, and gives back some value, so a branch can read all its fields in a
// row and check once.
class Fields {
  public:
    // Empty fields are kept, also at the end of the line, and an empty line still gives one empty
    // field. kind() can therefore use parts_[0] without a check.
    explicit Fields(const std::string& line) {
        std::size_t from = 0;
        while (true) {
            const std::size_t tab = line.find('\t', from);
            parts_.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
    }
    std::size_t size() const { return parts_.size(); }
    const std::string& kind() const { return parts_[0]; }
    // Needs every field read as well as no error, so a line with extra columns is refused just
    // like one that is too short.
    bool ok() const { return ok_ && next_ == parts_.size(); }

    // Reading past the end marks the line as bad and gives an empty string; an empty field that is
    // present is valid text.
    std::string Text() { return next_ < parts_.size() ? parts_[next_++] : (ok_ = false, std::string()); }
    template <class T>
    T Int() {
        // The whole field has to be a number that fits T: "12x" stops before the x, an empty field
        // has no digits and a too large value sets ec. All three mark the line as bad.
        T v{};
        const std::string s = Text();
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) ok_ = false;
        return v;
    }
    double Real() {
        const std::string s = Text();
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        // The check for an empty string is needed because strtod then reads nothing and leaves end
        // at the start, which is also the end of the text.
        if (s.empty() || end != s.c_str() + s.size()) ok_ = false;
        return v;
    }

  private:
    std::vector<std::string> parts_;
    std::size_t next_ = 1;
    bool ok_ = true;
};

// The separator depends on the text gathered so far, not on the next part, so an empty field in
// the middle still gets its column. This needs a first part that is not empty, which the kind name
// provides.
std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += '\t';
        out += p;
    }
    return out;
}

using std::to_string;

// The order of the arguments in each overload is the line format. Free text goes through clean,
// flags are written as 1 or 0.
struct Encoder {
    std::string operator()(const Progress& p) const {
        return join(
            {"progress", to_string(p.seed), num(p.gameSeconds), to_string(p.visits), to_string(p.battles)});
    }
    std::string operator()(const BattleRecord& b) const {
        return join({"battle", to_string(b.seed), to_string(b.battle), to_string(b.location),
                     clean(b.creature), to_string(b.won ? 1 : 0), to_string(b.outOfTiles ? 1 : 0),
                     to_string(b.chains), to_string(b.longestChain), to_string(b.damageTaken),
                     to_string(b.score), to_string(b.level), to_string(b.xp), to_string(b.weapon),
                     to_string(b.shield), to_string(b.spellsUsed), num(b.seconds), num(b.gameTime)});
    }
    std::string operator()(const VisitRecord& v) const {
        std::string chests;
        // The counts share one column, separated by commas in the order of kChestKinds: one sword
        // and two shuffles give 1,0,0,2,0,0,0.
        for (int c : v.chests) chests += (chests.empty() ? "" : ",") + to_string(c);
        return join({"visit", to_string(v.seed), to_string(v.location), to_string(v.battles),
                     to_string(v.won), chests, to_string(v.byMap ? 1 : 0), to_string(v.level),
                     to_string(v.weapon), to_string(v.shield), num(v.start), num(v.end)});
    }
    std::string operator()(const AchievementRecord& a) const {
        return join(
            {"achievement", to_string(a.seed), to_string(a.index), to_string(a.battle), num(a.gameTime)});
    }
    std::string operator()(const SeedEnd& e) const {
        return join({"end", to_string(e.seed), clean(e.reason), num(e.gameSeconds), num(e.wallSeconds),
                     to_string(e.visits), to_string(e.battles)});
    }
    std::string operator()(const SeedFault& s) const {
        return join({"fault", to_string(s.seed), clean(s.text)});
    }
};

}  // namespace

std::string RecordCodec::Encode(const Record& record) {
    return std::visit(Encoder{}, record);
}

// Use out only when the result is true: a branch stores its record before the final check, so a
// line with a bad number can still have replaced the old value.
bool RecordCodec::Decode(const std::string& line, Record& out) {
    Fields f(line);
    // The reference points into f and stays valid, since the fields do not change after
    // construction.
    const std::string& kind = f.kind();
    if (kind == "progress") {
        Progress p;
        p.seed = f.Int<std::uint64_t>();
        p.gameSeconds = f.Real();
        p.visits = f.Int<int>();
        p.battles = f.Int<int>();
        out = p;
    } else if (kind == "battle") {
        BattleRecord b;
        b.seed = f.Int<std::uint64_t>();
        b.battle = f.Int<int>();
        b.location = f.Int<int>();
        b.creature = f.Text();
        b.won = f.Int<int>() != 0;
        b.outOfTiles = f.Int<int>() != 0;
        b.chains = f.Int<int>();
        b.longestChain = f.Int<int>();
        b.damageTaken = f.Int<int>();
        b.score = f.Int<int>();
        b.level = f.Int<int>();
        b.xp = f.Int<int>();
        b.weapon = f.Int<int>();
        b.shield = f.Int<int>();
        b.spellsUsed = f.Int<int>();
        b.seconds = f.Real();
        b.gameTime = f.Real();
        out = b;
    } else if (kind == "visit") {
        VisitRecord v;
        v.seed = f.Int<std::uint64_t>();
        v.location = f.Int<int>();
        v.battles = f.Int<int>();
        v.won = f.Int<int>();
        const std::string chests = f.Text();
        std::size_t from = 0;
        // Takes the column apart into exactly kChestKinds numbers, apart from the error flag in
        // Fields, so a bad count returns at once.
        for (int k = 0; k < kChestKinds; ++k) {
            const std::size_t comma = chests.find(',', from);
            const std::string part =
                chests.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(),
                                             v.chests[static_cast<std::size_t>(k)]);
            if (ec != std::errc() || end != part.data() + part.size()) return false;
            // A comma has to follow each number but the last: too few counts fail where one is
            // missing, too many at the comma after the seventh.
            if ((comma == std::string::npos) != (k == kChestKinds - 1)) return false;
            // After the last count comma is npos and this wraps to 0, but the loop ends before
            // from is used again.
            from = comma + 1;
        }
        v.byMap = f.Int<int>() != 0;
        v.level = f.Int<int>();
        v.weapon = f.Int<int>();
        v.shield = f.Int<int>();
        v.start = f.Real();
        v.end = f.Real();
        out = v;
    } else if (kind == "achievement") {
        AchievementRecord a;
        a.seed = f.Int<std::uint64_t>();
        a.index = f.Int<int>();
        a.battle = f.Int<int>();
        a.gameTime = f.Real();
        out = a;
    } else if (kind == "end") {
        SeedEnd e;
        e.seed = f.Int<std::uint64_t>();
        e.reason = f.Text();
        e.gameSeconds = f.Real();
        e.wallSeconds = f.Real();
        e.visits = f.Int<int>();
        e.battles = f.Int<int>();
        out = e;
    } else if (kind == "fault") {
        SeedFault s;
        s.seed = f.Int<std::uint64_t>();
        s.text = f.Text();
        out = s;
    } else {
        // An unknown kind, the empty one included, leaves out as it was.
        return false;
    }
    return f.ok();
}

}  // namespace app::sim

// murkdelve-save: shows a bc.dat as JSON and writes one from JSON.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "game/core/PlayerData.h"
#include "game/core/SaveFile.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kUsage = "usage: murkdelve-save dump FILE | murkdelve-save write JSON_FILE OUT_FILE";

// Not a std::exception, so the handler in main would not catch it: from_json has to be called
// inside a handler for this type, as write does, which also puts the file name in front.
struct InputError {
    std::string message;
};

template <std::size_t N>
ordered_json to_array(const std::array<std::int32_t, N>& a) {
    ordered_json j = ordered_json::array();
    for (std::int32_t v : a) j.push_back(v);
    return j;
}

// Keeps flags as JSON true and false, the only form ToBool accepts when the file is read back.
template <std::size_t N>
ordered_json to_array(const std::array<bool, N>& a) {
    ordered_json j = ordered_json::array();
    for (bool v : a) j.push_back(v);
    return j;
}

// ordered_json keeps keys in the order they are first assigned, so this order is the order of the
// output. from_json asks for the same names: a key added only here makes write refuse dump's own
// output as an unknown key.
ordered_json to_json(const game::PlayerData& d) {
    ordered_json locations = ordered_json::array();
    for (const game::LocationData& l : d.locaitonData) {
        ordered_json o;
        o["storyPlayed"] = l.storyPlayed;
        o["locationUnlocked"] = l.locationUnlocked;
        o["maxEnemyDefeatedIndex"] = l.maxEnemyDefeatedIndex;
        o["enemyDefeated"] = to_array(l.enemyDefeated);
        locations.push_back(std::move(o));
    }
    ordered_json j;
    j["level"] = d.level;
    j["xp"] = d.xp;
    j["weaponLevel"] = d.weaponLevel;
    j["shieldLevel"] = d.shieldLevel;
    j["actions"] = to_array(d.actions);
    j["enemiesSlain"] = d.enemiesSlain;
    j["enemiesEncountered"] = d.enemiesEncountered;
    j["prologShown"] = d.prologShown;
    j["locaitonData"] = std::move(locations);
    j["soundMusic"] = d.soundMusic;
    j["soundFX"] = d.soundFX;
    j["achievements"] = to_array(d.achievements);
    j["spellsCast"] = to_array(d.spellsCast);
    j["numOfRewards"] = d.numOfRewards;
    return j;
}

// Reads an object's members by name and checks at the end that it had no others.
class Fields {
  public:
    Fields(const ordered_json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j.is_object()) throw InputError{Where() + "expected an object"};
    }

    std::int32_t Int(const char* key) { return ToInt(At(key), Path(key)); }
    bool Bool(const char* key) { return ToBool(At(key), Path(key)); }

    // The size must match N exactly, so a short array is refused instead of leaving the remaining
    // entries at their defaults. Errors name the entry, such as "actions[2]".
    template <typename T, std::size_t N>
    void Array(const char* key, std::array<T, N>& out) {
        const ordered_json& a = At(key);
        std::string path = Path(key);
        if (!a.is_array() || a.size() != N)
            throw InputError{path + ": expected an array of " + std::to_string(N) + " entries"};
        for (std::size_t i = 0; i < N; ++i) {
            std::string item = path + "[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<T, bool>)
                out[i] = ToBool(a[i], item);
            else
                out[i] = ToInt(a[i], item);
        }
    }

    // Int, Bool and Array all look their key up here, which is how used_ learns what Done may
    // accept. A missing key is an error, never a default value.
    const ordered_json& At(const char* key) {
        auto it = j_.find(key);
        if (it == j_.end()) throw InputError{Path(key) + ": missing"};
        used_.insert(key);
        return *it;
    }

    // At the root the path is just the key; inside a location it is joined, as in
    // "locaitonData[2].storyPlayed".
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    // Refuses keys the record does not have.
    void Done() const {
        // Call this only after every expected key has been read, since a key not yet asked for
        // would be reported as unknown.
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (used_.count(it.key()) == 0) throw InputError{Path(it.key().c_str()) + ": unknown key"};
        }
    }

  private:
    std::string Where() const { return path_.empty() ? "" : path_ + ": "; }

    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // range-checked in its own 64-bit type before narrowing. 2147483647 passes, while 2147483648
    // falls through to the error instead of wrapping to a negative number. 1.0 is refused too,
    // because it is parsed as a floating-point value.
    static std::int32_t ToInt(const ordered_json& v, const std::string& path) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                auto u = v.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                    return static_cast<std::int32_t>(u);
            } else {
                auto s = v.get<std::int64_t>();
                if (s >= std::numeric_limits<std::int32_t>::min() &&
                    s <= std::numeric_limits<std::int32_t>::max())
                    return static_cast<std::int32_t>(s);
            }
        }
        throw InputError{path + ": expected a 32-bit integer"};
    }

    // Numbers are not converted: 0 and 1 are refused.
    static bool ToBool(const ordered_json& v, const std::string& path) {
        if (!v.is_boolean()) throw InputError{path + ": expected true or false"};
        return v.get<bool>();
    }

    // A reference, not a copy: the JSON value must outlive this reader.
    const ordered_json& j_;
    std::string path_;
    std::set<std::string> used_;
};

// Strict inverse of to_json: every key must be present, with the right type and array size, and no
// others may appear. The first mismatch throws InputError, so a partly filled record is never
// returned.
game::PlayerData from_json(const ordered_json& j) {
    game::PlayerData d;
    Fields f(j, "");
    d.level = f.Int("level");
    d.xp = f.Int("xp");
    d.weaponLevel = f.Int("weaponLevel");
    d.shieldLevel = f.Int("shieldLevel");
    f.Array("actions", d.actions);
    d.enemiesSlain = f.Int("enemiesSlain");
    d.enemiesEncountered = f.Int("enemiesEncountered");
    d.prologShown = f.Bool("prologShown");
    // Fetched through At so that the key counts as used; the size is checked before the loop below
    // indexes the entries.
    const ordered_json& locations = f.At("locaitonData");
    if (!locations.is_array() || locations.size() != d.locaitonData.size())
        throw InputError{"locaitonData: expected an array of " + std::to_string(d.locaitonData.size()) +
                         " entries"};
    for (std::size_t i = 0; i < d.locaitonData.size(); ++i) {
        // Each location gets a reader of its own, with its own path and set of used keys, so its
        // Done call checks that entry alone.
        Fields l(locations[i], "locaitonData[" + std::to_string(i) + "]");
        game::LocationData& out = d.locaitonData[i];
        out.storyPlayed = l.Bool("storyPlayed");
        out.locationUnlocked = l.Bool("locationUnlocked");
        out.maxEnemyDefeatedIndex = l.Int("maxEnemyDefeatedIndex");
        l.Array("enemyDefeated", out.enemyDefeated);
        l.Done();
    }
    d.soundMusic = f.Bool("soundMusic");
    d.soundFX = f.Bool("soundFX");
    f.Array("achievements", d.achievements);
    f.Array("spellsCast", d.spellsCast);
    d.numOfRewards = f.Int("numOfRewards");
    f.Done();
    return d;
}

// Gives back exit code 1 so that callers can report and leave in one statement; main keeps 2 for
// wrong usage.
int fail(const std::string& message) {
    std::cerr << "murkdelve-save: " << message << "\n";
    return 1;
}

int dump(const std::string& file) {
    game::PlayerData d;
    game::SaveFile::Result r = game::SaveFile::Read(file, d);
    // Nothing is printed for a file that could not be read, so standard output never carries a
    // default record in its place.
    if (!r.ok()) return fail(r.message);
    std::cout << to_json(d).dump() << "\n";
    return std::cout.good() ? 0 : fail("cannot write to standard output");
}

int write(const std::string& jsonFile, const std::string& outFile) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) return fail("cannot open " + jsonFile);
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return fail("cannot read " + jsonFile);
    // The last argument turns parse exceptions off: bad syntax gives a discarded value, which the
    // next line tests. An empty file ends up there as well.
    ordered_json j = ordered_json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) return fail(jsonFile + ": not valid JSON");
    game::PlayerData d;
    try {
        // The whole record is converted before the output file is passed on, so refused JSON
        // leaves an existing file as it was.
        d = from_json(j);
    } catch (const InputError& e) {
        return fail(jsonFile + ": " + e.message);
    }
    game::SaveFile::Result r = game::SaveFile::Write(outFile, d);
    if (!r.ok()) return fail(r.message);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    try {
        // The argument count must match exactly; a missing or extra argument falls through to the
        // usage line and exit code 2.
        if (command == "dump" && argc == 3) return dump(argv[2]);
        if (command == "write" && argc == 4) return write(argv[2], argv[3]);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    std::cerr << kUsage << "\n";
    return 2;
}

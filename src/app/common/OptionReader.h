#pragma once
// The command lines of our programs read alike: `--name value` or `--name=value`, flags without a
// value, and numbers that are the whole word, without a sign, refused rather than half read.
#include <charconv>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace app {

class OptionReader {
  public:
    explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument; false when none is left.
    bool Next();
    // The argument's name: the part before '=' of a `--name=value`, else the whole argument.
    const std::string& name() const { return name_; }
    // The option's value: the part after '=', else the next argument (taken). False when neither.
    bool Value(std::string& out);
    // Whether the argument came without an inline value, as a flag must.
    bool IsFlag() const { return !inlineValue_; }

    // The options that take no value, each setting its flag; and those that take a text that may
    // not be empty, each with what its message says it needs ("a folder").
    using Flags = std::map<std::string, bool*>;
    using Texts = std::map<std::string, std::pair<std::string*, const char*>>;
    // Takes the argument when it is one of these: sets its flag or text, or puts in `error` what
    // is wrong with it. False when the argument is none of them.
    bool Take(const Flags& flags, const Texts& texts, std::string& error);

  private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    std::string name_;
    std::optional<std::string> inlineValue_;
};

// An unsigned whole number written out in full: digits only.
template <class T>
bool ReadUnsigned(const std::string& s, T& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A whole number from `low` to `high`, digits only.
inline bool ReadCount(const std::string& s, int low, int high, int& out) {
    return ReadUnsigned(s, out) && out >= low && out <= high;
}

// A finite decimal number without a sign, written out in full.
bool ReadDecimal(const std::string& s, double& out);

}  // namespace app

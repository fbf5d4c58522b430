/*
 * Walks an argument list: Next moves on and splits off the name, then Take or Value fetches what
 * belongs to it, preferring an inline value over the next argument.
 */
#include "app/common/OptionReader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace app {

bool OptionReader::Next() {
    if (next_ >= args_.size()) return false;
    name_ = args_[next_++];
    inlineValue_.reset();
    // Only an argument starting with "--" is split, at its first '=': "--a=b=c" gives "--a" and
    // "b=c", while "a=b" stays whole.
    if (const auto eq = name_.find('='); name_.rfind("--", 0) == 0 && eq != std::string::npos) {
        inlineValue_ = name_.substr(eq + 1);
        name_ = name_.substr(0, eq);
    }
    return true;
}

bool OptionReader::Value(std::string& out) {
    if (inlineValue_) {
        out = *inlineValue_;
        return true;
    }
    if (next_ >= args_.size()) return false;
    out = args_[next_++];
    return true;
}

// True means the name was recognised, not that it was accepted, so the caller has to look at
// `error` as well.
bool OptionReader::Take(const Flags& flags, const Texts& texts, std::string& error) {
    if (const auto f = flags.find(name_); f != flags.end()) {
        if (!IsFlag())
            error = name_ + " takes no value";
        else
            *f->second = true;
        return true;
    }
    if (const auto t = texts.find(name_); t != texts.end()) {
        std::string text;
        if (!Value(text) || text.empty())
            error = name_ + " needs " + t->second.second;
        else
            *t->second.first = text;
        return true;
    }
    return false;
}

// strtod would skip leading spaces and accept a sign, so both are refused beforehand; "1.5x" fails
// because parsing stops at the x.
bool ReadDecimal(const std::string& s, double& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0])))
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace app

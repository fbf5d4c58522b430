/*
 * Reads a text stream line by line until one has words to act on, leaving the list empty when the
 * input runs out.
 */
#include "app/murkdelve/WordLines.h"

#include <sstream>

namespace app {

bool NextWordLine(std::istream& in, int& number, std::vector<std::string>& words) {
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream split(line);
        // Drops the words of a skipped line.
        words.clear();
        for (std::string word; split >> word;) words.push_back(word);
        if (!words.empty() && words[0][0] != '#') return true;
    }
    words.clear();
    return false;
}

}  // namespace app

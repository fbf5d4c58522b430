#pragma once
// Our line-based text files (input scripts, replays) read alike: a line is its words split at
// white space; blank lines and lines whose first word starts with '#' say nothing.
#include <istream>
#include <string>
#include <vector>

namespace app {

// Reads on to the next line that says something and splits it into `words`; false at the end.
// `number` counts every line read (for messages naming the line), a Windows line end included.
bool NextWordLine(std::istream& in, int& number, std::vector<std::string>& words);

}  // namespace app

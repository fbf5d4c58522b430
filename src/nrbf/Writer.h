#pragma once
#include <cstdint>
#include <vector>

#include "nrbf/Record.h"

namespace nrbf {

// Writes a record graph as the .NET binary formatter does: the root gets id 1; libraries and
// objects take ids from the same counter in the order they are met; a class's layout is written
// with its types the first time and as ClassWithId afterwards; objects that members refer to
// are written after their referrer, first come first written; strings are written where they
// first occur. Ids and offsets stored in the document are ignored.
//
// The graph must be consistent (values fit their declared member types); a model that is not
// throws std::invalid_argument.
class Writer {
  public:
    static std::vector<std::uint8_t> Write(const Document& document);
};

}  // namespace nrbf

#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "nrbf/Record.h"

namespace nrbf {

struct ReadResult {
    bool ok = false;
    Document document;  // the graph, with references resolved; empty unless ok
    std::string error;  // "offset N: what is wrong"; empty when ok
    std::size_t errorOffset = 0;
};

// Reads one MS-NRBF stream (header ... message end) into a record graph. Any library name is
// accepted. Everything it cannot vouch for is refused with one error naming the byte offset:
// unknown or misplaced records, lengths beyond the data, references to no object, reference
// cycles, values that do not fit their declared type, and counts that the remaining bytes
// cannot hold.
class Reader {
  public:
    static ReadResult Read(std::span<const std::uint8_t> bytes);
};

}  // namespace nrbf

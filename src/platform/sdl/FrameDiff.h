#pragma once
#include <cstddef>
#include <vector>

#include "platform/sdl/DamageRegion.h"
#include "platform/sdl/DrawOp.h"

namespace platform {

// What changed between two frames: the pixels of every operation that is not in both frames in
// the same order relative to the others. Anywhere else both frames composed the same operations
// in the same order over the same background, so the kept picture is already right there.
class FrameDiff {
  public:
    // Middles longer than this (one frame against the other) are taken as changed throughout
    // rather than matched operation by operation.
    static constexpr std::size_t kMaxMatchCells = 1u << 18;

    // Adds the changed pixels to `damage`; returns how many leading operations both share.
    static std::size_t Between(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                               DamageRegion& damage);

    // A scaled copy samples its picture from the part it is drawn into, so one redrawn in part
    // could differ from one drawn whole: grows the (finished) damage until every such copy of
    // `ops` lies wholly inside one rectangle or outside them all.
    static void HoldScaledWhole(const std::vector<DrawOp>& ops, DamageRegion& damage);

  private:
    // Adds the pixels of ops[index] that no later opaque fill of both frames covers; `keptMiddle`
    // tells which operations from `head` on are in both (those past its end are).
    static void AddUncovered(const std::vector<DrawOp>& ops, std::size_t index,
                             const std::vector<bool>& keptMiddle, std::size_t head, DamageRegion& damage);
};

}  // namespace platform

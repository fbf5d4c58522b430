/*
 * Compares the draw operations of two frames and collects in a DamageRegion the pixels to redraw.
 * Between strips the shared start and end, matches what is left, and passes the unmatched
 * operations of both frames to AddUncovered, which cuts away what later shared opaque painting
 * hides. HoldScaledWhole then widens the region; the caller runs Finish between the two.
 */
#include "platform/sdl/FrameDiff.h"

#include <algorithm>
#include <cstdint>

namespace platform {

std::size_t FrameDiff::Between(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                               DamageRegion& damage) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head].Same(after[head])) ++head;
    std::size_t tail = 0;
    // The limits leave out the head, so no operation is counted at both ends. Before A B C and
    // after A X C give head 1, tail 1 and middles of one.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail].Same(after[after.size() - 1 - tail]))
        ++tail;
    const std::size_t m = before.size() - head - tail, n = after.size() - head - tail;
    if (m == 0 && n == 0) return head;

    std::vector<bool> keptBefore(m, false), keptAfter(n, false);
    // Middles of 511 each just fit (512 * 512 = 1 << 18). The limit also keeps a match length
    // within 16 bits.
    if (m > 0 && n > 0 && (m + 1) * (n + 1) <= kMaxMatchCells) {
        // The longest run of operations both middles share in order stays; the rest changed.
        std::vector<std::uint64_t> hb(m), ha(n);
        for (std::size_t i = 0; i < m; ++i) hb[i] = before[head + i].Hash();
        for (std::size_t j = 0; j < n; ++j) ha[j] = after[head + j].Hash();
        auto same = [&](std::size_t i, std::size_t j) {
            return hb[i] == ha[j] && before[head + i].Same(after[head + j]);
        };
        std::vector<std::uint16_t> len((m + 1) * (n + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return len[i * (n + 1) + j]; };
        // at(i, j) is the longest match of the rests from i and j, so the table fills from the
        // end; its spare last row and column stay 0.
        for (std::size_t i = m; i-- > 0;)
            for (std::size_t j = n; j-- > 0;)
                at(i, j) = same(i, j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                      : std::max(at(i + 1, j), at(i, j + 1));
        for (std::size_t i = 0, j = 0; i < m && j < n;) {
            if (same(i, j) && at(i, j) == at(i + 1, j + 1) + 1) {
                keptBefore[i++] = true;
                keptAfter[j++] = true;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    // An old operation's pixels are redrawn to remove it, a new one's to show it.
    for (std::size_t i = 0; i < m; ++i)
        if (!keptBefore[i]) AddUncovered(before, head + i, keptBefore, head, damage);
    for (std::size_t j = 0; j < n; ++j)
        if (!keptAfter[j]) AddUncovered(after, head + j, keptAfter, head, damage);
    return head;
}

void FrameDiff::AddUncovered(const std::vector<DrawOp>& ops, std::size_t index,
                             const std::vector<bool>& keptMiddle, std::size_t head, DamageRegion& damage) {
    // Under an opaque fill both frames share and draw later, the change does not show: what
    // shows there is decided by the operations after it, whose own changes count by themselves.
    std::vector<PixelRect> parts{ops[index].bounds}, next;
    PixelRect cover;
    for (std::size_t j = index + 1; j < ops.size() && !parts.empty(); ++j) {
        const std::size_t middle = j - head;
        const bool kept = middle >= keptMiddle.size() || keptMiddle[middle];
        if (!kept || !ops[j].Covers(cover)) continue;
        next.clear();
        for (const PixelRect& p : parts) {
            const PixelRect i = p.Intersect(cover);
            if (i.empty()) {
                next.push_back(p);
                continue;
            }
            // Up to four pieces remain: {0, 0, 10, 10} less {2, 3, 4, 5} leaves {0, 0, 10, 3}, {0,
            // 8, 10, 2}, {0, 3, 2, 5} and {6, 3, 4, 5}.
            if (i.y > p.y) next.push_back({p.x, p.y, p.w, i.y - p.y});
            if (i.bottom() < p.bottom()) next.push_back({p.x, i.bottom(), p.w, p.bottom() - i.bottom()});
            if (i.x > p.x) next.push_back({p.x, i.y, i.x - p.x, i.h});
            if (i.right() < p.right()) next.push_back({i.right(), i.y, p.right() - i.right(), i.h});
        }
        // Past a few dozen pieces the whole is simpler.
        if (next.size() > 32) break;
        // Breaking out before this swap keeps the uncut parts, which redraws too much rather than
        // too little.
        parts.swap(next);
    }
    for (const PixelRect& p : parts) damage.Add(p);
}

void FrameDiff::HoldScaledWhole(const std::vector<DrawOp>& ops, DamageRegion& damage) {
    for (bool grown = true; grown && !damage.empty();) {
        grown = false;
        for (const DrawOp& op : ops)
            if (op.scaled && damage.Overlaps(op.bounds) && !damage.HoldsWhole(op.bounds)) {
                // Growing for one copy may cut into another already passed, so the list is scanned
                // again until nothing grows.
                damage.AddHeld(op.bounds);
                damage.Finish();
                grown = true;
            }
    }
}

}  // namespace platform

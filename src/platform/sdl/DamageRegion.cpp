#include "platform/sdl/DamageRegion.h"

namespace platform {

namespace {

// Two rectangles are drawn as their union when it wastes little: the union's area is at most
// this share beyond their own.
constexpr double kMergeSlack = 1.3;
// Past this share of the screen, one pass over everything.
constexpr double kWholeShare = 0.6;

bool worth_merging(const PixelRect& a, const PixelRect& b) {
    return static_cast<double>(a.Union(b).area()) <= kMergeSlack * static_cast<double>(a.area() + b.area());
}

// The part of `c` outside `d` when it is one rectangle (`d` covers a whole end of `c`).
bool one_part_outside(const PixelRect& c, const PixelRect& d, PixelRect& rest) {
    const PixelRect i = c.Intersect(d);
    if (i.empty()) return false;
    if (i.x == c.x && i.w == c.w) {
        if (i.y == c.y)
            rest = {c.x, i.bottom(), c.w, c.bottom() - i.bottom()};
        else if (i.bottom() == c.bottom())
            rest = {c.x, c.y, c.w, i.y - c.y};
        else
            return false;
        return !rest.empty();
    }
    if (i.y == c.y && i.h == c.h) {
        if (i.x == c.x)
            rest = {i.right(), c.y, c.right() - i.right(), c.h};
        else if (i.right() == c.right())
            rest = {c.x, c.y, i.x - c.x, c.h};
        else
            return false;
        return !rest.empty();
    }
    return false;
}

}  // namespace

void DamageRegion::Reset(PixelRect screen) {
    screen_ = screen;
    rects_.clear();
}

void DamageRegion::Add(const PixelRect& r) {
    Insert(r, true);
}

void DamageRegion::Insert(const PixelRect& r, bool trim) {
    PixelRect c = r.Intersect(screen_);
    if (c.empty()) return;
    // Fold in every rectangle it should join; the union may join more. A few cuts at most: a frame's
    // side meets two others.
    int cuts = trim ? 4 : 0;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            const PixelRect d = rects_[i];
            if (d.Contains(c)) return;
            const bool worth = worth_merging(d, c);
            if (!worth && !d.Overlaps(c)) continue;
            // Overlapping, yet their union would be mostly new (the thin sides of a frame meeting
            // at its corners): when what lies outside it is one rectangle, only that goes in.
            PixelRect rest;
            if (!worth && cuts > 0 && one_part_outside(c, d, rest)) {
                c = rest;
                --cuts;
            } else {
                c = c.Union(d);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            again = true;
            break;
        }
    }
    rects_.push_back(c);
}

void DamageRegion::Finish() {
    if (rects_.empty()) return;
    while (static_cast<int>(rects_.size()) > kMaxRects) {
        // The pair whose union adds the least area goes first.
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const long long extra =
                    rects_[i].Union(rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (best < 0 || extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        const PixelRect u = rects_[bi].Union(rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
        Insert(u, false);
    }
    if (static_cast<double>(area()) > kWholeShare * static_cast<double>(screen_.area())) {
        rects_.assign(1, screen_);
    }
}

long long DamageRegion::area() const {
    long long a = 0;
    for (const PixelRect& r : rects_) a += r.area();
    return a;
}

bool DamageRegion::HoldsWhole(const PixelRect& r) const {
    const PixelRect c = r.Intersect(screen_);
    if (c.empty()) return true;
    for (const PixelRect& d : rects_)
        if (d.Contains(c)) return true;
    return false;
}

bool DamageRegion::Overlaps(const PixelRect& r) const {
    for (const PixelRect& d : rects_)
        if (d.Overlaps(r)) return true;
    return false;
}

}  // namespace platform

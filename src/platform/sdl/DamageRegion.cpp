#include "platform/sdl/DamageRegion.h"

namespace platform {

namespace {

// Two rectangles are drawn as their union when it wastes little: the union's area is at most
// this share beyond their own.
constexpr double kMergeSlack = 1.3;
// Past this share of the screen, one pass over everything.
constexpr double kWholeShare = 0.6;

bool worth_merging(const PixelRect& a, const PixelRect& b) {
    return a.Overlaps(b) ||
           static_cast<double>(a.Union(b).area()) <= kMergeSlack * static_cast<double>(a.area() + b.area());
}

}  // namespace

void DamageRegion::Reset(PixelRect screen) {
    screen_ = screen;
    rects_.clear();
}

void DamageRegion::Add(const PixelRect& r) {
    PixelRect c = r.Intersect(screen_);
    if (c.empty()) return;
    // Fold in every rectangle it should join; the union may join more.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size(); ++i)
            if (worth_merging(rects_[i], c)) {
                c = c.Union(rects_[i]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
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
        Add(u);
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

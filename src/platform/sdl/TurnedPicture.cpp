#include "platform/sdl/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/sdl/HelperQueue.h"
#include "platform/sdl/RowWorkers.h"

namespace platform {

namespace {

// A pixel 0xAARRGGBB spread to four 16-bit lanes (B, R, G, A from the low end), so one multiply
// weighs all four channels.
constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull;

inline std::uint64_t spread(std::uint32_t p) {
    return (p & 0x00ff00ffull) | ((static_cast<std::uint64_t>(p) & 0xff00ff00ull) << 24);
}

inline std::uint32_t gather(std::uint64_t e) {
    return static_cast<std::uint32_t>(e & 0x00ff00ffull) |
           static_cast<std::uint32_t>((e >> 24) & 0xff00ff00ull);
}

// a + (b - a) * f / 256 in every lane, f from 0 to 255.
inline std::uint64_t lerp(std::uint64_t a, std::uint64_t b, std::uint64_t f) {
    return ((a * (256 - f) + b * f) >> 8) & kLanes;
}

// Each lane times k / 255, rounded.
inline std::uint64_t mul(std::uint64_t e, std::uint64_t k) {
    std::uint64_t t = e * k + 0x0080008000800080ull;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// The squares of texels the clear map is kept in: 1 << kBlockShift on a side.
constexpr int kBlockShift = 4;
constexpr int kBlock = 1 << kBlockShift;
// Rows a helper takes at a time when a picture is shared out on helpers.
constexpr int kShareRows = 64;
// Squares are stepped over when at least one in this many is clear.
constexpr std::size_t kClearShare = 8;

// How many steps of `d` (16.16) from `s` until the texel coordinate leaves the block it is in.
inline int steps_in_block(std::int32_t s, std::int32_t d) {
    const std::int32_t low = (s >> (16 + kBlockShift)) << (16 + kBlockShift);
    if (d > 0) return static_cast<int>((low + (kBlock << 16) - s + d - 1) / d);
    if (d < 0) return static_cast<int>((s - low) / -d) + 1;
    return 1 << 30;
}

// One row's run of pixels from x to x + n: the sample points step by (dtx, dty) from (sx, sy),
// in 16.16 texels of the bordered picture with the half texel to the texel centres taken off.
// With a clear map (`clear`, `blocksWide` squares a row) the points inside a clear square are
// stepped over together: each would read four clear texels.
template <bool kUnder, bool kFade, bool kSkip>
void draw_run(std::uint32_t* out, const std::uint32_t* under, int n, std::int32_t sx, std::int32_t sy,
              std::int32_t dtx, std::int32_t dty, const std::uint32_t* texels, const std::uint8_t* flat,
              std::ptrdiff_t stride, std::uint32_t fade, const std::uint8_t* clear, int blocksWide) {
    for (int x = 0; x < n;) {
        int end = n;
        if constexpr (kSkip) {
            // The points up to the next square's edge share the square: all stepped over when it
            // is clear, else all sampled.
            const int k = std::min(n - x, std::min(steps_in_block(sx, dtx), steps_in_block(sy, dty)));
            if (clear[static_cast<std::ptrdiff_t>(sy >> (16 + kBlockShift)) * blocksWide +
                      (sx >> (16 + kBlockShift))]) {
                if constexpr (kUnder)
                    std::memcpy(out + x, under + x, static_cast<std::size_t>(k) * sizeof(std::uint32_t));
                x += k;
                sx += k * dtx;
                sy += k * dty;
                continue;
            }
            end = x + k;
        }
        for (; x < end; ++x, sx += dtx, sy += dty) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(sy >> 16) * stride + (sx >> 16);
            std::uint32_t v = texels[i];
            if (!flat[i]) {
                // Bilinear between the four texels around the point.
                const std::uint32_t* p = texels + i;
                const std::uint64_t fx = static_cast<std::uint32_t>(sx >> 8) & 0xff,
                                    fy = static_cast<std::uint32_t>(sy >> 8) & 0xff;
                v = gather(lerp(lerp(spread(p[0]), spread(p[1]), fx),
                                lerp(spread(p[stride]), spread(p[stride + 1]), fx), fy));
            }
            if constexpr (kFade) v = gather(mul(spread(v), fade));
            const std::uint32_t alpha = v >> 24;
            if (alpha == 255)
                out[x] = v;
            else if (alpha != 0)
                out[x] = gather(spread(v) + mul(spread(under[x]), 255 - alpha)) | 0xff000000u;
            else if (kUnder)
                out[x] = under[x];
        }
    }
}

// Rows are drawn in strips this tall and columns in runs this wide, so the texels one run reads
// stay in the nearest cache whatever the angle.
constexpr int kStripRows = 8;
constexpr int kRunColumns = 64;

}  // namespace

TurnedPicture::~TurnedPicture() {
    std::free(block_);
}

void TurnedPicture::Reserve(int width, int height) {
    const std::size_t texels =
        static_cast<std::size_t>(std::max(width, 0) + 2) * static_cast<std::size_t>(std::max(height, 0) + 2);
    Allocate(texels, true, true);
    w_ = h_ = 0;  // nothing to draw yet
}

void TurnedPicture::Swap(TurnedPicture& other) noexcept {
    std::swap(w_, other.w_);
    std::swap(h_, other.h_);
    std::swap(px_, other.px_);
    std::swap(flat_, other.flat_);
    std::swap(block_, other.block_);
    std::swap(blockSize_, other.blockSize_);
    clear_.swap(other.clear_);
    std::swap(blocksWide_, other.blocksWide_);
    std::swap(clearBlocks_, other.clearBlocks_);
}

void TurnedPicture::Allocate(std::size_t texels, bool clear, bool largePages) {
    // Blocks start on a large page and come in steps of a few pages: pictures of about one size
    // trade memory (a board turning and at rest), and a block holds no more than its picture
    // needs, so large pages are taken only where the picture fills them.
    constexpr std::size_t kLargePage = std::size_t{2} << 20, kStep = std::size_t{256} << 10;
    const std::size_t bytes = texels * sizeof(std::uint32_t) + texels;
    const std::size_t size = (bytes + kStep - 1) / kStep * kStep;
    if (size != blockSize_) {
        std::free(block_);
        block_ = nullptr;
        if (posix_memalign(&block_, kLargePage, size) != 0) block_ = nullptr;
        blockSize_ = block_ ? size : 0;
        if (!block_) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (largePages) madvise(block_, size, MADV_HUGEPAGE);
#endif
    }
    px_ = static_cast<std::uint32_t*>(block_);
    flat_ = reinterpret_cast<std::uint8_t*>(px_ + texels);
    if (clear) std::memset(block_, 0, bytes);
}

void TurnedPicture::Assign(const std::uint32_t* pixels, int width, int height, int pitchPixels,
                           bool straight) {
    AssignRows(pixels, width, height, pitchPixels, straight,
               [](int rows, const std::function<void(int, int)>& job) { job(0, rows); });
}

void TurnedPicture::Assign(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool straight,
                           RowWorkers& workers) {
    AssignRows(
        pixels, width, height, pitchPixels, straight,
        [&workers](int rows, const std::function<void(int, int)>& job) { workers.Run(0, rows, job); }, true);
}

void TurnedPicture::Assign(const std::uint32_t* pixels, int width, int height, int pitchPixels, bool straight,
                           HelperQueue& helpers) {
    AssignRows(pixels, width, height, pitchPixels, straight,
               [&helpers](int rows, const std::function<void(int, int)>& job) {
                   helpers.Share(0, rows, kShareRows, job);
               });
}

void TurnedPicture::AssignRows(const std::uint32_t* pixels, int width, int height, int pitchPixels,
                               bool straight, const RowShare& run, bool largePages) {
    w_ = std::max(width, 0);
    h_ = std::max(height, 0);
    const int stride = w_ + 2;
    const std::size_t texels = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h_ + 2);
    // Every texel and flag is written below, row by row.
    Allocate(texels, false, largePages);
    const int rows = h_ + 2;
    // The picture inside its clear border.
    run(rows, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            std::uint32_t* out = px_ + static_cast<std::ptrdiff_t>(y) * stride;
            if (y == 0 || y == rows - 1) {
                std::memset(out, 0, static_cast<std::size_t>(stride) * sizeof(std::uint32_t));
                continue;
            }
            out[0] = out[stride - 1] = 0;
            const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(y - 1) * pitchPixels;
            for (int x = 0; x < w_; ++x) {
                // No colour above its alpha: the blend below adds without overflowing a channel.
                std::uint32_t p = in[x];
                const std::uint32_t a = p >> 24;
                if (straight) p = (p & 0xff000000u) | gather(mul(spread(p), a) & 0x0000ffffffffffffull);
                const std::uint32_t r = std::min((p >> 16) & 0xff, a), g = std::min((p >> 8) & 0xff, a),
                                    b = std::min(p & 0xff, a);
                out[x + 1] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    });
    // Then the flags, which read the row below.
    run(rows, [&](int first, int last) {
        const std::size_t s = static_cast<std::size_t>(stride);
        for (std::size_t i = static_cast<std::size_t>(first) * s; i < static_cast<std::size_t>(last) * s;
             ++i) {
            const std::uint32_t p = px_[i];
            flat_[i] = i + s + 1 < texels && p == px_[i + 1] && p == px_[i + s] && p == px_[i + s + 1];
        }
    });
    FindClearBlocks();
}

void TurnedPicture::FindClearBlocks() {
    const int stride = w_ + 2, rows = h_ + 2;
    blocksWide_ = (stride + kBlock - 1) / kBlock;
    const int blocksHigh = (rows + kBlock - 1) / kBlock;
    clear_.assign(static_cast<std::size_t>(blocksWide_) * static_cast<std::size_t>(blocksHigh), 0);
    clearBlocks_ = 0;
    for (int by = 0; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide_; ++bx) {
            // A sample in the square reads its texels and the next column and row.
            const int x0 = bx * kBlock, x1 = std::min(x0 + kBlock, stride - 1);
            const int y0 = by * kBlock, y1 = std::min(y0 + kBlock, rows - 1);
            bool clear = true;
            for (int y = y0; y <= y1 && clear; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (px_[static_cast<std::ptrdiff_t>(y) * stride + x] != 0) {
                        clear = false;
                        break;
                    }
            if (clear) {
                clear_[static_cast<std::size_t>(by) * static_cast<std::size_t>(blocksWide_) +
                       static_cast<std::size_t>(bx)] = 1;
                ++clearBlocks_;
            }
        }
}

PixelRect TurnedPicture::Bounds(int width, int height, float originX, float originY, float pivotX,
                                float pivotY, float degrees, float scale) {
    const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a) * scale,
                 s = std::sin(a) * scale;
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    const double cx[4] = {originX - 0.5, originX + width + 0.5, originX + width + 0.5, originX - 0.5};
    const double cy[4] = {originY - 0.5, originY - 0.5, originY + height + 0.5, originY + height + 0.5};
    for (int i = 0; i < 4; ++i) {
        const double dx = cx[i] - pivotX, dy = cy[i] - pivotY;
        const double x = pivotX + dx * c - dy * s, y = pivotY + dx * s + dy * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    return {l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t};
}

void TurnedPicture::Draw(std::uint32_t* dst, int dstPitchPixels, const PixelRect& clip, float originX,
                         float originY, float pivotX, float pivotY, float degrees,
                         const std::uint32_t* background, int backgroundPitchPixels, float scale,
                         std::uint32_t alpha) const {
    auto copy_background = [&](int y, int from, int to) {
        if (!background || to <= from) return;
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitchPixels + from,
                    background + static_cast<std::ptrdiff_t>(y) * backgroundPitchPixels + from,
                    static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
    };
    const PixelRect area =
        empty() || !(scale > 0)
            ? PixelRect{}
            : Bounds(w_, h_, originX, originY, pivotX, pivotY, degrees, scale).Intersect(clip);
    if (background) {
        // The rows of the clip the picture does not reach, and the columns beside it.
        for (int y = clip.y; y < clip.bottom(); ++y)
            if (y < area.y || y >= area.bottom()) {
                copy_background(y, clip.x, clip.right());
            } else {
                copy_background(y, clip.x, area.x);
                copy_background(y, area.right(), clip.right());
            }
    }
    if (area.empty()) return;
    // A screen pixel's centre turned back (and scaled back) onto the picture: t = A + X * (c, -s)
    // + Y * (s, c), in the bordered picture's pixels, so that texel i covers t in [i, i + 1).
    const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a) / scale,
                 s = std::sin(a) / scale;
    const double ax = pivotX - originX + 1 + (0.5 - pivotX) * c + (0.5 - pivotY) * s;
    const double ay = pivotY - originY + 1 - (0.5 - pivotX) * s + (0.5 - pivotY) * c;
    const int stride = w_ + 2;
    // Sampled between texel centres (i + 0.5): outside these the four texels are all border, and
    // the margin keeps the stepped coordinates' rounding inside.
    const double lo = 0.52, hiX = w_ + 1.48, hiY = h_ + 1.48;
    const std::int32_t dtx = static_cast<std::int32_t>(std::lround(c * 65536.0));
    const std::int32_t dty = static_cast<std::int32_t>(std::lround(-s * 65536.0));
    // A row's samples step from where the row meets the unclipped picture, so a pixel samples
    // the same point whatever clip it is drawn under.
    const PixelRect whole = Bounds(w_, h_, originX, originY, pivotX, pivotY, degrees, scale);
    struct Span {
        int x0 = 0, x1 = 0;           // drawn, inside the clip
        int start = 0;                // where the row's stepping starts
        std::int32_t tx = 0, ty = 0;  // at start, 16.16
    };
    Span spans[kStripRows];
    const std::uint32_t* const texels = px_;
    const std::uint8_t* const flat = flat_;
    const std::uint8_t* const clear = clear_.data();
    const int blocksWide = blocksWide_;
    // Worth the look at each square only where many are clear (a thin picture, not a board).
    const bool skipClear = clearBlocks_ * kClearShare >= clear_.size() && clearBlocks_ > 0;
    // One run drawn by the loop made for its case: over a background or the frame, faded or not,
    // stepping over clear squares or not.
    auto draw_any = [&](auto skip, std::uint32_t* out, const std::uint32_t* under, int n, std::int32_t sx,
                        std::int32_t sy, std::int32_t dtx, std::int32_t dty, std::uint32_t fade) {
        constexpr bool kSkip = decltype(skip)::value;
        if (fade >= 255) {
            if (background)
                draw_run<true, false, kSkip>(out, under, n, sx, sy, dtx, dty, texels, flat, stride, 255,
                                             clear, blocksWide);
            else
                draw_run<false, false, kSkip>(out, under, n, sx, sy, dtx, dty, texels, flat, stride, 255,
                                              clear, blocksWide);
        } else if (background) {
            draw_run<true, true, kSkip>(out, under, n, sx, sy, dtx, dty, texels, flat, stride, fade, clear,
                                        blocksWide);
        } else {
            draw_run<false, true, kSkip>(out, under, n, sx, sy, dtx, dty, texels, flat, stride, fade, clear,
                                         blocksWide);
        }
    };
    for (int top = area.y; top < area.bottom(); top += kStripRows) {
        const int rows = std::min(kStripRows, area.bottom() - top);
        int left = area.right(), right = area.x;
        for (int k = 0; k < rows; ++k) {
            const int y = top + k;
            const double rx = ax + y * s, ry = ay + y * c;
            // The columns where both coordinates stay inside the bordered picture.
            double from = whole.x, to = whole.right();
            // lo <= base + x * step < hi, for whole x in [from, to).
            auto keep = [&](double base, double step, double hi) {
                if (std::fabs(step) < 1e-12) {
                    if (base < lo || base >= hi) to = from;
                    return;
                }
                const double el = (lo - base) / step, eh = (hi - base) / step;
                if (step > 0) {
                    from = std::max(from, std::ceil(el));
                    to = std::min(to, std::ceil(eh));
                } else {
                    from = std::max(from, std::floor(eh) + 1);
                    to = std::min(to, std::floor(el) + 1);
                }
            };
            keep(rx, c, hiX);
            keep(ry, -s, hiY);
            Span& sp = spans[k];
            sp.start = static_cast<int>(from);
            sp.x0 = std::max(sp.start, area.x);
            sp.x1 = std::max(std::min(static_cast<int>(to), area.right()), sp.x0);
            sp.tx = static_cast<std::int32_t>(std::lround((rx + sp.start * c) * 65536.0));
            sp.ty = static_cast<std::int32_t>(std::lround((ry - sp.start * s) * 65536.0));
            if (sp.x1 > sp.x0) {
                left = std::min(left, sp.x0);
                right = std::max(right, sp.x1);
                copy_background(y, area.x, sp.x0);
                copy_background(y, sp.x1, area.right());
            } else {
                copy_background(y, area.x, area.right());
            }
        }
        for (int run = left; run < right; run += kRunColumns) {
            const int runEnd = std::min(run + kRunColumns, right);
            for (int k = 0; k < rows; ++k) {
                Span& sp = spans[k];
                const int x0 = std::max(sp.x0, run), x1 = std::min(sp.x1, runEnd);
                if (x1 <= x0) continue;
                const std::int32_t sx = sp.tx - 32768 + (x0 - sp.start) * dtx,
                                   sy = sp.ty - 32768 + (x0 - sp.start) * dty;
                std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(top + k) * dstPitchPixels + x0;
                const std::uint32_t* under =
                    background
                        ? background + static_cast<std::ptrdiff_t>(top + k) * backgroundPitchPixels + x0
                        : out;
                const int n = x1 - x0;
                if (skipClear)
                    draw_any(std::true_type{}, out, under, n, sx, sy, dtx, dty, alpha);
                else
                    draw_any(std::false_type{}, out, under, n, sx, sy, dtx, dty, alpha);
            }
        }
    }
}

}  // namespace platform

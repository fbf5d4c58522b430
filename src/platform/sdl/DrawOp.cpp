/*
 * Gives draw operations an identity, so that two frames can be matched operation by operation.
 * Hash folds the fields into one number for a quick first test, and Same then settles it field by
 * field. Pictures enter both by serial alone, which is why each new picture needs a fresh number
 * from NewPictureSerial.
 */
#include "platform/sdl/DrawOp.h"

#include <cstring>

namespace platform {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Takes the float's bit pattern, not its value as an integer, which would make 0.25 and 0.75 both
// 0. The result fills only the low 32 bits, so two fit in one word.
std::uint64_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

std::uint64_t DrawOp::Hash() const {
    std::uint64_t h = static_cast<std::uint64_t>(kind);
    h = mix(h, (std::uint64_t{r} << 24) | (std::uint64_t{g} << 16) | (std::uint64_t{b} << 8) | a);
    h = mix(h, (std::uint64_t{clipped} << 3) | (std::uint64_t{flip} << 2) | (std::uint64_t{blend} << 1) |
                   std::uint64_t{scaled});
    if (clipped) {
        // Going through uint32_t keeps a negative y from sign-extending over x in the upper half.
        h = mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(clip.x)) << 32) |
                       static_cast<std::uint32_t>(clip.y));
        h = mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(clip.w)) << 32) |
                       static_cast<std::uint32_t>(clip.h));
    }
    h = mix(h, picture);
    h = mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(dst.x)) << 32) |
                   static_cast<std::uint32_t>(dst.y));
    h = mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(dst.w)) << 32) |
                   static_cast<std::uint32_t>(dst.h));
    h = mix(h, (bits(fx) << 32) | bits(fy));
    h = mix(h, (bits(fw) << 32) | bits(fh));
    h = mix(h, bits(angle));
    h = mix(h, (bits(ox) << 32) | bits(oy));
    h = mix(h, bits(scale));
    for (int i = 0; i < 4; ++i) h = mix(h, (bits(vx[i]) << 32) | bits(vy[i]));
    return h;
}

std::uint64_t DrawOp::NewPictureSerial() {
    // Counting starts at 1, as 0 stands for no picture.
    static std::uint64_t next = 0;
    return ++next;
}

bool DrawOp::Same(const DrawOp& o) const {
    // The clip counts only when both are clipped, as in Hash.
    if (kind != o.kind || r != o.r || g != o.g || b != o.b || a != o.a || flip != o.flip ||
        blend != o.blend || scaled != o.scaled || picture != o.picture || !(dst == o.dst) || fx != o.fx ||
        fy != o.fy || fw != o.fw || fh != o.fh || angle != o.angle || ox != o.ox || oy != o.oy ||
        scale != o.scale || clipped != o.clipped || (clipped && !(clip == o.clip)))
        return false;
    for (int i = 0; i < 4; ++i)
        if (vx[i] != o.vx[i] || vy[i] != o.vy[i]) return false;
    return true;
}

}  // namespace platform

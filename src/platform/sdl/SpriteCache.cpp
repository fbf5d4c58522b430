/*
 * Turns catalogue icons into textures and keeps them under a key of path, size, tint and quarter
 * turns. A lookup that misses takes a picture painted earlier, unpacks a packed copy, shows a
 * neighbouring size while the asked size is changing, or paints on the spot within a limit per
 * frame. Helper threads only paint, pack and unpack pixels; textures and the maps are handled on
 * the calling thread, and each new texture is booked in one place that counts its bytes. EndFrame
 * must follow each drawn frame: it trims to the budget, picks up finished packing and advances the
 * frame number by which ages are measured.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/ArtCatalog.h"
#include "platform/sdl/DrawOp.h"
#include "platform/sdl/FadedCopy.h"
#include "platform/sdl/RowWorkers.h"

namespace platform {

using engine::ArtCatalog;
using engine::ArtEntry;
using engine::Log;

// Destroying an SDL renderer also frees its textures, so the cache has to go before its renderer
// does.
SpriteCache::~SpriteCache() {
    Clear();
}

// Gives up the paintings not yet turned into textures. get() waits for one still running, and its
// surface must be freed by hand because the result only holds a plain pointer.
void SpriteCache::DropAhead() {
    for (auto& [key, a] : ahead_)
        if (SDL_Surface* s = a.painted.get().surface) SDL_FreeSurface(s);
    ahead_.clear();
    // A deferred painting (no helper threads) was never started: there is nothing to free.
    for (auto& d : dropped_)
        if (d.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
            if (SDL_Surface* s = d.get().surface) SDL_FreeSurface(s);
    dropped_.clear();
    // The job handle lives in the map entry, so each job is given up before the map is cleared.
    for (auto& [key, p] : prepared_) Forget(p);
    prepared_.clear();
    preparedBytes_ = 0;
    // Families refer by key to paintings in ahead_, which is empty by now.
    families_.clear();
}

// The clean-up holds its own share of the result, so the caller may erase the map entry straight
// away. It leaves the entry in place itself: erasing it and correcting preparedBytes_ are the
// caller's part.
void SpriteCache::Forget(Prepared& p) {
    paints_.Abandon(p.job, [painted = p.painted] {
        if (painted->surface) SDL_FreeSurface(painted->surface);
        painted->surface = nullptr;
    });
}

void SpriteCache::Clear() {
    DropAhead();
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    total_ = shown_ = 0;
    // Nothing to free by hand here: a packing job owns its pixels through a shared pointer, which
    // lets them go along with the job.
    for (Packing& p : packing_) paints_.Abandon(p.job, [] {});
    packing_.clear();
    packed_.clear();
    packedBytes_ = 0;
}

// The textures belong to the old renderer, so they are destroyed before the pointer changes, and
// that renderer must still exist at this point.
void SpriteCache::Reset(SDL_Renderer* renderer) {
    Clear();
    renderer_ = renderer;
}

namespace {

#ifdef __EMSCRIPTEN__
// The browser build has no threads: a picture painted ahead is painted when it is taken.
constexpr std::launch kPaintAhead = std::launch::deferred;
#else
constexpr std::launch kPaintAhead = std::launch::async;
#endif

// For example "a.svg" at 64x32, white, turned once gives "a.svg|64x32|16777215|1". With size 0x0
// the same function names a family, meaning the picture at whatever size; as sizes of zero are
// refused elsewhere, a family key never equals a picture's key.
std::string key_of(const std::string& path, int width, int height, std::uint32_t tint, int quarterTurns) {
    return path + '|' + std::to_string(width) + 'x' + std::to_string(height) + '|' + std::to_string(tint) +
           '|' + std::to_string(quarterTurns);
}
}  // namespace

// Adds the bytes to shown_ once a frame, however often the picture is drawn: the second call finds
// lastUsed equal to frame_. Keep sets both itself, so a picture made this frame is not counted
// twice either.
void SpriteCache::Touch(Entry& e) {
    if (e.lastUsed != frame_) shown_ += e.bytes;
    e.lastUsed = frame_;
}

// Erases the entry, so the iterator is dead afterwards and a loop must fetch its next one first.
// Wants put in again_ wait for the next time EndFrame works that list off.
void SpriteCache::Drop(std::unordered_map<std::string, Entry>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    total_ -= it->second.bytes;
    // A picture of a screen still hidden is painted again ahead (as the budget allows) rather than
    // on the frame that shows it.
    if (auto h = hidden_.find(it->first); h != hidden_.end()) again_.push_back(h->second);
    entries_.erase(it);
}

// A hit counts as shown this frame, which protects the picture from the budget trim in EndFrame.
SpriteCache::Entry* SpriteCache::Lookup(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Touch(it->second);
    return &it->second;
}

// Tries the cheapest source first: a prepared picture, then a packed copy, then painting. Expects
// the key not to be in entries_ yet, and gives nullptr when there is no surface or texture.
SpriteCache::Entry* SpriteCache::Make(const std::string& key, const std::string& path, const ArtEntry& entry,
                                      const std::string& body, int width, int height, std::uint32_t tint,
                                      int quarterTurns, bool keepPixels) {
    Painted p;
    // This waits for the job if it is still painting, as starting over would cost more.
    if (!TakePrepared(key, p)) {
        if (std::shared_ptr<const PackedPicture> packed = FindPacked(key)) {
            // Unpacked straight into its texture, unless its pixels are kept for turning too.
            if (!keepPixels)
                if (SDL_Texture* texture = UploadPacked(renderer_, *packed)) {
                    // UploadAndPack packs opaque pictures only, so whatever comes out of a packed
                    // copy can be copied without blending.
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                    return Keep(key, path, texture, width, height, tint, quarterTurns);
                }
            p.surface = packed->Unpack();
            p.opaque = true;
        }
        if (!p.surface) {
            // Counts real paintings only; prepared and unpacked pictures do not add to it.
            ++framePaints_;
            p.surface =
                Paint(entry, body, icons_.viewBoxSize(), width, height, tint, quarterTurns, p.error, bands_);
            p.opaque = p.surface && Opaque(p.surface);
        }
    }
    if (!p.error.empty()) Log::Warning(p.error);
    if (!p.surface) return nullptr;
    // A picture to be turned keeps the pixels it was just painted from, rather than painting them again.
    std::unique_ptr<TurnedPicture> turned;
    // Two places of the frame's limit are needed, one taken by Keep and one by KeepPixels. Were
    // the limit 4 with 2 used, 3 < 4 lets both through; with 3 used the pixels are not copied.
    if (keepPixels && newThisFrame_ + 1 < kNewPicturesPerFrame) {
        turned = std::make_unique<TurnedPicture>();
        // The pixels have to be read before the upload below, which takes the surface over and may
        // free it.
        SDL_LockSurface(p.surface);
        // SDL's pitch is in bytes and these pixels are four bytes each, so a pitch of 256 is 64
        // pixels.
        turned->Assign(static_cast<const std::uint32_t*>(p.surface->pixels), p.surface->w, p.surface->h,
                       p.surface->pitch / 4, true, bands_);
        SDL_UnlockSurface(p.surface);
    }
    Entry* e = Keep(key, path, UploadAndPack(key, p.surface, p.opaque), width, height, tint, quarterTurns);
    if (e && turned) KeepPixels(*e, std::move(turned));
    return e;
}

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kPackBehind = false;  // no helper threads: packed where it is made
#else
constexpr bool kPackBehind = true;
#endif
}  // namespace

// Takes the surface over on both ways out: Upload frees it, or the shared pointer does after
// packing. See-through pictures, small ones, and those packed already or being packed are uploaded
// without a new packing job.
SDL_Texture* SpriteCache::UploadAndPack(const std::string& key, SDL_Surface* surface, bool opaque) {
    const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    if (!opaque || bytes < kPackFromBytes || packed_.count(key) ||
        std::any_of(packing_.begin(), packing_.end(), [&](const Packing& p) { return p.key == key; }))
        return Upload(surface, opaque);
    SDL_Texture* texture = UploadPicture(renderer_, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Packed on the helper thread, after the frame has its picture; the pixels go with the job.
    std::shared_ptr<SDL_Surface> pixels(surface, SDL_FreeSurface);
    // A slot shared by the job and the packing_ entry. The job fills it, the calling thread reads
    // it once the job is done, and it stays null when the picture did not pack well enough.
    auto out = std::make_shared<std::shared_ptr<const PackedPicture>>();
    auto pack = [pixels, out, bytes]() mutable {
        // Worth keeping only when it packs to an eighth of its bytes or less.
        PackedPicture packed = PackedPicture::Pack(pixels.get(), std::min(bytes / 8, kPackedBytes));
        if (!packed.empty()) *out = std::make_shared<const PackedPicture>(std::move(packed));
        // Lets go of the job's share as soon as packing ends rather than when the job object is
        // destroyed; the lambda is mutable for this.
        pixels.reset();
    };
    if (!kPackBehind) {
        pack();
        KeepPacked(key, *out);
        return texture;
    }
    packing_.push_back({key, out, paints_.Add(std::move(pack))});
    return texture;
}

// Waits for the packing under way and stores the results, so that later lookups do not depend on
// how fast the helpers were.
void SpriteCache::FinishPacking() {
    for (const Packing& p : packing_) paints_.Finish(p.job);
    TakePacked();
}

// Stores finished results without waiting for the others. The slot may be read only after Done
// says so, since until then the job may be writing it.
void SpriteCache::TakePacked() {
    for (auto it = packing_.begin(); it != packing_.end();) {
        if (!paints_.Done(it->job)) {
            ++it;
            continue;
        }
        KeepPacked(it->key, *it->out);
        it = packing_.erase(it);
    }
}

// Marks the copy as used, which keeps it from being the first to go in KeepPacked. The shared
// pointer handed out keeps the pixels alive for a job even if the copy is evicted meanwhile.
std::shared_ptr<const PackedPicture> SpriteCache::FindPacked(const std::string& key) {
    auto it = packed_.find(key);
    if (it == packed_.end()) return nullptr;
    it->second.used = frame_;
    return it->second.picture;
}

// Makes room by removing the copies least lately used until the new one fits. A null picture,
// meaning one that packed badly, and a key already held are ignored.
void SpriteCache::KeepPacked(const std::string& key, std::shared_ptr<const PackedPicture> packed) {
    if (!packed || packed_.count(key)) return;
    while (!packed_.empty() && packedBytes_ + packed->bytes() > kPackedBytes) {
        auto oldest = std::min_element(packed_.begin(), packed_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        });
        packedBytes_ -= oldest->second.picture->bytes();
        packed_.erase(oldest);
    }
    // Reached with packed_ empty and still no room when the picture alone is over the limit; it is
    // then not kept.
    if (packedBytes_ + packed->bytes() > kPackedBytes) return;
    // Counted before the next line moves the pointer away.
    packedBytes_ += packed->bytes();
    packed_[key] = {std::move(packed), frame_};
}

namespace {
// The casts come before the multiplication so that large sizes do not overflow int.
std::size_t bytes_of(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

// Brings a want to the form Find uses, so that both arrive at the same key. Remainders of negative
// numbers are negative in C++, hence the second step: -1 gives (-1 + 4) % 4 = 3, and 5 gives 1.
// Each side is clamped by itself.
SpriteCache::Want SpriteCache::Fitted(const Want& w) {
    return {w.path, std::min(w.width, kMaxSide), std::min(w.height, kMaxSide), w.tint,
            ((w.quarterTurns % 4) + 4) % 4};
}

std::string SpriteCache::KeyOf(const Want& fitted) {
    return key_of(fitted.path, fitted.width, fitted.height, fitted.tint, fitted.quarterTurns);
}

// Only corrects the bytes and erases. The job must have been withdrawn, given up or taken before,
// or its surface has no owner left.
std::unordered_map<std::string, SpriteCache::Prepared>::iterator SpriteCache::ErasePrepared(
    std::unordered_map<std::string, Prepared>::iterator it) {
    preparedBytes_ -= bytes_of(it->second.want.width, it->second.want.height);
    return prepared_.erase(it);
}

bool SpriteCache::Prepare(const Want& want) {
    return Prepare(want, false);
}

// Expects the whole list each time, most wanted first, since hidden pictures left out of it are
// given up.
void SpriteCache::PrepareHidden(const std::vector<Want>& hidden) {
    // The first of the list that fit the budget beside the pictures kept and those prepared for
    // other reasons; the rest, and those of the list before that this one leaves out, go.
    std::size_t planned = total_;
    for (const auto& [key, p] : prepared_)
        if (!p.hidden) planned += bytes_of(p.want.width, p.want.height);
    // Twice bounded: by the cache's general budget, measured by the last whole frame, and by a
    // ceiling for hidden pictures.
    const std::size_t budget = std::min(std::max(kFloorBytes, kBudgetTimes * lastShown_), kHiddenRoomBytes);
    std::vector<std::string> chosen;
    std::vector<const Want*> wants;
    hidden_.clear();
    for (const Want& w : hidden) {
        if (w.width <= 0 || w.height <= 0) continue;
        const Want fitted = Fitted(w);
        std::string key = KeyOf(fitted);
        if (entries_.count(key) || hidden_.count(key)) continue;
        // Noted even if the budget refuses it below, because Drop looks here to decide whether a
        // picture is worth painting again.
        hidden_.emplace(key, w);
        const std::size_t bytes = bytes_of(fitted.width, fitted.height);
        // Goes on instead of stopping, so a smaller picture further down can still fit. With room
        // for 10 MB, wants of 8, 4 and 2 MB lead to the first and third being chosen.
        if (planned + bytes > budget) continue;
        planned += bytes;
        chosen.push_back(std::move(key));
        wants.push_back(&w);
    }
    std::vector<std::string> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        // Only those prepared as hidden are given up; pictures prepared through the public Prepare
        // stay.
        if (it->second.hidden && !std::binary_search(sorted.begin(), sorted.end(), it->first)) {
            Forget(it->second);
            it = ErasePrepared(it);
        } else {
            ++it;
        }
    }
    // Comes after the removal because Prepare counts preparedBytes_ against the budget. For a
    // picture already prepared this only renews its age.
    for (const Want* w : wants) Prepare(*w, true);
}

// True only when a new painting was queued. False covers a picture already prepared, kept or being
// painted, one over budget, and one without artwork or with an empty size.
bool SpriteCache::Prepare(const Want& w, bool hidden) {
    if (w.width <= 0 || w.height <= 0) return false;
    const Want fitted = Fitted(w);
    const int width = fitted.width, height = fitted.height, quarter = fitted.quarterTurns;
    std::string key = KeyOf(fitted);
    if (auto it = prepared_.find(key); it != prepared_.end()) {
        // Asking again is what keeps a prepared picture: EndFrame gives it up after kKeepFrames
        // without a request.
        it->second.asked = frame_;
        return false;
    }
    if (entries_.count(key) || ahead_.count(key)) return false;
    // Pictures kept and waiting to be shown stay inside the cache's budget.
    const std::size_t bytes = bytes_of(width, height);
    // Uses lastShown_ because shown_ is still growing while the frame is being drawn.
    if (total_ + preparedBytes_ + bytes > std::max(kFloorBytes, kBudgetTimes * lastShown_)) return false;
    const ArtEntry* entry = ArtCatalog::Find(w.path);
    const std::string* body = entry ? icons_.Body(entry->icon) : nullptr;
    if (!body) return false;
    const int viewBox = icons_.viewBoxSize();
    const std::uint32_t tint = w.tint;
    Prepared& p = prepared_[key];
    p.want = fitted;
    p.asked = frame_;
    p.hidden = hidden;
    p.painted = std::make_shared<Painted>();
    // The job holds a share of the result rather than the map entry, which may be erased while it
    // runs. The packed copy is looked up here, on the calling thread, as packed_ has no lock.
    // Entry and body are plain pointers and must stay valid until the job ends.
    p.job = paints_.Add([out = p.painted, packed = FindPacked(key), entry, body, viewBox, width, height, tint,
                         quarter, bands = &bands_] {
        if (packed && (out->surface = packed->Unpack())) {
            out->opaque = true;
            return;
        }
        out->surface = Paint(*entry, *body, viewBox, width, height, tint, quarter, out->error, *bands);
        out->opaque = out->surface && Opaque(out->surface);
    });
    preparedBytes_ += bytes;
    return true;
}

// Waits for the paintings but leaves them in prepared_, where Make and MakeAhead take them.
void SpriteCache::FinishPrepared() {
    for (auto& [key, p] : prepared_) paints_.Finish(p.job);
}

// Waits for the painting if needed, then hands the surface to the caller, who must free or upload
// it and also look at the error.
bool SpriteCache::TakePrepared(const std::string& key, Painted& out) {
    auto it = prepared_.find(key);
    if (it == prepared_.end()) return false;
    paints_.Finish(it->second.job);
    out = std::move(*it->second.painted);
    ErasePrepared(it);
    return true;
}

// The one way into entries_. It takes the texture over, counts against the frame's limit and books
// the bytes as both kept and shown. The key must not be present, as the assignment would replace
// the old texture without destroying it.
SpriteCache::Entry* SpriteCache::Keep(const std::string& key, const std::string& path, SDL_Texture* texture,
                                      int width, int height, std::uint32_t tint, int quarterTurns) {
    if (!texture) return nullptr;
    ++newThisFrame_;
    ++rasterised_;
    Entry& e = entries_[key];
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Upload and UploadAndPack mark an opaque picture by its blend mode; reading it back here
    // saves passing the flag along.
    SDL_GetTextureBlendMode(texture, &mode);
    // Width and height are the asked size before turning. The fresh serial tells this texture from
    // an earlier one under the same key, and Get finds the entry again by it.
    e = Entry{texture,
              DrawOp::NewPictureSerial(),
              mode == SDL_BLENDMODE_NONE,
              path,
              tint,
              width,
              height,
              quarterTurns,
              frame_,
              static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
              nullptr};
    total_ += e.bytes;
    shown_ += e.bytes;
    return &e;
}

// Accepts nullptr and gives an empty picture, so the result of Make or Lookup can be passed
// straight in. The texture remains the cache's own.
SpriteCache::Picture SpriteCache::PictureOf(const Entry* e, std::uint32_t colorMod) {
    if (!e) return {};
    // The texture is the asked size turned by its quarters.
    const bool swapped = e->quarterTurns % 2 != 0;
    // An entry of 64x32 turned once is reported as 32 wide and 64 high; turned twice it stays
    // 64x32.
    return {e->texture, colorMod,       e->id, swapped ? e->height : e->width, swapped ? e->width : e->height,
            e->opaque,  e->turned.get()};
}

// Unlike Prepare this checks no budget and starts a painting of its own instead of queueing a job.
// It does nothing if the picture is kept or already under way, so callers look in ahead_ to see
// whether it took.
void SpriteCache::PaintAhead(const Want& w) {
    if (w.width <= 0 || w.height <= 0) return;
    const Want fitted = Fitted(w);
    const int width = fitted.width, height = fitted.height, quarter = fitted.quarterTurns;
    std::string key = KeyOf(fitted);
    if (entries_.count(key) || ahead_.count(key)) return;
    const ArtEntry* entry = ArtCatalog::Find(w.path);
    const std::string* body = entry ? icons_.Body(entry->icon) : nullptr;
    if (!body) return;
    const int viewBox = icons_.viewBoxSize();
    const std::uint32_t tint = w.tint;
    Ahead& a = ahead_[key];
    a.want = fitted;
    a.asked = a.started = frame_;
    a.painted =
        std::async(kPaintAhead, [entry, body, viewBox, width, height, tint, quarter, bands = &bands_] {
            Painted p;
            p.surface = Paint(*entry, *body, viewBox, width, height, tint, quarter, p.error, *bands);
            return p;
        });
}

// Waits if the painting is unfinished; a deferred one is painted right here. The entry is erased
// even when painting failed, so a later request can try again.
SpriteCache::Entry* SpriteCache::TakeAhead(const std::string& key) {
    auto it = ahead_.find(key);
    if (it == ahead_.end()) return nullptr;
    Painted p = it->second.painted.get();
    // Copied, because erasing the entry destroys the original.
    const Want w = it->second.want;
    ahead_.erase(it);
    if (!p.error.empty()) Log::Warning(p.error);
    return p.surface ? Keep(key, w.path, Upload(p.surface), w.width, w.height, w.tint, w.quarterTurns)
                     : nullptr;
}

// Paints several missing pictures at once before the frame asks for them one by one. It gathers
// jobs on the calling thread, paints them on the workers, then uploads in the gathered order.
void SpriteCache::MakeAhead(const std::vector<Want>& wanted, RowWorkers& workers) {
    // The pictures Get would make this frame, in the order it would make them.
    struct Job {
        std::string key;
        Want want;  // fitted
        const ArtEntry* entry;
        const std::string* body;
        SDL_Surface* surface = nullptr;
        std::string error;
        bool prepared = false;  // painted already, by Prepare
        bool opaque = false;
        std::shared_ptr<const PackedPicture> packed;  // its pixels kept from before
    };
    std::vector<Job> jobs;
    for (const Want& w : wanted) {
        // Each job will pass through Keep and use one place of the limit, so the jobs gathered
        // count as already made.
        if (newThisFrame_ + static_cast<int>(jobs.size()) >= kNewPicturesPerFrame) break;
        if (w.width <= 0 || w.height <= 0) continue;
        const Want fitted = Fitted(w);
        std::string key = KeyOf(fitted);
        if (entries_.count(key) || ahead_.count(key) ||
            Moving(key_of(w.path, 0, 0, w.tint, fitted.quarterTurns), fitted.width, fitted.height) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            continue;
        const ArtEntry* entry = ArtCatalog::Find(w.path);
        const std::string* body = entry ? icons_.Body(entry->icon) : nullptr;
        if (!body) continue;
        // A prepared picture whose painting has not started is painted here with the rest.
        bool prepared = false;
        if (auto it = prepared_.find(key); it != prepared_.end()) {
            // Withdraw succeeds only for a job not yet started. Such an entry is erased and
            // painted below; otherwise the job is running or done and its result is collected
            // after the shared work.
            prepared = !paints_.Withdraw(it->second.job);
            if (!prepared) ErasePrepared(it);
        }
        std::shared_ptr<const PackedPicture> packed = prepared ? nullptr : FindPacked(key);
        jobs.push_back(
            {std::move(key), fitted, entry, body, nullptr, {}, prepared, false, std::move(packed)});
    }
    if (jobs.size() < 2) return;  // one picture is as quick made where it is asked for
    // Reads as (prepared or packed) ? 0 : 1, so only pictures that need painting are counted.
    for (const Job& j : jobs) framePaints_ += j.prepared || j.packed ? 0 : 1;
    const int viewBox = icons_.viewBoxSize();
    // Handed out one job at a time, as pictures differ in cost. Each thread writes only to its own
    // Job and leaves the cache's maps alone.
    workers.Run(
        0, static_cast<int>(jobs.size()),
        [&](int first, int last) {
            for (int i = first; i < last; ++i) {
                Job& j = jobs[static_cast<std::size_t>(i)];
                if (j.prepared) continue;
                if (j.packed && (j.surface = j.packed->Unpack())) {
                    j.opaque = true;
                    continue;
                }
                const Want& w = j.want;
                j.surface = Paint(*j.entry, *j.body, viewBox, w.width, w.height, w.tint, w.quarterTurns,
                                  j.error, bands_);
                j.opaque = j.surface && Opaque(j.surface);
            }
        },
        1);
    // Textures are made here, back on the calling thread, because SDL's renderer functions are not
    // meant for other threads.
    for (Job& j : jobs) {
        if (j.prepared) {
            Painted p;
            TakePrepared(j.key, p);
            j.surface = p.surface;
            j.error = std::move(p.error);
            j.opaque = p.opaque;
        }
        if (!j.error.empty()) Log::Warning(j.error);
        if (!j.surface) continue;
        const Want& w = j.want;
        Keep(j.key, w.path, UploadAndPack(j.key, j.surface, j.opaque), w.width, w.height, w.tint,
             w.quarterTurns);
    }
}

// With forTurning the picture should also carry its pixels. If Find returned one without them,
// they are added now, unless the renderer is to tint it or the frame's limit is used up; the plain
// picture is then returned.
SpriteCache::Picture SpriteCache::Get(const std::string& path, int width, int height, std::uint32_t tintRgb,
                                      int quarterTurns, bool forTurning) {
    Picture p = Find(path, width, height, tintRgb, quarterTurns, forTurning);
    if (!forTurning || !p.texture || p.turned || p.colorMod != 0xffffff ||
        newThisFrame_ >= kNewPicturesPerFrame)
        return p;
    for (auto& [key, e] : entries_)
        if (e.id == p.id) {
            KeepPixels(e);
            return PictureOf(&e);
        }
    return p;
}

// Paints the picture a second time with the entry's own size, tint and turns, which gives the
// pixels its texture was made from. On failure the entry is left as it was.
void SpriteCache::KeepPixels(Entry& e) {
    const ArtEntry* entry = ArtCatalog::Find(e.path);
    const std::string* body = entry ? icons_.Body(entry->icon) : nullptr;
    if (!body) return;
    std::string error;
    SDL_Surface* s =
        Paint(*entry, *body, icons_.viewBoxSize(), e.width, e.height, e.tint, e.quarterTurns, error, bands_);
    if (!s) return;
    ++framePaints_;
    auto turned = std::make_unique<TurnedPicture>();
    SDL_LockSurface(s);
    turned->Assign(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, true, bands_);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    KeepPixels(e, std::move(turned));
}

// The copy is added to the entry's bytes, so Drop later subtracts texture and copy together. It
// goes straight into shown_ too, which is right only for an entry already used this frame, as
// Touch will not count it again.
void SpriteCache::KeepPixels(Entry& e, std::unique_ptr<TurnedPicture> turned) {
    if (newThisFrame_ >= kNewPicturesPerFrame) return;
    ++newThisFrame_;
    e.bytes += turned->bytes();
    total_ += turned->bytes();
    shown_ += turned->bytes();
    e.turned = std::move(turned);
}

SpriteCache::Picture SpriteCache::Find(const std::string& path, int width, int height, std::uint32_t tintRgb,
                                       int quarterTurns, bool keepPixels) {
    if (width <= 0 || height <= 0) return {};
    width = std::min(width, kMaxSide);
    height = std::min(height, kMaxSide);
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    const std::string key = key_of(path, width, height, tintRgb, quarterTurns);
    if (Entry* hit = Lookup(key)) {
        // The result is not needed, but the size must be noted even on a hit, or a change on the
        // next frame would go unseen.
        Scaling(key_of(path, 0, 0, tintRgb, quarterTurns), width, height);
        return PictureOf(hit);
    }
    const std::string family = key_of(path, 0, 0, tintRgb, quarterTurns);
    // A picture painted for a held size is shown only once the picture rests there; its size is
    // noted, so that a move on the next frame counts as one.
    if (auto a = ahead_.find(key); a != ahead_.end()) {
        const bool held = a->second.held;
        // Pictures not painted for a held size are taken at once, moving or not.
        if (!(held && Moving(family, width, height)))
            if (Entry* made = TakeAhead(key)) {
                if (held) Scaling(family, width, height);
                return PictureOf(made);
            }
    }

    const ArtEntry* entry = ArtCatalog::Find(path);
    if (!entry) return {};
    const std::string* body = icons_.Body(entry->icon);
    if (!body) return {};
    if (Scaling(family, width, height)) {
        // Only large pictures are painted ahead for a held size; smaller ones are painted when
        // they come to rest.
        if (static_cast<long long>(width) * height >= kRestAheadPixels)
            PaintHeld(family, {path, width, height, tintRgb, quarterTurns});
        if (Entry* standIn = StandIn(family, path, width, height, tintRgb, quarterTurns)) {
            Touch(*standIn);
            return PictureOf(standIn);
        }
    }
    if (newThisFrame_ < kNewPicturesPerFrame)
        return PictureOf(Make(key, path, *entry, *body, width, height, tintRgb, quarterTurns, keepPixels));

    // A picture that grows, shrinks or changes colour every frame would be rasterised every frame.
    // Past the budget the nearest size of the same tint stands in (scaled by the renderer), or
    // else the untinted picture at this size, tinted by the renderer.
    Entry* nearest = nullptr;
    // Asked for 100x50, a 96x48 picture is 6 away and a 110x55 one 15, so the first is chosen.
    auto distance = [&](const Entry& e) { return std::abs(e.width - width) + std::abs(e.height - height); };
    for (auto& [k, e] : entries_)
        if (e.path == path && e.tint == tintRgb && e.quarterTurns == quarterTurns &&
            (!nearest || distance(e) < distance(*nearest)))
            nearest = &e;
    if (nearest) {
        Touch(*nearest);
        return PictureOf(nearest);
    }
    const std::string whiteKey = key_of(path, width, height, 0xffffff, quarterTurns);
    Entry* white = Lookup(whiteKey);
    // Made even past the limit, so a picture with no size to stand in still appears. One white
    // picture then serves other tints at this size.
    if (!white) white = Make(whiteKey, path, *entry, *body, width, height, 0xffffff, quarterTurns);
    return PictureOf(white, tintRgb);
}

// Answers whether the size is moving and notes it for this frame. Moving must be asked first,
// because the step below shifts the record it reads.
bool SpriteCache::Scaling(const std::string& family, int width, int height) {
    const bool scaling = Moving(family, width, height);
    Family& f = families_[family];
    // The family's first request in a frame: what was asked last frame becomes `before`, or
    // nothing if it was not asked then. With 100 asked on frame 10 and 104 on frames 11 and 12,
    // frame 12 finds {104} against {100} and sets changed to 11.
    if (f.frame != frame_) {
        std::vector<std::pair<int, int>> last =
            f.frame == frame_ - 1 ? std::move(f.now) : std::vector<std::pair<int, int>>{};
        if (last != f.before) f.changed = frame_ - 1;
        f.before = std::move(last);
        f.now.clear();
        f.frame = frame_;
    }
    const std::pair<int, int> size{width, height};
    // A list, since one picture may be drawn at several sizes in the same frame without that being
    // a movement.
    if (std::find(f.now.begin(), f.now.end(), size) == f.now.end()) f.now.push_back(size);
    return scaling;
}

// False for a family not asked for on the previous frame: with nothing to compare, a picture that
// has just appeared is made at its true size.
bool SpriteCache::Moving(const std::string& family, int width, int height) const {
    auto it = families_.find(family);
    if (it == families_.end()) return false;
    const Family& f = it->second;
    // If the family was already asked for this frame, Scaling has shifted the record and the last
    // frame's sizes are in `before`; otherwise they are still in `now`.
    const std::vector<std::pair<int, int>>* before = f.frame == frame_       ? &f.before
                                                     : f.frame == frame_ - 1 ? &f.now
                                                                             : nullptr;
    if (!before || before->empty()) return false;
    // Sizes of the frame before that differ from those of the frame before that are a change of
    // the frame before, though this frame's first ask has not noted it yet.
    const long long changed = f.frame == frame_ - 1 && f.now != f.before ? frame_ - 1 : f.changed;
    // At another size the frame before, or sizes changing a moment ago: it is on its way
    // somewhere (and may stop at a size for a frame or two).
    const std::pair<int, int> size{width, height};
    // With a change on frame 11 and kRestFrames of, say, 3, the size counts as moving up to frame
    // 14 and at rest from 15.
    return std::find(before->begin(), before->end(), size) == before->end() ||
           frame_ - changed <= kRestFrames;
}

// Starts painting at the exact size once it was asked for on two frames running, so the picture is
// ready when the movement ends. It must come after Scaling, which sets `before` for this frame.
void SpriteCache::PaintHeld(const std::string& family, const Want& w) {
    Family& f = families_[family];
    const std::pair<int, int> size{w.width, w.height};
    if (std::find(f.before.begin(), f.before.end(), size) == f.before.end()) return;
    const std::string key = key_of(w.path, w.width, w.height, w.tint, w.quarterTurns);
    if (f.resting == key || entries_.count(key)) return;
    // The size it held before is left: its picture goes once painted.
    if (auto old = ahead_.find(f.resting); old != ahead_.end() && old->second.held) {
        // Destroying a future from std::async waits for its thread, so an unwanted painting is set
        // aside and EndFrame collects it when done.
        dropped_.push_back(std::move(old->second.painted));
        ahead_.erase(old);
    }
    f.resting.clear();
    if (ahead_.count(key)) return;
    PaintAhead(w);
    // PaintAhead starts nothing when the artwork is missing, so the entry is looked up before it
    // is marked.
    if (auto a = ahead_.find(key); a != ahead_.end()) {
        a->second.held = true;
        f.resting = key;
    }
}

// Finds a kept picture to scale while the size moves, and starts a better one when none is close.
// Returns nullptr if no size of this path, tint and turn is kept, whereupon Find paints one.
SpriteCache::Entry* SpriteCache::StandIn(const std::string& family, const std::string& path, int width,
                                         int height, std::uint32_t tint, int quarterTurns) {
    Family& f = families_[family];
    if (!f.painting.empty()) {
        auto it = ahead_.find(f.painting);
        if (it == ahead_.end()) {
            f.painting.clear();
        } else if (takeWhenReady_
                       ? it->second.painted.wait_for(std::chrono::seconds(0)) != std::future_status::timeout
                       : frame_ - it->second.started >= kAheadFrames) {
            const std::string key = f.painting;
            f.painting.clear();
            TakeAhead(key);
        } else {
            // Renewed so that EndFrame does not discard the painting while it is being waited for.
            it->second.asked = frame_;
        }
    }
    // The smallest picture at or above the asked size, else the largest below it.
    Entry* above = nullptr;
    Entry* below = nullptr;
    for (auto& [k, e] : entries_) {
        if (e.path != path || e.tint != tint || e.quarterTurns != quarterTurns) continue;
        if (e.width >= width && e.height >= height) {
            if (!above || e.width < above->width) above = &e;
        } else if (!below || e.width > below->width) {
            below = &e;
        }
    }
    if (!below && !above) return nullptr;
    // Good enough while it moves: at most one step above the asked size.
    const double step = std::exp2(1.0 / kSizeSteps);
    const bool close = above && above->width <= std::ceil(width * step) + 1;
    if (!close && f.painting.empty()) {
        const int big = std::max(width, height);
        // Rounds the longer side up to the next rung and scales both sides alike. Were kSizeSteps
        // 4, 100x50 gives log2(100) * 4 = 26.6, rounded up to 27, and 2^(27/4) = 107.6, so 108x54
        // is painted.
        const double k = std::exp2(std::ceil(std::log2(static_cast<double>(big)) * kSizeSteps) / kSizeSteps) /
                         static_cast<double>(big);
        const int qw = std::min(kMaxSide, std::max(1, static_cast<int>(std::lround(width * k))));
        const int qh = std::min(kMaxSide, std::max(1, static_cast<int>(std::lround(height * k))));
        const std::string key = key_of(path, qw, qh, tint, quarterTurns);
        if (!entries_.count(key)) {
            PaintAhead({path, qw, qh, tint, quarterTurns});
            if (ahead_.count(key)) f.painting = key;
        }
    }
    return above ? above : below;
}

namespace {

// The rasteriser's pixels of `svg` at `width` x `height` (in its own byte order); nullptr and the
// reason when it cannot draw them.
SDL_Surface* rasterise(const std::string& svg, const ArtEntry& entry, int width, int height,
                       std::string& error) {
    // SDL reads the text in place without copying, so `svg` must live until loading is done. The
    // loader does not close the stream, which is why it is closed here.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) error = "Cannot rasterise icon " + entry.icon + ": " + IMG_GetError();
    return raw;
}

// Bakes the tint into rows [first, last) of `surface` once, instead of modulating on every copy.
void bake_tint(SDL_Surface* surface, int first, int last, std::uint32_t tint) {
    if (tint == 0xffffff) return;
    const std::uint32_t tr = (tint >> 16) & 0xff, tg = (tint >> 8) & 0xff, tb = tint & 0xff;
    for (int y = first; y < last; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = row[x];
            // A channel of 200 under a tint of 128 becomes 25600 / 255 = 100. A tint of 255 leaves
            // a channel unchanged, and alpha is kept.
            const std::uint32_t r = ((p >> 16) & 0xff) * tr / 255, g = ((p >> 8) & 0xff) * tg / 255,
                                b = (p & 0xff) * tb / 255;
            row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

int SpriteCache::BandThreads() {
#ifdef __EMSCRIPTEN__
    return 1;  // never started: the caller paints every band
#else
    const unsigned cores = std::thread::hardware_concurrency();
    // One core is left for the caller: 4 cores give 3, 16 give the maximum of 7. The count may be
    // reported as 0 when unknown, which gives 1.
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 7u));
#endif
}

// Works only from its arguments, so helper threads can call it. The caller owns the ARGB8888
// surface returned, with the tint baked in; nullptr means failure.
SDL_Surface* SpriteCache::Paint(const ArtEntry& entry, const std::string& body, int viewBox, int width,
                                int height, std::uint32_t tint, int quarterTurns, std::string& error,
                                HelperQueue& bands) {
    const bool swapped = quarterTurns % 2 != 0;
    // Turned by one or three quarters, a 300x200 picture is drawn in a document 200 wide and 300
    // high.
    const int docW = swapped ? height : width, docH = swapped ? width : height;
    if (static_cast<long long>(docW) * docH < kBandFromPixels || docH <= kBandRows) {
        const std::string svg = IconSet::ComposeSvg(entry, body, viewBox, width, height, quarterTurns);
        SDL_Surface* raw = rasterise(svg, entry, docW, docH, error);
        if (!raw) return nullptr;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!surface) return nullptr;
        SDL_LockSurface(surface);
        bake_tint(surface, 0, surface->h, tint);
        SDL_UnlockSurface(surface);
        return surface;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, docW, docH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = "Cannot rasterise icon " + entry.icon + ": " + SDL_GetError();
        return nullptr;
    }
    // Each band is drawn on its own and put in its rows.
    const int count = (docH + kBandRows - 1) / kBandRows;
    // One slot per band, so that threads never write the same string. The index top / kBandRows
    // relies on bands starting at multiples of kBandRows.
    std::vector<std::string> errors(static_cast<std::size_t>(count));
    bands.Share(0, docH, kBandRows, [&](int top, int bottom) {
        const int rows = bottom - top;
        std::string& bandError = errors[static_cast<std::size_t>(top / kBandRows)];
        const std::string svg =
            IconSet::ComposeSvg(entry, body, viewBox, width, height, quarterTurns, top, rows);
        SDL_Surface* raw = rasterise(svg, entry, docW, rows, bandError);
        if (!raw) return;
        auto* into = static_cast<std::uint8_t*>(surface->pixels) + top * surface->pitch;
        // Converts straight into the band's rows of the shared surface; bands do not overlap, so
        // no lock is needed.
        if (SDL_ConvertPixels(docW, rows, raw->format->format, raw->pixels, raw->pitch,
                              SDL_PIXELFORMAT_ARGB8888, into, surface->pitch) != 0)
            bandError = "Cannot rasterise icon " + entry.icon + ": " + SDL_GetError();
        SDL_FreeSurface(raw);
        bake_tint(surface, top, bottom, tint);
    });
    // Looked through from the top, so the reported error does not depend on which thread failed
    // first. One failed band discards the whole picture.
    for (const std::string& e : errors)
        if (!e.empty()) {
            error = e;
            SDL_FreeSurface(surface);
            return nullptr;
        }
    return surface;
}

// Stops at the first pixel whose alpha is below 255, so only opaque pictures cost a full scan.
// Expects ARGB8888.
bool SpriteCache::Opaque(SDL_Surface* surface) {
    bool opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// For callers that do not yet know whether the picture is opaque, such as TakeAhead.
SDL_Texture* SpriteCache::Upload(SDL_Surface* surface) {
    return Upload(surface, Opaque(surface));
}

// Frees the surface even when no texture could be made, so callers must not use it afterwards.
SDL_Texture* SpriteCache::Upload(SDL_Surface* surface, bool opaque) {
    // A picture without a single see-through pixel (a full-screen backdrop) is copied, not blended:
    // blending costs the software renderer per pixel. Its blend mode marks it.
    SDL_Texture* texture = UploadPicture(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

// Only the textures go. Packed copies and paintings under way stay, so a picture wanted again may
// be had without painting. Clearing hidden_ first keeps Drop from queueing them anew.
void SpriteCache::DropKept() {
    hidden_.clear();  // the last scene's hidden screens are not painted again either
    while (!entries_.empty()) Drop(entries_.begin());
}

void SpriteCache::EndFrame() {
    // Past the budget the pictures least lately drawn go, never those of this frame.
    const std::size_t budget = std::max(kFloorBytes, kBudgetTimes * shown_);
    if (total_ > budget) {
        // Keys are copied because Drop changes the map. Sorting by frame and then key makes the
        // order the same on each run.
        std::vector<std::pair<long long, std::string>> old;
        for (const auto& [key, e] : entries_)
            if (e.lastUsed != frame_) old.emplace_back(e.lastUsed, key);
        std::sort(old.begin(), old.end());
        for (std::size_t i = 0; i < old.size() && total_ > budget; ++i) Drop(entries_.find(old[i].second));
    }
    // Set before the wants below are prepared, since Prepare measures its budget by it. TakePacked
    // also comes first, so those jobs can use copies that have just been packed.
    lastShown_ = shown_;
    shown_ = 0;
    TakePacked();
    for (const Want& w : again_) Prepare(w, true);
    again_.clear();
    // A family asked for this frame or the one before is kept, as Moving compares neighbouring
    // frames. An older one stays only while its painting is in ahead_.
    for (auto it = families_.begin(); it != families_.end();)
        it = frame_ - it->second.frame > 1 && !ahead_.count(it->second.painting) ? families_.erase(it)
                                                                                 : std::next(it);
    // From here on ages are measured against the new frame, and the limit on new pictures starts
    // afresh.
    ++frame_;
    newThisFrame_ = 0;
    for (auto it = dropped_.begin(); it != dropped_.end();) {
        const std::future_status status = it->wait_for(std::chrono::seconds(0));
        if (status == std::future_status::timeout) {
            ++it;
            continue;
        }
        // A deferred painting is erased without calling get(), which would paint it only to throw
        // it away.
        if (status == std::future_status::ready)
            if (SDL_Surface* s = it->get().surface) SDL_FreeSurface(s);
        it = dropped_.erase(it);
    }
    // A picture painted ahead that no frame asked for in a while goes.
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (frame_ - it->second.asked > kKeepFrames) {
            if (SDL_Surface* s = it->second.painted.get().surface) SDL_FreeSurface(s);
            it = ahead_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        if (frame_ - it->second.asked > kKeepFrames) {
            Forget(it->second);
            it = ErasePrepared(it);
        } else {
            ++it;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Fetched first because Drop erases the current entry; erasing from an unordered_map
        // leaves other iterators valid. Hidden pictures dropped here are prepared again at the end
        // of the next frame.
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kKeepFrames) Drop(it);
        it = next;
    }
}

}  // namespace platform

#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/HelperQueue.h"
#include "platform/sdl/IconSet.h"
#include "platform/sdl/PackedPicture.h"
#include "platform/sdl/TurnedPicture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
struct ArtEntry;
}

namespace platform {

class RowWorkers;

// Sprite pictures rasterised from the icon set at the size and tint they are drawn, so the
// software renderer copies them without scaling or colour modulation. Pictures unused for a
// while are dropped; a frame rasterises only a few new pictures and scales a near one otherwise.
class SpriteCache {
  public:
    static constexpr int kNewPicturesPerFrame = 8;
    static constexpr int kKeepFrames = 240;
    static constexpr int kMaxSide = 4096;
    // A picture whose size changed since the frame before (it grows or shrinks) is not rasterised
    // at each size on the frame: a picture of it at another size stands in, scaled, while one at
    // the nearest of a few sizes (kSizeSteps a doubling, at or above the asked one) is painted on
    // a helper thread. At rest it is rasterised at its own size again.
    static constexpr int kSizeSteps = 6;
    // Frames a picture keeps its size before it counts as at rest.
    static constexpr int kRestFrames = 6;
    // A stand-in's better picture, painted ahead, is taken this many frames after it was started
    // (waiting for it if need be), so the same frames show the same pictures every run; or, with
    // TakePaintsWhenReady, on the first frame it is ready, never waiting (a game on the real clock).
    static constexpr int kAheadFrames = 4;
    // A large picture that keeps its size for a frame while it still counts as moving (it may be
    // settling) is painted at that size on a helper thread, so the frame it comes to rest only
    // uploads it (waiting for it if need be). Smaller pictures are painted where they rest.
    static constexpr long long kRestAheadPixels = 256 * 256;
    void TakePaintsWhenReady(bool on) { takeWhenReady_ = on; }
    // A picture of at least kBandFromPixels is painted in bands of kBandRows rows, several at once:
    // the rasteriser walks every row of a picture for each of its shapes, so a whole-screen
    // backdrop takes a fraction of the time on a few cores. The bands depend on the picture's size
    // only, so it comes out the same on every device, however many threads paint it.
    static constexpr int kBandRows = 128;
    static constexpr long long kBandFromPixels = 512 * 512;
    // Pictures are kept to this many times the bytes of those on screen (and at least kFloorBytes):
    // the cache follows what is shown, and a scene's pictures go once another is up.
    static constexpr std::size_t kBudgetTimes = 2;
    static constexpr std::size_t kFloorBytes = std::size_t{16} << 20;
    // Pictures of screens not shown yet are painted ahead only while the cache holds less than
    // this in all (kept and painted ahead): painting ahead never grows a scene's pictures past it.
    static constexpr std::size_t kHiddenRoomBytes = std::size_t{11} << 20;
    // A large picture without a see-through pixel (a scene's backdrop) is also kept packed, when it
    // packs to a small part of its bytes, within kPackedBytes for all of them: once dropped (its
    // scene gone), the scene's next first frame unpacks it instead of painting it again.
    static constexpr std::size_t kPackFromBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPackedBytes = std::size_t{2} << 20;

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    IconSet& icons() { return icons_; }
    const IconSet& icons() const { return icons_; }

    // A texture to draw, the colour modulation it still needs (white when the tint is baked in),
    // its serial (a texture never changes once made) and its size in pixels.
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::uint32_t colorMod = 0xffffff;
        std::uint64_t id = 0;
        int width = 0, height = 0;
        bool opaque = false;  // no clear pixel anywhere: it may be copied rather than blended
        const TurnedPicture* turned = nullptr;  // its pixels for the renderer's own turn, when asked
    };

    // The picture for `path` at `width` x `height` pixels tinted by the RGB of `tint` (alpha is
    // left to the caller), turned counter-clockwise by `quarterTurns` quarters (a board at rest
    // after a turn is copied, not rotated, every frame). A null texture when the path has no art
    // entry or icon.
    // With `forTurning` the picture also keeps its pixels to be turned by the renderer itself
    // (within the frame's budget of new pictures; else Picture::turned stays null this frame).
    Picture Get(const std::string& path, int width, int height, std::uint32_t tintRgb, int quarterTurns = 0,
                bool forTurning = false);

    // A picture a frame will ask for, as Get takes it.
    struct Want {
        std::string path;
        int width = 0, height = 0;
        std::uint32_t tint = 0xffffff;
        int quarterTurns = 0;
    };
    // Makes those of `wanted` not made yet that Get would make this frame (in order, within the
    // frame's budget), several at once on `workers`: a frame that needs many new pictures (a scene
    // coming up) waits for the longest of them, not their sum. The pictures are the ones Get makes.
    void MakeAhead(const std::vector<Want>& wanted, RowWorkers& workers);
    // Starts painting `want` on a helper thread now, for a frame to come: when that frame asks for
    // it, only its upload is left to do.
    void PaintAhead(const Want& want);
    // Queues `want` to be painted on a helper thread for a screen that is built but not shown yet
    // (a hidden panel, a scene coming up), within the memory budget. The frame that first makes
    // the picture takes it instead of painting it (waiting for it if it is being painted, painting
    // it there if its turn has not come), so the same frames show the same pictures as without; a
    // picture no frame makes (nor asks to prepare again) goes after kKeepFrames. False when it is
    // not taken up (made already, being painted, or past the budget).
    bool Prepare(const Want& want);
    // Prepares the pictures of `hidden` in order (the likeliest first) while the budget lasts, and
    // lets go of those the list before asked for that this one does not (shown by now, or gone).
    void PrepareHidden(const std::vector<Want>& hidden);
    // Returns once every prepared picture is painted (those whose turn has not come are painted here).
    void FinishPrepared();
    int preparedCount() const { return static_cast<int>(prepared_.size()); }
    std::size_t preparedBytes() const { return preparedBytes_; }
    void EndFrame();
    // Drops the pictures kept for the frames so far (another scene comes up: the last one's pictures
    // would only sit beside its own); large opaque ones stay packed, pictures painted ahead stay.
    void DropKept();
    void Clear();
    // Drops every picture and makes the next ones for `renderer` (a new window surface).
    void Reset(SDL_Renderer* renderer);

    int size() const { return static_cast<int>(entries_.size()); }
    // Pictures being painted ahead on helper threads, not yet taken.
    int paintingAhead() const { return static_cast<int>(ahead_.size()); }
    // Bytes of all pictures kept, and of those the frame so far has drawn.
    std::size_t bytes() const { return total_; }
    int rasterisedCount() const { return rasterised_; }
    // Pictures painted by the frames themselves (on the frame's thread or its row workers), not
    // ahead of them.
    int framePaints() const { return framePaints_; }
    // Returns once every large picture being packed is packed and kept.
    void FinishPacking();
    // Large pictures kept packed, and their bytes.
    int packedCount() const { return static_cast<int>(packed_.size()); }
    std::size_t packedBytes() const { return packedBytes_; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t id = 0;
        bool opaque = false;
        std::string path;
        std::uint32_t tint = 0;
        int width = 0, height = 0;
        int quarterTurns = 0;
        long long lastUsed = 0;
        std::size_t bytes = 0;
        std::unique_ptr<TurnedPicture> turned;
    };
    // Gives the entry its pixels for turning (painting the picture once more).
    void KeepPixels(Entry& e);
    // Gives the entry `turned`, the pixels it was made from, within the frame's budget of new pictures.
    void KeepPixels(Entry& e, std::unique_ptr<TurnedPicture> turned);
    // Marks an entry as drawn this frame.
    void Touch(Entry& e);
    void Drop(std::unordered_map<std::string, Entry>::iterator it);
    static Picture PictureOf(const Entry* e, std::uint32_t colorMod = 0xffffff);
    // With `keepPixels` a picture made here also keeps its pixels for turning, as KeepPixels gives them.
    Picture Find(const std::string& path, int width, int height, std::uint32_t tintRgb, int quarterTurns,
                 bool keepPixels = false);
    // The sizes a picture of `family` was asked at this frame and the one before.
    struct Family {
        std::vector<std::pair<int, int>> now, before;
        long long frame = 0;
        long long changed = -1000;  // the last frame its sizes changed
        std::string painting;       // the key of its picture being painted ahead, if any
        std::string resting;        // the key of its picture at a held size being painted ahead
    };
    // Whether the picture of `family` at this size is in the middle of growing or shrinking;
    // notes the size asked.
    bool Scaling(const std::string& family, int width, int height);
    bool Moving(const std::string& family, int width, int height) const;
    // Starts painting the picture of `family` at this size ahead when it was asked at this size
    // the frame before too (it may come to rest here), replacing the one of another size.
    void PaintHeld(const std::string& family, const Want& want);
    // A picture of the family standing in while it scales: painted-ahead ones that are ready are
    // taken first, and the next step's painting is started. Null when there is none.
    Entry* StandIn(const std::string& family, const std::string& path, int width, int height,
                   std::uint32_t tint, int quarterTurns);
    Entry* Lookup(const std::string& key);
    // The pictures painted or being painted by Prepare, and what they will come out as.
    struct Painted;
    // Takes the prepared picture of `key` (waiting for it); false when there is none.
    bool TakePrepared(const std::string& key, Painted& out);
    Entry* Make(const std::string& key, const std::string& path, const engine::ArtEntry& entry,
                const std::string& body, int width, int height, std::uint32_t tint, int quarterTurns,
                bool keepPixels = false);
    // The picture's pixels, tinted (any thread); nullptr and the reason when it cannot be made.
    // A large picture's bands are painted on `bands` and by the caller.
    static SDL_Surface* Paint(const engine::ArtEntry& entry, const std::string& body, int viewBox, int width,
                              int height, std::uint32_t tint, int quarterTurns, std::string& error,
                              HelperQueue& bands);
    // Whether no pixel of `surface` is see-through (any thread).
    static bool Opaque(SDL_Surface* surface);
    // The texture of painted pixels (the renderer's thread); frees the surface.
    SDL_Texture* Upload(SDL_Surface* surface);
    SDL_Texture* Upload(SDL_Surface* surface, bool opaque);
    Entry* Keep(const std::string& key, const std::string& path, SDL_Texture* texture, int width, int height,
                std::uint32_t tint, int quarterTurns);

    // A picture being painted ahead, and what it will come out as.
    struct Painted {
        SDL_Surface* surface = nullptr;
        std::string error;
        bool opaque = false;  // known only for prepared pictures
    };
    // The texture of a picture made (freeing the surface); a large opaque one is also packed, on
    // the helper thread, and kept packed once done.
    SDL_Texture* UploadAndPack(const std::string& key, SDL_Surface* surface, bool opaque);
    struct Packing {
        std::string key;
        std::shared_ptr<std::shared_ptr<const PackedPicture>> out;
        HelperQueue::Ticket job;
    };
    std::vector<Packing> packing_;
    // Keeps the pictures packed by now.
    void TakePacked();

    // The packed pixels of `key`, or null.
    std::shared_ptr<const PackedPicture> FindPacked(const std::string& key);
    // Keeps the packed pixels of a picture made, within kPackedBytes (the least lately made go).
    void KeepPacked(const std::string& key, std::shared_ptr<const PackedPicture> packed);
    struct Packed {
        std::shared_ptr<const PackedPicture> picture;
        long long used = 0;
    };
    std::unordered_map<std::string, Packed> packed_;
    std::size_t packedBytes_ = 0;
    struct Ahead {
        Want want;
        std::future<Painted> painted;
        long long asked = 0;
        long long started = 0;
        bool held = false;  // painted for the size it may rest at: not taken while it moves
    };
    // A wanted picture as the cache makes it: no side past kMaxSide, its quarter turns in 0..3.
    static Want Fitted(const Want& w);
    static std::string KeyOf(const Want& fitted);
    // The painted-ahead picture of `key`, uploaded and kept (nullptr when there is none).
    Entry* TakeAhead(const std::string& key);
    void DropAhead();

    SDL_Renderer* renderer_;
    IconSet icons_;
    // The bands of large pictures being painted (by any thread: the frame's, the helpers'); made
    // before the threads that paint, so it outlasts them.
    static int BandThreads();
    HelperQueue bands_{BandThreads()};
    std::unordered_map<std::string, Ahead> ahead_;
    std::vector<std::future<Painted>> dropped_;  // held sizes given up, freed once painted
    struct Prepared {
        Want want;
        long long asked = 0;
        std::shared_ptr<Painted> painted;
        HelperQueue::Ticket job;
        bool hidden = false;  // asked for by PrepareHidden
    };
    bool Prepare(const Want& want, bool hidden);
    // Lets a prepared picture go, painted or not.
    void Forget(Prepared& p);
    std::unordered_map<std::string, Prepared> prepared_;
    // Takes a prepared picture off the list (and its bytes off preparedBytes_); the next one.
    std::unordered_map<std::string, Prepared>::iterator ErasePrepared(
        std::unordered_map<std::string, Prepared>::iterator it);
    std::size_t preparedBytes_ = 0;
    std::size_t lastShown_ = 0;                     // bytes of the pictures the last frame drew
    std::unordered_map<std::string, Want> hidden_;  // the last list PrepareHidden was given
    std::vector<Want> again_;                       // pictures of it dropped this frame, to be prepared again
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Family> families_;
    long long frame_ = 0;
    std::size_t total_ = 0, shown_ = 0;
    int newThisFrame_ = 0;
    int rasterised_ = 0;
    int framePaints_ = 0;
    bool takeWhenReady_ = false;
    // The prepared pictures' painting (it reads icons_), on two threads: a whole-screen backdrop
    // of the screen going does not hold up the next screen's first pictures.
    static constexpr int kPaintThreads = 2;
    HelperQueue paints_{kPaintThreads};
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"

namespace app {

// One recorded game, enough to play it again exactly: the game's version, the seed, the starting
// scene and window, the data folder's files as they were at the start, and every frame with its
// duration, its screen size and the pointer events (wheel turns and Back key presses too) the
// engine received in it.
//
// The file is text, one item a line ('#' starts a comment):
//   murkdelve-replay 1
//   version 0.1.0
//   seed 42
//   scene Game                      (only when the game was started in a named scene)
//   developer                       (only when the menu offered the developer panel)
//   window 540 960                  (the window asked for, in window points)
//   screen 540 960                  (the screen in pixels when the game started)
//   file bc.dat 1204 AAEAAAD/////...  (name, size in bytes, base64; one per file present)
//   frame 0 0.016666668             (frame number, seconds)
//   pointer 0 down 0 270.5 480      (frame, down|move|up|touch-down|touch-move|touch-up, id, x, y)
//   pointer 3 wheel 0 270 480 0 -1  (a wheel also gives its turn, x and y)
//   back 5                          (the Back key went down, in its place among the pointer lines)
//   resize 7 1080 1920              (the screen in pixels from this frame on)
//   close 599                       (the window was closed in this frame)
//   load 12 0.375                   (how far a scene's load step made elsewhere had come, as this
//                                    frame took it: its sounds being made on helper threads)
//   end 600                         (the number of frames; missing when the game did not end)
// Pointer positions are screen pixels (origin top-left); numbers are written so that reading
// them back gives the same float.
class Replay {
  public:
    static constexpr int kFormat = 1;
    // The data folder's files the game reads; no other name may appear in a replay.
    static const std::vector<std::string>& StartFileNames();

    struct File {
        std::string name;
        std::string bytes;
    };
    struct Frame {
        float delta = 0;
        std::optional<std::pair<int, int>> resize;  // the screen from this frame on
        std::vector<engine::RawPointerEvent> events;
        bool closed = false;  // the player closed the window in this frame
        // How far a load step under way elsewhere had come at the frame's end, as the game took it.
        std::optional<float> loadPart;
    };

    std::string version;
    std::uint64_t seed = 0;
    std::string scene;
    bool developer = false;
    int windowWidth = 540, windowHeight = 960;
    int screenWidth = 540, screenHeight = 960;
    std::vector<File> files;
    std::vector<Frame> frames;
    bool ended = false;  // the file had its end line

    struct Parsed;
    // The replay in `text`, or the one-line reason it was refused ("line 12: ...").
    static Parsed Parse(const std::string& text);

    // The lines up to the first frame.
    std::string HeaderText() const;
    // The lines of frame `index`.
    static std::string FrameText(std::size_t index, const Frame& frame);
    // The line of how far frame `index` saw a load step come (written as the frame ends).
    static std::string LoadText(std::size_t index, float part);
    static std::string EndText(std::size_t frameCount);
    // The whole file.
    std::string Text() const;

    // Game seconds of the first `count` frames, added as the frame loop adds them.
    double SecondsOf(std::size_t count) const;

    // The start files present in a data folder.
    static std::vector<File> ReadStartFiles(const std::string& dataFolder);
    // Writes the start files into a data folder that holds nothing yet (but the lock on it), so a replay
    // never overwrites a profile. Empty on success, else why not.
    static std::string WriteStartFiles(const std::string& dataFolder, const std::vector<File>& files);
};

struct Replay::Parsed {
    Replay replay;
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace app

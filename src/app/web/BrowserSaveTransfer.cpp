/*
 * Moves the save between the game's data folder and the player's own files through the browser.
 * Export is done within one call, but an import spans many frames: Import opens the picker and
 * returns, the page's script later copies the chosen file and sets a mark, and TakePicked, called
 * each frame, finds the mark, checks the file and either replaces the save and reloads the page or
 * reports a refusal. The mark is the only signal between the script and the C++ code.
 */
#include "app/web/BrowserSaveTransfer.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFile.h"

namespace {

// Where the page puts the file picked, outside the kept folder.
constexpr const char* kPicked = "/tmp/murkdelve-picked-save";

// The bytes as a download named bc.dat.
EM_JS(void, offer_download, (const unsigned char* bytes, int size), {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {
        type:
            'application/octet-stream'
    });
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = 'bc.dat';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(url); }, 60000);
});

// The browser's file picker; the file chosen is copied to `path` and marked as picked.
EM_JS(void, pick_file, (const char* path), {
    var target = UTF8ToString(path);
    var input = document.createElement('input');
    input.type = 'file';
    input.onchange = function() {
        var file = input.files && input.files[0];
        // Without a chosen file no mark is set, so TakePicked has nothing to do and the refusal
        // callback is not called.
        if (!file) return;
        file.arrayBuffer().then(function(buffer) {
            // The file is written before the mark is set, since TakePicked reads the file as soon
            // as it sees the mark.
            FS.writeFile(target, new Uint8Array(buffer));
            Module['savePicked'] = true;
        });
    };
    input.click();
});

// Clears the mark as it reports it, so one picked file is handled once.
EM_JS(int, take_picked_mark, (), {
    if (!Module['savePicked']) return 0;
    Module['savePicked'] = false;
    return 1;
});

// The page starts again on the save just taken, once it is in the browser's storage.
EM_JS(void, restart_when_kept, (), {
    FS.syncfs(
        false, function(error) {
            // The reload waits for this callback, because the page starts from what the browser's
            // storage holds. It happens after an error too, with the reason left in the console.
            if (error) console.error('murkdelve: the imported save could not be kept: ' + error);
            location.reload();
        });
});

// ok tells only whether the file could be opened: an empty file gives ok and an empty string,
// which is why Export tests both.
std::string read_all(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

}  // namespace

namespace app {

std::string BrowserSaveTransfer::Export() {
    bool ok = false;
    const std::string bytes = read_all(dataFolder_ + "/bc.dat", ok);
    if (!ok || bytes.empty()) return "Nothing is saved yet";
    // The script copies the bytes with slice during this call, so the string may go when Export
    // returns. An empty result means the download was offered.
    offer_download(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return {};
}

void BrowserSaveTransfer::Import(std::function<void(const std::string& reason)> refused) {
    refused_ = std::move(refused);
    // Remembers the scene's number, so that TakePicked can tell whether the view that asked is
    // still there.
    askedIn_ = scene_;
    pick_file(kPicked);
}

std::string BrowserSaveTransfer::Refusal(const std::string& reason) {
    std::printf("save refused: %s\n", reason.c_str());
    std::fflush(stdout);
    return "Not a save this game can read: your save is kept";
}

void BrowserSaveTransfer::TakePicked() {
    if (!take_picked_mark()) return;
    game::PlayerData record;
    // The record serves only as a check and is dropped afterwards. What gets kept is the picked
    // file's bytes as they are, not the record written out again.
    const game::SaveFile::Result read = game::SaveFile::Read(kPicked, record);
    bool ok = false;
    const std::string bytes = read_all(kPicked, ok);
    std::error_code ec;
    // Removed once both reads are done, whatever they found; the error code keeps a failed removal
    // from throwing.
    std::filesystem::remove(kPicked, ec);
    std::string why;
    // The save is written in the condition of the last branch, so it is reached only when both
    // reads succeeded, and why stays empty only when the write succeeded too.
    if (!read.ok()) {
        // The reader names the file first; the log keeps the reason alone.
        std::string reason = read.message.empty() ? "unreadable" : read.message;
        const std::string prefix = std::string(kPicked) + ": ";
        if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
        why = Refusal(reason);
    } else if (!ok) {
        why = Refusal("unreadable");
    } else if (const std::string error = engine::AtomicFile::Write(dataFolder_ + "/bc.dat", bytes);
               !error.empty())
        why = "The save could not be kept (" + error + ")";
    if (why.empty()) {
        std::printf("save imported: %zu bytes\n", bytes.size());
        std::fflush(stdout);
        restart_when_kept();
        return;
    }
    // An import asked for in scene 3 and refused in scene 4 stays silent here, since the callback
    // may belong to a view that is gone.
    if (refused_ && askedIn_ == scene_) refused_(why);
}

}  // namespace app

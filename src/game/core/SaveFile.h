#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/PlayerData.h"

namespace game {

// bc.dat: one PlayerData record in the MS-NRBF binary format.
class SaveFile {
  public:
    enum class Status { Ok, Missing, Damaged, IoError };
    struct Result {
        Status status = Status::Ok;
        std::string message;  // what went wrong, for the log; empty when Ok
        bool ok() const { return status == Status::Ok; }
    };

    // Reads the record at `path`. Missing: no file. Damaged: the file is there but is not a
    // PlayerData record of the expected shape (message names the byte offset).
    static Result Read(const std::string& path, PlayerData& out);
    // Writes atomically: a temporary file beside `path`, flushed, then renamed over it, so a
    // crash or a full disk never leaves a broken or empty file.
    static Result Write(const std::string& path, const PlayerData& data);

    static std::vector<std::uint8_t> Serialize(const PlayerData& data);
    static Result Deserialize(const std::vector<std::uint8_t>& bytes, PlayerData& out);
};

}  // namespace game

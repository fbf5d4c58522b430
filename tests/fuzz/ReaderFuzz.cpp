// libFuzzer target: any bytes go through the record reader and the profile mapping. Besides not
// crashing, whatever is accepted must survive being written again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/core/SaveFile.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);

    nrbf::ReadResult r = nrbf::Reader::Read(bytes);
    if (r.ok) {
        // A graph we accepted is one we can write, and what we write we read again.
        std::vector<std::uint8_t> again = nrbf::Writer::Write(r.document);
        nrbf::ReadResult r2 = nrbf::Reader::Read(again);
        if (!r2.ok) std::abort();
        if (nrbf::Writer::Write(r2.document) != again) std::abort();
    } else if (r.error.empty() || r.errorOffset > size) {
        std::abort();
    }

    game::PlayerData profile;
    game::SaveFile::Result s = game::SaveFile::Deserialize(bytes, profile);
    if (s.ok()) {
        game::PlayerData back;
        if (!game::SaveFile::Deserialize(game::SaveFile::Serialize(profile), back).ok() || !(back == profile))
            std::abort();
    } else if (s.status != game::SaveFile::Status::Damaged || s.message.empty()) {
        std::abort();
    }
    return 0;
}

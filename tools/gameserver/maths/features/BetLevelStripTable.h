#pragma once
// The strip table of a machine whose reels change with the bet level, on the server: entry 2 x level + set holds
// bet level `level`'s normal (set 0) or free-spin (set 1) strips, one per reel; level 0 is the definition's reels,
// levels 1 to levels - 1 its bet strip sets (<BetStripSet Type="k">). A missing free-spin strip plays the normal one.
// Bet steps above the last level play the last level's strips. The room reply lists the table's sets in order,
// which is the client's strip table. Immutable once read; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ProtoMessages.h"

namespace slotmaths {

class BetLevelStripTable {
public:
    using Strips = std::vector<std::vector<std::int32_t>>;

    // Throws DefinitionError naming `machine` when a set names a level outside 1 to levels - 1 or a level lacks one
    // strip per reel.
    BetLevelStripTable(std::string_view definitionText, std::int32_t levels, const std::string& machine);

    std::int32_t LevelOf(std::int32_t betIndex) const;
    const Strips& LevelStrips(std::int32_t betIndex, bool free) const;
    // The table's sets appended to the room reply's strip_info.
    void WriteRoom(ProtoMessage::JoinRoomResp& reply) const;

private:
    std::int32_t levels_;
    std::vector<Strips> table_;
};

}  // namespace slotmaths

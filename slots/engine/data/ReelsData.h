#pragma once
// The reels of a machine definition: positions and rows. The strips that decide results are the definition's
// (SlotData::Definition, slotdef::Definition::Reel).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

class ReelData : public XmlRecord<ReelData> {
public:
    static constexpr std::string_view XmlClassName = "ReelData";

    // The reel's position in the reel area; Y is the height of the bottom row of the window.
    float X = 0.0f;
    float Y = 0.0f;
    // The reel's number of rows; the same as the definition's.
    std::int32_t Count = 0;
    // A third strip (symbol ids separated by ".", top to bottom) read by some machines; the room's third strip
    // replaces it.
    std::string ValueFreeSpinExtra;

    static std::vector<SerializerField> Describe();
};

class ReelsData : public XmlRecord<ReelsData> {
public:
    static constexpr std::string_view XmlClassName = "ReelsData";

    // The distance between two cells of a reel.
    float SymbolHeight = 0.0f;
    // The reels without scatter anticipation: a reel is named when its index text occurs anywhere in it.
    std::string NoScaterReel;
    // The reels, in play order.
    std::optional<std::vector<std::shared_ptr<::ReelData>>> ReelData;

    static std::vector<SerializerField> Describe();
};

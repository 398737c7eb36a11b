#pragma once
// The gift symbol rules of a machine definition.

#include <string>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

class GiftSymbolsData : public XmlRecord<GiftSymbolsData> {
public:
    static constexpr std::string_view XmlClassName = "GiftSymbolsData";

    // The machine has gift symbols.
    bool Gift = false;
    // The gift symbol ids, each between two points (".7.8."): an id counts when "." + id + "." occurs.
    std::string Id;
    // The reels on which gift symbols count: a reel counts when its index text occurs anywhere in it.
    std::string NeedInReel;
    // Not read.
    bool NeedFreeSpin = false;

    static std::vector<SerializerField> Describe();
};

/*
 * Holds five independent booleans that all start as false, so a switch counts as off until a value
 * is set; Describe exposes each one as an attribute.
 */
#pragma once
// Configuration section: which sharing buttons are enabled (no reader).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class ShareConfig : public XmlRecord<ShareConfig> {
public:
    static constexpr std::string_view XmlClassName = "ShareConfig";

    bool ShareEnable_Daily = false;
    bool ShareEnable_EpicWin = false;
    bool ShareEnable_SpinCChallenge = false;
    bool ShareEnable_WinnerChallenge = false;
    bool ShareEnable_LuckyEggs = false;

    static std::vector<SerializerField> Describe();
};

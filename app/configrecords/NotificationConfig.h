/*
 * Stores one notification without interpreting it: the dates and `DayContinued` stay optional
 * texts, and both switches start as false.
 */
#pragma once
// One local notification: its schedule texts, switches and message variants.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/Content.h"
#include "app/player/XmlRecord.h"

class NotificationConfig : public XmlRecord<NotificationConfig> {
public:
    static constexpr std::string_view XmlClassName = "NotificationConfig";

    std::optional<std::string> Name;
    std::optional<std::string> DateTimeStart;
    std::optional<std::string> DateTimeEnd;
    std::optional<std::string> DateTimeSet;
    bool IsTodayEnable = false;
    std::optional<std::string> DayContinued;
    bool Enable = false;
    // `::Content` is the record class; without `::` the name would clash with the member declared
    // here.
    std::optional<std::vector<std::shared_ptr<::Content>>> Content;

    static std::vector<SerializerField> Describe();
};

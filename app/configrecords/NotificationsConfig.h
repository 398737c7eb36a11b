/*
 * Wraps the list of notification records, which is its only data.
 */
#pragma once
// Configuration section: local notifications.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/NotificationConfig.h"
#include "app/player/XmlRecord.h"

class NotificationsConfig : public XmlRecord<NotificationsConfig> {
public:
    static constexpr std::string_view XmlClassName = "NotificationsConfig";

    // Unset is distinct from an empty list; `::` picks the record class over this member's name.
    std::optional<std::vector<std::shared_ptr<::NotificationConfig>>> NotificationConfig;

    static std::vector<SerializerField> Describe();
};

/*
 * Describes one notification: the schedule texts and two switches are attributes, while the
 * message variants are `Content` child elements. Dates are mapped as plain text, so this mapping
 * neither parses nor checks them.
 */
#include "app/configrecords/NotificationConfig.h"

std::vector<SerializerField> NotificationConfig::Describe() {
    using F = SerializerFields<NotificationConfig>;
    return {
        F::Attribute("Name", &NotificationConfig::Name),
        F::Attribute("DateTimeStart", &NotificationConfig::DateTimeStart),
        F::Attribute("DateTimeEnd", &NotificationConfig::DateTimeEnd),
        F::Attribute("DateTimeSet", &NotificationConfig::DateTimeSet),
        F::Attribute("IsTodayEnable", &NotificationConfig::IsTodayEnable),
        F::Attribute("DayContinued", &NotificationConfig::DayContinued),
        F::Attribute("Enable", &NotificationConfig::Enable),
        F::Element("Content", &NotificationConfig::Content),
    };
}

/*
 * Collects the section's `NotificationConfig` child elements into its list of notification
 * records.
 */
#include "app/configrecords/NotificationsConfig.h"

std::vector<SerializerField> NotificationsConfig::Describe() {
    using F = SerializerFields<NotificationsConfig>;
    return {
        F::Element("NotificationConfig", &NotificationsConfig::NotificationConfig),
    };
}

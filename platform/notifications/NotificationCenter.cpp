/*
 * Passes the choice of the current center to engine::Installed and keeps the headless center's
 * channels and notifications in plain lists. Schedule accepts only a channel already in the list,
 * so registration has to come first.
 */
#include "platform/notifications/NotificationCenter.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/Installed.h"
#include "platform/notifications/HeadlessNotificationCenter.h"

namespace notifications {

NotificationCenter& NotificationCenter::Current() {
    return engine::Installed<NotificationCenter, HeadlessNotificationCenter>::Current();
}

void NotificationCenter::Install(std::shared_ptr<NotificationCenter> center) {
    engine::Installed<NotificationCenter, HeadlessNotificationCenter>::Install(std::move(center));
}

void HeadlessNotificationCenter::RegisterChannel(const Channel& channel) {
    // Registering an id again replaces the earlier entry and moves it to the end.
    std::erase_if(channels, [&channel](const Channel& kept) { return kept.Id == channel.Id; });
    channels.push_back(channel);
}

int HeadlessNotificationCenter::Schedule(const Notification& notification, const std::string& channelId) {
    const bool known = std::any_of(channels.begin(), channels.end(),
                                   [&channelId](const Channel& channel) { return channel.Id == channelId; });
    if (!known) return 0;
    scheduled.push_back({nextId_, channelId, notification});
    // Ids count up from 1 and are not reused after a cancel, so 0 stays free to mean refusal.
    return nextId_++;
}

void HeadlessNotificationCenter::CancelAllScheduled() {
    scheduled.clear();
    ++scheduledCancels;
}

}  // namespace notifications

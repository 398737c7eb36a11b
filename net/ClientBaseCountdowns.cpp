// The countdowns of the stored server records (frame step, real time) and of the lobby's jackpot timers
// (fixed-rate step). Each end event is queued once, in the frame in which its value reaches zero from above.
#include <chrono>
#include <cmath>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "net/TimeLeft.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"

namespace {

using TimeSpan = std::chrono::microseconds;

// Counts a time left down by dt; true when it reached zero in this step (it is then exactly zero).
bool CountDown(TimeSpan& timeLeft, TimeSpan dt) {
    if (timeLeft <= TimeSpan::zero()) return false;
    timeLeft -= dt;
    if (timeLeft > TimeSpan::zero()) return false;
    timeLeft = TimeSpan::zero();
    return true;
}

// std::llround without its library call for the values a frame gives: the truncation of a double below 2^63 in
// magnitude is exact, and so is the difference to it, so a half or more from zero rounds away from zero.
long long RoundHalfAway(double value) {
    constexpr double kExactBelow = 9.2e18;
    if (!(value > -kExactBelow && value < kExactBelow)) return std::llround(value);
    long long whole = static_cast<long long>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction >= 0.5) ++whole;
    if (fraction <= -0.5) --whole;
    return whole;
}

// A message that never had a time left and does not show one has no expiry: it is neither counted nor dropped.
bool HasNoExpiry(const ProtoMessage::InboxMessage& message) {
    return !message.show_left_time && message.left_time <= 0;
}

}  // namespace

void ClientBase::CountdownsStep() {
    const float seconds = engine::Time::unscaledDeltaTime();
    // Whole milliseconds, halves away from zero.
    const TimeSpan dt = std::chrono::milliseconds(RoundHalfAway(static_cast<double>(seconds) * 1000.0));

    if (BonusHourlyEventData_N) CountDown(BonusHourlyEventData_N->TimeLeft, dt);

    if (InboxMessageResp_N && !InboxMessageResp_N->messages.empty()) {
        IsInboxMessageLeftTimeEnd = false;
        // Milliseconds in single precision, halves to the even neighbour.
        const auto frameMillis = static_cast<std::int64_t>(std::nearbyint(seconds * 1000.0f));
        const auto& pending = Svr_InboxMessageUpdateEventData_N;
        const std::int32_t* pendingId =
            pending && pending->InboxMessageUpdateResp_N ? &pending->InboxMessageUpdateResp_N->id : nullptr;
        auto& messages = InboxMessageResp_N->messages;
        for (auto i = messages.size(); i-- > 0;) {
            const auto& message = messages[i];
            if (!message || HasNoExpiry(*message)) continue;
            message->left_time = TimeLeft::Less(message->left_time, frameMillis);
            if (message->left_time >= 1) continue;
            if (pendingId && *pendingId == message->id) continue;
            messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
            IsInboxMessageLeftTimeEnd = true;
        }
        if (IsInboxMessageLeftTimeEnd) {
            Dispatcher::Dispatch(NetEvents::Svr_InboxMessageLeftTimeEnd);
            Dispatcher::Dispatch(NetEvents::Svr_InboxCountRefresh);
        }
    }

    if (StoreSpecialTimeLimitEventData_N && CountDown(StoreSpecialTimeLimitEventData_N->TimeLeft, dt)) {
        Dispatcher::Dispatch(NetEvents::StoreSpecialTimeLimitEnd);
    }

    if (const auto& spinCollect = SpinCollectChallengeEventData_N) {
        if (spinCollect->RefreshDelay > 0) spinCollect->RefreshDelay -= seconds;
        if (CountDown(spinCollect->TimeLeft, dt)) Dispatcher::Dispatch(NetEvents::SpinCollectChallenge_TimeEnd);
    }

    if (WinnerChallengeProgressEventData_N) CountDown(WinnerChallengeProgressEventData_N->TimeLeft, dt);

    if (const auto& eggs = LuckyEggsChallengeEventData_N) {
        if (CountDown(eggs->TimeLeft, dt)) Dispatcher::Dispatch(NetEvents::LuckyEggsChallenge_TimeEnd);
        if (CountDown(eggs->HammerTimeLeft, dt)) LuckyEggsChallenge_HammerReset();
    }

    if (LumoraChallengeEventData_N && CountDown(LumoraChallengeEventData_N->TimeLeft, dt)) {
        Dispatcher::Dispatch(NetEvents::LumoraChallenge_TimeEnd);
    }

    if (PurchasingProblemsEventData_N) CountDown(PurchasingProblemsEventData_N->TimeLeft, dt);
}

void ClientBase::JackpotTimersStep() {
    const double step = static_cast<double>(engine::Time::fixedDeltaTime()) * 1000.0;
    // Each timer counts down by itself: nothing here adds or removes a key, so the map is stepped in place.
    for (auto& [key, left] : JackpotTimeDelta) {
        if (left > 0) left -= step;
    }
}

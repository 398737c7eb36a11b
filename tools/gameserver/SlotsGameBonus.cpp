/*
 * Answers the bonus and inbox commands and fills the bonus fields of the zone reply. OnCommand
 * picks a handler by the command's name, and the handlers work on one state per player id, which
 * DescribeZone reads as well. A daily collect needs a spin of the same day before it, and the
 * hourly bonus moves through a cycle of steps whose last is the wheel. Each claim is marked as
 * used before its coins are credited, and the command's own answer goes out last.
 */
#include "tools/gameserver/SlotsGameBonus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "tools/gameserver/FeatureReply.h"
#include "tools/gameserver/SlotsGameInbox.h"

namespace gameserver {

// The first use creates the player's entry and its inbox. The flag, not an empty inbox, decides
// whether to fill it, so a player who has cleared every message does not get the first ones again.
SlotsGameBonus::PlayerState& SlotsGameBonus::State(ZoneContext& zone) {
    auto& state = players_[zone.Player().Id];
    if (!state.inboxMade) {
        state.inboxMade = true;
        state.inbox = SlotsGameInbox::FirstMessages(InboxGift);
    }
    return state;
}

// Whole days since the clock's epoch, so the day changes at midnight UTC for all players, whatever
// their time zone.
std::int64_t SlotsGameBonus::Today() const {
    return std::chrono::floor<std::chrono::days>(now_()).time_since_epoch().count();
}

// No time set means that no hourly bonus was taken yet: the first one is ready at once.
bool SlotsGameBonus::HourlyReady(const PlayerState& state) const {
    return !state.hourlyReadyAt || now_() >= *state.hourlyReadyAt;
}

// The wait counts from the moment of the claim, not from when the bonus became ready, so a late
// claim moves the later ones back too.
void SlotsGameBonus::HourlyDone(PlayerState& state) {
    state.hourlyStep = (state.hourlyStep + 1) % HourlySteps;
    state.hourlyReadyAt = now_() + std::chrono::hours(HourlyBonusCycleHours);
}

void SlotsGameBonus::DescribeZone(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply) {
    auto& state = State(zone);
    const std::int64_t today = Today();
    reply.daily_bonus.assign(DailyWheel.begin(), DailyWheel.end());
    reply.daily_bonus_multiplier.assign(DailyMultipliers.begin(), DailyMultipliers.end());
    reply.daily_bonus_available = state.dailyCollectedDay != today;
    reply.hourly_bonus_cycle = HourlyBonusCycleHours;
    // Negative once the ready time has passed, hence the floor of 0 below. Claimed 20 minutes ago
    // with a cycle of one hour, it gives 2,400,000 ms.
    const auto left = state.hourlyReadyAt ? *state.hourlyReadyAt - now_() : std::chrono::system_clock::duration{};
    reply.hourly_bonus_left_time =
        std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
    reply.hourly_bonus_count = state.hourlyStep;
    reply.hourly_bonus = static_cast<std::int32_t>(HourlyBonus);
    reply.hourly_bonus_list.assign(HourlyWheel.begin(), HourlyWheel.end());
    // The day's video count is renewed here and in VideoClaim, whichever comes first on a new day,
    // so the count shown matches what a claim will find.
    if (state.videoDay != today) {
        state.videoDay = today;
        state.videoLeft = VideoBonusCount;
    }
    reply.vedio_bonus_left_count = state.videoLeft;
}

// Chooses the slot and the streak but pays nothing: both are kept in the state for DailyCollect. A
// spin left uncollected lapses when the day changes.
void SlotsGameBonus::DailySpin(ZoneContext& zone) {
    auto& state = State(zone);
    const std::int64_t today = Today();
    if (state.dailyCollectedDay == today || state.dailySpunDay == today) {
        zone.Send("dailyBonus", FeatureReply::Error("already collected"));
        return;
    }
    // The last collect must have been exactly yesterday; a first spin or a missed day starts again
    // at 0. The streak indexes DailyMultipliers, so it stops at the last entry instead of running
    // past it.
    const bool continued = state.dailyCollectedDay && *state.dailyCollectedDay == today - 1;
    state.dailyStreak = continued ? std::min(state.dailyStreak + 1, static_cast<int>(DailyMultipliers.size()) - 1) : 0;
    // Turns 0, 1, 2, 3, 4 land on slots 2, 6, 10, 14, 3. As 4 and 15 share no factor, fifteen
    // spins visit each slot once.
    state.dailyIndex = (state.dailyTurns++ * 4 + 2) % static_cast<int>(DailyWheel.size());
    state.dailySpunDay = today;
    ProtoMessage::DailyBonusResp reply;
    reply.bonus_index = state.dailyIndex;
    reply.continue_days = state.dailyStreak;
    zone.Send("dailyBonus", FeatureReply::Message(reply));
}

// Pays the spin made today. The day is checked first because the index and streak of an older spin
// are still in the state.
void SlotsGameBonus::DailyCollect(ZoneContext& zone) {
    auto& state = State(zone);
    const std::int64_t today = Today();
    if (state.dailyCollectedDay == today || state.dailySpunDay != today) {
        zone.Send("dailyBonusCollect",
                  FeatureReply::Error(state.dailyCollectedDay == today ? "already collected" : "no daily spin"));
        return;
    }
    state.dailyCollectedDay = today;
    // Slot 2 holds 30,000, so a multiplier of 1.5 would pay 45,000. The product is rounded to
    // whole coins, not cut off.
    const double amount = DailyWheel[static_cast<std::size_t>(state.dailyIndex)] *
                          DailyMultipliers[static_cast<std::size_t>(state.dailyStreak)];
    FeatureReply::Credit(zone, "dailyBonusCollect", static_cast<std::int64_t>(std::nearbyint(amount)));
    zone.Send("dailyBonusCollect", FeatureReply::None());
}

// Serves both hourly commands, which share one step counter and one waiting time, so taking either
// starts the wait for the next.
void SlotsGameBonus::Hourly(ZoneContext& zone, bool wheel) {
    auto& state = State(zone);
    const char* command = wheel ? "hourlyBonusSpin" : "hourlyBonus";
    const bool wheelStep = state.hourlyStep == HourlySteps - 1;
    // The command must fit the step: the wheel is refused before the last step and the plain bonus
    // is refused on it. A refusal changes neither the step nor the time.
    if (!HourlyReady(state) || wheel != wheelStep) {
        zone.Send(command, FeatureReply::Error("not ready"));
        return;
    }
    HourlyDone(state);
    if (!wheel) {
        FeatureReply::Credit(zone, command, HourlyBonus);
        ProtoMessage::Success reply;
        reply.message = "ok";
        zone.Send(command, FeatureReply::Message(reply));
        return;
    }
    // Goes through the sectors 1, 3, 5 and so on, passing from 13 to 0, so fifteen spins visit
    // each once. The first pays 20,000, and the reply names the same sector that was credited.
    const int sector = (state.hourlyTurns++ * 2 + 1) % static_cast<int>(HourlyWheel.size());
    FeatureReply::Credit(zone, command, HourlyWheel[static_cast<std::size_t>(sector)]);
    ProtoMessage::HourlyBonusSpinResp reply;
    reply.index = sector;
    zone.Send(command, FeatureReply::Message(reply));
}

void SlotsGameBonus::VideoClaim(ZoneContext& zone) {
    auto& state = State(zone);
    if (state.videoDay != Today()) {
        state.videoDay = Today();
        state.videoLeft = VideoBonusCount;
    }
    if (state.videoLeft <= 0) {
        zone.Send("claimVideoBonus", FeatureReply::Error("no video bonus left"));
        return;
    }
    state.videoLeft -= 1;
    FeatureReply::Credit(zone, "claimVideoBonus", VideoBonus);
    zone.Send("claimVideoBonus", FeatureReply::None());
}

// True means the command was answered, even with an error; false sends nothing and leaves the
// command to the caller.
bool SlotsGameBonus::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (command == "dailyBonus") {
        DailySpin(zone);
    } else if (command == "dailyBonusCollect") {
        DailyCollect(zone);
    } else if (command == "hourlyBonus" || command == "hourlyBonusSpin") {
        Hourly(zone, command == "hourlyBonusSpin");
    } else if (command == "claimVideoBonus") {
        VideoClaim(zone);
    } else if (command == "claimBankruptBonus") {
        auto& state = State(zone);
        if (state.bankruptLeft <= 0) {
            zone.Send(command, FeatureReply::Error("no bankrupt bonus left"));
            return true;
        }
        // Unlike the video count, this one is not renewed with the day: after BankruptBonusCount
        // claims the player is refused.
        state.bankruptLeft -= 1;
        FeatureReply::Credit(zone, command, BankruptBonus);
        zone.Send(command, FeatureReply::None());
    } else if (command == "freeCoins") {
        GiftCode(zone, params);
    } else if (command == "inboxMessage") {
        ProtoMessage::InboxMessageResp reply;
        reply.messages = State(zone).inbox;
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "inboxMessageUpdate") {
        InboxUpdate(zone, params);
    } else {
        return false;
    }
    return true;
}

// A request that does not decode gets the same answer as an empty code; the reason goes to the log
// only.
void SlotsGameBonus::GiftCode(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::FreeCoinsReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::FreeCoinsReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: freeCoins request does not decode: ") + e.what());
        zone.Send("freeCoins", FeatureReply::Error("invalid code"));
        return;
    }
    if (request->code.empty()) {
        zone.Send("freeCoins", FeatureReply::Error("invalid code"));
        return;
    }
    // The insert both checks and records the code: it fails when this player has used it before.
    // Another player may still use the same code.
    if (!State(zone).giftCodes.insert(request->code).second) {
        zone.Send("freeCoins", FeatureReply::Error("already collected"));
        return;
    }
    FeatureReply::Credit(zone, "freeCoins", GiftCodeBonus);
    zone.Send("freeCoins", FeatureReply::None());
}

void SlotsGameBonus::InboxUpdate(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::InboxMessageUpdateReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::InboxMessageUpdateReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: inboxMessageUpdate request does not decode: ") + e.what());
        zone.Send("inboxMessageUpdate", FeatureReply::Error("bad request"));
        return;
    }
    // A reference, so that the erasures below change the player's stored inbox.
    auto& inbox = State(zone).inbox;
    const auto found = std::find_if(inbox.begin(), inbox.end(), [&](const auto& m) { return m->id == request->id; });
    if (found == inbox.end()) {
        zone.Send("inboxMessageUpdate", FeatureReply::Error("unknown message"));
        return;
    }
    ProtoMessage::InboxMessageUpdateResp reply;
    reply.id = request->id;
    reply.type = request->type;
    // Update type 2 collects a message and 3 deletes it. The message's own type is a separate
    // number: only a message of type 3 with chips can be collected.
    if (request->type == 2) {
        if ((*found)->type != 3 || (*found)->chips <= 0) {
            zone.Send("inboxMessageUpdate", FeatureReply::Error("nothing to collect"));
            return;
        }
        // Copied before the erase, which ends the use of the iterator; the credit and the reply
        // both take the amount from here.
        reply.chips = (*found)->chips;
        inbox.erase(found);
        FeatureReply::Credit(zone, "inboxMessageUpdate", reply.chips);
    } else if (request->type == 3) {
        inbox.erase(found);
    } else {
        zone.Send("inboxMessageUpdate", FeatureReply::Error("unknown update"));
        return;
    }
    zone.Send("inboxMessageUpdate", FeatureReply::Message(reply));
}

}  // namespace gameserver

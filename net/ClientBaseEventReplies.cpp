// The event and challenge replies of the game-server client. The server's times here are milliseconds.
#include <chrono>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/payloads/WinnerChallengeGetTokenEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "net/ClientBase.h"
#include "net/LogRedaction.h"
#include "net/NetEvents.h"
#include "net/ReplyPayload.h"
#include "net/TimeLeft.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

// In seconds, unlike the server's times: CountdownsStep takes the frame's seconds off it directly.
constexpr float kSpinCollectRefreshDelay = 10.0f;
constexpr std::int32_t kLumoraPowerNeed = 100;
// Egg types run from 0 to 4; a type above that means every egg is broken and the last egg's bar shows full.
constexpr std::size_t kLastEgg = 4;

void LogDecoded(const std::string& cmd, const ProtoMessage::Message* message) {
    if (!Debugger::IsActive()) return;
    Debugger::Warn("OnExitnsion {0} Params:{1}", cmd, LogRedaction::MessageXml(message));
}

std::chrono::microseconds Millis(std::int64_t value) { return TimeLeft::FromMilliseconds(value); }

// The total energy of one egg, or nothing when the progress has no entry for it.
const ProtoMessage::EggConfig* EggConfigAt(const ProtoMessage::EggBreakProgress& progress, std::size_t index) {
    // An index past the end and an empty entry both give null, so callers need one test for either
    // case. The result points into the progress message and is valid only while that message
    // lives.
    if (index >= progress.egg_configs.size()) return nullptr;
    return progress.egg_configs[index].get();
}

// Creates the record on first use and afterwards returns the same one, so fields a reply does not
// touch keep their values. The reference is to the shared pointer itself, which is how the new
// record gets stored.
template <class T>
std::shared_ptr<T>& Kept(std::shared_ptr<T>& record) {
    if (!record) record = std::make_shared<T>();
    return record;
}

void OnWinnerChallengeProgress(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::WinnerChallengeProgress>(params);
    if (!reply) return;
    // This test must come before the new record is stored, as it asks whether an earlier one
    // exists. A first reply with left_time 0 sets the flag and so stops further progress requests;
    // the same reply after a stored record leaves the flag alone.
    if (reply->left_time < 1 && !ClientBase::WinnerChallengeProgressEventData_N)
        ClientBase::IsWinnerChallenge_No = true;
    auto record = std::make_shared<WinnerChallengeProgressEventData>();
    record->TimeLeft = Millis(reply->left_time);
    record->WinnerChallengeStep = reply->steps;
    // The finished record replaces the old one before the event is dispatched, so a listener reads
    // the new step and time.
    ClientBase::WinnerChallengeProgressEventData_N = record;
    Dispatcher::Dispatch(NetEvents::WinnerChallengeProgress);
    LogDecoded("winnerChallengeProgress", reply.get());
}

void OnWinnerChallengeReward(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::WinnerChallengeStep>(params);
    if (!reply) return;
    // A reward reply shows the challenge is running, so progress requests are allowed again.
    ClientBase::IsWinnerChallenge_No = false;
    LogDecoded("winnerChallengeReward", reply.get());
}

void OnWinnerChallengeGetToken(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::WinnerChallengeGetToken>(params);
    if (!reply) return;
    ClientBase::IsWinnerChallenge_No = false;
    auto record = std::make_shared<WinnerChallengeGetTokenEventData>();
    record->Token = reply->token;
    ClientBase::WinnerChallengeGetTokenEventData_N = record;
    LogDecoded("winnerChallengeGetToken", reply.get());
}

void OnSpinCollectLeaderBoard(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::SpinCollectLeaderBoard>(params);
    if (!reply) return;
    auto& record = Kept(ClientBase::SpinCollectChallengeEventData_N);
    // The record shares the reply object instead of copying its fields, so the whole board stays
    // readable for as long as the record holds it.
    record->SpinCollectLeaderBoard_N = reply;
    record->IsNeedRefresh = false;
    record->RefreshDelay = kSpinCollectRefreshDelay;
    record->TimeLeft = Millis(reply->left_time);
    record->Diamond = reply->self_diamond;
    LogDecoded("spinCollectLeaderBoard", reply.get());
}

// Counts one diamond locally between leaderboards. From a board value of 12, two of these replies
// give 14, and the next leaderboard reply overwrites that with the server's number. Without a
// record there is no base to count from, so the reply is dropped.
void OnGetDiamond() {
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    if (!record) return;
    record->Diamond += 1;
    Dispatcher::Dispatch(NetEvents::Svr_SpinCollectChallenge_GetDiamond);
}

void OnEggBreakProgress(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::EggBreakProgress>(params);
    if (!reply) return;
    auto& record = Kept(ClientBase::LuckyEggsChallengeEventData_N);
    // The record keeps the reply itself, and OnEggBreakBetResult and OnEggHammerReset later write
    // into this same object.
    record->EggBreakProgress_N = reply;
    record->TimeLeft = Millis(reply->left_time);
    record->EggType = reply->type;
    record->EggEnergy = reply->win;
    // For type 2 with win 300 and a total_win of 1000 in entry 2, the bar shows 300 of 1000. For
    // type 5 the entry at index 4 supplies both values, so the bar shows 1000 of 1000 if its total
    // is 1000.
    if (reply->type < 5) {
        // A negative type is turned away before the cast, which would make it a huge index. When
        // no entry is found, EggEnergyNeed keeps its earlier value.
        const auto* egg = reply->type >= 0 ? EggConfigAt(*reply, static_cast<std::size_t>(reply->type)) : nullptr;
        if (egg) {
            record->EggEnergyNeed = egg->total_win;
        } else {
            Debugger::Warn("OnExitnsion eggBreakProgress: no egg entry {0}", reply->type);
        }
    } else if (const auto* last = EggConfigAt(*reply, kLastEgg)) {
        record->EggEnergy = last->total_win;
        record->EggEnergyNeed = last->total_win;
    } else {
        Debugger::Warn("OnExitnsion eggBreakProgress: no entry for the last egg");
    }
    record->HammerTimeLeft = Millis(reply->hammer_left_time);
    record->Hammer = reply->hammer;
    record->EggBreakProgressNeedRefresh = false;
    Dispatcher::Dispatch(NetEvents::Svr_LuckyEggs_EggBreakProgress);
    LogDecoded("eggBreakProgress", reply.get());
}

// Merges a bet's result into the stored progress, taking over only values that have grown. With
// win 300 and hammer 2 stored, a reply of 450 and 2 raises the energy event and the combined event
// but not the hammer one.
void OnEggBreakBetResult(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::EggBreakBetResult>(params);
    if (!reply) return;
    const auto& record = ClientBase::LuckyEggsChallengeEventData_N;
    if (!record || !record->EggBreakProgress_N) {
        Debugger::Warn("OnExitnsion eggBreakBetResult before the lucky-eggs progress: {0}",
                       LogRedaction::MessageXml(reply.get()));
        return;
    }
    auto& progress = *record->EggBreakProgress_N;
    record->EggType = progress.type;
    record->EggBreakProgressNeedRefresh = false;
    // Both comparisons are saved before the stored values are overwritten, because the events
    // below still depend on them.
    const bool energy = progress.win < reply->win;
    const bool hammer = progress.hammer < reply->hammer;
    if (energy) {
        progress.win = reply->win;
        record->EggEnergy = reply->win;
        if (record->EggType > static_cast<std::int32_t>(kLastEgg)) {
            // With every egg broken the display stays at the last egg's total, while progress.win
            // keeps the server's number for the next comparison.
            if (const auto* last = EggConfigAt(progress, kLastEgg)) record->EggEnergy = last->total_win;
        }
    }
    if (hammer) {
        progress.hammer = reply->hammer;
        record->Hammer = reply->hammer;
    }
    // The events follow both updates, so a listener to either one finds energy and hammer already
    // current.
    if (energy) Dispatcher::Dispatch(NetEvents::Svr_LuckyEggs_BetResult_EggEnergy);
    if (hammer) Dispatcher::Dispatch(NetEvents::Svr_LuckyEggs_BetResult_Hammer);
    if (energy || hammer) Dispatcher::Dispatch(NetEvents::Svr_LuckyEggs_BetResult_EggEnergyHammer);
    LogDecoded("eggBreakBetResult", reply.get());
}

void OnEggHammerReset(ClientBase& client) {
    auto& record = Kept(ClientBase::LuckyEggsChallengeEventData_N);
    // A full day stands in until the progress reply brings the server's hammer time.
    record->HammerTimeLeft = std::chrono::hours(24);
    // The stored count must be zeroed along with the shown one. If it stayed at 3, a later bet
    // result with hammer 1 would not count as growth and would be ignored.
    if (record->EggBreakProgress_N) record->EggBreakProgress_N->hammer = 0;
    record->Hammer = 0;
    Dispatcher::Dispatch(NetEvents::LuckyEggsChallenge_HammerTimeEnd);
    // The flag is set before the request goes out; the next progress reply or bet result clears
    // it.
    record->EggBreakProgressNeedRefresh = true;
    client.LuckyEggsChallenge_Get();
}

void OnLumoraChallenge(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::LumoraChallengeResp>(params);
    if (!reply) return;
    auto& record = Kept(ClientBase::LumoraChallengeEventData_N);
    record->LumoraChallenge_N = reply;
    record->TimeLeft = Millis(reply->left_time);
    record->LPower = reply->temp;
    record->LPowerNeed = kLumoraPowerNeed;
    record->CountLeft = reply->energy;
    record->LumoraChallengeNeedRefresh = false;
    Dispatcher::Dispatch(NetEvents::Svr_LumoraChallenge_Progress);
    LogDecoded("lumoraChallenge", reply.get());
}

void OnLumoraChallengeResult(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::LumoraChallengeResultResp>(params);
    if (!reply) return;
    // This may create a record that has no LumoraChallenge_N yet, which is why
    // OnLumoraChallengeUpdate tests both pointers.
    auto& record = Kept(ClientBase::LumoraChallengeEventData_N);
    record->LumoraChallengeResultResp_N = reply;
    // The result is stored whatever its value, but only a result of 1 is announced.
    if (reply->result == 1) Dispatcher::Dispatch(NetEvents::Svr_LumoraChallenge_OpenCardResult);
    LogDecoded("lumoraChallengeResult", reply.get());
}

void OnLumoraChallengeUpdate(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::LumoraChallengeUpdate>(params);
    if (!reply) return;
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    if (!record || !record->LumoraChallenge_N) {
        Debugger::Warn("OnExitnsion lumoraChallengeUpdate before the card challenge: {0}",
                       LogRedaction::MessageXml(reply.get()));
        return;
    }
    auto& state = *record->LumoraChallenge_N;
    record->LumoraChallengeNeedRefresh = false;
    bool changed = false;
    // Unlike the egg values, these are compared for any difference, so a fall is taken over too.
    // Going from temp 40 to 55 with energy unchanged updates LPower alone, and even when both
    // change a single event is raised.
    if (reply->temp != state.temp) {
        state.temp = reply->temp;
        record->LPower = reply->temp;
        changed = true;
    }
    if (reply->energy != state.energy) {
        state.energy = reply->energy;
        record->CountLeft = reply->energy;
        changed = true;
    }
    if (changed) Dispatcher::Dispatch(NetEvents::Svr_LumoraChallenge_BetResult_LPower);
    LogDecoded("lumoraChallengeUpdate", reply.get());
}

}  // namespace

// Routes a reply by its command name to the handler that updates the shared static records. A name
// without a branch has no effect. Only the hammer reset is given the client, because it sends a
// follow-up command.
void ClientBase::OnEventReply(const std::string& cmd, const ParamObjectPtr& params) {
    if (cmd == "winnerChallengeProgress") {
        OnWinnerChallengeProgress(params);
    } else if (cmd == "winnerChallengeReward") {
        OnWinnerChallengeReward(params);
    } else if (cmd == "winnerChallengeGetToken") {
        OnWinnerChallengeGetToken(params);
    } else if (cmd == "spinCollectLeaderBoard") {
        OnSpinCollectLeaderBoard(params);
    } else if (cmd == "getDiamond") {
        OnGetDiamond();
    } else if (cmd == "eggBreakProgress") {
        OnEggBreakProgress(params);
    } else if (cmd == "eggBreakBetResult") {
        OnEggBreakBetResult(params);
    } else if (cmd == "eggHammerReset") {
        OnEggHammerReset(*this);
    } else if (cmd == "lumoraChallenge") {
        OnLumoraChallenge(params);
    } else if (cmd == "lumoraChallengeResult") {
        OnLumoraChallengeResult(params);
    } else if (cmd == "lumoraChallengeUpdate") {
        OnLumoraChallengeUpdate(params);
    }
    // "spinCollectReward" and "eggBreak": their rewards come with the coin update.
}

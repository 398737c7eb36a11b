#include "tools/gameserver/SlotsGameEvents.h"

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "tools/gameserver/FeatureReply.h"

namespace gameserver {

std::int64_t SlotsGameEvents::EggTotal(std::int32_t type) { return 50000LL * (type + 1); }

SlotsGameEvents::PlayerState& SlotsGameEvents::State(ZoneContext& zone) {
    auto& state = players_[zone.Player().Id];
    if (!state.made) {
        state.made = true;
        state.winnerSteps = {{100, 100, 20000, false}, {40, 300, 60000, false}, {0, 1000, 200000, false}};
        state.cards.assign(Cards, 0);
    }
    return state;
}

bool SlotsGameEvents::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (command == "winnerChallengeProgress") {
        ProtoMessage::WinnerChallengeProgress reply;
        reply.left_time = ChallengeMillis;
        for (const auto& step : State(zone).winnerSteps) {
            auto s = std::make_shared<ProtoMessage::WinnerChallengeStep>();
            s->temp = step.temp;
            s->top = step.top;
            s->reward = step.reward;
            s->is_collected = step.collected;
            reply.steps.push_back(s);
        }
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "winnerChallengeReward") {
        WinnerReward(zone, params);
    } else if (command == "spinCollectLeaderBoard") {
        ProtoMessage::SpinCollectLeaderBoard reply;
        const char* names[] = {"Mira", "Tane", "Oskar"};
        for (int i = 0; i < 3; ++i) {
            auto entry = std::make_shared<ProtoMessage::UserSpinCollect>();
            entry->name = names[i];
            entry->diamond = 300 - 100 * i;
            reply.user_spin_collect.push_back(entry);
        }
        reply.prize = {500000, 200000, 100000};
        reply.left_time = ChallengeMillis;
        reply.player_count = 4;
        reply.min_bet = 100;
        reply.self_rank = 4;
        reply.self_diamond = 12;
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "spinCollectReward") {
        auto& state = State(zone);
        if (state.spinCollectPaid) {
            zone.Send(command, FeatureReply::Error("already collected"));
            return true;
        }
        state.spinCollectPaid = true;
        FeatureReply::Credit(zone, command, SpinCollectReward);
        zone.Send(command, FeatureReply::None());
    } else if (command == "eggBreakProgress") {
        const auto& state = State(zone);
        ProtoMessage::EggBreakProgress reply;
        reply.left_time = ChallengeMillis;
        reply.type = state.eggType;
        reply.win = state.eggWin;
        reply.hammer = state.hammer;
        for (std::int32_t type = 0; type < EggCount; ++type) {
            auto egg = std::make_shared<ProtoMessage::EggConfig>();
            egg->total_win = EggTotal(type);
            egg->min_bet = 100;
            egg->rewards = {static_cast<std::int32_t>(EggTotal(type) / 10)};
            reply.egg_configs.push_back(egg);
        }
        reply.hammer_left_time = 24LL * 3600 * 1000;
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "eggHammerReset") {
        State(zone).hammer = 0;
        zone.Send(command, FeatureReply::None());
    } else if (command == "eggBreak") {
        EggBreak(zone);
    } else if (command == "lumoraChallenge") {
        const auto& state = State(zone);
        ProtoMessage::LumoraChallengeResp reply;
        reply.challenge_result = state.cards;
        reply.temp = 0;
        reply.energy = state.cardTurns;
        reply.reward = state.cardReward;
        reply.final_reward = 500000;
        reply.left_time = ChallengeMillis;
        reply.min_bet = 100;
        reply.step = CardTurns - state.cardTurns;
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "lumoraChallengeResult") {
        OpenCard(zone, params);
    } else {
        return false;
    }
    return true;
}

void SlotsGameEvents::WinnerReward(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::WinnerChallengeRewardReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::WinnerChallengeRewardReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: winnerChallengeReward does not decode: ") + e.what());
        zone.Send("winnerChallengeReward", FeatureReply::Error("bad request"));
        return;
    }
    auto& steps = State(zone).winnerSteps;
    if (request->step < 0 || request->step >= static_cast<std::int32_t>(steps.size())) {
        zone.Send("winnerChallengeReward", FeatureReply::Error("unknown step"));
        return;
    }
    auto& step = steps[static_cast<std::size_t>(request->step)];
    if (step.collected || step.temp < step.top) {
        zone.Send("winnerChallengeReward", FeatureReply::Error("step not reached or already collected"));
        return;
    }
    step.collected = true;
    FeatureReply::Credit(zone, "winnerChallengeReward", step.reward);
    ProtoMessage::WinnerChallengeStep reply;
    reply.temp = step.temp;
    reply.top = step.top;
    reply.reward = step.reward;
    reply.is_collected = true;
    zone.Send("winnerChallengeReward", FeatureReply::Message(reply));
}

void SlotsGameEvents::EggBreak(ZoneContext& zone) {
    auto& state = State(zone);
    if (state.hammer <= 0 || state.eggType >= EggCount) {
        zone.Send("eggBreak", FeatureReply::Error(state.hammer <= 0 ? "no hammer" : "every egg is broken"));
        return;
    }
    state.hammer -= 1;
    const std::int64_t reward = EggTotal(state.eggType) / 10;
    state.eggType += 1;
    state.eggWin = 0;
    FeatureReply::Credit(zone, "eggBreak", reward);
    zone.Send("eggBreak", FeatureReply::None());
}

void SlotsGameEvents::OpenCard(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::LumoraChallengeResultReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::LumoraChallengeResultReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: lumoraChallengeResult does not decode: ") + e.what());
        zone.Send("lumoraChallengeResult", FeatureReply::Error("bad request"));
        return;
    }
    auto& state = State(zone);
    if (request->index < 0 || request->index >= Cards || state.cards[static_cast<std::size_t>(request->index)] != 0) {
        zone.Send("lumoraChallengeResult", FeatureReply::Error("no such closed card"));
        return;
    }
    if (state.cardTurns <= 0) {
        zone.Send("lumoraChallengeResult", FeatureReply::Error("no cards left"));
        return;
    }
    state.cardTurns -= 1;
    // Every third card of the row wins; the others only use the turn.
    const bool win = request->index % 3 == 0;
    state.cards[static_cast<std::size_t>(request->index)] = win ? 1 : 2;
    ProtoMessage::LumoraChallengeResultResp reply;
    reply.index = request->index;
    reply.result = win ? 1 : 0;
    if (win) {
        state.cardReward += 30000;
        FeatureReply::Credit(zone, "lumoraChallenge", 30000);
    }
    zone.Send("lumoraChallengeResult", FeatureReply::Message(reply));
}

}  // namespace gameserver

// The event and challenge commands of the game-server client.
#include "app/log/Debugger.h"
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

void ClientBase::WinnerChallenge_Progress() {
    const CommandSpec spec{"winnerChallengeProgress", CommandTarget::Zone, false, CommandLog::None};
    if (!CommandGate(spec)) return;
    if (IsWinnerChallenge_No) return;
    CommandSend(spec, nullptr);
    Debugger::Warn("winnerChallengeProgress ExtensionRequest params");
}

void ClientBase::WinnerChallenge_RewardResult(std::int32_t step) {
    const CommandSpec spec{"winnerChallengeReward", CommandTarget::Zone, false, CommandLog::WithParams};
    if (!CommandGate(spec)) return;
    ProtoMessage::WinnerChallengeRewardReq request;
    request.step = step;
    CommandSend(spec, &request);
    CommandLogLine(spec, &request);
}

void ClientBase::SpinCollectChallenge_Get() {
    SendCommand({"spinCollectLeaderBoard", CommandTarget::Zone, false, CommandLog::Short});
}

void ClientBase::SpinCollectChallenge_Collect() {
    SendCommand({"spinCollectReward", CommandTarget::Zone, true, CommandLog::Short});
}

void ClientBase::LuckyEggsChallenge_Get() {
    SendCommand({"eggBreakProgress", CommandTarget::Zone, false, CommandLog::Short});
}

void ClientBase::LuckyEggsChallenge_HammerReset() {
    SendCommand({"eggHammerReset", CommandTarget::Zone, false, CommandLog::Short});
}

void ClientBase::LuckyEggsChallenge_EggBreak() {
    SendCommand({"eggBreak", CommandTarget::Zone, true, CommandLog::Short});
}

void ClientBase::LumoraChallenge_Get() {
    SendCommand({"lumoraChallenge", CommandTarget::Zone, true, CommandLog::Short});
}

void ClientBase::LumoraChallenge_OpenCard(std::int32_t index) {
    const CommandSpec spec{"lumoraChallengeResult", CommandTarget::Zone, true, CommandLog::Short};
    if (!CommandGate(spec)) return;
    ProtoMessage::LumoraChallengeResultReq request;
    request.index = index;
    CommandSend(spec, &request);
    CommandLogLine(spec, &request);
}

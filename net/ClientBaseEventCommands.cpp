// The event and challenge commands of the game-server client.
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

// Turns event and challenge actions into zone commands through SendCommand, adding a message only
// where a step or card index must travel. Claiming a collect reward, breaking an egg and both card
// commands raise the send notice, while the others go out silently. Answers arrive separately in
// OnEventReply, which updates the shared records. A set IsWinnerChallenge_No stops the progress
// request here until a reward or token reply clears it.
void ClientBase::WinnerChallenge_Progress() {
    // The command raises no notice, so the flag can be read before the gate.
    if (IsWinnerChallenge_No) return;
    SendCommand({"winnerChallengeProgress", CommandTarget::Zone, false, CommandLog::Own,
                 "winnerChallengeProgress ExtensionRequest params"});
}

void ClientBase::WinnerChallenge_RewardResult(std::int32_t step) {
    ProtoMessage::WinnerChallengeRewardReq request;
    request.step = step;
    SendCommand({"winnerChallengeReward", CommandTarget::Zone, false, CommandLog::WithParams}, &request);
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

// CountdownsStep calls this when the hammer time runs out. The reply then starts a fresh progress
// request.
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
    ProtoMessage::LumoraChallengeResultReq request;
    request.index = index;
    SendCommand({"lumoraChallengeResult", CommandTarget::Zone, true, CommandLog::Short}, &request);
}

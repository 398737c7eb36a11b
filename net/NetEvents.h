#pragma once
// The names of the bus events that the game-server client raises (its replies, decoded) or listens to, and that folders
// above net/ handle or raise.
//
// Each name is spelled exactly as the event text (the bus is keyed by the exact, case-sensitive name), as a
// character array like those of app/bus/EventNames.h.

namespace NetEvents {

// Start-up: the game-server client's start-up steps.
inline constexpr char StartupStep[] = "StartupStep";

// The connection: lost, its class as the ping measures it, a request sent and answered.
inline constexpr char LoadingLoginLost[] = "LoadingLoginLost";
inline constexpr char Svr_CUCheck[] = "Svr_CUCheck";
inline constexpr char Svr_Receive[] = "Svr_Receive";
inline constexpr char Svr_RequestServerState[] = "Svr_RequestServerState";
inline constexpr char Svr_Send[] = "Svr_Send";
// A command the server answered with an error: a CommonEventData whose Name is the command and whose Args hold the
// server's text. Raised for every error answer, after the command's own reactions.
inline constexpr char Svr_CommandRefused[] = "Svr_CommandRefused";
inline constexpr char Unconnection[] = "Unconnection";

// Store: the product list (first and on a refresh), purchases and the timed offers.
inline constexpr char StoreSpecialTimeLimitEnd[] = "StoreSpecialTimeLimitEnd";
inline constexpr char Svr_StoreBuySucess[] = "Svr_StoreBuySucess";
inline constexpr char Svr_WheelSaleOfferSpin[] = "Svr_WheelSaleOfferSpin";

// Spins and bets: the spin button, the bottom bar's controls and the spin's result.
inline constexpr char Svr_SpinResult[] = "Svr_SpinResult";

// Jackpots: a jackpot won (the events of each machine's pools are its pool record's, slotdef/PoolRecord.h).
inline constexpr char JackpotBroadcastMessage[] = "JackpotBroadcastMessage";
inline constexpr char Svr_JackpotBonusCollect[] = "Svr_JackpotBonusCollect";

// Challenges: progress, tokens, rewards and their timers.
inline constexpr char LuckyEggsChallenge_HammerTimeEnd[] = "LuckyEggsChallenge_HammerTimeEnd";
inline constexpr char LuckyEggsChallenge_TimeEnd[] = "LuckyEggsChallenge_TimeEnd";
inline constexpr char LumoraChallenge_TimeEnd[] = "LumoraChallenge_TimeEnd";
inline constexpr char SpinCollectChallenge_TimeEnd[] = "SpinCollectChallenge_TimeEnd";
inline constexpr char Svr_LuckyEggsChallenge_CollectReward[] = "Svr_LuckyEggsChallenge_CollectReward";
inline constexpr char Svr_LuckyEggs_BetResult_EggEnergy[] = "Svr_LuckyEggs_BetResult_EggEnergy";
inline constexpr char Svr_LuckyEggs_BetResult_EggEnergyHammer[] = "Svr_LuckyEggs_BetResult_EggEnergyHammer";
inline constexpr char Svr_LuckyEggs_BetResult_Hammer[] = "Svr_LuckyEggs_BetResult_Hammer";
inline constexpr char Svr_LuckyEggs_EggBreakProgress[] = "Svr_LuckyEggs_EggBreakProgress";
inline constexpr char Svr_LumoraChallenge_BetResult_LPower[] = "Svr_LumoraChallenge_BetResult_LPower";
inline constexpr char Svr_LumoraChallenge_OpenCardResult[] = "Svr_LumoraChallenge_OpenCardResult";
inline constexpr char Svr_LumoraChallenge_Progress[] = "Svr_LumoraChallenge_Progress";
inline constexpr char Svr_SpinCollectChallenge_CollectReward[] = "Svr_SpinCollectChallenge_CollectReward";
inline constexpr char Svr_SpinCollectChallenge_GetDiamond[] = "Svr_SpinCollectChallenge_GetDiamond";
inline constexpr char WinnerChallengeProgress[] = "WinnerChallengeProgress";

// Bonuses: daily, hourly, video and free coins, and their collection.
inline constexpr char Svr_BonusBankruptCollect[] = "Svr_BonusBankruptCollect";
inline constexpr char Svr_BonusDaily[] = "Svr_BonusDaily";
inline constexpr char Svr_BonusDailyCollect[] = "Svr_BonusDailyCollect";
inline constexpr char Svr_BonusFreeCoinsAlreadyCollected[] = "Svr_BonusFreeCoinsAlreadyCollected";
inline constexpr char Svr_BonusFreeCoinsInvalid[] = "Svr_BonusFreeCoinsInvalid";
inline constexpr char Svr_BonusHourlyCollect[] = "Svr_BonusHourlyCollect";
inline constexpr char Svr_BonusHourlySpin[] = "Svr_BonusHourlySpin";
inline constexpr char Svr_BonusVideoCollect[] = "Svr_BonusVideoCollect";

// The player: chips, experience, level and profile.
inline constexpr char FacebookAvatarMe[] = "FacebookAvatarMe";
inline constexpr char Svr_ChipsUpdate[] = "Svr_ChipsUpdate";
inline constexpr char Svr_ExpsLevelUp[] = "Svr_ExpsLevelUp";
inline constexpr char Svr_ExpsUpdate[] = "Svr_ExpsUpdate";
inline constexpr char Svr_UserInfo[] = "Svr_UserInfo";

// Inbox and broadcast messages.
inline constexpr char BroadcastMessage[] = "BroadcastMessage";
inline constexpr char Svr_InboxCountRefresh[] = "Svr_InboxCountRefresh";
inline constexpr char Svr_InboxMessageData[] = "Svr_InboxMessageData";
inline constexpr char Svr_InboxMessageLeftTimeEnd[] = "Svr_InboxMessageLeftTimeEnd";
inline constexpr char Svr_InboxMessageUpdate[] = "Svr_InboxMessageUpdate";

// Server replies and pushes, decoded.
inline constexpr char Svr_GameRoomJoined[] = "Svr_GameRoomJoined";

}  // namespace NetEvents

#pragma once
// The names of the bus events of the shared screen parts (top bar, widgets, audio) that folders above ui/ raise or
// listen to.
//
// Each name is spelled exactly as the event text (the bus is keyed by the exact, case-sensitive name), as a
// character array like those of app/bus/EventNames.h.

namespace UiEvents {

// Spins and bets: the spin button, the bottom bar's controls and the spin's result.
inline constexpr char Bet[] = "Bet";
inline constexpr char BgDrag[] = "BgDrag";
inline constexpr char BgPress[] = "BgPress";
inline constexpr char BgRelease[] = "BgRelease";
inline constexpr char BottomOpEnable[] = "BottomOpEnable";
inline constexpr char Spin[] = "Spin";
inline constexpr char SpinAutoHold[] = "SpinAutoHold";
inline constexpr char SpinAutoStop[] = "SpinAutoStop";
inline constexpr char SpinEnd[] = "SpinEnd";
inline constexpr char SpinStart[] = "SpinStart";

// Free spins, re-spins and super spins: their tips, counts and effects.
inline constexpr char SpinFreeEndEndTip[] = "SpinFreeEndEndTip";

// Challenges: progress, tokens, rewards and their timers.
inline constexpr char LuckyEggsChallenge_GetHammerComplete[] = "LuckyEggsChallenge_GetHammerComplete";
inline constexpr char LumoraChallenge_LeftCountRefresh[] = "LumoraChallenge_LeftCountRefresh";
inline constexpr char SpinCollectChallenge_GetDiamondComplete[] = "SpinCollectChallenge_GetDiamondComplete";
inline constexpr char WinnerChallengeCollectToken[] = "WinnerChallengeCollectToken";
inline constexpr char WinnerChallengeGetToken[] = "WinnerChallengeGetToken";
inline constexpr char WinnerChallengeGetTokenEffect[] = "WinnerChallengeGetTokenEffect";
inline constexpr char WinnerChallengeReward[] = "WinnerChallengeReward";

// The player: chips, experience, level and profile.
inline constexpr char LevelUpCollect[] = "LevelUpCollect";
inline constexpr char LevelUpEffect[] = "LevelUpEffect";
inline constexpr char LevelUpEffectEnd[] = "LevelUpEffectEnd";

// Screens: the music, the way home, the favourite machines, a machine built, a new machine in the lobby.
inline constexpr char BackToHome[] = "BackToHome";
inline constexpr char ChangeMusic[] = "ChangeMusic";
inline constexpr char FavoMachinesClick[] = "FavoMachinesClick";

// Raised or handled in ui/ and slots/.
inline constexpr char CoinGetEffect[] = "CoinGetEffect";

}  // namespace UiEvents

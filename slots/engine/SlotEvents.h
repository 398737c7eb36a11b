#pragma once
// The names of the slot pipeline's bus events: what the slot controller and the machine screen exchange (spins, tips,
// wins, the bottom bar), and the names whose lowest user is slots/.
//
// Each name is spelled exactly as the event text (the bus is keyed by the exact, case-sensitive name), as a
// character array like those of app/bus/EventNames.h.

namespace SlotEvents {

// Spins and bets: the spin button, the bottom bar's controls and the spin's result.
inline constexpr char BetConfig[] = "BetConfig";
inline constexpr char BetLevelLimit[] = "BetLevelLimit";
inline constexpr char BetSet[] = "BetSet";
inline constexpr char SpinAuto[] = "SpinAuto";
inline constexpr char SpinStop[] = "SpinStop";
inline constexpr char SpinStopEnable[] = "SpinStopEnable";

// Free spins and re-spins: their tips, counts and effects.
inline constexpr char SpinFreeAddEffect[] = "SpinFreeAddEffect";
inline constexpr char SpinFreeAddEffectEnd[] = "SpinFreeAddEffectEnd";
inline constexpr char SpinFreeCountRefresh[] = "SpinFreeCountRefresh";
inline constexpr char SpinFreeEndBackToGame[] = "SpinFreeEndBackToGame";
inline constexpr char SpinFreeStart[] = "SpinFreeStart";
inline constexpr char SpinFreeStartEndTip[] = "SpinFreeStartEndTip";
inline constexpr char SpinFreeStartStartTip[] = "SpinFreeStartStartTip";
inline constexpr char SpinReAddEffect[] = "SpinReAddEffect";
inline constexpr char SpinReAddEffectEnd[] = "SpinReAddEffectEnd";
inline constexpr char SpinReEndBackToGame[] = "SpinReEndBackToGame";
inline constexpr char SpinReStartEndTip[] = "SpinReStartEndTip";
inline constexpr char SpinReStartStartTip[] = "SpinReStartStartTip";

// Wins and tips over the reels: big wins, line effects, the pay table.
inline constexpr char BigWinEffect[] = "BigWinEffect";
inline constexpr char BigWinEffectEnd[] = "BigWinEffectEnd";
inline constexpr char LineEffectSymbolBig[] = "LineEffectSymbolBig";
inline constexpr char PayTableEnd[] = "PayTableEnd";
inline constexpr char PayTableStart[] = "PayTableStart";

// Bonuses: daily, hourly, video and free coins, and their collection.
inline constexpr char BankruptEffectEnd[] = "BankruptEffectEnd";
inline constexpr char BonusVideoCollect[] = "BonusVideoCollect";
inline constexpr char Svr_BonusVideo[] = "Svr_BonusVideo";
inline constexpr char Svr_BonusVideoEnable[] = "Svr_BonusVideoEnable";

// Screens: the music, the way home, the favourite machines, a machine built, a new machine in the lobby.
inline constexpr char SlotMachineBuildDone[] = "SlotMachineBuildDone";

}  // namespace SlotEvents

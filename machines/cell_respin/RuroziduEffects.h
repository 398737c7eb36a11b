#pragma once
// Rurozidu's own symbol effects and sounds: the templates its bundle carries (its effect holder's symbol effects,
// by name), how each plays on a cell, and what each shows the player, reported at ShownAt. Shared by its base
// grid and its re-spin grid.
//
// - a chip landing: an ordinary chip's appear (`ChipAppearSeconds`, its icon transparent while it plays) and then its
//   idle loop; the special chip's own appear (`ChipExAppearSeconds`);
// - a scatter landing under a kept chip: the two combine (`ScatterCombineAppearSeconds`);
// - a win through a chip: the chip's combine, the scatter's when a scatter lies under it (`CombineSeconds` each);
// - the chips of a spin that opens the re-spins pulse once (`ReSpinPulseSeconds`), the special chip not;
// - a chip giving its value to the special chip: its collect effect (`ChipGiveSeconds`);
// - a chip collected: an ordinary chip's pulse (`CollectPulseSeconds`), the special chip a scale pulse to
//   `SpecialPulseScale` and back (`SpecialPulseSeconds`).
//
// A template the bundle lacks is logged by the cell and the cell stays as it was. Every wait is real time (the
// cell's routines). Main thread only.

#include <cstdint>
#include <string>

class SymbolController;

namespace RuroziduEffects {

inline constexpr const char* ShownAt = "RuroziduEffects";

inline constexpr const char* ChipAppear = "EffectChipAppear";
inline constexpr const char* ChipExAppear = "EffectChipExAppear";
inline constexpr const char* ChipLoop = "EffectChipLoop";
inline constexpr const char* ScatterCombineAppear = "EffectCSCombineAppear";
inline constexpr const char* ScatterCombine = "EffectCSCombine";
inline constexpr const char* WinCombine = "EffectCWCombine";
inline constexpr const char* ChipPulse = "EffectChip";
inline constexpr const char* ChipGive = "EffectChipCollect";

inline constexpr float ChipAppearSeconds = 0.4f;
inline constexpr float ChipExAppearSeconds = 1.0f;
inline constexpr float ScatterCombineAppearSeconds = 1.0f;
inline constexpr float CombineSeconds = 2.0f;
inline constexpr float ReSpinPulseSeconds = 0.68f;
inline constexpr float ChipGiveSeconds = 0.68f;
inline constexpr float CollectPulseSeconds = 1.5f;
inline constexpr float SpecialPulseScale = 1.2f;
inline constexpr float SpecialPulseSeconds = 0.4f;
// The next presentation step waits this long for a chip landing on one of the last reels (reel index 3 or more).
inline constexpr float LateChipDelay = 0.5f;
inline constexpr float LateSpecialDelay = 1.1f;
inline constexpr std::int32_t LateReel = 3;

// The sounds, each played at most once for a landed reel, in this order.
inline constexpr const char* CombineSound = "EffectCSCombineAC";
inline constexpr const char* ChipSound = "EffectChipGetAC";
inline constexpr const char* SpecialSound = "EffectChipExGetAC";
inline constexpr const char* WildSound = "EffectWildGetAC";
inline constexpr const char* ReSpinPulseSound = "EffectChipReSpinAC";
inline constexpr const char* CollectSound = "EffectChipCollectAC";
inline constexpr const char* FlySound = "EffectChipExFlyAC";

// What a landed reel played, for its sounds.
struct Landed {
    bool Combine = false, Chip = false, Special = false, Wild = false;
    // The marked sounds, each once, in their order.
    void PlaySounds() const;
};

void PlaySound(const char* name);
// "reel 2 row 3" as the player counts them (rows from the top), of a cell `row` rows from the bottom of `rows`.
std::string CellText(std::int32_t reel, std::int32_t row, std::int32_t rows);
void Report(const std::string& text);

// A chip landing: an ordinary chip's appear and then its loop, or the special chip's appear.
void PlayChipLands(SymbolController& cell, bool special);
void StartChipLoop(SymbolController& cell);
void PlayOnce(SymbolController& cell, const char* name, float seconds);
// A chip collected: the pulse of an ordinary chip, the scale pulse of the special chip.
void PlayCollected(SymbolController& cell, bool special);

}  // namespace RuroziduEffects

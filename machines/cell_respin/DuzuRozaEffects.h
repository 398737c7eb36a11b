#pragma once
// DuzuRoza's own symbol effects: the templates its bundle carries (its effect holder's symbol effects, by name)
// and how each is played on a cell, shared by its whole-reel grids and its cell grid.
//
// - loops, made under the cell's container and drawn first: a wild's (one cell or tall) hides the wild's icon at once;
//   a chip's makes the chip's icon transparent after `IconAwaySeconds`. A win or a collection takes a loop away; the
//   grid starts it again at its next clearing or presentation step (Restart, ShowLoop).
// - one-shot effects: a chip landing (its icon transparent while it plays), a chip collected (`ChipCollectSeconds`, its
//   number pulsing and fading out), a wild's win (`WildWinSeconds`, its icon hidden after `IconAwaySeconds`). Each ends
//   by showing the icon again; a template the bundle lacks is logged by the cell and the cell stays as it was.
//
// Every wait is real time (the cell's routines), so the effects run on under a pop-up that stops the game clock.
// Main thread only.

#include <string_view>

class SymbolController;

namespace DuzuRozaEffects {

inline constexpr const char* WildWin = "EffectWild";
inline constexpr const char* WildBigWin = "EffectWildBig";
inline constexpr const char* WildLoop = "EffectWildLoop";
inline constexpr const char* WildBigLoop = "EffectWildBigLoop";
inline constexpr const char* WildMove = "EffectWildMove";
inline constexpr const char* ChipAppear = "EffectChipAppear";
inline constexpr const char* ChipLoop = "EffectChipLoop";
inline constexpr const char* ChipCollect = "EffectChipCollect";

// A strip chip landing on a whole-reel grid, a chip landing on the cell grid in re-spins.
inline constexpr float StripChipAppearSeconds = 0.67f;
inline constexpr float CellChipAppearSeconds = 0.4f;
inline constexpr float ChipCollectSeconds = 1.0f;
inline constexpr float WildWinSeconds = 1.99f;
// The icon gives way to a chip's loop or collection, and to a wild's win, this long after it starts.
inline constexpr float IconAwaySeconds = 0.01f;
// A collected chip's number: a pulse (its delay, its peak, its rebound, its rest, its length) and a fade (its
// length and delay).
inline constexpr float PulseDelay = 0.05f, PulsePeak = 1.16f, PulseRebound = 0.93f, PulseRest = 1.0f,
                       PulseSeconds = 0.3f;
inline constexpr float FadeSeconds = 0.5f, FadeDelay = 0.15f;

// A wild's loop: a tall one's for the tall picture, a one-cell one's otherwise.
void StartWildLoop(SymbolController& cell, bool tall);
void StartChipLoop(SymbolController& cell);
// The cell's loop object shown again over its transparent icon; false when it has none.
bool ShowLoop(SymbolController& cell);
void HideLoop(SymbolController& cell);

void PlayChipAppear(SymbolController& cell, float seconds);
// A chip collected: its loop taken away (the icon back), the collect effect, its number's pulse and fade.
void PlayChipCollect(SymbolController& cell);
// A chip's number pulsing once, and fading out after with `fade`.
void PulseChipNumber(SymbolController& cell, bool fade);
// A chip that opens the re-spins: the collect effect with its number pulsing, its loop and number kept.
void PlayChipFlash(SymbolController& cell);
// A wild's win: the tall effect behind the tall picture, the one-cell effect above a one-cell wild.
void PlayWildWin(SymbolController& cell, bool tall);

}  // namespace DuzuRozaEffects

#pragma once
// The page of a session (lumora play --html): one HTML file that holds all it shows, for a browser to open from the
// disk. Its style is inline, it runs no script and fetches nothing. It opens with the session's summary and what
// came before the first spin; then each spin has a section (id "spin-N", N counting every spin from 1): its heading
// (the kind of spin, the machine, the bet), its grid drawn as a frame of cells, the top row first, each cell naming
// its symbol on a tint of its own and showing the chip's value as a badge (a multi-grid machine's grids each in a
// frame of its own, BoardGap apart, under its label "grid N" in a figure with data-grid N), and beside it the result
// and what followed in order: the texts shown with their places, the dialogs with what they showed and the player's answers,
// the coins lines with their causes.
//
// The grid's drawing is fixed in CSS pixels, so that a picture of the page can be read back: the frame (colour
// FrameColour) holds cells of CellWidth x CellHeight, Gap apart and Gap from its edge; a paid cell (class "paid")
// has an edge of MarkWidth in PaidColour, an unpaid cell an edge of its own tint. Each cell carries data-reel and
// data-row (0 the top row of its grid), and a chip's badge the class "chip".

#include <cstdint>
#include <string>

#include "tools/lumora/SessionRecord.h"

namespace SessionPage {

inline constexpr int CellWidth = 96;
inline constexpr int CellHeight = 64;
inline constexpr int Gap = 4;
inline constexpr int MarkWidth = 4;
inline constexpr int BoardGap = 14;
// 0xRRGGBB.
inline constexpr std::uint32_t FrameColour = 0x1f2433;
inline constexpr std::uint32_t PaidColour = 0xffb300;

// The page; `title` names the session (the command that played it).
std::string Html(const SessionRecord& record, const std::string& title);
// Writes the page to `file`; false, with why, when it cannot be written.
bool Write(const SessionRecord& record, const std::string& title, const std::string& file, std::string& why);

}  // namespace SessionPage

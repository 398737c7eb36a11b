#pragma once
// A still picture of a broadcast win on a chip machine (ReplayPicture): the common layout with the machine's chip
// table built afresh for the picture, each chip cell showing its face (a sprite named per id band) and over its
// icon a label: the jackpot's name for a jackpot chip, else its multiple of the win's bet; chips drawn over the
// plain symbols. A machine gives its band and faces, and may add its own steps (a cell it does not draw, a scale)
// through the picture's CellSteps and its own geometry.
//
//   ReplayChips chips{.Band = SlotMachineController_Zoredi::ChipBand(), .Faces = {{16, 28, "12"}}};
//   chips.Draw(picture);
//
// A chip id the table lacks (a hostile message) shows no label. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/replay/ReplayPicture.h"

struct ReplayChips {
    struct Face {
        std::int32_t First = 0;
        std::int32_t Last = -1;
        std::string Sprite{};
    };
    HoldChipTable::Layout Band{};
    std::vector<Face> Faces{};
    // Ids above this one carry a label (a number widget), empty for those the table lacks.
    std::int32_t LabelledAbove = 11;
    // Chips labelled with their record's name as a text (a chip whose value is not known yet).
    std::vector<std::int32_t> NamedChips{};
    // The jackpot name's height over the cell.
    float JackpotY = 15.0f;
    // The geometry follows the message's symbol count (the five-reel alternatives).
    bool ByCount = true;
    // The picture keeps the definition's first five reels.
    bool FiveReels = false;
    // An id of 0 or less shows a plain symbol drawn from 1 to this one (0: the id as it is).
    std::int32_t LastPlain = 0;
    // The cells' scale is the pitch's times this.
    float ScaleFactor = 1.0f;
    // After the dealing, with the reel each symbol went to (-1: left out): what the machine deals beside the
    // symbols (a multiplier per cell).
    std::function<void(ReplayPicture&, const std::vector<std::int32_t>& reels)> AfterDeal{};
    // A chip's label where the machine counts otherwise (none: HoldChipTable's label at the win's bet).
    std::function<HoldChipTable::ChipLabel(const HoldChipTable&, const ChipSymbolData&, std::int32_t reel,
                                           std::int32_t position)>
        LabelOf{};

    // The face sprite of an id; empty for none.
    std::string FaceOf(std::int32_t id) const;
    // The common layout with the chips; `steps` adds a machine's Skip and Scale, its spin record (default: one per
    // cell with the win's bet) and its own steps before and after a cell is bound (after the chip's face and label).
    void Draw(ReplayPicture& picture, const ReplayPicture::CellSteps& steps = {}) const;
};

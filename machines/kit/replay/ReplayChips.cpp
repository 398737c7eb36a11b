/*
 * Draws a chip board by running the picture's own steps with extra work wrapped round each cell.
 * The chip table is built first, then the symbols are laid out, and the two cell steps use both:
 * one sets the face before the cell is bound, the other puts the label on afterwards. A machine's
 * own cell steps run after these, so they can change what was set.
 */
#include "machines/kit/replay/ReplayChips.h"

#include <algorithm>

#include "app/payloads/SpinEventData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

std::string ReplayChips::FaceOf(std::int32_t id) const {
    // The first band that holds the id wins, so overlapping bands depend on their order; a default
    // Face (0 to -1) holds no id.
    for (const Face& face : Faces) {
        if (id >= face.First && id <= face.Last) return face.Sprite;
    }
    return {};
}

void ReplayChips::Draw(ReplayPicture& picture, const ReplayPicture::CellSteps& steps) const {
    HoldChipTable chips(Band);
    if (picture.CurSlotData != nullptr) chips.Build(*picture.CurSlotData);
    // Comes before the laying out, which deals to no more reels than are counted here.
    if (FiveReels) picture.FiveReels();
    const ReplayPicture::SymbolList symbols = LastPlain > 0 ? picture.SymbolsOrPlain(LastPlain) : picture.Symbols();
    const std::vector<std::int32_t> reels = picture.Lay(symbols, ByCount);
    // Applied after Lay, which sets SymbolScale anew.
    picture.SymbolScale = picture.SymbolScale * ScaleFactor;
    if (AfterDeal) AfterDeal(picture, reels);

    ReplayPicture::CellSteps chipSteps = steps;
    if (!chipSteps.Record) chipSteps.Record = [&picture] { return picture.SpinRecord(true); };
    // The face is the id's band's, set on the cell before it is bound.
    const auto& dealt = picture.CurReelSymbolResultDataListDic;
    chipSteps.BeforeInit = [this, &dealt, &steps](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        const auto& symbol = dealt.at(reel)[static_cast<std::size_t>(position)];
        if (symbol != nullptr) cell.SymbolSpriteNameSet = FaceOf(symbol->Id);
        if (steps.BeforeInit) steps.BeforeInit(cell, reel, position);
    };
    chipSteps.AfterInit = [this, &chips, &picture, &steps](SymbolController& cell, std::int32_t reel,
                                                             std::int32_t position) {
        // An empty place (an id the definition lacks) stays empty.
        if (cell.CurSymbolData != nullptr) {
            // Cleared before AddLabel, which hangs the label under the icon too.
            cell.SymbolIcon_ClearChildren();
            cell.SetSymbolIconAlpha(1.0f);
            if (cell.CurSymbolData->Id > LabelledAbove) {
                IconNumberAuto* widget = picture.AddLabel(cell, nullptr);
                const auto chip = chips.ChipSymbolData_Id(cell.CurSymbolData->Id);
                const bool named = std::find(NamedChips.begin(), NamedChips.end(), cell.CurSymbolData->Id) !=
                                   NamedChips.end();
                if (widget != nullptr && chip != nullptr && named) {
                    widget->StringSet(chip->Name, 1.0f);
                } else if (widget != nullptr && chip != nullptr) {
                    const HoldChipTable::ChipLabel label =
                        LabelOf ? LabelOf(chips, *chip, reel, position) : chips.Label(*chip, picture.Bet);
                    label.ApplyTo(*widget, JackpotY);
                }
            }
        }
        // Runs for empty places as well, so a machine's step must allow for a cell without symbol
        // data.
        if (steps.AfterInit) steps.AfterInit(cell, reel, position);
    };
    picture.Cells(chipSteps);
    // Needs the cells in place, as it reorders existing ones.
    picture.DrawOrder([this](const SymbolData& symbol) { return symbol.Id > LabelledAbove; });
    picture.Show();
}

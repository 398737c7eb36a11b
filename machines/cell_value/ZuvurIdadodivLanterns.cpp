/*
 * Keeps the lanterns in one flat array numbered from the top row down, so moving one row up means
 * subtracting Rules::Reels from a cell number. Build and Rise turn server texts into values
 * through Parsed; At and Texts read them back.
 */
#include "machines/cell_value/ZuvurIdadodivLanterns.h"

#include "app/log/Debugger.h"

std::int64_t ZuvurIdadodivLanterns::At(int reel, int row) const {
    if (reel < 0 || reel >= Rules::Reels || row < 0 || row >= Rules::Rows) return Rules::None;
    return cells_[static_cast<std::size_t>(Rules::CellOf(reel, row))];
}

int ZuvurIdadodivLanterns::Count() const {
    int count = 0;
    for (const auto lantern : cells_) count += lantern != Rules::None ? 1 : 0;
    return count;
}

std::int64_t ZuvurIdadodivLanterns::Parsed(const std::string& text) {
    const auto lantern = Rules::Parse(text);
    if (!lantern) {
        AppUtilities::Debugger::Warn("ZuvurIdadodiv: the lantern text \"{0}\" names no lantern and is skipped", text);
        return Rules::None;
    }
    return *lantern;
}

bool ZuvurIdadodivLanterns::Build(const std::vector<std::string>& texts) {
    Clear();
    if (texts.size() != static_cast<std::size_t>(Rules::Cells)) return false;
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i] = Parsed(texts[i]);
    return true;
}

std::vector<ZuvurIdadodivLanterns::Cell> ZuvurIdadodivLanterns::Rise(const std::vector<std::string>& texts,
                                                                     bool dropOld) {
    std::vector<Cell> left;
    if (dropOld) Clear();
    // The leaving row is read before the shift overwrites it. After dropOld the board is already
    // empty, and so is the result.
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        const auto top = At(reel, Rules::Rows - 1);
        if (top != Rules::None) left.push_back({reel, Rules::Rows - 1, top});
    }
    // Ascending order lets each cell be read before it is overwritten: with 5 reels and 20 cells,
    // cell 0 takes 5 and cell 14 takes 19.
    for (int i = 0; i + Rules::Reels < Rules::Cells; ++i)
        cells_[static_cast<std::size_t>(i)] = cells_[static_cast<std::size_t>(i + Rules::Reels)];
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        const auto cell = static_cast<std::size_t>(Rules::CellOf(reel, 0));
        // A short list leaves the bottom cells it does not cover empty instead of being read past
        // its end.
        cells_[cell] = cell < texts.size() ? Parsed(texts[cell]) : Rules::None;
    }
    return left;
}

std::vector<std::string> ZuvurIdadodivLanterns::Texts() const {
    std::vector<std::string> texts;
    for (const auto lantern : cells_) texts.push_back(Rules::Text(lantern));
    return texts;
}

std::string ZuvurIdadodivLanterns::Describe(const Cell& cell, std::int64_t bet) {
    std::string what;
    // A positive value is a multiple of the bet: 3 at a bet of 100 reads "300 coins". Other values
    // use the rules' own text.
    if (cell.Lantern > 0) {
        what = std::to_string(cell.Lantern * bet) + " coins";
    } else {
        what = Rules::Text(cell.Lantern);
    }
    return what + " at reel " + std::to_string(cell.Reel + 1) + " row " + std::to_string(cell.Row + 1);
}

/*
 * Lays cells from a reel's strip on top of its active list and turns stretches of wilds into
 * single tall pictures. Add picks the strip position, with TallWildRuns to find where a run
 * begins, and binds one free cell per turn. On an assembling reel it then reads the list back
 * through CellIds and has ShowRun draw the run found there. The grid's maps are the shared state,
 * so a cell has to be in the active list before runs are looked for.
 */
#include "machines/kit/reels/TallWildFeed.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// The try count ends the search on a strip of nothing but wilds, which comes back to the position
// it began at. With wild 11 and a strip of 11, 11, 4, a start at 0 moves to 2.
TallWildFeed::OffWild TallWildFeed::NextOffWild(std::int32_t wildId) {
    return [wildId](std::int32_t position, std::int32_t length, const IdAt& idAt) {
        for (std::int32_t tries = 0; tries < length && idAt(position) == wildId; ++tries)
            position = position + 1 >= length ? 0 : position + 1;
        return position;
    };
}

TallWildFeed::TallWildFeed(ReelGrid& grid, const TallWildRuns& runs, Sprite sprite)
    : grid_(grid), runs_(runs), sprite_(sprite) {}

TallWildFeed::TallWildFeed(ReelGrid& grid, const TallWildRuns& runs, std::string pictureSprite)
    : grid_(grid), runs_(runs), sprite_(Sprite::PerReel), pictureSprite_(std::move(pictureSprite)) {}

// A cell used before can still have a hidden container or a link to a picture, both set by
// ShowRun, so Add calls this before it binds the cell.
void TallWildFeed::Clear(SymbolController& cell) {
    cell.SymbolSpriteNameSet.clear();
    cell.Link_SymbolManager = nullptr;
    cell.SymbolIcon_ClearChildren();
    cell.SetContainerAnchoredPos(0.0f, 0.0f);
    cell.SetContainerActive(true);
}

TallWildRuns::Ids TallWildFeed::CellIds(std::int32_t reelIndex) const {
    TallWildRuns::Ids ids;
    const auto found = grid_.CurReelSymbolListDic.find(reelIndex);
    if (found == grid_.CurReelSymbolListDic.end()) return ids;
    // An empty cell still takes its place as -1, so that an index in the ids is the same index in
    // the cell list; ShowRun relies on that.
    for (const auto& cell : found->second) ids.push_back(cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
    return ids;
}

void TallWildFeed::ShowRun(std::int32_t reelIndex, const TallWildRuns::Run& run, bool link) const {
    ReelGrid::CellList& cells = grid_.CurReelSymbolListDic[reelIndex];
    const auto count = static_cast<std::int32_t>(cells.size());
    if (run.Picture < 0 || run.Picture >= count || cells[static_cast<std::size_t>(run.Picture)] == nullptr) return;
    SymbolController* picture = cells[static_cast<std::size_t>(run.Picture)].get();
    picture->SetContainerActive(true);
    picture->SetContainerAnchoredPos(0.0f, static_cast<float>(run.OffsetRows) * grid_.SymbolHeight());
    picture->Link_SymbolManager = nullptr;
    if (sprite_ == Sprite::PerReel)
        picture->SetSymbolIcon(pictureSprite_.empty() ? runs_.SpriteName(reelIndex) : pictureSprite_, false);
    // A run cut at the bottom has a negative First, so the walk starts at cell 0: First -3 with
    // Length 5 visits cells 0 and 1 and hides the one that is not the picture.
    for (std::int32_t i = std::max(0, run.First); i < run.First + runs_.Length() && i < count; ++i) {
        SymbolController* cell = cells[static_cast<std::size_t>(i)].get();
        if (cell == nullptr || cell == picture) continue;
        cell->SetContainerActive(false);
        cell->Link_SymbolManager = link ? picture : nullptr;
    }
}

void TallWildFeed::Add(std::int32_t reelIndex, const Request& request, const OffWild& offWild) {
    ReelGrid& m = grid_;
    if (!m.IsReel(reelIndex) || !m.CurSlotData || !m.CurSlotData->Config) return;
    ReelGrid::CellList& active = m.CurReelSymbolListDic[reelIndex];
    std::int32_t missing = m.CurSlotData->Config->ReelSymbolCount - static_cast<std::int32_t>(active.size());
    if (missing <= 0 && !request.Force) return;
    const ReelGrid::SymbolList* strip = m.StripInUse(reelIndex);
    if (strip == nullptr || strip->empty()) return;
    const auto length = static_cast<std::int32_t>(strip->size());
    const IdAt idAt = [strip](std::int32_t at) {
        const auto& s = (*strip)[static_cast<std::size_t>(at)];
        return s ? s->Id : -1;
    };
    const bool tall = runs_.IsTallReel(reelIndex);
    const bool assembling = tall && request.Assembling;

    std::int32_t position = request.AtBuild ? m.LastResultPosition(reelIndex, length) : -1;
    if (position < 0) {
        position = engine::Random::Range(0, length);
        if (assembling) {
            // A start inside a run moves to the symbol before it, so that the whole run is laid.
            const auto start = runs_.StepBack(position, length, idAt);
            position = start.Position;
            // The cells stepped over are added to those the reel lacks. With a run on 3 to 7 and a
            // start at 5, the feed starts at 2 with 3 cells more, so position 5 and what follows
            // it are still laid.
            missing += start.Steps;
        } else if (tall && offWild && idAt(position) == runs_.WildId()) {
            position = offWild(position, length, idAt);
        }
    }
    std::int32_t amount = request.ForceAmount != -1 ? request.ForceAmount : missing;
    if (request.AtLeastOneWhenForced && request.Force && amount < 1 && request.ForceAmount == -1) amount = 1;
    if (amount < 1) return;

    const engine::Vector2 base = m.CurSlotReelPosList[reelIndex];
    // A run is never cut at the top of the list; at most a strip's length more than asked, however the strip holds
    // its wilds.
    const std::int32_t most = amount + length;
    // The amount stays at 1 while wilds are laid last, so on a strip of wilds alone the laid count
    // is what ends the loop.
    for (std::int32_t laid = 0; amount > 0 && laid < most; ++laid) {
        SymbolController* cell = m.SymbolGetFree(reelIndex);
        if (cell == nullptr) return;
        Clear(*cell);
        cell->Intial(m.DrawnSymbol((*strip)[static_cast<std::size_t>(position)]), nullptr, m.SpinRecord(), false,
                     reelIndex, false, nullptr, -1);
        cell->SetSymbolIconAlpha(request.Alpha);
        // Read before the new cell is appended, since it must be the cell underneath.
        SymbolController* top = active.empty() ? nullptr : active.back().get();
        if (top == nullptr) {
            cell->transform()->SetLocalPosition(engine::Vector3(base.x, base.y, 0.0f));
        } else {
            const engine::Vector3 at = top->transform()->localPosition();
            cell->transform()->SetLocalPosition(engine::Vector3(at.x, at.y + m.SymbolHeight(), at.z));
        }
        ReelGrid::CellList& pool = m.CurReelSymbolListDic_Free[reelIndex];
        pool.erase(std::remove(pool.begin(), pool.end(), engine::Ref<SymbolController>(cell)), pool.end());
        active.push_back(cell);
        cell->transform()->SetAsFirstSibling();
        if (assembling) {
            const auto ids = CellIds(reelIndex);
            if (const auto run = runs_.RunAtTop(ids)) {
                ShowRun(reelIndex, *run, true);
            } else if (request.AtBuild) {
                if (const auto bottom = runs_.RunAtBottom(ids)) ShowRun(reelIndex, *bottom, false);
            }
        }
        position = position + 1 >= length ? 0 : position + 1;
        // A feed never ends inside a run.
        if (amount == 1 && tall && cell->CurSymbolData && cell->CurSymbolData->Id == runs_.WildId()) continue;
        // Skipped for a wild laid with one cell left to go, so the feed climbs on through the run
        // and ends with the first other symbol. The test reads the id bound to the cell, not the
        // strip's.
        --amount;
    }
}

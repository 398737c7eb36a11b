/*
 * Shows the chips each bet keeps above its base grid and carries them through a spin. The room's
 * records are the lasting store, while kept_ holds the chip objects now on screen and standing_ a
 * snapshot of their cells for the spin in progress. SpinStarts raises the chips and takes the
 * snapshot, SpecialGet compares landed symbols with it, and the stop of the last reel calls
 * KeptSettle, which stores the reply's cells and rebuilds the chips. Build and a bet change
 * rebuild them from the records too, then put plain symbols beneath. Cells count from the top
 * left, but result rows count from the bottom, so lookups convert between the two.
 */
#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"

#include <algorithm>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/player/SlotMachineData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/reels/BetWindows.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "machines/cell_respin/RuroziduEffects.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Rurozidu;
using Records = SlotMachineController_Rurozidu_S::Records;
using Record = SlotMachineController_Rurozidu_S::Record;

// Finds the first record of the bet, passing over null entries, and returns end() when there is
// none. The record's narrower bet is widened before the comparison.
Records::const_iterator RecordOf(const Records& records, std::int64_t bet) {
    return std::find_if(records.begin(), records.end(), [bet](const std::shared_ptr<Record>& record) {
        return record && static_cast<std::int64_t>(record->bet) == bet;
    });
}

}  // namespace

std::vector<std::int32_t> SlotMachineController_Rurozidu_S::KeptOf(const Records& records, std::int64_t bet) {
    std::vector<std::int32_t> cells;
    const auto it = RecordOf(records, bet);
    if (it == records.end()) return cells;
    for (const std::int32_t cell : (*it)->reelSticky)
        if (Rules::InGrid(cell)) cells.push_back(cell);
    // unique only drops equal neighbours, so the sort has to come first: 7, 2, 7 becomes 2, 7, 7
    // and then 2, 7.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

void SlotMachineController_Rurozidu_S::TakeReplyRecord(Records& records, std::int64_t bet, const Record& reply) {
    const auto it = RecordOf(records, bet);
    // The shared pointer is copied out of the list, so the write below changes the listed record
    // itself, and it stays valid after push_back, which may invalidate the iterator.
    std::shared_ptr<Record> kept = it != records.end() ? *it : nullptr;
    if (!kept) {
        kept = std::make_shared<Record>();
        kept->bet = static_cast<std::int32_t>(bet);
        records.push_back(kept);
    }
    // Only the cells are taken from the reply. The record stays filed under the bet passed in,
    // whatever bet the reply names.
    kept->reelSticky = reply.reelSticky;
}

std::string SlotMachineController_Rurozidu_S::Picture(const std::vector<std::int32_t>& cells) {
    std::string picture;
    for (std::int32_t cell = 0; cell < Rules::Cells; ++cell) {
        // With five reels the separator goes in before cells 5, 10 and 15, so there is none at
        // either end.
        if (cell > 0 && cell % Rules::Reels == 0) picture += '/';
        picture += std::find(cells.begin(), cells.end(), cell) != cells.end() ? 'o' : '.';
    }
    return picture;
}

SlotMachineController_Rurozidu_S::Records* SlotMachineController_Rurozidu_S::RoomRecords() const {
    // Stands in when there is no room, so callers always get a list they can read or add to. It is
    // shared and outlives the call, hence the clearing before it is handed out, which drops
    // records added to it earlier.
    static Records none;
    const auto& room = Session().Room();
    if (!room) {
        none.clear();
        return &none;
    }
    return &room->ruroziduInfoMsg;
}

SlotMachineController_Rurozidu_S::SlotMachineController_Rurozidu_S()
    : MultiGridGrid(std::make_unique<OwnGrid>(*this)), Chips(SlotMachineController_Rurozidu_Cells::ChipBand()) {}

void SlotMachineController_Rurozidu_S::Build() {
    MultiGridGrid::Build();
    if (!Grid().CurSlotData) return;
    Chips.Build(*Grid().CurSlotData);
    // The layer is made once and reused when Build runs again; moving it to the last place draws
    // it over its siblings.
    if (layer_ == nullptr) layer_ = engine::GameObject::Create("RuroziduKeptChips", gameObject());
    layer_->transform()->SetAsLastSibling();
    // Without a bet there is nothing to look up yet. keptBet_ then stays at -1, and TakeBet shows
    // the chips once a bet arrives.
    if (Bet > 0) {
        KeptShow(KeptOf(*RoomRecords(), Bet));
        PlainUnderKept();
    }
}

void SlotMachineController_Rurozidu_S::OnDestroy() {
    KeptClear();
    MultiGridGrid::OnDestroy();
}

void SlotMachineController_Rurozidu_S::TakeBet(const std::shared_ptr<BetEventData>& bet, std::int64_t stake) {
    MultiGridGrid::TakeBet(bet, stake);
    // During re-spins and free spins a differing bet leaves both the chips and the result cells
    // alone.
    const bool series = SpinEventDataN && (SpinEventDataN->IsReSpin || SpinEventDataN->IsFreeSpin);
    if (Grid().CurSlotData && layer_ != nullptr && Bet > 0 && Bet != keptBet_ && !series) {
        // A bet the player changes to shows its own last picture (the first bet shows the reels as they open).
        if (keptBet_ > 0) ShowBetPicture();
        // The order matters: the bet's picture may put strips' chips on the cells, KeptShow then
        // fills kept_, and PlainUnderKept walks kept_ to replace those chips.
        KeptShow(KeptOf(*RoomRecords(), Bet));
        PlainUnderKept();
    }
}

void SlotMachineController_Rurozidu_S::ShowBetPicture() {
    const auto& record = Session().Record();
    if (!record || !record->GameDatas) return;
    const std::vector<std::int32_t> ids = BetWindows::Read(*record->GameDatas, Bet, Rules::Cells);
    // An empty window runs no turn of this loop, so the reels keep what they show.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // A chip shows the strips' chip, whose value is not drawn yet.
        const std::int32_t id = std::min(ids[k], Rules::ChipSymbol);
        const std::int32_t cell = static_cast<std::int32_t>(k), reel = Rules::ReelOf(cell), row = Rules::RowFromBottom(cell);
        const auto symbol = id > 0 ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
        const auto cells = Grid().CurReelSymbolResultListDic.find(reel);
        if (!symbol || cells == Grid().CurReelSymbolResultListDic.end() ||
            static_cast<std::size_t>(row) >= cells->second.size())
            continue;
        SymbolController* at = cells->second[static_cast<std::size_t>(row)].get();
        if (at == nullptr) continue;
        at->gameObject()->SetName("Symbol_" + std::to_string(reel) + "_" + std::to_string(row));
        // The old look is cleared before the new symbol is set, so that nothing added to the icon
        // for the previous symbol stays on it.
        at->SymbolSpriteNameSet.clear();
        at->SymbolIcon_ClearChildren();
        at->Intial(symbol, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
        at->SetSymbolIconAlpha(1.0f);
        if (at->Container) at->Container->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    }
}

std::vector<std::int32_t> SlotMachineController_Rurozidu_S::KeptShown() const {
    std::vector<std::int32_t> cells;
    // A chip that has risen out of the grid stays in kept_ with cell -1 until the next KeptClear,
    // so it is filtered out here.
    for (const Kept& kept : kept_)
        if (Rules::InGrid(kept.Cell)) cells.push_back(kept.Cell);
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Takes the reel's position and goes up one symbol height per row from the bottom. With five reels
// and four rows, cell 7 is reel 2, two rows above the bottom one, so it lies two heights over the
// reel's base. A reel without a listed position counts from the origin.
engine::Vector3 SlotMachineController_Rurozidu_S::CellAt(std::int32_t cell) const {
    const auto at = Grid().CurSlotReelPosList.find(Rules::ReelOf(cell));
    const engine::Vector2 base = at == Grid().CurSlotReelPosList.end() ? engine::Vector2(0.0f, 0.0f) : at->second;
    return {base.x, base.y + static_cast<float>(Rules::RowFromBottom(cell)) * Grid().SymbolHeight(), 0.0f};
}

void SlotMachineController_Rurozidu_S::KeptClear() {
    for (Kept& kept : kept_) {
        if (kept.Object == nullptr) continue;
        // The rise may still be moving this transform, so its tween is ended before the object is
        // destroyed.
        tween::TweenManager::Kill(kept.Object->transform(), false);
        engine::Object::Destroy(kept.Object);
    }
    kept_.clear();
}

// Replaces the whole set of chips rather than changing it, and marks the current bet as the one
// shown, even when there are no cells or no layer. TakeBet and SpinStarts rely on that mark.
void SlotMachineController_Rurozidu_S::KeptShow(const std::vector<std::int32_t>& cells) {
    KeptClear();
    keptBet_ = Bet;
    if (layer_ == nullptr) return;
    const auto sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Rules::ChipSymbol));
    for (const std::int32_t cell : cells) {
        engine::GameObject* chip = engine::GameObject::Create("Sticky_" + std::to_string(Rules::ReelOf(cell)) + "_" +
                                                                  std::to_string(Rules::RowFromBottom(cell)),
                                                              layer_);
        chip->AddComponent<engine::Image>()->sprite = sprite;
        chip->transform()->SetLocalPosition(CellAt(cell));
        kept_.push_back({cell, chip});
    }
    // Each new picture is reported once: the chips risen and landed, or a bet's own after a bet change.
    const std::string shown = "bet " + NumberFormatter::Format(Bet, "N0") + " " + Picture(KeptShown());
    // The text includes the bet, so the same cells under another bet count as a new picture, while
    // a rebuild that changes nothing stays silent.
    if (shown != reported_) engine::ScreenListener::Get().Shown(ShownKept, shown);
    reported_ = shown;
}

void SlotMachineController_Rurozidu_S::PlainUnderKept() {
    if (!Grid().CurSlotData) return;
    for (const Kept& kept : kept_) {
        if (!Rules::InGrid(kept.Cell)) continue;
        const std::int32_t reel = Rules::ReelOf(kept.Cell), row = Rules::RowFromBottom(kept.Cell);
        SymbolController* cell = ResultCell(reel, row);
        // Only the strips' chip is replaced; a scatter, wild or plain symbol under a kept chip
        // stays.
        if (cell == nullptr || !cell->CurSymbolData || cell->CurSymbolData->Id != Rules::ChipSymbol) continue;
        const auto plain =
            Grid().CurSlotData->SymbolDataGet_Id(engine::Random::Range(Rules::FirstPlain, Rules::LastPlain + 1));
        if (!plain) continue;
        cell->SymbolSpriteNameSet.clear();
        cell->SymbolIcon_ClearChildren();
        cell->Intial(plain, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
    }
}

// Changes the cell numbers at once while the objects take KeptRiseSeconds to move, so KeptShown
// and KeptAt already answer for the raised position. With five reels a chip on cell 7 becomes cell
// 2, and one on cell 2 becomes -1.
void SlotMachineController_Rurozidu_S::KeptRise() {
    // A chip of the top row rises out of the grid and fades; the others move to the row above.
    for (Kept& kept : kept_) {
        if (kept.Object == nullptr) continue;
        engine::Transform* at = kept.Object->transform();
        const engine::Vector3 from = at->localPosition();
        tween::LocalMoveTo(at, engine::Vector3(from.x, from.y + Grid().SymbolHeight(), from.z), KeptRiseSeconds)
            ->SetEase(tween::Ease::OutSine);
        if (kept.Cell < Rules::Reels) {
            if (auto* image = kept.Object->GetComponent<engine::Image>()) tween::FadeTo(image, 0.0f, KeptRiseSeconds);
            // The object stays in kept_ while it fades, so KeptClear can still destroy it; -1
            // keeps it out of the cell lists.
            kept.Cell = -1;
        } else {
            kept.Cell -= Rules::Reels;
        }
    }
}

void SlotMachineController_Rurozidu_S::SpinStarts() {
    // Only re-spins are excluded here, so kept chips rise on free spins as well.
    const bool base = Plays() && SpinEventDataN && !SpinEventDataN->IsReSpin;
    MultiGridGrid::SpinStarts();
    // Chips on show for another bet stay where they are.
    if (base && Bet == keptBet_) KeptRise();
    // What stands on the cells as the reels land; the landed reply's record replaces the chips before the last
    // reels have settled.
    standing_ = KeptShown();
}

// Asks the snapshot and not kept_, because KeptSettle may already have put the reply's chips in
// kept_ when a reel's landing is presented. With five reels and four rows, reel 2 at row 3 is cell
// 2, and at row 0 cell 17.
bool SlotMachineController_Rurozidu_S::KeptStanding(std::int32_t reel, std::int32_t row) const {
    const std::int32_t cell = reel + Rules::Reels * (Rules::Rows - 1 - row);
    return std::find(standing_.begin(), standing_.end(), cell) != standing_.end();
}

void SlotMachineController_Rurozidu_S::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    MultiGridGrid::OwnGrid::AfterReelStop(reelIndex, holdsScatter);
    // Reel indexes start at 0, so this is the last reel. Settling earlier would swap the chips
    // while other reels still turn.
    if (Machine().Plays() && reelIndex == CurReelDataCount - 1) Machine().KeptSettle();
}

// Searches the chips as they are now, so its answer can differ from KeptStanding once KeptSettle
// has run.
engine::GameObject* SlotMachineController_Rurozidu_S::KeptAt(std::int32_t reel, std::int32_t row) const {
    const std::int32_t cell = reel + Rules::Reels * (Rules::Rows - 1 - row);
    for (const Kept& kept : kept_)
        if (kept.Cell == cell) return kept.Object;
    return nullptr;
}

SymbolController* SlotMachineController_Rurozidu_S::ResultCell(std::int32_t reel, std::int32_t row) const {
    const auto cells = Grid().CurReelSymbolResultListDic.find(reel);
    // Rows outside the reel's list give null, which lets callers pass rows from a reward line
    // without checking them first.
    if (cells == Grid().CurReelSymbolResultListDic.end() || row < 0 ||
        static_cast<std::size_t>(row) >= cells->second.size())
        return nullptr;
    return cells->second[static_cast<std::size_t>(row)].get();
}

engine::Routine SlotMachineController_Rurozidu_S::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // When this is false the loop below runs no turn, landed stays empty and the base's own step
    // still follows.
    const bool base = Machine().Plays() && SpinEventDataN && !SpinEventDataN->IsReSpinStart;
    RuroziduEffects::Landed landed;
    for (std::int32_t row = 0; base && row < Rules::Rows; ++row) {
        SymbolController* cell = Machine().ResultCell(reelIndex, row);
        // A cell without a controller or symbol counts as id 0.
        const std::int32_t id = cell != nullptr && cell->CurSymbolData ? cell->CurSymbolData->Id : 0;
        const std::string at = RuroziduEffects::CellText(reelIndex, row, Rules::Rows);
        // A wild on the last reel is passed over here.
        if (id == Rules::WildSymbol && reelIndex < CurReelDataCount - 1) {
            landed.Wild = true;
        } else if (id == Rules::ScatterSymbol && Machine().KeptStanding(reelIndex, row)) {
            // The kept chip takes the scatter's face.
            RuroziduEffects::PlayOnce(*cell, RuroziduEffects::ScatterCombineAppear,
                                      RuroziduEffects::ScatterCombineAppearSeconds);
            // The snapshot said a chip stood here, but the chips may have been rebuilt since. With
            // none on the cell now, only the change of face is skipped; the combine effect and its
            // sound still go ahead.
            engine::GameObject* kept = Machine().KeptAt(reelIndex, row);
            if (auto* image = kept != nullptr ? kept->GetComponent<engine::Image>() : nullptr)
                image->sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Rules::ScatterSymbol) + "-1");
            // The delay is set only from the last reel: with a LineEffectDelaySet of 1 it becomes
            // 0.55.
            if (reelIndex == CurReelDataCount - 1)
                LineEffectDelay = Machine().LineEffectDelaySet * ScatterCombineDelayShare;
            landed.Combine = true;
            RuroziduEffects::Report("a scatter combines with the kept chip at " + at);
        } else if (id == Rules::ChipSymbol && !Machine().KeptStanding(reelIndex, row)) {
            // A kept chip stands on its cell already; a new one appears where it lands.
            RuroziduEffects::PlayChipLands(*cell, false);
            landed.Chip = true;
            RuroziduEffects::Report("a chip lands at " + at);
        }
    }
    // The loop only sets flags, so two chips landing on one reel are handed on as a single chip
    // landing.
    landed.PlaySounds();
    co_await MultiGridGrid::OwnGrid::SpecialGet(reelIndex);
}

void SlotMachineController_Rurozidu_S::PresentReSpinTrigger() {
    if (SpinEventDataN && !SpinEventDataN->IsReSpinStart) {
        std::int32_t pulsing = 0;
        for (std::int32_t reel = Grid().CurReelDataCount - 1; reel >= 0; --reel) {
            for (std::int32_t row = Rules::Rows - 1; row >= 0; --row) {
                SymbolController* cell = ResultCell(reel, row);
                const std::int32_t id = cell != nullptr && cell->CurSymbolData ? cell->CurSymbolData->Id : 0;
                // The id test also passes over empty cells and the special chip, so neither is
                // counted in the report.
                if (!Rules::ValueChip(id) || id == Rules::SpecialChip) continue;
                RuroziduEffects::PlayOnce(*cell, RuroziduEffects::ChipPulse, RuroziduEffects::ReSpinPulseSeconds);
                ++pulsing;
            }
        }
        // The sound plays even when no chip pulses; only the report depends on the count.
        RuroziduEffects::PlaySound(RuroziduEffects::ReSpinPulseSound);
        if (pulsing > 0) RuroziduEffects::Report(std::to_string(pulsing) + " chips pulse as the re-spins open");
    }
    MultiGridGrid::PresentReSpinTrigger();
}

void SlotMachineController_Rurozidu_S::PresentFreeSpinTrigger() {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const auto scatters = Grid().CurReelSymbolResultScaterListDic.find(reel);
        if (scatters == Grid().CurReelSymbolResultScaterListDic.end()) continue;
        // The index in this list serves as the row from the bottom, and null entries are skipped.
        for (auto row = static_cast<std::int32_t>(scatters->second.size()) - 1; row >= 0; --row) {
            SymbolController* scatter = scatters->second[static_cast<std::size_t>(row)].get();
            // Must be set before the base call at the end, which does the highlighting. In free
            // spins the mark is still set, but no combine plays.
            if (scatter == nullptr || KeptAt(reel, row) == nullptr) continue;
            // Lit already: the base's highlight passes it over.
            scatter->IsLineRewardEffect = true;
            if (free) continue;
            scatter->SpecialGetEffectReset();
            RuroziduEffects::PlayOnce(*scatter, RuroziduEffects::ScatterCombine, RuroziduEffects::CombineSeconds);
            RuroziduEffects::Report("the scatter under the kept chip at " +
                                    RuroziduEffects::CellText(reel, row, Rules::Rows) + " pays with it");
        }
    }
    MultiGridGrid::PresentFreeSpinTrigger();
}

void SlotMachineController_Rurozidu_S::OwnGrid::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                                              const std::vector<std::int32_t>& indexes,
                                                              std::int32_t symbolId, std::int64_t product) {
    for (const auto& line : lines) {
        if (!line || !line->IndexList) continue;
        const auto& rows = *line->IndexList;
        // Only the paying part of the line is walked, from the left: a count of 3 looks at reels
        // 0, 1 and 2. A row list shorter than the count ends the walk early.
        for (std::int32_t reel = 0; reel < line->RewardSymbolCount && static_cast<std::size_t>(reel) < rows.size(); ++reel) {
            const std::int32_t row = rows[static_cast<std::size_t>(reel)];
            SymbolController* cell = Machine().ResultCell(reel, row);
            if (cell == nullptr || Machine().KeptAt(reel, row) == nullptr) continue;
            const bool scatter = cell->CurSymbolData && cell->CurSymbolData->Id == Rules::ScatterSymbol;
            RuroziduEffects::PlayOnce(*cell, scatter ? RuroziduEffects::ScatterCombine : RuroziduEffects::WinCombine,
                                      RuroziduEffects::CombineSeconds);
        }
    }
    MultiGridGrid::OwnGrid::ShowGroupLine(lines, indexes, symbolId, product);
}

// Stores the landed reply's cells in the room's records first and then rebuilds the chips from
// them, so a later return to this bet finds the same cells. Without a stored reply or its record
// the raised chips stay.
void SlotMachineController_Rurozidu_S::KeptSettle() {
    const auto& stored = Session().StoredSpin();
    if (!stored || !stored->SpinResp_N || !stored->SpinResp_N->ruroziduInfoMsg) return;
    // A re-spin leaves the base grid's chips as they are.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) return;
    Records* records = RoomRecords();
    TakeReplyRecord(*records, Bet, *stored->SpinResp_N->ruroziduInfoMsg);
    KeptShow(KeptOf(*records, Bet));
}

void SlotMachineController_Rurozidu_S::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                          bool isSlotMachineIntial) {
    const auto at = CurReelSymbolListDic.find(reelIndex);
    // The base adds to the end of the list, so the old size marks the first new cell: 4 before and
    // 7 after means cells 4, 5 and 6 are labelled.
    const std::size_t before = at != CurReelSymbolListDic.end() ? at->second.size() : 0;
    MultiGridGrid::OwnGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    // Looked up again because the base call may have made the reel's entry.
    const auto now = CurReelSymbolListDic.find(reelIndex);
    if (now == CurReelSymbolListDic.end()) return;
    const std::string face = std::to_string(Rules::ChipSymbol);
    for (std::size_t i = before; i < now->second.size(); ++i) {
        SymbolController* cell = now->second[i].get();
        if (cell == nullptr || !cell->CurSymbolData || !Rules::ValueChip(cell->CurSymbolData->Id)) continue;
        const bool special = cell->CurSymbolData->Id == Rules::SpecialChip;
        // The bet of the current bet event is preferred, and the machine's own bet serves until
        // there is one.
        Machine().Chips.LabelCell(*cell, BetEventDataN ? BetEventDataN->Bet : Machine().Bet,
                                  special ? face + "-1" : face, LabelName);
        // The special chip shows no number on the base grid: what it pays comes with the others.
        if (special && cell->SymbolIconRect) {
            // LabelCell has run for the special chip too, so its number is found by name among the
            // icon's children and switched off.
            const engine::Transform* icon = cell->SymbolIconRect->transform();
            for (int c = 0; c < icon->childCount(); ++c)
                if (icon->GetChild(c)->gameObject()->name() == LabelName) icon->GetChild(c)->gameObject()->SetActive(false);
        }
    }
}

void SlotMachineController_Rurozidu_S::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    const auto at = CurReelSymbolListDic.find(reelIndex);
    if (at == CurReelSymbolListDic.end()) {
        MultiGridGrid::OwnGrid::SymbolRemove(reelIndex);
        return;
    }
    // A copy of the list, so the cells can still be reached after the base has taken them off the
    // reel.
    const auto before = at->second;
    MultiGridGrid::OwnGrid::SymbolRemove(reelIndex);
    // Only the first symbolRemoveCount cells are stripped, fewer if the reel held fewer. The rest
    // stay on the reel and keep their look.
    for (std::int32_t i = 0; i < symbolRemoveCount && static_cast<std::size_t>(i) < before.size(); ++i) {
        SymbolController* cell = before[static_cast<std::size_t>(i)].get();
        if (cell == nullptr) continue;
        cell->SymbolSpriteNameSet.clear();
        cell->SymbolIcon_ClearChildren();
    }
}

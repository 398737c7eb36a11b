/*
 * Draws the held chips of a hold-and-spin series as merged blocks and plans and shows what each
 * block pays. The constructor plugs this into the base machine's Steps, so the base class decides
 * when a merge, a series opening, a collection plan or a visit runs. Merge compares the new
 * partition with drawn_, redraws just the differences and stores the result there; merging_ stays
 * true meanwhile and blocks the four hold lists. For a collection, collecting_ must be filled
 * before the visits start, because BlockVisited finds its block there by anchor cell. Emptying
 * drawn_ marks the layer as cleared, which also stops a late ShowCollected.
 */
#include "machines/hold/SlotMachineController_Zeduza.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_Zeduza.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Cell = HoldCollection::Cell;
using Rules = slotdef::Rules_Zeduza;
using Types = slotdef::ChipJackpotTypes;
using Listed = std::vector<std::shared_ptr<ProtoMessage::ZeduzaMultiplier>>;

// One name serves all four hold lists the constructor adds the merge to.
constexpr const char* kMergeHold = "ZeduzaMerge";
// The merge's rest after drawing blocks back as single chips and after drawing new blocks; a block's pause after
// its visit in the collection.
constexpr float kBackSeconds = 0.4f;
constexpr float kGroupSeconds = 2.0f;
// A block's collection: its effect, kLabelLead, its label and the total, kCollectedSeconds, its collected picture,
// then the flash
// and the rest of the run.
constexpr double kLabelLead = 1.6;
constexpr double kVisitGap = 0.1;
constexpr float kCollectedSeconds = 0.4f;
// Used both as the delay and as the length of the growth, so the panel is at full height 0.8 s
// after the opening starts.
constexpr float kCountGrowSeconds = 0.4f;

// First and last chip are the same symbol, so the band holds a single chip face.
HoldChipTable::Layout ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::Chip;
    layout.LastChip = Rules::Chip;
    return layout;
}

// Width and height digits run together: a 4 by 3 kind gives "43". The clamp keeps the lookup
// inside the table, so a negative index reads as the first kind and one that is too large as the
// single chip.
std::string KindText(int kindIndex) {
    const auto kind = Rules::Kinds[static_cast<std::size_t>(std::clamp(kindIndex, 0, Rules::SingleKind))];
    return std::to_string(kind.Width) + std::to_string(kind.Height);
}

// Returns a reference: the static empty list keeps it valid when there is no stored reply.
// Otherwise it points into the stored spin, so callers use it at once and do not keep it.
const Listed& ReplyMultipliers(const MachineSession& seat) {
    static const Listed none;
    const auto& stored = seat.StoredSpin();
    return stored && stored->SpinResp_N ? stored->SpinResp_N->zeduza_multiplier : none;
}

// A missing effect set or a missing block effect just plays nothing. The play time comes from the
// effect's own player when it has one.
void PlayEffect(const ABSlotEffectPrefab* effects, SymbolController& cell, const char* animation) {
    if (effects == nullptr) return;
    const engine::GameObject* effect = effects->GetSymbolEffect(SlotMachineController_Zeduza::BlockEffect);
    if (effect == nullptr) return;
    const auto* player = effect->GetComponent<SymbolEffectController>();
    cell.EffectOnce(effect, animation, -1,
                    player != nullptr ? player->EffectTime : SlotMachineController_Zeduza::EffectFallbackSeconds, 0,
                    0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
}

}  // namespace

// The single chip has no block suffix, so it keeps the plain chip picture; a 3 by 2 block gets
// "_b32" after the chip's number.
std::string SlotMachineController_Zeduza::BlockSprite(int kindIndex) {
    return kindIndex >= Rules::SingleKind ? std::to_string(Rules::Chip)
                                          : std::to_string(Rules::Chip) + "_b" + KindText(kindIndex);
}

std::string SlotMachineController_Zeduza::CollectedSprite(int kindIndex) {
    return std::to_string(Rules::Chip) + "_c" + KindText(kindIndex);
}

// Height counts just for widths 4 and 5, and from height 3 on a mini gets the same scale as the
// rest: 4x2 gives 2.8 for a mini and 3.4 otherwise, 4x3 gives 4.0 for both. Width 1 falls to the
// default.
float SlotMachineController_Zeduza::LabelScale(int width, int height, bool mini) {
    const bool tall = height >= 3;
    switch (width) {
    case 2: return mini ? 1.6f : 2.0f;
    case 3: return mini ? 2.4f : 3.0f;
    case 4: return tall ? 4.0f : mini ? 2.8f : 3.4f;
    case 5: return tall ? 5.0f : mini ? 3.2f : 4.4f;
    default: return 1.0f;
    }
}

// A cell outside the window has a negative index and is skipped; a cell listed twice just sets the
// same flag again.
std::array<bool, Rules::Cells> SlotMachineController_Zeduza::HeldMask(const std::vector<Cell>& cells) {
    std::array<bool, Rules::Cells> held{};
    for (const Cell& cell : cells) {
        const int at = Rules::CellIndex(cell.Reel, cell.Row);
        if (at >= 0) held[static_cast<std::size_t>(at)] = true;
    }
    return held;
}

std::string SlotMachineController_Zeduza::MultiplierAt(const Listed& listed, int cellIndex) {
    for (const auto& entry : listed) {
        // Entries may be null, hence the test before the index is read.
        if (entry && entry->index == cellIndex) return entry->multiplier;
    }
    return "1";
}

std::string SlotMachineController_Zeduza::SizeText(const Block& block) {
    return std::to_string(block.Shape().Width) + "x" + std::to_string(block.Shape().Height);
}

// Worked example with bet 100, a single chip at "2" and then a 2x2 block at "5": the visits carry
// the totals 0, 200, 200, 700, the effect visit repeating the total before its block and the pay
// visit adding to it. Claimed jackpots leave `results`, so one result cannot pay two blocks.
HoldCollection::Tally SlotMachineController_Zeduza::BlockPlan(const std::vector<Cell>& cells, const Listed& listed,
                                                             std::int64_t bet, HoldCollection::Results& results) {
    HoldCollection::Tally tally;
    const HoldCollection::KeyedCells window{Rules::Reels, Rules::Rows};
    for (const Block& block : Rules::CollectionOrder(Rules::Partition(HeldMask(cells)))) {
        // The block's effect first, its pay 1.6 s later.
        HoldCollection::Visit lead;
        lead.At = {block.Reel, block.Row, Rules::Chip};
        lead.Total = tally.Total;
        tally.Visits.push_back(lead);
        // The pay visit starts as a copy of the effect visit, so both name the same anchor cell
        // and BlockVisited finds the same block twice. HasRecord is what tells them apart.
        HoldCollection::Visit visit = lead;
        visit.HasRecord = true;
        visit.Lead = kLabelLead;
        visit.Gap = kVisitGap;
        const std::string text = MultiplierAt(listed, block.AnchorIndex());
        const auto multiplier = Rules::ReadMultiplier(text);
        if (!multiplier.Read) {
            AppUtilities::Debugger::Warn(
                "Zeduza: the multiplier \"{0}\" of the block at cell {1} is neither a tier nor a whole number; it pays "
                "1 bet",
                text, block.AnchorIndex());
        }
        if (!multiplier.IsJackpot()) {
            visit.Added = bet * multiplier.Times;
        } else if (const auto result = HoldCollection::PopAt(results, Types::TypeOfTier(multiplier.Tier), block.Reel,
                                                             block.Row, window)) {
            // The grand shows in the pop-up after the blocks; a second one pays with its block.
            if (multiplier.Tier == HoldCollection::PopupType && !tally.Popup) {
                // The pop-up's grand is left out of Added and so out of the running total.
                tally.Popup = result;
            } else {
                // A negative value counts as 0, so the running total cannot fall.
                visit.Added = std::max<std::int64_t>(0, result->value);
            }
        }
        tally.Total += visit.Added;
        visit.Total = tally.Total;
        tally.Visits.push_back(visit);
    }
    // A grand listed without a grand block shows too.
    if (!tally.Popup) tally.Popup = HoldCollection::PopType(results, Types::TypeOfTier(HoldCollection::PopupType));
    return tally;
}

SlotMachineController_Zeduza::SlotMachineController_Zeduza()
    : HoldAndSpinMachine(
          {.Machine = "Zeduza",
           .Chips = ChipBand(),
           .GiftChip = Rules::Chip,
           .JackpotsInSpinWin = true,
           .PoolsEvent = slotdef::Rules_Zeduza::JackpotPools.Event,
           .AskPools =
               [this] {
                   // Without a server the pools are simply not asked for.
                   if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Zeduza::JackpotPools);
               },
           .CollectsFullGridAtOnce = true,
           .JackpotTypeOfTier = Types::TypeOfTier,
           .FreeSpins = {.HandOver = 0.96f, .HandOverInFreeSpins = 0.96f, .StartTotal = FreeSpinPacing::Total::Zero}}) {
    // A chip carries no value: every chip cell shows the chip face alone.
    Steps.CellLabel = [this](SymbolController& cell) { ChipCellShown(cell); };
    Steps.CopyLabel = [this](SymbolController& copy, const Cell&) { ChipCellShown(copy); };
    // No counter reset effect: the count shown is the reply's. A new chip regroups the blocks.
    Steps.ReSpinLanded = [this](const std::vector<Cell>& added) {
        // A re-spin that holds nothing new leaves the partition as it was, so no merge starts.
        if (!added.empty()) StartMerge();
        return false;
    };
    Steps.ReSpinStart = [this] { return SeriesOpening(); };
    Steps.CollectionPlan = [this](const std::vector<Cell>& cells, std::int64_t bet, HoldCollection::Results& results) {
        // The same partition and order as BlockPlan computes from these cells, kept so that the
        // visits can be matched to whole blocks, not just anchor cells.
        collecting_ = Rules::CollectionOrder(Rules::Partition(HeldMask(cells)));
        return BlockPlan(cells, ReplyMultipliers(Session()), bet, results);
    };
    Steps.CollectionStarting = [this](const std::vector<Cell>&) {
        // A full grid collected without re-spins shows its block on the reels' cells.
        if (!drawn_.empty() || collecting_.empty()) return;
        for (const Block& block : collecting_) DrawBlock(block);
        // Recorded as drawn, or ShowCollected would take the blocks for cleared ones and never set
        // the collected picture.
        drawn_ = collecting_;
    };
    Steps.CollectionVisited = [this](const HoldCollection::Visit& visit) { BlockVisited(visit); };
    // The series, its collection and the loops wait for a merge.
    for (HoldList* list : {&ReSpinHolds, &CollectionHolds, &FreeSpinHolds, &AutoSpinHolds})
        list->Add(kMergeHold, [this] { return merging_; });
}

void SlotMachineController_Zeduza::SpinStartIntial() {
    // The first spin after a series clears its layer, and its blocks with it.
    if (IsOnReSpinEndEndTip) drawn_.clear();
    HoldAndSpinMachine::SpinStartIntial();
}

// Undoes what StretchOver and BlockLabel did to a cell: label, scale, offset and picture. The icon
// is set again only if a block picture had replaced it. Alpha is left alone, so callers must set
// it themselves.
void SlotMachineController_Zeduza::ChipCellShown(SymbolController& cell) {
    cell.SymbolIcon_ClearChildren();
    cell.SetContainerScale(1.0f, 1.0f, 1.0f);
    cell.SetContainerLocalPos(0.0f, 0.0f);
    if (!cell.SymbolSpriteNameSet.empty()) {
        cell.SymbolSpriteNameSet.clear();
        if (cell.CurSymbolData) cell.SetSymbolIcon(cell.CurSymbolData->SpriteName, false);
    }
}

// May return null, so callers test the result.
SymbolController* SlotMachineController_Zeduza::BlockCell(std::int32_t reel, std::int32_t row) const {
    if (SymbolController* copy = Grid().HeldCopy(reel, row)) return copy;
    return Grid().ResultCell(reel, row);
}

void SlotMachineController_Zeduza::DrawSingle(std::int32_t reel, std::int32_t row) {
    SymbolController* cell = BlockCell(reel, row);
    if (cell == nullptr) return;
    ChipCellShown(*cell);
    // The cell may have been hidden as part of a block, so its alpha has to be brought back.
    cell->SetSymbolIconAlpha(1.0f);
}

// The anchor is the block's left-most reel and highest row index, and the block runs right and
// towards lower rows: a 3x2 block at reel 1, row 2 covers reels 1 to 3 and rows 2 and 1. The cells
// are reset before the anchor is stretched, since ChipCellShown would wipe the stretch.
void SlotMachineController_Zeduza::DrawBlock(const Block& block) {
    const auto kind = block.Shape();
    if (block.KindIndex == Rules::SingleKind) {
        DrawSingle(block.Reel, block.Row);
        return;
    }
    for (int reel = block.Reel; reel < block.Reel + kind.Width; ++reel) {
        for (int row = block.Row; row > block.Row - kind.Height; --row) {
            SymbolController* cell = BlockCell(reel, row);
            if (cell == nullptr) continue;
            ChipCellShown(*cell);
            // Only the anchor shows, the whole block.
            cell->SetSymbolIconAlpha(reel == block.Reel && row == block.Row ? 1.0f : 0.0f);
        }
    }
    SymbolController* anchor = BlockCell(block.Reel, block.Row);
    if (anchor == nullptr) return;
    StretchOver(*anchor, block, Grid().SymbolHeight());
    PlayEffect(Session().Effects(), *anchor, "animation");
}

// With a 3x2 block the container moves 178 units right, (3 x 178 - 178) / 2, and half a row down,
// and is scaled 3 by 2. Being last among its siblings puts it over the cells it covers.
void SlotMachineController_Zeduza::StretchOver(SymbolController& anchor, const Block& block, float rowHeight) {
    const auto kind = block.Shape();
    anchor.SymbolSpriteNameSet = BlockSprite(block.KindIndex);
    anchor.SetSymbolIcon(anchor.SymbolSpriteNameSet, false);
    // The picture stretches over the block from its centre.
    anchor.SetContainerLocalPos((static_cast<float>(kind.Width) * ReelPitch - ReelPitch) * 0.5f,
                                (static_cast<float>(kind.Height) * rowHeight - rowHeight) * -0.5f);
    anchor.SetContainerScale(static_cast<float>(kind.Width), static_cast<float>(kind.Height), 1.0f);
    anchor.transform()->SetAsLastSibling();
}

void SlotMachineController_Zeduza::BlockLabel(SymbolController& anchor, const Block& block, int tier,
                                              std::int64_t amount) {
    anchor.SymbolIcon_ClearChildren();
    auto* label = engine::GameObject::Create(LabelName);
    auto* widget = label->AddComponent<IconNumberAuto>();
    anchor.SymbolIcon_AddChildren(label);
    // Any tier outside the table, as for a plain multiplier, shows the amount.
    if (tier >= 0 && tier < Rules::Tiers) {
        widget->JackpotSet(Rules::TierNames[static_cast<std::size_t>(tier)], 0.0f);
    } else {
        widget->NumberSet(amount, false);
    }
    const auto kind = block.Shape();
    // Dividing by the block's width and height cancels the anchor's stretch: on a 4x3 block the
    // scale 4.0 becomes 1.0 by 1.33, which the container's 4 by 3 turns back into 4.0 both ways.
    const float scale = LabelScale(kind.Width, kind.Height, tier == 0);
    label->transform()->SetLocalScale(
        engine::Vector3(scale / static_cast<float>(kind.Width), scale / static_cast<float>(kind.Height), 1.0f));
}

void SlotMachineController_Zeduza::StartMerge() {
    // Set before the coroutine starts, so the holds and the opening's wait loop see the merge at
    // once.
    merging_ = true;
    StartCoroutine(Merge());
}

engine::Routine SlotMachineController_Zeduza::Merge() {
    co_await engine::NextFrame{};
    const std::vector<Block> blocks = Rules::Partition(HeldMask(ReSpinLoop.Held()));
    // Blocks are compared whole: a 2x2 that grows to 3x2 at the same anchor counts as one broken
    // up and one new.
    const auto in = [](const std::vector<Block>& list, const Block& block) {
        return std::find(list.begin(), list.end(), block) != list.end();
    };
    // Blocks that broke up are drawn back as single chips first.
    bool back = false;
    for (const Block& old : drawn_) {
        if (in(blocks, old) || old.KindIndex == Rules::SingleKind) continue;
        const auto kind = old.Shape();
        for (int reel = old.Reel; reel < old.Reel + kind.Width; ++reel)
            for (int row = old.Row; row > old.Row - kind.Height; --row) DrawSingle(reel, row);
        back = true;
    }
    if (back) {
        co_await engine::WaitForSecondsRealtime(kBackSeconds);
    } else {
        co_await engine::NextFrame{};
    }
    bool grouped = false;
    for (const Block& block : blocks) {
        // Unchanged blocks are not touched, so their effect does not play again.
        if (in(drawn_, block)) continue;
        DrawBlock(block);
        grouped = grouped || block.KindIndex != Rules::SingleKind;
    }
    // Replaced only after the loop, which still compares with the blocks of the previous merge.
    drawn_ = blocks;
    if (grouped) {
        std::string shown;
        int singles = 0;
        for (const Block& block : blocks) {
            if (block.KindIndex == Rules::SingleKind) {
                ++singles;
                continue;
            }
            shown += (shown.empty() ? "" : ", ") + SizeText(block) + " at reel " + std::to_string(block.Reel + 1);
        }
        // Needs no test for an empty text: grouped means at least one larger block was listed
        // before. A result reads "3x2 at reel 1, 2 single chips", with reels counted from 1.
        if (singles > 0) shown += ", " + std::to_string(singles) + (singles == 1 ? " single chip" : " single chips");
        engine::ScreenListener::Get().Shown(ShownBlocks, shown);
        Play(ChipChangeAu);
        co_await engine::WaitForSecondsRealtime(kGroupSeconds);
    } else {
        co_await engine::NextFrame{};
    }
    // Releases the four hold lists and the loop in SeriesOpening; each path through the merge must
    // reach it.
    merging_ = false;
}

engine::Routine SlotMachineController_Zeduza::SeriesOpening() {
    // The count panel grows in from nothing over kCountGrowSeconds after as long, on real time.
    if (RespinCountTipRect) {
        engine::Transform* panel = RespinCountTipRect->transform();
        // A tween still running on the panel would work against the scale set next.
        tween::TweenManager::Kill(panel, false);
        panel->SetLocalScale(engine::Vector3(1.0f, 0.0f, 1.0f));
        tween::ScaleYTo(panel, 1.0f, kCountGrowSeconds)->SetDelay(kCountGrowSeconds).SetUpdate(true);
    }
    // The layer was laid afresh: its chips are single chips until the first merge.
    drawn_.clear();
    StartMerge();
    while (merging_) co_await engine::WaitForSecondsRealtime(MergeLookSeconds);
    co_await engine::WaitForSecondsRealtime(StartRestSeconds);
    // Sent last, after the merge and the rest, so whoever listens finds the blocks already drawn.
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

// Runs twice per block: the visit without a record plays the effect, the one with a record shows
// the label, starts the collected picture and reports the pay. A visit whose cell is no block's
// anchor is ignored.
void SlotMachineController_Zeduza::BlockVisited(const HoldCollection::Visit& visit) {
    const auto found = std::find_if(collecting_.begin(), collecting_.end(), [&](const Block& block) {
        return block.Reel == visit.At.Reel && block.Row == visit.At.Row;
    });
    if (found == collecting_.end()) return;
    const Block& block = *found;
    SymbolController* cell = BlockCell(block.Reel, block.Row);
    if (!visit.HasRecord) {
        if (cell != nullptr) PlayEffect(Session().Effects(), *cell, "animation2");
        return;
    }
    // The visit carries amounts only, so the text is read again to tell a tier, a multiple and an
    // unreadable value apart.
    const std::string text = MultiplierAt(ReplyMultipliers(Session()), block.AnchorIndex());
    const auto multiplier = Rules::ReadMultiplier(text);
    const std::string tier =
        multiplier.IsJackpot() ? Rules::TierNames[static_cast<std::size_t>(multiplier.Tier)] : std::string();
    if (cell != nullptr) {
        BlockLabel(*cell, block, multiplier.Tier, visit.Added);
        StartCoroutine(ShowCollected(block));
    }
    // BlockPlan leaves Added at 0 for the grand it hands to the pop-up, while a second grand
    // carries its own amount and is reported with it.
    const bool popup = multiplier.Tier == HoldCollection::PopupType && visit.Added == 0;
    const std::string pays = popup            ? tier + ", shown after the blocks"
                             : !tier.empty() ? tier + " " + NumberFormatter::Format(visit.Added, "N0")
                             : multiplier.Read ? std::to_string(multiplier.Times) + " x bet = " +
                                                     NumberFormatter::Format(visit.Added, "N0")
                                               : "unread \"" + text + "\", 1 x bet = " +
                                                     NumberFormatter::Format(visit.Added, "N0");
    // For example "3x2 at reel 1: 5 x bet = 500, 800 so far".
    engine::ScreenListener::Get().Shown(ShownBlockPays,
                                        SizeText(block) + " at reel " + std::to_string(block.Reel + 1) + ": " + pays +
                                            ", " + NumberFormatter::Format(visit.Total, "N0") + " so far");
}

// Takes the block by value, because collecting_ may be refilled while the coroutine waits.
engine::Routine SlotMachineController_Zeduza::ShowCollected(Block block) {
    co_await engine::WaitForSecondsRealtime(kCollectedSeconds);
    // The series may have been cleared meanwhile.
    if (std::find(drawn_.begin(), drawn_.end(), block) == drawn_.end()) co_return;
    if (SymbolController* cell = BlockCell(block.Reel, block.Row)) {
        cell->SymbolSpriteNameSet = CollectedSprite(block.KindIndex);
        cell->SetSymbolIcon(cell->SymbolSpriteNameSet, false);
    }
}

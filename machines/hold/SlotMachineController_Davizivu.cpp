/*
 * Runs a five-reel slot whose chips pay only when the first two reels show a matching symbol.
 * Decoding a reply decides the match at once, but it is revealed reel by reel as the reels are
 * placed, and from reel 2 on each placed reel either carries the chip run on or breaks it. When
 * the run comes due, the spin's end is held while a coroutine visits the counted chips and adds up
 * their values. In free spins reels 0 and 1 run as one, so the grid overrides feed, move and stop
 * the lead and let the follower copy it. The run state must be cleared before a reply is decoded,
 * because decoding writes the match that the stops read later.
 */
#include "machines/hold/SlotMachineController_Davizivu.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/hold/HoldChipLanding.h"
#include "machines/kit/hold/HoldCollection.h"
#include "machines/kit/reels/LinkedReels.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/registry/SymbolWords.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/DefinitionError.h"
#include "slotdef/hold/Rules_Davizivu.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/NumberStepWin.h"

namespace {

using Rules = slotdef::Rules_Davizivu;

constexpr const char* kReelSpinningAu = "ReelSpiningAu";

// Shows the object and restarts its loop from the beginning. A null object is ignored, and an
// object without a skeleton is still made visible.
void PlayLoop(engine::GameObject* object, const char* loop) {
    if (object == nullptr) return;
    object->SetActive(true);
    auto* skeleton = object->GetComponent<skeleton::SkeletonGraphic>();
    // The skeleton may sit on the object itself or on a child named "Skeleton"; the object's own
    // comes first.
    if (skeleton == nullptr) {
        if (engine::Transform* child = object->transform()->Find("Skeleton"))
            skeleton = child->gameObject()->GetComponent<skeleton::SkeletonGraphic>();
    }
    if (skeleton == nullptr) return;
    skeleton->freeze = false;
    // Clearing the tracks stops the animations but leaves the bones where they were, so the pose
    // is reset as well; otherwise the loop could start from the last frame of an earlier run.
    skeleton->SetToSetupPose();
    skeleton->state().ClearTracks();
    skeleton->state().SetAnimation(0, loop, true);
}

// Used for the log and screen texts of the collection. Tier 2 gives "MAJOR"; a tier outside 0 to 3
// gives "?" and does not read past the array.
std::string TierName(int tier) {
    static constexpr std::array<const char*, 4> names = {{"MINI", "MINOR", "MAJOR", "GRAND"}};
    return tier >= 0 && tier < 4 ? names[static_cast<std::size_t>(tier)] : "?";
}

NumberStepWin* WinCounter(BottomBar* bar) { return bar ? bar->WinNumberStep.get() : nullptr; }

}  // namespace

// The machine's whole chip range with its jackpot chips, which the base class gets as its chip
// table. SpinningBand gives the narrower ranges that chip blanks are drawn from.
HoldChipTable::Layout SlotMachineController_Davizivu::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::FirstChip;
    layout.LastChip = Rules::LastChip;
    layout.JackpotChips.assign(Rules::JackpotChips.begin(), Rules::JackpotChips.end());
    layout.Decimals = true;
    return layout;
}

// The chips a blank may turn into on a given reel: 19 to 21 on the last reel, FirstChip to 18 on
// the others. No jackpot chips are named in this layout.
HoldChipTable::Layout SlotMachineController_Davizivu::SpinningBand(std::int32_t reel) {
    HoldChipTable::Layout layout;
    layout.FirstChip = reel == Rules::Reels - 1 ? 19 : Rules::FirstChip;
    layout.LastChip = reel == Rules::Reels - 1 ? 21 : 18;
    layout.Decimals = true;
    return layout;
}

// The base class gets its settings here and does its part by them. The jackpot cells are keyed by
// reel and row in the same way as in Collection, which looks up a chip's result by that key; the
// two have to stay alike.
SlotMachineController_Davizivu::SlotMachineController_Davizivu()
    : HoldAndSpinMachine({.Machine = "Davizivu",
                          .Chips = ChipBand(),
                          .GiftChip = Rules::ChipBlank,
                          .JackpotsInSpinWin = true,
                          .PoolsEvent = slotdef::Rules_Davizivu::JackpotPools.Event,
                          .AskPools =
                              [this] {
                                  // The pools are asked for only while the session has a server;
                                  // without one the request is dropped.
                                  if (ClientGameSlot* server = Session().Server())
                                      server->AskPools(slotdef::Rules_Davizivu::JackpotPools);
                              },
                          .CollectsFullGridAtOnce = false,
                          .CollectEffect = "Effect13",
                          .CollectEffectAnimation = "animation",
                          .JackpotTypeOfTier = slotdef::ChipJackpotTypes::TypeOfTier,
                          .JackpotCells = HoldCollection::KeyedCells{Reels, Rows},
                          .FreeSpins = {.HandOver = 1.2f,
                                        .HandOverInFreeSpins = 1.2f,
                                        .StartTotal = FreeSpinPacing::Total::TriggerWin,
                                        .EndAfterWin = 3.0f,
                                        .EndAfterNoWin = 1.0f}},
                         std::make_unique<OwnGrid>(*this)) {
    // The settling of a spin asks CollectionWaits, which both starts the collection and reports
    // that it is still running.
    Steps.SettleWaits = [this] { return CollectionWaits(); };
    // A chip that lands pulses only while the run of chip reels goes on.
    Steps.ChipLanded = [this](SymbolController& cell, std::int32_t reel) {
        if (!ChipRun.Broken) HoldChipLanding::Pulse(cell.transform(), CellScale(reel));
    };
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_Davizivu::SlotMachineIntial() {
    // The tables and the break strip come before the base build, because the build already deals
    // symbols through OwnGrid. The effects and the room's held cells come after it, since
    // RoomHeldCells writes into cells that the build has made.
    if (Grid().CurSlotData) {
        // The reels the build fills draw their chip blanks from these.
        spinningChips_.Build(*Grid().CurSlotData);
        lastReelChips_.Build(*Grid().CurSlotData);
        chipBlank_ = Grid().CurSlotData->SymbolDataGet_Id(Rules::ChipBlank);
        breakStrip_.clear();
        const auto* reels = Grid().CurSlotData->ReelsData && Grid().CurSlotData->ReelsData->ReelData
                                ? &*Grid().CurSlotData->ReelsData->ReelData
                                : nullptr;
        // The break strip is stored as text with the reel at RunFrom. If the reel data, the list
        // or that reel is absent, the text stays empty and the warning below is logged.
        const std::string text =
            reels != nullptr && static_cast<std::size_t>(Rules::RunFrom) < reels->size() && (*reels)[Rules::RunFrom]
                ? (*reels)[Rules::RunFrom]->ValueFreeSpinExtra
                : std::string();
        if (text.empty() || !Grid().CurSlotData->Definition) {
            AppUtilities::Debugger::Warn("Davizivu: reel {0} has no break strip; a match keeps its own strip",
                                         Rules::RunFrom);
        } else {
            // A strip that cannot be parsed is logged and not passed on. breakStrip_ was cleared
            // above, so it stays empty then and StripInUse falls back to the reel's own strip.
            try {
                breakStrip_ = SpinResultDecoding::StoredStrip(
                    *Grid().CurSlotData,
                    slotdef::ParseStrip(*Grid().CurSlotData->Definition, text, "the break strip of reel 2"));
            } catch (const slotdef::DefinitionError& refused) {
                AppUtilities::Debugger::Warn("Davizivu: {0}; a match keeps reel 2's own strip",
                                             std::string(refused.what()));
            }
        }
    }
    HoldAndSpinMachine::SlotMachineIntial();
    LinkScene();
    if (Grid().CurSlotData) RoomHeldCells();
}

// Puts the chips the room still holds back on the freshly built window. Without a room or with an
// empty list the built symbols stay as they are.
void SlotMachineController_Davizivu::RoomHeldCells() {
    const auto& room = Session().Room();
    if (!room || room->sticky_list.empty()) return;
    // The room's cells row by row from the top; a list longer than the window is read as far as the window goes.
    const std::size_t cells = std::min<std::size_t>(room->sticky_list.size(), Rules::Cells);
    for (std::size_t k = 0; k < cells; ++k) {
        // The list runs from the top row down while rows count from the bottom up. With five
        // reels, entry 7 is reel 7 % 5 = 2 and row Rows - 1 - 7 / 5, which is the second row from
        // the top.
        const std::int32_t reel = static_cast<std::int32_t>(k) % Rules::Reels;
        const std::int32_t row = Rules::Rows - 1 - static_cast<std::int32_t>(k) / Rules::Reels;
        SymbolController* cell = Grid().ResultCell(reel, row);
        if (cell == nullptr) continue;
        const std::int32_t held = room->sticky_list[k];
        std::shared_ptr<SymbolData> symbol;
        if (Rules::IsChip(held)) {
            symbol = Grid().CurSlotData->SymbolDataGet_Id(held);
        } else if (cell->CurSymbolData && (cell->CurSymbolData->Id == Rules::ChipBlank ||
                                           Rules::IsChip(cell->CurSymbolData->Id))) {
            // A cell the room holds no chip on shows no chip: one of the symbols 1 to 10 in its place.
            symbol = Grid().CurSlotData->SymbolDataGet_Id(engine::Random::Range(1, 11));
        }
        // Nothing was chosen for this cell: it shows an ordinary symbol already, or the slot data
        // has no symbol for the id. It keeps what the build gave it.
        if (!symbol) continue;
        cell->SymbolSpriteNameSet.clear();
        cell->Intial(symbol, symbol, SpinEventDataN, false, reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
        Label(*cell);
    }
}

// Finds the two effect objects by name and hides them. Either may be absent, and their users check
// for that. The small one is never shown itself; it is the template that ChipAnticipation copies
// onto each matching cell.
void SlotMachineController_Davizivu::LinkScene() {
    engine::Transform* root = transform();
    if (engine::Transform* large = root->Find(LargeEffectName)) largeEffect_ = large->gameObject();
    if (engine::Transform* small = root->Find(SmallEffectName)) smallEffect_ = small->gameObject();
    LargeEffectShow(false);
    if (smallEffect_) smallEffect_->SetActive(false);
}

// Showing goes through PlayLoop, so the loop starts afresh each time; hiding just switches the
// object off.
void SlotMachineController_Davizivu::LargeEffectShow(bool shown) {
    if (!largeEffect_) return;
    if (shown) {
        PlayLoop(largeEffect_.get(), LargeLoop);
    } else {
        largeEffect_->SetActive(false);
    }
}

SlotMachineController::EventResult SlotMachineController_Davizivu::OnBackToHome(EventArg data) {
    // Leaving waits for the chips to be collected.
    if (CollectionPending()) return nullptr;
    return HoldAndSpinMachine::OnBackToHome(data);
}

// A spin asked for during the collection is dropped. SpinStartIntial would reset the total and the
// flags that the running coroutine still works with.
SlotMachineController::EventResult SlotMachineController_Davizivu::OnSpin(EventArg data) {
    if (collecting_) return nullptr;
    return HoldAndSpinMachine::OnSpin(data);
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

const SlotMachineController::SymbolList* SlotMachineController_Davizivu::OwnGrid::StripInUse(
    std::int32_t reelIndex) const {
    // Reel 2 reads its break strip in two phases: while a matching reply is being decoded, and
    // from the moment the match is revealed. The decoding flag is needed because IsChipEffective
    // is still false at decoding time. An empty break strip leaves the reel on its usual one.
    if (reelIndex == Rules::RunFrom && (Machine().IsChipEffective || Machine().decodingBreak_) &&
        !Machine().breakStrip_.empty())
        return &Machine().breakStrip_;
    return HoldAndSpinMachine::OwnGrid::StripInUse(reelIndex);
}

// Turns a chip blank from the strip into a drawn chip, so that a spinning reel shows chip faces.
// Reel 4 draws from its own table, the others share one. Other symbols pass unchanged, and the
// blank itself stays when no chip is drawn or the slot data does not know it.
std::shared_ptr<SymbolData> SlotMachineController_Davizivu::OwnGrid::DealtSymbol(
    std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip, bool isSlotMachineIntial) {
    if (!strip || strip->Id != Rules::ChipBlank || !CurSlotData) return strip;
    const HoldChipTable& table = reelIndex == Rules::Reels - 1 ? Machine().lastReelChips_ : Machine().spinningChips_;
    const auto chip = table.FeedDraw(false);
    const auto drawn = chip ? CurSlotData->SymbolDataGet_Id(chip->Id) : nullptr;
    return drawn ? drawn : strip;
}

std::shared_ptr<SymbolData> SlotMachineController_Davizivu::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    // A chip blank that reaches a cell without its reel (a linked feed) draws as reels 0 to 3 do.
    if (!symbol || symbol->Id != Rules::ChipBlank || !CurSlotData) return symbol;
    const auto chip = Machine().spinningChips_.FeedDraw(false);
    const auto drawn = chip ? CurSlotData->SymbolDataGet_Id(chip->Id) : nullptr;
    return drawn ? drawn : symbol;
}

// Worked out anew at each call, so linking starts and ends with the spin data. The reel count must
// equal that of the linked set as well, because the callers use the set's leads and followers as
// indexes into the grid.
bool SlotMachineController_Davizivu::ReelsLinked() const {
    return SpinEventDataN && SpinEventDataN->IsFreeSpin && Grid().CurReelDataCount == Linked.Reels();
}

// Labels the cells from the given index to the end of the reel's list. Given the size before a
// feed, it touches just the cells that the feed has added.
void SlotMachineController_Davizivu::LabelFrom(std::int32_t reel, std::size_t from) {
    if (!Grid().IsReel(reel)) return;
    CellList& cells = Grid().CurReelSymbolListDic[reel];
    for (std::size_t i = from; i < cells.size(); ++i) {
        if (cells[i] != nullptr) Label(*cells[i]);
    }
}

void SlotMachineController_Davizivu::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                        bool isSlotMachineIntial) {
    // The first build feeds each reel by itself, even when the spin data already says free spin.
    if (!Machine().ReelsLinked() || isSlotMachineIntial) {
        HoldAndSpinMachine::OwnGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
        return;
    }
    // A follower is fed together with its lead; feeding it here too would make its list grow
    // twice.
    if (!IsReel(reelIndex) || Machine().Linked.IsFollower(reelIndex)) return;
    const auto followers = Machine().Linked.FollowersOf(reelIndex);
    // The sizes before the feed mark where the new cells begin. If the lead goes from 5 cells to
    // 6, index 5 is the new one; a follower has its own mark because its list may be of another
    // length.
    const std::size_t before = CurReelSymbolListDic[reelIndex].size();
    std::vector<std::size_t> followersBefore;
    for (const int follower : followers) followersBefore.push_back(CurReelSymbolListDic[follower].size());
    LinkedReelSteps::Feed(Machine(), Machine().Linked, reelIndex, force, intialAlpha);
    const CellList& lead = CurReelSymbolListDic[reelIndex];
    Machine().LabelFrom(reelIndex, before);
    for (std::size_t f = 0; f < followers.size(); ++f) {
        // A follower's cell shows the very chip its lead's cell drew.
        CellList& cells = CurReelSymbolListDic[followers[f]];
        for (std::size_t i = followersBefore[f], j = before; i < cells.size() && j < lead.size(); ++i, ++j) {
            if (cells[i] == nullptr || lead[j] == nullptr || !lead[j]->CurSymbolData) continue;
            // A chip blank is drawn at random for each cell, so a follower fed by itself could
            // show another chip than its lead. Setting it from the symbol the lead's cell ended up
            // with keeps the two the same.
            cells[i]->Intial(lead[j]->CurSymbolData, nullptr, SpinEventDataN, false, followers[f], false, nullptr, -1);
            cells[i]->SetSymbolIconAlpha(intialAlpha);
            Machine().Label(*cells[i]);
        }
    }
}

void SlotMachineController_Davizivu::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!Machine().ReelsLinked()) {
        HoldAndSpinMachine::OwnGrid::SymbolRemove(reelIndex);
        return;
    }
    if (!IsReel(reelIndex) || Machine().Linked.IsFollower(reelIndex)) return;
    HoldAndSpinMachine::OwnGrid::SymbolRemove(reelIndex);
    const auto followers = Machine().Linked.FollowersOf(reelIndex);
    // Copies of the followers' lists from before the removal. Afterwards the cells that left are
    // no longer in the lists, and comparing the two is how the loop below finds them.
    std::vector<CellList> before;
    for (const int follower : followers) before.push_back(CurReelSymbolListDic[follower]);
    LinkedReelSteps::RemoveFollowing(Machine(), Machine().Linked, reelIndex, symbolRemoveCount);
    // The cells that left for the pool lose their chip look, as the lead's do.
    for (std::size_t f = 0; f < followers.size(); ++f) {
        const CellList& after = CurReelSymbolListDic[followers[f]];
        for (const auto& cell : before[f]) {
            if (cell == nullptr || std::find(after.begin(), after.end(), cell) != after.end()) continue;
            cell->SymbolSpriteNameSet.clear();
            cell->SymbolIcon_ClearChildren();
        }
    }
}

void SlotMachineController_Davizivu::OwnGrid::Spin(std::int32_t reelIndex) {
    // A follower moves with its lead.
    if (Machine().ReelsLinked() && Machine().Linked.IsFollower(reelIndex)) return;
    HoldAndSpinMachine::OwnGrid::Spin(reelIndex);
}

// The followers move by the same dy in the same step as their lead, so the linked reels stay
// level.
void SlotMachineController_Davizivu::OwnGrid::MoveReel(std::int32_t reelIndex, float dy) {
    HoldAndSpinMachine::OwnGrid::MoveReel(reelIndex, dy);
    if (Machine().ReelsLinked()) LinkedReelSteps::MoveFollowers(Machine(), Machine().Linked, reelIndex, dy);
}

// The last reel that stops together with this one. With reels 0 and 1 linked, reel 0 gives 1;
// unlinked, a reel gives itself. ChipRunStep uses it to tell the run how far the revealed reels
// reach.
std::int32_t SlotMachineController_Davizivu::OwnGrid::StopGroupEnd(std::int32_t reelIndex) const {
    return Machine().ReelsLinked() ? Machine().Linked.LastOfGroup(reelIndex) : reelIndex;
}

void SlotMachineController_Davizivu::OwnGrid::ReelLanded(std::int32_t reelIndex) {
    if (!Machine().ReelsLinked()) {
        HoldAndSpinMachine::OwnGrid::ReelLanded(reelIndex);
        return;
    }
    LinkedReelSteps::LandGroup(Machine(), Machine().Linked, reelIndex);
}

// ---------------------------------------------------------------------------------------------------------------
// The spin, the chip rule and its run

void SlotMachineController_Davizivu::SpinStartIntial() {
    // Clears what the last spin's collection left behind: its progress flags, its total and the
    // large effect. The match and the run are cleared in SpinStopIntial.
    HoldAndSpinMachine::SpinStartIntial();
    IsSpinEndingCollectData = IsSpinEndingCollectEffect = false;
    IsSpinEndingCollectChipEffectComplete = IsSpinEndingCollectEffectComplete = false;
    SpinRewardAmount = 0;
    LargeEffectShow(false);
}

void SlotMachineController_Davizivu::SpinStopIntial() {
    HoldAndSpinMachine::SpinStopIntial();
    // These have to be cleared before DecodeSpinReply runs for the spin, since that call sets the
    // match; clearing afterwards would lose it.
    IsChipEffectiveData = IsChipEffective = IsSpinFastEffect_Chip = false;
    ChipEffectiveDataType = 0;
    ChipRun = {};
    // With -1 the next spin's reel 0 counts as not yet stepped. A leftover 4 would make
    // ChipRunStep ignore all five reels.
    runSteppedTo_ = -1;
}

void SlotMachineController_Davizivu::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                              SpinResultDecoding::Decoded& decoded) {
    // The reply's cells run row by row from the top: reel k mod 5, row k div 5.
    std::array<std::int32_t, Rules::Rows> first{}, second{};
    // A reply with fewer cells than the window is not read for a match and counts as none, so the
    // loop never indexes past its end.
    const bool whole = reply.element.size() >= static_cast<std::size_t>(Rules::Cells);
    for (int row = 0; whole && row < Rules::Rows; ++row) {
        // The first two cells of each row are reels 0 and 1. In the second row, with five reels,
        // these are elements 5 and 6.
        first[static_cast<std::size_t>(row)] = reply.element[static_cast<std::size_t>(Rules::Reels * row)];
        second[static_cast<std::size_t>(row)] = reply.element[static_cast<std::size_t>(Rules::Reels * row + 1)];
    }
    // MatchOf gives the id of the matching symbol, and 0 stands for no match. Just the data flag
    // is set here; IsChipEffective follows when the reels show it.
    Machine().ChipEffectiveDataType = whole ? Rules::MatchOf(first, second) : 0;
    Machine().IsChipEffectiveData = Machine().ChipEffectiveDataType != 0;
    // A matching spin's reel 2 stopped on its break strip: its stop reads there.
    Machine().decodingBreak_ = Machine().IsChipEffectiveData;
    HoldAndSpinMachine::OwnGrid::DecodeSpinReply(reply, decoded);
    // The flag covers this one decode. Left on, it would keep reel 2 on the break strip before the
    // match is revealed and in later spins.
    Machine().decodingBreak_ = false;
}

void SlotMachineController_Davizivu::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    bool linkedLead = false, holdsScatter = false;
    if (!Machine().ReelsLinked()) {
        HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    } else {
        if (!IsReel(reelIndex) || !SpinEventDataN || Machine().Linked.IsFollower(reelIndex)) return;
        // The lead is placed with IsToDone set to true, whatever the caller passed. The stop sound
        // and AfterReelStop are made up for at the end of this method, once the followers are
        // placed and the run has taken its step.
        HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, true, intialAlpha);
        linkedLead = true;
        holdsScatter = LinkedReelSteps::PlaceGroup(Machine(), Machine().Linked, reelIndex, intialAlpha);
        for (const int follower : Machine().Linked.FollowersOf(reelIndex)) {
            for (const auto& cell : CurReelSymbolResultListDic[follower]) {
                if (cell != nullptr) Machine().Label(*cell);
            }
        }
    }
    // Checked again because the unlinked path above passes its reel on without a check of its own.
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    Machine().AboveWindowChip(reelIndex);
    for (const int follower : Machine().ReelsLinked() ? Machine().Linked.FollowersOf(reelIndex) : std::vector<int>{})
        Machine().AboveWindowChip(follower);
    // The run moves on with every placed reel, a full stop's included.
    Machine().ChipRunStep(reelIndex);
    if (linkedLead && !IsToDone) {
        PlayReelStopSound();
        AfterReelStop(reelIndex, holdsScatter);
    }
}

// The result list ends with the top row's cell, and the cell after it in the reel's full list is
// the one just above the window. If there is no such cell, or it is not a chip blank, nothing
// changes.
void SlotMachineController_Davizivu::AboveWindowChip(std::int32_t reel) {
    // The strip's chip blank just above the window shows a drawn chip too.
    const CellList& result = Grid().CurReelSymbolResultListDic[reel];
    const CellList& cells = Grid().CurReelSymbolListDic[reel];
    if (result.empty() || result.back() == nullptr) return;
    const auto top = std::find(cells.begin(), cells.end(), result.back());
    if (top == cells.end() || top + 1 == cells.end() || *(top + 1) == nullptr) return;
    SymbolController& above = **(top + 1);
    if (!above.CurSymbolData || above.CurSymbolData->Id != Rules::ChipBlank) return;
    above.Intial(Grid().DealtSymbol(reel, above.CurSymbolData, false), nullptr, SpinEventDataN, false, reel, false,
                 nullptr, -1);
    Label(above);
}

engine::Routine SlotMachineController_Davizivu::OwnGrid::SpinFastEffect(std::int32_t reelIndex) {
    if (!Machine().ReelsLinked()) return HoldAndSpinMachine::OwnGrid::SpinFastEffect(reelIndex);
    return LinkedReelSteps::FastEffect(Machine(), Machine().Linked, reelIndex);
}

// Moves the chip run on by one reel. SpinStop and AfterReelStop both call it, and runSteppedTo_
// lets the first call for a reel count and drops the second. Reels must come in rising order: one
// below the last stepped is ignored.
void SlotMachineController_Davizivu::ChipRunStep(std::int32_t reelIndex) {
    if (reelIndex <= runSteppedTo_ || !SpinEventDataN) return;
    runSteppedTo_ = reelIndex;
    // The match is known once both of the first reels stand. Linked, they stop together with reel
    // 0; unlinked, reel 0 does nothing, reel 1 reveals, and reels 2 to 4 each land on the run.
    const std::int32_t revealAt = ReelsLinked() ? 0 : 1;
    if (reelIndex == revealAt) {
        IsChipEffective = IsChipEffectiveData;
        ChipRun.Reveal(IsChipEffectiveData, Grid().StopGroupEnd(reelIndex));
        engine::ScreenListener::Get().Shown(
            ShownChipRule, IsChipEffective ? "reels 1 and 2 both show " +
                                                 SymbolWords::Of(Grid().CurSlotData.get(), ChipEffectiveDataType) +
                                                 ", the chips count"
                                           : "no match on reels 1 and 2, the chips do not count");
    } else if (reelIndex >= Rules::RunFrom) {
        // One chip in any row is enough for the reel to count as a chip reel.
        bool chip = false;
        for (std::int32_t row = 0; row < Rows; ++row) {
            const SymbolController* cell = Grid().ResultCell(reelIndex, row);
            chip = chip || (cell != nullptr && cell->CurSymbolData && Rules::IsChip(cell->CurSymbolData->Id));
        }
        const bool wasDue = ChipRun.Due;
        ChipRun.Land(reelIndex, chip);
        // Only the landing that turns Due on arms the collection. Later landings of a run that is
        // already due leave the progress flags alone.
        if (ChipRun.Due && !wasDue) {
            IsSpinEndingCollectData = true;
            IsSpinEndingCollectEffect = IsSpinEndingCollectChipEffectComplete = IsSpinEndingCollectEffectComplete =
                false;
        }
    }
}

// The run is stepped here before the anticipation starts, because that coroutine reads
// ChipRun.Broken at once. If SpinStop has already stepped this reel, the call has no effect.
// Without a revealed match the base's own delay stays.
void SlotMachineController_Davizivu::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    HoldAndSpinMachine::OwnGrid::AfterReelStop(reelIndex, holdsScatter);
    // The stop's delay follows the run as this reel has left it.
    Machine().ChipRunStep(reelIndex);
    if (!Machine().IsChipEffective) return;
    // The chip anticipation holds every later reel as the scatter anticipation does.
    ReelStopDelay = ReelStopFastDelaySet;
    StartCoroutine(Machine().ChipAnticipation(reelIndex));
}

// Slows the reels and lights the match while the chip run goes on. It is started for each stopping
// reel once the match is revealed, but the lighting is skipped as soon as IsSpinFastEffect_Chip is
// set.
engine::Routine SlotMachineController_Davizivu::ChipAnticipation(std::int32_t reelIndex) {
    const bool scatterDue = Grid().IsScaterReelEffectEver && !Grid().IsScaterBreak && !Grid().IsScaterNotEnough;
    // A broken run has nothing left to wait for, so the stop delay is scaled by
    // BrokenRunStopShare. A scatter anticipation still under way keeps its full delay and goes on
    // below.
    if (ChipRun.Broken && !scatterDue) {
        Grid().ReelStopDelay = Grid().ReelStopFastDelaySet * BrokenRunStopShare;
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(ChipAnticipationLeadSeconds);
    // After the last reel nothing is left spinning, so the sound is not played for it.
    if (reelIndex < Rules::Reels - 1) Play(kReelSpinningAu);
    // The spin data is checked after the wait because it may have gone in the meantime.
    if (IsSpinFastEffect_Chip || !SpinEventDataN) co_return;
    // The matching symbols on the first two reels light up.
    std::int32_t lit = 0;
    for (std::int32_t reel = 0; reel < Rules::RunFrom; ++reel) {
        for (std::int32_t row = 0; row < Rows; ++row) {
            SymbolController* cell = Grid().ResultCell(reel, row);
            if (cell == nullptr || !cell->CurSymbolData || cell->CurSymbolData->Id != ChipEffectiveDataType) continue;
            // Counted before the template is checked, so the screen text gives the right number
            // even when the small effect is absent.
            ++lit;
            if (!smallEffect_) continue;
            engine::GameObject* copy = engine::GameObject::Instantiate(smallEffect_.get());
            cell->SymbolIcon_AddChildren(copy);
            PlayLoop(copy, SmallLoop);
        }
    }
    co_await engine::WaitForSecondsRealtime(MatchLitSeconds);
    IsSpinFastEffect_Chip = true;
    Grid().ReelStopDelay = Grid().ReelStopFastDelaySet;
    LargeEffectShow(true);
    engine::ScreenListener::Get().Shown(ShownChipRule, "the chip anticipation lights " + std::to_string(lit) +
                                                           " matching symbols and slows the reels");
}

// ---------------------------------------------------------------------------------------------------------------
// The collection before the spin ends

bool SlotMachineController_Davizivu::CollectionWaits() {
    // Asked repeatedly while a spin settles. The first call with a due run starts the coroutine,
    // calls during it return true, and once the completion flag is set the answer is false and the
    // spin may end.
    if (collecting_) return true;
    if (!IsSpinEndingCollectData || IsSpinEndingCollectEffectComplete || !SpinEventDataN) return false;
    // A spin that got no answer of its own shows the last reply again and collects nothing more.
    if (!SpinAnswered()) {
        IsSpinEndingCollectData = false;
        return false;
    }
    // Set before the coroutine starts, so that another call cannot start a second collection over
    // the same chips.
    collecting_ = true;
    StartCoroutine(Collection());
    return true;
}

// Lists the counted chips first and then visits them one at a time, adding each value to the total
// and to the win counter. Spin data and cells are fetched again at each visit, since they may
// change during the waits.
engine::Routine SlotMachineController_Davizivu::Collection() {
    co_await engine::WaitForSecondsRealtime(CollectLeadSeconds);
    IsSpinEndingCollectData = IsSpinEndingCollectEffect = true;
    auto disable = std::make_shared<BottomOpEventData>();
    disable->IsEnable = false;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, disable);
    SpinRewardAmount = 0;
    std::vector<HoldCollection::Cell> visits;
    // Reels from the break on do not count. With BreakReel 3 the chips of reels 0, 1 and 2 are
    // collected; a larger value is capped at the five reels.
    const std::int32_t end = std::min<std::int32_t>(Rules::Reels, ChipRun.BreakReel);
    for (std::int32_t reel = 0; reel < end; ++reel) {
        // Row Rows - 1 is the top one, so each reel is collected from top to bottom, and the reels
        // from left to right.
        for (std::int32_t row = Rows - 1; row >= 0; --row) {
            const SymbolController* cell = Grid().ResultCell(reel, row);
            if (cell == nullptr || !cell->CurSymbolData) continue;
            // A chip without a table record is passed over.
            if (!RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id)) continue;
            visits.push_back({reel, row, cell->CurSymbolData->Id});
        }
    }
    engine::ScreenListener::Get().Shown(ShownCollection, "collecting " + std::to_string(visits.size()) +
                                                             (visits.size() == 1 ? " chip" : " chips") +
                                                             " of reels 1 to " + std::to_string(end));
    for (const auto& at : visits) {
        if (!SpinEventDataN) break;
        SpinEventData& spin = *SpinEventDataN;
        SymbolController* cell = Grid().ResultCell(at.Reel, at.Row);
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(at.SymbolId);
        if (cell == nullptr || !chip) continue;
        // Later siblings are drawn over earlier ones, so the collected chip and its effects are
        // not covered by neighbouring cells.
        cell->transform()->SetAsLastSibling();
        CollectEffectPlay(at);
        if (const ABSlotEffectPrefab* effects = Session().Effects()) {
            if (const auto* extra = effects->GetSymbolEffect(CollectExtraEffect)) {
                const auto* player = extra->GetComponent<SymbolEffectController>();
                cell->EffectOnceExtra(extra, "animation", -1, player != nullptr ? player->EffectTime : 1.0f, 0, 0.0f,
                                      0.0f, nullptr);
            }
        }
        HoldChipLanding::Pulse(cell->transform(), CellScale(at.Reel));
        // Counted from 1 and from the top for the reader: reel index 2 in row Rows - 1 reads "reel
        // 3 row 1".
        const std::string where = "reel " + std::to_string(at.Reel + 1) + " row " + std::to_string(Rows - at.Row);
        // Adds a value to the spin's total and moves the counter's target by the same amount, so
        // the two grow together. The counter is skipped when there is no bar.
        const auto raise = [&](std::int64_t value) {
            SpinRewardAmount += value;
            if (auto* win = WinCounter(Session().Bar()))
                win->SetTar(win->TarNumber + value, BetEventDataN.get(), SpinEventDataN.get());
        };
        // A tier of 0 or more marks a jackpot chip, which is paid from the spin's result list; any
        // other chip is paid from its table record and the bet.
        if (const int tier = Rules::TierOf(chip->Id); tier >= 0) {
            // The result of its own cell; a chip without one adds nothing and opens nothing.
            auto& results = spin.JackpotResultList;
            const auto result = results ? HoldCollection::PopAt(*results, JackpotTypeOfTier(tier), at.Reel, at.Row,
                                                                HoldCollection::KeyedCells{Reels, Rows})
                                        : nullptr;
            if (!result) {
                AppUtilities::Debugger::Warn("Davizivu: no {0} result for the chip on {1}; it adds nothing",
                                             TierName(tier), where);
            } else {
                raise(result->value);
                // Raised before the pop-up opens and lowered again by its close. The loop below
                // waits on this flag.
                spin.IsGotJackpotResult = true;
                engine::ScreenListener::Get().Shown(
                    ShownCollection, where + " " + TierName(tier) + " pays " + NumberFormatter::Format(result->value, "N0") +
                                         ", " + NumberFormatter::Format(SpinRewardAmount, "N0") + " so far");
                co_await engine::WaitForSecondsRealtime(ChipVisitSeconds);
                if (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) {
                    // The game clock stops while the pop-up is open; its close starts it again.
                    engine::Time::SetTimeScale(0.0f);
                    ShowJackpotTip(result->type, result->value);
                }
                // The pop-up stops the game clock; its close lets the collection go on.
                while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
                    co_await engine::WaitForSecondsRealtime(PopupLookSeconds);
            }
        } else {
            const std::int64_t value = RedidiChipSymbolStatistics_N.Value(*chip, CollectionBet(spin));
            raise(value);
            engine::ScreenListener::Get().Shown(ShownCollection, where + " pays " + NumberFormatter::Format(value, "N0") +
                                                                     ", " +
                                                                     NumberFormatter::Format(SpinRewardAmount, "N0") +
                                                                     " so far");
            co_await engine::WaitForSecondsRealtime(ChipSoundLeadSeconds);
            Play(ChipCollectInRespinAu);
        }
        co_await engine::WaitForSecondsRealtime(ChipVisitSeconds);
    }
    IsSpinEndingCollectChipEffectComplete = true;
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    // Brings the counter straight to its target, so the bar shows the full sum before the spin
    // goes on.
    if (auto* win = WinCounter(Session().Bar())) win->SetToTar(win->TarNumber);
    co_await engine::WaitForSecondsRealtime(CollectLeadSeconds);
    // The completion flag is what keeps CollectionWaits from starting over once collecting_ is
    // false; both change without a wait in between.
    IsSpinEndingCollectEffectComplete = true;
    collecting_ = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_Davizivu::OnFreeSpinStartEndTip(EventArg data) {
    // The same test as ReelsLinked. With other spin data or another reel count, the tip goes
    // straight to the base class.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin && Grid().CurReelDataCount == Linked.Reels()) {
        // Reel 1 lines up with reel 0 above the window, fed by the strips the free spins feed it from.
        LinkedReelSteps::Align(*this, Linked, AboveWindowRows);
        for (std::int32_t reel = 0; reel < Rules::RunFrom; ++reel) {
            for (SymbolController* cell : LinkedReelSteps::CellsAbove(*this, reel, AboveWindowRows)) {
                // Reel 0 is the lead and keeps its look; just the cells of reel 1 above the window
                // are stripped before they take over the lead's symbols.
                if (cell != nullptr && reel > 0) {
                    cell->SymbolSpriteNameSet.clear();
                    cell->SymbolIcon_ClearChildren();
                }
            }
        }
        const CellList& lead = Grid().CurReelSymbolListDic[0];
        CellList& follower = Grid().CurReelSymbolListDic[1];
        for (std::size_t i = 0; i < lead.size() && i < follower.size(); ++i) {
            if (lead[i] == nullptr || follower[i] == nullptr || !lead[i]->CurSymbolData) continue;
            // Cells of reel 1 inside the window still show the last result and are left alone, so
            // the picture does not change before the first linked spin.
            if (std::find(Grid().CurReelSymbolResultListDic[1].begin(), Grid().CurReelSymbolResultListDic[1].end(),
                          follower[i]) != Grid().CurReelSymbolResultListDic[1].end())
                continue;
            follower[i]->Intial(lead[i]->CurSymbolData, nullptr, SpinEventDataN, false, 1, false, nullptr, -1);
            Label(*follower[i]);
        }
        engine::ScreenListener::Get().Shown(ShownLinkedReels, "reels 1 and 2 run as one");
    }
    return HoldAndSpinMachine::OnFreeSpinStartEndTip(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_Davizivu::OnFreeSpinEndEndTip(EventArg data) {
    // Each reel shows one symbol of its own strip above the window, so that reel 1 no longer follows reel 0.
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const auto strip = Grid().CurReelSymbolDataListDic.find(reel);
        if (strip == Grid().CurReelSymbolDataListDic.end() || strip->second.empty()) continue;
        // The upper end of Range is exclusive for integers, so the index stays within the strip;
        // empty strips were skipped above.
        const auto& symbol = strip->second[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(strip->second.size())))];
        for (SymbolController* cell : LinkedReelSteps::CellsAbove(*this, reel, AboveWindowRows)) {
            if (cell == nullptr) continue;
            cell->SymbolSpriteNameSet.clear();
            // One strip symbol fills all the cells above the window, but a chip blank is dealt
            // anew for each cell, so these may show different chips.
            cell->Intial(Grid().DealtSymbol(reel, symbol, false), nullptr, SpinEventDataN, false, reel, false, nullptr,
                         -1);
            Label(*cell);
        }
    }
    engine::ScreenListener::Get().Shown(ShownLinkedReels, "the five reels run alone");
    return HoldAndSpinMachine::OnFreeSpinEndEndTip(std::move(data));
}

/*
 * Runs a reel machine whose first reel is taller and can fill with one big wild, which then lays
 * sticky wilds over the other reels. A result enters through ApplySpinFeatures, which deals the
 * coin values and decides whether the big wild plays. OwnGrid::SpinStop then writes the symbols
 * above the turning window, and DrawWindow and BadgeResult give them tall pictures and value
 * badges. SpinStopUpdate runs after that and holds the remaining reels while GodFeature_Process
 * plays, then starts SpinStopEnd_Process to put the wilds on the reels. Result cells, values and
 * sticky cells are all indexed from the bottom row, while server lists run row by row from the
 * top.
 */
#include "machines/wheel/SlotMachineController_Ravivezo.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/series/SuperFreeSpinBet.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/wheel/Rules_Ravivezo.h"
#include "slots/engine/data/ReelsData.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Self = SlotMachineController_Ravivezo;
using Shared = slotdef::Rules_Ravivezo;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

// IntialSlot hands this table to TakeEvents, so the popup's closing event reaches
// OnJackpotLayerClosed. A handler added here needs the same signature as the Handler alias.
constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {TipJackpotGot::ClosedEvent, &Self::OnJackpotLayerClosed},
};

std::string Coins(std::int64_t coins) { return NumberFormatter::Format(coins, "N0"); }

void Report(const char* what, const std::string& text) { engine::ScreenListener::Get().Shown(what, text); }

// Turns a zero-based row counted from the bottom into a one-based row counted from the top. With
// three rows, rowFromBottom 0 prints row 3 and 2 prints row 1.
std::string CellText(std::int32_t reel, std::int32_t rowFromBottom) {
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(Shared::Rows - rowFromBottom);
}

// A clip the bundle does not hold is skipped without a message, so a missing sound never stops a
// routine that plays it.
void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Returns null, with a warning in the log, when there is no effect table or no such effect;
// callers have to test the result.
engine::GameObject* Effect(const ABSlotEffectPrefab* effects, const char* name) {
    engine::GameObject* found = effects ? effects->GetSymbolEffect(name) : nullptr;
    if (found == nullptr) AppUtilities::Debugger::Warn("Ravivezo: the bundle has no effect {0}", std::string(name));
    return found;
}

// A one-shot effect of `seconds` on the cell, then the cell in front.
void PlayOnce(const ABSlotEffectPrefab* effects, SymbolController& cell, const char* name, float seconds) {
    // A missing effect skips only the animation. The cell still moves to the front, so the drawing
    // order does not depend on the bundle.
    if (engine::GameObject* effect = Effect(effects, name))
        cell.EffectOnce(effect, "", -1, seconds, 1, SlotMachineController_Ravivezo::CellHideSeconds, 0.0f, -1.0f, true,
                        true, nullptr, 0);
    cell.transform()->SetAsLastSibling();
}

// The first id of the one-cell fillers over reels 0 and 5 (up to the wild, not included).
constexpr std::int32_t kOuterFillerFirst = 7;

// Gives 0 for a missing cell or one without symbol data, so callers can compare neighbouring ids
// without null checks of their own.
std::int32_t IdOf(const SymbolController* cell) {
    return cell != nullptr && cell->CurSymbolData ? cell->CurSymbolData->Id : 0;
}

// The turning reels' values: a draw of their own, apart from the server's.
engine::RandomSource& TurningValues() {
    // Being static, the source lives on between calls, so its sequence continues over reels and
    // spins instead of starting again for each symbol.
    static engine::RandomSource source("Ravivezo turning values");
    return source;
}

}  // namespace

// The grid is built as an argument of the base constructor, before the members of this class
// exist. Its constructor may keep the reference to the machine but must not read those members.
SlotMachineController_Ravivezo::SlotMachineController_Ravivezo()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)),
      JackpotAward(JackpotAwardSequence::Setup{.Machine = Machine,
                                               .QueueAwards = false,
                                               .SoundAtSpinEnd = false,
                                               .SpinUpdateToCurrentCoins = false,
                                               .StopsClock = false,
                                               .BottomBarInFreeSpins = true}) {
    RemoveGameSteps({"BgEffect"});
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Ravivezo::JackpotPools);
    };
    // The tier is checked against the label array and the label against null, so a scene without
    // one of the pool labels simply shows nothing for that tier.
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotPools.RetargetFromReply = true;
    // Answers true while the current spin carries a won jackpot. OnJackpotLayerClosed calls
    // OnBroadcast itself once the popup has gone.
    JackpotPools.BroadcastHeld = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    JackpotAward.Host = this;
    // The spin, the popup and the front layer are looked up at each call and not copied here,
    // because LinkScene and later spins set them after construction.
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] { return JackpotLayer_N.get(); };
    JackpotAward.FrontLayer = [this] { return FrontContainer.get(); };
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_Ravivezo::IntialSlot() {
    // Scene links and event handlers are in place before the base start-up routine takes its first
    // step, so code that it runs can already use them.
    LinkScene();
    TakeEvents(this, kOwnHandlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_Ravivezo::JackpotPools.Event, Machine));
    co_await SlotMachineController::IntialSlot();
}

void SlotMachineController_Ravivezo::OnDestroy() {
    // No fade or shake outlives the machine.
    tween::TweenManager::Kill(transform());
    // The fade is started on the image and not on the machine's transform, so it needs a kill of
    // its own. Both kills come before the base teardown.
    if (CurSlotStickyMaskIma) tween::TweenManager::Kill(CurSlotStickyMaskIma.get());
    SlotMachineController::OnDestroy();
}

// Looks parts up by child name. Apart from the pool labels, a part that is already set is kept and
// only a missing one is searched for.
void SlotMachineController_Ravivezo::LinkScene() {
    engine::Transform* root = transform();
    // The position in this array is the tier number the Show hook receives: 0 is the minor label,
    // 2 the grand one. Reordering the names would put pool amounts on the wrong labels.
    static constexpr std::array<const char*, Tiers> Names = {"JackPotMinorValue", "JackPotMajorValue",
                                                             "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < Tiers; ++tier)
        PoolValues[tier] = JackpotPickScene::Child<engine::Text>(root, Names[tier]);
    // The machine's own popup comes first; the one of the game play scene is taken only when the
    // machine has none. Both can be absent, which leaves the pointer null.
    if (!JackpotLayer_N) JackpotLayer_N = JackpotPickScene::Child<TipJackpotGot>(root, "TipJackpotGot");
    if (!JackpotLayer_N && Session().GamePlay() != nullptr)
        JackpotLayer_N = Session().GamePlay()->TipJackpotGot_N;
    // The sticky layer serves the big wild whatever the definition says; the dim lies under it.
    if (!Grid().CurSlotStickyReels)
        Grid().CurSlotStickyReels = ChildParts::Part<SlotReelsController>(root, "ReelsSticky");
    StickyWilds::LinkContainerTemplate(*this);
    if (!CurSlotStickyMaskRect) CurSlotStickyMaskRect = ChildParts::Part<engine::RectTransform>(root, MaskName);
    if (!CurSlotStickyMaskIma && CurSlotStickyMaskRect)
        CurSlotStickyMaskIma = CurSlotStickyMaskRect->gameObject()->GetComponent<engine::Image>();
    // Black with zero alpha lets later fades change only the alpha, and the layer stays invisible
    // until the big wild dims the reels.
    if (CurSlotStickyMaskIma) CurSlotStickyMaskIma->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void SlotMachineController_Ravivezo::SlotMachineIntial() {
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), Machine);
    SlotMachineController::SlotMachineIntial();
    // Fetched once here and used for both the sticky overlays and the reel cells that turn into
    // wilds later. It stays null when the grid has no slot data.
    Wild_0SymbolData = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(WID_0) : nullptr;
    StickyWilds::PrepareTables(*this);
    // The window the reels start on, drawn as a stopped one.
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        // The false argument keeps the tall symbols of the opening window out of the transcript;
        // only a real stop announces them.
        DrawWindow(reel, false);
        // The window's cells are the lowest of the active list here, so its size is the index of
        // the first cell above it. Tall symbols from there up become one-cell fillers, so none
        // hangs into view.
        OneCellAbove(reel, Grid().CurReelSymbolResultListDic[reel].size());
    }
    if (Grid().CurReelDataCount == Shared::Reels) {
        char scale[16];
        std::snprintf(scale, sizeof scale, "%g", static_cast<double>(SymbolSscale_0));
        Report(ShownTall, "reel 1 is the big reel: its cells " + std::to_string(static_cast<int>(SymbolHeight_0)) +
                              " apart, its one-cell symbols at " + scale + " scale");
    }
    // The values of the last result: the room's when it lists them, else the player's record of the machine.
    const auto& room = Session().Room();
    const auto& record = Session().Record();
    // The room's list wins over the stored one. Both have the server's layout, so DealValues can
    // take either.
    if (room && !room->chip_mutiplier.empty()) {
        DealValues(room->chip_mutiplier);
    } else if (record && record->LastResult_ServerData && !record->LastResult_ServerData->empty()) {
        DealValues(*record->LastResult_ServerData);
    } else {
        // With no table BadgeResult has no values for a reel and only clears its old badges.
        CurReelSymbolResultMutiplierDataListDic.clear();
    }
    // Badges follow DrawWindow because BadgeResult skips the cells whose container DrawWindow has
    // switched off.
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) BadgeResult(reel, false);
    // Restored free spins: super by the room's mode or a completed count (0 included); at the room's average bet.
    if (room && SpinEventDataN && room->left_free_spin_number > 0) {
        SpinEventData& spin = *SpinEventDataN;
        spin.IsSuperFreeSpin = room->feature_mode == 2 || CompletesCount(room->free_spin_count);
        // An average bet below 1 counts as none: the restored series keeps the bet already in
        // force.
        if (room->average_bet >= 1) {
            spin.AverageBet = room->average_bet;
            SuperFreeSpinBet::Apply(*this, room->average_bet);
        }
    }
    SuperFreespin_Initial();
}

// With a trigger count of 10, counts 10 and 20 complete and 7 does not; 0 completes too, since its
// remainder is 0. The first test also keeps a trigger count of 0 from becoming a division by zero.
bool SlotMachineController_Ravivezo::CompletesCount(std::int32_t count) const {
    return SuperFreespin_Trigger_Count > 0 && count % SuperFreespin_Trigger_Count == 0;
}

void SlotMachineController_Ravivezo::SuperFreespin_Initial() {
    const auto& room = Session().Room();
    // The clamp stops the lamp number at the row's length: with 10 lamps a count of 13 still reads
    // 10 of 10. Without a room no lamp is lit.
    const std::int32_t lit = room ? std::clamp(room->free_spin_count, 0, SuperFreespin_Trigger_Count) : 0;
    engine::ScreenListener::Get().Shown(
        ShownSuper, std::to_string(lit) + " of " + std::to_string(SuperFreespin_Trigger_Count) + " lamps lit");
}

void SlotMachineController_Ravivezo::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    // The pools advance by the fixed step, so their pace does not follow the frame rate.
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// A bet marked special bypasses the base handler: the record is stored here and SuperFreeSpinBet
// takes it over. An ordinary bet takes the base path, and the base's answer is dropped.
SlotMachineController::EventResult SlotMachineController_Ravivezo::OnBet(EventArg data) {
    auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    if (bet && bet->BetSpecial >= 1) {
        SetBetRecord(bet);
        SuperFreeSpinBet::TakeSpecial(*this, *bet);
    } else {
        SlotMachineController::OnBet(std::move(data));
    }
    // Runs after both branches, so the pools see the bet index and amount that have just been set
    // and not the previous ones.
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Coin values

std::int64_t SlotMachineController_Ravivezo::ValueBet() const {
    // Picks the bet that coin values are multiplied by: the spin's average bet when it has one,
    // else the spin's own bet, else the machine's current bet before a spin exists. With an
    // average bet of 2,000 a value of 5 shows 10,000, even if the spin's own bet is 1,000.
    if (!SpinEventDataN) return Bet;
    return SpinEventDataN->AverageBet >= 1 ? SpinEventDataN->AverageBet : SpinEventDataN->Bet;
}

bool SlotMachineController_Ravivezo::ShowsValues(std::int32_t reelIndex) const {
    // Without a spin the machine counts as being in the base game.
    const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    return Shared::CarriesValues(reelIndex, inFree);
}

// Spreads a row-by-row list, top row first, over per-reel lists. With three reels and two rows,
// the values 1 to 6 give reel 0 the pair 1, 4, which is stored as 4, 1.
void SlotMachineController_Ravivezo::DealValues(const std::vector<std::int32_t>& values) {
    const auto reels = static_cast<std::size_t>(std::max(Grid().CurReelDataCount, 0));
    CurReelSymbolResultMutiplierDataListDic.assign(reels, {});
    // Leaves before the modulo below would divide by zero.
    if (reels == 0) return;
    for (std::size_t k = 0; k < values.size(); ++k) {
        auto& reel = CurReelSymbolResultMutiplierDataListDic[k % reels];
        // A value that finds its reel full is dropped.
        if (static_cast<std::int32_t>(reel.size()) < Grid().RowCount(static_cast<std::int32_t>(k % reels)))
            reel.push_back(values[k]);
    }
    // The reversal puts the bottom row first, the order of the result cells, so both can be read
    // with one index. A reel that received too few values stays short, and BadgeResult then draws
    // no badge on it.
    for (auto& reel : CurReelSymbolResultMutiplierDataListDic) std::reverse(reel.begin(), reel.end());
}

// The label becomes a child of the symbol icon, so SymbolIcon_ClearChildren removes it again. Code
// that reuses a cell has to make that call, or the old badge stays on the new symbol.
void SlotMachineController_Ravivezo::Badge(SymbolController& cell, std::int32_t reelIndex, std::int32_t value,
                                          std::int64_t bet) {
    auto* label = engine::GameObject::Create(Self::LabelName);
    auto* widget = label->AddComponent<IconNumberAuto>();
    widget->Num_Prefix = widget->Jackpot_Prefix = "number_";
    cell.SymbolIcon_AddChildren(label);
    // A value that stands for a pool on this reel shows the tier's name; other values show their
    // product with the bet, computed in 64 bits.
    if (const auto pool = Shared::PoolOfValue(reelIndex, value)) {
        widget->JackpotSet(Shared::TierNames[static_cast<std::size_t>(*pool)], 0.0f);
    } else {
        widget->NumberSet(static_cast<std::int64_t>(value) * bet, false);
    }
}

namespace {

// Makes the same choice between tier name and coins as Badge, so the transcript agrees with the
// screen. The two have to change together.
std::string BadgeText(std::int32_t reelIndex, std::int32_t value, std::int64_t bet) {
    if (const auto pool = Shared::PoolOfValue(reelIndex, value))
        return Shared::TierNames[static_cast<std::size_t>(*pool)];
    return Coins(static_cast<std::int64_t>(value) * bet);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Reel model and tall symbols

bool SlotMachineController_Ravivezo::IsTallKind(std::int32_t id) {
    // Covers the ids that are tall on at least one reel. SymbolAdd and SpinStop use this wide test
    // on each reel alike, while TallOn narrows it to the reel in question.
    return Shared::IsPay(id) || id == SID || id == WID_0;
}

// The big reel takes all tall kinds, the jackpot reel pay symbols and scatters but no wild, and
// the reels between them only the scatter.
bool SlotMachineController_Ravivezo::TallOn(std::int32_t reelIndex, std::int32_t id) {
    if (reelIndex == Shared::BigReel) return IsTallKind(id);
    if (reelIndex == Shared::JackpotReel) return Shared::IsPay(id) || id == SID;
    return id == SID;
}

// Chooses a cell's look from the two cells under it. The picture of a tall symbol belongs to its
// topmost cell and hangs down, so the cells beneath become Covered. For a pair with id 4 the upper
// cell gets the sprite name 4_2, and the lower one, whose own lower neighbour differs, is hidden.
SlotMachineController_Ravivezo::TallLook SlotMachineController_Ravivezo::LookOf(std::int32_t reelIndex, std::int32_t id,
                                                                                std::int32_t below1,
                                                                                std::int32_t below2, bool stopped,
                                                                                bool aboveSame) {
    const bool big = reelIndex == Shared::BigReel;
    // One-cell symbols on the big reel need a scale of their own because its cells are spaced
    // differently from the others.
    const float single = big ? SymbolSscale_0 : 1.0f;
    const auto tall = [&](int cells, float scale, engine::Vector2 offset) {
        return TallLook{TallLook::Kind::Tall, std::to_string(id) + "_" + std::to_string(cells), scale, offset};
    };
    // The index is valid only for a pay symbol. As a lambda it is evaluated only in the branches
    // that have already tested IsPay.
    const auto payShift = [&] { return LongIDs_Normal_Shift[static_cast<std::size_t>(id - Shared::FirstPay)]; };
    if (below1 == id) {
        if (big && Shared::IsPay(id)) return tall(2, 1.0f, payShift());
        if (big && id == SID) return tall(2, SymbolSscale_0, LongIDs_Scatter_Shift);
        if (!big && id == SID) return tall(2, 1.0f, LongIDs_Scatter_Shift);
        if (reelIndex == Shared::JackpotReel && Shared::IsPay(id)) return tall(2, SymbolSscale_12345, payShift());
    }
    // The three-cell wild needs three in a row. Its middle cell sees just one wild below the next
    // and falls through to Covered.
    if (big && id == WID_0 && below1 == WID_0 && below2 == WID_0) return tall(3, 1.0f, LongIDs_Wild15_Shift);
    // On a turning reel the upper neighbour may not exist yet, so a tall kind that is not a top is
    // taken as covered. On a stopped reel it is hidden only if the cell above has the same id; a
    // lone half at the window's edge is drawn as Single.
    if (TallOn(reelIndex, id) && (!stopped || aboveSame)) return TallLook{TallLook::Kind::Covered, {}, single, {}};
    return TallLook{TallLook::Kind::Single, {}, single, {}};
}

void SlotMachineController_Ravivezo::ApplyLook(SymbolController& cell, const TallLook& look) {
    // Scale and offset are written for each shape, which wipes whatever the previous symbol left
    // on a reused cell.
    cell.SetContainerScale(look.Scale, look.Scale, look.Scale);
    cell.SetContainerAnchoredPos(look.Offset.x, look.Offset.y);
    switch (look.Shape) {
    case TallLook::Kind::Tall:
        cell.SymbolSpriteNameSet = look.SpriteName;
        cell.SetSymbolIcon(look.SpriteName, false);
        // The cell may have been Covered before, so both its alpha and its container have to come
        // back.
        cell.SetSymbolIconAlpha(1.0f);
        cell.SetContainerActive(true);
        break;
    case TallLook::Kind::Covered:
        cell.SetSymbolIconAlpha(0.0f);
        // The inactive container is also the mark BadgeResult reads, so a covered cell carries no
        // value.
        cell.SetContainerActive(false);
        break;
    // The alpha is left alone here, so a caller that needs a visible icon sets it itself.
    case TallLook::Kind::Single: cell.SetContainerActive(true); break;
    }
}

// Adds a group of strip symbols on top of a turning reel, bottom to top. Each cell comes from the
// reel's free list, gets its tall look from the strip and may receive a made-up value badge.
// Start-up and SpinStop rely on the group never splitting a tall symbol, which is why its length
// can exceed GroupSymbolCount.
void SlotMachineController_Ravivezo::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                        bool isSlotMachineIntial) {
    if (!IsReel(reelIndex) || !CurSlotData || !CurSlotData->Config) return;
    CellList& active = CurReelSymbolListDic[reelIndex];
    // The cap applies only without force. SpinStop forces the addition because it must have room
    // for the whole result.
    if (!force && static_cast<std::int32_t>(active.size()) >= CurSlotData->Config->ReelSymbolCount) return;
    const SymbolList* strip = StripInUse(reelIndex);
    if (strip == nullptr || strip->empty()) return;
    const auto length = static_cast<std::int32_t>(strip->size());
    // The second addition handles steps below zero: on a strip of 30, -1 becomes 29, where a plain
    // remainder would stay -1 and index outside the strip.
    const auto wrap = [length](std::int32_t p) { return ((p % length) + length) % length; };
    const auto idAt = [&](std::int32_t p) {
        const auto& symbol = (*strip)[static_cast<std::size_t>(wrap(p))];
        return symbol ? symbol->Id : 0;
    };

    // At start-up the reel resumes at the last result's place. A negative answer means no such
    // place was found, and a random one is used.
    std::int32_t position = isSlotMachineIntial ? LastResultPosition(reelIndex, length) : -1;
    if (position < 0) position = engine::Random::Range(0, length);
    std::int32_t count = CurSlotData->Config->GroupSymbolCount;
    // A group never begins inside a tall symbol: it starts lower on the strip and adds as many more.
    if (!isSlotMachineIntial) {
        // For a pair at strip places 10 and 11 and a start of 11, the start moves to 9 and the
        // count grows by 2, so the group still reaches as far up as before. The guard ends the
        // walk after one lap on a strip with tall symbols only.
        for (std::int32_t guard = 0; guard < length && IsTallKind(idAt(position)); ++guard) {
            position = wrap(position - 1);
            ++count;
        }
    }
    const bool big = reelIndex == Shared::BigReel;
    // The big reel stacks its cells at its own spacing; using the common height there would make
    // them overlap or leave gaps.
    const float step = big ? Machine().SymbolHeight_0 : SymbolHeight();
    const engine::Vector2 origin = CurSlotReelPosList[reelIndex];
    const CellCover cover = CoverOfCells();
    const bool values = Machine().ShowsValues(reelIndex);
    const bool super = SpinEventDataN && SpinEventDataN->IsSuperFreeSpin;
    // Remembers the symbol added last so that the loop can run on past the count. If the count is
    // used up on the lower half of a pair, the upper half and the next one-cell symbol are added
    // as well.
    std::int32_t lastId = 0;
    // ... nor ends inside one: it goes on past the last tall symbol (a whole strip at most).
    for (std::int32_t added = 0; added < count || (IsTallKind(lastId) && added < count + length); ++added) {
        SymbolController* cell = SymbolGetFree(reelIndex);
        // With no free cell left the group ends early. SpinStop notices this by comparing the
        // list's size before and after the call.
        if (cell == nullptr) return;
        cell->gameObject()->SetName("Symbol_" + std::to_string(reelIndex));
        cell->SymbolSpriteNameSet.clear();
        cell->SymbolIcon_ClearChildren();
        const auto symbol =
            DrawnSymbol(DealtSymbol(reelIndex, (*strip)[static_cast<std::size_t>(position)], isSlotMachineIntial));
        cell->Intial(symbol, nullptr, SpinEventDataN, false, reelIndex, cover.Shown, cover.Ids, -1);
        cell->SetSymbolIconAlpha(intialAlpha);
        // Read before the new cell is appended, so it is the current highest cell. The new one
        // goes one step above it, or at the reel's origin when the reel is empty.
        const SymbolController* top = active.empty() ? nullptr : active.back().get();
        if (top == nullptr) {
            cell->transform()->SetLocalPosition(engine::Vector3(origin.x, origin.y, 0.0f));
        } else {
            const engine::Vector3 at = top->transform()->localPosition();
            cell->transform()->SetLocalPosition(engine::Vector3(at.x, at.y + step, at.z));
        }
        // The id comes from the strip and not from the drawn symbol, so it matches the neighbours
        // at position - 1 and position - 2 that LookOf compares it with.
        lastId = idAt(position);
        Machine().ApplyLook(*cell,
                            Machine().LookOf(reelIndex, lastId, idAt(position - 1), idAt(position - 2), false, false));
        if (values && symbol && Shared::IsPay(symbol->Id)) {
            // This value is only for show while the reel turns. The server's values replace it
            // when SpinStop calls BadgeResult for the result cells.
            const std::int32_t value = Shared::DrawValue(reelIndex, symbol->Id, super, [](std::uint32_t n) {
                return static_cast<std::uint32_t>(TurningValues().Range(0, static_cast<int>(n)));
            });
            if (value >= 1) Badge(*cell, reelIndex, value, Machine().ValueBet());
        }
        CellList& pool = CurReelSymbolListDic_Free[reelIndex];
        // The cell leaves the free list only here, by dropping the first entry. This relies on
        // SymbolGetFree handing out the first entry without removing it.
        pool.erase(pool.begin());
        active.push_back(cell);
        // Later cells sit higher and go behind the earlier ones, so a lower row is drawn in front
        // of the row above it.
        cell->transform()->SetAsFirstSibling();
        position = wrap(position + 1);
    }
}

void SlotMachineController_Ravivezo::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    const CellList& pool = CurReelSymbolListDic_Free[reelIndex];
    // The base method decides which cells go. Those returned are recognised as the entries past
    // the old size, which relies on them being appended at the end.
    const std::size_t before = pool.size();
    ReelGrid::SymbolRemove(reelIndex);
    // A cell back in the pool loses its picture, badges, scale and shift.
    for (std::size_t i = before; i < pool.size(); ++i) {
        SymbolController* cell = pool[i].get();
        if (cell == nullptr) continue;
        cell->SymbolSpriteNameSet.clear();
        cell->SymbolIcon_ClearChildren();
        cell->SetContainerScale(1.0f, 1.0f, 1.0f);
        cell->SetContainerAnchoredPos(0.0f, 0.0f);
    }
}

// Replaces the tall kinds from index from upward with random one-cell symbols. Otherwise a tall
// picture whose top lies above the window could hang down into the stopped result.
void SlotMachineController_Ravivezo::OneCellAbove(std::int32_t reelIndex, std::size_t from) {
    if (!Grid().IsReel(reelIndex) || !Grid().CurSlotData) return;
    // Pay symbols can be tall on the big reel and the jackpot reel, so their fillers start at a
    // higher id. On the other reels pay symbols take one cell and may serve as fillers.
    const bool outer = reelIndex == Shared::BigReel || reelIndex == Shared::JackpotReel;
    const CellList& active = Grid().CurReelSymbolListDic[reelIndex];
    for (std::size_t i = from; i < active.size(); ++i) {
        SymbolController* cell = active[i].get();
        if (cell == nullptr || !IsTallKind(IdOf(cell))) continue;
        cell->gameObject()->SetName("Symbol_" + std::to_string(reelIndex));
        cell->SymbolSpriteNameSet.clear();
        cell->SymbolIcon_ClearChildren();
        const auto filler = Grid().CurSlotData->SymbolDataGet_Id(
            engine::Random::Range(outer ? kOuterFillerFirst : Shared::FirstPay, Shared::Wild));
        cell->Intial(filler, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        // Zeros for the neighbours, with stopped true and aboveSame false, describe a cell
        // standing alone, so LookOf returns the Single look at the reel's scale.
        ApplyLook(*cell, LookOf(reelIndex, IdOf(cell), 0, 0, true, false));
        cell->SetSymbolIconAlpha(1.0f);
    }
}

// Redraws a stopped window once its symbols are known; h counts from the bottom. Cells outside the
// window read as id 0, so a tall symbol cut by either edge finds no partner there and is drawn as
// one cell.
void SlotMachineController_Ravivezo::DrawWindow(std::int32_t reelIndex, bool report) {
    if (!Grid().IsReel(reelIndex)) return;
    const CellList& cells = Grid().CurReelSymbolResultListDic[reelIndex];
    const auto rows = static_cast<std::int32_t>(cells.size());
    const auto idAt = [&](std::int32_t h) {
        return h >= 0 && h < rows ? IdOf(cells[static_cast<std::size_t>(h)].get()) : 0;
    };
    for (std::int32_t h = 0; h < rows; ++h) {
        SymbolController* cell = cells[static_cast<std::size_t>(h)].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        // A sticky wild's cell of reels 1 to 5 shows the strip symbol under it, one cell.
        if (cell->CurSymbolStickyData && cell->CurSymbolStickyData->Id == WID_0 && reelIndex != Shared::BigReel) {
            ApplyLook(*cell, TallLook{});
            continue;
        }
        const std::int32_t id = IdOf(cell);
        const TallLook look = LookOf(reelIndex, id, idAt(h - 1), idAt(h - 2), true, idAt(h + 1) == id);
        ApplyLook(*cell, look);
        if (!report || look.Shape != TallLook::Kind::Tall) continue;
        // The span is read back from the sprite name's ending, so the suffix LookOf builds and
        // this test have to stay in step.
        const int span = look.SpriteName.ends_with("_3") ? 3 : 2;
        // The picture belongs to the upper cell, so the rows count downward from there. With three
        // rows and a three-cell wild at h = 2 the text reads rows 1, 2 and 3.
        std::string text = "reel " + std::to_string(reelIndex + 1) + " shows a " + std::to_string(span) + "-cell " +
                           cell->CurSymbolData->Name + " over rows " + std::to_string(Shared::Rows - h);
        for (int below = 1; below < span; ++below)
            text += (below + 1 == span ? " and " : ", ") + std::to_string(Shared::Rows - h + below);
        if (look.Scale != 1.0f) {
            char scale[16];
            std::snprintf(scale, sizeof scale, "%g", static_cast<double>(look.Scale));
            text += std::string(" at ") + scale + " scale";
        }
        Report(ShownTall, text);
    }
}

// Puts the dealt values on a stopped reel. It can be called again on the same window because old
// badges are cleared first, also on cells that get no new one.
void SlotMachineController_Ravivezo::BadgeResult(std::int32_t reelIndex, bool report) {
    if (!Grid().IsReel(reelIndex)) return;
    const CellList& cells = Grid().CurReelSymbolResultListDic[reelIndex];
    const auto r = static_cast<std::size_t>(reelIndex);
    const std::vector<std::int32_t>* values =
        r < CurReelSymbolResultMutiplierDataListDic.size() ? &CurReelSymbolResultMutiplierDataListDic[r] : nullptr;
    const bool shows = ShowsValues(reelIndex);
    for (std::size_t h = 0; h < cells.size(); ++h) {
        SymbolController* cell = cells[h].get();
        if (cell == nullptr) continue;
        cell->SymbolIcon_ClearChildren();
        // The value list must match the window exactly, or values would land on the wrong rows.
        // The container test leaves a tall symbol with one badge, on the cell that carries its
        // picture.
        if (!shows || values == nullptr || values->size() != cells.size() || !cell->GetContainerActive()) continue;
        if (!cell->CurSymbolData || !Shared::IsPay(cell->CurSymbolData->Id)) continue;
        const std::int32_t value = (*values)[h];
        if (value <= 0) continue;
        Badge(*cell, reelIndex, value, ValueBet());
        if (report)
            Report(ShownValues, CellText(reelIndex, static_cast<std::int32_t>(h)) + " shows " +
                                    BadgeText(reelIndex, value, ValueBet()));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin, result and stop

void SlotMachineController_Ravivezo::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    JackpotAward.SpinStart();
    // No overlay, no container and a clear dim over the next spin.
    if (Grid().CurReelSymbolResultStickyListDic) {
        // The overlays are children of the sticky container, so these pointers are emptied before
        // DropStickyContainer destroys it.
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    DropStickyContainer();
    if (Grid().CurSlotStickyReels) Grid().CurSlotStickyReels->gameObject()->SetActive(false);
    if (CurSlotStickyMaskIma) {
        // The kill comes before the colour: a fade still running from the last spin would
        // overwrite the cleared alpha.
        tween::TweenManager::Kill(CurSlotStickyMaskIma.get());
        CurSlotStickyMaskIma->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (CurSlotStickyMaskRect) CurSlotStickyMaskRect->gameObject()->SetActive(true);
}

void SlotMachineController_Ravivezo::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    // ApplySpinFeatures fills this count only while it is 0, so a value left from the previous
    // spin would decide the next big wild.
    WID_0_Count = 0;
    GodFeature_Flag = GodFeature_IsProcess = GodFeature_IsProcessComplete = false;
    StickyWildCells.clear();
    CurReelSymbolResultStickyList.clear();
    CurReelSymbolResultStickyCount = 0;
    SpinStopEnd_IsProcess = false;
}

void SlotMachineController_Ravivezo::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // Keeps the list as the server sent it, before padding. SlotMachineIntial reads it back when
    // the room lists no values.
    if (Session().Record()) Session().Keep(&SlotMachineData::LastResult_ServerData, reply.chip_mutiplier);
    // One value per cell of the reply, 0 where it lists none.
    std::vector<std::int32_t> values = reply.chip_mutiplier;
    // Padding or cutting to the number of cells gives each reel as many values as rows, which
    // BadgeResult requires.
    values.resize(reply.element.size(), 0);
    DealValues(values);

    // A series won in the base game moves the trigger count; the server's count wins when it gives one.
    const auto& room = Session().Room();
    // A series won during free spins does not count, because the spin is then already marked as
    // free.
    if (reply.free_spin_num > 0 && SpinEventDataN && !SpinEventDataN->IsFreeSpin && room) {
        SpinEventData& spin = *SpinEventDataN;
        // The bet index is kept for each series won in the base game, not just a super one.
        // OnFreeSpinEndEndTip uses it to return from the average bet.
        if (Session().Record() && BetEventDataN) Session().Keep(&SlotMachineData::LastBetindex_PreAverage, BetEventDataN->BetIndex);
        ++room->free_spin_count;
        // The server's number replaces the local step, so the two cannot drift apart. With a
        // trigger count of 10, a step from 9 to 10 completes the count and makes the coming series
        // super.
        if (reply.free_spin_count > 0) room->free_spin_count = reply.free_spin_count;
        if (room->feature_mode == 2 || CompletesCount(room->free_spin_count)) spin.IsSuperFreeSpin = true;
        if (reply.average_bet > 0) spin.AverageBet = reply.average_bet;
    }

    // Cleared before the early returns below, so a result without the big wild cannot replay the
    // sticky cells of an earlier one.
    StickyWildCells.clear();
    const auto reels = static_cast<std::int32_t>(Grid().CurReelDataCount);
    if (reels != Shared::Reels) return;
    int wilds = 0;
    for (int row = 0; row < Shared::Rows; ++row) {
        // The reply lists cells row by row from the top: on six reels, the first reel's cell in
        // the third row is at 0 + 6 * 2 = 12.
        const auto cell = static_cast<std::size_t>(Shared::BigReel + reels * row);
        if (cell < reply.element.size() && Shared::IsWildCell(reply.element[cell])) ++wilds;
    }
    // A count that is already set is kept; the wilds found on the first reel fill it only when it
    // is 0.
    if (WID_0_Count == 0) WID_0_Count = wilds;
    GodFeature_Flag = WID_0_Count >= WID_0_MaxCount;
    if (!GodFeature_Flag) return;
    // This order is also the order in which the wilds land in GodFeature_Process: reel by reel,
    // and from the top row down within a reel. Rows are stored counted from the bottom, to match
    // the result and overlay slots.
    for (std::int32_t reel = Shared::BigReel + 1; reel < reels; ++reel) {
        for (int row = 0; row < Shared::Rows; ++row) {
            const auto cell = static_cast<std::size_t>(reel + reels * row);
            if (cell < reply.element.size() && reply.element[cell] == WID_0)
                StickyWildCells.emplace_back(reel, Shared::Rows - 1 - row);
        }
    }
}

// Places the server's result on a reel by rewriting cells just above the visible window, so no
// symbol in view changes. When IsToDone is set, the same work is done without transcript lines,
// stop sound or AfterReelStop.
void SlotMachineController_Ravivezo::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const std::int32_t rows = RowCount(reelIndex);
    const float reelY = CurSlotReelPosList[reelIndex].y;
    CellList& active = CurReelSymbolListDic[reelIndex];
    const bool big = reelIndex == Shared::BigReel;

    // The result goes above the window, past every tall symbol still in view.
    std::size_t first = active.size();
    for (std::size_t i = 0; i < active.size(); ++i) {
        // With the reel at 0, a cell height of 100 and three rows, the first cell at 300 or higher
        // is taken. The search relies on the active list running from bottom to top.
        if (active[i] != nullptr && CellY(active[i].get()) >= reelY + SymbolHeight() * static_cast<float>(rows)) {
            first = i;
            break;
        }
    }
    while (first < active.size() && IsTallKind(IdOf(active[first].get()))) ++first;
    // One cell more than the rows is needed, because the cell above the window is written as well.
    while (active.size() < first + static_cast<std::size_t>(rows) + 1) {
        const auto before = active.size();
        SymbolAdd(reelIndex, true, 1.0f, false);
        if (active.size() == before) return;  // no strip or no cell template
    }

    const SymbolList& symbols = CurReelSymbolResultDataListDic[reelIndex];
    const SymbolList& extra = CurReelSymbolResultDataExtraDic[reelIndex];
    // An index outside the list gives null, so a short result or a short extra list leaves cells
    // without a symbol and reads nothing out of bounds.
    const auto at = [](const SymbolList& list, std::int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
    };
    const auto filler = [&](std::int32_t low) {
        return CurSlotData->SymbolDataGet_Id(engine::Random::Range(low, Shared::Wild));
    };
    const auto clear = [&](SymbolController& cell, const std::string& name) {
        cell.gameObject()->SetName(name);
        cell.SymbolSpriteNameSet.clear();
        cell.SymbolIcon_ClearChildren();
        cell.SetContainerScale(1.0f, 1.0f, 1.0f);
        cell.SetContainerAnchoredPos(0.0f, 0.0f);
    };
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    result.clear();
    const CellCover cover = CoverOfCells();
    bool holdsScatter = false;
    for (std::int32_t row = 0; row < rows; ++row) {
        SymbolController* cell = active[first + static_cast<std::size_t>(row)].get();
        if (cell == nullptr) break;
        clear(*cell, "Symbol_" + std::to_string(reelIndex) + "_" + std::to_string(row));
        const auto symbol = at(symbols, row);
        const auto strip = at(extra, row);
        // On reels other than the big one the wild is stored as the sticky symbol and the strip
        // symbol is shown. SpinStopEnd_Process later finds these cells by that sticky data and
        // turns them into wilds.
        if (!big && symbol && symbol->Id == WID_0) {
            // The strip symbol under the sticky wild the big wild lays.
            cell->Intial(strip ? strip : filler(Shared::FirstPay), symbol, SpinEventDataN, false, reelIndex, false,
                         nullptr, -1);
        } else {
            cell->Intial(DrawnSymbol(symbol), strip, SpinEventDataN, false, reelIndex, cover.Shown, cover.Ids, -1);
        }
        cell->SetSymbolIconAlpha(intialAlpha);
        result.push_back(cell);
        if (ScatterWatchWeight(symbol.get()) > 0) {
            if (!IsScaterBreak) {
                auto& slots = CurReelSymbolResultScaterListDic[reelIndex];
                if (static_cast<std::size_t>(row) < slots.size()) slots[static_cast<std::size_t>(row)] = cell;
                // ScaterCount rises once per reel: a second scatter cell on the same reel fills
                // its slot but does not count again. WildCount below counts single cells.
                if (!holdsScatter) ++ScaterCount;
            }
            holdsScatter = true;
        }
        if (symbol && Shared::IsWildCell(symbol->Id)) ++WildCount;
    }
    // Called after the whole loop, because each look depends on the rows above and below it.
    Machine().DrawWindow(reelIndex, !IsToDone);

    // The cell above the window, and every tall symbol above it made a one-cell filler.
    const std::size_t above = first + static_cast<std::size_t>(rows);
    if (SymbolController* cell = active[above].get(); cell != nullptr && rows > 0) {
        // The id in the top row, kept to tell whether a tall symbol is cut there with its upper
        // half above the window.
        const std::int32_t cutId = IdOf(result.back().get());
        clear(*cell, "Symbol_" + std::to_string(reelIndex) + "_" + std::to_string(rows) + "_up");
        if (const auto strip = at(extra, rows))
            cell->Intial(strip, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        cell->SetSymbolIconAlpha(intialAlpha);
        if (big) cell->SetContainerScale(Machine().SymbolSscale_0, Machine().SymbolSscale_0, Machine().SymbolSscale_0);
        // Has to be tested before OneCellAbove runs, since that call replaces the tall symbol
        // above the window and the match would be lost.
        if (!IsToDone && TallOn(reelIndex, cutId) && IdOf(cell) == cutId && result.back()->GetContainerActive())
            Report(ShownTall, "reel " + std::to_string(reelIndex + 1) + " row 1 shows the cut " +
                                  result.back()->CurSymbolData->Name + " as one cell");
    }
    Machine().OneCellAbove(reelIndex, above);

    // Valued cells in front of wilds and scatters, in front of the rest; a lower row in front of a higher one.
    const auto& values = Machine().CurReelSymbolResultMutiplierDataListDic;
    const auto valued = [&](std::size_t h) {
        const auto r = static_cast<std::size_t>(reelIndex);
        return r < values.size() && h < values[r].size() && values[r][h] > 0;
    };
    // Each pass moves its cells to the end of the drawing order, so later passes end in front.
    // Pass 0 orders all the rows, pass 1 lifts wilds and scatters, and pass 2 lifts the cells with
    // values.
    for (int pass = 0; pass < 3; ++pass) {
        // Counts down to 0 without an unsigned wrap: three cells are visited as 2, 1, 0, which
        // leaves the bottom row in front.
        for (std::size_t h = result.size(); h-- > 0;) {
            SymbolController* cell = result[h].get();
            if (cell == nullptr || !cell->CurSymbolData) continue;
            const std::int32_t type = cell->CurSymbolData->Type;
            const bool special = type == SymbolData::kTypeWild || type == SymbolData::kTypeWildScatter ||
                                 type == SymbolData::kTypeScatter;
            if (pass == 0 || (pass == 1 && special) || (pass == 2 && valued(h))) cell->transform()->SetAsLastSibling();
        }
    }
    // Follows DrawWindow, since the badges depend on which containers it left active.
    Machine().BadgeResult(reelIndex, !IsToDone);
    if (IsToDone) return;
    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
}

void SlotMachineController_Ravivezo::GodFeature_Check() {
    // SpinStopUpdate calls this on each update while it waits, and the two process flags let the
    // routine start just once per spin. The flag is set before the coroutine starts, so a repeated
    // call finds it taken.
    if (!GodFeature_Flag || GodFeature_IsProcess || GodFeature_IsProcessComplete) return;
    GodFeature_IsProcess = true;
    StartCoroutine(GodFeature_Process());
}

// Returns the top cell of the big reel, because the three-cell picture belongs to the uppermost
// cell. It is null until the reel holds a full result.
SymbolController* SlotMachineController_Ravivezo::BigWildCell() const {
    const auto found = Grid().CurReelSymbolResultListDic.find(Shared::BigReel);
    if (found == Grid().CurReelSymbolResultListDic.end() ||
        found->second.size() < static_cast<std::size_t>(Shared::Rows))
        return nullptr;
    return found->second[static_cast<std::size_t>(Shared::Rows - 1)].get();
}

// Gives the feature an empty layer of its own, copied from the template or made plain when there
// is none. It returns null without a sticky layer, and callers then play on without overlays.
engine::RectTransform* SlotMachineController_Ravivezo::FreshStickyContainer() {
    DropStickyContainer();
    if (!Grid().CurSlotStickyReels) return nullptr;
    Grid().CurSlotStickyReels->gameObject()->SetActive(true);
    engine::GameObject* made =
        Grid().CurSlotStickyReelsContainerSet
            ? engine::GameObject::Instantiate(Grid().CurSlotStickyReelsContainerSet->gameObject(),
                                              Grid().CurSlotStickyReels->transform())
            : ChildParts::Plain("ReelsStickyContainer", Grid().CurSlotStickyReels->gameObject());
    if (made == nullptr) return nullptr;
    made->SetActive(true);
    made->transform()->SetAsLastSibling();
    Grid().CurSlotStickyReelsContainer = made->GetComponent<engine::RectTransform>();
    return Grid().CurSlotStickyReelsContainer.get();
}

// Can be called repeatedly: the pointer is cleared at the end, so a second call returns at once.
// The container is hidden first, so its overlays are out of view whenever the destruction takes
// effect.
void SlotMachineController_Ravivezo::DropStickyContainer() {
    if (!Grid().CurSlotStickyReelsContainer) return;
    Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
    engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    Grid().CurSlotStickyReelsContainer = nullptr;
}

// Plays the big wild step by step: lift, dim, second effect, shake, then one sticky wild after
// another. Missing scene parts skip their own step but not the waits, so the sequence still ends
// and releases the reels.
engine::Routine SlotMachineController_Ravivezo::GodFeature_Process() {
    co_await engine::NextFrame();
    // The big wild is lifted once its reel has settled.
    while (Grid().CurReelStopEffectCompleteIndex < Shared::BigReel) co_await engine::NextFrame();
    if (CurSlotStickyMaskRect) CurSlotStickyMaskRect->gameObject()->SetActive(true);
    if (CurSlotStickyMaskIma) {
        tween::TweenManager::Kill(CurSlotStickyMaskIma.get());
        CurSlotStickyMaskIma->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    engine::RectTransform* container = FreshStickyContainer();
    SymbolController* wild = BigWildCell();
    // The true argument keeps the wild's place on screen while its parent changes, so it does not
    // jump when lifted above the dim.
    if (wild != nullptr && container != nullptr) wild->transform()->SetParent(container->transform(), true);
    if (wild != nullptr) PlayOnce(Session().Effects(), *wild, EffectBigGet, BigWildGetSeconds);
    PlaySound("GodFeature_dragon_stop");
    Report(ShownBigWild, "reel 1 fills with the big wild, lifted above the reels");
    co_await engine::WaitForSecondsRealtime(GodFeatureLeadWaits[0]);

    // SetUpdate(true) runs the fade on unscaled time, like the realtime waits around it, so the
    // two stay in step if the game's time scale changes.
    if (CurSlotStickyMaskIma) tween::FadeTo(CurSlotStickyMaskIma.get(), MaskAlpha, MaskFadeSeconds)->SetUpdate(true);
    Report(ShownBigWild, "the reels dim");
    co_await engine::WaitForSecondsRealtime(GodFeatureLeadWaits[1]);

    if (wild != nullptr) PlayOnce(Session().Effects(), *wild, EffectBigGen, BigWildGenSeconds);
    PlaySound("GodFeature_dragon_more");
    co_await engine::WaitForSecondsRealtime(GodFeatureLeadWaits[2]);

    // Strength is set on the vertical axis only, so the picture shakes up and down without moving
    // sideways.
    const engine::Vector3 strength(0.0f, ShakeHeight, 0.0f);
    for (engine::Transform* shaken :
         {Session().Background() ? Session().Background()->transform() : nullptr, transform()}) {
        if (shaken == nullptr) continue;
        tween::ShakePosition(shaken, ShakeSeconds, strength, ShakeVibrato, ShakeRandomness, true)
            ->SetEase(tween::Ease::Linear)
            .SetUpdate(true);
    }
    Report(ShownBigWild, "the background and the machine shake");
    co_await engine::WaitForSecondsRealtime(GodFeatureLeadWaits[3]);

    // The overlays, one per sticky wild of the result, hidden until their turn.
    CurReelSymbolResultStickyList.clear();
    CurReelSymbolResultStickyCount = 0;
    for (const auto& [reel, row] : StickyWildCells) {
        // Without a container or slot table no overlay is made; the landing loop below tests for
        // that and still reports and waits for each wild.
        if (container == nullptr || !Grid().CurReelSymbolResultStickyListDic) break;
        SymbolController* overlay = Grid().InstantiateCell(container->transform());
        if (overlay == nullptr) break;
        auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[reel];
        if (static_cast<std::size_t>(row) < slots.size()) slots[static_cast<std::size_t>(row)] = overlay;
        overlay->gameObject()->SetName("Symbol_" + std::to_string(reel) + "_" + std::to_string(row));
        overlay->SymbolSpriteNameSet.clear();
        overlay->SymbolIcon_ClearChildren();
        overlay->SetContainerScale(1.0f, 1.0f, 1.0f);
        overlay->Intial(Wild_0SymbolData, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
        overlay->SetSymbolIconAlpha(1.0f);
        // Row 0 lies on the reel's origin and each row above it adds one cell height, so the
        // overlay covers the reel cell with the same row index.
        const engine::Vector2 origin = Grid().CurSlotReelPosList[reel];
        overlay->transform()->SetLocalPosition(
            engine::Vector3(origin.x, origin.y + Grid().SymbolHeight() * static_cast<float>(row), 0.0f));
        overlay->gameObject()->SetActive(false);
        // Overlays are added in the order of StickyWildCells, so one index serves both lists in
        // the landing loop.
        CurReelSymbolResultStickyList.emplace_back(overlay);
        ++CurReelSymbolResultStickyCount;
    }
    for (std::size_t i = 0; i < StickyWildCells.size(); ++i) {
        if (i < CurReelSymbolResultStickyList.size() && CurReelSymbolResultStickyList[i]) {
            SymbolController& overlay = *CurReelSymbolResultStickyList[i];
            overlay.gameObject()->SetActive(true);
            PlayOnce(Session().Effects(), overlay, EffectStickyGet, StickyWildGetSeconds);
            // PlayOnce has just moved the overlay to the front, so the big wild is put back over
            // it.
            if (wild != nullptr) wild->transform()->SetAsLastSibling();
        }
        Report(ShownBigWild, "a sticky wild lands on " + CellText(StickyWildCells[i].first, StickyWildCells[i].second));
        co_await engine::WaitForSecondsRealtime(GodFeatureStepWait);
    }
    // A second wait, as long as all the landings together: three wilds take three steps to land
    // and then three more to rest.
    const auto count = static_cast<float>(StickyWildCells.size());
    if (count > 0) co_await engine::WaitForSecondsRealtime(count * GodFeatureStepWait);
    // This is what SpinStopUpdate waits for; until it is set, the other reels do not finish their
    // stop.
    GodFeature_IsProcessComplete = true;
}

// Hands the picture from the overlay layer back to the reels and then ends the spin, which
// SpinStopUpdate has kept open by clearing IsReelStopEffectComplete.
engine::Routine SlotMachineController_Ravivezo::SpinStopEnd_Process() {
    // The reels' own cells take the wilds; the big wild goes back to its reel, in front.
    for (std::int32_t reel = Shared::BigReel + 1; reel < Grid().CurReelDataCount; ++reel) {
        for (const auto& cell : Grid().CurReelSymbolResultListDic[reel]) {
            if (cell == nullptr || !cell->CurSymbolStickyData || cell->CurSymbolStickyData->Id != WID_0) continue;
            cell->SymbolSpriteNameSet.clear();
            cell->SymbolIcon_ClearChildren();
            cell->SetContainerScale(1.0f, 1.0f, 1.0f);
            // The wild becomes the cell's own symbol and the sticky entry is emptied, so the cell
            // looks the same once its overlay is gone.
            cell->Intial(Wild_0SymbolData, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
            cell->SetSymbolIconAlpha(1.0f);
            cell->SetContainerActive(true);
        }
    }
    if (SymbolController* wild = BigWildCell(); wild != nullptr && Grid().CurSlotReels) {
        // The big wild is one of the reel's own cells and has to leave the container before
        // DropStickyContainer destroys it with its children.
        wild->transform()->SetParent(Grid().CurSlotReels->transform(), true);
        wild->transform()->SetAsLastSibling();
    }
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    CurReelSymbolResultStickyList.clear();
    DropStickyContainer();
    if (CurSlotStickyMaskIma) {
        // The fade to the dark may still be running; it is stopped so that the two do not pull the
        // alpha in opposite directions.
        tween::TweenManager::Kill(CurSlotStickyMaskIma.get());
        tween::FadeTo(CurSlotStickyMaskIma.get(), 0.0f, MaskFadeSeconds)->SetUpdate(true);
    }
    Report(ShownBigWild, "the wilds stay on their reels and the dim lifts");
    for (int frame = 0; frame < SwapBackFrames; ++frame) co_await engine::NextFrame();
    GodFeature_IsProcess = false;
    // The flag is set before the dispatch, so the reels count as stopped by the time the end of
    // the spin is announced.
    Grid().IsReelStopEffectComplete = true;
    SpinEndDispatch();
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnFreeSpinStart(EventArg data) {
    const auto& room = Session().Room();
    // Reports a lamp only when the series starts from the base game, the same condition under
    // which ApplySpinFeatures raised the count.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin && room) {
        const std::int32_t lit = std::clamp(room->free_spin_count, 0, SuperFreespin_Trigger_Count);
        engine::ScreenListener::Get().Shown(
            ShownSuper, "lamp " + std::to_string(lit) + " of " + std::to_string(SuperFreespin_Trigger_Count) +
                            " lights" + (SpinEventDataN->IsSuperFreeSpin ? "; super free spins are won" : ""));
    }
    return SlotMachineController::OnFreeSpinStart(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnFreeSpinStartEndTip(EventArg data) {
    auto answer = SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    // A series that merely continues is left out, so neither the opening line nor the change to
    // the average bet is repeated.
    if (SpinEventDataN && SpinEventDataN->IsSuperFreeSpin && !SpinEventDataN->IsFreeSpinContinue) {
        engine::ScreenListener::Get().Shown(ShownSuper,
                                            "super free spins start: " + std::to_string(SpinEventDataN->FreeSpinCount) +
                                                " spins with a value on every pay symbol of reels 2 to 5");
        SuperFreeSpinBet::Apply(*this, SpinEventDataN->AverageBet);
    }
    return answer;
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnFreeSpinEndEndTip(EventArg data) {
    if (SpinEventDataN && SpinEventDataN->IsSuperFreeSpin) {
        SpinEventData& spin = *SpinEventDataN;
        // Zeroed before SuperFreespin_Initial reads it below, so the lamps are reported as out and
        // the next count starts afresh.
        if (const auto& room = Session().Room()) room->free_spin_count = 0;
        spin.IsSuperFreeSpin = false;
        engine::ScreenListener::Get().Shown(ShownSuper, "super free spins end; the lamps go out");
        const auto& record = Session().Record();
        // Reads the kept bet index before it is overwritten with -1 a few lines down; swapping the
        // two would lose the player's earlier bet.
        SuperFreeSpinBet::Restore(*this, record ? record->LastBetindex_PreAverage : 0);
        // With the average bet at 0, ValueBet goes back to the spin's own bet.
        spin.AverageBet = 0;
        if (record) Session().Keep(&SlotMachineData::LastBetindex_PreAverage, -1);
        SuperFreespin_Initial();
    }
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

void SlotMachineController_Ravivezo::SpinStopUpdate() {
    // Taken before the base update, which can end the spin. True here and false afterwards marks
    // the one update in which the spin stopped.
    const bool spinning = SpinEventDataN && SpinEventDataN->IsSpinning;
    // Once reel 0 has stopped, the big wild holds reels 1 to 5 until its routine is over.
    if (spinning && GodFeature_Flag && Grid().CurReelStopDataCompleteIndex >= Shared::BigReel) {
        GodFeature_Check();
        // Skipping the base update is what holds the remaining reels; it runs again once the big
        // wild's routine has finished.
        if (!GodFeature_IsProcessComplete) return;
    }
    SlotMachineController::SpinStopUpdate();
    if (!spinning || SpinEventDataN->IsSpinning) return;
    // Applies only when the big wild has played. SpinStopEnd_IsProcess keeps the hand-back from
    // starting twice.
    if (GodFeature_IsProcess && !SpinStopEnd_IsProcess) {
        // The reels' stop is complete only once the big wild has gone back to its reel.
        Grid().IsReelStopEffectComplete = false;
        SpinStopEnd_IsProcess = true;
        StartCoroutine(SpinStopEnd_Process());
    }
    StartCoroutine(JackpotsAtStop());
}

// Writes the paid values and won jackpots to the transcript, then starts the award. Nothing is
// awaited inside, so the references into the stored reply are used in one go.
engine::Routine SlotMachineController_Ravivezo::JackpotsAtStop() {
    const auto& stored = Session().StoredSpin();
    if (!stored || !stored->SpinResp_N) co_return;
    const ProtoMessage::SpinResp& reply = *stored->SpinResp_N;
    const auto cells = static_cast<std::size_t>(Shared::Reels * Shared::Rows);
    // Both lists need one entry per cell, because the loop indexes them directly.
    if (Grid().CurReelDataCount == Shared::Reels && reply.element.size() == cells &&
        reply.chip_mutiplier.size() == cells) {
        const auto at = [&](int reel, int row) {
            return reply.element[static_cast<std::size_t>(reel + Shared::Reels * row)];
        };
        for (int row = 0; row < Shared::Rows; ++row) {
            for (int reel = 0; reel < Shared::Reels; ++reel) {
                const std::int32_t value = reply.chip_mutiplier[static_cast<std::size_t>(reel + Shared::Reels * row)];
                if (value <= 0 || !ShowsValues(reel) || !Shared::ValuePaid(at, reel, row)) continue;
                // Pool values are left to the jackpot list below, which has the amount actually
                // won.
                if (Shared::PoolOfValue(reel, value)) continue;
                Report(ShownValues, CellText(reel, Shared::Rows - 1 - row) + " pays " +
                                        Coins(static_cast<std::int64_t>(value) * ValueBet()) +
                                        " on a way of its symbol");
            }
        }
    }
    for (const auto& won : reply.jackpot_result) {
        // The type indexes TierNames, so a negative or too large one is skipped together with
        // empty entries.
        if (!won || won->type < 0 || won->type >= static_cast<std::int32_t>(Tiers)) continue;
        // At least 1, so the division and remainder below are defined even without reels. On six
        // reels, index 8 is remainder 2 and row 1 from the top, reported as reel 3 row 2.
        const auto reels = std::max(Grid().CurReelDataCount, 1);
        Report(ShownJackpot, std::string(Shared::TierNames[static_cast<std::size_t>(won->type)]) + " jackpot on " +
                                 CellText(won->index % reels, Shared::Rows - 1 - won->index / reels) + " pays " +
                                 Coins(won->value));
    }
    // All valid jackpots are reported above, but only the first entry goes to the award sequence.
    if (!reply.jackpot_result.empty() && reply.jackpot_result.front()) JackpotAward.Won(reply.jackpot_result.front());
}

// Closes the award first and then calls the pools' broadcast step, with the configured refresh
// time, to follow up on what BroadcastHeld kept waiting.
SlotMachineController::EventResult SlotMachineController_Ravivezo::OnJackpotLayerClosed(EventArg) {
    JackpotAward.Closed();
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

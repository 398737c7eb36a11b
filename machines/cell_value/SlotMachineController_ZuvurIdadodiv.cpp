/*
 * Runs a slot machine whose reels carry a board of lanterns that rises one row with each spin,
 * next to four jackpot pools and their award. Lantern texts come from the room on entry and from
 * each reply after that; ApplySpinFeatures raises the model board, Lanterns, and works out which
 * lanterns a collect symbol took. SpinStopUpdate then starts the on-screen rise, which shifts
 * LanternCells to match the model, and holds back the base stop step until the rise and the
 * collected lanterns' pulses are over. Only then do the coin glow, the line effects and the
 * free-spin effect play on those cells. Base and free-spin boards are kept as separate texts and
 * swapped when the free-spin pop-ups close.
 */
#include "machines/cell_value/SlotMachineController_ZuvurIdadodiv.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/cell_value/ZuvurIdadodivBalloonEffect.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Self = SlotMachineController_ZuvurIdadodiv;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

// IntialSlot registers these pairs through TakeEvents. OnBet and the two free-spin tip handlers
// are not listed, because they extend base handlers and end in or start with the base call.
constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {slotdef::Rules_ZuvurIdadodiv::JackpotPools.Event, &Self::OnZuvurIdadodivGetJackPot},
    {NetEvents::JackpotBroadcastMessage, &Self::OnJackpotBroadcastMessage},
    {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
    {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
    {UiEvents::SpinEnd, &Self::OnSpinEnd},
};

// Joins the lanterns' descriptions with commas for the screen reports; an empty list gives an
// empty string, so callers test for emptiness before they add a heading.
std::string Joined(const std::vector<ZuvurIdadodivLanterns::Cell>& cells, std::int64_t bet) {
    std::string text;
    for (const auto& cell : cells) text += (text.empty() ? "" : ", ") + ZuvurIdadodivLanterns::Describe(cell, bet);
    return text;
}

}  // namespace

// The grid receives *this while the base is still being built, before this class's own members
// exist, so the grid's constructor may keep the reference but must not read those members.
SlotMachineController_ZuvurIdadodiv::SlotMachineController_ZuvurIdadodiv()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // Without a server in the session no request goes out, and the pool labels keep the text they
    // have.
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_ZuvurIdadodiv::JackpotPools);
    };
    // A tier beyond the linked labels, or one whose label the scene lacks, is passed over, so a
    // scene may show fewer pools than the server sends.
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotAward.Host = this;
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    // The machine's own pop-up wins. If LinkScene found none, the game play's shared one is taken
    // at the first award and kept in TipJackpotGot_N, which is why the look-up happens here and
    // not at construction.
    JackpotAward.Popup = [this] {
        if (GamePlayControllers* gamePlay = Session().GamePlay(); !TipJackpotGot_N && gamePlay != nullptr)
            TipJackpotGot_N = gamePlay->TipJackpotGot_N.get();
        return TipJackpotGot_N.get();
    };
    JackpotAward.FrontLayer = [this] { return FrontContainer ? FrontContainer.get() : gameObject(); };
    // The test reads the flag each time it is asked. It is true from the moment ApplySpinFeatures
    // finds a collected coin lantern until ResultPresentationStep takes the flag down, and the
    // same test serves normal, free and auto spins.
    const auto coinGlow = [this] { return IsResultLineBalloonChipEffect; };
    SpinHolds.Add("CoinGlow", coinGlow);
    FreeSpinHolds.Add("CoinGlow", coinGlow);
    AutoSpinHolds.Add("CoinGlow", coinGlow);
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_ZuvurIdadodiv::IntialSlot() {
    // Parts are linked and events taken before the base start-up is awaited, so an event that
    // arrives while the base waits already finds its handler and the labels it writes to.
    LinkScene();
    TakeEvents(this, kOwnHandlers);
    co_await SlotMachineController::IntialSlot();
}

// Fills only what is still unset by looking up children by name, so parts assigned beforehand are
// kept. The two background lists are the exception and are built anew on each call.
void SlotMachineController_ZuvurIdadodiv::LinkScene() {
    static constexpr std::array<const char*, Rules::Tiers> Names = {"JackPotMiniValue", "JackPotMinorValue",
                                                                    "JackPotMajorValue", "JackPotGrandValue"};
    // The index in Names is the pool tier, from mini to grand, and the same index reaches
    // JackpotPools.Show. Reordering the names would put pool values under the wrong plaque.
    for (std::size_t tier = 0; tier < Names.size(); ++tier) {
        if (!PoolValues[tier]) PoolValues[tier] = ChildParts::Part<engine::Text>(transform(), Names[tier]);
    }
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(transform(), "TipJackpotGot");
    // A scene without a bet tip gets a plain hidden object of that name, so SpinBetTipShowProcess
    // still has a rectangle to move.
    if (!SpinBetChangeTipRect) {
        SpinBetChangeTipRect = ChildParts::Part<engine::RectTransform>(transform(), "SpinBetChangeTip");
        if (!SpinBetChangeTipRect) {
            auto* tip = ChildParts::Plain("SpinBetChangeTip", gameObject());
            tip->SetActive(false);
            SpinBetChangeTipRect = tip->GetComponent<engine::RectTransform>();
        }
    }
    // Pieces without a RectTransform are left out here, which lets BgEffectIntial use each pointer
    // in the list without a check.
    BgEffectList.clear();
    for (engine::Transform* piece : JackpotPickScene::Children(transform(), "BgEffectList")) {
        if (auto* rect = piece->gameObject()->GetComponent<engine::RectTransform>()) BgEffectList.push_back(rect);
    }
    JackpotBgListTransforms = JackpotPickScene::Children(transform(), "JackpotBgList");
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (!BalloonGetAu) BalloonGetAu = bundle.Sound("BalloonGetAu");
    if (!BalloonCoinAu) BalloonCoinAu = bundle.Sound("BalloonCoinAu");
    if (!BalloonFreespinAu) BalloonFreespinAu = bundle.Sound("BalloonFreespinAu");
}

// Builds the machine's state on entry: the pool multiples, both lantern boards from the room, the
// bet the board belongs to, and the scene parts the lanterns need. Without a room both boards stay
// empty and no lanterns are drawn.
void SlotMachineController_ZuvurIdadodiv::SlotMachineIntial() {
    const auto& room = Session().Room();
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(room.get(), Machine);
    SlotMachineController::SlotMachineIntial();
    BaseLanternTexts.clear();
    FreeLanternTexts.clear();
    Lanterns.Clear();
    if (room) {
        BaseLanternTexts = room->lantern_list;
        FreeLanternTexts = room->lantern_list1;
    }
    // The bet of the last result counts as the last spun bet. A first spin at that same bet
    // therefore raises the board shown on entry instead of dropping it as an old bet's.
    if (SpinEventDataN) LastSpinBetIndex = SpinEventDataN->BetIndex;
    IsSpinBetChangeShowNeed = true;
    // The lanterns hang in the sticky layer, whatever the definition says of sticky symbols.
    if (!Grid().CurSlotStickyReels) {
        if (engine::Transform* reels = transform()->Find("ReelsSticky"))
            Grid().CurSlotStickyReels = reels->gameObject()->GetComponent<SlotReelsController>();
    }
    if (!Grid().CurSlotStickyReelsContainerSet)
        Grid().CurSlotStickyReelsContainerSet =
            ChildParts::Part<engine::RectTransform>(transform(), "ReelsStickyContainer");
    CurReelSymbolResultDataExListDic.clear();
    // The templates must be linked before ShowBoard, because each lantern on screen is a copy of
    // one of them.
    LinkLanternTemplates();
    // A running free-spin series shows its board once its start pop-up closes.
    if (!(SpinEventDataN && SpinEventDataN->IsFreeSpinContinue)) ShowBoard(BaseLanternTexts);
}

// Puts a whole board on screen at once, without a rise. A list that is empty is an ordinary board
// without lanterns and gives no warning. The old objects are removed in either case, so nothing of
// the previous board stays behind.
void SlotMachineController_ZuvurIdadodiv::ShowBoard(const std::vector<std::string>& texts) {
    if (!Lanterns.Build(texts) && !texts.empty())
        AppUtilities::Debugger::Warn("{0}: a board of {1} lanterns is not the 20 cells and shows none",
                                     std::string(Machine), std::to_string(texts.size()));
    RebuildLanternObjects();
}

void SlotMachineController_ZuvurIdadodiv::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------------------------------------------------------
// Bet, spin and the lanterns

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnBet(EventArg data) {
    // The payload is moved into the base handler, so everything below reads BetEventDataN instead
    // of data.
    SlotMachineController::OnBet(std::move(data));
    if (!BetEventDataN) return nullptr;
    // The tip shows once for each departure from the last spun bet. With index 2 spun last, a
    // change to 3 shows it, going on to 4 does not, returning to 2 arms it again, and the next
    // change shows it once more.
    if (BetEventDataN->BetIndex == LastSpinBetIndex) {
        IsSpinBetChangeShowNeed = true;
    } else if (IsSpinBetChangeShowNeed) {
        IsSpinBetChangeShowNeed = false;
        StartCoroutine(SpinBetTipShowProcess());
    }
    JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

// Resets what belongs to a single spin. LanternCells is left alone on purpose: the lanterns stay
// on screen between spins, and the next rise starts from them.
void SlotMachineController_ZuvurIdadodiv::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    JackpotAward.SpinStart();
    Collected.clear();
    IsSpinBetChanged = false;
    IsResultLineBalloonChipEffect = false;
    // These flags go down together. IsBalloonUpEffect lets the rise start once per spin, and a
    // leftover IsBalloonUpEffectComplete would let SpinStopUpdate end the spin before the new rise
    // is over.
    IsBalloonUpEffect = IsOneBalloonUpEffect = IsBalloonUpEffectComplete = false;
    IsResultLineBalloonGetEffect.fill(false);
    landed_.fill(false);
    // GiftCells point at cells that LanternCells also holds, so emptying them only drops
    // references and destroys nothing.
    for (auto& reel : GiftCells) reel.fill(nullptr);
    for (auto& leaving : LeavingCells) leaving = nullptr;
    // Each spin tells its rise and collection anew, also when they read as the last spin's.
    for (const char* where : {ShownRise, ShownCollected, ShownCoinGlow, ShownLanterns, ShownBetTip, ShownReels})
        engine::ScreenListener::Get().Shown(where, "hidden");
}

// Turns the reply into this spin's state before anything is drawn. The order matters: the bet
// change must be known before the rise, since Rise drops an old bet's lanterns, and the collected
// lanterns can only be read from the board after it has risen.
void SlotMachineController_ZuvurIdadodiv::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // Null entries are dropped here so that later readers of JackpotResultList meet results only.
    std::vector<std::shared_ptr<ProtoMessage::JackpotResult>> results;
    for (const auto& result : reply.jackpot_result) {
        if (result) results.push_back(result);
    }
    SpinEventDataN->JackpotResultList = std::move(results);
    JackpotAward.RecordHeld();

    // A free spin raises the free-spin board and any other spin the base board. Both texts are
    // stored regardless, because the pop-up handlers at the start and end of a series rebuild the
    // board from them.
    const bool inFree = SpinEventDataN->IsFreeSpin;
    const auto& texts = inFree ? reply.lantern_list1 : reply.lantern_list;
    BaseLanternTexts = reply.lantern_list;
    FreeLanternTexts = reply.lantern_list1;
    IsSpinBetChangeShowNeed = true;
    // Free spins are not compared with the last spun bet, so a series neither drops its lanterns
    // for a bet change nor alters what the next base spin is compared with.
    if (!inFree && SpinEventDataN->BetIndex != LastSpinBetIndex) {
        LastSpinBetIndex = SpinEventDataN->BetIndex;
        IsSpinBetChanged = true;
    }
    // OneBalloonUpEffectProcess reads this copy. SpinStartIntial clears IsSpinBetChanged but not
    // the copy, which holds until the next reply is applied.
    betChangedThisRise_ = IsSpinBetChanged;
    // The spin that wins free spins leaves its symbols to come back at their end.
    if (!inFree && reply.free_spin_num > 0) {
        // Only the window's rows are kept, and no more than the reel has. With a row count of 4, a
        // reel listing 6 symbols keeps its first 4 and a reel listing 3 keeps 3. A negative row
        // count is taken as 0.
        CurReelSymbolResultDataExListDic.clear();
        for (const auto& [reel, shown] : Grid().CurReelSymbolResultDataExtraDic) {
            const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(reel)));
            CurReelSymbolResultDataExListDic[reel].assign(
                shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(std::min(rows, shown.size())));
        }
    }
    // Moves the model board up one row and returns the lanterns pushed out at the top. The objects
    // on screen do not move yet; BalloonUpEffectProcess follows later and reads the finished
    // board.
    const auto left = Lanterns.Rise(texts, IsSpinBetChanged);
    std::vector<ZuvurIdadodivLanterns::Cell> entered;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        // Row 0 is where lanterns enter, so whatever stands there after the rise is new with this
        // spin.
        if (Lanterns.At(reel, 0) != Rules::None) entered.push_back({reel, 0, Lanterns.At(reel, 0)});
    }
    // The board is also built straight from the reply and compared with the risen one. On a
    // difference the reply's board replaces it, and the check in BalloonUpEffectProcess later
    // redraws the cells on screen that no longer fit.
    ZuvurIdadodivLanterns served;
    if (served.Build(texts) && !(served == Lanterns)) {
        AppUtilities::Debugger::Warn("{0}: the reply's lanterns are not the board risen one row; the reply's show",
                                     std::string(Machine));
        Lanterns = served;
    }
    const std::int64_t bet = SpinEventDataN->Bet;
    std::string rise = std::to_string(Lanterns.Count()) + " on the reels";
    if (IsSpinBetChanged) rise += " (the old bet's dropped)";
    if (!entered.empty()) rise += "; entered: " + Joined(entered, bet);
    if (!left.empty()) rise += "; left at the top: " + Joined(left, bet);
    // Nothing is reported when the board is empty and no lantern left it.
    if (Lanterns.Count() > 0 || !left.empty()) engine::ScreenListener::Get().Shown(ShownRise, rise);

    // The collect symbol the reels show under a lantern (the server's symbol of the cell).
    const auto& element = reply.element;
    // For each lantern the model asks which symbol the server put in that cell. A reply whose
    // element list is too short answers -1 for the cells beyond its end instead of being read out
    // of range.
    Collected = Lanterns.Collected([&element](int reel, int row) -> std::int32_t {
        const auto cell = static_cast<std::size_t>(Rules::CellOf(reel, row));
        return cell < element.size() ? element[cell] : -1;
    });
    if (!Collected.empty()) engine::ScreenListener::Get().Shown(ShownCollected, Joined(Collected, bet));
    // Only positive values are coin lanterns. A collected jackpot or bonus lantern stays in
    // Collected and still pulses on landing, but does not ask for the coin glow step.
    for (const auto& cell : Collected)
        IsResultLineBalloonChipEffect = IsResultLineBalloonChipEffect || cell.Lantern > 0;
}

// The coin glow takes one presentation step for itself. The flag is lowered before the glow
// starts, so the next call goes on to the base step, and the holds registered in the constructor
// are released at the same time.
void SlotMachineController_ZuvurIdadodiv::ResultPresentationStep() {
    if (!IsResultLineBalloonChipEffect) {
        SlotMachineController::ResultPresentationStep();
        return;
    }
    IsResultLineBalloonChipEffect = false;
    ResultLineBalloonChipEffect();
}

// Shows the collected coin lanterns together with the symbols under them. A coin lantern is worth
// its value times the bet: values 2 and 5 at a bet of 1000 are reported as 7000 coins from 2 coin
// lanterns.
void SlotMachineController_ZuvurIdadodiv::ResultLineBalloonChipEffect() {
    const std::int64_t bet = SpinEventDataN ? SpinEventDataN->Bet : 0;
    std::int64_t coins = 0;
    int lanterns = 0;
    for (const auto& collected : Collected) {
        if (collected.Lantern <= 0) continue;
        coins += collected.Lantern * bet;
        ++lanterns;
        // The sum above is already taken, so a cell missing from the result list loses only its
        // symbol effect and not its coins in the report.
        const auto found = Grid().CurReelSymbolResultListDic.find(collected.Reel);
        if (found == Grid().CurReelSymbolResultListDic.end()) continue;
        const auto row = static_cast<std::size_t>(collected.Row);
        if (row >= found->second.size() || !found->second[row]) continue;
        SymbolController& cell = *found->second[row];
        cell.IsLineRewardEffect = true;
        cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    }
    // The coin lanterns themselves glow with their breathing numbers.
    if (CollectedGlow(true) > 0) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BalloonCoinAu, 1.0f);
    engine::ScreenListener::Get().Shown(ShownCoinGlow, std::to_string(coins) + " coins from " +
                                                           std::to_string(lanterns) + " coin lantern" +
                                                           (lanterns == 1 ? "" : "s"));
}

// The free-spin board replaces the base board before the base handler carries on, so the series
// starts with its own lanterns on the reels. The texts are those of the last reply, or the room's
// right after entry.
SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnFreeSpinStartEndTip(EventArg data) {
    ShowBoard(FreeLanternTexts);
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

// Brings the base game back after a series: normal time, the symbols of the spin that won it, and
// the base board. All of this is done before the base handler goes on.
SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnFreeSpinEndEndTip(EventArg data) {
    engine::Time::SetTimeScale(1.0f);
    // The line groups belong to the last free spin. With the symbols swapped back they would light
    // the wrong cells, and an empty list makes ResultLineGroupEffectStart light no lantern.
    Grid().CurLineGroupKeyList.clear();
    // The reels show the symbols of the spin that won the series again.
    for (auto& [reel, shown] : CurReelSymbolResultDataExListDic) {
        auto& cells = Grid().CurReelSymbolResultListDic[reel];
        // Both lengths bound the loop, so a reel that now has fewer cells than were stored keeps
        // to the cells it has, and null entries on either side are skipped.
        for (std::size_t row = 0; row < shown.size() && row < cells.size(); ++row) {
            if (cells[row] && shown[row])
                cells[row]->Intial(shown[row], nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
        }
    }
    if (!CurReelSymbolResultDataExListDic.empty())
        engine::ScreenListener::Get().Shown(ShownReels, "the symbols of the spin that won the free spins are back");
    // Emptied after use, so the end of a later series cannot bring these symbols back.
    CurReelSymbolResultDataExListDic.clear();
    ShowBoard(BaseLanternTexts);
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

// ---------------------------------------------------------------------------------------------------------------
// The pools and the award

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnZuvurIdadodivGetJackPot(EventArg data) {
    // The cast gives null for any other payload type, so a wrong payload and one without a pool
    // list end in the same warning, and the pools keep their last values.
    const auto pools = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (!pools || !pools->JackpotList) {
        AppUtilities::Debugger::Warn("{0}: a pool answer without values is skipped", std::string(Machine));
        return nullptr;
    }
    JackpotPools.OnReply(*pools->JackpotList);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnJackpotBroadcastMessage(EventArg) {
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// This and the next two handlers only pass their event on: JackpotAward keeps the state of an
// award, from the server's result through the closed pop-up to the end of the spin.
SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnJackpotBonusCollect(EventArg data) {
    JackpotAward.Award(std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data));
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnTipJackpotClosed(EventArg) {
    JackpotAward.Closed();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnSpinEnd(EventArg) {
    JackpotAward.SpinEnd();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// The lanterns on screen

namespace {

// The kind word of a lantern of the board model.
std::string KindOf(std::int64_t lantern) {
    using Rules = slotdef::Rules_ZuvurIdadodiv;
    // The word is stored as the cell's Link_Type and compared as text later. For lanterns other
    // than coins BalloonUpEffectProcess matches it against Rules::Text, so a word that differs
    // would have the lantern redrawn on each rise.
    if (lantern > 0) return "coins";
    if (lantern == Rules::Bonus) return "bonus";
    return Rules::Text(lantern);
}

// A hidden effect child with its parts: the back glow, the wild and kind layers, the background and, for coins or
// the collect effect, the number.
engine::GameObject* PlainEffect(engine::GameObject* container, const std::string& path, const std::string& kind,
                                bool number) {
    // Only the last part of the path becomes the child's name. A path without a slash is used
    // whole, because npos + 1 wraps round to 0.
    const auto slash = path.find_last_of('/');
    auto* effect = ChildParts::Plain(path.substr(slash + 1), container);
    auto* balloon = effect->AddComponent<ZuvurIdadodivBalloonEffect>();
    balloon->Type = kind;
    balloon->IsCoinScaleEffect = kind == "coins";
    ChildParts::Plain(ZuvurIdadodivBalloonEffect::BgName, effect);
    for (const char* layer : {ZuvurIdadodivBalloonEffect::BgEffectName, ZuvurIdadodivBalloonEffect::Front1Name,
                              ZuvurIdadodivBalloonEffect::Front2Name}) {
        auto* skel = ChildParts::Plain(layer, effect)->AddComponent<skeleton::SkeletonGraphic>();
        skel->animations = "animation3:1, wild:1, " + kind + ":1";
        skel->freeze = true;
    }
    if (number) ChildParts::Plain(ZuvurIdadodivBalloonEffect::NumberName, effect)->AddComponent<IconNumberAuto>();
    effect->SetActive(false);
    return effect;
}

}  // namespace

// Makes sure there is one hidden template for each lantern kind. The order of this array must
// match LanternTemplateNames, LanternKindWords, the numbers LanternKind returns and the array in
// LanternTemplate, since one index runs through them all.
void SlotMachineController_ZuvurIdadodiv::LinkLanternTemplates() {
    engine::Ref<SymbolController>* slots[] = {&SymbolControllerWild_Coins, &SymbolControllerWild_Mini,
                                              &SymbolControllerWild_Minor, &SymbolControllerWild_Major,
                                              &SymbolControllerWild_Grand, &SymbolControllerWild_Bonus};
    const auto& Names = LanternTemplateNames;
    for (std::size_t k = 0; k < std::size(Names); ++k) {
        engine::Ref<SymbolController>& slot = *slots[k];
        if (!slot) slot = ChildParts::Part<SymbolController>(transform(), Names[k]);
        if (slot) continue;
        // The scene has none: a plain one from the bundle's cell, with the effect children the lanterns use.
        SymbolController* cell = Grid().InstantiateCell(transform());
        // Without a symbol cell none of the remaining templates can be made either, hence the
        // return. StickyBalloonCreate then finds no template for those kinds and draws nothing,
        // while the model board goes on working.
        if (cell == nullptr) {
            AppUtilities::Debugger::Warn("{0}: no lantern template and no symbol cell; the lanterns are not drawn",
                                         std::string(Machine));
            return;
        }
        cell->gameObject()->SetName(Names[k]);
        engine::GameObject* container =
            cell->Container ? cell->Container.get() : ChildParts::Plain("Container", cell->gameObject());
        const std::string kind = LanternKindWords[k];
        // Only coin lanterns show a number at rest, so only their template gets the number widget
        // under the icon.
        if (kind == "coins") {
            auto* icon = ChildParts::Plain("Icon", container);
            ChildParts::Plain("IconNumberAuto_ZuvurIdadodiv", icon)->AddComponent<IconNumberAuto>();
        }
        // Coin lanterns carry their amount in the effects too, while the other kinds need a number
        // only in the collect effect, SlotTypeGet.
        for (int effect = SlotUp; effect < Slots; ++effect)
            PlainEffect(container, EffectNames[effect], kind, kind == "coins" || effect == SlotTypeGet);
        // The template stays hidden; StickyBalloonCreate switches on each copy it makes.
        cell->gameObject()->SetActive(false);
        slot = cell;
    }
}

// Maps a lantern to its template index: any positive value is coins and gives 0, the named kinds
// give 1 to 5, and anything else gives -1, for which LanternTemplate returns null.
int SlotMachineController_ZuvurIdadodiv::LanternKind(std::int64_t lantern) {
    if (lantern > 0) return 0;
    switch (lantern) {
    case Rules::Mini: return 1;
    case Rules::Minor: return 2;
    case Rules::Major: return 3;
    case Rules::Grand: return 4;
    case Rules::Bonus: return 5;
    default: return -1;
    }
}

SymbolController* SlotMachineController_ZuvurIdadodiv::LanternTemplate(std::int64_t lantern) const {
    const engine::Ref<SymbolController>* slots[] = {&SymbolControllerWild_Coins, &SymbolControllerWild_Mini,
                                                    &SymbolControllerWild_Minor, &SymbolControllerWild_Major,
                                                    &SymbolControllerWild_Grand, &SymbolControllerWild_Bonus};
    const int kind = LanternKind(lantern);
    // Null means either an unknown lantern or a template that could not be linked, and callers
    // must check for it.
    return kind >= 0 ? slots[kind]->get() : nullptr;
}

// Makes the parent of all lantern cells, as a copy of the sticky container if the scene has one,
// else as a plain object. RebuildLanternObjects destroys it, and the next StickyBalloonCreate
// makes a new one.
void SlotMachineController_ZuvurIdadodiv::LanternContainerMake() {
    engine::Transform* parent = Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform() : transform();
    engine::GameObject* made = nullptr;
    if (Grid().CurSlotStickyReelsContainerSet) {
        made = engine::GameObject::Instantiate(Grid().CurSlotStickyReelsContainerSet->gameObject(), parent);
    } else {
        made = ChildParts::Plain("LanternContainer", parent->gameObject());
        // Over the reels: the container's rows are the reels' rows.
        if (Grid().CurSlotReels) made->transform()->SetLocalPosition(Grid().CurSlotReels->transform()->localPosition());
    }
    // The copied container may be switched off in the scene, and the copy would then hide all the
    // lanterns.
    made->SetActive(true);
    LanternContainer = made->GetComponent<engine::RectTransform>();
}

// The row is a float and may lie outside the window: -1 is one row below it, where new lanterns
// start, and Rules::Rows is the row above the top. With a reel at y 50 and a symbol height of 100,
// row 2 lies at 250. A reel without a known position counts as standing at the origin.
engine::Vector3 SlotMachineController_ZuvurIdadodiv::LanternPlace(int x, float rows) const {
    const auto found = Grid().CurSlotReelPosList.find(x);
    const engine::Vector2 reel = found != Grid().CurSlotReelPosList.end() ? found->second : engine::Vector2(0.0f, 0.0f);
    return {reel.x, reel.y + Grid().SymbolHeight() * rows, 0.0f};
}

// Takes the reference itself, so the caller's variable or array slot is emptied along with the
// object. Other references to the same cell are not touched, which is why the rise compares its
// slot with the cell before calling this.
void SlotMachineController_ZuvurIdadodiv::DestroyCell(engine::Ref<SymbolController>& cell) {
    if (!cell) return;
    cell->gameObject()->SetActive(false);
    engine::Object::Destroy(cell->gameObject());
    cell = nullptr;
}

// Makes one lantern cell from its text, puts it in LanternCells and fills its list of effect
// objects. Returns null, and draws nothing, for a place off the board, an empty or unreadable
// text, or a kind without a template.
SymbolController* SlotMachineController_ZuvurIdadodiv::StickyBalloonCreate(const std::string& balloonType, int x, int y,
                                                                           bool isDownMoveUp) {
    if (x < 0 || x >= Rules::Reels || y < 0 || y >= Rules::Rows || balloonType == "0") return nullptr;
    const auto lantern = Rules::Parse(balloonType);
    if (!lantern || *lantern == Rules::None) return nullptr;
    SymbolController* from = LanternTemplate(*lantern);
    if (from == nullptr) return nullptr;
    if (!LanternContainer) LanternContainerMake();
    auto* cell = engine::GameObject::Instantiate(from, LanternContainer->transform());
    if (cell == nullptr) return nullptr;
    cell->gameObject()->SetName("Lantern_" + std::to_string(x) + "_" + std::to_string(y));
    cell->gameObject()->SetActive(true);
    // A lantern that is to rise in starts one row lower: for y 0 it is placed at row -1, below the
    // window, and the rise brings it to row 0.
    cell->transform()->SetLocalPosition(LanternPlace(x, static_cast<float>(isDownMoveUp ? y - 1 : y)));
    // The slot is overwritten without destroying what it held, so the caller has to remove or move
    // the old lantern first.
    LanternCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;
    cell->Link_Type = KindOf(*lantern);
    cell->GameObject_Extend.emplace();
    auto& slots = *cell->GameObject_Extend;
    const std::int64_t bet = LanternBet();
    engine::Transform* root = cell->transform();
    if (*lantern > 0) {
        // The bare value is kept as text beside the kind, so that the rise can tell a 5 from a 10
        // when it compares the screen with the board.
        cell->Link_Type_Ex = std::to_string(*lantern);
        const engine::Transform* number = root->Find(EffectNames[SlotNumber]);
        auto* widget = number != nullptr ? number->gameObject()->GetComponent<IconNumberAuto>() : nullptr;
        if (widget != nullptr) widget->NumberSet(*lantern * bet, false);
        slots.emplace_back(number != nullptr ? number->gameObject() : nullptr);
    } else {
        // An empty entry holds the number's place, so that the effects which follow keep the
        // positions the Slot values name.
        slots.emplace_back(nullptr);
    }
    for (int slot = SlotUp; slot < Slots; ++slot) {
        const engine::Transform* child = root->Find(EffectNames[slot]);
        // A missing effect child leaves the list shorter than Slots, and Effect then refuses every
        // slot but SlotUp.
        if (child == nullptr) continue;
        auto* effect = child->gameObject()->GetComponent<ZuvurIdadodivBalloonEffect>();
        if (effect != nullptr) {
            effect->Bind();
            // The amount is the value times the bet, such as 5 at a bet of 2000 giving 10000. The
            // plain wild effect is the one that gets no amount.
            if (*lantern > 0 && slot != SlotWild) effect->Coin_AmountSet(*lantern * bet);
        }
        child->gameObject()->SetActive(false);
        slots.emplace_back(child->gameObject());
    }
    return cell;
}

// The bet that lantern amounts are worked out with: the last spin's, not the one now chosen in the
// bet bar, since the lanterns belong to the bet they were won at.
std::int64_t SlotMachineController_ZuvurIdadodiv::LanternBet() const {
    if (SpinEventDataN && SpinEventDataN->Bet > 0) return SpinEventDataN->Bet;
    // Before the first spin: the bet of the room's bet step.
    const auto& room = Session().Room();
    if (!room || !room->bet_config || !SpinEventDataN) return 0;
    const auto& options = room->bet_config->bet_option;
    // A negative index counts as 0, while an index past the options or an empty option gives a bet
    // of 0.
    const auto at = static_cast<std::size_t>(std::max(0, SpinEventDataN->BetIndex));
    return at < options.size() && options[at] ? options[at]->bet : 0;
}

// Gives the effect in a cell's slot, or null when the cell has no effect list, the slot is empty
// or the object lacks the component. Callers treat null as a lantern that shows no animation.
ZuvurIdadodivBalloonEffect* SlotMachineController_ZuvurIdadodiv::Effect(const SymbolController& cell, Slot slot) {
    if (!cell.GameObject_Extend) return nullptr;
    const auto& slots = *cell.GameObject_Extend;
    // The collect and line effects need every slot; the rise effect only its own.
    if (slot != SlotUp && slots.size() < static_cast<std::size_t>(Slots)) return nullptr;
    const auto at = static_cast<std::size_t>(slot);
    if (at >= slots.size() || !slots[at]) return nullptr;
    return slots[at]->GetComponent<ZuvurIdadodivBalloonEffect>();
}

// Redraws the whole board from the model with every lantern at rest in its place. All references
// are emptied first, because the cells are children of the container and go with it. Rises still
// running find their cell gone after their wait and stop.
void SlotMachineController_ZuvurIdadodiv::RebuildLanternObjects() {
    for (auto& reel : LanternCells) reel.fill(nullptr);
    for (auto& reel : GiftCells) reel.fill(nullptr);
    for (auto& leaving : LeavingCells) leaving = nullptr;
    if (LanternContainer) {
        LanternContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(LanternContainer->gameObject());
        LanternContainer = nullptr;
    }
    for (int x = 0; x < Rules::Reels; ++x) {
        for (int y = 0; y < Rules::Rows; ++y) {
            const auto lantern = Lanterns.At(x, y);
            if (lantern != Rules::None) StickyBalloonCreate(Rules::Text(lantern), x, y, false);
        }
    }
}

void SlotMachineController_ZuvurIdadodiv::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning) {
        // This runs on every update once the reply is there; the flag in BalloonUpEffect keeps it
        // to one rise per spin.
        if (SpinEventDataN->IsSpinResult) BalloonUpEffect();
        // The spin ends once the lanterns have risen and pulsed.
        if (Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 && IsBalloonUpEffect &&
            !IsBalloonUpEffectComplete) {
            // Reels put down at once (the player's stop) land without their landing step: their pulses run now.
            for (int x = 0; x < Rules::Reels; ++x) {
                // A reel with a pending pulse that never had its landing step would keep the rise
                // waiting for good. SpecialGet does nothing for a reel already marked in landed_,
                // so starting it here cannot pulse a reel twice.
                if (IsResultLineBalloonGetEffect[static_cast<std::size_t>(x)] && !landed_[static_cast<std::size_t>(x)])
                    StartCoroutine(Grid().SpecialGet(x));
            }
            return;
        }
    }
    SlotMachineController::SpinStopUpdate();
}

void SlotMachineController_ZuvurIdadodiv::BalloonUpEffect() {
    if (IsBalloonUpEffect) return;
    IsBalloonUpEffect = true;
    StartCoroutine(BalloonUpEffectProcess());
}

// Moves the lantern cells one row up to match the model, corrects them where the server's board
// differs, marks the collected ones and waits until every pulse is over. Setting
// IsBalloonUpEffectComplete at the end is what lets the spin finish.
engine::Routine SlotMachineController_ZuvurIdadodiv::BalloonUpEffectProcess() {
    for (int x = 0; x < Rules::Reels; ++x) {
        auto& reel = LanternCells[static_cast<std::size_t>(x)];
        // Rows are handled from the top down, so each row takes the cell below it before that row
        // is overwritten. With four rows, row 3 goes to LeavingCells, then 3 takes 2, 2 takes 1, 1
        // takes 0, and row 0 gets the new lantern.
        for (int y = Rules::Rows - 1; y >= 0; --y) {
            const auto row = static_cast<std::size_t>(y);
            if (y == Rules::Rows - 1) {
                LeavingCells[static_cast<std::size_t>(x)] = reel[row];
                reel[row] = reel[row - 1];
                if (LeavingCells[static_cast<std::size_t>(x)])
                    StartCoroutine(OneBalloonUpEffectProcess(LeavingCells[static_cast<std::size_t>(x)], x, y, true));
                if (reel[row]) StartCoroutine(OneBalloonUpEffectProcess(reel[row], x, y, false));
            } else if (y > 0) {
                reel[row] = reel[row - 1];
                if (reel[row]) StartCoroutine(OneBalloonUpEffectProcess(reel[row], x, y, false));
            } else {
                reel[row] = nullptr;
                const auto entering = Lanterns.At(x, 0);
                if (entering == Rules::None) continue;
                if (SymbolController* made = StickyBalloonCreate(Rules::Text(entering), x, 0, true)) {
                    // Hidden until its own rise process switches it on, so it does not show below
                    // the window beforehand.
                    made->gameObject()->SetActive(false);
                    StartCoroutine(OneBalloonUpEffectProcess(made, x, 0, false));
                }
            }
        }
    }
    // The frames give the rise processes just started time to drop an old bet's lanterns, so the
    // comparison below sees the slots as they will stay.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // A board the server gave otherwise than the rise: the cells that differ are drawn as the server's.
    for (int x = 0; x < Rules::Reels; ++x) {
        // Row 0 is left out because its lantern was just made from the model itself.
        for (int y = 1; y < Rules::Rows; ++y) {
            auto& cell = LanternCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            const auto lantern = Lanterns.At(x, y);
            // Rebuilds the text of what the cell shows: an empty slot reads as "0", coins as their
            // value and the others as their kind word. A slot that reads the same as the board
            // keeps its object and its running rise.
            const std::string shown = !cell ? "0" : cell->Link_Type == "coins" ? cell->Link_Type_Ex : cell->Link_Type;
            if (shown == Rules::Text(lantern)) continue;
            // Here cell refers to the slot in LanternCells, so the slot is empty before a
            // replacement is put in.
            DestroyCell(cell);
            if (lantern != Rules::None) StickyBalloonCreate(Rules::Text(lantern), x, y, false);
        }
    }
    // The collected lanterns, marked before any reel lands: each reel's landing pulses them.
    for (const auto& collected : Collected) {
        const auto x = static_cast<std::size_t>(collected.Reel);
        const auto y = static_cast<std::size_t>(collected.Row);
        // A collected lantern that was not drawn is not marked, so the wait below does not count
        // on a pulse for it.
        if (!LanternCells[x][y]) continue;
        GiftCells[x][y] = LanternCells[x][y];
        IsResultLineBalloonGetEffect[x] = true;
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The rise time is waited for only if some lantern really moved; an empty board does not slow
    // the spin down.
    if (IsOneBalloonUpEffect) co_await engine::WaitForSecondsRealtime(RiseSeconds);
    // Each reel's flag is lowered by its pulse or by SpecialGet. The loop looks again at short
    // intervals because reels land at different times.
    while (std::any_of(IsResultLineBalloonGetEffect.begin(), IsResultLineBalloonGetEffect.end(),
                       [](bool pending) { return pending; }))
        co_await engine::WaitForSecondsRealtime(PulseLookSeconds);
    IsBalloonUpEffectComplete = true;
}

// Carries one lantern to its new row, with y the row it ends in. A lantern leaving at the top
// keeps the top row as y, moves one row further and is destroyed there. The cell is held by value,
// so the process can still test it after each wait.
engine::Routine SlotMachineController_ZuvurIdadodiv::OneBalloonUpEffectProcess(engine::Ref<SymbolController> cell,
                                                                               int x, int y, bool isRemoveTop) {
    if (!cell) co_return;
    ZuvurIdadodivBalloonEffect* up = Effect(*cell, SlotUp);
    auto& slot = isRemoveTop ? LeavingCells[static_cast<std::size_t>(x)]
                             : LanternCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    // Row 0 is spared because the lantern entering there came with this spin and already belongs
    // to the new bet.
    if (betChangedThisRise_ && y > 0) {
        // An old bet's lantern goes at once.
        if (slot == cell) slot = nullptr;
        DestroyCell(cell);
        co_return;
    }
    cell->gameObject()->SetActive(true);
    engine::Transform* moved = cell->transform();
    // An earlier move still running on this cell would pull against the new one.
    tween::TweenManager::Kill(moved);
    const engine::Vector3 to = LanternPlace(x, static_cast<float>(isRemoveTop ? y + 1 : y));
    tween::LocalMoveYTo(moved, to.y, RiseSeconds)->SetUpdate(true);
    // The sway over the rise: right, left, back.
    tween::LocalMoveXTo(moved, to.x + SwayRight, SwayOutSeconds)->SetUpdate(true);
    tween::LocalMoveXTo(moved, to.x - SwayLeft, SwayOverSeconds)->SetDelay(SwayOutSeconds).SetUpdate(true);
    tween::LocalMoveXTo(moved, to.x, SwayOutSeconds)->SetDelay(SwayBackDelaySeconds).SetUpdate(true);
    if (up != nullptr) {
        // The rise effect draws the lantern on its way up, so the icon is hidden to avoid showing
        // it twice. A lantern without that effect keeps its icon, which simply moves.
        cell->SetSymbolIconAlpha(0.0f);
        up->BalloonUp();
    }
    // Tells BalloonUpEffectProcess that there is a rise worth waiting for.
    IsOneBalloonUpEffect = true;
    co_await engine::WaitForSecondsRealtime(RiseSeconds);
    // The board may have been rebuilt during the wait, and both the cell and its effect would then
    // be gone.
    if (!cell) co_return;
    if (up != nullptr) {
        cell->SetSymbolIconAlpha(1.0f);
        up->BalloonUpComplete();
    }
    if (!isRemoveTop) co_return;
    co_await engine::NextFrame();
    // The slot is emptied only if it still holds this cell, since a later spin may have put
    // another lantern there.
    if (slot == cell) slot = nullptr;
    DestroyCell(cell);
}

// Pulses the collected lanterns of a landed reel. It can be started by the reel's landing or by
// SpinStopUpdate, and landed_ makes sure that only the first start in a spin has an effect.
engine::Routine SlotMachineController_ZuvurIdadodiv::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (reelIndex < 0 || reelIndex >= Rules::Reels) co_return;
    const auto x = static_cast<std::size_t>(reelIndex);
    if (Machine().landed_[x]) co_return;
    Machine().landed_[x] = true;
    co_await engine::NextFrame();
    int started = 0;
    for (int y = Rules::Rows - 1; y >= 0; --y) {
        const auto& gift = Machine().GiftCells[x][static_cast<std::size_t>(y)];
        if (!gift) continue;
        StartCoroutine(Machine().BalloonTypeGetProcess(reelIndex, gift));
        ++started;
    }
    if (started > 0) {
        // One sound serves the reel, however many of its lanterns pulse.
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Machine().BalloonGetAu, 1.0f);
    } else {
        // With nothing to pulse no process would lower the flag, and the rise would wait on this
        // reel without end.
        Machine().IsResultLineBalloonGetEffect[x] = false;
    }
}

// Plays the pulse of one collected lantern and then lowers its reel's flag. The pulses of a reel
// start together and last equally long, so the first to finish can speak for all. The flag goes
// down even when the cell has gone, because the end of the spin depends on it.
engine::Routine SlotMachineController_ZuvurIdadodiv::BalloonTypeGetProcess(int reelIndex,
                                                                           engine::Ref<SymbolController> cell) {
    if (cell) {
        cell->SetSymbolIconAlpha(0.0f);
        cell->transform()->SetAsLastSibling();
    }
    ZuvurIdadodivBalloonEffect* pulse = cell ? Effect(*cell, SlotTypeGet) : nullptr;
    if (pulse != nullptr) pulse->BalloonTypeGet();
    co_await engine::WaitForSecondsRealtime(PulseSeconds);
    if (cell) {
        cell->SetSymbolIconAlpha(1.0f);
        if (pulse != nullptr) pulse->BalloonTypeGetComplete();
    }
    IsResultLineBalloonGetEffect[static_cast<std::size_t>(reelIndex)] = false;
}

// ---------------------------------------------------------------------------------------------------------------
// The lanterns in the presentation

void SlotMachineController_ZuvurIdadodiv::LanternEffectsReset(bool clearWin, bool IsStickyIgnore) {
    // Returns the lanterns to rest: icons visible and effects cleared. With clearWin the cell's
    // whole win effect is removed, otherwise only its line mark. The effect loop starts at SlotUp
    // because the entry before it is the number and not an effect.
    for (auto& reel : LanternCells) {
        for (auto& cell : reel) {
            if (!cell) continue;
            if (clearWin) {
                cell->RewardEffectClear(IsStickyIgnore, false, false);
            } else {
                cell->IsLineRewardEffect = false;
            }
            cell->SetSymbolIconAlpha(1.0f);
            if (!cell->GameObject_Extend) continue;
            auto& slots = *cell->GameObject_Extend;
            for (std::size_t slot = SlotUp; slot < slots.size(); ++slot) {
                if (!slots[slot]) continue;
                if (auto* effect = slots[slot]->GetComponent<ZuvurIdadodivBalloonEffect>()) effect->EffectClear();
            }
        }
    }
}

// Sets which cells are drawn in front. A cell made last sibling is drawn over its siblings, so the
// order of the calls is the depth. The first pass lays down all cells, with lower rows over higher
// ones and later reels over earlier ones; the second lifts the collect symbols and the lanterns
// other than coins above the rest, in the same order.
void SlotMachineController_ZuvurIdadodiv::LanternDepthOrder() {
    const auto front = [](SymbolController* cell) {
        if (cell != nullptr) cell->transform()->SetAsLastSibling();
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int x = 0; x < Rules::Reels; ++x) {
            auto found = Grid().CurReelSymbolResultListDic.find(x);
            for (int y = Rules::Rows - 1; y >= 0; --y) {
                SymbolController* cell = nullptr;
                if (found != Grid().CurReelSymbolResultListDic.end() &&
                    static_cast<std::size_t>(y) < found->second.size())
                    cell = found->second[static_cast<std::size_t>(y)].get();
                SymbolController* lantern =
                    LanternCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
                if (pass == 0) {
                    front(cell);
                    front(lantern);
                    continue;
                }
                if (cell != nullptr && cell->CurSymbolData && cell->CurSymbolData->Id == Rules::CollectId) front(cell);
                if (lantern != nullptr && lantern->Link_Type != "coins") front(lantern);
            }
        }
    }
}

void SlotMachineController_ZuvurIdadodiv::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    // Before the first result there are no cells to put in order, so the lanterns are left as they
    // are.
    if (CurReelSymbolResultListDic.empty()) return;
    Machine().LanternEffectsReset(true, IsStickyIgnore);
    Machine().LanternDepthOrder();
}

void SlotMachineController_ZuvurIdadodiv::OwnGrid::ResultLineEffectIntial() {
    ReelGrid::ResultLineEffectIntial();
    if (CurReelSymbolResultListDic.empty()) return;
    Machine().LanternEffectsReset(false, false);
    Machine().LanternDepthOrder();
}

// Plays the wild animation of the lanterns that take part in the line group now shown, on top of
// the base step's own symbol effects.
void SlotMachineController_ZuvurIdadodiv::OwnGrid::ResultLineGroupEffectStart() {
    // The group about to show, read before the base step moves on to the next.
    std::vector<std::pair<int, int>> counted;
    if (!CurReelSymbolResultListDic.empty() && !CurLineGroupKeyList.empty()) {
        // The line index keeps counting while the groups repeat, so it is wrapped: index 7 with 3
        // groups is group 1.
        const auto index = static_cast<std::size_t>(LineEffectIndex) % CurLineGroupKeyList.size();
        if (const auto* group = CurLineRewardGroupKeyListDic.Find(CurLineGroupKeyList[index])) {
            for (const auto lineIndex : *group) {
                const auto* line = CurLineRewardDataDic.Find(lineIndex);
                if (line == nullptr || !*line || !(*line)->IndexList) continue;
                const auto& rows = *(*line)->IndexList;
                // IndexList holds one row per reel, and only the first RewardSymbolCount reels
                // belong to the win. A count of 3 with rows 1, 0, 2 gives the cells (0,1), (1,0)
                // and (2,2).
                for (int x = 0; x < (*line)->RewardSymbolCount && x < static_cast<int>(rows.size()); ++x)
                    counted.emplace_back(x, rows[static_cast<std::size_t>(x)]);
            }
        }
    }
    ReelGrid::ResultLineGroupEffectStart();
    int lit = 0;
    for (const auto& [x, y] : counted) {
        if (x >= Rules::Reels || y < 0 || y >= Rules::Rows) continue;
        SymbolController* lantern =
            Machine().LanternCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
        if (lantern == nullptr) continue;
        // The effect stands in for the icon while it plays; LanternEffectsReset brings the icon
        // back.
        lantern->SetSymbolIconAlpha(0.0f);
        lantern->transform()->SetAsLastSibling();
        const auto cells = CurReelSymbolResultListDic.find(x);
        const SymbolController* under =
            cells != CurReelSymbolResultListDic.end() && static_cast<std::size_t>(y) < cells->second.size()
                ? cells->second[static_cast<std::size_t>(y)].get()
                : nullptr;
        // Over a collect symbol the lantern plays the effect that joins wild and kind, elsewhere
        // the plain wild one.
        const bool overCollect =
            under != nullptr && under->CurSymbolData && under->CurSymbolData->Id == Rules::CollectId;
        if (auto* effect = Effect(*lantern, overCollect ? SlotWildType : SlotWild)) {
            if (overCollect) {
                effect->BalloonWildType();
            } else {
                effect->BalloonWild();
            }
            ++lit;
        }
    }
    if (lit > 0)
        engine::ScreenListener::Get().Shown(
            ShownLanterns,
            std::to_string(lit) + " on the paying line " + (lit == 1 ? "plays its" : "play their") + " wild animation");
}

// Makes the collected lanterns glow, the coin lanterns when coins is true and the bonus lantern
// otherwise; jackpot lanterns are passed over in both cases. The result counts the matching
// lanterns, including any that lack the glow effect.
int SlotMachineController_ZuvurIdadodiv::CollectedGlow(bool coins) {
    int glowing = 0;
    for (int x = 0; x < Rules::Reels; ++x) {
        for (int y = Rules::Rows - 1; y >= 0; --y) {
            SymbolController* cell = GiftCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
            if (cell == nullptr || (cell->Link_Type == "coins") != coins) continue;
            if (!coins && cell->Link_Type != "bonus") continue;
            cell->SetSymbolIconAlpha(0.0f);
            cell->transform()->SetAsLastSibling();
            if (auto* effect = Effect(*cell, SlotType)) effect->BalloonType();
            ++glowing;
        }
    }
    return glowing;
}

void SlotMachineController_ZuvurIdadodiv::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    // The free spins belong to the bonus lantern: it glows. A scatter pay the definition has is still told, as the
    // server pays it.
    const int glowing = CollectedGlow(false);
    ResultLineScaterPayTip();
    if (glowing > 0) engine::ScreenListener::Get().Shown(ShownLanterns, "the bonus lantern glows for the free spins");
    // The sound belongs to a spin that won free spins whose effect has not been shown yet, so the
    // check has to come before the trigger step below.
    if (SpinEventDataN->IsFreeSpinData && !SpinEventDataN->IsFreeSpinEffect)
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BalloonFreespinAu, 1.0f);
    ResultLineFreeSpinTrigger();
}

float SlotMachineController_ZuvurIdadodiv::FreeSpinHandOverDelay() const { return LineEffectDelaySet; }

// ---------------------------------------------------------------------------------------------------------------
// The bet-change tip and the screen's shape

bool SlotMachineController_ZuvurIdadodiv::SpinBetTipShowCheck() const {
    // The tip speaks of lanterns that stay with the old bet, so it is shown only while at least
    // one is on the reels.
    for (const auto& reel : LanternCells) {
        for (const auto& cell : reel) {
            if (cell) return true;
        }
    }
    return false;
}

// Slides the bet tip up from the bet bar, leaves it there for a while and slides it back. The
// running flag keeps quick bet changes from starting a second tip, and every way out after it is
// set clears it again.
engine::Routine SlotMachineController_ZuvurIdadodiv::SpinBetTipShowProcess() {
    if (!SpinBetTipShowCheck() || IsSpinBetChangeTipShowProcess || !SpinBetChangeTipRect) co_return;
    IsSpinBetChangeTipShowProcess = true;
    co_await engine::NextFrame();
    // The tip is fetched again after the frame's wait, since the scene may have dropped it in the
    // meantime.
    engine::RectTransform* tip = SpinBetChangeTipRect.get();
    if (tip == nullptr) {
        IsSpinBetChangeTipShowProcess = false;
        co_return;
    }
    tip->gameObject()->SetActive(true);
    tween::TweenManager::Kill(tip);
    tween::TweenManager::Kill(tip->transform());
    if (const BottomBar* bar = Session().Bar(); bar && bar->BetBarRect)
        tip->transform()->SetPosition(bar->BetBarRect->transform()->position());
    // The tip starts 151 below the bet bar and moves up by 200, so it comes to rest 49 above it.
    // The value in rest is the hidden position it returns to.
    tip->anchoredPosition.y -= 151.0f;
    const float rest = tip->anchoredPosition.y;
    engine::ScreenListener::Get().Shown(ShownBetTip, "the lanterns stay with the bet of the last spin");
    tween::AnchorPosYTo(tip, rest + 200.0f, BetTipMoveSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    // This time includes the move up, so the tip stands still for BetTipSeconds less
    // BetTipMoveSeconds.
    co_await engine::WaitForSecondsRealtime(BetTipSeconds);
    if (SpinBetChangeTipRect) {
        tween::AnchorPosYTo(tip, rest, BetTipMoveSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(BetTipMoveSeconds);
        if (SpinBetChangeTipRect) SpinBetChangeTipRect->gameObject()->SetActive(false);
    }
    IsSpinBetChangeTipShowProcess = false;
}

// Fits the background to the screen's shape. Without an effect container nothing is moved, the
// jackpot plaques included.
void SlotMachineController_ZuvurIdadodiv::BgEffectIntial() {
    if (!BgEffectContainer) return;
    SlotMachineController::BgEffectIntial();
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    // Multiplies the position it finds: at a ratio of 1.2 a piece at 100 goes to 120, and a second
    // call would take it to 144. The step is therefore meant to run once for each loaded scene.
    for (engine::RectTransform* piece : BgEffectList) piece->anchoredPosition.y *= ratio;
    JackpotPickScene::LiftForTallScreen(JackpotBgListTransforms);
}

/*
 * Runs a slot machine whose free-game type the player picks in a start pop-up, each type bringing
 * its own reel strips, spin count and win factor. Set-up links the scene, parses the room reply's
 * strip sets and restores pending tokens. A first trigger opens the pop-up, while a retrigger
 * during a run adds a token to two parallel lists in the spin record. Taking a type switches
 * strips, adds spins and uses up the oldest token, and the update step reopens the pop-up while
 * tokens remain at the end of a run. IsFreeSpining and FeatureMode carry the chosen type to the
 * win texts.
 */
#include "machines/freespin/SlotMachineController_Dozozaderez.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/QueuedRetriggers.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Button.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

namespace {

using Machine = SlotMachineController_Dozozaderez;

// The entry of a bet data list at `index`; none when the list lacks it.
std::optional<std::int32_t> BetDataAt(const SlotData* data, std::optional<std::vector<std::int32_t>> BetData::*list,
                                      std::int32_t index) {
    // The pointer to member picks the list, so spins and factors share one set of checks. A
    // missing record, a missing list and an index past the end all give nullopt, and each caller
    // supplies its own fallback.
    if (data == nullptr || !data->BetData || index < 0) return std::nullopt;
    const auto& entries = (*data->BetData).*list;
    if (!entries || static_cast<std::size_t>(index) >= entries->size()) return std::nullopt;
    return (*entries)[static_cast<std::size_t>(index)];
}

// The machine's own start pop-up when the bundle links none: the base pop-up with its four type buttons (button i
// chooses type i + 1), the coin-bonus button, its reveal animation and its text. A press on the button plays the
// reveal (BonusAnim's skeleton, BonusRevealSeconds on real time), whose end shows the coins.
TipFreeSpinStartStart* PlainStartDialog(engine::GameObject* parent) {
    auto* object = ChildParts::Plain(Machine::StartDialogName, parent);
    // Switched off before the parts are added, so the half-built pop-up is not on screen.
    object->SetActive(false);
    auto* dialog = object->AddComponent<TipFreeSpinStartStart>();
    dialog->bgRect = ChildParts::Plain("Bg", object)->GetComponent<engine::RectTransform>();
    engine::GameObject* panel = dialog->bgRect->gameObject();
    dialog->CountText = ChildParts::Plain("Count", panel)->AddComponent<engine::Text>();
    // The callbacks below run long after this function has returned, so each holds this Ref and
    // tests it before touching the pop-up.
    engine::Ref<TipFreeSpinStartStart> owner(dialog);
    for (std::int32_t type = 1; type <= Machine::Types; ++type) {
        // The type is captured by value, so each button keeps its own number once the loop has
        // moved on.
        auto* button = ChildParts::PlainButton("Type" + std::to_string(type), panel, [owner, type] {
            if (owner) owner->OnTypeSelect(type);
        });
        dialog->TypeSelectBtns.push_back(button);
        dialog->TypeSelectImgs.push_back(button->gameObject()->GetComponent<engine::Image>());
    }
    engine::GameObject* reveal = ChildParts::Plain("BonusAnim", panel);
    reveal->SetActive(false);
    engine::Ref<skeleton::SkeletonGraphic> revealSkeleton = reveal->AddComponent<skeleton::SkeletonGraphic>();
    // The string has the form name:seconds. With BonusRevealSeconds at 1.2, std::to_string makes
    // the second part "1.200000".
    revealSkeleton->animations =
        std::string(TipFreeSpinStartStart::BonusAnimation) + ":" + std::to_string(Machine::BonusRevealSeconds);
    revealSkeleton->unscaledTime = true;
    // BonusTxt is assigned further down, after this listener is added, so it is read through the
    // owner when the animation ends. The completion handler runs first, and the report then quotes
    // the text as that handler left it.
    revealSkeleton->state().AddCompleteListener([owner](const skeleton::TrackEntry& entry) {
        if (!owner) return;
        owner->OnBonusAnimationComplete(entry.animationName());
        if (owner->BonusTxt != nullptr)
            engine::ScreenListener::Get().Shown(Machine::ShownBonusReveal, "shows " + owner->BonusTxt->text + " coins");
    });
    dialog->BonusAnim = reveal;
    dialog->BonusBtn = ChildParts::PlainButton("Bonus", panel, [owner, revealSkeleton] {
        if (!owner) return;
        owner->OnBonus();
        if (!revealSkeleton) return;
        // Unfreezing lets the skeleton advance, and clearing the tracks makes the reveal start
        // from its first frame. It is played without looping, since its completion is what shows
        // the coins.
        revealSkeleton->freeze = false;
        revealSkeleton->state().ClearTracks();
        revealSkeleton->state().SetAnimation(0, TipFreeSpinStartStart::BonusAnimation, false);
        engine::ScreenListener::Get().Shown(Machine::ShownBonusReveal,
                                            std::string("opens (") + TipFreeSpinStartStart::BonusAnimation + ")");
    });
    dialog->BonusTxt = ChildParts::Plain("BonusText", panel)->AddComponent<engine::Text>();
    return dialog;
}

// The counter `name` under the machine (its text the child "Text"), made plain when the scene has none.
engine::GameObject* Counter(engine::GameObject* machine, const char* name, engine::Ref<engine::Text>& text) {
    // A counter the scene already has is used as it is. If it lacks a "Text" child, a plain one is
    // added, so the out parameter is set on either path.
    engine::Transform* found = machine->transform()->Find(name);
    engine::GameObject* counter = found != nullptr ? found->gameObject() : ChildParts::Plain(name, machine);
    text = ChildParts::Part<engine::Text>(counter->transform(), "Text");
    if (!text) text = ChildParts::Plain("Text", counter)->AddComponent<engine::Text>();
    return counter;
}

}  // namespace

// The grid receives *this before the base class is constructed. That works because OwnGrid's
// constructor only stores the reference, and the grid calls back for RunFactor later, when it
// shows a win.
SlotMachineController_Dozozaderez::SlotMachineController_Dozozaderez()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // The resume of free spins left or of pending tokens; the pop-up opens once the tokens are read.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // Spins left are enough to resume in any mode, but tokens alone count only in mode 0. With
        // no spins left and one token listed, mode 0 resumes and mode 2 does not. ResumeTokens
        // asks this same function, so the plan and the token restore agree.
        const bool resumes =
            room.left_free_spin_number > 0 || (room.feature_mode == 0 && !room.forest_free_game_types.empty());
        return ResumePlan{.FreeSpins = resumes};
    };
}

void SlotMachineController_Dozozaderez::LinkScene() {
    GoBonus = Counter(gameObject(), BonusCounterName, TxtBonus);
    GoFreeSpin = Counter(gameObject(), FreeSpinCounterName, TxtFreeSpin);
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart>(*this);
    // Only when no pop-up was adopted is a plain one built, under the tip container if there is
    // one and otherwise under the machine itself.
    if (!FreeSpinStartStartTip) {
        engine::GameObject* tips = TipContainer.get() != nullptr ? TipContainer.get() : gameObject();
        FreeSpinStartStartTip = PlainStartDialog(tips)->gameObject();
    }
}

void SlotMachineController_Dozozaderez::SlotMachineIntial() {
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    // Everything below writes to the spin record, so without one the set-up ends after the base
    // controller's part.
    if (!SpinEventDataN) return;
    if (!BuildStripSets()) {
        AppUtilities::Debugger::Error(
            "Dozozaderez: the room reply does not hold {0} strip sets of {1} strips; every type spins on the "
            "definition's strips",
            static_cast<std::int64_t>(StripSets), static_cast<std::int64_t>(Reels));
    }
    // After a failed build this set is empty, and the base reels then keep the strips they already
    // have.
    auto& set0 = AllSymbolData[0];
    if (!set0.empty()) Grid().CurReelSymbolDataListDic = set0;
    // Type 1's strips are the starting free-spin strips until a resumed run or a choice replaces
    // them.
    GetCurrentSymbolData(1);
    // Both lists are made present and empty here, before ResumeTokens fills them, so tokens of an
    // earlier set-up do not carry over.
    SpinEventDataN->FreeGameTypes.emplace();
    SpinEventDataN->BonusValue.emplace();
    IsFreeSpining = false;
    FeatureMode = 0;
    ValueBonus = ValueFreeSpin = 0;
    ShowCounter(GoBonus.get(), TxtBonus.get(), 0, true);
    ShowCounter(GoFreeSpin.get(), TxtFreeSpin.get(), 0, true);
    ResumeTokens();
}

bool SlotMachineController_Dozozaderez::BuildStripSets() {
    AllSymbolData.clear();
    const auto& room = Session().Room();
    // The size checks here and per set make the indexing below valid. Extra sets or strips beyond
    // the expected counts are ignored.
    if (!room || !Grid().CurSlotData || !Grid().CurSlotData->Definition || room->strip_info.size() < StripSets)
        return false;
    // The sets are gathered in a local map and moved over only when complete, so a bad strip in a
    // late set leaves AllSymbolData empty rather than half filled.
    std::map<std::int32_t, SymbolDic> sets;
    for (std::size_t set = 0; set < StripSets; ++set) {
        const auto& info = room->strip_info[set];
        if (!info || info->strip.size() < static_cast<std::size_t>(Reels)) return false;
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            try {
                const auto ids =
                    slotdef::ParseStrip(*Grid().CurSlotData->Definition, info->strip[static_cast<std::size_t>(reel)],
                                        "strip set " + std::to_string(set) + " of reel " + std::to_string(reel));
                if (ids.empty()) return false;
                sets[static_cast<std::int32_t>(set)][reel] = SpinResultDecoding::StoredStrip(*Grid().CurSlotData, ids);
            } catch (const slotdef::DefinitionError& refused) {
                AppUtilities::Debugger::Warn("Dozozaderez: a room strip is refused: {0}", std::string(refused.what()));
                return false;
            }
        }
    }
    AllSymbolData = std::move(sets);
    return true;
}

void SlotMachineController_Dozozaderez::GetCurrentSymbolData(std::int32_t featureMode) {
    const auto found = AllSymbolData.find(featureMode);
    if (found == AllSymbolData.end()) {
        if (featureMode > 0 && !AllSymbolData.empty())
            AppUtilities::Debugger::Warn("Dozozaderez: no strip set {0}; the free-spin strips stay", featureMode);
        return;
    }
    // Copied, not moved: the set stays in AllSymbolData for a later run of the same type.
    Grid().CurReelSymbolDataListDic_FreeSpin = found->second;
}

// Needs a spin record, which the callers check first. The reference is to the record's own list,
// so changes made through it are changes to the record.
std::vector<std::int32_t>& SlotMachineController_Dozozaderez::TokenTypes() {
    auto& list = SpinEventDataN->FreeGameTypes;
    if (!list) list.emplace();
    return *list;
}

// Runs parallel to TokenTypes: entry i holds the coins of token i, and 0 for a free-spin token.
// Code that adds or removes a token must change both lists at the same place.
std::vector<std::int64_t>& SlotMachineController_Dozozaderez::TokenCoins() {
    auto& list = SpinEventDataN->BonusValue;
    if (!list) list.emplace();
    return *list;
}

void SlotMachineController_Dozozaderez::StoreTokens() {
    const auto& room = Session().Room();
    if (!room || !SpinEventDataN) return;
    room->forest_free_game_types = TokenTypes();
    room->forest_bonus_list = TokenCoins();
}

void SlotMachineController_Dozozaderez::ResumeTokens() {
    const auto& room = Session().Room();
    if (!room || !ResumeTable(*room).FreeSpins) return;
    SpinEventData& spin = *SpinEventDataN;
    auto& types = TokenTypes();
    auto& coins = TokenCoins();
    types = room->forest_free_game_types;
    coins = room->forest_bonus_list;
    // The server lists the coins of the coin-bonus tokens alone: a free-spin token's place holds 0.
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Going upwards keeps the places before i aligned already. Types free-spin, coin-bonus,
        // free-spin with coins {500} become {0, 500} at i = 0 and {0, 500, 0} at i = 2. The
        // std::min keeps the insert position valid when the coin list is too short.
        if (types[i] != FreeSpinToken) continue;
        coins.insert(coins.begin() + static_cast<std::ptrdiff_t>(std::min(i, coins.size())), 0);
    }
    StoreTokens();
    // A run in progress of a known type goes on on its own strips (its reels' results are read on them).
    if (spin.FreeSpinType >= 1 && spin.FreeSpinType <= Types) GetCurrentSymbolData(spin.FreeSpinType);
    // A single token is the one the pop-up opens for: the counters wait for its choice.
    if (types.size() >= 2) CountTokens(false);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

void SlotMachineController_Dozozaderez::ShowCounter(engine::GameObject* counter, engine::Text* text,
                                                    std::int32_t value, bool hideEmpty) {
    // A value of 0 leaves the old text in place. With hideEmpty false it also leaves the counter's
    // visibility alone, so only a call with hideEmpty true can hide a counter.
    if (value >= 1 && text != nullptr) text->text = std::to_string(value);
    if (counter != nullptr && (value >= 1 || hideEmpty)) counter->SetActive(value >= 1);
}

void SlotMachineController_Dozozaderez::CountTokens(bool hideEmpty) {
    const auto& types = TokenTypes();
    // Counted afresh from the list, which replaces whatever the single steps in OnFreeSpinStart
    // had added up.
    ValueBonus = static_cast<std::int32_t>(std::count(types.begin(), types.end(), BonusToken));
    ValueFreeSpin = static_cast<std::int32_t>(std::count(types.begin(), types.end(), FreeSpinToken));
    ShowCounter(GoBonus.get(), TxtBonus.get(), ValueBonus, hideEmpty);
    ShowCounter(GoFreeSpin.get(), TxtFreeSpin.get(), ValueFreeSpin, hideEmpty);
    ReportTokens();
}

void SlotMachineController_Dozozaderez::ReportTokens() {
    // The report follows what is visible, not the stored counts: a hidden coin-bonus counter
    // beside two free-spin tokens reads "0 coin-bonus, 2 free-spin".
    const bool bonus = GoBonus && GoBonus->activeSelf();
    const bool free = GoFreeSpin && GoFreeSpin->activeSelf();
    if (!bonus && !free) {
        // Reported only on the change from shown to hidden, so repeated calls with both counters
        // off stay silent.
        if (tokensShown_) engine::ScreenListener::Get().Shown(ShownTokens, "hidden");
        tokensShown_ = false;
        return;
    }
    tokensShown_ = true;
    engine::ScreenListener::Get().Shown(ShownTokens, std::to_string(bonus ? ValueBonus : 0) + " coin-bonus, " +
                                                         std::to_string(free ? ValueFreeSpin : 0) + " free-spin");
}

std::int32_t SlotMachineController_Dozozaderez::TypeSpins(std::int32_t type) const {
    // The type is itself the index: type 1 reads entry 1 of the list, not entry 0.
    return BetDataAt(Grid().CurSlotData.get(), &BetData::FreeSpinItem, type).value_or(0);
}

std::int64_t SlotMachineController_Dozozaderez::TypeFactor(std::int32_t type) const {
    // The lower bound of 1 also covers an entry of 0 or less, which would otherwise wipe out the
    // total that ShowGroupLine multiplies by this factor.
    return std::max<std::int64_t>(1, BetDataAt(Grid().CurSlotData.get(), &BetData::BetItem, type).value_or(1));
}

std::int64_t SlotMachineController_Dozozaderez::RunFactor() const {
    // Both tests matter, because TakeFreeSpinType can start a run with type 0, and such a run
    // shows its wins without a factor.
    return IsFreeSpining && FeatureMode > 0 ? TypeFactor(FeatureMode) : 1;
}

void SlotMachineController_Dozozaderez::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // The run's type is dropped when the next spin outside free spins starts, not when the run
    // ends, so the last free spin's wins are still shown with their factor.
    if (IsFreeSpining && SpinEventDataN && !SpinEventDataN->IsFreeSpinning) {
        IsFreeSpining = false;
        FeatureMode = 0;
    }
}

SlotMachineController::EventResult SlotMachineController_Dozozaderez::OnSvr_SpinResult(EventArg data) {
    // Passed on without std::move, because the same argument is read again below.
    SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    // OnFreeSpinStart reads this amount to decide whether a retrigger brings a coin-bonus or a
    // free-spin token.
    if (SpinEventDataN && stored && stored->SpinResp_N) SpinEventDataN->GiftBonus = stored->SpinResp_N->bonus;
    return nullptr;
}

void SlotMachineController_Dozozaderez::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            // Widened before the multiplication, so the product is worked out in 64 bits.
            const std::int64_t amount = static_cast<std::int64_t>(pay->BonusAmount) * Bet;
            const std::int64_t factor = RunFactor();
            const std::string text = factor > 1 ? WinText::Compose(amount, {factor}, std::nullopt) : std::to_string(amount);
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count), WinGroup::Sprite(Grid().ScaterSymbolData->Id),
                text, ReelGrid::SymbolIconScaleSet);
        }
    }
    // Reached with or without a scatter pay: the tip is only display, and the trigger does not
    // depend on it.
    ResultLineFreeSpinTrigger();
}

engine::Routine SlotMachineController_Dozozaderez::ResultLineFreeSpin() {
    // After this first wait the jackpot flag is polled every JackpotWait seconds, with the record
    // tested again each time, and the start event goes out only once the flag is clear.
    co_await engine::WaitForSecondsRealtime(FreeSpinStartDelay);
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(JackpotWait);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

void SlotMachineController_Dozozaderez::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t) {
    WinGroup group;
    group.SymbolId = symbolId;
    group.Lines = lines;
    group.Indexes = indexes;
    bool wild = false;
    group.Walk(*this, [&wild](const WinGroup::Cell& cell) { wild = wild || cell.Wild; });
    // The group must hold at least one line. The first line's pay stands for all of them, since
    // the total is that pay times the number of lines.
    const LineRewardData& first = *lines.front();
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    const std::int64_t pay = static_cast<std::int64_t>(first.RewardBonusAmount);
    const std::int64_t d = Machine().RunFactor();
    // A group of the wild scatter symbol itself gets no wild factor, even though its cells may be
    // wild.
    const std::int64_t c = wild && symbolId != WildScatterSymbolId ? WildFactor : 1;
    const auto n = static_cast<std::int64_t>(lines.size());
    std::vector<std::int64_t> factors;
    for (const std::int64_t factor : {d, c, n})
        if (factor > 1) factors.push_back(factor);
    const std::optional<std::vector<std::int32_t>> lineNumbers =
        WinGroup::IsLineMachine(*this) ? std::optional(indexes) : std::nullopt;
    // The pay already contains the wild's factor, so it is divided out of the leading number and
    // left out of the total. With pay 100, multiplier 10, two lines, type factor 3 and a wild, the
    // text starts from 500 with factors 3, 2 and 2, and the total is 10 * 2 * 3 * 100 = 6000, the
    // same as 500 * 3 * 2 * 2.
    group.ShowTip(*this, WinText::Compose(pay * multiplier / c, factors, multiplier * n * d * pay, lineNumbers));
}

SlotMachineController::EventResult SlotMachineController_Dozozaderez::OnFreeSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Outside a run this opens one and, after a delay, the pop-up. No token is stored for it.
    if (!spin.IsFreeSpin) {
        QueuedRetriggers::Open(spin, spin.SpinResultWin);
        StartCoroutine(DelayShowTips());
        return nullptr;
    }
    // A retrigger: a token in place of spins.
    QueuedRetriggers::Retrigger(spin);
    const bool bonus = spin.GiftBonus >= 1;
    TokenTypes().push_back(bonus ? BonusToken : FreeSpinToken);
    // A free-spin token pushes 0, which keeps the two lists the same length.
    TokenCoins().push_back(bonus ? spin.GiftBonus : 0);
    if (bonus) {
        ++ValueBonus;
        ShowCounter(GoBonus.get(), TxtBonus.get(), ValueBonus, false);
        // The coins now belong to the token. The automatic player's answer reads GiftBonus before
        // the front of the list, so a leftover amount would be announced in place of the oldest
        // token's.
        spin.GiftBonus = 0;
    } else {
        ++ValueFreeSpin;
        ShowCounter(GoFreeSpin.get(), TxtFreeSpin.get(), ValueFreeSpin, false);
    }
    StoreTokens();
    ReportTokens();
    return nullptr;
}

engine::Routine SlotMachineController_Dozozaderez::DelayShowTips() {
    co_await engine::WaitForSecondsRealtime(TipDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

// Turns the pop-up's choice into a run. A new run sends the choice, adds the type's spins and uses
// up a token, while a resumed run only gets its strips and factor back.
void SlotMachineController_Dozozaderez::TakeFreeSpinType(SpinEventData& spin) {
    std::int32_t type = spin.FreeSpinType;
    // A resumed run with spins left goes on with its type; any other start of a run needs a choice.
    const bool resumedRun = spin.IsFreeSpinContinue && spin.FreeSpinCount > 0;
    if (!resumedRun) spin.IsFreeSpinContinue = false;
    // The default is for a run with nothing left to play. Type 0 with spins remaining stays 0,
    // which skips the block below and keeps the current strips.
    if (type < 1 && spin.FreeSpinCount <= 0) {
        // The pop-up closed without a choice (none showed, or it was closed for the clock): the server holds the
        // run's spins for a choice, so the first type is taken rather than leaving them unplayed.
        AppUtilities::Debugger::Warn("Dozozaderez: the start pop-up closed without a free-game type; type {0} is taken",
                                     DefaultType);
        type = DefaultType;
    }
    IsFreeSpining = true;
    FeatureMode = type;
    if (type > 0) {
        spin.InFreeSpinType = type;
        GetCurrentSymbolData(type);
        if (!resumedRun) {
            // Without a server connection only the sending is skipped; the spins are still added
            // here.
            if (ClientGameSlot* server = Session().Server())
                server->SendFeature(slotdef::Rules_Dozozaderez::FreeSpinFeature, {type});
            spin.FreeSpinCountAdd = TypeSpins(type);
            if (spin.FreeSpinCountAdd < 1)
                AppUtilities::Debugger::Warn("Dozozaderez: the definition gives type {0} no free spins", type);
            // For a type with 8 spins, 0 left and 10 won so far become 8 left and 18 won. The
            // pending amount then returns to 0, so it is not counted a second time.
            spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, spin.FreeSpinCountAdd, "free spins left");
            spin.FreeSpinCountSum = SaturatingSum::Add(spin.FreeSpinCountSum, spin.FreeSpinCountAdd, "free spins won");
            spin.FreeSpinCountAdd = 0;
            auto& types = TokenTypes();
            auto& coins = TokenCoins();
            // Both fronts go together to keep the lists aligned. The empty tests cover a run's
            // first choice, which has no token behind it.
            if (!types.empty()) types.erase(types.begin());
            if (!coins.empty()) coins.erase(coins.begin());
            StoreTokens();
        }
    }
    // Cleared so that a later pop-up closing without a choice is not read as choosing this type
    // again.
    spin.FreeSpinType = 0;
}

SlotMachineController::EventResult SlotMachineController_Dozozaderez::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    // Recounted after the base handler, hiding a counter that has no tokens left. The test is
    // needed because counting reads the spin record.
    if (SpinEventDataN) CountTokens(true);
    return nullptr;
}

void SlotMachineController_Dozozaderez::FreeSpinUpdate() {
    if (!SpinEventDataN || FreeSpinHolds.Holds()) return;
    SpinEventData& spin = *SpinEventDataN;
    const bool running = spin.IsFreeSpinning && spin.IsFreeSpin;
    // The pop-up waits for the last spin's win effect. Until that completes, or when no token is
    // left, the base controller's update runs instead.
    if (running && spin.FreeSpinCount <= 0 && !IsFreeSpinEndStartTip && !TokenTypes().empty() &&
        ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete()) {
        // The run is used up: the oldest token's choice opens before any end.
        IsFreeSpinEndStartTip = true;
        StartCoroutine(DelayShowTips());
        return;
    }
    SlotMachineController::FreeSpinUpdate();
}

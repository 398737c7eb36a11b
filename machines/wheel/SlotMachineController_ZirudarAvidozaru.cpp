/*
 * Collects landing wilds in a bowl, plays the wheels a reply asks for and lets the spin end once
 * they are done. ApplySpinFeatures stores the reply's values and jackpots, SpinStopUpdate starts
 * the sequence when the reels stop, and the panel's end event leads through OnWheelEnd to
 * WheelEndProcess, which pays a jackpot, spins the next value or finishes. wheelDue_ and the
 * spin's IsWheeling flag hold the other steps meanwhile. The bowl's reaction and its opening share
 * one skeleton, so the opening waits for IsWildGetEffectProcessing to drop.
 */
#include "machines/wheel/SlotMachineController_ZirudarAvidozaru.h"

#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/MathHelper.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/reels/MiddleScale.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_ZirudarAvidozaru.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"

namespace {

using Self = SlotMachineController_ZirudarAvidozaru;
using Shared = slotdef::Rules_ZirudarAvidozaru;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

// IntialSlot hands this table to TakeEvents. The wheel's end event is what carries the sequence
// onward, so without its row a spin with wheels would stay held.
constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {Self::WheelEndEvent, &Self::OnWheelEnd},
    {TipJackpotGot::ClosedEvent, &Self::OnJackpotLayerClosed},
};

void Report(const char* what, const std::string& text) { engine::ScreenListener::Get().Shown(what, text); }

std::string Coins(std::int64_t coins) { return NumberFormatter::Format(coins, "N0"); }

// The free spins the last reply gives, carried to the wheel's end.
std::int32_t FreeSpinsOfReply(const std::shared_ptr<Svr_SpinEventData>& stored) {
    // With no stored reply, or one without a spin part, the wheel is told of 0 free spins.
    return stored && stored->SpinResp_N ? stored->SpinResp_N->free_spin_num : 0;
}

// Indexed by wheel type, so the order has to match the feature modes 0 and 1 and JackpotWheelType,
// 2.
constexpr std::array<const char*, 3> WheelNames = {{"base-game wheel", "free-spin wheel", "jackpot wheel"}};

// The child of `parent` named `name`, made with a rectangle when the scene has none.
engine::Transform* PartOf(engine::Transform* parent, const char* name) {
    if (engine::Transform* found = parent->Find(name)) return found;
    engine::GameObject* made = engine::GameObject::Create(name, parent->gameObject());
    made->AddComponent<engine::RectTransform>();
    return made->transform();
}

void ShowPart(const engine::Ref<skeleton::SkeletonGraphic>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// The skeleton of the part, given `animations` ("name:seconds, ...") when it has to be made.
skeleton::SkeletonGraphic* SkeletonOf(engine::Transform* part, const std::string& animations) {
    // A skeleton already in the scene is returned untouched; the animation list only serves one
    // made here. That one runs on unscaled time, in step with the real-time waits of the routines
    // that play it.
    if (auto* found = part->gameObject()->GetComponent<skeleton::SkeletonGraphic>()) return found;
    auto* made = part->gameObject()->AddComponent<skeleton::SkeletonGraphic>();
    made->animations = animations;
    made->unscaledTime = true;
    return made;
}

// Gives "1 wild, stage 0" or "12 wilds, stage 2"; only a count of exactly 1 takes the singular.
std::string BowlText(const JackpotBowlMeter& bowl) {
    const std::int32_t count = bowl.BowEffectWildCount;
    return std::to_string(count) + (count == 1 ? " wild, stage " : " wilds, stage ") +
           std::to_string(bowl.BowEffectIndex);
}

}  // namespace

std::vector<std::vector<std::int32_t>> SlotMachineController_ZirudarAvidozaru::WheelTable() {
    std::vector<std::vector<std::int32_t>> wheels;
    // The position in this list is the wheel type, the same numbering WheelNames and the panel's
    // Spin calls use.
    for (const auto* values : {&Shared::NormalBets, &Shared::FreeSpinBets, &Shared::JackpotTypes})
        wheels.emplace_back(values->begin(), values->end());
    return wheels;
}

// OwnGrid receives *this while the members are still unbuilt, so its constructor may only keep the
// reference. The hooks set below also capture this and read the spin data when called, not now.
SlotMachineController_ZirudarAvidozaru::SlotMachineController_ZirudarAvidozaru()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)),
      JackpotAward(JackpotAwardSequence::Setup{.Machine = Machine,
                                               .QueueAwards = false,
                                               .SoundAtSpinEnd = false,
                                               .SpinUpdateToCurrentCoins = false,
                                               .StopsClock = false,
                                               .BottomBarInFreeSpins = true}) {
    // While its wheels turn a spin holds its end: the spin's coins show with it, outside a series.
    Recorded.HeldEndHoldsCoins = true;
    RemoveGameSteps({"BgEffect", "ReSpin"});
    Bowl.StageFrom = Shared::StageFrom;
    // One idle per stage, 0 to 3. LinkScene reads these names when it has to make the bowl's
    // skeleton, so they are set here, ahead of it.
    Bowl.BowEffectIdleName = {"idle1", "idle2", "idle3", "idle4"};
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_ZirudarAvidozaru::JackpotPools);
    };
    // A tier beyond the four texts, or one whose text the scene lacks, is skipped.
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotPools.RetargetFromReply = true;
    // Pool broadcasts count as held while the spin's jackpot is still being awarded, the same flag
    // WheelEndProcess waits on.
    JackpotPools.BroadcastHeld = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    JackpotAward.Host = this;
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] { return JackpotLayer_N.get(); };
    JackpotAward.FrontLayer = [this] { return FrontContainer.get(); };
    // The four lists share one test, so big win, level-up, free-spin and auto-spin steps are
    // released together when IsWheeling turns false.
    const auto wheeling = [this] { return IsWheeling(); };
    for (HoldList* holds : {&BigWinHolds, &LevelUpHolds, &FreeSpinHolds, &AutoSpinHolds})
        holds->Add("Wheeling", wheeling);
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_ZirudarAvidozaru::IntialSlot() {
    // The reels fit the screen at most at their own size, over a background at full size.
    MiddleScale::Fit(*this, 1.0f, true);
    // Scene parts and event handlers are in place before the base start-up is awaited, so whatever
    // that start-up triggers finds them.
    LinkScene();
    TakeEvents(this, kOwnHandlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_ZirudarAvidozaru::JackpotPools.Event, Machine));
    co_await SlotMachineController::IntialSlot();
}

// Fills only references that are still empty, so a part already assigned is kept and a second call
// makes no duplicates. Pool texts are the exception: they are looked up again by name each time.
void SlotMachineController_ZirudarAvidozaru::LinkScene() {
    engine::Transform* root = transform();
    static constexpr std::array<const char*, Tiers> Names = {"JackPotMiniValue", "JackPotMinorValue",
                                                             "JackPotMajorValue", "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < Tiers; ++tier)
        PoolValues[tier] = JackpotPickScene::Child<engine::Text>(root, Names[tier]);
    if (!JackpotLayer_N) JackpotLayer_N = JackpotPickScene::Child<TipJackpotGot>(root, "TipJackpotGot");
    if (!JackpotLayer_N && Session().GamePlay() != nullptr)
        JackpotLayer_N = Session().GamePlay()->TipJackpotGot_N;
    // Has to come before the bowl and its back, which are made as children of this place when the
    // scene lacks them.
    if (!BowlEffectRect) BowlEffectRect = PartOf(root, "BowlEffectRect");
    if (!Bowl.BowlEffect) {
        engine::Transform* bowl = root->Find("BowlEffect");
        if (bowl == nullptr) bowl = PartOf(BowlEffectRect.get(), "BowlEffect");
        std::string animations;
        // The list pairs each animation with its length: "idle1:1,", then for example
        // "feedback2:1.140000,", and last "open1:4.500000". The lengths come from the same arrays
        // the routines wait on, so a made skeleton and the waits stay in step.
        for (const auto& idle : Bowl.BowEffectIdleName) animations += idle + ":1,";
        for (std::size_t stage = 0; stage < BowEffectFeedbackName.size() && stage < ReactionSeconds.size(); ++stage)
            animations += BowEffectFeedbackName[stage] + ":" + std::to_string(ReactionSeconds[stage]) + ",";
        Bowl.BowlEffect = SkeletonOf(bowl, animations + BowEffectOpenName1 + ":" + std::to_string(OpeningSeconds[0]));
    }
    if (!BowlEffectBak) {
        BowlEffectBak = SkeletonOf(PartOf(BowlEffectRect.get(), "BowlEffectBak"),
                                   BowEffectOpenName2 + ":" + std::to_string(OpeningSeconds[3]) + "," +
                                       BowEffectOpenName3 + ":" + std::to_string(OpeningSeconds[4]));
    }
    if (!WildFlyEffectGo) {
        engine::Transform* fly = root->Find("WildFlyEffect");
        if (fly == nullptr) {
            fly = PartOf(root, "WildFlyEffect");
            fly->gameObject()->AddComponent<particles::ParticleSystem>();
        }
        // The template stays inactive; MarkEffectProcess switches on the copies it makes.
        fly->gameObject()->SetActive(false);
        WildFlyEffectGo = fly->gameObject();
    }
    if (!TipWheel_N)
        TipWheel_N = TipWheel_ZirudarAvidozaru::InScene(root, TipContainer ? TipContainer->transform() : nullptr,
                                                        WheelTable());
    TipWheel_N->Machine = Machine;
}

void SlotMachineController_ZirudarAvidozaru::SlotMachineIntial() {
    // The pool multiples are set before the base build runs, so the pools already have them during
    // it.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), Machine);
    SlotMachineController::SlotMachineIntial();
    if (TipWheel_N) TipWheel_N->Show(Shared::BaseWheel);
    // The saved count and stage are read back before the report below, which therefore tells the
    // restored bowl, not an empty one. The back stays hidden until an opening shows it.
    Bowl.Restore(*this);
    ShowPart(BowlEffectBak, false);
    Report(ShownBowl, "the bowl holds " + BowlText(Bowl));
}

void SlotMachineController_ZirudarAvidozaru::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_ZirudarAvidozaru::OnBet(EventArg data) {
    // The multiple is the bet over the base bet, whatever the definition says of its lines.
    SlotMachineController::OnBet(std::move(data));
    const std::int64_t base =
        Grid().CurSlotData && Grid().CurSlotData->BetData ? Grid().CurSlotData->BetData->BaseBet : 0;
    // Whole-number division: a bet of 5000 over a base bet of 100 shows 50. Missing bet data gives
    // a base of 0, which shows 0 instead of dividing by it.
    BetMultiplier = base == 0 ? 0 : Bet / base;
    if (BetMultiplierTex) BetMultiplierTex->text = BetMultiplierString + std::to_string(BetMultiplier);
    // The pools follow a change of the coins per spin only.
    if (Bet != lastBet) {
        // lastBet starts at 0, so the first non-zero bet counts as a change; the same bet
        // announced again leaves the pools alone.
        lastBet = Bet;
        if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Spin, bowl and wheels

void SlotMachineController_ZirudarAvidozaru::SpinStartIntial() {
    // Drops what the last spin left before the base step runs. A factor kept from an earlier wheel
    // would otherwise still show in this spin's group texts.
    WheelMultiplier = 1;
    wheelDue_ = wheelEnded_ = false;
    wheelValues_.clear();
    jackpots_.clear();
    if (TipWheel_N)
        TipWheel_N->Show(SpinEventDataN && SpinEventDataN->IsFreeSpin ? Shared::FreeWheel : Shared::BaseWheel);
    SlotMachineController::SpinStartIntial();
    JackpotAward.SpinStart();
}

void SlotMachineController_ZirudarAvidozaru::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // Both lists are copies, since the wheel sequence erases from their front as it goes; the
    // reply's own lists keep their entries.
    wheelValues_ = reply.rand_element;
    jackpots_ = reply.jackpot_result;
    // A pool's coin update pays the reply's jackpots, apart from the spin's own.
    Recorded.WinPaidApart = MachineRegistry::RoundCheckCapture::ReplyJackpotCoins(*this);
    mode_ = reply.feature_mode;
    // A reply without wheel values leaves this false, and the spin then ends along the base path.
    // With values, the held amount is the reply's win_sum, or 0 when the series holds the coins.
    wheelDue_ = !wheelValues_.empty();
    // The wheels hold the spin's end from the reply on.
    if (wheelDue_) Recorded.SpinEndHeld(SeriesHoldsCoins() ? 0 : reply.win_sum);
}

bool SlotMachineController_ZirudarAvidozaru::IsWheeling() const {
    // wheelDue_ covers the time from the reply until the reels land, and the spin's flag joins it
    // from SpinStopUpdate on. WheelEndProcess clears both.
    return wheelDue_ || (SpinEventDataN && SpinEventDataN->IsWheeling);
}

// Turns false in WheelEndProcess just before it dispatches the spin's end, so that dispatch is not
// held by its own sequence.
bool SlotMachineController_ZirudarAvidozaru::HoldsSpinEnd() const { return wheelDue_; }

std::int64_t SlotMachineController_ZirudarAvidozaru::OwnGrid::GroupTextFactor() const {
    // The factor is 1 until a multiplier wheel is started; MultiplierWheel sets it at the start of
    // the turn, not at the stop.
    return Machine().WheelMultiplier;
}

SlotMachineController::EventResult SlotMachineController_ZirudarAvidozaru::OnFreeSpinStartEndTip(EventArg data) {
    if (TipWheel_N) TipWheel_N->Show(Shared::FreeWheel);
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_ZirudarAvidozaru::OnFreeSpinEndEndTip(EventArg data) {
    if (TipWheel_N) TipWheel_N->Show(Shared::BaseWheel);
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

void SlotMachineController_ZirudarAvidozaru::PlaySound(const char* name) const {
    // A sound the bundle does not have is skipped silently.
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Thaws the skeleton and clears its tracks first, so the named animation replaces whatever was
// playing. An empty name leaves the current animation alone.
void SlotMachineController_ZirudarAvidozaru::PlayBowl(const std::string& name, bool loop) const {
    if (!Bowl.BowlEffect || name.empty()) return;
    Bowl.BowlEffect->freeze = false;
    Bowl.BowlEffect->state().ClearTracks();
    Bowl.BowlEffect->state().SetAnimation(0, name, loop);
}

engine::Routine SlotMachineController_ZirudarAvidozaru::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // Wilds take the scatter's place here: no scatter, sticky or gift cell is handled.
    int wilds = 0;
    // The last reel is left out: with five reels, indexes 0 to 3 feed the bowl and 4 does not.
    if (IsReel(reelIndex) && reelIndex < CurReelDataCount - 1) {
        for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
            if (!cell || !cell->CurSymbolData || cell->CurSymbolData->Type != SymbolData::kTypeWild) continue;
            CellLandingEffectStart(*cell, *cell->CurSymbolData);
            // Counted at once, not when the flight arrives, so the report below already includes
            // this reel's wilds.
            Machine().Bowl.BowEffectAdd();
            StartCoroutine(Machine().MarkEffectProcess(cell->transform()->position()));
            ++wilds;
        }
    }
    if (wilds > 0) {
        Report(ShownBowl, std::to_string(wilds) + (wilds == 1 ? " wild" : " wilds") + " of reel " +
                              std::to_string(reelIndex + 1) + (wilds == 1 ? " flies" : " fly") +
                              " into the bowl: " + BowlText(Machine().Bowl));
        PlayScatterLandingSound();
        // One reaction runs at a time. Wilds of a later reel that land during it start no second
        // one; they raise the count, and the running reaction picks up the stage at its end.
        if (!Machine().IsWildGetEffectProcessing) StartCoroutine(Machine().WildGetEffectEnd());
    }
    // Flights and reaction are started, not awaited, so the reels do not wait for them.
    co_return;
}

// Flies a copy of the template from the cell to the bowl. The start is taken by value because the
// routine goes on after the caller's cell position may have changed.
engine::Routine SlotMachineController_ZirudarAvidozaru::MarkEffectProcess(engine::Vector3 from) {
    if (!WildFlyEffectGo || !BowlEffectRect) co_return;
    engine::Transform* layer = TipContainer ? TipContainer->transform() : transform();
    engine::Ref<engine::GameObject> fly = engine::GameObject::Instantiate(WildFlyEffectGo.get(), layer);
    fly->SetName("flyEffect");
    fly->transform()->SetParent(layer, false);
    // Position is set after the parent, so the copy starts at the cell whatever its place in the
    // template's layer was.
    fly->transform()->SetPosition(from);
    fly->transform()->SetAsFirstSibling();
    fly->SetActive(true);
    // The target is read once at launch; a bowl place that moves later is not followed.
    const engine::Vector3 to = BowlEffectRect->position();
    const auto bow = MathHelper::FourVector3(from, to, FlyBow);
    tween::TweenManager::Kill(fly->transform());
    // The two middle points bend the path, and the tween ignores the time scale like the waits
    // below. Tween and sound delay start together: the path takes 0.8 s and the copy goes after
    // 0.2 + 0.8 = 1.0 s.
    tween::CubicPathTo(fly->transform(), bow[0], bow[1], to, FlySeconds)->SetEase(tween::Ease::InQuad).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(FlySoundDelay);
    PlaySound("WildFlyAu");
    co_await engine::WaitForSecondsRealtime(FlySeconds);
    // The copy may already have been destroyed with its layer during the waits, hence the test.
    if (fly) engine::Object::Destroy(fly.get());
}

engine::Routine SlotMachineController_ZirudarAvidozaru::WildGetEffectEnd() {
    // Raised before the first wait, since SpecialGet reads it to avoid a second reaction and
    // JackpotStartProcess polls it before opening the bowl.
    IsWildGetEffectProcessing = true;
    co_await engine::WaitForSecondsRealtime(ReactionLead);
    // The reaction belongs to the stage still shown, not the one just reached. Stage 1 plays
    // "feedback2" and takes 1.0 + 1.14 s; stage 3 lies past the three lengths and goes straight
    // on.
    const auto shown = static_cast<std::size_t>(Bowl.BowEffectIndexLast);
    if (shown < ReactionSeconds.size()) {
        if (shown < BowEffectFeedbackName.size()) PlayBowl(BowEffectFeedbackName[shown], false);
        co_await engine::WaitForSecondsRealtime(ReactionSeconds[shown]);
    }
    // Compared before BowEffectSet brings the shown stage up to date; afterwards the rise could no
    // longer be told. Reading it after the waits lets wilds that landed meanwhile count.
    const bool rises = Bowl.BowEffectIndex != Bowl.BowEffectIndexLast;
    Bowl.BowEffectSet(true);
    if (rises) Report(ShownBowl, "the bowl rises to stage " + std::to_string(Bowl.BowEffectIndex));
    IsWildGetEffectProcessing = false;
}

void SlotMachineController_ZirudarAvidozaru::SpinStopUpdate() {
    // Sampled before the base update so the change from spinning to stopped can be seen. Only the
    // call in which the reels stop starts the wheels; later calls return below.
    const bool spinning = SpinEventDataN && SpinEventDataN->IsSpinning;
    SlotMachineController::SpinStopUpdate();
    if (!spinning || SpinEventDataN->IsSpinning || !wheelDue_) return;
    // The win display waits for the wheels.
    Grid().IsReelStopEffectComplete = false;
    // Set before the routine starts, so the holds see a wheeling spin from its first step.
    SpinEventDataN->IsWheeling = true;
    StartCoroutine(SpinStopProcess());
}

// Chooses the first wheel by feature mode. In a bowl mode the first value is a jackpot tier: with
// values 3 and 5, tier 3 goes to the jackpot wheel and 5 stays for a multiplier wheel after the
// award.
engine::Routine SlotMachineController_ZirudarAvidozaru::SpinStopProcess() {
    if (wheelValues_.empty()) co_return;
    const std::int32_t value = wheelValues_.front();
    wheelValues_.erase(wheelValues_.begin());
    if (Shared::OpensBowl(mode_)) {
        StartCoroutine(JackpotStartProcess(value));
    } else if (mode_ == Shared::BaseWheel || mode_ == Shared::FreeWheel) {
        // MultiplierWheel takes its value from the front itself, so the one removed above is put
        // back.
        wheelValues_.insert(wheelValues_.begin(), value);
        MultiplierWheel(mode_);
    } else {
        AppUtilities::Debugger::Warn("{0}: wheel feature mode {1} is not one of the panel's; the spin goes on", Machine,
                                     std::to_string(mode_));
        // With no values left, WheelEndProcess starts no wheel and goes on to the spin's end,
        // after any jackpot the reply listed.
        wheelValues_.clear();
        StartCoroutine(WheelEndProcess());
    }
}

void SlotMachineController_ZirudarAvidozaru::MultiplierWheel(std::int32_t type) {
    // Needs at least one value left and a type that is an index of WheelNames; both callers see to
    // it.
    const std::int32_t value = wheelValues_.front();
    wheelValues_.erase(wheelValues_.begin());
    // A later value replaces the factor and is not multiplied in: 3 and then 5 gives 5. A value of
    // 0 or less keeps the factor as it was.
    if (value > 0) WheelMultiplier = value;
    Report(ShownWheel, std::string("the ") + WheelNames[static_cast<std::size_t>(type)] + " spins");
    if (TipWheel_N) TipWheel_N->Spin(WheelDelay, type, value, FreeSpinsOfReply(Session().StoredSpin()));
}

// Opens the bowl, spins the jackpot wheel onto the tier, then puts the bowl back and empties it.
// The opening takes 4.5 + 0.5 + 0.5 + 1.5 + 1.2 = 8.2 s before the wheel is asked to spin.
engine::Routine SlotMachineController_ZirudarAvidozaru::JackpotStartProcess(std::int32_t tier) {
    co_await engine::WaitForSecondsRealtime(JackpotLead);
    while (IsWildGetEffectProcessing) co_await engine::WaitForSecondsRealtime(ReactionPoll);
    // Starts only after the reaction has ended, because that plays on the same skeleton and would
    // replace the opening with its own animation.
    PlayBowl(BowEffectOpenName1, false);
    PlaySound("WildTriggerJackpotAu");
    Report(ShownBowl, "the bowl opens at " + BowlText(Bowl));
    co_await engine::WaitForSecondsRealtime(OpeningSeconds[0]);
    PlaySound("BowFlyCenter");
    co_await engine::WaitForSecondsRealtime(OpeningSeconds[1]);
    // Lifted onto the tip layer where it stands, the bowl shows over the reels and the panel.
    engine::Transform* layer = TipContainer ? TipContainer->transform() : transform();
    if (Bowl.BowlEffect) Bowl.BowlEffect->transform()->SetParent(layer, true);
    Report(ShownBowl, "the bowl rises over the reels");
    co_await engine::WaitForSecondsRealtime(OpeningSeconds[2]);
    if (BowlEffectBak) {
        ShowPart(BowlEffectBak, true);
        BowlEffectBak->freeze = false;
        // Pose and track are cleared so nothing of an earlier opening shows in the first frame.
        BowlEffectBak->SetToSetupPose();
        BowlEffectBak->state().ClearTracks();
        BowlEffectBak->state().SetAnimation(0, BowEffectOpenName2, false);
    }
    co_await engine::WaitForSecondsRealtime(OpeningSeconds[3]);
    // Played on the same track, this takes over from the second animation, whose length was just
    // waited out.
    if (BowlEffectBak) BowlEffectBak->state().SetAnimation(0, BowEffectOpenName3, false);
    PlaySound("BowFlyWheel");
    Report(ShownBowl, "the bowl's light flies to the wheel");
    co_await engine::WaitForSecondsRealtime(OpeningSeconds[4]);
    Report(ShownWheel, "the jackpot wheel spins");
    if (TipWheel_N) TipWheel_N->Spin(WheelDelay, JackpotWheelType, tier, FreeSpinsOfReply(Session().StoredSpin()));
    // As long as WheelDelay, so the bowl is put back about when the wheel starts to turn.
    co_await engine::WaitForSecondsRealtime(JackpotWheelWait);
    ShowPart(BowlEffectBak, false);
    if (Bowl.BowlEffect) {
        if (BowlEffectRect) Bowl.BowlEffect->transform()->SetParent(BowlEffectRect.get(), true);
        Bowl.BowlEffect->SetToSetupPose();
    }
    // The count goes only here, after the opening has reported it; emptying earlier would make
    // that report read zero.
    Bowl.Reset();
    Report(ShownBowl, "the bowl settles back above the reels and empties");
}

// The event's numbers serve the report alone. WheelEndProcess starts even when they are missing or
// too few, since it is what releases the held spin.
SlotMachineController::EventResult SlotMachineController_ZirudarAvidozaru::OnWheelEnd(EventArg data) {
    const auto end = std::dynamic_pointer_cast<CommonEventData>(data);
    if (end && end->Args_Int && end->Args_Int->size() >= 2) {
        // A negative type turns into a huge unsigned number and fails the range test below.
        const auto type = static_cast<std::size_t>((*end->Args_Int)[0]);
        const std::int32_t value = (*end->Args_Int)[1];
        if (type < WheelNames.size()) {
            std::string text = std::string("the ") + WheelNames[type] + " stops on " + std::to_string(value);
            // On the jackpot wheel the value is a tier, so [2, 3] adds the name of tier 3; on the
            // others it is a factor, so [0, 5] reads "the base-game wheel stops on 5: way wins
            // x5".
            if (type == 2 && value >= 0 && value < Shared::Tiers)
                text += std::string(" (") + Shared::TierNames[static_cast<std::size_t>(value)] + ")";
            else if (value > 0)
                text += ": way wins x" + std::to_string(value);
            Report(ShownWheel, text);
        }
    }
    StartCoroutine(WheelEndProcess());
    return nullptr;
}

// Runs after every wheel stop and handles at most one jackpot a pass. It then either starts the
// next wheel, whose own stop leads back here, or finishes the spin.
engine::Routine SlotMachineController_ZirudarAvidozaru::WheelEndProcess() {
    if (!jackpots_.empty()) {
        const auto won = jackpots_.front();
        jackpots_.erase(jackpots_.begin());
        // An empty entry has already been taken off the list and pays nothing; the sequence goes
        // on without a pop-up.
        if (won && SpinEventDataN) {
            if (won->type >= 0 && won->type < Shared::Tiers)
                Report(ShownWheel, std::string(Shared::TierNames[static_cast<std::size_t>(won->type)]) +
                                       " jackpot pays " + Coins(won->value));
            // Raised before the award begins, so the wait below holds until the award is over and
            // the next wheel cannot start behind the pop-up.
            SpinEventDataN->IsGotJackpotResult = true;
            JackpotAward.Won(won);
        }
    }
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(Poll);
    while (TipWheel_N && TipWheel_N->InUse()) co_await engine::WaitForSecondsRealtime(Poll);
    if (!wheelValues_.empty()) {
        // Follow-up wheels go by the game played and not by mode_, which for a bowl opening is no
        // multiplier wheel.
        MultiplierWheel(SpinEventDataN && SpinEventDataN->IsFreeSpin ? Shared::FreeWheel : Shared::BaseWheel);
        co_return;
    }
    // Every hold is lifted before the dispatch: wheelDue_ feeds HoldsSpinEnd and IsWheeling, and
    // the grid's flag had kept the win display back. Dispatching first would meet a spin that
    // still counts as held.
    wheelDue_ = false;
    Recorded.SpinEndHeld(0);
    if (!SpinEventDataN) co_return;
    SpinEventDataN->IsWheeling = false;
    Grid().IsReelStopEffectComplete = true;
    SpinEndDispatch();
}

SlotMachineController::EventResult SlotMachineController_ZirudarAvidozaru::OnJackpotLayerClosed(EventArg) {
    // The award is closed before the pools are refreshed, because their broadcasts are held while
    // the jackpot flag is up.
    JackpotAward.Closed();
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

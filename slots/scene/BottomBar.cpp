// The bar's waking, its handler table and its bet half. The spin half is in BottomBarSpin.cpp, the video-bonus
// button in BottomBarVideo.cpp.

#include "slots/scene/BottomBar.h"

#include <algorithm>

#include "app/bus/BusHandlers.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetConfigEventData.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "app/text/UIExtension.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/effects/numbers/NumberStepWin.h"
#include "ui/widgets/ButtonEnable.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

using AppUtilities::Debugger;

namespace {

using Handler = Dispatcher::DispatchEventHandler;
using Method = BottomBar::EventResult (BottomBar::*)(BottomBar::EventResult);

// Registration and removal both walk this table, so a handler added here is also taken off when
// the bar is destroyed.
constexpr BusHandler<Method> kHandlers[] = {
    {UiEvents::BgPress, &BottomBar::OnBgPress},
    {UiEvents::BgDrag, &BottomBar::OnBgDrag},
    {UiEvents::BgRelease, &BottomBar::OnBgRelease},
    {UiEvents::BottomOpEnable, &BottomBar::OnBottomOpEnable},
    {SlotEvents::BetConfig, &BottomBar::OnBetConfig},
    {SlotEvents::BetSet, &BottomBar::OnBetSet},
    {NetEvents::Svr_ExpsLevelUp, &BottomBar::OnLevelUpSet},
    {"BigWinEffectNumberEnd", &BottomBar::OnWinSetToTar},
    {UiEvents::SpinStart, &BottomBar::OnSpinStart},
    {NetEvents::Svr_CommandRefused, &BottomBar::OnSpinRefused},
    {SlotEvents::SpinStopEnable, &BottomBar::OnSpinStopEnable},
    {SlotEvents::SpinStop, &BottomBar::OnSpinStopStart},
    {UiEvents::SpinEnd, &BottomBar::OnSpinEnd},
    {SlotEvents::SpinFreeAddEffect, &BottomBar::OnFreeSpinAddEffect},
    {SlotEvents::SpinFreeStartStartTip, &BottomBar::OnSpinFreeStartStartTip},
    {SlotEvents::SpinFreeStartEndTip, &BottomBar::OnSpinFreeStartEndTip},
    {SlotEvents::SpinFreeCountRefresh, &BottomBar::OnSpinFreeCountRefresh},
    {SlotEvents::SpinFreeEndBackToGame, &BottomBar::OnSpinFreeEndBackToGame},
    {SlotEvents::SpinReAddEffect, &BottomBar::OnReSpinAddEffect},
    {SlotEvents::SpinReStartStartTip, &BottomBar::OnSpinReStartStartTip},
    {SlotEvents::SpinReStartEndTip, &BottomBar::OnSpinReStartEndTip},
    {"SpinReCountRefresh", &BottomBar::OnSpinReCountRefresh},
    {SlotEvents::SpinReEndBackToGame, &BottomBar::OnSpinReEndBackToGame},
    {"SpinSuperStart", &BottomBar::OnSuperSpinStart},
    {"SpinSuperEnd", &BottomBar::OnSuperSpinEnd},
    {UiEvents::SpinAutoHold, &BottomBar::OnSpinAutoHold},
    {SlotEvents::SpinAuto, &BottomBar::OnSpinAutoEvent},
    {UiEvents::SpinAutoStop, &BottomBar::OnSpinAutoStop},
    {SlotEvents::Svr_BonusVideoEnable, &BottomBar::OnSvr_BonusVideoEnable},
    {SlotEvents::Svr_BonusVideo, &BottomBar::OnSvr_BonusVideo},
    {NetEvents::Svr_BonusVideoCollect, &BottomBar::OnSvr_BonusVideoCollect},
};

// The two events whose only answer is the total-bet colour, bound apart from the table (their handler is
// private).
constexpr const char* kBetEnoughEvents[] = {SlotEvents::BankruptEffectEnd, NetEvents::Svr_StoreBuySucess};

// The portrait bar's info button, on the reference screen.
constexpr engine::Vector2 kSlotInfoPos_V = {-361.0f, 199.0f};

// Interactable state of a control with its press and release feedback.
void Enable(engine::Button* button, bool enable) { ButtonEnable(button, enable); }

// Without a user model the guide counts as not running, and the bet buttons work.
bool InGuide() {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    return user != nullptr && user->NeedNewUserGuide;
}

// The traits of the open machine.
std::shared_ptr<const slotdef::MachineTraits> OpenMachine() {
    return slotdef::MachineTraits::Of(GamePlayControllers::GameRommCode);
}

// The open machine definition's bet per reel of each step, or null when it has none.
const std::vector<std::int32_t>* MachineBetItems() {
    const SlotMachineController* machine = LiveMachine();
    if (machine == nullptr || machine->Grid().CurSlotData == nullptr || machine->Grid().CurSlotData->BetData == nullptr)
        return nullptr;
    const auto& items = machine->Grid().CurSlotData->BetData->BetItem;
    return items.has_value() && !items->empty() ? &*items : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Life

engine::Transform* BottomBar::WinTarget::WinContainer() const {
    return bar_.WinContainer != nullptr ? bar_.WinContainer->transform() : nullptr;
}

void BottomBar::Awake() {
    Instance = this;
    Intial();
}

void BottomBar::Intial() {
    if (BottomBarType == TypeVertical && SlotInfoBtn != nullptr) {
        if (auto* rect = SlotInfoBtn->gameObject()->GetComponent<engine::RectTransform>()) {
            engine::Vector2 position = kSlotInfoPos_V;
            const float ratio = ConfigSceneModel::RatioScreenOriginal();
            // A ratio below 1 pushes the button further from the anchor: at 0.8, x becomes -361 /
            // 0.8 = -451.25. The test against 0 keeps the division valid.
            if (ratio < 1.0f && ratio > 0.0f) position.x /= ratio;
            rect->anchoredPosition = position;
        }
    }
    BetIntial();
    WinIntial();
    SpinIntial();
    if (SpinEffect != nullptr) SpinEffect->SetActive(false);
    // Comes after the three setups, so no event reaches a bar whose parts are not yet in their
    // starting state.
    RegisterHandlers(true);
    ServiceSlot<IWinCounterTarget>::Install(&winTarget_);
}

void BottomBar::Update() {
    SpinEffectUpdate();
    SpinHoldUpdate();
    BonusVideoEffectUpdate();
}

// Undoes what Intial installed. The bus and the service slot were given pointers to this bar, so
// both must let go before it is gone.
void BottomBar::OnDestroy() {
    RegisterHandlers(false);
    ServiceSlot<IWinCounterTarget>::Uninstall(&winTarget_);
    // A tween still running would go on moving the container's transform.
    if (BonusVideoContainer != nullptr) tween::TweenManager::Kill(BonusVideoContainer->transform());
    // Another bar may have taken Instance in its own Awake; that one must not be cleared.
    if (Instance.get() == this) Instance = nullptr;
}

// Removal has to name the same object and method as the registration did, which is why both
// directions share one function.
void BottomBar::RegisterHandlers(bool add) {
    RegisterBusHandlers(this, kHandlers, add);
    for (const char* name : kBetEnoughEvents) {
        if (add) {
            Dispatcher::Register(name, Handler(this, &BottomBar::OnBetEnough));
        } else {
            Dispatcher::Unregister(name, Handler(this, &BottomBar::OnBetEnough));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Bet

void BottomBar::BetIntial() {
    if (BtnBetMax != nullptr) BtnBetMax->gameObject()->SetActive(true);
    if (BtnBetMaxEffect != nullptr) BtnBetMaxEffect->SetActive(false);
}

// A missing table counts as no steps, so a result above 0 also tells callers that BetConfig can be
// read.
std::int32_t BottomBar::StepCount() const {
    return BetConfig != nullptr ? static_cast<std::int32_t>(BetConfig->bet_option.size()) : 0;
}

// Searches from the top for the highest step the player's level opens. With option levels 1, 5,
// 10, 20 and game level 12 the answer is 2. If no step qualifies it is 0, so the lowest step is
// always allowed; without a zone the level counts as 0.
std::int32_t BottomBar::LevelLimit() const {
    const auto& zone = ClientBase::JoinZoneResp_N;
    const std::int64_t level = zone != nullptr ? zone->game_level : 0;
    for (std::int32_t i = StepCount() - 1; i >= 0; --i) {
        const auto& option = BetConfig->bet_option[static_cast<std::size_t>(i)];
        if (option != nullptr && option->level <= level) return i;
    }
    return 0;
}

BottomBar::EventResult BottomBar::OnBetConfig(EventResult data) {
    const auto config = std::dynamic_pointer_cast<BetConfigEventData>(data);
    if (config == nullptr) {
        Debugger::Error("BottomBar: \"BetConfig\" without its bet table");
        return nullptr;
    }
    IsAllLine = config->IsAllLine;
    BetBase = config->BetBase;
    BetConfig = config->BetConfig;
    if (StepCount() == 0) Debugger::Error("BottomBar: the room has no bet options");
    // Needs the new BetConfig, so it must follow the assignments above.
    BetIndexLimit = LevelLimit();
    const std::int32_t steps = StepCount();
    const auto& record = ClientBase::SlotMachineData_N;
    const std::int32_t remembered = record != nullptr ? record->LastBetindex : -1;
    const std::int32_t fallback = BetConfig != nullptr ? BetConfig->default_bet : -1;
    // Takes the remembered step if the table has it, then the room's default, then 0. With 5
    // steps, a remembered 7 and a default of 2, the bar starts on 2. The level limit is not tested
    // here; BetRefresh lowers the step if needed.
    if (remembered >= 0 && remembered < steps) {
        BetIndex = remembered;
    } else if (fallback >= 0 && fallback < steps) {
        BetIndex = fallback;
    } else {
        BetIndex = 0;
    }
    BetLine = config->BetLineDefault;
    BetRefresh(false, 0, 0);
    return nullptr;
}

BottomBar::EventResult BottomBar::OnBetSet(EventResult data) {
    const auto bet = std::dynamic_pointer_cast<::BetEventData>(data);
    if (bet == nullptr) {
        Debugger::Error("BottomBar: \"BetSet\" without a bet");
        return nullptr;
    }
    // The step is taken as sent; BetRefresh checks it against the table. A nonzero BetSpecial
    // makes that refresh leave the level limit and the buttons alone.
    BetIndex = bet->BetIndex;
    BetLine = bet->Line;
    BetRefresh(false, 0, bet->BetSpecial);
    return nullptr;
}

// Only the limit moves here; step and buttons follow at the next BetRefresh. The zone's game_level
// must already hold the new level when this runs.
BottomBar::EventResult BottomBar::OnLevelUpSet(EventResult) {
    BetIndexLimit = LevelLimit();
    return nullptr;
}

BottomBar::EventResult BottomBar::OnBetEnough(EventResult) {
    BetEnoughRefresh();
    return nullptr;
}

// Changes nothing but the colour, so it can also run on its own when the chips change. Chips equal
// to the bet count as enough; without a zone the chips count as 0.
void BottomBar::BetEnoughRefresh() {
    if (BetTotalTex == nullptr || BetIndex < 0 || BetIndex >= StepCount()) return;
    const auto& option = BetConfig->bet_option[static_cast<std::size_t>(BetIndex)];
    const auto& zone = ClientBase::JoinZoneResp_N;
    const std::int64_t chips = zone != nullptr ? zone->chips : 0;
    const std::int64_t bet = option != nullptr ? option->bet : 0;
    BetTotalTex->color = chips < bet ? BetNotEnoughColor : BetEnoughColor;
}

// Call it after BetRefresh, which settles both BetIndex and IsBetMax. At the maximum it stays
// silent because BetMaxEffect plays its own sound. Steps beyond the sound list use the last one:
// with 4 sounds, step 6 plays index 3.
void BottomBar::PlayStepSound() {
    if (IsBetMax || BetIndex < 0 || BetAuList.empty()) return;
    const std::size_t index = std::min(static_cast<std::size_t>(BetIndex), BetAuList.size() - 1);
    AudioManager::PlayOnShoot(BetAuList[index]);
}

void BottomBar::BetSub() {
    if (InGuide()) return;
    // From step 0 this gives -1, which BetRefresh logs and brings back to 0.
    BetIndex -= 1;
    BetRefresh(false, -1, 0);
    PlayStepSound();
}

void BottomBar::BetAdd() {
    if (InGuide()) return;
    // The add button stays enabled at the limit while higher steps exist, so a press can land
    // here; it announces the limit instead of changing the bet.
    if (BetIndex == BetIndexLimit) {
        Dispatcher::Dispatch(SlotEvents::BetLevelLimit);
        return;
    }
    BetIndex += 1;
    BetRefresh(true, 1, 0);
    PlayStepSound();
}

void BottomBar::BetMax() {
    if (InGuide()) return;
    // Aims at the last step and lets BetRefresh lower it to the level limit: with 10 steps and a
    // limit of 6, 9 becomes 6. Without options this is -1, which BetRefresh logs and resets to 0.
    BetIndex = StepCount() - 1;
    BetRefresh(true, 1, 0);
}

// The single path by which a bet change takes hold: it settles the step, then the buttons, the
// texts and the colour, and last sends the bet out. `type` is -1 for a press down, 1 for a press
// up or to the maximum and 0 for a change that came by event. `IsEffect` allows the maximum effect
// to start.
void BottomBar::BetRefresh(bool IsEffect, std::int32_t type, std::int32_t betSpecial) {
    const std::int32_t steps = StepCount();
    if (steps == 0) {
        // Nothing to bet with: no step is read and no bet leaves the bar.
        if (BetIndex != 0) Debugger::Error("BottomBar: bet step {0} without bet options", BetIndex);
        BetIndex = 0;
        BetSubEnable(false);
        BetAddEnable(false);
        BetMaxEnable(false);
        return;
    }
    // Everything below indexes bet_option with BetIndex, so it has to be in range from here on.
    if (BetIndex < 0 || BetIndex > steps - 1) {
        Debugger::Error("BottomBar: bet step {0} outside the {1} bet options", BetIndex, steps);
        BetIndex = std::clamp(BetIndex, 0, steps - 1);
    }
    // A special bet keeps the buttons, the limit and IsBetMax as they were.
    if (betSpecial == 0) {
        if (BetIndex >= 1) {
            BetSubEnable(true);
        } else {
            BetIndex = 0;
            BetSubEnable(false);
        }
        // With 10 steps and a limit of 6: step 3 enables the button; step 9 drops to 6 and still
        // enables it, since 6 < 9, so that a press can report the limit. With a limit of 9 it is
        // disabled.
        if (BetIndex < BetIndexLimit) {
            BetAddEnable(true);
        } else {
            BetIndex = BetIndexLimit;
            BetAddEnable(BetIndexLimit < steps - 1);
        }
        // Cleared on each normal refresh and set again only when an upward press ends at the
        // limit, so stepping down brings the step sounds back.
        IsBetMax = false;
        if (BetIndex < BetIndexLimit) {
            BetMaxEnable(true);
        } else {
            BetMaxEnable(false);
            if (IsEffect) {
                IsBetMax = true;
                // An older run would hide the effect when its own wait ends, cutting the new one
                // short.
                if (betMaxEffect_.IsRunning()) StopCoroutine(betMaxEffect_);
                betMaxEffect_ = StartCoroutine(BetMaxEffect());
            }
        }
    }
    // Comes after the step is final, and may replace BetBase from the machine's definition.
    BetTexts();
    BetEnoughRefresh();

    const auto& option = BetConfig->bet_option[static_cast<std::size_t>(BetIndex)];
    auto bet = std::make_shared<::BetEventData>();
    bet->UserBetType = type;
    bet->BetSpecial = betSpecial;
    bet->BetIndex = BetIndex;
    if (betSpecial < 1) {
        bet->Bet = option != nullptr ? option->bet : 0;
    } else {
        // The special amount replaces the option's bet, and its text overwrites the total that
        // BetTexts has just written; the step index is still sent along.
        bet->Bet = betSpecial;
        ShowTotal(OpenMachine()->DecimalBet
                      ? UIExtension::BetNumberString(betSpecial, true, 1, "######")
                      : UIExtension::BetNumberString(betSpecial));
    }
    bet->Line = BetLine;
    ReportTotal();
    // Stored before the dispatch, so a listener that reads the bar already finds the new bet.
    BetEventData = bet;
    Dispatcher::Dispatch(UiEvents::Bet, bet);
    // OnBetConfig reads this back as the remembered step; without a record nothing is remembered.
    if (const auto& record = ClientBase::SlotMachineData_N) record->LastBetindex = BetIndex;
}

// Requires a loaded table and a BetIndex within it; BetRefresh ensures both before calling.
void BottomBar::BetTexts() {
    const auto& option = BetConfig->bet_option[static_cast<std::size_t>(BetIndex)];
    const std::int64_t bet = option != nullptr ? option->bet : 0;
    if (OpenMachine()->BetItems) {
        const std::vector<std::int32_t>* items = MachineBetItems();
        if (items == nullptr) return;
        // A list shorter than the bet options repeats its last entry: with 3 items, step 5 reads
        // index 2.
        BetBase = (*items)[static_cast<std::size_t>(
            std::min<std::int32_t>(BetIndex, static_cast<std::int32_t>(items->size()) - 1))];
        ShowTotal(UIExtension::BetNumberString(bet));
        if (BetDetailTex != nullptr) BetDetailTex->text = std::to_string(BetBase) + " x Bet Per Reel";
        return;
    }
    ShowTotal(UIExtension::BetNumberString(bet));
    if (BetDetailTex == nullptr) return;
    if (IsAllLine) {
        BetDetailTex->text = std::to_string(BetBase) + " x Bet Per Reel";
    } else {
        // A base of 1 shows the line count instead: base 1 with 25 lines reads "25 x Bet
        // Multiplier", base 50 reads "50 x Bet Multiplier".
        BetDetailTex->text = std::to_string(BetBase == 1 ? BetLine : BetBase) + " x Bet Multiplier";
    }
}

// The text is remembered even without a label, because ReportTotal works from totalBet_.
void BottomBar::ShowTotal(const std::string& text) {
    if (BetTotalTex != nullptr) BetTotalTex->text = text;
    totalBet_ = text;
}

// The screen hears the total once a refresh has settled it, and only when it changed.
void BottomBar::ReportTotal() {
    if (totalBet_ == shownBet_) return;
    shownBet_ = totalBet_;
    engine::ScreenListener::Get().Shown(ShownBet, shownBet_);
}

// Changes the base and its text only; no bet is sent. On a machine with BetItems the next BetTexts
// can overwrite it.
void BottomBar::SetBetBase(std::int32_t betBase) {
    BetBase = betBase;
    if (BetDetailTex != nullptr) BetDetailTex->text = std::to_string(betBase) + " x Bet Per Reel";
}

void BottomBar::BetSubEnable(bool IsEnable) { Enable(BtnBetSub, IsEnable); }
void BottomBar::BetAddEnable(bool IsEnable) { Enable(BtnBetAdd, IsEnable); }
void BottomBar::BetMaxEnable(bool IsEnable) { Enable(BtnBetMax, IsEnable); }
void BottomBar::SpinEnable(bool IsEnable) { Enable(BtnSpin, IsEnable); }
void BottomBar::TurboEnable(bool IsEnable) { Enable(SpinTurboBtn, IsEnable); }
void BottomBar::SlotInfoEnable(bool IsEnable) { Enable(SlotInfoBtn, IsEnable); }

engine::Routine BottomBar::BetMaxEffect() {
    if (BtnBetMaxEffect != nullptr) BtnBetMaxEffect->SetActive(true);
    AudioManager::PlayOnShoot(BetMaxAu);
    co_await engine::WaitForSecondsRealtime(BetMaxEffectSeconds);
    // Tested again because the object may have gone during the wait.
    if (BtnBetMaxEffect != nullptr) BtnBetMaxEffect->SetActive(false);
}

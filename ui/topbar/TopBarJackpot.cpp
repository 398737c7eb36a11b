// The top bar's timed progressive jackpot: the record from the room reply, the bet's multiplier and the
// qualification notice, the pool answers, the countdown and refresh, the broadcast, the win's start and the
// fold of the four-tier bar. The roll and the won panel are in TopBarJackpotRoll.cpp.
#include <cmath>
#include <string>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotInfoEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

namespace {

// The pool text of jackpot type 1 takes one of these two colours in JackpotNotice: the first while
// the bet qualifies, the second while it does not. Channels are written as n/255 because the
// engine colour wants 0 to 1.
constexpr engine::Color kEnabledValue{244.0f / 255.0f, 215.0f / 255.0f, 56.0f / 255.0f};
constexpr engine::Color kDisabledValue{207.0f / 255.0f, 41.0f / 255.0f, 42.0f / 255.0f};
// Multipliers closer than this are the same.
constexpr double kMultiplierChange = 0.01;
// One bubble lasts 0.35 s growing, 2.5 s standing and 0.3 s shrinking, about 3.15 s in all;
// PopInfo chains the three.
constexpr float kPopIn = 0.35f;
constexpr float kPopHold = 2.5f;
constexpr float kPopOut = 0.3f;
constexpr float kFoldSeconds = 0.3f;
constexpr float kFoldHiddenY = -50.0f;
constexpr float kFoldShownY = 10.0f;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Puts the bet, grouped and without decimals, where the first "{0}" stands. A format without that
// mark comes back unchanged, so a text that names no bet is allowed.
std::string WithMinimumBet(const char* format, std::int32_t minimumBet) {
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, NumberFormatter::Format(minimumBet, "N0"));
    return text;
}

std::string PoolText(double value) { return "$" + NumberFormatter::Format(value, "N0"); }

double FrameRate() { return static_cast<double>(engine::Application::targetFrameRate()); }

}  // namespace

// ---------------------------------------------------------------- room join

std::shared_ptr<IEventData> TopBar::OnGameRommJoinDone(const std::shared_ptr<IEventData>&) {
    const auto room = ClientBase::JoinRoomResp_N;
    // A reply without jackpot data leaves the present record as it is; the record is replaced at
    // the end, once all its fields are filled.
    if (room == nullptr || room->jackpot_info == nullptr) return nullptr;
    const auto& info = *room->jackpot_info;
    auto record = std::make_shared<JackpotInfoEventData>();
    // LeftTime is in milliseconds: RefreshJackPot takes the step in seconds times 1000 off it.
    record->LeftTime = static_cast<double>(info.left_time);
    record->Type = info.type;
    record->JackpotDetails = info.jackpot_details;
    record->BetInfos = info.bet_options;
    // Finds the lowest qualifying step, relying on the options being listed from low to high. With
    // multipliers 0, 0, 0.5, 1 the record gets index 2, that option's bet and 0.5. Empty entries
    // are passed over, and if nothing qualifies the three fields keep their defaults.
    for (std::size_t i = 0; i < info.bet_options.size(); ++i) {
        const auto& option = info.bet_options[i];
        if (option == nullptr || !(option->multiplier > 0.0)) continue;
        record->JackpotEnableMinIndex = static_cast<std::int32_t>(i);
        record->JackportEnableMinBet = option->bet;
        record->JackportEnableMinMultiplier = option->multiplier;
        break;
    }
    JackpotInfoEventData_N = record;
    return nullptr;
}

// ---------------------------------------------------------------- bet

std::shared_ptr<IEventData> TopBar::OnJackpotBet(const std::shared_ptr<IEventData>& data) {
    const auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot == nullptr || bet == nullptr) return nullptr;
    BetEventData_N = bet;
    // The roll exists for the types with several tiers. It is built on the first bet event, when
    // the record from the room reply is known to be there, since BuildRollPanel reads its Type
    // without a check.
    if (isfirstBet && (jackpot->Type == 2 || jackpot->Type == 3)) BuildRollPanel();

    const auto room = ClientBase::JoinRoomResp_N;
    const auto* options = room != nullptr && room->bet_config != nullptr ? &room->bet_config->bet_option : nullptr;
    // The index comes with the event, so it is checked against both ends of the list before it is
    // used; the signed test must come before the cast to size_t, which would turn -1 into a huge
    // number.
    if (options == nullptr || bet->BetIndex < 0 || static_cast<std::size_t>(bet->BetIndex) >= options->size() ||
        (*options)[static_cast<std::size_t>(bet->BetIndex)] == nullptr) {
        Debugger::Warn("TopBar OnJackpotBet : bet step " + std::to_string(bet->BetIndex) +
                       " is not in the room's bet configuration");
        isfirstBet = false;
        isfirstcheck = false;
        return nullptr;
    }
    Bet = (*options)[static_cast<std::size_t>(bet->BetIndex)]->bet;

    // Repeated events for the same step stop here, so they send no request and pop no bubble.
    if (bet->BetIndex != BetIndex) {
        BetIndex = bet->BetIndex;
        if (jackpot->BetInfos) {
            const auto& infos = *jackpot->BetInfos;
            // Takes the first jackpot entry whose bet is not below the current one, so the entries
            // must rise. With entries at 100, 500 and 1000, a bet of 300 lands on the 500 entry,
            // index 1, and qualifies if that entry's multiplier is above 0.
            for (std::size_t i = 0; i < infos.size(); ++i) {
                if (infos[i] == nullptr || infos[i]->bet < Bet) continue;
                jackpot->JackportBetIndex = static_cast<std::int32_t>(i);
                jackpot->IsBetAvaiable = infos[i]->multiplier > 0.0;
                break;
            }
        }
        const auto& infos = jackpot->BetInfos;
        const bool onEntry = infos && jackpot->JackportBetIndex >= 0 &&
                             static_cast<std::size_t>(jackpot->JackportBetIndex) < infos->size() &&
                             (*infos)[static_cast<std::size_t>(jackpot->JackportBetIndex)] != nullptr;
        // A bet that does not qualify still shows pools, scaled by the lowest qualifying
        // multiplier, so the player sees what the smallest sufficient bet would play for.
        const double m = jackpot->IsBetAvaiable && onEntry
                             ? (*infos)[static_cast<std::size_t>(jackpot->JackportBetIndex)]->multiplier
                             : jackpot->JackportEnableMinMultiplier;
        // The old multiplier is kept before it is overwritten, because Rescale needs both to
        // convert the pools already on screen.
        const double m0 = ValidMultiplier;
        ValidMultiplier = m;

        if (isfirstBet) {
            isChangeBet = true;
            // The first request asks for at least the lowest qualifying bet: with a bet of 50 and
            // a minimum of 200 it asks for 200. The flag set above makes its answer appear at once
            // instead of counting up.
            RequestPools(std::max(Bet, jackpot->JackportEnableMinBet));
        } else if (std::abs(m0 - m) > kMultiplierChange) {
            // Pools on screen are converted locally, so the texts follow the new bet without
            // waiting for the server. Differences up to 0.01 are taken as no change.
            const auto rescaled = Pools.Rescale(m0, m);
            if (!rescaled.Rewritten.empty()) WriteJackpotTexts();
            if (rescaled.NeedsAnswer) {
                // Pools shown at a multiplier of 0 hold nothing to scale from: the next answer is shown as it is.
                isChangeBet = true;
                RequestPools(Bet);
            }
        }

        const bool qualifies = jackpot->IsBetAvaiable;
        // The notice appears for the first bet and afterwards when qualification flips; moving
        // between two qualifying bets stays silent. JackpotNotice stores the new state in
        // lastabled for the next comparison.
        if (isfirstcheck || qualifies != lastabled) JackpotNotice(qualifies);
    }
    isfirstBet = false;
    isfirstcheck = false;
    return nullptr;
}

// Expects a record to be present; OnJackpotBet has checked that before it calls. Type 1 changes
// sign, text and colour, types 2 and 3 use masks and a bubble of their own.
void TopBar::JackpotNotice(bool qualifies) {
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot->Type == 1) {
        if (JackpotSign != nullptr) {
            JackpotSign->sprite = qualifies ? EnableJackpotSprite : DisableJackpotSprite;
            JackpotSign->SetNativeSize();
        }
        if (InfoText != nullptr)
            InfoText->text =
                qualifies ? std::string(enableInfo) : WithMinimumBet(disableInfo, jackpot->JackportEnableMinBet);
        if (JackpotValue != nullptr) JackpotValue->color = qualifies ? kEnabledValue : kDisabledValue;
        // Entering the room with a bet that already qualifies shows no bubble; each other call for
        // this type does.
        if (!(isfirstcheck && qualifies)) PopInfo(InfoPanel);
    } else if (jackpot->Type == 2 || jackpot->Type == 3) {
        const bool four = jackpot->Type == 3;
        for (const auto& mask : four ? MaskFour : MaskThree) SetActive(mask, !qualifies);
        engine::GameObject* bubble = four ? InfoPanelFour.get() : InfoPanelThree.get();
        engine::Text* text = four ? InfoTextFour.get() : InfoTextThree.get();
        if (qualifies) {
            if (bubble != nullptr) {
                // The running pop is stopped before the bubble is hidden, so the animation of an
                // earlier warning does not carry on once the bet qualifies.
                tween::TweenManager::Kill(bubble->transform());
                bubble->SetActive(false);
            }
        } else {
            if (text != nullptr) text->text = WithMinimumBet(disableInfoMul, jackpot->JackportEnableMinBet);
            PopInfo(bubble);
        }
    }
    lastabled = qualifies;
}

// Restarts from scale 0 on each call: the old tween is killed first, otherwise its shrink could
// hide the bubble in the middle of the new showing. The callbacks hold references and test them,
// because the bubble may be gone by the time they run.
void TopBar::PopInfo(engine::GameObject* bubble) {
    if (bubble == nullptr) return;
    engine::Transform* panel = bubble->transform();
    tween::TweenManager::Kill(panel);
    bubble->SetActive(true);
    panel->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Ref<engine::GameObject> shown = bubble;
    tween::ScaleTo(panel, 1.0f, kPopIn)->SetEase(tween::Ease::OutBack).SetUpdate(true).OnComplete([shown] {
        if (shown == nullptr) return;
        engine::Ref<engine::GameObject> hidden = shown;
        tween::ScaleTo(shown->transform(), 0.0f, kPopOut)
            ->SetEase(tween::Ease::InBack)
            .SetDelay(kPopHold)
            .SetUpdate(true)
            .OnComplete([hidden] {
                if (hidden != nullptr) hidden->SetActive(false);
            });
    });
}

// ---------------------------------------------------------------- pools

void TopBar::RequestPools(std::int32_t bet) {
    ClientBase* client = ClientGameSlot::Instance.get();
    if (client == nullptr) return;
    const ITopBarMachine& machine = ServiceSlot<ITopBarMachine>::Get();
    client->General_Jackpot(machine.GameRommId(), machine.GameRommCode(), JackpotSource, bet);
}

std::shared_ptr<IEventData> TopBar::OnGeneralGetJackPot(const std::shared_ptr<IEventData>& data) {
    const auto answer = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    // An answer that arrives after HideJackpotInfo has dropped the record is ignored, so it cannot
    // bring the display back.
    if (JackpotInfoEventData_N == nullptr || answer == nullptr || !answer->JackpotList) return nullptr;
    std::vector<double> values;
    values.reserve(answer->JackpotList->size());
    for (const std::int64_t value : *answer->JackpotList)
        values.push_back(ValidMultiplier * static_cast<double>(value));
    // Two ways to take an answer. With no pools yet, or after isChangeBet was set (first bet,
    // pools that could not be rescaled, a broadcast), the values are shown at once and the display
    // is switched on. Otherwise they become new targets that UpdateJackPot counts towards over the
    // refresh interval.
    if (!Pools.HasLists() || isChangeBet) {
        Pools.Jump(values, values.size());
        isChangeBet = false;
        ShowJackpotDisplay(true);
        WriteJackpotTexts();
        return nullptr;
    }
    if (!Pools.Retarget(values, timeRefreshJackPot, FrameRate()).empty()) WriteJackpotTexts();
    return nullptr;
}

void TopBar::ShowJackpotDisplay(bool shown) {
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot == nullptr) return;
    switch (jackpot->Type) {
    case 3: SetActive(JackportBarFour, shown); break;
    case 2: SetActive(JackportBarThree, shown); break;
    case 1:
        // Type 1 shares its place with BuyBar, so the two are switched in opposite directions;
        // BuyBtn goes with the jackpot.
        SetActive(BuyBar, !shown);
        SetActive(JackpotBar, shown);
        SetActive(BuyBtn, shown);
        break;
    default: break;
    }
}

void TopBar::WriteJackpotTexts() {
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot == nullptr || !Pools.HasLists()) return;
    if (jackpot->Type == 1) {
        if (JackpotValue != nullptr && Pools.Count() > 0) JackpotValue->text = PoolText(Pools.Shown(0));
        return;
    }
    const auto& texts = jackpot->Type == 3 ? JackpotValuesFour : JackpotValuesThree;
    // Stops at the shorter of the two lists, so an answer with fewer pools than text fields leaves
    // the remaining fields untouched.
    for (std::size_t i = 0; i < texts.size() && i < Pools.Count(); ++i) {
        if (texts[i] != nullptr) texts[i]->text = PoolText(Pools.Shown(i));
    }
}

void TopBar::UpdateJackPot() {
    if (JackpotInfoEventData_N == nullptr || !Pools.HasLists()) return;
    // Advances by the fixed time step, so the counting speed is right when this runs once per
    // fixed update. RefreshJackPot rests on the same condition.
    Pools.Advance(engine::Time::fixedDeltaTime(), FrameRate());
    WriteJackpotTexts();
}

// ---------------------------------------------------------------- time and refresh

void TopBar::RefreshJackPot() {
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot == nullptr) return;
    const float step = engine::Time::fixedDeltaTime();
    if (jackpot->LeftTime > 0.0) {
        // A fixed step of 0.02 s takes 20 ms off the remaining time.
        jackpot->LeftTime -= static_cast<double>(step) * 1000.0;
        if (Pools.RefreshDue(step, timeRefreshJackPot)) RequestPools(Bet);
        return;
    }
    if (jackpot->IsTimeGone) return;
    // States from 10 up belong to a win in progress. Then the expiry is just noted in IsTimeGone,
    // and DestoryGetItem or the next OnSpin does the hiding, so the won panel is not cut off.
    if (JackpotRollState < 10) {
        HideJackpotInfo();
    } else {
        jackpot->IsTimeGone = true;
    }
}

void TopBar::HideJackpotInfo() {
    if (jackPanel != nullptr) {
        engine::Ref<engine::GameObject> panel = jackPanel;
        tween::TweenManager::Kill(panel->transform());
        tween::LocalMoveXTo(panel->transform(), 800.0f, 0.55f)->OnComplete([panel] {
            if (panel != nullptr) engine::Object::Destroy(panel.get());
        });
    }
    // Returns the machine to the centre, undoing the shift BuildRollPanel gave it to make room for
    // the roll.
    if (engine::Transform* root = ServiceSlot<ITopBarMachine>::Get().MachineRoot())
        tween::LocalMoveXTo(root, 0.0f, 0.35f);
    ShowJackpotDisplay(false);
    // The record goes last, because ShowJackpotDisplay reads its Type to know which bar to switch.
    // From here on the handlers that test the record do nothing.
    JackpotInfoEventData_N = nullptr;
}

// ---------------------------------------------------------------- broadcast and win

std::shared_ptr<IEventData> TopBar::OnJackpotBroadcastMessage(const std::shared_ptr<IEventData>& data) {
    if (JackpotInfoEventData_N == nullptr) return nullptr;
    // Somebody's win changes the pools, so the next answer must jump to the new values rather than
    // count to them. This holds for any winner; the message itself is kept just for the player's
    // own win.
    isChangeBet = true;
    RequestPools(Bet);
    const auto broadcast = std::dynamic_pointer_cast<JackpotBroadcastEventData>(data);
    const auto user = UserModel::Instance();
    if (broadcast != nullptr && user != nullptr && user->UserID && std::to_string(broadcast->UserID) == *user->UserID)
        JackpotBroadcast_N = broadcast;
    return nullptr;
}

std::shared_ptr<IEventData> TopBar::OnSvr_JackpotBonusCollect(const std::shared_ptr<IEventData>& data) {
    const auto bonus = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    if (JackpotInfoEventData_N == nullptr || bonus == nullptr) return nullptr;
    // The coin change is held back here and dispatched by DestoryGetItem, so the balance does not
    // move before the won panel has closed.
    JackpotChipsUpdateEventData = bonus->Svr_ChipsUpdateEventData_N;
    if (gameObject()->activeInHierarchy()) StartCoroutine(DelayShowGetJackpotPanel());
    return nullptr;
}

// Raised when a win on the roll arrives and lowered by DestoryGetItem. Both ends are needed: a
// path that raises it must lead to the won panel's closing.
void TopBar::SetHoldMachine(bool hold) {
    if (const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData()) spin->IsGotJackpotResult = hold;
}

// ---------------------------------------------------------------- fold of the four-tier bar

void TopBar::OnTogglePanelFour() {
    if (JackportBarFour == nullptr) return;
    engine::Transform* bar = JackportBarFour->transform();
    // A tap while the bar is still moving ends that move and starts no new one.
    if (tween::TweenManager::ActiveCount(bar) > 0) {
        tween::TweenManager::Kill(bar, true);
        return;
    }
    // The flag tells where the next tap leads: true sends the bar to -50, false to 10. It flips
    // when the move has finished, so the arrow below still reads the same value and turns to 180
    // degrees for the hidden position.
    tween::LocalMoveYTo(bar, isHidePanelFour ? kFoldHiddenY : kFoldShownY, kFoldSeconds)
        ->SetUpdate(true)
        .OnComplete([this] { isHidePanelFour = !isHidePanelFour; });
    if (ArrowFour != nullptr)
        tween::LocalRotateTo(ArrowFour->transform(), {0.0f, 0.0f, isHidePanelFour ? 180.0f : 0.0f}, kFoldSeconds)
            ->SetUpdate(true);
}

// The roll of the tier pictures beside the reels (jackpot types 2 and 3) and the won panel.
//
// JackpotRollState, stepped once a frame on game time (a step is speed x frame delta, never above ReelZeroOffect):
//   0        none, until "Spin"
//   1, 2     rolling at the machine's reel speed less 500 ("Spin" sets 1, "SpinEnd" makes it 2); in state 2 the next
//            wrap snaps the items to their rest places, state 3
//   3        the first item slows down to -130 (ReelStopAudio), state 4
//   4        it bounces back up to -100, state 5 (at rest until "Spin")
//   10       a win arrived (the machine held); rolling like 1 until "SpinEnd" makes it 11
//   11       rolling at ReelJackpotSpeedY; after 1.8 s the first wrap that finds the won tier's picture at a y in
//            [ReelZeroOffect, 2 x ReelZeroOffect) makes that item the winner, state 12
//   12       the winner moves down to -30 (GetJackpotAudio), state 13
//   13       it moves up to 0, pulses, and the won panel routine starts, state 14
//   15       the won panel shows, until "Spin"
// Each wrap moves the lowest item (at PosYBottom or below) to the top and the next one becomes the lowest; the
// others keep PosYDelta spacing from the item that moves. A win whose tier has no picture on the roll (or that
// came without the player's own broadcast) stops the roll where it is after the 1.8 s and shows the won panel.
#include <algorithm>
#include <numeric>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotInfoEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/services/ServiceSlot.h"
#include "net/NetEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/TopBar.h"

namespace {

// A reel speed of 3000 rolls the pictures at 2500. A reel speed of 500 or less leaves nothing
// above 0, and the roll then takes ReelGetJackpotSpeedY.
constexpr float kRollSlowerBy = 500.0f;
constexpr float kResultAfter = 1.8f;
constexpr float kSettleSeconds = 1.5f;
constexpr float kSinglePanelDelay = 0.5f;
constexpr float kPanelIn = 0.4f;
constexpr float kPanelOut = 0.3f;
// How long the amount stands before the panel shrinks: 1 s when the count ran to its end, 0.5 s
// when the player tapped to skip it.
constexpr float kHoldAfterCount = 1.0f;
constexpr float kHoldAfterTap = 0.5f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.35f;
const engine::Vector3 kPanelAt{490.0f, 0.0f, 0.0f};
constexpr float kMachineAsideX = -110.0f;

void Play(audio::AudioSource* source) {
    if (source != nullptr) source->Play();
}

// Accepts a null parent, so lookups can be chained: a missing picture makes the title and the
// counter null too, and the callers test just the end of the chain.
engine::Transform* Child(engine::Transform* parent, const char* name) {
    return parent != nullptr ? parent->Find(name) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the roll panel

void TopBar::BuildRollPanel() {
    // Does nothing when the panel already stands, so the order of the tiers stays fixed for as
    // long as the panel lives. The record must be present, as its Type is read next.
    if (jackPanel != nullptr || JackportPanel == nullptr || JackportRollItem == nullptr) return;
    const std::size_t n = JackpotInfoEventData_N->Type == 3 ? 4 : 3;
    engine::GameObject* panel = engine::GameObject::Instantiate(JackportPanel.get());
    panel->SetActive(true);
    if (MiddleContainer != nullptr) {
        panel->transform()->SetParent(MiddleContainer, false);
        panel->transform()->SetAsLastSibling();
    }
    panel->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->transform()->SetLocalPosition(kPanelAt);
    jackPanel = panel;
    if (engine::Transform* root = ServiceSlot<ITopBarMachine>::Get().MachineRoot())
        root->SetLocalPosition({kMachineAsideX, 0.0f, 0.0f});

    // rdmRollsIndex maps a roll item to its tier. It starts as 0 to n - 1 and is shuffled by
    // swaps, so each tier appears exactly once; the win search in state 11 depends on that.
    rdmRollsIndex.resize(n);
    std::iota(rdmRollsIndex.begin(), rdmRollsIndex.end(), 0);
    static engine::RandomSource order("top bar jackpot roll order");
    // Goes from the last item down and swaps each with one at or below it. The upper bound i + 1
    // lets an item stay where it is, which a fair shuffle needs.
    for (std::size_t i = n - 1; i > 0; --i) {
        const auto j = static_cast<std::size_t>(order.Range(0, static_cast<int>(i) + 1));
        std::swap(rdmRollsIndex[i], rdmRollsIndex[j]);
    }
    engine::Transform* mask = Child(panel->transform(), "mask");
    jackpotRolls.clear();
    JackpotRollImages.clear();
    rollOrder_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject* item = engine::GameObject::Instantiate(JackportRollItem.get());
        item->SetActive(true);
        item->transform()->SetParent(mask != nullptr ? mask : panel->transform(), false);
        item->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Item i rests at PosYBottom + PosYDelta x (i + 1), so the lowest one stands one spacing
        // above the wrap line, and the next wrap happens after a full spacing of travel.
        item->transform()->SetLocalPosition(
            {0.0f, static_cast<float>(PosYBottom + PosYDelta * static_cast<int>(i + 1)), 0.0f});
        engine::Transform* picture = Child(item->transform(), "Image");
        auto* image = picture != nullptr ? picture->gameObject()->GetComponent<engine::Image>() : nullptr;
        const auto tier = static_cast<std::size_t>(rdmRollsIndex[i]);
        if (image != nullptr && tier < JackportRollSprites.size()) {
            image->sprite = JackportRollSprites[tier];
            image->SetNativeSize();
        }
        // Both lists grow on each pass, even when the picture is missing, so one index serves
        // items, images and tiers alike.
        jackpotRolls.emplace_back(item);
        JackpotRollImages.emplace_back(image);
        // rollOrder_ lists the items from lowest to highest. The wraps rotate this list;
        // jackpotRolls and rdmRollsIndex keep their order.
        rollOrder_.push_back(i);
    }
}

// Takes an item index, not a place in rollOrder_; callers that know a place go through rollOrder_
// first. A missing item reads as 0.
float TopBar::RollY(std::size_t item) const {
    return item < jackpotRolls.size() && jackpotRolls[item] != nullptr
               ? jackpotRolls[item]->transform()->localPosition().y
               : 0.0f;
}

void TopBar::MoveRoll(std::size_t moving, float y) {
    // `moving` is a place in the order; the others keep their spacing from it.
    for (std::size_t k = 0; k < rollOrder_.size(); ++k) {
        engine::GameObject* item = jackpotRolls[rollOrder_[k]].get();
        if (item == nullptr) continue;
        // Each height is derived from the one moving item instead of being stepped on its own, so
        // rounding cannot pull the pictures apart. With moving = 1 and y = 0, place 0 goes to
        // -PosYDelta and place 2 to +PosYDelta.
        const float at = y + (static_cast<float>(k) - static_cast<float>(moving)) * static_cast<float>(PosYDelta);
        item->transform()->SetLocalPosition({0.0f, at, 0.0f});
    }
}

// ---------------------------------------------------------------- spin and spin end

std::shared_ptr<IEventData> TopBar::OnSpin(const std::shared_ptr<IEventData>&) {
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot == nullptr || jackPanel == nullptr) return nullptr;
    // The time ran out during a win, so RefreshJackPot left the hiding to this point.
    if (jackpot->IsTimeGone) {
        HideJackpotInfo();
    } else {
        ShowRollEffects(false, false);
        for (const auto& item : jackpotRolls) {
            if (item == nullptr) continue;
            // The winner's pulse loops without end, so it has to be killed here; the scale is then
            // set back because the pulse can stop at any size up to 1.2.
            tween::TweenManager::Kill(item->transform(), true);
            item->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    JackpotRollState = 1;
    return nullptr;
}

std::shared_ptr<IEventData> TopBar::OnSpinEnd(const std::shared_ptr<IEventData>&) {
    if (JackpotInfoEventData_N == nullptr || jackPanel == nullptr) return nullptr;
    if (JackpotRollState == 10) {
        JackpotRollState = 11;
        // The 1.8 s count from the end of the spin, not from the arrival of the win.
        delayRollResult = 0.0f;
        Play(ReelAudio);
        if (JackpotPanelEffect != nullptr) JackpotPanelEffect->SetActive(true);
        auto bottom = std::make_shared<BottomOpEventData>();
        // The bottom controls stay off from here until DestoryGetItem turns them on again.
        bottom->IsEnable = false;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, bottom);
    } else if (JackpotRollState == 1) {
        // The other states pass through unchanged: a roll at rest in state 5 is not started by a
        // spin's end.
        JackpotRollState = 2;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the roll, each frame

void TopBar::UpdateJackPotRollItem() {
    if (jackPanel == nullptr || rollOrder_.empty()) return;
    const float delta = engine::Time::deltaTime();
    // The cap keeps a slow frame from throwing the roll too far. With a ReelZeroOffect of 60, a
    // speed of 2500 moves 50 in a frame of 0.02 s, but in one of 0.05 s it moves 60 instead of
    // 125. At a wrap the lowest item is therefore less than ReelZeroOffect past the line. Negative
    // speeds count as 0.
    const auto stepAt = [&](float speed) { return std::min(std::max(speed, 0.0f) * delta, ReelZeroOffect); };
    const ITopBarMachine::RollSpeeds speeds = ServiceSlot<ITopBarMachine>::Get().MachineRollSpeeds();
    const std::size_t n = rollOrder_.size();
    const float bottom = static_cast<float>(PosYBottom);
    const float spacing = static_cast<float>(PosYDelta);

    switch (JackpotRollState) {
    case 1:
    case 2:
    case 10:
    case 11: {
        float speed = JackpotRollState == 11 ? ReelJackpotSpeedY : speeds.ReelSpeedY - kRollSlowerBy;
        // A machine that reports no reel speed still turns the roll, so that a win is never held forever.
        if (!(speed > 0.0f)) speed = ReelGetJackpotSpeedY;
        if (JackpotRollState == 11) delayRollResult += delta;
        spinYOffset = stepAt(speed);
        // The lowest item leads and MoveRoll places the others from it. Unless it has reached the
        // wrap line, the frame ends with the next test.
        MoveRoll(0, RollY(rollOrder_[0]) - spinYOffset);
        if (RollY(rollOrder_[0]) > bottom) break;
        jackpotRolls[rollOrder_[0]]->transform()->SetLocalPosition(
            {0.0f, bottom + spacing * static_cast<float>(n), 0.0f});
        // Order 0, 1, 2, 3 becomes 1, 2, 3, 0: the item just lifted to the top is now last, and
        // place 0 is again the lowest, as MoveRoll expects.
        std::rotate(rollOrder_.begin(), rollOrder_.begin() + 1, rollOrder_.end());
        if (JackpotRollState == 2) {
            // The last place is left out because the wrap has just put that item on its exact rest
            // height. The others still carry the overshoot of this frame and are set straight
            // here.
            for (std::size_t k = 0; k + 1 < n; ++k)
                jackpotRolls[rollOrder_[k]]->transform()->SetLocalPosition(
                    {0.0f, bottom + spacing * static_cast<float>(k + 1), 0.0f});
            JackpotRollState = 3;
        } else if (JackpotRollState == 11 && delayRollResult > kResultAfter) {
            // Without the player's own broadcast the tier is -1, which no item has, so the search
            // below fails and the win takes the path without a winning picture.
            const std::int32_t tier = JackpotBroadcast_N != nullptr ? JackpotBroadcast_N->Type : -1;
            const bool onRoll = std::find(rdmRollsIndex.begin(), rdmRollsIndex.end(), tier) != rdmRollsIndex.end();
            if (!onRoll) {
                // State 14 matches no case, so the roll stands still and the routine is started
                // just once.
                JackpotRollState = 14;
                StartCoroutine(ShowGetJackpotPanel());
                break;
            }
            // After the wrap the winning tier must be a little above the centre, with a
            // ReelZeroOffect of 60 at a height from 60 to below 120, so that state 12 can bring it
            // down to its place. If it is elsewhere the roll goes on and the next wrap tests
            // again.
            for (std::size_t item = 0; item < n; ++item) {
                const float y = RollY(item);
                if (rdmRollsIndex[item] == tier && y >= ReelZeroOffect && y < 2.0f * ReelZeroOffect) {
                    rollIndex = static_cast<std::int32_t>(item);
                    JackpotRollState = 12;
                    break;
                }
            }
        }
        break;
    }
    case 3: {
        // Half a ReelZeroOffect below the rest height: -100 - 30 = -130. State 4 then lifts the
        // roll by that 30, which gives the small bounce of a stopping reel.
        const float rest = bottom + spacing - ReelZeroOffect / 2.0f;
        const float y = RollY(rollOrder_[0]) - stepAt(speeds.SpeedDown);
        if (y <= rest) {
            // Played in the frame that changes the state, so it sounds once per stop.
            Play(ReelStopAudio);
            MoveRoll(0, rest);
            JackpotRollState = 4;
        } else {
            MoveRoll(0, y);
        }
        break;
    }
    case 4: {
        const float rest = bottom + spacing;
        const float y = RollY(rollOrder_[0]) + stepAt(speeds.SpeedBack);
        if (y >= rest) {
            // Sets the exact height instead of the stepped one, so the overshoot of the last frame
            // does not remain in the resting position.
            MoveRoll(0, rest);
            JackpotRollState = 5;
        } else {
            MoveRoll(0, y);
        }
        break;
    }
    case 12:
    case 13: {
        // rollIndex names an item, whereas MoveRoll wants a place in the order, which the wraps
        // have rotated; hence the search. A result of n means not found, and the roll is then left
        // alone.
        const auto winner = static_cast<std::size_t>(rollIndex);
        const std::size_t place =
            static_cast<std::size_t>(std::find(rollOrder_.begin(), rollOrder_.end(), winner) - rollOrder_.begin());
        if (place >= n) break;
        const float step = stepAt(ReelGetJackpotSpeedY);
        if (JackpotRollState == 12) {
            // With a ReelZeroOffect of 60 the winner sinks to -30, past the centre, before state
            // 13 raises it to exactly 0.
            const float rest = -ReelZeroOffect / 2.0f;
            const float y = RollY(winner) - step;
            if (y <= rest) {
                Play(GetJackpotAudio);
                MoveRoll(place, rest);
                JackpotRollState = 13;
            } else {
                MoveRoll(place, y);
            }
            break;
        }
        const float y = RollY(winner) + step;
        if (y < 0.0f) {
            MoveRoll(place, y);
            break;
        }
        MoveRoll(place, 0.0f);
        // The routine waits 1.5 s before it shows anything, and that is the time in which the
        // pulse started below is seen.
        StartCoroutine(ShowGetJackpotPanel());
        engine::Transform* item = jackpotRolls[winner]->transform();
        // Drawn last, the winner covers its neighbours when the pulse enlarges it. This changes
        // the drawing order alone; places are kept in rollOrder_.
        item->SetAsLastSibling();
        tween::ScaleTo(item, kPulseScale, kPulseSeconds)->SetLoops(-1, tween::LoopType::Yoyo).SetUpdate(true);
        if (winner < JackpotRollEffect.size() && JackpotRollEffect[winner] != nullptr)
            JackpotRollEffect[winner]->SetActive(true);
        // Leaving state 13 in the same frame prevents a second panel routine. State 15 follows
        // from that routine after its wait, so it is not overwritten here.
        JackpotRollState = 14;
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- the won panel

engine::Routine TopBar::DelayShowGetJackpotPanel() {
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot == nullptr) co_return;
    if (jackpot->Type == 2 || jackpot->Type == 3) {
        // For a roll the win is just announced: state 10 keeps the pictures turning and the
        // machine is held until the roll has found its winner. The panel is started from
        // UpdateJackPotRollItem.
        JackpotRollState = 10;
        SetHoldMachine(true);
        co_return;
    }
    // Type 1 has no roll, so the panel follows after a short pause, without holding the machine.
    co_await engine::WaitForSecondsRealtime(kSinglePanelDelay);
    StartCoroutine(ShowGetJackpotPanel());
}

engine::Routine TopBar::ShowGetJackpotPanel() {
    const auto jackpot = JackpotInfoEventData_N;
    if (jackpot == nullptr) co_return;
    const bool single = jackpot->Type == 1;
    if (!single) {
        co_await engine::WaitForSecondsRealtime(kSettleSeconds);
        JackpotRollState = 15;
    }
    engine::GameObject* source = single ? JackportGetItemSingle.get() : JackportGetItem.get();
    // One won panel at a time: while one is standing a further call ends here. The test comes
    // after the wait, since another panel may have appeared during it.
    if (source == nullptr || jackportGetItem != nullptr) co_return;
    engine::GameObject* panel = engine::GameObject::Instantiate(source);
    panel->SetActive(true);
    if (FrontContainer != nullptr) panel->transform()->SetParent(FrontContainer, false);
    panel->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    jackportGetItem = panel;
    closingGetItem_ = false;
    if (auto* button = panel->GetComponent<engine::Button>()) {
        // The listener keeps references instead of plain pointers and tests the bar before use, as
        // a click can come when the bar is already gone.
        engine::Ref<TopBar> bar = this;
        engine::Ref<engine::GameObject> self = panel;
        button->onClick.AddListener([bar, self] {
            if (bar != nullptr) bar->OnEffectClick(self.get());
        });
    }
    engine::Transform* picture = Child(panel->transform(), "Image");
    // May be null when the panel has no such child; CloseGetItem then removes the panel at once
    // instead of shrinking the picture.
    jackportTransform = picture;
    if (picture != nullptr) {
        picture->SetLocalScale({0.0f, 0.0f, 0.0f});
        tween::ScaleTo(picture, 1.0f, kPanelIn)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    const std::int32_t tier = JackpotBroadcast_N != nullptr ? JackpotBroadcast_N->Type : -1;
    engine::Transform* title = Child(picture, "Image");
    // With tier -1, or a tier beyond the list, the title keeps the picture it came with.
    if (!single && tier >= 0 && static_cast<std::size_t>(tier) < JackportGetSprites.size() && title != nullptr) {
        if (auto* image = title->gameObject()->GetComponent<engine::Image>()) {
            image->sprite = JackportGetSprites[static_cast<std::size_t>(tier)];
            image->SetNativeSize();
        }
    }
    // The art's fire of the won tier burns behind the title.
    if (!single && tier >= 0 && static_cast<std::size_t>(tier) < JackportGetEffect.size() && title != nullptr &&
        JackportGetEffect[static_cast<std::size_t>(tier)] != nullptr) {
        engine::GameObject* fire = engine::GameObject::Instantiate(JackportGetEffect[static_cast<std::size_t>(tier)]);
        // Made a child of the picture, so it grows and shrinks with it, and placed at the title's
        // own position; as first child it is drawn behind the title.
        fire->transform()->SetParent(picture, false);
        fire->transform()->SetAsFirstSibling();
        fire->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        fire->transform()->SetLocalPosition(title->localPosition());
        fire->SetActive(true);
    }
    // The amount: the player's own broadcast, or the coin change when that broadcast has not come.
    wonAmount_ = JackpotBroadcast_N != nullptr ? JackpotBroadcast_N->Jackpot
                 : JackpotChipsUpdateEventData != nullptr && JackpotChipsUpdateEventData->UpdateChipsResp_N != nullptr
                     ? JackpotChipsUpdateEventData->UpdateChipsResp_N->changeChips
                     : 0;
    engine::Transform* counterAt = Child(picture, "Text");
    NumberStep* counter = nullptr;
    if (counterAt != nullptr) {
        counter = counterAt->gameObject()->GetComponent<NumberStep>();
        // A panel whose text has no counter gets one added, and its text field is filled in if
        // empty, so either kind of template works.
        if (counter == nullptr) counter = counterAt->gameObject()->AddComponent<NumberStep>();
        if (counter->CurText == nullptr) counter->CurText = counterAt->gameObject()->GetComponent<engine::Text>();
    }
    numberStep = counter;
    // With no counter there is no end of counting to wait for, so the closing is scheduled
    // directly.
    if (counter == nullptr) {
        CloseGetItem(kHoldAfterCount);
        co_return;
    }
    // The count begins at 0 and runs to wonAmount_; when it gets there the callback schedules the
    // closing.
    counter->SetToTar(0);
    counter->TarNumber = wonAmount_;
    engine::Ref<TopBar> bar = this;
    counter->SetTared([bar] {
        // A tap may have begun the closing already; the flag keeps the callback from starting it
        // again with the longer hold.
        if (bar != nullptr && !bar->closingGetItem_) bar->CloseGetItem(kHoldAfterCount);
    });
}

void TopBar::OnEffectClick(engine::GameObject* go) {
    // Clicks from another panel, or during the closing, are dropped.
    if (go == nullptr || go != jackportGetItem.get() || closingGetItem_) return;
    // A tap during the count jumps to the full amount and shortens the hold. Once the amount is
    // reached a tap does nothing, as the callback takes care of closing.
    if (numberStep != nullptr && numberStep->CurNumber != wonAmount_) {
        numberStep->SetToTar(wonAmount_);
        CloseGetItem(kHoldAfterTap);
    }
}

void TopBar::CloseGetItem(float hold) {
    // Raised before anything else, so that later taps and the counter's callback find the closing
    // under way. ShowGetJackpotPanel lowers it for the next panel.
    closingGetItem_ = true;
    if (jackportTransform == nullptr) {
        DestoryGetItem();
        return;
    }
    engine::Transform* picture = jackportTransform.get();
    // Stops the growing of a picture tapped early, which would otherwise work against the
    // shrinking.
    tween::TweenManager::Kill(picture);
    engine::Ref<TopBar> bar = this;
    tween::ScaleTo(picture, 0.0f, kPanelOut)
        ->SetEase(tween::Ease::InBack)
        .SetDelay(hold)
        .SetUpdate(true)
        .OnComplete([bar] {
            if (bar != nullptr) bar->DestoryGetItem();
        });
}

void TopBar::DestoryGetItem() {
    // A second call finds the panel gone and ends here, so the hold, the controls and the coin
    // change are each handled once per panel.
    if (jackportGetItem == nullptr) return;
    engine::Object::Destroy(jackportGetItem.get());
    jackportGetItem = nullptr;
    jackportTransform = nullptr;
    numberStep = nullptr;
    const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData();
    // During free spins the bottom controls stay off, because the spins go on without the player.
    if (spin == nullptr || !spin->IsFreeSpin) {
        auto bottom = std::make_shared<BottomOpEventData>();
        bottom->IsEnable = true;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, bottom);
    }
    SetHoldMachine(false);
    // Carries out the expiry that RefreshJackPot put off while the win was shown.
    if (JackpotInfoEventData_N != nullptr && JackpotInfoEventData_N->IsTimeGone) HideJackpotInfo();
    if (JackpotChipsUpdateEventData != nullptr) {
        // Now the coin change held since OnSvr_JackpotBonusCollect goes out to its listeners; it
        // is cleared afterwards so the next panel does not send it again.
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, JackpotChipsUpdateEventData);
        JackpotChipsUpdateEventData = nullptr;
    }
}

/*
 * Runs a card-picking round in which the server decides each value and the end. Show lays the
 * cards face down and locked, then sends an opening request through OnPick(0); its reply unlocks
 * the cards and restores those already picked. After that each click sends one card index, and
 * OnSvrPick turns up the card the reply names and takes over its tallies. IsPicking allows one
 * request at a time, and SelectIndex tells an opening reply (-1) from a pick. A reply with finish
 * above 0 leads to OnPickEnd, which lights the winning cards and, after a delay, reports the
 * result through EndEvent.
 */
#include "machines/classic/TipFreeSpinStartStart_Zidorizovirizavi.h"

#include <algorithm>
#include <optional>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/MachineSession.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"

namespace {

// Gives null for an index past the end, so the optional lists may be shorter than the card list.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? static_cast<T*>(list[i]) : nullptr;
}

// The place of a value in the face sprites: 0 to 5 for the tallied values, 6 for 21; none for any other.
std::optional<std::size_t> FaceOf(std::int32_t value) {
    const auto& values = TipFreeSpinStartStart_Zidorizovirizavi::Values;
    const auto found = std::find(values.begin(), values.end(), value);
    if (found != values.end()) return static_cast<std::size_t>(found - values.begin());
    // The wild value has no tally, so its face comes right after those of the tallied values.
    if (value == TipFreeSpinStartStart_Zidorizovirizavi::WildValue) return values.size();
    return std::nullopt;
}

}  // namespace

void TipFreeSpinStartStart_Zidorizovirizavi::Awake() {
    ServiceSlot<IMachineScreen>::Install(this);
    // A bundle that sets no lists names the cards "Card0" to "Card19" under the pop-up.
    if (PickBtns.empty()) {
        for (int i = 0; i < CardCount; ++i) {
            engine::Transform* card = transform()->Find(CardName + std::to_string(i));
            // Stops at the first gap, so that a list index is always the card's own number; the
            // server is sent that number.
            if (card == nullptr) break;
            // The four lists grow together even where a component is absent, which keeps index i
            // on the same card in each.
            PickBtns.push_back(card->GetComponent<engine::Button>());
            PickButton_Presss.push_back(card->GetComponent<Button_Press>());
            PickButton_Releases.push_back(card->GetComponent<Button_Release>());
            PickBreathScales.push_back(card->GetComponent<BreathScale>());
        }
    }
    if (!bgRect) bgRect = GetComponent<engine::RectTransform>();
}

void TipFreeSpinStartStart_Zidorizovirizavi::Start() {
    SelectIndex = -1;
    for (std::size_t i = 0; i < PickBtns.size(); ++i) {
        if (engine::Button* button = PickBtns[i]) {
            // Buttons pass their index plus 1, since 0 is kept for the opening request. Card4
            // calls OnPick(5), which sends 4.
            button->onClick.AddListener([this, i] { OnPick(static_cast<std::int32_t>(i) + 1); });
        }
    }
}

// Covers a dialog that is switched off before its round has ended.
void TipFreeSpinStartStart_Zidorizovirizavi::OnDisable() { ReportClosed(); }

// The reported_ flag pairs each Shown from Show with one Closed, though both the normal end and
// OnDisable come through here.
void TipFreeSpinStartStart_Zidorizovirizavi::ReportClosed() {
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
}

void TipFreeSpinStartStart_Zidorizovirizavi::OnDestroy() {
    ServiceSlot<IMachineScreen>::Uninstall(this);
}

// Tells whether a face belongs to the winning set. The rules reduce finish to a kind k counted
// from 1, so k = 3 lights cards showing Values[2]; a wild is lit whatever the kind, and a k out of
// range lights nothing else.
bool TipFreeSpinStartStart_Zidorizovirizavi::IsLit(std::int32_t value, std::int32_t finish) {
    if (value == WildValue) return true;
    const std::int32_t k = slotdef::Rules_Zidorizovirizavi::FreeSpinType(finish);
    return k >= 1 && k <= static_cast<std::int32_t>(Values.size()) && Values[static_cast<std::size_t>(k - 1)] == value;
}

void TipFreeSpinStartStart_Zidorizovirizavi::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    TypeStatistic.clear();
    for (const auto value : Values) TypeStatistic[value] = 0;
    TypeStatisticIcons = {{5, TypeStatisticIcon_5},   {7, TypeStatisticIcon_7},   {10, TypeStatisticIcon_10},
                          {11, TypeStatisticIcon_11}, {15, TypeStatisticIcon_15}, {20, TypeStatisticIcon_20}};
    if (bgRect != nullptr) {
        engine::Transform* panel = bgRect->transform();
        panel->SetLocalScale(engine::Vector3::zero());
        // A scaling left from an earlier show must not run against the new one.
        tween::TweenManager::Kill(panel);
        tween::ScaleTo(panel, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    for (std::size_t i = 0; i < PickBtns.size(); ++i) {
        // Locked until the opening reply comes, as it isn't known yet which cards are already up.
        FaceDown(i, false);
        if (engine::Button* button = PickBtns[i]) button->transform()->SetLocalScale(engine::Vector3::one());
        if (engine::Image* image = PickBtns[i] != nullptr ? PickBtns[i]->image() : nullptr) {
            // Takes back the grey, breathing and frames that SetLit may have left from an earlier
            // round.
            image->color = engine::Color::white();
        }
        if (BreathScale* breath = At(PickBreathScales, i)) breath->IsEnable = false;
        if (engine::RectTransform* frame = At(PickFrames, i)) frame->gameObject()->SetActive(false);
    }
    RefreshIcons();
    // Stays false until the player picks a card; the opening request doesn't count as play.
    inPlay_ = false;
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt,
                                        "pick cards until three show one value");
    SelectIndex = -1;
    // Comes last, so that the reply meets cards and tallies that are already reset.
    OnPick(0);
}

MachineSession& TipFreeSpinStartStart_Zidorizovirizavi::Seat() const {
    return machine_.Seat(*this);
}

void TipFreeSpinStartStart_Zidorizovirizavi::OnPick(std::int32_t inId) {
    // A finished round takes no more picks. The opening request is exempt, because CardResp_N may
    // still hold the finished reply of an earlier round.
    if (inId > 0 && CardResp_N != nullptr && CardResp_N->finish > 0) return;
    if (IsPicking) return;
    // Gives -1 for the opening request, which is also the index sent, and OnSvrPick chooses its
    // branch by it.
    SelectIndex = inId - 1;
    if (ClientGameSlot* server = Seat().Server())
        server->SendFeature(slotdef::Rules_Zidorizovirizavi::CardPick, {inId - 1});
    IsPicking = true;
    if (inId > 0) inPlay_ = true;
}

std::vector<MachineRegistry::FeatureReply> TipFreeSpinStartStart_Zidorizovirizavi::FeatureReplies() {
    return {{FeatureCommand, MachineFeatureReplies::Kept<ProtoMessage::CardResp>(FeatureCommand, CardResp_N)}};
}

// Applies the reply kept in CardResp_N. After a pick one card is turned; after the opening request
// the whole table is rebuilt.
void TipFreeSpinStartStart_Zidorizovirizavi::OnSvrPick() {
    // Released before the null check, so that an empty answer doesn't block the next pick.
    IsPicking = false;
    if (CardResp_N == nullptr) return;
    const ProtoMessage::CardResp& reply = *CardResp_N;
    if (SelectIndex != -1) {
        if (!reply.select.empty()) {
            // The newest pick is the last in select, and random holds the values by card index.
            // With select {4, 9} and random[9] = 15, the card at index 9 turns up and is announced
            // as card 10.
            const std::int32_t index = reply.select.back();
            if (index >= 0 && index < static_cast<std::int32_t>(reply.random.size())) {
                const std::int32_t value = reply.random[static_cast<std::size_t>(index)];
                TurnFaceUp(static_cast<std::size_t>(index), value);
                engine::ScreenListener::Get().Shown(
                    TipFreeSpinStartStart::ShownAt,
                    "card " + std::to_string(index + 1) + " shows " + std::to_string(value));
            } else {
                engine::Debug::LogWarning("card reply: picked card " + std::to_string(index) + " has no value");
            }
        }
        TakeTallies(reply);
        if (AudioManager::IsSoundOn()) AudioManager::PlayOnShoot(SelectCardAu, 1.0f);
    } else {
        // All cards are opened first and TurnFaceUp then locks the picked ones again: with select
        // {2, 7}, 18 cards remain to choose from.
        for (std::size_t i = 0; i < PickBtns.size(); ++i) FaceDown(i, true);
        if (reply.random.size() == static_cast<std::size_t>(CardCount) && !reply.select.empty()) {
            for (const auto index : reply.select) {
                if (index < 0 || index >= CardCount) {
                    engine::Debug::LogWarning("card reply: picked card " + std::to_string(index) + " is no card");
                    continue;
                }
                TurnFaceUp(static_cast<std::size_t>(index), reply.random[static_cast<std::size_t>(index)]);
            }
            TakeTallies(reply);
            engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt,
                                                std::to_string(reply.select.size()) + " cards are up already");
        } else if (reply.random.size() != static_cast<std::size_t>(CardCount)) {
            engine::Debug::LogWarning("card reply: " + std::to_string(reply.random.size()) + " card values, not 20");
        }
        // The looping sound starts only while the round is open; OnPickEnd stops it.
        if (AudioManager::IsSoundOn() && reply.finish < 1 && AS != nullptr) {
            AS->clip = SelectBgAu;
            AS->loop = true;
            AS->Play();
        }
    }
    // Checked for both branches, so a round that was already finished on opening goes straight to
    // its end.
    if (reply.finish > 0) OnPickEnd();
}

// Locks the table, marks the winning cards and starts the delayed close.
void TipFreeSpinStartStart_Zidorizovirizavi::OnPickEnd() {
    const ProtoMessage::CardResp* reply = CardResp_N.get();
    if (reply != nullptr) {
        const std::int32_t k = slotdef::Rules_Zidorizovirizavi::FreeSpinType(reply->finish);
        if (k >= 1 && k <= static_cast<std::int32_t>(Values.size())) {
            engine::ScreenListener::Get().Shown(
                TipFreeSpinStartStart::ShownAt,
                "three " + std::to_string(Values[static_cast<std::size_t>(k - 1)]) + "s" +
                    (slotdef::Rules_Zidorizovirizavi::IsWildFinish(reply->finish) ? " and a 21" : ""));
        }
    }
    for (std::size_t i = 0; i < PickBtns.size(); ++i) {
        SetCardOpen(i, false);
        if (engine::Button* button = PickBtns[i]) button->transform()->SetLocalScale(engine::Vector3::one());
        bool lit = false;
        if (reply != nullptr) {
            const auto index = static_cast<std::int32_t>(i);
            // The reply can hold values for cards nobody turned, so a matching value alone isn't
            // enough: an unpicked card is greyed even if it would fit.
            const bool picked = std::find(reply->select.begin(), reply->select.end(), index) != reply->select.end();
            lit = picked && i < reply->random.size() && IsLit(reply->random[i], reply->finish);
        }
        SetLit(i, lit);
    }
    // An inactive object can't run a coroutine, so the closing routine is started only on an
    // active one.
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnPickEndProcess());
    if (AudioManager::IsSoundOn()) AudioManager::PlayOnShoot(SelectEndAu, 1.0f);
    if (AS != nullptr) AS->Stop();
}

engine::Routine TipFreeSpinStartStart_Zidorizovirizavi::OnPickEndProcess() {
    co_await engine::WaitForSecondsRealtime(CloseDelaySeconds);
    // Stores finish itself and not the kind from 1 to 6, because the rules also read from it
    // whether a wild took part.
    if (SpinEventData_N != nullptr && CardResp_N != nullptr) SpinEventData_N->FreeSpinType = CardResp_N->finish;
    inPlay_ = false;
    // Play is over and the closing reported before the event goes out, so listeners find the
    // dialog already finished.
    ReportClosed();
    Dispatcher::Dispatch(EndEvent, SpinEventData_N);
    ShowEnd();
}

// Only stops the opening tween; the listener is told by ReportClosed.
void TipFreeSpinStartStart_Zidorizovirizavi::ShowEnd() {
    if (bgRect != nullptr) tween::TweenManager::Kill(bgRect->transform());
}

// The button and its press and release parts must agree, or a locked card could still react to a
// touch.
void TipFreeSpinStartStart_Zidorizovirizavi::SetCardOpen(std::size_t i, bool open) {
    if (engine::Button* button = At(PickBtns, i)) button->interactable = open;
    if (Button_Press* press = At(PickButton_Presss, i)) press->IsEnable = open;
    if (Button_Release* release = At(PickButton_Releases, i)) release->IsEnable = open;
}

// Shows the back; open decides whether the card can be picked, false while Show waits for the
// server and true once the opening reply is in.
void TipFreeSpinStartStart_Zidorizovirizavi::FaceDown(std::size_t i, bool open) {
    engine::Button* button = At(PickBtns, i);
    if (engine::Image* image = button != nullptr ? button->image() : nullptr) image->sprite = TypeSpriteBack;
    SetCardOpen(i, open);
}

void TipFreeSpinStartStart_Zidorizovirizavi::TurnFaceUp(std::size_t i, std::int32_t value) {
    engine::Button* button = At(PickBtns, i);
    if (button == nullptr) return;
    const auto face = FaceOf(value);
    if (face && *face < TypeSprite.size()) {
        if (engine::Image* image = button->image()) image->sprite = TypeSprite[*face];
    } else {
        engine::Debug::LogWarning("card reply: card value " + std::to_string(value) + " has no face");
    }
    // Reached for a value without a face too, so a card the server counts as picked can't be
    // picked again.
    SetCardOpen(i, false);
}

void TipFreeSpinStartStart_Zidorizovirizavi::TakeTallies(const ProtoMessage::CardResp& reply) {
    for (std::size_t k = 0; k < Values.size(); ++k) {
        // Tallies are replaced, not added, so a repeated reply changes nothing. A count of {1, 0,
        // 2} gives the first three values 1, 0 and 2 and the others 0.
        TypeStatistic[Values[k]] = k < reply.count.size() ? reply.count[k] : 0;
    }
    RefreshIcons();
}

void TipFreeSpinStartStart_Zidorizovirizavi::RefreshIcons() {
    for (auto& [value, icons] : TypeStatisticIcons) {
        const std::int32_t tally = TypeStatistic[value];
        for (std::size_t n = 0; n < icons.size(); ++n) {
            // Icons fill from the front: a tally of 2 shows entries 0 and 1 and hides the rest.
            if (engine::RectTransform* icon = icons[n])
                icon->gameObject()->SetActive(static_cast<std::int32_t>(n) < tally);
        }
    }
}

// Sets tint, breathing and frame together; an unlit card is darkened evenly but stays opaque.
void TipFreeSpinStartStart_Zidorizovirizavi::SetLit(std::size_t i, bool lit) {
    engine::Button* button = At(PickBtns, i);
    if (engine::Image* image = button != nullptr ? button->image() : nullptr) {
        image->color = lit ? engine::Color::white() : engine::Color{GreyLevel, GreyLevel, GreyLevel, 1.0f};
    }
    if (BreathScale* breath = At(PickBreathScales, i)) breath->IsEnable = lit;
    if (engine::RectTransform* frame = At(PickFrames, i)) frame->gameObject()->SetActive(lit);
}

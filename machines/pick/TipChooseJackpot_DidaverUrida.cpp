/*
 * Runs the jackpot pick as a loop of one request and one answer. Show rebuilds the board from the
 * spin record, OnOk sends a tapped item's position and shuts picking, and OnSelectReply turns that
 * item over and opens picking again. SelectedIndex ties them together: it counts the tiers already
 * revealed, and so is also the place in JackpotResultTypes of the next one. Without a record the
 * sequence has length 0 and OnOk ignores taps.
 */
#include "machines/pick/TipChooseJackpot_DidaverUrida.h"

#include <algorithm>
#include <cctype>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/pick/DidaveruridaJackpotSelectItem.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "slotdef/pick/Rules_Didaverurida.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioManager.h"

void TipChooseJackpot_DidaverUrida::Awake() {
    machine_.TakeRows(*this, {{ReplyEvent, &TipChooseJackpot_DidaverUrida::OnSelectReply}});
}

void TipChooseJackpot_DidaverUrida::OnDestroy() {
    machine_.DropRows(this);
    ShowEnd();
}

std::int32_t TipChooseJackpot_DidaverUrida::SequenceLength() const {
    // The conditional builds a temporary optional, so types is a copy kept alive by the const
    // reference, not a view of the record.
    const auto& types = SpinEventData_N ? SpinEventData_N->JackpotResultTypes : std::nullopt;
    return types ? static_cast<std::int32_t>(types->size()) : 0;
}

DidaveruridaJackpotSelectItem* TipChooseJackpot_DidaverUrida::ItemAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= JackpotSelectItems.size()) return nullptr;
    return JackpotSelectItems[static_cast<std::size_t>(index)].get();
}

void TipChooseJackpot_DidaverUrida::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    IsEnableSelect = true;
    awaited_.reset();
    shownOpen_ = true;
    // Read only while the list is empty, since later showings may find the items moved from their
    // resting places. An empty slot adds 0 to keep heights and items at matching positions.
    if (BtnsPosY.empty()) {
        for (const auto& item : JackpotSelectItems) BtnsPosY.push_back(item ? item->transform()->localPosition().y : 0.0f);
    }
    for (std::size_t i = 0; i < JackpotSelectItems.size(); ++i) {
        if (auto* item = JackpotSelectItems[i].get()) {
            item->Init(static_cast<std::int32_t>(i), i < BtnsPosY.size() ? BtnsPosY[i] : 0.0f);
        }
    }
    SelectedIndex = 0;
    const auto& types = spinEventData ? spinEventData->JackpotResultTypes : std::nullopt;
    const auto& picked = spinEventData ? spinEventData->JackpotResultSelected : std::nullopt;
    if (types && picked) {
        // picked holds item positions and types the tiers, paired by k. With types {3, 1, 0} and
        // picked {4, 2}, item 4 shows 3, item 2 shows 1, and SelectedIndex ends at 2, so the next
        // pick reveals 0.
        for (std::size_t k = 0; k < picked->size() && k < types->size(); ++k) {
            auto* item = ItemAt((*picked)[k]);
            if (item == nullptr) {
                AppUtilities::Debugger::Warn("Didaverurida: a restored pick names item {0}, which is not there",
                                             static_cast<std::int64_t>((*picked)[k]));
            } else {
                item->Selected((*types)[k]);
            }
            // Advances for a missing item too, or the next pick would repeat a tier that was
            // already used up.
            ++SelectedIndex;
        }
    }
    if (bgRect) {
        engine::Transform* panel = bgRect->transform();
        panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::TweenManager::Kill(panel);
        tween::ScaleTo(panel, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    Report(std::to_string(SequenceLength() - SelectedIndex) + " of " + std::to_string(SequenceLength()) +
           " picks to make");
}

void TipChooseJackpot_DidaverUrida::Report(const std::string& text) const {
    engine::ScreenListener::Get().Shown(JackpotPickPopup::ShownAt, text);
}

void TipChooseJackpot_DidaverUrida::OnOk(std::int32_t index) {
    const auto* item = ItemAt(index);
    if (!IsEnableSelect || !HasPicksLeft() || item == nullptr || item->IsSelected()) return;
    // Without a connection nothing goes out and picking stays off until the lost-connection flow takes over.
    if (ClientGameSlot* server = machine_.Seat(*this).Server())
        server->SendFeature(slotdef::Rules_Didaverurida::JackpotSelect, {index});
    SelectedIndex_Current = index;
    awaited_ = index;
    IsEnableSelect = false;
}

std::shared_ptr<IEventData> TipChooseJackpot_DidaverUrida::OnSelectReply(std::shared_ptr<IEventData> data) {
    const auto reply = std::dynamic_pointer_cast<JackpotSelectEventData>(data);
    // A refused reply leaves awaited_ and the closed picking as they are, so the answer still due
    // can finish the pick.
    if (!JackpotPickPopup::AnswersPick(reply.get(), awaited_, "TipChooseJackpot_DidaverUrida")) return nullptr;
    // Cleared before the item is looked up, which is why its position is also kept in
    // SelectedIndex_Current.
    awaited_.reset();
    std::string answer = reply && reply->JackpotSelectResult_N ? *reply->JackpotSelectResult_N : "";
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& types = SpinEventData_N ? SpinEventData_N->JackpotResultTypes : std::nullopt;
    if (answer == "ok" && types && !types->empty()) {
        auto* pending = ItemAt(SelectedIndex_Current);
        if (pending != nullptr && !pending->IsSelected() && HasPicksLeft()) {
            // The tier depends on how many were revealed, not on the item tapped: with types {2,
            // 0}, the first item turned shows 2 wherever it lies. HasPicksLeft above keeps the
            // index below the list's size.
            const std::int32_t tier = (*types)[static_cast<std::size_t>(SelectedIndex)];
            pending->Select(tier);
            ++SelectedIndex;
            Report("item " + std::to_string(SelectedIndex_Current + 1) + " shows " + TipJackpotGot::TierName(tier));
        }
        if (SelectedIndex >= SequenceLength()) {
            const std::int32_t prize = types->back();
            for (const auto& item : JackpotSelectItems) {
                if (item) item->Jump(prize);
            }
        }
        if (TypeSelectAu) {
            AudioManager::PlayOnShoot(TypeSelectAu);
        } else {
            AudioManager::PlayOnShoot("btn");
        }
    }
    // Reopened whatever the answer said, so a declined pick can be tried again; after the last
    // tier HasPicksLeft is what stops OnOk.
    IsEnableSelect = true;
    return nullptr;
}

void TipChooseJackpot_DidaverUrida::ShowEnd() {
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
    // Closed once for each showing (the pop-up's destruction ends a showing still open).
    if (shownOpen_) engine::ScreenListener::Get().Closed(JackpotPickPopup::ShownAt);
    shownOpen_ = false;
}

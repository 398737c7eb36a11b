#include "tools/lumora/FeaturePlayer.h"

#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/classic/TipFreeSpinStartStart_Zidorizovirizavi.h"
#include "machines/classic/TipFreeSpinStartStart_ridur88.h"
#include "machines/freespin/SlotMachineController_Zuvudederive.h"
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/hold/TipReSpinAddCound_66.h"
#include "machines/intrusion/SlotMachineController_Divididari.h"
#include "machines/intrusion/SlotMachineController_Zuvazidozud.h"
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"
#include "machines/kit/JackpotPickPopup.h"
#include "machines/pick/DidaveruridaJackpotSelectItem.h"
#include "machines/pick/TipChooseJackpot_DidaverUrida.h"
#include "machines/pick/TipFreeSpinStartStart_DidaverUrida.h"
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Rules_Ridazizu.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/SymbolController.h"
#include "slots/scene/TipFreeSpinStartStart.h"
#include "tools/lumora/Transcript.h"

namespace {

bool Shown(const engine::RectTransform* part) { return part != nullptr && part->gameObject()->activeInHierarchy(); }

bool Usable(const engine::Button* button) {
    return button != nullptr && button->IsInteractable() && button->gameObject()->activeInHierarchy();
}

}  // namespace

FeaturePlayer::FeaturePlayer(Transcript& transcript, std::uint64_t seed, int lookFrames, bool takesPrizes)
    : transcript_(transcript), random_(seed), lookFrames_(lookFrames < 1 ? 1 : lookFrames), takesPrizes_(takesPrizes) {}

std::size_t FeaturePlayer::Draw(std::size_t count) {
    return static_cast<std::size_t>(random_() % static_cast<std::uint64_t>(count));
}

bool FeaturePlayer::Looked() {
    if (++frames_ < lookFrames_) return false;
    frames_ = 0;
    return true;
}

bool FeaturePlayer::AnswerBoxPick() {
    for (TipFreeSpinStartStart_Zoredi* tip : engine::FindObjectsOfType<TipFreeSpinStartStart_Zoredi>()) {
        if (tip == nullptr || !tip->gameObject()->activeInHierarchy()) continue;
        if (!tip->IsSpecial()) {
            // The plain tip of resumed free spins: its OK.
            engine::Button* ok = nullptr;
            for (engine::Button* button : tip->gameObject()->GetComponentsInChildren<engine::Button>())
                if (Usable(button)) ok = button;
            if (ok == nullptr || !Looked()) return true;
            transcript_.Line("the player taps OK on the free-spin start pop-up");
            ok->Press();
            return true;
        }
        // The boxes take no press while the server's answer or its reveal is on its way.
        if (!tip->BoxesOpen()) {
            frames_ = 0;
            return true;
        }
        if (!Looked()) return true;
        const auto box = static_cast<std::int32_t>(Draw(2)) + 1;
        transcript_.Line("the player opens box " + std::to_string(box));
        engine::Button* button = box == 1 ? tip->BoxBtn1.get() : tip->BoxBtn2.get();
        if (Usable(button)) {
            button->Press();
        } else {
            tip->OnBoxSelect(box);
        }
        return true;
    }
    return false;
}

bool FeaturePlayer::AnswerDozoduzaPick() {
    for (TipFreeSpinStartMid_Dozoduza* pick : engine::FindObjectsOfType<TipFreeSpinStartMid_Dozoduza>()) {
        if (pick == nullptr || !pick->gameObject()->activeInHierarchy()) continue;
        // The pick takes no tap while taps are locked, nor once its picks are made.
        if (!pick->IsEnableSelect || pick->RemainingCount < 1) {
            frames_ = 0;
            return true;
        }
        std::vector<std::size_t> closed;
        for (std::size_t i = 0; i < pick->DozoduzaFreeSpinSelectItems.size(); ++i) {
            const auto* box = pick->DozoduzaFreeSpinSelectItems[i].get();
            if (box != nullptr && box->IsCanSelect && Usable(box->SelectBtn.get())) closed.push_back(i);
        }
        if (closed.empty() || !Looked()) return true;
        const std::size_t box = closed[Draw(closed.size())];
        transcript_.Line("the player opens box " + std::to_string(pick->DozoduzaFreeSpinSelectItems[box]->Index + 1));
        pick->DozoduzaFreeSpinSelectItems[box]->SelectBtn->Press();
        return true;
    }
    return false;
}

bool FeaturePlayer::AnswerDavevuPick() {
    FreeSpinLayer_Select_Davevu* pick = FreeSpinLayer_Select_Davevu::Instance;
    if (pick == nullptr || !pick->gameObject()->activeInHierarchy()) return false;
    // The tiles take no tap while a pick is out or the reveal runs.
    if (!pick->TakesPick()) {
        frames_ = 0;
        return true;
    }
    std::vector<std::size_t> hidden;
    for (std::size_t i = 0; i < pick->ChooseItems.size(); ++i) {
        const auto& tile = pick->ChooseItems[i];
        if (!tile.IsSelected && Usable(tile.Btn.get())) hidden.push_back(i);
    }
    if (hidden.empty() || !Looked()) return true;
    const std::size_t tile = hidden[Draw(hidden.size())];
    transcript_.Line("the player turns tile " + std::to_string(tile + 1));
    pick->ChooseItems[tile].Btn->Press();
    return true;
}

bool FeaturePlayer::AnswerCountPick() {
    for (TipReSpinAddCound_66* pick : engine::FindObjectsOfType<TipReSpinAddCound_66>()) {
        if (pick == nullptr || !pick->gameObject()->activeInHierarchy()) continue;
        std::vector<std::size_t> cards;
        for (std::size_t i = 0; i < pick->TypeSelectBtns.size(); ++i) {
            if (Usable(pick->TypeSelectBtns[i].get())) cards.push_back(i);
        }
        // The cards take no tap once one is picked.
        if (cards.empty() || !Looked()) return true;
        const std::size_t card = cards[Draw(cards.size())];
        transcript_.Line("the player taps card " + std::to_string(card + 1));
        pick->TypeSelectBtns[card]->Press();
        return true;
    }
    return false;
}

bool FeaturePlayer::AnswerLadder() {
    for (TipFreeSpinStartStart_Ridazizu* ladder : engine::FindObjectsOfType<TipFreeSpinStartStart_Ridazizu>()) {
        if (ladder == nullptr || !ladder->gameObject()->activeInHierarchy()) continue;
        if (ladder->ContinueShown()) {
            if (!Looked()) return true;
            transcript_.Line("the player taps OK on the free-spin ladder");
            if (Usable(ladder->Continue_OkBtn.get())) {
                ladder->Continue_OkBtn->Press();
            } else {
                ladder->Continue_Ok();
            }
            return true;
        }
        // The ladder takes no press while its wheel turns, its rungs move or a collect is on its way.
        if (!ladder->SpinReady() || !ladder->CollectReady()) {
            frames_ = 0;
            return true;
        }
        if (!Looked()) return true;
        if (Draw(2) == 0) {
            transcript_.Line("the player spins the ladder's wheel for " +
                             std::to_string(slotdef::Rules_Ridazizu::CountOf(ladder->Level() + 1)) + " free spins");
            if (Usable(ladder->Wheel_Container_zhuanpan_SpinBtn.get())) {
                ladder->Wheel_Container_zhuanpan_SpinBtn->Press();
            } else {
                ladder->Wheel_OnSpin();
            }
        } else {
            transcript_.Line("the player collects " + std::to_string(ladder->RungCount()) + " free spins");
            if (Usable(ladder->Right_CollectBtn.get())) {
                ladder->Right_CollectBtn->Press();
            } else {
                ladder->Right_OnCollectClick();
            }
        }
        return true;
    }
    return false;
}

bool FeaturePlayer::AnswerStepWheel(TipFreeSpinStartStart_Virada& wheel) {
    if (!wheel.gameObject()->activeInHierarchy()) return false;
    if (wheel.ContinueShown()) {
        if (!Looked()) return true;
        transcript_.Line("the player taps OK on the continue panel");
        if (Usable(wheel.Continue_OkBtn.get())) {
            wheel.Continue_OkBtn->Press();
        } else {
            wheel.Continue_Ok();
        }
        return true;
    }
    // The wheel takes no press before its configuration, while it turns or while a sector is collected.
    if (!wheel.SpinReady()) {
        frames_ = 0;
        return true;
    }
    if (!Looked()) return true;
    // A player who takes no prize in place of free spins leaves the wheel: the trigger's free spins play.
    if (!takesPrizes_) {
        transcript_.Line("the player leaves the step wheel");
        wheel.Leave();
        answered_ = true;
        return true;
    }
    transcript_.Line("the player spins the step wheel");
    if (Usable(wheel.Wheel_Center_WheelSpinBtn.get())) {
        wheel.Wheel_Center_WheelSpinBtn->Press();
    } else {
        wheel.OnWheel_Spin();
    }
    answered_ = true;
    return true;
}

bool FeaturePlayer::Answer(SlotMachineController& machine) {
    if (AnswerBoxPick() || AnswerDozoduzaPick() || AnswerLadder()) return true;
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    if (tip == nullptr) return false;
    if (auto* cards = tip->GetComponent<TipFreeSpinStartStart_Zidorizovirizavi>()) {
        const auto& reply = TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N;
        // The pop-up takes no pick while one is out, nor after the game has ended.
        if (cards->IsPicking || (reply != nullptr && reply->finish > 0)) {
            frames_ = 0;
            return true;
        }
        std::vector<std::size_t> faceDown;
        for (std::size_t i = 0; i < cards->PickBtns.size(); ++i)
            if (Usable(cards->PickBtns[i].get())) faceDown.push_back(i);
        if (faceDown.empty() || !Looked()) return true;
        const std::size_t card = faceDown[Draw(faceDown.size())];
        transcript_.Line("the player turns card " + std::to_string(card + 1));
        cards->PickBtns[card]->Press();
        answered_ = true;
        return true;
    }
    if (auto* choice = tip->GetComponent<TipFreeSpinStartStart_DidaverUrida>()) {
        if (!choice->IsEnableSelect) {
            frames_ = 0;
            return true;
        }
        if (!Looked()) return true;
        const int option = static_cast<int>(Draw(TipFreeSpinStartStart_DidaverUrida::Choices)) + 1;
        transcript_.Line("free-spin choice: " + TipFreeSpinStartStart_DidaverUrida::ChoiceText(option));
        choice->OnOk(option);
        answered_ = true;
        return true;
    }
    if (auto* dialog = tip->GetComponent<TipFreeSpinStartStart_ridur88>()) {
        if (Shown(dialog->Feature_6_ContainerRect.get())) {
            if (!Usable(dialog->Feature_6_RollBtn.get()) || !Looked()) return true;
            transcript_.Line("the player rolls the dice");
            dialog->Feature_6_RollBtn->Press();
            return true;
        }
        if (Shown(dialog->Feature_12345Continue_ContainerRect.get())) {
            engine::Button* ok = nullptr;
            for (engine::Button* button :
                 dialog->Feature_12345Continue_ContainerRect->gameObject()->GetComponentsInChildren<engine::Button>())
                if (Usable(button)) ok = button;
            if (ok == nullptr || !Looked()) return true;
            transcript_.Line("the player taps OK to play on");
            ok->Press();
            answered_ = true;
            return true;
        }
        if (dialog->IsTypeSelect || !dialog->InPlay() || !Shown(dialog->SelectFeatureContainerRect.get())) {
            frames_ = 0;
            return true;
        }
        std::vector<std::size_t> offered;
        for (std::size_t i = 0; i < dialog->TypeSelectBtns.size(); ++i)
            if (Usable(dialog->TypeSelectBtns[i].get())) offered.push_back(i);
        if (offered.empty() || !Looked()) return true;
        const std::size_t type = offered[Draw(offered.size())];
        transcript_.Line("the player chooses feature " + std::to_string(type + 1) + " of " +
                         std::to_string(dialog->TypeSelectBtns.size()));
        dialog->TypeSelectBtns[type]->Press();
        answered_ = true;
        return true;
    }
    if (auto* forms = tip->GetComponent<TipFreeSpinStartStart_Zovezuzudev>()) return AnswerForms(*forms);
    if (auto* wheel = tip->GetComponent<TipFreeSpinStartStart_Virada>()) return AnswerStepWheel(*wheel);
    if (auto* start = tip->GetComponent<TipFreeSpinStartStart>()) {
        if (tip->name() == SlotMachineController_Zuvudederive::SpecialTipName) return AnswerWhalesChoice(*start);
        if (tip->name() == SlotMachineController_Zuvazidozud::StartTipName) return AnswerSandsForms(*start);
        return AnswerBonusChoice(*start);
    }
    return false;
}

std::vector<std::size_t> FeaturePlayer::Offered(const TipFreeSpinStartStart& start) {
    std::vector<std::size_t> offered;
    for (std::size_t i = 0; i < start.TypeSelectBtns.size(); ++i)
        if (Usable(start.TypeSelectBtns[i].get())) offered.push_back(i);
    return offered;
}

bool FeaturePlayer::AnswerWhalesChoice(TipFreeSpinStartStart& start) {
    return AnswerTypeChoice(start, [](std::size_t type) {
        return std::string("free-spin type: the player chooses ") +
               (type == 0 ? "doubled free spins" : "super free spins on five reels of four rows");
    });
}

bool FeaturePlayer::AnswerSandsForms(TipFreeSpinStartStart& start) {
    return AnswerTypeChoice(start, [](std::size_t type) {
        static const char* const Forms[] = {"15 free spins", "10 free spins", "5 free spins"};
        return std::string("free-spin form: the player takes ") + Forms[std::min<std::size_t>(type, 2)];
    });
}

bool FeaturePlayer::AnswerTypeChoice(TipFreeSpinStartStart& start,
                                     const std::function<std::string(std::size_t)>& line) {
    if (!start.IsEnableSelect) {
        frames_ = 0;
        return true;
    }
    const std::vector<std::size_t> offered = Offered(start);
    if (offered.empty() || !Looked()) return true;
    const std::size_t type = offered[Draw(offered.size())];
    transcript_.Line(line(type));
    start.TypeSelectBtns[type]->Press();
    answered_ = true;
    return true;
}

bool FeaturePlayer::AnswerForms(TipFreeSpinStartStart_Zovezuzudev& forms) {
    std::vector<std::size_t> offered;
    for (std::size_t i = 0; i < forms.TypeSelectBtns.size(); ++i)
        if (Usable(forms.TypeSelectBtns[i].get())) offered.push_back(i);
    if (offered.empty() || !Looked()) return true;
    if (!forms.InPlay()) {
        // The normal pop-up: its first button is its OK.
        transcript_.Line("the player taps OK on the free-spin start pop-up");
        forms.TypeSelectBtns[offered.front()]->Press();
        return true;
    }
    static const char* const Forms[] = {"all the free spins", "a quarter of the free spins", "the bonus prize"};
    constexpr std::size_t Prize = 2;
    if (!takesPrizes_ && offered.size() > 1) std::erase(offered, Prize);
    const std::size_t type = offered[Draw(offered.size())];
    transcript_.Line(std::string("free-spin form: the player takes ") + Forms[std::min<std::size_t>(type, 2)]);
    forms.TypeSelectBtns[type]->Press();
    answered_ = true;
    return true;
}

bool FeaturePlayer::AnswerBonusChoice(TipFreeSpinStartStart& start) {
    // The base pop-up's choice of free-game types behind a coin-bonus button; another pop-up takes its own answer.
    if (start.BonusBtn == nullptr || start.TypeSelectBtns.empty()) return false;
    // A known type is chosen by the pop-up itself, and the coins' reveal runs before the types open.
    if (!start.IsEnableSelect) {
        frames_ = 0;
        return true;
    }
    if (start.state == 1) {
        if (!Usable(start.BonusBtn.get()) || !Looked()) return true;
        const SpinEventData* spin = start.SpinEventData_N.get();
        std::int64_t coins = spin != nullptr ? spin->GiftBonus : 0;
        if (coins < 1 && spin != nullptr && spin->BonusValue && !spin->BonusValue->empty())
            coins = spin->BonusValue->front();
        transcript_.Line("the player taps the coin bonus: " + NumberFormatter::Format(coins, "N0") + " coins");
        start.BonusBtn->Press();
        return true;
    }
    const std::vector<std::size_t> offered = Offered(start);
    if (offered.empty() || !Looked()) return true;
    const std::size_t type = offered[Draw(offered.size())];
    transcript_.Line("free-game type: the player chooses type " + std::to_string(type + 1) + " of " +
                     std::to_string(start.TypeSelectBtns.size()));
    start.TypeSelectBtns[type]->Press();
    answered_ = true;
    return true;
}

bool FeaturePlayer::AnswerScatterTap(SlotMachineController& machine) {
    auto* divididari = dynamic_cast<SlotMachineController_Divididari*>(&machine);
    if (divididari == nullptr || divididari->IsSetterClicked) return false;
    std::vector<std::pair<std::int32_t, SymbolController*>> tappable;
    for (std::int32_t r = 0; r < machine.CurReelDataCount; ++r)
        for (const auto& cell : machine.CurReelSymbolResultScaterListDic[r])
            if (cell && cell->Btn && cell->Btn->enabled() && Usable(cell->Btn.get()))
                tappable.emplace_back(r, cell.get());
    if (tappable.empty()) return false;
    if (!Looked()) return true;
    const auto& [reel, cell] = tappable[Draw(tappable.size())];
    transcript_.Line("the player taps the scatter on reel " + std::to_string(reel + 1));
    cell->Btn->Press();
    return true;
}

bool FeaturePlayer::AnswerPick() {
    if (AnswerDavevuPick() || AnswerCountPick()) return true;
    for (JackpotPickPopup* popup : engine::FindObjectsOfType<JackpotPickPopup>()) {
        if (popup == nullptr || !popup->gameObject()->activeInHierarchy()) continue;
        if (!popup->IsSelectEnable || !popup->HasPicksLeft()) {
            frames_ = 0;
            return true;
        }
        std::vector<std::size_t> faceDown;
        for (std::size_t i = 0; i < popup->JackpotSelectItems.size(); ++i) {
            const auto* item = popup->JackpotSelectItems[i].get();
            if (item != nullptr && !item->IsSelected) faceDown.push_back(i);
        }
        if (faceDown.empty() || !Looked()) return true;
        const std::size_t item = faceDown[Draw(faceDown.size())];
        transcript_.Line("the player picks item " + std::to_string(item + 1));
        popup->SelectItem(static_cast<std::int32_t>(item));
        return true;
    }
    for (TipChooseJackpot_DidaverUrida* popup : engine::FindObjectsOfType<TipChooseJackpot_DidaverUrida>()) {
        if (popup == nullptr || !popup->gameObject()->activeInHierarchy()) continue;
        if (!popup->IsEnableSelect || !popup->HasPicksLeft()) {
            frames_ = 0;
            return true;
        }
        // Items still flying in show no button to tap.
        std::vector<std::size_t> faceDown;
        for (std::size_t i = 0; i < popup->JackpotSelectItems.size(); ++i) {
            const auto* item = popup->JackpotSelectItems[i].get();
            if (item != nullptr && !item->IsSelected() && Usable(item->btn.get())) faceDown.push_back(i);
        }
        if (faceDown.empty() || !Looked()) return true;
        const std::size_t item = faceDown[Draw(faceDown.size())];
        transcript_.Line("the player picks item " + std::to_string(item + 1));
        popup->OnOk(static_cast<std::int32_t>(item));
        return true;
    }
    return false;
}

void FeaturePlayer::Observe(const SlotMachineController& machine) {
    if (!answered_) return;
    const engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    if (tip != nullptr && tip->activeInHierarchy()) return;
    answered_ = false;
    const SpinEventData* spin = machine.SpinEventDataN.get();
    if (spin != nullptr && spin->IsFreeSpinning && spin->FreeSpinCount > 0)
        transcript_.Line("the feature gives " + std::to_string(spin->FreeSpinCount) + " free spins");
}

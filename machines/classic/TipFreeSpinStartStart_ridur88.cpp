/*
 * Runs a pop-up in which the player taps a free-spin type or a dice game, and writes the server's
 * answer into the spin record. Show resets the panels, then opens the choice or resumes one
 * already made; a tap sends one request, and the reply comes back through the session rows that
 * Start registers. Coroutines then play the result on real-time waits and end in Close, which
 * dispatches EndEvent with the spin record. The dice game keeps its progress in the room's
 * dice_mini_game_result, which both the board's rebuilding and each roll read, so a half-played
 * game can be shown again.
 */
#include "machines/classic/TipFreeSpinStartStart_ridur88.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_Ridur88FeatureResultEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/text/StringFormat.h"
#include "machines/kit/registry/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/MachineSession.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

using Handler = Dispatcher::DispatchEventHandler;

// Takes a null pointer as "the bundle has no such part", so callers pass their parts on unchecked.
void Activate(engine::RectTransform* rect, bool active) {
    if (rect != nullptr) rect->gameObject()->SetActive(active);
}

void SetY(engine::RectTransform* rect, float y) {
    if (rect != nullptr) rect->anchoredPosition = engine::Vector2(rect->anchoredPosition.x, y);
}

// Null when there is no room as well as when the room holds no record. The pointer shares the
// room's own record, so what a roll changes through it is what the next showing of the board
// reads.
std::shared_ptr<ProtoMessage::DiceMiniGameResult> DiceRecord(const MachineSession& seat) {
    const auto& room = seat.Room();
    return room ? room->dice_mini_game_result : nullptr;
}

}  // namespace

// Both replies travel in the same event class with just one of its two fields filled, and each
// handler reads its own field. The event names given here must match the rows in RegisterHandlers,
// or the replies reach no handler of the pop-up.
std::vector<MachineRegistry::FeatureReply> TipFreeSpinStartStart_ridur88::FeatureReplies() {
    using ProtoMessage::DiceFeatureResp;
    using ProtoMessage::DiceMiniGameResp;
    return {{"diceFeature", MachineFeatureReplies::Decoded<DiceFeatureResp>(
                                "Ridur88Feature",
                                [](const std::shared_ptr<DiceFeatureResp>& reply) {
                                    auto data = std::make_shared<Svr_Ridur88FeatureResultEventData>();
                                    data->Svr_DiceFeatureResp_N = reply;
                                    return data;
                                })},
            {"diceMiniGame", MachineFeatureReplies::Decoded<DiceMiniGameResp>(
                                 "Ridur88DiceMiniGame", [](const std::shared_ptr<DiceMiniGameResp>& reply) {
                                     auto data = std::make_shared<Svr_Ridur88FeatureResultEventData>();
                                     data->Svr_DiceMiniGameResp_N = reply;
                                     return data;
                                 })}};
}

std::vector<MachineRegistry::CoinCause> TipFreeSpinStartStart_ridur88::CoinCauses() {
    return {{"diceMiniGame", MachineFeatureReplies::Nothing()}};
}

void TipFreeSpinStartStart_ridur88::Awake() { BindChildren(); }

// Finds the parts by their path under the pop-up's object. The reward ladder is read ahead of the
// check on the type buttons, so it is also parsed for a pop-up whose button list is already
// filled.
void TipFreeSpinStartStart_ridur88::BindChildren() {
    using ChildParts::Part;
    const engine::Transform* root = transform();
    if (Feature_6_RewardMutipliers.empty() && !RewardLadder.empty()) {
        std::size_t at = 0;
        while (at <= RewardLadder.size()) {
            // For "2,5,10" the commas end the pieces at 1 and 3; the last find gives npos, which
            // min cuts to the length 6. Then `at` becomes 7 and the loop stops with 2, 5 and 10
            // read.
            const std::size_t end = std::min(RewardLadder.find(',', at), RewardLadder.size());
            try {
                Feature_6_RewardMutipliers.push_back(std::stoi(RewardLadder.substr(at, end - at)));
            } catch (const std::exception&) {
                engine::Debug::LogError("ridur88 dialog: the ladder \"" + RewardLadder + "\" does not read");
                Feature_6_RewardMutipliers.clear();
                break;
            }
            at = end + 1;
        }
    }
    // A filled list means the parts are bound already; going on would append them again and add
    // the click listeners a second time.
    if (!TypeSelectBtns.empty()) return;
    SelectFeatureContainerRect = Part<engine::RectTransform>(root, "Types");
    SelectFeatureBgRect = Part<engine::RectTransform>(root, "Types/Bg");
    // Stops at the first missing button, so the list has no gaps and index i is type i + 1. The
    // listener captures `type` by value, since the loop variable is gone when the click comes.
    for (int type = 1; type <= TypeCount; ++type) {
        const std::string name = "Types/Type" + std::to_string(type);
        auto* button = Part<engine::Button>(root, name);
        if (button == nullptr) break;
        button->onClick.AddListener([this, type] { OnTypeSelect(type); });
        TypeSelectBtns.emplace_back(button);
        TypeSelectBtnRects.emplace_back(Part<engine::RectTransform>(root, name));
        TypeSelectButton_Presss.emplace_back(Part<Button_Press>(root, name));
        TypeSelectButton_Releases.emplace_back(Part<Button_Release>(root, name));
    }
    Type_5_Word_Rect = Part<engine::RectTransform>(root, "Type5Word");
    Type_5_Effect = Part<skeleton::SkeletonGraphic>(root, "Type5Effect");
    Type_5_Result_Rect = Part<engine::RectTransform>(root, "Type5Result");
    Type_5_Result_Up_Ima = Part<engine::Image>(root, "Type5Result/Up");
    Type_5_Result_Down_Ima = Part<engine::Image>(root, "Type5Result/Down");
    Feature_6_ContainerRect = Part<engine::RectTransform>(root, "Board");
    Feature_6_bgRect = Part<engine::Image>(root, "Board/Bg");
    Feature_6_RollBtn = Part<engine::Button>(root, "Board/Roll");
    if (Feature_6_RollBtn) Feature_6_RollBtn->onClick.AddListener([this] { OnRollBtn(); });
    Feature_6_RollBtnPress = Part<Button_Press>(root, "Board/Roll");
    Feature_6_RollBtnRelease = Part<Button_Release>(root, "Board/Roll");
    Feature_6_RollCountLeftTex = Part<engine::Text>(root, "Board/RollsLeft");
    Feature_6_WinAmountNumberStep = Part<NumberStep>(root, "Board/Win");
    Feature_6_RewardSelectRect = Part<engine::RectTransform>(root, "Board/Marker");
    // A die's index in this list is the position the server names in its replies, so the numbering
    // starts at 0 and ends at the first die not found.
    for (int i = 0; auto* die = Part<skeleton::SkeletonGraphic>(root, "Board/Die" + std::to_string(i)); ++i)
        Feature_6_DiceEffects.emplace_back(die);
    // The rungs are named from 1 but stored from 0: "Rung3" is entry 2 and stands for three dice
    // collected. Both lists get an entry per rung, so they stay parallel.
    for (int k = 1; auto* rung = Part<engine::RectTransform>(root, "Board/Rung" + std::to_string(k)); ++k) {
        Feature_6_RewardItems.emplace_back(rung);
        Feature_6_RewardTexs.emplace_back(rung->gameObject()->GetComponent<engine::Text>());
    }
    Feature_12345Continue_ContainerRect = Part<engine::RectTransform>(root, "Continue");
    Feature_12345Continue_Tex = Part<engine::Text>(root, "Continue/Count");
    if (auto* ok = Part<engine::Button>(root, "Continue/Ok"))
        ok->onClick.AddListener([this] { Feature_12345Continue_Ok(); });
}

void TipFreeSpinStartStart_ridur88::Start() {
    RegisterHandlers(true);
    const float a = ConfigSceneModel::RatioScreenOriginal();
    // A ratio above 1 enlarges the backgrounds evenly; otherwise they are only widened. For
    // example 1.2 gives 1.2 on all axes, while 0.8 gives a width of 1.25 and an unchanged height.
    const engine::Vector3 scale = a > 1.0f ? engine::Vector3(a, a, a) : engine::Vector3(1.0f / a, 1.0f, 1.0f);
    if (SelectFeatureBgRect) SelectFeatureBgRect->transform()->SetLocalScale(scale);
    if (Feature_6_bgRect) Feature_6_bgRect->transform()->SetLocalScale(scale);
}

// Gives the session rows back first, so no reply calls into the destroyed pop-up, then stops the
// pop-in tweens that may still be running on the two panels.
void TipFreeSpinStartStart_ridur88::OnDestroy() {
    RegisterHandlers(false);
    if (SelectFeatureContainerRect) tween::TweenManager::Kill(SelectFeatureContainerRect->transform());
    if (Feature_12345Continue_ContainerRect)
        tween::TweenManager::Kill(Feature_12345Continue_ContainerRect->transform());
}

void TipFreeSpinStartStart_ridur88::LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }

MachineSession& TipFreeSpinStartStart_ridur88::Seat() { return machine_.Seat(*this); }

// Safe to call twice with the same value, and a removal without an earlier registration does
// nothing. `seated_` remembers whether rows were really handed over: a machine that owns no
// session gets none, so there are none to drop later.
void TipFreeSpinStartStart_ridur88::RegisterHandlers(bool add) {
    if (add == handlers_) return;
    handlers_ = add;
    if (add) {
        SlotMachineController* machine = machine_.Of(*this);
        seated_ = machine != nullptr && machine->OwnsSession();
        if (seated_)
            machine->TakeEvents(MachineSession::Rows{
                {"Ridur88Feature", Handler(this, &TipFreeSpinStartStart_ridur88::OnRidur88Feature)},
                {"Ridur88DiceMiniGame", Handler(this, &TipFreeSpinStartStart_ridur88::OnRidur88DiceMiniGame)}});
        return;
    }
    // A machine destroyed first has closed its seat with these rows in it.
    if (SlotMachineController* machine = machine_.Linked(); seated_ && machine != nullptr)
        machine->Session().Drop(this);
    seated_ = false;
}

std::int64_t TipFreeSpinStartStart_ridur88::RecordBet() const { return SpinEventData_N ? SpinEventData_N->Bet : 0; }

// `collected` counts from 1. With a bet of 1,000 and the ladder 2, 5, 10, three dice pay 1,000 *
// 10 = 10,000; no dice, or more dice than the ladder has entries, pay 0.
std::int64_t TipFreeSpinStartStart_ridur88::Reward(std::int64_t bet, std::size_t collected) const {
    if (collected == 0 || collected > Feature_6_RewardMutipliers.size()) return 0;
    return bet * Feature_6_RewardMutipliers[collected - 1];
}

// Picks the upper picture by the number of spins: 25 or more give 0, 15 to 24 give 1, 8 to 14 give
// 2, and 7 or fewer give 3.
std::size_t TipFreeSpinStartStart_ridur88::UpPictureFor(std::int32_t freeSpinNum) {
    if (freeSpinNum > 24) return 0;
    if (freeSpinNum > 14) return 1;
    return freeSpinNum > 7 ? 2 : 3;
}

// Modes 1 to 4 map to pictures 0 to 3; any other mode falls back to picture 0.
std::size_t TipFreeSpinStartStart_ridur88::DownPictureFor(std::int32_t featureMode) {
    return featureMode >= 1 && featureMode <= 4 ? static_cast<std::size_t>(featureMode - 1) : 0;
}

// The spin record must be stored first: the continue text and the ladder amounts set further down
// are made from it. `inPlay_` stays false until it is certain that something will be opened.
void TipFreeSpinStartStart_ridur88::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    inPlay_ = false;
    IsTypeSelect = false;
    TypeSelectType = 0;
    Activate(Type_5_Word_Rect.get(), true);
    if (Type_5_Effect) Type_5_Effect->gameObject()->SetActive(false);
    Activate(Type_5_Result_Rect.get(), false);
    Feature_12345Continue_Intial();
    if (const auto& room = Seat().Room()) {
        // A fresh entry starts with two games and no dice collected. The old progress is kept only
        // when the spin record says the feature continues and the room still has a dice record.
        if (!room->dice_mini_game_result || !SpinEventData_N || !SpinEventData_N->IsFreeSpinContinue) {
            if (!room->dice_mini_game_result)
                room->dice_mini_game_result = std::make_shared<ProtoMessage::DiceMiniGameResult>();
            room->dice_mini_game_result->left_game_count = 2;
            room->dice_mini_game_result->first_game_result.clear();
            room->dice_mini_game_result->second_game_result.clear();
        }
    }
    Feature_6_Intial();
    // With an incomplete set of type buttons or no spin record nothing opens, and `inPlay_`
    // remains false.
    if (TypeSelectBtns.size() != static_cast<std::size_t>(TypeCount) || !SpinEventData_N) return;
    inPlay_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, "choose a feature");
    const SpinEventData& spin = *SpinEventData_N;
    // Types 1 to 5 resume only with at least one spin left: type 3 with a count of 0 starts a new
    // choice. The dice game needs no spin count, as its progress is in the room's record.
    const bool resume =
        spin.IsFreeSpinContinue && ((spin.FreeSpinType >= 1 && spin.FreeSpinType <= 5 && spin.FreeSpinCount >= 1) ||
                                    spin.FreeSpinType == DiceGameType);
    if (!resume) {
        for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
            if (i < TypeSelectBtnRects.size()) SetY(TypeSelectBtnRects[i].get(), TypeSelectBtnsIntalY);
            SetTypeButton(i, true);
        }
        PopIn(SelectFeatureContainerRect.get());
        return;
    }
    // On a resume just the button of the earlier choice stays enabled; for type 3 that is index 2.
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
        if (i < TypeSelectBtnRects.size()) SetY(TypeSelectBtnRects[i].get(), TypeSelectBtnsIntalY);
        SetTypeButton(i, static_cast<std::int32_t>(i) + 1 == spin.FreeSpinType);
    }
    // The choice counts as made, so a tap on the button that is still enabled sends no second
    // request.
    IsTypeSelect = true;
    TypeSelectType = spin.FreeSpinType;
    if (spin.FreeSpinType == DiceGameType) {
        StartCoroutine(Feature_6_ShowProcess());
    } else {
        Feature_12345Continue_Show();
    }
}

// Stops the pop-in of the type panel and nothing more; telling the machine about the end is left
// to Close.
void TipFreeSpinStartStart_ridur88::ShowEnd() {
    if (SelectFeatureContainerRect) tween::TweenManager::Kill(SelectFeatureContainerRect->transform());
}

// Clears `inPlay_` and stops the tween ahead of the dispatch, so whoever handles EndEvent finds
// the pop-up already finished.
void TipFreeSpinStartStart_ridur88::Close() {
    inPlay_ = false;
    ShowEnd();
    engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    Dispatcher::Dispatch(EndEvent, SpinEventData_N);
}

void TipFreeSpinStartStart_ridur88::PopIn(engine::RectTransform* panel) {
    if (panel == nullptr) return;
    panel->gameObject()->SetActive(true);
    panel->transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    // A pop-in still running on this panel is stopped first, or two tweens would pull at the same
    // scale.
    tween::TweenManager::Kill(panel->transform());
    tween::ScaleTo(panel->transform(), 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

// The button and its press and release effects have separate switches and are set together, so a
// locked button does not react as if it were open. The effect lists may be shorter than the button
// list.
void TipFreeSpinStartStart_ridur88::SetTypeButton(std::size_t index, bool enabled) {
    if (index < TypeSelectBtns.size() && TypeSelectBtns[index]) TypeSelectBtns[index]->interactable = enabled;
    if (index < TypeSelectButton_Presss.size() && TypeSelectButton_Presss[index])
        TypeSelectButton_Presss[index]->SetEnable(enabled);
    if (index < TypeSelectButton_Releases.size() && TypeSelectButton_Releases[index])
        TypeSelectButton_Releases[index]->SetEnable(enabled);
}

// Hides the panel and writes the spins left into it, grouped as in "1,200", so the text is ready
// before Feature_12345Continue_Show opens it.
void TipFreeSpinStartStart_ridur88::Feature_12345Continue_Intial() {
    Activate(Feature_12345Continue_ContainerRect.get(), false);
    if (Feature_12345Continue_Tex)
        Feature_12345Continue_Tex->text =
            StringFormat::Format("{0:N0}", SpinEventData_N ? SpinEventData_N->FreeSpinCount : 0);
}

void TipFreeSpinStartStart_ridur88::Feature_12345Continue_Show() { PopIn(Feature_12345Continue_ContainerRect.get()); }

void TipFreeSpinStartStart_ridur88::Feature_12345Continue_Ok() { Close(); }

// Puts the dice back to their setup pose and, with `frozen`, holds them there until DiePlay
// releases them. The die at FixedDie is passed over here, in DiePlay and in the roll.
void TipFreeSpinStartStart_ridur88::DiceReset(bool frozen) {
    for (std::size_t i = 0; i < Feature_6_DiceEffects.size(); ++i) {
        auto* die = Feature_6_DiceEffects[i].get();
        if (die == nullptr || i == static_cast<std::size_t>(FixedDie)) continue;
        die->SetToSetupPose();
        die->state().ClearTracks();
        die->freeze = frozen;
    }
}

// Plays an animation once on track 0. Positions come from server data, so one outside the list is
// ignored; callers turn away negative ones before the cast.
void TipFreeSpinStartStart_ridur88::DiePlay(std::size_t position, const char* animation) {
    if (position >= Feature_6_DiceEffects.size() || position == static_cast<std::size_t>(FixedDie)) return;
    auto* die = Feature_6_DiceEffects[position].get();
    if (die == nullptr) return;
    die->state().SetAnimation(0, animation, false);
    die->freeze = false;
}

// Moves the marker to the rung for this many dice: three dice use entry 2. Zero, or a count past
// the last rung, leaves it as it is.
void TipFreeSpinStartStart_ridur88::Marker(std::size_t collected) {
    if (!Feature_6_RewardSelectRect || collected == 0 || collected > Feature_6_RewardItems.size()) return;
    Feature_6_RewardSelectRect->gameObject()->SetActive(true);
    if (auto* rung = Feature_6_RewardItems[collected - 1].get())
        Feature_6_RewardSelectRect->anchoredPosition = rung->anchoredPosition;
}

// Returns the marker to the first rung before hiding it, so it does not keep the place of the game
// just ended.
void TipFreeSpinStartStart_ridur88::MarkerHidden() {
    if (!Feature_6_RewardSelectRect) return;
    if (!Feature_6_RewardItems.empty() && Feature_6_RewardItems.front())
        Feature_6_RewardSelectRect->anchoredPosition = Feature_6_RewardItems.front()->anchoredPosition;
    Feature_6_RewardSelectRect->gameObject()->SetActive(false);
}

// Brings the board to its state before the first roll. Each rung shows its prize in coins, bet
// times multiplier: a bet of 1,000 and a multiplier of 5 give "5,000".
void TipFreeSpinStartStart_ridur88::Feature_6_Intial() {
    Activate(Feature_6_ContainerRect.get(), false);
    Feature_6_WinAmount = 0;
    if (Feature_6_WinAmountNumberStep) Feature_6_WinAmountNumberStep->SetToTar(0);
    Feature_6_RollBtnEnable(true);
    DiceReset(true);
    if (Feature_6_RollCountLeftTex) Feature_6_RollCountLeftTex->text = "2";
    for (std::size_t i = 0; i < Feature_6_RewardTexs.size(); ++i) {
        if (Feature_6_RewardTexs[i] && i < Feature_6_RewardMutipliers.size())
            Feature_6_RewardTexs[i]->text = StringFormat::Format("{0:N0}", RecordBet() * Feature_6_RewardMutipliers[i]);
    }
    MarkerHidden();
}

void TipFreeSpinStartStart_ridur88::Feature_6_RollBtnEnable(bool enable) {
    if (Feature_6_RollBtn) Feature_6_RollBtn->interactable = enable;
    if (Feature_6_RollBtnPress) Feature_6_RollBtnPress->IsEnable = enable;
    if (Feature_6_RollBtnRelease) Feature_6_RollBtnRelease->IsEnable = enable;
}

void TipFreeSpinStartStart_ridur88::Feature_6_Show() { StartCoroutine(Feature_6_ShowProcess()); }
void TipFreeSpinStartStart_ridur88::Feature_6Continue_Show() { StartCoroutine(Feature_6_ShowProcess()); }

void TipFreeSpinStartStart_ridur88::OnTypeSelect(std::int32_t inType) {
    if (IsTypeSelect) return;
    TypeSelectType = inType;
    // Set before the request goes out, so a quick second tap is dropped; Show clears it for the
    // next choice.
    IsTypeSelect = true;
    if (ClientGameSlot* server = Seat().Server()) server->SendFeature(slotdef::Rules_ridur88::Feature, {inType});
    AudioManager::PlayOnShoot("btn");
}

std::shared_ptr<IEventData> TipFreeSpinStartStart_ridur88::OnRidur88Feature(std::shared_ptr<IEventData> payload) {
    Svr_Ridur88FeatureResultEventData_N = std::dynamic_pointer_cast<Svr_Ridur88FeatureResultEventData>(payload);
    if (!Svr_Ridur88FeatureResultEventData_N || !Svr_Ridur88FeatureResultEventData_N->Svr_DiceFeatureResp_N ||
        !SpinEventData_N)
        return nullptr;
    const auto& reply = *Svr_Ridur88FeatureResultEventData_N->Svr_DiceFeatureResp_N;
    SpinEventData& spin = *SpinEventData_N;
    spin.FreeSpinType = reply.feature_mode;
    spin.InFreeSpinType = reply.feature_mode;
    // Adds the spins both to those left and to those won: with 5 left and 15 won, a reply of 10
    // gives 15 and 25.
    const auto add = [&](std::int32_t n) {
        spin.FreeSpinCountAdd = n;
        spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, n, "free spins left");
        spin.FreeSpinCountSum = SaturatingSum::Add(spin.FreeSpinCountSum, n, "free spins won");
    };
    // TypeSelectType is what the player tapped, feature_mode what the server answered. For
    // DrawnType they differ, so the record's type is set back to DrawnType and the drawn mode
    // stays only in the stored reply. The dice game adds no spins.
    if (TypeSelectType >= 1 && TypeSelectType <= 4) {
        add(reply.free_spin_num);
    } else if (TypeSelectType == DrawnType) {
        spin.FreeSpinType = DrawnType;
        spin.InFreeSpinType = DrawnType;
        add(reply.free_spin_num);
    }
    // The spins are already in both counts, so the record leaves here with nothing still to add.
    spin.FreeSpinCountAdd = 0;
    engine::ScreenListener::Get().Shown(
        TipFreeSpinStartStart::ShownAt,
        TypeSelectType == DiceGameType
            ? std::string("the dice game: two games of rolls")
            : std::to_string(reply.free_spin_num) + " free spins of type " + std::to_string(reply.feature_mode));
    StartCoroutine(OnTypeSelectProcess());
    return nullptr;
}

// The button that rises follows the record's FreeSpinType, while the path taken afterwards follows
// the tapped type. Its waits and tween run on real time, so a stopped game clock does not hold
// them up.
engine::Routine TipFreeSpinStartStart_ridur88::OnTypeSelectProcess() {
    const std::int32_t chosen = SpinEventData_N ? SpinEventData_N->FreeSpinType : 0;
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
        engine::RectTransform* rect = i < TypeSelectBtnRects.size() ? TypeSelectBtnRects[i].get() : nullptr;
        SetY(rect, TypeSelectBtnsIntalY);
        const bool isChosen = static_cast<std::int32_t>(i) + 1 == chosen;
        SetTypeButton(i, isChosen);
        if (isChosen && rect != nullptr) {
            tween::TweenManager::Kill(rect->transform());
            tween::AnchorPosYTo(rect, TypeSelectBtnsTarY, RiseSeconds)->SetUpdate(true);
        }
    }
    if (TypeSelectType >= 1 && TypeSelectType <= 4) {
        co_await engine::WaitForSecondsRealtime(ChosenWait);
        Close();
        co_return;
    }
    if (TypeSelectType == DiceGameType) {
        co_await engine::WaitForSecondsRealtime(ChosenWait);
        StartCoroutine(Feature_6_ShowProcess());
        co_return;
    }
    if (TypeSelectType != DrawnType) co_return;
    co_await engine::WaitForSecondsRealtime(DrawnWait);
    Activate(Type_5_Word_Rect.get(), false);
    if (Type_5_Effect) Type_5_Effect->gameObject()->SetActive(true);
    // A continued feature shows the effect without its sound and closes without the result
    // pictures.
    if (SpinEventData_N && SpinEventData_N->IsFreeSpinContinue) {
        co_await engine::WaitForSecondsRealtime(DrawnShow);
        Close();
        co_return;
    }
    AudioManager::PlayOnShoot(Type_5_AudioClip);
    co_await engine::WaitForSecondsRealtime(DrawnShow);
    if (Type_5_Effect) Type_5_Effect->gameObject()->SetActive(false);
    Activate(Type_5_Result_Rect.get(), true);
    const auto& reply = Svr_Ridur88FeatureResultEventData_N->Svr_DiceFeatureResp_N;
    // Read from the reply, since the record's type is DrawnType by now. Ten spins of mode 3 take
    // upper picture 2 and lower picture 2.
    const std::size_t up = UpPictureFor(reply ? reply->free_spin_num : 0);
    const std::size_t down = DownPictureFor(reply ? reply->feature_mode : 0);
    if (Type_5_Result_Up_Ima && up < Type_5_Result_Up_Sprs.size()) {
        Type_5_Result_Up_Ima->sprite = Type_5_Result_Up_Sprs[up];
        // The size comes from the sprite, so this has to follow the assignment.
        Type_5_Result_Up_Ima->SetNativeSize();
    }
    if (Type_5_Result_Down_Ima && down < Type_5_Result_Down_Sprs.size()) {
        Type_5_Result_Down_Ima->sprite = Type_5_Result_Down_Sprs[down];
        Type_5_Result_Down_Ima->SetNativeSize();
    }
    co_await engine::WaitForSecondsRealtime(DrawnShow);
    Close();
}

// Rebuilds the board from the room's record, for a new game as well as a resumed one. Two games
// left means the first is being played, one left the second; anything else closes the pop-up.
engine::Routine TipFreeSpinStartStart_ridur88::Feature_6_ShowProcess() {
    Activate(SelectFeatureContainerRect.get(), false);
    Activate(Feature_6_ContainerRect.get(), true);
    if (MusicManager* music = Seat().Music()) music->Mute();
    DiceReset(true);
    const auto record = DiceRecord(Seat());
    // A missing record counts as no games left, so the branches that read the record are not
    // entered.
    const std::int32_t left = record ? record->left_game_count : 0;
    // Shows dice collected earlier and puts the marker on the rung for their number. The counter
    // tells how many games have not begun: "2" before any roll, "1" once the first game has dice,
    // "0" once the second has.
    const auto showCollected = [&](const std::vector<std::int32_t>& list, const char* text) {
        for (const auto position : list) {
            if (position >= 0) DiePlay(static_cast<std::size_t>(position), "animation3");
        }
        if (Feature_6_RollCountLeftTex) Feature_6_RollCountLeftTex->text = text;
        Marker(list.size());
    };
    if (left == 2) {
        if (Feature_6_WinAmountNumberStep) Feature_6_WinAmountNumberStep->SetToTar(0);
        if (!record->first_game_result.empty()) {
            showCollected(record->first_game_result, "1");
        } else {
            if (Feature_6_RollCountLeftTex) Feature_6_RollCountLeftTex->text = "2";
            MarkerHidden();
        }
    } else if (left == 1) {
        // The first game's prize is worked out again from its dice, so a reopened pop-up has the
        // amount to which the second game adds.
        Feature_6_WinAmount = Reward(RecordBet(), record->first_game_result.size());
        if (Feature_6_WinAmountNumberStep) Feature_6_WinAmountNumberStep->SetToTar(Feature_6_WinAmount);
        if (!record->second_game_result.empty()) {
            showCollected(record->second_game_result, "0");
        } else {
            if (Feature_6_RollCountLeftTex) Feature_6_RollCountLeftTex->text = "1";
            MarkerHidden();
        }
    } else {
        Close();
    }
    co_return;
}

// Forgets the last reply before asking for the next, and locks the button so that one roll is out
// at a time. The roll's coroutine unlocks it when another roll may follow.
void TipFreeSpinStartStart_ridur88::OnRollBtn() {
    Svr_Ridur88DiceMiniGameEventData_N = nullptr;
    if (ClientGameSlot* server = Seat().Server()) server->SendFeature(slotdef::Rules_ridur88::DiceMiniGame);
    Feature_6_RollBtnEnable(false);
}

std::shared_ptr<IEventData> TipFreeSpinStartStart_ridur88::OnRidur88DiceMiniGame(std::shared_ptr<IEventData> payload) {
    Svr_Ridur88DiceMiniGameEventData_N = std::dynamic_pointer_cast<Svr_Ridur88FeatureResultEventData>(payload);
    if (Svr_Ridur88DiceMiniGameEventData_N) StartCoroutine(OnRidur88DiceMiniGameProcess());
    return nullptr;
}

engine::Routine TipFreeSpinStartStart_ridur88::OnRidur88DiceMiniGameProcess() {
    co_await engine::NextFrame();
    const auto record = DiceRecord(Seat());
    if (!record) co_return;
    // A missing reply gives an empty list of positions, which ends the game below just as an empty
    // roll does.
    const auto roll =
        Svr_Ridur88DiceMiniGameEventData_N ? Svr_Ridur88DiceMiniGameEventData_N->Svr_DiceMiniGameResp_N : nullptr;
    const std::vector<std::int32_t> revealed = roll ? roll->index : std::vector<std::int32_t>{};
    const std::int32_t game = record->left_game_count;
    const bool playing = game == 2 || game == 1;
    // A reference into the room's record: dice added here are what Feature_6_ShowProcess finds on
    // a resume.
    auto& current = game == 2 ? record->first_game_result : record->second_game_result;
    bool ended = false;
    bool openSound = false;
    if (playing) {
        // An empty roll or a -1 among the positions ends the game, and nothing of that roll is
        // collected: {2, -1} leaves the earlier dice as they were.
        const bool ends = revealed.empty() || std::find(revealed.begin(), revealed.end(), -1) != revealed.end();
        if (!ends) {
            for (const auto position : revealed) {
                // A position already collected is not counted twice: {0, 3} and a roll of {3, 5}
                // make {0, 3, 5}, which is the third rung.
                if (std::find(current.begin(), current.end(), position) == current.end()) current.push_back(position);
            }
        }
        if (Feature_6_RollCountLeftTex) Feature_6_RollCountLeftTex->text = game == 2 ? "1" : "0";
        ended = ends || current.size() > MostPositions;
    } else {
        ended = true;
    }
    AudioManager::PlayOnShoot(Feature_6_Scroll);
    if (!playing) {
        co_await engine::WaitForSecondsRealtime(OpenSoundWait);
    } else {
        for (std::size_t i = 0; i < Feature_6_DiceEffects.size(); ++i) {
            if (i == static_cast<std::size_t>(FixedDie)) continue;
            const auto position = static_cast<std::int32_t>(i);
            // Tested before the collected list, because a die turned by this roll has just been
            // added there. Dice from earlier rolls match neither branch and keep their look; the
            // rest play the plain roll.
            if (std::find(revealed.begin(), revealed.end(), position) != revealed.end()) {
                DiePlay(i, "animation2");
                openSound = true;
            } else if (std::find(current.begin(), current.end(), position) == current.end()) {
                DiePlay(i, "animation");
            }
        }
        co_await engine::WaitForSecondsRealtime(RollShow);
        if (openSound) AudioManager::PlayOnShoot(Feature_6_Open);
        co_await engine::WaitForSecondsRealtime(OpenSoundWait);
        if (!current.empty()) Marker(current.size());
        const std::string gameName = "game " + std::to_string(game == 2 ? 1 : 2);
        // The game goes on: the games left are untouched, and the button opens for the next roll.
        if (!ended) {
            engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt,
                                                gameName + ": the roll turns " +
                                                    (revealed.size() == 1 ? std::string("1 die")
                                                                          : std::to_string(revealed.size()) + " dice") +
                                                    ", " + std::to_string(current.size()) + " collected");
            Feature_6_RollBtnEnable(true);
            co_return;
        }
        const std::int64_t reward = current.empty() ? 0 : Reward(RecordBet(), current.size());
        if (!current.empty()) {
            // The first game sets the amount and the second adds to it: 10,000 and then 2,000 make
            // 12,000. A game without dice leaves it unchanged.
            Feature_6_WinAmount = game == 2 ? reward : Feature_6_WinAmount + reward;
            if (Feature_6_WinAmountNumberStep) Feature_6_WinAmountNumberStep->TarNumber = Feature_6_WinAmount;
        }
        engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt,
                                            gameName + " ends with " + std::to_string(current.size()) +
                                                " dice collected: " + StringFormat::Format("{0:N0}", reward) +
                                                " coins");
        for (;;) {
            // Read before the wait, so one more CountCheck passes after the counter has reached
            // its target and the final amount stays in view for a moment. Without a counter the
            // loop waits just once.
            const bool reached = !Feature_6_WinAmountNumberStep ||
                                 Feature_6_WinAmountNumberStep->CurNumber == Feature_6_WinAmountNumberStep->TarNumber;
            co_await engine::WaitForSecondsRealtime(CountCheck);
            if (reached) break;
        }
        // Counted down only after the prize has been shown; from here on the record points to the
        // next game.
        --record->left_game_count;
        // After the first game the board is cleared for the second and the coroutine ends, with no
        // coins sent yet.
        if (game == 2) {
            DiceReset(false);
            Feature_6_RollBtnEnable(record->left_game_count > 0);
            MarkerHidden();
            co_return;
        }
    }
    // Passed after the second game, or when the record had no game left to begin with.
    if (record->left_game_count >= 1) co_return;
    auto update = std::make_shared<Svr_ChipsUpdateEventData>();
    update->IsToTar = false;
    update->IsAmountAddEffect = true;
    update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    update->UpdateChipsResp_N->command = "DiceMiniGame";
    // The total of both games goes out as one change, even when it is 0, and before Close hands
    // control back.
    update->UpdateChipsResp_N->changeChips = Feature_6_WinAmount;
    Seat().ShowCoins(update, {.AtBalance = true});
    Close();
}

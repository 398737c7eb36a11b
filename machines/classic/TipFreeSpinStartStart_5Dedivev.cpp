/*
 * Runs the choice of a free-spin type from the opening panel to the event that ends it. Show
 * resets the state, then either enables the buttons or replays a resumed type; a click enters
 * through OnTypeSelect, where IsTypeSelect locks out further choices. A fixed type goes straight
 * to OnTypeSelectProcess, while the random type first waits for the server's reply, which
 * OnSvrPick turns into counts and sprites. Both paths end in OnTypeSelectProcess, which writes
 * FreeSpinType and dispatches EndEvent. Types count from 1 and list entries from 0, so type 3 sits
 * at index 2.
 */
#include "machines/classic/TipFreeSpinStartStart_5Dedivev.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/audio/AudioManager.h"

namespace {

void Shown(const engine::RectTransform* rect, bool shown) {
    if (rect != nullptr) rect->gameObject()->SetActive(shown);
}

// An index past the end gives null just as an empty entry does, so callers need one check and
// lists of different lengths can share an index.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void CopySprite(engine::Image* to, const engine::Image* from) {
    if (to != nullptr && from != nullptr) to->sprite = from->sprite;
}

using ChildParts::Part;

}  // namespace

void TipFreeSpinStartStart_5Dedivev::BindChildren() {
    const engine::Transform* root = transform();
    if (!bgRect) bgRect = Part<engine::RectTransform>(root, "Panel");
    // A filled button list counts as bound; going on would append a second set of entries.
    if (!TypeSelectBtns.empty()) return;
    for (std::size_t i = 1; i <= TypeCount; ++i) {
        const std::string name = "Type" + std::to_string(i);
        auto* button = Part<engine::Button>(root, name);
        // The first absent button ends the binding with fewer than TypeCount entries, and Show
        // then leaves inPlay_ false.
        if (button == nullptr) return;
        const int type = static_cast<int>(i);
        button->onClick.AddListener([this, type] { OnTypeSelect(type); });
        TypeSelectBtns.emplace_back(button);
        // Appended without a check for null, so that entry i - 1 belongs to type i in each of
        // these lists.
        TypeSelectButton_Presss.emplace_back(Part<Button_Press>(root, name));
        TypeSelectButton_Releases.emplace_back(Part<Button_Release>(root, name));
        TypeDrags.emplace_back(Part<engine::Image>(root, name + "/Drag"));
        TypeEffects.emplace_back(Part<skeleton::SkeletonGraphic>(root, name + "/Fire"));
        if (i < TypeCount) {
            TypeSelectTops.emplace_back(Part<engine::Image>(root, name + "/Top"));
            TypeSelectBottoms.emplace_back(Part<engine::Image>(root, name + "/Bottom"));
        }
    }
    Type7Rect_Start = Part<engine::RectTransform>(root, "Type7Start");
    Type7Rect_Middle = Part<engine::RectTransform>(root, "Type7Middle");
    Type7Rect_End = Part<engine::RectTransform>(root, "Type7End");
    Type7Top = Part<engine::Image>(root, "Type7End/Top");
    Type7Bottom = Part<engine::Image>(root, "Type7End/Bottom");
}

void TipFreeSpinStartStart_5Dedivev::Awake() {
    BindChildren();
    ServiceSlot<IMachineScreen>::Install(this);
    TipFreeSpinStartStart::Awake();
}

void TipFreeSpinStartStart_5Dedivev::OnDestroy() {
    ServiceSlot<IMachineScreen>::Uninstall(this);
    // The reply is static and would outlive the dialog, leaving an old draw for the next one to
    // find.
    DragonRandomFeatureResp_N.reset();
    TipFreeSpinStartStart::OnDestroy();
}

std::vector<MachineRegistry::FeatureReply> TipFreeSpinStartStart_5Dedivev::FeatureReplies() {
    return {{FeatureCommand, MachineFeatureReplies::Kept<ProtoMessage::DragonRandomFeatureResp>(
                                 FeatureCommand, DragonRandomFeatureResp_N)}};
}

void TipFreeSpinStartStart_5Dedivev::OnFeatureAnswer(const std::string& command) {
    if (command != FeatureCommand) return;
    if (DragonRandomFeatureResp_N) OnSvrPick();
}

void TipFreeSpinStartStart_5Dedivev::SetType(std::size_t index, bool enable) {
    if (engine::Button* button = At(TypeSelectBtns, index)) button->interactable = enable;
    if (Button_Press* press = At(TypeSelectButton_Presss, index)) press->IsEnable = enable;
    if (Button_Release* release = At(TypeSelectButton_Releases, index)) release->IsEnable = enable;
}

void TipFreeSpinStartStart_5Dedivev::TypeSelectBtnsEnable(bool enable) {
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) SetType(i, enable);
}

void TipFreeSpinStartStart_5Dedivev::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    inPlay_ = false;
    // Cleared before the resume check below, which may set it again.
    IsTypeSelect = false;
    IsTypeSelectData = false;
    Shown(Type7Rect_Start.get(), true);
    Shown(Type7Rect_Middle.get(), false);
    Shown(Type7Rect_End.get(), false);
    // The result panel holds the top of type 1 and the bottom of type 6 until a draw replaces
    // them; OnSvrPick keeps either one if its drawn type lies outside 1 to 6.
    CopySprite(Type7Top.get(), At(TypeSelectTops, 0));
    CopySprite(Type7Bottom.get(), At(TypeSelectBottoms, 5));
    for (const auto& drag : TypeDrags) {
        if (drag) drag->gameObject()->SetActive(true);
    }
    for (const auto& effect : TypeEffects) {
        if (effect) effect->gameObject()->SetActive(false);
    }
    engine::ScreenListener::Get().Shown(ShownAt, "choose a free-spin type");
    if (SpinEventData_N && SpinEventData_N->GameName == GameName && TypeSelectBtns.size() == TypeCount) {
        inPlay_ = true;
        const std::int32_t resumed = SpinEventData_N->FreeSpinType;
        if (SpinEventData_N->IsFreeSpinContinue && resumed >= 1 && resumed <= RandomType) {
            // With a resumed type of 3 only index 2 stays enabled, and IsTypeSelect makes a click
            // on it do nothing while the replay runs.
            for (std::size_t i = 0; i < TypeCount; ++i) SetType(i, static_cast<std::int32_t>(i) + 1 == resumed);
            IsTypeSelect = true;
            StartCoroutine(OnTypeSelectProcess(resumed));
        } else {
            TypeSelectBtnsEnable(true);
        }
    }
    if (bgRect) {
        engine::Transform* panel = bgRect->transform();
        panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        // An unfinished scaling from an earlier show is dropped first, or two tweens would drive
        // the same panel.
        tween::TweenManager::Kill(panel);
        tween::ScaleTo(panel, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
}

void TipFreeSpinStartStart_5Dedivev::ShowEnd() {
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
    engine::ScreenListener::Get().Closed(ShownAt);
}

void TipFreeSpinStartStart_5Dedivev::OnTypeSelect(int inType) {
    // The first choice holds until the next Show; later clicks end here, before the sound.
    if (IsTypeSelect) return;
    if (inType >= 1 && inType < RandomType) {
        IsTypeSelect = true;
        StartCoroutine(OnTypeSelectProcess(inType));
    } else if (inType == RandomType) {
        // Locked before the request goes out, so a second click can't ask for another draw.
        IsTypeSelect = true;
        OnTypeSelect7();
    }
    if (TypeSelectAu) {
        AudioManager::PlayOnShoot(TypeSelectAu);
    } else {
        AudioManager::PlayOnShoot(std::string("btn"));
    }
}

void TipFreeSpinStartStart_5Dedivev::OnTypeSelect7() {
    if (ClientGameSlot* server = Machine ? Machine->Session().Server() : nullptr)
        server->SendFeature(slotdef::Rules_5dedivev::RandomFeature);
    Shown(Type7Rect_Start.get(), false);
    Shown(Type7Rect_Middle.get(), true);
    Shown(Type7Rect_End.get(), false);
}

void TipFreeSpinStartStart_5Dedivev::OnSvrPick() {
    if (!DragonRandomFeatureResp_N || !SpinEventData_N) return;
    const auto& reply = *DragonRandomFeatureResp_N;
    // The drawn number replaces both the remaining count and the total, so the record is right
    // before EndEvent carries it on.
    SpinEventData_N->FreeSpinCount = SpinEventData_N->FreeSpinCountSum = reply.free_spin_num;
    Type7_UpType = 1;
    const SlotMachineController* machine = Machine.get();
    if (machine != nullptr && machine->Grid().CurSlotData) {
        // The reply names a count, not a type, so the machine's scatter data is searched for the
        // entry with that count. If it has type 4, the top sprite comes from index 3; without a
        // machine, slot data or a match the type stays 1.
        if (const auto found = machine->Grid().CurSlotData->ScaterDataGet_FreeSpinCount(reply.free_spin_num))
            Type7_UpType = found->Type;
    }
    Type7_DownType = reply.feature_mode;
    if (Type7_UpType >= 1 && Type7_UpType <= 6)
        CopySprite(Type7Top.get(), At(TypeSelectTops, static_cast<std::size_t>(Type7_UpType - 1)));
    if (Type7_DownType >= 1 && Type7_DownType <= 6)
        CopySprite(Type7Bottom.get(), At(TypeSelectBottoms, static_cast<std::size_t>(Type7_DownType - 1)));
    // The routine reads IsTypeSelectData only after its first wait, so setting the flag on the
    // next line is early enough.
    StartCoroutine(OnTypeSelect7Process());
    IsTypeSelectData = true;
}

// Shows the draw, then hands over to the common ending. Counted from the reply, the result appears
// after 2 seconds and the dialog closes after another 2, so about 4 in all.
engine::Routine TipFreeSpinStartStart_5Dedivev::OnTypeSelect7Process() {
    co_await engine::WaitForSecondsRealtime(ResultDelaySeconds);
    while (!IsTypeSelectData) co_await engine::WaitForSecondsRealtime(ReplyPollSeconds);
    Shown(Type7Rect_Middle.get(), false);
    Shown(Type7Rect_End.get(), true);
    StartCoroutine(OnTypeSelectProcess(RandomType));
}

// Plays the ending for a fixed, random or resumed type. The random type keeps its own number in
// FreeSpinType; the drawn halves stay in Type7_UpType and Type7_DownType.
engine::Routine TipFreeSpinStartStart_5Dedivev::OnTypeSelectProcess(int inType) {
    const auto index = static_cast<std::size_t>(inType - 1);
    if (engine::Image* drag = At(TypeDrags, index)) drag->gameObject()->SetActive(false);
    if (skeleton::SkeletonGraphic* fire = At(TypeEffects, index)) {
        fire->gameObject()->SetActive(true);
        fire->freeze = false;
        // Old tracks are cleared so that the fire starts from its first frame, and it plays once
        // without looping.
        fire->state().ClearTracks();
        fire->state().SetAnimation(0, FireAnimation, false);
    }
    if (TypeDragonFireAu) AudioManager::PlayOnShoot(TypeDragonFireAu);
    co_await engine::WaitForSecondsRealtime(FireSeconds);
    ShowEnd();
    // Written before the dispatch, because listeners get this same record and may read the type at
    // once.
    if (SpinEventData_N) SpinEventData_N->FreeSpinType = inType;
    inPlay_ = false;
    Dispatcher::Dispatch(EndEvent, SpinEventData_N);
}

// Steps the waiting panel's particles by hand with unscaled time, as they would stand still on the
// stopped game clock. Nothing is simulated while that panel is hidden.
void TipFreeSpinStartStart_5Dedivev::Update() {
    if (!Type7Rect_Middle || !Type7Rect_Middle->gameObject()->activeInHierarchy()) return;
    const float dt = engine::Time::unscaledDeltaTime();
    for (const auto& system : Type7EffectPars) {
        // The last argument is false so that each step continues from the one before instead of
        // restarting the system.
        if (system && system->gameObject()->activeInHierarchy()) system->Simulate(dt, true, false);
    }
}

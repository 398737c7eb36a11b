/*
 * Opens one of four free-spin start panels for a spin record and closes it again through an OK
 * button. PanelOf turns a feature type into the index that the name tables, the part arrays in
 * LinkParts and the arrays in Show have in common, so their order has to agree everywhere. Awake
 * links the parts and binds the buttons; Show then keeps the record, and Close hands that same
 * record to the listeners. The reported_ flag ties a Show to the Closed report that OnDisable
 * sends.
 */
#include "machines/freespin/TipFreeSpinStartStart_Vudozideva.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"

namespace {

// Child names by panel index, with 0 for the continue panel. LinkParts builds paths from them, so
// index 2 gives "Feature2", "Feature2/Count" and "Feature2/Ok".
constexpr std::array<const char*, 4> PanelNames = {"Continue", "Feature1", "Feature2", "Feature3"};
constexpr std::array<const char*, 4> FeatureNames = {"free spins continue", "feature 1: extra wilds",
                                                     "feature 2: cash wilds", "feature 3: extra and cash wilds"};

}  // namespace

// The result is always 0 to 3, which lets callers index the four-entry arrays without a check of
// their own; types 0, -1 and 7 all give 0.
std::size_t TipFreeSpinStartStart_Vudozideva::PanelOf(std::int32_t type) {
    return type >= 1 && type <= 3 ? static_cast<std::size_t>(type) : 0;
}

std::string TipFreeSpinStartStart_Vudozideva::Describe(std::int32_t type, std::int32_t count) {
    return std::string(FeatureNames[PanelOf(type)]) + ", " + std::to_string(count) + " free spins";
}

// Linking has to come first, since the listeners are added to the buttons it finds. A button that
// is neither linked nor found is skipped, and its panel then has no OK to react to.
void TipFreeSpinStartStart_Vudozideva::Awake() {
    LinkParts();
    for (engine::Button* ok : {Continue_OkBtn.get(), Feature_1_OkBtn.get(), Feature_2_OkBtn.get(),
                               Feature_3_OkBtn.get()}) {
        if (ok == nullptr) continue;
        if (ok == Continue_OkBtn.get()) {
            ok->onClick.AddListener([this] { OnContinueOk(); });
        } else {
            ok->onClick.AddListener([this] { OnNormalOk(); });
        }
    }
}

void TipFreeSpinStartStart_Vudozideva::LinkParts() {
    using ChildParts::Part;
    const engine::Transform* root = transform();
    // These arrays hold addresses of the members, so an assignment through them in the loop fills
    // the component's own fields. Each lists the continue part first, then features 1 to 3, as
    // PanelNames does.
    std::array<engine::Ref<engine::RectTransform>*, 4> panels = {&Continue_BgRect, &Feature_1_BgRect,
                                                                 &Feature_2_BgRect, &Feature_3_BgRect};
    std::array<engine::Ref<engine::Text>*, 4> counts = {&Continue_CountTex, &Feature_1_CountTex, &Feature_2_CountTex,
                                                        &Feature_3_CountTex};
    std::array<engine::Ref<engine::Button>*, 4> oks = {&Continue_OkBtn, &Feature_1_OkBtn, &Feature_2_OkBtn,
                                                       &Feature_3_OkBtn};
    for (std::size_t i = 0; i < PanelNames.size(); ++i) {
        const std::string name = PanelNames[i];
        // Only an empty reference is looked up, so a part linked by the scene keeps priority over
        // a child of the same name.
        if (!*panels[i]) *panels[i] = Part<engine::RectTransform>(root, name);
        if (!*counts[i]) *counts[i] = Part<engine::Text>(root, name + "/Count");
        if (!*oks[i]) *oks[i] = Part<engine::Button>(root, name + "/Ok");
    }
}

std::array<engine::RectTransform*, 4> TipFreeSpinStartStart_Vudozideva::Panels() const {
    return {Continue_BgRect.get(), Feature_1_BgRect.get(), Feature_2_BgRect.get(), Feature_3_BgRect.get()};
}

void TipFreeSpinStartStart_Vudozideva::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    // All panels are hidden first because an earlier Show may have left a different one active.
    for (engine::RectTransform* panel : Panels()) {
        if (panel != nullptr) panel->gameObject()->SetActive(false);
    }
    // Without a record, type and count are both 0, which opens the continue panel with the text
    // "0".
    const std::int32_t type = spinEventData ? spinEventData->InFreeSpinType : 0;
    const std::int32_t count = spinEventData ? spinEventData->FreeSpinCount : 0;
    const std::size_t shown = PanelOf(type);
    const std::array<engine::Text*, 4> counts = {Continue_CountTex.get(), Feature_1_CountTex.get(),
                                                 Feature_2_CountTex.get(), Feature_3_CountTex.get()};
    if (counts[shown] != nullptr) counts[shown]->text = std::to_string(count);
    if (engine::RectTransform* panel = Panels()[shown]) {
        panel->gameObject()->SetActive(true);
        engine::Transform* t = panel->transform();
        // A pop-in left from an earlier Show would go on writing the scale, so it is stopped
        // before the panel is set to zero and grown anew. OutBack carries the scale a little past
        // 1 before it settles there.
        tween::TweenManager::Kill(t);
        t->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::ScaleTo(t, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, Describe(type, count));
}

void TipFreeSpinStartStart_Vudozideva::OnContinueOk() { Close(); }

void TipFreeSpinStartStart_Vudozideva::OnNormalOk() { Close(); }

void TipFreeSpinStartStart_Vudozideva::Close() {
    // The type is cleared before the dispatch, so listeners already read 0 from the record. Show
    // picks its panel by InFreeSpinType, a different field that stays untouched here. Without a
    // record the event still goes out, carrying a null pointer.
    if (SpinEventData_N) SpinEventData_N->FreeSpinType = 0;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
    AudioManager::PlayOnShoot(std::string("btn"));
}

void TipFreeSpinStartStart_Vudozideva::OnDisable() {
    // Disabling a pop-up that was never shown, or disabling it twice after one Show, sends no
    // extra Closed report.
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
}

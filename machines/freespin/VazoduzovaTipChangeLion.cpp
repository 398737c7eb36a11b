/*
 * Shows which symbols a change type turns into lions, then closes by itself and announces the end.
 * Show stores the record and type, picks the picture, starts the pop-in and launches DelayShowEnd,
 * which waits, scales the panel out and dispatches EndEvent with the stored record. Describe
 * builds the reported text from the rules' symbol ids.
 */
#include "machines/freespin/VazoduzovaTipChangeLion.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/freespin/Rules_Vazoduzova.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// The symbol's name in `names`, else its id.
std::string NameOf(std::int32_t id, const SlotData* names) {
    // An unknown id, an empty name or a missing definition all fall back to the number, so the
    // text never has a gap.
    const auto symbol = names != nullptr ? names->SymbolDataGet_Id(id) : nullptr;
    return symbol && !symbol->Name.empty() ? symbol->Name : std::to_string(id);
}

std::string NamesText(std::int32_t first, std::int32_t last, const SlotData* names) {
    std::string text;
    for (std::int32_t id = first; id <= last; ++id) text += (text.empty() ? "" : ", ") + NameOf(id, names);
    return text;
}

}  // namespace

std::string VazoduzovaTipChangeLion::Describe(std::int32_t type, const SlotData* names) {
    using Rules = slotdef::Rules_Vazoduzova;
    // Types outside 1 to LastChangeType change no symbols, so a Show without a record reports
    // "type 0: nothing changes".
    if (type < 1 || type > Rules::LastChangeType) return "type " + std::to_string(type) + ": nothing changes";
    // Each type adds one more symbol to both ranges. Type 1 covers only id 2 and its partner 2 +
    // Pairs; type 4 covers ids 2 to 5 and their four partners.
    return "type " + std::to_string(type) + ": " + NamesText(2, type + 1, names) + " turn into " +
           NameOf(Rules::Lion, names) + " and " + NamesText(2 + Rules::Pairs, type + 1 + Rules::Pairs, names) +
           " into " + NameOf(Rules::HighLion, names);
}

void VazoduzovaTipChangeLion::Awake() { LinkParts(); }

void VazoduzovaTipChangeLion::LinkParts() {
    using ChildParts::Part;
    const engine::Transform* root = transform();
    if (!bgRect) bgRect = Part<engine::RectTransform>(root, "Bg");
    const auto types = static_cast<std::size_t>(slotdef::Rules_Vazoduzova::LastChangeType);
    // The list only grows, so a longer one linked by the scene keeps its extra entries. Slot i
    // belongs to type i + 1, hence "Symbol1" for slot 0.
    if (SymbolTransforms.size() < types) SymbolTransforms.resize(types);
    for (std::size_t i = 0; i < SymbolTransforms.size(); ++i) {
        if (!SymbolTransforms[i])
            SymbolTransforms[i] = Part<engine::RectTransform>(root, "Bg/Symbol" + std::to_string(i + 1));
    }
}

void VazoduzovaTipChangeLion::Show(const std::shared_ptr<SpinEventData>& spinEventData, const SlotData* names) {
    // Linking fills empty references only, so repeating it here costs nothing for parts already
    // set and also serves a Show that comes before Awake.
    LinkParts();
    SpinEventData_N = spinEventData;
    Type = spinEventData ? spinEventData->FeatureType : 0;
    for (std::size_t i = 0; i < SymbolTransforms.size(); ++i) {
        // Type 3 activates index 2 and hides the rest; type 0 compares with -1 and leaves every
        // picture hidden.
        if (engine::RectTransform* picture = SymbolTransforms[i].get())
            picture->gameObject()->SetActive(static_cast<std::int32_t>(i) == Type - 1);
    }
    if (engine::RectTransform* panel = bgRect.get()) {
        engine::Transform* t = panel->transform();
        t->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::TweenManager::Kill(t);
        tween::ScaleTo(t, 1.0f, ScaleSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(ShownAt, Describe(Type, names));
    StartCoroutine(DelayShowEnd());
}

engine::Routine VazoduzovaTipChangeLion::DelayShowEnd() {
    // This wait starts together with the pop-in, so of the 2 seconds the first 0.4 are the panel
    // growing. With the scale-out the event follows about 2.4 seconds after Show.
    co_await engine::WaitForSecondsRealtime(ShowSeconds);
    // The wait's condition captures a raw pointer, not the owner (see engine::WaitUntil); `closed` keeps the flag.
    engine::RectTransform* panel = bgRect.get();
    const auto closed = std::make_shared<bool>(false);
    const bool* scaledOut = closed.get();
    if (panel != nullptr) {
        engine::Transform* t = panel->transform();
        t->SetLocalScale(engine::Vector3::one());
        // The callback holds its own share of the flag, so writing to it stays valid even if the
        // routine's frame is gone by then.
        tween::ScaleTo(t, 0.0f, ScaleSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true).OnComplete([closed] {
            *closed = true;
        });
    }
    if (panel != nullptr) {
        co_await engine::WaitUntil([scaledOut] { return *scaledOut; });
    } else {
        // Without a panel the pop-up closes after its scale-out's time all the same.
        co_await engine::WaitForSecondsRealtime(ScaleSeconds);
    }
    // Tweens on the panel are ended before the event goes out, so a listener that hides or removes
    // the pop-up meets no running animation.
    ShowEnd();
    Dispatcher::Dispatch(EndEvent, SpinEventData_N);
}

void VazoduzovaTipChangeLion::ShowEnd() {
    if (engine::RectTransform* panel = bgRect.get()) tween::TweenManager::Kill(panel->transform());
}

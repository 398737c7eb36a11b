/*
 * Fills in and opens a free-spin pop-up, then turns a button press into a type on the shared spin
 * record and an event carrying that record. Awake links the parts and wires the buttons; Show or
 * ShowNormal then keeps the record that OnTypeSelect later writes to. Two flags follow an opening:
 * one is true while a choice is pending, the other until the screen listener has been told of the
 * closing. Parts that are not found are skipped.
 */
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/UIExtension.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"

namespace {

using Tip = TipFreeSpinStartStart_Zovezuzudev;
using Rules = slotdef::Rules_Zovezuzudev;

constexpr const char* SpecialEndEvent = "SpinFreeStartEndTipSpecial";

}  // namespace

// Out-of-range input falls back to 1 rather than failing: 0 and 4 both give 1, while 3 stays 3.
std::int32_t Tip::ChosenType(std::int32_t inType) { return inType >= 1 && inType <= Types ? inType : 1; }

// The child names must match the paths LinkParts looks up, such as "Bg/Type1"; a renamed child
// would stay unlinked.
Tip* Tip::Plain(const std::string& name, engine::GameObject* parent) {
    auto* object = ChildParts::Plain(name, parent);
    object->SetActive(false);
    auto* panel = ChildParts::Plain("Bg", object);
    // The buttons start with an empty action because Awake adds the one that chooses.
    for (std::int32_t type = 1; type <= Types; ++type)
        ChildParts::PlainButton("Type" + std::to_string(type), panel, [] {});
    for (const char* text : {"Type1Count", "Type2Count", "Type3Min", "Type3Max"})
        ChildParts::Plain(text, panel)->AddComponent<engine::Text>();
    return object->AddComponent<Tip>();
}

void Tip::Awake() {
    LinkParts();
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
        if (!TypeSelectBtns[i]) continue;
        // Taken from the position in the list and captured by value, so a missing button does not
        // shift the types of those after it.
        const auto type = static_cast<std::int32_t>(i) + 1;
        TypeSelectBtns[i]->onClick.AddListener([this, type] { OnTypeSelect(type); });
    }
}

void Tip::LinkParts() {
    using ChildParts::Part;
    const engine::Transform* root = transform();
    if (!bgRect) bgRect = Part<engine::RectTransform>(root, "Bg");
    // A list that already has entries is kept whole; the lookup by name does not fill its gaps.
    if (TypeSelectBtns.empty()) {
        for (std::int32_t type = 1; type <= Types; ++type)
            TypeSelectBtns.emplace_back(Part<engine::Button>(root, "Bg/Type" + std::to_string(type)));
    }
    if (!Type1CountTex) Type1CountTex = Part<engine::Text>(root, "Bg/Type1Count");
    if (!Type2CountTex) Type2CountTex = Part<engine::Text>(root, "Bg/Type2Count");
    if (!Type3AmountMinTex) Type3AmountMinTex = Part<engine::Text>(root, "Bg/Type3Min");
    if (!Type3AmountMaxTex) Type3AmountMaxTex = Part<engine::Text>(root, "Bg/Type3Max");
}

void Tip::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    // Stands in for a null record, so the texts below need no null checks of their own.
    const SpinEventData empty;
    const SpinEventData& spin = spinEventData ? *spinEventData : empty;
    if (TypeSelectBtns.size() == static_cast<std::size_t>(Types)) {
        // A resumed run with type 2 leaves just index 1 pressable. With type 0 nothing is known
        // yet, and all the buttons are enabled again, which also lifts a lock set by an earlier
        // Show.
        const bool known = spin.IsFreeSpinContinue && spin.FreeSpinType >= 1 && spin.FreeSpinType <= Types;
        for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
            if (TypeSelectBtns[i])
                TypeSelectBtns[i]->interactable = !known || static_cast<std::int32_t>(i) == spin.FreeSpinType - 1;
        }
    }
    // Both ends of the range use the same bet, count and bet base; they differ only in the
    // multiplier passed.
    const std::int64_t low = Rules::BonusPrize(spin.Bet, spin.FreeSpinCount, Rules::BonusLowTimes, spin.BetBase);
    const std::int64_t high = Rules::BonusPrize(spin.Bet, spin.FreeSpinCount, Rules::BonusHighTimes, spin.BetBase);
    if (Type1CountTex) Type1CountTex->text = std::to_string(spin.FreeSpinCount);
    if (Type2CountTex) Type2CountTex->text = std::to_string(Rules::QuarterSpins(spin.FreeSpinCount));
    if (Type3AmountMinTex) Type3AmountMinTex->text = UIExtension::CoinNumberString(low);
    if (Type3AmountMaxTex) Type3AmountMaxTex->text = UIExtension::CoinNumberString(high);
    ScaleIn();
    choosing_ = true;
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt,
                                        std::to_string(spin.FreeSpinCount) + " free spins, or " +
                                            std::to_string(Rules::QuarterSpins(spin.FreeSpinCount)) +
                                            ", or a bonus prize of " + UIExtension::CoinNumberString(low) + " to " +
                                            UIExtension::CoinNumberString(high));
}

void Tip::ShowNormal(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    const std::int32_t count = spinEventData ? spinEventData->FreeSpinCount : 0;
    if (Type1CountTex) Type1CountTex->text = std::to_string(count);
    ScaleIn();
    // InPlay stays false here, since an announcement leaves no choice pending.
    choosing_ = false;
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, std::to_string(count) + " free spins");
}

void Tip::ScaleIn() {
    if (!bgRect) return;
    engine::Transform* t = bgRect->transform();
    // An opening still running from an earlier call would go on writing the scale, so it is
    // stopped before the panel returns to zero.
    tween::TweenManager::Kill(t);
    t->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    tween::ScaleTo(t, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

// Ends the opening animation only; the pop-up itself is not hidden here.
void Tip::ShowEnd() {
    if (bgRect) tween::TweenManager::Kill(bgRect->transform());
}

void Tip::OnTypeSelect(std::int32_t inType) {
    ShowEnd();
    choosing_ = false;
    const std::int32_t type = ChosenType(inType);
    // Written before the dispatch so that handlers read the chosen type from the record. Without a
    // record the event still goes out, carrying null.
    if (SpinEventData_N) SpinEventData_N->FreeSpinType = type;
    Dispatcher::Dispatch(type == Rules::BonusPrizeType ? SpecialEndEvent : SlotEvents::SpinFreeStartEndTip,
                         SpinEventData_N);
    AudioManager::PlayOnShoot(std::string("btn"));
}

void Tip::OnDisable() {
    choosing_ = false;
    // Pairs each reported opening with one closing; being disabled without having been shown
    // reports nothing.
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
}

/*
 * Opens the pop-up that closes a free-spin series and fills it from the series' event data. Plain
 * builds a bare pop-up whose child names are the paths LinkParts searches, so a built one and a
 * scene one go through the same code. Show fills the texts and the picture, starts the opening and
 * reports it; a part that was not found is skipped.
 */
#include "machines/intrusion/TipFreeSpinEndStart_Zovezuzudev.h"

#include <string>

#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"

namespace {

using Tip = TipFreeSpinEndStart_Zovezuzudev;
using Rules = slotdef::Rules_Zovezuzudev;

// The placeholder art of a plain pop-up's count pictures.
constexpr float CountWidth = 260.0f, CountHeight = 90.0f, PrizeWidth = 420.0f;

}  // namespace

// The result indexes CountSprites, so it must keep the order in which Plain fills that list. A
// type that is neither of the two free-spin forms falls to 2, the bonus prize picture.
std::size_t Tip::CountSpriteIndex(std::int32_t inFreeSpinType) {
    if (inFreeSpinType == Rules::AllType) return 0;
    if (inFreeSpinType == Rules::QuarterType) return 1;
    return 2;
}

Tip* Tip::Plain(engine::GameObject* parent) {
    auto* object = ChildParts::Plain(ShownAt, parent);
    object->SetActive(false);
    auto* panel = ChildParts::Plain("bg", object);
    panel->AddComponent<engine::Image>();
    for (const char* text : {"WinAmountText", "CountText"}) ChildParts::Plain(text, panel)->AddComponent<engine::Text>();
    ChildParts::Plain("CountIma", panel)->AddComponent<engine::Image>();
    auto* tip = object->AddComponent<Tip>();
    // The button is wired here, since LinkParts does not look for one.
    ChildParts::PlainButton("CollectBtn", panel, [tip] { tip->OnBackToGame(); });
    tip->CountSprites = {engine::Sprite::Placeholder("FreeSpinsAll", CountWidth, CountHeight),
                         engine::Sprite::Placeholder("FreeSpinsQuarter", CountWidth, CountHeight),
                         engine::Sprite::Placeholder("BonusPrize", PrizeWidth, CountHeight)};
    return tip;
}

void Tip::Awake() { LinkParts(); }

// Fills only the references that are still empty, so parts linked by the scene stay and both Awake
// and Show can call it.
void Tip::LinkParts() {
    using ChildParts::Part;
    const engine::Transform* root = transform();
    if (!bg) bg = Part<engine::Image>(root, "bg");
    if (!WinAmountText) WinAmountText = Part<engine::Text>(root, "bg/WinAmountText");
    if (!CountText) CountText = Part<engine::Text>(root, "bg/CountText");
    if (!CountIma) CountIma = Part<engine::Image>(root, "bg/CountIma");
}

void Tip::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    LinkParts();
    showing_ = true;
    const SpinEventData empty;
    // Without event data a default one stands in, so the lines below need no null checks.
    const SpinEventData& spin = spinEventData ? *spinEventData : empty;
    FreeSpinCount = spin.FreeSpinCountSum;
    const std::string amount = NumberFormatter::Format(spin.FreeSpinAmountSum, "N0");
    if (WinAmountText) WinAmountText->text = amount;
    const std::size_t picture = CountSpriteIndex(spin.InFreeSpinType);
    if (CountIma && picture < CountSprites.size()) {
        CountIma->sprite = CountSprites[picture];
        CountIma->SetNativeSize();
    }
    // Only the forms that play free spins have a count to show.
    const bool counted = spin.InFreeSpinType == Rules::AllType || spin.InFreeSpinType == Rules::QuarterType;
    if (CountText) {
        CountText->text = std::to_string(spin.FreeSpinCountSum);
        CountText->gameObject()->SetActive(counted);
    }
    if (bg) {
        engine::Transform* panel = bg->transform();
        // An opening still running from an earlier Show would go on scaling the panel, so it is
        // stopped before the scale returns to zero.
        tween::TweenManager::Kill(panel);
        panel->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(panel, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(
        ShownAt, spin.InFreeSpinType == Rules::BonusPrizeType
                     ? "won " + amount + " as the bonus prize, taken in place of the free spins"
                     : "won " + amount + " in " + std::to_string(spin.FreeSpinCountSum) + " free spins");
}

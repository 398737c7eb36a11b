/*
 * Finds or builds what a jackpot pick scene needs and ties it to the pick flow. Wire looks for the
 * pick and won pop-ups under the machine, falls back to the Plain builders, and then fills the
 * flow's FlowParts. AddTrigger works on a step list by itself, while Children and
 * LiftForTallScreen are helpers for the scene's own nodes. The Plain builders return their objects
 * hidden.
 */
#include "machines/kit/JackpotPickScene.h"

#include <memory>

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/JackpotLayer_Get.h"
#include "ui/effects/numbers/NumStep.h"
#include "ui/effects/numbers/NumberStep.h"

namespace {

// The pool tiers a won pop-up shows, grand first.
constexpr int Tiers = 4;

}  // namespace

// The direct children of the named node, in sibling order. A null root or a missing node gives an
// empty list, so a caller can loop over the result without a check.
std::vector<engine::Transform*> JackpotPickScene::Children(engine::Transform* root, const std::string& name) {
    std::vector<engine::Transform*> children;
    engine::Transform* list = root != nullptr ? root->Find(name) : nullptr;
    if (list == nullptr) return children;
    for (int i = 0; i < list->childCount(); ++i) children.push_back(list->GetChild(i));
    return children;
}

// Moves plaques away from their parent's origin on screens with a ratio above 1, by half of the
// excess. With a ratio of 1.2 the lift is 1.1, so a plaque at y 300 goes to 330 and one at -100 to
// -110. It starts from the current position, so a second call would lift again, to 363; call it
// once per layout.
void JackpotPickScene::LiftForTallScreen(const std::vector<engine::Transform*>& plaques) {
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    if (ratio <= 1.0f) return;
    const float lift = (ratio - 1.0f) * 0.5f + 1.0f;
    for (engine::Transform* node : plaques) {
        // Null entries are allowed in the list and passed over.
        if (node == nullptr) continue;
        const engine::Vector3 at = node->localPosition();
        // x stays as it was, but z is set to 0 whatever it was before.
        node->SetLocalPosition(engine::Vector3(at.x, at.y * lift, 0.0f));
    }
}

// Builds a pick pop-up from bare parts. Items are named from 0 ("Item0" to "Item11" for 12) and
// listed in that same order, so an item's place in JackpotSelectItems matches its name; a count of
// 0 leaves the list empty.
JackpotPickPopup* JackpotPickScene::PlainPickPopup(const std::string& name, engine::GameObject* parent, int items) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* popup = object->AddComponent<JackpotPickPopup>();
    popup->ContainerRect = engine::GameObject::Create("Items", object)->AddComponent<engine::RectTransform>();
    popup->BgRect = engine::GameObject::Create("Bg", object)->AddComponent<engine::RectTransform>();
    for (int i = 0; i < items; ++i) {
        auto* itemObject = engine::GameObject::Create("Item" + std::to_string(i), popup->ContainerRect->gameObject());
        itemObject->AddComponent<engine::RectTransform>();
        popup->JackpotSelectItems.push_back(itemObject->AddComponent<JackpotPickItem>());
    }
    object->SetActive(false);
    return popup;
}

// Builds a won pop-up from bare parts. `parent` is where the object is made, `tips` is what the
// pop-up keeps as its TipContainer; Wire passes the same layer for both.
JackpotWonPopup* JackpotPickScene::PlainWonPopup(const std::string& name, engine::GameObject* parent,
                                                 engine::GameObject* tips) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* popup = object->AddComponent<JackpotWonPopup>();
    popup->TipContainer = tips;
    popup->Bg = engine::GameObject::Create("Bg", object)->AddComponent<engine::RectTransform>();
    popup->BgIma = popup->Bg->gameObject()->AddComponent<engine::Image>();
    popup->IconIma = engine::GameObject::Create("Icon", object)->AddComponent<engine::Image>();
    popup->MaskIma = engine::GameObject::Create("Mask", object)->AddComponent<engine::Image>();
    // One blank sprite per tier, so the indexes 0 to 3 have an entry even without tier art.
    for (int tier = 0; tier < Tiers; ++tier) popup->JackpotTypeSprites.push_back(std::make_shared<engine::Sprite>());
    auto* counter = engine::GameObject::Create("Value", object);
    popup->JackpotValue = counter->AddComponent<NumberStep>();
    // The number and its text share one object, and the text has to be linked by hand through
    // CurText.
    popup->JackpotValue->CurText = counter->AddComponent<engine::Text>();
    object->SetActive(false);
    return popup;
}

// Builds a jackpot layer from bare parts, with `parent` also serving as its TipContainer. Wire
// does not use it; a machine that needs such a layer calls it directly.
JackpotLayer_Get* JackpotPickScene::PlainJackpotLayer(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* layerObject = engine::GameObject::Create(name, parent);
    auto* layer = layerObject->AddComponent<JackpotLayer_Get>();
    layer->TipContainer = parent;
    layer->BgRect = engine::GameObject::Create("BgRect", layerObject)->AddComponent<engine::RectTransform>();
    layer->JackpotType_Image = engine::GameObject::Create("Tier", layerObject)->AddComponent<engine::Image>();
    engine::GameObject* counter = engine::GameObject::Create("Value", layerObject);
    // The Text is put on the counter before the NumStep, and no field links the two here, unlike
    // in PlainWonPopup.
    counter->AddComponent<engine::Text>();
    layer->JackpotValue_NumStep = counter->AddComponent<NumStep>();
    layerObject->SetActive(false);
    return layer;
}

// Adds the flow's step behind the first "ResultEffect" step; a list without one is left unchanged.
// A second call would add a second "JackPot" step, so call it once per list.
void JackpotPickScene::AddTrigger(std::vector<SlotMachineController::GameStep>& steps, JackpotPickFlow& flow) {
    for (auto at = steps.begin(); at != steps.end(); ++at) {
        if (at->Name != "ResultEffect") continue;
        // The step refers to the flow without owning it, so the flow must outlive the list.
        // Returning at once matters, as the insert can invalidate the iterator.
        steps.insert(at + 1, SlotMachineController::GameStep{"JackPot", [&flow] { flow.JackPotUpdate(); }});
        return;
    }
}

void JackpotPickScene::Wire(SlotMachineController& machine, JackpotPickFlow& flow, JackpotBowlMeter& bowl,
                            const Wiring& wiring) {
    // Without a tip layer the machine's object takes its place, both as parent of plain pop-ups
    // and as the flow's TipContainer.
    engine::GameObject* tips =
        machine.TipContainer.get() != nullptr ? machine.TipContainer.get() : machine.gameObject();
    auto* pick = Child<JackpotPickPopup>(machine.transform(), wiring.PickName);
    if (pick == nullptr) pick = PlainPickPopup(wiring.PickName, tips, wiring.Items);
    auto* won = Child<JackpotWonPopup>(machine.transform(), wiring.WonName);
    if (won == nullptr) won = PlainWonPopup(wiring.WonName, tips, tips);
    pick->PickRules.ReplyEvent = wiring.SelectReplyEvent;
    pick->PickRules.Send = wiring.SendPick;
    // Called after the reply event and the sender are set, so that both are there when the pop-up
    // binds.
    pick->Bind();

    auto& parts = flow.FlowParts;
    parts.Owner = &machine;
    parts.SpinRecord = machine.SpinEventDataN;
    parts.FrontContainer =
        machine.FrontContainer.get() != nullptr ? machine.FrontContainer.get() : machine.gameObject();
    parts.TipContainer = tips;
    parts.Pick = pick;
    parts.Won = won;
    parts.Bowl = &bowl;
    parts.SelectStartEvent = wiring.SelectStartEvent;
    parts.WaitForResumedFreeSpins = wiring.WaitForResumedFreeSpins;
    parts.LineEffectDelaySet = machine.LineEffectDelaySet;
    parts.AwardSeconds = wiring.AwardSeconds;
}

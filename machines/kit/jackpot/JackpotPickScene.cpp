/*
 * Assembles the pick game on a machine. Wire looks up the two pop-ups by name, builds plain ones
 * where none is found, lays the game's settings over them, binds the pick pop-up and hands
 * everything to the flow. The helpers that take parts from a scene fill only empty fields, so
 * values already set win. Wire does not call TakeBowl, AddTrigger or DeclareTemplateClasses; those
 * are separate steps for the caller.
 */
#include "machines/kit/jackpot/JackpotPickScene.h"

#include <memory>

#include "app/log/Debugger.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "ui/effects/numbers/NumStep.h"
#include "ui/effects/numbers/NumberStep.h"

namespace {

// The pool tiers a won pop-up shows, grand first.
constexpr int Tiers = 4;

}  // namespace

// Returns the direct children in sibling order. A null root or an unknown name gives an empty
// list, so callers can loop without a check.
std::vector<engine::Transform*> JackpotPickScene::Children(engine::Transform* root, const std::string& name) {
    std::vector<engine::Transform*> children;
    engine::Transform* list = root != nullptr ? root->Find(name) : nullptr;
    if (list == nullptr) return children;
    for (int i = 0; i < list->childCount(); ++i) children.push_back(list->GetChild(i));
    return children;
}

// Applies half of the extra height: a ratio of 1.2 gives a lift of 1.1 and moves y from 300 to
// 330. It starts from the current position, so a second call would lift again, to 363; call it
// once for each layout.
void JackpotPickScene::LiftForTallScreen(const std::vector<engine::Transform*>& plaques) {
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    if (ratio <= 1.0f) return;
    const float lift = (ratio - 1.0f) * 0.5f + 1.0f;
    for (engine::Transform* node : plaques) {
        if (node == nullptr) continue;
        const engine::Vector3 at = node->localPosition();
        // Keeps x but sets z to 0, whatever depth the node had.
        node->SetLocalPosition(engine::Vector3(at.x, at.y * lift, 0.0f));
    }
}

// Uses the child names "Items" and "Bg" that TakeSceneParts looks for. BgAS stays empty, which
// Show and ShowEnd allow for.
JackpotPickPopup* JackpotPickScene::PlainPickPopup(const std::string& name, engine::GameObject* parent, int items) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* popup = object->AddComponent<JackpotPickPopup>();
    popup->ContainerRect = engine::GameObject::Create("Items", object)->AddComponent<engine::RectTransform>();
    popup->BgRect = engine::GameObject::Create("Bg", object)->AddComponent<engine::RectTransform>();
    for (int i = 0; i < items; ++i) {
        auto* itemObject = engine::GameObject::Create("Item" + std::to_string(i), popup->ContainerRect->gameObject());
        itemObject->AddComponent<engine::RectTransform>();
        // Appended in creation order, so "Item0" has list position 0, the number SelectItem takes
        // and sends.
        popup->JackpotSelectItems.push_back(itemObject->AddComponent<JackpotPickItem>());
    }
    // Deactivated only after all parts are attached; whoever shows the pop-up has to activate it.
    object->SetActive(false);
    return popup;
}

// The parent places the object in the tree, while tips is only stored as its container; Wire
// passes the same object for both.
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
    // One empty sprite for each tier, so that an index from 0 to 3 finds an entry.
    for (int tier = 0; tier < Tiers; ++tier) popup->JackpotTypeSprites.push_back(std::make_shared<engine::Sprite>());
    auto* counter = engine::GameObject::Create("Value", object);
    popup->JackpotValue = counter->AddComponent<NumberStep>();
    // The counter and the text it is given sit on the same object.
    popup->JackpotValue->CurText = counter->AddComponent<engine::Text>();
    object->SetActive(false);
    return popup;
}

JackpotLayer_Get* JackpotPickScene::PlainJackpotLayer(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* layerObject = engine::GameObject::Create(name, parent);
    auto* layer = layerObject->AddComponent<JackpotLayer_Get>();
    layer->TipContainer = parent;
    layer->BgRect = engine::GameObject::Create("BgRect", layerObject)->AddComponent<engine::RectTransform>();
    layer->JackpotType_Image = engine::GameObject::Create("Tier", layerObject)->AddComponent<engine::Image>();
    engine::GameObject* counter = engine::GameObject::Create("Value", layerObject);
    // The text is put on the object before the counter. Unlike in PlainWonPopup it is not assigned
    // to the counter's field here.
    counter->AddComponent<engine::Text>();
    layer->JackpotValue_NumStep = counter->AddComponent<NumStep>();
    layerObject->SetActive(false);
    return layer;
}

void JackpotPickScene::TakeSceneParts(JackpotPickPopup& popup) {
    engine::Transform* root = popup.transform();
    if (popup.ContainerRect == nullptr) popup.ContainerRect = Child<engine::RectTransform>(root, "Items");
    if (popup.BgRect == nullptr) popup.BgRect = Child<engine::RectTransform>(root, "Bg");
    if (popup.BgAS == nullptr) popup.BgAS = popup.gameObject()->GetComponent<audio::AudioSource>();
    // A list that is already filled is left alone, click handlers included. This also keeps a
    // second call from adding each listener twice.
    if (!popup.JackpotSelectItems.empty() || popup.ContainerRect == nullptr) return;
    engine::Transform* container = popup.ContainerRect->transform();
    for (int i = 0; i < container->childCount(); ++i) {
        auto* item = container->GetChild(i)->gameObject()->GetComponent<JackpotPickItem>();
        // Children without the item component, such as a frame, are passed over and take no
        // position: a frame followed by two items gives positions 0 and 1.
        if (item == nullptr) continue;
        if (item->Effect_N == nullptr) {
            auto* effect = Child<skeleton::SkeletonGraphic>(item->transform(), "Effect");
            // Falls back to a graphic on the item's own object when there is no "Effect" child
            // with one.
            item->Effect_N = effect != nullptr ? effect : item->gameObject()->GetComponent<skeleton::SkeletonGraphic>();
        }
        if (item->Btn == nullptr) item->Btn = item->gameObject()->GetComponent<engine::Button>();
        // The size before the push is the position this item is about to get, and the listener
        // keeps it. Reordering the list later would make taps send the wrong position.
        const auto index = static_cast<std::int32_t>(popup.JackpotSelectItems.size());
        // The listener holds a Ref and tests it, so a click after the pop-up is destroyed does
        // nothing.
        engine::Ref<JackpotPickPopup> owner(&popup);
        if (item->Btn != nullptr) {
            item->Btn->onClick.AddListener([owner, index] {
                if (owner) owner->SelectItem(index);
            });
        }
        popup.JackpotSelectItems.push_back(item);
    }
    if (popup.JackpotSelectItems.empty())
        AppUtilities::Debugger::Warn("JackpotPickScene: the pick pop-up " + popup.gameObject()->name() + " has no items");
}

void JackpotPickScene::TakeBowl(engine::Transform* root, JackpotBowlMeter& bowl) {
    if (bowl.BowlEffect == nullptr) bowl.BowlEffect = Child<skeleton::SkeletonGraphic>(root, "BowlEffect");
    // Builds four names from a stem, "idle" giving idle1 to idle4. A list with even one name is
    // kept as it is and not topped up.
    const auto byStage = [](std::vector<std::string>& names, const char* stem) {
        if (!names.empty()) return;
        for (int stage = 1; stage <= 4; ++stage) names.push_back(stem + std::to_string(stage));
    };
    byStage(bowl.BowEffectIdleName, "idle");
    byStage(bowl.BowEffectCloseName, "close");
    byStage(bowl.BowEffectOpenName, "open");
    if (bowl.BowEffectWaitName.empty()) bowl.BowEffectWaitName = "wait";
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (!bowl.BowlGetAu) bowl.BowlGetAu = bundle.Sound("BowlGetAu");
    if (!bowl.BowlCloseAu) bowl.BowlCloseAu = bundle.Sound("BowlCloseAu");
    if (!bowl.BowlOpenAu) bowl.BowlOpenAu = bundle.Sound("BowlOpenAu");
    for (std::size_t reel = 0; reel < JackpotBowlMeter::BurstReels; ++reel) {
        auto& bursts = bowl.WildGetEffect_Pars[reel];
        if (!bursts.empty()) continue;
        // Rows are read until the first missing name: with rows 0, 1 and 3 in the scene only 0 and
        // 1 are taken, so the numbering must have no gaps.
        for (int row = 0;; ++row) {
            auto* burst = Child<particles::ParticleSystem>(
                root, "WildGetEffect_Pars_" + std::to_string(reel) + "_" + std::to_string(row));
            if (burst == nullptr) break;
            // Each burst is switched off as it is taken, so it stays hidden until something
            // activates it.
            burst->gameObject()->SetActive(false);
            bursts.emplace_back(burst);
        }
    }
}

// The strings are the names templates use for the classes and fields. Renaming a member must leave
// its string alone, or templates no longer reach it.
void JackpotPickScene::DeclareTemplateClasses() {
    engine::TemplateFields::Declare<JackpotPickPopup>("JackpotPickPopup");
    engine::TemplateFields::Declare<JackpotPickItem>("JackpotPickItem", [](engine::FieldTable<JackpotPickItem>& f) {
        f.Field("TypeIdleEffectName", &JackpotPickItem::TypeIdleEffectName)
            .Field("TypeOpenEffectNames", &JackpotPickItem::TypeOpenEffectNames)
            .Field("TypeReadyEffectNames", &JackpotPickItem::TypeReadyEffectNames)
            .Field("TypeEffectNames", &JackpotPickItem::TypeEffectNames);
    });
}

void JackpotPickScene::AddTrigger(std::vector<SlotMachineController::GameStep>& steps, JackpotPickFlow& flow) {
    for (auto at = steps.begin(); at != steps.end(); ++at) {
        if (at->Name != "ResultEffect") continue;
        // Inserts directly behind the step found, so ResultEffect, Next becomes ResultEffect,
        // JackPot, Next. The insert invalidates the iterator, hence the return at once. Without a
        // ResultEffect step the list stays unchanged. The step holds the flow by reference, so the
        // flow must outlive the steps.
        steps.insert(at + 1, SlotMachineController::GameStep{"JackPot", [&flow] { flow.JackPotUpdate(); }});
        return;
    }
}

void JackpotPickScene::Wire(SlotMachineController& machine, JackpotPickFlow& flow, JackpotBowlMeter& bowl,
                            const Wiring& wiring) {
    // Without a tip container the machine's own object serves as parent for the pop-ups built
    // here.
    engine::GameObject* tips =
        machine.TipContainer.get() != nullptr ? machine.TipContainer.get() : machine.gameObject();
    auto* pick = Child<JackpotPickPopup>(machine.transform(), wiring.PickName);
    if (pick == nullptr) {
        pick = PlainPickPopup(wiring.PickName, tips, wiring.Items);
    } else {
        TakeSceneParts(*pick);
    }
    if (wiring.ItemLook) {
        // Runs after both branches above, since the item list is complete only then.
        for (const auto& item : pick->JackpotSelectItems) {
            if (item != nullptr) item->ItemLook = *wiring.ItemLook;
        }
    }
    auto* won = Child<JackpotWonPopup>(machine.transform(), wiring.WonName);
    if (won == nullptr) won = PlainWonPopup(wiring.WonName, tips, tips);
    // Replaces the whole rule set, so it must come before the next two lines; after them it would
    // wipe the reply event and the send command.
    if (wiring.PickRules) pick->PickRules = *wiring.PickRules;
    pick->PickRules.ReplyEvent = wiring.SelectReplyEvent;
    pick->PickRules.Send = wiring.SendPick;
    // A sound already set on the pop-up wins over the one named in the wiring.
    if (!pick->TypeSelectCompleteAu && !wiring.SelectCompleteSound.empty())
        pick->TypeSelectCompleteAu = ServiceSlot<ISlotMachineBundle>::Get().Sound(wiring.SelectCompleteSound);
    // Bind reads ReplyEvent at this moment, so the rules must be final by now; a later change
    // needs another Bind.
    pick->Bind(machine);

    auto& parts = flow.FlowParts;
    parts.Owner = &machine;
    parts.SpinRecord = machine.SpinRecord();
    parts.FrontContainer =
        machine.FrontContainer.get() != nullptr ? machine.FrontContainer.get() : machine.gameObject();
    parts.TipContainer = tips;
    // The flow gets both pop-ups, but pick->TipJackpotGot_N is not set here; a game with the
    // double needs that link as well.
    parts.Pick = pick;
    parts.Won = won;
    // The flow gets the bowl's address, not a copy, so the caller's meter has to live as long as
    // the flow uses it.
    parts.Bowl = &bowl;
    parts.Source = wiring.Source;
    parts.SelectStartEvent = wiring.SelectStartEvent;
    parts.WaitForResumedFreeSpins = wiring.WaitForResumedFreeSpins;
    parts.LineEffectDelaySet = machine.LineEffectDelaySet;
    parts.AwardSeconds = wiring.AwardSeconds;
}

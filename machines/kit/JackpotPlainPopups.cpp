/*
 * Builds stand-alone pop-ups out of bare engine objects, filling the fields that a scene's object
 * would otherwise bring. Both builders make the root under `parent`, attach the parts, link them
 * to the pop-up's fields and hide the root last. Event names, senders and callbacks are left to
 * the caller.
 */
#include "machines/kit/JackpotPlainPopups.h"

#include <memory>

#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// The caller still has to set PickRules and call Bind, as JackpotPickMachine::Wire does.
JackpotPickPopup* JackpotPlainPopups::Pick(const std::string& name, engine::GameObject* parent, int items) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* popup = object->AddComponent<JackpotPickPopup>();
    popup->ContainerRect = engine::GameObject::Create("Items", object)->AddComponent<engine::RectTransform>();
    popup->BgRect = engine::GameObject::Create("Bg", object)->AddComponent<engine::RectTransform>();
    // Items are appended in index order, so with 12 items entry 11 is "Item11". A count of 0 or
    // less gives a pop-up with no items.
    for (int i = 0; i < items; ++i) {
        auto* itemObject = engine::GameObject::Create("Item" + std::to_string(i), popup->ContainerRect->gameObject());
        itemObject->AddComponent<engine::RectTransform>();
        popup->JackpotSelectItems.push_back(itemObject->AddComponent<JackpotPickItem>());
    }
    object->SetActive(false);
    return popup;
}

JackpotWonPopup* JackpotPlainPopups::Won(const std::string& name, engine::GameObject* parent,
                                         engine::GameObject* tips, int tiers) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* popup = object->AddComponent<JackpotWonPopup>();
    popup->TipContainer = tips;
    popup->Bg = engine::GameObject::Create("Bg", object)->AddComponent<engine::RectTransform>();
    popup->BgIma = popup->Bg->gameObject()->AddComponent<engine::Image>();
    popup->IconIma = engine::GameObject::Create("Icon", object)->AddComponent<engine::Image>();
    popup->MaskIma = engine::GameObject::Create("Mask", object)->AddComponent<engine::Image>();
    // Blank pictures keep the list as long as the tier count: with 4 tiers, the indexes 0 to 3 are
    // valid.
    for (int tier = 0; tier < tiers; ++tier) popup->JackpotTypeSprites.push_back(std::make_shared<engine::Sprite>());
    auto* counter = engine::GameObject::Create("Value", object);
    popup->JackpotValue = counter->AddComponent<NumberStep>();
    // The text sits on the same object as the number, which reaches it through this link.
    popup->JackpotValue->CurText = counter->AddComponent<engine::Text>();
    object->SetActive(false);
    return popup;
}

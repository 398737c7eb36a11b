#pragma once
// The kit's pick pop-up and jackpot-won pop-up as the pick tests build them: a pick pop-up of eight items whose
// animations are named after the tiers ("open_g", "ready_ma", "win_mi", "win_b" for the double, "daiji", ...) and
// advance on real time, and a won pop-up with its panel, pictures and counter.

#include <memory>
#include <string>

#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace picktest {

constexpr int Items = 8;

inline JackpotPickPopup* MakePickPopup(engine::GameObject* parent = nullptr) {
    auto* object = engine::GameObject::Create("Pick", parent);
    auto* popup = object->AddComponent<JackpotPickPopup>();
    popup->ContainerRect = engine::GameObject::Create("Items", object)->AddComponent<engine::RectTransform>();
    popup->BgRect = engine::GameObject::Create("Bg", object)->AddComponent<engine::RectTransform>();
    popup->BgAS = object->AddComponent<audio::AudioSource>();
    popup->BgAS->clip = std::make_shared<audio::AudioClip>("pick", 30.0f);
    for (int i = 0; i < Items; ++i) {
        auto* itemObject = engine::GameObject::Create("Item", popup->ContainerRect->gameObject());
        auto* item = itemObject->AddComponent<JackpotPickItem>();
        item->Effect_N = itemObject->AddComponent<skeleton::SkeletonGraphic>();
        item->Effect_N->animations = "daiji:1";
        item->Effect_N->unscaledTime = true;
        // The four tiers, then the double.
        for (const char* tier : {"g", "ma", "mi", "mn", "b"}) {
            const std::string name(tier);
            item->TypeOpenEffectName.push_back("open_" + name);
            item->TypeReadyEffectName.push_back("ready_" + name);
            item->TypeEffectName.push_back("win_" + name);
            item->Effect_N->animations += ",open_" + name + ":0.5,ready_" + name + ":0.5,win_" + name + ":0.5";
        }
        popup->JackpotSelectItems.push_back(item);
    }
    return popup;
}

inline JackpotWonPopup* MakeWonPopup(engine::GameObject* tips, engine::GameObject* parent = nullptr) {
    auto* object = engine::GameObject::Create("Won", parent);
    auto* popup = object->AddComponent<JackpotWonPopup>();
    popup->TipContainer = tips;
    popup->Bg = engine::GameObject::Create("Bg", object)->AddComponent<engine::RectTransform>();
    popup->BgIma = popup->Bg->gameObject()->AddComponent<engine::Image>();
    popup->IconIma = engine::GameObject::Create("Icon", object)->AddComponent<engine::Image>();
    popup->MaskIma = engine::GameObject::Create("Mask", object)->AddComponent<engine::Image>();
    for (int tier = 0; tier < 4; ++tier) {
        popup->JackpotTypeSprites.push_back(std::make_shared<engine::Sprite>());
        popup->JackpotBgSprites.push_back(std::make_shared<engine::Sprite>());
    }
    auto* counter = engine::GameObject::Create("Value", object);
    popup->JackpotValue = counter->AddComponent<NumberStep>();
    popup->JackpotValue->CurText = counter->AddComponent<engine::Text>();
    return popup;
}

}  // namespace picktest

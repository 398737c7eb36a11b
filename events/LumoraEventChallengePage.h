#pragma once
// What the events scene needs of a challenge page (the spin-collect, lucky-eggs and card challenges): the
// opening Intial(argument) (1 the home tip with paid offers, 2 the main page, 4 a reward to collect) and the
// close OnPageClose. A page flagged IsHide (the top bar's hidden copy, kept only for its bar art) ignores both.
//
// This base opens by activating the page and closes the events scene; each challenge's own page builds its panels
// on top of it with the helpers below: the pop-in of a panel (scale 0 to 1 in PopSeconds, out-back, real time),
// showing and hiding by the object's own flag, and the root's turn for a machine played in portrait. Main thread
// only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/objects/Component.h"

class MarketProduct;
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace ProtoMessage {
class PromoteInfo;
}

class LumoraEventChallengePage : public engine::Component {
public:
    static constexpr float PopSeconds = 0.45f;

    bool IsHide = false;

    virtual void Intial(std::int32_t args);
    // Closes the events scene; nothing without one.
    virtual void OnPageClose();

    static void SetShown(engine::Component* component, bool shown);
    static void SetShown(engine::GameObject* object, bool shown);
    static bool IsShown(const engine::Component* component);
    // Shows the panel, stops its tweens and scales it in from 0.
    static void PopIn(engine::Component* panel);
    // In a portrait machine: turned by -90 degrees and scaled by screen height / width, divided `ratioDivisions`
    // times by the screen ratio when that is above 1; otherwise upright at scale 1.
    static void LayoutRoot(engine::RectTransform* root, int ratioDivisions);
    static void CloseScene();
    // A paid offer's buy button: nothing while a purchase is under way or without the product; otherwise the
    // scene's coin burst starts at the button, the scene awaits this product's confirmation, and the order
    // (StoreOrder::Buy, entrance `entrance`) carries the offer's promotion and id. False when nothing was bought.
    static bool BuyOffer(const std::shared_ptr<MarketProduct>& product, const ProtoMessage::PromoteInfo* offer,
                         double promotion, const std::string& entrance, engine::Component* button);
    // Binds `action` to the click of every button named `name` below `under` (the layout's own controls).
    static void OnClickOf(engine::GameObject& under, const std::string& name, const std::function<void()>& action);
};

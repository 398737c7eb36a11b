#pragma once
// A UI button. Headless nobody touches the screen: the player script, tests and code press a button with Press,
// or by the path of its object with Click, or tap it through the EventSystem (which also needs a graphic to hit).
// A press reaches the click listeners only while the button is interactable (itself and through its canvas
// groups) and live (enabled on an active object). A tap selects the button (EventSystem's selected object).
//
//   button->onClick.AddListener([this] { OnReConnectBtn(); });
//   engine::Button::Click("Loading/LoginLostTip/ReConnectBtn");

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/PointerEvents.h"

namespace engine {

class Image;

class Button : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    // Listeners of the click, called in the order added.
    class ClickedEvent {
    public:
        void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
        void RemoveAllListeners() { listeners_.clear(); }
        int listenerCount() const { return static_cast<int>(listeners_.size()); }
        // Calls a copy of the list, so a listener may add or remove listeners.
        void Invoke() const;

    private:
        std::vector<std::function<void()>> listeners_;
    };

    // The sprites the button shows in its other states.
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite;
        std::shared_ptr<Sprite> pressedSprite;
        std::shared_ptr<Sprite> selectedSprite;
        std::shared_ptr<Sprite> disabledSprite;
    };

    ClickedEvent onClick;
    bool interactable = true;
    SpriteState spriteState;

    // The image on the button's own object, or null.
    Image* image() const;

    // Interactable itself and through the canvas groups that count for its object.
    bool IsInteractable() const;
    // True (and the listeners called) when the button is interactable and live; false otherwise.
    bool Press();
    // Presses the button on the active object found by name or path (GameObject::Find); false when there is no
    // such object, it has no button, or the button does not take the press.
    static bool Click(std::string_view nameOrPath);

    // Pointer events (EventSystem): a press selects the button while it is interactable; a click presses it.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine

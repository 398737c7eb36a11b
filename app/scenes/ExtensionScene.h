#pragma once
// Scene-object and widget helpers of the Extension family: placing and resetting transforms, scaling and
// switching children, object paths, cloning under a parent, component look-ups, button state with its press and
// release effects, sprite toggles, the standard pop-up open and close scale effects, and small vector, rectangle,
// colour and sprite conversions.
//
// A null transform, object or button where the helper needs one raises std::invalid_argument to the caller;
// Btn_InteractableSet and ToggleState accept a missing button and missing effect components.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/resources/Texture2D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/Tween.h"

// The press and release effect components of the game scene; the button helpers use their SetEnable.
class Button_Press;
class Button_Release;

namespace Extension {

namespace detail {
[[noreturn]] void NullArgument(const char* what);
template <class T>
T* Required(T* value, const char* what) {
    if (value == nullptr) NullArgument(what);
    return value;
}
}  // namespace detail

// ---- Transforms and scene objects ----

void SetPosX(engine::Transform* t, float x);
void SetPosY(engine::Transform* t, float y);
void SetPosZ(engine::Transform* t, float z);
void SetLPosX(engine::Transform* t, float x);
void SetLPosY(engine::Transform* t, float y);
void SetLPosZ(engine::Transform* t, float z);

// Local position 0, scale 1, rotation 0; then last among its siblings (siblingIndex -1) or at siblingIndex;
// then activates the object when it is inactive.
void TransformReset(engine::GameObject* go, int siblingIndex);
void TransformReset(engine::Transform* tran, int siblingIndex);
// With howCheck: the local scale oriVector3 * ratio for every direct child, and first for the transform itself
// with scaleSelf.
void TransformAndChilrenScale(engine::Transform* transform, const engine::Vector3& oriVector3, float ratio,
                              bool howCheck, bool scaleSelf);
// Destroys the object of every direct child (at the end of the frame).
void Transform_DestroyChild(engine::Transform* trans);
// Activates the direct child at index and deactivates the others; an index outside the children deactivates all.
void Transform_ActiveOneChild(engine::Transform* trans, int index);
// True when every object still there has its own active flag equal to isActive; true for a null or empty list.
bool IsAllObjectsActive(const std::vector<engine::Ref<engine::GameObject>>& gos, bool isActive);
bool IsAllObjectsActive(const std::optional<std::vector<engine::Ref<engine::GameObject>>>& gos, bool isActive);
// Names from the topmost ancestor down to the object, joined by "/": "Canvas/Panel/Button".
std::string GetRootPath(const engine::GameObject* obj);
// The same with a leading "/": "/Canvas/Panel/Button".
std::string GetPath(const engine::GameObject* obj);

// Clones a scene object, or the object of a component (returning the clone's matching component), puts the clone
// under `parent` (the engine keeping world values with worldPositionStays), sets its local position and scale,
// makes it the first sibling with firstSibling and sets its active flag.
template <class T>
requires std::is_base_of_v<engine::GameObject, T> || std::is_base_of_v<engine::Component, T> T* Instantiate(
    const T* t, engine::Transform* parent, const engine::Vector3& localPostion, const engine::Vector3& localScale,
    bool worldPositionStays, bool firstSibling, bool active) {
    detail::Required(t, "t");
    T* clone = nullptr;
    engine::GameObject* object = nullptr;
    if constexpr (std::is_base_of_v<engine::GameObject, T>) {
        clone = engine::GameObject::Instantiate(t);
        object = clone;
    } else {
        clone = engine::GameObject::Instantiate(t);
        object = clone != nullptr ? clone->gameObject() : nullptr;
    }
    if (object == nullptr) return clone;
    engine::Transform* transform = object->transform();
    transform->SetParent(parent, worldPositionStays);
    transform->SetLocalPosition(localPostion);
    transform->SetLocalScale(localScale);
    if (firstSibling) transform->SetAsFirstSibling();
    object->SetActive(active);
    return clone;
}

template <class T>
requires std::is_base_of_v<engine::GameObject, T> || std::is_base_of_v<engine::Component, T> T* Instantiate(
    const T* t, engine::Transform* parent) {
    return Instantiate(t, parent, engine::Vector3(0, 0, 0), engine::Vector3(1, 1, 1), true, false, true);
}

// The component T on the active object found under `name`; null when there is none.
template <class T>
T* FindGetComponent(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The component T on the child (or descendant path) `name` of `transform`; null when there is none.
template <class T>
T* FindGetComponent(engine::Transform* transform, std::string_view name) {
    engine::Transform* child = detail::Required(transform, "transform")->Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
}

// ---- Widgets and effects ----

// Sets the button interactable or not, then passes the flag to the press and release effect components: those
// given, else those on the button's own object. Nothing when the button is missing.
template <class Press = Button_Press, class Release = Button_Release>
void Btn_InteractableSet(engine::Button* button, bool isEnable, std::type_identity_t<Press>* button_Press = nullptr,
                         std::type_identity_t<Release>* button_Release = nullptr) {
    if (button == nullptr) return;
    button->interactable = isEnable;
    if (button_Press == nullptr) button_Press = button->gameObject()->template GetComponent<Press>();
    if (button_Press != nullptr) button_Press->SetEnable(isEnable);
    if (button_Release == nullptr) button_Release = button->gameObject()->template GetComponent<Release>();
    if (button_Release != nullptr) button_Release->SetEnable(isEnable);
}

template <class Press = Button_Press, class Release = Button_Release>
void ToggleState(engine::Button* btn, bool active, std::type_identity_t<Press>* btn_press = nullptr,
                 std::type_identity_t<Release>* btn_release = nullptr) {
    Btn_InteractableSet<Press, Release>(btn, active, btn_press, btn_release);
}

// A sprite set whose pressed sprite is `sprite`, the other three empty.
engine::Button::SpriteState GetPressedSprite(std::shared_ptr<engine::Sprite> sprite);
// Open: the button's image shows nor and its sprite set presses to nor_on; closed: prs and prs_on.
void ToggleSprite(engine::Button* btn, std::shared_ptr<engine::Sprite> nor, std::shared_ptr<engine::Sprite> nor_on,
                  std::shared_ptr<engine::Sprite> prs, std::shared_ptr<engine::Sprite> prs_on, bool isopen);

// The standard pop-up opening: stops the transform's tweens without completing them, sets its scale to 0.00001
// and scales it to tarScale over duration seconds with an overshoot, on real time (it plays while the game clock
// is paused).
std::shared_ptr<tween::Tween> Effect_CommonPop(engine::Transform* transform, float tarScale, float duration);
// The standard pop-up closing: stops the transform's tweens without completing them and scales it from its
// current scale to tarScale over duration seconds, pulling back first, on real time.
std::shared_ptr<tween::Tween> Effect_CommonClose(engine::Transform* transform, float tarScale, float duration);

// The first sprite that exists and is named sp_name; null for a null list or when none is.
std::shared_ptr<engine::Sprite> FindSpriteInArray(const std::vector<std::shared_ptr<engine::Sprite>>& Sps,
                                                  std::string_view sp_name);
std::shared_ptr<engine::Sprite> FindSpriteInArray(
    const std::optional<std::vector<std::shared_ptr<engine::Sprite>>>& Sps, std::string_view sp_name);
// A sprite over the whole texture with its pivot at the centre.
std::shared_ptr<engine::Sprite> Sprite_Create(const std::shared_ptr<engine::Texture2D>& texture);
engine::Color Color_SetAlpha(const engine::Color& color, float alpha);
engine::Color Color_WhiteAlpha(float alpha);
engine::Color Color_BlackAlpha(float alpha);

// The width in pixels of a label's text: asks the font for the label's glyphs at its size and style, then sums
// each character's advance at its size in the normal style, so glyphs not drawn yet count too. A character the
// font lacks counts 0.
int CalculateTextWidth(const engine::Text* inText);

// ---- Vectors and rectangles ----

engine::Rect ToRect(const engine::Vector2& center, float width, float height);
// x <= v.x <= x + width and y <= v.y <= y + height, edges included.
bool Contains(const engine::Vector2& v, float x, float y, float width, float height);
bool Contains(const engine::Vector3& v, float x, float y, float width, float height);
bool Contains(const engine::Vector3& v, const engine::Vector3& d, const engine::Vector2& size);
engine::Vector3 VectorMultiply(const engine::Vector3& orig, const engine::Vector3& factor);
engine::Vector2 VectorMultiply(const engine::Vector2& orig, const engine::Vector2& factor);
// Each component lowered to max's when above it, then raised to min's when below it (min wins over max).
engine::Vector3 Clamp(const engine::Vector3& orig, const engine::Vector3& min, const engine::Vector3& max);
engine::Vector3 GetZeroX(const engine::Vector3& vector);
engine::Vector3 GetZeroY(const engine::Vector3& vector);
engine::Vector3 GetZeroZ(const engine::Vector3& vector);
// Rounded to whole numbers, exact halves to the even one.
engine::Vector2 RoundPoint(const engine::Vector2& v);
engine::Vector2 RoundPointX(const engine::Vector2& v);
engine::Vector2 RoundPointY(const engine::Vector2& v);

}  // namespace Extension

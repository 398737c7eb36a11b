/*
 * Free helper functions for transforms, sprites, colours, rectangles and vectors, plus the scale
 * tweens that open and close pop-ups. They keep no state of their own: the transform, button and
 * tween helpers change the object passed in, while the vector, colour and rectangle helpers return
 * new values. Pointers that must not be null go through detail::Required, whereas optional lists
 * and empty list slots are accepted where a function tests for them.
 */
#include "app/scenes/ExtensionScene.h"

#include <cmath>

#include "app/locale/LabelMetrics.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace Extension {

namespace detail {

void NullArgument(const char* what) { throw std::invalid_argument(std::string(what) + " is null"); }

}  // namespace detail

namespace {

using engine::Vector2;
using engine::Vector3;

engine::Transform* Need(engine::Transform* t) { return detail::Required(t, "transform"); }

// One coordinate of the world or local position changed, the other two kept.
void SetPositionAxis(engine::Transform* t, float Vector3::*axis, float value) {
    // The position is read as a whole, changed in the one coordinate the member pointer selects,
    // and written back as a whole.
    Vector3 p = Need(t)->position();
    p.*axis = value;
    t->SetPosition(p);
}

void SetLocalPositionAxis(engine::Transform* t, float Vector3::*axis, float value) {
    Vector3 p = Need(t)->localPosition();
    p.*axis = value;
    t->SetLocalPosition(p);
}

// Collects names from the object up to its root, so the object's own name comes first. The walk
// ends at the transform that has no parent.
std::vector<std::string> Names(const engine::GameObject* obj) {
    std::vector<std::string> names;
    for (const engine::Transform* t = detail::Required(obj, "object")->transform(); t != nullptr; t = t->parent()) {
        names.push_back(t->gameObject()->name());
    }
    return names;
}

}  // namespace

void SetPosX(engine::Transform* t, float x) { SetPositionAxis(t, &Vector3::x, x); }
void SetPosY(engine::Transform* t, float y) { SetPositionAxis(t, &Vector3::y, y); }
void SetPosZ(engine::Transform* t, float z) { SetPositionAxis(t, &Vector3::z, z); }
void SetLPosX(engine::Transform* t, float x) { SetLocalPositionAxis(t, &Vector3::x, x); }
void SetLPosY(engine::Transform* t, float y) { SetLocalPositionAxis(t, &Vector3::y, y); }
void SetLPosZ(engine::Transform* t, float z) { SetLocalPositionAxis(t, &Vector3::z, z); }

void TransformReset(engine::GameObject* go, int siblingIndex) {
    TransformReset(detail::Required(go, "object")->transform(), siblingIndex);
}

void TransformReset(engine::Transform* tran, int siblingIndex) {
    Need(tran)->SetLocalPosition(Vector3(0, 0, 0));
    tran->SetLocalScale(Vector3(1, 1, 1));
    tran->SetLocalEulerAngles(Vector3(0, 0, 0));
    // -1 stands for the last place among the siblings; other values are passed on as an index.
    if (siblingIndex == -1) {
        tran->SetAsLastSibling();
    } else {
        tran->SetSiblingIndex(siblingIndex);
    }
    // Done last, so an inactive object is switched on with its place and scale already reset.
    if (!tran->gameObject()->activeSelf()) tran->gameObject()->SetActive(true);
}

void TransformAndChilrenScale(engine::Transform* transform, const Vector3& oriVector3, float ratio, bool howCheck,
                              bool scaleSelf) {
    // This returns before the transform is checked, so a null transform is accepted when howCheck
    // is false.
    if (!howCheck) return;
    const Vector3 scale = oriVector3 * ratio;
    if (scaleSelf) Need(transform)->SetLocalScale(scale);
    // Each direct child gets the same local scale as the parent would, not a share of it. With
    // scaleSelf, an original of 1 and a ratio of 0.5, a child ends up at 0.5 inside a parent at
    // 0.5, a quarter of its size overall.
    for (int i = 0; i < Need(transform)->childCount(); ++i) transform->GetChild(i)->SetLocalScale(scale);
}

void Transform_DestroyChild(engine::Transform* trans) {
    for (int i = 0; i < Need(trans)->childCount(); ++i) engine::Object::Destroy(trans->GetChild(i)->gameObject());
}

// Also switches the other children off. An index that matches no child, such as -1, leaves them
// all inactive.
void Transform_ActiveOneChild(engine::Transform* trans, int index) {
    for (int i = 0; i < Need(trans)->childCount(); ++i) trans->GetChild(i)->gameObject()->SetActive(i == index);
}

bool IsAllObjectsActive(const std::vector<engine::Ref<engine::GameObject>>& gos, bool isActive) {
    for (const auto& ref : gos) {
        const engine::GameObject* object = ref.get();
        // Empty references are skipped rather than counted as a mismatch, so an empty list, or one
        // with only empty references, gives true. activeSelf is the object's own flag, so an
        // inactive parent isn't noticed.
        if (object != nullptr && object->activeSelf() != isActive) return false;
    }
    return true;
}

bool IsAllObjectsActive(const std::optional<std::vector<engine::Ref<engine::GameObject>>>& gos, bool isActive) {
    return !gos || IsAllObjectsActive(*gos, isActive);
}

std::string GetRootPath(const engine::GameObject* obj) {
    const std::vector<std::string> names = Names(obj);
    std::string path;
    // Names come leaf first, so they are joined in reverse: {Button, Panel, Canvas} becomes
    // "Canvas/Panel/Button", and GetPath puts a slash before it.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += *it;
    }
    return path;
}

std::string GetPath(const engine::GameObject* obj) { return "/" + GetRootPath(obj); }

engine::Button::SpriteState GetPressedSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::Button::SpriteState state;
    state.pressedSprite = std::move(sprite);
    return state;
}

// Swaps the resting and the pressed picture together: nor with nor_on when open, prs with prs_on
// when closed. The whole sprite state is replaced, so sprites set earlier for the button's other
// states are not kept.
void ToggleSprite(engine::Button* btn, std::shared_ptr<engine::Sprite> nor, std::shared_ptr<engine::Sprite> nor_on,
                  std::shared_ptr<engine::Sprite> prs, std::shared_ptr<engine::Sprite> prs_on, bool isopen) {
    engine::Image* image = detail::Required(detail::Required(btn, "button")->image(), "button image");
    if (isopen) {
        image->sprite = std::move(nor);
        btn->spriteState = GetPressedSprite(std::move(nor_on));
    } else {
        image->sprite = std::move(prs);
        btn->spriteState = GetPressedSprite(std::move(prs_on));
    }
}

std::shared_ptr<tween::Tween> Effect_CommonPop(engine::Transform* transform, float tarScale, float duration) {
    // Tweens already running on this transform are stopped first; otherwise an unfinished close
    // could go on changing the scale against this one.
    tween::TweenManager::Kill(Need(transform), false);
    transform->SetLocalScale(Vector3(0.00001f, 0.00001f, 0.00001f));
    auto scale = tween::ScaleTo(transform, tarScale, duration);
    // OutBack passes the target scale briefly and then settles on it, which gives the pop its
    // bounce.
    scale->SetEase(tween::Ease::OutBack).SetUpdate(true);
    return scale;
}

// Starts from whatever scale the transform has now, so it can interrupt an opening halfway. InBack
// first moves a little away from the target, so a shrinking pop-up swells briefly. Nothing here
// hides the object at the end; a caller that needs this has the returned tween to work with.
std::shared_ptr<tween::Tween> Effect_CommonClose(engine::Transform* transform, float tarScale, float duration) {
    tween::TweenManager::Kill(Need(transform), false);
    auto scale = tween::ScaleTo(transform, tarScale, duration);
    scale->SetEase(tween::Ease::InBack).SetUpdate(true);
    return scale;
}

std::shared_ptr<engine::Sprite> FindSpriteInArray(const std::vector<std::shared_ptr<engine::Sprite>>& Sps,
                                                  std::string_view sp_name) {
    for (const auto& sprite : Sps) {
        // Empty slots are passed over and the first sprite of that name wins. Without a match the
        // result is null, as it is for an absent list.
        if (sprite != nullptr && sprite->name == sp_name) return sprite;
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> FindSpriteInArray(
    const std::optional<std::vector<std::shared_ptr<engine::Sprite>>>& Sps, std::string_view sp_name) {
    return Sps ? FindSpriteInArray(*Sps, sp_name) : nullptr;
}

std::shared_ptr<engine::Sprite> Sprite_Create(const std::shared_ptr<engine::Texture2D>& texture) {
    // The texture is checked before its size is read. The sprite covers all of it, with the pivot
    // in the middle.
    const engine::Texture2D& source = *detail::Required(texture.get(), "texture");
    const engine::Rect rect{0.0f, 0.0f, static_cast<float>(source.width()), static_cast<float>(source.height())};
    return engine::Sprite::Create(texture, rect, Vector2(0.5f, 0.5f));
}

engine::Color Color_SetAlpha(const engine::Color& color, float alpha) {
    return engine::Color(color.r, color.g, color.b, alpha);
}

engine::Color Color_WhiteAlpha(float alpha) { return engine::Color(1.0f, 1.0f, 1.0f, alpha); }

engine::Color Color_BlackAlpha(float alpha) { return engine::Color(0.0f, 0.0f, 0.0f, alpha); }

int CalculateTextWidth(const engine::Text* inText) {
    return LabelMetrics::RequestedWidth(*detail::Required(inText, "label"));
}

// Takes the centre and returns the rectangle by its corner: centre (10, 10) with size 4 x 6 gives
// x 8, y 7.
engine::Rect ToRect(const Vector2& center, float width, float height) {
    return engine::Rect{center.x - width / 2.0f, center.y - height / 2.0f, width, height};
}

// Here x and y are the corner with the smallest coordinates, not the centre as in ToRect. All four
// edges count as inside, so a point on a border shared by two rectangles is in both.
bool Contains(const Vector2& v, float x, float y, float width, float height) {
    return x <= v.x && v.x <= x + width && y <= v.y && v.y <= y + height;
}

bool Contains(const Vector3& v, float x, float y, float width, float height) {
    return Contains(Vector2(v.x, v.y), x, y, width, height);
}

bool Contains(const Vector3& v, const Vector3& d, const Vector2& size) { return Contains(v, d.x, d.y, size.x, size.y); }

Vector3 VectorMultiply(const Vector3& orig, const Vector3& factor) {
    return Vector3(orig.x * factor.x, orig.y * factor.y, orig.z * factor.z);
}

Vector2 VectorMultiply(const Vector2& orig, const Vector2& factor) {
    return Vector2(orig.x * factor.x, orig.y * factor.y);
}

Vector3 Clamp(const Vector3& orig, const Vector3& min, const Vector3& max) {
    auto one = [](float value, float low, float high) {
        // The upper limit is applied before the lower, so the lower wins if the two are crossed: 5
        // with low 8 and high 3 becomes 3, then 8.
        if (value > high) value = high;
        if (value < low) value = low;
        return value;
    };
    return Vector3(one(orig.x, min.x, max.x), one(orig.y, min.y, max.y), one(orig.z, min.z, max.z));
}

Vector3 GetZeroX(const Vector3& vector) { return Vector3(0.0f, vector.y, vector.z); }
Vector3 GetZeroY(const Vector3& vector) { return Vector3(vector.x, 0.0f, vector.z); }
Vector3 GetZeroZ(const Vector3& vector) { return Vector3(vector.x, vector.y, 0.0f); }

namespace {
// Nearest whole number, exact halves to the even one.
float RoundHalfEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f) return floor + 1.0f;
    if (fraction < 0.5f) return floor;
    // Only an exact half gets here: 2.5 has floor 2 and stays at 2, while 3.5 has floor 3 and goes
    // to 4. Negative values work too, since floor rounds down: -1.5 has floor -2, which is even,
    // and gives -2.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}
}  // namespace

Vector2 RoundPoint(const Vector2& v) { return Vector2(RoundHalfEven(v.x), RoundHalfEven(v.y)); }
Vector2 RoundPointX(const Vector2& v) { return Vector2(RoundHalfEven(v.x), v.y); }
Vector2 RoundPointY(const Vector2& v) { return Vector2(v.x, RoundHalfEven(v.y)); }

}  // namespace Extension

/*
 * Deals a symbol into a reel cell and then changes its picture, cover, tag, container and effects
 * on request. Intial resets the cell for each deal: BindSprite chooses the picture and records its
 * name in SymbolSpriteName, and BindCover reads that name as a number to apply the machine's cover
 * rule. Later calls such as CoverActive and SetCoverIconActive rely on the same name. Objects the
 * cell adds, such as tags and effect copies, are removed through DeactivateAndDestroy. Most
 * methods do nothing when the part they need is absent.
 */
#include "slots/engine/symbols/SymbolController.h"

#include <optional>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/XmlValue.h"
#include "app/services/ServiceSlot.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/symbols/IWinCounterTarget.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// The sprite name read as a number; 0 when it is not one.
std::int32_t NumberOf(std::string_view name) {
    std::int32_t number = 0;
    return XmlText::ToInt32(name, number) ? number : 0;
}

// A cell's own pictures where whoever made it handed them in (a broadcast's picture of another machine), else the
// open machine's.
const ISymbolSprites& SpritesOf(const SymbolController& cell) {
    return cell.SpriteSource != nullptr ? *cell.SpriteSource : ServiceSlot<ISymbolSprites>::Get();
}

}  // namespace

// The order matters. The spin record is stored before BindSprite, which reads it for the free-spin
// variant. BindCover follows because it needs the name BindSprite wrote, and sizing comes last
// because the cover rule may have swapped the icon's picture, whose native size is then the one to
// use.
void SymbolController::Intial(const std::shared_ptr<SymbolData>& inSymbolData,
                              const std::shared_ptr<SymbolData>& inSymbolStickyData,
                              const std::shared_ptr<SpinEventData>& inSpinEventData, bool /*inIsReIntial*/,
                              std::int32_t reelIndex, bool isshowcover, const std::vector<std::int32_t>* coverids,
                              std::int32_t coverId) {
    // Assigned only when they change: a reel deals most cells with the same spin record and no sticky symbol.
    CurSymbolData = inSymbolData;
    if (CurSymbolStickyData != inSymbolStickyData) CurSymbolStickyData = inSymbolStickyData;
    if (CurSpinEventData != inSpinEventData) CurSpinEventData = inSpinEventData;
    IsRewardEffect = false;
    IsLineRewardEffect = false;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (engine::GameObject* container = Container.get(); container != nullptr && !container->activeSelf()) {
        container->SetActive(true);
    }

    // Picture, cover, alpha, size, offset and tag: a missing symbol or icon ends these steps quietly.
    if (inSymbolData && BindSprite(*inSymbolData)) {
        BindCover(reelIndex, isshowcover, coverids, coverId);
        SetSymbolIconAlpha(CurSpinEventData && CurSpinEventData->IsIntialAlpha ? CurSpinEventData->IntialAlpha : 1.0f);
        // Both sides must be at least 1 to count: 120 by 140 sets that size, while 120 by 0 falls
        // back to the picture's native size.
        if (inSymbolData->Width < 1 || inSymbolData->Height < 1) {
            SymbolIcon->SetNativeSize();
        } else if (engine::RectTransform* rect = SymbolIconRect.get()) {
            rect->sizeDelta = {static_cast<float>(inSymbolData->Width), static_cast<float>(inSymbolData->Height)};
        }
        if (engine::RectTransform* rect = SymbolIconRect.get()) {
            rect->anchoredPosition = {static_cast<float>(inSymbolData->X), static_cast<float>(inSymbolData->Y)};
        }
        // A cell can be dealt again, so the tag of its previous symbol must go.
        DestroyTag();
    }

    // Wilds and scatters draw above plain symbols.
    if (inSymbolData &&
        (inSymbolData->Type == SymbolData::kTypeWild || inSymbolData->Type == SymbolData::kTypeScatter ||
         inSymbolData->Type == SymbolData::kTypeWildScatter)) {
        // Later siblings are drawn over earlier ones.
        transform()->SetAsLastSibling();
    }
    // Link state is cleared even when no symbol was given, so nothing from the previous deal
    // carries over.
    Link_Flag = false;
    Link_Type.clear();
    Link_Type_Ex.clear();
    Link_SymbolManager = nullptr;
    Link_SymbolManager_Ex = nullptr;
}

// Returns false only when the cell has no icon image. A name without a picture still counts as
// bound: the icon gets a null sprite and Intial carries on with cover, size and offset.
bool SymbolController::BindSprite(const SymbolData& symbol) {
    engine::Image* icon = SymbolIcon.get();
    if (icon == nullptr) return false;
    const ISymbolSprites& sprites = SpritesOf(*this);
    // A preset name wins over both the symbol's id and its free-spin variant.
    if (!SymbolSpriteNameSet.empty()) {
        SymbolSpriteName = SymbolSpriteNameSet;
        icon->sprite = sprites.GetSymbolSprite(SymbolSpriteName);
        return true;
    }
    // A wild of a free-spin type that changes its picture shows that type's variant.
    const SpinEventData* spin = CurSpinEventData.get();
    const bool wild = symbol.Type == SymbolData::kTypeWild || symbol.Type == SymbolData::kTypeWildScatter;
    // For symbol 9 in free-spin type 2, a wild with EffectChangeFreeSpin looks up "9_2". If any of
    // the conditions fails, the variant is 0 and the name is plain "9".
    const std::int32_t variant =
        spin != nullptr && spin->IsFreeSpin && spin->InFreeSpinType > 0 && wild && symbol.EffectChangeFreeSpin
            ? spin->InFreeSpinType
            : 0;
    // This call also writes the name it looked up into SymbolSpriteName, which the cover steps
    // depend on.
    icon->sprite = sprites.SymbolSpriteOf(symbol.Id, variant, SymbolSpriteName);
    return true;
}

std::shared_ptr<engine::Sprite> SymbolController::SpriteOfNumber(std::int32_t number) const {
    return SpritesOf(*this).GetSymbolSprite(std::to_string(number));
}

// CoverIcon must be present; BindCover checks it before calling here.
void SymbolController::ShowCover(const std::shared_ptr<engine::Sprite>& sprite) {
    CoverIcon->sprite = sprite;
    CoverIcon->SetNativeSize();
    CoverIcon->gameObject()->SetActive(true);
}

void SymbolController::BindCover(std::int32_t reelIndex, bool isshowcover, const std::vector<std::int32_t>* coverids,
                                 std::int32_t coverId) {
    if (CoverIcon == nullptr) return;
    // Hidden first so that a cover from the previous deal does not stay; ShowCover turns it on
    // again where the rule asks for one.
    CoverIcon->gameObject()->SetActive(false);
    switch (Traits != nullptr ? Traits->Cover : slotdef::CoverRule::None) {
    case slotdef::CoverRule::ByReel: {
        const std::int32_t number = NumberOf(SymbolSpriteName);
        // A name that is not a number reads as 0 and fails the first test. With CoverIndex 11 and
        // CoverDeltaName 10, for example, name "12" shows picture "2" under the reel's cover,
        // while name "9" is left as it is.
        if (number >= 1 && number >= CoverIndex) {
            SymbolIcon->sprite = SpriteOfNumber(number - CoverDeltaName);
            ShowCover(SpritesOf(*this).GetSymbolCoverSprite(reelIndex));
        }
        break;
    }
    case slotdef::CoverRule::ByIds:
        // Undoes the hiding that an earlier deal or CoverActive may have left on the mask.
        if (engine::Mask* mask = IconMask.get()) mask->showMaskGraphic = true;
        NameIndex = NumberOf(SymbolSpriteName);
        if (isshowcover) {
            if (NameIndex >= 1 && NameIndex >= CoverIndex) {
                // Here the cover image, not the icon, takes the reduced number's picture, and the
                // mask's own graphic is hidden while it shows.
                ShowCover(SpriteOfNumber(NameIndex - CoverDeltaName));
                if (engine::Mask* mask = IconMask.get()) mask->showMaskGraphic = false;
            }
        } else if (coverids != nullptr) {
            for (const std::int32_t cover : *coverids) {
                // The subtraction is done in 64 bits so that an extreme id cannot overflow. With
                // CoverDeltaName 10, cover 12 matches a cell named "2", whose icon then shows
                // picture "12". The first match ends the search, and CoverNameIndex remembers it
                // for CoverActive.
                if (static_cast<std::int64_t>(cover) - CoverDeltaName == NameIndex) {
                    CoverNameIndex = cover;
                    SymbolIcon->sprite = SpriteOfNumber(cover);
                    break;
                }
            }
        }
        break;
    case slotdef::CoverRule::ByIndex:
        // A negative id means the cell has no cover.
        if (coverId >= 0) ShowCover(SpritesOf(*this).GetSymbolCoverSprite(coverId));
        break;
    case slotdef::CoverRule::None: break;
    }
}

void SymbolController::SetSymbolIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* icon = SymbolIcon.get()) {
        icon->sprite = sprite;
        icon->SetNativeSize();
    }
}

// Without setDefault only the picture changes: SymbolSpriteName keeps the old name, so the cover
// methods still work from it and CoverActive can bring the old picture back.
void SymbolController::SetSymbolIcon(std::string_view spriteName, bool setDefault) {
    SetSymbolIcon(SpritesOf(*this).GetSymbolSprite(spriteName));
    if (setDefault) SymbolSpriteName = std::string(spriteName);
}

// A canvas group fades the icon's children along with it, so it is preferred. The fallback fades
// the image alone and also resets its tint to white.
void SymbolController::SetSymbolIconAlpha(float alpha) {
    if (engine::CanvasGroup* group = SymbolGroup.get()) {
        group->SetAlpha(alpha);
    } else if (engine::Image* icon = SymbolIcon.get()) {
        icon->color = engine::Color::white();
        icon->color.a = alpha;
    }
}

void SymbolController::SymbolIcon_AnchoredPos(float x, float y) {
    engine::RectTransform* rect = SymbolIconRect.get();
    if (rect == nullptr) {
        AppUtilities::Debugger::Error("SymbolController {0}: SymbolIcon_AnchoredPos without an icon rectangle", name());
        return;
    }
    rect->anchoredPosition = {x, y};
}

engine::GameObject* SymbolController::SymbolIcon_GetChildren(std::string_view name) const {
    const engine::RectTransform* rect = SymbolIconRect.get();
    if (rect == nullptr) return nullptr;
    const engine::Transform* parent = rect->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // An empty name matches the first child, whatever it is called.
        if (name.empty() || child->name() == name) return child;
    }
    return nullptr;
}

void SymbolController::SymbolIcon_AddChildren(engine::GameObject* child) {
    engine::RectTransform* rect = SymbolIconRect.get();
    if (rect == nullptr || child == nullptr) return;
    child->transform()->SetParent(rect->transform(), false);
    child->transform()->SetAsLastSibling();
}

void SymbolController::SymbolIcon_ClearChildren() {
    engine::RectTransform* rect = SymbolIconRect.get();
    if (rect == nullptr) return;
    const engine::Transform* parent = rect->transform();
    // Goes from the last child to the first, so the indices still to visit stay valid even if a
    // child leaves the parent at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) DeactivateAndDestroy(parent->GetChild(i)->gameObject());
}

void SymbolController::SetContainerActive(bool IsActive) {
    if (engine::GameObject* container = Container.get()) container->SetActive(IsActive);
}

bool SymbolController::GetContainerActive() const {
    const engine::GameObject* container = Container.get();
    // A cell without a container counts as active.
    return container == nullptr || container->activeSelf();
}

void SymbolController::SetContainerLocalPos(float x, float y) {
    if (engine::GameObject* container = Container.get()) container->transform()->SetLocalPosition({x, y, 0.0f});
}

void SymbolController::SetContainerAnchoredPos(float x, float y) {
    engine::GameObject* container = Container.get();
    if (container == nullptr) return;
    if (auto* rect = container->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {x, y};
}

void SymbolController::SetContainerLocalEulerAngles(float x, float y, float z) {
    if (engine::GameObject* container = Container.get()) container->transform()->SetLocalEulerAngles({x, y, z});
}

void SymbolController::SetContainerScale(float x, float y, float z) {
    if (engine::GameObject* container = Container.get()) container->transform()->SetLocalScale({x, y, z});
}

// Each part is written only when its state differs. The mask's graphic is the opposite of the
// cover: hidden while the cover shows, visible otherwise.
void SymbolController::CoverActive(bool isshow, bool isrevertIcon) {
    engine::Image* cover = CoverIcon.get();
    engine::Mask* mask = IconMask.get();
    if (isshow) {
        if (cover != nullptr && !cover->gameObject()->activeSelf()) cover->gameObject()->SetActive(true);
        if (mask != nullptr && mask->showMaskGraphic) mask->showMaskGraphic = false;
        // CoverNameIndex is above 0 once BindCover has put a cover id's picture on the icon.
        // Reverting looks up SymbolSpriteName, which that swap left alone, so a cell named "2"
        // showing picture "12" goes back to "2".
        if (isrevertIcon && CoverNameIndex > 0) {
            if (engine::Image* icon = SymbolIcon.get()) icon->sprite = SpritesOf(*this).GetSymbolSprite(SymbolSpriteName);
        }
    } else {
        if (cover != nullptr && cover->gameObject()->activeSelf()) cover->gameObject()->SetActive(false);
        if (mask != nullptr && !mask->showMaskGraphic) mask->showMaskGraphic = true;
    }
}

void SymbolController::SetCoverIconActive(bool isshow) {
    const std::int32_t number = NumberOf(SymbolSpriteName);
    // Only cells whose name reads as 1 to 5 react; the others return before a missing cover could
    // be reported.
    if (number < 1 || number > 5) return;
    engine::Image* cover = CoverIcon.get();
    if (cover == nullptr) {
        AppUtilities::Debugger::Error("SymbolController {0}: SetCoverIconActive without a cover icon", name());
        return;
    }
    cover->gameObject()->SetActive(isshow);
}

void SymbolController::SetCoverIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* cover = CoverIcon.get()) {
        cover->sprite = sprite;
        cover->SetNativeSize();
    }
}

void SymbolController::SetCoverActive(bool IsActive) {
    if (engine::Image* cover = CoverIcon.get()) cover->gameObject()->SetActive(IsActive);
}

// With Self the cover goes back into the cell's own container and `parent` is not used as the
// target, yet it must still be non-null or nothing happens.
void SymbolController::SetCoverParent(engine::Transform* parent, bool Self) {
    engine::Image* cover = CoverIcon.get();
    if (parent == nullptr || cover == nullptr) return;
    engine::Transform* target = parent;
    if (Self) {
        engine::GameObject* container = Container.get();
        if (container == nullptr) return;
        target = container->transform();
    }
    if (cover->transform()->parent() != target) cover->transform()->SetParent(target, true);
}

void SymbolController::DestroyTag() {
    if (engine::Image* tag = TagIcon.get()) DeactivateAndDestroy(tag->gameObject());
    TagIcon = nullptr;
}

void SymbolController::TagIcon_Create(const engine::GameObject* TagGo, const engine::Vector2& AnchoredPos,
                                      int SiblingIndex) {
    engine::GameObject* container = Container.get();
    if (container == nullptr || TagGo == nullptr) return;
    // Done after the checks, so a call without a container or template leaves the present tag in
    // place.
    DestroyTag();
    engine::GameObject* tag = engine::GameObject::Instantiate(TagGo, container->transform());
    if (tag == nullptr) return;
    if (auto* rect = tag->GetComponent<engine::RectTransform>()) rect->anchoredPosition = AnchoredPos;
    TagIcon = tag->GetComponent<engine::Image>();
    // A negative index puts the tag last, above the container's other children.
    if (SiblingIndex < 0) {
        tag->transform()->SetAsLastSibling();
    } else {
        tag->transform()->SetSiblingIndex(SiblingIndex);
    }
}

void SymbolController::TagIcon_SetSiblingIndex(int SiblingIndex) {
    engine::Image* tag = TagIcon.get();
    if (tag == nullptr) return;
    if (SiblingIndex < 0) {
        tag->transform()->SetAsLastSibling();
    } else {
        tag->transform()->SetSiblingIndex(SiblingIndex);
    }
}

// Tweens are killed by target, and the icon's image and its transform are separate targets, so
// both are named. The extension objects lose their transform tweens but stay alive; ExtendClear is
// what removes them.
void SymbolController::DoTweenClear() {
    tween::TweenManager::Kill(transform());
    if (engine::Image* icon = SymbolIcon.get()) {
        tween::TweenManager::Kill(icon);
        tween::TweenManager::Kill(icon->transform());
    }
    if (!GameObject_Extend) return;
    for (auto extension = GameObject_Extend->rbegin(); extension != GameObject_Extend->rend(); ++extension) {
        if (engine::GameObject* object = extension->get()) tween::TweenManager::Kill(object->transform());
    }
}

void SymbolController::ExtendClear() {
    if (!GameObject_Extend || GameObject_Extend->empty()) return;
    for (auto extension = GameObject_Extend->rbegin(); extension != GameObject_Extend->rend(); ++extension) {
        engine::GameObject* object = extension->get();
        if (object == nullptr) continue;
        // Stops the tween before its object is destroyed, so it does not go on driving a dying
        // transform.
        tween::TweenManager::Kill(object->transform());
        DeactivateAndDestroy(object);
    }
    GameObject_Extend->clear();
}

// Returns true only when something changed. The button must match on both flags to be left alone:
// enabled but not interactable, with isvalid true, sets both and returns true. The image's raycast
// flag is written only on such a change.
bool SymbolController::SetClickValid(bool isvalid) {
    engine::Button* button = Btn.get();
    if (button == nullptr) return false;
    if (button->enabled() == isvalid && button->interactable == isvalid) return false;
    button->SetEnabled(isvalid);
    button->interactable = isvalid;
    if (engine::Image* image = Img.get()) image->raycastTarget = isvalid;
    return true;
}

// Flies the cell to the win display while shrinking it to 0.2, then destroys it. With no win
// display there is nowhere to fly, so the cell is destroyed at once.
void SymbolController::GiftGetEffectStart(float effectTime) {
    const engine::Transform* win = ServiceSlot<IWinCounterTarget>::Get().WinContainer();
    if (win == nullptr) {
        engine::Object::Destroy(gameObject());
        return;
    }
    const engine::Ref<engine::Transform> cell = transform();
    // The goal is read once, so the flight does not follow the display if it moves.
    const engine::Vector3 target = win->position();
    // The callbacks run later, when the cell may be gone, so they hold Refs and test them before
    // use.
    const engine::Ref<SymbolController> self = this;
    auto move = tween::TweenManager::Create<tween::ValueTween<engine::Vector3>>(
        [cell]() -> std::optional<engine::Vector3> {
            if (cell == nullptr) return std::nullopt;
            return cell->position();
        },
        [cell](const engine::Vector3& position) {
            if (cell == nullptr) return false;
            cell->SetPosition(position);
            return true;
        },
        target, effectTime);
    // With the cell's transform as target, DoTweenClear also stops this flight.
    move->SetTarget(transform()).OnComplete([self] {
        if (self != nullptr) self->OnGiftGetEffectComplete();
    });
    tween::ScaleTo(transform(), 0.2f, effectTime);
}

void SymbolController::OnGiftGetEffectComplete() { DeactivateAndDestroy(gameObject()); }

// Deactivating first takes the object off the screen at once, whenever the destruction itself
// takes effect.
void SymbolController::DeactivateAndDestroy(engine::GameObject* object) {
    if (object == nullptr) return;
    object->SetActive(false);
    engine::Object::Destroy(object);
}

// Clears the caller's reference as well, so a second call finds nothing to destroy.
void SymbolController::DestroyEffect(engine::Ref<SymbolEffectController>& effect) {
    if (SymbolEffectController* present = effect.get()) DeactivateAndDestroy(present->gameObject());
    effect = nullptr;
}

// Null while no effect holder is awake, so callers must check it.
const ABSlotEffectPrefab* SymbolController::Effects() { return ABSlotEffectPrefab::Instance; }

void SymbolController::SetIconShown(bool shown) {
    if (engine::Image* icon = SymbolIcon.get()) icon->gameObject()->SetActive(shown);
}

void SymbolController::ShowIconFull() {
    SetIconShown(true);
    SetSymbolIconAlpha(1.0f);
}

// Copies a template under `parent` and returns the copy, or null. A missing template is only
// logged, while a missing parent is reported as an error. `what` serves just to name the effect in
// those messages.
engine::GameObject* SymbolController::Place(const engine::GameObject* effectTemplate, engine::Transform* parent,
                                            int siblingIndex, std::string_view what) {
    if (effectTemplate == nullptr) {
        AppUtilities::Debugger::Log("SymbolController {0}: no template for the {1}", name(), std::string(what));
        return nullptr;
    }
    if (parent == nullptr) {
        AppUtilities::Debugger::Error("SymbolController {0}: no place for the {1}", name(), std::string(what));
        return nullptr;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(effectTemplate, parent);
    if (copy == nullptr) return nullptr;
    if (siblingIndex < 0) {
        copy->transform()->SetAsLastSibling();
    } else {
        copy->transform()->SetSiblingIndex(siblingIndex);
    }
    return copy;
}

// Returns the copy's controller, or null when placing failed or the template carries none.
SymbolEffectController* SymbolController::PlaceEffect(const engine::GameObject* effectTemplate,
                                                      engine::Transform* parent, int siblingIndex,
                                                      std::string_view what) {
    engine::GameObject* copy = Place(effectTemplate, parent, siblingIndex, what);
    if (copy == nullptr) return nullptr;
    auto* effect = copy->GetComponent<SymbolEffectController>();
    if (effect == nullptr) {
        AppUtilities::Debugger::Error("SymbolController {0}: the {1} template {2} has no SymbolEffectController",
                                      name(), std::string(what), effectTemplate->name());
        // The copy is of no use without a controller, so it is removed; the null returned below
        // then means that nothing was left in the cell.
        DeactivateAndDestroy(copy);
    }
    return effect;
}

// Builds the template name from the current spin and symbol. "Wild", sticky, in free-spin type 2
// with EffectChangeFreeSpin gives "Wild_Sticky_2".
std::string SymbolController::StickyTemplateName(std::string_view effectName, bool sticky) const {
    std::string name(effectName);
    const SpinEventData* spin = CurSpinEventData.get();
    // Without a spin record no suffix is added, not even the sticky one.
    if (spin == nullptr) return name;
    if (sticky) name += "_Sticky";
    // Unlike the picture name in BindSprite, type 0 is written out too, giving "Wild_0".
    if (CurSymbolData && CurSymbolData->EffectChangeFreeSpin) name += "_" + std::to_string(spin->InFreeSpinType);
    return name;
}

#pragma once
// One symbol cell: the component on every symbol picture of a machine (each reel cell, the sticky copies, the
// copies that fly to the win display). A cell shows one symbol of the machine definition as a sprite of the
// machine bundle (found through ISymbolSprites), with an optional cover icon and tag icon, children under its
// icon, extension objects that machines hang on it, and a click button. It never moves by itself: the reel model
// creates cells from the bundle's symbol template, keeps them in a pool, positions them and rebinds them with
// Intial. One concrete class, no virtual operations; machines use its operations and public fields.
//
// The parts marked (template) come with the symbol template and are never set by the cell. The code expects the
// icon and its rectangle; every other part may be absent, and an operation on an absent part does nothing
// (SetCoverIconActive and SymbolIcon_AnchoredPos, which need theirs, log an error instead).
//
// Cell alpha: the alpha of SymbolGroup when the cell has one, else the icon's colour set to white with that alpha.
//
// Routines run on the cell's own object: they end when that object is deactivated or destroyed; deactivating only
// the Container (as the pool does) leaves them running. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"

class SpinEventData;
class SymbolData;

class SymbolController : public engine::Component {
public:
    // The machine codes whose cells have cover rules.
    static constexpr std::int32_t kCoverByReelMachine = 12;
    static constexpr std::int32_t kCoverByIdsMachine = 21;
    static constexpr std::int32_t kCoverByIndexMachine = 47;

    // The symbol shown, set by Intial; the second record Intial was given (stored only); the open machine's spin
    // record. Shared with the machine controller, which owns them.
    std::shared_ptr<SymbolData> CurSymbolData;
    std::shared_ptr<SymbolData> CurSymbolStickyData;
    std::shared_ptr<SpinEventData> CurSpinEventData;
    // A sticky copy: set by the landing step or a machine, never cleared by the cell.
    bool IsSticky = false;
    // Set by the reward pass; cleared by Intial.
    bool IsRewardEffect = false;
    // Win display wanted; cleared by Intial.
    bool IsLineRewardEffect = false;
    // A marker machines set on their own sticky cells; the cell does not read it.
    bool IsStickyEx = false;
    // The cell's visual root (template).
    engine::Ref<engine::GameObject> Container;
    // The sprite name, normally the symbol id in decimal; when SymbolSpriteNameSet is not empty, Intial uses it
    // instead (set by machines).
    std::string SymbolSpriteName;
    std::string SymbolSpriteNameSet;
    // The picture, its rectangle (size, anchored position, parent of icon children), and the alpha group (template).
    engine::Ref<engine::Image> SymbolIcon;
    engine::Ref<engine::RectTransform> SymbolIconRect;
    engine::Ref<engine::CanvasGroup> SymbolGroup;
    // Cover picture; lowest symbol number with a covered variant; covered minus plain symbol number (template).
    engine::Ref<engine::Image> CoverIcon;
    std::int32_t CoverIndex = 0;
    std::int32_t CoverDeltaName = 0;
    // Seconds before the icon hides when the win effect starts (template; machines may set it).
    float HideSymbolIconTime = 0.0f;
    // Mask on the icon whose own graphic can be drawn or not (template).
    engine::Ref<engine::Mask> IconMask;
    // The sprite name read as a number, and the covered symbol number last shown (machine code 21 only; Intial
    // does not clear CoverNameIndex).
    std::int32_t NameIndex = 0;
    std::int32_t CoverNameIndex = 0;
    // Tap target of the cell, and the image whose touches follow it (template).
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> Img;
    // Links between cells, owned by machines; cleared by Intial.
    bool Link_Flag = false;
    std::string Link_Type;
    std::string Link_Type_Ex;
    engine::Ref<SymbolController> Link_SymbolManager;
    engine::Ref<SymbolController> Link_SymbolManager_Ex;
    // Extension objects that machines create, fill and hang on the cell; the cell owns them.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> GameObject_Extend;
    // The current tag instance.
    engine::Ref<engine::Image> TagIcon;

    // Binds the cell to a symbol. `inIsReIntial` has no effect. Ordinary callers pass (symbol, sticky symbol or
    // null, spin record, false, reel index, false, null, -1); `reelIndex`, `isshowcover`, `coverids` and
    // `coverId` feed the cover rules of machine codes 12, 21 and 47. A symbol the definition lacks (null) keeps the
    // cell's picture; the flags, sibling order and links are still reset.
    void Intial(const std::shared_ptr<SymbolData>& inSymbolData, const std::shared_ptr<SymbolData>& inSymbolStickyData,
                const std::shared_ptr<SpinEventData>& inSpinEventData, bool inIsReIntial, std::int32_t reelIndex,
                bool isshowcover, const std::vector<std::int32_t>* coverids, std::int32_t coverId);

    // Icon.
    void SetSymbolIcon(const std::shared_ptr<engine::Sprite>& sprite);
    void SetSymbolIcon(std::string_view spriteName, bool setDefault);
    void SetSymbolIconAlpha(float alpha);
    void SymbolIcon_AnchoredPos(float x, float y);
    // The first child of the icon rectangle named `name` (the first child for an empty name), or null.
    engine::GameObject* SymbolIcon_GetChildren(std::string_view name) const;
    void SymbolIcon_AddChildren(engine::GameObject* child);
    void SymbolIcon_ClearChildren();

    // Container; GetContainerActive is true without one.
    void SetContainerActive(bool IsActive);
    bool GetContainerActive() const;
    void SetContainerLocalPos(float x, float y);
    void SetContainerAnchoredPos(float x, float y);
    void SetContainerLocalEulerAngles(float x, float y, float z);
    void SetContainerScale(float x, float y, float z);

    // Cover.
    void CoverActive(bool isshow, bool isrevertIcon);
    // Shows or hides the cover icon when the sprite name is a number from 1 to 5; leaves it otherwise.
    void SetCoverIconActive(bool isshow);
    void SetCoverIcon(const std::shared_ptr<engine::Sprite>& sprite);
    void SetCoverActive(bool IsActive);
    // With `Self` the cover icon moves under the Container, otherwise under `parent`, keeping its world position.
    void SetCoverParent(engine::Transform* parent, bool Self);

    // Tag: an instance of `TagGo` under the Container at `AnchoredPos`, placed at `SiblingIndex` (negative: last).
    void TagIcon_Create(const engine::GameObject* TagGo, const engine::Vector2& AnchoredPos, int SiblingIndex);
    void TagIcon_SetSiblingIndex(int SiblingIndex);

    // Kills, without completing them, the tweens of the cell's transform, of the icon and its transform, and of
    // every extension object's transform.
    void DoTweenClear();
    // Deactivates and destroys every extension object (last first) and empties the list.
    void ExtendClear();

    // False without a button, or when the button is already enabled and interactable as asked; otherwise sets both
    // and the hit-testing of Img, and returns true.
    bool SetClickValid(bool isvalid);

    // Flies the cell to the bottom bar's win display over `effectTime` game seconds, shrinking it to 0.2, then
    // destroys it; without a bottom bar it is destroyed at once.
    void GiftGetEffectStart(float effectTime);
    void OnGiftGetEffectComplete();

private:
    bool BindSprite(const SymbolData& symbol);
    void BindCover(std::int32_t reelIndex, bool isshowcover, const std::vector<std::int32_t>* coverids,
                   std::int32_t coverId);
    void ShowCover(const std::shared_ptr<engine::Sprite>& sprite);
    std::shared_ptr<engine::Sprite> SpriteOfNumber(std::int32_t number) const;
    void DestroyTag();
};

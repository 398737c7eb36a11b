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
// Effect groups: the win display and the landing of wilds and scatters (SymbolControllerWinEffects.cpp), sticky
// cells and column effects (SymbolControllerSticky.cpp), one-shot and loop effects and small tweens
// (SymbolControllerOnceEffects.cpp). Every effect instance is a copy of a template whose root carries a
// SymbolEffectController (SymbolEffectExtraController for the extra scatter landing effect); a missing or unplayable
// template skips its effect with a logged line and leaves the cell as it was, except that a win display already
// hid the icon. Binding (Intial) leaves every effect slot alone: callers clear effects themselves.
//
// Routines run on the cell's own object: they end when that object is deactivated or destroyed; deactivating only
// the Container (as the pool does) leaves them running. Their waits count real seconds. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/tween/Ease.h"
#include "slotdef/MachineTraits.h"
#include "slots/engine/symbols/EffectColumnMaskEffectManager.h"
#include "slots/engine/symbols/IMachineSymbolCounts.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/symbols/SymbolEffectExtraController.h"

class ABSlotEffectPrefab;
class SpinEventData;
class SymbolData;

class ISymbolSprites;

class SymbolController : public engine::Component {
public:
    // The traits of the machine that made the cell (its cover rule), handed in by that machine; none for a cell
    // no machine made (no cover rule).
    std::shared_ptr<const slotdef::MachineTraits> Traits;
    // The symbol counts of the machine that made the cell (the drawing order of a winning cell), handed in with
    // Traits; none (no wilds, no scatters) for a cell no machine made or whose machine is gone.
    std::weak_ptr<const IMachineSymbolCounts> SymbolCounts;
    // The pictures the cell shows, where its maker hands in its own (a still picture of a machine that is not the
    // open one), kept alive as long as the cell; none: the open machine's bundle (ISymbolSprites).
    const ISymbolSprites* SpriteSource = nullptr;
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
    // The sprite name read as a number, and the covered symbol number last shown (the cover rule by ids only;
    // Intial does not clear CoverNameIndex).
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

    // Effect slots: each holds at most one live instance, a child of the Container (the extra scatter landing
    // effect is a child of the Container's parent). The cell owns them; the clear operations remove them.
    // Landing effects of wilds and scatters, and the animation names the last landing used (the Set text, when not
    // empty, replaces the symbol's).
    engine::Ref<SymbolEffectController> SymbolWildGetEffect;
    engine::Ref<SymbolEffectController> SymbolScaterGetEffect;
    engine::Ref<SymbolEffectExtraController> SymbolScaterGetEffectExtra;
    std::string SymbolGetEffectNameAnimations;
    std::string SymbolGetEffectNameAnimationsSet;
    // Template name last looked up for the win or sticky effect.
    std::string SymbolEffectName;
    // Win effect and its names; the frame round a winning cell.
    engine::Ref<SymbolEffectController> SymbolEffect;
    std::string SymbolEffectNameAnimations;
    std::string SymbolEffectNameAnimationsSet;
    engine::Ref<engine::GameObject> SymbolFrameEffect;
    // Sticky effect and its names; the front sticky effect.
    engine::Ref<SymbolEffectController> SymbolStickyEffect;
    std::string SymbolStickyEffectNameAnimations;
    std::string SymbolStickyEffectNameAnimationsSet;
    engine::Ref<SymbolEffectController> SymbolStickyEffect_Front;
    // One-shot, extra one-shot and loop effects that machines start.
    engine::Ref<SymbolEffectController> SymbolEffectOnce;
    engine::Ref<SymbolEffectController> SymbolEffectExtraOnce;
    engine::Ref<SymbolEffectController> SymbolEffectLoop;
    // Column effect: its rectangle, player and masks; the anchored position it started at, the column index the
    // machine gave, and the anchored y it moves to.
    engine::Ref<engine::RectTransform> SymbolEffectColumnRect;
    engine::Ref<SymbolEffectController> SymbolEffectColumn;
    engine::Ref<::EffectColumnMaskEffectManager> EffectColumnMaskEffectManager;
    engine::Vector3 SymbolEffectColumnIntialPos;
    std::int32_t SymbolEffectColumnIndex = 0;
    float SymbolEffectColumnShiftY = 0.0f;

    // Binds the cell to a symbol. `inIsReIntial` has no effect. Ordinary callers pass (symbol, sticky symbol or
    // null, spin record, false, reel index, false, null, -1); `reelIndex`, `isshowcover`, `coverids` and
    // `coverId` feed the machine's cover rule (Traits). A symbol the definition lacks (null) keeps the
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

    // Win and landing effects. Templates come from the bundle's effect holder (ABSlotEffectPrefab); a missing
    // template skips its effect with a logged line. All waits count real seconds.
    //
    // Applies IsLineRewardEffect: on shows the win display (sticky effect, blink, or win effect; frame; drawing
    // order), off takes it down (icon back at full alpha; win effect frozen with IsFreeze, else stopped). `arg` is
    // the variant for wilds (the line's wild multiplier) and new scatter effects; `effectExtraGo` replaces the
    // bundle's template.
    void RewardLineEffectRefresh(std::int32_t arg, bool IsNeedFrontEffect, bool IsFreeze,
                                 const engine::GameObject* effectExtraGo, bool inLoop, int delayShowFrame,
                                 int delayHideFrame);
    // The same after `delay` real seconds; the flag is read when the wait ends.
    void RewardLineEffectRefresh_Delay(std::int32_t arg, bool IsNeedFrontEffect, bool IsFreeze, float delay);
    void RewardEffectRefresh() {}
    // Removes every win-related effect. With IsStickyIgnore a sticky cell keeps its icon, its sticky effects
    // (frozen) and its routines; IsLoop loops them instead; IgnoreLoop keeps the loop effect.
    void RewardEffectClear(bool IsStickyIgnore, bool IsLoop, bool IgnoreLoop);
    // Starts the landing routine when the cell's object is active. `IndividualControl`: "1" at position 0 enables
    // the wild landing effect, at 1 the scatter landing effect, at 2 the extra scatter landing effect; a missing
    // position counts as disabled.
    void SpecialGetEffectStart(bool EffectGetKeep, bool SymbolDisable, float SymbolDisableDelay,
                               std::string_view IndividualControl, int SiblingIndex);
    // Removes the landing and one-shot effects and stops the cell's routines.
    void SpecialGetEffectReset();
    void SpecialGetEffectResetAll(bool ignoreSpecialGet, bool ignoreOnce, bool ignoreOnceExtra, bool ignoreLoop,
                                  bool ignoreCoroutines);
    // The sticky effect of a sticky cell, else the win effect: true when it is missing or complete.
    bool IsEffectCompleted() const;
    void DelayHideSymbolIcon();
    void DelayHideSymbolIcon(int delayFrameCount);

    // Sticky cells and column effects.
    //
    // Hides the icon at once when |delayTime| < 0.01, else after delayTime real seconds.
    void StickySet(float delayTime);
    // Shows the icon at full alpha on a cell that is not sticky.
    void StickyReset();
    bool IsStickyEffectShow() const { return SymbolStickyEffect != nullptr; }
    void StickyEffectStart(std::string_view EffectName, std::int32_t EffectPlayIndex, float EffectTime, bool IsFreeze,
                           float DelayTime, bool IsLoop);
    void StickyEffect_FrontCreate(const engine::GameObject* inFrontEffect);
    void EffectColumn_Expansion(const engine::GameObject* EffectGo, const engine::Vector3& IntialAnchoredPosition,
                                std::int32_t EffectColumnIndex, float EffectColumnShiftY, std::int32_t EffectNameIndex,
                                std::string_view EffectNameList, float EffectTime, tween::Ease EffectEase);
    void EffectColumn_Expansion_ToTar(const engine::GameObject* EffectGo, const engine::Vector3& IntialAnchoredPosition,
                                      std::int32_t EffectColumnIndex, float EffectColumnShiftY,
                                      std::int32_t EffectNameIndex, std::string_view EffectNameList, float EffectTime,
                                      tween::Ease EffectEase);
    void EffectColumn_Effect(const engine::GameObject* EffectGo, std::int32_t EffectNameIndex,
                             std::string_view EffectNameList, float EffectTime);
    // A cell that is not sticky loses its column effect; a sticky cell holds it on the first frame of variant
    // inEffectNameIndex (1..4; other values keep the current one).
    void EffectColumn_Clear(std::int32_t inEffectNameIndex);
    void EffectColumn_Stop();
    void EffectColumn_Stop_Sticky();

    // One-shot and loop effects that machines start (templates without a SymbolEffectController on their root are
    // refused with a logged line).
    void EffectOnce(const engine::GameObject* EffectGo, std::string_view EffectName, int SiblingIndex, float Time,
                    int SymbolDisableType, float SymbolDisableDelay, float EffectPlayDelay, float effectSpeed,
                    bool isSetToSetupPose, bool isClearTracks, const std::vector<std::string>* EffectNameList,
                    int SymbolEndType);
    void EffectOnceExtra(const engine::GameObject* EffectGo, std::string_view EffectName, int SiblingIndex, float Time,
                         int SymbolDisableType, float SymbolDisableDelay, float EffectPlayDelay,
                         const std::vector<std::string>* EffectNameList);
    void EffectOnceContinue(const engine::GameObject* EffectGo, std::string_view EffectName, int SiblingIndex,
                            float Time, int SymbolDisableType, float SymbolDisableDelay, float EffectPlayDelay,
                            float effectSpeed, const std::vector<std::string>* EffectNameList);
    void EffectOnceClear();
    void EffectLoop(const engine::GameObject* EffectGo, std::string_view EffectName, int SiblingIndex,
                    int SymbolDisableType, float SymbolDisableDelay, float EffectPlayDelay, float effectSpeed,
                    const std::vector<std::string>* EffectNameList, bool FroceDestory);
    void EffectLoopClear(bool ignoreLoop, bool ignoreCoroutines, bool ignoreMainimage);
    // Scales the cell to ScaleTar over half of EffectTime and back to ScaleOri over the other half (game clock).
    void EffectOnce_Scale(float ScaleTar, float EffectTime, float ScaleOri);
    void SymbolIcon_FadeEffect(float alpha_start, float alpha_end, float time, float delay, tween::Ease ease,
                               bool kill);
    void SymbolIcon_SaleEffect(float scale_start, float scale_end, float time, float delay, tween::Ease ease,
                               bool kill);

private:
    bool BindSprite(const SymbolData& symbol);
    void BindCover(std::int32_t reelIndex, bool isshowcover, const std::vector<std::int32_t>* coverids,
                   std::int32_t coverId);
    void ShowCover(const std::shared_ptr<engine::Sprite>& sprite);
    std::shared_ptr<engine::Sprite> SpriteOfNumber(std::int32_t number) const;
    void DestroyTag();

    // Icon shown or hidden; shown at full alpha.
    void SetIconShown(bool shown);
    void ShowIconFull();
    // A copy of `effectTemplate` under `parent` (local values kept), placed at `siblingIndex` (negative: last), or
    // null (logged) for a missing template.
    engine::GameObject* Place(const engine::GameObject* effectTemplate, engine::Transform* parent, int siblingIndex,
                              std::string_view what);
    // The effect player of a placed copy; a copy without one is destroyed (logged) and null returned.
    SymbolEffectController* PlaceEffect(const engine::GameObject* effectTemplate, engine::Transform* parent,
                                        int siblingIndex, std::string_view what);
    static void DestroyEffect(engine::Ref<SymbolEffectController>& effect);
    // Replaces the slot's effect with an active copy of `effectTemplate` under the Container; null when it cannot.
    SymbolEffectController* Refill(engine::Ref<SymbolEffectController>& slot, const engine::GameObject* effectTemplate,
                                   int siblingIndex, std::string_view what);
    // Deactivates and destroys an object (nothing for null).
    static void DeactivateAndDestroy(engine::GameObject* object);
    // The bundle's effect holder, or null.
    static const ABSlotEffectPrefab* Effects();
    // The symbol's effect name with the free-spin type suffixes the sticky and win lookups use.
    std::string StickyTemplateName(std::string_view effectName, bool sticky) const;
    void ApplyIconDisable(int SymbolDisableType);
    // Steps 1 to 3 of a column expansion; false (the cell unchanged, logged) for a template that cannot play.
    bool ColumnPlace(const engine::GameObject* EffectGo, const engine::Vector3& IntialAnchoredPosition,
                     std::int32_t EffectColumnIndex, float EffectColumnShiftY);
    void WinDisplayOn(std::int32_t arg, bool IsNeedFrontEffect, const engine::GameObject* effectExtraGo, bool inLoop,
                      int delayShowFrame, int delayHideFrame);
    void WinDisplayOff(bool IsFreeze);
    void Blink();

    engine::Routine RewardLineEffectRefresh_DelayProcess(std::int32_t arg, bool IsNeedFrontEffect, bool IsFreeze,
                                                         float delay);
    engine::Routine DelayHideSymbolIconProcess(float seconds, int frames);
    engine::Routine SpecialGetEffect(bool EffectGetKeep, bool SymbolDisable, float SymbolDisableDelay,
                                     std::string IndividualControl, int SiblingIndex);
    engine::Routine LandingPhase(engine::Ref<SymbolEffectController>* slot, bool EffectGetKeep);
    engine::Routine StickySetDelay(float delayTime);
    engine::Routine StickyEffect(std::string EffectName, std::int32_t EffectPlayIndex, float EffectTime, bool IsFreeze,
                                 float DelayTime, bool IsLoop);
    engine::Routine IconDisable(int SymbolDisableType, float SymbolDisableDelay, float* waited);
    engine::Routine EffectOnceProcess(engine::Ref<const engine::GameObject> EffectGo, std::string EffectName,
                                      int SiblingIndex, float Time, int SymbolDisableType, float SymbolDisableDelay,
                                      float EffectPlayDelay, float effectSpeed, bool isSetToSetupPose,
                                      bool isClearTracks, std::vector<std::string> EffectNameList, int SymbolEndType);
    engine::Routine EffectOnceExtraProcess(engine::Ref<const engine::GameObject> EffectGo, std::string EffectName,
                                           int SiblingIndex, float Time, int SymbolDisableType,
                                           float SymbolDisableDelay, float EffectPlayDelay,
                                           std::vector<std::string> EffectNameList);
    engine::Routine EffectOnceProcessContinue(engine::Ref<const engine::GameObject> EffectGo, std::string EffectName,
                                              int SiblingIndex, int SymbolDisableType, float SymbolDisableDelay,
                                              float EffectPlayDelay, float effectSpeed,
                                              std::vector<std::string> EffectNameList);
    engine::Routine EffectLoopProcess(engine::Ref<const engine::GameObject> EffectGo, std::string EffectName,
                                      int SiblingIndex, int SymbolDisableType, float SymbolDisableDelay,
                                      float EffectPlayDelay, float effectSpeed, std::vector<std::string> EffectNameList,
                                      bool FroceDestory);
};

#pragma once
// The player of one symbol effect: one or more UI skeletons drawn together (EffectList, in drawing order), with up
// to four named variants of the animations they play (EffectNameList1..4, one name per skeleton by position).
// The symbol cell instantiates an effect template, then plays, freezes, stops or removes it; the effect never
// destroys its own object.
//
// Name text: one text can carry all four variants. Variants are separated by "." and, inside a variant, the names
// of the skeletons (first skeleton first) by "_": "win_glow.win2_glow2" gives variant 1 = [win, glow] and
// variant 2 = [win2, glow2]. Index 2, 3 and 4 select EffectNameList2..4; every other index selects
// EffectNameList1.
//
// Template form: EffectTime, EffectPaths, the skeletons as paths below the effect's object separated by ","
// ("" is the effect's own object, "Glow" a child, "Rays/Inner" a grandchild), and EffectNames, the effect's own
// variant lists as one name text (what a Play without names plays). A copy of an effect (an instantiated
// template) finds its own skeletons at the places the original's had, so lists filled in code copy too.
//
// An effect without skeletons plays nothing, reports Complete and ignores Stop and Stop_Sticky_Reset. Routines
// (the delayed show, the one-frame hold) run on the effect's object and end with it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/CopiedRef.h"

class SymbolEffectController : public engine::Component {
public:
    static constexpr int kVariantCount = 4;

    // Nominal length in seconds (template); the cell's routines use it as a duration.
    float EffectTime = 0.0f;
    // Variant index given to the last Play or Stop_Sticky_Reset.
    std::int32_t EffectNameIndex = 0;
    // The names being played, one per skeleton by position.
    std::vector<std::string> EffectNameList_N;
    std::vector<std::string> EffectNameList1;
    std::vector<std::string> EffectNameList2;
    std::vector<std::string> EffectNameList3;
    std::vector<std::string> EffectNameList4;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> EffectList;
    // Sprites that come with the effect; read by machines, not by the effect.
    std::vector<std::shared_ptr<engine::Sprite>> ImageList;
    // Invoked when every named animation of the current names has completed; set and cleared by its user.
    std::function<void()> AllEffectCompleted;
    std::vector<bool> isEffectListCompleted;
    std::vector<float> currentEffectColorAlpha;
    // Template form of EffectList (see the top of this file).
    std::string EffectPaths;
    // Template form of EffectNameList1..4 (see the top of this file); read when the effect wakes.
    std::string EffectNames;

    SymbolEffectController() = default;
    SymbolEffectController(const SymbolEffectController& other);
    SymbolEffectController& operator=(const SymbolEffectController&) = delete;
    ~SymbolEffectController() override;

    // Plays variant `inEffectNameIndex` of `inEffectName` (a name text; empty keeps the variant lists), or the
    // explicit list `inEffectNameList` when one is given: the very list already being played changes nothing.
    // Skeletons beyond the names or with an empty name are hidden. With `delayShowFrame` > 0 the shown skeletons
    // stay invisible for that many frames and then get their alpha back.
    void Play(std::int32_t inEffectNameIndex, std::string_view inEffectName, bool inLoop, bool isSetToSetupPose,
              bool isClearTracks, const std::vector<std::string>* inEffectNameList, int delayShowFrame);
    // Clears the tracks, freezes every skeleton and deactivates the effect's object.
    void Stop();
    // Holds every skeleton's pose.
    void Freeze();
    void TimeScale_Set(float speed);
    // Sets every skeleton's starting-animation loop flag.
    void Loop();
    void Stop_Sticky();
    // Restarts on variant 1..4 (other values keep the current names) and holds the first frame after one frame.
    // A skeleton that the chosen list has no name for is stopped and left frozen (logged).
    void Stop_Sticky_Reset(std::int32_t inEffectNameIndex);
    // True without skeletons or once every completion flag is set.
    bool Complete() const;
    // Builds the completion flags and subscribes to the skeletons' completions.
    void Intial();
    void Effect_Completed(const skeleton::TrackEntry& track);
    // One update step of every skeleton; run once a frame while the effect's object is active.
    void EffectUpdate();

    // The list that `index` selects.
    std::vector<std::string>& VariantList(std::int32_t index);
    // Splits a name text into the variant lists (parts 1 to 4; empty parts keep their list).
    void ParseNameText(std::string_view text);

    void Awake() override;
    void Update() override;

private:
    struct Subscription {
        engine::Ref<skeleton::SkeletonGraphic> skeleton;
        int id = 0;
    };

    void ResolveCopiedList();
    void Unsubscribe();
    engine::Routine PlayShowDelay(int frames);
    engine::Routine Stop_StickyProcess();

    // Where a copied effect finds its skeletons.
    CopiedRefList<skeleton::SkeletonGraphic> copiedList_;
    std::vector<Subscription> subscriptions_;
};

/*
 * Runs a group of skeletons as one effect, with names and completion flags matched to EffectList
 * by position, so a missing skeleton keeps its slot as null. Play picks the names, starts the
 * animations and resets the flags; the listeners added by Intial feed Effect_Completed, which sets
 * flags and finally calls AllEffectCompleted. Calls that change the skeletons first resolve the
 * list carried over from a copied effect, so they do not depend on Awake having run. Stop, Freeze
 * and the sticky reset leave skeletons frozen until a later Play or reset lifts it.
 */
#include "slots/engine/symbols/SymbolEffectController.h"

#include <algorithm>
#include <optional>

#include "app/log/Debugger.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/data/NameText.h"

namespace {

using name_text::Split;
using name_text::Trim;

// Walks down one level per name, looking only at direct children; the first child with a matching
// name wins. A missing name turns `top` null, which makes the remaining passes do nothing, so the
// result is null and not the deepest match.
engine::Transform* FollowNames(engine::Transform* top, std::string_view path) {
    if (path.empty()) return top;
    for (const std::string_view name : Split(path, '/')) {
        engine::Transform* found = nullptr;
        for (int i = 0; top != nullptr && i < top->childCount() && found == nullptr; ++i) {
            if (top->GetChild(i)->gameObject()->name() == name) found = top->GetChild(i);
        }
        top = found;
    }
    return top;
}

}  // namespace

// EffectList is not copied as it stands, because its entries belong to the original; copiedList_
// takes it together with the original so that the copy can find its own. The current names,
// completion flags, callback and subscriptions start empty, so the first Play of a copy runs
// Intial.
SymbolEffectController::SymbolEffectController(const SymbolEffectController& other)
    : engine::Component(other),
      EffectTime(other.EffectTime),
      EffectNameIndex(other.EffectNameIndex),
      EffectNameList1(other.EffectNameList1),
      EffectNameList2(other.EffectNameList2),
      EffectNameList3(other.EffectNameList3),
      EffectNameList4(other.EffectNameList4),
      ImageList(other.ImageList),
      EffectPaths(other.EffectPaths),
      EffectNames(other.EffectNames),
      copiedList_(other.EffectList, other) {}

// The listeners sit on the skeletons, not on this component, so they must be taken off before it
// goes.
SymbolEffectController::~SymbolEffectController() { Unsubscribe(); }

void SymbolEffectController::Awake() {
    // Must come first: the path lookup below runs only while EffectList is empty, and a copy's
    // list is filled here.
    ResolveCopiedList();
    // Variant lists already filled in code win over the template text.
    if (!EffectNames.empty() && EffectNameList1.empty()) ParseNameText(EffectNames);
    if (EffectList.empty() && !EffectPaths.empty()) {
        for (const std::string_view part : Split(EffectPaths, ',')) {
            engine::Transform* place = FollowNames(transform(), Trim(part));
            auto* skeleton =
                place != nullptr ? place->gameObject()->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
            if (skeleton == nullptr) {
                AppUtilities::Debugger::Error("SymbolEffectController {0}: no skeleton at '{1}'", name(),
                                              std::string(Trim(part)));
            }
            // A skeleton that was not found is still added as null; leaving it out would shift
            // every later skeleton onto the wrong name.
            EffectList.emplace_back(skeleton);
        }
    }
}

void SymbolEffectController::ResolveCopiedList() { copiedList_.Resolve(*this, EffectList); }

// Clearing the records makes a second call do nothing, so Intial and the destructor can both call
// it.
void SymbolEffectController::Unsubscribe() {
    for (const Subscription& subscription : subscriptions_) {
        if (subscription.skeleton != nullptr) subscription.skeleton->state().RemoveCompleteListener(subscription.id);
    }
    subscriptions_.clear();
}

void SymbolEffectController::Update() { EffectUpdate(); }

void SymbolEffectController::EffectUpdate() {
    for (const auto& skeleton : EffectList) {
        if (skeleton != nullptr && skeleton->gameObject()->activeInHierarchy()) skeleton->Tick();
    }
}

// Returns the member itself, not a copy: ParseNameText writes through it. Index 0 or 7 gives
// EffectNameList1.
std::vector<std::string>& SymbolEffectController::VariantList(std::int32_t index) {
    switch (index) {
    case 2: return EffectNameList2;
    case 3: return EffectNameList3;
    case 4: return EffectNameList4;
    default: return EffectNameList1;
    }
}

// Overwrites the variant lists for good, so names passed to one Play are also what later Plays
// without names use. For example, "a..c" sets list 1 to [a] and list 3 to [c] and leaves list 2 as
// it was; a fifth part is ignored.
void SymbolEffectController::ParseNameText(std::string_view text) {
    const std::vector<std::string_view> variants = Split(text, '.');
    for (int variant = 1; variant <= kVariantCount && variant <= static_cast<int>(variants.size()); ++variant) {
        const std::string_view part = variants[static_cast<std::size_t>(variant - 1)];
        if (part.empty()) continue;
        std::vector<std::string>& list = VariantList(variant);
        list.clear();
        for (const std::string_view piece : Split(part, '_')) list.emplace_back(piece);
    }
}

void SymbolEffectController::Intial() {
    ResolveCopiedList();
    // Without this a second Intial would leave two listeners on each skeleton.
    Unsubscribe();
    isEffectListCompleted.clear();
    const engine::Ref<SymbolEffectController> self = this;
    for (const auto& skeleton : EffectList) {
        if (skeleton == nullptr) {
            // A null slot can never report a completion, so it counts as done from the start.
            isEffectListCompleted.push_back(true);
            continue;
        }
        isEffectListCompleted.push_back(false);
        // The listener holds a Ref and tests it on each call instead of relying on a bare `this`.
        const int id = skeleton->state().AddCompleteListener([self](const skeleton::TrackEntry& track) {
            if (self != nullptr) self->Effect_Completed(track);
        });
        subscriptions_.push_back({skeleton, id});
    }
}

void SymbolEffectController::Play(std::int32_t inEffectNameIndex, std::string_view inEffectName, bool inLoop,
                                  bool isSetToSetupPose, bool isClearTracks,
                                  const std::vector<std::string>* inEffectNameList, int delayShowFrame) {
    ResolveCopiedList();
    // Empty flags mean that Intial has not run yet, or that there are no skeletons.
    if (isEffectListCompleted.empty()) Intial();
    EffectNameIndex = inEffectNameIndex;
    std::vector<std::string> names;
    if (inEffectNameList == nullptr || inEffectNameList->empty()) {
        // The text is parsed into the variant lists first, then the asked variant is read back
        // from them.
        if (!inEffectName.empty()) ParseNameText(inEffectName);
        names = VariantList(inEffectNameIndex);
    } else {
        // Compares addresses, not contents: an equal list stored elsewhere restarts the
        // animations. EffectNameIndex has already been updated at this point.
        if (inEffectNameList == &EffectNameList_N) return;
        names = *inEffectNameList;
    }
    EffectNameList_N = std::move(names);
    // Stop deactivates the object, so it has to be woken again before anything is shown or a
    // routine is started on it.
    gameObject()->SetActive(true);
    for (std::size_t i = 0; i < EffectList.size(); ++i) {
        skeleton::SkeletonGraphic* skeleton = EffectList[i].get();
        if (skeleton == nullptr) continue;
        if (i >= EffectNameList_N.size() || EffectNameList_N[i].empty()) {
            skeleton->gameObject()->SetActive(false);
            continue;
        }
        if (!skeleton->gameObject()->activeSelf()) skeleton->gameObject()->SetActive(true);
        // A replay has to complete again before it counts.
        if (i < isEffectListCompleted.size()) isEffectListCompleted[i] = false;
        skeleton->freeze = false;
        // Pose and tracks are reset before SetAnimation; clearing the tracks afterwards would
        // remove the animation just set.
        if (isSetToSetupPose) skeleton->SetToSetupPose();
        if (isClearTracks) skeleton->state().ClearTracks();
        skeleton->state().SetAnimation(0, EffectNameList_N[i], inLoop);
    }
    if (delayShowFrame > 0) {
        // Sized like EffectList so that PlayShowDelay can put each alpha back by position; hidden
        // skeletons are skipped and keep their colour.
        currentEffectColorAlpha.assign(EffectList.size(), 0.0f);
        for (std::size_t i = 0; i < EffectList.size(); ++i) {
            skeleton::SkeletonGraphic* skeleton = EffectList[i].get();
            if (skeleton == nullptr || !skeleton->gameObject()->activeSelf()) continue;
            currentEffectColorAlpha[i] = skeleton->color.a;
            skeleton->color.a = 0.0f;
        }
        StartCoroutine(PlayShowDelay(delayShowFrame));
    }
}

// With `frames` = 3 it resumes after three frame waits. Both sizes are tested because the lists
// can change during the wait, and a skeleton hidden meanwhile is left alone.
engine::Routine SymbolEffectController::PlayShowDelay(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    for (std::size_t i = 0; i < EffectList.size() && i < currentEffectColorAlpha.size(); ++i) {
        skeleton::SkeletonGraphic* skeleton = EffectList[i].get();
        if (skeleton != nullptr && skeleton->gameObject()->activeSelf()) skeleton->color.a = currentEffectColorAlpha[i];
    }
}

void SymbolEffectController::Stop() {
    ResolveCopiedList();
    // Returns before the deactivation below, so an effect without skeletons leaves its object
    // active.
    if (EffectList.empty()) return;
    for (const auto& skeleton : EffectList) {
        if (skeleton == nullptr) continue;
        skeleton->state().ClearTracks();
        skeleton->freeze = true;
    }
    gameObject()->SetActive(false);
}

// The tracks are kept, unlike in Stop, so the current animation stays in place.
void SymbolEffectController::Freeze() {
    ResolveCopiedList();
    for (const auto& skeleton : EffectList) {
        if (skeleton != nullptr) skeleton->freeze = true;
    }
}

void SymbolEffectController::Stop_Sticky() { Freeze(); }

// Play does not reset the speed, so it holds for later animations until set again.
void SymbolEffectController::TimeScale_Set(float speed) {
    ResolveCopiedList();
    for (const auto& skeleton : EffectList) {
        if (skeleton != nullptr) skeleton->timeScale = speed;
    }
}

void SymbolEffectController::Loop() {
    ResolveCopiedList();
    for (const auto& skeleton : EffectList) {
        if (skeleton != nullptr) skeleton->startingLoop = true;
    }
}

void SymbolEffectController::Stop_Sticky_Reset(std::int32_t inEffectNameIndex) {
    ResolveCopiedList();
    if (EffectList.empty()) return;
    EffectNameIndex = inEffectNameIndex;
    // The range test matters because VariantList answers any other index with EffectNameList1,
    // which would replace the current names.
    if (inEffectNameIndex >= 1 && inEffectNameIndex <= kVariantCount) EffectNameList_N = VariantList(inEffectNameIndex);
    bool reported = false;
    for (std::size_t i = 0; i < EffectList.size(); ++i) {
        skeleton::SkeletonGraphic* skeleton = EffectList[i].get();
        if (skeleton == nullptr) continue;
        // The freeze is lifted for one frame, and Stop_StickyProcess puts it back.
        skeleton->freeze = false;
        skeleton->state().ClearTracks();
        if (i < EffectNameList_N.size() && !EffectNameList_N[i].empty()) {
            skeleton->state().SetAnimation(0, EffectNameList_N[i], false);
        } else if (!reported) {
            // A list shorter than the skeletons: the skeleton without a name stays cleared and is held below.
            AppUtilities::Debugger::Warn("SymbolEffectController {0}: variant {1} names {2} of {3} skeletons", name(),
                                         inEffectNameIndex, EffectNameList_N.size(), EffectList.size());
            reported = true;
        }
    }
    StartCoroutine(Stop_StickyProcess());
}

engine::Routine SymbolEffectController::Stop_StickyProcess() {
    co_await engine::NextFrame();
    Freeze();
}

// Flags exist only after Intial, and all_of over no flags is true, so an effect not yet played
// also reports complete.
bool SymbolEffectController::Complete() const {
    if (EffectList.empty()) return true;
    return std::all_of(isEffectListCompleted.begin(), isEffectListCompleted.end(), [](bool done) { return done; });
}

// Matches by animation name, so skeletons playing the same name are marked together. With names
// [win, glow], the end of "win" gives [true, false] and returns; the end of "glow" sets the second
// flag and invokes the callback. The flags stay set until the next Play, so a further completion
// invokes it again.
void SymbolEffectController::Effect_Completed(const skeleton::TrackEntry& track) {
    const std::size_t count = std::min(EffectNameList_N.size(), isEffectListCompleted.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (EffectNameList_N[i] == track.animationName()) isEffectListCompleted[i] = true;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!isEffectListCompleted[i]) return;
    }
    if (AllEffectCompleted) AllEffectCompleted();
}

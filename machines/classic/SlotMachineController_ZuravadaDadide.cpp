/*
 * Runs a classic reel machine on which a reel filled with wilds, other than the first and last,
 * gets an animated overlay, and neighbouring filled reels also multiply the win text. The spin
 * start clears the previous overlays and flags, and the server reply raises isGetResult and
 * records which reels are filled. Each pass over the win groups turns the result grid into a
 * pattern of 0s and 1s, starts the wild effect from it and, after a pause, presents the group with
 * that same pattern. Only the first pass with a filled reel builds the overlays; later passes
 * replay their second animation. The flags isGetResult, IsFirstPlay and isPlayAnimationSound tie
 * these timed routines together, and OnSpin resets all three.
 */
#include "machines/classic/SlotMachineController_ZuravadaDadide.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"

namespace {

// Accepts the wild-scatter type too, unlike WildPattern, which compares against the Id of the one
// wild symbol. A null cell is not wild.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// Clears the reference as well as destroying the object, so calling it again on the same field
// does nothing.
void Forget(engine::Ref<engine::GameObject>& object) {
    if (object) engine::Object::Destroy(object.get());
    object = nullptr;
}

// Writes the whole local position: y and z become 0 whatever they were before.
void PlaceX(engine::GameObject* object, float x) {
    if (object != nullptr) object->transform()->SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f));
}

void Size(engine::GameObject* object, float width, float height) {
    if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr)
        rect->sizeDelta = engine::Vector2(width, height);
}

// With `reset` the skeleton drops its current tracks and pose first, for a fresh start; without it
// the new animation takes over track 0 from the pose it finds. Either way it plays once, not in a
// loop.
void PlayOn(skeleton::SkeletonGraphic* skeleton, const char* animation, bool reset) {
    if (skeleton == nullptr) return;
    skeleton->timeScale = 1.0f;
    if (reset) {
        skeleton->SetToSetupPose();
        skeleton->state().ClearTracks();
    }
    skeleton->state().SetAnimation(0, animation, false);
}

}  // namespace

// The grid receives *this before the base is constructed, so its constructor may keep the
// reference but must not use the machine yet.
SlotMachineController_ZuravadaDadide::SlotMachineController_ZuravadaDadide()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

void SlotMachineController_ZuravadaDadide::SlotMachineIntial() {
    SlotMachineController::SlotMachineIntial();
    // Only the wild and the scatter take part: no wild-scatter counts at the reel stop, no line gets the
    // big-symbol effect.
    Grid().WildScaterSymbolData = nullptr;
    Grid().BigEffectSymbolData = nullptr;
}

// Puts back everything that lasts for one spin before the base starts the new one. The child and
// skeleton references point into the overlays destroyed here, so they are dropped along with them.
// IsFirstPlay set to true is what lets PlayWildEffect build new overlays.
SlotMachineController_ZuravadaDadide::EventResult SlotMachineController_ZuravadaDadide::OnSpin(EventArg data) {
    isGetResult = false;
    isPlayAnimationSound = false;
    IsFirstPlay = true;
    Forget(wildEffectN);
    Forget(wildEffectNc);
    Forget(mulImage);
    wildEffectC = wildEffectCc = nullptr;
    sg = sgC = nullptr;
    return SlotMachineController::OnSpin(std::move(data));
}

SlotMachineController_ZuravadaDadide::EventResult SlotMachineController_ZuravadaDadide::OnSvr_SpinResult(
    EventArg data) {
    // Raised before the base call, so whatever the base starts from the reply already finds the
    // result marked as received; DelayWinEffect gives up at once without it.
    isGetResult = true;
    auto result = SlotMachineController::OnSvr_SpinResult(std::move(data));
    // Taken after the base has handled the reply, because WildPattern reads the result grid.
    Recorded.WildReels = WildPattern();
    return result;
}

void SlotMachineController_ZuravadaDadide::SpinStopUpdate() {
    // Read before the base call, which may change the state it depends on. With five reels the
    // spin counts as ending once the complete index reaches 4.
    const bool ending = SpinEventDataN && SpinEventDataN->IsSpinning &&
                        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1;
    // The base plays the small-win sound at the spin's end; this machine plays it once the wild sound allows.
    auto smallWin = std::move(BigWinSmallAu);
    // The clip is held in a local during this call, so the base finds none to play; it must be
    // moved back afterwards, because DelayPlayWinSound plays it from the field.
    SlotMachineController::SpinStopUpdate();
    BigWinSmallAu = std::move(smallWin);
    if (ending && SpinEventDataN->IsBigWinSmall && !SpinEventDataN->IsFreeSpinData && BigWinSmallAu)
        StartCoroutine(DelayPlayWinSound());
}

// The base stops the reel with whatever the result grid holds, so the strip window is swapped in
// for that call and the result put back after it. Leaving out the restore would make WildPattern
// judge the strip symbols instead of the result.
void SlotMachineController_ZuravadaDadide::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex)) return;
    // The stopped reel shows its strip window; the result grid stays what the wins are read from.
    auto& grid = CurReelSymbolResultDataListDic[reelIndex];
    const auto& window = CurReelSymbolResultDataExtraDic[reelIndex];
    // A negative row count is raised to 0 before the cast, which would otherwise turn it into a
    // huge size.
    const auto rows = static_cast<std::size_t>(std::max(0, RowCount(reelIndex)));
    // A window with too few symbols cannot fill the reel, so the reel then stops on the result
    // grid itself.
    if (window.size() < rows) {
        ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        return;
    }
    SymbolList result = grid;
    grid.assign(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(rows));
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    grid = std::move(result);
}

// Gives one character for each reel between the first and the last, '1' when every cell holds the
// wild. On five reels with the second and third filled the result is "110". Without a wild symbol,
// or with fewer than three reels, it is empty.
std::string SlotMachineController_ZuravadaDadide::WildPattern() const {
    std::string pattern;
    if (!Grid().WildSymbolData || Grid().CurReelDataCount < 3) return pattern;
    for (std::int32_t r = 1; r < Grid().CurReelDataCount - 1; ++r) {
        const auto found = Grid().CurReelSymbolResultDataListDic.find(r);
        // A missing or empty reel must start as false: the loop below only ever clears the flag,
        // so it would otherwise count as filled.
        bool wild = found != Grid().CurReelSymbolResultDataListDic.end() && !found->second.empty();
        if (wild) {
            for (const auto& symbol : found->second) wild = wild && symbol && symbol->Id == Grid().WildSymbolData->Id;
        }
        pattern += wild ? '1' : '0';
    }
    return pattern;
}

// Only neighbouring filled reels multiply: "101" has two but yields no value, just like a single
// one. Patterns of any length other than three also yield none, and ShowGroupLine then uses 1.
std::optional<std::int32_t> SlotMachineController_ZuravadaDadide::PatternMultiplier(const std::string& pattern) {
    if (pattern == "111") return static_cast<std::int32_t>(slotdef::Rules_ZuravadaDadide::ThreeReelsMultiplier);
    if (pattern == "110" || pattern == "011")
        return static_cast<std::int32_t>(slotdef::Rules_ZuravadaDadide::TwoReelsMultiplier);
    return std::nullopt;
}

void SlotMachineController_ZuravadaDadide::OwnGrid::ResultLineGroupEffectStart() {
    if (!SpinEventDataN) return;
    if (CurReelSymbolResultListDic.empty()) {
        SpinEventDataN->IsLineBigData = false;
        return;
    }
    if (CurLineGroupKeyList.empty()) return;
    const std::string pattern = Machine().WildPattern();
    float pause = LaterWinDelay;
    if (!pattern.empty() && pattern != std::string(pattern.size(), '0')) {
        // The pause is chosen before the effect starts, because PlayWildEffect clears IsFirstPlay.
        // The first pass thus gets the pause meant for it.
        pause = Machine().IsFirstPlay ? FirstWinDelay : LaterWinDelay;
        StartCoroutine(Machine().PlayWildEffect(pattern));
    }
    StartCoroutine(Machine().DelayWinEffect(pause, pattern));
}

// Places the overlays in the local space of ReelsMask and sets isAnimation2 when neighbouring
// reels are joined. If SymbolPosX were 200 and SymbolWidth 180, "110" would give one overlay at x
// -100, 360 wide, while "101" gives two separate ones at -200 and 200, each 180 wide.
void SlotMachineController_ZuravadaDadide::BuildWildEffect(const std::string& type) {
    if (!WildEffect || !ReelsMask) return;
    const auto copy = [&](engine::Ref<engine::GameObject>& effect, engine::Ref<engine::GameObject>& child) {
        effect = engine::GameObject::Instantiate(WildEffect.get(), ReelsMask->transform(), true);
        if (!effect) return;
        effect->transform()->SetLocalScale(engine::Vector3::one());
        engine::Transform* found = effect->transform()->Find("Effect");
        child = found != nullptr ? found->gameObject() : nullptr;
    };
    copy(wildEffectN, wildEffectC);
    isAnimation2 = false;
    const float width = static_cast<float>(SymbolWidth);
    const float height = static_cast<float>(TotalHeight);
    const float step = static_cast<float>(SymbolPosX);
    // In most cases `childShift` is the opposite of `x`, so the child stays where it was over the
    // reels while its parent moves: -200 for the parent and +200 for the child cancel out.
    const auto place = [&](engine::GameObject* effect, engine::GameObject* child, float x, float w, float childShift) {
        PlaceX(effect, x);
        Size(effect, w, height);
        if (child != nullptr) {
            const auto at = child->transform()->localPosition();
            PlaceX(child, at.x + childShift);
        }
    };
    if (type == "100") {
        place(wildEffectN.get(), wildEffectC.get(), -step, width, step);
    } else if (type == "010") {
        // Cancels the mask's own x offset instead of using a reel step, and leaves the child
        // unshifted.
        place(wildEffectN.get(), wildEffectC.get(), -ReelsMask->transform()->localPosition().x, width, 0.0f);
    } else if (type == "001") {
        place(wildEffectN.get(), wildEffectC.get(), step, width, -step);
    } else if (type == "101") {
        place(wildEffectN.get(), wildEffectC.get(), -step, width, step);
        copy(wildEffectNc, wildEffectCc);
        place(wildEffectNc.get(), wildEffectCc.get(), step, width, -step);
    } else if (type == "110") {
        place(wildEffectN.get(), wildEffectC.get(), -step * 0.5f, 2.0f * width, step * 0.5f);
        isAnimation2 = true;
    } else if (type == "011") {
        place(wildEffectN.get(), wildEffectC.get(), step * 0.5f, 2.0f * width, -step * 0.5f);
        isAnimation2 = true;
    } else if (type == "111") {
        if (wildEffectN) wildEffectN->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        isAnimation2 = true;
    }
    if (isAnimation2 && MulImage) {
        mulImage = engine::GameObject::Instantiate(MulImage.get(), ReelsMask->transform(), false);
        if (mulImage) {
            // Starts at scale 0, so the picture stays invisible until the delayed tween below
            // grows it to full size.
            mulImage->transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
            mulImage->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            if (auto* image = mulImage->GetComponent<engine::Image>()) {
                image->sprite = type == "111" ? MulSprite3 : MulSprite2;
                // Must follow the sprite assignment, since the native size comes from the sprite.
                image->SetNativeSize();
            }
            tween::ScaleTo(mulImage->transform(), 1.0f, MulGrowSeconds)
                ->SetDelay(MulGrowDelay)
                .SetEase(tween::Ease::OutBounce)
                .SetUpdate(true);
        }
    }
    sg = wildEffectC ? wildEffectC->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    sgC = wildEffectCc ? wildEffectCc->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    PlayOn(sg.get(), "animation", true);
    PlayOn(sgC.get(), "animation", true);
}

// Takes the pattern by value, because the caller's string is gone by the time the routine resumes
// from a wait.
engine::Routine SlotMachineController_ZuravadaDadide::PlayWildEffect(std::string type) {
    if (IsFirstPlay) {
        IsFirstPlay = false;
        BuildWildEffect(type);
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(WildUpClip, 1.0f);
        // Tells DelayPlayWinSound that a wild sound has started, so the small-win sound waits
        // longer.
        isPlayAnimationSound = true;
        co_await engine::WaitForSecondsRealtime(WildUpSeconds);
        if (isAnimation2) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(WildClip, 1.0f);
    }
    // Separate filled reels stop here; the second animation belongs to joined ones.
    if (!isAnimation2) co_return;
    PlayOn(sg.get(), "animation2", false);
    if (wildEffectCc) PlayOn(sgC.get(), "animation2", false);
    co_await engine::WaitForSecondsRealtime(WildAnimationSeconds);
}

engine::Routine SlotMachineController_ZuravadaDadide::DelayWinEffect(float delayTime, std::string type) {
    if (!isGetResult) co_return;
    co_await engine::WaitForSecondsRealtime(delayTime);
    // Checked again because during the wait OnSpin may have cleared the flag or the group list may
    // have emptied.
    if (!isGetResult || Grid().CurLineGroupKeyList.empty()) co_return;
    PresentGroup(type);
}

void SlotMachineController_ZuravadaDadide::PresentGroup(const std::string& type) {
    // Set before presenting, because ShowGroupLine takes the multiplier for its text from this
    // field.
    presentedPattern_ = type;
    Grid().PresentLineGroup();
}

bool SlotMachineController_ZuravadaDadide::StickyCells() const {
    return Grid().CurSlotData && Grid().CurSlotData->RewardsData && Grid().CurSlotData->RewardsData->Sticky;
}

std::int32_t SlotMachineController_ZuravadaDadide::OwnGrid::GroupCellEffect(const SymbolData& cell,
                                                                            const LineRewardData&, std::int32_t) const {
    // Wild cells play no win effect of their own; with sticky cells no cell of the line is touched.
    return Machine().StickyCells() || IsWildType(&cell) ? 0 : 1;
}

// `lines` must not be empty: its first entry supplies the amount and symbol count for the whole
// group. An amount of 50 at a bet multiplier of 10 goes into the text as 500, with the line count
// and the pattern's multiplier passed separately.
void SlotMachineController_ZuravadaDadide::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
    const bool showsLines = !(rewards && rewards->IsNoLine);
    const bool ways = rewards && rewards->AllLine;
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    // With sticky cells no wild multiplier of the line is read.
    const std::string text =
        WinTipText::Group(static_cast<std::int64_t>(lines.front()->RewardBonusAmount) * multiplier,
                          Machine().StickyCells() ? 1 : product, static_cast<std::int64_t>(lines.size()), showsLines,
                          ways, indexes, PatternMultiplier(Machine().presentedPattern_).value_or(1));
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        LineRewardTip_N.get(), std::to_string(lines.front()->RewardSymbolCount),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)), text, SymbolIconScaleSet);
}

// Plays the small-win sound after one delay, or after a second one if a wild sound has started by
// then.
engine::Routine SlotMachineController_ZuravadaDadide::DelayPlayWinSound() {
    co_await engine::WaitForSecondsRealtime(WinSoundDelay);
    if (!isPlayAnimationSound) {
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(WinSoundWildWait);
    // OnSpin clears the flag, so finding it false here means a new spin has begun, and the old
    // win's sound is dropped.
    if (isPlayAnimationSound) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
    isPlayAnimationSound = false;
}

// Inside running free spins the base handles the event. Otherwise the series begins at once, and
// the start tip is requested only after StartTipDelay.
SlotMachineController_ZuravadaDadide::EventResult SlotMachineController_ZuravadaDadide::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsBegin();
    StartCoroutine(StartFreeSpinEffect());
    return nullptr;
}

engine::Routine SlotMachineController_ZuravadaDadide::StartFreeSpinEffect() {
    co_await engine::WaitForSecondsRealtime(StartTipDelay);
    // Sends the spin data held at this moment, after the wait, not the data from when the routine
    // started.
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

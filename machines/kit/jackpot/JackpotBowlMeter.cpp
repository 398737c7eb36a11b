/*
 * Keeps a wild count, the stage it gives and the stage last drawn in members, and mirrors the
 * three as decimal texts in the machine's record. A collected wild changes the numbers first
 * (BowEffectAdd, StageOf, Save); the picture follows only when BowEffectSet finds the stage
 * different from the one last drawn, or is forced. Idle, close and open animations all go through
 * Play, which picks the name by the current stage. Restore has to link the machine before it
 * reads, since Saved and Save do nothing without one.
 */
#include "machines/kit/jackpot/JackpotBowlMeter.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "app/player/SlotMachineData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/audio/AudioManager.h"

namespace {

// The whole text must be a number that fits 32 bits: "12" gives 12, while "", "12a" and " 12" give
// none, because from_chars skips no leading space and the end check refuses leftovers.
std::optional<std::int32_t> Decimal(const std::string& text) {
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<std::string>> JackpotBowlMeter::Saved(bool normalise) const {
    if (machine_ == nullptr) return std::nullopt;
    const auto record = machine_->Session().Record();
    if (!record) return std::nullopt;
    if (record->GameDatas && record->GameDatas->size() == SavedEntries) return record->GameDatas;
    // BowEffectSet asks without normalising, so a list of the wrong length is left as it is;
    // Restore asks with it and reads the fresh zeros.
    if (!normalise) return std::nullopt;
    std::vector<std::string> fresh(SavedEntries, "0");
    machine_->Session().Keep(&SlotMachineData::GameDatas, fresh);
    return fresh;
}

// With starts of 10, 30 and 60 a count of 35 has reached two of them and gives stage 2; 9 gives
// stage 0.
std::int32_t JackpotBowlMeter::StageOf(std::int32_t count) const {
    std::int32_t stage = 0;
    for (const auto from : StageFrom) {
        if (count >= from) ++stage;
    }
    // Three idle names cap the stage at 2, so a count of 60 still gives 2. With no names the inner
    // value is -1 and max lifts it to 0.
    const auto last = std::max<std::int32_t>(0, static_cast<std::int32_t>(BowEffectIdleName.size()) - 1);
    return std::min(stage, last);
}

// The order count, last shown, stage is the one Restore reads back by position, so both must
// change together.
void JackpotBowlMeter::Save() const {
    if (machine_ != nullptr && machine_->Session().Record()) {
        machine_->Session().Keep(&SlotMachineData::GameDatas, std::vector<std::string>{
            std::to_string(BowEffectWildCount), std::to_string(BowEffectIndexLast), std::to_string(BowEffectIndex)});
    }
}

// Nothing is drawn here. Going from 9 to 10 wilds saves "10", "0", "1": the stage is ahead of the
// one last shown until BowEffectSet runs.
void JackpotBowlMeter::BowEffectAdd() {
    ++BowEffectWildCount;
    BowEffectIndex = StageOf(BowEffectWildCount);
    Save();
}

void JackpotBowlMeter::Report(const std::string& text) { engine::ScreenListener::Get().Shown(ShownAt, text); }

// The tracks are cleared before the stage is checked against the list, so a stage without a name
// leaves the bowl with no animation running. The empty result keeps callers from reporting
// something that did not play.
std::string JackpotBowlMeter::Play(const std::vector<std::string>& names, bool loop) const {
    if (BowlEffect == nullptr) return {};
    BowlEffect->freeze = false;
    BowlEffect->state().ClearTracks();
    if (BowEffectIndex < 0 || static_cast<std::size_t>(BowEffectIndex) >= names.size()) return {};
    const std::string& name = names[static_cast<std::size_t>(BowEffectIndex)];
    if (!name.empty()) BowlEffect->state().SetAnimation(0, name, loop);
    return name;
}

void JackpotBowlMeter::BowEffectSet(bool isForce) {
    if (BowEffectIndex == BowEffectIndexLast && !isForce) return;
    if (!Play(BowEffectIdleName, true).empty()) Report("stage " + std::to_string(BowEffectIndex));
    // Taken over even when nothing could be played, so an unforced call for the same stage does
    // not try again.
    BowEffectIndexLast = BowEffectIndex;
    if (auto saved = Saved(false)) {
        (*saved)[1] = std::to_string(BowEffectIndexLast);
        machine_->Session().Keep(&SlotMachineData::GameDatas, std::move(saved));
    }
}

void JackpotBowlMeter::Link(const SlotMachineController& machine) { machine_ = &machine; }

void JackpotBowlMeter::Restore(const SlotMachineController& machine) {
    Link(machine);
    if (const auto saved = Saved(true)) {
        const auto count = Decimal((*saved)[0]);
        const auto last = Decimal((*saved)[1]);
        const auto stage = Decimal((*saved)[2]);
        if (count && last && stage) {
            BowEffectWildCount = std::max(0, *count);
            // A stage the bowl has no animation for is shown as the fullest it has.
            BowEffectIndexLast = std::clamp(*last, 0, StageOf(StageFrom.back()));
            // StageFrom.back() stands for the highest count, so StageFrom must stay in ascending
            // order for this upper limit to be the fullest stage.
            BowEffectIndex = std::clamp(*stage, 0, StageOf(StageFrom.back()));
        } else {
            BowEffectWildCount = BowEffectIndexLast = BowEffectIndex = 0;
        }
    }
    IsNoBowOpenEffect = false;
    // Forced, because a restored bowl often has both stage numbers equal, say 1 and 1, and would
    // otherwise not be drawn at all.
    BowEffectSet(true);
}

engine::Routine JackpotBowlMeter::WildGetEffect(std::int32_t reelIndex, std::int32_t columenIndex) {
    // Counted before the checks below, so a wild whose cell has no burst still fills the bowl.
    BowEffectAdd();
    if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= BurstReels) co_return;
    const auto& bursts = WildGetEffect_Pars[static_cast<std::size_t>(reelIndex)];
    if (bursts.size() < 3 || columenIndex < 0 || static_cast<std::size_t>(columenIndex) >= bursts.size()) co_return;
    engine::Ref<particles::ParticleSystem> burst = bursts[static_cast<std::size_t>(columenIndex)];
    if (!burst) co_return;
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    // A ratio of 1.25 shrinks the burst to 0.8; ratios up to 1 leave it at full size.
    const float scale = ratio > 1.0f ? 1.0f / ratio : 1.0f;
    burst->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    auto& starts = burstStarts_[static_cast<std::size_t>(reelIndex)];
    if (starts.size() < bursts.size()) starts.resize(bursts.size(), 0);
    // If a cell starts at 0 s (start 1) and again at 1 s (start 2), the first routine wakes at 2
    // s, finds 2 instead of 1 and leaves the burst on; the second hides it at 3 s.
    const std::uint32_t start = ++starts[static_cast<std::size_t>(columenIndex)];
    burst->gameObject()->SetActive(true);
    burst->Simulate(engine::Time::unscaledDeltaTime(), true, true);
    AudioManager::PlayOnShoot(BowlGetAu);
    // Lists run from the bottom row up: with three bursts, index 2 is row 1 and index 0 is row 3.
    Report("a wild bursts on reel " + std::to_string(reelIndex + 1) + " row " +
           std::to_string(static_cast<std::int32_t>(bursts.size()) - columenIndex));
    co_await engine::WaitForSecondsRealtime(BurstSeconds);
    if (burst && burstStarts_[static_cast<std::size_t>(reelIndex)][static_cast<std::size_t>(columenIndex)] == start)
        burst->gameObject()->SetActive(false);
}

void JackpotBowlMeter::WildGetParsUpdate() const {
    for (const auto& bursts : WildGetEffect_Pars) {
        for (const auto& burst : bursts) {
            if (burst && burst->gameObject()->activeSelf()) burst->Simulate(engine::Time::unscaledDeltaTime(), true, false);
        }
    }
}

// With the default steps this takes 0.8 + 3 + 1 + 1 = 5.8 seconds. After a resumed pick the flag
// skips it all, and Reset clears the flag for the next pick.
engine::Routine JackpotBowlMeter::OpenForPick() {
    if (IsNoBowOpenEffect) co_return;
    // A copy, so a change to BowlOpening during the waits does not alter an opening already under
    // way.
    const Opening steps = BowlOpening;
    if (steps.CloseSeconds > 0.0f) {
        if (!Play(BowEffectCloseName, false).empty()) Report("closes");
        AudioManager::PlayOnShoot(BowlCloseAu);
        co_await engine::WaitForSecondsRealtime(steps.CloseSeconds);
    }
    if (steps.WaitSeconds > 0.0f) {
        if (BowlEffect != nullptr) {
            BowlEffect->freeze = false;
            BowlEffect->state().ClearTracks();
            // The waiting animation is one name for all stages, so it is set directly and not
            // through Play.
            if (!BowEffectWaitName.empty()) BowlEffect->state().SetAnimation(0, BowEffectWaitName, true);
        }
        co_await engine::WaitForSecondsRealtime(steps.WaitSeconds);
    }
    if (steps.LeadSeconds > 0.0f) co_await engine::WaitForSecondsRealtime(steps.LeadSeconds);
    if (!Play(BowEffectOpenName, false).empty()) Report("opens");
    co_await engine::WaitForSecondsRealtime(steps.OpenSeconds);
    AudioManager::PlayOnShoot(BowlOpenAu);
    if (steps.OpenSoundSeconds > 0.0f) {
        co_await engine::WaitForSecondsRealtime(steps.OpenSoundSeconds);
    } else {
        co_await engine::NextFrame();
    }
}

void JackpotBowlMeter::Reset() {
    BowEffectIndex = BowEffectWildCount = BowEffectIndexLast = 0;
    Save();
    // Forced, since the stage and the last shown were both just set to 0 and an unforced call
    // would leave the old picture up.
    BowEffectSet(true);
    IsNoBowOpenEffect = false;
}

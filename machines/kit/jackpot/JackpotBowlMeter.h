#pragma once
// The wild-count bowl of the pick machines: every collected wild raises a count, and at fixed counts the bowl
// moves to a fuller stage (0 to 3), shown by the stage's looping idle animation. It shows progress only: the
// server awards the pick. When a pick starts the bowl closes and opens, and soon after it empties.
//
//   BowEffectAdd   one more wild; the stage follows from the count (StageFrom: the counts from which stages 1, 2
//                  and 3 begin), never above the last idle animation; the three saved entries are written.
//   BowEffectSet   shows the stage (nothing when it is the one shown and not forced): unfrozen, tracks cleared,
//                  its idle animation looping on track 0; the saved "stage shown last" is rewritten.
//   Restore        at the machine's build: the saved entries read back; any that does not read as a decimal
//                  number (or a list that is not three entries long) starts the bowl empty.
//   WildGetEffect  the routine of one collected wild: BowEffectAdd, then the burst of its cell, the particle entry
//                  of its row in WildGetEffect_Pars of its reel (none for a list shorter than three): scaled down
//                  on a tall screen, shown, started on the unscaled frame time with BowlGetAu, and hidden again
//                  BurstSeconds of real time after its latest start (a burst started again runs its full time).
//                  WildGetParsUpdate advances every shown burst by the unscaled frame time, so the bursts go on
//                  while the game clock is stopped.
//   OpenForPick    the routine before the pick pop-up opens (Opening: close, wait, open, each step optional).
//   Reset          after the pick pop-up has opened: count and stages 0, saved as such, stage 0 shown.
// Saved form: the machine's record (its seat's Record, the machine handed in at Restore) keeps in GameDatas exactly
// three texts, count, stage shown last and stage; a list that is absent or of another length becomes "0", "0", "0"
// before a wild is added, at restore and at reset. Without a record (or a machine) the bowl runs in memory only. Main
// thread only; the routines wait on real time and belong to the machine that owns the meter. What the bowl plays and
// each burst are reported to the screen listener at ShownAt ("stage 1 (idle2)", "a wild bursts on reel 2 row 1",
// rows from the top).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"

class SlotMachineController;
class SlotMachineData;

class JackpotBowlMeter {
public:
    static constexpr const char* ShownAt = "JackpotBowl";
    static constexpr std::size_t SavedEntries = 3;
    static constexpr std::size_t BurstReels = 5;
    static constexpr float BurstSeconds = 2.0f;
    // The bowl settles this long after a landing that collected wilds, and empties this long after the pick opened.
    static constexpr float SettleSeconds = 2.0f;
    static constexpr float ResetSeconds = 2.0f;

    // The steps before the pick pop-up opens, in real seconds; a step of 0 s is left out. The open sound follows
    // the opening and OpenSoundSeconds (0: the next frame) ends the routine.
    struct Opening {
        float CloseSeconds = 0.8f;
        float WaitSeconds = 3.0f;
        float LeadSeconds = 0.0f;
        float OpenSeconds = 1.0f;
        float OpenSoundSeconds = 1.0f;
    };

    std::array<std::int32_t, 3> StageFrom = {10, 30, 60};
    Opening BowlOpening;

    std::int32_t BowEffectWildCount = 0;
    std::int32_t BowEffectIndex = 0;
    std::int32_t BowEffectIndexLast = 0;
    engine::Ref<skeleton::SkeletonGraphic> BowlEffect;
    std::vector<std::string> BowEffectIdleName;
    std::vector<std::string> BowEffectCloseName;
    std::string BowEffectWaitName;
    std::vector<std::string> BowEffectOpenName;
    std::shared_ptr<audio::AudioClip> BowlGetAu;
    std::shared_ptr<audio::AudioClip> BowlCloseAu;
    std::shared_ptr<audio::AudioClip> BowlOpenAu;
    bool IsNoBowOpenEffect = false;
    // Per reel 0 to 4, one burst per row.
    std::array<std::vector<engine::Ref<particles::ParticleSystem>>, BurstReels> WildGetEffect_Pars;

    // The stage of a count: the stages whose StageFrom it has reached, at most the last idle animation.
    std::int32_t StageOf(std::int32_t count) const;

    void BowEffectAdd();
    void BowEffectSet(bool isForce);
    // The machine whose record holds the saved form.
    void Link(const SlotMachineController& machine);
    // At the machine's build: the bowl links `machine` and reads its saved form back.
    void Restore(const SlotMachineController& machine);
    engine::Routine WildGetEffect(std::int32_t reelIndex, std::int32_t columenIndex);
    void WildGetParsUpdate() const;
    engine::Routine OpenForPick();
    void Reset();

private:
    // The machine's saved entries when they are three long (`normalise`: else kept anew as three "0"s); none
    // without its record.
    std::optional<std::vector<std::string>> Saved(bool normalise) const;
    void Save() const;
    // Plays the stage's entry of `names`; what it played ("" for nothing).
    std::string Play(const std::vector<std::string>& names, bool loop) const;
    static void Report(const std::string& text);

    // Per reel and row, how often its burst has started: a burst started again before the earlier one's end is
    // hidden by the later one only.
    std::array<std::vector<std::uint32_t>, BurstReels> burstStarts_;
    engine::Ref<const SlotMachineController> machine_;
};

#pragma once
// Machine 10, ZuravadaDadide (45 too): see slotdef/classic/Rules_ZuravadaDadide.h; on the client the reels stop on
// their strip windows, and the spin reply's result grid says which reels are wild, read at each win presentation as the
// pattern of the middle reels. A pattern other than "000" plays a wild effect over its reels (built once per spin,
// `FirstWinDelay` before the first win text); a multiplied pattern shows its multiplier in the win text and with a
// multiplier picture, whose "animation2" replays at every later presentation. The small-win sound waits for the wild
// sound. The free-spin start pop-up opens `StartTipDelay` after the trigger. Everything else is the base controller's,
// on the classic frame.

#include <optional>
#include <string>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/resources/Sprite.h"
#include "slotdef/classic/Rules_ZuravadaDadide.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_ZuravadaDadide : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_ZuravadaDadide";
    static constexpr float FirstWinDelay = 0.6f;
    static constexpr float LaterWinDelay = 0.01f;
    static constexpr float StartTipDelay = 3.0f;
    // The multiplier picture grows in MulGrowSeconds after MulGrowDelay.
    static constexpr float MulGrowSeconds = 0.5f;
    static constexpr float MulGrowDelay = 0.2f;
    // The wild sound follows the wild-up sound after WildUpSeconds; "animation2" plays for WildAnimationSeconds.
    static constexpr float WildUpSeconds = 1.0f;
    static constexpr float WildAnimationSeconds = 1.0f;
    // The small-win sound plays WinSoundDelay after the win, or WinSoundWildWait later while the wild sound plays.
    static constexpr float WinSoundDelay = 0.1f;
    static constexpr float WinSoundWildWait = 0.5f;

    engine::Ref<engine::GameObject> ReelsMask;
    engine::Ref<engine::GameObject> WildEffect;
    static constexpr std::int32_t SymbolWidth = 180;
    static constexpr std::int32_t SymbolPosX = 180;
    static constexpr std::int32_t TotalHeight = 550;
    bool IsFirstPlay = true;
    engine::Ref<engine::GameObject> wildEffectN, wildEffectC, wildEffectNc, wildEffectCc;
    engine::Ref<skeleton::SkeletonGraphic> sg, sgC;
    bool isAnimation2 = false;
    bool isPlayAnimationSound = false;
    engine::Ref<engine::GameObject> BigWildImage;
    std::shared_ptr<engine::Sprite> MulSprite2, MulSprite3;
    engine::Ref<engine::GameObject> MulImage;
    std::shared_ptr<audio::AudioClip> WildUpClip, WildClip;
    engine::Ref<engine::GameObject> mulImage;
    bool isGetResult = false;

    SlotMachineController_ZuravadaDadide();

    void SlotMachineIntial() override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStart(EventArg data) override;

    // The middle reels' pattern of the result grid: "1" for a reel whose every cell is the wild; empty on a
    // machine without the wild or with fewer than three reels. The round record keeps it as the reply comes
    // (RoundRecord::WildReels).
    std::string WildPattern() const;
    // The multiplier a pattern shows: 3 for "111", 2 for "110" and "011", none otherwise.
    static std::optional<std::int32_t> PatternMultiplier(const std::string& pattern);

    engine::Routine PlayWildEffect(std::string type);
    engine::Routine DelayWinEffect(float delayTime, std::string type);
    engine::Routine DelayPlayWinSound();
    engine::Routine StartFreeSpinEffect();

private:
    void BuildWildEffect(const std::string& type);
    // The group at LineEffectIndex presented through the base's group step, its text with the pattern's
    // multiplier.
    void PresentGroup(const std::string& type);
    bool StickyCells() const;

    std::string presentedPattern_;
};

// The reels SlotMachineController_ZuravadaDadide plays on, with the steps of its own.
class SlotMachineController_ZuravadaDadide::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_ZuravadaDadide& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ResultLineGroupEffectStart() override;
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_ZuravadaDadide& Machine() const { return machine_; }
    SlotMachineController_ZuravadaDadide& machine_;
};

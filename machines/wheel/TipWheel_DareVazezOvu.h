#pragma once
// The DareVazezOvu machine's two-wheel pop-up (WheelPopup's spin), opened for one wheel chip. Show(index, bet, betBase,
// chip): the pop-up shows, "Wheel_GetAu" plays, wheel `index` (1 or 2) shows at angle 0 with its pointer and centre and
// the other is hidden; its two coin labels (NSA<index>_0 and _1, digit sprites "number3_", no sign) show bet / betBase
// (whole division, 0 without a base bet) times their segment's coins (the name of the label's parent segment, or 300
// and 250 on wheel 1, 600 and 500 on wheel 2 where that is not a number); the panel (Container) slides up from y
// SlideFromY to 0 in SlideSeconds (out-back). OpenWait later the wheel turns and its loop replaces the music;
// TargetWait after that the stop is chosen among the wheel's segments named as the chip's type names (Svr_Names1 for
// types 10 up on wheel 1, Svr_Names2 for 20 up on wheel 2). At rest the music comes back, "Wheel_ResultAu" plays, the
// frame effect and the pointer's shine show, and ReportWait later "DareVazezOvu_WheelEnd" (CommonEventData: Name the
// segment, Arg_Long the chip's winSum, Arg_Bool wheel 2) goes out; CloseWait after that the pop-up hides. A chip type
// that names no segment of its wheel is logged: the wheel stops, the end goes out at once with an empty name and the
// pop-up hides. Waits and tweens are real time. What it shows is reported to the screen listener at
// WheelPopup::ShownAt. Main thread only.
//
// The scene's objects are found under the pop-up by their names (Container, WheelImg1, its segments, ...); what the
// bundle lacks is made as plain objects, the segments of a wheel from its sector list, sector i turned to i times 360 /
// count degrees.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/series/WheelPopup.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "protocol/ProtoMessageFwd.h"
#include "ui/effects/numbers/IconNumberAuto.h"

class TipWheel_DareVazezOvu : public WheelPopup {
public:
    static constexpr const char* ObjectName = "TipWheel_DareVazezOvu";
    static constexpr const char* EndEvent = "DareVazezOvu_WheelEnd";
    static constexpr float OpenWait = 1.0f;
    static constexpr float TargetWait = 2.0f;
    static constexpr float ReportWait = 1.0f;
    static constexpr float CloseWait = 1.0f;
    static constexpr float SlideFromY = -730.0f;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr const char* LabelPrefix = "number3_";
    static constexpr std::array<std::int64_t, 4> LabelFallbacks = {{300, 250, 600, 500}};  // NSA1_0 .. NSA2_1

    // The segment names the chip types select, from type 10 (wheel 1) and 20 (wheel 2) up: the coins and free
    // spins, then the jackpots (slotdef::Rules_DareVazezOvu::WheelSegments).
    std::vector<std::string> Svr_Names1 = Names(1);
    std::vector<std::string> Svr_Names2 = Names(2);

    engine::Ref<engine::RectTransform> Container;
    std::array<engine::Ref<engine::Transform>, 2> WheelImg;
    std::array<engine::Ref<engine::Transform>, 2> WheelCenterImg;
    std::array<engine::Ref<engine::Transform>, 2> ArrowRect;
    std::array<engine::Ref<engine::Transform>, 2> ArrowCover;
    std::array<engine::Ref<skeleton::SkeletonGraphic>, 2> ArrowShine;
    // NSA1_0, NSA1_1, NSA2_0, NSA2_1.
    std::array<engine::Ref<IconNumberAuto>, 4> NSA;
    std::array<std::vector<engine::Ref<engine::Transform>>, 2> WheelRects;
    engine::Ref<skeleton::SkeletonGraphic> FrameEffect;
    std::shared_ptr<ProtoMessage::RisingChip> RisingChipN;

    // The pop-up under the machine object `root` (or made under `layer`), its objects linked and what the scene
    // lacks made, each wheel's segments from `sectors` (per wheel, its segment names in order around it).
    static TipWheel_DareVazezOvu* InScene(engine::Transform* root, engine::Transform* layer,
                                          const std::vector<std::vector<std::string>>& sectors);
    void Build(const std::vector<std::vector<std::string>>& sectors);

    void Show(int index, std::int64_t bet, std::int64_t betBase, std::shared_ptr<ProtoMessage::RisingChip> risingChip);
    // The coins a label shows: the bet multiple times its segment's base.
    static std::int64_t LabelCoins(std::int64_t bet, std::int64_t betBase, std::int64_t base);

protected:
    engine::Transform* ShownWheel() const override;
    void SpinComplete() override;

private:
    static std::vector<std::string> Names(int wheel);
    engine::Routine SpinProcess();
    engine::Routine DelayExit();
    void End(const std::string& segment);
    void Close();
    std::string WheelText() const { return "wheel " + std::to_string(Type); }
};

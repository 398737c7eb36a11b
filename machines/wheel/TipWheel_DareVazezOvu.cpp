/*
 * Plays one wheel chip from the opening slide to the end event, as two coroutines with the base
 * class's turning between them. InScene has to run first, since Build fills the wheel, label and
 * segment arrays the later steps index. Show stores the chip and the wheel number and starts
 * SpinProcess; once ChooseTarget accepts a stop, that coroutine ends and SpinComplete starts
 * DelayExit for the result. Type and RisingChipN carry the state across the waits. A normal stop
 * and a chip without a segment both finish through End and then Close.
 */
#include "machines/wheel/TipWheel_DareVazezOvu.h"

#include <charconv>
#include <optional>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_DareVazezOvu.h"

namespace {

// The labels' segments when the scene makes them: NSA1_0 on wheel 1's "300", NSA1_1 on its "250", NSA2_0 on
// wheel 2's "600", NSA2_1 on its "500" (the fallback bases are the same numbers).
std::string LabelName(std::size_t label) {
    // Label 3 gives 3 / 2 + 1 = 2 and 3 % 2 = 1, so "NSA2_1". NSA and LabelFallbacks are indexed
    // by the same number and must keep this order.
    return "NSA" + std::to_string(label / 2 + 1) + "_" + std::to_string(label % 2);
}

// Takes the text only when all of it is one number: from_chars stops at the first character that
// does not fit, so "300x" fails the end test, and a value too large for 64 bits fails with an
// error.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

TipWheel_DareVazezOvu* TipWheel_DareVazezOvu::InScene(engine::Transform* root, engine::Transform* layer,
                                                      const std::vector<std::vector<std::string>>& sectors) {
    auto* popup = Find<TipWheel_DareVazezOvu>(root, layer, ObjectName);
    popup->Build(sectors);
    // A repeated call while a chip is being played leaves the pop-up on screen; otherwise it stays
    // hidden until Show.
    if (!popup->InUse()) popup->gameObject()->SetActive(false);
    return popup;
}

void TipWheel_DareVazezOvu::Build(const std::vector<std::vector<std::string>>& sectors) {
    engine::Transform* self = transform();
    engine::Transform* container = Part(self, "Container");
    Container = container->gameObject()->GetComponent<engine::RectTransform>();
    for (std::size_t w = 0; w < 2; ++w) {
        const std::string n = std::to_string(w + 1);
        engine::Transform* wheel = Part(container, "WheelImg" + n);
        Has<engine::Image>(wheel);
        WheelImg[w] = wheel;
        WheelCenterImg[w] = Part(container, "WheelCenterImg" + n);
        ArrowRect[w] = Part(container, "ArrowRect" + n);
        ArrowCover[w] = Part(ArrowRect[w].get(), "ArrowCover" + n);
        ArrowShine[w] = Has<skeleton::SkeletonGraphic>(Part(ArrowRect[w].get(), "ArrowShine" + n));
        // Segments are made only for a wheel without children, so the scene's own are kept and a
        // second Build adds none.
        if (wheel->childCount() == 0 && w < sectors.size()) {
            const auto& names = sectors[w];
            for (std::size_t i = 0; i < names.size(); ++i) {
                engine::Transform* segment = Part(nullptr, names[i]);
                segment->SetParent(wheel, false);
                // With 12 names, segment 3 is turned to 360 * 3 / 12 = 90 degrees.
                segment->SetLocalEulerAngles({0.0f, 0.0f, 360.0f * static_cast<float>(i) / names.size()});
            }
        }
        WheelRects[w].clear();
        for (int i = 0; i < wheel->childCount(); ++i) {
            engine::Transform* segment = wheel->GetChild(i);
            // A label may hang directly on the wheel, and a later Build would then meet it among
            // the children. Leaving out names that start with "NSA" keeps labels from becoming
            // possible stops.
            if (segment->name().rfind("NSA", 0) != 0) WheelRects[w].emplace_back(segment);
        }
    }
    for (std::size_t label = 0; label < NSA.size(); ++label) {
        const std::string name = LabelName(label);
        engine::Transform* found = self->Find(name);
        if (found == nullptr) {
            // Inside the first segment of its coins, or on the wheel when there is none.
            engine::Transform* wheel = WheelImg[label / 2].get();
            // The parent settles more than the label's place, because Show reads its name as the
            // coins. A label left on the wheel itself has a parent named like "WheelImg1", which
            // is no number, so its fallback applies.
            engine::Transform* parent = wheel;
            for (const auto& segment : WheelRects[label / 2]) {
                if (segment->name() == std::to_string(LabelFallbacks[label])) {
                    parent = segment.get();
                    break;
                }
            }
            found = Part(parent, name);
        }
        auto* widget = Has<IconNumberAuto>(found);
        // Links the widget already has are kept; an empty one is filled with a part that is then
        // hidden.
        if (!widget->SelfSet) widget->SelfSet = found->gameObject()->GetComponent<engine::RectTransform>();
        if (!widget->ContainerSet) {
            engine::Transform* set = Part(found, "ContainerSet");
            set->gameObject()->SetActive(false);
            widget->ContainerSet = set->gameObject()->GetComponent<engine::RectTransform>();
        }
        if (!widget->IconSet) {
            engine::Transform* icon = Part(found, "IconSet");
            icon->gameObject()->SetActive(false);
            widget->IconSet = Has<engine::Image>(icon);
        }
        widget->Num_Prefix = LabelPrefix;
        NSA[label] = widget;
    }
    FrameEffect = Has<skeleton::SkeletonGraphic>(Part(container, "FrameEffect"));
    if (!Wheel_AudioSource) Wheel_AudioSource = Has<audio::AudioSource>(self);
}

// A name's position here is the chip type minus 10 on wheel 1 or minus 20 on wheel 2, so
// reordering the rules' segments changes which one a chip selects.
std::vector<std::string> TipWheel_DareVazezOvu::Names(int wheel) {
    std::vector<std::string> names;
    for (const auto& segment : slotdef::Rules_DareVazezOvu::WheelSegments(wheel)) names.emplace_back(segment.Name);
    return names;
}

// The division comes first and drops the remainder: bet 250 with bet base 100 and base 300 gives 2
// * 300 = 600, not 750. A bet below the bet base gives 0.
std::int64_t TipWheel_DareVazezOvu::LabelCoins(std::int64_t bet, std::int64_t betBase, std::int64_t base) {
    return betBase != 0 ? bet / betBase * base : 0;
}

// An index other than 1 or 2 leaves wheels and labels as they were; the panel still slides in, and
// SpinProcess then ends it with an empty name. A null chip ends the same way.
void TipWheel_DareVazezOvu::Show(int index, std::int64_t bet, std::int64_t betBase,
                                 std::shared_ptr<ProtoMessage::RisingChip> risingChip) {
    gameObject()->SetActive(true);
    PlayOnce("Wheel_GetAu");
    Type = index;
    RisingChipN = std::move(risingChip);
    ResetSpin();
    inUse_ = true;
    // Close hides only the whole object, so effects lit by the previous chip are still switched on
    // and have to be put out here.
    for (const auto& shine : ArrowShine) ShowPart(shine, false);
    ShowPart(FrameEffect, false);
    std::string labels;
    if (index == 1 || index == 2) {
        const std::size_t shown = static_cast<std::size_t>(index - 1);
        for (std::size_t w = 0; w < 2; ++w) {
            const bool on = w == shown;
            if (on && WheelImg[w]) WheelImg[w]->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            for (const auto* part : {&WheelImg[w], &ArrowRect[w], &WheelCenterImg[w]}) ShowPart(*part, on);
        }
        // Each wheel owns two neighbouring labels: wheel 2 has shown = 1 and so labels 2 and 3.
        for (std::size_t label = shown * 2; label < shown * 2 + 2; ++label) {
            if (!NSA[label]) continue;
            engine::Transform* parent = NSA[label]->transform()->parent();
            const std::int64_t base =
                WholeNumber(parent != nullptr ? parent->name() : std::string()).value_or(LabelFallbacks[label]);
            const std::int64_t coins = LabelCoins(bet, betBase, base);
            NSA[label]->NumberSet(coins, false);
            labels += std::string(labels.empty() ? "" : ", ") + std::to_string(base) + " pays " +
                      NumberFormatter::Format(coins, "N0");
        }
    }
    if (Container) {
        engine::Transform* panel = Container->transform();
        // A slide left from an earlier opening would move the same panel, so it is stopped before
        // the start position is set.
        tween::TweenManager::Kill(panel);
        panel->SetLocalPosition({0.0f, SlideFromY, 0.0f});
        tween::LocalMoveYTo(panel, 0.0f, SlideSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(ShownAt, WheelText() + " slides in" +
                                                     (labels.empty() ? std::string() : "; at the bet " + labels));
    StartCoroutine(SpinProcess());
}

engine::Routine TipWheel_DareVazezOvu::SpinProcess() {
    co_await engine::WaitForSecondsRealtime(OpenWait);
    IsSpin = true;
    const bool swapped = MusicToWheel();
    engine::ScreenListener::Get().Shown(ShownAt,
                                        WheelText() + " spins" + (swapped ? ", its loop instead of the music" : ""));
    co_await engine::WaitForSecondsRealtime(TargetWait);
    // Without a chip the type is -1, below both ranges, so no name is looked up.
    const std::int32_t chip = RisingChipN ? RisingChipN->type : -1;
    const auto& names = Type == 1 ? Svr_Names1 : Svr_Names2;
    const std::int32_t first = Type == 1 ? 10 : 20;
    // Guards the index used below: type 12 on wheel 1 reads names[2], while a type under 10 or
    // past the end of the list is refused.
    const bool typed = (Type == 1 || Type == 2) && chip >= first && chip - first < static_cast<int>(names.size());
    const auto& rects = WheelRects[Type == 2 ? 1 : 0];
    // True means the stop is set and the rest runs from SpinComplete. False joins the path of a
    // chip with no matching type.
    if (typed && ChooseTarget(rects, names[static_cast<std::size_t>(chip - first)])) co_return;
    AppUtilities::Debugger::Warn("{0}: wheel {1} has no segment for a chip of type {2}; the pop-up closes", Machine,
                                 std::to_string(Type), std::to_string(chip));
    IsSpin = false;
    MusicBack();
    End("");
    Close();
}

engine::Transform* TipWheel_DareVazezOvu::ShownWheel() const {
    // The test also guards the index: type 2 gives WheelImg[1], and any other number than 1 or 2
    // gives null.
    return Type == 1 || Type == 2 ? WheelImg[static_cast<std::size_t>(Type - 1)].get() : nullptr;
}

void TipWheel_DareVazezOvu::SpinComplete() { StartCoroutine(DelayExit()); }

engine::Routine TipWheel_DareVazezOvu::DelayExit() {
    MusicBack();
    PlayOnce("Wheel_ResultAu");
    ShowPart(FrameEffect, true);
    if (Type == 1 || Type == 2) ShowPart(ArrowShine[static_cast<std::size_t>(Type - 1)], true);
    // The name is copied before the waits, so the event carries the segment that was reported as
    // the stop even if RectTarget changes meanwhile.
    const std::string segment = RectTarget ? RectTarget->name() : std::string();
    engine::ScreenListener::Get().Shown(ShownAt, WheelText() + " stops on " + segment);
    co_await engine::WaitForSecondsRealtime(ReportWait);
    End(segment);
    co_await engine::WaitForSecondsRealtime(CloseWait);
    Close();
}

// The chip's winSum goes out even when the name is empty, so a chip that found no segment still
// reports its win; only a missing chip sends 0.
void TipWheel_DareVazezOvu::End(const std::string& segment) {
    auto end = std::make_shared<CommonEventData>();
    end->Name = segment;
    end->Arg_Long = RisingChipN ? RisingChipN->winSum : 0;
    end->Arg_Bool = Type == 2;
    Dispatcher::Dispatch(EndEvent, end);
}

void TipWheel_DareVazezOvu::Close() {
    inUse_ = false;
    engine::ScreenListener::Get().Closed(ShownAt);
    // Hiding the object is the last step of both coroutines, so neither has work left once it is
    // inactive.
    gameObject()->SetActive(false);
}

#pragma once
// A wheel pop-up that spins onto the segment a machine names (the server's draw), on the shared spinner
// (DeceleratingWheel). Each machine configures its wheels by a table: per wheel the names of its segments, one per
// sector in the wheel's order (a name may stand on several sectors). Open(wheel, name) shows the pop-up with that
// wheel and, after OpenSeconds, starts the spin; TargetSeconds after the spin starts it picks one of the sectors
// named so, each with equal chance, as the stop. Once the wheel rests it waits ReportSeconds, reports the segment's
// name to the machine (Ended) and hides itself CloseSeconds later. A name that no sector of the wheel carries, or a
// wheel the table lacks, is logged and reported at once with an empty name, without a spin; the pop-up then stays
// hidden. Waits are real time and the spinner steps on unscaled time, so the wheel turns while the game clock stands.
// The opening and the stop are reported to the screen listener at ShownAt. Main thread only.
//
//   popup->Wheels = {{"250", "8FS", "300", "12FS"}, {"500", "12FS", "600", "20FS"}};
//   popup->Ended = [](int wheel, const std::string& segment) { ... };
//   popup->Open(1, "300");

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "ui/wheel/DeceleratingWheel.h"

class WheelPopup : public engine::Component {
public:
    static constexpr const char* ShownAt = "WheelPopup";
    static constexpr float OpenSeconds = 1.0f;
    static constexpr float TargetSeconds = 2.0f;
    static constexpr float ReportSeconds = 1.0f;
    static constexpr float CloseSeconds = 1.0f;
    static constexpr float StopStartDelaySet = 2.0f;
    static constexpr float LongestFrame = 0.1f;

    // Per wheel (1 the first), its sectors' segment names.
    std::vector<std::vector<std::string>> Wheels;
    // The machine's name in the log and the listener's text.
    std::string Machine;
    std::function<void(int wheel, const std::string& segment)> Ended;

    // The wheel shown and its motion (sector i of the shown wheel is Wheels[Type - 1][i]).
    int Type = 0;
    DeceleratingWheel Spinner;

    // The pop-up the scene's machine object holds under `name`; without one (a bundle without the wheel art) a plain
    // one, hidden, made under `layer` (the machine object when null), which turns the wheels all the same.
    static WheelPopup* InScene(engine::Transform* root, engine::GameObject* layer, const std::string& name);

    void Open(int wheel, const std::string& segment);
    void Update() override;
    // Open and not yet hidden.
    bool InUse() const { return inUse_; }
    // The sector the wheel stops on once the target is chosen; -1 before.
    int TargetSector() const { return target_; }

private:
    engine::Routine SpinProcess();
    engine::Routine DelayExit();
    void Report(const std::string& segment);

    bool inUse_ = false;
    int target_ = -1;
};

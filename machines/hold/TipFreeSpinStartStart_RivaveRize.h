#pragma once
// RivaveRize's free-spin start pop-up: two type buttons ("Type1", "Type2" under the pop-up), type 1 the twin
// reels, type 2 the wild reels. A press sends the choice to the server ("starFeature") and marks a choice under
// way, so further presses are ignored; the answer comes back as "RivaveRizeFeature". "ok" shows the choice for
// AcceptSeconds, then sets the record's FreeSpinType and, for a new series, its counts (8 for type 1, 5 for type 2)
// and dispatches "SpinFreeStartEndTip". Any other answer, or no client to send the choice, clears the mark, logs
// it and lets the player choose again. Free spins resumed after re-entering the machine show only their own type
// and continue by themselves ResumeSeconds after the pop-up opens (or at once on a press), with no request. The
// opening is reported at TipFreeSpinStartStart::ShownAt, the choice at ShownChoice. All waits count real time,
// since the game clock stands still while the pop-up shows. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/bus/IEventData.h"
#include "platform/engine/time/Routine.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "machines/kit/registry/PartMachine.h"

class TipFreeSpinStartStart_RivaveRize : public TipFreeSpinStartStart {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipFreeSpinStartStart_RivaveRize";
    static constexpr const char* AnswerEvent = "RivaveRizeFeature";
    static constexpr const char* ShownChoice = "RivaveRizeChoice";
    static constexpr float AcceptSeconds = 1.5f;
    static constexpr float ResumeSeconds = 0.4f;

    // The words of a type (1 twin reels, 2 wild reels).
    static std::string Describe(std::int32_t type);

    // Sends the chosen type to the server; false when nothing could be sent. The game-server client's by default.
    std::function<bool(std::int32_t type)> SendChoice;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
    void OnTypeSelect(int inType) override;
    std::shared_ptr<IEventData> OnRivaveRizeFeature(std::shared_ptr<IEventData> data);

    // A choice has been made and its answer is awaited or being shown.
    bool TypeSelecting() const { return selecting_; }
    std::int32_t TypeSelected() const { return selected_; }

private:
    PartMachine machine_;
    bool Resuming() const;
    engine::Routine AcceptProcess();
    engine::Routine ResumeProcess();
    bool selecting_ = false;
    bool accepting_ = false;
    std::int32_t selected_ = 0;
    bool reported_ = false;
};

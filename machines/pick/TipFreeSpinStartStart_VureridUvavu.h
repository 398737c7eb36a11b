#pragma once
// VureridUvavu's feature choice, its free-spin start pop-up: the chips of the trigger add up in its amount and the
// player takes the rising-chip re-spins (button "ReSpinBtn", choice 1) or the free spins ("FreeSpinBtn", choice
// 2). What it shows follows the spin record (Type):
//   0  a new trigger: the buttons are hidden while the chips' values fly in and add up (the controller's), then
//      both show and take taps (ShowButtons);
//   1  a choice still open when the machine was entered: the room's value chips add up, both buttons take taps;
//   2  re-spins resumed, 3 free spins resumed: the room's value chips add up and the chosen one plays by itself
//      AutoSeconds later;
//   4  a new trigger whose free spins the server fixed (feature mode 2): the values fly in and add up, the buttons
//      show without taking taps and the free spins play by themselves AutoSeconds later.
// A tap sends the choice ("risingFeature") while the game-server client is logged in; without a login the choice is
// not sent: the pop-up stays open, the player is told (ShownChoice) and may choose again. A sent choice of the
// re-spins waits for the server's answer (the chips that turn big, "VureridUvavuTurnBig", which the controller
// keeps) before it closes, at most AnswerWaitSeconds (logged; the re-spins then start without turning any chip);
// free spins close at once. Closing sets the counts of a player's choice (6 re-spins or 8 free spins; a resumed or
// fixed feature keeps its own), then dispatches "SpinReStartEndTip" or "SpinFreeStartEndTip". The opening is
// reported at TipFreeSpinStartStart::ShownAt, the choice at ShownChoice. Every wait runs on real time. Main thread
// only. While it is open and the player's music is on, the machine's music is turned down and the pop-up plays
// its own (the bundle's MusicSound) in a loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Vector3.h"
#include "platform/engine/time/Routine.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "machines/kit/registry/PartMachine.h"

class TipFreeSpinStartStart_VureridUvavu : public TipFreeSpinStartStart {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipFreeSpinStartStart_VureridUvavu";
    static constexpr const char* ShownChoice = "VureridUvavuChoice";
    static constexpr const char* MusicSound = "FeatureChoiceBgAu";
    // The backdrop "Mask": clear while a new trigger's values fly in, then faded in over MaskSeconds.
    static constexpr float MaskAlpha = 200.0f / 255.0f;
    static constexpr float MaskSeconds = 0.4f;
    static constexpr float AutoSeconds = 1.0f;
    static constexpr float CloseSeconds = 1.0f;
    static constexpr float AnswerWaitSeconds = 15.0f;
    static constexpr float AnswerCheckSeconds = 0.2f;
    // The width of one of the amount's glyphs, for the place values fly to.
    static constexpr float AmountGlyphWidth = 22.0f;

    // The display type of the pop-up for a spin record and its feature mode (FreeSpinType).
    static std::int32_t TypeOf(const SpinEventData& spin);
    static std::string Describe(std::int32_t choice);

    // Sends the choice; false when nothing could be sent (no game-server client logged in).
    std::function<bool(std::int32_t choice)> SendChoice;
    // Whether the answer to a sent choice of the re-spins is in (the controller's).
    std::function<bool()> AnswerIn;
    // Starts a new trigger's values flying in (the controller's; it calls ShowButtons when they are in), once per
    // opening; without it the buttons show at once.
    std::function<void()> ValuesFlyIn;

    std::int32_t Type = 0;
    std::int64_t Amount = 0;

    void Awake() override;
    void OnDisable() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
    void OnTypeSelect(int inType) override;
    // The chips' values add up in the amount.
    // With `flash` the amount's effect "Zi_Effect" plays its "quan2" once.
    void AddAmount(std::int64_t coins, bool flash = false);
    // Where values fly to: the right end of the amount's text ("AmountTxt"), else the pop-up's middle.
    engine::Vector3 AmountPosition() const;
    // A new trigger's values are in: the buttons show (taking taps for a choice, type 0), and a fixed feature
    // plays by itself.
    void ShowButtons();

    // A choice is under way: its answer or its close is awaited.
    bool Choosing() const { return choosing_; }

private:
    PartMachine machine_;
    engine::Routine AutoProcess(std::int32_t choice);
    engine::Routine CloseProcess(std::int32_t choice);
    void Buttons(bool shown, bool taps);
    void MusicStart();
    void MusicStop();

    bool choosing_ = false;
    bool reported_ = false;
    bool flying_ = false;
    bool musicPlays_ = false;
};

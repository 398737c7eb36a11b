#pragma once
// The free-spin type choice of the machines whose player picks the type of a won series before it begins: a start
// pop-up of Types type buttons (button i for type i + 1), each with its press and release effects and a highlight
// shown on the chosen type. The machine hands in its Setup: the request that sends a choice and the event its
// answer comes back on, the free spins of each type and the highest type a bet step allows.
//
// Show offers the types the spin record's bet step allows (types 1 to HighestType(BetIndex)); a series resumed
// with its type already chosen (IsFreeSpinContinue and RestoredType 1 to Types, the type the server kept) offers
// only that type, and taking it sends nothing. Offered buttons take taps, their effects on and their picture
// EnabledColor; the others are off in DisabledColor. The panel grows from 0 to 1 in OpenSeconds (out-back). A tap on an
// offered type sends it and waits for the answer: further taps send nothing until it comes (or until a choice that
// could not be sent, with no logged-in connection, is told and may be made again). An answer other than "ok" (any
// letter case) offers the allowed types again; "ok" makes the series' free spins the type's count. A connection lost
// while the answer is awaited ends the wait, told as the answer lost with it; the new login's room reply shows the
// choice again or the series with the type the server kept. The completion then sets the record's
// FreeSpinType, lights the chosen button, and CompleteSeconds later closes the pop-up and dispatches
// "SpinFreeStartEndTip" with the record. Every wait runs on real time (the game clock stands while it shows). The
// opening and each step of the choice are reported at Setup::ShownChoice. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/time/Routine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/PartMachine.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

class FreeSpinTypeChoice : public TipFreeSpinStartStart {
public:
    static constexpr const char* ClassName = "FreeSpinTypeChoice";
    static constexpr float CompleteSeconds = 2.0f;

    // The player's answer to a machine's choice at its start pop-up (the registry part Tap of the machines with
    // one): waits while an answer is awaited or the choice completes, else picks one of the offered types, told as
    // "free-spin type: the player takes type T (N free spins)" with N from `freeSpinsOf`. False away from the
    // start pop-up or without a choice.
    static bool PlayerPicks(FreeSpinTypeChoice* choice, MachineRegistry::Player& player, MachineRegistry::TapAt at,
                            std::int32_t (*freeSpinsOf)(std::int32_t));

    struct Setup {
        // The machine's name in the log.
        std::string Machine;
        // The event of the server's answer (a FeatureSelectEventData) and the place the choice is reported at.
        std::string AnswerEvent;
        std::string ShownChoice;
        std::int32_t Types = 5;
        std::function<std::int32_t(std::int32_t type)> FreeSpinsOf;
        std::function<std::int32_t(std::int32_t betIndex)> HighestType;
        // Sends a choice; false when it could not be sent.
        std::function<bool(std::int32_t type)> Send;
        // The type a resumed series was given before the player left (0 none).
        std::function<std::int32_t()> RestoredType;
    };

    engine::Color EnabledColor = engine::Color::white();
    engine::Color DisabledColor = TipFreeSpinStartStart::Dimmed();
    std::vector<engine::Ref<engine::GameObject>> TypeSelectEffects;
    std::shared_ptr<audio::AudioClip> SelectAu;
    std::int32_t TypeSelected = 0;

    // Takes the machine's setup and listens for its answers (again after a new setup).
    void Configure(Setup setup);
    const Setup& Configured() const { return setup_; }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
    void OnTypeSelect(int inType) override;
    std::shared_ptr<IEventData> OnAnswer(const std::shared_ptr<IEventData>& eventData);
    // The connection was lost: a choice whose answer is awaited is told as lost with it.
    std::shared_ptr<IEventData> OnLoginLost(const std::shared_ptr<IEventData>& eventData);

    // The types offered now (1 based), and whether a sent choice waits for its answer.
    const std::vector<bool>& Offered() const { return offered_; }
    bool AwaitsAnswer() const { return awaiting_; }
    bool Completing() const { return completing_; }
    // A choice is before the player, its answer on its way or its completion running: the pop-up must stay.
    bool InPlay() const;

private:
    void Buttons(const std::vector<bool>& open);
    void Report(const std::string& line) const;
    bool Restored() const;
    engine::Routine Complete();
    void Listen(bool on);

    Setup setup_;
    std::vector<bool> offered_;
    // The machine whose seat holds the answer's rows.
    PartMachine machine_;
    bool awaiting_ = false;
    bool completing_ = false;
    bool reported_ = false;
};

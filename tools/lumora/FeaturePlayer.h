#pragma once
// The player's answers to what a machine waits for the player to do, played as a person plays them, one tap after
// each look: a dialog it opens in place of its free-spin start pop-up (a choice of feature types, a card or box pick,
// a wheel or ladder), a pick of its own (tiles, cards, a jackpot choice), a scatter that waits for a tap. Each
// machine's entry gives its answers (MachineRegistry::PlayerTap, in the machine's own files, which say what is
// tapped and in what words: "the player opens box 2"); this player makes their choices at random from its own
// source, seeded for a seeded session (so they leave the client's draws alone), counts the frames of a look, writes
// their lines to the transcript, and takes a prize offered in place of free spins only when told to. It answers
// itself the jackpot pick pop-up the machine kit shows (JackpotPickPopup): one of the face-down items at random ("the
// player picks item 4") whenever the pop-up takes a pick, until the sequence is revealed.
// What the dialog shows in answer (the card's value, a roll's dice, the free spins won) is written by the transcript
// as the dialog reports it. Once a series a dialog started is on its way, the free spins it gives are written ("the
// feature gives 12 free spins"). Main thread only.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "machines/kit/registry/MachineRegistry.h"

class Transcript;
class SlotMachineController;

class FeaturePlayer : private MachineRegistry::Player {
public:
    // `takesPrizes`: whether a prize offered in place of free spins is among the player's choices.
    FeaturePlayer(Transcript& transcript, std::uint64_t seed, int lookFrames, bool takesPrizes = true);

    // Called each frame while the machine's free-spin start pop-up is open: true when the machine shows one of its
    // dialogs in its place (which then needs no other answer).
    bool Answer(SlotMachineController& machine);
    // Called each frame: true while a pick of the machine's own or a jackpot pick pop-up is shown, or a scatter waits
    // for a tap (it needs no other answer).
    bool AnswerPick(SlotMachineController& machine);
    // Called each frame: writes the free spins a dialog answered here gave, once its series is on its way.
    void Observe(const SlotMachineController& machine);
    // A spin's award waits for the player's choice in the start pop-up, whoever answers it: the free spins it gives
    // are written as a dialog's are.
    void AwardAwaited() { answered_ = true; }

private:
    // The machine's own answer at `at` (its entry's PlayerTap); false for a machine with none.
    bool MachineTap(SlotMachineController& machine, MachineRegistry::TapAt at);
    // The kit's jackpot pick pop-up shown: answered (true) as above.
    bool AnswerJackpotPick();
    // The machine's registry entry (MachineRegistry::Find), null for a code with none.
    const MachineRegistry::Entry* MachineEntry(int code);

    // MachineRegistry::Player
    std::size_t Choose(std::size_t count) override;
    bool Looked() override;
    void Wait() override { frames_ = 0; }
    void Say(const std::string& line) override;
    bool TakesPrizes() const override { return takesPrizes_; }
    void Answered() override { answered_ = true; }

    Transcript& transcript_;
    std::mt19937_64 random_;
    int lookFrames_;
    int frames_ = 0;
    bool takesPrizes_ = true;
    bool answered_ = false;  // a dialog was answered and its series is still to start
    const MachineRegistry::Entry* entry_ = nullptr;  // the last entry MachineEntry found
};

#pragma once
// The player's answers to the feature dialogs a machine opens in place of its free-spin start pop-up, played as a
// person plays them, one tap after each look:
//   a choice of feature types (TipFreeSpinStartStart_ridur88): the player picks one of the offered types at random
//     ("the player chooses feature 6 of 6"); on the dice board of its dice game, taps Roll whenever it is enabled
//   a card pick (TipFreeSpinStartStart_Zidorizovirizavi): the player turns one of the face-down cards at random
//     ("the player turns card 3") whenever the pop-up takes a pick, until the game ends
//   a box pick (TipFreeSpinStartStart_Zoredi): the player opens one of the two boxes at random ("the player opens
//     box 2") while both take a press; the plain tip of free spins resumed with their mode is taken with its OK
//   Dozoduza's box pick (TipFreeSpinStartMid_Dozoduza): the player opens one of the closed boxes at random ("the
//     player opens box 3") whenever the pick takes a tap and picks are left, until every pick is counted
//   Davevu's pick of the free-spin type (FreeSpinLayer_Select_Davevu): the player turns one of the hidden tiles at
//     random ("the player turns tile 5") whenever the pick takes a tap, until the server names the type
//   ReziVizura's re-spin count pick (TipReSpinAddCound_66): the player taps one of the three cards at random ("the
//     player taps card 2") once it takes a tap
//   Didaverurida's free-spin choice (TipFreeSpinStartStart_DidaverUrida): the player takes one of its five choices at
//     random ("free-spin choice: 12 free games with 18 wilds added", "free-spin choice: gold")
//   the base pop-up's choice of free-game types behind a coin-bonus button (Dozozaderez's TipFreeSpinStartStart):
//     the player taps the coin bonus when it is offered ("the player taps the coin bonus: 50,000 coins"), then one
//     of the offered types at random ("free-game type: the player chooses type 2 of 4"); a type the pop-up chooses
//     itself (a resumed run) is left to it
//   Zuvudederive's choice pop-up: doubled or super free spins at random ("free-spin type: the player chooses
//     doubled free spins"); a type it picks itself (a resumed run) is left to it
//   Ridazizu's free-spin ladder (TipFreeSpinStartStart_Ridazizu): whenever the ladder takes a press, the player
//     spins the wheel for the next rung or collects the current one, at even odds ("the player spins the ladder's
//     wheel for 14 free spins", "the player collects 11 free spins"); the continue panel is taken with its OK
//   Zovezuzudev's start pop-ups (TipFreeSpinStartStart_Zovezuzudev): the normal one is taken with its OK; on the
//     choice the player takes one of the offered forms at random ("free-spin form: the player takes the bonus
//     prize")
//   Virada's step wheel (TipFreeSpinStartStart_Virada): the player spins it whenever it takes a press ("the player
//     spins the step wheel"), until it closes; its continue panel is taken with its OK. A player who takes no prize
//     leaves the wheel unspun ("the player leaves the step wheel"; its sectors pay prizes in place of free spins)
//   a jackpot pick (JackpotPickPopup, or Didaverurida's TipChooseJackpot_DidaverUrida): the player picks one of the
//     face-down items at random ("the player picks item 4") whenever the pop-up takes a pick, until the sequence is
//     revealed
// What the dialog shows in answer (the card's value, a roll's dice, the free spins won) is written by the transcript
// as the dialog reports it. Once a series the dialog started is on its way, the free spins it gives are written
// ("the feature gives 12 free spins"). The random picks come from the player's own source, seeded for a seeded
// session, so they leave the client's draws alone. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class Transcript;
class SlotMachineController;
class TipFreeSpinStartStart;
class TipFreeSpinStartStart_Virada;
class TipFreeSpinStartStart_Zovezuzudev;

class FeaturePlayer {
public:
    // `takesPrizes`: whether a prize offered in place of free spins is among the player's choices.
    FeaturePlayer(Transcript& transcript, std::uint64_t seed, int lookFrames, bool takesPrizes = true);

    // Called each frame while the machine's free-spin start pop-up is open: true when it is one of these dialogs
    // (which then needs no other answer).
    bool Answer(SlotMachineController& machine);
    // Called each frame: true while a jackpot pick pop-up, Davevu's pick or ReziVizura's count pick is shown (it
    // needs no other answer).
    bool AnswerPick();
    // Called each frame: true while Divididari's scatters wait for a tap (one is tapped, at random, after a look).
    bool AnswerScatterTap(SlotMachineController& machine);
    // Called each frame: writes the free spins a dialog answered here gave, once its series is on its way.
    void Observe(const SlotMachineController& machine);

private:
    // A box pick or its plain tip shown: answered (true) as above.
    bool AnswerBoxPick();
    // Dozoduza's box pick shown: answered (true) as above.
    bool AnswerDozoduzaPick();
    // Ridazizu's ladder shown: answered (true) as above.
    bool AnswerLadder();
    // Davevu's pick shown: answered (true) as above.
    bool AnswerDavevuPick();
    // ReziVizura's count pick shown: answered (true) as above.
    bool AnswerCountPick();
    // The base pop-up's coin-bonus and type choice shown: answered (true) as above.
    bool AnswerBonusChoice(TipFreeSpinStartStart& start);
    // Zovezuzudev's start pop-ups: the normal one's OK; on the choice, one of the offered forms at random.
    bool AnswerForms(TipFreeSpinStartStart_Zovezuzudev& forms);
    // Virada's step wheel: spun whenever it takes a press; its continue panel's OK.
    bool AnswerStepWheel(TipFreeSpinStartStart_Virada& wheel);
    // Zuvudederive's choice pop-up: doubled or super free spins, at random; a pop-up that picks by itself waits.
    bool AnswerWhalesChoice(TipFreeSpinStartStart& start);
    // Zuvazidozud's forms: 15, 10 or 5 free spins (a form the server pre-selected the pop-up takes by itself).
    bool AnswerSandsForms(TipFreeSpinStartStart& start);
    // A pop-up whose type buttons the player picks from once it lets them (one at random, told by `line`).
    bool AnswerTypeChoice(TipFreeSpinStartStart& start, const std::function<std::string(std::size_t)>& line);
    // The type buttons of the pop-up that can be pressed now, by index.
    static std::vector<std::size_t> Offered(const TipFreeSpinStartStart& start);
    // Picks one of `count` choices.
    std::size_t Draw(std::size_t count);
    // Counts the frames of a look; true when it is long enough (and starts the next).
    bool Looked();

    Transcript& transcript_;
    std::mt19937_64 random_;
    int lookFrames_;
    int frames_ = 0;
    bool takesPrizes_ = true;
    bool answered_ = false;  // a dialog was answered and its series is still to start
};

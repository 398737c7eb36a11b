#pragma once
// One entry per machine: its code, the controller class its bundle's machine object names, the feature answers
// and coin-update causes the reply router runs for it, and what the round check reads of its screen beyond the reels
// and line wins. Each machine adds its own entry, in the entry file beside its controller (LUMORA_MACHINE_ENTRY
// below), made of what the machine's own files give: that makes the class known to object templates under its class
// name (so the machine object of a bundle that names it builds that controller), puts its feature answers and causes
// into the router's tables (MachineFeatureReplies), and lets a driver, the round check or a test find a machine's
// entry by code. MachineGroups::Declare runs every entry once at start. Adding a code again replaces its earlier
// entry; a class may play several codes (a variant: another definition and bundle on the same class). Main thread
// only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machines/kit/registry/ReplayFrame.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/templates/TemplateFields.h"

class ReplayPicture;
class ReelGridOwner;
class SlotMachineController;
class SpinEventData;
class SymbolData;
namespace engine {
class Button;
}

class MachineRegistry {
public:
    struct FeatureReply {
        std::string Command;
        MachineFeatureReplies::Handler Handler;
    };
    struct CoinCause {
        std::string Cause;
        MachineFeatureReplies::CoinCause Handler;
    };
    // What the round check and lumora play read of a machine beyond the symbols its reels landed on, its line wins
    // and what the machine writes of its spin in its round record (SlotMachineController::Recorded, RoundRecord.h):
    // how it shows what it shows; empty parts read nothing.
    struct RoundCheckCapture {
        // The free spins its start pop-up leaves out of the count it shows; 0 shows them all.
        std::int32_t FreeSpinsShownApart = 0;
        // True when it shows each scatter kind's pay in a win tip of its own; false for one tip of the scatter win.
        bool ScatterPaysApart = false;
        // True when the re-spin total counts each re-spin's own win outside free spins (the bottom bar shows that
        // win); false for a total that runs on through the series.
        bool ReSpinTotalEach = false;

        // The coins of the spin's jackpot results (SpinEventData::JackpotResultList): the round record's
        // WinPaidApart of a machine whose spin's win holds them, written where the list changes.
        static std::int64_t JackpotCoins(const std::shared_ptr<SpinEventData>& spin);
        // The coins of the jackpot results of the spin reply its seat stored (SpinResp::jackpot_result), for a
        // machine that takes them out of a copy of its own as it presents them (written as the reply is decoded).
        static std::int64_t ReplyJackpotCoins(const SlotMachineController& machine);
    };
    // A place of the machine's screen and the start of the line lumora play's transcript writes for it.
    struct TranscriptLine {
        std::string_view Place;
        std::string_view Line;
    };
    // What the transcript writes of the machine's own screen beyond the shared screen's lines (tools/lumora's
    // Transcript): a text shown at one of its places is written as its line's start and the text ("re-spins: 3"),
    // and the close of one of its pop-ups that waits for the player as its own line ("bingo wheel closed"). Each
    // place is the machine's own: no two entries, nor an entry and the shared screen, name the same one.
    // A cell of the grid that lumora play writes after a spin may show more than its symbol's name: Cell gives the
    // text a cell of `reelIndex` showing `symbol` carries (a chip's value, "200"), empty for none. `reels` is what
    // the written reels are on: the machine, or the grid of a multi-grid host the transcript writes.
    using CellText =
        std::function<std::string(const ReelGridOwner& reels, std::int32_t reelIndex, const SymbolData& symbol)>;
    // A machine that draws another symbol on a cell than the reply's `symbol` gives the name the player sees there
    // (cell of `reelIndex` at `row`, rows from the bottom); empty keeps the symbol's own name.
    using CellName = std::function<std::string(const ReelGridOwner& reels, std::int32_t reelIndex, std::int32_t row,
                                               const SymbolData& symbol)>;
    // A CellText or CellName written for reels of class T (a machine's class, or a grid class of a host): `own`
    // answers for reels of that class, `other` (none: an empty text) for the rest.
    template <class T, class Own>
    static CellText CellTextOf(Own own, CellText other = {}) {
        return [own, other](const ReelGridOwner& reels, std::int32_t reel, const SymbolData& symbol) -> std::string {
            if (const auto* of = dynamic_cast<const T*>(&reels)) return own(*of, reel, symbol);
            return other ? other(reels, reel, symbol) : std::string();
        };
    }
    template <class T, class Own>
    static CellName CellNameOf(Own own, CellName other = {}) {
        return [own, other](const ReelGridOwner& reels, std::int32_t reel, std::int32_t row,
                            const SymbolData& symbol) -> std::string {
            if (const auto* of = dynamic_cast<const T*>(&reels)) return own(*of, reel, row, symbol);
            return other ? other(reels, reel, row, symbol) : std::string();
        };
    }
    struct TranscriptLines {
        std::vector<TranscriptLine> Shown{};
        std::vector<TranscriptLine> Closed{};
        CellText Cell{};
        CellName Name{};
        // The free spins a spin's reply names are not the award: the player's choice in the free-spin start pop-up
        // (a box, a type of free spins) sets it, and its own lines tell it. The spin's result names none.
        bool AwardChosen = false;
        // What sets that award, in the spin result's words, where not the player's choice ("the step wheel", whose
        // sectors pay free spins or a jackpot in their place).
        std::string_view AwardSetBy = "the player's choice";
    };
    // Who answers what a machine waits for the player to do: lumora play's player (a choice at random after each
    // look, with a line for what it does) or a driver that plays without a person (Driver: the first choice, at
    // once, without a word).
    class Player {
    public:
        virtual ~Player() = default;
        // One of `count` choices (at least one), by index.
        virtual std::size_t Choose(std::size_t count) = 0;
        // Whether the player has looked long enough to tap now; a true starts the next look.
        virtual bool Looked() = 0;
        // What the player waits on takes no tap now: its look starts again when it does.
        virtual void Wait() = 0;
        // What the player does, in words ("the player opens box 2").
        virtual void Say(const std::string& line) = 0;
        // Whether a prize offered in place of free spins is among the player's choices.
        virtual bool TakesPrizes() const = 0;
        // The answer starts a series, whose free spins the player tells once it is on its way.
        virtual void Answered() = 0;

        // A button the player can tap now: shown and taking taps.
        static bool Usable(const engine::Button* button);
        // Taps `button` when the player can, else runs `fallback` (what the button runs).
        template <class Fallback, class Tapped = engine::Button>
        static void PressOr(Tapped* button, Fallback fallback) {
            if (Usable(button)) {
                button->Press();
            } else {
                fallback();
            }
        }
        // The buttons of `buttons` the player can tap now, by index.
        template <class Buttons>
        static std::vector<std::size_t> UsableOf(const Buttons& buttons) {
            std::vector<std::size_t> usable;
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (Usable(buttons[i].get())) usable.push_back(i);
            return usable;
        }
    };
    // The player that plays without a person.
    static Player& Driver();
    // When the player is asked: while the screen reports the machine's free-spin start pop-up open (the dialogs a
    // machine opens in its place), or in every frame (a pick, a card, a tile, a scatter the machine waits on).
    enum class TapAt { StartPopup, Frame };
    // The player's answer to what the machine waits for before its play goes on, at `at`: true while one of its
    // dialogs is shown (a tap made, or one waited for), which then needs no other answer; false when it waits on
    // nothing of its own now. None for a machine that waits on nothing of its own.
    using PlayerTap = std::function<bool(SlotMachineController&, Player&, TapAt at)>;
    // A PlayerTap written for the machine's own class T: a machine of another class waits on nothing.
    template <class T, class Own>
    static PlayerTap TapOf(Own own) {
        return [own](SlotMachineController& machine, Player& player, TapAt at) {
            auto* of = dynamic_cast<T*>(&machine);
            return of != nullptr && own(*of, player, at);
        };
    }
    // The machine's still picture of another player's broadcast win: where its frame stands and how it draws the
    // win's cells (none: the common layout, ReplayPicture::Common).
    struct ReplayParts {
        ReplayFrame Frame{};
        std::function<void(ReplayPicture&)> Draw{};
    };
    // The parts a machine's own files give.
    struct Parts {
        std::vector<FeatureReply> Replies{};
        std::vector<CoinCause> CoinCauses{};
        RoundCheckCapture Capture{};
        TranscriptLines Transcript{};
        PlayerTap Tap{};
        ReplayParts Replay{};
        // The name the player knows the machine by where its class plays several codes; empty: its class's own
        // name. (The definition's Name stays the class's: a bundle's machine object is built by it.)
        std::string Name{};
    };
    struct Entry {
        int Code = 0;
        std::string ClassName;
        bool OwnClass = true;  // false for a machine that plays the base controller
        std::vector<std::string> FeatureCommands;
        std::vector<std::string> CoinCauses;
        RoundCheckCapture Capture;
        TranscriptLines Transcript;
        PlayerTap Tap;
        ReplayParts Replay;
        std::string Name;
    };

    template <class T>
    static void Add(int code, const std::string& className, Parts parts);
    template <class T>
    static void Add(int code, const std::string& className);
    // A machine that plays the base controller, which the layer below declares (the built-in machine).
    static void AddBaseController(int code, const std::string& className, Parts parts);
    static void AddBaseController(int code, const std::string& className);
    // The entry of a machine code; none for a code no group added.
    static const Entry* Find(int code);
    // The controller class of a machine code's own; none for a machine that plays the base controller and for a
    // code no group added.
    static std::optional<std::string> ClassOf(int code);
    // Every entry, by code.
    static const std::vector<Entry>& All();

private:
    static void Record(int code, const std::string& className, Parts parts, bool ownClass);
    static std::vector<Entry>& Table();
};

template <class T>
void MachineRegistry::Add(int code, const std::string& className, Parts parts) {
    engine::TemplateFields::Declare<T>(className);
    Record(code, className, std::move(parts), true);
}

template <class T>
void MachineRegistry::Add(int code, const std::string& className) {
    Add<T>(code, className, Parts());
}

inline void MachineRegistry::AddBaseController(int code, const std::string& className, Parts parts) {
    Record(code, className, std::move(parts), false);
}

inline void MachineRegistry::AddBaseController(int code, const std::string& className) {
    AddBaseController(code, className, Parts());
}

// A machine's entry, written once in the entry file beside its controller (SlotMachineController_<Name>Entry.cpp):
//     LUMORA_MACHINE_ENTRY(Cats) { MachineRegistry::Add<SlotMachineController_Cats>(slotdef::Rules_Cats::Code, ...); }
// (the code its rules header holds) with the declarations of the machine's own dialogs beside it. The build finds
// every entry in the machines' folders and lists them in MachineGroups::Declare (cmake/MachineEntries.cmake), which
// calls each by name: nothing else names a machine, and a static library keeps each entry's file, as the call
// reaches it.
#define LUMORA_MACHINE_ENTRY(Name) \
    void MachineEntry_##Name();    \
    void MachineEntry_##Name()

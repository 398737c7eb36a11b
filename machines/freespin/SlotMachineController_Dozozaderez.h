#pragma once
// Machine 24, Dozozaderez: see slotdef/freespin/Rules_Dozozaderez.h; on the client the player chooses the free-game
// type in the start pop-up (TipFreeSpinStartStart's "dozozaderez" set-up). Type t turns the reels on strip set t of the
// room reply (set 0 is the base game's), plays its spins and shows its wins with its factor; the choice is sent as
// `FeatureCommand`, whose answer the machine does not wait for.
//
// The tokens are the spin record's FreeGameTypes and BonusValue, oldest first, shown on the two token counters. When
// a run is used up, each token in turn opens the start pop-up again (a coin-bonus token first shows its coins, for
// `BonusRevealSeconds`), and the end pop-up follows the last. The room reply's token lists resume them: a run in
// progress opens the pop-up with its type chosen (no command, no spins, no token taken), a pending token the choice;
// the lists are kept in the stored room reply as they change.
//
// A win of a group with a wild shows half the pay with the wild's (x2); the pays themselves are the server's. The
// scene's counters are the machine object's children "TokenBonus" and "TokenFreeSpin" (each with a Text child
// "Text"), made plain when the scene has none; the start pop-up is the machine's own TipFreeSpinStartStart (its
// four type buttons, its coin-bonus button and text), made plain when the bundle links none. Everything else is
// the base controller's. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/freespin/Rules_Dozozaderez.h"
#include "slots/engine/SlotMachineController.h"

class TipFreeSpinStartStart;

class SlotMachineController_Dozozaderez : public SlotMachineController {
public:
    class OwnGrid;
    // The class the bundle's machine object names: after the definition's Name, "dozozaderez" (the name the start
    // pop-up's choice mode answers to).
    static constexpr const char* ClassName = "SlotMachineController_dozozaderez";
    static constexpr const char* FeatureCommand = slotdef::Rules_Dozozaderez::FeatureCommand;
    static constexpr const char* FeatureEvent = "DozozAderezFeature";
    static constexpr std::int32_t Types = slotdef::Rules_Dozozaderez::Types;
    // The type a run takes when its start pop-up closes without a choice.
    static constexpr std::int32_t DefaultType = 1;
    // The strip sets of the room reply: the base game's and one per type.
    static constexpr std::size_t StripSets = Types + 1;
    static constexpr std::int32_t Reels = slotdef::Rules_Dozozaderez::Reels;
    static constexpr std::int32_t FreeSpinToken = slotdef::Rules_Dozozaderez::FreeSpinToken;
    static constexpr std::int32_t BonusToken = slotdef::Rules_Dozozaderez::BonusToken;
    static constexpr float TipDelay = 1.0f;
    static constexpr float FreeSpinStartDelay = 0.3f;
    static constexpr float JackpotWait = 0.2f;
    // The factor a group with a wild shows (its text shows the pay halved).
    static constexpr std::int64_t WildFactor = 2;
    static constexpr std::int32_t WildScatterSymbolId = 12;
    static constexpr const char* BonusCounterName = "TokenBonus";
    static constexpr const char* FreeSpinCounterName = "TokenFreeSpin";
    static constexpr const char* StartDialogName = "TipFreeSpinStartStart_Dozozaderez";
    // Where the token counters are reported to the screen listener ("1 coin-bonus, 2 free-spin"; "hidden" once
    // both have gone).
    static constexpr const char* ShownTokens = "DozozaderezTokens";
    // The coin bonus's reveal: its animation, then the coins it shows ("opens (animation)", "shows 50,000 coins").
    static constexpr const char* ShownBonusReveal = "DozozaderezBonusReveal";
    static constexpr float BonusRevealSeconds = 1.2f;

    // What the machine's own files give its registry entry: the "forestFeature" answer.
    static MachineRegistry::Parts RegistryParts();

    engine::Ref<engine::GameObject> GoBonus;
    engine::Ref<engine::Text> TxtBonus;
    std::int32_t ValueBonus = 0;
    engine::Ref<engine::GameObject> GoFreeSpin;
    engine::Ref<engine::Text> TxtFreeSpin;
    std::int32_t ValueFreeSpin = 0;
    // Set number to (reel to symbol list): the five strip sets of the room reply.
    std::map<std::int32_t, SymbolDic> AllSymbolData;
    // A chosen run is in progress (set when a start pop-up closes), and its type (0 outside one).
    bool IsFreeSpining = false;
    std::int32_t FeatureMode = 0;

    SlotMachineController_Dozozaderez();

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    void FreeSpinUpdate() override;

    // The free-spin strips become strip set `featureMode` (kept as they are for a set the room did not send).
    void GetCurrentSymbolData(std::int32_t featureMode);
    // Waits TipDelay real seconds, then opens the start pop-up.
    engine::Routine DelayShowTips();

    // The type's spins and win factor from the definition's bet data (0 spins and factor 1 for a type it lacks).
    std::int32_t TypeSpins(std::int32_t type) const;
    std::int64_t TypeFactor(std::int32_t type) const;
    // The factor of the run in progress: its type's while one is chosen, else 1.
    std::int64_t RunFactor() const;

private:
    void LinkScene();
    // The room reply's strip sets, as AllSymbolData; false (no sets) when it lacks a set or a set's strip.
    bool BuildStripSets();
    void ResumeTokens();
    std::vector<std::int32_t>& TokenTypes();
    std::vector<std::int64_t>& TokenCoins();
    // The token lists written back into the stored room reply.
    void StoreTokens();
    // ValueBonus and ValueFreeSpin counted from the tokens, each counter's text set and shown when above 0 (and
    // hidden at 0 when `hideEmpty`).
    void CountTokens(bool hideEmpty);
    void ShowCounter(engine::GameObject* counter, engine::Text* text, std::int32_t value, bool hideEmpty);
    void ReportTokens();

    bool tokensShown_ = false;
};

// The reels SlotMachineController_Dozozaderez plays on, with the steps of its own.
class SlotMachineController_Dozozaderez::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Dozozaderez& machine) : machine_(machine) {}

    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Dozozaderez& Machine() const { return machine_; }
    SlotMachineController_Dozozaderez& machine_;
};

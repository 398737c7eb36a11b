#pragma once
// Machine 65, VureridUvavu: see slotdef/pick/Rules_VureridUvavu.h; on the client: the strips of the bet level (the room
// reply's ten sets, BetLevelStrips, and the re-spins' filler strip), the mystery symbol 13 shown as the level's own
// symbol (RandIds, from the room and from each spin reply that lists them), chips 14 with their values (kind 0 green,
// the collectors 1 and 2 red), the four pools locked below their minimum bets (TierMinBetPools), the gold-pays bar
// (VureridUvavuGoldPaysBar), the bowl of the pick machines and the jackpot pick game the server awards with a spin or
// keeps for a player who comes back (JackpotPickMachine; its replies carry it as jackpot_select_result; the pick
// pop-up's last reveal plays its own sound and the face-down items idle every IdleFromSeconds to IdleToSeconds).
//
// Six chips on a paid spin open the feature choice (TipFreeSpinStartStart_VureridUvavu): 8 free spins, or 6
// rising-chip re-spins on a board that keeps every chip. The server's answer to the choice names the chips that
// turn big (TurnBigChipIndexs, "VureridUvavuTurnBig"): at the re-spins' start each becomes a big collector holding
// the values of the chips on the board (Rules::TurnBig). A collector that lands in a re-spin gathers the values it
// collects (Rules::Gathered); a re-spin that adds re-spins shows a marker on a free cell, dropped at the next
// re-spin. After the last re-spin (none left, or a full board) the final collection counts every chip's value into
// the win (Rules::Units x BetMultiplier, the server's win of that re-spin; a difference is logged) and the series
// ends; a jackpot it waits for is bounded by CollectionWaitSeconds. In free spins the chip wilds 15 are wilds whose
// values the spin pays. The board of the last visit is shown on the result cells at the build: the room's chips (a
// choice or re-spins still to play) on random ordinary symbols, else the record's last board with its chips (the
// record's Chips, "<kind>_<value>" per cell), each chip in its kind's art with its value widget (DressChip). A new
// trigger's chip values fly into the choice pop-up before its buttons show; a trigger whose free spins the server
// fixed (its reply's feature mode 2) shows them and plays the free spins without a choice. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/jackpot/GoldPaysBar.h"
#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/jackpot/LevelBetStep.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "slotdef/pick/Rules_VureridUvavu.h"
#include "ui/effects/numbers/IconNumberAuto.h"

class SymbolController;
class TipFreeSpinStartStart_VureridUvavu;

class SlotMachineController_VureridUvavu : public JackpotPickMachine {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_VureridUvavu;
    static constexpr const char* ClassName = "SlotMachineController_VureridUvavu";
    static constexpr const char* PickName = "TipJackpotSelect_VureridUvavu";
    static constexpr const char* WonName = "TipJackpotGot_VureridUvavu";
    static constexpr const char* GoldPaysName = "VureridUvavuGoldPaysBar";
    static constexpr const char* SelectStartEvent = "VureridUvavuJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "VureridUvavuJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_VureridUvavu::JackpotPools.Event;
    static constexpr const char* TurnBigEvent = "VureridUvavuTurnBig";
    // The screen's places of the feature's steps.
    static constexpr const char* ShownTurnBig = "VureridUvavuTurnBig";
    static constexpr const char* ShownCollector = "VureridUvavuCollector";
    static constexpr const char* ShownCollection = "VureridUvavuCollection";
    static constexpr const char* ShownChips = "VureridUvavuChips";
    static constexpr const char* ShownBoard = "VureridUvavuBoard";
    static constexpr const char* ShownChipIntoPopup = "VureridUvavuChipIntoPopup";
    static constexpr const char* ShownChipWild = "VureridUvavuChipWild";
    // The scene's chip value widgets, green (value chips) and red (the other kinds).
    static constexpr const char* GreenWidgetName = "NumSpriteAdaptive_N_G";
    static constexpr const char* RedWidgetName = "NumSpriteAdaptive_N_R";
    // How often a face-down item of the pick pop-up idles again, real seconds, drawn in this range each time.
    static constexpr float IdleFromSeconds = 6.0f;
    static constexpr float IdleToSeconds = 10.0f;
    // The trigger's chip values into the choice pop-up, real seconds: before the first, each flight, its value
    // added after its start, the next after that, and the buttons after the last.
    static constexpr float IntoPopupLead = 1.0f;
    static constexpr float IntoPopupFlight = 0.5f;
    static constexpr float IntoPopupAdd = 0.35f;
    static constexpr float IntoPopupNext = 0.25f;
    static constexpr float IntoPopupButtons = 1.0f;
    static constexpr float IntoPopupScale = 0.7f;
    // The bundle's sounds.
    static constexpr const char* ChipFlySound = "SymbolChipFly_Au";
    static constexpr const char* ChipHitSound = "SymbolChipHit_Au";
    static constexpr const char* ChipTurnSound = "ChipTurnTriggerAC";
    // The scene's flying chip ("ChipEffect") and the added re-spin's mark on a marker ("RespinAdd1Effect"); plain
    // objects without them.
    static constexpr const char* ChipEffectName = "ChipEffect";
    static constexpr const char* MarkerEffectName = "RespinAdd1Effect";
    static constexpr const char* ShownChipFlight = "VureridUvavuChipFlight";
    // The chips' effects, real seconds. A chip that turns big: its art after TurnArtAfter, the next after
    // TurnNext, the collections TurnRest after the last. A collection: CollectLead before a re-spin's collectors,
    // CollectKindPause before a collected chip of another kind than the one before, each flight CollectFlight, the
    // value in CollectArrive after its start, the next CollectRest later. A marker's mark MarkerSeconds, the marker
    // gone MarkerGone after its start. The final collection: the chips glow FinalGlow, then each flies to the win
    // field in FinalFlight after FinalFlightDelay, its value counted FinalArrive after its start, the next
    // FinalRest later.
    // The chips' one-shot effects of the bundle, "EffectChip_<kind>_1" as they land (and arrive), "_2" as they
    // glow for the choice and the collection, "EffectChip_Turn" as they turn big.
    static constexpr float LandSeconds = 1.0f;
    // A chip wild on a win group flashes as a wild ("EffectChip_Wild") instead of its win animation.
    static constexpr const char* ChipWildEffect = "EffectChip_Wild";
    static constexpr float ChipWildSeconds = 2.0f;
    // A chip on the last reel of a paid or free spin holds the spin's end this long after the reels' landing.
    static constexpr float LastReelChipSeconds = 1.2f;
    static constexpr float GlowSeconds = 2.0f;
    static constexpr float TurnArtAfter = 0.1f;
    static constexpr float TurnNext = 0.4f;
    static constexpr float TurnRest = 1.0f;
    static constexpr float CollectLead = 1.0f;
    static constexpr float CollectKindPause = 0.8f;
    static constexpr float CollectFlight = 0.5f;
    static constexpr float CollectArrive = 0.45f;
    static constexpr float CollectRest = 0.2f;
    static constexpr float MarkerSeconds = 2.0f;
    static constexpr float MarkerGone = 3.0f;
    static constexpr float FinalGlow = 2.5f;
    static constexpr float FinalFlightDelay = 0.1f;
    static constexpr float FinalFlight = 0.48f;
    static constexpr float FinalArrive = 0.5f;
    static constexpr float FinalRest = 0.15f;
    static constexpr std::int32_t PickItems = 12;
    static constexpr float CollectionStepSeconds = 0.3f;
    static constexpr float CollectionWaitSeconds = 15.0f;
    // Chips on the stopped reels from which the next reels stop with anticipation (outside free spins).
    static constexpr std::int32_t AnticipationChips = 4;
    // The wilds from which the bowl shows its stages 1 to 3.
    static constexpr std::array<std::int32_t, 3> BowlStages = {12, 34, 69};

    SlotMachineController_VureridUvavu();
    static MachineRegistry::Parts RegistryParts();

    // The strips and base bet of each bet level (and the re-spins' strip), the tiers' locks and their tip.
    LevelBetStep BetStep{"VureridUvavu", Shared::BetLevels, Shared::Reels};
    engine::Ref<VureridUvavuGoldPaysBar> GoldPaysBar_N;
    std::vector<std::int32_t> RandIds;
    // The chips of the last result (markers dropped at each re-spin's start), and those new in the last re-spin.
    Shared::ChipList LastRisingChips;
    Shared::ChipList DeltaRisingChips;
    bool IsTurnBigChipData = false;
    std::vector<std::int32_t> TurnBigChipIndexs;
    // The final collection has started, and has ended.
    bool IsResultSticky_Collect = false;
    bool IsResultSticky_CollectComplete = false;
    // The coins the final collection counted.
    std::int64_t CollectedCoins = 0;
    engine::Ref<IconNumberAuto> NumSpriteAdaptive_N_G, NumSpriteAdaptive_N_R;

    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    bool HoldsSpinEnd() const override;
    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnReSpinStartEndTip(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnVureridUvavuTurnBig(EventArg data);

    // The sticky copy of the board's chip on a cell (the server's index), if any.
    SymbolController* StickyAt(std::int32_t cell) const;
    // Chip effects (turning big, collecting, markers) still running.
    bool ChipEffectsRunning() const { return chipEffects_ > 0; }

    // A chip's coins: its value times the bet multiplier.
    std::int64_t GetChip(std::int64_t value) const { return value * BetMultiplier; }
    // The chip on a cell of the board (the server's index), if any.
    const Shared::RisingChip* ChipAt(std::int32_t cell) const;
    // A chip's look on a cell: the art of its kind (a chip wild keeps its own) and a value widget `name` under its
    // icon (green for a value chip, red for the others) showing its coins in short form.
    IconNumberAuto* DressChip(SymbolController& cell, const Shared::RisingChip& chip, const std::string& name);
    // The same with the chip's coins and the widget templates given (none: a fresh widget).
    static IconNumberAuto* DressChip(SymbolController& cell, const Shared::RisingChip& chip, const std::string& name,
                                     std::int64_t coins, const IconNumberAuto* green, const IconNumberAuto* red);
    // The still picture of a broadcast win: the rising chips the message lists on the chips 14 of the board, each in
    // its kind's art with its coins at the win's bet.
    static void DrawReplay(ReplayPicture& picture);
    // The value widget under a cell's icon, if any.
    static IconNumberAuto* WidgetOf(SymbolController& cell);
    // Plays the bundle's sound of that name, when it carries one.
    static void PlayBundleSound(const std::string& name);

protected:
    bool FillsBowl(const SymbolData& cell) const override;

private:
    void RestoreBoard();
    // The board of the last visit on the result cells: the room's chips on random ordinary symbols, else the
    // record's last board with its chips.
    void ShowBoard();
    // An ordinary symbol (1 to the wild) drawn at random, for a cell whose own symbol a chip hides.
    static std::int32_t OrdinaryId();
    void WidgetTemplatesInit();
    // The board's chip widgets at the bet's multiplier (between spins).
    void ChipWidgetsAtBet();
    engine::Routine ChipsIntoPopup(TipFreeSpinStartStart_VureridUvavu* start);
    // The sticky copy of a chip over its cell, made when missing; its look follows the chip (no widget for a
    // marker, a widget of `shown` coins otherwise).
    SymbolController* StickyChip(const Shared::RisingChip& chip, std::int64_t shown);
    void StickyClear();
    // A one-shot effect of the bundle on a cell, its icon hidden meanwhile: the chip kind's (0 to 2) of a stage, or
    // one named.
    void ChipEffect(SymbolController* cell, std::int32_t kind, std::int32_t stage, float seconds);
    void ChipEffect(SymbolController* cell, const std::string& name, float seconds);
    // A flying chip from one place to another over `seconds` (out-quad, real time) after `delay`, gone `life`
    // seconds after it starts.
    void ChipFlight(const engine::Vector3& from, const engine::Vector3& to, float delay, float seconds, float life);
    // The collector `collector` gathers `collected` in order, one flight each; its widget ends on `total` coins.
    engine::Routine Collect(Shared::RisingChip collector, Shared::ChipList collected, std::int64_t total);
    engine::Routine TurnBigProcess(Shared::ChipList before, std::vector<std::int32_t> cells);
    engine::Routine CollectorsProcess(Shared::ChipList delta, Shared::ChipList board);
    engine::Routine MarkerProcess(std::int32_t cell);
    engine::Routine LastReelChipHold();
    // The last reel has stopped (a stopped or a quick-stopped spin): the re-spin's collectors, a chip landing's
    // hold, or the final collection start.
    void LastReelStopped();
    void WriteChipTexts();
    engine::Routine FinalCollection();

    std::int32_t chipEffects_ = 0;
    engine::Ref<engine::GameObject> chipEffectShape_, markerShape_;
    bool collectionDue_ = false;
    bool landingHeld_ = false;
    bool playedAsReSpin_ = false;
    std::int64_t serverWin_ = 0;
    // The cells the markers of the last re-spin stand on.
    std::vector<std::int32_t> markers_;
};

// The reels SlotMachineController_VureridUvavu plays on, with the steps of its own.
class SlotMachineController_VureridUvavu::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_VureridUvavu& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ResultLineGroupEffectStart() override;
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;

private:
    SlotMachineController_VureridUvavu& Machine() const { return machine_; }
    SlotMachineController_VureridUvavu& machine_;
};

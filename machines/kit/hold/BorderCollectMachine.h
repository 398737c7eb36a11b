#pragma once
// A 5-reel, 3-row ways machine with four jackpot pools above the reels and, in free spins, scatter borders, set up
// by its Setup (symbols, saved border values, commands and events, the coins a prize counts in, the symbols a
// bordered cell turns into at the collect).
//
// Pools: the kit's TierPoolTicker on the machine's pool event, every tier at the bet over the room's first bet
// step (FirstOptionMultiples), its labels the machine object's children "JackPotMiniValue" to "JackPotGrandValue".
//
// Borders: the scatters of the spin that wins free spins get a border of level 1 when the start pop-up opens or
// closes (Setup::TriggerBordersOnClose; not in a series resumed from the room reply, whose sticky_list restores
// the borders at the build); in free spins every landed scatter raises its cell's border one level (BorderStep:
// level-0 cells first, BorderRaiseWait apart; a machine may raise them its own way), and a scatter on a level-3 border
// shows the bet times the definition's (0, "4") multiple, which the spin pays. While the border step runs "SpinEnd",
// the win presentation, the big win, the level-up, the next free spin and auto spin wait. When the free spins are over
// the machine sends its feature command and collects (Collect): each bordered cell turns into its level's prize symbol
// (or, without prize symbols, its border turns over and the symbol under it hides), then, level 1 first, each cell
// shows its coins or its jackpot, adding it to the win counter and the series' total; a Grand or Major jackpot shows
// (DelayShowJackpot) and the next cell waits until it closes. The free-spin end pop-up follows; its closing sets the
// win counter to the series' total and pays the collect's coin update (Setup::Parked; the last spin's when none came).
// Until then "SpinEnd", the big win, the level-up and auto spin wait.
//
// The reply's entries are taken by the bordered cells row by row from the top row, each row from the first reel;
// an entry the definition lacks for the cell's level is not taken, and a cell left without an entry (a short
// reply) shows no prize, both logged. The scene's templates (border, prize effects, number widget) are used when
// the machine object carries them, plain objects otherwise. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class FeatureGameEventData;
class Svr_ChipsUpdateEventData;
class Svr_JackpotBonusEventData;
class TipJackpotGot;

class ClientBase;

class BorderCollectMachine : public SlotMachineController {
public:
    struct Setup {
        // The machine's name in logs.
        const char* Machine = "";
        std::int32_t WildSymbol = 0;
        std::int32_t ScatterSymbol = 0;
        // The level a saved border list's value stands for (0 for any other value).
        std::int32_t (*LevelOfSaved)(std::int32_t value) = nullptr;
        // The symbol a bordered cell of a level turns into at the collect; none: its border turns over and the
        // symbol under it hides.
        std::int32_t (*PrizeSymbol)(std::int32_t level) = nullptr;
        // The triggering scatters get their borders when the free-spin start pop-up closes (with one border
        // sound); otherwise when it opens.
        bool TriggerBordersOnClose = false;
        // A coin prize counts in bets over the base bet (BetMultiplier); otherwise in bets.
        bool PrizeOfBaseBets = false;
        const char* FeatureEvent = "";
        const char* PoolEvent = "";
        // The machine's pool and feature requests (as JackpotPickMachine's).
        std::function<void()> AskPools;
        std::function<void()> AskFeature;
        // Where the collect's coin update is kept for the free-spin end.
        std::shared_ptr<Svr_ChipsUpdateEventData>* Parked = nullptr;
        // Where the borders and the collect are reported to the screen listener.
        const char* ShownBorders = "";
        const char* ShownCollect = "";
    };
    // A Setup's symbols, saved border values and prize unit from a slotdef/ rules type (WildSymbol,
    // ScatterSymbol, LevelOfSaved, PrizeOfBaseBets).
    template <class Shared>
    static Setup RulesSetup() {
        Setup setup;
        setup.WildSymbol = Shared::WildSymbol;
        setup.ScatterSymbol = Shared::ScatterSymbol;
        setup.LevelOfSaved = &Shared::LevelOfSaved;
        setup.PrizeOfBaseBets = Shared::PrizeOfBaseBets;
        return setup;
    }
    static constexpr std::int32_t Reels = 5;
    static constexpr std::int32_t Rows = 3;
    static constexpr std::int32_t Cells = Reels * Rows;
    static constexpr std::int32_t MaxEffectCount = 3;
    // The scatter-parameter entry of the coins a scatter on a level-3 border shows and pays.
    static constexpr std::int32_t ValuedScatterIndex = 0;
    static constexpr const char* ValuedScatterType = "4";
    // The step this machine runs in place of the background effects.
    static constexpr const char* BorderStepName = "BorderEffect";
    // The waits of the border step and the collect, in real seconds.
    static constexpr float BorderStartWait = 0.3f;
    static constexpr float BorderRaiseWait = 1.5f;
    static constexpr float ValuedScatterShow = 2.5f;
    static constexpr float CollectStartWait = 2.0f;
    static constexpr float CollectStartWaitAfterWin = 3.0f;
    static constexpr float PrizeTurnWait = 2.0f;
    static constexpr float PollWait = 0.3f;
    static constexpr float PrizeBoomWait = 0.92f;
    static constexpr float PrizeShowWait = 1.5f;
    static constexpr float JackpotPollWait = 0.4f;
    static constexpr float TriggerWait = 2.0f;
    static constexpr float TriggerJackpotPoll = 0.2f;
    static constexpr float StartTipDelay = 1.0f;
    // A border raised, the borders turning into prizes, a prize collected, the jackpot-won pop-up opening: the
    // names of the bundle's sounds, taken from it when they play; a sound the bundle lacks plays nothing.
    static constexpr const char* BorderGetClip = "BorderGetClip";
    static constexpr const char* BorderChangeScatterClip = "BorderChangeScatterClip";
    static constexpr const char* ScatterGetBoomClip = "ScatterGetBoomClip";
    static constexpr const char* ScatterGetJackpotClip = "ScatterGetJackpotClip";

    // ---- pools and the jackpot-won pop-up
    TierPoolTicker JackpotPools;
    engine::Ref<engine::Text> JackPotMiniValue, JackPotMinorValue, JackPotMajorValue, JackPotGrandValue;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;
    std::shared_ptr<Svr_JackpotBonusEventData> JackpotBonusEventData_N;
    // Jackpot names by jackpot type (grand 0 .. mini 3).
    static constexpr std::array<const char*, 4> JackpotStr = {"Grand", "Major", "Minor", "Mini"};

    // ---- borders, per reel one entry per row (row 0 the bottom)
    std::map<std::int32_t, std::vector<std::int32_t>> CurReelSymbolEffectTypeListDic;
    std::map<std::int32_t, std::vector<engine::Ref<engine::GameObject>>> CurReelSymbolEffectObjListDic;
    // Per reel: AmountIntList1 the reply's entry per row (-1 none), JackpotResult the jackpot per row (null none),
    // AmountLongList1 the coins per row (0 none).
    std::map<std::int32_t, std::shared_ptr<FeatureGameEventData>> CurReelScaterRewardListDic;
    // The prize symbol cells of the collect, per reel and row.
    std::map<std::int32_t, std::vector<engine::Ref<SymbolController>>> PrizeCells;
    engine::Ref<engine::GameObject> BorderLayer;
    // The template of the coin value a scatter on a full border shows (the machine object's child
    // "IconNumberAuto_Duzezare", carrying an IconNumberAuto); none makes a plain one.
    engine::Ref<engine::RectTransform> IconNumberAuto_Duzezare_N;
    // The pool plaques (the children of "JackpotBgList"), lifted on tall screens.
    std::vector<engine::Transform*> BgListTransforms;
    // Scene templates (children of the machine object "EffectBorder1" .. 3, "EffectGold1" .. 3,
    // "EffectJackpot1" .. 3); a missing one is made plain.
    std::array<engine::Ref<engine::GameObject>, MaxEffectCount> EffectBorders, EffectGolds, EffectJackpots;

    bool IsFreeSpining = false;
    bool IsProductBorderNeed = false, IsProductBorderProcessing = false, IsProductBorderCompleted = false;
    bool IsProductScaterNeed = false, IsProductScaterCompleted = false, IsProductScaterFeature = false;
    bool IsLastFreeSpinGetWin = false, IsLastFreeSpinGetWinWating = false;

    // What a border machine's registry entry holds: its feature answer (a HatFeatureResp passed on as
    // `featureEvent`), the coin update of `featureCommand` kept in `parked` (the counter adding it when
    // `addEffect`) and raised as CollectCoinsEvent for the machine's record, and `poolCause` for the coin update of
    // the pool command.
    static MachineRegistry::Parts BorderParts(const char* featureCommand, const char* featureEvent,
                                              std::shared_ptr<Svr_ChipsUpdateEventData>& parked, bool addEffect,
                                              const char* poolCommand, MachineFeatureReplies::CoinCause poolCause);

    // Raised with the collect's coin change (a Svr_ChipsUpdateEventData) once it is kept; the open machine writes
    // its change in its round record (SeriesEndCredit).
    static constexpr const char* CollectCoinsEvent = "BorderCollectCoins";

    explicit BorderCollectMachine(const Setup& setup, std::unique_ptr<ReelGrid> grid = nullptr);

    void Awake() override;
    void Intial() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    void ResultEffectUpdate() override;
    engine::Routine ResultLineFreeSpin() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndStartTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    EventResult OnGetFeature(EventArg data);
    virtual EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnSpinEnd(EventArg data);
    virtual EventResult OnTipJackpotClosed(EventArg data);
    EventResult OnCollectCoins(EventArg data);

    // The border level of a cell (0 outside the window).
    std::int32_t Level(std::int32_t reel, std::int32_t row) const;
    bool BorderPending() const { return IsProductBorderNeed && !IsProductBorderCompleted; }
    bool CollectPending() const { return IsProductScaterNeed && !IsProductScaterCompleted; }
    // The coins a scatter on a level-3 border shows (bet times the (0, "4") entry; 0 without the entry).
    std::int64_t ValuedScatterCoins() const;
    // What a scatter on a full border pays at `bet` on the definition.
    static std::int64_t ValuedScatterCoins(const SlotData& definition, std::int64_t bet);

    // Places a border of `level` on a cell (the cell's earlier border goes).
    void PlaceBorder(std::int32_t reel, std::int32_t row, std::int32_t level);
    // The border step of a free spin, once its reels have stopped (the first step of the game process).
    void BorderEffectUpdate();
    // Every border and prize symbol gone and the tables reset.
    void ResetBorders();

protected:
    struct Cell {
        std::int32_t Reel = 0;
        std::int32_t Row = 0;
    };
    // Raises the borders of one free spin's scatters (level-0 cells first, one at a time), then sets
    // IsProductBorderCompleted.
    virtual engine::Routine DelayBorderEffectUpdate(std::vector<Cell> cells);
    // One cell's border one level up (none past MaxEffectCount); the value a scatter on a full border shows, its
    // "containerGroup" object (null without the border layer).
    void RaiseBorder(const Cell& cell);
    void PlaceTriggerBorders();
    engine::GameObject* ShowValuedScatter(const Cell& cell);
    // The collect: the borders turned, the symbols under them hidden, the reply awaited, the cells collected, the
    // jackpot display awaited, then the free-spin end.
    engine::Routine DelayCollectBoom();
    // Every border turns into its level's prize symbol at once (none without prize symbols), then PrizeTurnWait.
    virtual engine::Routine TurnBorders();
    // The cells, level 1 first, each collected once the one before is done.
    virtual engine::Routine CollectLevels();
    // One cell: its burst, its prize shown and counted into the win counter and the series' total, and a Grand or
    // Major jackpot shown (DelayShowJackpot) once no other jackpot shows.
    engine::Routine CollectCell(std::int32_t reel, std::int32_t row);
    // Shows a Grand or Major jackpot of the collect (null: the spin's first), in the jackpot-won pop-up with the
    // clock stopped; its closing clears IsGotJackpotResult.
    virtual engine::Routine DelayShowJackpot(std::shared_ptr<ProtoMessage::JackpotResult> jackpot);
    // Until a test every JackpotPollWait finds the reels stopped (at least one wait).
    engine::Routine WaitForReelsStopped();
    // The spin's first jackpot result (null without one).
    std::shared_ptr<ProtoMessage::JackpotResult> SpinJackpot() const;
    // A pop-up moved under the front container (its world position kept), at scale 1 and position 0, and shown.
    void ShowInFront(engine::GameObject& shown) const;
    // The coins one multiple of a coin prize is worth.
    std::int64_t PrizeUnit() const { return setup_.PrizeOfBaseBets ? BetMultiplier : Bet; }
    void Report(const char* where, const std::string& text) const;
    void Play(const char* sound) const;
    const Setup& Settings() const { return setup_; }
    // The bordered cells and their levels, to the screen listener.
    void ReportBorders() const;
    // A cell as the player counts it, "reel 1 row 1" the top of the first reel.
    static std::string CellName(std::int32_t reel, std::int32_t row);
    engine::Routine DelayStartTip();

private:
    void LinkScene();
    void ShowPool(std::size_t tier, double value);
    void TablesInit();
    void RestoreBorders();
    engine::Transform* Layer();
    engine::Vector3 CellPosition(std::int32_t reel, std::int32_t row) const;
    // An instance of a template, or a plain object of `name`, under the border layer at a cell.
    engine::GameObject* MakeAt(const engine::Ref<engine::GameObject>& made, const std::string& name, std::int32_t reel,
                               std::int32_t row);

    Setup setup_;
    // The scatter cells of the spin that won the series (its triggering scatters).
    std::vector<Cell> triggerScatters_;
};

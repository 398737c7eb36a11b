#pragma once
// Machine 56, DeraVozud: see slotdef/pick/Rules_DeraVozud.h; on the client: the jackpot pick game the server awards
// with a spin or keeps for a player who comes back (JackpotPickMachine): the pick pop-up sends each pick as
// "queenJackpotSelect" and reveals the tiers in the order the server fixed; AwardSeconds after the award the won pop-up
// shows the last tier and the coins, which reach the displays when it closes. The pop-ups are the machine scene's
// "TipJackpotSelect_DeraVozud" and "TipJackpotGot_DeraVozud" when its bundle carries them. The four pools above the
// reels count toward the "queenJackpot" values times the chosen bet over the first option's bet, no tier below 1. It
// has no bowl.
//
// Its first two reels are split (CellReelGrid): each is a column of four cells that scroll, stop and bounce one by
// one, so that a cell reel has stopped once all four have passed their stop and landed once all four have settled.
// The reply's 11 strip places give the cells' strip windows (the eight cells row by row from the top, then reels
// 2 to 4); a cell lands on its strip's symbol with the reply's as its sticky symbol (reported at
// "DeraVozudCells").
//
// Its wilds (slotdef::Rules_DeraVozud, counted by the server): when a reel lands, a block cell of reels 0 and 1
// that its strip did not show as a wild but the reply does is a copy: the bundle's "WildCopyEffect_Up" (a copy
// into the upper block) or "WildCopyEffect_Down" plays on it and it turns into the wild; in free spins a reel of
// reels 2 to 4 that the reply shows wild on every row, which the strip did not, has grown: "EffectWild_Light"
// plays on its landed wilds, then a column light over the reel whose child "Mask/Effect" plays once
// ("EffectWild_Big_Light_Down" when the reel's landed bottom row is not a wild, else "EffectWild_Big_Light_Up"),
// then the reel-high wild: one object over the reel, "EffectWild_Big_Middle", or beside a middle reel 3 that grows
// too "EffectWild_Big_Left" on reel 2 and "EffectWild_Big_Right" on reel 4, whose child "Effect" plays; the light
// goes once the reel's cells have turned wild under it at alpha 0, where they stay until the reel-high wild goes
// with the win effects (the next spin, or a free-spin start pop-up closing) and they show again. The spin does not
// end while a copy or a growing wild runs (CopySeconds, BigWildSeconds). A landed jackpot symbol 14 plays
// "JackpotDownEffect" while a third can still come, and "JackpotEffect" when a won pick's start is scheduled (both
// reported at "DeraVozudJackpotSymbols"). The wild effects are reported at "DeraVozudWilds".
//
// Sticky blocks: when the start pop-up of new free spins closes, a 2x2 block whose four cells show at most one
// symbol besides the wild is held: four sticky-layer cells ("Symbol_Sticky_<reel>_<row>") show it over the block
// through the free spins while the cells under them run unseen; a resumed series takes the room's sticky_list.
// Every free spin starts with the layer's cells back on their held symbols; a win shown over a held place lights
// its layer cell; the first spin after the free spins removes the layer (reported at "DeraVozudSticky").
// Reels 2 to 4 reopen on the strip places of the last spin played here, as the cells do. The start pop-up of free
// spins won with a pick opens once the pick is over.
// Everything else is the base controller's.

#include <array>
#include <cstdint>

#include "machines/kit/grid/CellReelGrid.h"
#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/pick/Rules_DeraVozud.h"

class ReplayPicture;

class SlotMachineController_DeraVozud : public JackpotPickMachine, private CellReelGrid::Feed {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_DeraVozud;
    static constexpr const char* ClassName = "SlotMachineController_DeraVozud";
    static constexpr const char* PickName = "TipJackpotSelect_DeraVozud";
    static constexpr const char* WonName = "TipJackpotGot_DeraVozud";
    static constexpr const char* SelectStartEvent = "DeraVozudJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "DeraVozudJackpotSelect";
    static constexpr const char* PickCommand = "queenJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_DeraVozud::JackpotPools.Event;
    static constexpr std::int32_t PickItems = 12;
    static constexpr float AwardSeconds = 3.0f;
    static constexpr const char* ShownWilds = "DeraVozudWilds";
    static constexpr const char* ShownJackpotSymbols = "DeraVozudJackpotSymbols";
    static constexpr const char* ShownCells = "DeraVozudCells";
    static constexpr const char* ShownSticky = "DeraVozudSticky";
    // Real seconds a copy holds the spin's end: its effect, the turn to a wild and the return to the reel.
    static constexpr float CopySeconds = 2.4f;
    static constexpr float CopyEffectSeconds = 2.0f;
    // Real seconds into a copy when its cell turns into the wild.
    static constexpr float CopyTurnSeconds = 1.8f;
    // A growing wild, in real seconds: the light on its wilds; the column light before the reel-high wild shows;
    // the reel-high wild's cover of the cells; the column light gone to the spin's end. BigWildSeconds in all.
    static constexpr float BigWildLightSeconds = 1.0f;
    static constexpr float ColumnLightSeconds = 0.6f;
    static constexpr float BigWildCoverSeconds = 0.4f;
    static constexpr float BigWildSettleSeconds = 0.4f;
    static constexpr float BigWildSeconds =
        BigWildLightSeconds + ColumnLightSeconds + BigWildCoverSeconds + BigWildSettleSeconds;
    // A landed jackpot symbol plays "JackpotDownEffect" while the reels after it and the jackpot symbols landed so
    // far make more than this.
    static constexpr std::int32_t JackpotsAnnounced = 2;
    static constexpr float JackpotDownSeconds = 1.0f;
    // The pick's start is scheduled: every landed jackpot symbol plays "JackpotEffect".
    static constexpr float JackpotEffectSeconds = 2.0f;

    SlotMachineController_DeraVozud();

    // Its registry entry's parts: the pick's answer and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win.
    static void DrawReplay(ReplayPicture& picture);

    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    bool HoldsSpinEnd() const override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    // Per reel 2 to 4 the reel-high wild's form grown this spin, none without one; its object over the reel while
    // it shows, and the column light while it plays.
    static constexpr std::size_t BigWildReels = Rules::Reels - Rules::FirstBigWildReel;
    std::array<const char*, BigWildReels> BigWildForms{};
    std::array<engine::Ref<engine::GameObject>, BigWildReels> BigWilds{};
    std::array<engine::Ref<engine::GameObject>, BigWildReels> ColumnLights{};
    // The column light's form on `reel`: "EffectWild_Big_Light_Down" when its landed bottom row is not a wild, else
    // "EffectWild_Big_Light_Up".
    const char* ColumnLightForm(std::int32_t reel) const;

    // The bundle's effect of a reel-high wild on `reel` (2 to 4): the middle reel's, or beside a middle reel that
    // grows too the joined left or right form.
    static const char* BigWildForm(std::int32_t reel, bool middleGrows);
    // Whether `reel` grows into a reel-high wild this spin: the reply shows it wild on every row, which its strip
    // did not.
    bool Grows(std::int32_t reel) const;

    static bool IsCellReel(std::int32_t reel) { return reel >= 0 && reel < Rules::BlockReels; }
    CellReelGrid Cells{Grid(), *this};
    // The spin's strip places as the reply gave them (Rules::Stops), empty when it gave another count.
    std::vector<std::int32_t> CellStops;

    // Per reel: a copy runs on it.
    std::array<bool, 5> ReelEffectFlags{};
    // The held blocks' ids, block cells row by row from the top (0: not held), and their sticky-layer cells.
    Rules::BlockIds StickyIds{};
    std::array<engine::Ref<SymbolController>, Rules::BlockCells> StickyCells{};
    bool IsSticky_Up() const { return Rules::Holds(StickyIds, 0); }
    bool IsSticky_Down() const { return Rules::Holds(StickyIds, 1); }
    // The sticky-layer cell over (reel, row from the bottom), if any.
    SymbolController* StickyCellAt(std::int32_t reel, std::int32_t row) const;

protected:
    bool FillsBowl(const SymbolData& cell) const override { return false; }

private:
    // Restarts the skeleton on `object`'s child `child` once on `animation`.
    static void RestartChild(engine::GameObject* object, const char* child, const char* animation);
    static int BlockCell(std::int32_t reel, std::int32_t rowFromBottom) {
        return (Rules::Rows - 1 - rowFromBottom) * Rules::BlockReels + reel;
    }
    // Whether (reel, row from the bottom) lies under a held block in the running free spins.
    bool Covered(std::int32_t reel, std::int32_t row) const;
    void BuildStickyLayer();
    void ClearStickyLayer();
    void ReportStops();

    // CellReelGrid::Feed
    std::shared_ptr<SymbolData> CellSymbol(std::int32_t reel, std::int32_t row, const std::shared_ptr<SymbolData>& entry,
                                           bool checkLastIndex) override;
    void CellFed(SymbolController& cell, std::int32_t reel, std::int32_t row) override;
    void CellLanded(SymbolController& cell, std::int32_t reel, std::int32_t row) override;
    bool DrawnOnTop(const SymbolData& symbol) const override;

    // The held blocks came from the room of a resumed series, not from the cells.
    bool stickyResumed_ = false;
    // Per reel 2 to 4: its reel-high wild has played a win this spin (reported once).
    std::array<bool, BigWildReels> bigWildWinShown_{};
    // Restarts every reel-high wild's "Effect" on `animation`; `lit` only where a cell of the reel shows the win
    // group.
    void PlayBigWilds(const char* animation, bool lit);
    // The bundle's effect `name` made over the middle of `reel`'s cells, last among the reels' objects, its child
    // `child` restarted once on "animation"; none without the effect or the cells.
    engine::GameObject* ColumnEffect(std::int32_t reel, const char* name, const char* child);
    // Removes the column lights and the reel-high wilds and shows the cells under them again.
    void ClearBigWilds();
    // Per reel 2 to 4: its reel-high wild covers the cells, which stay at alpha 0 while it shows.
    std::array<bool, BigWildReels> bigWildCovers_{};
    void CoverUnderBigWilds();

    engine::Routine WildCopyEffect(std::int32_t reel, std::int32_t row, bool upwards);
    engine::Routine WildExpandEffect(std::int32_t reel);
    void EffectDone(std::int32_t reel);
    void JackpotSymbolsEffect();
    // The landed (strip) and shown (reply) ids of a reel, bottom row first; empty without a strip window.
    std::vector<std::int32_t> Ids(const SymbolDic& dic, std::int32_t reel) const;
};

// The reels SlotMachineController_DeraVozud plays on, with the steps of its own.
class SlotMachineController_DeraVozud::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_DeraVozud& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    // ---- the split reels: reels 0 and 1 run on Cells, the others as the base's
    void SymbolCreate(std::int32_t reelIndex) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void Spin(std::int32_t reelIndex) override;
    void MoveReel(std::int32_t reelIndex, float dy) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    // The win display, its reset and its clearing work on the sticky-layer cell over a held place.
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    // A win group over a reel-high wild plays the wild's win; every group starts with the wilds at rest.
    void ResultLineGroupEffectStart() override;
    void ResultLineEffectIntial() override;

private:
    SlotMachineController_DeraVozud& Machine() const { return machine_; }
    SlotMachineController_DeraVozud& machine_;
};

#pragma once
// One grid of machine 54, Dazezuvivud (slotdef/multi_grid/Rules_Dazezuvivud.h; the host:
// SlotMachineController_Dazezuvivud), on the kit's MultiGridGrid.
// Grid 0 is the ways grid of the base game and the free spins, grid 1 the chip board of the re-spins; the host
// plays one at a time and parks the other. Both show the strips' generic chip 14 as a chip of the table (ids 16
// to 28, HoldChipTable) with its label: a value chip its coins at the bet, a jackpot chip its tier's name.
//
// The ways grid turns the normal strips in free spins too. In free spins the reply's wild multipliers (one per reel, 0
// for a reel without a wild) are revealed on its wild cells once its reels have landed: each wild plays the bundle's
// one-cell effect of its multiplier (SmallEffects, x2 to x5; any other multiplier the x2 one), its entrance from the
// frame after the reels stand and its loop SmallLoopAfter real seconds later on the same effect object, its own picture
// hidden; a bundle without the effect grows the wild and settles it back, and logs it once. The wilds keep their
// effects through the win presentation (their cells are neither reset nor lit) until the next spin, also when the
// series has just ended. Every way group's text is its pay, the product of the spin's multipliers, then its ways:
// "80 (x2) (x3) = 480". The board turns the definition's free-spin strips: the chips of the spin that opened the series
// come onto it one by one (`ChipRevealSeconds` apart), a chip that lands on a free cell joins the sticky layer and sets
// the counter back to 3, and when no re-spin is left or every cell holds a chip the chips are collected reel by reel
// from the left, each from the top row down (HoldCollection), a jackpot chip taking its tier's result from the reply; a
// won grand jackpot is shown in the jackpot-won pop-up after them. The grid's spin ends once its reveal or its
// collection is over.
//
// The ways grid's gold: while it spins, each call that adds cells to a reel turns them gold by the room's chance
// for the reel (Gold; none drawn without a usable record), and a reel the reply lists as gold (gold_positions)
// lands with every window cell and the one above under the gold cover. A cover sits in the grid's frame layer and
// follows its cell; it goes when the cell is dealt a symbol again or scrolls out. The gold reels are the next
// spin's intrusion (Intrude): those reels scroll the intrusion symbol alone (the strips are whole again at the
// spin after), and in free spins such a reel that lands its wilds shows one wild over the whole reel while the
// multipliers are revealed: the bundle's whole-reel effect of its multiplier (BigEffects) plays on that wild as a
// wild's one-cell effect does, its loop BigLoopAfter real seconds later; a bundle without the effect shows the wild
// stretched over the reel and logs it once. The reel's own wilds and chips stay hidden under that wild for as long as
// it stands, through the wins and after the series has ended, until the next spin.
// A bundle without the cover's picture (GoldSprite) logs it once. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "machines/kit/grid/MultiGridGrid.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/hold/HoldCollection.h"
#include "machines/kit/hold/HoldReSpinLoop.h"
#include "machines/kit/hold/HoldStickyLayer.h"
#include "slots/engine/RoundRecord.h"

namespace animator {
class Animator;
}  // namespace animator
namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class SlotMachineController_Dazezuvivud_S : public MultiGridGrid {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Dazezuvivud_S";
    static constexpr std::int32_t WaysGrid = 0;
    static constexpr std::int32_t BoardGrid = 1;
    // Where the reveal of the wild multipliers, the board's chips and its collection are reported to the screen
    // listener.
    static constexpr const char* ShownMultipliers = "DazezuvivudMultipliers";
    static constexpr const char* ShownBoard = "DazezuvivudBoard";
    static constexpr const char* ShownCollection = "DazezuvivudCollection";
    // Real seconds between two chips coming onto the board, and of the wild multipliers' reveal.
    static constexpr float ChipRevealSeconds = 1.0f;
    static constexpr float RevealSeconds = 2.0f;
    // The effect time a wild multiplier's entrance and loop are started with.
    static constexpr float MultiplierEffectSeconds = 2.0f;
    // A chip coming onto the board drops this many rows onto its cell in this many real seconds.
    static constexpr std::int32_t ChipDropRows = 3;
    static constexpr float ChipDropSeconds = 0.3f;

    // The table's band: ids 16 to 28, the jackpot chips 26, 27 and 28.
    static HoldChipTable::Layout ChipBand();

    SlotMachineController_Dazezuvivud_S();

    bool IsBoard() const { return GridIndex == BoardGrid; }
    const HoldChipTable& Chips() const { return chips_; }
    // The board's tip beside it (the host's "RespinTip"; a missing part is skipped): the re-spins left, the
    // effect over them when a new chip sets them back ("kuang_1" for CountResetSeconds), and the collection's
    // total with its flash on each chip ("kuang_1_1").
    struct TipParts {
        engine::Ref<engine::RectTransform> Count, Total, CountReset, Flash;
        engine::Ref<engine::Text> Counter, TotalText;
        engine::Ref<animator::Animator> CountResetAnimator, FlashAnimator;
    };
    TipParts Tip;
    static constexpr const char* CountResetState = "kuang_1";
    static constexpr const char* FlashState = "kuang_1_1";
    static constexpr float CountResetSeconds = 1.5f;

    // ---- the ways grid
    static constexpr const char* ShownGold = "DazezuvivudGold";
    static constexpr const char* GoldSprite = "00";
    // A wild's effect of each multiplier from 2 to 5, over the whole reel and on one cell: its template and its two
    // animations, the loop following the entrance after that many real seconds.
    struct MultiplierEffect {
        const char* Template;
        const char* Entrance;
        const char* Loop;
        float LoopAfter;
    };
    static constexpr std::array<MultiplierEffect, 4> BigEffects = {{{"WildEffect_Big_2", "x2", "x2loop", 1.9f},
                                                                    {"WildEffect_Big_3", "x3", "x3loop", 1.9f},
                                                                    {"WildEffect_Big_4", "x4", "x4loop", 1.9f},
                                                                    {"WildEffect_Big_5", "x5", "x5loop", 1.9f}}};
    static constexpr std::array<MultiplierEffect, 4> SmallEffects = {{{"WildEffect_2", "x2", "x2loop", 2.0f},
                                                                      {"WildEffect_3", "x3", "x3loop", 2.0f},
                                                                      {"WildEffect_4", "x4", "x4loop", 2.0f},
                                                                      {"WildEffect_5", "x5", "x5loop", 2.0f}}};
    static constexpr float BigLoopAfter = BigEffects[0].LoopAfter;
    static constexpr float SmallLoopAfter = SmallEffects[0].LoopAfter;
    // The effect of `multiplier` in a list (any multiplier outside 2 to 5: the first).
    static const MultiplierEffect& EffectOf(const std::array<MultiplierEffect, 4>& effects, std::int32_t multiplier);
    static const MultiplierEffect& BigEffectOf(std::int32_t multiplier) { return EffectOf(BigEffects, multiplier); }
    static const MultiplierEffect& SmallEffectOf(std::int32_t multiplier) { return EffectOf(SmallEffects, multiplier); }
    // The room's chances by reel that the cells a spin adds turn gold, in the base game and in free spins.
    struct GoldChances {
        std::vector<double> Base, Free;
    };
    std::optional<GoldChances> Gold;
    // This spin scrolls `reels` (from 0) as the intrusion symbol alone; none makes the strips whole again. The
    // cells still to scroll in are dealt from the new strips.
    void Intrude(const std::vector<std::int32_t>& reels);
    const std::vector<std::int32_t>& Intruded() const { return intruded_; }
    // Whether a cell is under a gold cover now, and how many are.
    bool GoldCovered(const SymbolController* cell) const { return covers_.count(cell) > 0; }
    std::size_t GoldCovers() const { return covers_.size(); }
    // The wild shown over a whole reel in this free spin's reveal, or none.
    SymbolController* WholeReelWild(std::int32_t reel) const;
    // This spin's wild multipliers by reel, and their product (1 for none).
    const std::vector<std::int32_t>& WildMultipliers() const { return multipliers_; }
    std::int64_t WildProduct() const;
    // Whether a spin of this win, of which its scatters paid `scatterWin`, reveals the wild multipliers once its
    // reels have landed: a free spin of the ways grid whose ways paid (the win above the scatter win).
    bool RevealsMultipliers(std::int64_t win, std::int64_t scatterWin) const;

    // ---- the board
    // The series opens holding these chips (rows from the bottom): each comes onto the board in turn, unless
    // `atOnce` (a resumed series). Opening() holds until the last has come.
    void OpenBoard(const std::vector<HoldCollection::Cell>& chips, bool atOnce);
    bool Opening() const { return opening_; }
    // The host's round record, handed over at its build: the collection writes the jackpots it leaves the spin
    // (WinPaidApart) as it claims them from the spin record. None: the grid's own.
    RoundRecord* HostRecorded = nullptr;
    // The collection is due or running: the host neither spins nor ends the series.
    bool Collecting() const { return collecting_; }
    // The chips held on the board.
    const HoldReSpinLoop& Loop() const { return loop_; }
    // The running total of the collection.
    std::int64_t CollectedTotal() const { return collected_; }
    // Steps the collection by real seconds (the host's game step).
    void CollectionStep(double realSeconds);
    // The jackpot-won pop-up after the collection has closed.
    void PopupClosed();
    bool PopupOpen() const { return popupOpen_; }
    // The series is over: the board keeps its chips until the next series opens.
    void CloseBoard();

    void Build() override;
    void SpinStarts() override;
    void SpinFrame() override;
    void StopFrame() override;
    void OnDestroy() override;

protected:
private:
    std::int64_t LabelBet() const;
    void Label(SymbolController& cell) const;
    void MakeCopy(const HoldCollection::Cell& cell, bool landed);
    std::vector<HoldCollection::Cell> BoardChips() const;
    // The board after a re-spin has landed: its new chips held, the counter, and the end of the series.
    void BoardLanded();
    engine::Routine RevealChips(std::vector<HoldCollection::Cell> chips);
    engine::Routine RevealMultipliers();
    void StartCollection();
    engine::Routine CountResetShown(std::uint64_t showing);
    // The gold covers: each covered cell's cover in the frame layer, and the covers free for use.
    void Cover(SymbolController& cell);
    void Uncover(const SymbolController* cell);
    void CoversFollow();
    // One wild over the whole reel: none (no cell or layer for it), the wild stretched over the reel (no effect in
    // the bundle), or the wild playing the multiplier's effect.
    enum class WholeReel { None, Stretched, InEffect };
    WholeReel ShowWholeReelWild(std::int32_t reel, std::int32_t multiplier);
    // Plays the bundle's effect on a wild; false when the bundle has none, logged once a kind (`missingLogged`).
    bool PlayMultiplierEffect(SymbolController& wild, const MultiplierEffect& names, bool& missingLogged);
    engine::Routine MultiplierEffectRun(engine::Ref<SymbolController> wild, const engine::GameObject* effect,
                                        MultiplierEffect names);
    // The ways grid's wilds keep their multiplier effects through the presentation (a spin of the free spins).
    bool WildsKeepEffects() const;
    void ClearWholeReelWilds();
    // A reel's own wild or chip hidden under the wild over that reel; no win presentation shows it.
    bool UnderWholeReelWild(const SymbolController* cell) const;
    std::map<const SymbolController*, engine::GameObject*> covers_;
    std::vector<engine::GameObject*> freeCovers_;
    engine::GameObject* coverLayer_ = nullptr;
    bool coverPictureMissing_ = false;
    bool bigEffectMissing_ = false, smallEffectMissing_ = false;
    // The spins the grid has started.
    std::uint64_t spins_ = 0;
    std::vector<std::int32_t> goldReels_, intruded_;
    std::optional<SymbolDic> wholeStrips_;
    std::vector<engine::Ref<SymbolController>> wholeReelWilds_, underWholeReel_;
    // The ways grid's last spin was a free spin.
    bool freeSpinShown_ = false;
    std::uint64_t countResets_ = 0;
    bool countResetThisSpin_ = false;

    HoldChipTable chips_;
    HoldReSpinLoop loop_;
    HoldStickyLayer layer_;
    engine::Transform* stickyParent_ = nullptr;
    std::vector<std::int32_t> multipliers_;
    std::int64_t scatterWin_ = 0;
    bool opening_ = false;
    // The grid's own step after its reels have landed is running (the reveal, the collection).
    bool settling_ = false;
    bool settled_ = false;
    bool collecting_ = false;
    bool popupOpen_ = false;
    std::int64_t collected_ = 0;
    std::optional<HoldCollection::Tally> tally_;
    std::optional<HoldCollection::Run> run_;
};

// The reels SlotMachineController_Dazezuvivud_S plays on, with the steps of its own.
class SlotMachineController_Dazezuvivud_S::OwnGrid : public MultiGridGrid::OwnGrid {
public:
    using MultiGridGrid::OwnGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Dazezuvivud_S& machine)
        : MultiGridGrid::OwnGrid(machine), machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void ResultLineEffectIntial() override;
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Dazezuvivud_S& Machine() const { return machine_; }
    SlotMachineController_Dazezuvivud_S& machine_;
};

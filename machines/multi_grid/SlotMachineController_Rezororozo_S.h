#pragma once
// One grid of machine 44, Rezororozo (slotdef/multi_grid/Rules_Rezororozo.h; the host:
// SlotMachineController_Rezororozo): grid 0 plays the base game, grid 1 the free spins, each a line grid of its own
// rows (Rules_Rezororozo::RowsOf) on its own copy of the definition's reel records, both on the same strips. The grid
// shows the host's mystery face on the strips' mystery entries (and, in free spins, on every entry of the reels the
// face covers whole), reads a free spin's lines among the free-spin lines (the reply's line index plus
// Rules_Rezororozo::FreeLineOffset), keeps the face a result applied in the player's record of the machine, and lists
// at most MaxListedLines line numbers in a win text.

#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/grid/MultiGridGrid.h"

class SlotMachineController_Rezororozo_S : public MultiGridGrid {
public:
    class OwnGrid;
    SlotMachineController_Rezororozo_S();
    static constexpr const char* ClassName = "SlotMachineController_Rezororozo_S";
    static constexpr std::size_t MaxListedLines = 4;
    // The win text bar's symbol icon: symbol 10's scale, and every other symbol's.
    static constexpr std::int32_t SmallIconSymbol = 10;
    static constexpr float SmallIconScale = 0.14f;
    static constexpr float IconScale = 0.2f;

    // The face the mystery entries show and the reels it covers whole in free spins; the host sets them at every
    // spin start (ShowMystery), the grid's build from the player's record.
    std::int32_t MysteryFace = 0;
    std::vector<std::int32_t> WholeReels;

    // The strips of both tables afresh from the definition, with the mystery face laid on them; on the playing grid
    // the cells above its window are dealt again from them.
    void ShowMystery(std::int32_t face, const std::vector<std::int32_t>& wholeReels);

    // A win text that lists the first MaxListedLines of a group's `lines` lines, closed by "...)" when more remain.
    static std::string ListedLines(const std::string& text, std::size_t lines);

    void Build() override;

protected:
private:
    bool Covered(std::int32_t reelIndex) const;
};

// The reels SlotMachineController_Rezororozo_S plays on, with the steps of its own.
class SlotMachineController_Rezororozo_S::OwnGrid : public MultiGridGrid::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Rezororozo_S& machine)
        : MultiGridGrid::OwnGrid(machine), machine_(machine) {}

    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    // In free spins the scatters are out of reach one reel sooner than in the base game: with the stopped reel's
    // count and every reel after it but the last still short of the free-spin minimum, no slow-down follows.
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Rezororozo_S& Machine() const { return machine_; }
    SlotMachineController_Rezororozo_S& machine_;
};
inline SlotMachineController_Rezororozo_S::SlotMachineController_Rezororozo_S()
    : MultiGridGrid(std::make_unique<OwnGrid>(*this)) {}

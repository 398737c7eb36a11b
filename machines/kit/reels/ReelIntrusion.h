#pragma once
// The reel intrusion of the machines whose server names, one spin ahead, a theme symbol that shows up on their
// spinning reels and lands on chosen reels: a record the machine controller holds and calls from its steps.
//
// - The next intrusion comes from the machine's request (Ask, sent at set-up and whenever the feature mode
//   changes, answered as "Svr_RhinoIntrusionResult": OnRhinoIntrusionResult) and from every spin reply
//   (TakeFromReply); while none is held every spin is refused (RefusesSpin), and the free-spin and auto-spin loops
//   hold before the first spin until one arrives (HoldsLoops).
// - At spin start (SpinStartIntial_ReelIntrude) next becomes current; each reel draws whether it shows a theme run
//   while it spins (the definition's ReelIntrude rates: a plain lead-in, then SpinIntrudeCount theme cells) and,
//   when the current intrusion names it, its stop-time runs; the cells above the first five are dealt again.
// - New cells (DealtSymbol) follow the spin-time run while the reels spin and the stop-time runs (plain and theme
//   runs, a new one drawn with StopIntrudeExRate as each ends) while they stop.
// - At reel 0's stop (unless the player forced it) the result of reel 0 lands StopReserve cells higher, behind its
//   stop-time run, and the cells above every reel's window are dealt again (SpinStop_ReelIntrude): a named reel's
//   plain cells, then its theme up to the top cell.
//
// What varies between the machines is a parameter: where a reel's theme comes from (the current intrusion's
// theme for every reel, or the reel's own IntrudeTheme, filled by ReelTheme at spin start), the request command,
// whether a stopping reel's runs end in its theme (StopRunsEndInTheme) and whether a spent spin-time run goes on
// by a draw per cell batch (SpinContinues). The cells it deals take the machine's cover arguments
// (ReelGrid::CoverOfCells). With the intrusion off (no ReelsIntrude record, or Enable false) nothing
// is dealt and nothing is refused. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "net/MachineFeatureReplies.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/ReelsIntrudeData.h"

class ReelIntrude;
class ReelGrid;
class SymbolData;

class ReelIntrusion {
public:
    struct Options {
        // Each reel's theme is its own IntrudeTheme (filled by the machine), not the current intrusion's theme.
        bool PerReelThemes = false;
        // Sends the machine's intrusion request with a feature mode.
        std::function<void(std::int32_t)> Request;
        // With PerReelThemes: each reel's IntrudeTheme at spin start (0 none), asked once the intrusion has become
        // current and before the cells are dealt. Unset leaves IntrudeTheme to the machine.
        std::function<std::int32_t(std::int32_t)> ReelTheme;
        // A new cell of a stopping reel draws no new run as its stop-time run ends: the plain cells first, then the
        // theme for every further cell of that stop (StopIntrudeExRate unused).
        bool StopRunsEndInTheme = false;
        // Once a reel's spin-time run is spent, the cells of one SymbolAdd call take the theme when that call's
        // continuation draw (DrawContinuation, SpinIntrudeExRate) succeeded.
        bool SpinContinues = false;
    };

    // The cells of a reel that keep what they show when the spin starts.
    static constexpr std::size_t KeptCells = 5;

    static constexpr const char* ResultEvent = "Svr_RhinoIntrusionResult";
    // Where a spin's intrusion is reported to the screen listener as the spin starts, when it has a theme ("LION on
    // reels 2 and 4", reels counted from 1 at the left).
    static constexpr const char* ShownAt = "ReelIntrusion";
    // The report of a theme symbol's name over these reels.
    static std::string Describe(const std::string& theme, const std::vector<std::int32_t>& reels);

    // The answer of an intrusion request: its RhinoIntrusionResultResp dispatched as ResultEvent.
    static MachineFeatureReplies::Handler ResultReply();

    ReelIntrusion(ReelGrid& grid, Options options);

    bool IsReelIntrudeEnable = false;
    std::map<std::int32_t, ReelsIntrudeData> CurReelIntrudeDataDic;
    std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> RhinoIntrusionResultRespCurrent;
    std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> RhinoIntrusionResultRespNext;

    // Set-up, right after the machine's strips are built: on when the definition's ReelsIntrude is enabled, one
    // record per reel.
    void Intial();
    // Asks for a next intrusion in feature mode `mode`, the held one dropped first.
    void Ask(std::int32_t mode);
    // "Svr_RhinoIntrusionResult": its reply, when it holds one, becomes the next intrusion.
    void OnRhinoIntrusionResult(const std::shared_ptr<IEventData>& payload);
    // The next intrusion of a spin reply (none when it carries none).
    void TakeFromReply(const ProtoMessage::SpinResp& reply);
    // A spin is refused: the intrusion is on and no next intrusion is held.
    bool RefusesSpin() const;
    // The free-spin and auto-spin loops wait: on, and neither a current nor a next intrusion is held (before the
    // first spin after entering, until the entry request's answer).
    bool HoldsLoops() const;

    void SpinStartIntial_ReelIntrude();
    // The spin start of a machine whose server names two themes with their reels (a RudevIntusionResultResp, with
    // PerReelThemes): a first theme other than `wildTheme` is every reel's theme and lands at the stop on its own
    // reels; with `wildTheme` first, the second theme is every reel's and lands on the second theme's reels and, on
    // a coin flip each, on the first theme's. No record: no theme. Then SpinStartIntial_ReelIntrude, and the themes
    // are reported ("CLOVER on reels 1 and 3, HAT on reel 2").
    void StartTwoThemes(const ProtoMessage::RudevIntusionResultResp* record, std::int32_t wildTheme);
    // The symbol a new cell of `reelIndex` takes in place of `strip` (the machine's DealtSymbol).
    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial);
    // The continuation draw of one SymbolAdd call of `reelIndex`, made before its cells are dealt (SpinContinues).
    void DrawContinuation(std::int32_t reelIndex, bool isSlotMachineIntial);
    // The reserve of a reel's stop (the machine's StopReserve): reel 0's stop-time counts on an unforced stop.
    std::int32_t StopReserve(std::int32_t reelIndex) const;
    // What a reel's stop deals before its result (the machine's BeforeStopResult): at reel 0 on an unforced stop,
    // SpinStop_ReelIntrude.
    void BeforeStopResult(std::int32_t reelIndex);
    void SpinStop_ReelIntrude();

    // The theme of a reel (0 none): per reel, or the current intrusion's.
    std::int32_t ThemeOf(std::int32_t reelIndex) const;

private:
    const ReelIntrude* RatesOf(std::int32_t reelIndex) const;
    std::shared_ptr<SymbolData> ThemeSymbol(std::int32_t reelIndex) const;
    // A spin-time or stop-time cell by the run counters: a plain cell (the strip's), a theme cell, or the strip's
    // once both are spent.
    static bool TakesTheme(std::int32_t& plain, std::int32_t& theme);
    // A stop-time cell whose run ends in the theme: a plain cell while they last, then the theme.
    static bool TakesStopTheme(ReelsIntrudeData& record);
    // Deals every reel's cells from `from` of the reel to its top cell again, from a random place of its strip in
    // force: a cell takes the theme where `takesTheme` says so (asked only for a reel with a theme), else the
    // strip's symbol; the strip moves on by one a cell. `opaque` sets each cell's icon alpha to 1.
    void Redeal(const std::function<std::size_t(std::int32_t)>& from, bool opaque,
                const std::function<bool(ReelsIntrudeData&)>& takesTheme);
    // The index of a reel's first cell above its window; 0 when none is.
    std::size_t FirstAbove(std::int32_t reelIndex) const;

    ReelGrid& grid_;
    Options options_;
    // The reels whose last continuation draw succeeded.
    std::map<std::int32_t, bool> continues_;
};

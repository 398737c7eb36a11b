#pragma once
// The still picture of another player's broadcast win on the machine it was won on: the message's symbols dealt
// onto that machine's reels as cells under the picture's reel area, with nothing spinning and nothing sent. The
// replay scene (replay/) hands in the message, the machine's definition, its loaded machine object (a copy without
// its controller: only its templates and objects are read) and the places to draw in; a machine's entry gives its frame
// layout and its own drawing (MachineRegistry::Parts::Replay), made of the common steps below with its differences.
//
// The common layout (Common, the drawing of every machine without one of its own):
//   Symbols     each id of `elements` is the definition's symbol of that id; an id the definition lacks stays in
//               its place as none and draws an empty cell
//   ReelLists   an empty symbol list per reel of the definition
//   Geometry    the definition's reel origins, rows and row pitch; GeometryByCount takes the five-reel window of
//               4 rows (pitch 130) for 20 symbols and of 5 rows (pitch 101) for 25, unless the count is the
//               definition's own cell count; cells are scaled by the chosen pitch over the definition's
//   Deal        symbol k onto the next reel with room, wrapping, then each reel's list reversed (with a full
//               message symbol k lands on reel k mod reels); symbols past the geometry's cells are not dealt
//               (logged once): an oversized message cannot grow a reel past its rows
//   Origins     each reel's origin
//   Cells       one cell per dealt symbol at (x, y + pitch x position), made from the machine's cell template and
//               bound to its symbol with a fresh spin record (free spin from the message, type 0)
//   DrawOrder   wilds, wild-scatters and scatters (and what a machine adds) drawn over their neighbours
//   Show        the picture's machine area shown
//
// Numbers of the message's `params` are read without exceptions: "," separators removed, a text that is no whole
// 64-bit number gives the fallback (logged). Main thread only; the picture's objects live under the scene's reel
// area and go with it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machines/kit/registry/ReplayFrame.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"

class ISymbolSprites;
class SlotData;
class SpinEventData;
class SymbolController;
class SymbolData;
class IconNumberAuto;
namespace ProtoMessage {
class BroadcastMessage;
}
namespace engine {
class GameObject;
class RandomSource;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class ReplayPicture {
public:
    using SymbolList = std::vector<std::shared_ptr<SymbolData>>;
    using CellList = std::vector<engine::Ref<SymbolController>>;

    // The first alternative window: five reels of 4 rows, pitch 130; the second: five reels of 5 rows, pitch 101.
    static constexpr float X1[5] = {-364.0f, -182.0f, 0.0f, 182.0f, 364.0f};
    static constexpr float Y1 = -194.0f;
    static constexpr std::int32_t Count1 = 4;
    static constexpr float SymbolHeight1 = 130.0f;
    static constexpr float X2[5] = {-356.0f, -176.0f, 0.0f, 176.0f, 356.0f};
    static constexpr float Y2 = -205.0f;
    static constexpr std::int32_t Count2 = 5;
    static constexpr float SymbolHeight2 = 101.0f;
    // The label copies' name.
    static constexpr const char* LabelName = "IconNumberAuto";

    // ---- handed in by the scene
    const ProtoMessage::BroadcastMessage* Message = nullptr;
    std::shared_ptr<SlotData> CurSlotData;
    // The winner's machine object as its bundle loads it, without its controller: its templates and objects.
    engine::Transform* MachineObject = nullptr;
    engine::RectTransform* ReelsRect = nullptr;
    engine::GameObject* SlotMachineRect = nullptr;
    engine::Image* FrameBgIma = nullptr;
    engine::Image* FrameIma = nullptr;
    // A copy of the machine's cell template under a parent (null without one).
    std::function<engine::GameObject*(engine::Transform*)> MakeSymbol;
    // The machine's own pictures, which the cells show.
    const ISymbolSprites* Sprites = nullptr;
    // The bet of the win (params[3]).
    std::int64_t Bet = 0;

    // ---- the picture
    std::int32_t CurReelDataCount = 0;
    std::map<std::int32_t, SymbolList> CurReelSymbolResultDataListDic;
    std::map<std::int32_t, std::vector<std::int32_t>> CurReelSymbolResultMutiplierDataListDic;
    std::vector<engine::Vector2> CurSlotReelPosList;
    std::map<std::int32_t, CellList> CurReelSymbolResultListDic;
    float SymbolHeight = 0.0f;
    std::vector<float> Xs, Ys;
    std::vector<std::int32_t> Counts;
    engine::Vector3 SymbolScale{1.0f, 1.0f, 1.0f};
    // Symbols the dealing left out (more than the geometry's cells).
    std::size_t Undealt = 0;
    // What a machine's drawing adds beside the cells that the player reads (a panel's values), one line each.
    std::vector<std::string> Notes;
    // What a machine's drawing stands over a cell's place that the player reads (a lantern with its coins), by
    // (reel, position); Rows writes it after the cell.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> Over;

    // The pictures' own draws (a symbol the message leaves open, a cover of decoration): a source of their own,
    // never the game's.
    static engine::RandomSource& Draws();

    // ---- the steps
    // The win came in free spins: more than 5 params and params[4] "2".
    bool IsFreeSpin() const;
    // A number of the text with "," removed; `fallback` (logged) for anything else.
    static std::int64_t Number(std::string_view text, std::int64_t fallback = 0);
    // params[at] as a number; `fallback` when missing or unreadable.
    std::int64_t Param(std::size_t at, std::int64_t fallback = 0) const;
    // The definition's symbol of each id, in order (none for an id it lacks); `idOf` maps an id before the lookup.
    SymbolList Symbols(const std::vector<std::int32_t>& ids, const std::function<std::int32_t(std::int32_t)>& idOf = {}) const;
    // Symbols of the message's `elements`.
    SymbolList Symbols() const;
    void ReelLists();
    void Geometry();
    void GeometryByCount(std::size_t count);
    // Deals the symbols; for each, the reel it went to, or -1 when it was left out. Each reel's list is reversed
    // afterwards (and with it any not-empty multiplier list of CurReelSymbolResultMutiplierDataListDic).
    std::vector<std::int32_t> Deal(const SymbolList& symbols);
    void Origins();
    // ReelLists, Geometry (by the symbols' count when asked), Deal and Origins: the reels each symbol went to.
    std::vector<std::int32_t> Lay(const SymbolList& symbols, bool byCount);
    // A spin record for one cell: the free spin from the message, type 0, and the bet when asked.
    std::shared_ptr<SpinEventData> SpinRecord(bool withBet) const;

    struct CellSteps {
        // The spin record of each cell (default: a fresh one without bet).
        std::function<std::shared_ptr<SpinEventData>()> Record{};
        // Before the cell is bound (a face sprite); after it (labels, its icon's children).
        std::function<void(SymbolController&, std::int32_t reel, std::int32_t position)> BeforeInit{}, AfterInit{};
        // The cell's scale (default SymbolScale).
        std::function<engine::Vector3(std::int32_t reel, std::int32_t position)> Scale{};
        // No cell at this place: an empty entry stands in the reel's list.
        std::function<bool(std::int32_t reel, std::int32_t position)> Skip{};
        // The cover id the cell is bound with (default -1, none), and the reel index it is bound at (default its
        // own), for a machine whose cover rule draws covers by id.
        std::function<std::int32_t(std::int32_t reel, std::int32_t position)> Cover{};
        std::optional<std::int32_t> BindReel{};
    };
    void Cells(const CellSteps& steps);
    void Cells();
    // One cell of `symbol` at (x, y + pitch x position) of the reel, bound with `record` at `bindReel` (its own
    // reel when negative) with the cover id `coverId`; null without template.
    SymbolController* MakeCell(std::int32_t reel, std::int32_t position, const std::shared_ptr<SymbolData>& symbol,
                               const std::shared_ptr<SpinEventData>& record,
                               const std::function<void(SymbolController&)>& beforeInit = {},
                               std::int32_t bindReel = -1, std::int32_t coverId = -1);
    // Wilds, wild-scatters and scatters (unless `scatters` is false: wilds and wild-scatters only), and the
    // symbols `also` names, drawn over the others (lower positions last).
    void DrawOrder(const std::function<bool(const SymbolData&)>& also = {}, bool scatters = true);
    // The machine area moved to the anchored (x, y).
    void AreaAt(float x, float y);
    void Show();
    // Steps Symbols to Show of the common layout.
    void Common();

    // ---- what several machines' drawings share
    // The picture keeps the first five reels of the definition (a machine whose definition lists more reel entries
    // than it shows).
    void FiveReels();
    // Entry k of a board of five reels of `rows` rows counted row by row from the top-left: the cell of reel k mod 5
    // at position rows - 1 - k div 5; null for an entry past the board or a place without a cell.
    SymbolController* BoardCell(std::size_t k, std::int32_t rows = 3) const;
    // The message's `elements` with each id of 0 or less shown as a plain symbol drawn uniformly from 1 to
    // `lastPlain` (the message keeps its ids).
    SymbolList SymbolsOrPlain(std::int32_t lastPlain) const;
    // The message's `elements1`, one code per entry of `elements`, when it is exactly as long; empty otherwise.
    std::vector<std::int32_t> CellCodes() const;
    // The win's bet over the definition's base bet (the line count's where a line machine's base bet is 1), as the
    // machines count their bet multiplier; 0 without one.
    std::int64_t BetMultiplier() const;
    // The cells of `reel` from position 0 (empty for a reel without cells).
    const CellList& ReelCells(std::int32_t reel) const;
    // The id a cell shows (-1 for an empty place).
    static std::int32_t IdOf(const SymbolController* cell);
    // Copies `source` (a template object of the loaded machine) under `parent`, named `name`, scale 1, rotation 0,
    // at the local (x, y), drawn last; null without a source or a parent.
    static engine::GameObject* Overlay(const engine::GameObject* source, engine::Transform* parent,
                                       const std::string& name, const engine::Vector2& at);

    // The frame's decoration in front of the frame at the local `at`, named "Frame_Top": a copy of the loaded
    // machine's "Frame_Top_Freespin" in a free-spin win, else of its "Frame_Top" (a plain object without one).
    engine::GameObject* FrameTop(const engine::Vector2& at) const;

    // A copy of `labelTemplate` named LabelName on the cell's icon, its children cleared first when `clear`; its
    // number widget, or a fresh one where the template has none (null without a template: a fresh widget).
    IconNumberAuto* AddLabel(SymbolController& cell, const engine::GameObject* labelTemplate);

    // The cells of the picture as rows from the top, each cell as "<symbol name>" or "<symbol name> <label>",
    // in parentheses when the player does not see it (Seen), "-" for an empty place, followed by
    // " [<what stands over it>]" where Over names something.
    std::vector<std::vector<std::string>> Rows() const;
    // Whether the player sees the cell: its container shown and its icon not fully transparent (a tall symbol's
    // hidden part, a cell under a bigger picture are not), or a label on it.
    static bool Seen(const SymbolController& cell);
    // The text a cell's labels show ("500K", "MINI"), empty for none.
    static std::string LabelText(const SymbolController& cell);
};

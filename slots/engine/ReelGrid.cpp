/*
 * Sets up a grid of reels from its slot definition and moves symbol cells between two lists per
 * reel: the active cells, ordered bottom to top, and a pool of spare ones. BuildFromDefinition
 * comes first and resets the state, then FillReels creates and deals the cells. While reels move,
 * SymbolRemove sends cells that sank below the window back to the pool and SymbolAdd stacks a new
 * group on top. TakeReply decodes a spin reply into the result data. Result cells and the sticky
 * copies lying over them are kept apart, by reel and row, and ShownCell picks between them.
 */
#include "slots/engine/ReelGrid.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"

namespace {

using engine::Vector3;

}  // namespace

// The parent is set without keeping the world position, so scale and position are then given in
// the parent's own space.
void ReelGrid::Place(engine::Transform* t, engine::Transform* parent, float x, float y) {
    t->SetParent(parent, false);
    t->SetLocalScale(Vector3::one());
    t->SetLocalPosition(Vector3(x, y, 0.0f));
}

ReelGrid::ReelGrid() = default;
ReelGrid::~ReelGrid() = default;

// The grid has no routines of its own: its owner runs them, and without an owner the caller gets
// an empty handle.
engine::Coroutine ReelGrid::StartCoroutine(engine::Routine routine) {
    if (owner_ == nullptr) {
        AppUtilities::Debugger::Error("A reel grid without an owner starts no routine");
        return {};
    }
    return owner_->StartCoroutine(std::move(routine));
}

engine::Transform* ReelGrid::transform() const { return owner_ != nullptr ? owner_->transform() : nullptr; }

const std::string& ReelGrid::name() const {
    // The name is returned by reference, so the empty one has to outlive the call.
    static const std::string none;
    return owner_ != nullptr ? owner_->name() : none;
}

// Changes nothing without a definition. With one, an owner must be set, because the reel objects
// are looked up under its transform.
void ReelGrid::BuildFromDefinition() {
    if (!CurSlotData) return;
    const SlotData& def = *CurSlotData;
    CurReelDataList.clear();
    if (def.ReelsData && def.ReelsData->ReelData) {
        // Null entries are kept as well, so that a position in this list stays the reel's number.
        // RowCount and the positions below check for them.
        for (const auto& reel : *def.ReelsData->ReelData) CurReelDataList.push_back(reel);
    }
    CurReelDataCount = static_cast<std::int32_t>(CurReelDataList.size());

    WildSymbolData = def.SymbolDataGet_Type(SymbolData::kTypeWild);
    ScaterSymbolData = def.ScatterPaySymbol();
    WildScaterSymbolData = def.SymbolDataGet_Type(SymbolData::kTypeWildScatter);
    BigEffectSymbolData = def.SymbolDataGet_BigEffect();

    SpinResultDecoding::StoreStrips(def, CurReelDataCount, CurReelSymbolDataListDic, CurReelSymbolDataListDic_FreeSpin);

    CurReelSymbolResultDataListDic.clear();
    CurReelSymbolResultDataExtraDic.clear();
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        // Indexing creates an empty entry for each reel.
        CurReelSymbolResultDataListDic[r];
        CurReelSymbolResultDataExtraDic[r];
    }
    CurLineRewardDataDic.Clear();
    CurLineRewardGroupKeyListDic.Clear();
    // TakeReply adds to the scatter count and list rather than replacing them, so they have to
    // start empty here.
    RewardScaterDataCount = 0;
    RewardScaterData = nullptr;
    RewardScaterDataList.clear();

    const bool sticky = def.RewardsData && def.RewardsData->Sticky;
    if (engine::Transform* reels = transform()->Find("Reels")) {
        // Without a "Reels" child this keeps the value it had; while that is null, NewCell puts
        // cells directly under the grid's transform.
        CurSlotReels = reels->gameObject()->GetComponent<SlotReelsController>();
    }
    if (sticky) {
        if (engine::Transform* reels = transform()->Find("ReelsSticky"))
            CurSlotStickyReels = reels->gameObject()->GetComponent<SlotReelsController>();
    }

    CurSlotReelPosList.clear();
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const auto& reel = CurReelDataList[static_cast<std::size_t>(r)];
        CurSlotReelPosList[r] = reel ? engine::Vector2(reel->X, reel->Y) : engine::Vector2(0.0f, 0.0f);
    }

    IsScaterBreak = false;
    ScaterBreakReelIndex = 0;
    IsScaterNotEnough = false;
    ScaterReelIndex = -1;
    ScaterCount = 0;

    // This table holds pointers to the lists inside the two maps cleared next, so it has to go
    // first. While it is empty, ActiveCells and SpareCells read the maps instead.
    reelCells_.lists.clear();
    CurReelSymbolListDic_Free.clear();
    CurReelSymbolListDic.clear();
    CurReelSymbolResultListDic.clear();
    CurReelSymbolResultScaterListDic.clear();
    const bool gift = def.GiftSymbolsData && def.GiftSymbolsData->Gift;
    // Whether these two optionals hold a value tells the other methods if the machine has sticky
    // or gift cells at all; StickyCopyAt, HeldCopy and DropHeldCopy return early without one.
    CurReelSymbolResultStickyListDic.reset();
    CurReelSymbolResultGiftSymbolListDic.reset();
    if (sticky) CurReelSymbolResultStickyListDic.emplace();
    if (gift) CurReelSymbolResultGiftSymbolListDic.emplace();
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
        const auto rows = static_cast<std::size_t>(std::max(0, RowCount(r)));
        // The result list starts without rows, so ResultCell gives null until it is filled. The
        // lists below get one empty slot per row at once, since their slots are filled by row
        // number.
        CurReelSymbolResultListDic[r];
        CurReelSymbolResultScaterListDic[r] = CellList(rows);
        if (sticky) (*CurReelSymbolResultStickyListDic)[r] = CellList(rows);
        if (gift) (*CurReelSymbolResultGiftSymbolListDic)[r] = CellList(rows);
    }
}

// Needs a definition, which the decoding dereferences. The reply is decoded into a local value
// first and then moved into the grid reel by reel.
ReelGrid::ReplyTaken ReelGrid::TakeReply(const ProtoMessage::SpinResp& reply) {
    SpinResultDecoding::Decoded decoded;
    DecodeSpinReply(reply, decoded);
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        CurReelSymbolResultDataListDic[r] = std::move(decoded.Result[static_cast<std::size_t>(r)]);
        CurReelSymbolResultDataExtraDic[r] = std::move(decoded.Extra[static_cast<std::size_t>(r)]);
    }
    // Scatters add up over replies until they are cleared: 3 in one reply and 2 in the next give
    // 5. The line rewards and big-effect symbols below are replaced instead.
    RewardScaterDataCount += decoded.Scatters.Count;
    RewardScaterDataList.insert(RewardScaterDataList.end(), decoded.Scatters.Symbols.begin(),
                                decoded.Scatters.Symbols.end());
    CurLineRewardDataDic = std::move(decoded.Records);
    CurLineRewardGroupKeyListDic = std::move(decoded.Groups);
    bigEffectSymbolList = std::move(decoded.BigEffectSymbols);
    return {.ScatterTrigger = decoded.IsScatterTrigger,
            .LineBig = decoded.IsLineBig,
            .Stops = std::move(decoded.LastResultindex)};
}

void ReelGrid::SitAt(MachineSession& seat) {
    if (ownsSeat_) {
        AppUtilities::Debugger::Warn("Machine {0} has a seat of its own and stays at it", name());
        return;
    }
    // Kept as a plain pointer, so the seat has to live as long as the grid uses it.
    seat_ = &seat;
}

// Once FillReels has run, a reel is found by index without a map search. A negative index becomes
// a huge unsigned value and so falls through to the map, which adds an empty list for an unknown
// reel; callers check IsReel first.
ReelGrid::CellList& ReelGrid::ActiveCells(std::int32_t reelIndex) {
    const auto at = static_cast<std::size_t>(reelIndex);
    return at < reelCells_.lists.size() ? *reelCells_.lists[at].first : CurReelSymbolListDic[reelIndex];
}

ReelGrid::CellList& ReelGrid::SpareCells(std::int32_t reelIndex) {
    const auto at = static_cast<std::size_t>(reelIndex);
    return at < reelCells_.lists.size() ? *reelCells_.lists[at].second : CurReelSymbolListDic_Free[reelIndex];
}

// An index that is no reel and a reel without data both count as 0 rows.
std::int32_t ReelGrid::RowCount(std::int32_t reelIndex) const {
    if (!IsReel(reelIndex)) return 0;
    const auto& reel = CurReelDataList[static_cast<std::size_t>(reelIndex)];
    return reel ? reel->Count : 0;
}

std::vector<std::int32_t> ReelGrid::RowCounts() const {
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) rows.push_back(RowCount(r));
    return rows;
}

float ReelGrid::SymbolHeight() const {
    return CurSlotData && CurSlotData->ReelsData ? CurSlotData->ReelsData->SymbolHeight : 0.0f;
}

bool ReelGrid::InFreeOrReSpin() const {
    return SpinEventDataN && (SpinEventDataN->IsFreeSpin || SpinEventDataN->IsReSpin);
}

bool ReelGrid::IsTurbo() const {
    const auto user = UserModel::Instance();
    return user && user->IsTurbo;
}

const ReelGrid::SymbolList* ReelGrid::StripInUse(std::int32_t reelIndex) const {
    bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    // The free-spin strips count only when every reel has one. With five reels and strips for
    // reels 0 to 3, the check fails at reel 4 and all five stay on the normal strips, so the two
    // sets are not mixed.
    for (std::int32_t r = 0; free && r < CurReelDataCount; ++r) free = CurReelSymbolDataListDic_FreeSpin.count(r) > 0;
    const SymbolDic& strips = free ? CurReelSymbolDataListDic_FreeSpin : CurReelSymbolDataListDic;
    const auto found = strips.find(reelIndex);
    // Null when the reel has no strip in the chosen set. The pointer leads into the grid's own map
    // and is good until the strips are stored again.
    return found == strips.end() ? nullptr : &found->second;
}

float ReelGrid::Tuned(float normal, float turbo, float freeOrReSpin) const {
    // A free spin or re-spin goes before turbo: a turbo player in a free spin gets `freeOrReSpin`.
    return InFreeOrReSpin() ? freeOrReSpin : IsTurbo() ? turbo : normal;
}

float ReelGrid::CellY(const SymbolController* cell) const {
    // Through the object, whose transform is read in line: a moving reel asks this of its cells every frame.
    return cell != nullptr ? cell->gameObject()->transform()->localPosition().y : 0.0f;
}

void ReelGrid::FillReels() {
    // Each cell created or dealt becomes the first child of its parent. Going from the last reel
    // down to 0 therefore leaves the cells of reel 0 before those of the other reels.
    for (std::int32_t r = CurReelDataCount - 1; r >= 0; --r) {
        CurReelSymbolListDic_Free[r].clear();
        CurReelSymbolListDic[r].clear();
        SymbolCreate(r);
        // Forced, because the first group is dealt whatever the reel's size, and marked as initial
        // so that it starts at the stops kept from last time, if they fit.
        SymbolAdd(r, true, 1.0f, true);
    }
    // The pointers are taken after all reels are filled. The table is appended to, so it relies on
    // BuildFromDefinition having emptied it.
    for (std::int32_t r = 0; r < CurReelDataCount; ++r)
        reelCells_.lists.emplace_back(&CurReelSymbolListDic[r], &CurReelSymbolListDic_Free[r]);
}

void ReelGrid::SymbolCreate(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    const std::int32_t count = CurSlotData && CurSlotData->Config ? CurSlotData->Config->ReelSymbolCount : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        SymbolController* cell = NewCell(reelIndex);
        // One failure ends the loop, as the next cell would come from the same bundle.
        if (cell == nullptr) return;
        CurReelSymbolListDic_Free[reelIndex].push_back(cell);
    }
}

// Makes a cell that is not yet in any list; the caller puts it in the pool.
SymbolController* ReelGrid::NewCell(std::int32_t reelIndex) {
    engine::Transform* area = CurSlotReels ? CurSlotReels->transform() : transform();
    SymbolController* cell = InstantiateCell(area);
    if (cell == nullptr) {
        AppUtilities::Debugger::Error("Machine {0} has no symbol cell template", name());
        return nullptr;
    }
    engine::GameObject* object = cell->gameObject();
    object->SetName("Symbol");
    const engine::Vector2 pos = CurSlotReelPosList[reelIndex];
    // A waiting place, shifted down from the reel by ReelSymbolMaxYSet. DealGroup sets the real
    // position when the cell is used.
    Place(object->transform(), area, pos.x, pos.y - ReelSymbolMaxYSet);
    object->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 0.0f));
    object->transform()->SetAsFirstSibling();
    return cell;
}

SymbolController* ReelGrid::InstantiateCell(engine::Transform* parent) {
    engine::GameObject* object = ServiceSlot<ISlotMachineBundle>::Get().InstantiateSymbol(parent);
    // Null both when the bundle gives no object and when the object carries no symbol cell.
    SymbolController* cell = object != nullptr ? object->GetComponent<SymbolController>() : nullptr;
    if (cell != nullptr) {
        // Each cell made here, sticky copies included, gets the machine's traits and the grid's
        // shared counts before its first Intial.
        cell->Traits = Traits();
        cell->SymbolCounts = symbolCounts_;
    }
    return cell;
}

std::shared_ptr<const slotdef::MachineTraits> ReelGrid::Traits() const {
    return slotdef::MachineTraits::Of(CurSlotData != nullptr ? CurSlotData->Version : 0);
}

// The cell stays at the front of the pool: a second call returns the same one unless the caller
// has taken it out.
SymbolController* ReelGrid::SymbolGetFree(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return nullptr;
    return FreeCell(reelIndex, SpareCells(reelIndex));
}

// Destroyed cells are dropped first, since a handle to one compares equal to null. An empty pool
// grows by one cell, so null comes back only when no cell can be made. The returned cell is the
// pool's first entry, which DealGroup relies on.
SymbolController* ReelGrid::FreeCell(std::int32_t reelIndex, CellList& pool) {
    std::erase_if(pool, [](const engine::Ref<SymbolController>& cell) { return cell == nullptr; });
    if (pool.empty()) {
        SymbolController* cell = NewCell(reelIndex);
        if (cell == nullptr) return nullptr;
        pool.push_back(cell);
    }
    return pool.front().get();
}

void ReelGrid::SymbolAdd() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) SymbolAdd(r, false, 1.0f, false);
}

// Deals one whole group per call, so a reel can end above ReelSymbolCount: with a limit of 10,
// groups of 4 and 9 active cells, it ends at 13. At 10 nothing is dealt unless `force` is set.
void ReelGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) {
    if (!IsReel(reelIndex) || !CurSlotData || !CurSlotData->Config) return;
    CellList& active = ActiveCells(reelIndex);
    // Most frames a reel is full: that answer comes before the dealing's set-up.
    if (!force && static_cast<std::int32_t>(active.size()) >= CurSlotData->Config->ReelSymbolCount) return;
    DealGroup(reelIndex, active, intialAlpha, isSlotMachineIntial);
}

// Reads the definition's Config without a check; SymbolAdd has made sure of it. A reel whose strip
// is missing or empty gets no cells.
void ReelGrid::DealGroup(std::int32_t reelIndex, CellList& active, float intialAlpha,
                                      bool isSlotMachineIntial) {
    const SymbolList* strip = StripInUse(reelIndex);
    if (strip == nullptr || strip->empty()) return;
    const auto length = static_cast<std::int32_t>(strip->size());

    std::int32_t position = isSlotMachineIntial ? LastResultPosition(reelIndex, length) : -1;
    // Without a usable kept stop the group starts at a random place on the strip.
    if (position < 0) position = engine::Random::Range(0, length);

    const engine::Vector2 pos = CurSlotReelPosList[reelIndex];
    // Read once, so that all cells of the group share one cover setting.
    const CellCover cover = CoverOfCells();
    CellList& pool = SpareCells(reelIndex);
    const float height = SymbolHeight();
    for (std::int32_t i = 0; i < CurSlotData->Config->GroupSymbolCount; ++i) {
        // Objects are destroyed in the frame's destroy stage, never during its updates: once the first cell's look
        // has dropped the pool's destroyed cells, the pool holds no other for the rest of the group.
        SymbolController* cell = i == 0 || pool.empty() ? FreeCell(reelIndex, pool) : pool.front().get();
        if (cell == nullptr) return;
        cell->Intial(
            DrawnSymbol(DealtSymbol(reelIndex, (*strip)[static_cast<std::size_t>(position)], isSlotMachineIntial)),
            nullptr, SpinEventDataN, false, reelIndex, cover.Shown, cover.Ids, -1);
        cell->SetSymbolIconAlpha(intialAlpha);
        // The last active cell is the topmost, and the new one goes one symbol height above it. An
        // empty reel at y 0 with a height of 100 gets cells at 0, 100 and 200. Measuring from the
        // cell rather than from the reel keeps the spacing while the reel moves.
        SymbolController* top = active.empty() ? nullptr : active.back().get();
        if (top == nullptr) {
            cell->transform()->SetLocalPosition(Vector3(pos.x, pos.y, 0.0f));
        } else {
            const Vector3 at = top->transform()->localPosition();
            cell->transform()->SetLocalPosition(Vector3(at.x, at.y + height, at.z));
        }
        // The pool's first entry is this cell: its handle moves over rather than a new one taken.
        if (pool.front().get() == cell) {
            active.push_back(std::move(pool.front()));
            pool.erase(pool.begin());
        } else {
            pool.erase(pool.begin());
            active.push_back(cell);
        }
        cell->transform()->SetAsFirstSibling();
        // The strip is a ring: on one of 30 symbols, a group of 4 that starts at 28 takes 28, 29,
        // 0 and 1.
        position = position + 1 >= length ? 0 : position + 1;
    }
}

// Gives -1 when no kept stop can be used, and the caller then picks a random one.
std::int32_t ReelGrid::LastResultPosition(std::int32_t reelIndex, std::int32_t length) const {
    // Held in a local because `kept` may point into this record. ReopenStops, when set, goes
    // before the record.
    const auto record = Session().Record();
    const std::optional<std::vector<std::int32_t>>* kept =
        ReopenStops ? &ReopenStops : record ? &record->LastResultindex : nullptr;
    if (!IsReel(reelIndex) || kept == nullptr || !*kept) return -1;
    const auto& last = **kept;
    // Stops for another number of reels are refused as a whole: three stops on a machine with five
    // reels leave each reel at -1.
    if (static_cast<std::int32_t>(last.size()) != CurReelDataCount) return -1;
    const std::int32_t stored = last[static_cast<std::size_t>(reelIndex)];
    // A stop can lie beyond the end of the strip now in use, which may be another one than it was
    // stored for.
    return stored >= 0 && stored < length ? stored : -1;
}

void ReelGrid::SymbolRemove() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) SymbolRemove(r);
}

// Cells are kept until they are more than two rows below the reel position.
void ReelGrid::SymbolRemove(std::int32_t reelIndex) { SymbolRemoveBelow(reelIndex, 2.0f); }

// Counts the cells below the limit from the bottom up. With the reel at y 0, a height of 100 and 2
// rows, the limit is -200: a cell at -250 goes, one at exactly -200 stays.
void ReelGrid::SymbolRemoveBelow(std::int32_t reelIndex, float rowsBelow) {
    if (!IsReel(reelIndex)) return;
    CellList& active = ActiveCells(reelIndex);
    const engine::Vector2 pos = CurSlotReelPosList[reelIndex];
    const float bottom = pos.y - rowsBelow * SymbolHeight();
    std::int32_t count = 0;
    for (const auto& cell : active) {
        const SymbolController* shown = cell.get();
        // The list runs upwards, so the first cell that is high enough ends the search. An empty
        // handle ends it too, so RetireBottom can dereference the cells it was told to take.
        if (shown == nullptr || CellY(shown) >= bottom) break;
        ++count;
    }
    // Written even when it is 0, so the member always describes the latest call; RetireBottom
    // reads its count from here.
    symbolRemoveCount = count;
    if (count != 0) RetireBottom(reelIndex, active, pos.x);
}

void ReelGrid::RetireBottom(std::int32_t reelIndex, CellList& active, float x) {
    // The cells below go back to the pool in their order, moved over in one step rather than one shift a cell.
    const auto below = active.begin() + symbolRemoveCount;
    for (auto cell = active.begin(); cell != below; ++cell) {
        (*cell)->transform()->SetLocalPosition(Vector3(x, ReelSymbolMaxYSet, 0.0f));
        (*cell)->SetContainerActive(false);
    }
    CellList& pool = SpareCells(reelIndex);
    // The handles are moved into the pool before the emptied entries are erased from the active
    // list.
    pool.insert(pool.end(), std::make_move_iterator(active.begin()), std::make_move_iterator(below));
    active.erase(active.begin(), below);
}

// One entry per reel in reel order, null for a reel without a strip, so that positions match
// RowCounts.
std::vector<const ReelGrid::SymbolList*> ReelGrid::StripsInUse() const {
    std::vector<const SymbolList*> strips;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) strips.push_back(StripInUse(r));
    return strips;
}

// DealGroup passes each dealt symbol through here before a cell gets it; this version changes
// nothing.
std::shared_ptr<SymbolData> ReelGrid::DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const {
    return symbol;
}

// Reads the maps with find, so that asking changes nothing. The list can be shorter than the
// reel's row count when cells are missing.
ReelGrid::SymbolList ReelGrid::WindowSymbols(std::int32_t reelIndex) const {
    SymbolList shown;
    const auto active = CurReelSymbolListDic.find(reelIndex);
    const auto position = CurSlotReelPosList.find(reelIndex);
    if (active == CurReelSymbolListDic.end() || position == CurSlotReelPosList.end()) return shown;
    // The cells at rest from the reel's bottom row up: the first ones at or above the reel position.
    const float reelY = position->second.y - SymbolHeight() * 0.5f;
    const auto rows = static_cast<std::size_t>(std::max(0, RowCount(reelIndex)));
    for (const auto& cell : active->second) {
        if (shown.size() >= rows) break;
        if (cell != nullptr && CellY(cell.get()) >= reelY) shown.push_back(cell->CurSymbolData);
    }
    return shown;
}

// ---------------------------------------------------------------- result cells and their copies, the decoding

float ReelGrid::LandingOffset(std::int32_t reelIndex) const {
    // LandingRows may be shorter than the number of reels; a reel without an entry lands without
    // an offset. An entry of 2 with a height of 100 gives 200.
    if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= LandingRows.size()) return 0.0f;
    return static_cast<float>(LandingRows[static_cast<std::size_t>(reelIndex)]) * SymbolHeight();
}

bool ReelGrid::IsGiftCell(std::int32_t reelIndex, const SymbolData& symbol) const {
    const auto& gift = CurSlotData ? CurSlotData->GiftSymbolsData : nullptr;
    // The ids stand between dots, and the search includes both: in ".7.12." symbol 12 is found,
    // but symbol 1 is not.
    if (!gift || gift->Id.find("." + std::to_string(symbol.Id) + ".") == std::string::npos) return false;
    // GiftCellsOnEveryReel skips both the Gift flag and the list of reels, but not the id check
    // above.
    return GiftCellsOnEveryReel ||
           (gift->Gift && gift->NeedInReel.find(std::to_string(reelIndex)) != std::string::npos);
}

// Returns the sticky copy at this place and makes it on first use. An existing copy is returned as
// it is, and `position` is then ignored. Null on a machine without sticky cells, outside the
// reel's rows, or when the container or the cell cannot be made.
SymbolController* ReelGrid::StickyCopyAt(std::int32_t reelIndex, std::int64_t row,
                                                      const engine::Vector3& position) {
    if (!CurReelSymbolResultStickyListDic || !IsReel(reelIndex)) return nullptr;
    auto& slots = (*CurReelSymbolResultStickyListDic)[reelIndex];
    if (row < 0 || row >= static_cast<std::int64_t>(slots.size())) return nullptr;
    auto* slot = &slots[static_cast<std::size_t>(row)];
    if (*slot != nullptr) return slot->get();
    // The container is cloned from its template when the first copy needs it, and later copies on
    // all reels share it.
    if (!CurSlotStickyReelsContainer && CurSlotStickyReelsContainerSet && CurSlotStickyReels) {
        engine::GameObject* made = engine::GameObject::Instantiate(CurSlotStickyReelsContainerSet->gameObject(),
                                                                   CurSlotStickyReels->transform());
        CurSlotStickyReelsContainer = made != nullptr ? made->GetComponent<engine::RectTransform>() : nullptr;
    }
    if (!CurSlotStickyReelsContainer) return nullptr;
    SymbolController* copy = InstantiateCell(CurSlotStickyReelsContainer->transform());
    if (copy == nullptr) return nullptr;
    // A world position, because the copy hangs under the sticky container, not under the parent of
    // the cell it covers.
    copy->transform()->SetPosition(position);
    *slot = copy;
    // The copy is set up as the wild symbol, whatever symbol landed there.
    copy->Intial(WildSymbolData, WildSymbolData, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    copy->IsSticky = true;
    return copy;
}

void ReelGrid::CellLandingEffectStart(SymbolController& cell, const SymbolData& symbol) {
    cell.SpecialGetEffectStart(symbol.EffectGetKeep, false, 0.1f, "111", -1);
}

void ReelGrid::CellStickySet(SymbolController& cell) { cell.StickySet(0.0f); }

void ReelGrid::CellStickyEffectStart(SymbolController& copy, const SymbolData& landed) {
    // The effect is taken from the landed symbol, as a copy made by StickyCopyAt carries the
    // wild's data.
    copy.StickyEffectStart(landed.Effect, StickyEffectPlayIndex, StickyEffectPlayTime, false, 0.0f, false);
}

void ReelGrid::CellStickyReset(SymbolController& cell) { cell.StickyReset(); }

SymbolController* ReelGrid::ResultCell(std::int32_t reel, std::int32_t row) const {
    const auto found = CurReelSymbolResultListDic.find(reel);
    if (found == CurReelSymbolResultListDic.end() || row < 0 || static_cast<std::size_t>(row) >= found->second.size())
        return nullptr;
    return found->second[static_cast<std::size_t>(row)].get();
}

// The grid's result data owns the symbol. TakeReply replaces these lists, so the pointer should
// not be kept across replies.
const SymbolData* ReelGrid::ResultSymbol(std::int32_t reel, std::int32_t row) const {
    const auto found = CurReelSymbolResultDataListDic.find(reel);
    if (found == CurReelSymbolResultDataListDic.end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size())
        return nullptr;
    return found->second[static_cast<std::size_t>(row)].get();
}

// Looks without making anything, unlike StickyCopyAt: null means that no copy is held there.
SymbolController* ReelGrid::HeldCopy(std::int32_t reel, std::int32_t row) const {
    if (!CurReelSymbolResultStickyListDic) return nullptr;
    const auto found = CurReelSymbolResultStickyListDic->find(reel);
    if (found == CurReelSymbolResultStickyListDic->end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size())
        return nullptr;
    return found->second[static_cast<std::size_t>(row)].get();
}

void ReelGrid::DropHeldCopy(std::int32_t reel, std::int32_t row) {
    if (!CurReelSymbolResultStickyListDic) return;
    auto& slots = (*CurReelSymbolResultStickyListDic)[reel];
    if (row < 0 || static_cast<std::size_t>(row) >= slots.size()) return;
    auto& slot = slots[static_cast<std::size_t>(row)];
    if (slot != nullptr) {
        // Destroying takes effect later in the frame, so the copy is switched off first to
        // disappear at once.
        slot->gameObject()->SetActive(false);
        engine::Object::Destroy(slot->gameObject());
    }
    // An empty slot lets StickyCopyAt make a new copy here later.
    slot = nullptr;
    // The result cell beneath is reset even when the slot held no copy.
    if (SymbolController* covered = ResultCell(reel, row)) covered->StickyReset();
}

// Symbols are compared by id, not by pointer, so another object with the same id counts too. A
// null symbol weighs 0.
std::int32_t ReelGrid::ScatterWatchWeight(const SymbolData* landed) const {
    const auto same = [landed](const std::shared_ptr<SymbolData>& watched) {
        return landed != nullptr && watched && watched->Id == landed->Id;
    };
    return same(ScaterSymbolData) || same(WildScaterSymbolData) ? 1 : 0;
}

void ReelGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) {
    // The strips follow the free-spin flag in SpinEventDataN, so that must already describe this
    // spin; otherwise the stops are read against the wrong strips.
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded);
}

// The cell seen at this place: a sticky copy hides the result cell, so it is preferred when there
// is one. Null when the row has neither.
SymbolController* ReelGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    if (CurReelSymbolResultStickyListDic && CurSlotData && CurSlotData->RewardsData &&
        CurSlotData->RewardsData->Sticky) {
        auto& sticky = (*CurReelSymbolResultStickyListDic)[reelIndex];
        if (row >= 0 && static_cast<std::size_t>(row) < sticky.size() && sticky[static_cast<std::size_t>(row)])
            return sticky[static_cast<std::size_t>(row)].get();
    }
    auto& result = CurReelSymbolResultListDic[reelIndex];
    if (row < 0 || static_cast<std::size_t>(row) >= result.size()) return nullptr;
    return result[static_cast<std::size_t>(row)].get();
}

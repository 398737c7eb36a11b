/*
 * Runs one grid of the machine, and IsBoard() decides which: the ways grid with its gold covers,
 * intrusion and wild multipliers, or the chip board of the re-spins. The OwnGrid overrides handle
 * strips, dealt results and reply decoding, and keep what they find in the machine object.
 * SpinStarts clears the state of a spin, DecodeSpinReply and SpinStop fill it, and StopFrame may
 * then hold the finished spin back for the multiplier reveal or the chip collection, with
 * settling_ set until that ends. On the board loop_ knows which chips are held, layer_ shows them
 * as copies above the reels, and tally_ and run_ carry the collection. OpenBoard has to come
 * before the board's first spin, because StopFrame lands chips only while loop_ is open.
 */
#include "machines/multi_grid/SlotMachineController_Dazezuvivud_S.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/hold/HoldChipLanding.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/PanelShow.h"
#include "machines/kit/registry/ReelNames.h"
#include "platform/animator/Animator.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/multi_grid/Rules_Dazezuvivud.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {
using Shared = slotdef::Rules_Dazezuvivud;
using Cell = HoldCollection::Cell;
constexpr const char* LabelName = "IconNumberAuto";
// How far a wild cell grows while its multiplier is revealed.
constexpr float RevealScale = 1.15f;

using PanelShow::ShowAnimated;
using PanelShow::ShowRect;

// A null symbol counts as not wild, so callers can pass the symbol of a cell that has none.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

bool Lists(const std::vector<std::int32_t>& reels, std::int32_t reel) {
    return std::find(reels.begin(), reels.end(), reel) != reels.end();
}

}  // namespace

// Static because the registry entry needs the same band for the replay picture, without a grid.
// The jackpot chips stand in tier order, mini first; the grand has no chip here and shows up as
// the collection's pop-up.
HoldChipTable::Layout SlotMachineController_Dazezuvivud_S::ChipBand() {
    HoldChipTable::Layout band;
    band.FirstChip = Shared::FirstChip;
    band.LastChip = Shared::LastChip;
    band.JackpotChips = {Shared::MiniChip, Shared::MinorChip, Shared::MajorChip};
    return band;
}

// The base is constructed before the members below it, so OwnGrid receives a reference to an
// object whose chips_, loop_ and layer_ do not exist yet and must not use them in its constructor.
// layer_ decides which cells are held, while the two callbacks make and drop the cell objects in
// this grid.
SlotMachineController_Dazezuvivud_S::SlotMachineController_Dazezuvivud_S()
    : MultiGridGrid(std::make_unique<OwnGrid>(*this)),
      chips_(ChipBand()),
      loop_({.ReSpins = Shared::ReSpins, .Reels = Shared::Reels, .Rows = Shared::Rows}),
      layer_(Shared::Reels, Shared::Rows,
             {.Make = [this](const Cell& cell, bool landed) { MakeCopy(cell, landed); },
              .Drop = [this](const Cell& cell) { Grid().DropHeldCopy(cell.Reel, cell.Row); }}) {}

std::int64_t SlotMachineController_Dazezuvivud_S::WildProduct() const { return Shared::Product(multipliers_); }

// The chip table is built before the base builds the reels, since labelling and drawing cells read
// it. The saved strips are dropped as well: Intrude would otherwise put the strips of the previous
// build back.
void SlotMachineController_Dazezuvivud_S::Build() {
    if (!Grid().CurSlotData) return;
    chips_.Build(*Grid().CurSlotData);
    wholeStrips_.reset();
    intruded_.clear();
    MultiGridGrid::Build();
    // Starts an empty table of held copies with one empty slot per visible row, so a reel of three
    // rows gets three. MakeCopy fills these slots and refuses a row outside them.
    Grid().CurReelSymbolResultStickyListDic.emplace();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        (*Grid().CurReelSymbolResultStickyListDic)[r] =
            CellList(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))));
        CellList& result = Grid().CurReelSymbolResultListDic[r];
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        // Until the first spin a reel's result cells are its first cells, so that a resumed series can cover them.
        if (result.empty())
            result.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                             static_cast<std::size_t>(std::max(0, Grid().RowCount(r))),
                                                             cells.size())));
    }
    // Made once and kept over later builds. The held chip copies and the wilds over a whole reel
    // are its children.
    if (stickyParent_ == nullptr) stickyParent_ = engine::GameObject::Create("ReelsSticky", gameObject())->transform();
}

// The layer and the big wilds go first, while the grid is still there: dropping a held copy runs
// through the layer's callback into Grid().
void SlotMachineController_Dazezuvivud_S::OnDestroy() {
    layer_.Clear();
    ClearWholeReelWilds();
    MultiGridGrid::OnDestroy();
}

const ReelGrid::SymbolList* SlotMachineController_Dazezuvivud_S::OwnGrid::StripInUse(std::int32_t reelIndex) const {
    // The ways grid turns the normal strips in free spins too; the board its own (the free-spin strips).
    const SymbolDic& strips = Machine().IsBoard() && CurReelSymbolDataListDic_FreeSpin.count(reelIndex) > 0
                                  ? CurReelSymbolDataListDic_FreeSpin
                                  : CurReelSymbolDataListDic;
    // The pointer leads into the dictionary itself, so it must not be kept across Intrude, which
    // assigns the dictionary anew. A reel without a strip gives null; a board reel without a
    // free-spin strip has already fallen back to its normal one.
    const auto found = strips.find(reelIndex);
    return found == strips.end() ? nullptr : &found->second;
}

// The strips carry one general chip face; here it is swapped for a chip drawn from the table, so
// that the scrolling cells show different chips. Other symbols pass unchanged, and so does the
// face itself when nothing can be drawn.
std::shared_ptr<SymbolData> SlotMachineController_Dazezuvivud_S::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    if (!symbol || symbol->Id != Shared::ChipFace || !CurSlotData) return symbol;
    const auto chip = Machine().chips_.FeedDraw(false);
    if (!chip) return symbol;
    const auto drawn = CurSlotData->SymbolDataGet_Id(chip->Id);
    return drawn ? drawn : symbol;
}

// The bet of the spin goes before the grid's present bet. If a spin was made at 1000 and Bet now
// says 2000, its chips are still labelled for 1000; Bet counts while there is no spin or its bet
// is 0.
std::int64_t SlotMachineController_Dazezuvivud_S::LabelBet() const {
    if (SpinEventDataN && SpinEventDataN->Bet > 0) return SpinEventDataN->Bet;
    return Bet;
}

void SlotMachineController_Dazezuvivud_S::Label(SymbolController& cell) const {
    chips_.LabelCell(cell, LabelBet(), Shared::ChipFace, LabelName);
}

// The size before the base call marks where the new cells begin: those from that index on are
// labelled and get or lose a cover. An index that is no reel still reaches the base but touches no
// list here.
void SlotMachineController_Dazezuvivud_S::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                             bool isSlotMachineIntial) {
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    // One gold draw for the cells this call added, by the reel's chance of the base game or the free spins.
    bool gold = false;
    // The first deal of the machine, the board and a grid without gold chances draw nothing.
    // Otherwise one random value decides for the whole batch: with a chance of 0.05 about one call
    // in twenty turns its cells gold. A reel beyond the end of the list stays plain.
    if (!Machine().IsBoard() && !isSlotMachineIntial && Machine().Gold && before < cells.size()) {
        const auto& chances =
            SpinEventDataN && SpinEventDataN->IsFreeSpin ? Machine().Gold->Free : Machine().Gold->Base;
        const auto reel = static_cast<std::size_t>(reelIndex);
        gold = reel < chances.size() && chances[reel] > engine::Random::Value();
    }
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i] == nullptr) continue;
        Machine().Label(*cells[i]);
        if (gold) {
            Machine().Cover(*cells[i]);
        } else {
            // A cell that comes in plain may still have an entry in covers_ from earlier use, as
            // the map goes by the cell's address; without this it would scroll in gold.
            Machine().Uncover(cells[i].get());
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Gold and the intrusion

void SlotMachineController_Dazezuvivud_S::Cover(SymbolController& cell) {
    // The lookup inserts an empty entry for a new cell, and the reference fills it further down. A
    // cell that already has a cover returns at once without being moved; bringing covers to their
    // cells' places is the work of CoversFollow.
    engine::GameObject*& cover = covers_[&cell];
    if (cover != nullptr) return;
    if (coverLayer_ == nullptr) {
        coverLayer_ = engine::GameObject::Create("GoldCovers", gameObject());
    }
    // Hidden covers are taken again before a new one is made, so their number stays at the largest
    // count that was needed at one time.
    if (!freeCovers_.empty()) {
        cover = freeCovers_.back();
        freeCovers_.pop_back();
    } else {
        cover = engine::GameObject::Create("GoldCover", coverLayer_);
        auto picture = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(GoldSprite);
        // A missing picture is reported once per grid, not for each cover.
        if (!picture && !coverPictureMissing_) {
            coverPictureMissing_ = true;
            AppUtilities::Debugger::Error("Dazezuvivud: the bundle has no gold cover picture \"{0}\"; covers show none",
                                          GoldSprite);
        }
        cover->AddComponent<engine::Image>()->sprite = std::move(picture);
    }
    cover->SetActive(true);
    cover->transform()->SetPosition(cell.transform()->position());
}

// The pointer serves as a key and is not followed, so a cell that no longer exists can be passed.
// Without a cover nothing happens; otherwise the cover is hidden and kept for Cover to use again.
void SlotMachineController_Dazezuvivud_S::Uncover(const SymbolController* cell) {
    const auto found = covers_.find(cell);
    if (found == covers_.end()) return;
    found->second->SetActive(false);
    freeCovers_.push_back(found->second);
    covers_.erase(found);
}

void SlotMachineController_Dazezuvivud_S::CoversFollow() {
    // A cover follows its cell while the cell shows on its reel; one whose cell has scrolled out goes.
    std::vector<const SymbolController*> gone;
    // The cell is looked up in the reels' lists before its position is read, so a pointer to a
    // cell that has left the reels is compared but not followed.
    for (const auto& [cell, cover] : covers_) {
        bool shown = false;
        for (const auto& [reel, cells] : Grid().CurReelSymbolListDic) {
            shown = shown || std::any_of(cells.begin(), cells.end(),
                                         [cell = cell](const auto& listed) { return listed.get() == cell; });
        }
        if (shown) {
            cover->transform()->SetPosition(cell->transform()->position());
        } else {
            gone.push_back(cell);
        }
    }
    // Uncover erases from covers_, which would break the loop above if it were called there; hence
    // the separate list.
    for (const SymbolController* cell : gone) Uncover(cell);
}

// The base moves the reels first; covers placed before that would trail their cells by a frame.
void SlotMachineController_Dazezuvivud_S::SpinFrame() {
    MultiGridGrid::SpinFrame();
    if (!IsBoard() && !covers_.empty()) CoversFollow();
}

// Sets which reels scroll the intrusion symbol alone, replacing the previous choice. For {2, 0, 2}
// the strips of reels 0 and 2 are filled and intruded_ becomes {0, 2}; an empty list just restores
// the normal strips. RevealMultipliers later reads intruded_ to decide where one wild may cover
// the whole reel.
void SlotMachineController_Dazezuvivud_S::Intrude(const std::vector<std::int32_t>& reels) {
    if (IsBoard()) return;
    // The untouched strips are saved once, before the first change, and put back on each call.
    // Without that the gold strips of one spin would stay for the next.
    if (!wholeStrips_) wholeStrips_ = Grid().CurReelSymbolDataListDic;
    Grid().CurReelSymbolDataListDic = *wholeStrips_;
    intruded_.clear();
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Shared::IntrusionSymbol) : nullptr;
    if (reels.empty()) return;
    if (!symbol || Grid().CurReelDataCount != Shared::Reels) {
        AppUtilities::Debugger::Warn("Dazezuvivud: no intrusion symbol or not {0} reels; the intrusion is left out",
                                     Shared::Reels);
        return;
    }
    for (const std::int32_t reel : reels) {
        const auto strip = Grid().CurReelSymbolDataListDic.find(reel);
        if (strip == Grid().CurReelSymbolDataListDic.end() || Lists(intruded_, reel)) continue;
        // Overwriting in place keeps the strip's length, so positions counted along it stay in
        // range.
        std::fill(strip->second.begin(), strip->second.end(), symbol);
        intruded_.push_back(reel);
    }
    std::sort(intruded_.begin(), intruded_.end());
    if (intruded_.empty()) return;
    RedealAbove();
    engine::ScreenListener::Get().Shown(
        ShownGold, ReelNames::Of(intruded_) + (intruded_.size() == 1 ? " scrolls" : " scroll") + " gold alone");
}

// The list covers x2 to x5: x2 takes index 0 and x5 index 3. A multiplier outside that range, such
// as x7, takes the first effect, so the index stays inside the array.
const SlotMachineController_Dazezuvivud_S::MultiplierEffect& SlotMachineController_Dazezuvivud_S::EffectOf(
    const std::array<MultiplierEffect, 4>& effects, std::int32_t multiplier) {
    const bool listed = multiplier >= 2 && multiplier < 2 + static_cast<std::int32_t>(effects.size());
    return effects[listed ? static_cast<std::size_t>(multiplier - 2) : 0];
}

// None means that nothing was changed, and the caller then treats the reel's wilds one by one. The
// other two results tell whether the big wild plays its effect or is stretched. The reel must be
// below CurReelDataCount, as it indexes wholeReelWilds_.
SlotMachineController_Dazezuvivud_S::WholeReel SlotMachineController_Dazezuvivud_S::ShowWholeReelWild(
    std::int32_t reel, std::int32_t multiplier) {
    // The reel's wilds and chips give way to one wild over the whole reel, in the sticky layer.
    const auto wild = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Shared::Wild) : nullptr;
    const std::int32_t rows = Grid().RowCount(reel);
    // The big wild takes its place from the middle row, for example row 1 of three.
    SymbolController* middle = Grid().ResultCell(reel, rows / 2);
    if (!wild || middle == nullptr || stickyParent_ == nullptr) return WholeReel::None;
    SymbolController* big = Grid().InstantiateCell(stickyParent_);
    if (big == nullptr) return WholeReel::None;
    big->gameObject()->SetName("Symbol_WildBig");
    big->Intial(wild, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
    big->transform()->SetPosition(middle->transform()->position());
    const bool inEffect = PlayMultiplierEffect(*big, BigEffectOf(multiplier), bigEffectMissing_);
    // Without its effect the wild is stretched over the reel.
    if (!inEffect) big->transform()->SetLocalScale(engine::Vector3(1.0f, static_cast<float>(std::max(1, rows)), 1.0f));
    for (std::int32_t row = 0; row < rows; ++row) {
        SymbolController* cell = Grid().ResultCell(reel, row);
        if (cell == nullptr || !cell->CurSymbolData ||
            (cell->CurSymbolData->Id != Shared::Wild && !Shared::IsChip(cell->CurSymbolData->Id)))
            continue;
        // Out of sight until the next spin: a landing effect still running would show it again at its end.
        cell->SpecialGetEffectReset();
        cell->SetSymbolIconAlpha(0.0f);
        // Remembered so that ResultLineEffectIntial passes these cells by; resetting their effects
        // could bring them back into view under the big wild.
        underWholeReel_.emplace_back(cell);
    }
    if (wholeReelWilds_.size() < static_cast<std::size_t>(Grid().CurReelDataCount))
        wholeReelWilds_.resize(static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount)));
    wholeReelWilds_[static_cast<std::size_t>(reel)] = big;
    return inEffect ? WholeReel::InEffect : WholeReel::Stretched;
}

// Returns whether an effect was found and started, so that the caller can show the wild in another
// way. The flag comes from the caller because small and big effects each report their missing
// template once.
bool SlotMachineController_Dazezuvivud_S::PlayMultiplierEffect(SymbolController& wild, const MultiplierEffect& names,
                                                               bool& missingLogged) {
    const ABSlotEffectPrefab* effects = Session().Effects();
    const engine::GameObject* effect = effects ? effects->GetSymbolEffect(names.Template) : nullptr;
    if (effect == nullptr) {
        if (!missingLogged) {
            missingLogged = true;
            AppUtilities::Debugger::Error("Dazezuvivud: the bundle has no wild effect {0}; its wilds show without it",
                                          names.Template);
        }
        return false;
    }
    StartCoroutine(MultiplierEffectRun(&wild, effect, names));
    return true;
}

// Names is taken by value because the coroutine goes on after its caller has returned, and the
// wild is held as a Ref, which reads as null once the cell is destroyed.
engine::Routine SlotMachineController_Dazezuvivud_S::MultiplierEffectRun(engine::Ref<SymbolController> wild,
                                                                         const engine::GameObject* effect,
                                                                         MultiplierEffect names) {
    // The entrance, then the loop on the same effect object; the wild's own picture gives way to the effect. A spin
    // that has started meanwhile plays neither.
    const std::uint64_t spin = spins_;
    co_await engine::NextFrame();
    // Checked after each wait: either the cell may be gone, or SpinStarts has raised spins_ and
    // the cell may already show something else.
    if (wild == nullptr || spin != spins_) co_return;
    wild->EffectOnceContinue(effect, names.Entrance, -1, MultiplierEffectSeconds, 2, 0.0f, 0.0f, -1.0f, nullptr);
    co_await engine::WaitForSecondsRealtime(names.LoopAfter);
    if (wild == nullptr || spin != spins_) co_return;
    wild->EffectOnceContinue(effect, names.Loop, -1, MultiplierEffectSeconds, 2, 0.0f, 0.0f, -1.0f, nullptr);
}

// Null stands for three cases: no such reel, no big wild shown in this spin, or one that has been
// destroyed. The transcript relies on this to choose between the cells' own texts and the wild's
// name.
SymbolController* SlotMachineController_Dazezuvivud_S::WholeReelWild(std::int32_t reel) const {
    if (reel < 0 || static_cast<std::size_t>(reel) >= wholeReelWilds_.size()) return nullptr;
    return wholeReelWilds_[static_cast<std::size_t>(reel)].get();
}

void SlotMachineController_Dazezuvivud_S::ClearWholeReelWilds() {
    for (auto& wild : wholeReelWilds_) {
        if (wild) engine::Object::Destroy(wild->gameObject());
    }
    wholeReelWilds_.clear();
    underWholeReel_.clear();
}

// Callers check the cell for null first: a remembered cell that has been destroyed reads as null
// too and would match.
bool SlotMachineController_Dazezuvivud_S::UnderWholeReelWild(const SymbolController* cell) const {
    return std::any_of(underWholeReel_.begin(), underWholeReel_.end(),
                       [cell](const engine::Ref<SymbolController>& hidden) { return hidden.get() == cell; });
}

// A grid that is not the one in play ignores the stop and keeps its cells. In the other case the
// base deals the result first, since labels, held copies and covers all depend on the symbols it
// has put into the cells.
void SlotMachineController_Dazezuvivud_S::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!Machine().Plays()) return;
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr) continue;
        if (Machine().layer_.Covers(reelIndex, static_cast<std::int32_t>(row))) {
            // The held copy above shows the chip; the cell under it turns on unseen.
            cell->SymbolIcon_ClearChildren();
            cell->StickySet(0.0f);
        } else {
            Machine().Label(*cell);
        }
    }
    if (Machine().IsBoard()) return;
    // Dealing the result hid the covers; a gold reel covers its window and the cell above it.
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    const bool gold = Lists(Machine().goldReels_, reelIndex);
    // With three visible rows this visits indexes 0 to 3: the window and the one cell above it.
    for (std::size_t at = 0; at < cells.size() && at <= result.size(); ++at) {
        if (cells[at] == nullptr) continue;
        if (gold) {
            Machine().Cover(*cells[at]);
        } else {
            Machine().Uncover(cells[at].get());
        }
    }
    // Cells already handled by the loop before pass through again without effect, as Cover and
    // Uncover do nothing the second time.
    for (const auto& cell : result) {
        if (cell == nullptr) continue;
        if (gold) {
            Machine().Cover(*cell);
        } else {
            Machine().Uncover(cell.get());
        }
    }
    // Cover leaves an existing cover where it was, so the covers are moved here to where the cells
    // have stopped.
    Machine().CoversFollow();
    if (gold) engine::ScreenListener::Get().Shown(ShownGold, "reel " + std::to_string(reelIndex + 1) + " lands gold");
}

void SlotMachineController_Dazezuvivud_S::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                   SpinResultDecoding::Decoded& decoded) {
    ReelGrid::DecodeSpinReply(reply, decoded);
    // Cleared before the grid and the kind of spin are looked at, so a reply without multipliers
    // or gold does not leave those of the previous one standing.
    Machine().multipliers_.clear();
    Machine().scatterWin_ = reply.scatter_win;
    Machine().goldReels_.clear();
    if (!Machine().IsBoard()) {
        for (const std::int32_t reel : reply.gold_positions) {
            // Positions outside the reels and repeated ones are dropped, so goldReels_ holds each
            // reel once.
            if (reel >= 0 && reel < CurReelDataCount && !Lists(Machine().goldReels_, reel))
                Machine().goldReels_.push_back(reel);
        }
    }
    if (Machine().IsBoard() || !SpinEventDataN || !SpinEventDataN->IsFreeSpin) return;
    // One entry per reel, where 0 means no multiplier. On five reels, x2 for index 1 and x3 for
    // index 3 give {0, 2, 0, 3, 0}; if a reel is named twice, the later mark counts.
    Machine().multipliers_.assign(static_cast<std::size_t>(std::max(0, CurReelDataCount)), 0);
    bool any = false;
    for (const auto& mark : reply.wild_multipliers) {
        if (!mark || mark->index < 0 || mark->index >= CurReelDataCount) {
            AppUtilities::Debugger::Warn("Dazezuvivud: a wild multiplier names no reel; it is left out");
            continue;
        }
        Machine().multipliers_[static_cast<std::size_t>(mark->index)] = mark->multiplier;
        any = any || mark->multiplier > 0;
    }
    // A list of nothing but zeros becomes empty, because RevealsMultipliers takes a list that is
    // not empty as something to show.
    if (!any) Machine().multipliers_.clear();
}

// The free spin that triggers re-spins is left out too. A win of 500 with 500 from scatters gives
// false, 700 with 500 gives true.
bool SlotMachineController_Dazezuvivud_S::RevealsMultipliers(std::int64_t win, std::int64_t scatterWin) const {
    // A free spin that pays no more than its scatters won nothing on its ways: no reveal.
    return !IsBoard() && SpinEventDataN && SpinEventDataN->IsFreeSpin && !SpinEventDataN->IsReSpinStart &&
           !multipliers_.empty() && win > scatterWin;
}

bool SlotMachineController_Dazezuvivud_S::WildsKeepEffects() const {
    // From the free spins until the next spin of the base game: the last free spin's wins go on showing after the
    // series has ended.
    return !IsBoard() && SpinEventDataN && (SpinEventDataN->IsFreeSpin || freeSpinShown_);
}

void SlotMachineController_Dazezuvivud_S::OwnGrid::ResultLineEffectIntial() {
    // SpinStarts sets freeSpinShown_, so the wilds stay protected even after the spin data no
    // longer says free spin. Both exceptions are known in this class alone, so the base's reset is
    // used just when neither applies.
    const bool keepWilds = Machine().WildsKeepEffects();
    if (!keepWilds && Machine().underWholeReel_.empty()) {
        MultiGridGrid::OwnGrid::ResultLineEffectIntial();
        return;
    }
    // Each cell's landing and win effects go; a wild's multiplier effect stays, and what a wild over the whole reel
    // hides stays out of sight.
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        for (std::int32_t row = 0; row < RowCount(r); ++row) {
            SymbolController* cell = ResultCell(r, row);
            if (cell == nullptr || (keepWilds && IsWildType(cell->CurSymbolData.get())) ||
                Machine().UnderWholeReelWild(cell))
                continue;
            cell->SpecialGetEffectReset();
            cell->IsLineRewardEffect = false;
            cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
}

std::int32_t SlotMachineController_Dazezuvivud_S::OwnGrid::GroupCellEffect(const SymbolData& cell,
                                                                           const LineRewardData& line,
                                                                           std::int32_t groupSymbolId) const {
    // A win's group effect on a wild would take the place of the multiplier effect still running
    // there.
    if (Machine().WildsKeepEffects() && IsWildType(&cell)) return 0;
    return MultiGridGrid::OwnGrid::GroupCellEffect(cell, line, groupSymbolId);
}

void SlotMachineController_Dazezuvivud_S::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    // A way group's multiple is the spin's product of its wild multipliers (the same for every group), shown
    // before its ways.
    MultiGridGrid::OwnGrid::ShowGroupLine(lines, indexes, symbolId,
                                          Machine().IsBoard() ? product : Machine().WildProduct());
}

// The grid that is not in play keeps its state: the ways grid still has its multipliers and big
// wilds while the board re-spins. Raising spins_ also stops effect coroutines begun in an earlier
// spin from going on.
void SlotMachineController_Dazezuvivud_S::SpinStarts() {
    if (Plays()) {
        settling_ = settled_ = countResetThisSpin_ = false;
        ++spins_;
        if (!IsBoard()) {
            multipliers_.clear();
            ClearWholeReelWilds();
            freeSpinShown_ = SpinEventDataN && SpinEventDataN->IsFreeSpin;
        }
    }
    MultiGridGrid::SpinStarts();
}

void SlotMachineController_Dazezuvivud_S::StopFrame() {
    // While settling_ is set the base does not run, so it cannot finish the spin during a reveal
    // or a collection.
    if (!Plays() || settling_) return;
    MultiGridGrid::StopFrame();
    // Goes on once the base reports the reels done, and settled_ lets that happen once per spin.
    // When the reveal or the collection sets IsReelStopEffectComplete back to true, the next frame
    // stops here and the spin can end.
    if (!Grid().IsReelStopEffectComplete || settled_ || !SpinEventDataN) return;
    settled_ = true;
    const SpinEventData& spin = *SpinEventDataN;
    if (IsBoard() && spin.IsReSpinStart && loop_.IsOpen()) {
        BoardLanded();
        // BoardLanded has just decided whether this was the last re-spin. If not, the completion
        // flag stays true and the spin ends without a wait.
        if (collecting_) {
            Grid().IsReelStopEffectComplete = false;
            settling_ = true;
        }
    } else if (RevealsMultipliers(spin.SpinResultWin, scatterWin_)) {
        Grid().IsReelStopEffectComplete = false;
        settling_ = true;
        StartCoroutine(RevealMultipliers());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The wild multipliers

engine::Routine SlotMachineController_Dazezuvivud_S::RevealMultipliers() {
    // Shows the multipliers reel by reel and collects a transcript line on the way. The wait is
    // RevealSeconds in two halves: a wild without an effect grows in the first quarter, stands
    // until the half and shrinks in the third. Real time is used throughout, so the game's time
    // scale does not matter.
    std::string line;
    std::vector<engine::Ref<SymbolController>> grown;
    for (std::size_t reel = 0; reel < multipliers_.size(); ++reel) {
        const std::int32_t m = multipliers_[reel];
        if (m <= 0) continue;
        if (!line.empty()) line += ", ";
        line += "x" + std::to_string(m) + " on reel " + std::to_string(reel + 1);
        // A reel the intrusion filled gets one wild over its whole height; if that cannot be made,
        // its wilds are shown singly below like those of other reels.
        const WholeReel whole = Lists(intruded_, static_cast<std::int32_t>(reel))
                                    ? ShowWholeReelWild(static_cast<std::int32_t>(reel), m)
                                    : WholeReel::None;
        const std::string effect = "x" + std::to_string(m) + " effect";
        if (whole != WholeReel::None) {
            line += whole == WholeReel::InEffect ? " (one wild over the reel, in its " + effect + ")"
                                                 : " (one wild over the reel)";
            continue;
        }
        int inEffect = 0;
        for (std::int32_t row = 0; row < Grid().RowCount(static_cast<std::int32_t>(reel)); ++row) {
            SymbolController* cell = Grid().ResultCell(static_cast<std::int32_t>(reel), row);
            if (cell == nullptr || cell->CurSymbolData == nullptr || cell->CurSymbolData->Id != Shared::Wild) continue;
            if (PlayMultiplierEffect(*cell, SmallEffectOf(m), smallEffectMissing_)) {
                ++inEffect;
            } else {
                // Without its effect the wild grows and settles back while its multiplier shows.
                grown.push_back(cell);
                tween::ScaleTo(cell->transform(), RevealScale, RevealSeconds / 4.0f)->SetUpdate(true);
            }
        }
        if (inEffect > 0)
            line += inEffect == 1 ? " (its wild in the " + effect + ")"
                                  : " (its " + std::to_string(inEffect) + " wilds in the " + effect + ")";
    }
    engine::ScreenListener::Get().Shown(ShownMultipliers, line + ": every way pays x" + std::to_string(WildProduct()));
    co_await engine::WaitForSecondsRealtime(RevealSeconds / 2.0f);
    for (const engine::Ref<SymbolController>& cell : grown) {
        if (cell != nullptr) tween::ScaleTo(cell->transform(), 1.0f, RevealSeconds / 4.0f)->SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(RevealSeconds / 2.0f);
    // Gives the spin back: StopFrame runs the base again and finds the completion flag set.
    settling_ = false;
    Grid().IsReelStopEffectComplete = true;
}

// ---------------------------------------------------------------------------------------------------------------
// The board

void SlotMachineController_Dazezuvivud_S::MakeCopy(const Cell& cell, bool landed) {
    // Puts a copy of the held chip above its cell, where it stays while the reel turns beneath. A
    // second call for the same cell uses the existing copy again. Landed is true for a chip that
    // has just come and adds the pulse.
    SymbolController* covered = Grid().ResultCell(cell.Reel, cell.Row);
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(cell.SymbolId) : nullptr;
    if (covered == nullptr || !symbol || !Grid().CurReelSymbolResultStickyListDic || stickyParent_ == nullptr) {
        AppUtilities::Debugger::Warn("Dazezuvivud: no cell or symbol for the held chip {0} on reel {1}, row {2}",
                                     cell.SymbolId, cell.Reel, cell.Row);
        return;
    }
    auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[cell.Reel];
    // The row comes from a reply or a resumed series, so it is held against the slots that Build
    // made.
    if (cell.Row < 0 || static_cast<std::size_t>(cell.Row) >= slots.size()) return;
    auto& slot = slots[static_cast<std::size_t>(cell.Row)];
    if (slot == nullptr) {
        SymbolController* made = Grid().InstantiateCell(stickyParent_);
        if (made == nullptr) return;
        slot = made;
    }
    SymbolController* copy = slot.get();
    copy->transform()->SetPosition(covered->transform()->position());
    copy->transform()->SetAsLastSibling();
    copy->Intial(symbol, symbol, SpinEventDataN, false, cell.Reel, false, nullptr, -1);
    copy->IsSticky = true;
    copy->SetSymbolIconAlpha(1.0f);
    Label(*copy);
    if (landed) HoldChipLanding::Pulse(copy->transform());
    // The cell underneath is emptied and turned invisible, or the chip and its value would show
    // twice.
    covered->SymbolIcon_ClearChildren();
    covered->StickySet(0.0f);
}

// Reads the chips from the stored reply, not from the cells on screen. Without a reply the list is
// empty, and the spin counts as having brought no new chip.
std::vector<Cell> SlotMachineController_Dazezuvivud_S::BoardChips() const {
    const auto& stored = Session().StoredSpin();
    if (!stored || !stored->SpinResp_N) return {};
    return HoldReSpinLoop::Chips(stored->SpinResp_N->element, chips_, Shared::Reels, Shared::Rows);
}

// A resumed series (atOnce) shows its chips immediately; otherwise they arrive one by one. In both
// cases loop_ holds the full set from the start, and what is left of an earlier collection is
// thrown away first.
void SlotMachineController_Dazezuvivud_S::OpenBoard(const std::vector<Cell>& chips, bool atOnce) {
    const std::int32_t left = SpinEventDataN ? SpinEventDataN->ReSpinCount : Shared::ReSpins;
    collecting_ = popupOpen_ = false;
    collected_ = 0;
    tally_.reset();
    run_.reset();
    loop_.Open(chips, left);
    if (Tip.Counter) Tip.Counter->text = std::to_string(left);
    ShowRect(Tip.Count, true);
    ShowRect(Tip.Total, false);
    if (Tip.TotalText) Tip.TotalText->text = "0";
    ShowAnimated(Tip.CountReset, Tip.CountResetAnimator, CountResetState, false);
    ShowAnimated(Tip.Flash, Tip.FlashAnimator, FlashState, false);
    if (atOnce) {
        layer_.Start(loop_.Held(), true);
        engine::ScreenListener::Get().Shown(
            ShownBoard, std::to_string(loop_.Held().size()) + " chips held, " + std::to_string(left) + " re-spins");
        return;
    }
    layer_.Start({}, false);
    // The chips come onto the board in a random order.
    std::vector<Cell> order;
    for (const Cell& cell : HoldStickyLayer::StartOrder(loop_.Held())) {
        // Each chip goes into a random place among those already listed. With two listed the upper
        // bound 3 is excluded, leaving places 0, 1 and 2, so every order is equally likely.
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(order.size()) + 1));
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), cell);
    }
    // Stays set until RevealChips has put down its last chip, which tells that the board is not
    // ready yet.
    opening_ = true;
    StartCoroutine(RevealChips(std::move(order)));
}

// The list is taken by value, as the coroutine needs it long after OpenBoard has returned.
engine::Routine SlotMachineController_Dazezuvivud_S::RevealChips(std::vector<Cell> chips) {
    for (const Cell& cell : chips) {
        layer_.Land(cell);
        // There is no copy when MakeCopy could not make one; the chip then skips its drop but is
        // still reported and waited for.
        if (SymbolController* copy = Grid().HeldCopy(cell.Reel, cell.Row)) {
            // The chip drops in from above the board onto its cell.
            const engine::Vector3 at = copy->transform()->localPosition();
            copy->transform()->SetLocalPosition(
                engine::Vector3(at.x, at.y + static_cast<float>(ChipDropRows) * Grid().SymbolHeight(), at.z));
            tween::LocalMoveTo(copy->transform(), at, ChipDropSeconds)->SetUpdate(true);
        }
        // Rows count upwards from 0 in the data and downwards from 1 in the transcript: with three
        // rows, row 0 reads as row 3 and row 2 as row 1.
        engine::ScreenListener::Get().Shown(
            ShownBoard, "chip on reel " + std::to_string(cell.Reel + 1) + ", row " +
                            std::to_string(Shared::Rows - cell.Row) + ": " +
                            chips_.CellText(*Grid().CurSlotData->SymbolDataGet_Id(cell.SymbolId), LabelBet()));
        co_await engine::WaitForSecondsRealtime(ChipRevealSeconds);
    }
    engine::ScreenListener::Get().Shown(ShownBoard, std::to_string(loop_.Held().size()) + " chips held, " +
                                                        std::to_string(loop_.Counter()) + " re-spins");
    opening_ = false;
}

void SlotMachineController_Dazezuvivud_S::BoardLanded() {
    SpinEventData& spin = *SpinEventDataN;
    // Land returns just the chips that were not held before, so those already on the board are
    // neither copied nor pulsed again.
    const auto added = loop_.Land(BoardChips());
    for (const Cell& cell : added) layer_.Land(cell);
    if (!added.empty()) {
        // The counter is back to 3 at once, with its effect once a spin; the reply's count holds.
        if (Tip.Counter) Tip.Counter->text = std::to_string(Shared::ReSpins);
        if (!countResetThisSpin_) {
            countResetThisSpin_ = true;
            ShowAnimated(Tip.CountReset, Tip.CountResetAnimator, CountResetState, true);
            StartCoroutine(CountResetShown(++countResets_));
        }
    } else if (Tip.Counter) {
        // A spin without a new chip shows the reply's count, kept from going below 0.
        Tip.Counter->text = std::to_string(std::max(0, spin.ReSpinCount));
    }
    engine::ScreenListener::Get().Shown(
        ShownBoard, std::to_string(loop_.Held().size()) + " chips held, " +
                        (added.empty() ? std::string("no new chip") : std::to_string(added.size()) + " new") +
                        (added.empty() ? "" : ", counter back to 3"));
    // A full board has no room for another chip, so the series is ended here whatever count the
    // reply gave; these two values make the condition below true.
    if (loop_.FullGrid()) {
        spin.IsReSpinEffectComplete = true;
        spin.ReSpinCount = 0;
    }
    if ((!spin.IsReSpinData || spin.IsReSpinEffectComplete) && spin.ReSpinCount < 1) StartCollection();
}

engine::Routine SlotMachineController_Dazezuvivud_S::CountResetShown(std::uint64_t showing) {
    co_await engine::WaitForSecondsRealtime(CountResetSeconds);
    // Each showing has its own number. If showing 2 begins while 1 still waits, 1 finds
    // countResets_ at 2 and leaves the effect on for 2 to end.
    if (showing == countResets_) ShowAnimated(Tip.CountReset, Tip.CountResetAnimator, CountResetState, false);
}

// Needs SpinEventDataN, which StopFrame has checked. Setting collecting_ is what makes StopFrame
// hold the spin back when BoardLanded returns.
void SlotMachineController_Dazezuvivud_S::StartCollection() {
    SpinEventData& spin = *SpinEventDataN;
    collecting_ = true;
    IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
    // The jackpot results go through Plan as a local list and are written back afterwards; the
    // recorded jackpot coins are read from the spin data, so that has to come later.
    HoldCollection::Results results = spin.JackpotResultList.value_or(HoldCollection::Results{});
    tally_ = HoldCollection::Plan(chips_, HoldCollection::Order(loop_.Held()), LabelBet(), results, std::nullopt,
                                  slotdef::ChipJackpotTypes::TypeOfTier);
    spin.JackpotResultList = std::move(results);
    if (HostRecorded != nullptr)
        HostRecorded->WinPaidApart = MachineRegistry::RoundCheckCapture::JackpotCoins(SpinEventDataN);
    run_.emplace(*tally_, true);
    collected_ = 0;
    ShowRect(Tip.Count, false);
    ShowRect(Tip.Total, true);
    if (Tip.TotalText) Tip.TotalText->text = "0";
    engine::ScreenListener::Get().Shown(ShownCollection,
                                        "collecting " + std::to_string(tally_->Visits.size()) + " chips");
}

// Advances the collection by real time and acts on the events that fell due. A long frame can
// bring several at once, and they are handled in order. Without a running collection it does
// nothing.
void SlotMachineController_Dazezuvivud_S::CollectionStep(double realSeconds) {
    if (!run_ || !tally_ || !SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    for (const auto& event : run_->Advance(realSeconds)) {
        using Cue = HoldCollection::Run::Cue;
        switch (event.What) {
        case Cue::Visit: {
            const auto& visit = tally_->Visits[event.VisitIndex];
            collected_ = visit.Total;
            if (Tip.TotalText) Tip.TotalText->text = NumberFormatter::Format(collected_, "N0");
            // The total on the panel is updated for each visit, but the transcript gets a line
            // just for those with a record.
            if (visit.HasRecord)
                engine::ScreenListener::Get().Shown(ShownCollection,
                                                    "reel " + std::to_string(visit.At.Reel + 1) + ", row " +
                                                        std::to_string(Shared::Rows - visit.At.Row) + ": total " +
                                                        NumberFormatter::Format(collected_, "N0"));
            break;
        }
        case Cue::PopupOpen:
            // The host can see from these flags that the jackpot pop-up is due; PopupClosed takes
            // them back and tells the run.
            popupOpen_ = true;
            spin.IsGotJackpotResult = true;
            if (tally_->Popup)
                engine::ScreenListener::Get().Shown(
                    ShownCollection, "grand jackpot " + NumberFormatter::Format(tally_->Popup->value, "N0"));
            break;
        case Cue::FlashOn: ShowAnimated(Tip.Flash, Tip.FlashAnimator, FlashState, true); break;
        case Cue::FlashOff: ShowAnimated(Tip.Flash, Tip.FlashAnimator, FlashState, false); break;
        case Cue::End:
            ShowAnimated(Tip.Flash, Tip.FlashAnimator, FlashState, false);
            collecting_ = false;
            settling_ = false;
            Grid().IsReelStopEffectComplete = true;
            run_.reset();
            tally_.reset();
            // The run and its tally have just been destroyed, so the loop over the run's events
            // must not continue.
            return;
        default: break;
        }
    }
}

// Clears the flags even when no run is left, for example after OpenBoard has dropped it.
void SlotMachineController_Dazezuvivud_S::PopupClosed() {
    popupOpen_ = false;
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    if (run_) run_->PopupClosed();
}

// Once the loop is closed StopFrame no longer lands chips or starts a collection. The copies in
// layer_ are not touched here.
void SlotMachineController_Dazezuvivud_S::CloseBoard() { loop_.Close(); }

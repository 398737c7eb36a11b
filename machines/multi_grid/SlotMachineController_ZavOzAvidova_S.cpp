/*
 * Plays one grid's clover step around the stop of its reels. Before the stop, PreStop finds the
 * clover wilds in the result, prepares one clover for each, raises the shared dimming and either
 * flies the clovers in or stands a marker on one of their cells. With the marker, revealPending_
 * stays set past the stop until RunReveal has shown the clovers. The steps find each clover by its
 * index in CloverCells, so flights_, cells_ and the result must stay in step from PreStop to the
 * reveal. The next spin this grid plays clears whatever is left.
 */
#include "machines/multi_grid/SlotMachineController_ZavOzAvidova_S.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/symbols/SymbolController.h"

namespace {

using Rules = slotdef::Rules_ZavOzAvidova;

// Where clovers not yet in view wait.
const engine::Vector3 Parked(0.0f, 720.0f, 0.0f);

// An image partway through a fade counts as showing; an inactive one, or one at alpha 0, does not.
bool Showing(const engine::Image* image) {
    return image != nullptr && image->gameObject()->activeSelf() && image->color.a > 0.0f;
}

// A fade to 0 leaves the object active, so the caller deactivates it once the fade is over.
void Fade(engine::Image* image, float alpha, float seconds) {
    if (image == nullptr) return;
    if (alpha > 0.0f) image->gameObject()->SetActive(true);
    tween::FadeTo(image, alpha, seconds)->SetUpdate(true);
}

ReelIntrusion::Options IntrusionOptions() {
    ReelIntrusion::Options options;
    // Every reel takes the record's theme; the grid asks for none (the room and the replies bring the records).
    options.PerReelThemes = true;
    // A spent spin-time run goes on by the reel's SpinIntrudeExRate, one draw per batch of new cells.
    options.SpinContinues = true;
    return options;
}

}  // namespace

SlotMachineController_ZavOzAvidova_S::SlotMachineController_ZavOzAvidova_S()
    : ReelIntrusionMachine(IntrusionOptions()) {}

// The order is by reel as the result's container yields them, then by row upwards. Shower and
// RunReveal call this again and rely on getting the same order as PreStop did. Empty cells of the
// result are skipped.
std::vector<std::pair<std::int32_t, std::int32_t>> SlotMachineController_ZavOzAvidova_S::CloverCells() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    for (const auto& [reel, symbols] : Grid().CurReelSymbolResultDataListDic) {
        for (std::size_t row = 0; row < symbols.size(); ++row) {
            if (symbols[row] && symbols[row]->Id == Rules::CloverWild)
                cells.emplace_back(reel, static_cast<std::int32_t>(row));
        }
    }
    return cells;
}

// With several grids the record is not looked at, so a grid without one still has the feature.
bool SlotMachineController_ZavOzAvidova_S::WildFeature() const {
    if (Round && Round->Several()) return true;
    return Record && Record->first_theme == Rules::CloverWild;
}

// Playing holds grid indices in playing order: with {0, 2, 3} only grid 3 gets true. Without a
// round, or with nobody playing, the answer is false.
bool SlotMachineController_ZavOzAvidova_S::LastPlaying() const {
    return Round && !Round->Playing.empty() && Round->Playing.back() == GridIndex;
}

// The reel's stored position is that of row 0 and rows go upwards: with a base y of -100 and a
// symbol height of 80, row 2 lies at y 60. A reel without a stored position counts from the
// origin.
engine::Vector3 SlotMachineController_ZavOzAvidova_S::CellPosition(std::int32_t reel, std::int32_t row) const {
    const auto at = Grid().CurSlotReelPosList.find(reel);
    const engine::Vector2 base = at == Grid().CurSlotReelPosList.end() ? engine::Vector2(0.0f, 0.0f) : at->second;
    return {base.x, base.y + static_cast<float>(row) * Grid().SymbolHeight(), 0.0f};
}

void SlotMachineController_ZavOzAvidova_S::Report(const std::string& text) const {
    engine::ScreenListener::Get().Shown(ShownWilds, "grid " + std::to_string(GridIndex + 1) + ": " + text);
}

// The parts are linked after the base has built the grid, so that they are parked and hidden
// before the first spin.
void SlotMachineController_ZavOzAvidova_S::Build() {
    MultiGridGrid::Build();
    Intrusion.Intial();
    LinkParts();
    Burst.Link(*transform());
}

// Takes the child of that name or creates one, and hands it back parked and inactive, so the
// caller activates and places it.
engine::GameObject* SlotMachineController_ZavOzAvidova_S::Part(const char* name) {
    engine::Transform* found = transform()->Find(name);
    engine::GameObject* part = found != nullptr ? found->gameObject() : engine::GameObject::Create(name, gameObject());
    // A part without a look of its own shows the clover wild.
    if (part->GetComponent<skeleton::SkeletonGraphic>() == nullptr) {
        auto* image = part->GetComponent<engine::Image>();
        if (image == nullptr) image = part->AddComponent<engine::Image>();
        if (!image->sprite)
            image->sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Rules::CloverWild));
    }
    part->transform()->SetLocalPosition(Parked);
    part->SetActive(false);
    return part;
}

// Looks up only what is still null, so calling it again neither moves nor hides a part in use.
void SlotMachineController_ZavOzAvidova_S::LinkParts() {
    if (marker_ == nullptr) marker_ = Part("ZavevCloverEffect_1");
    if (burst_ == nullptr) burst_ = Part("ZavevCloverEffect_2");
}

void SlotMachineController_ZavOzAvidova_S::WinEffect(SymbolController& cell, float delay) {
    cell.IsLineRewardEffect = true;
    cell.SymbolEffectNameAnimationsSet = "animation";
    if (delay > 0.0f) {
        cell.RewardLineEffectRefresh_Delay(1, false, false, delay);
    } else {
        cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    }
}

// A grid that sits this spin out keeps its clovers and its themes. For one that plays, the old
// clovers go and the themes are set before the base starts the spin.
void SlotMachineController_ZavOzAvidova_S::SpinStarts() {
    if (Plays()) {
        ClearFlights();
        // The grid's record of this spin themes its reels.
        Intrusion.StartTwoThemes(Record.get(), Rules::CloverWild);
    }
    MultiGridGrid::SpinStarts();
}

void SlotMachineController_ZavOzAvidova_S::OnDestroy() {
    ClearFlights();
    MultiGridGrid::OnDestroy();
}

// Also ends a reveal that has not run, as revealPending_ drops here.
void SlotMachineController_ZavOzAvidova_S::ClearFlights() {
    for (engine::GameObject* flight : flights_) {
        // The tween goes first, so that it does not move a destroyed transform.
        tween::TweenManager::Kill(flight->transform(), false);
        engine::Object::Destroy(flight);
    }
    flights_.clear();
    cells_.clear();
    // Unlike the clovers, the two parts are kept for the next spin, so they are only stopped,
    // hidden and parked.
    for (engine::GameObject* part : {marker_, burst_}) {
        if (part == nullptr) continue;
        tween::TweenManager::Kill(part->transform(), false);
        part->SetActive(false);
        part->transform()->SetLocalPosition(Parked);
    }
    entry_ = WildShower::Entry::None;
    revealPending_ = false;
}

// When an earlier grid has already raised the dimming, both the fade and the wait are skipped.
engine::Routine SlotMachineController_ZavOzAvidova_S::DimIn() {
    if (Showing(Dimming)) co_return;
    Fade(Dimming, DimmingAlpha, DimmingFadeSeconds);
    // The wait starts together with the fade: the image is at full strength after 0.6 s, and the
    // clovers set off 0.4 s later.
    co_await engine::WaitForSecondsRealtime(DimmedWait);
}

engine::Routine SlotMachineController_ZavOzAvidova_S::DimOut() {
    // Several grids: the dimming stays for the next grid, the last playing one fades it.
    if (!LastPlaying() || !Showing(Dimming)) co_return;
    Fade(Dimming, 0.0f, DimmingFadeSeconds);
    co_await engine::WaitForSecondsRealtime(DimmingFadeSeconds);
    if (Dimming != nullptr) Dimming->gameObject()->SetActive(false);
}

// The reels stop only after this routine ends, so each wait in it delays the stop.
engine::Routine SlotMachineController_ZavOzAvidova_S::PreStop() {
    const auto cells = WildFeature() ? CloverCells() : std::vector<std::pair<std::int32_t, std::int32_t>>{};
    entry_ = WildShower::EntryOf(static_cast<std::int32_t>(cells.size()), engine::Random::Range(0.0f, 1.0f));
    if (cells.empty()) {
        // A grid without clovers may still be the last one playing, and then it has to fade the
        // dimming an earlier grid raised.
        co_await StartCoroutine(DimOut());
        co_return;
    }
    Report(cells.size() == 1 ? std::string("1 clover flies in") : std::to_string(cells.size()) + " clovers fly in");
    Report(std::string("the ") + WildShower::EntryName(entry_));
    // Each clover is a cell of the clover wild (a bare image when the bundle has no cell template).
    const auto clover = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Rules::CloverWild) : nullptr;
    for (const auto& [reel, row] : cells) {
        SymbolController* cell = clover ? Grid().InstantiateCell(transform()) : nullptr;
        engine::GameObject* flight = nullptr;
        if (cell != nullptr) {
            cell->Intial(clover, clover, SpinEventDataN, false, reel, false, nullptr, -1);
            flight = cell->gameObject();
            flight->SetName("FlyingWild");
        } else {
            flight = engine::GameObject::Create("FlyingWild", gameObject());
            flight->AddComponent<engine::Image>()->sprite =
                ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Rules::CloverWild));
        }
        flight->transform()->SetLocalPosition(Parked);
        flight->SetActive(false);
        flights_.push_back(flight);
        // A bare image is stored as a null cell, which keeps cells_ as long as flights_; users of
        // cells_ check for null before starting the win effect.
        cells_.push_back(cell);
    }
    co_await engine::NextFrame();
    co_await StartCoroutine(DimIn());
    if (entry_ == WildShower::Entry::Clover) {
        co_await StartCoroutine(CloverMarker());
    } else {
        co_await StartCoroutine(Shower(entry_ == WildShower::Entry::Shuffled));
    }
    co_await StartCoroutine(DimOut());
}

// Pairs cell, clover and delay by index and stops at the shortest of the three lists.
engine::Routine SlotMachineController_ZavOzAvidova_S::Shower(bool shuffled) {
    const auto cells = CloverCells();
    const auto delays = WildShower::Delays(static_cast<std::int32_t>(cells.size()), shuffled);
    const float h = Grid().SymbolHeight();
    // The flights get a span one symbol height wider than the centres of the outer reels: with
    // these at -200 and 200 and a height of 100, it runs from -300 to 300.
    const float left = CellPosition(0, 0).x - h, right = CellPosition(Grid().CurReelDataCount - 1, 0).x + h;
    float largest = 0.0f;
    for (std::size_t i = 0; i < cells.size() && i < flights_.size() && i < delays.size(); ++i) {
        const auto [reel, row] = cells[i];
        flights_[i]->SetActive(true);
        // The y passed after the target is the lower edge of the reel's bottom cell, half a symbol
        // below the centre of row 0.
        WildShower::Fly(flights_[i]->transform(), left, right, CellPosition(reel, row),
                        CellPosition(reel, 0).y - 0.5f * h, delays[i]);
        // The shuffled shower lights each clover as it sets off; the quick one lights them all at once.
        if (cells_[i] != nullptr) WinEffect(*cells_[i], shuffled ? delays[i] : 0.0f);
        largest = std::max(largest, delays[i]);
    }
    // The wait has to cover the clover that sets off last, wherever it stands in the list: delays
    // of 0.2, 0.6 and 0.4 give 0.6 plus one flight.
    co_await engine::WaitForSecondsRealtime(largest + WildShower::FlightSeconds);
}

// Needs at least one clover cell, which PreStop ensures by returning early on none. The clovers
// stay inactive here; RunReveal activates them.
engine::Routine SlotMachineController_ZavOzAvidova_S::CloverMarker() {
    const auto cells = CloverCells();
    const float h = Grid().SymbolHeight();
    const float left = CellPosition(0, 0).x - h, right = CellPosition(Grid().CurReelDataCount - 1, 0).x + h;
    // The clovers wait out of view above the reels; the marker stands on one of them.
    for (engine::GameObject* flight : flights_)
        flight->transform()->SetLocalPosition(
            engine::Vector3(engine::Random::Range(left, right), WildShower::StartY, 0.0f));
    const auto chosen = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())));
    const auto [reel, row] = cells[chosen];
    const engine::Vector3 at = CellPosition(reel, row);
    LinkParts();
    marker_->SetActive(true);
    marker_->transform()->SetLocalPosition(at);
    // The marker looks toward the part of the reels its cell lies in.
    const char* look = WildShower::CloverAnimation(reel, row, engine::Random::Range(0.0f, 1.0f));
    if (auto* graphic = marker_->GetComponent<skeleton::SkeletonGraphic>()) {
        graphic->state().ClearTracks();
        graphic->state().SetAnimation(0, look, false);
    }
    // Rows are reported from the top, counted from 1: on a reel of 3 rows, row 0 at the bottom
    // reads as "row 3" and row 2 as "row 1".
    Report(std::string("the clover marks reel ") + std::to_string(reel + 1) + " row " +
           std::to_string(Grid().RowCount(reel) - row) + ", its look toward the " + WildShower::CloverSide(look));
    // Set before the waits and so before the reels stop, which lets the host see at the stop that
    // a reveal is still due.
    revealPending_ = true;
    co_await engine::WaitForSecondsRealtime(MarkerSettleSeconds);
    if (marker_ != nullptr) marker_->transform()->SetLocalPosition(engine::Vector3(at.x, at.y + MarkerLift, 0.0f));
    co_await engine::WaitForSecondsRealtime(MarkerSeconds);
}

// Does nothing on a grid without a pending reveal. Otherwise it takes 2.6 s: the clovers show
// after 1.0 s, the burst goes 1.4 s later, and 0.2 s more end it.
engine::Routine SlotMachineController_ZavOzAvidova_S::RunReveal() {
    if (!revealPending_) co_return;
    LinkParts();
    // The marker's clover flies to the grid's centre while the burst plays there.
    const engine::Vector3 from = marker_->transform()->localPosition();
    burst_->SetActive(true);
    // Starts where the marker stands, its lift included, so the clover seems to leave the marker.
    // Its flight takes 0.4 s and is over before the clovers show.
    burst_->transform()->SetLocalPosition(from);
    const float centreY = Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform()->localPosition().y : 0.0f;
    tween::LocalMoveTo(burst_->transform(), engine::Vector3(0.0f, centreY, 0.0f), BurstSeconds)->SetUpdate(true);
    const CloverBurst::Played played = Burst.Play(Grid().CurReelDataCount);
    Report(std::string("the clover bursts to the centre") + (played.Any() ? " with " + played.Counts() : ""));
    co_await engine::WaitForSecondsRealtime(RevealShowSeconds);
    const auto cells = CloverCells();
    for (std::size_t i = 0; i < cells.size() && i < flights_.size(); ++i) {
        flights_[i]->SetActive(true);
        flights_[i]->transform()->SetLocalPosition(CellPosition(cells[i].first, cells[i].second));
        if (cells_[i] != nullptr) WinEffect(*cells_[i], 0.0f);
    }
    marker_->SetActive(false);
    marker_->transform()->SetLocalPosition(Parked);
    Report(std::to_string(cells.size()) + " clovers show on their cells");
    co_await engine::WaitForSecondsRealtime(RevealHoldSeconds);
    burst_->SetActive(false);
    burst_->transform()->SetLocalPosition(Parked);
    co_await engine::WaitForSecondsRealtime(RevealEndSeconds);
    // Cleared last, because the host holds the end of the spin for as long as this is set.
    revealPending_ = false;
}

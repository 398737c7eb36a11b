#include "machines/multi_grid/SlotMachineController_ZavOzAvidova.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/reels/CloverBurst.h"
#include "machines/multi_grid/SlotMachineController_ZavOzAvidova_S.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/scene/tips/LineRewardTip.h"

namespace {
// The quarters of the four-up layout, grid 0 at the top left, in the machine's local units.
constexpr float QuarterX = 270.0f;
constexpr float QuarterY = 130.0f;
// The reveal's parts the bundle carries for the grids.
const char* const kRevealParts[] = {CloverBurst::SceneName, "ZavevCloverEffect_1", "ZavevCloverEffect_2"};
const engine::Vector2 kQuarters[SlotMachineController_ZavOzAvidova::GridCount] = {
    {-QuarterX, QuarterY}, {QuarterX, QuarterY}, {-QuarterX, -QuarterY}, {QuarterX, -QuarterY}};
}  // namespace

SlotMachineController_ZavOzAvidova::SlotMachineController_ZavOzAvidova() {
    PlayingGrids = [this] {
        auto playing = ahead_.SpinStarts(Grids.size());
        // Each grid takes its record of the spin, which themes its reels and opens its wild feature.
        for (std::size_t i = 0; i < Grids.size(); ++i) {
            if (auto* grid = cloverGrids_.At(static_cast<std::int32_t>(i)))
                grid->Record = ahead_.CurrentOf(static_cast<std::int32_t>(i));
        }
        return playing;
    };
    // Many clovers show only once every playing grid has stopped: the spin's end waits for their reveal.
    LandedHolds.Add("CloverReveal", [this] { return RevealsPending(); });
}

bool SlotMachineController_ZavOzAvidova::RevealsPending() const {
    for (std::int32_t i = 0; i < cloverGrids_.End(); ++i) {
        const auto* own = cloverGrids_.At(i);
        if (own != nullptr && own->RevealPending()) return true;
    }
    return false;
}

void SlotMachineController_ZavOzAvidova::Update() {
    MultiGridHost::Update();
    if (!Round || !SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    // Every playing grid has stopped: the reveals start, in grid order, each once.
    const auto playing = PlayingGridList();
    const bool stopped = !playing.empty() && std::all_of(playing.begin(), playing.end(), [](const MultiGridGrid* grid) {
        return grid->Grid().IsReelStopComplete;
    });
    if (!stopped) return;
    for (const std::int32_t index : Round->Playing) {
        auto* own = cloverGrids_.At(index);
        if (own == nullptr || !own->RevealPending() || revealing_.count(own) > 0) continue;
        revealing_.insert(own);
        StartCoroutine(RevealThenRelease(own));
    }
}

void SlotMachineController_ZavOzAvidova::ResultEffectUpdate() {
    // The spin is not over while the clovers wait for their reveal: what the grids show of its result, and a lone
    // grid's free-spin start with it, comes after.
    if (RevealsPending()) return;
    MultiGridHost::ResultEffectUpdate();
}

engine::Routine SlotMachineController_ZavOzAvidova::RevealThenRelease(SlotMachineController_ZavOzAvidova_S* grid) {
    co_await StartCoroutine(grid->RunReveal());
    revealing_.erase(grid);
}

void SlotMachineController_ZavOzAvidova::BuildGrids() {
    if (!Grids.empty()) return;
    // The bundle's parts of the clover's reveal: each grid reveals its own clovers, several at once, so each takes
    // a copy under it.
    std::vector<engine::GameObject*> revealParts;
    for (const char* name : kRevealParts) {
        if (engine::Transform* part = transform()->Find(name)) revealParts.push_back(part->gameObject());
    }
    engine::GameObject* dimming = engine::GameObject::Create("StickyReelsBg", gameObject());
    dimming_ = dimming->AddComponent<engine::Image>();
    dimming_->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    dimming->SetActive(false);
    for (std::int32_t i = 0; i < GridCount; ++i) {
        auto* grid = cloverGrids_.Add(AddGrid<SlotMachineController_ZavOzAvidova_S>([&](engine::GameObject* object) {
            for (engine::GameObject* part : revealParts) {
                if (engine::GameObject* copy = engine::GameObject::Instantiate(part, object->transform()))
                    copy->SetName(part->name());
            }
        }));
        engine::GameObject* object = grid->gameObject();
        grid->Dimming = dimming_;
        engine::GameObject* cover = engine::GameObject::Create("MachineMaskBg", object);
        covers_.push_back(cover->AddComponent<engine::Image>());
        // Every grid but the first shows its wins in a win bar of its own under its reels; the first, the
        // machine's own, shows them in the machine's bar.
        if (i > 0) grid->Grid().LineRewardTip_N = OwnWinBar(object);
    }
    for (engine::GameObject* part : revealParts) engine::Object::Destroy(part);
}

engine::GameObject* SlotMachineController_ZavOzAvidova::OwnWinBar(engine::GameObject* grid) {
    engine::GameObject* bar = LineRewardTip::CopyUnder(grid->transform());
    if (bar == nullptr) return nullptr;
    bar->SetName("LineRewardTip");
    bar->transform()->SetLocalPosition(engine::Vector3(0.0f, GridWinBarY, 0.0f));
    bar->transform()->SetLocalScale(engine::Vector3::one());
    return bar;
}

void SlotMachineController_ZavOzAvidova::SlotMachineIntial() {
    BuildGrids();
    if (const auto& room = Session().Room()) ahead_.TakeRoom(*room);
    MultiGridHost::SlotMachineIntial();
    Place(false);
}

bool SlotMachineController_ZavOzAvidova::CoverClosed(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= covers_.size() || !covers_[static_cast<std::size_t>(index)])
        return false;
    const engine::Image* cover = covers_[static_cast<std::size_t>(index)];
    return cover->gameObject()->activeSelf() && cover->color.a > 0.0f;
}

void SlotMachineController_ZavOzAvidova::Place(bool fourUp) {
    fourUp_ = fourUp;
    for (std::size_t i = 0; i < Grids.size(); ++i) {
        if (!Grids[i]) continue;
        engine::Transform* at = Grids[i]->transform();
        if (fourUp) {
            at->SetLocalPosition(engine::Vector3(kQuarters[i].x, kQuarters[i].y, 0.0f));
            at->SetLocalScale(engine::Vector3(QuarterScale, QuarterScale, 1.0f));
        } else {
            // One-up: grid 0 in full view, the others parked outside the window.
            const engine::Vector2 place = i == 0 ? ViewPositionSet : ParkedPositionSet;
            at->SetLocalPosition(engine::Vector3(place.x, place.y, 0.0f));
            at->SetLocalScale(engine::Vector3::one());
        }
        // Every grid but the first waits under its cover until a spin plays it.
        if (i < covers_.size() && covers_[i] != nullptr) {
            covers_[i]->color = engine::Color(0.0f, 0.0f, 0.0f, i == 0 ? 0.0f : 1.0f);
            covers_[i]->gameObject()->SetActive(i != 0);
        }
    }
}

void SlotMachineController_ZavOzAvidova::OnSpinLayout() {
    const bool several = Round->Several();
    if (several != fourUp_) {
        Place(several);
        engine::ScreenListener::Get().Shown(ShownLayout, several ? "four-up" : "one-up");
    }
    // Four-up, a grid that does not play waits under its cover; those that play open theirs.
    bool closed = false;
    for (std::int32_t index = 1; several && index < static_cast<std::int32_t>(covers_.size()); ++index) {
        if (Round->PlaceOf(index) < 0 && covers_[static_cast<std::size_t>(index)] != nullptr) {
            covers_[static_cast<std::size_t>(index)]->color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
            covers_[static_cast<std::size_t>(index)]->gameObject()->SetActive(true);
        }
    }
    for (const std::int32_t index : Round->Playing) closed = closed || CoverClosed(index);
    if (!closed) return;
    Round->LayoutComplete = false;
    StartCoroutine(OpenCovers());
}

engine::Routine SlotMachineController_ZavOzAvidova::OpenCovers() {
    bool first = true;
    for (const std::int32_t index : Round->Playing) {
        if (!CoverClosed(index)) continue;
        if (!first) co_await engine::WaitForSecondsRealtime(CoverStagger);
        first = false;
        engine::Image* cover = covers_[static_cast<std::size_t>(index)];
        tween::FadeTo(cover, 0.0f, CoverFadeSeconds)->SetUpdate(true);
        engine::ScreenListener::Get().Shown(ShownLayout, "grid " + std::to_string(index + 1) + " opens");
    }
    co_await engine::WaitForSecondsRealtime(CoverFadeSeconds);
    Round->LayoutComplete = true;
}

SlotMachineController::EventResult SlotMachineController_ZavOzAvidova::OnSvr_SpinResult(EventArg data) {
    MultiGridHost::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    if (stored && stored->SpinResp_N) ahead_.TakeReply(*stored->SpinResp_N);
    return nullptr;
}

#pragma once
// A multi-grid host with its grids on the fixture definition, built in a scene of its own, with the reply shares
// and the windows its tests spin on.

#include <memory>
#include <string>
#include <vector>

#include "machines/kit/grid/MultiGridGrid.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "platform/engine/core/Log.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace slottest {

// Windows of the five-reel, three-row fixture, row by row from the top.
inline const std::vector<std::int32_t> kGridA = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3};
inline const std::vector<std::int32_t> kGridB = {6, 5, 4, 3, 2, 1, 6, 5, 4, 3, 2, 1, 6, 5, 4};
inline const std::vector<std::int32_t> kPlain = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5};

// One grid's share of a spin reply: its window (row by row from the top) on strip positions 0 to 4.
inline std::shared_ptr<ProtoMessage::PepperResult> GridShare(const std::vector<std::int32_t>& window) {
    auto share = std::make_shared<ProtoMessage::PepperResult>();
    share->element = window;
    share->strip_start_indexes = {0, 1, 2, 3, 4};
    return share;
}

class MultiGridFixture : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        auto zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        zone->chips = 100000;
        ClientBase::JoinZoneResp_N = zone;
        engine::Debug::SetListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Debug::SetListener(nullptr);
        MachineFixture::TearDown();
    }

    // A host with `count` grids under it, each with its own reels, built over the next frames.
    template <class Grid = MultiGridGrid>
    void BuildHost(int count) {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        host = object->AddComponent<MultiGridHost>();
        for (int i = 0; i < count; ++i) {
            auto* gridObject = engine::GameObject::Create("Grid" + std::to_string(i), object);
            engine::GameObject::Create("Reels", gridObject)->AddComponent<SlotReelsController>();
            grids.push_back(gridObject->AddComponent<Grid>());
            host->Grids.push_back(grids.back());
        }
        Frames(8);
    }

    // What a grid's reels show at rest, each reel bottom row first.
    static std::vector<std::vector<int>> Shown(const MultiGridGrid& grid) {
        std::vector<std::vector<int>> shown;
        for (std::int32_t r = 0; r < grid.Grid().CurReelDataCount; ++r) {
            shown.emplace_back();
            for (const auto& symbol : grid.Grid().WindowSymbols(r)) shown.back().push_back(symbol ? symbol->Id : -1);
        }
        return shown;
    }
    // A window written row by row from the top, as each reel shows it bottom row first.
    static std::vector<std::vector<int>> AsShown(const std::vector<std::int32_t>& window) {
        std::vector<std::vector<int>> shown(5);
        for (int r = 0; r < 5; ++r) {
            for (int row = 2; row >= 0; --row) shown[static_cast<std::size_t>(r)].push_back(window[row * 5 + r]);
        }
        return shown;
    }

    static std::shared_ptr<ProtoMessage::PepperResult> Share(const std::vector<std::int32_t>& window) {
        return GridShare(window);
    }

    // Steps until the spin has ended (at most 20 s), watching each grid's stop: the frame its first reel began to
    // stop and the frame its last reel stopped.
    void Land() {
        starts.assign(grids.size(), -1);
        stops.assign(grids.size(), -1);
        int frame = 0;
        auto* watch = engine::GameObject::Create("Watch")->AddComponent<EachFrame>();
        watch->Run = [&] {
            for (std::size_t i = 0; i < grids.size(); ++i) {
                if (starts[i] < 0 && grids[i]->Grid().CurReelStopIndex >= 0) starts[i] = frame;
                if (stops[i] < 0 && grids[i]->Grid().IsReelStopComplete) stops[i] = frame;
            }
            ++frame;
        };
        const int ended = Count("SpinEnd");
        for (int f = 0; f < 45 * 20 && Count("SpinEnd") == ended; ++f) Frames(1);
        Frames(45);
        watch->Run = nullptr;
    }

    MultiGridHost* host = nullptr;
    std::vector<MultiGridGrid*> grids;
    std::vector<int> starts, stops;
    std::vector<std::string> errors;
};

}  // namespace slottest

#pragma once
// The chip table the hold-and-spin tests share: band 16-28 with the value chips 16 (x5) and 17 (x10) and the
// jackpot chips 26, 27, 28 (the ids between them are missing from the definition); jackpot results by type and
// value; and a scripted spin reply with its jackpot results.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/hold/HoldCollection.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

namespace holdtest {

// A chip table of `layout` read from symbols of these ids and NNames.
inline HoldChipTable Chips(const HoldChipTable::Layout& layout, const std::map<int, std::string>& nnames) {
    HoldChipTable table(layout);
    SlotData data;
    data.SymbolsData = std::make_shared<SymbolsData>();
    data.SymbolsData->SymbolData.emplace();
    for (const auto& [id, nname] : nnames) {
        auto symbol = std::make_shared<SymbolData>();
        symbol->Id = id;
        symbol->NName = nname;
        data.SymbolsData->SymbolData->push_back(symbol);
    }
    table.Build(data);
    return table;
}

inline HoldChipTable Chips() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 16;
    layout.LastChip = 28;
    layout.JackpotChips = {26, 27, 28};
    return Chips(layout, {{16, "x_5_10"}, {17, "x_10_10"}, {26, "x_0_1"}, {27, "x_0_1"}, {28, "x_0_1"}});
}

// A scripted spin reply: the grid (top row first), the re-spins left, the win and the jackpot results it lists
// (type, value, cell).
inline void FillReply(ProtoMessage::SpinResp& reply, const std::vector<std::int32_t>& grid, int reSpinsLeft,
                      std::int64_t win, const std::vector<std::array<std::int64_t, 3>>& jackpots) {
    reply.element = grid;
    reply.re_spin_num = reSpinsLeft;
    reply.win_sum = win;
    for (const auto& [type, value, index] : jackpots) {
        auto result = std::make_shared<ProtoMessage::JackpotResult>();
        result->type = static_cast<std::int32_t>(type);
        result->value = value;
        result->index = static_cast<std::int32_t>(index);
        reply.jackpot_result.push_back(result);
    }
}

inline HoldCollection::Results Results(std::vector<std::pair<int, std::int64_t>> typed) {
    HoldCollection::Results results;
    for (const auto& [type, value] : typed) {
        auto result = std::make_shared<ProtoMessage::JackpotResult>();
        result->type = type;
        result->value = value;
        results.push_back(result);
    }
    return results;
}

// The widgets of a hold-and-spin machine's scene that its tests read, made under the machine object: the four pool
// texts, the re-spin tip with its counter and the collection's total.
struct SceneTexts {
    std::vector<engine::Text*> Pools;
    engine::GameObject* Tip = nullptr;
    engine::GameObject* Reward = nullptr;
    engine::Text* Counter = nullptr;
    engine::Text* Total = nullptr;
};

inline SceneTexts LaySceneTexts(engine::GameObject* object) {
    const auto text = [](engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
    };
    const auto panel = [](engine::GameObject* parent, const char* name) {
        auto* made = engine::GameObject::Create(name, parent);
        made->AddComponent<engine::RectTransform>();
        return made;
    };
    SceneTexts scene;
    for (const char* name : {"JackPotMiniValue", "JackPotMinorValue", "JackPotMajorValue", "JackPotGrandValue"})
        scene.Pools.push_back(text(object, name));
    scene.Tip = panel(object, "RespinTip");
    scene.Counter = text(panel(scene.Tip, "Count"), "Text");
    scene.Reward = panel(scene.Tip, "RewardAmount");
    scene.Total = text(scene.Reward, "Text");
    return scene;
}

// A scripted spin reply's edit: the grid (top row first), the re-spins left, the win and the jackpot results
// (type, value, cell).
inline std::function<void(ProtoMessage::SpinResp&)> ReplyOf(std::vector<std::int32_t> grid, int reSpinsLeft,
                                                            std::int64_t win = 0,
                                                            std::vector<std::array<std::int64_t, 3>> jackpots = {}) {
    return [=](ProtoMessage::SpinResp& reply) { FillReply(reply, grid, reSpinsLeft, win, jackpots); };
}

// The bottom bar's part in the re-spins: it ends each re-spin count change at once.
inline void AnswerReSpinCountChanges(const void* owner) {
    Dispatcher::Register("SpinReAddEffect",
                         Dispatcher::DispatchEventHandler(owner, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                             Dispatcher::Dispatch("SpinReAddEffectEnd");
                             return nullptr;
                         }));
}

}  // namespace holdtest

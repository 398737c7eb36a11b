#pragma once
// Shared set-up of the replay tests: the application root (shelltest), every component class and machine entry
// named, a configuration listing the machines asked for, the packed bundles (cached, or downloaded first as a case
// says), and the scene opened on a message. Frames are 1/45 s; nothing
// sleeps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/ConfigSettingModel.h"
#include "app/player/UserModel.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/SceneManager.h"
#include "protocol/ProtoMessages.h"
#include "replay/BroadcastMessage_DetailControllers.h"
#include "replay/ReplayScene.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/bundles/PackedBundles.h"
#include "tools/lumora/ComponentClasses.h"

namespace replaytest {

inline std::shared_ptr<ProtoMessage::BroadcastMessage> Message(int machine, std::vector<std::int32_t> elements,
                                                                std::vector<std::string> params) {
    auto message = std::make_shared<ProtoMessage::BroadcastMessage>();
    message->machine_code = machine;
    message->elements = std::move(elements);
    message->params = std::move(params);
    return message;
}

// A win of `bet` and `win` outside free spins.
inline std::vector<std::string> Params(const std::string& win, const std::string& bet) {
    return {"Ann", "Machine", win, bet, "0", "0"};
}

// A cell's alpha: its group's where it has one, else its icon's.
inline float Alpha(const SymbolController& cell) {
    return cell.SymbolGroup != nullptr ? cell.SymbolGroup->alpha() : cell.SymbolIcon->color.a;
}

class ReplayTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DeclareComponentClasses();
        UserModel::instance = std::make_shared<UserModel>();
        // Cached unless a case downloads; a download takes its frames.
        bundles.Cached = true;
        bundles.DownloadFrames = 20;
        ServiceSlot<IBundleService>::Install(&bundles);
        Boot();
        ReplayScene::Register();
    }
    void TearDown() override {
        BroadcastMessage_DetailControllers::BroadcastMessage_N = nullptr;
        ShellTest::TearDown();
        ServiceSlot<IBundleService>::Clear();
    }

    // The configuration lists these machines.
    static void Configure(const std::vector<int>& machines) {
        std::string xml = "<ConfigSetting><SlotMachinesConfig>";
        for (int machine : machines)
            xml += "<SlotMachineConfig Version=\"" + std::to_string(machine) + "\" MachineDownloadVersion=\"1\" />";
        xml += "</SlotMachinesConfig></ConfigSetting>";
        ConfigSettingModel::instance = ConfigSettingModel::Parse(xml, "test");
    }

    // Opens the scene on the message and steps until its picture is drawn (or it has closed).
    static BroadcastMessage_DetailControllers* Open(std::shared_ptr<ProtoMessage::BroadcastMessage> message) {
        BroadcastMessage_DetailControllers::BroadcastMessage_N = std::move(message);
        Root().NavigateTo(BroadcastMessage_DetailControllers::SceneName);
        for (int frame = 0; frame < 45 * 3; ++frame) {
            Frames(1);
            auto* scene = BroadcastMessage_DetailControllers::Instance.get();
            if (scene == nullptr && frame > 2) return nullptr;
            if (scene != nullptr && scene->IsDrawn) return scene;
        }
        return BroadcastMessage_DetailControllers::Instance.get();
    }

    // The cells' symbol ids, reel by reel from position 0 (-1 an empty place).
    static std::vector<std::vector<std::int32_t>> Ids(const ReplayPicture& picture) {
        std::vector<std::vector<std::int32_t>> ids;
        for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
            auto& column = ids.emplace_back();
            for (const auto& cell : cells)
                column.push_back(cell != nullptr && cell->CurSymbolData != nullptr ? cell->CurSymbolData->Id : -1);
        }
        return ids;
    }

    bundles_test::PackedBundles bundles;
};

}  // namespace replaytest

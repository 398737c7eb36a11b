// The feature player's own answer of a machine: the tap of the registry entry recorded for the player's room, the
// entry found again when the room changes or the code is recorded anew, none for a code without an entry.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"
#include "tools/lumora/FeaturePlayer.h"
#include "tools/lumora/Transcript.h"

namespace {

constexpr int kFirstCode = 9911;
constexpr int kSecondCode = 9912;
constexpr int kCodeWithoutEntry = 9919;

class FeaturePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        out = ::open_memstream(&buffer, &size);
        transcript = std::make_unique<Transcript>(out);
        player = std::make_unique<FeaturePlayer>(*transcript, 3, 1);
        machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
    }
    void TearDown() override {
        // The entries stay in the table: they keep no tap that counts into this test's locals.
        for (int code : {kFirstCode, kSecondCode}) MachineRegistry::AddBaseController(code, "FeaturePlayerTestMachine");
        GamePlayControllers::GameRommCode = 0;
        player.reset();
        transcript.reset();
        std::fclose(out);
        std::free(buffer);
        engine::Engine::Reset();
    }

    // Records `code` with a tap that counts its calls in `calls` and answers the pick.
    static void RecordTap(int code, int& calls) {
        MachineRegistry::Parts parts;
        parts.Tap = [&calls](SlotMachineController&, MachineRegistry::Player&, MachineRegistry::TapAt at) {
            if (at == MachineRegistry::TapAt::Frame) ++calls;
            return true;
        };
        MachineRegistry::AddBaseController(code, "FeaturePlayerTestMachine", std::move(parts));
    }

    bool PickIn(int code) {
        GamePlayControllers::GameRommCode = code;
        return player->AnswerPick(*machine);
    }

    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = nullptr;
    std::unique_ptr<Transcript> transcript;
    std::unique_ptr<FeaturePlayer> player;
    SlotMachineController* machine = nullptr;
};

TEST_F(FeaturePlayerTest, TheTapIsTheOneRecordedForTheRoomAsRoomsAndEntriesChange) {
    int first = 0, second = 0, renewed = 0;
    RecordTap(kFirstCode, first);
    RecordTap(kSecondCode, second);

    EXPECT_TRUE(PickIn(kFirstCode));
    EXPECT_TRUE(PickIn(kFirstCode));
    EXPECT_EQ(first, 2);

    EXPECT_TRUE(PickIn(kSecondCode));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 2);

    // A code recorded anew gives its new tap, also once the table has grown.
    RecordTap(kFirstCode, renewed);
    for (int code = 9920; code < 9960; ++code) MachineRegistry::AddBaseController(code, "FeaturePlayerTestFiller");
    EXPECT_TRUE(PickIn(kFirstCode));
    EXPECT_EQ(renewed, 1);
    EXPECT_EQ(first, 2);

    // No entry, no tap and no jackpot pick pop-up: nothing to answer.
    EXPECT_FALSE(PickIn(kCodeWithoutEntry));
    EXPECT_TRUE(PickIn(kSecondCode));
    EXPECT_EQ(second, 2);
}

}  // namespace

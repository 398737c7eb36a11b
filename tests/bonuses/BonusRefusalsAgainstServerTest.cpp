// Claims the local server refuses because its store takes no change (a full disk): the daily wheel the player has
// set turning stops, says why and closes; the hourly and video claims are refused with the command named; no coins
// move on the screen, and after a restart of the server the player's stored coins are the coins the screen showed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/CommonEventData.h"
#include "app/player/UserModel.h"
#include "bonuses/BonusDaily.h"
#include "bonuses/BonusLobby.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "tests/gameserver/StoreWriteLock.h"
#include "tests/net/NetTestSupport.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "ui/widgets/RefusalNote.h"

namespace {

class BonusRefusalsAgainstServerTest : public nettest::NetTest {
protected:
    void ConfigureServer(gameserver::ServerOptions& options) override { options.StateFile = folder / "players"; }

    std::string RefusedText(const std::string& command) const {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto refused = std::dynamic_pointer_cast<CommonEventData>(payloads[i]);
            if (events[i] == "Svr_CommandRefused" && refused && refused->Name == command && refused->Args)
                return refused->Args->front();
        }
        return "not refused";
    }
    static std::string NoteOf(engine::GameObject& page) {
        engine::Transform* note = page.transform()->Find("RefusalNote");
        const auto* text = note != nullptr ? note->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : std::string("no note");
    }
    static std::int64_t Shown() { return ClientBase::JoinZoneResp_N ? ClientBase::JoinZoneResp_N->chips : -1; }
};

TEST_F(BonusRefusalsAgainstServerTest, ClaimsTheFullStoreRefusesEndOnScreenAndLeaveTheStoredCoins) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ASSERT_TRUE(ClientBase::JoinZoneResp_N->daily_bonus_available);
    const std::int64_t before = Shown();
    engine::GameObject* home = engine::GameObject::Create("Home");
    BonusLobby::Attach(*home);
    Frames(1);
    BonusDaily& daily = *home->GetComponent<BonusLobby>()->BonusDaily_N;
    Listen({"Svr_CommandRefused", "Svr_ChipsUpdate"});
    {
        gameservertest::StoreWriteLock full(*server->Options().StateFile);
        ASSERT_TRUE(full.Locked());
        daily.OnBonusDailyStart();
        daily.OnSpin();  // the player spins before the answer is in
        Frames(1);       // the page's request goes out
        ASSERT_TRUE(daily.Wheel.IsTurning());
        ASSERT_TRUE(StepUntil([&] { return !daily.gameObject()->activeSelf(); }, 20.0))
            << "the daily page closed after saying why";
        EXPECT_EQ(RefusedText("dailyBonus"), "dailyBonus not stored");
        EXPECT_FALSE(daily.Wheel.IsTurning());
        EXPECT_EQ(NoteOf(*daily.gameObject()), RefusalNote::StoreFullText);

        client->Bonus_Hourly();
        client->Bonus_VideoClaim();
        ASSERT_TRUE(StepUntil([&] { return RefusedText("claimVideoBonus") != "not refused"; }));
        EXPECT_EQ(RefusedText("hourlyBonus"), "hourlyBonus not stored");
        EXPECT_EQ(RefusedText("claimVideoBonus"), "claimVideoBonus not stored");
        Frames(45);
    }
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
    EXPECT_EQ(Shown(), before);

    // A new server over the same store: the player's coins are those the screen showed.
    RestartServer(std::make_shared<nettest::RecordingGame>());
    const auto stored = server->Players().Find(*UserModel::Instance()->UserID);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Chips, Shown());
}

}  // namespace

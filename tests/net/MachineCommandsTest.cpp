// Every server command the client sends, as the server receives it (a golden table), and the spin's test data,
// its jackpot flag and the general jackpot's source tags against the local server.

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "MachineTestSupport.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotInfoEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "platform/realtime/Event.h"
#include "platform/realtime/EventType.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "slotdef/cell_value/Rules_Diamond.h"
#include "slotdef/cell_value/Rules_Reridovi.h"
#include "slotdef/cell_value/Rules_Rozivozazaz.h"
#include "slotdef/cell_value/Rules_VaraVaviv.h"
#include "slotdef/cell_value/Rules_ZavoriZadozazo.h"
#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"
#include "slotdef/classic/Rules_5dedivev.h"
#include "slotdef/classic/Rules_Zidorizovirizavi.h"
#include "slotdef/classic/Rules_ridur88.h"
#include "slotdef/freespin/Rules_Dozoduza.h"
#include "slotdef/freespin/Rules_Dozozaderez.h"
#include "slotdef/freespin/Rules_Zuvudederive.h"
#include "slotdef/hold/Rules_Dadivaruva.h"
#include "slotdef/hold/Rules_Davizivu.h"
#include "slotdef/hold/Rules_DozarOzodaru.h"
#include "slotdef/hold/Rules_Duzezare.h"
#include "slotdef/hold/Rules_ReziVizura.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "slotdef/hold/Rules_RudareduZarero.h"
#include "slotdef/hold/Rules_Vivuve.h"
#include "slotdef/hold/Rules_Zeduza.h"
#include "slotdef/hold/Rules_Zoredi.h"
#include "slotdef/intrusion/Rules_Virada.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"
#include "slotdef/intrusion/Rules_Zuvazidozud.h"
#include "slotdef/multi_grid/Rules_Dazezuvivud.h"
#include "slotdef/pick/Rules_88zuzevadu.h"
#include "slotdef/pick/Rules_DeraVozud.h"
#include "slotdef/pick/Rules_Didaverurida.h"
#include "slotdef/pick/Rules_ReDedUv.h"
#include "slotdef/pick/Rules_Rurozevuzura.h"
#include "slotdef/pick/Rules_Vozirudove.h"
#include "slotdef/pick/Rules_VozudIzArivi.h"
#include "slotdef/pick/Rules_VureridUvavu.h"
#include "slotdef/pick/Rules_VurivuzOdarazed.h"
#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "slotdef/progressive/Rules_3Varazirori.h"
#include "slotdef/progressive/Rules_RevaviveDer.h"
#include "slotdef/progressive/Rules_Revevo.h"
#include "slotdef/progressive/Rules_Rurozeror.h"
#include "slotdef/progressive/Rules_Vevarivodaviz.h"
#include "slotdef/progressive/Rules_Vizozozuv.h"
#include "slotdef/wheel/Rules_DareVazezOvu.h"
#include "slotdef/wheel/Rules_Davevu.h"
#include "slotdef/wheel/Rules_Ravivezo.h"
#include "slotdef/wheel/Rules_ZirudarAvidozaru.h"
#include "slotdef/wilds/Rules_Ridazizu.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns a dump such as "0a 03 42" into the bytes 10, 3 and 66, so expected messages can be written
// as they stand on the wire. Reading ends at the first text that is not a hex number, and an empty
// text gives an empty vector.
std::vector<std::uint8_t> Hex(const char* text) {
    std::vector<std::uint8_t> bytes;
    unsigned value = 0;
    int consumed = 0;
    // %n stores how many characters were read, leading blanks included, and does not count towards
    // sscanf's result, so 1 means that one byte was read. In "0a 03" the first pass moves on by 2
    // and the second by 3; at the end of the text sscanf returns EOF and the loop stops.
    while (std::sscanf(text, " %2x%n", &value, &consumed) == 1) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        text += consumed;
    }
    return bytes;
}

// The game side for the golden table: records every command and answers it with a bare "goldenEcho" from
// where the command arrived (the zone or its room); logins and room joins are the built-in game's.
class GoldenGame : public gameserver::GameHandler {
public:
    void OnLogin(gameserver::ZoneContext& zone, bool newPlayer) override { game_.OnLogin(zone, newPlayer); }
    bool OnCommand(gameserver::ZoneContext& zone, const std::string& command,
                   const realtime::ParamObject& params) override {
        // Heartbeats are taken without a record or an echo: they belong to no table row, and one
        // among the recorded commands would shift every later position in the comparison.
        if (command == "heartbeat") return true;
        {
            // The inner block releases the lock right after the append, so the sends below do not
            // run under the mutex that Commands and Clear need.
            std::lock_guard lock(mutex_);
            // HasB is kept apart from the bytes because a command without "b" and one with zero
            // bytes under "b" both end with an empty B here.
            commands_.push_back(
                {command, params.ContainsKey("b"), params.GetByteArray("b").value_or(realtime::Bytes{})});
        }
        // The echo leaves before joinRoom is passed on, so it is sent before the join it asks for
        // is carried out; the table expects this command's echo from the zone.
        zone.Send("goldenEcho", realtime::ParamObject::Create());
        if (command == "joinRoom") game_.OnCommand(zone, command, params);
        return true;
    }
    // Hands out a copy made under the lock, so a test can walk through it while further commands
    // are still being appended.
    std::vector<ReceivedCommand> Commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    // Called once login and join are done, so that afterwards entry i belongs to the i-th sender
    // called.
    void Clear() {
        std::lock_guard lock(mutex_);
        commands_.clear();
    }

private:
    gameserver::SlotsGame game_;
    // Mutable because the const method Commands has to lock it too. It guards commands_ alone;
    // game_ is used without it.
    mutable std::mutex mutex_;
    std::vector<ReceivedCommand> commands_;
};

// Fixture of the tests below: it adds the way into machine 2's room, plain bet records and a
// decoded view of the spins the server received. A spin test calls InRoom, then Listen for
// Svr_SpinResult, then SpinAndWait, and reads what was sent through SpinRequests.
class MachineCommandsTest : public MachineTest {
protected:
    // Logged in with machine 2's room joined, on a server started for tests (it plays a spin's test data).
    void InRoom() {
        // This is the server's permission to play forced stops. The client has a switch of its
        // own, MachineServices::SpinTestData, and a test that wants stops to travel has to turn
        // that on as well.
        game->Game().MachineSide().AllowTestStops(true);
        // A fatal assertion returns from the function it stands in and no further. The macro
        // passes the login's failure on, and callers wrap InRoom in it for the same reason, to end
        // their own test.
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        client->RoomEnter_SlotId(2);
        // RoomEnter_SlotId just sends the request; the static JoinRoomResp_N is non-null once the
        // answer has been handled. Commands meant for the room would have no joined room to go to
        // before that.
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
        Frames(1);
    }

    // TestData stays unset, so with test data enabled the forced stops come from the client's list
    // unless a test fills the record in.
    static std::shared_ptr<BetEventData> BetOf(std::int32_t bet, std::int32_t line) {
        auto record = std::make_shared<BetEventData>();
        record->Bet = bet;
        record->Line = line;
        return record;
    }

    // The requests of the spins sent so far, decoded.
    std::vector<std::shared_ptr<ProtoMessage::SpinReq>> SpinRequests() const {
        // Covers the spins since the server started, not just the latest, so positions run on
        // through a test: after three spins and three more, the second batch is 3 to 5. A feature
        // record whose command is also "spin" would be listed too.
        std::vector<std::shared_ptr<ProtoMessage::SpinReq>> requests;
        for (const auto& c : game->Named("spin")) {
            requests.push_back(ProtoLoader::DeserializeObject<ProtoMessage::SpinReq>(c.B));
        }
        return requests;
    }

    // Spins once and waits for its result.
    void SpinAndWait(const std::shared_ptr<BetEventData>& bet, const std::shared_ptr<SpinEventData>& spin = nullptr) {
        // The count is taken before the send, so the wait is for this spin's result and not for
        // one already recorded. The test must have called Listen with Svr_SpinResult by then,
        // since Count looks at recorded events.
        const auto before = Count("Svr_SpinResult");
        client->Spin(bet, spin);
        ASSERT_TRUE(StepUntil([&] { return Count("Svr_SpinResult") == before + 1; }));
    }
};

// ---- the golden table

struct SenderRow {
    // Label for failure traces; the golden test also compares it with "Spin" to pick out the row
    // whose notice must carry a name.
    const char* Method;
    // Runs after AllSenders has returned, so what it uses has to be captured by value or be
    // static.
    std::function<void(ClientBase&)> Call;
    const char* Command;
    // True when the command goes to the joined room, false when it goes to the zone; the test
    // reads this off the sourceRoom of the echo.
    bool Room;
    // True when the sender raises exactly one Svr_Send event, false when it must raise none.
    bool Notice;
    // nullopt: no "b"; otherwise the exact bytes under "b" (empty: zero bytes).
    std::optional<std::vector<std::uint8_t>> B;
    // A text the sender's one log line contains; nullptr: no log line.
    const char* Log;
    // The message type whose XML the log line shows (its root element); nullptr: not checked.
    const char* Message = nullptr;
};

using C = ClientBase&;
// None is a command with no "b" at all, Zero one whose "b" is present and holds no bytes. The
// comparison treats them as different.
const std::optional<std::vector<std::uint8_t>> None = std::nullopt;
const std::optional<std::vector<std::uint8_t>> Zero = std::vector<std::uint8_t>{};

// Builds the rows in the order in which the senders are called, which is also the order of the
// comparison. The exact bytes depend on values the golden test sets first: the source "Organic",
// item 12 and a screen with room 7.
std::vector<SenderRow> AllSenders() {
    // The two records have different bets, so the rows show which one a sender reads: Spin writes
    // 5000 from the bet record and takes the type 2 from this one, while FreeSpinBonusPrize is
    // handed this record's 7000.
    auto spinRecord = std::make_shared<SpinEventData>();
    spinRecord->FreeSpinType = 2;
    spinRecord->Bet = 7000;
    auto bet = std::make_shared<BetEventData>();
    bet->Bet = 5000;
    bet->Line = 25;
    // The bytes are protobuf's wire form: a tag of field number times 8 plus wire type, then the
    // value. In Spin's row 08 88 27 is field 1 as a varint, 8 + 39 * 128 = 5000; 10 19 is field 2
    // = 25; 20 02 is field 4 = 2. A text has its length after the tag: 0a 03 42 65 61 is field 1,
    // three bytes, "Bea".
    std::vector<SenderRow> rows = {
        // account, zone and room
        {"UInfo_Get", [](C c) { c.UInfo_Get(); }, "getUserProfile", false, true, None,
         "getUserProfile ExtensionRequest"},
        {"UInfo_Edit", [](C c) { c.UInfo_Edit("Bea", "7", "hi"); }, "editUserInfo", false, true,
         Hex("0a 03 42 65 61 12 01 37 1a 02 68 69"), "editUserInfo ExtensionRequest <"},
        {"SetChannel", [](C c) { c.SetChannel(); }, "setChannel", true, false, Hex("0a 07 4f 72 67 61 6e 69 63"),
         "setChannel ExtensionRequest params <"},
        {"FavoMachines_Get", [](C c) { c.FavoMachines_Get(); }, "favouriteMachines", false, true, None,
         "favouriteMachines ExtensionRequest"},
        {"FavoMachines_Edit",
         [](C c) {
             // A list is written with the tag before each element and in the given order: 5, 2
             // becomes 08 05 08 02.
             c.FavoMachines_Edit(std::vector<std::int32_t>{5, 2});
         },
         "editFavouriteMachines", false, false, Hex("08 05 08 02"), "editFavouriteMachines ExtensionRequest <"},
        {"RoomEnter_SlotId", [](C c) { c.RoomEnter_SlotId(2); }, "joinRoom", false, true, Hex("08 02"),
         "joinRoom ExtensionRequest params <"},
        {"Bonus_Bankrupt", [](C c) { c.Bonus_Bankrupt(); }, "claimBankruptBonus", false, true, None,
         "claimBankruptBonus ExtensionRequest"},
        // store, offers and orders
        {"Store_Items", [](C c) { c.Store_Items(); }, "items", false, true, None, "items ExtensionRequest"},
        {"Store_PromoteItems", [](C c) { c.Store_PromoteItems(); }, "promoteInfo", false, true, None,
         "promoteInfo ExtensionRequest"},
        {"Store_Order", [](C c) { c.Store_Order(); }, "androidOrder", false, true, Hex("38 0c"),
         "Order ExtensionRequest <"},
        {"Bonus_WheelSaleOfferSpin", [](C c) { c.Bonus_WheelSaleOfferSpin(); }, "dailyBonusPromote", false, true, None,
         "dailyBonusPromote ExtensionRequest"},
        {"Bankrupt", [](C c) { c.Bankrupt(5000); }, "bankrupt", false, false, Hex("08 88 27"),
         "bankrupt ExtensionRequest params <"},
        {"CUCheck", [](C c) { c.CUCheck(); }, "cUCheck", false, false, Zero, "cUCheck ExtensionRequest <"},
        // bonuses and inbox
        {"Bonus_Daily", [](C c) { c.Bonus_Daily(); }, "dailyBonus", false, true, None, "dailyBonus ExtensionRequest"},
        {"Bonus_DailyCollect", [](C c) { c.Bonus_DailyCollect(); }, "dailyBonusCollect", false, true, None,
         "dailyBonusCollect ExtensionRequest"},
        {"Bonus_Hourly", [](C c) { c.Bonus_Hourly(); }, "hourlyBonus", false, true, None,
         "hourlyBonus ExtensionRequest"},
        {"Bonus_HourlySpin", [](C c) { c.Bonus_HourlySpin(); }, "hourlyBonusSpin", false, true, None,
         "hourlyBonusSpin ExtensionRequest"},
        {"Bonus_VideoClaim", [](C c) { c.Bonus_VideoClaim(); }, "claimVideoBonus", false, true, None,
         "claimVideoBonus ExtensionRequest"},
        {"Bonus_FreeCoins", [](C c) { c.Bonus_FreeCoins("GIFT1"); }, "freeCoins", false, true,
         Hex("0a 05 47 49 46 54 31"), "freeCoins ExtensionRequest params <"},
        {"Inbox_Get", [](C c) { c.Inbox_Get(); }, "inboxMessage", false, false, None, "inboxMessage ExtensionRequest"},
        {"Inbox_Message_Update", [](C c) { c.Inbox_Message_Update(9, 3); }, "inboxMessageUpdate", false, false,
         Hex("08 09 10 03"), "inboxMessageUpdate ExtensionRequest params <"},
        // events and challenges
        {"WinnerChallenge_Progress", [](C c) { c.WinnerChallenge_Progress(); }, "winnerChallengeProgress", false, false,
         None, "winnerChallengeProgress ExtensionRequest params"},
        {"WinnerChallenge_RewardResult", [](C c) { c.WinnerChallenge_RewardResult(2); }, "winnerChallengeReward", false,
         false, Hex("08 02"), "winnerChallengeReward ExtensionRequest params <"},
        {"SpinCollectChallenge_Get", [](C c) { c.SpinCollectChallenge_Get(); }, "spinCollectLeaderBoard", false, false,
         None, "spinCollectLeaderBoard ExtensionRequest"},
        {"SpinCollectChallenge_Collect", [](C c) { c.SpinCollectChallenge_Collect(); }, "spinCollectReward", false,
         true, None, "spinCollectReward ExtensionRequest"},
        {"LuckyEggsChallenge_Get", [](C c) { c.LuckyEggsChallenge_Get(); }, "eggBreakProgress", false, false, None,
         "eggBreakProgress ExtensionRequest"},
        {"LuckyEggsChallenge_HammerReset", [](C c) { c.LuckyEggsChallenge_HammerReset(); }, "eggHammerReset", false,
         false, None, "eggHammerReset ExtensionRequest"},
        {"LuckyEggsChallenge_EggBreak", [](C c) { c.LuckyEggsChallenge_EggBreak(); }, "eggBreak", false, true, None,
         "eggBreak ExtensionRequest"},
        {"LumoraChallenge_Get", [](C c) { c.LumoraChallenge_Get(); }, "lumoraChallenge", false, true, None,
         "lumoraChallenge ExtensionRequest"},
        {"LumoraChallenge_OpenCard", [](C c) { c.LumoraChallenge_OpenCard(4); }, "lumoraChallengeResult", false, true,
         Hex("08 04"), "lumoraChallengeResult ExtensionRequest"},
        // spin and general jackpot
        {"Spin", [=](C c) { c.Spin(bet, spinRecord); }, "spin", true, true, Hex("08 88 27 10 19 20 02"),
         "spin ExtensionRequest params <"},
        {"Rules_Zovezuzudev::FreeSpinBonusPrize",
         [=](C c) {
             // The cast is needed because feature values are std::int32_t. 7000 goes out as 08 d8
             // 36, that is 88 + 54 * 128; the closing 20 03 is not passed here but supplied by the
             // record. The by-value capture keeps spinRecord alive after this function returns.
             c.SendFeature(slotdef::Rules_Zovezuzudev::FreeSpinBonusPrize,
                           {static_cast<std::int32_t>(spinRecord->Bet)});
         },
         "spin", true, true, Hex("08 d8 36 20 03"), "spin FreeSpinBonusPrize ExtensionRequest params <", "SpinReq"},
        {"General_Jackpot", [](C c) { c.General_Jackpot(5, 12, "GeneralGetJackPot", 0); }, "generalJackpot", true,
         false, Hex("10 05 18 0c"), nullptr},
    };
    // machine jackpot pools: the older machines send an empty message, the newer ones nothing
    const std::vector<std::pair<const char*, const slotdef::PoolRecord*>> olderPools = {
        {"toothJackpot", &slotdef::Rules_Vizozozuv::JackpotPools},
        {"deduzezeJackpot", &slotdef::Rules_Didaverurida::JackpotPools},
        {"revevoJackpot", &slotdef::Rules_Revevo::JackpotPools},
        {"zorediJackpot", &slotdef::Rules_Zoredi::JackpotPools},
        {"zorediJackpot", &slotdef::Rules_DozarOzodaru::JackpotPools},
        {"reriDoviJackpot", &slotdef::Rules_Reridovi::JackpotPools},
        {"rozivoZazazJackpot", &slotdef::Rules_Rozivozazaz::JackpotPools},
        {"dadivaruvaJackpot", &slotdef::Rules_Dadivaruva::JackpotPools},
        {"bullJackpot", &slotdef::Rules_3Varazirori::JackpotPools},
        {"viradaJackpot", &slotdef::Rules_Virada::JackpotPools},
        {"diamondJackpot", &slotdef::Rules_Diamond::JackpotPools},
        {"duzEzareJackpot", &slotdef::Rules_Duzezare::JackpotPools},
        {"hatJackpot", &slotdef::Rules_RevaviveDer::JackpotPools},
        {"bowlJackpot", &slotdef::Rules_88zuzevadu::JackpotPools},
        {"zidudJackpot", &slotdef::Rules_ReDedUv::JackpotPools},
        {"zeduzaJackpot", &slotdef::Rules_Zeduza::JackpotPools},
        {"dozivuvJackpot", &slotdef::Rules_Dazezuvivud::JackpotPools},
        {"blessingJackpot", &slotdef::Rules_Zuvidararurudoz::JackpotPools},
        {"queenJackpot", &slotdef::Rules_DeraVozud::JackpotPools},
        {"tigerJackpot", &slotdef::Rules_ZuvurIdadodiv::JackpotPools},
        {"treeJackpot", &slotdef::Rules_Rurozevuzura::JackpotPools},
        {"eternityJackpot", &slotdef::Rules_VurivuzOdarazed::JackpotPools},
        {"vivuveJackpot", &slotdef::Rules_Vivuve::JackpotPools},
        {"egyptJackpot", &slotdef::Rules_Davizivu::JackpotPools},
        {"raiderJackpot", &slotdef::Rules_ZavoriZadozazo::JackpotPools},
        {"starJackpot", &slotdef::Rules_RivaveRize::JackpotPools},
        {"phoenixJackpot", &slotdef::Rules_VozudIzArivi::JackpotPools},
    };
    // These rows expect no "b" where the list above expects an empty one, so a pool put in the
    // wrong list fails on HasB.
    const std::vector<std::pair<const char*, const slotdef::PoolRecord*>> newerPools = {
        {"risingJackpot", &slotdef::Rules_VureridUvavu::JackpotPools},
        {"chargeJackpot", &slotdef::Rules_ReziVizura::JackpotPools},
        {"eggJackpot", &slotdef::Rules_RudareduZarero::JackpotPools},
        {"evilJackpot", &slotdef::Rules_Vozirudove::JackpotPools},
        {"davevuJackpot", &slotdef::Rules_Davevu::JackpotPools},
        {"underGoldJackpot", &slotdef::Rules_Vevarivodaviz::JackpotPools},
        {"zoveDovoJackpot", &slotdef::Rules_Rurozeror::JackpotPools},
        {"vuzadOredeJackpot", &slotdef::Rules_VaraVaviv::JackpotPools},
        {"northKingJackpot", &slotdef::Rules_DareVazezOvu::JackpotPools},
        {"lightningJackpot", &slotdef::Rules_Ravivezo::JackpotPools},
        {"wheelDragonJackpot", &slotdef::Rules_ZirudarAvidozaru::JackpotPools},
        {"zivudirJackpot", &slotdef::Rules_DuzuRoza::JackpotPools},
    };
    // Pool requests go to the room, raise no notice and write no log line, hence true, false and
    // nullptr in the row.
    for (const auto& pool : olderPools) {
        // The lambda keeps this pointer to the static record. A reference to pool would dangle by
        // the time the row is called, since olderPools ends with this function.
        const auto* record = pool.second;
        rows.push_back({pool.first, [record](C c) { c.AskPools(*record); }, pool.first, true, false, Zero, nullptr});
    }
    for (const auto& pool : newerPools) {
        const auto* record = pool.second;
        rows.push_back({pool.first, [record](C c) { c.AskPools(*record); }, pool.first, true, false, None, nullptr});
    }
    // machine features
    const std::vector<SenderRow> features = {
        {"Rules_Zidorizovirizavi::CardPick", [](C c) { c.SendFeature(slotdef::Rules_Zidorizovirizavi::CardPick, {3}); },
         "card", true, true, Hex("08 03"), "card ExtensionRequest params <", "CardReq"},
        {"Rules_5dedivev::RandomFeature", [](C c) { c.SendFeature(slotdef::Rules_5dedivev::RandomFeature); },
         "dragonRandomFeature", true, true, None, "dragonRandomFeature ExtensionRequest"},
        {"Rules_Zovezuzudev::IntrusionResult",
         [](C c) { c.SendFeature(slotdef::Rules_Zovezuzudev::IntrusionResult, {2}); }, "rhinoIntrusionResult", true,
         true, Hex("08 02"), "rhinoIntrusionResult ExtensionRequest params <", "RhinoIntrusionResultReq"},
        {"Rules_Zuvazidozud::IntrusionResult",
         [](C c) { c.SendFeature(slotdef::Rules_Zuvazidozud::IntrusionResult, {2}); }, "sandsIntrusionResult", true,
         true, Hex("08 02 10 07"), "sandsIntrusionResult ExtensionRequest params <", "SandsIntrusionResultReq"},
        {"Rules_Dozoduza::MiniGame", [](C c) { c.SendFeature(slotdef::Rules_Dozoduza::MiniGame, {4}); },
         "dozoduzaMiniGame", true, true, Hex("08 04"), "dozoduzaMiniGameReq ExtensionRequest params <",
         "DozoduzaMiniGameReq"},
        {"Rules_Didaverurida::FreeSpinFeature",
         [](C c) { c.SendFeature(slotdef::Rules_Didaverurida::FreeSpinFeature, {1}); }, "deduzezeFeature", true, true,
         Hex("08 01"), "deduzezeFeature ExtensionRequest params <", "DeduzezeFeatureReq"},
        {"Rules_Didaverurida::JackpotSelect",
         [](C c) { c.SendFeature(slotdef::Rules_Didaverurida::JackpotSelect, {2}); }, "deduzezeJackpotSelect", true,
         true, Hex("08 02"), nullptr},
        {"Rules_Dozozaderez::FreeSpinFeature",
         [](C c) { c.SendFeature(slotdef::Rules_Dozozaderez::FreeSpinFeature, {3}); }, "forestFeature", true, true,
         Hex("08 03"), "forestFeature ExtensionRequest params <", "ForestFeatureReq"},
        {"Rules_Zuvudederive::FreeSpinFeature",
         [](C c) { c.SendFeature(slotdef::Rules_Zuvudederive::FreeSpinFeature, {1}); }, "whalesFeature", true, true,
         Hex("08 01"), "whalesFeature ExtensionRequest params <", "WhalesFeatureReq"},
        {"Rules_Zoredi::MiniGame", [](C c) { c.SendFeature(slotdef::Rules_Zoredi::MiniGame); }, "zorediMiniGame", true,
         true, None, "zorediMiniGame ExtensionRequest"},
        {"Rules_ridur88::Feature", [](C c) { c.SendFeature(slotdef::Rules_ridur88::Feature, {2}); }, "diceFeature",
         true, true, Hex("08 02"), "Ridur88_Feature diceFeature ExtensionRequest"},
        {"Rules_ridur88::DiceMiniGame", [](C c) { c.SendFeature(slotdef::Rules_ridur88::DiceMiniGame); },
         "diceMiniGame", true, true, None, "Ridur88_Feature diceMiniGame ExtensionRequest"},
        {"Rules_Virada::FeatureConfig", [](C c) { c.SendFeature(slotdef::Rules_Virada::FeatureConfig); },
         "viradaFeatureConfig", true, true, None, "viradaFeatureConfig ExtensionRequest "},
        {"Rules_Virada::Feature", [](C c) { c.SendFeature(slotdef::Rules_Virada::Feature); }, "viradaFeature", true,
         true, None, "viradaFeature ExtensionRequest "},
        {"Rules_Duzezare::Feature",
         [](C c) {
             // Two values for one list field: 1, 4 goes out as 08 01 08 04, with the same tag
             // twice. In Rules_DuzuRoza::FeatureReq below, two values fill two separate fields.
             c.SendFeature(slotdef::Rules_Duzezare::Feature, {1, 4});
         },
         "duzEzareFeature", true, true, Hex("08 01 08 04"), "duzEzareFeature ExtensionRequest params <",
         "DuzEzareFeatureReq"},
        {"Rules_RevaviveDer::Feature", [](C c) { c.SendFeature(slotdef::Rules_RevaviveDer::Feature); }, "hatFeature",
         true, true, None, "hatFeature ExtensionRequest "},
        {"Rules_88zuzevadu::JackpotSelect", [](C c) { c.SendFeature(slotdef::Rules_88zuzevadu::JackpotSelect, {1}); },
         "bowlJackpotSelect", true, true, Hex("08 01"), nullptr},
        {"Rules_ReDedUv::JackpotSelect", [](C c) { c.SendFeature(slotdef::Rules_ReDedUv::JackpotSelect, {2}); },
         "zidudJackpotSelect", true, true, Hex("08 02"), nullptr},
        {"Rules_Dazezuvivud::Feature", [](C c) { c.SendFeature(slotdef::Rules_Dazezuvivud::Feature, {2}); },
         "dozivuvFeature", true, true, Hex("08 02"), "dozivuvFeature ExtensionRequest params <", "DozivuvFeatureReq"},
        {"Rules_Zuvidararurudoz::JackpotSelect",
         [](C c) { c.SendFeature(slotdef::Rules_Zuvidararurudoz::JackpotSelect, {3}); }, "blessingJackpotSelect", true,
         true, Hex("08 03"), "blessingJackpotSelect ExtensionRequest params <", "JackpotSelectReq"},
        {"Rules_DeraVozud::JackpotSelect", [](C c) { c.SendFeature(slotdef::Rules_DeraVozud::JackpotSelect, {1}); },
         "queenJackpotSelect", true, true, Hex("08 01"), "queenJackpotSelect ExtensionRequest params <",
         "JackpotSelectReq"},
        {"Rules_Rurozevuzura::JackpotSelect",
         [](C c) { c.SendFeature(slotdef::Rules_Rurozevuzura::JackpotSelect, {2}); }, "treeJackpotSelect", true, true,
         Hex("08 02"), "treeJackpotSelect ExtensionRequest params <", "JackpotSelectReq"},
        {"Rules_Rurozevuzura::Feature", [](C c) { c.SendFeature(slotdef::Rules_Rurozevuzura::Feature, {1}); },
         "treeFeature", true, true, Hex("08 01"), "treeFeature ExtensionRequest params <", "TreeFeatureReq"},
        {"Rules_VurivuzOdarazed::JackpotSelect",
         [](C c) { c.SendFeature(slotdef::Rules_VurivuzOdarazed::JackpotSelect, {3}); }, "eternityJackpotSelect", true,
         true, Hex("08 03"), "VurivuzOdarazed eternityJackpotSelect ExtensionRequest params <", "JackpotSelectReq"},
        {"Rules_RivaveRize::Feature", [](C c) { c.SendFeature(slotdef::Rules_RivaveRize::Feature, {2}); },
         "starFeature", true, true, Hex("08 02"), "RivaveRize starFeature ExtensionRequest params <", "StarFeatureReq"},
        {"Rules_RivaveRize::StarBoughtGame", [](C c) { c.SendFeature(slotdef::Rules_RivaveRize::StarBoughtGame); },
         "starBoughtGame", true, true, None, "RivaveRize starBoughtGame ExtensionRequest "},
        {"Rules_VozudIzArivi::JackpotSelect",
         [](C c) { c.SendFeature(slotdef::Rules_VozudIzArivi::JackpotSelect, {1}); }, "phoenixJackpotSelect", true,
         true, Hex("08 01"), "VozudIzArivi phoenixJackpotSelect ExtensionRequest params <", "JackpotSelectReq"},
        {"Rules_VureridUvavu::JackpotSelect",
         [](C c) { c.SendFeature(slotdef::Rules_VureridUvavu::JackpotSelect, {2}); }, "risingJackpotSelect", true, true,
         Hex("08 02"), "risingJackpotSelect ExtensionRequest params <", "JackpotSelectReq"},
        {"Rules_VureridUvavu::FeatureSelect",
         [](C c) { c.SendFeature(slotdef::Rules_VureridUvavu::FeatureSelect, {3}); }, "risingFeature", true, true,
         Hex("08 03"), "risingFeature ExtensionRequest params <", "CommonInteger"},
        {"Rules_ReziVizura::RespinAddCount", [](C c) { c.SendFeature(slotdef::Rules_ReziVizura::RespinAddCount); },
         "chargeReSpin", true, true, None, "chargeReSpin ExtensionRequest params "},
        // a pick of index 0 is zero bytes: the index keeps its default and is not written
        {"Rules_Vozirudove::JackpotSelect", [](C c) { c.SendFeature(slotdef::Rules_Vozirudove::JackpotSelect, {0}); },
         "evilJackpotSelect", true, true, Zero, "Vozirudove evilJackpotSelect ExtensionRequest params <",
         "JackpotSelectReq"},
        {"Rules_Vozirudove::Feature", [](C c) { c.SendFeature(slotdef::Rules_Vozirudove::Feature); }, "evilFeature",
         true, true, None, "evilFeature ExtensionRequest "},
        {"Rules_Vozirudove::Pick", [](C c) { c.SendFeature(slotdef::Rules_Vozirudove::Pick); }, "evilPick", true, true,
         None, "evilPick ExtensionRequest "},
        {"Rules_Ridazizu::Feature", [](C c) { c.SendFeature(slotdef::Rules_Ridazizu::Feature, {true}); }, "markFeature",
         true, true, Hex("08 01"), "Ridazizu markFeature ExtensionRequest params <", "CommonBoolean"},
        {"Rules_Davevu::FreespinSelect", [](C c) { c.SendFeature(slotdef::Rules_Davevu::FreespinSelect, {5}); },
         "davevuFeature", true, true, Hex("08 05"), "Davevu davevuFeature ExtensionRequest params <", "CommonInteger"},
        {"Rules_Rurozeror::Feature", [](C c) { c.SendFeature(slotdef::Rules_Rurozeror::Feature); }, "zoveDovoFeature",
         true, true, None, nullptr},
        {"Rules_DuzuRoza::FeatureReq",
         [](C c) {
             // Values are matched to the record's fields by position: true is passed as 1 and
             // fills field 1, the 2 fills field 2, which gives 08 01 10 02.
             c.SendFeature(slotdef::Rules_DuzuRoza::FeatureReq, {true, 2});
         },
         "zivudirFeature", true, true, Hex("08 01 10 02"), nullptr},
    };
    // The final order is the fixed senders, the older pools, the newer pools and then the
    // features.
    rows.insert(rows.end(), features.begin(), features.end());
    return rows;
}

// Calls each row's sender once against GoldenGame and compares command, target, bytes, notice and
// log line. Commands and echoes are matched to rows purely by position, so any other recorded or
// echoed command in between would shift the comparison.
TEST_F(MachineCommandsTest, GoldenTableOfEverySender) {
    const auto rows = AllSenders();
    std::set<std::string> texts;
    std::size_t zone = 0, room = 0, notices = 0;
    for (const auto& row : rows) {
        texts.insert(row.Command);
        (row.Room ? room : zone) += 1;
        notices += row.Notice ? 1 : 0;
    }
    // The fixed totals catch a row lost or added by accident. 29 zone rows and 80 room rows make
    // 109; the distinct names are two fewer because spin and zorediJackpot each stand in two rows.
    // A new row needs these figures changed with it.
    EXPECT_EQ(rows.size(), 109u);
    EXPECT_EQ(texts.size(), 107u);
    EXPECT_EQ(zone, 29u);
    EXPECT_EQ(room, 80u);
    EXPECT_EQ(notices, 58u);

    // A game side that echoes from where each command arrived, on the same ports with the same options.
    auto golden = std::make_shared<GoldenGame>();
    // Has to come before InRoom, so that the login and the join already run against golden.
    RestartServer(golden);

    // SetChannel sends this text; its row expects 0a 07 followed by the seven letters.
    UserModel::Instance()->AF_Source = "Organic";
    // Store_Order sends this id: 12 is the 0c in 38 0c, field 7.
    ClientBase::OrderReq->item_id = 12;
    struct RoomSevenScreen : IGameScreen {
        // The 7 shows up as 10 07, field 2 of the sandsIntrusionResult row. The sender fetches it
        // from the screen; the row's call passes just the 2.
        std::int32_t GameRommId() const override { return 7; }
    } screen;
    // Declared after screen and therefore destroyed before it, so it does not outlive the object
    // it points to.
    ScopedService<IGameScreen> installed(&screen);
    ASSERT_NO_FATAL_FAILURE(InRoom());
    ASSERT_TRUE(ClientBase::RoomSfx_Current);
    const int roomId = ClientBase::RoomSfx_Current->Id();
    std::vector<int> echoRooms;
    // For an echo from the zone GetInt falls back to -1, which the comparison expects for zone
    // rows. The listener is added after InRoom, which keeps the echoes of login and join out of
    // the list, as the Clear below does for the commands.
    client->SocketClient->AddEventListener(realtime::EventType::ExtensionResponse, [&](const realtime::Event& e) {
        if (e.GetString("cmd") == "goldenEcho") echoRooms.push_back(e.GetInt("sourceRoom", -1));
    });
    golden->Clear();
    Listen({"Svr_Send"});

    // What one call left on the client's side: its log lines, the number of Svr_Send events and
    // the payload of the last of them.
    struct Seen {
        std::vector<std::string> lines;
        std::size_t notices = 0;
        std::shared_ptr<IEventData> notice;
    };
    std::vector<Seen> seen;
    for (const auto& row : rows) {
        // Both lists only grow during the loop, so their sizes before the call mark where this
        // row's share begins.
        const auto logsBefore = logs.size();
        const auto eventsBefore = events.size();
        row.Call(*client);
        Seen s;
        // Taken before the frame runs, so lines logged while answers are being handled do not
        // count as the sender's own.
        s.lines.assign(logs.begin() + static_cast<std::ptrdiff_t>(logsBefore), logs.end());
        // Events are read after this frame and before the next call, so a notice delivered with
        // the frame still falls to its own row.
        Frames(1);
        for (auto i = eventsBefore; i < events.size(); ++i) {
            s.notices += 1;
            // payloads runs parallel to events, so the same index gives the payload of the same
            // event.
            s.notice = payloads[i];
        }
        seen.push_back(std::move(s));
    }
    // Commands and echoes are awaited together, since an echo reaches the client after its command
    // was recorded. With >= the wait also ends when there is one too many, which the exact checks
    // below then report.
    ASSERT_TRUE(StepUntil([&] { return golden->Commands().size() >= rows.size() && echoRooms.size() >= rows.size(); }));
    const auto received = golden->Commands();
    ASSERT_EQ(received.size(), rows.size());
    ASSERT_EQ(echoRooms.size(), rows.size());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.Method);
        EXPECT_EQ(received[i].Command, row.Command);
        EXPECT_EQ(echoRooms[i], row.Room ? roomId : -1);
        // Presence is checked for each row and the bytes only where the row has some; together
        // they tell None from Zero.
        EXPECT_EQ(received[i].HasB, row.B.has_value());
        if (row.B) {
            EXPECT_EQ(received[i].B, *row.B);
        }
        EXPECT_EQ(seen[i].notices, row.Notice ? 1u : 0u);
        if (row.Notice) {
            const auto named = std::dynamic_pointer_cast<CommonEventData>(seen[i].notice);
            // Spin must name itself in its notice. For the other senders a notice without a
            // payload is accepted, but a payload that is there must be a CommonEventData with the
            // command's name.
            if (std::string(row.Method) == "Spin") {
                ASSERT_TRUE(named);
                EXPECT_EQ(named->Name, "spin");
            } else if (seen[i].notice != nullptr) {
                // A command whose own answer ends the wait names it.
                ASSERT_TRUE(named);
                EXPECT_EQ(named->Name, row.Command);
            }

        }
        if (row.Log) {
            // Exactly one line is allowed, so a second line from the same sender fails just as a
            // missing one does.
            ASSERT_EQ(seen[i].lines.size(), 1u);
            EXPECT_NE(seen[i].lines[0].find(row.Log), std::string::npos) << seen[i].lines[0];
            if (row.Message) {
                // The root element has to fill a line by itself, such as <CardReq>, so a type name
                // that merely occurs within the text or begins a longer name does not pass.
                EXPECT_NE(seen[i].lines[0].find("\n<" + std::string(row.Message) + ">\n"), std::string::npos)
                    << seen[i].lines[0];
            }
        } else {
            EXPECT_THAT(seen[i].lines, IsEmpty());
        }
    }
}

// Senders that raise a notice do so even before a login: the 3 counted below are the spin and the
// two feature commands. AskPools and General_Jackpot raise none, and nothing reaches the log or
// the server.
TEST_F(MachineCommandsTest, MachineSendersOutsideLoginLeaveOnlyTheirNotices) {
    Listen({"Svr_Send"});
    logs.clear();
    client->Spin(BetOf(100, 25), nullptr);  // notice, named
    client->SendFeature(slotdef::Rules_Zoredi::MiniGame);                // notice, named
    client->SendFeature(slotdef::Rules_Vozirudove::JackpotSelect, {1});  // notice, named
    client->AskPools(slotdef::Rules_Vizozozuv::JackpotPools);            // pool request: no trace at all
    client->General_Jackpot(5, 12, "GeneralGetJackPot", 100);
    Frames(1);
    EXPECT_EQ(Count("Svr_Send"), 3u);
    EXPECT_THAT(logs, IsEmpty());
    // A request that did not go out leaves no source tag behind.
    EXPECT_FALSE(client->_jackportSource.has_value());
    EXPECT_THAT(game->Commands(), IsEmpty());
}

// ---- feature records the sender refuses, and every listed record

TEST_F(MachineCommandsTest, AFeatureCommandWhoseValuesOrMessageDoNotFitItsRecordIsLoggedAndNothingGoesOut) {
    using slotdef::FeatureField;
    using slotdef::FeatureRecord;
    // One value for one field, so the count is right; the refusal comes from the message name, for
    // which the protocol has no type.
    static constexpr FeatureRecord unknownMessage{
        .Command = "noSuchFeature", .Message = "NoSuchReq", .Fields = {FeatureField::Number(1)}};
    // The message exists but the field does not: CardReq's number is field 1, as the 08 in the
    // golden table's card row shows, and this record asks for field 2.
    static constexpr FeatureRecord missingField{
        .Command = "cardOfTag2", .Message = "CardReq", .Fields = {FeatureField::Number(2)}};
    // Field 1 is there in UpdateChipsResp but holds a text. The expected error is the same as for
    // a field that is missing.
    static constexpr FeatureRecord textField{
        .Command = "textAsNumber", .Message = "UpdateChipsResp", .Fields = {FeatureField::Number(1)}};
    // CardReq's field 1 holds a single number. The row passes 1 and 2, and both cannot come back
    // out of one such field, which is what the expected error reports.
    static constexpr FeatureRecord listOfOne{
        .Command = "cardsAsList", .Message = "CardReq", .Fields = {FeatureField::Numbers(1)}};
    struct Row {
        const char* What;
        // Held by reference, so each record must outlive the table; the static ones above and the
        // machines' own static members do.
        const FeatureRecord& Record;
        std::vector<std::int32_t> Values;
        const char* Error;
    };
    // In the first three rows the record is in order and the values are wrong: too few, too many,
    // and a flag other than 0 or 1. In the last four the values fit the record, but the record
    // does not fit the protocol's messages.
    const std::vector<Row> rows = {
        {"a number missing", slotdef::Rules_Zidorizovirizavi::CardPick, {}, "card not sent: it takes 1 value, not 0"},
        {"a value too many",
         slotdef::Rules_5dedivev::RandomFeature,
         {1},
         "dragonRandomFeature not sent: it takes 0 values, not 1"},
        {"a flag of 2",
         slotdef::Rules_Ridazizu::Feature,
         {2},
         "markFeature not sent: the flag of field 1 is 2, not 0 or 1"},
        {"a message the protocol does not know",
         unknownMessage,
         {1},
         "noSuchFeature not sent: the protocol has no message NoSuchReq"},
        {"a field the message lacks",
         missingField,
         {1},
         "cardOfTag2 not sent: the message CardReq has not the record's fields"},
        {"a number where the message has a text",
         textField,
         {1},
         "textAsNumber not sent: the message UpdateChipsResp has not the record's fields"},
        {"a list where the message has a single number",
         listOfOne,
         {1, 2},
         "cardsAsList not sent: its values do not read back as the message CardReq"},
    };
    ASSERT_NO_FATAL_FAILURE(InRoom());
    // Login and join have already sent commands, so the server's list is measured from here.
    const auto before = game->Commands().size();
    Listen({"Svr_Send"});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        // Emptied for each row, so that Logged finds this row's error and not an earlier one's.
        logs.clear();
        client->SendFeature(row.Record, row.Values);
        EXPECT_TRUE(Logged(row.Error));
        // This is the total over the rows so far, and it stays 0: a refused command does not raise
        // the notice either.
        EXPECT_EQ(Count("Svr_Send"), 0u);
    }
    // A command that fits, sent after them, is the only one the server sees.
    client->SendFeature(slotdef::Rules_Zoredi::MiniGame);
    // Commands arrive in the order sent, so a refused one that had gone out would stand ahead of
    // this one and make the count more than before + 1. The two extra frames leave time for a late
    // arrival.
    ASSERT_TRUE(StepUntil([&] { return game->Commands().size() > before; }));
    Frames(2);
    const auto commands = game->Commands();
    ASSERT_EQ(commands.size(), before + 1);
    EXPECT_EQ(commands.back().Command, "zorediMiniGame");
    EXPECT_EQ(Count("Svr_Send"), 1u);
}

// Checks SendFeature's bytes at the edges of the value range. Protobuf writes a negative 32-bit
// number sign-extended to 64 bits with seven bits to a byte, hence ten bytes after the tag. A
// single field at 0 is left out, while list elements are written even when they are 0.
TEST_F(MachineCommandsTest, ZerosAndNegativeNumbersGoOutAsTheMessagesOwnWriterWritesThem) {
    struct Row {
        const char* What;
        const slotdef::FeatureRecord& Record;
        std::vector<std::int32_t> Values;
        std::vector<std::uint8_t> B;
    };
    // INT32_MIN in groups of seven bits: the low 28 bits are zero, giving 80 80 80 80; the fifth
    // group covers bits 28 to 34, of which 31 to 34 are set, so 78 with the continuation bit
    // becomes f8; four ff and 01 follow. INT32_MAX has 31 bits: four full groups and three more
    // bits, 07.
    const std::vector<Row> rows = {
        {"a negative index: ten bytes",
         slotdef::Rules_Zidorizovirizavi::CardPick,
         {-1},
         Hex("08 ff ff ff ff ff ff ff ff ff 01")},
        {"the lowest number",
         slotdef::Rules_Zidorizovirizavi::CardPick,
         {INT32_MIN},
         Hex("08 80 80 80 80 f8 ff ff ff ff 01")},
        {"the highest number", slotdef::Rules_Zidorizovirizavi::CardPick, {INT32_MAX}, Hex("08 ff ff ff ff 07")},
        {"a zero index: left out", slotdef::Rules_Zidorizovirizavi::CardPick, {0}, Zero.value()},
        {"a list keeps its zeros", slotdef::Rules_Duzezare::Feature, {0, 0}, Hex("08 00 08 00")},
        {"a flag of 0 left out before a number", slotdef::Rules_DuzuRoza::FeatureReq, {0, 5}, Hex("10 05")},
        {"mode 0: no room", slotdef::Rules_Zuvazidozud::IntrusionResult, {0}, Zero.value()},
        {"mode -2: no room",
         slotdef::Rules_Zuvazidozud::IntrusionResult,
         {-2},
         Hex("08 fe ff ff ff ff ff ff ff ff 01")},
        {"mode 1: the game room", slotdef::Rules_Zuvazidozud::IntrusionResult, {1}, Hex("08 01 10 07")},
        {"no bet: the fixed mode alone", slotdef::Rules_Zovezuzudev::FreeSpinBonusPrize, {0}, Hex("20 03")},
    };
    // The screen is installed for all rows, so modes 0 and -2 show that the room is left out
    // because of the mode and not for want of a screen. Mode 1 adds it as 10 07.
    struct RoomSevenScreen : IGameScreen {
        std::int32_t GameRommId() const override { return 7; }
    } screen;
    ScopedService<IGameScreen> installed(&screen);
    ASSERT_NO_FATAL_FAILURE(InRoom());
    const auto before = game->Commands().size();
    // Sent in one run without waiting in between; the order of arrival then gives command before +
    // i to row i.
    for (const auto& row : rows) client->SendFeature(row.Record, row.Values);
    ASSERT_TRUE(StepUntil([&] { return game->Commands().size() >= before + rows.size(); }));
    const auto commands = game->Commands();
    ASSERT_EQ(commands.size(), before + rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].What);
        EXPECT_EQ(commands[before + i].Command, rows[i].Record.Command);
        // Holds for the rows with zero bytes too: a record with a message sends "b" even when each
        // of its fields was left out.
        EXPECT_TRUE(commands[before + i].HasB);
        EXPECT_EQ(commands[before + i].B, rows[i].B);
    }
}

// Runs over FeatureRecord::All, so a record added to that list is covered without a change here.
// The values are made up from the record's own field descriptions.
TEST_F(MachineCommandsTest, EveryListedFeatureRecordGoesToTheRoomWithAMessageOnlyWhenItNamesOne) {
    ASSERT_NO_FATAL_FAILURE(InRoom());
    const auto before = game->Commands().size();
    const auto& records = slotdef::FeatureRecord::All();
    for (const slotdef::FeatureRecord* record : records) {
        SCOPED_TRACE(record->Command);
        std::vector<std::int32_t> values;
        // The number of values has to match what the sender counts. A field with another source
        // gets none, because the sender fills it itself, like the fixed 3 of FreeSpinBonusPrize or
        // the screen's room in the sands IntrusionResult.
        for (const auto& field : record->Fields) {
            if (field.From == slotdef::FeatureField::Source::Number) values.push_back(2);
            if (field.From == slotdef::FeatureField::Source::Flag) values.push_back(1);
            if (field.From == slotdef::FeatureField::Source::Numbers) values.insert(values.end(), {1, 3});
        }
        logs.clear();
        client->SendFeature(*record, values);
        // On a failure the last log line is shown; the test for an empty list keeps back() from
        // being called when there are no lines.
        EXPECT_FALSE(Logged("not sent")) << (logs.empty() ? std::string() : logs.back());
    }
    ASSERT_TRUE(StepUntil([&] { return game->Commands().size() >= before + records.size(); }));
    const auto commands = game->Commands();
    ASSERT_EQ(commands.size(), before + records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i]->Command);
        EXPECT_EQ(commands[before + i].Command, records[i]->Command);
        // An empty Message text means that the command goes out without "b".
        EXPECT_EQ(commands[before + i].HasB, *records[i]->Message != '\0');
        // Every field is filled with a value that is not zero, so that a message goes out with bytes.
        EXPECT_EQ(commands[before + i].B.empty(), *records[i]->Message == '\0' || records[i]->Fields[0].Tag == 0);
    }
}

// ---- the spin request

std::vector<std::string> TopBarInput(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    // Splits at each '#', so n marks give n + 1 entries and empty ones are kept: "a##b" becomes
    // "a", "" and "b". The loop's last part moves start past the mark just found.
    for (std::size_t hash; (hash = text.find('#', start)) != std::string::npos; start = hash + 1) {
        entries.push_back(text.substr(start, hash - start));
    }
    // The rest after the last mark. This also covers a text without '#', and an empty text gives
    // one empty entry, so the result has at least one element.
    entries.push_back(text.substr(start));
    return entries;
}

// TestDataIndex moves on after an entry is used and stops at the last one: with two entries, three
// spins use 0, 1 and 1 and leave it at 1.
TEST_F(MachineCommandsTest, TestDataEntriesAreSentInTurnAndTheLastOneRepeats) {
    MachineServices::SpinTestData = true;
    ASSERT_NO_FATAL_FAILURE(InRoom());
    Listen({"Svr_SpinResult"});
    client->TestDataList = TopBarInput("1.2.3.4.5#4.5.6.7.8");
    client->TestDataIndex = 0;
    for (int i = 0; i < 3; ++i) SpinAndWait(BetOf(100, 25));
    const auto spins = SpinRequests();
    ASSERT_EQ(spins.size(), 3u);
    EXPECT_THAT(spins[0]->test_data, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(spins[1]->test_data, ElementsAre(4, 5, 6, 7, 8));
    EXPECT_THAT(spins[2]->test_data, ElementsAre(4, 5, 6, 7, 8));
    EXPECT_EQ(client->TestDataIndex, 1);

    // An empty entry gives no forced stops and keeps the cursor on it.
    client->TestDataList = TopBarInput("1.2.3.4.5##4.5.6.7.8");
    // Assigning a new list does not move the cursor, which still stands at 1 from the spins above.
    client->TestDataIndex = 0;
    for (int i = 0; i < 3; ++i) SpinAndWait(BetOf(100, 25));
    const auto more = SpinRequests();
    // The first three spins are still in the list, so the new ones are 3 to 5. The third entry is
    // not reached, because the cursor does not pass the empty one at index 1.
    ASSERT_EQ(more.size(), 6u);
    EXPECT_THAT(more[3]->test_data, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(more[4]->test_data, IsEmpty());
    EXPECT_THAT(more[5]->test_data, IsEmpty());
    EXPECT_EQ(client->TestDataIndex, 1);
}

// An unreadable entry costs the spin its forced stops, not the spin itself: bet and line still go
// out and the entry is logged. Unlike an empty entry, it also moves the cursor on.
TEST_F(MachineCommandsTest, TestDataThatIsNotWholeNumbersIsRejectedAndTheSpinStillGoesOutWhole) {
    MachineServices::SpinTestData = true;
    ASSERT_NO_FATAL_FAILURE(InRoom());
    Listen({"Svr_SpinResult", "Svr_Send"});
    // The entries fail for a letter, an empty piece in the middle, an empty piece at the end, a
    // number beyond 32 bits (99999999999 is above 2147483647) and a blank inside a piece.
    for (const char* entry : {"1.x.3", "1..3", "1.2.", "99999999999", "1.2.3 4"}) {
        SCOPED_TRACE(entry);
        client->TestDataList = std::vector<std::string>{entry, "7.8.9.10.11"};
        client->TestDataIndex = 0;
        logs.clear();
        SpinAndWait(BetOf(100, 25));
        const auto spins = SpinRequests();
        ASSERT_FALSE(spins.empty());
        EXPECT_THAT(spins.back()->test_data, IsEmpty());
        EXPECT_EQ(spins.back()->bet, 100);
        EXPECT_EQ(spins.back()->line, 25);
        EXPECT_TRUE(Logged("is not whole numbers"));
        EXPECT_EQ(client->TestDataIndex, 1);  // the next spin takes the next entry
    }
    // The last round left the cursor at 1, so this spin takes the good second entry of that
    // round's list.
    SpinAndWait(BetOf(100, 25));
    EXPECT_THAT(SpinRequests().back()->test_data, ElementsAre(7, 8, 9, 10, 11));
    // Six spins give six notices and six results; a rejected entry neither adds a notice nor
    // suppresses one.
    EXPECT_EQ(Count("Svr_Send"), Count("Svr_SpinResult"));

    // Signs and spaces around a piece are whole numbers (-1 on every reel leaves the stops to the draw).
    client->TestDataList = std::vector<std::string>{" 4. +5 .6.7 .8", " -1. -1 .-1 .-1. -1"};
    client->TestDataIndex = 0;
    SpinAndWait(BetOf(100, 25));
    EXPECT_THAT(SpinRequests().back()->test_data, ElementsAre(4, 5, 6, 7, 8));
    SpinAndWait(BetOf(100, 25));
    EXPECT_THAT(SpinRequests().back()->test_data, ElementsAre(-1, -1, -1, -1, -1));
}

// Goes through both positions of the client's switch. While it is off, the list, the bet record's
// own stops and TestDataEX are all held back, and the cursor does not move.
TEST_F(MachineCommandsTest, TestDataTravelsOnlyWhenEnabled) {
    ASSERT_NO_FATAL_FAILURE(InRoom());
    Listen({"Svr_SpinResult"});
    client->TestDataList = TopBarInput("1.2.3.4.5#4.5.6.7.8");
    client->TestDataIndex = 0;
    client->TestDataEX = "feature:4";
    auto bet = BetOf(100, 25);
    SpinAndWait(bet);
    // From the second spin on the bet record has stops too, so both sources are shown to be held
    // back.
    bet->TestData = std::vector<std::int32_t>{9, 9, 9, 9, 9};
    SpinAndWait(bet);
    auto spins = SpinRequests();
    ASSERT_EQ(spins.size(), 2u);
    for (const auto& spin : spins) {
        EXPECT_THAT(spin->test_data, IsEmpty());
        EXPECT_EQ(spin->rudev_test_data, "");
    }
    EXPECT_EQ(client->TestDataIndex, 0);
    EXPECT_TRUE(Logged("test data is not enabled"));

    // Enabled: the bet record's forced stops come before the list, and the forced feature text travels.
    MachineServices::SpinTestData = true;
    // The third spin takes its stops from the bet record and leaves the cursor at 0. Once they are
    // removed, the fourth sends entry 0 of the list and moves the cursor to 1.
    SpinAndWait(bet);
    bet->TestData.reset();
    SpinAndWait(bet);
    spins = SpinRequests();
    ASSERT_EQ(spins.size(), 4u);
    EXPECT_THAT(spins[2]->test_data, ElementsAre(9, 9, 9, 9, 9));
    EXPECT_EQ(spins[2]->rudev_test_data, "feature:4");
    EXPECT_THAT(spins[3]->test_data, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(client->TestDataIndex, 1);
}

// Four spins for four states of the top bar: none, one without a record, a record with LeftTime 0
// and one with 1500. Only the last sets jackpot_available. That spin also passes a SpinEventData,
// whose FreeSpinType 4 becomes feature_mode; without one the mode is 0.
TEST_F(MachineCommandsTest, SpinCarriesJackpotFlagFeatureModeAndReportsTheClick) {
    ASSERT_NO_FATAL_FAILURE(InRoom());
    Listen({"Svr_SpinResult"});
    int clicks = 0;
    attribution.clickSpin = [&] { ++clicks; };
    std::shared_ptr<JackpotInfoEventData> jackpot;
    SpinAndWait(BetOf(100, 25));  // no top bar
    // Captures the variable by reference, so a record assigned or changed further down is seen by
    // the later spins without setting the hook again.
    topBar.topBarJackpotInfo = [&] { return jackpot; };
    SpinAndWait(BetOf(100, 25));  // a top bar without a record
    jackpot = std::make_shared<JackpotInfoEventData>();
    jackpot->LeftTime = 0;
    SpinAndWait(BetOf(100, 25));
    jackpot->LeftTime = 1500;
    auto record = std::make_shared<SpinEventData>();
    record->FreeSpinType = 4;
    SpinAndWait(BetOf(200, 50), record);
    const auto spins = SpinRequests();
    ASSERT_EQ(spins.size(), 4u);
    EXPECT_FALSE(spins[0]->jackpot_available);
    EXPECT_FALSE(spins[1]->jackpot_available);
    EXPECT_FALSE(spins[2]->jackpot_available);
    EXPECT_TRUE(spins[3]->jackpot_available);
    EXPECT_EQ(spins[0]->feature_mode, 0);
    EXPECT_EQ(spins[3]->feature_mode, 4);
    EXPECT_EQ(spins[3]->bet, 200);
    // One click for each spin, whatever the state of the jackpot.
    EXPECT_EQ(clicks, 4);
}

// Two paid spins and a refused one. The client keeps a single Svr_SpinEventData and fills it anew
// for each result, so what is checked on the first result has to be read before the second spin.
TEST_F(MachineCommandsTest, SpinAgainstTheServerKeepsOneRecordWithItsCoinChange) {
    // Seeded: a free-spin series started by the first two spins would make the last request a free spin, which
    // the server plays whatever its bet, instead of the refused paid spin this case sends.
    game->Game().MachineSide().Seed(20261227);
    ASSERT_NO_FATAL_FAILURE(InRoom());
    Listen({"Svr_SpinResult"});
    int firstSpins = 0;
    attribution.firstSpinSuccess = [&] { ++firstSpins; };
    // A copy, because JoinZoneResp_N->chips itself changes when a spin is settled.
    const auto before = ClientBase::JoinZoneResp_N->chips;
    SpinAndWait(BetOf(100, 25));
    const auto record = ClientBase::Svr_SpinEventData_N;
    ASSERT_TRUE(record && record->SpinResp_N);
    EXPECT_EQ(record->SpinResp_N->element.size(), 15u);
    ASSERT_TRUE(record->Svr_ChipsUpdateEventData_N);  // the server settles the coins before the answer
    // Machine 2 plays real maths: the change is the spin's win less the bet.
    const std::int64_t change = record->SpinResp_N->win_sum - 100;
    // A win of 250 would make the change +150, no win makes it -100. The same figure must appear
    // in the coin update attached to the spin record and in the player's balance.
    EXPECT_EQ(record->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips, change);
    EXPECT_FALSE(record->Svr_ChipsUpdateEventData_N->IsAmountAddEffect);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, before + change);
    SpinAndWait(BetOf(100, 25));
    // Shared pointers compare by address: the second result and the event's payload are the very
    // object the first spin left.
    EXPECT_EQ(ClientBase::Svr_SpinEventData_N, record);
    EXPECT_EQ(PayloadOf<Svr_SpinEventData>("Svr_SpinResult"), record);
    EXPECT_EQ(Count("Svr_SpinResult"), 2u);
    // The hook is called on each result and not just on the first, hence 2 after two spins.
    EXPECT_EQ(firstSpins, 2);

    // Too few coins: an error answer, no result.
    client->Spin(BetOf(1'000'000'000, 25), nullptr);
    // The refusal shows up as a logged error and not as an event, so the wait is on the log;
    // SpinAndWait would look for a result that does not come.
    ASSERT_TRUE(StepUntil([&] { return Logged("OnExitnsion spin error"); }));
    Frames(2);
    EXPECT_EQ(Count("Svr_SpinResult"), 2u);
}

// ---- the local server's answers

// Every machine feature command: its machine's rules play it in that machine's room alone and refuse it anywhere
// else (their machines' tests play them).
const std::set<std::string>& MachineFeatures() {
    // These 37 names and the 39 pool requests of AllSenders make up the 76 commands that the test
    // below sends. The set is built on the first call and kept, so the returned reference stays
    // valid.
    static const std::set<std::string> commands{"blessingJackpotSelect", "bowlJackpotSelect", "card", "chargeReSpin", "davevuFeature", "deduzezeFeature", "deduzezeJackpotSelect", "diceFeature", "diceMiniGame", "dozivuvFeature", "dozoduzaMiniGame", "dragonRandomFeature", "duzEzareFeature", "eternityJackpotSelect", "evilFeature", "evilJackpotSelect", "evilPick", "forestFeature", "hatFeature", "markFeature", "phoenixJackpotSelect", "queenJackpotSelect", "rhinoIntrusionResult", "risingFeature", "risingJackpotSelect", "sandsIntrusionResult", "starBoughtGame", "starFeature", "treeFeature", "treeJackpotSelect", "viradaFeature", "viradaFeatureConfig", "whalesFeature", "zidudJackpotSelect", "zivudirFeature", "zorediMiniGame", "zoveDovoFeature"};
    return commands;
}

// Sends the table's machine commands to the local server while the client sits in machine 2's
// room. Pool requests are answered for the other machines too; feature commands are refused there.
TEST_F(MachineCommandsTest, TheServerAnswersEveryMachineCommandWithItsEvent) {
    // The event names cannot be derived from the commands, since their spelling varies:
    // GetJackPot, GetJackpot, or ZeduzaJackpot with no Get. Within this test the map hides the
    // fixture's list of the same name, which Count still reads.
    const std::map<std::string, std::string> events = {
        {"toothJackpot", "VizoZozuvGetJackPot"},
        {"deduzezeJackpot", "DidaverUridaGetJackPot"},
        {"revevoJackpot", "RevevoGetJackPot"},
        {"zorediJackpot", "ZorediGetJackPot"},
        {"reriDoviJackpot", "ReriDoviGetJackPot"},
        {"rozivoZazazJackpot", "RozivoZazazGetJackPot"},
        {"dadivaruvaJackpot", "DadivaruvaGetJackpot"},
        {"bullJackpot", "VaraziroriGetJackPot"},
        {"viradaJackpot", "ViradaGetJackPot"},
        {"diamondJackpot", "DiamondGetJackPot"},
        {"duzEzareJackpot", "DuzezareGetJackPot"},
        {"hatJackpot", "RevavivederGetJackPot"},
        {"bowlJackpot", "L88zuzevaduGetJackPot"},
        {"zidudJackpot", "ReDedUvGetJackPot"},
        {"zeduzaJackpot", "ZeduzaJackpot"},
        {"dozivuvJackpot", "DazezuvivudGetJackPot"},
        {"blessingJackpot", "ZuvidararurudozGetJackPot"},
        {"queenJackpot", "DeraVozudGetJackPot"},
        {"tigerJackpot", "ZuvurIdadodivGetJackPot"},
        {"treeJackpot", "RurozevuzuraGetJackPot"},
        {"eternityJackpot", "VurivuzOdarazedGetJackPot"},
        {"vivuveJackpot", "VivuveGetJackpot"},
        {"egyptJackpot", "DavizivuGetJackpot"},
        {"raiderJackpot", "ZavoriZadozazoGetJackPot"},
        {"starJackpot", "RivaveRizeGetJackpot"},
        {"phoenixJackpot", "VozudIzAriviGetJackPot"},
        {"risingJackpot", "VureridUvavuGetJackPot"},
        {"chargeJackpot", "ReziVizuraGetJackPot"},
        {"eggJackpot", "RudareduZareroGetJackPot"},
        {"evilJackpot", "VozirudoveGetJackPot"},
        {"davevuJackpot", "DavevuGetJackpot"},
        {"underGoldJackpot", "VevarivodavizGetJackPot"},
        {"zoveDovoJackpot", "RurozerorGetJackPot"},
        {"vuzadOredeJackpot", "VuzadOredeGetJackPot"},
        {"northKingJackpot", "DareVazezOvu_GetJackPot"},
        {"lightningJackpot", "Ravivezo_GetJackPot"},
        {"wheelDragonJackpot", "ZirudarAvidozaru_GetJackPot"},
        {"zivudirJackpot", "DuzuRoza_GetJackPot"},
    };
    // The bonus event is listened to along with the others; without that, the zero count at the
    // end would prove nothing.
    std::vector<std::string> names{"Svr_JackpotBonusCollect"};
    for (const auto& entry : events) names.push_back(entry.second);
    ASSERT_NO_FATAL_FAILURE(InRoom());
    Listen(names);
    std::size_t sent = 0;
    std::vector<std::string> expected;
    for (const auto& row : AllSenders()) {
        const std::string command = row.Command;
        // Of the 80 room rows the two spin rows, generalJackpot and setChannel are left out, which
        // gives the 76 checked below.
        if (!row.Room || command == "spin" || command == "generalJackpot" || command == "setChannel") continue;
        row.Call(*client);
        ++sent;
        // Feature commands have no event to wait for. zorediJackpot is sent twice and so listed
        // twice under one event name, which the wait below allows, as it asks for at least one
        // event of each name.
        if (MachineFeatures().count(command) != 0) continue;
        if (events.count(command) != 0) expected.push_back(events.at(command));
    }
    EXPECT_EQ(sent, 76u);
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& event : expected) {
            if (Count(event) == 0) return false;
        }
        return true;
    }));
    // The feature commands are refused from machine 2's room: an answer each (the whales feature's leaves its log
    // line), and no pick pays.
    EXPECT_TRUE(StepUntil([&] { return Logged("OnExitnsion cmd whalesFeature"); }));
    Frames(2);
    EXPECT_EQ(Count("Svr_JackpotBonusCollect"), 0u);
    // Nothing sent in this run costs or pays coins, so the balance is still the one a new player
    // starts with.
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, gameserver::PlayerStore::StartingChips);
}

// ---- the general jackpot and its source tags

TEST_F(MachineCommandsTest, GeneralJackpotAnswerIsNamedFromItsOwnRequestsSource) {
    ASSERT_NO_FATAL_FAILURE(InRoom());
    // The third argument of General_Jackpot becomes the name of the event its answer raises, so
    // the tags themselves are what the test listens for.
    Listen({"GeneralGetJackPot", "GeneralGetJackPot_5_12", "GeneralGetJackPot_6_13"});
    client->General_Jackpot(5, 12, "GeneralGetJackPot", 100);
    // The size counts all three names, so an answer raised under the wrong one also ends the wait
    // and is then caught by the check of the name.
    ASSERT_TRUE(StepUntil([&] { return events.size() == 1; }));
    EXPECT_THAT(events, ElementsAre("GeneralGetJackPot"));
    const auto pools = PayloadOf<JackpotResultEventData>("GeneralGetJackPot");
    ASSERT_TRUE(pools);
    // The request names its own room and machine, and the answer repeats both, although the client
    // sits in machine 2's room.
    EXPECT_EQ(pools->RoomId, 5);
    EXPECT_EQ(pools->MachineCode, 12);
    ASSERT_TRUE(pools->JackpotList);
    EXPECT_EQ(pools->JackpotList->size(), 4u);

    // Emptied so that a size of 1 is reached by the new answer alone.
    events.clear();
    client->General_Jackpot(5, 12, "GeneralGetJackPot_5_12", 0);
    ASSERT_TRUE(StepUntil([&] { return events.size() == 1; }));
    EXPECT_THAT(events, ElementsAre("GeneralGetJackPot_5_12"));

    // Two requests in flight: each answer carries its own request's tag, not the later one's.
    events.clear();
    client->General_Jackpot(5, 12, "GeneralGetJackPot", 100);
    client->General_Jackpot(6, 13, "GeneralGetJackPot_6_13", 0);
    client->General_Jackpot(5, 12, "GeneralGetJackPot_5_12", 0);
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    // The events follow the order of the requests. If the name were read from _jackportSource on
    // arrival, an early answer could be raised as GeneralGetJackPot_5_12, the tag of the last
    // request.
    EXPECT_THAT(events, ElementsAre("GeneralGetJackPot", "GeneralGetJackPot_6_13", "GeneralGetJackPot_5_12"));
    // The field itself holds just the latest request's tag, here the third one's.
    EXPECT_EQ(client->_jackportSource, "GeneralGetJackPot_5_12");
}

}  // namespace
}  // namespace nettest

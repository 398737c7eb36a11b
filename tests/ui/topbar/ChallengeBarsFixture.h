#pragma once
// Shared set-up of the challenge bar tests: the top bar fixture with stand-ins for what the bars ask of the
// layers above (the events pages, the bundle downloads, the machine screen and the lobby), the challenges'
// configuration entries, and helpers that store the client's challenge records as the reply router would.
// A stand-in page copy is a template with a TestChallengePage component; the load of a bundle is done at once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TopBarFixture.h"
#include "app/configrecords/LumoraEventConfig.h"
#include "app/configrecords/LumoraEventsConfig.h"
#include "app/configrecords/WinnerChallengeConfig.h"
#include "app/configrecords/WinnerChallengesConfig.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/templates/TemplateFields.h"
#include "ui/topbar/ITopBarChallengePages.h"
#include "ui/topbar/ITopBarEvents.h"
#include "ui/topbar/ITopBarLobby.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/TopBarWinnerChallenge.h"
#include "ui/topbar/challenges/LuckyEggsChallengeBar.h"
#include "ui/topbar/challenges/LumoraChallengeBar.h"
#include "ui/topbar/challenges/SpinCollectChallengeBar.h"
#include "ui/topbar/challenges/WinnerChallengeBar.h"

namespace topbartest {

// Empty marker component. The template text in TestBundles names it as a string, and TestPages
// looks for it on the copy made from that template.
class TestChallengePage : public engine::Component {};

// Answers the bars' questions about pages and writes each requested opening to a list instead of
// opening anything.
class TestPages : public ITopBarChallengePages {
public:
    // The event type is ignored and the copy itself is searched. With withPage false the answer is
    // null, which is how a case plays a bundle that loads but holds no page.
    engine::Component* PageOf(const std::string&, engine::GameObject& made) override {
        return withPage ? made.GetComponent<TestChallengePage>() : nullptr;
    }
    // The art is empty unless a case fills it. A sprite left unset in it makes the bar keep the
    // scene's own, as the sprite test checks.
    PageArt ArtOf(engine::Component*) override { return art; }
    std::string LumoraEventType() const override { return eventType; }
    void OpenPage(const Opening& opening) override { openings.push_back(opening); }

    bool withPage = true;
    PageArt art;
    // The type of the event page that is already there. Empty stands for none; the hammer test
    // sets it to hold back the collect view.
    std::string eventType;
    std::vector<Opening> openings;
};

// Finishes every load inside the call, so no case depends on download timing, and notes the bundle
// names in the order asked for.
class TestBundles : public IBundleService {
public:
    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string&, const std::string& bundleName, std::int32_t,
                                                const std::string&, engine::BundleAssetKind) override {
        // Only the bundle name is kept. The list therefore shows both which bar built its page and
        // how often, since a repeated load would add a second entry.
        loaded.push_back(bundleName);
        auto load = std::make_shared<TestLoad>();
        auto asset = std::make_shared<engine::TemplateAsset>();
        // The class name in this text must match the one declared in SetUp, or the copy would lack
        // the component PageOf looks for.
        asset->objectTemplate = engine::ObjectTemplate::FromText(
            bundleName, R"({"name": "Page", "components": [{"class": "TestChallengePage"}]})");
        // The asset is set before the load is returned, so the caller finds it there at its first
        // look.
        load->asset = asset;
        return load;
    }
    bool IsVersionCached(const std::string&, const std::string&, std::int32_t) override { return true; }
    int DownloadingCount() const override { return downloading; }

    std::vector<std::string> loaded;
    int downloading = 0;
};

// One flag, open, answers all three questions about the state of play, so this machine is either
// fully in play or not there at all.
class TestMachine : public ITopBarMachine {
public:
    std::int32_t GameRommCode() const override { return code; }
    std::shared_ptr<SpinEventData> MachineSpinEventData() const override { return spin; }
    bool GamePlayOpen() const override { return open; }
    bool IsGameStartComplete() const override { return open; }
    bool IsPlaying() const override { return open; }
    // The result is empty while the machine is closed, which differs from index 0, a real step.
    std::optional<std::int32_t> BottomBarBetIndex() const override {
        if (!open) return std::nullopt;
        return betIndex;
    }

    bool open = true;
    // The card bar places itself by this code: 7 puts it lower, and the default 2 leaves it at its
    // normal place.
    std::int32_t code = 2;
    // An index into the room's bet options, not an amount. With the default room of 50, 100 and
    // 200, index 1 is a bet of 100.
    std::int32_t betIndex = 1;
    // Made up front so that cases can set its flags directly without a null check.
    std::shared_ptr<SpinEventData> spin = std::make_shared<SpinEventData>();
};

// The flag exists answers both for the home screen and for the finished login steps. A front count
// above 0 stands for an open panel, which holds the offer page back.
class TestLobby : public ITopBarLobby {
public:
    bool HomeExists() const override { return exists; }
    bool IsOnLoginEndProcessComplete() const override { return exists; }
    bool IsFavo() const override { return favo; }
    int FrontCount() const override { return front; }
    bool exists = true;
    bool favo = false;
    int front = 0;
};

class TestEvents : public ITopBarEvents {
public:
    bool IsLumoraEventsOpen() const override { return open; }
    bool open = false;
};

// Base of the challenge bar cases. It installs the pages, bundles and events for each case; the
// machine and the lobby stay out until a case asks for them.
class ChallengeBarsTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        // SetUp runs before each case, but the static local makes the declaration run once per
        // process. The comma expression only supplies a value to initialise it with. It has to
        // come before a bundle load builds a page from text.
        static const bool declared = (engine::TemplateFields::Declare<TestChallengePage>("TestChallengePage"), true);
        (void)declared;
        ResetChallengeStatics();
        ServiceSlot<ITopBarChallengePages>::Install(&pages);
        ServiceSlot<IBundleService>::Install(&bundles);
        // This takes the member, because the local variable of the same name is declared further
        // down and hides it only from there on.
        ServiceSlot<ITopBarEvents>::Install(&events);
        ClientBase::IsConfigSettingSetFromNet = true;
        auto events = std::make_shared<LumoraEventsConfig>();
        // The list is optional and must be created before the loop can append through it.
        events->LumoraEventConfig.emplace();
        for (const char* name :
             {"LumoraEventSpinCollectChallenge", "LumoraEventLuckyEggsChallenge", "LumoraEventLumoraChallenge"}) {
            auto entry = std::make_shared<LumoraEventConfig>();
            entry->Name = name;
            // The tap test expects this 3 in the opened record's DownloadVersion, although no
            // record helper sets it, so it can only have come from this entry.
            entry->DownloadVersion = 3;
            events->LumoraEventConfig->push_back(entry);
        }
        ConfigSettingModel::instance->LumoraEventsConfig = events;
        auto winners = std::make_shared<WinnerChallengesConfig>();
        auto winner = std::make_shared<WinnerChallengeConfig>();
        winner->Name = "WinnerChallengeNewEvent";
        winner->DownloadVersion = 1;
        winners->WinnerChallengeConfig.emplace().push_back(winner);
        ConfigSettingModel::instance->WinnerChallengesConfig = winners;
    }

    void TearDown() override {
        // The base goes first, while the slots are still filled, so whatever it tears down can
        // still reach these services. The slots hold addresses of fixture members and must be
        // emptied before the fixture is destroyed.
        TopBarTest::TearDown();
        ServiceSlot<ITopBarChallengePages>::Reset();
        ServiceSlot<IBundleService>::Reset();
        ServiceSlot<ITopBarEvents>::Reset();
        // The machine and lobby slots are reset even for cases that did not fill them, so none
        // leaks into the next case.
        ServiceSlot<ITopBarMachine>::Reset();
        ServiceSlot<ITopBarLobby>::Reset();
        ResetChallengeStatics();
    }

    // Static members carry over from one bar to the next. That is what makes an offer open once a
    // run, so a case that plays several independent runs calls this between them.
    static void ResetChallengeStatics() {
        SpinCollectChallengeBar::DiamondBar_IsNeedShow = false;
        SpinCollectChallengeBar::IsDiamondBarTipShow = false;
        SpinCollectChallengeBar::LumoraEventConfig_SpinCollectChallenge = nullptr;
        SpinCollectChallengeBar::LumoraEventData_SpinCollectChallenge = nullptr;
        SpinCollectChallengeBar::IsSpinCollectChallengeHomeTip = false;
        SpinCollectChallengeBar::PromoteInfo_SpinCollect = nullptr;
        SpinCollectChallengeBar::MarketProduct_SpinCollect = nullptr;
        LuckyEggsChallengeBar::EggBar_IsNeedShow = false;
        LuckyEggsChallengeBar::IsEggBarTipShow = false;
        LuckyEggsChallengeBar::LumoraEventConfig_LuckyEggsChallenge = nullptr;
        LuckyEggsChallengeBar::LumoraEventData_LuckyEggsChallenge = nullptr;
        LuckyEggsChallengeBar::IsLuckyEggsChallengeHomeTip = false;
        LuckyEggsChallengeBar::PromoteInfo_LuckyEggs = nullptr;
        LuckyEggsChallengeBar::MarketProduct_LuckyEggs = nullptr;
        LumoraChallengeBar::LPowerBar_IsNeedShow = false;
        LumoraChallengeBar::LumoraEventConfig_LumoraChallenge = nullptr;
        LumoraChallengeBar::LumoraEventData_LumoraChallenge = nullptr;
        LumoraChallengeBar::IsLumoraChallengeHomeTip = false;
        // The card challenge keeps lists, as its store takes three offers, while the other two
        // keep a single offer and product.
        LumoraChallengeBar::PromoteInfos_LumoraChallenge.clear();
        LumoraChallengeBar::MarketProducts_LumoraChallenge.clear();
        TopBarWinnerChallenge::WinnerChallenge_IsOpened = false;
        TopBarWinnerChallenge::WinnerChallenge_IsShow = false;
    }

    // A machine screen (with a room of the given bet steps) and a lobby, installed for the rest of the case.
    void InMachine(std::vector<std::int32_t> bets = {50, 100, 200}) {
        // A second call keeps the same machine and replaces the room, also under a bar that is
        // already running. An empty list gives a room without any bet step.
        ServiceSlot<ITopBarMachine>::Install(&machine);
        auto room = std::make_shared<ProtoMessage::JoinRoomResp>();
        room->bet_config = std::make_shared<ProtoMessage::BetConfig>();
        for (std::int32_t bet : bets) {
            auto option = std::make_shared<ProtoMessage::BetOption>();
            option->bet = bet;
            room->bet_config->bet_option.push_back(option);
        }
        ClientBase::JoinRoomResp_N = room;
    }
    void InLobby() { ServiceSlot<ITopBarLobby>::Install(&lobby); }

    // The return type turns the hours into microseconds, the unit of TimeLeft.
    static std::chrono::microseconds Hours(int hours) { return std::chrono::hours(hours); }

    // Stores a running spin-collect challenge and returns the same object the client holds, so a
    // later change to it is seen by the bar at its next refresh.
    static std::shared_ptr<SpinCollectChallengeEventData> SpinCollectRecord(std::int32_t diamonds,
                                                                            std::int32_t minBet) {
        auto record = std::make_shared<SpinCollectChallengeEventData>();
        record->SpinCollectLeaderBoard_N = std::make_shared<ProtoMessage::SpinCollectLeaderBoard>();
        record->SpinCollectLeaderBoard_N->min_bet = minBet;
        // Five hours keep the challenge running for the whole case; a case that needs it over sets
        // the time to zero.
        record->TimeLeft = Hours(5);
        record->Diamond = diamonds;
        ClientBase::SpinCollectChallengeEventData_N = record;
        return record;
    }

    // An egg progress as the client stores it: egg `type`, energy `win`, each egg needing 1000 x (egg + 1) at
    // a minimum bet of 100 x (egg + 1).
    static std::shared_ptr<LuckyEggsChallengeEventData> EggsRecord(std::int32_t type, std::int64_t win,
                                                                   std::int32_t hammers) {
        auto record = std::make_shared<LuckyEggsChallengeEventData>();
        auto progress = std::make_shared<ProtoMessage::EggBreakProgress>();
        progress->type = type;
        progress->win = win;
        progress->hammer = hammers;
        // Five eggs, types 0 to 4. Egg 0 needs 1000 at a bet of 100, egg 4 needs 5000 at 500.
        for (int egg = 0; egg < 5; ++egg) {
            auto config = std::make_shared<ProtoMessage::EggConfig>();
            config->total_win = 1000 * (egg + 1);
            config->min_bet = 100 * (egg + 1);
            progress->egg_configs.push_back(config);
        }
        record->EggBreakProgress_N = progress;
        record->TimeLeft = Hours(5);
        record->EggType = type;
        record->EggEnergy = win;
        // Types past the last egg use the fifth egg's need: type 1 gives 2000, while 4, 5 and 7
        // give 5000.
        record->EggEnergyNeed = 1000 * (std::min(type, 4) + 1);
        record->Hammer = hammers;
        ClientBase::LuckyEggsChallengeEventData_N = record;
        return record;
    }

    // Power and cards are written twice, to the reply (temp, energy) and to the record's own
    // LPower and CountLeft, so the two agree at the start. A later change by a case touches only
    // the record's fields.
    static std::shared_ptr<LumoraChallengeEventData> CardRecord(std::int32_t power, std::int32_t cards,
                                                                std::int32_t step = 1, std::int32_t minBet = 100) {
        auto record = std::make_shared<LumoraChallengeEventData>();
        record->LumoraChallenge_N = std::make_shared<ProtoMessage::LumoraChallengeResp>();
        record->LumoraChallenge_N->temp = power;
        record->LumoraChallenge_N->energy = cards;
        record->LumoraChallenge_N->step = step;
        record->LumoraChallenge_N->min_bet = minBet;
        record->TimeLeft = Hours(5);
        record->LPower = power;
        // With a need of 100 the power reads as a percentage: 40 fills the bar to 0.4.
        record->LPowerNeed = 100;
        record->CountLeft = cards;
        ClientBase::LumoraChallengeEventData_N = record;
        return record;
    }

    // Starts a bar of that type for the zone's top_bar_activity and lets its start routine build its page.
    TopBar& StartedWith(std::int32_t activity, const std::string& type = "GamePlay") {
        // The zone field has to be set before the bar starts, since the start picks the challenge
        // by it.
        zone->top_bar_activity = activity;
        Started(type);
        Seconds(1.0f);
        return *bar;
    }

    // A missing rect counts as hidden, so a false result alone does not tell the two apart.
    static bool Shown(const engine::Ref<engine::RectTransform>& rect) {
        return rect != nullptr && rect->gameObject()->activeSelf();
    }

    // The slots point at these objects, so they have to live as long as the fixture. Cases change
    // their fields directly while a bar runs.
    TestPages pages;
    TestBundles bundles;
    TestEvents events;
    TestMachine machine;
    TestLobby lobby;
};

}  // namespace topbartest

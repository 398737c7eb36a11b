// The challenge pages against the local server and the frame loop: the spin-collect leader board, prize table and
// collect view, the diamond and hammer flights, the lucky-eggs hammers and egg pick, and the card challenge's
// reveal timelines. Pages are built from bare objects with the fields each test reads; frames are 1/45 s.

#include "tests/net/NetTestSupport.h"

#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "events/LuChallengeCardItem.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/OtherPlayerPicture.h"
#include "events/RichTextEscape.h"
#include "events/SCChallengeDiamondGet.h"
#include "events/SCChallengeEggGet.h"
#include "events/SCChallengeLeaderBoardItemBe.h"
#include "events/SCChallengeLeaderBoardItemManageBe.h"
#include "events/SCChallengePrizeBands.h"
#include "events/SCChallengePrizeItemBe.h"
#include "events/SCChallengePrizeItemManageBe.h"
#include "events/TopBarChallengePages.h"
#include "net/NetSettings.h"
#include "platform/engine/objects/RectTransform.h"
#include "slots/scene/BottomBar.h"

using namespace nettest;

namespace {

template <class T>
T* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    // The RectTransform goes on before T, so T finds it on its object from the start. The object
    // is active, so T is live before the caller has filled in its fields; where T has to find its
    // children on waking, Asleep is the one to use.
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object->AddComponent<T>();
}

// A page that wakes only once its layout below is built: made inactive, activated by the caller.
template <class T>
T* Asleep(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Has to come before T is added; otherwise T would be live before the caller has built its
    // children.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    return object->AddComponent<T>();
}

// A bare child for the parts a page only shows, hides or moves.
engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
}

// Only the change is filled in; a test that looks at the final balance sets finalChips itself.
std::shared_ptr<Svr_ChipsUpdateEventData> Coins(std::int64_t change) {
    auto update = std::make_shared<Svr_ChipsUpdateEventData>();
    update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    update->UpdateChipsResp_N->changeChips = change;
    return update;
}

// Builds the spin-collect page and the record it shows, and offers helpers that measure time by
// counting frames of 1/45 s instead of reading a clock.
class ChallengePagesTest : public NetTest {
protected:
    // Steps whole frames for about that many seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 45.0f + 0.5f)); }
    // Frames until the event has been heard, or -1 after `limit` seconds; the seconds it took.
    float SecondsUntil(const std::string& event, float limit = 10.0f) {
        // Compares with what was heard before the call, so an earlier event does not end the wait.
        // The frame runs before the check, which makes 1/45 s the shortest answer.
        const auto before = Count(event);
        for (int frame = 1; frame <= static_cast<int>(limit * 45.0f); ++frame) {
            Frames(1);
            if (Count(event) > before) return static_cast<float>(frame) / 45.0f;
        }
        return -1.0f;
    }
    // Counts the entries that game holds under this command name; tests that expect a request to
    // be sent once rest on this number.
    std::size_t Sent(const std::string& command) const { return game->Named(command).size(); }

    // Stands in for a server answer by placing a finished board in the client's shared record.
    // selfRank counts from zero, so 250 is place 251.
    void StoreBoard(std::vector<std::pair<std::string, std::int32_t>> rows, std::vector<std::int32_t> prize,
                    std::int32_t selfRank, std::int32_t selfDiamond = 0) {
        auto board = std::make_shared<ProtoMessage::SpinCollectLeaderBoard>();
        for (const auto& [name, diamond] : rows) {
            auto row = std::make_shared<ProtoMessage::UserSpinCollect>();
            row->name = name;
            row->diamond = diamond;
            board->user_spin_collect.push_back(row);
        }
        board->prize = std::move(prize);
        board->self_rank = selfRank;
        board->self_diamond = selfDiamond;
        auto record = std::make_shared<SpinCollectChallengeEventData>();
        record->SpinCollectLeaderBoard_N = board;
        // Together with the fresh record this keeps the page from asking the server for a newer
        // board when it opens.
        record->RefreshDelay = 10.0f;
        record->TimeLeft = std::chrono::hours(1);
        ClientBase::SpinCollectChallengeEventData_N = record;
    }

    // Builds a row with each text and the badge on a child object of its own. First place is the
    // only rank given a sprite, so a row showing that badge can be told from the others.
    SCChallengeLeaderBoardItemBe* Row(engine::GameObject* parent, const std::string& name) {
        auto* row = Make<SCChallengeLeaderBoardItemBe>(name, parent);
        row->rankTex = engine::GameObject::Create("Rank", row->gameObject())->AddComponent<engine::Text>();
        row->NameTex = engine::GameObject::Create("Name", row->gameObject())->AddComponent<engine::Text>();
        row->PrizeTex = engine::GameObject::Create("Prize", row->gameObject())->AddComponent<engine::Text>();
        row->rankIma = engine::GameObject::Create("Badge", row->gameObject())->AddComponent<engine::Image>();
        row->rank1Spr = engine::Sprite::Placeholder("rank1", 10, 10);
        row->rank1Col = engine::Color{1.0f, 0.8f, 0.0f, 1.0f};
        row->rank4Col = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
        return row;
    }

    // Wires up the parts the tests read. The number later passed to Intial picks the view: the
    // tests use 1 for the home tip, 2 for the leader board and 4 for the collect view.
    LumoraEventSpinCollectChallenge* SpinCollectPage() {
        auto* page = Make<LumoraEventSpinCollectChallenge>("SpinCollect");
        engine::GameObject* root = page->gameObject();
        page->ContainerRect = page->gameObject()->GetComponent<engine::RectTransform>();
        page->LeaderBoardPrizeRect = Rect("Board", root);
        auto* list = Make<SCChallengeLeaderBoardItemManageBe>("List", root);
        list->ContentRectTransform = Rect("Content", list->gameObject());
        list->ItemGo = Row(root, "RowTemplate")->gameObject();
        // The template is a complete row and stays switched off, so it is not on show beside the
        // rows of the list.
        list->ItemGo->SetActive(false);
        page->SCChallengeLeaderBoardItemManageBe_N = list;
        // The player's own row stands apart from the list, because the own rank may lie far
        // outside the rows the board holds.
        page->SCChallengeLeaderBoardItemBe_Me = Row(root, "Me");
        page->CollectRect = Rect("Collect", root);
        page->CollectBtn = engine::GameObject::Create("CollectBtn", root)->AddComponent<engine::Button>();
        return page;
    }
};

TEST(SpinCollectPrizes, TheBandsLabelThePrizeTableAndPayTheRanks) {
    const std::vector<std::string> labels = {"#1",     "#2",     "#3",      "#4",       "#5",        "#6-10", "#11-20",
                                             "#21-30", "#31-50", "#51-100", "#101-200", "#201-1000", "#1000+"};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(SCChallengePrizeBands::Label(i), labels[i]);

    std::vector<std::int32_t> twelve;
    // Each band pays 1000 more than the one before, so the amount paid tells which band was
    // picked.
    for (int i = 0; i < 12; ++i) twelve.push_back(1000 * (i + 1));
    // Stops at the band #51-100, so ranks beyond it find no entry and must get 0.
    const std::vector<std::int32_t> ten(twelve.begin(), twelve.begin() + 10);
    // Ranks count from zero while the labels count from one. Rank 7 is place 8, in #6-10, the
    // sixth band, and pays 6000. Rank 999 is place 1000, the last one paid; rank 1000 falls into
    // #1000+, for which the table of twelve has no prize. With ten prizes, rank 99 is place 100
    // and still pays, while rank 100 does not.
    const struct {
        std::int32_t rank;
        const std::vector<std::int32_t>& prize;
        std::int64_t paid;
    } cases[] = {{0, twelve, 1000}, {7, twelve, 6000}, {149, twelve, 11000}, {250, twelve, 12000}, {999, twelve, 12000},
                 {1000, twelve, 0}, {1500, twelve, 0}, {-1, twelve, 0},      {100, ten, 0},        {99, ten, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(SCChallengePrizeBands::PrizeOfRank(c.prize, c.rank), c.paid);
    }
}

TEST(OtherPlayers, PicturesComeOnlyFromThePictureHostAndNamesCannotCarryMarkup) {
    // A static setting, so it is put back to the built-in host once the address checks are over.
    NetSettings::SocialGraphHost = "https://graph.example.com";
    EXPECT_EQ(OtherPlayerPicture::SmallUrl("https://graph.example.com/1/picture?type=normal"),
              "https://graph.example.com/1/picture?type=small");
    EXPECT_TRUE(OtherPlayerPicture::IsAllowed("https://graph.example.com/1/picture?type=small"));
    // The second and third entries begin with the very text of the configured host, so comparing
    // prefixes would accept them. The host they really name is a longer one in the second and the
    // part after the @ in the third.
    for (const char* refused : {"http://graph.example.com/1/picture", "https://graph.example.com.evil/1",
                                "https://graph.example.com@evil.org/1", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(OtherPlayerPicture::IsAllowed(refused));
    }
    NetSettings::SocialGraphHost = NetSettings::BuiltInSocialGraphHost;
    // Asks only that no opening tag survives and leaves the manner of escaping open; a name
    // without markup must come through unchanged.
    EXPECT_EQ(RichTextEscape::Escape("<color=red>Bob</color>").find("<color"), std::string::npos);
    EXPECT_EQ(RichTextEscape::Escape("Ann"), "Ann");
}

TEST_F(ChallengePagesTest, TheHomeTipShowsTheOfferWithItsPromotion) {
    auto* page = SpinCollectPage();
    page->HomeTipRect = Rect("HomeTip", page->gameObject());
    page->HomeTipAmountTex = engine::GameObject::Create("Amount", page->gameObject())->AddComponent<engine::Text>();
    page->HomeTipPriceTex = engine::GameObject::Create("Price", page->gameObject())->AddComponent<engine::Text>();
    // The promotion is a share added to the amount: 1,000,000 x (1 + 0.5) = 1,500,000. An empty
    // list means no extra, and reading its first entry must be avoided.
    const struct {
        std::vector<double> promotion;
        const char* amount;
    } cases[] = {{{0.5}, "1,500,000"}, {{}, "1,000,000"}};
    for (const auto& c : cases) {
        auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
        offer->item = std::make_shared<ProtoMessage::Item>();
        offer->item->amount = 1000000;
        offer->item->price = 4.99;
        offer->promotion_list = c.promotion;
        // The offer comes the way the top bar's offer page hands it over.
        ITopBarChallengePages::Opening opening;
        opening.Type = "LumoraEventSpinCollectChallenge";
        opening.Args = 1;
        opening.Offers = {offer};
        TopBarChallengePages::Shared().OpenPage(opening);
        // The pages take the offer from this static field, so the hand-over is confirmed before
        // the page is opened.
        ASSERT_EQ(LumoraEventSpinCollectChallenge::Offer, offer);
        // One page serves both rounds. Without this the 0.5 of the first would still be there in
        // the second, where 0 is expected.
        page->SpinCollect_Promotion = 0.0;
        page->Intial(1);
        EXPECT_EQ(page->HomeTipAmountTex->text, c.amount);
        EXPECT_EQ(page->HomeTipPriceTex->text, "<size=32>FOR ONLY</size> $4.99");
        EXPECT_EQ(page->SpinCollect_Promotion, c.promotion.empty() ? 0.0 : c.promotion[0]);
    }
    // The static field would otherwise carry this offer into later tests.
    LumoraEventSpinCollectChallenge::Offer = nullptr;
}

TEST_F(ChallengePagesTest, TheLeaderBoardRenamesGuestsAndPinsTheOwnRowWithItsBandsPrize) {
    GuestLogin();
    std::vector<std::int32_t> prize;
    // Falls from 1200 for the first band to 100 for the twelfth, so a prize again identifies its
    // band.
    for (int i = 0; i < 12; ++i) prize.push_back(100 * (12 - i));
    // The own rank of 250 is place 251, in the band #201-1000, the twelfth, which pays 100. It
    // lies outside the three rows, so the own row has to be filled from the board's self fields.
    StoreBoard({{"Guest1234", 30}, {"Mira", 20}, {"Oskar", 0}}, prize, 250, 4);
    ClientBase::SpinCollectChallengeEventData_N->RefreshDelay = 10.0f;
    auto* page = SpinCollectPage();
    page->Intial(2);
    Frames(2);
    const auto& rows = page->SCChallengeLeaderBoardItemManageBe_N->SCChallengeLeaderBoardItemBeList;
    ASSERT_EQ(rows.size(), 3u);
    // The guest prefix is replaced for display while the digits stay.
    EXPECT_EQ(rows[0]->PlayerName, "Player1234");
    EXPECT_EQ(rows[0]->Prize, 1200);
    EXPECT_EQ(rows[0]->rankIma->sprite, rows[0]->rank1Spr);
    EXPECT_EQ(rows[2]->rankTex->text, "#");  // no diamond yet
    const auto& me = *page->SCChallengeLeaderBoardItemBe_Me;
    EXPECT_EQ(me.Index, 250);
    EXPECT_EQ(me.Prize, prize[11]);
    EXPECT_EQ(me.rankTex->text, "251");
    EXPECT_EQ(me.rankIma->sprite, nullptr);  // the own row never shows a badge
    EXPECT_EQ(me.PrizeTex->text, "Prize: 100");
    EXPECT_EQ(Sent("spinCollectLeaderBoard"), 0u) << "a board younger than 10 s is not asked for";
}

TEST_F(ChallengePagesTest, OpeningTheLeaderBoardTwiceWithinTenSecondsAsksTheServerOnce) {
    GuestLogin();
    // An empty record, so the first page has nothing to show and must ask the server.
    ClientBase::SpinCollectChallengeEventData_N = std::make_shared<SpinCollectChallengeEventData>();
    auto* first = SpinCollectPage();
    first->Intial(2);
    // The answer comes from a real exchange with the local server, so the test waits for the flag
    // to clear instead of for a fixed number of frames.
    ASSERT_TRUE(StepUntil([] { return !ClientBase::SpinCollectChallengeEventData_N->IsNeedRefresh; }));
    // Nine frames, as 0.2 x 45 = 9.
    Seconds(0.2f);  // the page's next look at the record
    const auto& rows = first->SCChallengeLeaderBoardItemManageBe_N->SCChallengeLeaderBoardItemBeList;
    ASSERT_FALSE(rows.empty()) << "the server's board holds its players, the caller among them";
    // Brings the board's age to a little over five seconds, still inside the ten during which it
    // counts as fresh.
    Seconds(5);
    // A new page object, so the limit cannot rest on anything the first page remembers; it has to
    // come from the shared record.
    auto* second = SpinCollectPage();
    second->Intial(2);
    Frames(3);
    EXPECT_EQ(Sent("spinCollectLeaderBoard"), 1u);
    EXPECT_FALSE(second->SCChallengeLeaderBoardItemManageBe_N->SCChallengeLeaderBoardItemBeList.empty());
}

TEST_F(ChallengePagesTest, TheCollectViewSendsItsRequestOnceWhateverClosesIt) {
    GuestLogin();
    auto* page = SpinCollectPage();
    page->Intial(4);
    // The button and both ways of closing come one after another with no frame between them, so
    // the page has to note that it has sent before any answer can arrive.
    page->OnCollect();
    page->OnPageClose();  // the back key on the collect view
    page->OnCollectPageClose();
    ASSERT_TRUE(StepUntil([&] { return Sent("spinCollectReward") >= 1; }));
    // Leaves time for a second request to show up; checking straight after the first would prove
    // little.
    Frames(10);
    EXPECT_EQ(Sent("spinCollectReward"), 1u);
    EXPECT_FALSE(page->CollectBtn->interactable);
}

TEST_F(ChallengePagesTest, EachDiamondEndsItsOwnFlightAboutTwoSecondsLater) {
    Listen({"SpinCollectChallenge_GetDiamondComplete"});
    auto* flight = Make<SCChallengeDiamondGet>("DiamondGetRect");
    flight->Container = Rect("Container", flight->gameObject());
    // Lets the new component run a frame before the event it should react to is sent.
    Frames(1);
    Dispatcher::Dispatch("Svr_SpinCollectChallenge_GetDiamond");
    const float first = SecondsUntil("SpinCollectChallenge_GetDiamondComplete");
    // The sum is about 2.24 s, and the tolerance of 0.05 s allows for roughly two frames either
    // way.
    EXPECT_NEAR(first, 2.2f + 2.0f / 45.0f, 0.05f);  // delivered a frame later, then one frame, 1 s, 0.2 s, 1 s
    EXPECT_FALSE(flight->Container->gameObject()->activeSelf());

    Dispatcher::Dispatch("Svr_SpinCollectChallenge_GetDiamond");
    // The second diamond sets off while the first is still flying. Both must complete, which
    // together with the earlier one makes three; a flight that restarted would give two.
    Seconds(0.5f);
    Dispatcher::Dispatch("Svr_SpinCollectChallenge_GetDiamond");
    // Longer than a whole flight of about 2.2 s, so the later diamond has landed as well.
    Seconds(3.0f);
    EXPECT_EQ(Count("SpinCollectChallenge_GetDiamondComplete"), 3u);

    flight->gameObject()->SetActive(false);
    // A hidden page cannot play the flight but must still report completion, so that whatever
    // waits for the event is not left waiting.
    Dispatcher::Dispatch("Svr_SpinCollectChallenge_GetDiamond");
    Frames(2);
    EXPECT_EQ(Count("SpinCollectChallenge_GetDiamondComplete"), 4u) << "inactive: completed at once";
}

TEST_F(ChallengePagesTest, ASecondHammerRestartsTheFlightAndAHiddenWinDisplayDelaysIt) {
    Listen({"LuckyEggsChallenge_GetHammerComplete"});
    auto* flight = Make<SCChallengeEggGet>("GetRect");
    flight->Container = Rect("Container", flight->gameObject());
    Frames(1);
    Dispatcher::Dispatch("Svr_LuckyEggs_BetResult_Hammer");
    // Less than the 2.2 s of a flight, so the second hammer arrives in mid-air.
    Seconds(1.0f);
    Dispatcher::Dispatch("Svr_LuckyEggs_BetResult_Hammer");
    Seconds(4.0f);
    // One completion for two hammers: the restart drops the first flight, whereas the diamonds
    // above each finish their own.
    EXPECT_EQ(Count("LuckyEggsChallenge_GetHammerComplete"), 1u);

    auto* bar = Make<BottomBar>("BottomBar");
    bar->WinContainer = engine::GameObject::Create("Win", bar->gameObject());
    bar->WinContainer->SetActive(false);
    // The flight finds the bar through this static pointer. It is set back to null below so that
    // no later test meets this bar.
    BottomBar::Instance = bar;
    Dispatcher::Dispatch("Svr_LuckyEggs_BetResult_Hammer");
    // The hidden win display holds the flight back for 1.4 s, and the flight itself then takes 2.2
    // s, 3.6 s in all.
    EXPECT_NEAR(SecondsUntil("LuckyEggsChallenge_GetHammerComplete"), 1.4f + 2.2f, 0.1f);
    BottomBar::Instance = nullptr;

    flight->gameObject()->SetActive(false);
    Dispatcher::Dispatch("Svr_LuckyEggs_BetResult_Hammer");
    Seconds(3.0f);
    // Unlike a diamond, a hammer for a hidden page is not reported as complete, so the count stays
    // at the one restarted and the one delayed flight.
    EXPECT_EQ(Count("LuckyEggsChallenge_GetHammerComplete"), 2u) << "inactive: nothing";
}

// ---- The card challenge

class CardPageTest : public ChallengePagesTest {
protected:
    // The order matters: the record is stored first, then the sleeping page gets its cards, and
    // only then is it activated and opened. The page reads the record and looks for its cards when
    // it comes to life.
    void SetUp() override {
        ChallengePagesTest::SetUp();
        Listen({"LumoraChallenge_CollectReward", "Svr_ChipsUpdate", "LumoraChallenge_TimeEnd",
                "LumoraChallenge_LeftCountRefresh"});
        state = std::make_shared<LumoraChallengeEventData>();
        state->LumoraChallenge_N = std::make_shared<ProtoMessage::LumoraChallengeResp>();
        // One entry for each of the three cards in the current step; 0 is a card not opened yet.
        state->LumoraChallenge_N->challenge_result = {0, 0, 0};
        // Steps count from one and rows from zero, so step 3 is played on row 2. That is why the
        // tests below tap Card(2, ...).
        state->LumoraChallenge_N->step = 3;
        state->LumoraChallenge_N->energy = 2;
        state->CountLeft = 2;
        state->LPowerNeed = 100;
        state->TimeLeft = std::chrono::hours(2);
        ClientBase::LumoraChallengeEventData_N = state;

        page = Asleep<LumoraEventLumoraChallenge>("LumoraEventLumoraChallenge");
        page->CardRowsRoot = engine::GameObject::Create("Rows", page->gameObject());
        for (int row = 0; row < 5; ++row) {
            engine::GameObject* rowObject = Rect("Row" + std::to_string(row), page->CardRowsRoot)->gameObject();
            for (int i = 0; i < 3; ++i) {
                // The cards are active themselves but sit below an inactive page, so they come to
                // life together with it.
                auto* card = Make<LuChallengeCardItem>("Card" + std::to_string(i), rowObject);
                card->Btn = card->gameObject()->AddComponent<engine::Button>();
                card->BgIma = card->gameObject()->AddComponent<engine::Image>();
            }
        }
        page->gameObject()->SetActive(true);
        page->Intial(2);
        Frames(1);
    }
    // Finds a card by its place among the children, which is the order in which SetUp created
    // them; both numbers start at zero.
    LuChallengeCardItem* Card(int row, int index) {
        return page->CardRowsRoot->transform()
            ->GetChild(row)
            ->GetChild(index)
            ->gameObject()
            ->GetComponent<LuChallengeCardItem>();
    }
    // Taps the card and hands the page the server's answer; the seconds until the reveal is over.
    float Open(int index, std::int32_t result) {
        Card(state->LumoraChallenge_N->step - 1, index)->OnSelect();
        Frames(1);
        // The page must already count the card as being opened while the answer is still
        // outstanding. The loop below then waits for this flag to fall again.
        EXPECT_TRUE(page->IsOpenCardStart);
        auto answer = std::make_shared<ProtoMessage::LumoraChallengeResultResp>();
        answer->index = index;
        answer->result = result;
        // Stored before the event is sent, because the event carries only its name and the page
        // picks the answer up from the shared record.
        state->LumoraChallengeResultResp_N = answer;
        Dispatcher::Dispatch("Svr_LumoraChallenge_OpenCardResult");
        // Gives up after 60 s of frames. The -1 that follows fails both kinds of check the callers
        // make, near a time or above one.
        for (int frame = 1; frame <= 45 * 60; ++frame) {
            Frames(1);
            if (!page->IsOpenCardStart) return static_cast<float>(frame) / 45.0f;
        }
        return -1.0f;
    }

    // The same object that ClientBase holds, so what a test changes here is what the page sees.
    std::shared_ptr<LumoraChallengeEventData> state;
    LumoraEventLumoraChallenge* page = nullptr;
};

TEST_F(CardPageTest, AnEmptyCardTurnsAndTheRevealEndsThreeSecondsAfterTheAnswer) {
    // Result 1 is the empty card. The extra 1/45 s is the frame in which the event is delivered.
    EXPECT_NEAR(Open(1, 1), 3.0f + 1.0f / 45.0f, 0.05f);
    // One of the two openings set up is used.
    EXPECT_EQ(state->CountLeft, 1);
    EXPECT_EQ(state->LumoraChallenge_N->challenge_result[1], 1);
    EXPECT_TRUE(Card(2, 1)->IsSelect);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0u);
}

TEST_F(CardPageTest, ACoinCardStartsTheBurstAtTwoSecondsAndCreditsAtFourPointFourUpToTheBalanceHeld) {
    // The server credited the prize at 2,055,000; an hourly bonus of 10,000 was credited and shown while the card
    // turned: the prize ends at the balance the client holds, not below it.
    state->Svr_ChipsUpdateEventData_N = Coins(20000);
    state->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = 2055000;
    ClientBase::JoinZoneResp_N = std::make_shared<ProtoMessage::JoinZoneResp>();
    // 10,000 above the stored update's 2,055,000, so the final balance of the credit shows which
    // of the two figures was used.
    ClientBase::JoinZoneResp_N->chips = 2065000;
    // Open is not used here because it runs on to the end of the reveal, while this test has to
    // time two events on the way.
    Card(2, 0)->OnSelect();
    Frames(1);
    auto answer = std::make_shared<ProtoMessage::LumoraChallengeResultResp>();
    answer->index = 0;
    answer->result = 2;
    state->LumoraChallengeResultResp_N = answer;
    Dispatcher::Dispatch("Svr_LumoraChallenge_OpenCardResult");
    const float burst = SecondsUntil("LumoraChallenge_CollectReward");
    // SecondsUntil counts from its own call, so the time up to the burst is added back to get the
    // time since the answer.
    const float credit = burst + SecondsUntil("Svr_ChipsUpdate");
    EXPECT_NEAR(burst, 2.0f + 1.0f / 45.0f, 0.05f);
    EXPECT_NEAR(credit, 4.4f + 1.0f / 45.0f, 0.05f);
    const auto paid = PayloadOf<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->IsAmountAddEffect);
    EXPECT_EQ(paid->UpdateChipsResp_N->changeChips, 20000);
    // The amount stays the 20,000 won; only the balance follows the client. It is changed on a
    // separate update, as the next check on the stored one shows.
    EXPECT_EQ(paid->UpdateChipsResp_N->finalChips, 2065000);
    EXPECT_EQ(state->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips, 2055000) << "the stored update stays";
}

TEST_F(CardPageTest, TheFifthLetterPaysTheStepAndTheFinalRewardAndEndsTheChallenge) {
    // The last row. A letter here completes the challenge, so the reward of the step and the final
    // reward both fall due.
    state->LumoraChallenge_N->step = 5;
    state->Svr_ChipsUpdateEventData_N = Coins(100000);
    state->Svr_FinalChipsUpdateEventData_N = Coins(500000);
    // SetUp opened the page at step 3; this shows it again now that the record says 5.
    page->OnMainTipPage();
    EXPECT_GT(Open(2, 3), 20.0f);  // two collect panels that close at their eighth test
    Frames(1);
    // One past the last row, so no step is left to play.
    EXPECT_EQ(state->LumoraChallenge_N->step, 6);
    // The 100,000 of the step and the 500,000 of the final reward arrive as two updates, not as
    // one sum.
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 2u);
    EXPECT_EQ(Count("LumoraChallenge_TimeEnd"), 1u);
}

TEST_F(CardPageTest, AnAnswerForACardOutsideTheStepIsDropped) {
    Card(2, 0)->OnSelect();
    Frames(1);
    auto answer = std::make_shared<ProtoMessage::LumoraChallengeResultResp>();
    // The step has cards 0 to 2. Result 3 is a letter, so if the answer were taken it would show
    // in the step and in the card results.
    answer->index = 7;
    answer->result = 3;
    state->LumoraChallengeResultResp_N = answer;
    Dispatcher::Dispatch("Svr_LumoraChallenge_OpenCardResult");
    Frames(3);
    // No opening is used up, no card is marked and no refresh is announced: the answer leaves no
    // trace in the record.
    EXPECT_EQ(state->CountLeft, 2);
    EXPECT_EQ(state->LumoraChallenge_N->challenge_result, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(Count("LumoraChallenge_LeftCountRefresh"), 0u);
}

TEST_F(CardPageTest, WithoutOpeningsATapOnlyShowsThePowerHint) {
    // Both the openings left and the energy are set to zero, so the record agrees with itself that
    // nothing can be opened.
    state->CountLeft = 0;
    state->LumoraChallenge_N->energy = 0;
    page->LPowerBarTipSpinRect = Rect("Hint", page->gameObject());
    Card(2, 0)->OnSelect();
    Frames(2);
    EXPECT_FALSE(page->IsOpenCardStart);
    EXPECT_TRUE(page->LPowerBarTipSpinRect->gameObject()->activeSelf());
    // The hint goes away by itself within these four seconds, without another tap.
    Seconds(4.0f);
    EXPECT_FALSE(page->LPowerBarTipSpinRect->gameObject()->activeSelf());
}

// ---- The lucky eggs

class EggsPageTest : public ChallengePagesTest {
protected:
    // Stores a progress record with five equal eggs. An egg is full when energy reaches need. The
    // type is the egg's position from zero, so 0 to 4 name an egg and 5 lies past the last. It
    // goes into both the message and the record, which have to agree.
    void Store(std::int32_t type, std::int64_t energy, std::int64_t need, std::int32_t hammers) {
        auto state = std::make_shared<LuckyEggsChallengeEventData>();
        state->EggBreakProgress_N = std::make_shared<ProtoMessage::EggBreakProgress>();
        state->EggBreakProgress_N->type = type;
        for (int i = 0; i < 5; ++i) {
            auto egg = std::make_shared<ProtoMessage::EggConfig>();
            egg->total_win = need;
            egg->min_bet = 100;
            egg->rewards = {1000, 2000};
            state->EggBreakProgress_N->egg_configs.push_back(egg);
        }
        state->EggType = type;
        state->EggEnergy = energy;
        state->EggEnergyNeed = need;
        state->Hammer = hammers;
        ClientBase::LuckyEggsChallengeEventData_N = state;
    }
    LumoraEventLuckyEggsChallenge* Page() {
        auto* page = Asleep<LumoraEventLuckyEggsChallenge>("LumoraEventLuckyEggsChallenge");
        engine::GameObject* root = page->gameObject();
        page->MainTipRect = Rect("Main", root);
        page->CollectRect = Rect("Collect", root);
        // Hidden from the start, so finding it active later shows that the page opened it.
        page->CollectRect->gameObject()->SetActive(false);
        page->HammerBreakBtn = engine::GameObject::Create("Hammer", root)->AddComponent<engine::Button>();
        page->HammerCountTex = engine::GameObject::Create("Count", root)->AddComponent<engine::Text>();
        page->EggTipTex = engine::GameObject::Create("Tip", root)->AddComponent<engine::Text>();
        page->CollectEggsRoot = engine::GameObject::Create("Eggs", root);
        // The position among these children is the number handed to OnCollectEggBtn.
        for (int i = 0; i < 5; ++i) {
            Rect("Egg" + std::to_string(i), page->CollectEggsRoot)->gameObject()->AddComponent<engine::Button>();
        }
        // Comes after all the parts are in place, because the page was made asleep and looks at
        // its layout when it wakes.
        page->gameObject()->SetActive(true);
        return page;
    }
};

TEST_F(EggsPageTest, TheHammerButtonWorksFromTenHammers) {
    Store(0, 10, 100, 9);
    auto* page = Page();
    page->Intial(2);
    EXPECT_FALSE(page->HammerBreakBtn->interactable);
    EXPECT_EQ(page->HammerCountTex->text, "<color=#780000ff>9</color> / 10");
    // Changing the record alone does not redraw the button; TypeHammerRefresh reads the new count.
    // The step from 9 to 10 is the exact limit.
    ClientBase::LuckyEggsChallengeEventData_N->Hammer = 10;
    page->TypeHammerRefresh();
    EXPECT_TRUE(page->HammerBreakBtn->interactable);
    EXPECT_EQ(page->HammerCountTex->text, "<color=#ffffffff>10</color> / 10");
    page->OnHammerBtn();  // the egg is not full: only the status text pulses
    // The button works, but with energy at 10 of 100 the view stays at 2. Opening the collect page
    // takes ten hammers and a full egg.
    EXPECT_EQ(page->Type, 2);
    EXPECT_FALSE(page->CollectRect->gameObject()->activeSelf());
}

TEST_F(EggsPageTest, AFullEggAndTenHammersOpenTheCollectPageWhoseEggsDropInWithTheirOwnDelays) {
    // Energy equals need and the hammers are exactly ten, so both conditions are only just met.
    Store(2, 100, 100, 10);
    auto* page = Page();
    page->Intial(2);
    page->OnHammerBtn();
    EXPECT_EQ(page->Type, 4);
    EXPECT_FALSE(page->MainTipRect->gameObject()->activeSelf());
    EXPECT_TRUE(page->CollectRect->gameObject()->activeSelf());
    Frames(3);
    EXPECT_EQ(page->CollectLuckyEggAnimationName, "animation5");
    auto delays = page->CollectEggBtnRectDelays;
    // Sorted because any egg may have any of the delays; what counts is that the five values 0.12
    // s apart are each used once.
    std::sort(delays.begin(), delays.end());
    EXPECT_EQ(delays, (std::vector<float>{0.0f, 0.12f, 0.24f, 0.36f, 0.48f}));
    page->OnPageClose();  // the back key does nothing here
    EXPECT_TRUE(page->CollectRect->gameObject()->activeSelf());
}

TEST_F(EggsPageTest, AnEggPastTheLastOpensNoCollectPage) {
    // Energy and hammers would be enough, so the type alone, one past the five eggs, keeps the
    // page shut.
    Store(5, 100, 100, 10);
    auto* page = Page();
    page->Intial(4);
    EXPECT_FALSE(page->CollectRect->gameObject()->activeSelf());
    page->Intial(2);
    EXPECT_EQ(page->MainTipType, 4);
}

TEST_F(EggsPageTest, PickingTwiceSendsOneBreak) {
    GuestLogin();
    Store(0, 100, 100, 10);
    auto* page = Page();
    page->Intial(4);
    page->OnCollectEggBtn(0);
    // Comes before any answer to the first pick. It must neither send a request nor move the
    // choice, so egg 0 stays selected.
    page->OnCollectEggBtn(3);
    ASSERT_TRUE(StepUntil([&] { return Sent("eggBreak") >= 1; }));
    // Gives a second request time to arrive, so that the count of one means something.
    Frames(10);
    EXPECT_EQ(Sent("eggBreak"), 1u);
    EXPECT_EQ(page->CollectEggSelect, 0);
}

}  // namespace

// The favourites editor against the local server: the working list, the limit tip at max_machines, the one send
// of the new list on close with the stored list rewritten for the strip, and the pages.

#include <gtest/gtest.h>

#include "app/replies/Svr_FavoMachinesEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "lobby/favourites/FavoMachinesEditControllers.h"
#include "lobby/favourites/SlotMachineItem_FavoMachineEdit.h"
#include "lobby/home/HomeScene.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/BusEvents.h"
#include "tests/net/NetTestSupport.h"

namespace {

// Opens the favourites editor on a logged-in guest, taps its tiles and compares three things: the
// page's working list, the list stored in ClientBase, and the editFavouriteMachines commands the
// local server received. Taps change the working list alone; closing the page sends it and
// rewrites the stored one. The listener here collects the tips the page shows. The page, the
// listener and the event watcher all have to outlive the frames in which queued events are
// delivered.
class EditorShown : public engine::IScreenListener {
public:
    // Text shown at other places is dropped. The view is copied into a string, since its
    // characters need not outlive the call.
    void Shown(std::string_view where, std::string_view text) override {
        if (where == FavoMachinesEditControllers::ShownTip) tips.emplace_back(text);
    }
    std::vector<std::string> tips;
};

class FavoMachinesEditTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        engine::ScreenListener::Install(&shown);
        GuestLogin();
        // Written after the login, so each test starts from this list: machine 2 stored and, with
        // a limit of 2, room for one more.
        auto favourites = std::make_shared<Svr_FavoMachinesEventData>();
        favourites->FavouriteMachines_N = std::make_shared<ProtoMessage::FavouriteMachines>();
        favourites->FavouriteMachines_N->codes = {2};
        favourites->FavouriteMachines_N->max_machines = 2;
        ClientBase::Svr_FavoMachinesEventData_N = favourites;
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&shown);
        // What is still queued goes out while the test's watcher lives.
        Frames(1);
        Dispatcher::Reset();
        NetTest::TearDown();
    }

    // Builds the page under an inactive root, then activates it. The returned reference is the
    // static Instance and is valid until its root is destroyed; a test that opens the page twice
    // destroys the first root in between.
    FavoMachinesEditControllers& Open() {
        engine::GameObject* root = engine::GameObject::Create(ConfigSceneModel::FavoMachinesEdit);
        root->SetActive(false);
        HomeScene::BuildFavoMachinesEdit(*root);
        root->SetActive(true);
        Frames(2);
        return *FavoMachinesEditControllers::Instance;
    }
    // Finds a tile by machine code and skips empty entries. It returns a reference, so a missing
    // tile throws, which fails the test instead of handing back something unusable.
    static SlotMachineItem_FavoMachineEdit& EditTile(FavoMachinesEditControllers& page, std::int32_t code) {
        for (const auto& tile : page.SlotMachineItem_FavoMachineEditList)
            if (tile != nullptr && tile->MachineInfo_N->code == code) return *tile;
        throw std::runtime_error("no edit tile of machine " + std::to_string(code));
    }
    void Tap(FavoMachinesEditControllers& page, std::int32_t code) {
        EditTile(page, code).OnFavoMachineSelect();
        Frames(1);
    }
    // Decodes the favourites lists among the commands the server received, in order. A body that
    // cannot be decoded becomes an empty list, so the number of sends stays right and the
    // comparison fails visibly.
    std::vector<std::vector<std::int32_t>> SentLists() const {
        std::vector<std::vector<std::int32_t>> lists;
        for (const auto& command : game->Commands()) {
            if (command.Command != "editFavouriteMachines") continue;
            const auto sent = ProtoLoader::DeserializeObject<ProtoMessage::EditFavouriteMachines>(command.B);
            lists.push_back(sent ? sent->codes : std::vector<std::int32_t>{});
        }
        return lists;
    }
    // Returns a copy, so a list a test holds does not change when the page rewrites the stored
    // one.
    static std::vector<std::int32_t> Stored() {
        return ClientBase::Svr_FavoMachinesEventData_N->FavouriteMachines_N->codes;
    }

    EditorShown shown;
    // A member, so that it outlives the deliveries of the test's last frame.
    BusEvents bus;
};

}  // namespace

TEST_F(FavoMachinesEditTest, TheLimitTipRefusesAnAddAndCloseSendsTheNewListOnce) {
    bus.Watch("FavoMachineRefresh");
    FavoMachinesEditControllers& page = Open();
    EXPECT_TRUE(EditTile(page, 2).IsFavo);
    EXPECT_FALSE(EditTile(page, 3).IsFavo);

    // The working list goes from {2} to {2, 3}; machine 4 is refused at the limit, removing 2
    // leaves {3}, and adding 4 gives {3, 4}.
    Tap(page, 3);
    EXPECT_TRUE(EditTile(page, 3).IsFavo);
    Tap(page, 4);  // a third favourite past max_machines 2
    EXPECT_FALSE(EditTile(page, 4).IsFavo);
    EXPECT_TRUE(page.TipRect->gameObject()->activeSelf());
    EXPECT_EQ(shown.tips,
              (std::vector<std::string>{"You can only add up to 2 machines, please remove a machine to add another!"}));
    Tap(page, 2);  // removing one makes room
    Tap(page, 4);
    EXPECT_EQ(page.CurrentFavoMachineCodeList, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{2})) << "changes stay local until the page closes";

    page.OnEditClose();
    // The second close must not send again; the single list and single FavoMachineRefresh below
    // prove it.
    page.OnEditClose();
    ASSERT_TRUE(StepUntil([this] { return !SentLists().empty(); }));
    // StepUntil stops at the first send, so a few more frames give a second one time to appear.
    Frames(5);
    EXPECT_EQ(SentLists(), (std::vector<std::vector<std::int32_t>>{{3, 4}}));
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(bus.Count("FavoMachineRefresh"), 1);
}

TEST_F(FavoMachinesEditTest, ATileTappedTwiceStillSendsButClosingWithoutTapsSendsNothing) {
    bus.Watch("FavoMachineRefresh");
    FavoMachinesEditControllers& untouched = Open();
    untouched.OnEditClose();
    Frames(5);
    EXPECT_EQ(bus.Count("FavoMachineRefresh"), 0);
    // The first page has to go before another is opened, because Open reads the one static
    // Instance.
    engine::Object::Destroy(untouched.gameObject());
    Frames(1);

    FavoMachinesEditControllers& page = Open();
    Tap(page, 6);
    // The second tap undoes the first, so the list is {2} again and equals the stored one. It is
    // still sent: a tap decides that, not a difference between the lists.
    Tap(page, 6);
    page.OnEditClose();
    ASSERT_TRUE(StepUntil([this] { return !SentLists().empty(); }));
    EXPECT_EQ(SentLists(), (std::vector<std::vector<std::int32_t>>{{2}}));
    EXPECT_EQ(bus.Count("FavoMachineRefresh"), 1);
}

TEST_F(FavoMachinesEditTest, PagesHoldFourMachinesAndThePageButtonsWrapAround) {
    // Four machines fill a page and a started page counts in full: 8 give 2 pages, 9 give 3, and
    // an empty list still has one.
    EXPECT_EQ(FavoMachinesEditControllers::PagesFor(0), 1);
    EXPECT_EQ(FavoMachinesEditControllers::PagesFor(8), 2);
    EXPECT_EQ(FavoMachinesEditControllers::PagesFor(9), 3);
    FavoMachinesEditControllers& page = Open();
    const int machines = static_cast<int>(ClientBase::JoinZoneResp_N->machine_info.size());
    // The checks below read the tile at index 4, the first of page 1, and wrapping needs a second
    // page.
    ASSERT_GT(machines, 4);
    EXPECT_EQ(page.PageCount, FavoMachinesEditControllers::PagesFor(machines));
    EXPECT_EQ(page.PagePointIcoList.size(), static_cast<std::size_t>(page.PageCount));
    // Tiles of page 1 start their art 0.2 s after those of page 0.
    EXPECT_FLOAT_EQ(page.SlotMachineItem_FavoMachineEditList[0]->SlotMachineItemBuildDelay, 0.0f);
    EXPECT_FLOAT_EQ(page.SlotMachineItem_FavoMachineEditList[4]->SlotMachineItemBuildDelay, 0.2f);

    page.OnLeftBtn();  // from page 0 to the last page, at once
    EXPECT_EQ(page.CurrentPage, page.PageCount - 1);
    // A page is 1280 wide and the content moves left, so the last of three pages, for example,
    // lies at -2560. No frame is stepped first, which shows that a wrap does not slide.
    EXPECT_FLOAT_EQ(page.ContentRect->anchoredPosition.x, -1280.0f * static_cast<float>(page.PageCount - 1));
    page.OnRightBtn();  // from the last page back to page 0, at once
    EXPECT_EQ(page.CurrentPage, 0);
    EXPECT_FLOAT_EQ(page.ContentRect->anchoredPosition.x, 0.0f);
    page.OnRightBtn();
    // Between neighbouring pages the content slides, so the position is read only after enough
    // frames for it to arrive.
    Frames(23);
    EXPECT_FLOAT_EQ(page.ContentRect->anchoredPosition.x, -1280.0f);
}

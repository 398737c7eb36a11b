/*
 * Builds a horizontal strip of machine tiles from the zone reply and moves it page by page. Start
 * calls Intial, which copies the stored favourites into a working list, creates the tiles and page
 * points, and shows page 0. A tap on a tile arrives as a dispatched event, changes only the
 * working list and repaints the tapped tile's heart. OnEditClose is the one place where the
 * working list reaches the stored reply and the server.
 */
#include "lobby/favourites/FavoMachinesEditControllers.h"

#include <algorithm>

#include "app/config/ConfigSettingModel.h"
#include "app/payloads/FavoMachineSelectEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_FavoMachinesEventData.h"
#include "app/text/StringFormat.h"
#include "lobby/favourites/SlotMachineItem_FavoMachineEdit.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

constexpr const char* kFavoMachineSelect = "FavoMachineSelect";
constexpr const char* kFavoMachineRefresh = "FavoMachineRefresh";

// Points into the shared reply itself, so OnEditClose can edit it in place. Null when either the
// reply or its list is missing, which each user has to test.
ProtoMessage::FavouriteMachines* StoredFavourites() {
    const auto& stored = ClientBase::Svr_FavoMachinesEventData_N;
    return stored && stored->FavouriteMachines_N ? stored->FavouriteMachines_N.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void FavoMachinesEditControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    // Registered before Start builds the tiles, so a tap finds the handler in place. OnDestroy
    // must unregister the same handler, since it holds a pointer to this object.
    Dispatcher::Register(kFavoMachineSelect, selectHandler_);
}

void FavoMachinesEditControllers::Start() {
    BaseSceneController::Start();
    Intial();
}

void FavoMachinesEditControllers::OnView() {
    BaseSceneController::OnView();
    if (bgGo == nullptr) return;
    // A pop still running from an earlier view would go on writing the scale, so it is stopped
    // before the scale is reset.
    tween::TweenManager::Kill(bgGo->transform());
    bgGo->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    tween::ScaleTo(bgGo->transform(), 1.0f, 0.45f)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

void FavoMachinesEditControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    OnEditClose();
}

void FavoMachinesEditControllers::OnDestroy() {
    Dispatcher::Unregister(kFavoMachineSelect, selectHandler_);
    // Another editor may have taken Instance since, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Build and pages

int FavoMachinesEditControllers::PagesFor(int machines) {
    // Rounds up: 8 machines give (8 + 3) / 4 = 2 pages and 9 give 3. No machines still give one
    // page, so page 0 is valid.
    return std::max(1, (machines + ItemsPerPage - 1) / ItemsPerPage);
}

void FavoMachinesEditControllers::Intial() {
    const auto zone = ClientBase::JoinZoneResp_N;
    if (!zone) return;
    CurrentFavoMachineCodeList.clear();
    if (const auto* stored = StoredFavourites())
        CurrentFavoMachineCodeList.assign(stored->codes.begin(), stored->codes.end());
    CurrentPage = 0;
    PageCount = PagesFor(static_cast<int>(zone->machine_info.size()));
    // The index also counts null entries, so a missing machine leaves a gap in its slot and the
    // positions stay in line with PageCount, which is taken from the full size.
    for (std::size_t i = 0; i < zone->machine_info.size() && ContentItemGo != nullptr && ContentRect != nullptr; ++i) {
        const auto& machine = zone->machine_info[i];
        if (!machine) continue;
        const int slot = static_cast<int>(i) % ItemsPerPage;
        const int page = static_cast<int>(i) / ItemsPerPage;
        SlotMachineItem_FavoMachineEdit* tile = ContentItemGo(ContentRect->gameObject());
        if (tile == nullptr) continue;
        // With the default positions and width, machine index 6 falls in slot 2 of page 1 and
        // lands at 150 + 1280 = 1430. The modulo keeps the lookup in range when fewer positions
        // than slots are set.
        const float x = static_cast<float>(ContentItemsPosX[static_cast<std::size_t>(slot) % ContentItemsPosX.size()] +
                                           ContentPageWidth * page);
        tile->transform()->SetLocalScale(engine::Vector3::one());
        tile->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        if (auto* rect = tile->gameObject()->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {x, 0.0f};
        tile->Index = static_cast<int>(i);
        tile->MachineInfo_N = machine;
        tile->SlotMachineConfig_N = ConfigSettingModel::SlotMachineConfigGet(machine->code);
        if (const auto record = UserModel::Instance())
            tile->SlotMachineData_N = record->SlotMachineDataGet(machine->code, machine->name);
        if (tile->SlotMachineIcon_N != nullptr) {
            // Machines 1 and 5 can start with a sprite held by the page. The tile's Build replaces
            // it once the loaded art brings its own.
            if (machine->code == 1 && SlotMachineSpr_1) tile->SlotMachineIcon_N->sprite = SlotMachineSpr_1;
            if (machine->code == 5 && SlotMachineSpr_5) tile->SlotMachineIcon_N->sprite = SlotMachineSpr_5;
            tile->SlotMachineIcon_N->SetNativeSize();
        }
        SlotMachineItem_FavoMachineEditList.emplace_back(tile);
        // Later pages begin loading later: page 0 at once, page 3 after 0.6 seconds, so the tiles
        // seen first ask for their art first.
        tile->SlotMachineItemBuildDelay = static_cast<float>(page) * 0.2f;
        // The tile comes from the template asleep, and its Intial starts the build coroutine only
        // when the object is active, so waking it has to come first.
        tile->gameObject()->SetActive(true);
        tile->Intial();
        tile->SetFavo(std::find(CurrentFavoMachineCodeList.begin(), CurrentFavoMachineCodeList.end(), machine->code) !=
                      CurrentFavoMachineCodeList.end());
    }
    PagePointsBuild();
    OnPageRefresh(false);
    const auto* stored = StoredFavourites();
    if (TipTex != nullptr) TipTex->text = StringFormat::Format(TipFormat, stored != nullptr ? stored->max_machines : 0);
}

void FavoMachinesEditControllers::PagePointsBuild() {
    // A repeated build replaces the old row of points. Both lists are cleared with it, as their
    // entries refer to objects inside the destroyed container.
    if (PagePointContainer != nullptr) engine::Object::Destroy(PagePointContainer);
    PagePointBtnList.clear();
    PagePointIcoList.clear();
    if (PagePointsRect == nullptr) return;
    PagePointContainer = WidgetLayout::Rect("Container", PagePointsRect->gameObject())->gameObject();
    for (int page = 0; page < PageCount; ++page) {
        // The page number is captured by value, so each button keeps its own index after the loop
        // moves on.
        engine::RectTransform* point =
            WidgetLayout::Press("PointBtn", PagePointContainer, {static_cast<float>(page) * 30.0f, 0.0f},
                                [this, page] { OnPagePointBtn(page); });
        PagePointBtnList.emplace_back(point->gameObject()->GetComponent<engine::Button>());
        PagePointIcoList.emplace_back(
            WidgetLayout::Rect("Icon", point->gameObject())->gameObject()->AddComponent<engine::Image>());
    }
}

void FavoMachinesEditControllers::OnPageRefresh(bool animate) {
    if (ContentRect != nullptr) {
        // A slide still under way would keep pulling the strip towards its old page, even after a
        // direct jump.
        tween::TweenManager::Kill(tween::TargetOf(ContentRect));
        // The strip moves opposite to the page: page 2 puts it at -2560, which brings the tiles
        // built at +2560 back to the centre.
        const float x = -static_cast<float>(CurrentPage * ContentPageWidth);
        if (animate) {
            tween::AnchorPosXTo(ContentRect, x, 0.4f)->SetUpdate(true);
        } else {
            ContentRect->anchoredPosition.x = x;
        }
    }
    for (std::size_t i = 0; i < PagePointIcoList.size(); ++i) {
        engine::Image* icon = PagePointIcoList[i];
        if (icon == nullptr) continue;
        const auto& sprite = static_cast<int>(i) == CurrentPage ? PagePointBtnOnSpr : PagePointBtnOffSpr;
        if (icon->sprite != sprite) icon->sprite = sprite;
    }
    engine::ScreenListener::Get().Shown("FavoMachinesEdit/Page",
                                        std::to_string(CurrentPage + 1) + " of " + std::to_string(PageCount));
}

void FavoMachinesEditControllers::OnLeftBtn() {
    // Stepping left from the first page wraps to the last. The wrap jumps without animation,
    // because a slide would run through all the pages in between.
    if (CurrentPage == 0) {
        CurrentPage = PageCount - 1;
        OnPageRefresh(false);
    } else {
        --CurrentPage;
        OnPageRefresh(true);
    }
}

void FavoMachinesEditControllers::OnRightBtn() {
    // With a single page this branch is taken at once and the page stays 0.
    if (CurrentPage >= PageCount - 1) {
        CurrentPage = 0;
        OnPageRefresh(false);
    } else {
        ++CurrentPage;
        OnPageRefresh(true);
    }
}

void FavoMachinesEditControllers::OnPagePointBtn(int pageIndex) {
    // Besides rejecting an index out of range, this keeps a tap on the current page's point from
    // restarting the slide.
    if (pageIndex == CurrentPage || pageIndex < 0 || pageIndex >= PageCount) return;
    CurrentPage = pageIndex;
    OnPageRefresh(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Selection, tip and close

Dispatcher::DispatchEventHandler::Result FavoMachinesEditControllers::OnFavoMachineSelect(
    std::shared_ptr<IEventData> data) {
    const auto select = std::dynamic_pointer_cast<FavoMachineSelectEventData>(data);
    if (!select || select->MachineCode <= 0) return nullptr;
    const auto* stored = StoredFavourites();
    if (stored == nullptr) return nullptr;
    auto& list = CurrentFavoMachineCodeList;
    const std::int32_t code = select->MachineCode;
    if (std::find(list.begin(), list.end(), code) != list.end()) {
        // Removes every copy of the code, so a duplicate in the stored list cannot leave the
        // machine a favourite after the tap.
        list.erase(std::remove(list.begin(), list.end(), code), list.end());
    } else if (static_cast<std::int32_t>(list.size()) >= stored->max_machines) {
        // With a limit of 3 and three codes held, a fourth ends here: the list and the change flag
        // stay as they were. A tip already on show is not restarted.
        if (gameObject()->activeInHierarchy() && !IsTipShowEffect) StartCoroutine(TipShow());
        return nullptr;
    } else {
        list.push_back(code);
    }
    // The tapped tile names itself in CurrentSelect before it dispatches, which is how the handler
    // finds the heart to repaint; the event carries only the code.
    if (SlotMachineItem_FavoMachineEdit* selected = SlotMachineItem_FavoMachineEdit::CurrentSelect)
        selected->SetFavo(std::find(list.begin(), list.end(), code) != list.end());
    IsFavoMachineChange = true;
    return nullptr;
}

engine::Routine FavoMachinesEditControllers::TipShow() {
    // Holds off further tips until this one has ended, about 1.8 seconds later: 0.4 for the growth
    // and 1.4 at full height. The flag runs its course even without a TipRect.
    IsTipShowEffect = true;
    if (TipRect != nullptr) {
        TipRect->gameObject()->SetActive(true);
        // Flattened to zero height first, so the tween below has the tip unfold vertically.
        TipRect->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
        tween::TweenManager::Kill(TipRect->transform());
        tween::ScaleYTo(TipRect->transform(), 1.0f, 0.4f)->SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(ShownTip, TipTex != nullptr ? TipTex->text : std::string());
    co_await engine::WaitForSecondsRealtime(0.4f);
    co_await engine::WaitForSecondsRealtime(1.4f);
    if (TipRect != nullptr) TipRect->gameObject()->SetActive(false);
    IsTipShowEffect = false;
}

void FavoMachinesEditControllers::OnEditClose() {
    if (IsFavoMachineChange && ClientGameSlot::Instance != nullptr) {
        if (auto* stored = StoredFavourites()) {
            stored->codes.clear();
            // Rebuilds the stored codes in the order of the working list and skips repeats: 3, 5,
            // 3 is stored as 3, 5.
            for (const std::int32_t code : CurrentFavoMachineCodeList)
                if (std::find(stored->codes.begin(), stored->codes.end(), code) == stored->codes.end())
                    stored->codes.push_back(code);
        }
        ClientGameSlot::Instance->FavoMachines_Edit(CurrentFavoMachineCodeList);
        // Raised after the stored list is rewritten, so a listener that reads it finds the new
        // codes.
        Dispatcher::Dispatch(kFavoMachineRefresh);
        // Sent once: a second close of the same page sends nothing more.
        IsFavoMachineChange = false;
    }
    Close();
}

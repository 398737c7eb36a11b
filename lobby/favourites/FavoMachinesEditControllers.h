#pragma once
// The favourites editor, the pop-up scene "FavoMachinesEdit": every machine of the zone reply as a small tile
// with a heart, in pages of four. The working list starts as a copy of the server's favourites; taps change it
// locally ("FavoMachineSelect": a favourite is removed, another added unless the list already holds max_machines
// codes, which plays the limit tip instead). Closing the page (its close button or the back key) after any
// accepted change rewrites the stored favourite list in place, sends the working list once
// ("editFavouriteMachines") and raises "FavoMachineRefresh" so the lobby's favourites strip shows it at once;
// without a change, or without a live game-server client, nothing is sent. Main thread only; real time.

#include <cstdint>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class SlotMachineItem_FavoMachineEdit;

class FavoMachinesEditControllers : public BaseSceneController {
public:
    static constexpr int ItemsPerPage = 4;
    static constexpr const char* TipFormat =
        "You can only add up to {0} machines, please remove a machine to add another!";
    static constexpr const char* ShownTip = "FavoMachinesEdit/TipTex";

    static inline FavoMachinesEditControllers* Instance = nullptr;

    // ---- page template
    engine::Ref<engine::RectTransform> bgGo;
    int ContentPageWidth = 1280;
    std::vector<int> ContentItemsPosX{-450, -150, 150, 450};
    engine::Ref<engine::RectTransform> ContentRect;
    // The edit-tile template: builds an asleep edit tile under the given parent.
    SlotMachineItem_FavoMachineEdit* (*ContentItemGo)(engine::GameObject* parent) = nullptr;
    std::shared_ptr<engine::Sprite> SlotMachineSpr_1;
    std::shared_ptr<engine::Sprite> SlotMachineSpr_5;
    std::shared_ptr<engine::Sprite> PagePointBtnOffSpr;
    std::shared_ptr<engine::Sprite> PagePointBtnOnSpr;
    engine::Ref<engine::RectTransform> PagePointsRect;
    engine::Ref<engine::GameObject> PagePointContainer;
    std::vector<engine::Ref<engine::Button>> PagePointBtnList;
    std::vector<engine::Ref<engine::Image>> PagePointIcoList;

    // ---- state
    std::vector<std::int32_t> CurrentFavoMachineCodeList;
    std::vector<engine::Ref<SlotMachineItem_FavoMachineEdit>> SlotMachineItem_FavoMachineEditList;
    int CurrentPage = 0;
    int PageCount = 1;
    engine::Ref<engine::Text> TipTex;
    bool IsFavoMachineChange = false;
    bool IsTipShowEffect = false;
    engine::Ref<engine::RectTransform> TipRect;

    void Awake() override;
    void Start() override;
    void OnView() override;
    void OnBackKeyPressed() override;
    void OnDestroy() override;

    void Intial();
    void OnEditClose();
    void OnLeftBtn();
    void OnRightBtn();
    void OnPagePointBtn(int pageIndex);
    void OnPageRefresh(bool animate);
    static int PagesFor(int machines);

    Dispatcher::DispatchEventHandler::Result OnFavoMachineSelect(std::shared_ptr<IEventData> data);

private:
    void PagePointsBuild();
    engine::Routine TipShow();

    Dispatcher::DispatchEventHandler selectHandler_{this, &FavoMachinesEditControllers::OnFavoMachineSelect};
};

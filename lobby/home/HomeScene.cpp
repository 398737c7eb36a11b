/*
 * Lays out the lobby and the favourites editor in code and hands their controllers the objects
 * they work with. Register gives the scene manager one build function per scene name; each
 * receives the scene's root object and hangs its tree under it. The helpers in the anonymous
 * namespace each make one subtree and return its object or component, and the build functions
 * store these pointers in the controllers' fields. Buttons call back through lambdas holding a raw
 * pointer to a component of the same tree, so that component has to be added before its buttons
 * are made.
 */
#include "lobby/home/HomeScene.h"

#include "app/scenes/BaseSceneController.h"
#include "app/scenes/ConfigSceneModel.h"
#include "lobby/favourites/FavoMachinesEditControllers.h"
#include "lobby/favourites/SlotMachineItem_FavoMachineEdit.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/HomeLoginChain.h"
#include "lobby/pages/LobbyPages.h"
#include "lobby/tiles/ABSlotMachineItem.h"
#include "lobby/tiles/ABSlotMachineItemEffect.h"
#include "platform/engine/templates/TemplateFields.h"
#include "lobby/tiles/ABSlotMachineItemLoading.h"
#include "lobby/tiles/SlotMachineItemManager.h"
#include "lobby/tiles/SlotMachineItemManager_FavoMachines.h"
#include "lobby/tiles/TileLayout.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarLayout.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

// The object is made first and switched afterwards, so `shown` sets only its own state. A group
// made with true inside a hidden parent appears as soon as the parent is switched on.
engine::GameObject* Group(const char* name, engine::GameObject* parent, bool shown = true) {
    engine::GameObject* made = Rect(name, parent)->gameObject();
    made->SetActive(shown);
    return made;
}

// Press returns the button's rectangle; this fetches the Button on the same object for fields that
// need the component itself.
engine::Button* ButtonOf(engine::RectTransform* rect) { return rect->gameObject()->GetComponent<engine::Button>(); }

// Serves both the lobby strip and the favourites strip. A Strip type has to offer the four fields
// filled here, and no common base class is required.
template <class Strip>
Strip* StripIn(engine::GameObject* layer, const char* name) {
    engine::RectTransform* root = Rect(name, layer, {0.0f, 6.0f}, {1280.0f, 580.0f});
    auto* strip = root->gameObject()->AddComponent<Strip>();
    strip->ItemManagerRectTransform = root;
    strip->ContentRectTransform = Rect("Content", Rect("Viewport", root->gameObject())->gameObject());
    // Tiles and jackpot bars are handed over as functions, so the strip gets its items by calling
    // TileLayout rather than from an object in this tree.
    strip->ItemGo = &TileLayout::Build;
    strip->HomeJackpotBar = &TileLayout::JackpotBar;
    return strip;
}

// The bar component comes first because every button below captures it. The result is complete but
// in its resting state, and the bar's own code has to switch the hidden groups on.
BottomBarHome* BottomBarIn(engine::GameObject* parent) {
    engine::GameObject* root = Rect("BottomBarHome", parent, {0.0f, -300.0f}, {1280.0f, 120.0f})->gameObject();
    auto* bar = root->AddComponent<BottomBarHome>();
    bar->Favo_Btn = ButtonOf(Press("Favo_Btn", root, {-500.0f, 0.0f}, [bar] { bar->OnFavoBtn(false); }));
    bar->FavoEdit_Btn = Press("FavoEdit_Btn", root, {-400.0f, 0.0f}, [bar] { bar->OnFavoEditBtn(); })->gameObject();
    bar->FavoEdit_Btn->SetActive(false);

    engine::GameObject* hourly = Rect("BonusHourly", root, {0.0f, 0.0f}, {400.0f, 120.0f})->gameObject();
    // The hourly bonus has two halves, NotReadyBH (on) and ReadyBH (off), each with a normal
    // variant on and a spin variant off. Showing the ready spin therefore takes three switches:
    // ReadyBH on, ReadySpinBH on and ReadyNormalBH off.
    bar->NotReadyBH = Group("NotReadyBH", hourly);
    bar->NotReadyNormalBH = Group("NotReadyNormalBH", bar->NotReadyBH);
    bar->AmountTexBH = Label("AmountTexBH", bar->NotReadyNormalBH);
    bar->NotReadySpinBH = Group("NotReadySpinBH", bar->NotReadyBH, false);
    bar->TimeTexBH = Label("TimeTexBH", bar->NotReadyBH, {0.0f, -30.0f});
    bar->ReadyBH = Group("ReadyBH", hourly, false);
    bar->ReadyNormalBH = Group("ReadyNormalBH", bar->ReadyBH);
    bar->ReadyNormalCollectBtn =
        ButtonOf(Press("ReadyNormalCollectBtn", bar->ReadyNormalBH, {}, [bar] { bar->OnBonusHourlyCollect(); }));
    bar->ReadySpinBH = Group("ReadySpinBH", bar->ReadyBH, false);
    bar->ReadySpinBtn = ButtonOf(Press("ReadySpinBtn", bar->ReadySpinBH, {}, [bar] { bar->OnBonusHourlySpin(); }));
    bar->ReadySpinWheelRect = Group("ReadySpinWheelRect", bar->ReadySpinBH, false);
    bar->ReadyBonusHourlyEffectBH = Group("ReadyBonusHourlyEffectBH", hourly, false);
    for (int i = 0; i < BottomBarHome::StepCount; ++i) {
        // Steps stand 60 apart from x = -120, so step 0 is at -120, step 1 at -60 and step 2 at 0.
        // They are appended in this order, which makes the index in StepsBH equal to the number in
        // the name.
        auto* step = Rect("StepBH" + std::to_string(i), hourly, {-120.0f + 60.0f * static_cast<float>(i), 40.0f})
                         ->gameObject()
                         ->AddComponent<engine::Image>();
        step->type = engine::Image::Type::Filled;
        bar->StepsBH.emplace_back(step);
    }
    bar->SpinStepBH = Group("SpinStepBH", hourly);

    engine::GameObject* inbox = Press("InboxBtn", root, {300.0f, 0.0f}, [bar] { bar->OnInboxBtn(); })->gameObject();
    bar->InboxCountRect = Group("InboxCountRect", inbox, false);
    bar->InboxCountTex = Label("InboxCountTex", bar->InboxCountRect);
    bar->InboxCountTexRect = bar->InboxCountTex->gameObject()->GetComponent<engine::RectTransform>();
    Press("BroadcastMessageBtn", root, {400.0f, 0.0f}, [bar] { bar->OnBroadcastMessage(); });
    Press("BuyBtn", root, {500.0f, 0.0f}, [bar] { bar->OnBuyBtn(); });

    // The video-bonus button sits in a holder that the favourites mode moves out of sight; it shows once a video
    // is offered.
    bar->BonusVideoRect = Rect("BonusVideoRect", root, bar->BonusVideoContainerPos);
    bar->BonusVideoContainerRect = Group("BonusVideoContainerRect", bar->BonusVideoRect->gameObject(), false);
    bar->BonusVideoBtn = ButtonOf(Press("BonusVideoBtn", bar->BonusVideoContainerRect, {}, [bar] {
        bar->OnVideoBonusView();
    }));
    // The button is locked separately from its hidden container: showing the container alone does
    // not make it pressable.
    bar->BonusVideoBtn->interactable = false;
    bar->CoinGetEffectVideoStartPlaceHolder = Group("CoinGetEffectVideoStartPlaceHolder", bar->BonusVideoContainerRect);

    bar->FacebookBtn = Press("FacebookBtn", root, {-600.0f, 0.0f}, [bar] { bar->OnFacebook(); })->gameObject();
    bar->FacebookAmountTex = Label("FacebookAmountTex", bar->FacebookBtn, {0.0f, -40.0f});
    // Stands at the same position as FacebookBtn, so only one of the two may be shown at a time;
    // this one starts hidden.
    bar->FacebookPageBtn =
        Press("FacebookPageBtn", root, {-600.0f, 0.0f}, [bar] { bar->OnFacebookPage(); })->gameObject();
    bar->FacebookPageBtn->SetActive(false);
    return bar;
}

// Makes one editor tile under the given parent and returns it hidden; whoever asks for a tile has
// to fill it and switch it on.
SlotMachineItem_FavoMachineEdit* EditTile(engine::GameObject* parent) {
    engine::GameObject* root = Rect("SlotMachineItem_FavoMachineEdit", parent, {}, {280.0f, 400.0f})->gameObject();
    root->SetActive(false);
    auto* tile = root->AddComponent<SlotMachineItem_FavoMachineEdit>();
    engine::RectTransform* button = Press("SlotMachineBtn", root, {}, [tile] { tile->OnFavoMachineSelect(); });
    tile->SlotMachineIcon_N =
        Rect("SlotMachineIcon", button->gameObject())->gameObject()->AddComponent<engine::Image>();
    // The heart and the machine picture run the same handler, so a press on either selects the
    // machine.
    engine::RectTransform* heart = Press("FavoBtn", root, {100.0f, 160.0f}, [tile] { tile->OnFavoMachineSelect(); });
    tile->FavoBtnIma = heart->gameObject()->GetComponent<engine::Image>();
    return tile;
}

}  // namespace

// Has to run before either scene is opened by name. The strings are lookup keys independent of the
// C++ identifiers: a class can be renamed freely, but a changed string no longer matches the data
// that uses it.
void HomeScene::Register() {
    engine::TemplateFields::Declare<ABSlotMachineItem>(
        "ABSlotMachineItem", [](engine::FieldTable<ABSlotMachineItem>& f) {
            f.Field("SlotMachineEffect", &ABSlotMachineItem::SlotMachineEffect)
                .Field("SlotMachineEffectName", &ABSlotMachineItem::SlotMachineEffectName);
        });
    // Registered by name alone, as it has no fields to be filled from a template.
    engine::ComponentRegistry::Register<ABSlotMachineItemLoading>("ABSlotMachineItemLoading");
    engine::TemplateFields::Declare<ABSlotMachineItemEffect>(
        "ABSlotMachineItemEffect", [](engine::FieldTable<ABSlotMachineItemEffect>& f) {
            f.Field("SlotMachineEffect", &ABSlotMachineItemEffect::SlotMachineEffect)
                .Field("SlotMachineEffectName", &ABSlotMachineItemEffect::SlotMachineEffectName);
        });
    engine::SceneManager::Register(ConfigSceneModel::Home, &HomeScene::Build);
    engine::SceneManager::Register(ConfigSceneModel::FavoMachinesEdit, &HomeScene::BuildFavoMachinesEdit);
    LobbyPages::Register();
}

void HomeScene::Build(engine::GameObject& root) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    // The controller is added before the tree exists and its fields are filled as the tree grows,
    // so they are complete only when Build returns.
    auto* home = root.AddComponent<HomeControllers>();
    home->CurCanvas = canvas;
    home->CurCanvasScaler = scaler;
    home->CurCamera = camera;

    engine::RectTransform* bg = Rect("Bg", &root, {}, {1280.0f, 720.0f});
    home->bgContainerRectTransform = bg;
    home->bgRectTransform = Rect("BgLobby", bg->gameObject(), {}, {1280.0f, 720.0f});
    // Lies one layout height down: the lobby background spans y from 360 to -360, this one from
    // -360 to -1080, so the two join without a gap or overlap.
    home->bg_FavoMachinesRectTransform = Rect("BgFavoMachines", bg->gameObject(), {0.0f, -720.0f}, {1280.0f, 720.0f});
    home->bg_FavoMachinesRectTransform->gameObject()->SetActive(false);

    // HomeTimeLimitStores also hangs its store objects and lobby entries under this layer, as
    // first children beside the strip.
    home->MiddleGo = Group("Middle", &root);
    home->SlotMachineItemManager_N = StripIn<SlotMachineItemManager>(home->MiddleGo, "SlotMachineItemManager");
    home->Middle_FavoMachinesGo = Group("Middle_FavoMachines", &root, false);
    // Uses the same 720 offset as the favourites background, so strip and background line up when
    // both are moved by the same amount. Group takes no position, hence the separate call.
    home->Middle_FavoMachinesGo->transform()->SetLocalPosition({0.0f, -720.0f, 0.0f});
    home->SlotMachineItemManager_FavoMachines_N = StripIn<SlotMachineItemManager_FavoMachines>(
        home->Middle_FavoMachinesGo, "SlotMachineItemManager_FavoMachines");

    home->BottomBarHome_N = BottomBarIn(Group("Bottom", &root));

    engine::GameObject* front = Group("Front", &root);
    home->ClientUpdateRect = Group("ClientUpdate", front, false);
    // The panel reaches 350 to each side and 210 up and down from its centre, which keeps the
    // close button at (320, 180) in its upper right corner and the OK button at y = -140 inside
    // the lower edge.
    home->ClientUpdateBgRect = Rect("ClientUpdateBg", home->ClientUpdateRect, {}, {700.0f, 420.0f});
    Label("ClientUpdateTex", home->ClientUpdateBgRect->gameObject())->text =
        "A new version is available. Update now to play this machine!";
    Press("ClientUpdateOk", home->ClientUpdateBgRect->gameObject(), {0.0f, -140.0f},
          [home] { home->OnClientUpdateOk(); });
    Press("ClientUpdateClose", home->ClientUpdateBgRect->gameObject(), {320.0f, 180.0f},
          [home] { home->OnClientUpdateClose(); });
    // Attached after the strips, bottom bar and update panel are in the controller's fields, with
    // the front layer passed in as well.
    home->LoginChain_N = HomeLoginChain::Attach(root, *front);

    TopBarLayout::Attach(root, TopBar::TypeHome);
}

// Builds the editor as a scene of its own on the pop-up layer. Its root gets a canvas and a camera
// but, unlike the lobby's, no canvas scaler.
void HomeScene::BuildFavoMachinesEdit(engine::GameObject& root) {
    root.SetLayer(BaseSceneController::PopLayer);
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    auto* page = root.AddComponent<FavoMachinesEditControllers>();
    page->CurCanvas = canvas;
    page->CurCamera = camera;
    // Covers the full 1280 by 720 layout, while the panel is 1200 by 640, so a margin of 40
    // remains visible on every side.
    Rect("bgMaskIma", &root, {}, {1280.0f, 720.0f})->gameObject()->AddComponent<engine::Image>();
    page->bgGo = Rect("bgGo", &root, {}, {1200.0f, 640.0f});
    engine::GameObject* panel = page->bgGo->gameObject();
    // The viewport is 420 high for tiles of 400, which leaves 10 above and below a centred tile.
    page->ContentRect = Rect("Content", Rect("Viewport", panel, {}, {1200.0f, 420.0f})->gameObject());
    // Stores the function, not a tile: each call makes a new hidden tile under the parent it is
    // given.
    page->ContentItemGo = &EditTile;
    page->PagePointsRect = Rect("PagePoints", panel, {0.0f, -260.0f});
    page->TipRect = Rect("Tip", panel, {0.0f, 260.0f}, {900.0f, 60.0f});
    page->TipTex = Label("TipTex", page->TipRect->gameObject());
    page->TipRect->gameObject()->SetActive(false);
    // The arrows sit at 560 to either side, 40 inside the panel's edges at 600.
    Press("LeftBtn", panel, {-560.0f, 0.0f}, [page] { page->OnLeftBtn(); });
    Press("RightBtn", panel, {560.0f, 0.0f}, [page] { page->OnRightBtn(); });
    Press("EditCloseBtn", panel, {560.0f, 290.0f}, [page] { page->OnEditClose(); });
}

/*
 * Builds the object tree of the machine screen and wires the scene controller into it. Register
 * hands Build to the scene manager, which calls it with the root to fill. Build goes from the
 * outside in: containers first, then the tips and pop-ups inside them, then the controller, whose
 * fields receive the pointers gathered on the way, and last the bars. That order matters, because
 * each step uses objects made by an earlier one and the bars depend on the orientation flag the
 * controller class holds.
 */
#include "slots/scene/GamePlayScene.h"

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "slots/engine/SlotEngineTemplates.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/BottomBarLayout.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarLayout.h"

namespace {

// The parent is given at creation, so the layer is already in the tree when its RectTransform is
// added. Callers nest layers by passing an earlier result, as with FrontEffect under Front.
engine::GameObject* Layer(const char* name, engine::GameObject* parent) {
    engine::GameObject* layer = engine::GameObject::Create(name, parent);
    layer->AddComponent<engine::RectTransform>();
    return layer;
}

}  // namespace

void GamePlayScene::Register() {
    SlotEngineTemplates::Declare();
    engine::TemplateFields::Declare<SlotMachineController>("SlotMachineController");
    // Only the address of Build is passed here; no scene object is created during registration.
    engine::SceneManager::Register(ConfigSceneModel::GamePlay, &GamePlayScene::Build);
}

void GamePlayScene::Build(engine::GameObject& root) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    engine::GameObject* bg = Layer("Bg", &root);
    engine::GameObject* middle = Layer("Middle", &root);
    engine::GameObject* bottom = Layer("Bottom", &root);
    engine::GameObject* top = Layer("Top", &root);
    engine::GameObject* front = Layer("Front", &root);
    engine::GameObject* frontEffect = Layer("FrontEffect", front);
    engine::GameObject* bottomBar = Layer("BottomBarRect", bottom);
    engine::GameObject* bottomBarV = Layer("BottomBarRect_V", bottom);
    // The top bar finds the screen's "Front" and "Middle" beside its container.
    engine::GameObject* topBar = Layer("TopBarRect", &root);
    engine::GameObject* topBarV = Layer("TopBarRect_V", &root);
    engine::GameObject* guide = Layer("NewUserGuide", front);
    guide->SetActive(false);
    GamePlayTipsLayout::AttachLineRewardTip(*bottom);
    GamePlayTipsLayout::AttachTopTip(*top);
    // These four calls return their pop-ups because the controller keeps references to them,
    // through which the stage finds them later. The line reward tip and the top tip are not kept,
    // since the stage reaches those through their own Instance.
    TipBigWin* bigWin = GamePlayTipsLayout::AttachTipBigWin(*front);
    TipFreeSpinStartStart* freeSpinStart = GamePlayTipsLayout::AttachTipFreeSpinStart(*front);
    TipFreeSpinEndStart* freeSpinEnd = GamePlayTipsLayout::AttachTipFreeSpinEnd(*front);
    TipJackpotGot* jackpotGot = GamePlayTipsLayout::AttachTipJackpotGot(*front);
    GamePlayTipsLayout::AttachCoinFlights(*frontEffect);

    auto* scene = root.AddComponent<GamePlayControllers>();
    scene->CurCanvas = canvas;
    scene->CurCanvasScaler = scaler;
    scene->CurCamera = camera;
    scene->Bg = bg;
    scene->Middle = middle;
    scene->Bottom = bottom;
    scene->Top = top;
    scene->Front = front;
    scene->BottomBarRect = bottomBar;
    scene->BottomBarRect_V = bottomBarV;
    scene->TopBarRect = topBar;
    scene->TopBarRect_V = topBarV;
    scene->NewUserGuide_N = guide;
    scene->TipBigWin_N = bigWin;
    scene->TipFreeSpinStartStart_N = freeSpinStart;
    scene->TipFreeSpinEndStart_N = freeSpinEnd;
    scene->TipJackpotGot_N = jackpotGot;
    // The controller woke before its references were set.
    scene->Resolution();
    // The machine's top and bottom bars, in the bar containers of the machine's orientation.
    if (GamePlayControllers::IsGameVertical) {
        // Only the containers of the current orientation receive bars. With IsGameVertical true,
        // TopBarRect_V and BottomBarRect_V are filled, while TopBarRect and BottomBarRect get
        // nothing here. The flag must therefore be set before the scene is built, as this choice
        // is made once per build.
        TopBarLayout::Attach(*topBarV, TopBar::TypeGamePlayVertical);
        BottomBarLayout::Attach(*bottomBarV, BottomBar::TypeVertical);
    } else {
        TopBarLayout::Attach(*topBar, TopBar::TypeGamePlay);
        BottomBarLayout::Attach(*bottomBar, TopBar::TypeGamePlay);
    }
}

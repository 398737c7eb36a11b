/*
 * Lays out the three pop-ups in code and ties each one to its scene key through SceneManager.
 * Every builder first calls PageRoot for the common frame, which puts the page controller on the
 * root and gives it its canvas, scaler, camera and panel. The builder then fills the panel. Data
 * reaches the widgets through the controller's public fields set here, and taps go back to the
 * controller through the button callbacks.
 */
#include "lobby/pages/LobbyPages.h"

#include <string>

#include "app/scenes/ConfigSceneModel.h"
#include "lobby/pages/ProfileControllers.h"
#include "lobby/pages/QuitNativeAdControllers.h"
#include "lobby/pages/RateControllers.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

// The pop-up's root: the layer, canvas, camera and the mask; the controller is added and returned with its panel.
template <class Page>
Page* PageRoot(engine::GameObject& root, engine::Vector2 panelSize) {
    root.SetLayer(BaseSceneController::PopLayer);
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    Rect("bgMaskIma", &root, {}, {1280.0f, 720.0f})->gameObject()->AddComponent<engine::Image>();
    // Any type used as Page must offer CurCanvas, CurCanvasScaler, CurCamera and bgGo, since the
    // lines below fill them by name.
    auto* page = root.AddComponent<Page>();
    page->CurCanvas = canvas;
    page->CurCanvasScaler = scaler;
    page->CurCamera = camera;
    // The pages pass bgGo to PageOpening::Play, so whatever should grow with the opening effect
    // belongs under this panel; the mask and the camera are its siblings and keep their scale.
    page->bgGo = Rect("bgGo", &root, {}, panelSize);
    return page;
}

}  // namespace

void LobbyPages::Register() {
    engine::SceneManager::Register(ConfigSceneModel::Profile, &LobbyPages::BuildProfile);
    engine::SceneManager::Register(ConfigSceneModel::Rate, &LobbyPages::BuildRate);
    engine::SceneManager::Register(ConfigSceneModel::QuitNativeAd, &LobbyPages::BuildQuit);
}

void LobbyPages::BuildProfile(engine::GameObject& root) {
    auto* page = PageRoot<ProfileControllers>(root, {1000.0f, 600.0f});
    engine::GameObject* panel = page->bgGo->gameObject();
    page->AvaterIma =
        Rect("AvaterIma", panel, {-350.0f, 150.0f}, {160.0f, 160.0f})->gameObject()->AddComponent<engine::Image>();
    // OnAvaterMe falls back to this sprite when there is no Facebook picture to show.
    page->AvaterDefault = engine::Sprite::Placeholder("AvaterDefault", 160.0f, 160.0f);
    page->NameTex = Label("NameTex", panel, {-100.0f, 200.0f});
    page->LevelTex = Label("LevelTex", panel, {-100.0f, 120.0f});
    auto* bar =
        Rect("ExpProcessIma", panel, {150.0f, 120.0f}, {400.0f, 30.0f})->gameObject()->AddComponent<engine::Image>();
    // Progress is drawn through SetFillAmount, which needs the filled image type.
    bar->type = engine::Image::Type::Filled;
    page->ExpProcessIma = bar;
    page->ExpTex = Label("ExpTex", panel, {150.0f, 120.0f});
    // The two arrays run in parallel: a name and the field at the same index belong together, so a
    // new row goes into both at the same place and raises the loop's bound of 5.
    const char* names[] = {"CoinTex", "WinTex", "FavoGameTex", "SpinTimesTex", "StartDataTex"};
    engine::Ref<engine::Text>* fields[] = {&page->CoinTex, &page->WinTex, &page->FavoGameTex, &page->SpinTimesTex,
                                           &page->StartDataTex};
    // Rows step down by 60 from y = 20, so the five texts sit at 20, -40, -100, -160 and -220,
    // inside the panel's half height of 300.
    for (int i = 0; i < 5; ++i) *fields[i] = Label(names[i], panel, {0.0f, 20.0f - 60.0f * static_cast<float>(i)});
    Press("CloseBtn", panel, {460.0f, 260.0f}, [page] { page->OnBackKeyPressed(); });
}

void LobbyPages::BuildRate(engine::GameObject& root) {
    auto* page = PageRoot<RateControllers>(root, {800.0f, 480.0f});
    engine::GameObject* panel = page->bgGo->gameObject();
    Press("RateBtn", panel, {0.0f, -60.0f}, [page] { page->OnRate(); });
    Press("LaterBtn", panel, {-200.0f, -180.0f}, [page] { page->OnLater(); });
    Press("NothanksBtn", panel, {200.0f, -180.0f}, [page] { page->OnNothanks(); });
}

void LobbyPages::BuildQuit(engine::GameObject& root) {
    auto* page = PageRoot<QuitNativeAdControllers>(root, {800.0f, 480.0f});
    engine::GameObject* panel = page->bgGo->gameObject();
    Press("QuitGameBtn", panel, {-150.0f, -150.0f}, [page] { page->OnQuitGameBtnClick(); });
    Press("CloseBtn", panel, {150.0f, -150.0f}, [page] { page->OnBackKeyPressed(); });
}

/*
 * Registers how the bonus-related scenes are built and supplies the builders that add this part's
 * pieces to them. Register is the entry point: it declares template classes, installs the guide
 * service and hands the scene manager one builder per scene, which runs when that scene is
 * created. The game and home builders wrap those of other modules, calling them first and then
 * attaching to what they made. The layout code creates objects from the root downwards and stores
 * them in the fields of the controller components, while button presses go back to the controllers
 * through captured pointers.
 */
#include "bonuses/BonusScenes.h"

#include <string>
#include <vector>

#include "app/scenes/BaseSceneController.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "bonuses/BonusLobby.h"
#include "bonuses/GuideControllers.h"
#include "bonuses/GuideService.h"
#include "bonuses/LumoraEventVideoBonus.h"
#include "bonuses/NewUserGuide.h"
#include "bonuses/broadcast/BroadcastScene.h"
#include "bonuses/broadcast/TopBarTickers.h"
#include "bonuses/inbox/InboxScene.h"
#include "lobby/home/HomeScene.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/GamePlayScene.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

// Returns its argument so that an object can be created, hidden and stored in one expression.
engine::GameObject* Hidden(engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

// A dialog: its hidden root over the whole screen and its frame, which pops in.
struct Dialog {
    engine::GameObject* root;
    engine::RectTransform* frame;
};
// The root is hidden and the frame inside it stays active, so switching the root on shows the
// whole dialog. Contents are placed relative to the 720 x 420 frame's centre: a close button at
// (330, 180) lies just inside the corner at (360, 210).
Dialog MakeDialog(const std::string& name, engine::GameObject* parent) {
    engine::RectTransform* root = Rect(name, parent, {}, {1280.0f, 720.0f});
    engine::RectTransform* frame = Rect(name + "Bg", root->gameObject(), {}, {720.0f, 420.0f});
    frame->gameObject()->AddComponent<engine::Image>();
    Hidden(root->gameObject());
    return {root->gameObject(), frame};
}

// Press returns the rectangle; its Button component sits on the same object.
engine::Button* ButtonOf(engine::RectTransform* rect) { return rect->gameObject()->GetComponent<engine::Button>(); }

void DeclareAll() {
    using engine::FieldTable;
    // The strings are the names under which the members can be found, separate from the C++
    // identifiers. Renaming a member is harmless, but changing its string breaks templates that
    // refer to it.
    engine::TemplateFields::Declare<LumoraEventVideoBonus>(
        "LumoraEventVideoBonus", [](FieldTable<LumoraEventVideoBonus>& f) {
            f.Field("LumoraEventVideoBonus_Rect", &LumoraEventVideoBonus::LumoraEventVideoBonus_Rect)
                .Field("LumoraEventVideoBonus_BgRect", &LumoraEventVideoBonus::LumoraEventVideoBonus_BgRect)
                .Field("BonusVideoEffect", &LumoraEventVideoBonus::BonusVideoEffect)
                .Field("OkBtn", &LumoraEventVideoBonus::OkBtn)
                .Field("OkButton_Press", &LumoraEventVideoBonus::OkButton_Press)
                .Field("OkButton_Release", &LumoraEventVideoBonus::OkButton_Release)
                .Field("CoinGetEffectVideoStartPlaceHolder",
                       &LumoraEventVideoBonus::CoinGetEffectVideoStartPlaceHolder);
        });
}

// One locked-bet pop-up with `steps` level and amount texts.
void LockedBetPopup(engine::GameObject* parent, const std::string& name, int steps,
                    engine::Ref<engine::GameObject>& rect, engine::Ref<engine::GameObject>& ima,
                    std::vector<engine::Ref<engine::Text>>& levels, std::vector<engine::Ref<engine::Text>>& amounts) {
    // Two levels, both handed to the guide: the outer panel starts hidden, while the picture with
    // its texts stays active inside it and appears with the panel.
    engine::GameObject* panel = Hidden(Rect("BetLevelLimitRect_" + name, parent)->gameObject());
    engine::GameObject* pop = Rect("BetLevelLimitIma_" + name, panel, {0.0f, 120.0f}, {480.0f, 160.0f})->gameObject();
    pop->AddComponent<engine::Image>();
    rect = panel;
    ima = pop;
    for (int k = 0; k < steps; ++k) {
        // Centres the columns, 150 apart, for any number of steps: one gives 0, two give -75 and
        // 75, three give -150, 0 and 150. The division is done in floating point; whole numbers
        // would turn the half for two steps into 0 and push the pair off centre.
        const float x = (static_cast<float>(k) - static_cast<float>(steps - 1) / 2.0f) * 150.0f;
        // The step number goes in after the first character of the name: "3" with k = 0 gives
        // "3_0", and "2_V" with k = 1 gives "2_1_V". This relies on the name starting with a
        // single digit.
        const std::string suffix = name.substr(0, 1) + "_" + std::to_string(k) + name.substr(1);
        levels.push_back(Label("BetLevelLimitLevelTex_" + suffix, pop, {x, 30.0f}));
        amounts.push_back(Label("BetLevelLimitAmountTex_" + suffix, pop, {x, -30.0f}));
    }
}

}  // namespace

void BonusScenes::DeclarePageClasses() {
    // The initialiser of a function-local static runs once, so repeated calls do not declare the
    // classes again. The comma expression exists to give the variable a value after DeclareAll
    // returns.
    static const bool declared = (DeclareAll(), true);
    (void)declared;
}

void BonusScenes::Register() {
    DeclarePageClasses();
    ServiceSlot<IGuideService>::Install(&GuideService::Shared());
    engine::SceneManager::Register(GuideScene, &BonusScenes::BuildGuide);
    InboxScene::DeclareRowClasses();
    engine::SceneManager::Register(ConfigSceneModel::Inbox, &InboxScene::Build);
    engine::SceneManager::Register(ConfigSceneModel::BroadcastMessage, &BroadcastScene::Build);
    TopBarTickers::Install();
    // The guide panel exists only after GamePlayScene::Build has run, so the order matters. A
    // scene without the controller or without the panel is left as built, with no new-user guide.
    engine::SceneManager::Register(ConfigSceneModel::GamePlay, [](engine::GameObject& root) {
        GamePlayScene::Build(root);
        auto* scene = root.GetComponent<GamePlayControllers>();
        if (scene != nullptr && scene->NewUserGuide_N != nullptr) AttachNewUserGuide(*scene->NewUserGuide_N);
    });
    // The lobby is built first and the bonus pages are then added as further children of the same
    // root.
    engine::SceneManager::Register(ConfigSceneModel::Home, [](engine::GameObject& root) {
        HomeScene::Build(root);
        AttachLobbyBonuses(root);
    });
}

void BonusScenes::BuildGuide(engine::GameObject& root) {
    root.SetLayer(BaseSceneController::PopLayer);
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    // The mask covers the full layout area and is made ahead of the dialogs, so it comes before
    // them among the root's children. It starts hidden, and the guide gets its image.
    engine::GameObject* mask = Rect("bgMaskIma", &root, {}, {1280.0f, 720.0f})->gameObject();
    auto* maskImage = mask->AddComponent<engine::Image>();
    Hidden(mask);

    // The controller has to exist before the dialogs, since their buttons capture its pointer. It
    // sits on the root above those buttons.
    auto* guide = root.AddComponent<GuideControllers>();
    guide->CurCanvas = canvas;
    guide->CurCanvasScaler = scaler;
    guide->CurCamera = camera;
    guide->bgMaskIma = maskImage;

    // The five dialogs made with MakeDialog follow one pattern: the guide receives the root to
    // switch on and off and the frame to animate, then the texts it has to fill in.
    const Dialog facebook = MakeDialog("FacebookConnectRect", &root);
    guide->FacebookConnectRect = facebook.root;
    guide->FacebookConnectBgRect = facebook.frame;
    guide->FacebookBonusAmountTex = Label("FacebookBonusAmountTex", facebook.frame->gameObject(), {0.0f, 40.0f});
    // Hidden separately inside the frame, so showing the dialog does not show the coin effect;
    // that needs its own activation.
    guide->FacebookConnectCoinEffectRect =
        Hidden(Rect("FacebookConnectCoinEffectRect", facebook.frame->gameObject())->gameObject());
    Press("FacebookConnectBtn", facebook.frame->gameObject(), {120.0f, -140.0f},
          [guide] { guide->OnFacebookConnectBtn(); });
    Press("FacebookConnectClose", facebook.frame->gameObject(), {330.0f, 180.0f},
          [guide] { guide->OnFacebookConnectClose(); });

    const Dialog conflict = MakeDialog("FacebookLoginErrorRect", &root);
    guide->FacebookLoginErrorRect = conflict.root;
    guide->FacebookLoginErrorBgRect = conflict.frame;
    guide->FacebookLoginErrorContent = Label("FacebookLoginErrorContent", conflict.frame->gameObject());
    Press("FacebookLoginErrorClose", conflict.frame->gameObject(), {330.0f, 180.0f},
          [guide] { guide->OnFacebookLoginErrorClose(); });

    const Dialog bankrupt = MakeDialog("BankruptRect", &root);
    guide->BankruptRect = bankrupt.root;
    guide->BankruptBgRect = bankrupt.frame;
    guide->BankruptCoinIma = Rect("BankruptCoinIma", bankrupt.frame->gameObject(), {0.0f, 60.0f})
                                 ->gameObject()
                                 ->AddComponent<engine::Image>();
    guide->BankruptBonusAmountTex = Label("BankruptBonusAmountTex", bankrupt.frame->gameObject());
    // The guide keeps this one as a Button, which gives it access to the button's state. The other
    // presses in this method need either nothing kept or just a rectangle.
    guide->BankruptCollectBtn = ButtonOf(Press("BankruptCollectBtn", bankrupt.frame->gameObject(), {0.0f, -140.0f},
                                               [guide] { guide->OnBankruptCollect(); }));
    // Attached to the root and not to the dialog, so hiding the bankrupt dialog does not hide the
    // coins with it.
    guide->CoinCollectEffect_Bankrupt = GamePlayTipsLayout::AttachCoinBurst(root, "CoinCollectEffect_Bankrupt", 12);

    const Dialog update = MakeDialog("ClientUpdateRect", &root);
    guide->ClientUpdateRect = update.root;
    guide->ClientUpdateBgRect = update.frame;
    guide->ClientUpdateTex = Label("ClientUpdateTex", update.frame->gameObject(), {0.0f, 60.0f});
    // Both buttons start at the centre of the frame, on the same spot. The guide holds their
    // rectangles, through which each can be moved or hidden by itself.
    guide->ClientUpdateUpdateRect =
        Press("ClientUpdateUpdateRect", update.frame->gameObject(), {}, [guide] { guide->OnClientUpdateUpdate(); });
    guide->ClientUpdateLaterRect =
        Press("ClientUpdateLaterRect", update.frame->gameObject(), {}, [guide] { guide->OnClientUpdateLater(); });

    // Built by hand because it differs from the dialogs: the frame is smaller, and the icon and
    // text are children of the root, so an animation of the frame leaves them still. It has no
    // button, so the player cannot close it from here.
    engine::RectTransform* purchasing = Rect("PurchasingRect", &root, {}, {1280.0f, 720.0f});
    guide->PurchasingRect = Hidden(purchasing->gameObject());
    guide->PurchasingBgRect = Rect("PurchasingBgRect", purchasing->gameObject(), {}, {420.0f, 160.0f});
    guide->PurchasingLoadingIcon = Rect("PurchasingLoadingIcon", purchasing->gameObject(), {-150.0f, 0.0f})
                                       ->gameObject()
                                       ->AddComponent<engine::Image>();
    guide->PurchasingText = Label("PurchasingText", purchasing->gameObject());

    const Dialog error = MakeDialog("PurchasingErrorRect", &root);
    guide->PurchasingErrorRect = error.root;
    guide->PurchasingErrorBgRect = error.frame;
    Press("PurchasingErrorTipContact", error.frame->gameObject(), {-150.0f, -140.0f},
          [guide] { guide->OnPurchasingErrorTipContact(); });
    Press("PurchasingErrorTipClose", error.frame->gameObject(), {150.0f, -140.0f},
          [guide] { guide->OnPurchasingErrorTipClose(); });
}

void BonusScenes::AttachNewUserGuide(engine::GameObject& guidePanel) {
    engine::GameObject* panel = &guidePanel;
    auto* guide = panel->AddComponent<NewUserGuide>();
    // Step 1 is laid out apart from the loop below because its picture is a 96 x 96 square with
    // its own field name, while the later steps share one 320 x 90 form.
    guide->Step1Go = Hidden(Rect("Step1Go", panel, {}, {200.0f, 200.0f})->gameObject());
    guide->SpinIma = Rect("SpinIma", guide->Step1Go.get(), {}, {96.0f, 96.0f})->gameObject();
    guide->SpinIma->AddComponent<engine::Image>();
    // Two parallel arrays of pointers to the guide's own fields, so assigning through them fills
    // the component. Entry i of both belongs to step i + 2: i = 0 writes Step2Go and Step2Ima, i =
    // 3 writes Step5Go and Step5Ima. The two have to keep the same order, and the loop's 4 has to
    // match their length.
    engine::Ref<engine::GameObject>* steps[] = {&guide->Step2Go, &guide->Step3Go, &guide->Step4Go, &guide->Step5Go};
    engine::Ref<engine::GameObject>* images[] = {&guide->Step2Ima, &guide->Step3Ima, &guide->Step4Ima,
                                                 &guide->Step5Ima};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 2);
        *steps[i] = Hidden(Rect("Step" + n + "Go", panel)->gameObject());
        *images[i] = Rect("Step" + n + "Ima", steps[i]->get(), {0.0f, -80.0f}, {320.0f, 90.0f})->gameObject();
        (*images[i])->AddComponent<engine::Image>();
    }
    // The digit in the name and the step count are passed separately and have to agree, as the
    // texts' names are built from the one and their number from the other.
    LockedBetPopup(panel, "1", 1, guide->BetLevelLimitRect_1, guide->BetLevelLimitIma_1, guide->BetLevelLimitLevelTex_1,
                   guide->BetLevelLimitAmountTex_1);
    LockedBetPopup(panel, "2", 2, guide->BetLevelLimitRect_2, guide->BetLevelLimitIma_2, guide->BetLevelLimitLevelTex_2,
                   guide->BetLevelLimitAmountTex_2);
    LockedBetPopup(panel, "3", 3, guide->BetLevelLimitRect_3, guide->BetLevelLimitIma_3, guide->BetLevelLimitLevelTex_3,
                   guide->BetLevelLimitAmountTex_3);
    // The "_V" pop-ups repeat the three layouts with the same step counts but fill fields of their
    // own. The last level text of the third is named "BetLevelLimitLevelTex_3_2_V".
    LockedBetPopup(panel, "1_V", 1, guide->BetLevelLimitRect_1_V, guide->BetLevelLimitIma_1_V,
                   guide->BetLevelLimitLevelTex_1_V, guide->BetLevelLimitAmountTex_1_V);
    LockedBetPopup(panel, "2_V", 2, guide->BetLevelLimitRect_2_V, guide->BetLevelLimitIma_2_V,
                   guide->BetLevelLimitLevelTex_2_V, guide->BetLevelLimitAmountTex_2_V);
    LockedBetPopup(panel, "3_V", 3, guide->BetLevelLimitRect_3_V, guide->BetLevelLimitIma_3_V,
                   guide->BetLevelLimitLevelTex_3_V, guide->BetLevelLimitAmountTex_3_V);
}

void BonusScenes::AttachLobbyBonuses(engine::GameObject& homeRoot) { BonusLobby::Attach(homeRoot); }

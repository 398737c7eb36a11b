#include "events/LumoraEventsScene.h"

#include <functional>

#include "app/scenes/BaseSceneController.h"
#include "events/LumoraEventJackpot.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventNewApp.h"
#include "events/LumoraEventNewSlot.h"
#include "events/LumoraEventPurchasingProblems.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/LumoraEventsControllers.h"
#include "events/WinnerChallengeNewEvent.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/templates/EngineClasses.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/ParticlesCoinCollect.h"

namespace {

using engine::FieldTable;
using engine::TemplateFields;

template <class T>
void DeclareUnlessTaken(const char* className, const std::function<void(FieldTable<T>&)>& describe = {}) {
    if (TemplateFields::Find(className) == nullptr) TemplateFields::Declare<T>(className, describe);
}

template <class Notice>
void NoticeButtonFields(FieldTable<Notice>& f) {
    f.Field("OkBtn", &LumoraEventNotice::OkBtn)
        .Field("OkButton_Press", &LumoraEventNotice::OkButton_Press)
        .Field("OkButton_Release", &LumoraEventNotice::OkButton_Release);
}

void DeclareAll() {
    engine::EngineClasses::DeclareOnce();
    DeclareUnlessTaken<Button_Press>("Button_Press", [](FieldTable<Button_Press>& f) {
        f.Field("Type", &Button_Press::Type).Field("IsEnable", &Button_Press::IsEnable);
    });
    DeclareUnlessTaken<Button_Release>("Button_Release", [](FieldTable<Button_Release>& f) {
        f.Field("Type", &Button_Release::Type).Field("IsEnable", &Button_Release::IsEnable);
    });
    TemplateFields::Declare<LumoraEventNewApp>("LumoraEventNewApp", [](FieldTable<LumoraEventNewApp>& f) {
        f.Field("LumoraEventNewApp_Rect", &LumoraEventNewApp::LumoraEventNewApp_Rect)
            .Field("LumoraEventNewApp_BgRect", &LumoraEventNewApp::LumoraEventNewApp_BgRect);
        NoticeButtonFields(f);
    });
    TemplateFields::Declare<LumoraEventNewSlot>("LumoraEventNewSlot", [](FieldTable<LumoraEventNewSlot>& f) {
        f.Field("LumoraEventNewSlot_Rect", &LumoraEventNewSlot::LumoraEventNewSlot_Rect)
            .Field("LumoraEventNewSlot_BgRect", &LumoraEventNewSlot::LumoraEventNewSlot_BgRect);
        NoticeButtonFields(f);
    });
    TemplateFields::Declare<LumoraEventPurchasingProblems>(
        "LumoraEventPurchasingProblems", [](FieldTable<LumoraEventPurchasingProblems>& f) {
            f.Field("LumoraEventPurchasingProblems_Rect",
                    &LumoraEventPurchasingProblems::LumoraEventPurchasingProblems_Rect)
                .Field("LumoraEventPurchasingProblems_BgRect",
                       &LumoraEventPurchasingProblems::LumoraEventPurchasingProblems_BgRect);
            NoticeButtonFields(f);
        });
    TemplateFields::Declare<LumoraEventJackpot>("LumoraEventJackpot", [](FieldTable<LumoraEventJackpot>& f) {
        f.Field("HomeJackpotTitleEffect", &LumoraEventJackpot::HomeJackpotTitleEffect)
            .Field("HomeJackpotBgEffect", &LumoraEventJackpot::HomeJackpotBgEffect)
            .Field("JackpotRollItemEffect", &LumoraEventJackpot::JackpotRollItemEffect)
            .Field("JackpotPanelEffect", &LumoraEventJackpot::JackpotPanelEffect)
            .Field("JackpotFireGrand", &LumoraEventJackpot::JackpotFireGrand)
            .Field("JackpotFireMajor", &LumoraEventJackpot::JackpotFireMajor)
            .Field("JackpotFireMinor", &LumoraEventJackpot::JackpotFireMinor)
            .Field("JackpotFireMini", &LumoraEventJackpot::JackpotFireMini);
    });
    TemplateFields::Declare<WinnerChallengeNewEvent>(
        "WinnerChallengeNewEvent", [](FieldTable<WinnerChallengeNewEvent>& f) {
            f.Field("guide_bg", &WinnerChallengeNewEvent::guide_bg)
                .Field("process_bg", &WinnerChallengeNewEvent::process_bg)
                .Field("process_time", &WinnerChallengeNewEvent::process_time)
                .Field("info_bg", &WinnerChallengeNewEvent::info_bg)
                .Field("prizes_bg", &WinnerChallengeNewEvent::prizes_bg)
                .Field("btn_info", &WinnerChallengeNewEvent::btn_info)
                .Field("btn_prizes", &WinnerChallengeNewEvent::btn_prizes)
                .Field("stepsRoot", &WinnerChallengeNewEvent::stepsRoot)
                .Field("reward_bg", &WinnerChallengeNewEvent::reward_bg)
                .Field("step", &WinnerChallengeNewEvent::step)
                .Field("reward", &WinnerChallengeNewEvent::reward)
                .Field("tg_fbshare", &WinnerChallengeNewEvent::tg_fbshare)
                .Field("bgToggleTime", &WinnerChallengeNewEvent::bgToggleTime);
        });
    const auto challenge = [](auto& f) { f.Field("IsHide", &LumoraEventChallengePage::IsHide); };
    TemplateFields::Declare<LumoraEventSpinCollectChallenge>("LumoraEventSpinCollectChallenge", challenge);
    TemplateFields::Declare<LumoraEventLuckyEggsChallenge>("LumoraEventLuckyEggsChallenge", challenge);
    TemplateFields::Declare<LumoraEventLumoraChallenge>("LumoraEventLumoraChallenge", challenge);
}

}  // namespace

void LumoraEventsScene::DeclarePageClasses() {
    static const bool declared = (DeclareAll(), true);
    (void)declared;
}

void LumoraEventsScene::Register() {
    DeclarePageClasses();
    engine::SceneManager::Register(SceneName, &LumoraEventsScene::Build);
}

void LumoraEventsScene::Build(engine::GameObject& root) {
    root.SetLayer(BaseSceneController::PopLayer);
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    engine::GameObject* mask = engine::GameObject::Create("BgMask", &root);
    mask->AddComponent<engine::RectTransform>()->Stretch();
    auto* maskImage = mask->AddComponent<engine::Image>();
    auto* maskButton = mask->AddComponent<engine::Button>();
    mask->SetActive(false);
    ParticlesCoinCollect* burst = GamePlayTipsLayout::AttachCoinBurst(root, "CoinCollectEffect", CoinFlyers);

    auto* scene = root.AddComponent<LumoraEventsControllers>();
    scene->CurCanvas = canvas;
    scene->CurCanvasScaler = scaler;
    scene->CurCamera = camera;
    scene->BgMaskIma = maskImage;
    scene->CoinCollectEffect = burst;
    maskButton->onClick.AddListener([scene] { scene->OnMaskClose(); });
}

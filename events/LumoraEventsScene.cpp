/*
 * Ties C++ members to the class and field names that bundle page objects use, and assembles the
 * pop-up scene. Control enters through Register, which goes by way of DeclarePageClasses to
 * DeclareAll; that fills the shared TemplateFields tables, after which Build is handed to
 * SceneManager as a callback and the notice pages go into their service slot. Build works on
 * whatever root it is given and ends by passing the parts it made to LumoraEventsControllers. The
 * quoted names are lookup keys: renaming a C++ member must leave its string as it is, odd spelling
 * included.
 */
#include "events/LumoraEventsScene.h"

#include <functional>

#include "app/scenes/BaseSceneController.h"
#include "app/services/ServiceSlot.h"
#include "events/HomeNoticePages.h"
#include "events/LuChallengeCardItem.h"
#include "events/LumoraEventJackpot.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventNewApp.h"
#include "events/LumoraEventNewSlot.h"
#include "events/LumoraEventPurchasingProblems.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/LumoraEventsControllers.h"
#include "events/SCChallengeDiamondGet.h"
#include "events/SCChallengeEggGet.h"
#include "events/SCChallengeLeaderBoardItemBe.h"
#include "events/SCChallengeLeaderBoardItemManageBe.h"
#include "events/SCChallengePrizeItemBe.h"
#include "events/SCChallengePrizeItemManageBe.h"
#include "events/WinnerChallengeNewEvent.h"
#include "platform/audio/AudioSource.h"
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
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/effects/animators/BreathScale.h"
#include "ui/effects/numbers/NumberStep.h"

namespace {

using engine::FieldTable;
using engine::TemplateFields;

// Looks the name up first, so a class that is already declared keeps its existing table and
// `describe` is never called for it. Used for the general UI classes, which other callers of
// TemplateFields may have declared before this scene does.
template <class T>
void DeclareUnlessTaken(const char* className, const std::function<void(FieldTable<T>&)>& describe = {}) {
    if (TemplateFields::Find(className) == nullptr) TemplateFields::Declare<T>(className, describe);
}

// The member pointers name the base LumoraEventNotice, while `Notice` is the concrete page,
// deduced from the table. One helper can therefore add the same three rows to the table of each
// notice page that calls it.
template <class Notice>
void NoticeButtonFields(FieldTable<Notice>& f) {
    f.Field("OkBtn", &LumoraEventNotice::OkBtn)
        .Field("OkButton_Press", &LumoraEventNotice::OkButton_Press)
        .Field("OkButton_Release", &LumoraEventNotice::OkButton_Release);
}

// Declares the two flight classes. Both derive from ChallengeGetFlight, whose fields are added to
// each table separately, because a table is typed by its concrete class.
void DeclareFlights() {
    // The parameter is `auto&` because FieldTable<SCChallengeDiamondGet> and
    // FieldTable<SCChallengeEggGet> are unrelated types, so one plain function parameter could not
    // take both.
    const auto flight = [](auto& f) {
        f.Field("Container", &ChallengeGetFlight::Container).Field("LightIma", &ChallengeGetFlight::LightIma);
    };
    // The describer captures `flight` by reference, so it may run only while DeclareFlights is
    // still on the stack. Keeping it for later would need a capture by value.
    TemplateFields::Declare<SCChallengeDiamondGet>("SCChallengeDiamondGet", [&](FieldTable<SCChallengeDiamondGet>& f) {
        flight(f);
        f.Field("DiamondGetRect", &SCChallengeDiamondGet::DiamondGetRect)
            .Field("DiamondIma", &SCChallengeDiamondGet::DiamondIma);
    });
    TemplateFields::Declare<SCChallengeEggGet>("SCChallengeEggGet", [&](FieldTable<SCChallengeEggGet>& f) {
        flight(f);
        // The rect and image keys differ from those of the diamond flight, so these two rows stay
        // outside the shared lambda.
        f.Field("HammerIma", &SCChallengeEggGet::HammerIma).Field("HammerGetRect", &SCChallengeEggGet::HammerGetRect);
    });
}

void DeclareLists() {
    using Row = SCChallengeLeaderBoardItemBe;
    // Binds only widgets and colours. The values that Intial reads for one entry, such as Index,
    // Diamond, Prize and AvatarUrl, are not in this table and have to be set in code before Intial
    // runs. The row's Awake may also replace the widget references with children it finds by name.
    TemplateFields::Declare<Row>("SCChallengeLeaderBoardItemBe", [](FieldTable<Row>& f) {
        f.Field("ItemRect", &Row::ItemRect)
            .Field("bgIma", &Row::bgIma)
            .Field("rankIma", &Row::rankIma)
            .Field("rankTex", &Row::rankTex)
            .Field("rank1Col", &Row::rank1Col)
            .Field("rank2Col", &Row::rank2Col)
            .Field("rank3Col", &Row::rank3Col)
            .Field("rank4Col", &Row::rank4Col)
            .Field("headIma", &Row::headIma)
            .Field("NameTex", &Row::NameTex)
            .Field("DianmondTex", &Row::DianmondTex)
            .Field("PrizeTex", &Row::PrizeTex)
            .Field("Prize1Col", &Row::Prize1Col)
            .Field("Prize2Col", &Row::Prize2Col)
            .Field("Prize3Col", &Row::Prize3Col)
            .Field("Prize4Col", &Row::Prize4Col)
            .Field("Prize5Col", &Row::Prize5Col);
    });
    // A prize row needs only its rect and two texts; unlike the leader board row it binds no
    // colours.
    TemplateFields::Declare<SCChallengePrizeItemBe>("SCChallengePrizeItemBe",
                                                    [](FieldTable<SCChallengePrizeItemBe>& f) {
                                                        f.Field("ItemRect", &SCChallengePrizeItemBe::ItemRect)
                                                            .Field("RankTex", &SCChallengePrizeItemBe::RankTex)
                                                            .Field("PrizeTex", &SCChallengePrizeItemBe::PrizeTex);
                                                    });
    // Covers the settings in the base SCChallengeItemList. Its running position `curPosotion` and
    // its list of built rows are left out on purpose of the table: they are working state that
    // Build resets, not settings.
    const auto list = [](auto& f) {
        f.Field("ContentRectTransform", &SCChallengeItemList::ContentRectTransform)
            .Field("ItemGo", &SCChallengeItemList::ItemGo)
            .Field("ItemTopPosotion", &SCChallengeItemList::ItemTopPosotion)
            .Field("ItemWidth", &SCChallengeItemList::ItemWidth)
            .Field("ItemHeight", &SCChallengeItemList::ItemHeight)
            .Field("ContentShiftY", &SCChallengeItemList::ContentShiftY);
    };
    // The generic lambda itself is the describer here, since neither list class adds a field of
    // its own to the table. A field added to one of them would need a describer that calls `list`
    // and then adds its row, as the flights do.
    TemplateFields::Declare<SCChallengeLeaderBoardItemManageBe>("SCChallengeLeaderBoardItemManageBe", list);
    TemplateFields::Declare<SCChallengePrizeItemManageBe>("SCChallengePrizeItemManageBe", list);
}

// Declares the flights and lists first, then the three challenge pages and the card class. The
// spin-collect page binds references to both list classes and to the sticky row, so a change to
// one of those tables usually concerns this page too.
void DeclareChallengePages() {
    DeclareFlights();
    DeclareLists();
    using SC = LumoraEventSpinCollectChallenge;
    TemplateFields::Declare<SC>("LumoraEventSpinCollectChallenge", [](FieldTable<SC>& f) {
        // IsHide belongs to the base LumoraEventChallengePage, so it is bound through the base
        // pointer. The three challenge pages each repeat this row, and a further page of that base
        // needs it as well.
        f.Field("IsHide", &LumoraEventChallengePage::IsHide)
            .Field("ContainerRect", &SC::ContainerRect)
            .Field("DiamondGetRect", &SC::DiamondGetRect)
            .Field("HomeTipRect", &SC::HomeTipRect)
            .Field("HomeTipAmountTex", &SC::HomeTipAmountTex)
            .Field("HomeTipPriceTex", &SC::HomeTipPriceTex)
            .Field("HomeTipBuyBtn", &SC::HomeTipBuyBtn)
            .Field("LeaderBoardPrizeRect", &SC::LeaderBoardPrizeRect)
            .Field("LeaderBoardBtn", &SC::LeaderBoardBtn)
            .Field("PrizeBtn", &SC::PrizeBtn)
            .Field("LeaderBoardTex", &SC::LeaderBoardTex)
            .Field("PrizeTex", &SC::PrizeTex)
            .Field("LeaderBoardRect", &SC::LeaderBoardRect)
            .Field("PrizeRect", &SC::PrizeRect)
            .Field("SCChallengeLeaderBoardItemManageBe_N", &SC::SCChallengeLeaderBoardItemManageBe_N)
            .Field("SCChallengeLeaderBoardItemBe_Me", &SC::SCChallengeLeaderBoardItemBe_Me)
            .Field("SCChallengePrizeItemManageBe_N", &SC::SCChallengePrizeItemManageBe_N)
            .Field("LeaderBoardPlayerAmountTex", &SC::LeaderBoardPlayerAmountTex)
            .Field("PrizePlayerAmountTex", &SC::PrizePlayerAmountTex)
            .Field("PrizePoolTex", &SC::PrizePoolTex)
            .Field("Day0", &SC::Day0)
            .Field("Day1", &SC::Day1)
            .Field("Hour0", &SC::Hour0)
            .Field("Hour1", &SC::Hour1)
            .Field("Min0", &SC::Min0)
            .Field("Min1", &SC::Min1)
            .Field("Sec0", &SC::Sec0)
            .Field("Sec1", &SC::Sec1)
            .Field("HelpRect", &SC::HelpRect)
            .Field("CollectRect", &SC::CollectRect)
            .Field("CollectRankTex", &SC::CollectRankTex)
            .Field("CollectAmountTex", &SC::CollectAmountTex)
            .Field("CollectBtn", &SC::CollectBtn)
            .Field("ShareRect", &SC::ShareRect)
            .Field("ShareCheckIma", &SC::ShareCheckIma);
    });
    using LE = LumoraEventLuckyEggsChallenge;
    // The keys largely run parallel to the spin-collect page but are not interchangeable: the
    // flight's object is bound here as "GetRect", there as "DiamondGetRect".
    TemplateFields::Declare<LE>("LumoraEventLuckyEggsChallenge", [](FieldTable<LE>& f) {
        f.Field("IsHide", &LumoraEventChallengePage::IsHide)
            .Field("ContainerRect", &LE::ContainerRect)
            .Field("GetRect", &LE::GetRect)
            .Field("HomeTipRect", &LE::HomeTipRect)
            .Field("HomeTipAmountTex", &LE::HomeTipAmountTex)
            .Field("HomeTipPriceTex", &LE::HomeTipPriceTex)
            .Field("HomeTipBuyBtn", &LE::HomeTipBuyBtn)
            .Field("MainTipRect", &LE::MainTipRect)
            .Field("LeftTimeTex", &LE::LeftTimeTex)
            .Field("EggTipTexRect", &LE::EggTipTexRect)
            .Field("EggTipTex", &LE::EggTipTex)
            .Field("EggTipTexBreathScale", &LE::EggTipTexBreathScale)
            .Field("ProcesIma", &LE::ProcesIma)
            .Field("ProcesTex", &LE::ProcesTex)
            .Field("MinBetTex", &LE::MinBetTex)
            .Field("HammerLeftTimeTex", &LE::HammerLeftTimeTex)
            .Field("HammerBreakBtn", &LE::HammerBreakBtn)
            .Field("HammerCountTex", &LE::HammerCountTex)
            .Field("HelpRect", &LE::HelpRect)
            .Field("MinbetTipTex", &LE::MinbetTipTex)
            .Field("CollectRect", &LE::CollectRect)
            .Field("CollectTipTexRect", &LE::CollectTipTexRect)
            .Field("CollectTipTex", &LE::CollectTipTex)
            .Field("CollectEggsRoot", &LE::CollectEggsRoot)
            .Field("CollectAmountTexRect", &LE::CollectAmountTexRect)
            .Field("CollectAmountTex", &LE::CollectAmountTex)
            .Field("ShareRect", &LE::ShareRect)
            .Field("ShareCheckIma", &LE::ShareCheckIma);
    });
    // Each card object carries its own button, rects and images. The challenge page binds just
    // CardRowsRoot and no single cards, so a change to a card's widgets is made in this table
    // alone.
    TemplateFields::Declare<LuChallengeCardItem>("LuChallengeCardItem", [](FieldTable<LuChallengeCardItem>& f) {
        f.Field("SelfRect", &LuChallengeCardItem::SelfRect)
            .Field("Btn", &LuChallengeCardItem::Btn)
            .Field("ContainerRect", &LuChallengeCardItem::ContainerRect)
            .Field("BgIma", &LuChallengeCardItem::BgIma)
            .Field("BgFrontIma", &LuChallengeCardItem::BgFrontIma)
            .Field("IconRect", &LuChallengeCardItem::IconRect)
            .Field("IconIma", &LuChallengeCardItem::IconIma);
    });
    using LC = LumoraEventLumoraChallenge;
    // The help, collect and main tip panels are bound as separate rects beside the page's
    // ContainerRect. The key "MainTiCloseBtn" is spelled like its member; changing the string
    // would break the match with the bundle.
    TemplateFields::Declare<LC>("LumoraEventLumoraChallenge", [](FieldTable<LC>& f) {
        f.Field("IsHide", &LumoraEventChallengePage::IsHide)
            .Field("ContainerRect", &LC::ContainerRect)
            .Field("HomeTipRect", &LC::HomeTipRect)
            .Field("MainTipRect", &LC::MainTipRect)
            .Field("HelpRect", &LC::HelpRect)
            .Field("CollectRect", &LC::CollectRect)
            .Field("MainTipLPowerProcessIma", &LC::MainTipLPowerProcessIma)
            .Field("MainTipLPowerCountTex", &LC::MainTipLPowerCountTex)
            .Field("MainTipLPowerLeftTimeTex", &LC::MainTipLPowerLeftTimeTex)
            .Field("LPowerBarTipSpinRect", &LC::LPowerBarTipSpinRect)
            .Field("MainTipTittleContainerRect", &LC::MainTipTittleContainerRect)
            .Field("MainTiCloseBtn", &LC::MainTiCloseBtn)
            .Field("TipAmountTex", &LC::TipAmountTex)
            .Field("MainTipBottomLPowerCountTex", &LC::MainTipBottomLPowerCountTex)
            .Field("MainTipLeftTimeTex", &LC::MainTipLeftTimeTex)
            .Field("CardRowsRoot", &LC::CardRowsRoot)
            .Field("CollectNumberTex", &LC::CollectNumberTex);
    });
}

// Runs the whole set of declarations, engine classes first, then the shared UI classes and then
// the event pages. The event classes use Declare without a lookup, so this function relies on
// DeclarePageClasses to run it a single time.
void DeclareAll() {
    engine::EngineClasses::DeclareOnce();
    // One name stands for the whole skeleton set: if "SkeletonGraphic" is known, the entire call
    // is skipped. Code that declares that class alone would therefore keep the rest of the set
    // from being declared here.
    if (TemplateFields::Find("SkeletonGraphic") == nullptr) skeleton::DeclareTemplateClasses();
    // If the name is taken, the earlier table stands with whatever fields it lists; a field added
    // here has no effect in that case.
    DeclareUnlessTaken<BreathScale>("BreathScale",
                                    [](FieldTable<BreathScale>& f) { f.Field("IsEnable", &BreathScale::IsEnable); });
    // Type and IsEnable are separate members of Button_Press and Button_Release, with no shared
    // base pointer used, so each class gets its own describer.
    DeclareUnlessTaken<Button_Press>("Button_Press", [](FieldTable<Button_Press>& f) {
        f.Field("Type", &Button_Press::Type).Field("IsEnable", &Button_Press::IsEnable);
    });
    DeclareUnlessTaken<Button_Release>("Button_Release", [](FieldTable<Button_Release>& f) {
        f.Field("Type", &Button_Release::Type).Field("IsEnable", &Button_Release::IsEnable);
    });
    // A notice page's table is made of two parts: the two rects whose keys carry the page's own
    // class name, and the shared button rows.
    TemplateFields::Declare<LumoraEventNewApp>("LumoraEventNewApp", [](FieldTable<LumoraEventNewApp>& f) {
        f.Field("LumoraEventNewApp_Rect", &LumoraEventNewApp::LumoraEventNewApp_Rect)
            .Field("LumoraEventNewApp_BgRect", &LumoraEventNewApp::LumoraEventNewApp_BgRect);
        // Without this call the table would lack the OkBtn, OkButton_Press and OkButton_Release
        // keys, so the bundle could not fill them.
        NoticeButtonFields(f);
    });
    TemplateFields::Declare<LumoraEventNewSlot>("LumoraEventNewSlot", [](FieldTable<LumoraEventNewSlot>& f) {
        f.Field("LumoraEventNewSlot_Rect", &LumoraEventNewSlot::LumoraEventNewSlot_Rect)
            .Field("LumoraEventNewSlot_BgRect", &LumoraEventNewSlot::LumoraEventNewSlot_BgRect);
        NoticeButtonFields(f);
    });
    // Same pattern as the other two notices, with the class name as prefix of both rect keys. A
    // new notice page follows it: declare the class, add its rects, then call NoticeButtonFields.
    TemplateFields::Declare<LumoraEventPurchasingProblems>(
        "LumoraEventPurchasingProblems", [](FieldTable<LumoraEventPurchasingProblems>& f) {
            f.Field("LumoraEventPurchasingProblems_Rect",
                    &LumoraEventPurchasingProblems::LumoraEventPurchasingProblems_Rect)
                .Field("LumoraEventPurchasingProblems_BgRect",
                       &LumoraEventPurchasingProblems::LumoraEventPurchasingProblems_BgRect);
            NoticeButtonFields(f);
        });
    // The jackpot page binds effects only and does not take the notice button rows. The four fire
    // effects are separate fields, one for each jackpot level, rather than an array.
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
    // Here the keys are lower case with underscores, and case counts in a key. This table has no
    // IsHide row, unlike those in DeclareChallengePages.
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
    DeclareChallengePages();
}

}  // namespace

// May be called before Register, for example by code that needs the page classes without the
// scene; whichever call comes first does the work.
void LumoraEventsScene::DeclarePageClasses() {
    // The comma expression runs DeclareAll and then yields true. A function-local static is
    // initialised once, even when threads race for it; should DeclareAll throw, the static stays
    // uninitialised and the next call tries again.
    static const bool declared = (DeclareAll(), true);
    (void)declared;
}

// Declares the classes before the scene is registered, so their tables exist by the time
// SceneManager can call Build.
void LumoraEventsScene::Register() {
    DeclarePageClasses();
    // Stores only the function under the scene's name; no object is created at this point.
    engine::SceneManager::Register(SceneName, &LumoraEventsScene::Build);
    // The slot is given the address of the shared instance, not a copy, so users of the interface
    // reach the same object as callers of HomeNoticePages::Shared.
    ServiceSlot<IHomeNoticePages>::Install(&HomeNoticePages::Shared());
}

// Creates the objects first and wires the controller last, because the controller's fields need
// the pointers gathered on the way.
void LumoraEventsScene::Build(engine::GameObject& root) {
    root.SetLayer(BaseSceneController::PopLayer);
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    engine::GameObject* mask = engine::GameObject::Create("BgMask", &root);
    // Stretched over its parent, the mask takes taps across the whole root area and not just
    // around a page.
    mask->AddComponent<engine::RectTransform>()->Stretch();
    auto* maskImage = mask->AddComponent<engine::Image>();
    auto* maskButton = mask->AddComponent<engine::Button>();
    // Deactivating the object switches off its image and its button together, so a mask that is
    // not shown cannot swallow taps either.
    mask->SetActive(false);
    ParticlesCoinCollect* burst = GamePlayTipsLayout::AttachCoinBurst(root, "CoinCollectEffect", CoinFlyers);

    // The fields below are filled after AddComponent has returned. Anything the component runs
    // during AddComponent itself must not count on them.
    auto* scene = root.AddComponent<LumoraEventsControllers>();
    scene->CurCanvas = canvas;
    scene->CurCanvasScaler = scaler;
    scene->CurCamera = camera;
    scene->BgMaskIma = maskImage;
    scene->CoinCollectEffect = burst;
    // The listener holds a plain pointer to the controller. The controller sits on the root and
    // the button on a child of it, so they belong to one object tree; moving the mask elsewhere
    // would need a check that the controller still exists.
    maskButton->onClick.AddListener([scene] { scene->OnMaskClose(); });
}

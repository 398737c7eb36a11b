/*
 * Creates the bar's tree of objects in code and stores the widgets in the public fields of the
 * TopBar component. Attach makes the root asleep, adds the component, fills its fields group by
 * group and wakes the root just before returning. The helpers above it each make one kind of piece
 * and either return a handle or write into the bar's fields. Button actions capture the raw bar
 * pointer, which works because the component sits on the root the buttons hang from. The challenge
 * bars come from ChallengeBarsLayout, while two services add the store entrances and the ticker to
 * the still sleeping root.
 */
#include "ui/topbar/TopBarLayout.h"

#include <functional>

#include "app/services/ServiceSlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/topbar/ITopBarStores.h"
#include "ui/topbar/ITopBarTickers.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/challenges/ChallengeBarsLayout.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

// Goes into the Type of the balance counter's NumberStep; the counters of the jackpot templates
// keep their default Type.
constexpr int kCoinDisplay = 1;
// Length of NetworkStateItemRects once built; the items are named NetworkStateItem0 to
// NetworkStateItem2.
constexpr int kSignalBars = 3;

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

// A switch of the settings panel: its button and the picture that shows its state.
engine::Image* Switch(const std::string& name, const std::string& picture, engine::GameObject* panel, float y,
                      std::function<void()> action) {
    engine::RectTransform* button = Press(name, panel, {0.0f, y}, std::move(action));
    // The picture is a child of the button, so it moves and hides with it. It gets no sprite here:
    // SettingIntial picks one from the player record.
    return Rect(picture, button->gameObject())->gameObject()->AddComponent<engine::Image>();
}

// The active flag is set before the component is added, so a system asked for as inactive never
// sits on a switched-on object.
particles::ParticleSystem* Particles(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* made = engine::GameObject::Create(name, parent);
    made->SetActive(active);
    return made->AddComponent<particles::ParticleSystem>();
}

// Builds one complete set of level widgets and returns the handles by value. The suffix keeps the
// object names of the two sets apart: "" gives "LevelBar" and "Big" gives "LevelBarBig". Attach
// puts both sets at the same position, so only one should be shown at a time; at first that is the
// small one.
TopBar::LevelGroup LevelGroupIn(engine::GameObject* bar, const std::string& suffix, engine::Vector2 position,
                                bool shown) {
    TopBar::LevelGroup group;
    engine::RectTransform* levelBar = Rect("LevelBar" + suffix, bar, position, {300.0f, 60.0f});
    engine::GameObject* root = levelBar->gameObject();
    group.LevelBar = root;
    group.LevelTex = Label("LevelTex" + suffix, root, {-120.0f, 0.0f});
    engine::RectTransform* fill = Rect("ExpIma" + suffix, root, {20.0f, 0.0f}, {220.0f, 24.0f});
    auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    // Filled lets the experience bar grow by its fill amount instead of by resizing. No starting
    // amount is set here.
    fillImage->type = engine::Image::Type::Filled;
    group.ExpIma = fillImage;
    group.ExpImaRect = fill;
    // The placeholder and both particle systems are children of the fill, so their positions are
    // measured in the fill's own space.
    engine::RectTransform* head = Rect("ExpEffectRectPlaceHolder" + suffix, fill->gameObject());
    head->gameObject()->SetActive(false);
    group.ExpEffectRectPlaceHolder = head;
    group.ExpParticleSystem = Particles("ExpParticleSystem" + suffix, fill->gameObject(), true);
    group.ExpParticleSystemHead = Particles("ExpParticleSystemHead" + suffix, fill->gameObject(), false);
    group.ExpTex = Label("ExpTex" + suffix, root, {20.0f, 0.0f});
    // The level-up panel sits 80 units below the level bar and starts hidden. Its coin icon and
    // bonus text hang from the background rect, not from the panel, so moving the background
    // carries them along.
    engine::RectTransform* panel = Rect("LevelUpBar" + suffix, root, {0.0f, -80.0f}, {300.0f, 80.0f});
    panel->gameObject()->SetActive(false);
    group.LevelUpBar = panel->gameObject();
    group.LevelUpBgRect = Rect("LevelUpBgRect" + suffix, panel->gameObject(), {}, {300.0f, 80.0f});
    group.CoinIconRect = Rect("CoinIconRect" + suffix, group.LevelUpBgRect->gameObject(), {-100.0f, 0.0f});
    group.LevelUpBonusTex = Label("LevelUpBonusTex" + suffix, group.LevelUpBgRect->gameObject(), {40.0f, 0.0f});
    // This switches the whole set. The level-up panel, the placeholder and the head particles were
    // switched off one by one, so showing the root later does not reveal them.
    root->SetActive(shown);
    return group;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 position = {}) {
    return Rect(name, parent, position)->gameObject()->AddComponent<engine::Image>();
}

// One pool display: its value texts, lock masks and bubble (the three- and four-tier bars).
engine::GameObject* PoolBar(const std::string& name, engine::GameObject* parent, int tiers,
                            std::vector<engine::Ref<engine::Text>>& values,
                            std::vector<engine::Ref<engine::GameObject>>& masks,
                            engine::Ref<engine::GameObject>& bubble, engine::Ref<engine::Text>& bubbleText,
                            const std::string& suffix) {
    // The three-tier and the four-tier bar are built at the same place and both start hidden, so
    // whoever shows one has to keep the other off.
    engine::GameObject* bar = Rect(name, parent, {0.0f, -40.0f}, {640.0f, 60.0f})->gameObject();
    for (int i = 0; i < tiers; ++i) {
        // Tiers stand 160 units apart starting at -240: three tiers land on -240, -80 and 80, and
        // a fourth on 240. The row is not centred again for a smaller count.
        const float x = -240.0f + 160.0f * static_cast<float>(i);
        // Value text and mask of a tier are appended in the same pass, so one index addresses both
        // lists. Both lists must come in empty for that index to equal the tier number.
        values.emplace_back(Label("JackpotValues" + suffix + std::to_string(i), bar, {x, 0.0f}));
        engine::GameObject* mask = Rect("Mask" + suffix + std::to_string(i), bar, {x, 0.0f})->gameObject();
        mask->SetActive(false);
        masks.emplace_back(mask);
    }
    // The bubble is written to the caller's field first because the next line needs it as the
    // parent of its text.
    bubble = Rect("InfoPanel" + suffix, bar, {0.0f, -80.0f}, {400.0f, 60.0f})->gameObject();
    bubbleText = Label("InfoText" + suffix, bubble.get());
    bubble->SetActive(false);
    bar->SetActive(false);
    return bar;
}

// A won panel template: a button whose child "Image" holds the tier title "Image" and the counter "Text".
engine::GameObject* GetItemTemplate(const std::string& name, engine::GameObject* parent) {
    // The template's own click action does nothing.
    engine::GameObject* item = Press(name, parent, {}, [] {})->gameObject();
    // Two nested objects are both called "Image", so a search by name has to go level by level to
    // tell the picture from the title inside it.
    engine::GameObject* picture = Picture("Image", item)->gameObject();
    Picture("Image", picture);
    engine::Text* counter = Label("Text", picture, {0.0f, -60.0f});
    // The counter component shares the object with the text it drives, so a copy of the template
    // brings both along.
    counter->gameObject()->AddComponent<NumberStep>()->CurText = counter;
    return item;
}

// Fills the jackpot fields of the bar. Attach calls it only when IsGamePlay() holds, so on other
// screens these fields keep their initial values and code that uses them must allow for that.
void JackpotIn(TopBar* bar, engine::GameObject* root) {
    bar->BuyBar = Rect("BuyBar", root, {-40.0f, -40.0f})->gameObject();
    engine::GameObject* single = Rect("JackpotBar", root, {60.0f, -40.0f}, {260.0f, 60.0f})->gameObject();
    bar->JackpotBar = single;
    bar->JackpotValue = Label("JackpotValue", single);
    bar->JackpotSign = Picture("JackpotSign", single, {-110.0f, 0.0f});
    bar->InfoPanel = Rect("InfoPanel", single, {0.0f, -80.0f}, {400.0f, 60.0f})->gameObject();
    bar->InfoText = Label("InfoText", bar->InfoPanel.get());
    // The bubble is switched off on its own as well as through its parent, so showing JackpotBar
    // later does not open it.
    bar->InfoPanel->SetActive(false);
    single->SetActive(false);
    // Runs the same OnBuyCoins as the CurBuyBtnRect button made in Attach, but starts hidden.
    bar->BuyBtn = Press("BuyBtn", root, {220.0f, -40.0f}, [bar] { bar->OnBuyCoins(); })->gameObject();
    bar->BuyBtn->SetActive(false);
    bar->JackportBarThree = PoolBar("JackportBarThree", root, 3, bar->JackpotValuesThree, bar->MaskThree,
                                    bar->InfoPanelThree, bar->InfoTextThree, "Three");
    bar->JackportBarFour = PoolBar("JackportBarFour", root, 4, bar->JackpotValuesFour, bar->MaskFour,
                                   bar->InfoPanelFour, bar->InfoTextFour, "Four");
    // Needs JackportBarFour, assigned just above, as its parent, and is therefore hidden together
    // with that bar. The three-tier bar has no such arrow.
    bar->ArrowFour =
        Press("ArrowFour", bar->JackportBarFour.get(), {300.0f, 0.0f}, [bar] { bar->OnTogglePanelFour(); });

    // Templates, asleep under a hidden holder.
    engine::GameObject* templates = engine::GameObject::Create("JackpotTemplates", root);
    // Only the holder is switched off. The templates below it are not switched off themselves, so
    // they are inactive through their parent alone.
    templates->SetActive(false);
    engine::GameObject* panel = Rect("JackpotPanel", templates, {}, {200.0f, 600.0f})->gameObject();
    Rect("mask", panel, {}, {200.0f, 600.0f});
    bar->JackportPanel = panel;
    engine::GameObject* item = Rect("JackpotRollItem", templates, {}, {180.0f, 180.0f})->gameObject();
    Picture("Image", item);
    bar->JackportRollItem = item;
    bar->JackportGetItem = GetItemTemplate("JackportGetItem", templates);
    bar->JackportGetItemSingle = GetItemTemplate("JackportGetItemSingle", templates);
    // The order here fixes the index in both sprite lists: 0 is Grand, 1 Major, 2 Minor and 3
    // Mini. Code that picks a sprite by tier number depends on it.
    static const char* const kTiers[] = {"Grand", "Major", "Minor", "Mini"};
    for (const char* tier : kTiers) {
        bar->JackportRollSprites.push_back(
            engine::Sprite::Placeholder(std::string("JackpotRoll_") + tier, 180.0f, 180.0f));
        bar->JackportGetSprites.push_back(
            engine::Sprite::Placeholder(std::string("JackpotGet_") + tier, 400.0f, 120.0f));
    }
    bar->EnableJackpotSprite = engine::Sprite::Placeholder("JackpotSign_Enable", 40.0f, 40.0f);
    bar->DisableJackpotSprite = engine::Sprite::Placeholder("JackpotSign_Disable", 40.0f, 40.0f);
    // The root carries several audio sources, LevelUpAu among them, so a lookup by component type
    // could not tell them apart; the fields are what identifies them.
    bar->ReelAudio = root->AddComponent<audio::AudioSource>();
    bar->ReelStopAudio = root->AddComponent<audio::AudioSource>();
    bar->GetJackpotAudio = root->AddComponent<audio::AudioSource>();
}

}  // namespace

TopBar* TopBarLayout::Attach(engine::GameObject& screenRoot, const std::string& type) {
    engine::GameObject* root = engine::GameObject::Create("TopBar", &screenRoot);
    // Asleep while it is built: the bar wakes once its widgets are in place.
    root->SetActive(false);
    auto* self = root->AddComponent<engine::RectTransform>();
    self->sizeDelta = {1280.0f, 100.0f};
    auto* bar = root->AddComponent<TopBar>();
    // The type goes in before IsGamePlay() is asked further down and before the root wakes.
    bar->Type = type;
    bar->SelfRect = self;

    // BtnProfile and BtnHome share one spot, and both are built whatever the type is. Neither is
    // hidden here.
    bar->BtnProfile = Press("BtnProfile", root, {-580.0f, -40.0f}, [bar] { bar->OnProfile(); })->gameObject();
    bar->BtnHome = Press("BtnHome", root, {-580.0f, -40.0f}, [bar] { bar->OnToHome(); })->gameObject();

    // The position is read from the component's own field, so the layout and the bar work from the
    // same value.
    engine::RectTransform* network = Rect("NetworkStateRect", root, bar->NetworkStateRectPos);
    for (int i = 0; i < kSignalBars; ++i)
        bar->NetworkStateItemRects.push_back(
            Rect("NetworkStateItem" + std::to_string(i), network->gameObject())->gameObject());
    network->gameObject()->SetActive(false);
    bar->NetworkStateRect = network;

    engine::RectTransform* coin = Rect("CoinIma", root, {-300.0f, -40.0f}, {60.0f, 60.0f});
    coin->gameObject()->AddComponent<engine::Image>();
    bar->CoinIma = coin;
    engine::Text* coinText = Label("CoinTex", root, {-180.0f, -40.0f});
    auto* counter = coinText->gameObject()->AddComponent<NumberStep>();
    counter->Type = kCoinDisplay;
    counter->CurText = coinText;
    // Nothing is reported before the first balance arrives.
    counter->ischeckTared = false;
    bar->CoinNumberStep = counter;
    // The added-amount text sits 18 units below the balance text (-58 against -40) and starts
    // hidden.
    engine::Text* plus = Label("CoinAddTex", root, {-180.0f, -58.0f});
    plus->gameObject()->SetActive(false);
    bar->CoinAddTex = plus;
    // Same object as CoinAddTex: one handle is for the wording, the other for moving it.
    bar->CoinAddTexRect = plus->gameObject()->GetComponent<engine::RectTransform>();
    bar->CoinParticleSystem = Particles("CoinParticleSystem", root, false);

    engine::RectTransform* buy = Press("CurBuyBtnRect", root, {-40.0f, -40.0f}, [bar] { bar->OnBuyCoins(); });
    bar->CurBuyBtnRect = buy->gameObject();
    engine::RectTransform* glint = Rect("CurBuyEffect", buy->gameObject());
    glint->gameObject()->SetActive(false);
    bar->CurBuyEffect = glint->gameObject();

    bar->Small = LevelGroupIn(root, "", {240.0f, -40.0f}, true);
    bar->Big = LevelGroupIn(root, "Big", {240.0f, -40.0f}, false);
    bar->LevelUpAu = root->AddComponent<audio::AudioSource>();
    // The developer test input stays hidden unless a developer shows it.
    bar->TestInputField = Label("TestInputField", root, {0.0f, -120.0f})->gameObject();
    bar->TestInputField->SetActive(false);

    // Kept as a RectTransform, unlike the profile and home buttons, because SettingIntial moves it
    // on the portrait type.
    bar->BtnSetting = Press("BtnSetting", root, {580.0f, -40.0f}, [bar] { bar->OnSetting(); });
    engine::RectTransform* panel = Rect("SettingRect", root, {560.0f, -80.0f}, {300.0f, 500.0f});
    engine::GameObject* settings = panel->gameObject();
    bar->SettingRect = panel;
    bar->SettingOpenAu = settings->AddComponent<audio::AudioSource>();
    bar->SettingCloseAu = settings->AddComponent<audio::AudioSource>();
    bar->OnSpr = engine::Sprite::Placeholder("Setting_On", 80.0f, 40.0f);
    bar->OffSpr = engine::Sprite::Placeholder("Setting_Off", 80.0f, 40.0f);
    // Rows of the panel step down by 60 units: the switches at 200, 140, 80 and 20, then the plain
    // links from -40 to -220. A new row has to keep that step or the ones below it must shift.
    bar->MusicOffOnIma = Switch("MusicBtn", "MusicOffOnIma", settings, 200.0f, [bar] { bar->OnMusic(); });
    bar->SoundOffOnIma = Switch("SoundBtn", "SoundOffOnIma", settings, 140.0f, [bar] { bar->OnSound(); });
    bar->NoNotificationOffOnIma =
        Switch("NoNotificationBtn", "NoNotificationOffOnIma", settings, 80.0f, [bar] { bar->OnNoNotification(); });
    bar->NoBroadcastMessageOffOnIma =
        Switch("NoBroadcastMessageBtn", "NoBroadcastMessageOffOnIma", settings, 20.0f, [bar] { bar->OnNoBroadcast(); });
    // The handles of these buttons are dropped, since they have no state picture to change later.
    Press("RateBtn", settings, {0.0f, -40.0f}, [bar] { bar->OnRate(); });
    Press("SupportBtn", settings, {0.0f, -100.0f}, [bar] { bar->OnSupport(); });
    Press("MoreGameBtn", settings, {0.0f, -160.0f}, [bar] { bar->OnFacebookPage(); });
    Press("PrivacyBtn", settings, {0.0f, -220.0f}, [bar] { bar->OnPrivacy(); });
    Press("SettingCloseBtn", settings, {130.0f, 230.0f}, [bar] { bar->OnSettingClose(); });
    bar->UIDValueTex = Label("UIDValueTex", settings, {0.0f, -280.0f});
    bar->VersionValueTex = Label("VersionValueTex", settings, {0.0f, -320.0f});
    // The panel stays off until SettingOpen activates it.
    settings->SetActive(false);

    if (bar->IsGamePlay()) JackpotIn(bar, root);
    ChallengeBarsLayout::Build(*bar, *root);
    // The store's entrances ride on the bar.
    ServiceSlot<ITopBarStores>::Get().AttachEntrances(*root);
    // The broadcast ticker of the screen.
    ServiceSlot<ITopBarTickers>::Get().AttachTicker(*bar, *root);

    root->SetActive(true);
    return bar;
}

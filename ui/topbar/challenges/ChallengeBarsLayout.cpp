/*
 * Builds the widgets of four challenge bars under the top bar's root and gives TopBar ownership of
 * the controllers that drive them. The four builders share one pattern: create the controller,
 * bind its button to the controller's raw pointer, fill its widget fields, switch the bar's object
 * off and move the controller into its TopBar field. Build runs them in a fixed order after making
 * the event container. No bar is shown from here, so each stays hidden until other code activates
 * it.
 */
#include "ui/topbar/challenges/ChallengeBarsLayout.h"

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/challenges/LuckyEggsChallengeBar.h"
#include "ui/topbar/challenges/LumoraChallengeBar.h"
#include "ui/topbar/challenges/SpinCollectChallengeBar.h"
#include "ui/topbar/challenges/WinnerChallengeBar.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

// Number of on/off icon pairs for the egg bar. It must be at least 1, because Eggs takes the front
// of both lists.
constexpr int kEggs = 5;
// Shared by the event container and the winner, diamond and egg bars, which therefore start on top
// of one another. The power bar takes its position from its controller instead.
const engine::Vector2 kSlot{-40.0f, -100.0f};

engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 position = {},
                       engine::Vector2 size = {60.0f, 40.0f}) {
    return Rect(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
}

// A progress picture that is drawn by fill amount and starts empty.
engine::Image* Fill(const std::string& name, engine::GameObject* parent, engine::Vector2 position) {
    engine::Image* fill = Picture(name, parent, position, {160.0f, 20.0f});
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0.0f);
    return fill;
}

particles::ParticleSystem* Particles(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* made = engine::GameObject::Create(name, parent);
    made->SetActive(active);
    return made->AddComponent<particles::ParticleSystem>();
}

std::shared_ptr<engine::Sprite> Art(const std::string& name) { return engine::Sprite::Placeholder(name, 60.0f, 40.0f); }

// Returns its argument so that hiding can wrap the call that creates the widget. The rect must not
// be null.
engine::RectTransform* Hidden(engine::RectTransform* rect) {
    rect->gameObject()->SetActive(false);
    return rect;
}

// The "+1" text and the minimum-bet tip of a timed bar.
void PlusAndTip(TimedChallengeBar& timed, engine::GameObject* root, const std::string& prefix) {
    // Works on the common TimedChallengeBar base, so the diamond and egg bars share it. The prefix
    // goes into the object names: "Egg" gives "EggAddTex", "EggBarTipRect" and "EggBarTipTex".
    engine::Text* plus = Label(prefix + "AddTex", root, {0.0f, -50.0f});
    timed.AddTex = plus;
    timed.AddTexRect = Hidden(plus->gameObject()->GetComponent<engine::RectTransform>());
    engine::RectTransform* tip = Hidden(Rect(prefix + "BarTipRect", root, {0.0f, -20.0f}, {260.0f, 60.0f}));
    timed.TipRect = tip;
    // Child of the tip rect, so showing or hiding the tip takes its text along.
    timed.TipTex = Label(prefix + "BarTipTex", tip->gameObject());
}

void Winner(TopBar& bar, engine::GameObject* root) {
    auto winner = std::make_unique<WinnerChallengeBar>(bar);
    // The button needs a pointer that outlives the local unique_ptr. Moving the unique_ptr at the
    // end does not move the controller itself, so this address stays valid for as long as
    // bar.WinnerBar owns it. The other three builders rely on the same rule.
    WinnerChallengeBar* self = winner.get();
    engine::GameObject* token = Press("TokenBar", root, kSlot, [self] { self->OnEventPanelOpen(); })->gameObject();
    winner->TokenBar = token;
    engine::Image* fill = Fill("TokenIma", token, {20.0f, 0.0f});
    winner->TokenIma = fill;
    winner->TokenImaRect = fill->gameObject()->GetComponent<engine::RectTransform>();
    // The placeholder and the particles hang from the fill, so they are placed in its space, not
    // in that of the whole bar.
    winner->TokenEffectRectPlaceHolder = Hidden(Rect("TokenEffectRectPlaceHolder", fill->gameObject()));
    winner->TokenParticleSystem = Particles("TokenParticleSystem", fill->gameObject(), true);
    winner->TokenParticleSystemHead = Particles("TokenParticleSystemHead", fill->gameObject(), false);
    winner->TokenIcoRrans = Rect("TokenIcoRrans", token, {-90.0f, 0.0f}, {40.0f, 40.0f});
    winner->TokenTex = Label("TokenTex", token, {20.0f, -25.5f});
    winner->TokenLeftTimeTex = Label("TokenLeftTimeTex", token, {20.0f, 8.5f});
    // The detail panel is a child of the bar but has its own flag off, so showing the bar does not
    // open it, while hiding the bar hides an open panel too.
    engine::RectTransform* panel = Hidden(Rect("TokenRect", token, {100.0f, 460.0f}, {300.0f, 160.0f}));
    winner->TokenRect = panel;
    winner->TokenNextTex = Label("TokenNextTex", panel->gameObject(), {0.0f, 40.0f});
    winner->TokenCollectedTex = Label("TokenCollectedTex", panel->gameObject(), {0.0f, 0.0f});
    winner->TokenCurStepTex = Label("TokenCurStepTex", panel->gameObject(), {0.0f, -40.0f});
    winner->PanelAu = panel->gameObject()->AddComponent<audio::AudioSource>();
    token->SetActive(false);
    // Has to be the last use of the local pointer, which is null after the move.
    bar.WinnerBar = std::move(winner);
}

void Diamond(TopBar& bar, engine::GameObject* root) {
    auto diamond = std::make_unique<SpinCollectChallengeBar>(bar);
    SpinCollectChallengeBar* self = diamond.get();
    engine::RectTransform* rect = Press("DiamondBarRect", root, kSlot, [self] { self->OnBarClick(); });
    diamond->BarRect = rect;
    // The background is the button's own Image, so this relies on Press having put one on that
    // object.
    diamond->DiamondBtnIma = rect->gameObject()->GetComponent<engine::Image>();
    engine::Image* icon = Picture("DiamondIconIma", rect->gameObject(), {-60.0f, 0.0f}, {40.0f, 40.0f});
    diamond->DiamondIconIma = icon;
    diamond->IconRect = icon->gameObject()->GetComponent<engine::RectTransform>();
    diamond->DiamondTex = Label("DiamondTex", rect->gameObject(), {20.0f, 0.0f});
    PlusAndTip(*diamond, rect->gameObject(), "Diamond");
    // On and off art for the background and the icon; all four are only stored here, and none is
    // assigned to a picture.
    diamond->DiamondBtnOnSpr = Art("DiamondBtn_On");
    diamond->DiamondBtnOffSpr = Art("DiamondBtn_Off");
    diamond->DiamondIconOnSpr = Art("DiamondIcon_On");
    diamond->DiamondIconOffSpr = Art("DiamondIcon_Off");
    rect->gameObject()->SetActive(false);
    bar.DiamondBar = std::move(diamond);
}

void Eggs(TopBar& bar, engine::GameObject* root) {
    auto eggs = std::make_unique<LuckyEggsChallengeBar>(bar);
    LuckyEggsChallengeBar* self = eggs.get();
    engine::RectTransform* rect = Press("EggBarRect", root, kSlot, [self] { self->OnBarClick(); });
    engine::GameObject* egg = rect->gameObject();
    eggs->BarRect = rect;
    // Background, fill and front are created in this order with the same place and size, so they
    // overlap exactly. A change to one size has to be made to all three.
    eggs->EggEnergyProcessBgIma = Picture("EggEnergyProcessBgIma", egg, {20.0f, 0.0f}, {160.0f, 20.0f});
    engine::Image* fill = Fill("EggEnergyProcessIma", egg, {20.0f, 0.0f});
    eggs->EggEnergyProcessIma = fill;
    eggs->EggEnergyProcessRect = fill->gameObject()->GetComponent<engine::RectTransform>();
    eggs->EggProcessFrontIma = Picture("EggProcessFrontIma", egg, {20.0f, 0.0f}, {160.0f, 20.0f});
    eggs->EggEnergyEffectRectPlaceHolder = Hidden(Rect("EggEnergyEffectRectPlaceHolder", fill->gameObject()));
    eggs->EggEnergyParticleSystem = Particles("EggEnergyParticleSystem", fill->gameObject(), true);
    eggs->EggEnergyParticleSystemHead = Particles("EggEnergyParticleSystemHead", fill->gameObject(), false);
    eggs->EggEnergyTex = Label("EggEnergyTex", egg, {20.0f, 0.0f});
    engine::Image* icon = Picture("EggIconIma", egg, {-80.0f, 0.0f}, {40.0f, 50.0f});
    eggs->EggIconIma = icon;
    eggs->IconRect = icon->gameObject()->GetComponent<engine::RectTransform>();
    PlusAndTip(*eggs, egg, "Egg");
    eggs->EggEnergyProcessBgOnSpr = Art("EggProcessBg_On");
    eggs->EggEnergyProcessBgOffSpr = Art("EggProcessBg_Off");
    eggs->EggEnergyProcessOnSpr = Art("EggProcess_On");
    eggs->EggEnergyProcessOffSpr = Art("EggProcess_Off");
    for (int i = 0; i < kEggs; ++i) {
        // Both lists grow in step, so index i gives the on and the off picture of the same egg.
        eggs->EggIconOnSprs.push_back(Art("EggIcon_On_" + std::to_string(i)));
        eggs->EggIconOffSprs.push_back(Art("EggIcon_Off_" + std::to_string(i)));
    }
    // Egg 0 is the starting choice. This must follow the loop, since front() on an empty vector is
    // undefined.
    eggs->EggIconOnSpr = eggs->EggIconOnSprs.front();
    eggs->EggIconOffSpr = eggs->EggIconOffSprs.front();
    egg->SetActive(false);
    bar.EggBar = std::move(eggs);
}

void Power(TopBar& bar, engine::GameObject* root) {
    auto power = std::make_unique<LumoraChallengeBar>(bar);
    LumoraChallengeBar* self = power.get();
    // The position comes from the controller, which is why it has to exist before its button. A
    // tap on the bar passes false.
    engine::RectTransform* rect =
        Press("LPowerBarRect", root, power->LPowerBarRectPos, [self] { self->OnLPowerBarClick(false); });
    engine::GameObject* card = rect->gameObject();
    power->BarRect = rect;
    power->LPowerProcessBgIma = Picture("LPowerProcessBgIma", card, {}, {160.0f, 20.0f});
    engine::Image* fill = Fill("LPowerProcessIma", card, {});
    power->LPowerProcessIma = fill;
    power->LPowerProcessRect = fill->gameObject()->GetComponent<engine::RectTransform>();
    power->LPowerFrontIma = Picture("LPowerFrontIma", card, {}, {160.0f, 20.0f});
    power->LPowerFrontLeftCountIma = Picture("LPowerFrontLeftCountIma", card, {90.0f, 0.0f}, {30.0f, 30.0f});
    power->LPowerLeftCountTex = Label("LPowerLeftCountTex", card, {90.0f, 0.0f});
    power->LPowerLeftTimeTex = Label("LPowerLeftTimeTex", card, {0.0f, -25.0f});
    // The spin hint belongs to the card and disappears with it.
    engine::RectTransform* spinHint = Hidden(Rect("LPowerBarTipSpinRect", card, {0.0f, -60.0f}, {220.0f, 50.0f}));
    power->LPowerBarTipSpinRect = spinHint;
    power->LPowerBarTipSpinIma = spinHint->gameObject()->AddComponent<engine::Image>();
    // The bet hint hangs from the root, not from the card, so its position is measured from the
    // root and switching the card off does not hide it. It needs its own flag for that.
    engine::RectTransform* betHint = Hidden(Rect("LPowerBarTipBetRect", root, {0.0f, -400.0f}, {220.0f, 50.0f}));
    power->LPowerBarTipBetRect = betHint;
    power->LPowerBarTipBetIma = betHint->gameObject()->AddComponent<engine::Image>();
    power->LPowerProcessBgOnSpr = Art("LPowerProcessBg_On");
    power->LPowerProcessBgOffSpr = Art("LPowerProcessBg_Off");
    power->LPowerProcessOnSpr = Art("LPowerProcess_On");
    power->LPowerProcessOffSpr = Art("LPowerProcess_Off");
    power->LPowerFrontOnSpr = Art("LPowerFront_On");
    power->LPowerFrontOffSpr = Art("LPowerFront_Off");
    card->SetActive(false);
    bar.LPowerBar = std::move(power);
}

}  // namespace

// Meant to run once per bar: a second call would replace the four controllers while the buttons of
// the first still hold pointers to the old ones.
void ChallengeBarsLayout::Build(TopBar& bar, engine::GameObject& root) {
    // A zero-sized rect that only marks a position here; the four bars below are made children of
    // the root, not of this container.
    bar.EventBarContainer = Rect("EventBarContainer", &root, kSlot, {0.0f, 0.0f});
    Winner(bar, &root);
    Diamond(bar, &root);
    Eggs(bar, &root);
    Power(bar, &root);
}

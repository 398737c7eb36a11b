/*
 * Builds the object trees of the scene's tips, pop-ups and coin flights and stores their widgets
 * in the fields of the component that drives each one. An Attach method makes an inactive root
 * under the given parent, adds the component, fills its fields, binds any buttons and returns the
 * component. The two strips and the big-win pop-up are activated as the last step, while the
 * free-spin and jackpot pop-ups and the coin bursts are returned with their root still inactive.
 */
#include "slots/scene/GamePlayTipsLayout.h"

#include <initializer_list>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "slots/scene/GamePlayCoinFlights.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "slots/scene/tips/TopTip.h"

namespace {

// Everything built here goes through this helper, so callers can ask a made object for its
// RectTransform without a null check.
engine::GameObject* Ui(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* made = engine::GameObject::Create(name, parent);
    made->AddComponent<engine::RectTransform>();
    return made;
}

// Returns the Text component rather than its object; a caller that needs the object, for example
// to add a counter beside the text, goes through gameObject(). Without `text` the label starts
// empty.
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text = {}) {
    auto* label = Ui(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent) {
    return Ui(name, parent)->AddComponent<engine::Image>();
}

// An inactive root for a part: its component wakes when the root is activated, after its widgets are set.
engine::GameObject* PartRoot(const std::string& name, engine::GameObject& parent) {
    engine::GameObject* root = Ui(name, &parent);
    root->SetActive(false);
    return root;
}

// A panel waiting below its strip, showing `text`.
engine::GameObject* TextPanel(const std::string& name, engine::GameObject* strip, const std::string& text) {
    engine::GameObject* panel = Ui(name, strip);
    Label("Tex", panel, text);
    return panel;
}

// Panel `n` (1 or 2) of the win line tip: count, three icons, label and amount.
struct WinPanel {
    // Plain pointers into the object tree, used only to carry the widgets from MakeWinPanel to
    // Bind while the strip is being built; the struct owns nothing.
    engine::GameObject* tip;
    engine::RectTransform* container;
    engine::Text* count;
    engine::Image* icons[3];
    engine::Text* label;
    engine::Text* amount;
};

// `n` goes into the object names alone; both panels have the same structure. For n = 2 the icons
// are SymbolIconIco2, SymbolIconIco2_2 and SymbolIconIco2_3, so the first icon has no index of its
// own.
WinPanel MakeWinPanel(engine::GameObject* strip, int n) {
    const std::string suffix = std::to_string(n);
    WinPanel panel{};
    panel.tip = Ui("Tip" + suffix, strip);
    panel.container = Ui("Container" + suffix, panel.tip)->GetComponent<engine::RectTransform>();
    engine::GameObject* row = panel.container->gameObject();
    panel.count = Label("SymbolCountTex" + suffix, row);
    panel.icons[0] = Picture("SymbolIconIco" + suffix, row);
    panel.icons[1] = Picture("SymbolIconIco" + suffix + "_2", row);
    panel.icons[2] = Picture("SymbolIconIco" + suffix + "_3", row);
    panel.label = Label("WinTex" + suffix, row, LineRewardTip::WinsLabel);
    panel.amount = Label("WinAmountTex" + suffix, row);
    return panel;
}

// Hands a win panel's widgets to the strip's fields of that panel.
void Bind(const WinPanel& panel, engine::Ref<engine::RectTransform>& container, engine::Ref<engine::Text>& count,
          std::initializer_list<engine::Ref<engine::Image>*> icons, engine::Ref<engine::Text>& label,
          engine::Ref<engine::Text>& amount) {
    // The fields come in by reference because each panel has its own set of numbered fields in
    // LineRewardTip; the caller picks the set that matches the panel.
    container = panel.container;
    count = panel.count;
    // Icons are matched by position: the first listed field gets icons[0], the third icons[2]. The
    // list may hold at most three entries, since nothing else stops the index at the end of the
    // array.
    int i = 0;
    for (engine::Ref<engine::Image>* icon : icons) *icon = panel.icons[i++];
    label = panel.label;
    amount = panel.amount;
}

// The tier art: three placeholders named "<what>_1" .. "<what>_3".
std::vector<std::shared_ptr<engine::Sprite>> TierSprites(const std::string& what, float width, float height) {
    // The list counts from 0 and the names from 1, so sprites[0] is "<what>_1" and sprites[2] is
    // "<what>_3". All three share one size.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int tier = 1; tier <= 3; ++tier)
        sprites.push_back(engine::Sprite::Placeholder(what + "_" + std::to_string(tier), width, height));
    return sprites;
}

// A hidden tier effect with its particle system, playing on the pop-up's own steps.
particles::ParticleSystem* TierEffect(const std::string& name, engine::GameObject* parent,
                                      engine::Ref<engine::GameObject>& effect) {
    // Gives two results: the object goes into `effect`, so that the pop-up can switch it on and
    // off, and its particle system is returned for the matching Par field. Pass the name, effect
    // and Par field of the same tier and form together.
    engine::GameObject* object = Ui(name, parent);
    auto* system = object->AddComponent<particles::ParticleSystem>();
    system->useUnscaledTime = true;
    object->SetActive(false);
    effect = object;
    return system;
}

}  // namespace

// Builds the strip with a good-luck panel, two equal win panels and a game-over panel, all under
// one root.
LineRewardTip* GamePlayTipsLayout::AttachLineRewardTip(engine::GameObject& parent) {
    engine::GameObject* root = PartRoot("LineRewardTip", parent);
    // The offset is relative to the parent's layout; AttachTopTip uses the same distance with the
    // opposite sign.
    root->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 110.0f};
    auto* tip = root->AddComponent<LineRewardTip>();
    tip->TipGoodLuck = TextPanel("TipGoodLuck", root, "GOOD LUCK!");
    tip->ContainerGoodLuck = tip->TipGoodLuck->GetComponent<engine::RectTransform>();
    const WinPanel one = MakeWinPanel(root, 1);
    const WinPanel two = MakeWinPanel(root, 2);
    // The order matters: Tips[0] is the panel behind the fields ending in 1, Tips[1] the one
    // behind those ending in 2. Swapping them would pair a panel with the other one's texts and
    // icons.
    tip->Tips = {one.tip, two.tip};
    Bind(one, tip->Container1, tip->SymbolCountTex1,
         {&tip->SymbolIconIco1, &tip->SymbolIconIco1_2, &tip->SymbolIconIco1_3}, tip->WinTex1, tip->WinAmountTex1);
    Bind(two, tip->Container2, tip->SymbolCountTex2,
         {&tip->SymbolIconIco2, &tip->SymbolIconIco2_2, &tip->SymbolIconIco2_3}, tip->WinTex2, tip->WinAmountTex2);
    tip->TipGameOver = Ui("TipGameOver", root);
    tip->ContainerGameOver = Ui("ContainerGameOver", tip->TipGameOver);
    tip->GameOverTex = Label("GameOverTex", tip->ContainerGameOver, "BETTER LUCK NEXT SPIN!");
    // Only the inner container is hidden; TipGameOver itself stays active, so showing the message
    // means activating ContainerGameOver.
    tip->ContainerGameOver->SetActive(false);
    // Activation comes last so that LineRewardTip wakes with its panels and texts already in
    // place. A widget added to this method belongs above this line.
    root->SetActive(true);
    return tip;
}

// Builds one win panel, whose text starts empty and has three stock phrases to draw on, and three
// feature panels with fixed texts. As with the line tip, the root is activated only after the
// lists are filled.
TopTip* GamePlayTipsLayout::AttachTopTip(engine::GameObject& parent) {
    engine::GameObject* root = PartRoot("TopTip", parent);
    root->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -110.0f};
    auto* tip = root->AddComponent<TopTip>();
    tip->WinTip = Ui("WinTip", root);
    tip->WinTipTex = Label("WinTipTex", tip->WinTip);
    tip->WinTipStringList = {"NICE WIN!", "GREAT SPIN!", "WELL DONE!"};
    tip->FeatureTips = {TextPanel("FeatureTip1", root, "LINE UP SYMBOLS FROM LEFT TO RIGHT TO WIN"),
                        TextPanel("FeatureTip2", root, "RAISE THE BET FOR BIGGER WINS"),
                        TextPanel("FeatureTip3", root, "TURBO MAKES THE REELS STOP SOONER")};
    root->SetActive(true);
    return tip;
}

// Builds the pop-up as root, BigWinRect and BigWinContainerRect, one inside the other, with the
// title, amount, collect button, effects and share icon in the container. The component sits on
// the root, outside the part that is hidden.
TipBigWin* GamePlayTipsLayout::AttachTipBigWin(engine::GameObject& parent) {
    engine::GameObject* root = PartRoot("TipBigWin", parent);
    auto* tip = root->AddComponent<TipBigWin>();
    engine::GameObject* bigWin = Ui("BigWinRect", root);
    tip->BigWinRect = bigWin->GetComponent<engine::RectTransform>();
    engine::GameObject* container = Ui("BigWinContainerRect", bigWin);
    tip->BigWinContainerRect = container->GetComponent<engine::RectTransform>();
    tip->BigWinTittleSprs = TierSprites("BigWinTittle", 600.0f, 160.0f);
    tip->BigWinTittleIma = Picture("BigWinTittleIma", container);
    engine::GameObject* amount = Ui("BigWinAmountRect", container);
    tip->BigWinAmountRect = amount->GetComponent<engine::RectTransform>();
    tip->BigWinAmountContainerSprs = TierSprites("BigWinAmountContainer", 520.0f, 110.0f);
    tip->BigWinAmountContainerIma = Picture("BigWinAmountContainerIma", amount);
    engine::Text* amountText = Label("BigWinNumberTex", amount, "0");
    // The counter is put on the text's own object and is given that text as CurText, so the number
    // and its label are shown and hidden together.
    tip->BigWinNumberStep = amountText->gameObject()->AddComponent<NumberStepBigWin>();
    tip->BigWinNumberStep->CurText = amountText;
    engine::GameObject* collect = Ui("BigWinCollectBtn", container);
    collect->AddComponent<engine::Image>();
    Label("Tex", collect, "COLLECT");
    tip->BigWinCollectBtn = collect->AddComponent<engine::Button>();
    // Passing true marks the close as the player's own. The captured `tip` is a plain pointer; the
    // button lies under the root that carries the tip.
    tip->BigWinCollectBtn->onClick.AddListener([tip] { tip->OnWinBigEffectEnd(true); });
    // Nine effects follow: tiers 1 to 3, each in a plain, a _V and an _Android form. All start
    // hidden in the same container, so the pop-up must activate the one it wants before it can be
    // seen.
    tip->BigWin_1_Par = TierEffect("BigWin_1_Effect", container, tip->BigWin_1_Effect);
    tip->BigWin_2_Par = TierEffect("BigWin_2_Effect", container, tip->BigWin_2_Effect);
    tip->BigWin_3_Par = TierEffect("BigWin_3_Effect", container, tip->BigWin_3_Effect);
    tip->BigWin_1_Par_V = TierEffect("BigWin_1_Effect_V", container, tip->BigWin_1_Effect_V);
    tip->BigWin_2_Par_V = TierEffect("BigWin_2_Effect_V", container, tip->BigWin_2_Effect_V);
    tip->BigWin_3_Par_V = TierEffect("BigWin_3_Effect_V", container, tip->BigWin_3_Effect_V);
    tip->BigWin_1_Par_Android = TierEffect("BigWin_1_Effect_Android", container, tip->BigWin_1_Effect_Android);
    tip->BigWin_2_Par_Android = TierEffect("BigWin_2_Effect_Android", container, tip->BigWin_2_Effect_Android);
    tip->BigWin_3_Par_Android = TierEffect("BigWin_3_Effect_Android", container, tip->BigWin_3_Effect_Android);
    // Both sound sources sit outside BigWinRect, the start sound on the root and the end sound on
    // a child of it, so hiding BigWinRect does not deactivate the objects that play them.
    tip->BigWinStartAs = root->AddComponent<audio::AudioSource>();
    tip->BigWinEndAs = Ui("BigWinEndAs", root)->AddComponent<audio::AudioSource>();
    engine::GameObject* share = Ui("FacebookShareRect", container);
    tip->FacebookShareRect = share->GetComponent<engine::RectTransform>();
    engine::GameObject* shareBg = Ui("FacebookShareIconBg", share);
    tip->FacebookShareIconBg = shareBg->GetComponent<engine::RectTransform>();
    tip->FacebookShareIcon = Ui("FacebookShareIcon", shareBg)->GetComponent<engine::RectTransform>();
    // The click is bound to the icon's background, not to the whole FacebookShareRect around it.
    shareBg->AddComponent<engine::Button>()->onClick.AddListener([tip] { tip->FacebookShareCheck(); });
    // Hide the content before waking the root: the component then wakes at once with nothing of
    // the pop-up on view, and showing it later is a matter of activating BigWinRect.
    bigWin->SetActive(false);
    root->SetActive(true);
    return tip;
}

namespace {

// A button with a label under `parent`, calling `onClick`.
template <class F>
engine::Button* LabelledButton(const std::string& name, engine::GameObject* parent, const std::string& text,
                               F onClick) {
    // The handler is a template parameter, so a lambda can be passed as it is. Callers that never
    // touch the button again may ignore the returned pointer; the listener is already attached.
    engine::GameObject* object = Ui(name, parent);
    object->AddComponent<engine::Image>();
    Label("Tex", object, text);
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddListener(onClick);
    return button;
}

}  // namespace

// Leaves the root inactive, unlike the big-win pop-up, so the component has not woken when it is
// returned and whoever shows the pop-up activates its object. The count shows "0" until it is set.
TipFreeSpinStartStart* GamePlayTipsLayout::AttachTipFreeSpinStart(engine::GameObject& parent) {
    engine::GameObject* root = PartRoot("TipFreeSpinStartStart", parent);
    auto* tip = root->AddComponent<TipFreeSpinStartStart>();
    engine::GameObject* bg = Ui("bgRect", root);
    bg->AddComponent<engine::Image>();
    tip->bgRect = bg->GetComponent<engine::RectTransform>();
    Label("TittleTex", bg, "FREE SPINS");
    tip->CountText = Label("CountText", bg, "0");
    tip->OkBtn = LabelledButton("OkBtn", bg, "START", [tip] { tip->OnOk(); });
    return tip;
}

TipFreeSpinEndStart* GamePlayTipsLayout::AttachTipFreeSpinEnd(engine::GameObject& parent) {
    engine::GameObject* root = PartRoot("TipFreeSpinEndStart", parent);
    auto* tip = root->AddComponent<TipFreeSpinEndStart>();
    tip->bg = Picture("bg", root);
    // This pop-up keeps its background as an Image, not a RectTransform, so the object is fetched
    // back from it to serve as parent for the texts and the button.
    engine::GameObject* bg = tip->bg->gameObject();
    Label("TittleTex", bg, "YOU WON");
    tip->WinAmountText = Label("WinAmountText", bg, "0");
    tip->CountText = Label("CountText", bg, "0");
    LabelledButton("CollectBtn", bg, "COLLECT", [tip] { tip->OnBackToGame(); });
    return tip;
}

TipJackpotGot* GamePlayTipsLayout::AttachTipJackpotGot(engine::GameObject& parent) {
    engine::GameObject* root = PartRoot("TipJackpotGot", parent);
    auto* tip = root->AddComponent<TipJackpotGot>();
    // The container is the parent passed in, not the pop-up's own root, so that object has to stay
    // alive as long as the pop-up uses it.
    tip->TipContainer = &parent;
    engine::GameObject* bg = Ui("Bg", root);
    bg->AddComponent<engine::Image>();
    tip->Bg = bg->GetComponent<engine::RectTransform>();
    // The order fixes the index of each tier's picture: 0 is "JackpotGrand", 1 "JackpotMajor", 2
    // "JackpotMinor" and 3 "JackpotMini". Code that picks a sprite by index depends on it.
    for (const char* tier : {"Grand", "Major", "Minor", "Mini"})
        tip->JackpotTypeSprites.push_back(engine::Sprite::Placeholder(std::string("Jackpot") + tier, 420.0f, 120.0f));
    tip->JackpotTypeImage = Picture("JackpotTypeImage", bg);
    engine::Text* amount = Label("JackpotValue", bg, "0");
    tip->JackpotValue = amount->gameObject()->AddComponent<NumberStep>();
    tip->JackpotValue->CurText = amount;
    LabelledButton("CollectBtn", bg, "COLLECT", [tip] { tip->OnClose(); });
    return tip;
}

// Builds five path points and then the flyers, and returns the burst with its root inactive. A
// `flyers` of 0 gives a burst with its path but an empty ParticleChipList.
ParticlesCoinCollect* GamePlayTipsLayout::AttachCoinBurst(engine::GameObject& parent, const char* name, int flyers) {
    engine::GameObject* root = PartRoot(name, parent);
    auto* burst = root->AddComponent<ParticlesCoinCollect>();
    // The path's middle points: up and across from the reward, then a swing in to the counter.
    const engine::Vector3 points[] = {{0.0f, 0.0f, 0.0f},
                                      {-120.0f, 160.0f, 0.0f},
                                      {-60.0f, 200.0f, 0.0f},
                                      {-200.0f, 300.0f, 0.0f},
                                      {-400.0f, 330.0f, 0.0f}};
    // Lets the loop fill the five separate fields by index. This array, `points` and the loop
    // bound of 5 must be changed together.
    engine::Ref<engine::GameObject>* holders[] = {&burst->PlaceHolder0, &burst->PlaceHolder1, &burst->PlaceHolder2,
                                                  &burst->PlaceHolder3, &burst->PlaceHolder4};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* holder = Ui("PlaceHolder" + std::to_string(i), root);
        // Positions are local to the burst's root, so the whole path moves along when the root is
        // moved.
        holder->transform()->SetLocalPosition(points[i]);
        *holders[i] = holder;
    }
    for (int i = 0; i < flyers; ++i) {
        engine::GameObject* flyer = Ui("ParticleCoin" + std::to_string(i + 1), root);
        auto* coin = flyer->AddComponent<ParticleCoin>();
        engine::GameObject* effect = Ui("Effect", flyer);
        auto* system = effect->AddComponent<particles::ParticleSystem>();
        system->useUnscaledTime = true;
        coin->ParticleSystem_N = system;
        // Effect and flyer are hidden separately: activating a flyer does not start its effect,
        // which needs a step of its own.
        effect->SetActive(false);
        flyer->SetActive(false);
        burst->ParticleChipList.push_back(coin);
    }
    return burst;
}

// Gathers the four bursts, each flight in a plain and a _V form, under one holder.
GamePlayCoinFlights* GamePlayTipsLayout::AttachCoinFlights(engine::GameObject& parent) {
    engine::GameObject* root = PartRoot("CoinFlights", parent);
    // Here the root is activated before the component is added, so GamePlayCoinFlights does not
    // wait for a later activation. The bursts below still stay hidden, because each has its own
    // inactive root.
    root->SetActive(true);
    auto* flights = root->AddComponent<GamePlayCoinFlights>();
    flights->LevelUpFlight = AttachCoinBurst(*root, "LevelUpCoinFlight", FlyersPerBurst);
    flights->LevelUpFlight_V = AttachCoinBurst(*root, "LevelUpCoinFlight_V", FlyersPerBurst);
    flights->VideoFlight = AttachCoinBurst(*root, "VideoCoinFlight", FlyersPerBurst);
    flights->VideoFlight_V = AttachCoinBurst(*root, "VideoCoinFlight_V", FlyersPerBurst);
    return flights;
}

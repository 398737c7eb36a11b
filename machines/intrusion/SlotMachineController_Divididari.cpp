/*
 * Plays a machine whose server names a theme for single reels one spin ahead. TakeMap stores that
 * map as the next one, and SpinStartIntial makes it the current one. A free spin win runs from
 * ResultLineFreeSpinEffect through BigScatter, a tap in OnSatterClick and Reveal to
 * ShowFreeSpinUI, while a wide theme win goes from OwnGrid through ScanColumns to ColumnPlay. Both
 * share IsBigEffect, which lets one of them start, and IsSpinDisable, which holds the next spin.
 * Their effects are built by EffectAt, and Timeline destroys them when they finish.
 */
#include "machines/intrusion/SlotMachineController_Divididari.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slotdef/intrusion/Rules_Divididari.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Machine = SlotMachineController_Divididari;
using Rules = slotdef::Rules_Divididari;

// The placeholder pictures of an effect without its own: one cell, then a theme over three, four and five reels.
constexpr float CellWidth = 180.0f, CellHeight = 150.0f, ReelPitch = 200.0f, Rows = 3.0f;
// Index 0 is the one-cell picture, and 1, 2 and 3 span three, four and five reels; EffectAt fills
// the list up to this count, so those indexes exist on each effect it returns.
constexpr std::size_t Pictures = 4;
// The mask pictures: two for each reel count from three.
constexpr std::size_t MaskPictures = 6;
// The centre cell the grown scatter stands on.
constexpr std::int32_t CentreReel = 2;
constexpr std::size_t CentreRow = 1;

// The timelines (seconds from their start): the grown scatter; the reveal and its decoys; the columns.
constexpr float GrowSeconds = 0.1f, GrowTimes = 3.0f, GrowShrinkAt = 3.0f, ShrinkSeconds = 0.2f;
// The reveal grows until 0.5, rests, flies from 1.6 to 2.1, plays, and shrinks from 3.6 to 3.8.
// Moving one of these times means checking the others, as the steps are set by absolute time.
constexpr float RevealGrowSeconds = 0.5f, RevealFlyAt = 1.6f, RevealFlySeconds = 0.5f, RevealShrinkAt = 3.6f;
// The decoys are gone at 3.6, before the reveal ends at 3.8 and releases the free spins.
constexpr float DecoyGrowAt = 0.5f, DecoyGrowSeconds = 0.2f, DecoyShrinkAt = 3.5f, DecoyShrinkSeconds = 0.1f;
constexpr float ColumnGrowSeconds = 0.5f, ColumnShrinkAt = 3.0f, FourReelShift = 89.0f;
// The grown scatter's animation runs slower.
constexpr float GrowAnimationSpeed = 0.4f;
// The animation group of the grown scatter and of the reveal; a column effect plays group col - 1.
constexpr std::int32_t RevealGroup = 2;

// Hands the tween back with its own type, so that it can be eased inside the call that adds it to
// a timeline.
template <class T>
std::shared_ptr<T> Linear(std::shared_ptr<T> part) {
    part->SetEase(tween::Ease::Linear);
    return part;
}

engine::RectTransform* RectOf(engine::GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect : object->AddComponent<engine::RectTransform>();
}

// Finds the component or adds it, so the callers work alike on a bundle's effect and on a plain
// one and need no null test.
template <class T>
T* Own(engine::GameObject* object) {
    auto* part = object->GetComponent<T>();
    return part != nullptr ? part : object->AddComponent<T>();
}

// A plain effect: its picture and mask, and for themes 1 and 2 the two mask children.
engine::GameObject* PlainEffect(const std::string& name, engine::GameObject* parent, bool maskChildren) {
    auto* object = ChildParts::Plain(name, parent);
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Mask>();
    if (maskChildren) {
        for (const char* child : {"Mask1", "Mask2"}) {
            auto* mask = ChildParts::Plain(child, object);
            mask->AddComponent<engine::Mask>();
            mask->AddComponent<engine::Image>();
        }
    }
    object->AddComponent<SymbolEffectController>();
    return object;
}

void PlayGroup(SymbolEffectController& effect, std::int32_t group) {
    effect.Play(group, Machine::EffectAnimations, false, true, true, nullptr, 0);
}

std::vector<std::shared_ptr<engine::Sprite>> PlaceholderMasks(const char* name) {
    std::vector<std::shared_ptr<engine::Sprite>> masks;
    for (std::size_t k = 0; k < MaskPictures; ++k) {
        // Two masks share a width: k 0 and 1 give three reels (580 wide), 2 and 3 four (780), 4
        // and 5 five (980). ThemeLook picks its pair by the same order.
        const float reels = 3.0f + static_cast<float>(k / 2);
        masks.push_back(engine::Sprite::Placeholder(std::string(name) + std::to_string(k), reels * ReelPitch - 20.0f,
                                                    Rows * CellHeight));
    }
    return masks;
}

}  // namespace

Machine::SlotMachineController_Divididari()
    : ReelIntrusionMachine(
          [this] {
              ReelIntrusion::Options options;
              options.PerReelThemes = true;
              options.StopRunsEndInTheme = true;
              options.SpinContinues = true;
              // Reads the current map when it is asked, so it follows the change of map at the
              // start of a spin. A reel the map does not name has theme 0.
              options.ReelTheme = [this](std::int32_t reel) {
                  const auto* entry = RudevIntrusionMapListCurrentGet(reel);
                  return entry != nullptr ? entry->theme : 0;
              };
              return options;
          }(),
          std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins: a resumed series is free spins only.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // No spin starts without the next map, nor while the grown scatter or a column animation plays.
    SpinHolds.Add("ThemeMapAwaited", [this] { return Intrusion.RefusesSpin(); });
    SpinHolds.Add("BigEffectPlaying", [this] { return IsSpinDisable; });
}

// Finds a run of three to five neighbouring reels filled with the symbol. The first three filled
// give 3 columns from reel 0, anchored on reel 1. A partly filled reel 0 before four filled ones
// gives 4 columns from reel 1, anchored on reel 2. Two filled reels followed by a partly filled
// one give nothing.
std::optional<Machine::ColumnEffect> Machine::ScanColumns(std::int32_t symbol, const std::vector<ReelCount>& reels) {
    if (symbol > Rules::LastTheme) return std::nullopt;
    std::int32_t col = 0;
    std::int32_t lead = -1;
    for (std::size_t k = 0; k < reels.size(); ++k) {
        const ReelCount& reel = reels[k];
        // A reel without cells counts as filled and does not break the run.
        if (reel.Cells == 0 || reel.Showing == reel.Cells) {
            ++col;
            continue;
        }
        if (reel.Showing == 0) break;
        // A partly filled reel: the count starts again unless three reels are already filled; only reel 0 or 1
        // may lead the run.
        if (col <= 2) col = 0;
        // From reel 2 on, a partly filled reel ends the scan. With three filled reels before it
        // the count stands; with fewer it has just been set to 0.
        if (k > 1) break;
        lead = static_cast<std::int32_t>(k);
    }
    std::int32_t anchor = -1;
    if (col == 3) anchor = lead + 2;
    // The middle of four reels lies between two of them. The anchor is the left one of those, and
    // ColumnPlay shifts the effect to the right from there.
    if (col == 4 && lead < 1) anchor = lead + 2;
    if (col == 5) anchor = 2;
    if (anchor < 0) return std::nullopt;
    return ColumnEffect{col, lead + 1, anchor};
}

// Gives theme indexes from 0, to which the caller adds FirstTheme. With four themes the list is 0
// 0 1 1 2 2 3 3, and the coin leaves it so.
std::vector<std::int32_t> Machine::DecoyThemes(std::int32_t theme, bool coin, std::int32_t c) {
    std::vector<std::int32_t> list;
    for (std::int32_t index = 0; index < Rules::Themes; ++index) list.insert(list.end(), 2, index);
    if (coin) return list;
    const std::int32_t revealed = theme - Rules::FirstTheme;
    const auto found = std::find(list.begin(), list.end(), revealed);
    if (found != list.end()) list.erase(found);
    std::int32_t extra = c;
    // The extra index must differ from the revealed one, or the removal would be undone. With
    // index 1 revealed and c also 1, 0 is added, giving 0 0 0 1 2 2 3 3; for index 0 it wraps to
    // the last theme.
    if (c == revealed) extra = c == 0 ? Rules::Themes - 1 : c - 1;
    list.push_back(extra);
    std::sort(list.begin(), list.end());
    return list;
}

// The first entry for the reel wins. The pointer leads into the current list, so it must not be
// kept past the next spin start, which replaces that list.
const ProtoMessage::RudevIntrusionMap* Machine::RudevIntrusionMapListCurrentGet(std::int32_t reel) const {
    if (!RudevIntrusionMapListCurrent) return nullptr;
    for (const auto& entry : *RudevIntrusionMapListCurrent)
        if (entry.strip == reel) return &entry;
    return nullptr;
}

std::string Machine::ThemeName(std::int32_t theme) const {
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(theme) : nullptr;
    return symbol ? symbol->Name : "symbol " + std::to_string(theme);
}

void Machine::PlayThemeClip(std::int32_t theme) const {
    if (!Rules::IsTheme(theme)) return;
    const auto index = static_cast<std::size_t>(theme - Rules::FirstTheme);
    // An entry can be empty when the bundle had no sound of that name; the clip then comes from
    // the bundle's effect sounds, and without that one the theme stays silent.
    const auto clip = index < SymbolClipList.size() && SymbolClipList[index]
                          ? SymbolClipList[index]
                          : ServiceSlot<ISlotMachineBundle>::Get().SymbolEffectAuGet(theme);
    if (clip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

void Machine::TakeMap(const std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>>& map) {
    // The entries are copied by value and null ones skipped, so the stored map does not hang on
    // the reply that brought it.
    std::vector<ProtoMessage::RudevIntrusionMap> next;
    for (const auto& entry : map)
        if (entry) next.push_back(*entry);
    // An empty map still leaves a value here, a list without entries, which differs from the state
    // after a spin start, when no next map is held at all.
    RudevIntrusionMapListNext = std::move(next);
    // The kit holds the reels the map names; their themes come from the map as the spin starts.
    auto named = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    // A reel named twice is listed once, while the map itself keeps both entries.
    for (const auto& entry : *RudevIntrusionMapListNext)
        if (std::find(named->reels.begin(), named->reels.end(), entry.strip) == named->reels.end())
            named->reels.push_back(entry.strip);
    Intrusion.RhinoIntrusionResultRespNext = named;
}

void Machine::LinkScene() {
    if (!Go_Reels) {
        if (engine::Transform* reels = transform()->Find("Reels")) Go_Reels = reels->gameObject();
    }
    if (!Go_EffectExtra) {
        engine::Transform* found = transform()->Find(EffectExtraName);
        Go_EffectExtra = found != nullptr ? found->gameObject() : ChildParts::Plain(EffectExtraName, gameObject());
    }
    // Later siblings are drawn on top, so the effects appear over the reels.
    Go_EffectExtra->transform()->SetAsLastSibling();
    if (!Go_ClickTips) {
        engine::Transform* found = transform()->Find(ClickTipsName);
        if (found != nullptr) {
            Go_ClickTips = found->gameObject();
        } else {
            // A plain tip: its panel and its words.
            Go_ClickTips = ChildParts::Plain(ClickTipsName, gameObject());
            Go_ClickTips->AddComponent<engine::Image>();
            ChildParts::Plain("Text", Go_ClickTips.get())->AddComponent<engine::Text>()->text = "TAP A SCATTER";
        }
        // This object serves as the template and stays hidden; ShowClickTipsUI shows a copy of it.
        Go_ClickTips->SetActive(false);
    }
    if (SymbolClipList.empty()) {
        for (std::int32_t theme = Rules::FirstTheme; theme <= Rules::LastTheme; ++theme)
            SymbolClipList.push_back(
                ServiceSlot<ISlotMachineBundle>::Get().Sound("Symbol" + std::to_string(theme) + "Au"));
    }
    // A short list is replaced as a whole, because ThemeLook reads up to index 5.
    if (Symbol1_Masks.size() < MaskPictures) Symbol1_Masks = PlaceholderMasks("Symbol1_Mask");
    if (Symbol2_Masks.size() < MaskPictures) Symbol2_Masks = PlaceholderMasks("Symbol2_Mask");
}

void Machine::OnDestroy() {
    // Both kills are needed: timelines have the object as their target, while the tip's scaling
    // and the flights have its transform. Their callbacks hold this machine, so they must not
    // outlast it.
    for (const auto& effect : live_) {
        if (!effect) continue;
        tween::TweenManager::Kill(effect.get());
        tween::TweenManager::Kill(effect->transform());
    }
    live_.clear();
    SlotMachineController::OnDestroy();
}

void Machine::SlotMachineIntial() {
    // The links come before the base set-up, so that they are in place for whatever it runs.
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    // The scatter and the wild by their ids; no symbol's wins are shown first.
    Grid().ScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::Scatter);
    Grid().WildSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::Wild);
    Grid().WildScaterSymbolData = nullptr;
    Grid().BigEffectSymbolData = nullptr;
    Intrusion.Intial();
    IsSetterClicked = IsSpinDisable = IsBigEffect = false;
    const auto& room = Session().Room();
    // The room's map serves the first spin, as no reply has come yet. Without a room an empty map
    // is stored.
    TakeMap(room ? room->rudev_intrusion_map : std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>>{});
}

void Machine::SpinStartIntial() {
    // BigScatter remembers this number to tell whether its spin is still the current one when its
    // timeline ends.
    ++spinsStarted_;
    IsBigEffect = false;
    if (Intrusion.IsReelIntrudeEnable) {
        RudevIntrusionMapListCurrent = std::move(RudevIntrusionMapListNext);
        // Moving from an optional leaves it holding an emptied list, so it has to be reset to
        // count as having no map.
        RudevIntrusionMapListNext.reset();
        // Runs after the swap, because the theme lookup given to the kit reads the current map.
        Intrusion.SpinStartIntial_ReelIntrude();
        // The reels of each theme, as the transcript reads them.
        std::map<std::int32_t, std::vector<std::int32_t>> byTheme;
        for (const auto& [reel, record] : Intrusion.CurReelIntrudeDataDic)
            if (record.IntrudeTheme > 0) byTheme[record.IntrudeTheme].push_back(reel);
        std::string text;
        for (const auto& [theme, reels] : byTheme)
            text += (text.empty() ? "" : "; ") + ReelIntrusion::Describe(ThemeName(theme), reels);
        if (!text.empty()) engine::ScreenListener::Get().Shown(ReelIntrusion::ShownAt, text);
    }
    SlotMachineController::SpinStartIntial();
}

SlotMachineController::EventResult Machine::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    // A reply without symbols changes neither the free spin theme nor the next map.
    if (!reply || reply->element.empty()) return nullptr;
    // Free spins come from the reply's count alone, not from the scatters' pay row.
    if (reply->free_spin_num <= 0) IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    // The theme is fixed here, before the player taps; the tap decides which scatter shows it, not
    // what it is.
    FreeSpinTheme = reply->rudev_first_theme;
    if (Intrusion.IsReelIntrudeEnable) TakeMap(reply->rudev_intrusion_map);
    return nullptr;
}

// Visits the reels from left to right and each reel's list from its last entry to its first,
// skipping empty ones. OnSatterClick and Reveal both count along this order to give a scatter its
// decoy, so changing it in one place would part the announced themes from those shown.
void Machine::ForEachScatter(const std::function<void(std::int32_t reel, SymbolController& cell)>& visit) {
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& scatters = Grid().CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row)
            if (SymbolController* cell = scatters[static_cast<std::size_t>(row)].get()) visit(r, *cell);
    }
}

void Machine::ResultLineFreeSpinEffect() {
    // Free spins won again during free spins are added as the base adds them: their theme is known.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) {
        SlotMachineController::ResultLineFreeSpinEffect();
        return;
    }
    // Nothing more to show while a reveal runs, nor once the free spins have been released.
    if (IsSetterClicked || (SpinEventDataN && SpinEventDataN->IsFreeSpinEffect)) {
        // Lowered so that this effect does not stay requested once the reveal or the free spins
        // have taken over.
        IsLineEffectFreeSpin = false;
        return;
    }
    Grid().ResultLineScaterHighlight();
    // The highlight comes back with each repeat, but the grown scatter and the pay tip come once,
    // until IsBigEffect is cleared.
    if (!IsBigEffect) {
        // Both flags go up before BigScatter, which may release at once and lower IsSpinDisable
        // itself; set afterwards, the hold would stay.
        IsSpinDisable = IsBigEffect = true;
        BigScatter();
        ResultLineScaterPayTip();
    }
    StartCoroutine(RepeatFreeSpinEffect());
}

std::size_t Machine::LiveEffects() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const engine::Ref<engine::GameObject>& effect) { return effect; }));
}

void Machine::Forget(engine::GameObject* effect) {
    // Drops references whose object is already gone along with the one asked for.
    std::erase_if(live_, [effect](const engine::Ref<engine::GameObject>& kept) { return !kept || kept.get() == effect; });
}

// Gives an effect a timeline that owns its end: on completion it runs done, forgets the effect and
// destroys it. It runs on unscaled time and has the object as its target, which is how OnDestroy
// finds it.
std::shared_ptr<tween::Sequence> Machine::Timeline(engine::GameObject* effect, std::function<void()> done) {
    live_.emplace_back(effect);
    auto timeline = tween::TweenManager::Create<tween::Sequence>();
    engine::Ref<engine::GameObject> kept = effect;
    timeline->SetUpdate(true).SetTarget(effect).OnComplete([this, kept, done = std::move(done)] {
        // Runs even if the effect has been destroyed meanwhile, because done lifts the spin hold
        // or releases the free spins.
        if (done) done();
        if (!kept) return;
        tween::TweenManager::Kill(kept->transform());
        Forget(kept.get());
        engine::Object::Destroy(kept.get());
    });
    return timeline;
}

engine::Vector2 Machine::PictureSize(const SymbolEffectController& effect, std::size_t index) {
    const auto& picture = index < effect.ImageList.size() ? effect.ImageList[index] : nullptr;
    return picture ? engine::Vector2(picture->rect.width, picture->rect.height) : engine::Vector2(CellWidth, CellHeight);
}

SymbolEffectController* Machine::EffectAt(std::int32_t symbolId, bool scatter, const SymbolController& cell,
                                          bool behind) {
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(symbolId) : nullptr;
    const std::string name =
        symbol && !symbol->Effect.empty() ? symbol->Effect : "Effect" + std::to_string(symbolId);
    const ABSlotEffectPrefab* effects = Session().Effects();
    // A scatter is looked up among the scatter effects first, then among the symbol effects; a
    // plain effect is made when both fail or the session has no effects.
    const engine::GameObject* made = effects != nullptr && scatter ? effects->GetScaterEffect(name) : nullptr;
    if (made == nullptr && effects != nullptr) made = effects->GetSymbolEffect(name);
    if (made == nullptr) AppUtilities::Debugger::Warn("Divididari: the bundle has no effect {0}; a plain one shows", name);
    engine::GameObject* container = Go_EffectExtra ? Go_EffectExtra.get() : gameObject();
    engine::GameObject* object = made != nullptr
                                     ? engine::GameObject::Instantiate(made, container->transform())
                                     : PlainEffect(name, container, symbolId == 1 || symbolId == 2);
    object->SetActive(true);
    if (behind) {
        // The first sibling is drawn below the others, which puts the decoys under the reveal.
        object->transform()->SetAsFirstSibling();
    } else {
        object->transform()->SetAsLastSibling();
    }
    object->transform()->SetLocalScale(engine::Vector3::one());
    object->transform()->SetPosition(cell.transform()->position());
    // The effect stands on the cell at the cell's size.
    const auto* cellRect = cell.gameObject()->GetComponent<engine::RectTransform>();
    RectOf(object)->sizeDelta = cellRect != nullptr ? cellRect->sizeDelta : engine::Vector2(CellWidth, CellHeight);
    auto* effect = Own<SymbolEffectController>(object);
    // Adds just the pictures that are missing. Index 1 is 3 x 200 - 20 = 580 wide and 450 high;
    // indexes 2 and 3 are 780 and 980 wide.
    for (std::size_t k = effect->ImageList.size(); k < Pictures; ++k) {
        const float width = k == 0 ? CellWidth : static_cast<float>(k + 2) * ReelPitch - 20.0f;
        const float height = k == 0 ? CellHeight : Rows * CellHeight;
        effect->ImageList.push_back(engine::Sprite::Placeholder(name + "_" + std::to_string(k), width, height));
    }
    return effect;
}

// Sets the still look an effect has while it grows; ThemePlays later switches to the animated one.
// Themes 1 and 2 show a picture with two mask children, themes 3 and 4 have their mask off, and
// for other ids just the sprite is set.
void Machine::ThemeLook(SymbolEffectController& effect, std::int32_t theme, std::size_t picture,
                        std::optional<std::size_t> maskPair, bool nativeSize) {
    engine::GameObject* object = effect.gameObject();
    auto* image = Own<engine::Image>(object);
    image->sprite = picture < effect.ImageList.size() ? effect.ImageList[picture] : nullptr;
    if (theme == 3 || theme == 4) {
        Own<engine::Mask>(object)->SetEnabled(false);
        return;
    }
    if (theme != 1 && theme != 2) return;
    image->SetEnabled(true);
    if (nativeSize) image->SetNativeSize();
    if (!maskPair) return;
    const auto& masks = theme == 1 ? Symbol1_Masks : Symbol2_Masks;
    const char* children[] = {"Mask1", "Mask2"};
    for (std::size_t k = 0; k < 2; ++k) {
        engine::Transform* child = object->transform()->Find(children[k]);
        if (child == nullptr) continue;
        Own<engine::Mask>(child->gameObject())->SetEnabled(true);
        auto* childImage = Own<engine::Image>(child->gameObject());
        // Pair 0 takes masks 0 and 1, pair 1 takes 2 and 3, pair 2 takes 4 and 5. A missing entry
        // clears the sprite.
        const std::size_t entry = 2 * *maskPair + k;
        childImage->sprite = entry < masks.size() ? masks[entry] : nullptr;
        childImage->SetNativeSize();
    }
}

void Machine::ThemePlays(SymbolEffectController& effect, std::int32_t theme, std::int32_t group) {
    engine::GameObject* object = effect.gameObject();
    // The still picture would cover the animation of these themes, so it goes off as the animation
    // starts.
    if (theme == 1 || theme == 2) Own<engine::Image>(object)->SetEnabled(false);
    if (theme == 3 || theme == 4) Own<engine::Mask>(object)->SetEnabled(true);
    PlayGroup(effect, group);
    PlayThemeClip(theme);
}

void Machine::BigScatter() {
    const std::int64_t spin = spinsStarted_;
    // The centre cell's scatter, else the first one of the result.
    SymbolController* anchor = nullptr;
    // Reel count and list length are tested first, because the centre cell is read by index.
    if (Grid().CurReelDataCount > CentreReel && Grid().CurReelSymbolResultScaterListDic[CentreReel].size() > CentreRow)
        anchor = Grid().CurReelSymbolResultScaterListDic[CentreReel][CentreRow].get();
    if (anchor == nullptr) {
        // The centre reel's scatter, else the first one.
        ForEachScatter([&anchor](std::int32_t reel, SymbolController& cell) {
            if (reel == CentreReel && anchor == nullptr) anchor = &cell;
        });
        ForEachScatter([&anchor](std::int32_t, SymbolController& cell) {
            if (anchor == nullptr) anchor = &cell;
        });
        AppUtilities::Debugger::Log("Divididari: no scatter on the centre cell; another scatter grows");
    }
    const auto release = [this, spin] {
        IsSpinDisable = false;
        engine::ScreenListener::Get().Shown(ShownGrow, "the grown scatter shrinks away");
        // The scatters of that spin's result only.
        if (spin == spinsStarted_) ScattersTappable();
    };
    if (anchor == nullptr) {
        AppUtilities::Debugger::Warn("Divididari: free spins without a scatter in the result");
        // Without a scatter there is no timeline to call this later, so the spin hold is lifted
        // right here.
        release();
        return;
    }
    SymbolEffectController* effect = EffectAt(Rules::Scatter, true, *anchor, false);
    engine::RectTransform* rect = RectOf(effect->gameObject());
    // Three times each side: a cell of 180 by 150 grows to 540 by 450.
    const engine::Vector2 grown = rect->sizeDelta * GrowTimes;
    engine::Ref<SymbolEffectController> kept = effect;
    auto timeline = Timeline(effect->gameObject(), release);
    timeline->Append(Linear(tween::SizeDeltaTo(rect, grown, GrowSeconds)));
    timeline->AppendCallback([kept] {
        if (!kept) return;
        // At 0.4 of its speed, an animation of one second lasts 2.5.
        if (!kept->EffectList.empty() && kept->EffectList.front()) kept->EffectList.front()->timeScale = GrowAnimationSpeed;
        PlayGroup(*kept, RevealGroup);
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ScaterAu"),
                                                          1.0f);
    });
    // Set at an absolute time, not after the callback: the timeline ends at 3.0 + 0.2 = 3.2
    // seconds, and release runs then.
    timeline->Insert(GrowShrinkAt, Linear(tween::SizeDeltaTo(rect, engine::Vector2(0.0f, 0.0f), ShrinkSeconds)));
    std::int32_t reel = 0;
    ForEachScatter([&](std::int32_t r, SymbolController& cell) {
        if (&cell == anchor) reel = r;
    });
    engine::ScreenListener::Get().Shown(ShownGrow, "the scatter on reel " + std::to_string(reel + 1) +
                                                       " grows to three times its size and plays");
}

void Machine::ScattersTappable() {
    ShowClickTipsUI();
    ForEachScatter([this](std::int32_t, SymbolController& cell) {
        cell.SetClickValid(true);
        if (!cell.Btn) return;
        // The listener keeps the cell's address to tell OnSatterClick which scatter was tapped;
        // the first accepted tap removes the listeners from all the scatters.
        SymbolController* tapped = &cell;
        cell.Btn->onClick.AddListener([this, tapped] { OnSatterClick(tapped); });
    });
}

engine::Routine Machine::RepeatFreeSpinEffect() {
    co_await engine::WaitForSecondsRealtime(RepeatSeconds);
    // Asks for the effect again, so the highlight comes back until the player taps. Once a reveal
    // runs or the free spins are released, the chain ends.
    if (!IsSetterClicked && SpinEventDataN && SpinEventDataN->IsFreeSpinData && !SpinEventDataN->IsFreeSpinEffect)
        IsLineEffectFreeSpin = true;
}

void Machine::ShowClickTipsUI() {
    engine::GameObject* front = FrontContainer ? FrontContainer.get() : gameObject();
    go_clickTips = Go_ClickTips ? engine::GameObject::Instantiate(Go_ClickTips.get(), front->transform())
                                : ChildParts::Plain(ClickTipsName, front);
    if (!go_clickTips) return;
    go_clickTips->SetActive(true);
    engine::Transform* tip = go_clickTips->transform();
    tip->SetLocalPosition(engine::Vector3(0.0f, TipY, 0.0f));
    // Starts at nothing so that the opening has something to grow from; the pulse begins when the
    // opening is done.
    tip->SetLocalScale(engine::Vector3::zero());
    // It opens, then pulses between its size and 0.9 of it until the tap.
    Linear(tween::ScaleTo(tip, 1.0f, TipOpenSeconds))->SetUpdate(true).OnComplete([tip] {
        Linear(tween::ScaleTo(tip, TipPulseScale, TipPulseSeconds))
            ->SetLoops(-1, tween::LoopType::Yoyo)
            .SetUpdate(true);
    });
    // The tip has no Timeline to clear it away, so it is listed by hand: OnDestroy can then end
    // its endless pulse, and OnSatterClick forgets it after the tap.
    live_.emplace_back(go_clickTips.get());
    engine::ScreenListener::Get().Shown(ShownTapTip, "tap a scatter to reveal the free spins' theme");
}

void Machine::OnSatterClick(SymbolController* cell) {
    if (IsSetterClicked && !IsLineEffectFreeSpin) return;
    IsLineEffectFreeSpin = false;
    // Stops RepeatFreeSpinEffect and ResultLineFreeSpinEffect from starting the highlight again
    // under the reveal.
    IsSetterClicked = true;
    if (go_clickTips) {
        // The tip shrinks away.
        engine::Ref<engine::GameObject> tip = go_clickTips;
        // The member is emptied at once and the closing tween keeps its own reference, so a
        // further call finds no tip to close.
        go_clickTips = nullptr;
        // The pulse loops without end and would fight the shrinking over the same scale.
        tween::TweenManager::Kill(tip->transform());
        Linear(tween::ScaleTo(tip->transform(), 0.0f, TipCloseSeconds))->SetUpdate(true).OnComplete([this, tip] {
            if (!tip) return;
            tween::TweenManager::Kill(tip->transform());
            Forget(tip.get());
            engine::Object::Destroy(tip.get());
        });
        engine::ScreenListener::Get().Shown(ShownTapTip, "the tip shrinks away");
    }
    // The scatters take no further tap.
    ForEachScatter([](std::int32_t, SymbolController& scatter) {
        scatter.SetClickValid(false);
        if (scatter.Btn) scatter.Btn->onClick.RemoveAllListeners();
    });
    if (cell == nullptr || cell->SymbolSpriteName != std::to_string(Rules::Scatter)) {
        // Not a scatter: nothing to reveal, and the free spins are released at once.
        AppUtilities::Debugger::Warn("Divididari: a tap on a cell that shows no scatter; the free spins start");
        ShowFreeSpinUI();
        return;
    }
    // The other scatters show decoys in a random order, the tapped one the free spins' theme. The draws come
    // from the engine's source, so that a seeded session shows the same decoys again.
    const bool coin = engine::Random::Range(0, 200) % 2 == 0;
    std::vector<std::int32_t> order(DecoyCount);
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<std::int32_t>(k);
    // A Fisher-Yates shuffle: from the last place down, each place swaps with a random one up to
    // and including itself, which makes every order equally likely.
    for (std::size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(k)))]);
    // Drawn even when the coin leaves it unused, so a tap takes the same number of draws either
    // way. Changing the order of the draws would change what a seeded session shows.
    const std::int32_t c = engine::Random::Range(0, Rules::Themes);
    const std::vector<std::int32_t> decoys = DecoyThemes(FreeSpinTheme, coin, c);
    std::vector<std::int32_t> decoyThemes;
    std::int32_t tappedReel = -1;
    std::string others;
    ForEachScatter([&](std::int32_t reel, SymbolController& scatter) {
        if (&scatter == cell) {
            tappedReel = reel;
            return;
        }
        // Scatters beyond DecoyCount get no decoy, which also keeps the index inside the order.
        if (decoyThemes.size() >= order.size()) return;
        // With FirstTheme at 1, a shuffled place 5 in 0 0 1 1 2 2 3 3 holds index 2, which is
        // theme 3.
        const std::int32_t decoy = decoys[static_cast<std::size_t>(order[decoyThemes.size()])] + Rules::FirstTheme;
        decoyThemes.push_back(decoy);
        others += (others.empty() ? "" : ", ") + ThemeName(decoy);
    });
    std::string text = "the scatter on reel " + std::to_string(tappedReel + 1) + " shows " + ThemeName(FreeSpinTheme);
    if (!others.empty()) text += "; the others " + others;
    engine::ScreenListener::Get().Shown(ShownReveal, text);
    Reveal(*cell, FreeSpinTheme, decoyThemes);
}

void Machine::Reveal(const SymbolController& tapped, std::int32_t theme, const std::vector<std::int32_t>& decoyThemes) {
    // The decoys, behind the reveal: they grow greyed, stay, and shrink away.
    std::size_t i = 0;
    ForEachScatter([&](std::int32_t, SymbolController& scatter) {
        if (&scatter == &tapped || i >= decoyThemes.size()) return;
        const std::int32_t decoy = decoyThemes[i++];
        SymbolEffectController* effect = EffectAt(decoy, false, scatter, true);
        ThemeLook(*effect, decoy, 0, std::nullopt, false);
        Own<engine::Image>(effect->gameObject())->color = engine::Color(DecoyGrey, DecoyGrey, DecoyGrey, 1.0f);
        engine::RectTransform* rect = RectOf(effect->gameObject());
        const engine::Vector2 size = PictureSize(*effect, 0);
        // Zero from the start, since the growth begins at 0.5 seconds and the decoy would
        // otherwise stand there at cell size before it.
        rect->sizeDelta = engine::Vector2(0.0f, 0.0f);
        // No callback is given: a decoy's end releases nothing.
        auto timeline = Timeline(effect->gameObject(), nullptr);
        timeline->Insert(DecoyGrowAt, Linear(tween::SizeDeltaTo(rect, size, DecoyGrowSeconds)));
        timeline->Insert(DecoyShrinkAt, Linear(tween::SizeDeltaTo(rect, engine::Vector2(0.0f, 0.0f), DecoyShrinkSeconds)));
    });

    // The tapped scatter grows into the theme, flies to the middle of the reels growing to its three-reel
    // picture, plays the theme's animation with its clip, and shrinks away; then the free spins are released.
    SymbolEffectController* effect = EffectAt(theme, false, tapped, false);
    // Picture 1 and mask pair 0 both belong to the three-reel width that the reveal reaches in the
    // middle.
    ThemeLook(*effect, theme, 1, 0, true);
    engine::RectTransform* rect = RectOf(effect->gameObject());
    // Comes after ThemeLook, which has just set the picture's native size.
    rect->sizeDelta = engine::Vector2(0.0f, 0.0f);
    engine::Ref<SymbolEffectController> kept = effect;
    auto timeline = Timeline(effect->gameObject(), [this] { ShowFreeSpinUI(); });
    // The wide picture first grows to the size of one cell and reaches its own size during the
    // flight.
    timeline->Append(Linear(tween::SizeDeltaTo(rect, PictureSize(*effect, 0), RevealGrowSeconds)));
    const engine::Vector3 middle = Go_EffectExtra ? Go_EffectExtra->transform()->position() : transform()->position();
    timeline->Insert(RevealFlyAt, Linear(tween::MoveTo(effect->transform(), middle, RevealFlySeconds)));
    // Starts and lasts as the flight does, so the picture moves and widens together.
    timeline->Insert(RevealFlyAt, Linear(tween::SizeDeltaTo(rect, PictureSize(*effect, 1), RevealFlySeconds)));
    timeline->InsertCallback(RevealFlyAt + RevealFlySeconds, [this, kept, theme] {
        if (kept) ThemePlays(*kept, theme, RevealGroup);
    });
    timeline->Insert(RevealShrinkAt, Linear(tween::SizeDeltaTo(rect, engine::Vector2(0.0f, 0.0f), ShrinkSeconds)));
}

void Machine::ShowFreeSpinUI() {
    // Lowering IsBigEffect lets a column animation start for the win lines of the same spin.
    IsSetterClicked = IsBigEffect = false;
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // The free spins are released once: after the trigger has marked them as shown, a later call
    // passes by.
    if (spin.IsFreeSpinData && !spin.IsFreeSpinEffect) {
        ResultLineFreeSpinTrigger();
        Grid().LineEffectDelay = 0.0f;
    }
}

engine::Routine Machine::ResultLineFreeSpin() {
    co_await engine::WaitForSecondsRealtime(FreeSpinStartSeconds);
    // Looks again after each wait, reading the spin record afresh, so the free spins start after
    // the jackpot result is dealt with.
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
        co_await engine::WaitForSecondsRealtime(JackpotLookSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

void Machine::OwnGrid::ResultLineGroupEffectStart() {
    if (!Machine().IsBigEffect && !CurReelSymbolResultListDic.empty() && !CurLineGroupKeyList.empty()) {
        // Raised whether or not a run is found, so just the first win group shown is scanned, and
        // none while the grown scatter has the flag.
        Machine().IsBigEffect = true;
        const auto group = WinGroup::Current(*this);
        const std::int32_t symbol = group ? group->SymbolId : -1;
        std::vector<ReelCount> reels;
        const std::string shown = std::to_string(symbol);
        for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
            ReelCount count;
            for (const auto& cell : CurReelSymbolResultListDic[r]) {
                if (!cell) continue;
                ++count.Cells;
                // Compares the picture a cell shows with the id as text. One cell showing
                // something else makes the reel partly filled: 2 of 3 cells do not count as a
                // column.
                if (cell->SymbolSpriteName == shown) ++count.Showing;
            }
            reels.push_back(count);
        }
        if (const auto effect = ScanColumns(symbol, reels)) Machine().ColumnPlay(*effect, symbol);
    }
    // A winning cell hides its icon a moment after its win animation starts.
    for (std::int32_t r = 0; r < CurReelDataCount; ++r)
        for (const auto& cell : CurReelSymbolResultListDic[r])
            if (cell) cell->HideSymbolIconTime = WinIconHideSeconds;
    // The base starts the win animations, so the icon times above have to be set before it runs.
    ReelGrid::ResultLineGroupEffectStart();
}

void Machine::ColumnPlay(const ColumnEffect& columns, std::int32_t theme) {
    const auto& anchorReel = Grid().CurReelSymbolResultListDic[columns.AnchorReel];
    SymbolController* anchor = anchorReel.size() > CentreRow ? anchorReel[CentreRow].get() : nullptr;
    // Left before the spin hold goes up, since without an effect there would be no timeline to
    // lower it.
    if (anchor == nullptr) return;
    IsSpinDisable = true;
    engine::ScreenListener::Get().Shown(ShownColumns, ThemeName(theme) + " over reels " +
                                                          std::to_string(columns.FirstReel + 1) + " to " +
                                                          std::to_string(columns.FirstReel + columns.Columns));
    // Three columns take picture 1, mask pair 0 and animation group 2; five take picture 3, pair 2
    // and group 4.
    const std::size_t picture = static_cast<std::size_t>(columns.Columns - 2);
    SymbolEffectController* effect = EffectAt(theme, false, *anchor, false);
    // The native size is not applied, so the effect grows from the size of the cell it stands on.
    ThemeLook(*effect, theme, picture, static_cast<std::size_t>(columns.Columns - 3), false);
    engine::RectTransform* rect = RectOf(effect->gameObject());
    engine::Ref<SymbolEffectController> kept = effect;
    const std::int32_t group = columns.Columns - 1;
    auto timeline = Timeline(effect->gameObject(), [this] { IsSpinDisable = false; });
    timeline->Append(Linear(tween::SizeDeltaTo(rect, PictureSize(*effect, picture), ColumnGrowSeconds)));
    if (columns.Columns == 4) {
        // Moves the effect from its anchor towards the middle of the four reels while it grows;
        // three and five reels have a middle reel and need no shift.
        const float x = effect->transform()->localPosition().x + FourReelShift;
        timeline->Join(Linear(tween::LocalMoveXTo(effect->transform(), x, ColumnGrowSeconds)));
    }
    timeline->AppendCallback([this, kept, theme, group] {
        if (kept) ThemePlays(*kept, theme, group);
    });
    // Shrinks from 3.0 to 3.2 seconds; the timeline's end then lets the next spin start.
    timeline->Insert(ColumnShrinkAt, Linear(tween::SizeDeltaTo(rect, engine::Vector2(0.0f, 0.0f), ShrinkSeconds)));
}

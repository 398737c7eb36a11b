/*
 * Runs a slot machine whose free spins come in a fire mode and an ice mode, on top of the shared
 * SlotMachineController. RunningMode decides at each hook which path a spin takes. In fire mode
 * SpinStopUpdate_1 steps through DragonFireStopStep while two routines fade the reels and drop the
 * result; in ice mode a server result moves the frozen edge and the next OnSpin freezes up to it.
 * The dragon routines count themselves in dragonRoutines_, which the free-spin loop waits on. A
 * feature runs from the fight intro through the start pop-up, the spins and the end pop-up, which
 * puts the base look back.
 */
#include "machines/freespin/SlotMachineController_Adventure.h"

#include <algorithm>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/freespin/TipFreeSpinTips_Adventure.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/reels/StickyWilds.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slotdef/freespin/Rules_Adventure.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

using Rules = slotdef::Rules_Adventure;

// Accepts both wild types, and a null symbol counts as no wild. DropCells compares with kTypeWild
// alone, so the two tests are not interchangeable.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// What the base's end pop-up step waits before it shows the pop-up.
constexpr float kBaseEndTipWait = 0.5f;

// Counts a routine of the dragon while it runs, so that the free-spin loop waits for it.
struct Running {
    // Keeps a reference, so the counter must outlive the routine. Lowering it in the destructor
    // covers a routine that ends early as well as one that runs to its last line.
    explicit Running(std::int32_t& count) : count_(count) { ++count_; }
    ~Running() { --count_; }
    std::int32_t& count_;
};

}  // namespace

// Hands the base a grid of this machine's own, so that the OwnGrid overrides below see each added
// symbol, reel stop and win line.
SlotMachineController_Adventure::SlotMachineController_Adventure()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins of its own.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // The second test keeps the hold while the dragon object is still switched on, even with no
    // routine counted; DragonHidden ends that.
    FreeSpinHolds.Add("DragonPlays", [this] {
        return DragonPlays() || (DragonPlayEffectGo && DragonPlayEffectGo->activeSelf());
    });
}

// Gives 0 outside free spins. Neither mode is 0, so a caller that has matched FireMode or IceMode
// may use SpinEventDataN without a null check, as SpinStopIntial and SymbolAdd do.
std::int32_t SlotMachineController_Adventure::RunningMode() const {
    return SpinEventDataN && SpinEventDataN->IsFreeSpinning ? SpinEventDataN->InFreeSpinType : 0;
}

// A missing table, an absent reel and a row outside the list all count as not covered, so callers
// may ask about any position.
bool SlotMachineController_Adventure::IsIceCovered(std::int32_t reelIndex, std::int32_t row) const {
    if (!Grid().CurReelSymbolResultStickyListDic) return false;
    const auto found = Grid().CurReelSymbolResultStickyListDic->find(reelIndex);
    if (found == Grid().CurReelSymbolResultStickyListDic->end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size())
        return false;
    return found->second[static_cast<std::size_t>(row)] != nullptr;
}

void SlotMachineController_Adventure::SetAllSymbolIconAlpha(float alpha) {
    for (auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        for (auto& cell : cells) {
            if (cell) cell->SetSymbolIconAlpha(alpha);
        }
    }
}

// Any mode other than ice gets the first set, so an unknown mode spins the ordinary free-spin
// strips.
void SlotMachineController_Adventure::PointFreeStrips(std::int32_t mode) {
    Grid().CurReelSymbolDataListDic_FreeSpin =
        mode == Rules::IceMode ? CurReelSymbolDataListDic_FreeSpin_2 : CurReelSymbolDataListDic_FreeSpin_1;
}

// Brings the dragon to the front layer and plays one animation once. The parent is set before
// scale and position because those are relative to it. Every call needs a later DragonHidden,
// since the active object holds back the free-spin loop.
void SlotMachineController_Adventure::DragonPlays(const char* animation,
                                                  const std::shared_ptr<audio::AudioClip>& sound) {
    if (DragonPlayEffectGo) {
        engine::Transform* dragon = DragonPlayEffectGo->transform();
        if (FrontContainer) dragon->SetParent(FrontContainer->transform(), false);
        dragon->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        dragon->SetLocalPosition(engine::Vector3());
        DragonPlayEffectGo->SetActive(true);
    }
    if (DragonPlayEffect) {
        DragonPlayEffect->gameObject()->SetActive(true);
        // DragonHidden leaves the skeleton frozen, so it has to be released here. Clearing the
        // tracks drops what is left of the previous flight before the new animation starts.
        DragonPlayEffect->freeze = false;
        DragonPlayEffect->state().ClearTracks();
        DragonPlayEffect->state().SetAnimation(0, animation, false);
    }
    PlaySound(sound);
}

// Undoes DragonPlays: back under the tip layer, switched off and frozen. Without the dragon object
// there is nothing to undo.
void SlotMachineController_Adventure::DragonHidden() {
    if (!DragonPlayEffectGo) return;
    if (TipContainer) DragonPlayEffectGo->transform()->SetParent(TipContainer->transform(), false);
    DragonPlayEffectGo->SetActive(false);
    if (DragonPlayEffect) DragonPlayEffect->freeze = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_Adventure::SlotMachineIntial() {
    // The frame and its background, when the machine's scene has them.
    if (!BgFrame) BgFrame = ChildParts::Part<engine::Image>(transform(), "BgFrame");
    if (!Frame) Frame = ChildParts::Part<engine::Image>(transform(), "Frame");
    // The base build comes first because everything after it reads the grid's reels, strips and
    // cells. Without slot data the rest of the setup is skipped.
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    // The strips the base built are kept apart here, because PointFreeStrips overwrites the grid's
    // own table whenever the mode changes.
    CurReelSymbolDataListDic_FreeSpin_1 = Grid().CurReelSymbolDataListDic_FreeSpin;
    CurReelSymbolDataListDic_FreeSpin_2.clear();
    const auto& definition = Grid().CurSlotData->Definition;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount && definition; ++r) {
        const auto& reel = Grid().CurReelDataList[static_cast<std::size_t>(r)];
        if (!reel || reel->ValueFreeSpinExtra.empty()) continue;
        // A strip that does not parse is logged and leaves its reel without an entry. The size
        // check after the loop then drops the whole ice set: with 5 reels, 4 parsed strips are
        // replaced by the free-spin strips on all 5.
        try {
            const auto ids = slotdef::ParseStrip(*definition, reel->ValueFreeSpinExtra,
                                                 "the ice strip of reel " + std::to_string(r));
            CurReelSymbolDataListDic_FreeSpin_2[r] = SpinResultDecoding::StoredStrip(*Grid().CurSlotData, ids);
        } catch (const std::exception& refused) {
            AppUtilities::Debugger::Warn("Ice strip refused: {0}", std::string(refused.what()));
        }
    }
    // A mode without strips of its own on every reel spins the free-spin strips.
    if (CurReelSymbolDataListDic_FreeSpin_2.size() != static_cast<std::size_t>(Grid().CurReelDataCount))
        CurReelSymbolDataListDic_FreeSpin_2 = CurReelSymbolDataListDic_FreeSpin_1;
    // A resumed run already knows its mode at this point, so its strips are chosen now; any other
    // start uses the fire set until a feature picks one.
    PointFreeStrips(SpinEventDataN && SpinEventDataN->IsFreeSpinContinue ? SpinEventDataN->InFreeSpinType
                                                                          : Rules::FireMode);

    if (engine::Transform* sticky = transform()->Find("ReelsSticky"))
        Grid().CurSlotStickyReels = sticky->gameObject()->GetComponent<SlotReelsController>();
    StickyWilds::LinkContainerTemplate(*this);
    StickyWilds::LayerGraphicsOff(*this);
    // The visible cells serve as result cells until the first spin (a resumed run freezes reels before it).
    Grid().CurReelSymbolResultStickyListDic.emplace();
    // Gives every reel one empty overlay slot per visible row. IsIceCovered reads a null slot as
    // not frozen, so the machine starts with no ice.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        (*Grid().CurReelSymbolResultStickyListDic)[r] = CellList(rows);
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        // The smaller of both sizes keeps the end of the copied range inside the list: 3 rows and
        // 5 cells copy the first 3, while 3 rows and 2 cells copy 2.
        Grid().CurReelSymbolResultListDic[r].assign(
            cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(rows, cells.size())));
    }

    if (engine::Transform* intro = transform()->Find("FreeSpinStartEffect")) FreeSpinStartEffectGo = intro->gameObject();
    if (engine::Transform* dragon = transform()->Find("DragonPlayEffect")) DragonPlayEffectGo = dragon->gameObject();
    if (FreeSpinStartEffectGo) FreeSpinStartEffectGo->SetActive(false);
    DragonPlayEffect = DragonPlayEffectGo ? DragonPlayEffectGo->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    FindFightIntro();
    FindModeLooks();
    FindFrameEffects();
    // Must follow FindFrameEffects, which fills the two frame references that this call switches
    // off.
    FrameEffectsShown(0);
    if (DragonPlayEffectGo) DragonPlayEffectGo->SetActive(false);
    // One past the last reel means that no reel is hidden: with 5 reels the value is 5, and every
    // index from 0 to 4 lies below it.
    DragonIceDisappearReelIndex = Grid().CurReelDataCount;
}

// Collects the sounds and scene parts of the fight intro. Old references are cleared first, so a
// part that is gone does not survive from an earlier build. A missing part is logged and stays
// null, and SpinFreeStartEffect tests each one before using it.
void SlotMachineController_Adventure::FindFightIntro() {
    VSEffectGo = FightEffectGo = nullptr;
    FireDragonRect = IceDragonRect = nullptr;
    FightLightIma = nullptr;
    FightEffect = nullptr;
    const auto& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    VSAu = bundle.Sound("VSAu");
    VSBgAu = bundle.Sound("VSBgAu");
    FireDragonFightWin = bundle.Sound("FireDragonFightWinAu");
    IceDragonFightWin = bundle.Sound("IceDragonFightWinAu");
    // The sounds are already loaded by now, so the intro still has its audio when the scene has no
    // intro layer.
    if (!FreeSpinStartEffectGo) return;
    engine::Transform* intro = FreeSpinStartEffectGo->transform();
    const auto part = [intro](const char* name) -> engine::Transform* {
        engine::Transform* found = intro->Find(name);
        if (found == nullptr) AppUtilities::Debugger::Warn("The fight intro has no '{0}'", std::string(name));
        return found;
    };
    // A mark that is missing leaves its dragon where it stands.
    const auto mark = [&part](const char* name, engine::Transform* dragon) {
        if (engine::Transform* at = part(name)) return at->localPosition();
        return dragon != nullptr ? dragon->localPosition() : engine::Vector3();
    };
    if (engine::Transform* vs = part("VSEffect")) VSEffectGo = vs->gameObject();
    FireDragonRect = part("FireDragon");
    IceDragonRect = part("IceDragon");
    // Start and end marks are read once as local positions, so they apply as long as marks and
    // dragons share a parent's coordinates.
    FireDragonStartPos = mark("FireDragonStartPos", FireDragonRect);
    FireDragonEndPos = mark("FireDragonEndPos", FireDragonRect);
    IceDragonStartPos = mark("IceDragonStartPos", IceDragonRect);
    IceDragonEndPos = mark("IceDragonEndPos", IceDragonRect);
    if (engine::Transform* light = part("FightLight")) FightLightIma = light->GetComponent<engine::Image>();
    if (engine::Transform* fight = part("FightEffect")) {
        FightEffectGo = fight->gameObject();
        FightEffect = fight->GetComponent<skeleton::SkeletonGraphic>();
    }
}

// Loads the sounds, pop-ups and audio source that differ between the modes. Index 0 of the theme
// lists is fire and index 1 is ice.
void SlotMachineController_Adventure::FindModeLooks() {
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    FireDragonPlayAu = bundle.Sound("FireDragonPlayAu");
    FireDragonPlayEggAu = bundle.Sound("FireDragonPlayEggAu");
    IceDragonPlayAu = bundle.Sound("IceDragonPlayAu");
    FreeSpinStartStartClip_1 = bundle.Sound(StartThemes[0]);
    FreeSpinStartStartClip_2 = bundle.Sound(StartThemes[1]);
    FreeSpinEndStartClip_1 = bundle.Sound(EndThemes[0]);
    FreeSpinEndStartClip_2 = bundle.Sound(EndThemes[1]);
    // The fire wild is the bundle's own wild sound, as the machine is built.
    WildAu = bundle.Sound("WildAu");
    WildAu_2 = bundle.Sound(IceWildSound);
    // Taken only while still empty. OnFreeSpinStartStartTip later points FreeSpinStartStartTip at
    // the pop-up of the running mode, so a second build could otherwise store the ice pop-up as
    // the fire one. The end pop-up is kept in the same way.
    if (!FreeSpinStartStartTip_1) FreeSpinStartStartTip_1 = FreeSpinStartStartTip;
    if (!FreeSpinEndStartTip_1) FreeSpinEndStartTip_1 = FreeSpinEndStartTip;
    const auto tip = [this](const char* path) -> engine::GameObject* {
        engine::Transform* found = transform()->Find(path);
        if (found == nullptr)
            AppUtilities::Debugger::Warn("The ice free spins have no pop-up '{0}'", std::string(path));
        return found != nullptr ? found->gameObject() : nullptr;
    };
    FreeSpinStartStartTip_2 = tip(IceStartTipPath);
    FreeSpinEndStartTip_2 = tip(IceEndTipPath);
    for (const auto& popUp : {FreeSpinStartStartTip_2, FreeSpinEndStartTip_2}) {
        if (popUp) popUp->SetActive(false);
    }
    if (engine::Transform* source = transform()->Find("FreeSpinAS"))
        FreeSpinAS = source->gameObject()->GetComponent<audio::AudioSource>();
    // A scene without this source gets one as a child. The themes need a source of their own so
    // that StopTheme can end the loop without touching other sounds.
    if (!FreeSpinAS) FreeSpinAS = ChildParts::Plain("FreeSpinAS", gameObject())->AddComponent<audio::AudioSource>();
}

// A null theme leaves the source as it is. With sound off the clip is still assigned but not
// started.
void SlotMachineController_Adventure::LoopTheme(const std::shared_ptr<audio::AudioClip>& theme) {
    if (!theme || !FreeSpinAS) return;
    FreeSpinAS->clip = theme;
    FreeSpinAS->loop = true;
    if (AudioManager::IsSoundOn()) FreeSpinAS->Play();
}

void SlotMachineController_Adventure::StopTheme() {
    if (FreeSpinAS) FreeSpinAS->Stop();
}

// Shows the free-spin scenery of one mode, with 0 for fire and 1 for ice. Background, frame
// background and frame are looked up separately, so one missing picture does not keep the others
// from changing.
void SlotMachineController_Adventure::SceneryOf(std::int32_t index) {
    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    // Entry `index` of a list; a list without it leaves what shows.
    const auto entry = [&bundle, index](const char* list) -> std::shared_ptr<engine::Sprite> {
        const auto pictures = bundle.Pictures(list);
        // The cast turns a negative index into a very large one, so this single comparison refuses
        // both ends of the range.
        if (static_cast<std::size_t>(index) < pictures.size()) return pictures[static_cast<std::size_t>(index)];
        AppUtilities::Debugger::Warn("No picture {0} in the list '{1}'", static_cast<std::int64_t>(index),
                                     std::string(list));
        return nullptr;
    };
    const auto named = [](const std::shared_ptr<engine::Sprite>& sprite) {
        return sprite ? sprite->name : std::string("none");
    };
    const auto bg = entry("BgFreeSprite"), frameBg = entry("FrameFreeBgSprite"), frame = entry("FrameFreeSprite");
    if (SlotBgController* background = Session().Background(); bg && background) background->SetBg(bg);
    if (frameBg && BgFrame) BgFrame->sprite = frameBg;
    if (frame && Frame) Frame->sprite = frame;
    engine::ScreenListener::Get().Shown(ShownModeLook, std::string(index == 1 ? "ice" : "fire") +
                                                           " scenery: background " + named(bg) + ", frame " +
                                                           named(frame) + " on " + named(frameBg));
}

// Finds each frame object and gathers the particle systems below it, passing true so that
// switched-off children are included. The raw pointers are used only while the frame object is
// there and active.
void SlotMachineController_Adventure::FindFrameEffects() {
    const auto find = [this](const char* name, engine::Ref<engine::GameObject>& frame,
                             std::vector<particles::ParticleSystem*>& effects) {
        engine::Transform* found = transform()->Find(name);
        frame = found != nullptr ? found->gameObject() : nullptr;
        effects = frame ? frame->GetComponentsInChildren<particles::ParticleSystem>(true)
                        : std::vector<particles::ParticleSystem*>{};
    };
    find("DragonFireFrameEffect", DragonFireFrameEffect, DragonFireFrameEffects);
    find("DragonIceFrameEffect", DragonIceFrameEffect, DragonIceFrameEffects);
}

// Switches on the frame of the given mode and switches off the other; 0 matches neither mode and
// clears both.
void SlotMachineController_Adventure::FrameEffectsShown(std::int32_t mode) {
    // Has to be read before the switches below change it, so that the frame is reported as going
    // out only if one was showing.
    const bool wasShown = (DragonFireFrameEffect && DragonFireFrameEffect->activeSelf()) ||
                          (DragonIceFrameEffect && DragonIceFrameEffect->activeSelf());
    if (DragonFireFrameEffect) DragonFireFrameEffect->SetActive(mode == Rules::FireMode);
    if (DragonIceFrameEffect) DragonIceFrameEffect->SetActive(mode == Rules::IceMode);
    if (mode == Rules::FireMode && DragonFireFrameEffect)
        engine::ScreenListener::Get().Shown(ShownDragons, "flames burn around the reels");
    else if (mode == Rules::IceMode && DragonIceFrameEffect)
        engine::ScreenListener::Get().Shown(ShownDragons, "frost sparkles around the reels");
    else if (wasShown)
        engine::ScreenListener::Get().Shown(ShownDragons, "the dragon frame goes out");
}

void SlotMachineController_Adventure::SpinUpdate() {
    SlotMachineController::SpinUpdate();
    // Real time drives these particles, so they keep moving while the game clock stands at 0, as
    // it does during the fight intro.
    const float seconds = engine::Time::unscaledDeltaTime();
    for (auto [frame, effects] : {std::pair{DragonFireFrameEffect.get(), &DragonFireFrameEffects},
                                  std::pair{DragonIceFrameEffect.get(), &DragonIceFrameEffects}}) {
        if (frame == nullptr || !frame->activeSelf()) continue;
        for (particles::ParticleSystem* effect : *effects) {
            // Each system of the frame by itself: its children are in the list too.
            if (effect->gameObject()->activeInHierarchy()) effect->Simulate(seconds, false, false);
        }
    }
}

void SlotMachineController_Adventure::PlaySound(const std::shared_ptr<audio::AudioClip>& clip) {
    if (clip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Reels by mode

void SlotMachineController_Adventure::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float,
                                                         bool isSlotMachineIntial) {
    // Ignores the alpha the caller passes and picks one by mode. In fire mode new symbols take the
    // current fade value. In ice mode a reel at or past the frozen edge gets 0, because its frozen
    // copies are shown instead: with an edge of 3 on 5 reels, reels 0 to 2 are visible and 3 and 4
    // transparent.
    float alpha = 1.0f;
    switch (Machine().RunningMode()) {
    case 0: break;
    case Rules::FireMode: alpha = SpinEventDataN->IntialAlpha; break;
    case Rules::IceMode: alpha = reelIndex < Machine().DragonIceDisappearReelIndex ? 1.0f : 0.0f; break;
    default:
        // A mode the machine does not know spins as the base game, so that the free spin finishes.
        break;
    }
    ReelGrid::SymbolAdd(reelIndex, force, alpha, isSlotMachineIntial);
}

// Applies the same alpha rule as SymbolAdd when a reel lands, so that a result cell doesn't appear
// under a frozen copy. Fire passes true and ice false for IsToDone, whatever the caller asked;
// only the default path uses the caller's value.
void SlotMachineController_Adventure::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float) {
    switch (Machine().RunningMode()) {
    case Rules::FireMode: ReelGrid::SpinStop(reelIndex, true, SpinEventDataN->IntialAlpha); return;
    case Rules::IceMode:
        ReelGrid::SpinStop(reelIndex, false, reelIndex < Machine().DragonIceDisappearReelIndex ? 1.0f : 0.0f);
        return;
    default: ReelGrid::SpinStop(reelIndex, IsToDone, 1.0f);
    }
}

// Removes all ice. The slots are emptied first so that none still refers to a copy in the
// container destroyed at the end. The container is switched off before that, which takes it off
// the screen whenever the engine carries out the destruction.
void SlotMachineController_Adventure::ClearOverlays() {
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (auto& slot : slots) slot = nullptr;
        }
    }
    for (auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        for (auto& cell : cells) {
            if (cell) cell->StickyReset();
        }
    }
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    Grid().CurSlotStickyReelsContainer = nullptr;
}

// Overlays are kept from spin to spin in ice mode, since the frozen reels build up over the run;
// in any other mode each spin starts without them.
void SlotMachineController_Adventure::SpinStartIntial() {
    IsDragonIceEffectNeed = false;
    if (RunningMode() != Rules::IceMode) ClearOverlays();
    SlotMachineController::SpinStartIntial();
}

// ---------------------------------------------------------------------------------------------------------------
// Ice

SlotMachineController::EventResult SlotMachineController_Adventure::OnSpin(EventArg data) {
    // When the frozen edge has moved, the spin is put off: the routine shows the freeze and then
    // starts the spin with the same data. The flag is cleared first, so the same move is not
    // played twice.
    if (RunningMode() == Rules::IceMode && IsDragonIceEffectNeed) {
        IsDragonIceEffectNeed = false;
        FreeSpinDelay = IceFreezeSeconds;
        StartCoroutine(SpinUpdate_2_Ahead(std::move(data)));
        return nullptr;
    }
    return SlotMachineController::OnSpin(std::move(data));
}

// Plays the ice dragon and then starts the postponed spin. FreeSpinDelay is set again before every
// wait, so each phase begins with a full delay. The freeze happens midway, while the dragon is
// still over the reels.
engine::Routine SlotMachineController_Adventure::SpinUpdate_2_Ahead(EventArg data) {
    Running running(dragonRoutines_);
    FreeSpinDelay = IceFreezeSeconds;
    co_await engine::WaitForSecondsRealtime(DragonLeadSeconds);
    DragonPlays(IceDragonAnimation, IceDragonPlayAu);
    engine::ScreenListener::Get().Shown(ShownDragons, "the ice dragon flies over the reels, breathing frost");
    FreeSpinDelay = IceFrostSeconds;
    co_await engine::WaitForSecondsRealtime(IceFrostSeconds);
    StickyIceReel_2();
    FreeSpinDelay = IceFrozenSeconds;
    co_await engine::WaitForSecondsRealtime(IceFrozenSeconds);
    DragonHidden();
    // Calls the base handler directly, which bypasses this class's own freeze check.
    SlotMachineController::OnSpin(std::move(data));
}

// Lays frozen wild copies over the result cells of the edge reel, or over every reel the room
// reports when a feature is resumed. Afterwards the cells beneath are made transparent and the new
// edge is stored for SymbolAdd and SpinStop.
void SlotMachineController_Adventure::StickyIceReel_2() {
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    std::vector<std::int32_t> reels;
    const auto& room = Session().Room();
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinContinue && room && !room->sticky_list.empty()) {
        for (const auto reel : room->sticky_list) {
            if (reel < Rules::FirstFreezable || reel >= Grid().CurReelDataCount) {
                AppUtilities::Debugger::Warn("The room's frozen reel {0} is not a reel that freezes; skipped",
                                             static_cast<std::int64_t>(reel));
                continue;
            }
            reels.push_back(reel);
            // The edge follows the lowest frozen reel: starting at 4 with a room list of 4 and 3,
            // both reels get copies and the edge becomes 3.
            DragonIceEffectReelIndex = std::min(DragonIceEffectReelIndex, reel);
        }
    }
    // Covers the normal case of one newly frozen reel, and also a room list whose entries were all
    // skipped.
    if (reels.empty()) reels.push_back(DragonIceEffectReelIndex);
    for (const auto reel : reels) {
        if (!Grid().IsReel(reel)) continue;
        const CellList& result = Grid().CurReelSymbolResultListDic[reel];
        for (std::size_t row = 0; row < result.size(); ++row) {
            // Cells that already have a copy are passed over, so going through the same reel again
            // adds no second layer.
            if (!result[row] || IsIceCovered(reel, static_cast<std::int32_t>(row))) continue;
            SymbolController* overlay =
                Grid().StickyCopyAt(reel, static_cast<std::int64_t>(row), result[row]->transform()->position());
            if (overlay == nullptr) continue;
            overlay->StickySet(0.0f);
            overlay->StickyEffectStart("EffectWild", 1, IceOverlayEffectSeconds, true, 0.0f, false);
        }
    }
    // Hides the symbols now on the edge reel. Symbols added later get their alpha from the index
    // stored just below.
    if (Grid().IsReel(DragonIceEffectReelIndex)) {
        for (auto& cell : Grid().CurReelSymbolListDic[DragonIceEffectReelIndex]) {
            if (cell) cell->SetSymbolIconAlpha(0.0f);
        }
    }
    DragonIceDisappearReelIndex = DragonIceEffectReelIndex;
    std::string frozen;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        // Row 0 stands for its whole reel here, and the reported numbers count from 1.
        if (IsIceCovered(reel, 0)) frozen += (frozen.empty() ? "" : ", ") + std::to_string(reel + 1);
    }
    engine::ScreenListener::Get().Shown(ShownDragons, "the ice dragon freezes reel " +
                                                          std::to_string(DragonIceEffectReelIndex + 1) +
                                                          " (frozen: " + frozen + ")");
}

SlotMachineController::EventResult SlotMachineController_Adventure::OnSvr_SpinResult(EventArg data) {
    // The base handler runs first because the wild search below reads the result symbols it puts
    // into the grid.
    auto result = SlotMachineController::OnSvr_SpinResult(std::move(data));
    // An edge of 0 or less means there is no further reel to freeze, which is also the value left
    // after a feature ends.
    if (RunningMode() != Rules::IceMode || DragonIceEffectReelIndex <= 0) return result;
    const auto wildOn = [this](int reel) {
        for (const auto& symbol : Grid().CurReelSymbolResultDataListDic[reel]) {
            if (IsWildType(symbol.get())) return true;
        }
        return false;
    };
    const int edge = Rules::AdvancedEdge(DragonIceEffectReelIndex, wildOn);
    // A smaller edge only raises the flag here. The ice itself is laid at the next OnSpin, so the
    // current result is still presented with the old frozen reels: a move from 4 to 3 shows up one
    // spin later.
    if (edge < DragonIceEffectReelIndex) {
        IsDragonIceEffectNeed = true;
        DragonIceEffectReelIndex = edge;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Fire

void SlotMachineController_Adventure::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    // The fire stop starts over for each spin: step 0, full alpha and no delay. Ice and base spins
    // keep what the base method set.
    if (RunningMode() != Rules::FireMode) return;
    ReelStopStartDelay = 0.0f;
    DragonFireStopStep = 0;
    DragonFireAlpha = 1.0f;
    SpinEventDataN->IntialAlpha = 1.0f;
    SetAllSymbolIconAlpha(1.0f);
}

// Fire replaces the base stop with its own steps, and only while a spin is running; ice stops
// through the base method.
void SlotMachineController_Adventure::SpinStopUpdate() {
    const std::int32_t mode = RunningMode();
    if (mode == Rules::FireMode) {
        if (SpinEventDataN->IsSpinning) SpinStopUpdate_1();
        return;
    }
    // A mode the machine does not know stops as the base game.
    SlotMachineController::SpinStopUpdate();
}

// Advances the fire stop by at most one step per call. Steps 0, 3, 4, 5 and 7 act here and move
// on, step 2 fades, and steps 1 and 6 just wait for a routine. SpinStop_1_Step0 sets 2 and later
// 3, and SpinStop_1_Step5 sets 7, so a routine that never finishes leaves the spin waiting.
void SlotMachineController_Adventure::SpinStopUpdate_1() {
    if (DragonFireStopStep > 9) return;
    SpinEventData& spin = *SpinEventDataN;
    if (ReelStopStartDelay > 0.0f) {
        ReelStopStartDelay -= engine::Time::deltaTime();
        return;
    }
    // Until the server's result is in, the steps do not begin and the reels keep spinning.
    if (!spin.IsSpinResult) return;
    switch (DragonFireStopStep) {
        case 0:
            // The step moves on before the routine starts, so the next update can't start a second
            // one.
            DragonFireStopStep = 1;
            StartCoroutine(SpinStop_1_Step0());
            return;
        case 2:
            // Fades in real time and stops at 0. At a rate of 2 per second, for example, a frame
            // of 0.1 seconds takes 1.0 to 0.8. SymbolAdd reads the value through IntialAlpha.
            DragonFireAlpha = std::max(0.0f, DragonFireAlpha - FireFadePerSecond * engine::Time::unscaledDeltaTime());
            spin.IntialAlpha = DragonFireAlpha;
            return;
        case 3: {
            // Runs on the first pass of this step only, to set the stop counters to their starting
            // values before a reel lands.
            if (!IsReelStopStart) {
                Grid().ReelStopDelay = 0.0f;
                IsReelStopStart = Grid().IsSpinStop = true;
                Grid().CurReelStopIndex = 0;
                Grid().CurReelStopDataCompleteIndex = Grid().CurReelStopCompleteIndex =
                    Grid().CurReelStopEffectCompleteIndex = -1;
            }
            const std::int32_t reel = Grid().CurReelStopIndex;
            Grid().SpinStop(reel, true, spin.IntialAlpha);
            Grid().CurReelStopDataCompleteIndex = reel;
            // One reel lands per update, still faded, so 5 reels take 5 passes. Only the last one
            // goes on to SpinToDone and the next step.
            if (reel < Grid().CurReelDataCount - 1) {
                Grid().CurReelStopIndex = reel + 1;
                return;
            }
            SpinToDone();
            spin.IsSpinningEnd = true;
            DragonFireStopStep = 4;
            return;
        }
        case 4:
            SpinStop_1_Step4();
            DragonFireStopStep = 5;
            return;
        case 5:
            DragonFireStopStep = 6;
            StartCoroutine(SpinStop_1_Step5());
            return;
        case 7:
            // Set before anything is dispatched, so the end of the spin is announced once. The
            // record's flags are also settled first, and listeners of SpinEnd see a finished spin.
            DragonFireStopStep = FireDone;
            if (!spin.IsSpinning) return;
            spin.IsSpinning = false;
            spin.IsSpinningEnd = true;
            Grid().IsReelStopEffectComplete = true;
            Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
            if (spin.IsBigWinSmall && BigWinSmallAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
            return;
        default:
            return;
    }
}

// Times the first half of the fire stop: the dragon appears, the fade begins, the egg sound plays,
// and the reels may land. It steers SpinStopUpdate_1 only through DragonFireStopStep.
engine::Routine SlotMachineController_Adventure::SpinStop_1_Step0() {
    Running running(dragonRoutines_);
    co_await engine::WaitForSecondsRealtime(DragonLeadSeconds);
    DragonPlays(FireDragonAnimation, FireDragonPlayAu);
    engine::ScreenListener::Get().Shown(ShownDragons, "the fire dragon flies over the spinning reels, which burn away");
    co_await engine::WaitForSecondsRealtime(FireBeforeFadeSeconds);
    // Step and alpha change together with no wait in between, so the first fading update starts
    // from 1.
    DragonFireStopStep = 2;
    DragonFireAlpha = 1.0f;
    co_await engine::WaitForSecondsRealtime(FireFadeSeconds);
    PlaySound(FireDragonPlayEggAu);
    co_await engine::WaitForSecondsRealtime(FireCueSeconds);
    DragonFireStopStep = 3;
    // The dragon leaves after the reels have been released, so this wait overlaps the landing and
    // the drop. The routine stays counted until the dragon is hidden.
    co_await engine::WaitForSecondsRealtime(FireDragonLeavesSeconds);
    DragonHidden();
}

// Lifts every result cell above the visible area and makes it opaque again, ready for DropCells.
// With 3 rows of height 100 the lift is 100 * 3.4 = 340, which puts row 0 above the top row's
// place at 200.
void SlotMachineController_Adventure::SpinStop_1_Step4() {
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const float lift = Grid().SymbolHeight() * (static_cast<float>(Grid().RowCount(r)) + 0.4f);
        for (auto& cell : Grid().CurReelSymbolResultListDic[r]) {
            if (!cell) continue;
            const auto at = cell->transform()->localPosition();
            cell->transform()->SetLocalPosition(engine::Vector3(at.x, at.y + lift, at.z));
            cell->SetSymbolIconAlpha(1.0f);
        }
    }
}

// Drops either the wilds or the other cells, and gives back their number in `dropped`. The return
// value is the longest start delay without the fall itself, so the caller adds DropSeconds; it is
// 0 when nothing matches.
float SlotMachineController_Adventure::DropCells(bool wilds, std::int32_t& dropped) {
    float largest = 0.0f;
    dropped = 0;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto& cells = Grid().CurReelSymbolResultListDic[r];
        for (std::size_t row = 0; row < cells.size(); ++row) {
            SymbolController* cell = cells[row].get();
            if (cell == nullptr) continue;
            const bool wild = cell->CurSymbolData && cell->CurSymbolData->Type == SymbolData::kTypeWild;
            // Calls with true and with false split the cells into two groups without overlap, so
            // each lifted cell is dropped once.
            if (wild != wilds) continue;
            // Higher rows start later, so a reel fills from row 0 upwards. With 0.1 seconds per
            // row, row 2 waits 0.2 seconds plus the random part.
            const float delay = static_cast<float>(row) * DropRowSeconds +
                                engine::Random::Range(DropJitterMinSeconds, DropJitterMaxSeconds);
            largest = std::max(largest, delay);
            ++dropped;
            // The target is worked out from the reel's position and the row, not from the lift, so
            // a cell ends in its proper place wherever it starts.
            const float y = Grid().CurSlotReelPosList[r].y + Grid().SymbolHeight() * static_cast<float>(row);
            tween::LocalMoveYTo(cell->transform(), y, DropSeconds)
                ->SetEase(tween::Ease::OutBounce)
                .SetUpdate(true)
                .SetDelay(delay);
        }
    }
    return largest;
}

// Drops the wilds first and everything else after they have landed, then lets the stop finish by
// setting step 7.
engine::Routine SlotMachineController_Adventure::SpinStop_1_Step5() {
    Running running(dragonRoutines_);
    co_await engine::WaitForEndOfFrame();
    std::int32_t dropped = 0;
    const float wilds = DropCells(true, dropped);
    engine::ScreenListener::Get().Shown(
        ShownDragons, dropped == 0 ? std::string("the fire drop lands the result, no wild in it")
                                   : "the fire drop lands " + std::to_string(dropped) +
                                         (dropped == 1 ? " wild" : " wilds") + " first, then the other symbols");
    // With no wild in the result the delay is 0, but the fall time and the pause are still waited
    // out before the rest drops.
    co_await engine::WaitForSecondsRealtime(wilds + DropSeconds + AfterWildsDropSeconds);
    const float rest = DropCells(false, dropped);
    co_await engine::WaitForSecondsRealtime(rest + DropSeconds + AfterRestDropSeconds);
    DragonFireStopStep = 7;
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

void SlotMachineController_Adventure::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    // The frozen copies carry effects of their own besides those of the reel cells, so they are
    // cleared with the same flag.
    StickyWilds::ClearCopyEffects(Machine(), IsStickyIgnore);
}

SymbolController* SlotMachineController_Adventure::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // The cell under a frozen copy is transparent, so callers get null for it and not a symbol the
    // player can't see.
    if (Machine().IsIceCovered(reelIndex, row)) return nullptr;
    return ReelGrid::ShownCell(reelIndex, row);
}

void SlotMachineController_Adventure::OwnGrid::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                                             const std::vector<std::int32_t>& indexes,
                                                             std::int32_t symbolId, std::int64_t product) {
    const std::int32_t mode = Machine().RunningMode();
    const SymbolData* symbol = CurSlotData ? CurSlotData->SymbolDataGet_Id(symbolId).get() : nullptr;
    // Special pictures are for wilds in a known mode only; all other wins use the base display.
    if ((mode != Rules::FireMode && mode != Rules::IceMode) || !IsWildType(symbol))
        return ReelGrid::ShowGroupLine(lines, indexes, symbolId, product);
    // Symbol 9 in mode 2 asks for the picture "9_2" and falls back to "9" when that is missing.
    const std::string name = std::to_string(symbolId) + "_" + std::to_string(mode);
    auto icon = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(name);
    if (!icon) {
        AppUtilities::Debugger::Warn("No wild picture '{0}' for the free spins' win tip", name);
        icon = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId));
    }
    ShowGroupLineWith(lines, indexes, product, icon);
    engine::ScreenListener::Get().Shown(ShownDragons, std::string("the win tip shows the ") +
                                                          (mode == Rules::IceMode ? "ice" : "fire") + " wild");
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_Adventure::OnFreeSpinStart(EventArg data) {
    // The fight is played only on entry. A start that arrives with the record already in free
    // spins, or without a record, is left to the base.
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    IsLineEffectFreeSpinNeed = false;
    FreeSpinsBegin();
    StartCoroutine(SpinFreeStartEffect());
    // The flow goes on when SpinFreeStartEffect dispatches the start pop-up event at its end.
    return nullptr;
}

// Plays the fight between the dragons and then asks for the start pop-up. The winner is already
// fixed by InFreeSpinType, so the fight only shows it. Missing scene parts are skipped, but the
// waits stay the same length.
engine::Routine SlotMachineController_Adventure::SpinFreeStartEffect() {
    Running running(dragonRoutines_);
    const bool ice = SpinEventDataN && SpinEventDataN->InFreeSpinType == Rules::IceMode;
    const engine::Vector3 one(1.0f, 1.0f, 1.0f);
    // Stops the game clock, which is why all waits here use real time and all tweens are set to
    // unscaled updates. The clock is still stopped when the pop-up event goes out.
    engine::Time::SetTimeScale(0.0f);
    if (FreeSpinStartEffectGo) {
        engine::Transform* layer = FreeSpinStartEffectGo->transform();
        if (FrontContainer) layer->SetParent(FrontContainer->transform(), true);
        layer->SetLocalScale(one);
        layer->SetLocalPosition(engine::Vector3());
        FreeSpinStartEffectGo->SetActive(true);
    }
    if (VSEffectGo) {
        VSEffectGo->transform()->SetLocalScale(one);
        VSEffectGo->SetActive(true);
    }
    if (FightEffectGo) FightEffectGo->SetActive(false);
    for (auto [dragon, start] : {std::pair{FireDragonRect, FireDragonStartPos}, std::pair{IceDragonRect, IceDragonStartPos}}) {
        if (dragon == nullptr) continue;
        // A tween left from an earlier intro would pull the dragon away from its start position.
        tween::TweenManager::Kill(dragon);
        dragon->SetLocalPosition(start);
    }
    if (FightLightIma) FightLightIma->gameObject()->SetActive(false);
    if (MusicManager* music = Session().Music()) music->MusicVolumeDown();
    PlaySound(VSAu);
    co_await engine::WaitForEndOfFrame();

    for (auto [dragon, end] : {std::pair{FireDragonRect, FireDragonEndPos}, std::pair{IceDragonRect, IceDragonEndPos}}) {
        if (dragon != nullptr)
            tween::LocalMoveTo(dragon, end, FightSlideSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(ShownDragons, "the fire dragon and the ice dragon fly in: VS");
    co_await engine::WaitForSecondsRealtime(FightSlideSeconds);

    if (FightLightIma) {
        FightLightIma->gameObject()->SetActive(true);
        FightLightIma->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        auto flash = tween::TweenManager::Create<tween::Sequence>();
        // Starting from alpha 0, these four steps make two flashes and leave the light
        // transparent.
        for (const float alpha : {1.0f, 0.0f, 1.0f, 0.0f})
            flash->Append(tween::FadeTo(FightLightIma, alpha, FightFlashStepSeconds));
        flash->SetTarget(FightLightIma).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(FightVersusSeconds);

    if (VSEffectGo) VSEffectGo->SetActive(false);
    if (FightEffectGo) {
        FightEffectGo->SetActive(true);
        if (FightEffect) {
            FightEffect->gameObject()->SetActive(true);
            FightEffect->freeze = false;
            FightEffect->state().ClearTracks();
            FightEffect->state().SetAnimation(0, ice ? "animation4" : "animation3", false);
        }
    }
    PlaySound(ice ? IceDragonFightWin : FireDragonFightWin);
    PlaySound(VSBgAu);
    engine::ScreenListener::Get().Shown(ShownDragons, ice ? "the ice dragon wins the fight: ice free spins"
                                                          : "the fire dragon wins the fight: fire free spins");
    co_await engine::WaitForSecondsRealtime(FightWinSeconds);

    // The flash must not go on changing the light once its layer is put away.
    if (FightLightIma) tween::TweenManager::Kill(FightLightIma);
    if (FreeSpinStartEffectGo) {
        if (TipContainer) FreeSpinStartEffectGo->transform()->SetParent(TipContainer->transform(), true);
        FreeSpinStartEffectGo->SetActive(false);
    }
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Adventure::OnFreeSpinStartStartTip(EventArg data) {
    if (SpinEventDataN) {
        // All of this is set before the base handler runs, because ShowFreeSpinStart shows
        // whatever pop-up FreeSpinStartStartTip points to by then.
        const bool ice = SpinEventDataN->InFreeSpinType == Rules::IceMode;
        PointFreeStrips(SpinEventDataN->InFreeSpinType);
        FreeSpinStartStartTip = ice ? FreeSpinStartStartTip_2 : FreeSpinStartStartTip_1;
        // Fire needs the record's alpha at 1 before its first spin, since SymbolAdd reads it for
        // every new symbol. Ice works out its alpha from the reel index instead.
        if (!ice) {
            SpinEventDataN->IsIntialAlpha = true;
            SpinEventDataN->IntialAlpha = 1.0f;
        }
        // The mode's wild sound from now on, also after the free spins.
        const auto& wild = ice ? WildAu_2 : WildAu;
        if (wild) ServiceSlot<ISlotMachineBundle>::Get().SetSound("WildAu", wild);
    }
    return SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
}

// Shows the chosen pop-up and loops the mode's theme, which starts whether or not the pop-up
// appeared. OnFreeSpinStartEndTip stops it.
bool SlotMachineController_Adventure::ShowFreeSpinStart() {
    const bool shows =
        ServiceSlot<ISlotMachineStage>::Get().FreeSpinStartShow(FreeSpinStartStartTip.get(), SpinEventDataN);
    const bool ice = SpinEventDataN && SpinEventDataN->InFreeSpinType == Rules::IceMode;
    LoopTheme(ice ? FreeSpinStartStartClip_2 : FreeSpinStartStartClip_1);
    if (shows && ice && FreeSpinStartStartTip == FreeSpinStartStartTip_2)
        engine::ScreenListener::Get().Shown(
            ShownModeLook, "the frozen start pop-up of the ice free spins; wilds now sound the ice wild");
    return shows;
}

SlotMachineController::EventResult SlotMachineController_Adventure::OnFreeSpinStartEndTip(EventArg data) {
    // The base handler goes first, so that the ice music started below replaces the music it put
    // on.
    auto result = SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    StopTheme();
    if (!SpinEventDataN) return result;
    const std::int32_t mode = SpinEventDataN->InFreeSpinType;
    PointFreeStrips(mode);
    SceneryOf(mode == Rules::IceMode ? 1 : 0);
    FrameEffectsShown(mode);
    // The ice mode has its own music (the fire mode the shared free-spin music the base step started); the
    // music comes back up after the fight intro lowered it.
    if (mode == Rules::IceMode) {
        if (const auto music = ServiceSlot<ISlotMachineBundle>::Get().Sound(IceMusic))
            ServiceSlot<ISlotMachineStage>::Get().PlayMusic(music);
    }
    if (MusicManager* music = Session().Music()) music->MusicVolumeUp();
    // Marks the last reel for freezing at the first free spin. With 5 reels the effect index is 4,
    // while the disappear index of 5 keeps every reel visible until the ice is laid.
    if (mode == Rules::IceMode) {
        IsDragonIceEffectNeed = true;
        DragonIceEffectReelIndex = Grid().CurReelDataCount - 1;
        DragonIceDisappearReelIndex = Grid().CurReelDataCount;
    }
    return result;
}

engine::Routine SlotMachineController_Adventure::OnFreeSpinEndStartTipProcess() {
    // The base routine adds its own 0.5 seconds, so the pop-up comes after EndTipSeconds in total:
    // a setting of 2 would wait 1.5 here and 0.5 there.
    co_await engine::WaitForSecondsRealtime(EndTipSeconds - kBaseEndTipWait);
    IsLineEffectFreeSpinNeed = false;
    const bool ice = SpinEventDataN && SpinEventDataN->InFreeSpinType == Rules::IceMode;
    // Must be chosen before the base routine runs, as that one shows the pop-up.
    FreeSpinEndStartTip = ice ? FreeSpinEndStartTip_2 : FreeSpinEndStartTip_1;
    co_await SlotMachineController::OnFreeSpinEndStartTipProcess();
    const auto& theme = ice ? FreeSpinEndStartClip_2 : FreeSpinEndStartClip_1;
    // The music is lowered only when the theme really plays over it; with sound off it keeps its
    // volume.
    if (theme && AudioManager::IsSoundOn()) {
        LoopTheme(theme);
        if (MusicManager* music = Session().Music()) music->MusicVolumeDown();
    }
    if (ice && FreeSpinEndStartTip && FreeSpinEndStartTip->activeInHierarchy())
        engine::ScreenListener::Get().Shown(ShownModeLook, "the frozen end pop-up of the ice free spins");
}

// Ends the feature after the base handler: theme off, music up, full alpha and no dragon frame.
// The chosen wild sound is left in place.
SlotMachineController::EventResult SlotMachineController_Adventure::OnFreeSpinEndEndTip(EventArg data) {
    auto result = SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    StopTheme();
    if (MusicManager* music = Session().Music()) music->MusicVolumeUp();
    if (SpinEventDataN) {
        SpinEventDataN->IsIntialAlpha = false;
        SpinEventDataN->IntialAlpha = 1.0f;
    }
    // Cells that faded in fire mode or were hidden under ice would otherwise stay transparent in
    // the base game.
    SetAllSymbolIconAlpha(1.0f);
    FrameEffectsShown(0);
    engine::ScreenListener::Get().Shown(ShownModeLook, "the base game's scenery and music come back");
    IsDragonIceEffectNeed = false;
    // At 0 OnSvr_SpinResult looks for no further freeze. The disappear index needs no reset here,
    // because it is read in ice mode only and set again when free spins begin.
    DragonIceEffectReelIndex = 0;
    return result;
}

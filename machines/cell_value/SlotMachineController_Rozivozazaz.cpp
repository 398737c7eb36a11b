/*
 * Runs a reel machine with fire tags on one reel, free-spin strips that change before each free
 * spin, and a badge counting the jackpots of a spin. A turn arrives with the room or a spin reply
 * and waits in RozivoZazazRandomInfoNext until the next free spin's CountSeriesSpin rebuilds the
 * strips and lays it on them. The same call picks the fire group that weighs the random tags of
 * passing cells, while the tags the reply names are forced on in SpinStop. The badge follows the
 * two JackpotLines callbacks set in the constructor.
 */
#include "machines/cell_value/SlotMachineController_Rozivozazaz.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/reels/StripStacks.h"
#include "machines/kit/registry/SymbolWords.h"
#include "machines/kit/registry/TipPlacing.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_value/Rules_Rozivozazaz.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/scene/GamePlayControllers.h"

namespace {

using Rules = slotdef::Rules_Rozivozazaz;

// The cells of a reel's list from this one on wait above the window.
constexpr std::size_t FirstWaitingCell = 5;

}  // namespace

// The grid receives this controller while it is still being built, which works because the grid's
// constructor only stores the reference. The pool question is dropped when the session has no
// server.
SlotMachineController_Rozivozazaz::SlotMachineController_Rozivozazaz()
    : LineJackpotMachine({.Machine = Machine,
                          .PoolCommand = PoolCommand,
                          .PoolEvent = slotdef::Rules_Rozivozazaz::JackpotPools.Event,
                          .PopupName = PopupName,
                          .LineNumberOffset = 1,
                          .Presented = {},
                          .AskPools =
                              [this] {
                                  if (ClientGameSlot* server = Session().Server())
                                      server->AskPools(slotdef::Rules_Rozivozazaz::JackpotPools);
                              }},
                         std::make_unique<OwnGrid>(*this)) {
    JackpotLines.Shown = [this](std::int32_t count) { CountBadge(count); };
    JackpotLines.Ended = [this] { CountBadgeHide(); };
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

void SlotMachineController_Rozivozazaz::LinkScene() {
    LineJackpotMachine::LinkScene();
    engine::Transform* root = transform();
    engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
    // A tag already linked or found in the scene wins over the plain one, so running the linking
    // again does not make a second template.
    if (!FireTagGo) {
        if (engine::Transform* found = root->Find("FireTagGo")) FireTagGo = found->gameObject();
    }
    if (!FireTagGo) {
        // A plain tag picture, kept hidden as the template.
        engine::GameObject* tag = engine::GameObject::Create("FireTagGo", gameObject());
        tag->AddComponent<engine::RectTransform>();
        tag->AddComponent<engine::Image>();
        tag->SetActive(false);
        FireTagGo = tag;
    }
    // The badge, its container and its text are made together, and the badge alone decides whether
    // that is needed. The badge is what moves between parent layers, and the container inside it
    // is what slides. The container must start inactive, because CountBadge takes an inactive
    // container as the sign to slide in.
    if (!TipJackpotGot_Count_N) {
        engine::GameObject* badge = engine::GameObject::Create("TipJackpotGot_Count", tips);
        badge->AddComponent<engine::RectTransform>();
        engine::GameObject* container = engine::GameObject::Create("Container", badge);
        container->AddComponent<engine::RectTransform>();
        TipJackpotGot_Count_Tex_N = engine::GameObject::Create("Tex", container)->AddComponent<engine::Text>();
        TipJackpotGot_Count_Container_N = container;
        TipJackpotGot_Count_N = badge;
        container->SetActive(false);
        badge->SetActive(false);
    }
}

void SlotMachineController_Rozivozazaz::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    // The jackpot panels' backgrounds move outwards on a tall screen.
    JackpotPickScene::LiftForTallScreen(JackpotPickScene::Children(transform(), "JackpotBgList"));
}

// The turn and the fire group are reset before the base start-up. With the group at -1
// FireReelIntrude rolls nothing, so cells dealt during that start-up get no random tag. A turn in
// the room reply is kept for the first free spin after it.
void SlotMachineController_Rozivozazaz::SlotMachineIntial() {
    RozivoZazazRandomInfoCurrent.reset();
    RozivoZazazRandomInfoNext.reset();
    const auto& room = Session().Room();
    if (room && room->golden_peach_random_info) RozivoZazazRandomInfoNext = *room->golden_peach_random_info;
    RozivoZazazFireProbabilityCurrent = -1;
    LineJackpotMachine::SlotMachineIntial();
}

// ---------------------------------------------------------------------------------------------------------------
// Fire tags and the free-spin turn

std::shared_ptr<SymbolData> SlotMachineController_Rozivozazaz::SymbolOf(std::int32_t id) const {
    // Null means that the slot data is not there yet or has no such id. Callers check for it and
    // keep the symbol they had.
    if (!Grid().CurSlotData) return nullptr;
    const auto found = Grid().CurSlotData->SymbolDataListGet_Id(id);
    return found.empty() ? nullptr : found.front();
}

// The placeholder is exchanged before the base sees it. If the slot data has no wild, the
// placeholder itself goes on to the base.
std::shared_ptr<SymbolData> SlotMachineController_Rozivozazaz::OwnGrid::DealtSymbol(
    std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip, bool isSlotMachineIntial) {
    if (strip && strip->Id == Rules::PlaceholderId) {
        if (auto wild = Machine().SymbolOf(Rules::WildId)) return wild;
    }
    return ReelGrid::DealtSymbol(reelIndex, strip, isSlotMachineIntial);
}

void SlotMachineController_Rozivozazaz::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                           bool isSlotMachineIntial) {
    // The base may add several cells or none, so the sizes before and after tell which are new.
    // With 6 cells before and 8 after, cells 6 and 7 are rolled once each.
    const std::size_t before = CurReelSymbolListDic[reelIndex].size();
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (reelIndex != Rules::FireReel) return;
    const auto& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i]) Machine().FireReelIntrude(*cells[i], false);
    }
}

void SlotMachineController_Rozivozazaz::RozivoZazazFireProbabilityCurrentSet(std::int32_t betIndex) {
    const int group = Rules::FireGroupOf(betIndex);
    if (group >= 0) RozivoZazazFireProbabilityCurrent = group;
}

void SlotMachineController_Rozivozazaz::FireReelIntrude(SymbolController& cell, bool isForce) {
    if (!isForce) {
        if (RozivoZazazFireProbabilityCurrent < 0 || !cell.CurSymbolData) return;
        const auto& group = Rules::FireGroups[static_cast<std::size_t>(RozivoZazazFireProbabilityCurrent)];
        const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
        const float chance = Rules::FireChance(group, cell.CurSymbolData->Id, inFree);
        if (!(chance > engine::Random::Range(0.0f, 1.0f))) return;
    }
    cell.TagIcon_Create(FireTagGo.get(), FireTagAnchoredPos, -1);
}

const SlotMachineController::SymbolList* SlotMachineController_Rozivozazaz::FreeStrip(std::int32_t reelIndex) const {
    // Looks the reel up with find, because operator[] would add an empty strip for a missing reel
    // and hide the null that SpinStartIntial_ReelIntrude tests for.
    const auto found = Grid().CurReelSymbolDataListDic_FreeSpin.find(reelIndex);
    return found == Grid().CurReelSymbolDataListDic_FreeSpin.end() ? nullptr : &found->second;
}

void SlotMachineController_Rozivozazaz::DealWaitingCells(std::int32_t reelIndex, const SymbolList& strip) {
    if (strip.empty()) return;
    auto& cells = Grid().CurReelSymbolListDic[reelIndex];
    // The walk starts at a random place and wraps. On a strip of 30 symbols starting at 28, three
    // waiting cells take 28, 29 and 0. A missing cell uses up no strip position, and the cells
    // below FirstWaitingCell keep their symbols.
    std::size_t position = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(strip.size())));
    const CellCover cover = Grid().CoverOfCells();
    for (std::size_t i = FirstWaitingCell; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        cells[i]->Intial(Grid().DrawnSymbol(Grid().DealtSymbol(reelIndex, strip[position], false)), nullptr,
                         SpinEventDataN, false, reelIndex, cover.Shown, cover.Ids, -1);
        cells[i]->SetSymbolIconAlpha(1.0f);
        position = position + 1 >= strip.size() ? 0 : position + 1;
    }
}

void SlotMachineController_Rozivozazaz::SpinStartIntial_ReelIntrude() {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin || !RozivoZazazRandomInfoNext) return;
    // All reels are checked before the turn is taken, so a missing strip leaves the turn waiting
    // whole instead of laid on some reels only.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        if (!FreeStrip(r)) return;
    }
    // Emptying the waiting turn makes it count for one free spin. If no reply brings another, the
    // next free spin plays on the strips as they were rebuilt.
    RozivoZazazRandomInfoCurrent = RozivoZazazRandomInfoNext;
    RozivoZazazRandomInfoNext.reset();
    const auto& turn = *RozivoZazazRandomInfoCurrent;
    engine::ScreenListener::Get().Shown(ShownWildStrip,
                                        "wild on reel " + std::to_string(turn.wild_strip + 1) + ", " +
                                            SymbolWords::Of(Grid().CurSlotData.get(), turn.random_element) +
                                            " on the other reels of 2 to 4");
    for (std::int32_t reel = Rules::FirstDrawnReel; reel <= Rules::LastDrawnReel && reel < Grid().CurReelDataCount;
         ++reel) {
        const auto as = SymbolOf(Rules::PlaceholderAs(reel, turn.wild_strip, turn.random_element));
        auto& strip = Grid().CurReelSymbolDataListDic_FreeSpin[reel];
        // Only the strip's pointers are exchanged; the shared placeholder symbol is unchanged.
        // Without a symbol to put in, placeholders stay in the strip and DealtSymbol shows them as
        // wilds.
        if (as) {
            for (auto& symbol : strip) {
                if (symbol && symbol->Id == Rules::PlaceholderId) symbol = as;
            }
        }
        DealWaitingCells(reel, strip);
    }
}

void SlotMachineController_Rozivozazaz::SpinStartIntial_ReelIntrude_End() {
    RozivoZazazRandomInfoCurrent.reset();
    RozivoZazazRandomInfoNext.reset();
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const auto found = Grid().CurReelSymbolDataListDic.find(reel);
        if (found != Grid().CurReelSymbolDataListDic.end()) DealWaitingCells(reel, found->second);
    }
}

// Order matters here: the strips are rebuilt, then turned, and the group is set before the roll,
// since FireReelIntrude does nothing without one. The cells already waiting on the fire reel are
// rolled here, and those added later in SymbolAdd.
void SlotMachineController_Rozivozazaz::CountSeriesSpin(SpinEventData& spin) {
    if (spin.IsFreeSpin) {
        // Last free spin's turn is undone before this one's is laid on.
        StripStacks::Rebuild(*this);
        SpinStartIntial_ReelIntrude();
    }
    RozivoZazazFireProbabilityCurrentSet(spin.BetIndex);
    if (RozivoZazazFireProbabilityCurrent >= 0) {
        const auto& cells = Grid().CurReelSymbolListDic[Rules::FireReel];
        for (std::size_t i = FirstWaitingCell; i < cells.size(); ++i) {
            if (cells[i]) FireReelIntrude(*cells[i], false);
        }
    }
    SlotMachineController::CountSeriesSpin(spin);
}

SlotMachineController::EventResult SlotMachineController_Rozivozazaz::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    // The base strips must be rebuilt before the next call deals the waiting cells from them.
    StripStacks::Rebuild(*this);
    SpinStartIntial_ReelIntrude_End();
    return nullptr;
}

void SlotMachineController_Rozivozazaz::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    DecodeLineJackpots(reply);
    // Emptied first, so that a reply without a turn does not leave an older one for the next free
    // spin.
    RozivoZazazRandomInfoNext.reset();
    if (reply.golden_peach_random_info) RozivoZazazRandomInfoNext = *reply.golden_peach_random_info;
}

void SlotMachineController_Rozivozazaz::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // The base stop runs first because the tags go on the reel's result cells. Without a stored
    // reply the loop below does not run and no tag is forced.
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (reelIndex == Rules::FireReel) {
        const auto& stored = Session().StoredSpin();
        const auto* reply = stored && stored->SpinResp_N ? stored->SpinResp_N.get() : nullptr;
        const auto& cells = CurReelSymbolResultListDic[reelIndex];
        std::string rows;
        for (int row = 0; reply != nullptr && row < Rules::Rows && static_cast<std::size_t>(row) < cells.size();
             ++row) {
            const auto& fire = reply->fire_indexes;
            if (!cells[static_cast<std::size_t>(row)] ||
                std::find(fire.begin(), fire.end(), Rules::FireCell(row)) == fire.end())
                continue;
            Machine().FireReelIntrude(*cells[static_cast<std::size_t>(row)], true);
            // Rows are stored from the bottom but reported from the top: if there were 3 rows,
            // cell 0 would read as row 3.
            rows += (rows.empty() ? "" : ", ") + std::to_string(Rules::Rows - row);
        }
        if (!rows.empty()) engine::ScreenListener::Get().Shown(ShownFireTags, "reel 5, row " + rows + " from the top");
    }
    // In free spins no anticipation starts once reel 4 has stopped.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin && reelIndex >= FreeSpinLastAnticipationReel) {
        // This holds again for each reel stopping after that one, so the break stays set and the
        // remaining stops follow after a thousandth of the fast delay.
        IsScaterBreak = true;
        ScaterBreakReelIndex = FreeSpinLastAnticipationReel;
        ReelStopDelay = ReelStopFastDelaySet * FreeSpinCutDelayShare;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation and line jackpots

void SlotMachineController_Rozivozazaz::LiftFireTags() {
    for (const auto& cell : Grid().CurReelSymbolResultListDic[Rules::FireReel]) {
        if (cell && cell->IsLineRewardEffect) cell->TagIcon_SetSiblingIndex(-1);
    }
}

void SlotMachineController_Rozivozazaz::JackpotGroupLit() { LiftFireTags(); }

void SlotMachineController_Rozivozazaz::OwnGrid::ResultLineGroupEffectStart() {
    // The base lights the group first, because LiftFireTags picks its cells by their lit state.
    ReelGrid::ResultLineGroupEffectStart();
    Machine().LiftFireTags();
}

float SlotMachineController_Rozivozazaz::CountBadgeX(bool inside) {
    // With a reference width of 1920 and a ratio of 1, the badge rests at 960 - 90 = 870 and waits
    // outside at 1170. Dividing by the ratio makes up for the scale of the middle layer.
    const float x =
        ConfigSceneModel::ReferenceResolutionX() * 0.5f - CountBadgeInset + (inside ? 0.0f : CountBadgeSlide);
    return x / GamePlayControllers::MiddleScaleRatio;
}

void SlotMachineController_Rozivozazaz::CountBadge(std::int32_t count) {
    // A single jackpot shows no badge. The slide runs only while the container is hidden, so a
    // third jackpot just changes "x2" to "x3" in place.
    if (count <= 1 || !TipJackpotGot_Count_N) return;
    if (!TipJackpotGot_Count_N->activeSelf()) {
        TipJackpotGot_Count_N->SetActive(true);
        TipPlacing::Front(TipJackpotGot_Count_N.get(), FrontContainer ? FrontContainer.get() : gameObject());
    }
    if (TipJackpotGot_Count_Container_N && !TipJackpotGot_Count_Container_N->activeSelf()) {
        // Slides in from the right.
        TipJackpotGot_Count_Container_N->SetActive(true);
        engine::Transform* t = TipJackpotGot_Count_Container_N->transform();
        tween::TweenManager::Kill(t);
        t->SetLocalPosition(engine::Vector3(CountBadgeX(false), CountBadgeY, 0.0f));
        tween::LocalMoveXTo(t, CountBadgeX(true), CountBadgeSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    const std::string text = "x" + std::to_string(count);
    if (TipJackpotGot_Count_Tex_N) TipJackpotGot_Count_Tex_N->text = text;
    engine::ScreenListener::Get().Shown(ShownCount, text);
}

void SlotMachineController_Rozivozazaz::CountBadgeHide() {
    engine::GameObject* container = TipJackpotGot_Count_Container_N.get();
    engine::GameObject* badge = TipJackpotGot_Count_N.get();
    const bool shown = container != nullptr && container->activeSelf();
    if (shown) engine::ScreenListener::Get().Closed(ShownCount);
    engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
    // Parking switches the container off, so after a slide it must wait for the tween's
    // completion. With nothing shown it runs at once, and no closing is reported.
    const auto park = [container, badge, tips] {
        if (container != nullptr) container->SetActive(false);
        if (badge != nullptr) TipPlacing::Park(badge, tips);
    };
    if (!shown) {
        park();
        return;
    }
    // Slides out to the right, then is parked.
    engine::Transform* t = container->transform();
    tween::TweenManager::Kill(t);
    tween::LocalMoveXTo(t, CountBadgeX(false), CountBadgeSeconds)
        ->SetEase(tween::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(park);
}

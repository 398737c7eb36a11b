/*
 * Runs the Davevu machine: reels of varying height under movable covers, jackpot pools won by
 * symbol count, and free spins whose reel layout the player picks. A reply enters through
 * ApplySpinFeatures, which records the heights and any jackpots; the nested OwnGrid then stops the
 * reels, trims each to its height and tallies jackpot symbols, and ResultPresentationStep lights
 * them ahead of the ordinary wins. A new free-spin series lights a lamp, then goes through the
 * pick or straight to the super series, and both meet in OnFreeSpinStartStartTip. The spin data
 * carries the series' type, the lamp count and the jackpot tally between these steps, while the
 * reel heights live in the session record, where Heights() reads them. Most hand-overs are
 * dispatched events, so the handler table has to be registered before any of them is sent.
 */
#include "machines/wheel/SlotMachineController_Davevu.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/series/SuperFreeSpinBet.h"
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_Davevu.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

using Self = SlotMachineController_Davevu;
using Shared = slotdef::Rules_Davevu;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

// The events this machine answers itself, registered by TakeEvents in IntialSlot. An entry added
// here needs a member function with the Handler signature.
constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {Self::ChooseStartEvent, &Self::OnSpinFreeChooseStartTip},
    {FreeSpinLayer_Select_Davevu::EndEvent, &Self::OnSpinFreeChooseEndTip},
    {Self::PoolEvent, &Self::OnDavevuGetJackPot},
    {UiEvents::SpinEnd, &Self::OnSpinEnd},
    {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
    {TipJackpotGot::ClosedEvent, &Self::OnJackpotLayerClosed},
    {NetEvents::JackpotBroadcastMessage, &Self::OnJackpotBroadcastMessage},
};

void Report(const char* what, const std::string& text) { engine::ScreenListener::Get().Shown(what, text); }

// A name for which the bundle gives no clip plays nothing, so a sound missing from the bundle does
// not stop a presentation.
void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Tells by the cell's current symbol data, so an empty slot or a cell that has no symbol yet
// counts as no jackpot.
bool IsJackpotSymbol(const SymbolController* cell) {
    return cell != nullptr && cell->CurSymbolData && cell->CurSymbolData->Id == Shared::JackpotSymbol;
}

// A skeleton of the scene at `name` under `root`, or one made there that plays `animation` for `seconds` when the
// scene gives none.
skeleton::SkeletonGraphic* SceneSkeleton(engine::Transform* root, const std::string& name, const std::string& animation,
                                         float seconds) {
    // A skeleton found in the scene is returned as it stands, active or not; a made one starts
    // inactive and has to be activated by whoever plays it.
    if (auto* found = ChildParts::Part<skeleton::SkeletonGraphic>(root, name)) return found;
    auto* made = engine::GameObject::Create(name);
    made->transform()->SetParent(root, false);
    auto* graphic = made->AddComponent<skeleton::SkeletonGraphic>();
    // The animation and its length travel in one string: "idle" with 1.5 seconds becomes
    // "idle:1.500000".
    graphic->animations = animation + ":" + std::to_string(seconds);
    made->SetActive(false);
    return graphic;
}

// Writes the heights with no separator, so 3, 4, 5, 4, 3 reads "34543"; the text is unambiguous as
// long as each height is a single digit.
std::string HeightsText(const std::vector<std::int32_t>& heights) {
    std::string text;
    for (const auto h : heights) text += std::to_string(h);
    return text;
}

}  // namespace

// The grid receives a reference to a machine whose own members are not constructed yet, so the
// grid's constructor may keep the reference but must not use those members. The callbacks set in
// the body capture this and are tied to the machine's lifetime.
SlotMachineController_Davevu::SlotMachineController_Davevu()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)),
      JackpotAward(JackpotAwardSequence::Setup{.Machine = "Davevu",
                                               .WonDelay = AwardDelaySeconds,
                                               .PlainDelay = AwardDelaySeconds,
                                               .StopRecheckSeconds = ReelsLookSeconds,
                                               .QueueAwards = false,
                                               .SoundAtSpinEnd = false,
                                               .SpinUpdateToCurrentCoins = false,
                                               .LookThenWait = true,
                                               .StopsClock = false,
                                               .BottomBarInFreeSpins = true,
                                               .ShownLater = JackpotAwardSequence::HeldCoins::Results}) {
    // These tables are indexed from 0 while free-spin types count from 1: type 2 finds its layout
    // and its ways text at index 1.
    for (std::size_t type = 0; type < FreeSpinReels.size(); ++type) {
        FreeSpinReels[type] = std::string(Shared::Layouts[type]);
        FreeSpinWays[type] = std::string(Shared::WaysTexts[type]);
    }
    SuperFreeSpinReel = std::string(Shared::Layouts[Shared::SuperType - 1]);
    SuperFreeSpinWay = std::string(Shared::WaysTexts[Shared::SuperType - 1]);
    // Free spins left resume from the start-up routine, a second after the machine is built.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        ResumePlan plan;
        plan.FreeSpins = room.left_free_spin_number > 0;
        return plan;
    };
    Pools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Davevu::JackpotPools);
    };
    // Both the tier's range and its text are checked, because LinkJackpotScene leaves a pool text
    // null when the scene has none.
    Pools.Show = [this](std::size_t tier, double value) {
        if (tier < JackPotValues.size() && JackPotValues[tier]) JackPotValues[tier]->text = TierPoolTicker::Text(value);
    };
    Pools.Held = [this] { return AwardHeld(); };
    JackpotAward.Host = this;
    // The award gets functions instead of pointers because the spin data and the pop-up are set
    // only after construction; each call reads the current one.
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] { return JackpotLayer_Get_N.get(); };
    JackpotAward.FrontLayer = [this] { return FrontContainer.get(); };
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_Davevu::IntialSlot() {
    // A record without heights is given an empty list. Heights() refuses a list whose size differs
    // from the number of covers, so the covers stand at MinHeight until the first result is
    // recorded.
    if (const auto& record = Session().Record(); record && !record->LastResult_ServerData)
        Session().Keep(&SlotMachineData::LastResult_ServerData, std::vector<std::int32_t>{});
    // Linking comes before the base start-up, so that the covers, lamps and pick layer exist when
    // the set-up steps place and light them.
    LinkScene();
    for (const auto& shine : Jackpot_Shine)
        if (shine) shine->gameObject()->SetActive(false);
    // Registered before the base routine is awaited, so an event that arrives while it is
    // suspended already finds its handler.
    TakeEvents(this, kOwnHandlers);
    co_await SlotMachineController::IntialSlot();
    // Started on its own instead of awaited: it polls for the spin data, and the start-up routine
    // should not stay open for that.
    StartCoroutine(ResumeAfterStart());
}

// Decides what an opened machine goes on with. Spin data with a type, an open pick or free spins
// left in the room leads, after ResumeDelay, to the pick or the free-spin start; otherwise the
// opening is merely counted.
engine::Routine SlotMachineController_Davevu::ResumeAfterStart() {
    co_await engine::NextFrame();
    while (!SpinEventDataN) co_await engine::WaitForSecondsRealtime(ResumeLookSeconds);
    SpinEventData& spin = *SpinEventDataN;
    const auto& room = Session().Room();
    // A filled WildReels without a type means a pick not yet made. OnFreeSpinStartStartTip clears
    // the list, so a series already started is not taken for one.
    const bool pick = spin.WildReels && !spin.WildReels->empty();
    if (spin.FreeSpinType > 0 || pick || (room && room->left_free_spin_number > 0)) {
        co_await engine::WaitForSecondsRealtime(ResumeDelay);
        // The type wins over the list: type 0 with a filled list reopens the pick, while type 3
        // with the same list goes to the free-spin start.
        Dispatcher::Dispatch(spin.FreeSpinType <= 0 && pick ? ChooseStartEvent : SlotEvents::SpinFreeStartStartTip,
                             SpinEventDataN);
        co_return;
    }
    // Openings that resume something have returned above and are not counted. The count stops at
    // MostOpeningsCounted, after which the record is no longer written here.
    if (const auto record = Session().Record(); record && record->EnterCount < MostOpeningsCounted)
        Session().Keep(&SlotMachineData::EnterCount, record->EnterCount + 1);
}

// The pop-up may be the one owned by the game-play scene, so the pool names set by
// OnJackpotBonusCollect are taken off before the machine goes; otherwise they could show up in
// another award.
void SlotMachineController_Davevu::OnDestroy() {
    if (JackpotLayer_Get_N) JackpotLayer_Get_N->TierNames.clear();
    SlotMachineController::OnDestroy();
}

// Finds the machine's scene parts by name and makes plain ones for those missing, so the later
// steps work on a bare scene too.
void SlotMachineController_Davevu::LinkScene() {
    engine::Transform* root = transform();
    // Emptied first, so linking a second time does not append a second set of covers.
    ReelItemTop.clear();
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const std::string name = "ReelItemTop_" + std::to_string(reel + 1);
        engine::Transform* cover = root->Find(name);
        // A missing cover is replaced by an empty object to keep one entry per reel. Heights() and
        // the pick's end compare list sizes with ReelItemTop, and a shorter list would make them
        // reject valid heights.
        if (cover == nullptr) {
            auto* made = engine::GameObject::Create(name);
            made->transform()->SetParent(root, false);
            cover = made->transform();
        }
        ReelItemTop.emplace_back(cover);
    }
    // Three cases are handled: a layer with its component is taken, a layer without it gets one
    // added, and a missing layer is made and parented to the machine.
    if (!FreeSpinChooseLayer) {
        engine::Transform* layer = root->Find("FreeSpinChooseLayer");
        if (layer != nullptr) FreeSpinChooseLayer = layer->gameObject()->GetComponent<FreeSpinLayer_Select_Davevu>();
        if (!FreeSpinChooseLayer) {
            auto* made = layer != nullptr ? layer->gameObject() : engine::GameObject::Create("FreeSpinChooseLayer");
            if (layer == nullptr) made->transform()->SetParent(root, false);
            FreeSpinChooseLayer = made->AddComponent<FreeSpinLayer_Select_Davevu>();
        }
        FreeSpinChooseLayer->Build(Shared::Tiles, Shared::Types);
        // Hidden after it is built; OnSpinFreeChooseStartTip activates it when a pick opens.
        FreeSpinChooseLayer->gameObject()->SetActive(false);
    }
    LinkJackpotScene();
}

// Fills the empty panel slots and leaves those already set alone. Texts may stay null, while
// shines and particles are made if the scene lacks them.
void SlotMachineController_Davevu::LinkJackpotScene() {
    engine::Transform* root = transform();
    for (std::size_t k = 0; k < Panels; ++k) {
        // Panel k belongs to a win of FirstPoolCount + k symbols, and the scene names carry that
        // symbol count, not the index. ResultLineGiftSymbolGetEffect uses the same offset
        // backwards, so the two must change together.
        const std::string count = std::to_string(Shared::FirstPoolCount + static_cast<std::int32_t>(k));
        if (!JackPotValues[k]) JackPotValues[k] = ChildParts::Part<engine::Text>(root, "JackPot" + count + "Value");
        if (!Jackpot_Shine[k])
            Jackpot_Shine[k] = SceneSkeleton(root, "Jackpot_Shine_" + count, Jackpot_Shine_Name[k], PanelShow);
        if (!Jackpot_Ps[k]) {
            Jackpot_Ps[k] = ChildParts::Part<particles::ParticleSystem>(root, "Jackpot_Ps_" + count);
            if (!Jackpot_Ps[k]) {
                auto* made = engine::GameObject::Create("Jackpot_Ps_" + count);
                made->transform()->SetParent(root, false);
                Jackpot_Ps[k] = made->AddComponent<particles::ParticleSystem>();
                made->SetActive(false);
            }
        }
    }
    // The machine's own pop-up is preferred; the game-play scene's shared one is the fallback.
    if (!JackpotLayer_Get_N) JackpotLayer_Get_N = ChildParts::Part<TipJackpotGot>(root, "TipJackpotGot");
    if (!JackpotLayer_Get_N && Session().GamePlay() != nullptr)
        JackpotLayer_Get_N = Session().GamePlay()->TipJackpotGot_N;
    // Counting starts at the number of lamps already held: with two present, the next one linked
    // is "Super_On_3". Lamp names count from 1, lamp indices from 0.
    for (std::int32_t lamp = static_cast<std::int32_t>(Sgs_Super_On.size()); lamp < SuperLimit; ++lamp) {
        const std::string n = std::to_string(lamp + 1);
        Sgs_Super_On.emplace_back(SceneSkeleton(root, "Super_On_" + n, "idle", LampIdleSeconds));
    }
    // Kept at the same count as the lamps, because LampLight uses one index for both the lamp and
    // its burst.
    for (std::int32_t lamp = static_cast<std::int32_t>(Sgs_Super_Effect.size()); lamp < SuperLimit; ++lamp) {
        const std::string n = std::to_string(lamp + 1);
        Sgs_Super_Effect.emplace_back(
            SceneSkeleton(root, "Super_Effect_" + n, Sg_Super_Effect_Name, LampEffectSeconds));
    }
}

void SlotMachineController_Davevu::SlotMachineIntial() {
    SlotMachineController::SlotMachineIntial();
    // Without slot data neither the symbols nor the resumed state can be set up, and the covers
    // are not placed either.
    if (!Grid().CurSlotData) return;
    Grid().WildSymbolData = Grid().CurSlotData->SymbolDataGet_Id(WID);
    Grid().ScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(SID);
    const auto& room = Session().Room();
    if (room) RandIds = room->rand_element;
    if (SpinEventDataN && room) {
        SpinEventData& spin = *SpinEventDataN;
        // Only a room with free spins left hands over its lists; ResumeAfterStart later reads
        // WildReels to tell an open pick from a started series.
        if (room->left_free_spin_number > 0) {
            spin.WildReels = room->sticky_list;
            spin.WildReels_Normal = room->panda_jkq;
        }
        // A resumed super series shows the counter full, whatever count the room reports; in other
        // cases the room's pepper_count is the number of lit lamps.
        spin.GameCount = spin.FreeSpinType == SuperType ? SuperLimit : room->pepper_count;
        LampsShow();
        // Free spins resumed at the average bet play at it.
        if (room->left_free_spin_number > 0 && room->mini_game_bet > 0) {
            // BetSpecial of 1 or more sends this event through the special branch of OnBet. The
            // flag is raised before the dispatch, and OnFreeSpinEndEndTip uses it to go back to
            // the bar's step.
            auto bet = std::make_shared<BetEventData>();
            bet->BetIndex = room->bet_index;
            bet->Line = room->line;
            bet->BetSpecial = static_cast<std::int32_t>(room->mini_game_bet);
            averageBetPlayed_ = true;
            Dispatcher::Dispatch(SlotEvents::BetSet, bet);
        }
    }
    InitialTop();
}

// An ordinary bet goes through the base handler. A special bet skips it: the bet is recorded here
// and SuperFreeSpinBet applies it.
SlotMachineController::EventResult SlotMachineController_Davevu::OnBet(EventArg data) {
    auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    if (!bet || bet->BetSpecial < 1) {
        SlotMachineController::OnBet(std::move(data));
    } else {
        SetBetRecord(bet);
        SuperFreeSpinBet::TakeSpecial(*this, *bet);
    }
    // The pools follow the bet step.
    const std::int32_t index = BetEventDataN ? BetEventDataN->BetIndex : 0;
    // The multiple is worked out from the step index, not from BetSpecial, so an average bet does
    // not scale the pools by itself. Step 0 stands in while no bet is known.
    Pools.OnBet(index, SeedGrowthPools::StepMultiple(Session().Room().get(), index),
                TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Heights and covers

std::vector<std::int32_t> SlotMachineController_Davevu::Heights() const {
    // The stored list is used only if it has one entry per cover: with five covers, a list of four
    // is ignored and all five get MinHeight. Callers can therefore index the result by any cover.
    const auto& record = Session().Record();
    if (record && record->LastResult_ServerData && record->LastResult_ServerData->size() == ReelItemTop.size())
        return *record->LastResult_ServerData;
    return std::vector<std::int32_t>(ReelItemTop.size(), Shared::MinHeight);
}

// Recording moves nothing. A caller that wants the covers to follow starts EffectTop afterwards.
void SlotMachineController_Davevu::RecordHeights(const std::vector<std::int32_t>& heights) {
    Session().Keep(&SlotMachineData::LastResult_ServerData, heights);
}

// Puts the covers at their heights at once, without tween or sound. Were ReelTableHeight 100, a
// height of 4 would place a cover at y 400.
void SlotMachineController_Davevu::InitialTop() {
    const auto heights = Heights();
    for (std::size_t r = 0; r < ReelItemTop.size(); ++r) {
        if (!ReelItemTop[r]) continue;
        auto at = ReelItemTop[r]->localPosition();
        at.y = ReelTableHeight * static_cast<float>(heights[r]);
        ReelItemTop[r]->SetLocalPosition(at);
    }
}

// The inverse of InitialTop, read from the actual positions, so a cover halfway from 3 to 4 rows
// gives 3.5. A missing cover, or a row height that is not positive, gives 0 and avoids the
// division.
std::vector<float> SlotMachineController_Davevu::CoverRows() const {
    std::vector<float> rows;
    for (const auto& cover : ReelItemTop)
        rows.push_back(cover && ReelTableHeight > 0 ? cover->localPosition().y / ReelTableHeight : 0.0f);
    return rows;
}

// Takes each reel's height from the result itself: the number of rows filled before the first gap.
// The rows A, B, C, null, null make a height of 3.
void SlotMachineController_Davevu::ResultTop() {
    std::vector<std::int32_t> heights;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const SymbolList& rows = Grid().CurReelSymbolResultDataListDic[r];
        std::int32_t h = 0;
        while (static_cast<std::size_t>(h) < rows.size() && rows[static_cast<std::size_t>(h)]) ++h;
        heights.push_back(h);
    }
    // Must come before EffectTop starts, because that routine reads its targets back through
    // Heights().
    RecordHeights(heights);
    StartCoroutine(EffectTop());
}

// Moves the covers to the recorded heights from the first reel on, starting one after another. The
// heights are copied at the start, so a change recorded meanwhile does not alter a run under way.
engine::Routine SlotMachineController_Davevu::EffectTop() {
    const auto heights = Heights();
    for (std::size_t r = 0; r < ReelItemTop.size(); ++r) {
        if (!ReelItemTop[r]) continue;
        const float target = ReelTableHeight * static_cast<float>(heights[r]);
        auto at = ReelItemTop[r]->localPosition();
        // A cover already within 0.1 of its target is left out completely: no sound, no report and
        // no wait, so unchanged reels do not delay the rest.
        if (std::fabs(at.y - target) < 0.1f) continue;
        const bool rises = at.y < target;
        engine::Transform* cover = ReelItemTop[r].get();
        // A tween left from an earlier move would pull the cover towards its old height at the
        // same time.
        tween::TweenManager::Kill(cover);
        tween::LocalMoveYTo(cover, target, CoverMove);
        PlaySound(rises ? "ReelUp" : "ReelDown");
        Report(ShownCovers, "reel " + std::to_string(r + 1) + (rises ? " rises to " : " falls to ") +
                                std::to_string(heights[r]) + " rows");
        co_await engine::WaitForSeconds(CoverStep);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin, result and stop

std::int32_t SlotMachineController_Davevu::GetRandId() const { return RandIds.empty() ? 1 : RandIds.front(); }

// The first id of the list is the one shown, with id 1 while the list is empty. The result is null
// as long as there is no slot data.
std::shared_ptr<SymbolData> SlotMachineController_Davevu::GetRandSymbol() const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(GetRandId()) : nullptr;
}

// Swaps the random symbol for the one it currently stands for before the base picks the picture.
// If that symbol cannot be looked up, the random symbol itself is passed on.
std::shared_ptr<SymbolData> SlotMachineController_Davevu::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    if (symbol && symbol->Id == RID) {
        if (auto shown = Machine().GetRandSymbol()) return ReelGrid::DrawnSymbol(shown);
    }
    return ReelGrid::DrawnSymbol(symbol);
}

void SlotMachineController_Davevu::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    const auto& stored = Session().StoredSpin();
    // An empty list in the stored reply leaves the earlier ids in force, so the random symbol
    // keeps a picture.
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->rand_element.empty())
        RandIds = stored->SpinResp_N->rand_element;
    JackpotAward.SpinStart();
    // Cells gathered by SpinStop belong to one spin; kept longer, they would be lit again with the
    // next result.
    jackpotCells_.clear();
    if (SpinEventDataN) {
        // BeforeStopResult adds to this tally reel by reel, so it has to be back at 0 before the
        // first reel stops.
        SpinEventDataN->ChipCount = 0;
        SpinEventDataN->IsResultEffectChipShow = false;
    }
}

// Runs after the base has taken the reply and copies out what this machine needs: heights,
// jackpots, average bet and a free-spin award. Nothing is presented here apart from the covers
// moving and the pools showing what was paid.
void SlotMachineController_Davevu::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    AppUtilities::Debugger::WarnElement(reply.element, Shared::Reels);
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // In free spins the covers keep the layout, unless the series started without one.
    if (!spin.IsFreeSpin || !freeLayoutSet_) ResultTop();
    if (!reply.jackpot_result.empty()) {
        // Makes a fresh list, dropping that of an earlier spin; null entries in the reply are left
        // out.
        spin.JackpotResultList.emplace();
        for (const auto& won : reply.jackpot_result)
            if (won) spin.JackpotResultList->push_back(won);
        // A pool's coin update pays the pools won, apart from the spin's own.
        Recorded.WinPaidApart = MachineRegistry::RoundCheckCapture::JackpotCoins(SpinEventDataN);
        JackpotAward.RecordHeld();
        // A jackpot in the reply asks for the symbol lighting by itself; BeforeStopResult can ask
        // for it as well, from the landed count.
        spin.IsResultEffectChipShow = true;
        spin.IsJackpotData = true;
        // The pool won shows what it paid until the award's close asks for the pools again.
        Pools.Paid(*spin.JackpotResultList);
    }
    // Kept until the series starts, where OnFreeSpinStartStartTip applies it once and sets it back
    // to 0.
    if (reply.average_bet > 0) spin.AverageBet = reply.average_bet;
    if (reply.free_spin_num > 0) {
        spin.FreeSpinType = reply.feature_mode;
        spin.WildReels = reply.sticky_list;
    }
}

// Trims a stopped reel to its height. With seven cells and four result symbols, cells 4 to 6 get
// strip symbols and the result list shrinks to cells 0 to 3, so later win steps see result cells
// only.
void SlotMachineController_Davevu::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    // The rows above the reel's height: strip symbols under the cover, not result cells.
    const SymbolList& symbols = CurReelSymbolResultDataListDic[reelIndex];
    const SymbolList& extra = CurReelSymbolResultDataExtraDic[reelIndex];
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    std::size_t height = 0;
    while (height < symbols.size() && symbols[height]) ++height;
    // Has to run before the resize below, since afterwards these cells can no longer be reached
    // through the result list.
    for (std::size_t row = height; row < result.size(); ++row) {
        if (result[row] == nullptr) continue;
        const auto shown = row < extra.size() ? extra[row] : nullptr;
        if (shown) result[row]->Intial(DrawnSymbol(shown), nullptr, SpinEventDataN, false, reelIndex, false, {}, -1);
    }
    if (result.size() > height) result.resize(height);
    // Gathered after the trim, so a jackpot symbol showing on the strip above the height is not
    // lit as part of the win.
    for (const auto& cell : result)
        if (IsJackpotSymbol(cell.get())) Machine().jackpotCells_.push_back(cell);
}

void SlotMachineController_Davevu::OwnGrid::BeforeStopResult(std::int32_t reelIndex) {
    // The reel's jackpot symbols join the tally before its stop asks for the anticipation.
    if (!SpinEventDataN || !IsReel(reelIndex)) return;
    SpinEventData& spin = *SpinEventDataN;
    for (const auto& symbol : CurReelSymbolResultDataListDic[reelIndex]) {
        // The first empty row marks the reel's height; nothing above it counts.
        if (!symbol) break;
        if (symbol->Id == JID) ++spin.ChipCount;
    }
    // The tally runs across the reels: counts of 1, 0 and 2 reach 3 on the third reel and turn the
    // lighting on. Whether a panel lights as well is decided later against FirstPoolCount.
    if (spin.ChipCount > 2) spin.IsResultEffectChipShow = true;
}

void SlotMachineController_Davevu::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    // From the fourth reel on the scatters start no anticipation; four jackpot symbols landed start it on every
    // reel still to stop.
    if (reelIndex >= 3) IsScaterNotEnough = true;
    ReelGrid::AfterReelStop(reelIndex, holdsScatter);
    // Read after the base call, which works on the same delay. A delay already at the fast value
    // means the anticipation is on, and a second effect must not start on top of it.
    const bool started = ReelStopDelay == ReelStopFastDelaySet;
    const std::int32_t landed = SpinEventDataN ? SpinEventDataN->ChipCount : 0;
    // The last reel is excluded because the effect is shown over the reel after this one.
    if (landed >= Shared::AnticipationJackpots && reelIndex < CurReelDataCount - 1 && !started) {
        ReelStopDelay = ReelStopFastDelaySet;
        StartCoroutine(SpinFastEffect(reelIndex));
    }
}

engine::Routine SlotMachineController_Davevu::OwnGrid::SpinFastEffect(std::int32_t reelIndex) {
    // The effect over the next reel covers the rows it shows.
    const auto next = static_cast<std::size_t>(reelIndex) + 1;
    engine::GameObject* holder =
        reelIndex >= 0 && next < ScaterReelEffectPlaceHolder.size() ? ScaterReelEffectPlaceHolder[next].get() : nullptr;
    if (holder != nullptr) {
        const auto heights = Machine().Heights();
        // The holder is scaled to the share of rows in use: 3 rows where Rows is 6 would give 0.5.
        // A reel without a recorded height counts as MinHeight.
        const float rows = next < heights.size() ? static_cast<float>(heights[next]) : Shared::MinHeight;
        auto scale = holder->transform()->localScale();
        scale.y = rows / static_cast<float>(Shared::Rows);
        holder->transform()->SetLocalScale(scale);
    }
    co_await ReelGrid::SpinFastEffect(reelIndex);
    // Done only after the base routine has ended, so the next effect starts from full size instead
    // of a scale left over from this one.
    if (ScaterReelEffect) ScaterReelEffect->transform()->SetLocalScale(engine::Vector3::one());
}

// Plays the landing effect of jackpot symbols after the base's own landing step. The last reel
// plays none.
engine::Routine SlotMachineController_Davevu::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    co_await ReelGrid::SpecialGet(reelIndex);
    if (!IsReel(reelIndex) || reelIndex >= CurReelDataCount - 1) co_return;
    // Counted afresh from reel 0 up to this one. ChipCount would not do: by the time the base
    // routine has finished, later reels may already have added to it.
    std::int32_t counted = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& symbol : CurReelSymbolResultDataListDic[r])
            if (symbol && symbol->Id == JID) ++counted;
    }
    // The rules decide from the reel and the count so far whether a landing is shown; a reel that
    // holds no jackpot symbol itself stays silent further down.
    if (!Shared::JackpotLands(reelIndex, counted)) co_return;
    bool landed = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (!IsJackpotSymbol(cell.get())) continue;
        CellLandingEffectStart(*cell, *cell->CurSymbolData);
        landed = true;
    }
    if (!landed) co_return;
    PlaySound("JackpotGetAu");
    Report(ShownJackpots, std::to_string(counted) + (counted == 1 ? " jackpot symbol" : " jackpot symbols") +
                              " landed by reel " + std::to_string(reelIndex + 1));
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

void SlotMachineController_Davevu::ResultPresentationStep() {
    if (SpinEventDataN && SpinEventDataN->IsResultEffectChipShow) {
        // Cleared before the lighting, so the jackpot symbols take exactly one presentation step
        // and the next call goes on with the base's wins.
        SpinEventDataN->IsResultEffectChipShow = false;
        ResultLineGiftSymbolEffect();
        return;
    }
    SlotMachineController::ResultPresentationStep();
}

void SlotMachineController_Davevu::OwnGrid::ResultLineEffectIntial() {
    // The jackpot symbols keep their win animation between the groups.
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        auto& cells = CurReelSymbolResultListDic[r];
        for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
            SymbolController* cell = cells[static_cast<std::size_t>(row)].get();
            if (cell == nullptr || IsJackpotSymbol(cell)) continue;
            cell->SpecialGetEffectReset();
            // The refresh below has the same arguments as the one that lights a jackpot symbol, so
            // the cell's state is what tells them apart; the flag has to be written first in both
            // places.
            cell->IsLineRewardEffect = false;
            cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
}

void SlotMachineController_Davevu::ResultLineGiftSymbolEffect() {
    for (const auto& cell : jackpotCells_) {
        // Symbols already lit are passed over, so their running animation does not start again.
        if (!cell || cell->IsLineRewardEffect) continue;
        cell->IsLineRewardEffect = true;
        cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    }
    const std::int32_t count = SpinEventDataN ? SpinEventDataN->ChipCount : 0;
    Report(ShownJackpots, std::to_string(count) + " jackpot symbols light");
    // Too few symbols for a pool still light up, but without the sound and without a panel.
    if (count < Shared::FirstPoolCount) return;
    PlaySound("GiftAu");
    StartCoroutine(ResultLineGiftSymbolGetEffect());
}

// Lights the panel that matches the symbol count for PanelShow seconds. It works in real time, so
// a stopped game clock does not leave the panel standing.
engine::Routine SlotMachineController_Davevu::ResultLineGiftSymbolGetEffect() {
    co_await engine::WaitForSecondsRealtime(PanelDelay);
    const std::int32_t count = SpinEventDataN ? SpinEventDataN->ChipCount : 0;
    const std::int32_t panel = count - Shared::FirstPoolCount;
    // FirstPoolCount symbols give panel 0, two more give panel 2; a count beyond the last panel
    // lights nothing.
    if (panel < 0 || panel >= static_cast<std::int32_t>(Panels)) co_return;
    const auto k = static_cast<std::size_t>(panel);
    if (Jackpot_Ps[k]) {
        Jackpot_Ps[k]->gameObject()->SetActive(true);
        Jackpot_Ps[k]->Play();
    }
    if (Jackpot_Shine[k]) {
        Jackpot_Shine[k]->gameObject()->SetActive(true);
        // The shine is reused from win to win, so its old track is dropped and the animation plays
        // from its beginning.
        Jackpot_Shine[k]->state().ClearTracks();
        Jackpot_Shine[k]->state().SetAnimation(0, Jackpot_Shine_Name[k], false);
    }
    Report(ShownJackpots, "the panel of " + std::to_string(count) + " lights");
    co_await engine::WaitForSecondsRealtime(PanelShow);
    if (Jackpot_Ps[k]) Jackpot_Ps[k]->gameObject()->SetActive(false);
    if (Jackpot_Shine[k]) Jackpot_Shine[k]->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Pools and award

void SlotMachineController_Davevu::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    Pools.FixedStep(engine::Time::fixedDeltaTime());
}

// One flag answers for the pools, the jackpot broadcast and the end of a series, so all three
// treat an award as pending for the same span.
bool SlotMachineController_Davevu::AwardHeld() const { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; }

SlotMachineController::EventResult SlotMachineController_Davevu::OnDavevuGetJackPot(EventArg data) {
    Pools.OnAnswerEvent(data, "Davevu");
    return nullptr;
}

// Ignored while an award is pending, so the pool won goes on showing what it paid. Otherwise the
// pools are asked at the step they currently show.
SlotMachineController::EventResult SlotMachineController_Davevu::OnJackpotBroadcastMessage(EventArg) {
    if (AwardHeld()) return nullptr;
    Pools.AskJump(SeedGrowthPools::StepMultiple(Session().Room().get(), Pools.JackPotBetIndex),
                  TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnJackpotBonusCollect(EventArg data) {
    const auto award = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    if (!award || !SpinEventDataN) return nullptr;
    // Kept until the pop-up closes, when OnJackpotLayerClosed needs its coin update.
    JackpotBonusEventData_N = award;
    // The pop-up may be the scene's shared one: it names the pools by their symbols while the award lasts.
    if (JackpotLayer_Get_N) {
        // Emptied before filling, so a second award does not append the names twice. They have to
        // be in place before Award is called, as that call leads to the pop-up.
        JackpotLayer_Get_N->TierNames.clear();
        for (std::int32_t pool = 0; pool < Shared::Pools; ++pool)
            JackpotLayer_Get_N->TierNames.push_back(std::to_string(Shared::FirstPoolCount + pool) + "-symbol");
    }
    JackpotAward.Award(award);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnSpinEnd(EventArg) {
    // A pending award keeps the bottom bar off.
    JackpotAward.SpinEnd();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnJackpotLayerClosed(EventArg) {
    // A copy of the pointer, so the award's coin update can still be read after Closed() and after
    // the member is reset.
    const auto award = JackpotBonusEventData_N;
    // Comes first: the coins paid apart are worked out again below from the jackpots that remain
    // after it.
    JackpotAward.Closed();
    // The award's close takes the jackpot it showed off the spin's results.
    Recorded.WinPaidApart = MachineRegistry::RoundCheckCapture::JackpotCoins(SpinEventDataN);
    // The spin's coin change, shown again when a series ends, holds the jackpot too: the coin display does not go
    // back below the balance the server stored.
    if (award && award->Svr_ChipsUpdateEventData_N && award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
        MachineFeatureReplies::CarryToStoredSpin(Session().StoredSpin().get(),
                                                 *award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N);
    // Dropped once its coins are carried over, so another close cannot carry the same award again.
    JackpotBonusEventData_N.reset();
    if (JackpotLayer_Get_N) JackpotLayer_Get_N->TierNames.clear();
    Pools.AskJump(SeedGrowthPools::StepMultiple(Session().Room().get(), Pools.JackPotBetIndex),
                  TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_Davevu::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    // Spins won inside a running series take the base path: they light no lamp and open no pick.
    if (SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    StartCoroutine(FreeSpinStartDelay());
    return nullptr;
}

engine::Routine SlotMachineController_Davevu::FreeSpinStartDelay() {
    SpinEventData& spin = *SpinEventDataN;
    // Held across FreeSpinsBegin and put back afterwards, because TakeFreeSpinType sets the spin's
    // type to 0.
    const std::int32_t type = spin.FreeSpinType;
    FreeSpinsBegin();
    spin.FreeSpinType = type;
    ++spin.GameCount;
    // The count has just gone up, so the lamp is count - 1: the first series lights lamp 0.
    StartCoroutine(LampLight(spin.GameCount - 1));
    co_await engine::WaitForSecondsRealtime(ChooseDelay);
    // The lamp that completes the counter replaces the pick. Were SuperLimit 5, going from 3 to 4
    // would open the pick, and going from 4 to 5 would start the super series.
    if (spin.GameCount < SuperLimit) {
        Dispatcher::Dispatch(ChooseStartEvent, SpinEventDataN);
    } else {
        spin.FreeSpinType = SuperType;
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    }
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnSpinFreeChooseStartTip(EventArg) {
    if (!SpinEventDataN || !FreeSpinChooseLayer) return nullptr;
    // The clock stands from the pick's opening until the free-spin start closes.
    engine::Time::SetTimeScale(0.0f);
    IsLineEffectFreeSpinNeed = false;
    FreeSpinChooseLayer->gameObject()->SetActive(true);
    // The choices are filled in again at each opening, and before Show, which lays out the pick
    // from the spin data.
    FreeSpinChooseLayer->Reels.assign(FreeSpinReels.begin(), FreeSpinReels.end());
    FreeSpinChooseLayer->Ways.assign(FreeSpinWays.begin(), FreeSpinWays.end());
    if (!FreeSpinChooseLayer->Show(*SpinEventDataN)) {
        // A pick that cannot be shown is not left standing: the free spins start, and the server settles their
        // type with the first of them.
        AppUtilities::Debugger::Error("Davevu: the free-spin pick cannot be shown; the free spins start without it");
        FreeSpinChooseLayer->gameObject()->SetActive(false);
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    }
    return nullptr;
}

// Takes the choice: Amount1 is the type, where 0 is no choice and is ignored, and Amount2 the
// index of the layout chosen.
SlotMachineController::EventResult SlotMachineController_Davevu::OnSpinFreeChooseEndTip(EventArg data) {
    auto chosen = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    if (!chosen || chosen->Amount1 == 0 || !SpinEventDataN) return nullptr;
    SpinEventDataN->FreeSpinType = chosen->Amount1;
    // A negative index is raised to 0 before the conversion, as it would otherwise turn into a
    // huge unsigned number. An index past the layouts keeps the recorded heights.
    const auto layout = static_cast<std::size_t>(std::max(0, chosen->Amount2));
    if (layout < FreeSpinReels.size()) {
        const auto heights = Shared::HeightsOf(FreeSpinReels[layout]);
        if (heights.size() == ReelItemTop.size()) RecordHeights(heights);
    }
    if (FreeSpinChooseLayer) FreeSpinChooseLayer->gameObject()->SetActive(false);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    return nullptr;
}

// The common entry of picked, super and resumed series. It applies the average bet, settles the
// layout and moves the covers before the base opens the start pop-up.
SlotMachineController::EventResult SlotMachineController_Davevu::OnFreeSpinStartStartTip(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // The pick is over; a list left here would be read as a pick still open.
    spin.WildReels.reset();
    spin.WildReels_Normal.reset();
    std::string ways;
    if (spin.FreeSpinType > 0) {
        if (spin.AverageBet > 0) {
            SuperFreeSpinBet::Apply(*this, spin.AverageBet);
            // Used up here, so a later start does not apply the same bet again; averageBetPlayed_
            // remembers that it has to be undone at the series' end.
            spin.AverageBet = 0;
            averageBetPlayed_ = true;
        }
        if (spin.FreeSpinType == SuperType) {
            spin.IsFreeSpinFeature = true;
            RecordHeights(Shared::HeightsOf(SuperFreeSpinReel));
            ways = SuperFreeSpinWay;
        } else if (spin.FreeSpinType >= 1 && static_cast<std::size_t>(spin.FreeSpinType) <= FreeSpinReels.size()) {
            const auto layout = static_cast<std::size_t>(spin.FreeSpinType - 1);
            // After a pick the heights are already recorded by OnSpinFreeChooseEndTip. A continued
            // series had no pick in this session, so its heights come from the type.
            if (spin.IsFreeSpinContinue) RecordHeights(Shared::HeightsOf(FreeSpinReels[layout]));
            ways = FreeSpinWays[layout];
        }
        StartCoroutine(EffectTop());
    }
    // True only if a known type was matched above. A series started without one leaves it false,
    // and ApplySpinFeatures then lets the covers follow each result.
    freeLayoutSet_ = !ways.empty();
    Report(ShownWays, std::string(spin.FreeSpinType == SuperType ? "super free spins" : "free spins") + " on reels " +
                          HeightsText(Heights()) + (ways.empty() ? "" : ", " + ways + " ways"));
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
    StartCoroutine(StartLayerAutoClose(spin.FreeSpinType == SuperType ? SuperStartClose : StartClose));
    return nullptr;
}

engine::Routine SlotMachineController_Davevu::StartLayerAutoClose(float seconds) {
    // Each start takes the next number. If start 1 is still waiting when start 2 opens, it wakes
    // to find 2 and ends without closing the newer one.
    const std::uint64_t opening = ++startOpening_;
    // Real time is needed: a pick sets the time scale to 0, and a wait on the game clock would not
    // end.
    co_await engine::WaitForSecondsRealtime(seconds);
    // The start closes by itself once, unless the player has closed it or another start has opened since.
    if (opening != startOpening_ || !SpinEventDataN || SpinEventDataN->IsFreeSpinning) co_return;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventDataN);
}

void SlotMachineController_Davevu::TakeFreeSpinType(SpinEventData& spin) { spin.FreeSpinType = 0; }

// Undoes what the series changed, in this order: layout flag, full lamp counter, average bet. Only
// then does the base close the series.
SlotMachineController::EventResult SlotMachineController_Davevu::OnFreeSpinEndEndTip(EventArg data) {
    if (SpinEventDataN) {
        SpinEventData& spin = *SpinEventDataN;
        spin.IsFreeSpinFeature = false;
        freeLayoutSet_ = false;
        if (spin.GameCount >= SuperLimit) {
            // The count is zero at once while the lamps still fade, so a series won meanwhile
            // counts from the start again.
            spin.GameCount = 0;
            StartCoroutine(LampsEmpty());
        }
    }
    // Back from the average bet to the bar's step.
    if (averageBetPlayed_) {
        // Lowered before the restore, so the bet is put back once for each series played at the
        // average bet.
        averageBetPlayed_ = false;
        SuperFreeSpinBet::Restore(*this, BetEventDataN ? BetEventDataN->BetIndex : 0);
    }
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

engine::Routine SlotMachineController_Davevu::OnFreeSpinEndStartTipProcess() {
    // The end waits for a jackpot award of the last free spin to close.
    while (AwardHeld()) co_await engine::WaitForSecondsRealtime(AwardLookSeconds);
    co_await SlotMachineController::OnFreeSpinEndStartTipProcess();
}

// ---------------------------------------------------------------------------------------------------------------
// Super counter lamps

void SlotMachineController_Davevu::LampsShow() {
    // Sets the lamps to the count without animation: a count of 2 shows lamps 0 and 1 and hides
    // the rest.
    const std::int32_t lit = SpinEventDataN ? SpinEventDataN->GameCount : 0;
    for (std::size_t lamp = 0; lamp < Sgs_Super_On.size(); ++lamp) {
        skeleton::SkeletonGraphic* on = Sgs_Super_On[lamp].get();
        if (on == nullptr) continue;
        const bool shown = static_cast<std::int32_t>(lamp) < lit;
        on->gameObject()->SetActive(shown);
        if (!shown) continue;
        // LampsEmpty leaves a lamp active but transparent, so its alpha has to be restored along
        // with its visibility.
        on->color.a = 1.0f;
        on->transform()->SetAsLastSibling();
    }
    for (const auto& effect : Sgs_Super_Effect)
        if (effect) effect->gameObject()->SetActive(false);
    Report(ShownLamps, std::to_string(lit) + " of " + std::to_string(SuperLimit) + " lamps lit");
}

engine::Routine SlotMachineController_Davevu::LampLight(std::int32_t lamp) {
    // Covers a count that has gone beyond the lamps of the scene, for which there is nothing to
    // light.
    if (lamp < 0 || static_cast<std::size_t>(lamp) >= Sgs_Super_On.size()) co_return;
    const auto k = static_cast<std::size_t>(lamp);
    if (k < Sgs_Super_Effect.size() && Sgs_Super_Effect[k]) {
        skeleton::SkeletonGraphic& effect = *Sgs_Super_Effect[k];
        effect.gameObject()->SetActive(true);
        effect.transform()->SetAsLastSibling();
        effect.state().ClearTracks();
        effect.state().SetAnimation(0, Sg_Super_Effect_Name, false);
    }
    Report(ShownLamps, "lamp " + std::to_string(lamp + 1) + " of " + std::to_string(SuperLimit) + " lights");
    // The burst plays first; the steady lamp appears under it after this delay.
    co_await engine::WaitForSecondsRealtime(LampLightDelay);
    if (skeleton::SkeletonGraphic* on = Sgs_Super_On[k].get()) {
        // A fade from LampsEmpty may still be running on this lamp and would take the alpha down
        // again.
        tween::TweenManager::Kill(on);
        on->color.a = 1.0f;
        on->gameObject()->SetActive(true);
    }
}

// Fades the lamps from the last to the first, LampFadeStep apart. They stay active at alpha 0, and
// LampsShow or LampLight makes them visible again.
engine::Routine SlotMachineController_Davevu::LampsEmpty() {
    Report(ShownLamps, "the lamps empty");
    for (auto lamp = static_cast<std::int32_t>(Sgs_Super_On.size()) - 1; lamp >= 0; --lamp) {
        if (skeleton::SkeletonGraphic* on = Sgs_Super_On[static_cast<std::size_t>(lamp)].get()) {
            tween::TweenManager::Kill(on);
            // SetUpdate(true) runs the fade on unscaled time, in step with the real-time wait
            // between the lamps.
            tween::FadeColorAlpha(on, 0.0f, LampFade)->SetEase(tween::Ease::Linear).SetUpdate(true);
        }
        co_await engine::WaitForSecondsRealtime(LampFadeStep);
    }
}

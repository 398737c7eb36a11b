/*
 * Stages gold symbols on the first reel of an intrusion machine and starts its free spins from a
 * choice of forms. The server's reply names the gold rows, SpinStopUpdate turns them into timed
 * strikes before reel 0 stops, then a reveal once the stop moves on to reel 1, then a clean-up
 * when the last reel is done. Those steps are coroutines sharing the added_ effects and
 * firstColGoldSymbolIds; they keep the value of spin_ they began with and give up after a wait if
 * a newer spin has raised it. A free-spin series goes from the start pop-up through TakeForm,
 * which settles type and count, to DelayShowFreeSpin, which switches free play on.
 */
#include "machines/intrusion/SlotMachineController_Zuvazidozud.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/registry/SymbolWords.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/intrusion/Rules_Zuvazidozud.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"

namespace {

using Machine = SlotMachineController_Zuvazidozud;
using Rules = slotdef::Rules_Zuvazidozud;

// The change effects are listed from this gold id on.
constexpr std::int32_t FirstChangeEffectId = 21;
// The particles of a light frame that follow the screen's width.
constexpr const char* FrameParticles[] = {"Particle System", "Particle System (5)", "Particle System (6)",
                                          "Particle System (7)"};

// The intrusion asks the machine's server; the machine is only read once it asks.
ReelIntrusion::Options IntrusionOptions(const Machine* machine) {
    ReelIntrusion::Options options;
    // The lambda stores the machine's address while the machine is still being constructed, so
    // nothing may be read through it until a request is made. With no server in the session the
    // request is dropped quietly.
    options.Request = [machine](std::int32_t mode) {
        if (ClientGameSlot* server = machine->Session().Server())
            server->SendFeature(slotdef::Rules_Zuvazidozud::IntrusionResult, {mode});
    };
    options.SpinContinues = true;
    return options;
}

// The start pop-up when the scene gives none: the base pop-up with the three type buttons and their pictures
// (button i picks type i + 1 once the pop-up lets the player pick).
engine::GameObject* PlainStartTip(engine::GameObject* parent) {
    auto* object = ChildParts::Plain(Machine::StartTipName, parent);
    object->SetActive(false);
    auto* tip = object->AddComponent<TipFreeSpinStartStart>();
    tip->bgRect = ChildParts::Plain("Bg", object)->GetComponent<engine::RectTransform>();
    engine::GameObject* panel = tip->bgRect->gameObject();
    tip->CountText = ChildParts::Plain("Count", panel)->AddComponent<engine::Text>();
    // The press handlers hold this reference instead of the raw pointer and test it, with
    // IsEnableSelect, at the moment of the press; a press while picking is not enabled does
    // nothing.
    engine::Ref<TipFreeSpinStartStart> owner(tip);
    for (std::int32_t type = 1; type <= Rules::Types; ++type) {
        auto* button = ChildParts::PlainButton("Type" + std::to_string(type), panel, [owner, type] {
            if (owner && owner->IsEnableSelect) owner->OnOkForQin(type);
        });
        // Button and picture are added in the same pass, so one index serves both lists: index 0
        // is type 1.
        tip->TypeSelectBtns.push_back(button);
        tip->TypeSelectImgs.push_back(button->gameObject()->GetComponent<engine::Image>());
    }
    return object;
}

// An empty cell counts as not gold, so callers need no null test of their own.
bool IsGoldId(const std::shared_ptr<SymbolData>& symbol) { return symbol && Rules::IsGold(symbol->Id); }

}  // namespace

// Keeps the divisor between 1 and MaxFrameRatio: a ratio of 0.8 gives 1 and leaves the particles'
// width alone, and a very wide screen cannot shrink them beyond the maximum.
float SlotMachineController_Zuvazidozud::FrameParticleDivisor(float ratio) {
    return std::clamp(ratio, 1.0f, MaxFrameRatio);
}

SlotMachineController_Zuvazidozud::SlotMachineController_Zuvazidozud(std::unique_ptr<ReelGrid> grid)
    : ReelIntrusionMachine(IntrusionOptions(this),
                           HandedOr<OwnGrid>(std::move(grid), *this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // The grid keeps a pointer to this member, so the vector has to be changed in place (assign,
    // fill) and must live as long as the grid reads it.
    Grid().CellsCover.Ids = &firstColGoldSymbolIds;
    // A spin is held by a different question than the two loops: RefusesSpin here, HoldsLoops for
    // free spins and auto spins. A change to one answer does not carry over to the other.
    SpinHolds.Add("IntrusionAwaited", [this] { return Intrusion.RefusesSpin(); });
    FreeSpinHolds.Add("IntrusionAwaited", [this] { return Intrusion.HoldsLoops(); });
    AutoSpinHolds.Add("IntrusionAwaited", [this] { return Intrusion.HoldsLoops(); });
}

void SlotMachineController_Zuvazidozud::Intial() {
    using Handler = EventResult (Machine::*)(EventArg);
    static constexpr BusHandler<Handler> Handlers[] = {{ReelIntrusion::ResultEvent, &Machine::OnRhinoIntrusionResult},
                                                       {MidTipEvent, &Machine::OnSpinFreeStartMidTip}};
    // Registered ahead of the base's set-up, so both handlers are in place should that set-up
    // raise their events.
    TakeEvents(this, Handlers);
    SlotMachineController::Intial();
}

SlotMachineController::EventResult SlotMachineController_Zuvazidozud::OnBackToHome(EventArg data) {
    // The thunder sounds are looping coroutines of this machine, so they are ended before the base
    // begins to leave.
    StopThunder();
    return SlotMachineController::OnBackToHome(std::move(data));
}

void SlotMachineController_Zuvazidozud::BgEffectSet(std::int32_t) {
    // Whatever the type, both background effects stay off.
    if (!BgEffectContainer) return;
    for (auto* effect : {NormalBgEffect.get(), FreeSpinBgEffect.get()}) {
        if (effect != nullptr && effect->activeSelf()) effect->SetActive(false);
    }
}

SlotMachineController::EventResult SlotMachineController_Zuvazidozud::OnRhinoIntrusionResult(EventArg data) {
    Intrusion.OnRhinoIntrusionResult(data);
    return nullptr;
}

// Fills the links that are still empty by their names in the scene, so a link already set wins and
// a second call changes nothing that was found. Effects that are missing stay null; Place accepts
// that and shows nothing for them.
void SlotMachineController_Zuvazidozud::LinkScene() {
    const engine::Transform* root = transform();
    const auto find = [root](const std::string& path) -> engine::GameObject* {
        const engine::Transform* found = root->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    if (!Go_EffectExtra) Go_EffectExtra = find("EffectExtra");
    if (!Go_Border) Go_Border = find("Effects/Border");
    if (!Go_LightBorder) Go_LightBorder = find("Effects/LightBorder");
    if (!Go_LightBorderBig) Go_LightBorderBig = find("Effects/LightBorderBig");
    if (Go_Lights.empty()) {
        // A light that is not found still takes its place in the list as a null entry, because
        // FirstColEffect uses the row counted from the bottom as the index.
        for (std::int32_t row = 0; row < Rules::FirstReelRows; ++row)
            Go_Lights.emplace_back(find("Effects/Light" + std::to_string(row)));
    }
    if (Go_ChangeEffects.empty()) {
        if (const engine::Transform* changes = root->Find("Effects/Changes")) {
            // The children's order matters: child 0 is the effect of gold id FirstChangeEffectId,
            // child 1 of the next id, and so on (ChangeEffectOf).
            for (int i = 0; i < changes->childCount(); ++i)
                Go_ChangeEffects.emplace_back(changes->GetChild(i)->gameObject());
        }
    }
    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (!Ac_ThunderBall) Ac_ThunderBall = bundle.Sound("ThunderBallAu");
    if (!Ac_ThunderCircle) Ac_ThunderCircle = bundle.Sound("ThunderCircleAu");

    // The start pop-up with its three type buttons.
    const auto* linked = FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart>() : nullptr;
    // A linked pop-up is kept when it has one button per type. Otherwise the scene's pop-up named
    // StartTipName replaces it, and failing that a plain one is built.
    if (linked != nullptr && linked->TypeSelectBtns.size() == static_cast<std::size_t>(Rules::Types)) return;
    engine::GameObject* own = find(StartTipName);
    if (own == nullptr || own->GetComponent<TipFreeSpinStartStart>() == nullptr)
        own = PlainStartTip(TipContainer ? TipContainer.get() : gameObject());
    FreeSpinStartStartTip = own;
}

void SlotMachineController_Zuvazidozud::SlotMachineIntial() {
    // Linked before the base's set-up runs, so that the base already finds this machine's start
    // pop-up in FreeSpinStartStartTip.
    LinkScene();
    // A series resumed from the room takes its form from the start pop-up too.
    formTaken_ = false;
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData || !SpinEventDataN) return;
    Intrusion.Intial();
    // The roles are fixed by id: the wild 12 and the scatter 13; no wild-scatter.
    Grid().WildSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::Wild);
    Grid().ScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::Scatter);
    Grid().WildScaterSymbolData = nullptr;
    firstColPosList.clear();
    // Row 0 of firstColPosList is the bottom cell, and each further row lies one symbol height
    // higher: with a height of 100 and a base y of -150, row 2 is at y 50.
    const engine::Vector2 base = Grid().CurSlotReelPosList[0];
    for (std::int32_t row = 0; row < Rules::FirstReelRows; ++row)
        firstColPosList.emplace_back(base.x, base.y + Grid().SymbolHeight() * static_cast<float>(row));
    // One zero per row, meaning no gold there, so the cover list the grid points at has its full
    // length before the first spin.
    firstColGoldSymbolIds.assign(Rules::FirstReelRows, 0);
    // The first request, with mode 0, goes out after Intrusion.Intial has set the intrusion up.
    Intrusion.Ask(0);
}

// The base's stop runs first and the landed cells are counted after it. Every gold cell on the
// reel adds one to WildCount, on top of whatever the base counted.
void SlotMachineController_Zuvazidozud::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    // Gold symbols count with the wilds (the cells' drawing order reads the count).
    if (!IsReel(reelIndex)) return;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex])
        if (cell && IsGoldId(cell->CurSymbolData)) ++WildCount;
}

void SlotMachineController_Zuvazidozud::SpinStartIntial_ReelGold() {
    // Raising the number is what cancels the previous spin: its strikes, reveal and clean-up that
    // are still waiting compare their own copy with it on waking and return.
    ++spin_;
    isHadGoldSymbol = false;
    isShowSymbolCover = true;
    // Zeroed in place so the vector keeps its length and its address, both of which the grid's
    // cover list relies on.
    std::fill(firstColGoldSymbolIds.begin(), firstColGoldSymbolIds.end(), 0);
    firstGoldIndex.clear();
    // What an earlier spin left before its clean-up.
    DestroyAll(added_Border);
    DestroyAll(added_Change);
    DestroyOne(added_LightBorder);
    DestroyOne(added_LightBorderBig);
    StopThunder();
    // Gives every cell its cover back, undoing the CoverActive(false, false) calls of the last
    // reveal and clean-up.
    for (auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        for (const auto& cell : cells)
            if (cell) cell->CoverActive(true, true);
    }
}

// The gold state is cleared before the intrusion and the base start their part, so neither of them
// begins on effects or ids of the spin before.
void SlotMachineController_Zuvazidozud::SpinStartIntial() {
    SpinStartIntial_ReelGold();
    Intrusion.SpinStartIntial_ReelIntrude();
    SlotMachineController::SpinStartIntial();
}

SlotMachineController::EventResult SlotMachineController_Zuvazidozud::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    // The reply is copied out here because data is moved into the base's handler on the next line,
    // after which stored may no longer be used.
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    if (!reply || reply->element.empty()) return nullptr;
    firstGoldIndex.clear();
    // Positions count from the top of the reel and RowFromBottom turns them round: on a reel of 4
    // rows, position 0 is index 3 and position 3 is index 0. A negative result marks a position
    // outside the reel, and that entry alone is skipped.
    for (const auto position : reply->gold_positions) {
        if (Rules::RowFromBottom(position) < 0) {
            AppUtilities::Debugger::Warn(
                "Zuvazidozud: the spin reply names gold at row {0} of the first reel's {1}; "
                "it is left out",
                static_cast<std::int64_t>(position), static_cast<std::int64_t>(Rules::FirstReelRows));
            continue;
        }
        firstGoldIndex.push_back(position);
    }
    // Judged by the list after filtering, so a reply whose positions were all refused plays as a
    // spin without gold.
    isHadGoldSymbol = !firstGoldIndex.empty();
    Intrusion.TakeFromReply(*reply);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zuvazidozud::OnSpinStop(EventArg data) {
    // The strikes and the reveal always run in full.
    if (isHadGoldSymbol) return nullptr;
    return SlotMachineController::OnSpinStop(std::move(data));
}

// Plans the strikes for the gold rows and holds reel 0 back for them. With two golds the strikes
// come at FirstStrikeDelay and FirstStrikeDelay + StrikeStep, and ReelStopDelay grows by twice
// ReelZeroWaitPerGold. The caller must have reset both delays for this spin.
void SlotMachineController_Zuvazidozud::CheckFirstCol() {
    // Set before the early return, so a spin without gold is checked once too and goes straight on
    // to the base's stop.
    isCheckFirstCol = true;
    if (firstGoldIndex.empty()) return;
    // Kept past this call: LastColEffect searches the same results for gold rows that were not
    // struck.
    firstSymbolDatas = Grid().CurReelSymbolResultDataListDic[0];
    firstColGoldSymbolIds.assign(Rules::FirstReelRows, 0);
    // Strikes run through the reply's list backwards, so positions listed from top to bottom are
    // struck from the bottom up.
    for (auto it = firstGoldIndex.rbegin(); it != firstGoldIndex.rend(); ++it) {
        const std::int32_t index = Rules::RowFromBottom(*it);
        const auto at = static_cast<std::size_t>(index);
        // The id is taken from the result data, before the reel lands. A row without data keeps 0,
        // and FirstColEffect then reports it as plain "gold".
        if (at < firstSymbolDatas.size() && firstSymbolDatas[at]) firstColGoldSymbolIds[at] = firstSymbolDatas[at]->Id;
        StartCoroutine(FirstColEffect(delayFirstColEffect, index));
        delayFirstColEffect += StrikeStep;
        Grid().ReelStopDelay += ReelZeroWaitPerGold;
    }
}

// Adds the gold steps around the base's stopping of the reels. The flags isCheckFirstCol and
// isCheckLastCol make each step run once per spin, although this update is called repeatedly;
// outside a spin the base handles everything.
void SlotMachineController_Zuvazidozud::SpinStopUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) {
        SlotMachineController::SpinStopUpdate();
        return;
    }
    const SpinEventData& spin = *SpinEventDataN;
    // The stop may begin once the starting delay has run out and the reply is in; until both hold,
    // the call falls through to the base.
    if (!Grid().IsReelStopComplete && !Grid().IsReelStopStart && Grid().ReelStopStartDelay <= 0.0f &&
        spin.IsSpinResult) {
        // The stop starts: the base's set-up, then this spin's first-reel check in the same frame.
        Grid().IsReelStopStart = true;
        Grid().ReelStopDelay = 0.0f;
        Grid().CurReelStopIndex = 0;
        // -1 stands for no reel yet, since 0 would already name the first reel.
        Grid().CurReelStopDataCompleteIndex = Grid().CurReelStopCompleteIndex = Grid().CurReelStopEffectCompleteIndex =
            -1;
        isCheckFirstCol = isCheckLastCol = false;
        delayFirstColEffect = FirstStrikeDelay;
    }
    if (Grid().IsReelStopStart && !Grid().IsReelStopComplete) {
        if (!isCheckFirstCol && Grid().CurReelStopIndex == 0) {
            CheckFirstCol();
            // With gold the base's update is put off to the next call, so it starts from the
            // ReelStopDelay that CheckFirstCol has just lengthened.
            if (!firstGoldIndex.empty()) return;
        }
        // An index of 1 or more means reel 0 has had its turn. The reveal starts before the base's
        // update below, so its first step can set the delay of reel 1 in time.
        if (Grid().CurReelStopIndex >= 1 && !isCheckLastCol) {
            isCheckLastCol = true;
            StartCoroutine(LastColEffect());
        }
    }
    // Remembered so that the clean-up starts on the one call in which the base turns the stop
    // complete, not on later ones.
    const bool wasComplete = Grid().IsReelStopComplete;
    SlotMachineController::SpinStopUpdate();
    if (!wasComplete && Grid().IsReelStopComplete) StartCoroutine(AllColStopEffect());
}

// A gold scatter weighs the same as one scatter in the watch; other symbols, and no symbol, are
// left to the base.
std::int32_t SlotMachineController_Zuvazidozud::OwnGrid::ScatterWatchWeight(const SymbolData* landed) const {
    if (landed != nullptr && landed->Id == Rules::GoldScatter) return 1;
    return ReelGrid::ScatterWatchWeight(landed);
}

// A gold cell counts towards a group of any symbol, much as a wild would. The null test is needed
// because the base may refuse a missing cell and leave the second half to be evaluated.
bool SlotMachineController_Zuvazidozud::OwnGrid::GroupCellCounts(const SymbolData* cell,
                                                                 std::int32_t groupSymbolId) const {
    return ReelGrid::GroupCellCounts(cell, groupSymbolId) || (cell != nullptr && Rules::IsGold(cell->Id));
}

// Puts a visible copy of an effect under Go_EffectExtra and returns it, or null when the effect or
// that container is missing. The copy belongs to the caller, who must keep it and destroy it.
engine::GameObject* SlotMachineController_Zuvazidozud::Place(const engine::GameObject* effect,
                                                             const engine::Vector2& at, bool first) const {
    if (effect == nullptr || !Go_EffectExtra) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(effect, Go_EffectExtra->transform(), false);
    copy->SetActive(true);
    copy->transform()->SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
    copy->transform()->SetLocalScale(engine::Vector3::one());
    if (first) copy->transform()->SetAsFirstSibling();
    return copy;
}

engine::GameObject* SlotMachineController_Zuvazidozud::Frame(const engine::GameObject* effect,
                                                             engine::Coroutine& loop) {
    // The sound loop starts even if the frame cannot be placed. Its handle goes into the caller's
    // member, through which StopThunder and the later steps end it.
    if (Ac_ThunderCircle) loop = StartCoroutine(AudioManager::PlayOnShootLoop(Ac_ThunderCircle, 5));
    engine::GameObject* frame = Place(effect, engine::Vector2(0.0f, 0.0f), true);
    if (frame == nullptr) return nullptr;
    const float divisor = FrameParticleDivisor(ConfigSceneModel::RatioScreenOriginal());
    for (const char* name : FrameParticles) {
        engine::Transform* particle = frame->transform()->Find(name);
        if (particle == nullptr) continue;
        const engine::Vector3 scale = particle->localScale();
        // Width and depth are divided and the height is set to 1: at a divisor of 1.25, an x scale
        // of 1 becomes 0.8.
        particle->SetLocalScale(engine::Vector3(scale.x / divisor, 1.0f, scale.z / divisor));
    }
    return frame;
}

void SlotMachineController_Zuvazidozud::StopThunder() {
    for (auto* loop : {&cu_thundercircle1, &cu_thundercircle2}) {
        if (loop->IsRunning()) StopCoroutine(*loop);
        *loop = engine::Coroutine();
    }
}

void SlotMachineController_Zuvazidozud::DestroyAll(std::vector<engine::Ref<engine::GameObject>>& list) {
    for (auto& object : list) DestroyOne(object);
    list.clear();
}

// Takes the reference itself in order to clear it; the tests for an empty added_LightBorder or
// added_LightBorderBig before a new frame is made depend on that.
void SlotMachineController_Zuvazidozud::DestroyOne(engine::Ref<engine::GameObject>& object) {
    if (object) engine::Object::Destroy(object.get());
    object = nullptr;
}

// Maps a gold id to its place in the list: 21 gives entry 0, 23 gives entry 2. An id below 21 or
// past the end gives null, which Place turns into no effect.
const engine::GameObject* SlotMachineController_Zuvazidozud::ChangeEffectOf(std::int32_t id) const {
    const std::int32_t entry = id - FirstChangeEffectId;
    if (entry < 0 || static_cast<std::size_t>(entry) >= Go_ChangeEffects.size()) return nullptr;
    return Go_ChangeEffects[static_cast<std::size_t>(entry)].get();
}

// One strike on one row. The strikes of a spin share a single light frame, made by the first of
// them before it waits, so the frame and its sound are there ahead of the first light.
engine::Routine SlotMachineController_Zuvazidozud::FirstColEffect(float delay, std::int32_t index) {
    const std::uint64_t spin = spin_;
    if (!added_LightBorder) added_LightBorder = Frame(Go_LightBorder.get(), cu_thundercircle1);
    co_await engine::WaitForSecondsRealtime(delay);
    if (spin != spin_) co_return;
    const auto at = static_cast<std::size_t>(index);
    const engine::Vector2 where = at < firstColPosList.size() ? firstColPosList[at] : engine::Vector2(0.0f, 0.0f);
    engine::Ref<engine::GameObject> light(Place(at < Go_Lights.size() ? Go_Lights[at].get() : nullptr, where, false));
    if (Ac_ThunderBall) AudioManager::PlayOnShoot(Ac_ThunderBall);
    const std::int32_t id = at < firstColGoldSymbolIds.size() ? firstColGoldSymbolIds[at] : 0;
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
    // The text counts rows from the top starting at 1, while index counts from the bottom: on 4
    // rows, index 3 is row 1.
    engine::ScreenListener::Get().Shown(ShownStrike, (symbol ? SymbolWords::Of(symbol->Name) : std::string("gold")) +
                                                         " on reel 1, row " +
                                                         std::to_string(Rules::FirstReelRows - index));
    co_await engine::WaitForSecondsRealtime(LightSeconds);
    // Removed before the spin is checked, because the light is held by this coroutine alone and
    // would stay on screen if it returned first.
    DestroyOne(light);
    if (spin != spin_) co_return;
    if (auto* border = Place(Go_Border.get(), where, false)) added_Border.emplace_back(border);
}

// Reveals the gold in order: change effects on the struck rows, the general cover off one step
// later, then the cells' own covers off and the small frame exchanged for the big one. The spin is
// checked after every wait, since a new spin has already cleared the effects used here.
engine::Routine SlotMachineController_Zuvazidozud::LastColEffect() {
    if (firstGoldIndex.empty()) co_return;
    const std::uint64_t spin = spin_;
    // Reel 1 waits for the reveal.
    Grid().ReelStopDelay = Grid().ReelStopFastDelaySet;
    co_await engine::WaitForSecondsRealtime(RevealWait);
    if (spin != spin_) co_return;
    DestroyAll(added_Change);
    for (std::size_t row = 0; row < firstColGoldSymbolIds.size(); ++row) {
        const std::int32_t id = firstColGoldSymbolIds[row];
        // A struck row whose recorded id is not gold, or is 0 for want of data, gets no change
        // effect.
        if (!Rules::IsGold(id)) continue;
        if (auto* change = Place(ChangeEffectOf(id), firstColPosList[row], true)) added_Change.emplace_back(change);
    }
    co_await engine::WaitForSecondsRealtime(RevealStep);
    if (spin != spin_) co_return;
    isShowSymbolCover = false;
    co_await engine::WaitForSecondsRealtime(RevealStep);
    if (spin != spin_) co_return;
    const auto& result = Grid().CurReelSymbolResultListDic[0];
    for (const auto position : firstGoldIndex) {
        const auto at = static_cast<std::size_t>(Rules::RowFromBottom(position));
        if (at < result.size() && result[at] && IsGoldId(result[at]->CurSymbolData))
            result[at]->CoverActive(false, false);
    }
    DestroyAll(added_Change);
    DestroyAll(added_Border);
    DestroyOne(added_LightBorder);
    // The first thunder loop ends before the big frame starts the second, so the two do not sound
    // together.
    if (cu_thundercircle1.IsRunning()) StopCoroutine(cu_thundercircle1);
    if (!added_LightBorderBig) added_LightBorderBig = Frame(Go_LightBorderBig.get(), cu_thundercircle2);
    for (auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        // Reel 0 is left out here: its struck gold cells were uncovered above, and the rest of its
        // gold waits for AllColStopEffect.
        if (reel < 1) continue;
        for (const auto& cell : cells)
            if (cell) cell->CoverActive(false, false);
    }
    // A revealed gold id on a row of reel 0 that was not struck changes too, one after the other.
    float delay = RevealStep;
    // The search goes by id, so an unstruck row changes when it holds the same gold id as a
    // recorded one. Two such rows follow at RevealStep and twice RevealStep.
    for (const std::int32_t id : firstColGoldSymbolIds) {
        if (!Rules::IsGold(id)) continue;
        for (std::size_t row = 0; row < firstSymbolDatas.size(); ++row) {
            const bool struck =
                std::find(firstGoldIndex.begin(), firstGoldIndex.end(),
                          Rules::FirstReelRows - 1 - static_cast<std::int32_t>(row)) != firstGoldIndex.end();
            if (struck || !firstSymbolDatas[row] || firstSymbolDatas[row]->Id != id) continue;
            StartCoroutine(FirstColLastEffect(delay, static_cast<std::int32_t>(row), id));
            delay += RevealStep;
        }
    }
}

// The late change effect joins added_Change, so the clean-up or the next spin's start removes it
// with the others.
engine::Routine SlotMachineController_Zuvazidozud::FirstColLastEffect(float delay, std::int32_t index,
                                                                      std::int32_t id) {
    const std::uint64_t spin = spin_;
    co_await engine::WaitForSecondsRealtime(delay);
    if (spin != spin_) co_return;
    const auto at = static_cast<std::size_t>(index);
    if (at >= firstColPosList.size()) co_return;
    if (auto* change = Place(ChangeEffectOf(id), firstColPosList[at], true)) added_Change.emplace_back(change);
}

// Ends the show after the last reel has stopped. If a new spin starts during the wait this does
// nothing, as SpinStartIntial_ReelGold has then removed the same effects.
engine::Routine SlotMachineController_Zuvazidozud::AllColStopEffect() {
    const std::uint64_t spin = spin_;
    co_await engine::WaitForSecondsRealtime(CleanUpWait);
    if (spin != spin_) co_return;
    DestroyOne(added_LightBorderBig);
    if (cu_thundercircle2.IsRunning()) StopCoroutine(cu_thundercircle2);
    // Goes over the whole first reel, not just the struck rows, so gold cells the reveal left
    // covered are uncovered too.
    for (const auto& cell : Grid().CurReelSymbolResultListDic[0])
        if (cell && IsGoldId(cell->CurSymbolData)) cell->CoverActive(false, false);
    DestroyAll(added_Change);
}

SlotMachineController::EventResult SlotMachineController_Zuvazidozud::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    // Spins won while a series is running need no new form and take the base's path.
    if (SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    formTaken_ = false;
    // The new series is set up once its form is taken (OnSpinFreeStartMidTip); the pop-up shows the spins won.
    SpinEventDataN->FreeSpinCount = SpinEventDataN->FreeSpinCountAdd;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zuvazidozud::OnSpinFreeStartMidTip(EventArg) {
    if (!SpinEventDataN) return nullptr;
    engine::Time::SetTimeScale(1.0f);
    // Held false until DelayShowFreeSpin sets it, so the machine does not count as being in free
    // spins while the pop-up is leaving.
    SpinEventDataN->IsFreeSpin = false;
    TakeForm(*SpinEventDataN);
    StartCoroutine(DelayShowFreeSpin());
    return nullptr;
}

// Settles the type and number of free spins and marks the form as taken, which keeps
// OnFreeSpinStartEndTip from doing it again.
void SlotMachineController_Zuvazidozud::TakeForm(SpinEventData& spin) {
    formTaken_ = true;
    if (spin.FreeSpinType <= 0) {
        // No form came (the pop-up closed without one, or a series resumed before its form was taken): the server
        // plays the first form.
        AppUtilities::Debugger::Warn("Zuvazidozud: the free spins start without a form; the first is played");
        spin.FreeSpinType = 1;
        // Cleared together with the default type, so the series is set up as a new one below
        // instead of taking the continued branch.
        spin.IsFreeSpinContinue = false;
    }
    const std::int32_t type = spin.FreeSpinType;
    if (type > 0) {
        if (spin.IsFreeSpinContinue) {
            // A continued series has its type and its added spins set to 0, so the block at the
            // end is skipped and its running count and total stay as they are.
            spin.FreeSpinType = 0;
            spin.FreeSpinCountAdd = 0;
        } else {
            spin.InFreeSpinType = type;
            // With the intrusion enabled, the form decides: its mode is asked for and its own
            // number of spins replaces the number won. Otherwise FreeSpinCountAdd stays as it
            // came.
            if (Intrusion.IsReelIntrudeEnable) {
                Intrusion.Ask(Rules::ModeOf(type));
                spin.FreeSpinCountAdd = Rules::FreeSpinsOf(type);
            }
        }
    }
    if (spin.FreeSpinCountAdd > 0) {
        spin.IsFreeSpinEver = spin.IsFreeSpinNew = true;
        // Count and sum both start at the full number, and the added spins are then zeroed so they
        // are not counted twice. The series' winnings start from the win of the spin that
        // triggered it.
        spin.FreeSpinCount = spin.FreeSpinCountSum = spin.FreeSpinCountAdd;
        spin.FreeSpinCountAdd = 0;
        spin.FreeSpinAmountSum = spin.SpinResultWin;
    }
}

engine::Routine SlotMachineController_Zuvazidozud::DelayShowFreeSpin() {
    co_await engine::WaitForSecondsRealtime(FreeSpinShowWait);
    // Tested again because the spin data may have gone away during the wait.
    if (!SpinEventDataN) co_return;
    SpinEventData& spin = *SpinEventDataN;
    spin.IsFreeSpin = true;
    spin.IsFreeSpinEffectComplete = true;
    spin.IsFreeSpinning = true;
    IsFreeSpinEndStartTip = false;
    spin.IsLineBigData = false;
    spin.IsBigWinData = false;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Zuvazidozud::OnFreeSpinStartEndTip(EventArg data) {
    if (SpinEventDataN && !formTaken_) {
        // Closed before its form was taken (a scene without the pop-up, or its watchdog): the form is taken now.
        TakeForm(*SpinEventDataN);
        SpinEventDataN->IsFreeSpin = true;
    }
    // The base hides the pop-up, releases the clock and shows the free-spin look (BgEffectSet keeps the effects off).
    const bool shown = FreeSpinStartStartTip && FreeSpinStartStartTip->activeSelf();
    // This call hides the pop-up, which is why its visibility was read beforehand; the listener is
    // told of a closing only if it was really showing.
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    // The pop-up left its closing to the machine ("SpinFreeStartMidTip").
    if (shown) engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    return nullptr;
}

/*
 * Runs a slot machine whose strips carry stacks of lions and whose spins can change symbols while
 * the reels turn. Stacks come from the room at set-up and afterwards from the last spin reply, put
 * in when the next spin starts. A reply with a feature type holds back the stop: SpinResultReady
 * sends FeatureStartEvent, the pop-up follows, its EndEvent starts the falling pieces, and only
 * then is SpinStopEnable sent. IsChange and feedingReel_ link this to the grid, which swaps
 * symbols as they are fed. Decoding and win display share RunsWith, so paired symbols count alike
 * in both.
 */
#include "machines/freespin/SlotMachineController_Vazoduzova.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/freespin/VazoduzovaTipChangeLion.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Vazoduzova.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Vazoduzova;

bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// A cell continues a run of `paid`: the symbol, a wild, or the other member of its pair.
bool RunsWith(const SymbolData* cell, std::int32_t paid) {
    // The decoder, GroupCellCounts and GroupCellEffect all use this test; a change here alters
    // which runs are paid and which cells are shown as winning, together.
    return SpinResultDecoding::MatchesPaidSymbol(cell, paid) || (cell != nullptr && Rules::SamePair(cell->Id, paid));
}

// A general decimal number: no grouping, no trailing zeros, no point for a whole value.
std::string Decimal(double value) {
    // Below 1e15 a whole double converts to int64 exactly, so 50.0 gives "50". Other values take
    // the general format, so 2.5 stays "2.5".
    if (std::floor(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<std::int64_t>(value));
    char text[64];
    std::snprintf(text, sizeof(text), "%.15g", value);
    return text;
}

using Handler = SlotMachineController::EventResult (SlotMachineController_Vazoduzova::*)(SlotMachineController::EventArg);

// The machine's own handlers, taken after the base's.
constexpr BusHandler<Handler> kHandlers[] = {
    {SlotMachineController_Vazoduzova::FeatureStartEvent,
     &SlotMachineController_Vazoduzova::OnVazOduZovaFeatureStart},
    {VazoduzovaTipChangeLion::EndEvent, &SlotMachineController_Vazoduzova::OnVazOduZovaFeatureEnd},
};

// Counts a routine of the lion change while it runs.
struct Running {
    // The count goes down in the destructor, so a routine that leaves by an early co_return, or
    // whose frame is destroyed while it waits, is still taken off. The counter must outlive the
    // routine.
    explicit Running(std::int32_t& count) : count_(count) { ++count_; }
    ~Running() { --count_; }
    std::int32_t& count_;
};

}  // namespace

// The grid is given *this before the base is constructed, so its constructor may keep the
// reference but must not use the machine yet.
SlotMachineController_Vazoduzova::SlotMachineController_Vazoduzova()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins of its own.
    RemoveGameSteps({"BgEffect", "ReSpin"});
}

void SlotMachineController_Vazoduzova::Intial() {
    SlotMachineController::Intial();
    TakeEvents(this, kHandlers);
}

void SlotMachineController_Vazoduzova::OnDestroy() {
    // Pieces are left here only when the machine goes while they are still falling; otherwise
    // ShowFeatureEffect has already destroyed them and emptied the list.
    for (engine::GameObject* piece : pieces_) engine::Object::Destroy(piece);
    pieces_.clear();
    SlotMachineController::OnDestroy();
}

VazoduzovaTipChangeLion* SlotMachineController_Vazoduzova::ChangeTip() const {
    return VazoduzovaTipChangeLion_N ? VazoduzovaTipChangeLion_N->GetComponent<VazoduzovaTipChangeLion>() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Build and stacks

void SlotMachineController_Vazoduzova::SlotMachineIntial() {
    engine::Transform* root = transform();
    // Objects already assigned are kept; the search runs only for the empty ones. An object that
    // is not found stays empty, and the later steps check for that.
    if (!VazoduzovaTipChangeLion_N) {
        if (auto* tip = gameObject()->GetComponentInChildren<VazoduzovaTipChangeLion>(true))
            VazoduzovaTipChangeLion_N = tip->gameObject();
    }
    if (VazoduzovaTipChangeLion_N) VazoduzovaTipChangeLion_N->SetActive(false);
    if (!ChangeLionEffect) {
        if (engine::Transform* effect = root->Find("ChangeLionEffect")) ChangeLionEffect = effect->gameObject();
    }
    // The effect object stays hidden because it serves as the template: ShowFeatureEffect clones
    // it and activates the clones.
    if (ChangeLionEffect) ChangeLionEffect->SetActive(false);
    if (!EffectExtra) {
        if (engine::Transform* extra = root->Find("EffectExtra")) EffectExtra = extra->gameObject();
    }
    // The old positions belong to the strips of the previous build. Kept, they would make
    // InsertSymbol cut ordinary symbols out of the new strips.
    InsertPostions.reset();
    lastReply_.reset();
    // The room's stacks go in once the strips are built and before the cells are made (SymbolCreate).
    roomStacksDue_ = true;
    SlotMachineController::SlotMachineIntial();
    // Cleared again in case no reel was created, so that a later SymbolCreate does not insert the
    // room's stacks.
    roomStacksDue_ = false;
}

void SlotMachineController_Vazoduzova::OwnGrid::SymbolCreate(std::int32_t reelIndex) {
    // The first reel created inserts the stacks for all reels, and the flag is dropped first so
    // that the calls for the other reels do not insert them again. It has to come before the base
    // call, which makes the cells from the strips.
    if (Machine().roomStacksDue_) {
        Machine().roomStacksDue_ = false;
        Machine().IsChange.assign(static_cast<std::size_t>(std::max(0, CurReelDataCount)), false);
        const auto& room = Session().Room();
        Machine().InsertSymbol(room ? &room->africa_insert_result : nullptr);
    }
    ReelGrid::SymbolCreate(reelIndex);
}

// Replaces the stacks: those of the last call are cut out first, then the new ones go in, so the
// strips do not grow from spin to spin. A position of 0 or less means no stack on that reel. Null
// removes the old stacks and inserts none.
void SlotMachineController_Vazoduzova::InsertSymbol(const std::vector<std::int32_t>* posData) {
    const auto reels = static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount));
    const auto fits = [reels](const std::vector<std::int32_t>& list) { return reels > 0 && list.size() == reels; };
    if (InsertPostions && fits(*InsertPostions)) {
        for (std::size_t r = 0; r < reels; ++r) {
            const std::int32_t p = (*InsertPostions)[r];
            auto& strip = Grid().CurReelSymbolDataListDic[static_cast<std::int32_t>(r)];
            if (p <= 0 || static_cast<std::size_t>(p) + Rules::StackLength > strip.size()) continue;
            // Undoes the insertion exactly, provided the strip was not altered in between: a stack
            // put in at 5 pushed the old entry 5 up by StackLength, and erasing StackLength
            // entries from 5 brings it back.
            strip.erase(strip.begin() + p, strip.begin() + p + Rules::StackLength);
        }
    }
    // The list is copied, not pointed to, as SpinStartIntial passes one out of lastReply_ and
    // drops that reply right after.
    InsertPostions = posData ? std::optional(*posData) : std::nullopt;
    if (!posData || !fits(*posData)) {
        if (posData && !posData->empty())
            AppUtilities::Debugger::Warn("Lion stacks for {0} reels on a machine of {1}: none inserted",
                                         static_cast<std::int64_t>(posData->size()), static_cast<std::int64_t>(reels));
        return;
    }
    const auto lion = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Rules::Lion) : nullptr;
    for (std::size_t r = 0; r < reels && lion; ++r) {
        const std::int32_t p = (*posData)[r];
        auto& strip = Grid().CurReelSymbolDataListDic[static_cast<std::int32_t>(r)];
        // A position equal to the strip's size is allowed and appends the stack at the end.
        if (p <= 0 || static_cast<std::size_t>(p) > strip.size()) {
            // Outside the strip: the stack is left out, and so is its removal (the position no longer fits).
            if (p > 0) (*InsertPostions)[r] = 0;
            continue;
        }
        strip.insert(strip.begin() + p, Rules::StackLength, lion);
    }
}

void SlotMachineController_Vazoduzova::ReportStacks() {
    // Reels are counted from 1 in the text and positions are left as sent: {0, 14, 0, 0, 3} gives
    // "reel 2 at 14, reel 5 at 3". Without a list nothing is reported; a list with no stack gives
    // "none".
    if (!InsertPostions) return;
    std::string text;
    for (std::size_t r = 0; r < InsertPostions->size(); ++r) {
        if ((*InsertPostions)[r] <= 0) continue;
        text += (text.empty() ? "" : ", ") + std::string("reel ") + std::to_string(r + 1) + " at " +
                std::to_string((*InsertPostions)[r]);
    }
    engine::ScreenListener::Get().Shown(ShownStacks, text.empty() ? "none" : text);
}

// ---------------------------------------------------------------------------------------------------------------
// Spin

void SlotMachineController_Vazoduzova::SpinStartIntial() {
    // The stacks a reply brings are for the spin after it, so they wait until here and leave the
    // strips alone while the reply's own spin is still showing. Without a kept reply the present
    // stacks stay.
    if (lastReply_) InsertSymbol(&lastReply_->africa_insert_result);
    lastReply_.reset();
    if (SpinEventDataN) {
        SpinEventDataN->FeatureType = 0;
        SpinEventDataN->IsFeature = false;
    }
    // The flags and the feature type of the last spin are cleared before the base starts the new
    // one; otherwise DrawnSymbol would go on changing symbols from the first one fed.
    std::fill(IsChange.begin(), IsChange.end(), false);
    SlotMachineController::SpinStartIntial();
    ReportStacks();
}

void SlotMachineController_Vazoduzova::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                          bool isSlotMachineIntial) {
    // DrawnSymbol receives a symbol but no reel, so the reel is noted for the length of the base
    // call. At -1, outside a feed, DrawnSymbol changes nothing.
    Machine().feedingReel_ = reelIndex;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    Machine().feedingReel_ = -1;
}

std::shared_ptr<SymbolData> SlotMachineController_Vazoduzova::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    // The swap needs a reel being fed, its IsChange flag and the spin's feature type; with one of
    // them lacking, the symbol comes back as it is. The size test also covers calls made before
    // IsChange has been sized.
    if (!symbol || !SpinEventDataN || !CurSlotData || Machine().feedingReel_ < 0 ||
        static_cast<std::size_t>(Machine().feedingReel_) >= Machine().IsChange.size() ||
        !Machine().IsChange[static_cast<std::size_t>(Machine().feedingReel_)])
        return symbol;
    const std::int32_t changed = Rules::Changed(symbol->Id, SpinEventDataN->FeatureType);
    if (changed == symbol->Id) return symbol;
    auto target = CurSlotData->SymbolDataGet_Id(changed);
    // A changed id the slot data does not know falls back to the strip's symbol, so a cell is not
    // left without one.
    return target ? target : symbol;
}

SlotMachineController::EventResult SlotMachineController_Vazoduzova::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    // Only a reply that deals symbols is kept for its stacks; another leaves the earlier one in
    // place. This has to be read before data is moved into the base call.
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->element.empty()) lastReply_ = stored->SpinResp_N;
    return SlotMachineController::OnSvr_SpinResult(std::move(data));
}

void SlotMachineController_Vazoduzova::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                SpinResultDecoding::Decoded& decoded) {
    // RunsWith is passed in so that a run goes on over the other member of a pair as well as over
    // wilds. CurSlotData is dereferenced unchecked and must be set by now.
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded, RunsWith,
                               SpinResultDecoding::Deal::ToRoom);
}

void SlotMachineController_Vazoduzova::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    // The feature type is the lion change's, not a free-spin type; the machine has no re-spins.
    ProtoMessage::SpinResp own = reply;
    // Only the copy is changed. The stored reply keeps its feature_mode, which SpinResultReady
    // reads to decide whether to start the lion change.
    own.feature_mode = 0;
    own.re_spin_num = 0;
    SlotMachineController::ApplySpinFeatures(own);
}

void SlotMachineController_Vazoduzova::SpinResultReady() {
    const auto& stored = Session().StoredSpin();
    const std::int32_t type = stored && stored->SpinResp_N ? stored->SpinResp_N->feature_mode : 0;
    // Without a feature the base carries on as usual. With one the base is not called at all, so
    // the spin goes on only through the events of the lion change.
    if (type < 1 || !SpinEventDataN) {
        SlotMachineController::SpinResultReady();
        return;
    }
    SpinEventData& spin = *SpinEventDataN;
    // Turned off until ShowFeatureEffect has run to its end, which sets it again just before it
    // sends SpinStopEnable.
    spin.IsSpinResult = false;
    spin.FeatureType = type;
    spin.IsFeature = true;
    Dispatcher::Dispatch(FeatureStartEvent, SpinEventDataN);
}

// ---------------------------------------------------------------------------------------------------------------
// Lion change

SlotMachineController::EventResult SlotMachineController_Vazoduzova::OnVazOduZovaFeatureStart(EventArg) {
    StartCoroutine(ShowChangeTips());
    return nullptr;
}

engine::Routine SlotMachineController_Vazoduzova::ShowChangeTips() {
    Running running(changeRoutines_);
    co_await engine::WaitForSecondsRealtime(TipDelaySeconds);
    VazoduzovaTipChangeLion* tip = ChangeTip();
    if (tip == nullptr) {
        // Without the pop-up the change goes on after its time all the same.
        co_await engine::WaitForSecondsRealtime(VazoduzovaTipChangeLion::ShowSeconds +
                                                VazoduzovaTipChangeLion::ScaleSeconds);
        Dispatcher::Dispatch(VazoduzovaTipChangeLion::EndEvent, SpinEventDataN);
        co_return;
    }
    engine::Transform* t = tip->transform();
    // The move to the new parent keeps the world placement, which can leave odd local values, so
    // scale and position are set afterwards, not before.
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tip->gameObject()->SetActive(true);
    // The routine ends with the pop-up showing and sends no EndEvent on this path; the change goes
    // on when that event arrives.
    tip->Show(SpinEventDataN, Grid().CurSlotData.get());
    if (TipChangeLionClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(TipChangeLionClip, 1.0f);
}

SlotMachineController::EventResult SlotMachineController_Vazoduzova::OnVazOduZovaFeatureEnd(EventArg) {
    if (VazoduzovaTipChangeLion_N) {
        // Takes the pop-up back out of the front container that ShowChangeTips put it in. Without
        // a TipContainer it is left with no parent.
        VazoduzovaTipChangeLion_N->transform()->SetParent(TipContainer ? TipContainer->transform() : nullptr, true);
        VazoduzovaTipChangeLion_N->SetActive(false);
    }
    StartCoroutine(ShowFeatureEffect());
    return nullptr;
}

// Lets StackLength pieces fall over each reel, switches the reels to changed symbols meanwhile,
// then releases the stop. If the template or its parent is lacking only the pieces are left out;
// the switch, the wait and the release still take place.
engine::Routine SlotMachineController_Vazoduzova::ShowFeatureEffect() {
    Running running(changeRoutines_);
    co_await engine::WaitForSecondsRealtime(DropDelaySeconds);
    const float h = Grid().SymbolHeight();
    if (ChangeLionEffect && EffectExtra) {
        for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
            const auto& reel = Grid().CurReelDataList[static_cast<std::size_t>(r)];
            const float x = reel ? reel->X : 0.0f;
            const float y = reel ? reel->Y : 0.0f;
            for (int i = 0; i < Rules::StackLength; ++i) {
                engine::GameObject* piece = engine::GameObject::Instantiate(ChangeLionEffect.get(), EffectExtra->transform(), false);
                engine::Transform* t = piece->transform();
                t->SetAsFirstSibling();
                t->SetLocalPosition(engine::Vector3(x, y + 5.0f * h, 0.0f));
                t->SetLocalScale(engine::Vector3::one());
                piece->SetActive(true);
                if (auto* skeleton = piece->GetComponent<skeleton::SkeletonGraphic>())
                    skeleton->state().SetAnimation(0, i == 1 || i == 2 ? "animation3" : "animation4", true);
                // Reels start one after another and so do the pieces within a reel, from the
                // bottom up. Piece 2 on reel 1 waits PieceReelSeconds + 2 * PieceStepSeconds,
                // falls from 5 symbol heights above the reel's origin to 2 above it, and
                // PieceStaysSeconds after that start begins to leave, down to 2 below.
                const float start = static_cast<float>(r) * PieceReelSeconds + static_cast<float>(i) * PieceStepSeconds;
                tween::LocalMoveYTo(t, y + static_cast<float>(i) * h, PieceMoveSeconds)
                    ->SetEase(tween::Ease::OutCubic)
                    .SetDelay(start)
                    .SetUpdate(true);
                tween::LocalMoveYTo(t, y - 2.0f * h, PieceMoveSeconds)
                    ->SetEase(tween::Ease::InCubic)
                    .SetDelay(start + PieceStaysSeconds)
                    .SetUpdate(true);
                pieces_.push_back(piece);
            }
        }
    }
    // From here on each symbol fed to a reel is drawn changed. It must happen while the stop is
    // still held back, so that the reels can turn the new symbols into view.
    std::fill(IsChange.begin(), IsChange.end(), true);
    // After this wait the pieces are destroyed wherever they are. The last one needs its start
    // delay plus PieceStaysSeconds and PieceMoveSeconds to get away, so those times and
    // DropSeconds have to be adjusted together.
    co_await engine::WaitForSecondsRealtime(DropSeconds);
    for (engine::GameObject* piece : pieces_) engine::Object::Destroy(piece);
    pieces_.clear();
    if (!SpinEventDataN) co_return;
    // Set before the event goes out, so that its handlers already find the result marked as ready.
    SpinEventDataN->IsSpinResult = true;
    Dispatcher::Dispatch(SlotEvents::SpinStopEnable, SpinEventDataN);
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

engine::Routine SlotMachineController_Vazoduzova::ResultLineFreeSpin() {
    co_await engine::WaitForSecondsRealtime(ScatterWaitSeconds);
    // The flag is looked at again after each PoolWaitSeconds, so the free spins start only once
    // the jackpot result is over. The data is checked each time too, as it may go away during a
    // wait.
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
        co_await engine::WaitForSecondsRealtime(PoolWaitSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

bool SlotMachineController_Vazoduzova::OwnGrid::GroupCellCounts(const SymbolData* cell,
                                                                std::int32_t groupSymbolId) const {
    return RunsWith(cell, groupSymbolId);
}

std::int32_t SlotMachineController_Vazoduzova::OwnGrid::GroupCellEffect(const SymbolData& cell,
                                                                        const LineRewardData& line,
                                                                        std::int32_t groupSymbolId) const {
    if (!IsWildType(&cell) || !line.IndexList) return 1;
    // A wild on a win that holds the other member of its pair plays the pair's win effect.
    const auto& rows = *line.IndexList;
    // Follows the line from the left and stops at the first cell that does not continue the run,
    // so a pair member beyond the paid part does not count. Paid symbol, wild, partner gives 2 for
    // the wild; paid symbol, wild, unrelated symbol, partner gives 1.
    for (std::size_t reel = 0; reel < rows.size(); ++reel) {
        const auto found = CurReelSymbolResultDataListDic.find(static_cast<std::int32_t>(reel));
        if (found == CurReelSymbolResultDataListDic.end()) break;
        const std::int32_t row = rows[reel];
        if (row < 0 || static_cast<std::size_t>(row) >= found->second.size()) break;
        const SymbolData* at = found->second[static_cast<std::size_t>(row)].get();
        if (at == nullptr || !RunsWith(at, groupSymbolId)) break;
        if (Rules::SamePair(at->Id, groupSymbolId)) return 2;
    }
    return 1;
}

// Adds up the doublings along a line's run from the left. The result is a power of two, not a
// factor: steps 0, 1, 1 and then -1 give 2, which GroupText shows as x4. A negative step, an empty
// cell or a row outside the reel ends the run.
int SlotMachineController_Vazoduzova::DoublingOf(const std::vector<SymbolList>& result,
                                                 const std::vector<std::int32_t>& rows, std::int32_t paid) {
    int doubling = 0;
    for (std::size_t reel = 0; reel < rows.size() && reel < result.size(); ++reel) {
        const std::int32_t row = rows[reel];
        if (row < 0 || static_cast<std::size_t>(row) >= result[reel].size()) break;
        const auto& cell = result[reel][static_cast<std::size_t>(row)];
        const int step = cell ? Rules::Doubling(cell->Id, paid) : -1;
        if (step < 0) break;
        doubling += step;
    }
    return doubling;
}

std::string SlotMachineController_Vazoduzova::GroupText(std::int32_t pay, std::int64_t betMultiplier, int doubling,
                                                        std::int64_t product, const std::vector<std::int32_t>& indexes,
                                                        bool showsLines, bool ways) {
    const auto lines = static_cast<std::int64_t>(indexes.size());
    // The clamp keeps the shift defined, as 62 is the highest power of two a signed 64-bit value
    // holds.
    const std::int64_t factor = std::int64_t{1} << std::clamp(doubling, 0, 62);
    // The division is done in doubles because an odd pay leaves a half: pay 5 with one doubling
    // starts as "2.5 (x2)".
    std::string text = doubling < 1 ? std::to_string(static_cast<std::int64_t>(pay) * betMultiplier)
                                    : Decimal(static_cast<double>(pay) / static_cast<double>(factor) *
                                              static_cast<double>(betMultiplier)) +
                                          " (x" + std::to_string(factor) + ")";
    if (product > 1) text += " (x" + std::to_string(product) + ")";
    if (showsLines && lines > 1) text += " (x" + std::to_string(lines) + ")";
    // A single line without doubling or product gets no total, as it would only repeat the amount.
    if (product >= 2 || doubling >= 1 || lines > 1)
        text += " = " + std::to_string(betMultiplier * lines * product * static_cast<std::int64_t>(pay));
    // In ways mode there are no numbered lines to name, so the list is left out. Indexes count
    // from 0 and are shown from 1.
    if (showsLines && !ways && !indexes.empty()) {
        text += " (line ";
        for (std::size_t i = 0; i < indexes.size(); ++i) text += (i ? "," : "") + std::to_string(indexes[i] + 1);
        text += ")";
    }
    return text;
}

void SlotMachineController_Vazoduzova::OwnGrid::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                                              const std::vector<std::int32_t>& indexes,
                                                              std::int32_t symbolId, std::int64_t product) {
    // The group must hold at least one line, since the last one is read without a check.
    const LineRewardData& last = *lines.back();
    std::vector<SymbolList> result;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const auto found = CurReelSymbolResultDataListDic.find(r);
        // A reel without a result still gets an empty list, which keeps the index equal to the
        // reel number and ends the run in DoublingOf.
        result.push_back(found == CurReelSymbolResultDataListDic.end() ? SymbolList{} : found->second);
    }
    // Every line of a group covers the same cells: the last line's count is the group's.
    const int doubling = last.IndexList ? DoublingOf(result, *last.IndexList, symbolId) : 0;
    const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    // Without reward data the text is built as for a machine with numbered lines.
    const std::string text = GroupText(last.RewardBonusAmount, multiplier, doubling, product, indexes,
                                       !(rewards && rewards->IsNoLine), rewards && rewards->AllLine);
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        LineRewardTip_N.get(), std::to_string(last.RewardSymbolCount),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)), text, 0.14f);
}

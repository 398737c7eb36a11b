/*
 * Plays a machine with four jackpot pools, a bowl that wilds fill, a pick game and marks that join
 * the wins of free spins. Start-up builds the scene, the marks and the pop-ups, and only then
 * binds and resumes the pick flow. A spin reply feeds the scatter tally, the marks and the pick,
 * while landing reels feed the bowl and win groups light cells reel by reel. A waiting pick holds
 * back new spins, and the start and end of free spins swap the frames, the pool texts and the
 * bowl's place.
 */
#include "machines/pick/SlotMachineController_Zuvidararurudoz.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/jackpot/BowlLanding.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Zuvidararurudoz;
using Machine = SlotMachineController_Zuvidararurudoz;

constexpr int Tiers = static_cast<int>(TierPoolTicker::MaxTiers);
// Indexed by pool tier. The words become part of the scene names looked up in SceneInit, so their
// order and spelling have to follow the scene: tier 2 gives "JackPotMajorValue".
constexpr const char* TierNames[Tiers] = {"Mini", "Minor", "Major", "Grand"};

// Null stands for a missing root, a missing child or a child without the component, so callers
// need just one test before they fall back.
template <class T>
T* SceneChild(engine::Transform* root, const std::string& name) {
    engine::Transform* found = root != nullptr ? root->Find(name) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The scene's rectangle of that name under `root`, or a plain one made there.
engine::RectTransform* RectOrPlain(engine::Transform* root, engine::GameObject* parent, const std::string& name) {
    if (auto* found = SceneChild<engine::RectTransform>(root, name)) return found;
    return engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
}

// The search starts at `root`, but a text that has to be made goes under `parent`, so it is shown
// and hidden together with its pool frame.
engine::Text* TextOrPlain(engine::Transform* root, engine::GameObject* parent, const std::string& name) {
    if (auto* found = SceneChild<engine::Text>(root, name)) return found;
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
}

// A wild scatter counts as a wild, so it fills the bowl and matches any win group's symbol. A null
// cell is not wild.
bool IsWild(const SymbolData* symbol) {
    return symbol != nullptr && (symbol->Type == SymbolData::kTypeWild || symbol->Type == SymbolData::kTypeWildScatter);
}

// A routine that ends without waiting, for a caller that expects a routine when there is nothing
// to do.
engine::Routine Nothing() { co_return; }

}  // namespace

SlotMachineController_Zuvidararurudoz::SlotMachineController_Zuvidararurudoz()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)), random_("Zuvidararurudoz marks") {
    JackpotPickScene::AddTrigger(GameProcessSteps, PickFlow);
    // The server is looked up again at each request and may be absent, in which case the request
    // is dropped.
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Zuvidararurudoz::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    // The bowl opens LeadSeconds after the pick is announced, sounds OpenSeconds later, and the pop-up follows a frame
    // after.
    Bowl.BowlOpening = {.CloseSeconds = 0.0f, .WaitSeconds = 0.0f, .LeadSeconds = 0.1f, .OpenSeconds = 0.6f,
                        .OpenSoundSeconds = 0.0f};
}

void SlotMachineController_Zuvidararurudoz::Intial() {
    SlotMachineController::Intial();
    TakeEvents(JackpotPools.Handlers(PoolsEvent, "Zuvidararurudoz"));
}

// Undoes the Bind of SlotMachineIntial before the base tears down, so the flow is no longer bound
// while the machine is taken apart.
void SlotMachineController_Zuvidararurudoz::OnDestroy() {
    PickFlow.Unbind();
    SlotMachineController::OnDestroy();
}

// ---- build

void SlotMachineController_Zuvidararurudoz::SceneInit() {
    engine::Transform* root = transform();
    engine::GameObject* self = gameObject();
    // The pool frames with their texts: the scene's, or plain ones.
    JackpotBgListTransforms.clear();
    // The order matters: index 0 is the normal frame and index 1 the free-spin one, and
    // JackpotBgSet chooses by that index.
    const std::string frames[2] = {"JackpotBg", "JackpotBg_Freespin"};
    for (int frame = 0; frame < 2; ++frame) {
        auto* bg = RectOrPlain(root, self, frames[frame]);
        JackpotBgListTransforms.push_back(bg);
        for (int tier = 0; tier < Tiers; ++tier) {
            // For tier 0 this gives "JackPotMiniValue" in the normal frame and
            // "JackPotMiniValue_Freespin" in the other.
            const std::string name =
                std::string("JackPot") + TierNames[tier] + "Value" + (frame == 0 ? "" : "_Freespin");
            auto& text = frame == 0 ? JackPotValues[static_cast<std::size_t>(tier)]
                                    : JackPotValues_Freespin[static_cast<std::size_t>(tier)];
            text = TextOrPlain(root, bg->gameObject(), name);
        }
    }
    BowlEffectRect = RectOrPlain(root, self, "BowlEffectRect");
    // The frame tops, and the free-spin top above each reel at rest.
    Frame_TopContainerList = {RectOrPlain(root, self, "Frame_Top"), RectOrPlain(root, self, "Frame_Top_Freespin")};
    // Emptied first, so a second run does not leave two tops per reel. The grid's reel count has
    // to stand by now, since a count of 0 would make no tops.
    Frame_TopFreespinRectList.clear();
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        auto* top = RectOrPlain(root, Frame_TopContainerList[1]->gameObject(), "Frame_Top_Reel" + std::to_string(reel));
        // The size is set on tops found in the scene too, so they start at rest whatever size the
        // scene gave them.
        top->sizeDelta = engine::Vector2(FrameTopWidth, FrameTopHeight);
        Frame_TopFreespinRectList.push_back(top);
    }
}

// Connects the pick flow, the bowl and the two pop-ups. It has to run before PickFlow.Bind and
// Resume, which work with what is wired here.
void SlotMachineController_Zuvidararurudoz::PopupsInit() {
    JackpotPickScene::Wire(*this, PickFlow, Bowl,
                           {.PickName = PickName,
                            .WonName = WonName,
                            .Items = PickItems,
                            .SelectReplyEvent = SelectReplyEvent,
                            .SelectStartEvent = SelectStartEvent,
                            .SendPick =
                                [this](std::int32_t index) {
                                    // The picked item goes out as a list of one integer. Without a
                                    // server the pick is not sent.
                                    if (ClientGameSlot* server = Session().Server())
                                        server->SendFeature(slotdef::Rules_Zuvidararurudoz::JackpotSelect, {index});
                                },
                            .AwardSeconds = AwardSeconds});
    // Plain pointers to what the flow's parts hold. They can be read only after Wire and do not
    // keep the pop-ups alive.
    TipJackpotSelect_Zuvidararurudoz_N = PickFlow.FlowParts.Pick.get();
    TipJackpotGot_Zuvidararurudoz = PickFlow.FlowParts.Won.get();
}

void SlotMachineController_Zuvidararurudoz::PoolsInit() {
    // Every pool's multiple is the chosen bet over the first option's bet, never below its floor of 1.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "Zuvidararurudoz");
}

void SlotMachineController_Zuvidararurudoz::MarksInit() {
    // The decoration weights as running sums; a room without them leaves the list as it was.
    const auto& room = Session().Room();
    if (room && !room->sticky_list.empty()) {
        // A new list and a sum of 0 are started together, so running this again does not add the
        // weights on top of the earlier ones.
        MarkProbabilityList.emplace();
        MarkProbabilitySum = 0;
        for (const std::int32_t weight : room->sticky_list) {
            // Each entry is the sum so far: weights 5, 3, 2 are stored as 5, 8, 10, and the last
            // entry equals MarkProbabilitySum.
            MarkProbabilitySum += weight;
            MarkProbabilityList->push_back(MarkProbabilitySum);
        }
    }
    // One empty slot for each row of each reel, so a cell without a mark reads as null instead of
    // falling outside the table.
    CurReelSymbolMarkDataListDic.clear();
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel)
        CurReelSymbolMarkDataListDic[reel].assign(static_cast<std::size_t>(Grid().RowCount(reel)), nullptr);
    // The marks fly and stack in the sticky layer above the reels.
    if (!Grid().CurSlotStickyReels) {
        if (engine::Transform* reels = transform()->Find("ReelsSticky"))
            Grid().CurSlotStickyReels = reels->gameObject()->GetComponent<SlotReelsController>();
    }
    if (!Grid().CurSlotStickyReelsContainerSet)
        Grid().CurSlotStickyReelsContainerSet =
            ChildParts::Part<engine::RectTransform>(transform(), "ReelsStickyContainer");
    // A missing effect is warned about and stays null, and a session without effects is treated
    // the same way. The lookups below run only for fields still empty, so effects already set are
    // kept.
    const auto effect = [this](const char* name) -> engine::GameObject* {
        engine::GameObject* found =
            Session().Effects() != nullptr ? Session().Effects()->GetSymbolEffect(name) : nullptr;
        if (found == nullptr) AppUtilities::Debugger::Warn("Zuvidararurudoz: the bundle has no mark effect {0}", name);
        return found;
    };
    if (!MarkEffectStart) MarkEffectStart = effect(MarkEffectStartName);
    if (!MarkEffectFly) MarkEffectFly = effect(MarkEffectFlyName);
    if (!MarkEffectEnd) MarkEffectEnd = effect(MarkEffectEndName);
    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (!MarkFlyAu) MarkFlyAu = bundle.Sound(MarkFlyAuName);
    if (!MarkEndAu) MarkEndAu = bundle.Sound(MarkEndAuName);
}

// The order is fixed by what each step reads: the marks need the grid's reel and row counts, the
// frame calls need the lists SceneInit fills, and the pick flow needs its pop-ups.
void SlotMachineController_Zuvidararurudoz::SlotMachineIntial() {
    PoolsInit();
    SlotMachineController::SlotMachineIntial();
    // The sticky flag gives the marks their layer; no cell is held, so no sticky cell table is kept.
    Grid().CurReelSymbolResultStickyListDic.reset();
    // Comes after the base start-up, because the mark table is sized from the grid's reels and
    // rows.
    MarksInit();
    for (const auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        for (const auto& cell : cells) {
            if (!cell) continue;
            for (std::string_view name : DrawnOnTop) {
                // The last sibling is drawn over the ones before it. Among several such cells
                // under one parent, the one handled last ends on top.
                if (cell->SymbolSpriteName == name) cell->transform()->SetAsLastSibling();
            }
        }
    }
    SceneInit();
    // SceneInit fills this list with exactly two tops, which is why they are indexed here without
    // a size test.
    Frame_TopContainerList[0]->gameObject()->SetActive(true);
    Frame_TopContainerList[1]->gameObject()->SetActive(false);
    JackpotBgSet(0);
    PopupsInit();
    PickFlow.Bind();
    Bowl.Restore(*this);
    Bowl.IsNoBowOpenEffect = false;
    Bowl.BowEffectSet(true);
    // Resume stands last: a pick kept from before may go on at once, and by now the pop-ups are
    // wired, the flow is bound and the bowl is restored.
    PickFlow.Resume();
}

// 0 shows the normal frame and any other value the free-spin one. The bowl's effect moves along,
// so the frame and the effect stay matched.
void SlotMachineController_Zuvidararurudoz::JackpotBgSet(std::int32_t type) {
    const std::size_t shown = type == 0 ? 0 : 1;
    for (std::size_t frame = 0; frame < JackpotBgListTransforms.size(); ++frame) {
        if (JackpotBgListTransforms[frame]) JackpotBgListTransforms[frame]->gameObject()->SetActive(frame == shown);
    }
    if (BowlEffectRect) BowlEffectRect->anchoredPosition = BowlEffectRectPos[shown];
}

// ---- bet and pools

SlotMachineController::EventResult SlotMachineController_Zuvidararurudoz::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    // The base handler has run by now, and the pools follow the bet data it leaves. Without bet
    // data they keep their values.
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_Zuvidararurudoz::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    // The pools advance by the fixed time step, so their counting does not depend on the frame
    // rate.
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

void SlotMachineController_Zuvidararurudoz::ShowPool(std::size_t tier, double value) {
    // Both frames show every pool's value.
    if (tier >= JackPotValues.size()) return;
    // The guard above measures JackPotValues only, so JackPotValues_Freespin must hold at least as
    // many tiers.
    const std::string text = TierPoolTicker::Text(value);
    if (JackPotValues[tier]) JackPotValues[tier]->text = text;
    if (JackPotValues_Freespin[tier]) JackPotValues_Freespin[tier]->text = text;
}

// ---- spin

SlotMachineController::EventResult SlotMachineController_Zuvidararurudoz::OnSpin(EventArg data) {
    // No spin while a pick waits to be played or a spin runs.
    if (PickFlow.IsPending() || (SpinEventDataN && SpinEventDataN->IsSpinning)) return nullptr;
    return SlotMachineController::OnSpin(data);
}

void SlotMachineController_Zuvidararurudoz::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                     SpinResultDecoding::Decoded& decoded) {
    // The base has to decode first: the tally below reads decoded.Result and then overwrites
    // decoded.Scatters.
    ReelGrid::DecodeSpinReply(reply, decoded);
    // The scatter tally: wilds and scatters from reel 0 on, up to the first reel that holds neither.
    SpinResultDecoding::ScatterCount count;
    for (const auto& reel : decoded.Result) {
        std::int32_t onReel = 0;
        for (const auto& cell : reel) {
            if (!cell || !(IsWild(cell.get()) || cell->Type == SymbolData::kTypeScatter)) continue;
            ++onReel;
            count.Symbols.push_back(cell);
        }
        // The run must be unbroken from reel 0. Reels holding 1, 2, 0, 1 such cells give 3, and a
        // first reel without one gives 0.
        if (onReel == 0) break;
        count.Count += onReel;
    }
    decoded.Scatters = std::move(count);
    const auto scatter = CurSlotData->SymbolDataGet_Type(SymbolData::kTypeScatter);
    // Two things are needed to trigger: the slot data has a scatter symbol, and a reward is found
    // for this count.
    decoded.IsScatterTrigger = scatter && SlotData::SymbolRewardDataGet_Count(scatter, decoded.Scatters.Count) != nullptr;
    // Marks belong to free spins alone, so for any other spin the decoding ends here.
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return;
    // The marks are read from the reply before they are awarded, since AwardMarks is handed just
    // the decoded result.
    Machine().ReadMarks(reply);
    Machine().AwardMarks(decoded);
}

void SlotMachineController_Zuvidararurudoz::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // Set anew by every reply, so it speaks for the latest spin only. OnBankruptDetect reads it to
    // put the pick's prize first.
    pickWithSpin_ = PickFlow.FromSpin(reply.deduzeze_jackpot_result);
}

engine::Routine SlotMachineController_Zuvidararurudoz::OnBankruptDetect() {
    // The pick's prize comes before any bankrupt offer.
    if (pickWithSpin_) return Nothing();
    return SlotMachineController::OnBankruptDetect();
}

engine::Routine SlotMachineController_Zuvidararurudoz::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // Wilds on every reel but the last fill the bowl; the last reel's landing settles it.
    if (reelIndex >= 0 && reelIndex < CurReelDataCount - 1) {
        // With five reels, each wild on reels 0 to 3 adds one to the bowl, while a wild on reel 4
        // adds nothing.
        for (const auto& cell : CurReelSymbolResultDataListDic[reelIndex]) {
            if (!IsWild(cell.get())) continue;
            Machine().Bowl.BowEffectAdd();
            // Carries the news from an earlier reel to the last one. If it is not set when the
            // last reel lands, the bowl's effect is left alone.
            Machine().IsWildGetEffectEndNeed = true;
        }
    }
    if (reelIndex == CurReelDataCount - 1 && Machine().IsWildGetEffectEndNeed) Machine().Bowl.BowEffectSet(false);
    // Scatters land with their effect, wilds with none of their own; no cell turns sticky, even in free spins.
    BowlLanding::Land(Machine(), reelIndex);
    // Nothing is awaited in this routine, so the bowl does not hold up the landing of the reels.
    co_return;
}

// ---- free spins

SlotMachineController::EventResult SlotMachineController_Zuvidararurudoz::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(data);
    // The size test covers a call made before SceneInit has filled the list.
    if (Frame_TopContainerList.size() == 2) {
        Frame_TopContainerList[0]->gameObject()->SetActive(false);
        Frame_TopContainerList[1]->gameObject()->SetActive(true);
    }
    JackpotBgSet(1);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zuvidararurudoz::OnFreeSpinEndEndTip(EventArg data) {
    // The marks' pictures and stacks come down first.
    for (auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        // Cells 0 to 4 of a reel are left as they are, and a reel with five cells or fewer is
        // passed over.
        for (std::size_t i = 5; i < cells.size(); ++i) {
            if (cells[i]) cells[i]->SetCoverActive(false);
        }
    }
    MarksTakeDown();
    // While this flag is set, win groups count the stacked symbols. It is cleared with the stacks,
    // so a later group does not count what is gone.
    IsSpinStopEnd_MarkNeed = false;
    Grid().CurLineGroupKeyList.clear();
    SlotMachineController::OnFreeSpinEndEndTip(data);
    // The reverse of the swap in OnFreeSpinStartEndTip; a change to one has to be made in the
    // other.
    if (Frame_TopContainerList.size() == 2) {
        Frame_TopContainerList[0]->gameObject()->SetActive(true);
        Frame_TopContainerList[1]->gameObject()->SetActive(false);
    }
    JackpotBgSet(0);
    return nullptr;
}

// ---- win groups

void SlotMachineController_Zuvidararurudoz::OwnGrid::ResultLineEffectIntial() {
    // The base prepares the reels' own cells. The stacked mark symbols are kept in a separate
    // table, so they are reset here.
    ReelGrid::ResultLineEffectIntial();
    for (auto& [reel, stacked] : Machine().StackedMarkSymbols) {
        for (const auto& cell : stacked) {
            if (!cell) continue;
            cell->SpecialGetEffectReset();
            // Has to be cleared, because ResultLineGroupEffectStart skips a cell whose flag is
            // still set and the stack would stay unlit.
            cell->IsLineRewardEffect = false;
            cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
}

void SlotMachineController_Zuvidararurudoz::OwnGrid::ResultLineGroupEffectStart() {
    // Without a current group nothing is lit or sounded, and the sequence is not advanced either.
    auto group = WinGroup::Current(*this);
    if (!group) return;
    const std::int32_t id = group->SymbolId;
    // The flag keeps a cell from being started twice when it belongs to several groups. It also
    // accepts null, which stands for a symbol without a cell.
    const auto light = [](SymbolController* cell) {
        if (cell == nullptr || cell->IsLineRewardEffect) return;
        cell->IsLineRewardEffect = true;
        cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    };
    // From reel 0 on, while a reel holds the group's symbol, a wild or a mark of the symbol: its matching cells
    // and, with the marks' stacks shown, its stacked symbols of the group's symbol count.
    std::int64_t ways = 1;
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) {
        const SymbolList& data = CurReelSymbolResultDataListDic[reel];
        const CellList& cells = CurReelSymbolResultListDic[reel];
        bool takesPart = false;
        // This first pass only decides whether the reel belongs to the run. A mark of the symbol
        // is enough, even where no cell of the reel matches.
        for (std::size_t row = 0; row < data.size(); ++row) {
            const SymbolData* symbol = data[row].get();
            const SymbolMarkData* mark = Machine().MarkAt(reel, static_cast<std::int32_t>(row));
            if ((symbol != nullptr && (symbol->Id == id || IsWild(symbol))) || (mark != nullptr && mark->Id == id))
                takesPart = true;
        }
        // Ways run from the left without a gap, so the first reel that takes no part ends the run.
        if (!takesPart) break;
        std::int64_t count = 0;
        for (std::size_t row = 0; row < data.size(); ++row) {
            const SymbolData* symbol = data[row].get();
            if (symbol == nullptr || !(symbol->Id == id || IsWild(symbol))) continue;
            ++count;
            // The symbol is counted even if the reel has no cell object for that row; only the
            // lighting is skipped.
            light(row < cells.size() ? cells[row].get() : nullptr);
        }
        // Stacked symbols raise the reel's count only once the stacks are shown: one matching cell
        // and two stacked ones make 3. Wilds are not looked for here, just the group's own symbol.
        if (Machine().IsSpinStopEnd_MarkNeed) {
            for (const auto& stacked : Machine().StackedMarkSymbols[reel]) {
                if (!stacked || !stacked->CurSymbolData || stacked->CurSymbolData->Id != id) continue;
                ++count;
                light(stacked.get());
            }
        }
        // A reel that takes part through a mark alone can have a count of 0, which would wipe out
        // the product. Counts of 2, 0 and 3 give 6 ways.
        if (count > 0) ways *= count;
    }
    WinGroup::PlaySound(*this, id, false, WinGroup::SoundRule::WildWhenPresent);
    if (!group->Lines.empty() && SpinEventDataN) {
        // The first line's amount stands for the group. It is widened before the multiplication,
        // so the product is formed in 64 bits.
        const auto amount = static_cast<std::int64_t>(group->Lines.front()->RewardBonusAmount) * SpinEventDataN->BetMultiplier;
        std::vector<std::int64_t> factors;
        // A factor of 1 would tell the player nothing, so the ways appear in the text only from 2
        // on.
        if (WinGroup::ShowsLines(*this) && ways > 1) factors.push_back(ways);
        const auto lines = WinGroup::IsLineMachine(*this) ? std::optional(group->Indexes) : std::nullopt;
        group->ShowTip(*this, WinText::Compose(amount, factors, lines));
    }
    // Reached with or without a tip, so a group that has no lines does not stop the sequence.
    WinGroup::Advance(Machine());
}

// Turns the listed marks into reel and row for a picture, without touching the machine's state.
// The order of the list is kept, and two entries for one cell both stay in the result.
std::vector<SlotMachineController_Zuvidararurudoz::PictureMark> SlotMachineController_Zuvidararurudoz::PictureMarks(
    const std::vector<std::shared_ptr<ProtoMessage::WildMultiplier>>& listed) {
    constexpr std::int32_t kReels = 5, kRows = 3;
    std::vector<PictureMark> marks;
    for (const auto& entry : listed) {
        // Null entries, ids that are not marks and cells outside the 15 of the board are dropped
        // without a warning. The range has to be tested first, as a negative index would give a
        // negative reel below.
        if (entry == nullptr || !Rules::IsMarkId(entry->multiplier) || entry->index < 0 || entry->index >= kReels * kRows)
            continue;
        // Cells are numbered across the reels, and the rows come out reversed: index 0 is reel 0,
        // row 2; index 7 is reel 2, row 1; index 14 is reel 4, row 0. The entry's multiplier field
        // carries the mark's id here.
        marks.push_back({entry->index % kReels, kRows - 1 - entry->index / kReels, entry->multiplier});
    }
    return marks;
}

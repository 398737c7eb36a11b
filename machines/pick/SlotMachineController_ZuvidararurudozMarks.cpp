// Zuvidararurudoz's symbol marks: the decoration draw, the spin's marks read and awarded, their pictures on
// landing, the presentation that stacks two symbols per awarded mark above its reel, and the take-down.

#include "machines/pick/SlotMachineController_Zuvidararurudoz.h"

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/grid/GridCell.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Zuvidararurudoz;

// Spinning cells of these reels are decorated.
constexpr std::int32_t FirstDecoratedReel = 1;
// Reel indexes count from 0, so 1 to 3 are the middle three of the five reels; the outer two never
// get a decoration.
constexpr std::int32_t LastDecoratedReel = 3;
constexpr std::int32_t Rows = 3;
// With Rows this bounds the cell indexes taken from a reply: 5 x 3 gives 0 to 14, and ReadMarks
// leaves out an entry beyond that.
constexpr std::int32_t Reels = 5;
// The flight's sideways swing before it settles above its reel.
constexpr float FlySwing = 60.0f;

}  // namespace

// False as well while there is no spin data, so callers need no null check of their own.
bool SlotMachineController_Zuvidararurudoz::IsMarkTime() const { return SpinEventDataN && SpinEventDataN->IsFreeSpin; }

// The list holds running sums, so the first sum above r names the mark. Weights 10, 20, 30 are
// stored as 10, 30, 60: r = 9 gives mark 1, r = 10 gives mark 2 and r = 30 gives mark 3. A weight
// of 0 repeats the sum before it and is never drawn.
std::int32_t SlotMachineController_Zuvidararurudoz::MarkId_Random() {
    const std::int32_t r = MarkProbabilitySum > 0 ? random_.Range(0, MarkProbabilitySum) : 0;
    if (MarkProbabilityList) {
        for (std::size_t i = 0; i < MarkProbabilityList->size(); ++i) {
            // Entries past the last mark stand for "no decoration", which is how a draw comes to
            // return 0.
            if ((*MarkProbabilityList)[i] > r) return i < Rules::LastMark ? static_cast<std::int32_t>(i) + 1 : 0;
        }
    }
    // Reached when there is no list or no sum in it lies above r, for example when all sums are 0.
    return Rules::FirstMark;
}

// Looks up with find, so asking about an unknown reel adds no entry. A stored mark with Id 0
// counts as none, which lets callers use a non-null result without testing its Id. The map keeps
// ownership: the pointer is good only until the spin's marks are reset or replaced.
SymbolMarkData* SlotMachineController_Zuvidararurudoz::MarkAt(std::int32_t reelIndex, std::int32_t row) const {
    const auto found = CurReelSymbolMarkDataListDic.find(reelIndex);
    if (found == CurReelSymbolMarkDataListDic.end() || row < 0 || static_cast<std::size_t>(row) >= found->second.size())
        return nullptr;
    SymbolMarkData* mark = found->second[static_cast<std::size_t>(row)].get();
    return mark != nullptr && mark->Id != 0 ? mark : nullptr;
}

// The live machine's form, using the registered sprites; the static form takes its sprites from
// the caller, so a still picture can be drawn without this machine.
void SlotMachineController_Zuvidararurudoz::ShowCover(SymbolController& cell, std::int32_t id) {
    ShowCover(cell, id, ServiceSlot<ISymbolSprites>::Get());
}

void SlotMachineController_Zuvidararurudoz::ShowCover(SymbolController& cell, std::int32_t id,
                                                      const ISymbolSprites& sprites) {
    // A mark of symbol k shows cover picture k - 1; a machine with fewer pictures shows none.
    const auto picture = sprites.GetSymbolCoverSprite(id - 1);
    // Without a picture the cover stays as it was, neither set nor switched off.
    if (!picture) return;
    cell.SetCoverIcon(picture);
    cell.SetCoverActive(true);
}

void SlotMachineController_Zuvidararurudoz::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // Only the marks are dropped and the lists keep their length. ReadMarks writes by row and
    // skips rows beyond the list, so clearing the lists here would lose every mark of the next
    // reply.
    for (auto& [reel, marks] : CurReelSymbolMarkDataListDic) {
        for (auto& mark : marks) mark.reset();
    }
}

void SlotMachineController_Zuvidararurudoz::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                               bool isSlotMachineIntial) {
    // The base call may add no cell. Comparing the count before and after tells whether back() is
    // a new cell or an older one that must not be decorated again.
    const std::size_t before = CurReelSymbolListDic[reelIndex].size();
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    // The first fill of the reels and spins outside free spins keep what the base class set up,
    // cover included.
    if (isSlotMachineIntial || cells.size() <= before || !cells.back() || !Machine().IsMarkTime()) return;
    SymbolController& cell = *cells.back();
    // A picture only: the decoration enters neither the marks nor any win.
    cell.SetCoverActive(false);
    if (reelIndex < FirstDecoratedReel || reelIndex > LastDecoratedReel || !cell.CurSymbolData ||
        !Rules::CarriesMark(cell.CurSymbolData->Id))
        return;
    // A local draw that has no bearing on the result; SpinStop later sets the covers of the result
    // cells from the real marks.
    const std::int32_t drawn = Machine().MarkId_Random();
    if (Rules::IsMarkId(drawn)) Machine().ShowCover(cell, drawn);
}

void SlotMachineController_Zuvidararurudoz::ReadMarks(const ProtoMessage::SpinResp& reply) {
    for (const auto& entry : reply.wild_multipliers) {
        // A null entry and an index off the grid both end up without a cell; the null one is
        // skipped silently, the other is logged.
        const auto cell = entry ? GridCell::OfIndex(entry->index, Reels, Rows) : std::nullopt;
        if (!entry || !Rules::IsMarkId(entry->multiplier) || !cell) {
            if (entry) {
                AppUtilities::Debugger::Warn("Zuvidararurudoz: mark {0} on cell {1} is not a mark, left out",
                                             entry->multiplier, entry->index);
            }
            continue;
        }
        auto& marks = CurReelSymbolMarkDataListDic[cell->Reel];
        // A reel with no list gets an empty one from the lookup above, so its marks are dropped
        // here instead of being written out of bounds.
        if (static_cast<std::size_t>(cell->Row) >= marks.size()) continue;
        auto mark = std::make_shared<SymbolMarkData>();
        mark->Id = entry->multiplier;
        // If two entries name the same cell, the later one replaces the earlier. The fresh object
        // starts with IsAward false, so no award carries over from another spin.
        marks[static_cast<std::size_t>(cell->Row)] = mark;
    }
}

// Needs the marks from ReadMarks, as MarkAt looks them up. Example: a win of symbol 3 whose first
// three listed cells hold 3, then 7 with mark 3, then 9 without a mark. The run ends at the third
// reel with a count of 2, and the mark on the second reel is awarded. A mark 3 further right would
// stay unawarded.
void SlotMachineController_Zuvidararurudoz::AwardMarks(SpinResultDecoding::Decoded& decoded) {
    // Each win's run from reel 0: a cell matches by its own symbol or by a mark of the win's symbol; a mark of the
    // win's symbol on the unbroken run is awarded.
    for (auto& [index, win] : decoded.Records) {
        // A win without a cell list keeps the count it was decoded with.
        if (!win || !win->IndexList) continue;
        const auto& rows = *win->IndexList;
        std::int32_t run = 0;
        for (std::size_t reel = 0; reel < rows.size() && reel < decoded.Result.size(); ++reel) {
            const auto& cells = decoded.Result[reel];
            const std::int32_t row = rows[reel];
            const SymbolData* symbol =
                row >= 0 && static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)].get() : nullptr;
            // An out-of-range row gives no mark here and no symbol above, so the cell vectors are
            // never read outside their bounds.
            SymbolMarkData* mark = MarkAt(static_cast<std::int32_t>(reel), row);
            const bool marked = mark != nullptr && mark->Id == win->RewardSymbolId;
            if (!SpinResultDecoding::MatchesPaidSymbol(symbol, win->RewardSymbolId) && !marked) break;
            // The mark is awarded even where the cell's own symbol already matches. Several wins
            // may pass through one cell, but the award is a flag, so the mark is stacked once.
            if (marked) {
                mark->IsAward = true;
                IsSpinStopEnd_MarkNeed = true;
            }
            ++run;
        }
        // Replaces the decoded count, because runs that continue through marked cells are longer
        // than the plain symbols alone would give.
        win->RewardSymbolCount = run;
    }
}

void SlotMachineController_Zuvidararurudoz::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone,
                                                              float intialAlpha) {
    // The base stop goes first; the covers are then set on the cells listed as this reel's result.
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    const CellList& cells = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size(); ++row) {
        if (!cells[row]) continue;
        if (const SymbolMarkData* mark = Machine().MarkAt(reelIndex, static_cast<std::int32_t>(row))) {
            Machine().ShowCover(*cells[row], mark->Id);
        } else {
            // Removes a decoration the cell may still show, so that only real marks are visible on
            // a stopped reel.
            cells[row]->SetCoverActive(false);
        }
    }
}

// ---- the end of the reel stop and the mark presentation

void SlotMachineController_Zuvidararurudoz::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    IsWildGetEffectEndNeed = false;
    // Has to be tested before the next line clears the flag; the other way round, the stacked
    // symbols, their layer and the tall frame tops would stay.
    if (IsSpinStopEnd_MarkNeed) MarksTakeDown();
    IsSpinStopEnd_PreProcess = IsSpinStopEnd_MarkNeed = false;
    markShowRunning_ = false;
}

void SlotMachineController_Zuvidararurudoz::SpinStopUpdate() {
    // Once the last reel's stop is complete, a free spin with awarded marks stacks them before the spin ends.
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) {
        if (!IsSpinStopEnd_PreProcess) {
            // This method runs repeatedly while the spin ends; the latch lets the presentation be
            // decided and started once per spin.
            IsSpinStopEnd_PreProcess = true;
            if (IsMarkTime() && IsSpinStopEnd_MarkNeed) {
                // Set before the routine starts, because the routine clears it at its end. Set
                // afterwards, a routine that finished at once would leave it on and the spin would
                // never end.
                markShowRunning_ = true;
                StartCoroutine(SpinStopEnd_PreProcess());
            }
        }
        // Skipping the base update is what holds the spin open while marks are still being
        // stacked.
        if (markShowRunning_) return;
    }
    SlotMachineController::SpinStopUpdate();
}

engine::Routine SlotMachineController_Zuvidararurudoz::SpinStopEnd_PreProcess() {
    // An existing layer is kept, since it holds the symbols stacked so far. A new one is a copy of
    // the sticky container, placed under the sticky reels.
    if (!MarkContainer && Grid().CurSlotStickyReelsContainerSet && Grid().CurSlotStickyReels) {
        engine::GameObject* made = engine::GameObject::Instantiate(Grid().CurSlotStickyReelsContainerSet->gameObject(),
                                                                   Grid().CurSlotStickyReels->transform());
        if (made != nullptr) {
            made->SetActive(true);
            MarkContainer = made->GetComponent<engine::RectTransform>();
        }
    }
    if (!MarkContainer) {
        AppUtilities::Debugger::Warn("Zuvidararurudoz: no sticky layer for the marks; they stack over the reels");
        engine::GameObject* reels = Grid().CurSlotReels ? Grid().CurSlotReels->gameObject() : gameObject();
        MarkContainer = engine::GameObject::Create("MarkContainer", reels)->AddComponent<engine::RectTransform>();
    }
    // Each MarkStack is awaited before the next begins. Its heights come from the number of
    // symbols already stacked, so two running together on one reel would land on the same spot.
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        for (std::int32_t row = 0; row < Grid().RowCount(reel); ++row) {
            const SymbolMarkData* mark = MarkAt(reel, row);
            if (mark == nullptr || !mark->IsAward) continue;
            co_await MarkStack(reel, row, mark->Id);
        }
    }
    // Lets the next SpinStopUpdate go through to the base class and end the spin.
    markShowRunning_ = false;
}

engine::Routine SlotMachineController_Zuvidararurudoz::MarkStack(std::int32_t reelIndex, std::int32_t row,
                                                                 std::int32_t id) {
    // May be null; the reports then name the mark by its number.
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
    engine::Ref<SymbolController> cell;
    if (const auto& cells = Grid().CurReelSymbolResultListDic[reelIndex]; static_cast<std::size_t>(row) < cells.size())
        cell = cells[static_cast<std::size_t>(row)];
    const auto made = [&](const char* name) -> SymbolController* {
        if (!MarkContainer) return nullptr;
        SymbolController* made = Grid().InstantiateCell(MarkContainer->transform());
        if (made == nullptr) return nullptr;
        made->gameObject()->SetName(name);
        made->Intial(symbol, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        return made;
    };
    // Glow.
    if (cell && MarkEffectStart)
        cell->EffectOnce(MarkEffectStart.get(), MarkAnimation(GlowAnimations, id), -1, MarkGlowSeconds, 0, 0.0f, 0.0f,
                         -1.0f, true, true, nullptr, 0);
    // The full time passes even when there is no glow to play. This wait and the later timed ones
    // use real time, matching the tweens' SetUpdate(true), so pictures and steps stay together
    // whatever the game's time scale.
    co_await engine::WaitForSecondsRealtime(MarkGlowSeconds);
    // Flight to the top of the reel, above the symbols stacked there already.
    auto& stacked = StackedMarkSymbols[reelIndex];
    const engine::Vector2 reel = Grid().CurSlotReelPosList[reelIndex];
    const float height = Grid().SymbolHeight();
    const float rows = static_cast<float>(Grid().RowCount(reelIndex));
    // The half symbol puts the flight midway between the two symbols to come. With symbols 150
    // high, three rows and nothing stacked, it lands 525 above the reel's position and the pieces
    // stand at 450 and 600. With two stacked already it lands at 825.
    const engine::Vector3 target(reel.x, reel.y + height * (rows + static_cast<float>(stacked.size()) + 0.5f), 0.0f);
    engine::Ref<SymbolController> flight = MakeMarkFlight(reelIndex, id);
    if (flight) {
        engine::Transform* fly = flight->transform();
        // From the cell's mark picture.
        if (cell) {
            engine::Transform* from = cell->CoverIcon ? cell->CoverIcon->transform() : cell->transform();
            // Copied as a world position because cell and flight have different parents; the
            // tweens below then work in the layer's local space.
            fly->SetPosition(from->position());
        }
        fly->SetAsLastSibling();
        tween::TweenManager::Kill(fly);
        tween::LocalMoveXTo(fly, target.x + FlySwing, MarkSwingSeconds)->SetUpdate(true);
        // The delay equals the swing's length, so 0.1 s aside and 0.2 s back fill the same 0.3 s
        // as the rise. Changing one of these constants alone makes the sideways and upward moves
        // end apart.
        tween::LocalMoveXTo(fly, target.x, MarkSwingBackSeconds)->SetDelay(MarkSwingSeconds).SetUpdate(true);
        tween::LocalMoveYTo(fly, target.y, MarkFlySeconds)->SetUpdate(true);
        if (engine::Image* icon = flight->SymbolIcon.get()) {
            tween::TweenManager::Kill(icon->transform());
            // Only the icon grows; scaling the whole flight would enlarge its trail too.
            tween::ScaleTo(icon->transform(), MarkFlyIconScale, MarkFlySeconds)->SetUpdate(true);
        }
    }
    PlayMarkSound(MarkFlyAu);
    if (flight) {
        engine::ScreenListener::Get().Shown(ShownMarks, "reel " + std::to_string(reelIndex + 1) + ": " +
                                                            (symbol ? symbol->Name : std::to_string(id)) +
                                                            " mark flies to the top of its reel as " +
                                                            flight->SymbolSpriteName + ", growing");
    }
    // No wait lies between creating the flight and this line, so the mark is not seen on the cell
    // and in the air at once.
    if (cell) cell->SetCoverActive(false);
    // The new symbols are not in the list yet, hence the added StackedPerMark. With symbols 150
    // high the first mark gives 150 x 2 + 19 = 319, a second on the same reel 619.
    FrameTopSet(reelIndex, height * static_cast<float>(stacked.size() + Rules::StackedPerMark) + FrameTopHeight,
                MarkFlySeconds);
    co_await engine::WaitForSecondsRealtime(MarkFlySeconds);
    // Puts the flight exactly on its target, even if the tweens have not quite finished when the
    // wait ends.
    if (flight) flight->transform()->SetLocalPosition(target);
    co_await engine::WaitForSecondsRealtime(MarkRestSeconds);
    // The burst where the flight landed, then two symbols of the mark's kind stacked above the reel.
    engine::GameObject* burst = nullptr;
    if (MarkEffectEnd && MarkContainer) {
        burst = engine::GameObject::Instantiate(MarkEffectEnd.get(), MarkContainer->transform());
        if (burst != nullptr) {
            burst->SetName(MarkEffectEndName);
            burst->SetActive(true);
            burst->transform()->SetAsLastSibling();
            burst->transform()->SetLocalPosition(target - engine::Vector3(0.0f, 0.5f, 0.0f));
            if (auto* skeleton = burst->GetComponent<skeleton::SkeletonGraphic>()) {
                skeleton->freeze = false;
                // Drops whatever the copied skeleton was playing, so the burst starts alone and
                // runs once.
                skeleton->state().ClearTracks();
                skeleton->state().SetAnimation(0, MarkAnimation(BurstAnimations, id), false);
            }
        }
    }
    if (flight) {
        engine::Transform* container = flight->Container ? flight->Container->transform() : flight->transform();
        // The trail is optional: a plain symbol cell used as the flight may have none.
        if (engine::Transform* trail = container->Find(MarkFlyTrailName)) trail->gameObject()->SetActive(false);
        flight->SymbolSpriteNameSet = MarkFlyLandedSprite;
        flight->SetSymbolIcon(MarkFlyLandedSprite, true);
    }
    PlayMarkSound(MarkEndAu);
    const std::string kind = symbol ? symbol->Name : std::to_string(id);
    engine::ScreenListener::Get().Shown(ShownMarks, "reel " + std::to_string(reelIndex + 1) + ": " + kind +
                                                        " mark bursts" + (MarkEndAu ? " with its sound" : ""));
    co_await engine::WaitForSecondsRealtime(MarkBurstSeconds);
    if (burst != nullptr) burst->SetActive(false);
    // Each piece added raises the count used for the next position, so the second stands one
    // symbol height above the first. If no cell can be made the loop ends, keeping what is already
    // stacked.
    for (int i = 0; i < Rules::StackedPerMark; ++i) {
        SymbolController* piece = made("Symbol_Mark");
        if (piece == nullptr) {
            AppUtilities::Debugger::Warn("Zuvidararurudoz: no symbol template to stack mark {0} on reel {1}", id,
                                         reelIndex);
            break;
        }
        piece->transform()->SetLocalPosition(
            engine::Vector3(reel.x, reel.y + height * (rows + static_cast<float>(stacked.size())), 0.0f));
        // Siblings draw in order, so going first puts the piece behind the flight and the symbols
        // below it in the stack.
        piece->transform()->SetAsFirstSibling();
        stacked.push_back(piece);
    }
    engine::ScreenListener::Get().Shown(
        ShownMarks, "reel " + std::to_string(reelIndex + 1) + ": " + (symbol ? symbol->Name : std::to_string(id)) + " x" +
                        std::to_string(Rules::StackedPerMark) + " stacked, frame top " +
                        std::to_string(static_cast<int>(height * static_cast<float>(stacked.size()) + FrameTopHeight)));
    // Gives the stacked pieces a frame in place before the flight that covers them is removed.
    co_await engine::NextFrame();
    if (flight) {
        // Coroutines and tweens are stopped before the object is destroyed, so none goes on
        // working on a cell that is gone.
        flight->StopAllCoroutines();
        tween::TweenManager::Kill(flight->transform());
        if (flight->SymbolIcon) tween::TweenManager::Kill(flight->SymbolIcon->transform());
        flight->gameObject()->SetActive(false);
        engine::Object::Destroy(flight->gameObject());
    }
    if (burst != nullptr) {
        tween::TweenManager::Kill(burst->transform());
        engine::Object::Destroy(burst);
    }
    co_await engine::NextFrame();
}

// Returns null only without a layer or when no cell can be made at all; MarkStack then carries on
// without a flight and still stacks the symbols.
SymbolController* SlotMachineController_Zuvidararurudoz::MakeMarkFlight(std::int32_t reelIndex, std::int32_t id) {
    if (!MarkContainer) return nullptr;
    SymbolController* flight = nullptr;
    if (MarkEffectFly) {
        engine::GameObject* copy = engine::GameObject::Instantiate(MarkEffectFly.get(), MarkContainer->transform());
        flight = copy != nullptr ? copy->GetComponent<SymbolController>() : nullptr;
        if (copy != nullptr && flight == nullptr) {
            AppUtilities::Debugger::Error("Zuvidararurudoz: the flying mark {0} is no symbol cell", MarkEffectFlyName);
            // A copy without a SymbolController cannot serve as a flight. It is removed, and the
            // plain cell below takes its place.
            engine::Object::Destroy(copy);
        }
        // The copy does not come from the grid's InstantiateCell, so it is handed the grid's
        // traits here, before Intial.
        if (flight != nullptr) flight->Traits = Grid().Traits();
    }
    if (flight == nullptr) flight = Grid().InstantiateCell(MarkContainer->transform());
    if (flight == nullptr) return nullptr;
    flight->gameObject()->SetName("Symbol_MarkFly");
    flight->gameObject()->SetActive(true);
    // Scale and rotation are reset so that the flight starts the same whether it is a bundle copy
    // or a plain cell.
    flight->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    flight->transform()->SetLocalRotation(engine::Quaternion::identity());
    flight->SymbolSpriteNameSet = MarkFlySprite(id);
    flight->Intial(Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr, nullptr, SpinEventDataN,
                   false, reelIndex, false, nullptr, -1);
    return flight;
}

void SlotMachineController_Zuvidararurudoz::PlayMarkSound(const std::shared_ptr<audio::AudioClip>& clip) const {
    if (clip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

void SlotMachineController_Zuvidararurudoz::FrameTopSet(std::int32_t reelIndex, float height, float seconds) {
    // A reel without a frame top is passed over, so a scene with fewer tops still plays the rest
    // of the show.
    if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= Frame_TopFreespinRectList.size()) return;
    engine::RectTransform* top = Frame_TopFreespinRectList[static_cast<std::size_t>(reelIndex)].get();
    if (top == nullptr) return;
    // A resize still running would go on writing the size and override the one set here.
    tween::TweenManager::Kill(top);
    // Zero seconds means at once, which is how the take-down resets the tops without a visible
    // shrink.
    if (seconds <= 0.0f) {
        top->sizeDelta = engine::Vector2(FrameTopWidth, height);
        return;
    }
    tween::SizeDeltaTo(top, engine::Vector2(FrameTopWidth, height), seconds)->SetUpdate(true);
}

void SlotMachineController_Zuvidararurudoz::MarksTakeDown() {
    // The effects are reset while the cells still exist. The cells are not destroyed one by one:
    // they are children of MarkContainer and go with it below.
    for (auto& [reel, stacked] : StackedMarkSymbols) {
        for (const auto& cell : stacked) {
            if (!cell) continue;
            cell->SpecialGetEffectReset();
            cell->IsLineRewardEffect = false;
        }
        stacked.clear();
    }
    if (MarkContainer) {
        // Hidden first, so the layer is out of sight even if its destruction takes effect later.
        MarkContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(MarkContainer->gameObject());
        // Clearing the reference makes the next presentation build a new layer.
        MarkContainer = nullptr;
    }
    // Every reel is reset, grown or not, which saves keeping track of the reels that had marks.
    for (std::int32_t reel = 0; reel < static_cast<std::int32_t>(Frame_TopFreespinRectList.size()); ++reel)
        FrameTopSet(reel, FrameTopHeight, 0.0f);
}

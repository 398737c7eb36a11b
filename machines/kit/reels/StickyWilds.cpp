/*
 * Keeps wilds on their cells by laying copies over them, and steers the reel-stop delays and
 * landing effects around them. The functions hold no state: they work on the machine's grid,
 * chiefly its sticky table, a list of copies per reel indexed by result row. Landing and, through
 * MakeLooked, Restore ask the grid's StickyCopyAt for copies. ScatterRunFirstReels leaves its
 * break flag and break reel in the grid, and Landing reads them to decide which scatters get an
 * effect. Container, PlaceCell and CellsBackToReels move ordinary reel cells between the reels and
 * the layer.
 */
#include "machines/kit/reels/StickyWilds.h"

#include <algorithm>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "slots/engine/data/GiftSymbolsData.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// A wild scatter counts as a wild here, so Landing, which asks this first, gives it the wild's
// treatment and not the scatter's.
bool IsWild(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

bool StickyMachine(const SlotMachineController& m) {
    return m.Grid().CurSlotData && m.Grid().CurSlotData->RewardsData && m.Grid().CurSlotData->RewardsData->Sticky;
}

// Indexing by reel can add an empty list to the table, so this needs a mutable machine; SlotAt
// searches with find and leaves the table as it was.
SymbolController* SlotCopy(SlotMachineController& m, std::int32_t reelIndex, std::size_t row) {
    if (!m.Grid().CurReelSymbolResultStickyListDic) return nullptr;
    auto& slots = (*m.Grid().CurReelSymbolResultStickyListDic)[reelIndex];
    return row < slots.size() ? slots[row].get() : nullptr;
}

}  // namespace

void StickyWilds::LinkContainerTemplate(SlotMachineController& machine) {
    if (machine.Grid().CurSlotStickyReelsContainerSet) return;
    if (engine::Transform* found = machine.transform()->Find(ContainerTemplateName))
        machine.Grid().CurSlotStickyReelsContainerSet = found->gameObject()->GetComponent<engine::RectTransform>();
}

void StickyWilds::LayerGraphicsOff(SlotMachineController& machine) {
    if (!machine.Grid().CurSlotStickyReels) return;
    engine::GameObject* layer = machine.Grid().CurSlotStickyReels->gameObject();
    // Only the two components are switched off, not the object, because the container with the
    // copies hangs under it.
    if (auto* image = layer->GetComponent<engine::Image>()) image->SetEnabled(false);
    if (auto* mask = layer->GetComponent<engine::Mask>()) mask->SetEnabled(false);
}

void StickyWilds::ClearCopyEffects(SlotMachineController& machine, bool IsStickyIgnore) {
    if (!machine.Grid().CurReelSymbolResultStickyListDic) return;
    for (auto& [reel, slots] : *machine.Grid().CurReelSymbolResultStickyListDic) {
        for (auto& copy : slots) {
            if (copy) copy->RewardEffectClear(IsStickyIgnore, false, false);
        }
    }
}

void StickyWilds::ScatterRunFirstReels(SlotMachineController& m, std::int32_t reelIndex, bool freeSpinAdded) {
    if (!m.Grid().CurSlotData || !m.Grid().CurSlotData->ScatersData || !m.SpinRecord()) return;
    const auto& scatters = *m.Grid().CurSlotData->ScatersData;
    const bool free = m.SpinRecord()->IsFreeSpin;
    const std::int32_t need = free ? scatters.FreeSpinMinCount : scatters.MinCount;
    const std::int32_t last = m.Grid().CurReelDataCount - 1;
    // Taken before the flags change below: the reel that closes the run still sets the break flag,
    // while this local goes on saying how the run stood when the reel came in.
    bool unbroken = !m.Grid().IsScaterBreak;
    if (unbroken) {
        if (scatters.IsLeftToRight) {
            bool holds = false;
            for (const auto& cell : m.Grid().CurReelSymbolResultListDic[reelIndex]) {
                if (!cell || !cell->CurSymbolData) continue;
                const auto id = cell->CurSymbolData->Id;
                holds = holds || (m.Grid().ScaterSymbolData && id == m.Grid().ScaterSymbolData->Id) ||
                        (m.Grid().WildScaterSymbolData && id == m.Grid().WildScaterSymbolData->Id);
            }
            // In left-to-right play the run grows one reel at a time. If it has reached reel 0, a
            // scatter or wild scatter on reel 1 carries it to 1; a reel 1 without one breaks it
            // there, and the break index then keeps Landing from giving that reel a scatter
            // effect.
            if (holds && reelIndex == m.Grid().ScaterReelIndex + 1) {
                m.Grid().ScaterReelIndex = reelIndex;
            } else {
                m.Grid().IsScaterBreak = true;
                m.Grid().ScaterBreakReelIndex = reelIndex;
                unbroken = false;
            }
        }
        if (m.Grid().ScaterCount + (last - reelIndex) < need) m.Grid().IsScaterNotEnough = true;
    }
    // With ScatterReels 3 this holds from reel 2 on. A break index of 2 makes Landing's test pass
    // for scatters on reels 0 and 1 only.
    if (reelIndex >= ScatterReels - 1) {
        m.Grid().IsScaterBreak = true;
        m.Grid().ScaterBreakReelIndex = ScatterReels - 1;
    }
    // One scatter short is enough to slow the next reel: with 3 needed, a count of 2 after reel 1
    // sets the fast delay and starts the effect. In free spins that have already won extra spins
    // the delay becomes 0 and no effect starts. The returns in this block matter, since the last
    // line would overwrite the delay.
    if (unbroken && reelIndex < ScatterReels - 1 && m.Grid().ScaterCount >= need - 1) {
        m.Grid().ReelStopDelay = m.Grid().ReelStopFastDelaySet;
        if (reelIndex == last) return;
        m.Grid().IsScaterReelEffect = true;
        m.Grid().IsScaterReelEffectEver = true;
        m.Grid().IsScaterReelEffect = false;
        if (!free || !freeSpinAdded) {
            m.StartCoroutine(m.Grid().SpinFastEffect(reelIndex));
        } else {
            m.Grid().ReelStopDelay = 0.0f;
        }
        return;
    }
    // With no run to build up, the pause shrinks to a thousandth, for example 0.002 for a set
    // delay of 2.
    m.Grid().ReelStopDelay = m.Grid().ReelStopFastDelaySet * 0.001f;
}

void StickyWilds::Landing(SlotMachineController& m, std::int32_t reelIndex) {
    if (!m.Grid().IsReel(reelIndex) || !m.Grid().CurSlotData || !m.SpinRecord()) return;
    const SpinEventData& spin = *m.SpinRecord();
    const std::int32_t last = m.Grid().CurReelDataCount - 1;
    // A broken run still counts for the reels before the break, so with a break at reel 2 a
    // scatter on reel 1 keeps its effect.
    const bool runScatter = !m.Grid().IsScaterBreak || reelIndex < m.Grid().ScaterBreakReelIndex;
    const bool stickyFree = StickyMachine(m) && spin.IsFreeSpin;
    const auto& gift = m.Grid().CurSlotData->GiftSymbolsData;
    bool scatterEffect = false;
    auto& result = m.Grid().CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const auto symbol = cell->CurSymbolData;
        if (stickyFree) {
            if (IsWild(symbol.get())) {
                // The copy takes the wild's look and effect; the cell beneath is then set sticky
                // as well, so that the wild is not drawn twice. The cell is set even when no copy
                // could be had.
                if (SymbolController* copy = m.Grid().StickyCopyAt(reelIndex, static_cast<std::int64_t>(row),
                                                                   cell->transform()->position())) {
                    m.Grid().CellStickySet(*copy);
                    m.Grid().CellStickyEffectStart(*copy, *symbol);
                }
                m.Grid().CellStickySet(*cell);
            } else if (symbol->Type == SymbolData::kTypeScatter) {
                if (runScatter) {
                    m.Grid().CellLandingEffectStart(*cell, *symbol);
                    scatterEffect = true;
                }
            } else if (SlotCopy(m, reelIndex, row) != nullptr) {
                // Another symbol has landed where an earlier wild left its copy, so the cell gives
                // way to the copy above it.
                m.Grid().CellStickySet(*cell);
            }
        } else if (reelIndex < last) {
            if (IsWild(symbol.get())) {
                m.Grid().CellLandingEffectStart(*cell, *symbol);
            } else if (symbol->Type == SymbolData::kTypeScatter && runScatter) {
                m.Grid().CellLandingEffectStart(*cell, *symbol);
                scatterEffect = true;
            }
        }
        // The symbol id is searched for with a dot on both sides, so id 5 looks for ".5." and does
        // not match inside ".15."; the id list therefore needs a dot before its first and after
        // its last id.
        if (gift && gift->Gift && spin.IsGiftSymbolData &&
            gift->NeedInReel.find(std::to_string(reelIndex)) != std::string::npos &&
            gift->Id.find("." + std::to_string(symbol->Id) + ".") != std::string::npos &&
            m.Grid().CurReelSymbolResultGiftSymbolListDic) {
            auto& slots = (*m.Grid().CurReelSymbolResultGiftSymbolListDic)[reelIndex];
            if (row < slots.size()) slots[row] = cell;
        }
    }
    // Played after the loop, so a reel with several scatters sounds once.
    if (scatterEffect) m.Grid().PlayScatterLandingSound();
}

SymbolController* StickyWilds::CopyAt(const SlotMachineController& m, std::int32_t reelIndex, std::int32_t row) {
    return SlotAt(m.Grid().CurReelSymbolResultStickyListDic, reelIndex, row);
}

SymbolController* StickyWilds::MakeLooked(SlotMachineController& m, std::int32_t reelIndex, std::int64_t row,
                                          const engine::Vector3& position, const Look& look) {
    // An existing copy is left untouched and reported as none, so a cell number given twice to
    // Restore makes and counts one copy.
    if (row < 0 || SlotCopy(m, reelIndex, static_cast<std::size_t>(row)) != nullptr) return nullptr;
    SymbolController* copy = m.Grid().StickyCopyAt(reelIndex, row, position);
    if (copy == nullptr) return nullptr;
    // With neither name given, the copy stays as StickyCopyAt made it. Otherwise both names are
    // put on it before Intial runs again with the wild as its symbol.
    if (!look.SpriteName.empty() || !look.StickyAnimation.empty()) {
        copy->SymbolSpriteNameSet = look.SpriteName;
        copy->SymbolStickyEffectNameAnimationsSet = look.StickyAnimation;
        copy->Intial(m.Grid().WildSymbolData, m.Grid().WildSymbolData, m.SpinRecord(), false, reelIndex, false,
                     nullptr, -1);
        copy->IsSticky = true;
    }
    copy->StickySet(0.0f);
    if (m.Grid().WildSymbolData) {
        copy->StickyEffectStart(m.Grid().WildSymbolData->Effect, m.Grid().StickyEffectPlayIndex,
                                m.Grid().StickyEffectPlayTime, false, 0.0f, false);
    }
    if (look.FrontEffect != nullptr) copy->StickyEffect_FrontCreate(look.FrontEffect);
    return copy;
}

std::int32_t StickyWilds::Restore(SlotMachineController& m, const std::vector<std::int32_t>& cells, std::int32_t reels,
                                  std::int32_t rows, const Look& look) {
    std::int32_t made = 0;
    for (const auto n : cells) {
        // This also drops every number when reels or rows is 0, so the remainder and division
        // below never run with 0 reels.
        if (n < 0 || n >= reels * rows) continue;
        const std::int32_t reel = n % reels;
        // Numbers run from the top row while result rows count from the bottom. On 5 reels by 3
        // rows, 0 is reel 0 row 2, 7 is reel 2 row 1 and 14 is reel 4 row 0.
        const std::int64_t row = rows - 1 - n / reels;
        if (!m.Grid().IsReel(reel)) continue;
        auto& result = m.Grid().CurReelSymbolResultListDic[reel];
        if (row >= static_cast<std::int64_t>(result.size()) || !result[static_cast<std::size_t>(row)]) continue;
        const auto position = result[static_cast<std::size_t>(row)]->transform()->position();
        if (MakeLooked(m, reel, row, position, look) != nullptr) ++made;
    }
    return made;
}

SymbolController* StickyWilds::SlotAt(const std::optional<SlotMachineController::CellDic>& slots,
                                      std::int32_t reelIndex, std::int32_t row) {
    if (!slots) return nullptr;
    const auto found = slots->find(reelIndex);
    if (found == slots->end() || row < 0 || static_cast<std::size_t>(row) >= found->second.size()) return nullptr;
    return found->second[static_cast<std::size_t>(row)].get();
}

void StickyWilds::PrepareTables(SlotMachineController& machine) {
    LinkContainerTemplate(machine);
    LayerGraphicsOff(machine);
    if (!machine.Grid().CurReelSymbolResultStickyListDic) machine.Grid().CurReelSymbolResultStickyListDic.emplace();
    if (!machine.Grid().CurReelSymbolResultGiftSymbolListDic)
        machine.Grid().CurReelSymbolResultGiftSymbolListDic.emplace();
    for (std::int32_t r = 0; r < machine.Grid().CurReelDataCount; ++r) {
        // A negative count is raised to 0 first, as the cast would turn it into a huge size.
        // Resizing keeps the copies in rows that remain and adds empty slots for new ones.
        const auto rows = static_cast<std::size_t>(std::max(0, machine.Grid().RowCount(r)));
        (*machine.Grid().CurReelSymbolResultStickyListDic)[r].resize(rows);
        (*machine.Grid().CurReelSymbolResultGiftSymbolListDic)[r].assign(rows, nullptr);
    }
}

engine::RectTransform* StickyWilds::Container(SlotMachineController& m) {
    // If the instantiation fails the container stays unset, so the next call tries again.
    if (!m.Grid().CurSlotStickyReelsContainer && m.Grid().CurSlotStickyReelsContainerSet &&
        m.Grid().CurSlotStickyReels) {
        engine::GameObject* made = engine::GameObject::Instantiate(
            m.Grid().CurSlotStickyReelsContainerSet->gameObject(), m.Grid().CurSlotStickyReels->transform());
        m.Grid().CurSlotStickyReelsContainer = made != nullptr ? made->GetComponent<engine::RectTransform>() : nullptr;
        if (made != nullptr) made->SetActive(true);
    }
    if (m.Grid().CurSlotStickyReelsContainer && m.Grid().CurSlotStickyReels)
        m.Grid().CurSlotStickyReels->gameObject()->SetActive(true);
    return m.Grid().CurSlotStickyReelsContainer.get();
}

// A cell meant for the layer goes under the reels when there is no container, and stays where it
// is when there are no reels either; both return false. With `under`, a cell already on the layer
// is still moved to first place.
bool StickyWilds::PlaceCell(SlotMachineController& m, SymbolController& cell, bool onLayer, bool under) {
    engine::RectTransform* container = onLayer ? Container(m) : nullptr;
    engine::Transform* parent = container != nullptr    ? container->transform()
                                : m.Grid().CurSlotReels ? m.Grid().CurSlotReels->transform()
                                                        : nullptr;
    if (parent == nullptr) return false;
    if (cell.transform()->parent() != parent) cell.transform()->SetParent(parent, true);
    if (container != nullptr && under) cell.transform()->SetAsFirstSibling();
    return container != nullptr;
}

// Only direct children of the container are moved, keeping their place on screen. Both cell tables
// are walked, since a cell waiting in the free list may still hang on the layer.
void StickyWilds::CellsBackToReels(SlotMachineController& m) {
    if (!m.Grid().CurSlotStickyReelsContainer || !m.Grid().CurSlotReels) return;
    const engine::Transform* layer = m.Grid().CurSlotStickyReelsContainer->transform();
    for (SlotMachineController::CellDic* cells :
         {&m.Grid().CurReelSymbolListDic, &m.Grid().CurReelSymbolListDic_Free}) {
        for (auto& [reel, list] : *cells) {
            for (const auto& cell : list) {
                if (cell != nullptr && cell->transform()->parent() == layer)
                    cell->transform()->SetParent(m.Grid().CurSlotReels->transform(), true);
            }
        }
    }
}

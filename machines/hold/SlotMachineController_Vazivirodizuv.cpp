#include "machines/hold/SlotMachineController_Vazivirodizuv.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/ChildParts.h"
#include "machines/kit/FreeSpinsAddedTip.h"
#include "slots/scene/FreeSpinLayer_Add.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Vazivirodizuv;
using Cell = HoldCollection::Cell;
using Record = SlotMachineController_Vazivirodizuv::Record;

constexpr float kEmblemScale = 0.31f;

template <class List>
std::int32_t At(const List& list, std::size_t index, std::int32_t none) {
    return index < list.size() ? list[index] : none;
}

// The value chips each reel holds among `cells`.
std::vector<int> ValueChipsPerReel(const std::vector<Cell>& cells) {
    std::vector<int> perReel(Rules::Reels, 0);
    for (const Cell& cell : cells) {
        if (cell.Reel >= 0 && cell.Reel < Rules::Reels && Rules::IsValueChip(cell.SymbolId))
            ++perReel[static_cast<std::size_t>(cell.Reel)];
    }
    return perReel;
}

}  // namespace

Record& SlotMachineController_Vazivirodizuv::RecordOf(Records& kept, std::int64_t bet) {
    std::shared_ptr<Record> found;
    for (const auto& entry : kept) {
        if (entry && static_cast<std::int64_t>(entry->bet) == bet) found = entry;
    }
    if (!found) {
        found = std::make_shared<Record>();
        found->bet = static_cast<std::int32_t>(bet);
        kept.push_back(found);
    }
    if (found->multipilier.empty()) found->multipilier.assign(Rules::Reels, 1);
    if (found->count.empty()) found->count.assign(Rules::Reels, 0);
    if (found->chip.empty()) found->chip.assign(Rules::Cells, 0);
    return *found;
}

std::shared_ptr<Record> SlotMachineController_Vazivirodizuv::TakeReplyRecord(Records& kept, const Records& reply,
                                                                             std::int64_t bet) {
    const auto it = std::find_if(reply.begin(), reply.end(), [bet](const std::shared_ptr<Record>& entry) {
        return entry && static_cast<std::int64_t>(entry->bet) == bet;
    });
    if (it == reply.end()) return nullptr;
    const Record& given = **it;
    Record& record = RecordOf(kept, bet);
    if (!given.count.empty()) record.count = given.count;
    if (!given.multipilier.empty()) record.multipilier = given.multipilier;
    if (!given.chip.empty()) record.chip = given.chip;
    return *it;
}

std::int32_t SlotMachineController_Vazivirodizuv::ValueAt(const Record* record, std::size_t cell, std::int32_t drawn) {
    const std::int32_t listed = record != nullptr ? At(record->chip, cell, 0) : 0;
    return Rules::IsValueChip(listed) ? listed : drawn;
}

std::string SlotMachineController_Vazivirodizuv::MultiplierText(std::int32_t multiplier) {
    const std::int32_t shown = std::clamp<std::int32_t>(multiplier, 1, Rules::ShownMultiplierCap);
    return shown <= 1 ? std::string() : std::to_string(shown) + "x";
}

Rules::Meter SlotMachineController_Vazivirodizuv::MeterShown(const Record* record, int reel) {
    if (record == nullptr || reel < 0) return {};
    const auto r = static_cast<std::size_t>(reel);
    return Rules::Shown({At(record->count, r, 0), At(record->multipilier, r, 1)});
}

HoldCollection::Tally SlotMachineController_Vazivirodizuv::MultipliedPlan(HoldCollection::Tally plain,
                                                                         const std::vector<Cell>& cells,
                                                                         const HoldChipTable& chips,
                                                                         const Record* record, std::int64_t bet) {
    const std::vector<int> perReel = ValueChipsPerReel(cells);
    std::int64_t total = 0;
    for (HoldCollection::Visit& visit : plain.Visits) {
        const int reel = visit.At.Reel;
        // The record's own multiplier, not the one shown: a record's number beyond the display still pays.
        const std::int32_t multiplier =
            record != nullptr && reel >= 0 ? At(record->multipilier, static_cast<std::size_t>(reel), 1) : 1;
        if (visit.HasRecord && reel >= 0 && reel < Rules::Reels &&
            Rules::ReelMultiplies(perReel[static_cast<std::size_t>(reel)], multiplier)) {
            if (const auto chip = chips.ChipSymbolData_Id(visit.At.SymbolId))
                visit.Added = Rules::CollectedCoins(chip->MultiplierD, bet, multiplier);
        }
        total += visit.Added;
        visit.Total = total;
    }
    plain.Total = total;
    return plain;
}

HoldChipTable::Layout SlotMachineController_Vazivirodizuv::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::FirstValueChip;
    layout.LastChip = Rules::LastValueChip;
    // A value may have a fraction of the bet, as the server reads it.
    layout.Decimals = true;
    return layout;
}

MachineRegistry::Parts SlotMachineController_Vazivirodizuv::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Capture = CollectionJackpots();
    // A lucky chip is listed as the lucky chip, its value in the record.
    parts.Capture.ReplyCell = [](const SlotMachineController& machine, std::size_t cell, std::int32_t shown) {
        const auto* self = dynamic_cast<const SlotMachineController_Vazivirodizuv*>(&machine);
        if (self == nullptr) return shown;
        const auto& lucky = self->LuckyCells();
        return std::find(lucky.begin(), lucky.end(), static_cast<int>(cell)) != lucky.end() ? Rules::LuckyChip : shown;
    };
    return parts;
}

SlotMachineController_Vazivirodizuv::SlotMachineController_Vazivirodizuv()
    : HoldAndSpinMachine({.Machine = "Vazivirodizuv",
                          .Chips = ChipBand(),
                          .GiftChip = Rules::Chip,
                          // No pools.
                          .PoolsEvent = {},
                          .AskPools = {},
                          .CollectsFullGridAtOnce = true}),
      shown_(Rules::Reels) {
    Steps.SettleWaits = [this] { return LuckyWaits(); };
    Steps.CollectionPlan = [this](const std::vector<Cell>& cells, std::int64_t bet, HoldCollection::Results& results) {
        return MultipliedPlan(SharedCollectionPlan(cells, bet, results), cells, RedidiChipSymbolStatistics_N,
                              CurrentRecord(), bet);
    };
    Steps.CollectionStarting = [this](const std::vector<Cell>& cells) { CollectionShown(cells); };
}

void SlotMachineController_Vazivirodizuv::SlotMachineIntial() {
    HoldAndSpinMachine::SlotMachineIntial();
    widgets_.assign(Rules::Reels, {});
    const engine::Transform* bar = transform()->Find(MeterBarName);
    for (int reel = 0; bar != nullptr && reel < Rules::Reels; ++reel) {
        MeterWidgets& widgets = widgets_[static_cast<std::size_t>(reel)];
        const std::string name = "Meter_" + std::to_string(reel);
        widgets.Root = const_cast<engine::Transform*>(bar->Find(name));
        widgets.Count = ChildParts::Part<engine::Text>(widgets.Root, "Count");
        widgets.Multiplier = ChildParts::Part<engine::Text>(widgets.Root, "Multiplier");
    }
    // The meters rest until the first bet shows its record.
    metersSet_ = false;
    for (int reel = 0; reel < Rules::Reels; ++reel) MeterShow(reel, {});
    if (!FreeSpinLayer_Add_N)
        FreeSpinLayer_Add_N = FreeSpinsAddedTip::Find(gameObject(), TipContainer ? TipContainer.get() : gameObject());
    HandlersSet(true);
    // Once per entry into the normal game (no free spins or re-spins resumed).
    const auto& room = ClientBase::JoinRoomResp_N;
    if (room && room->already_free_spin_number < 1 && room->left_free_spin_number < 1 && room->respin_left_count <= 0)
        StartCoroutine(MultiplierTipShow());
}

engine::Routine SlotMachineController_Vazivirodizuv::MultiplierTipShow() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::Transform* tip = transform()->Find(MultiplierTipName);
    engine::Transform* content = tip != nullptr ? tip->Find("Content") : nullptr;
    if (content == nullptr) co_return;
    if (FrontContainer) tip->SetParent(FrontContainer->transform(), true);
    tip->gameObject()->SetActive(true);
    tween::TweenManager::Kill(content, false);
    content->SetLocalScale(engine::Vector3(0.000001f, 0.000001f, 0.000001f));
    tween::ScaleTo(content, 1.0f, TipGrowSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    engine::ScreenListener::Get().Shown(ShownMultiplierTip, "reel multipliers: three chips on a reel pay times its meter");
    co_await engine::WaitForSecondsRealtime(TipGrowSeconds + TipShownSeconds);
    tween::ScaleTo(content, 0.0f, TipGrowSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(TipGrowSeconds);
    tip->gameObject()->SetActive(false);
    if (TipContainer) {
        tip->SetParent(TipContainer->transform(), true);
        tip->SetAsFirstSibling();
    }
    engine::ScreenListener::Get().Shown(ShownMultiplierTip, "closed");
}

void SlotMachineController_Vazivirodizuv::OnDestroy() {
    HandlersSet(false);
    HoldAndSpinMachine::OnDestroy();
}

void SlotMachineController_Vazivirodizuv::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    using Machine = SlotMachineController_Vazivirodizuv;
    const std::pair<const char*, EventResult (Machine::*)(EventArg)> handlers[] = {
        {FreeSpinsAddedTip::StartTip, &Machine::OnSpinFreeAddStartTip},
    };
    Dispatcher::Listen(this, handlers, add);
}

SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return HoldAndSpinMachine::OnFreeSpinStart(std::move(data));
    FreeSpinsAdd();
    Dispatcher::Dispatch(FreeSpinsAddedTip::StartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnSpinFreeAddStartTip(EventArg) {
    StartCoroutine(FreeSpinsAddedTip::Play(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN));
    return nullptr;
}

const Record* SlotMachineController_Vazivirodizuv::CurrentRecord() const {
    const auto& room = ClientBase::JoinRoomResp_N;
    if (!room) return nullptr;
    const std::int64_t bet = SpinEventDataN && SpinEventDataN->Bet > 0 ? SpinEventDataN->Bet : Bet;
    const Record* found = nullptr;
    for (const auto& entry : room->vaziviroDizuvInfoMsg) {
        if (entry && static_cast<std::int64_t>(entry->bet) == bet) found = entry.get();
    }
    return found;
}

SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnBet(EventArg data) {
    HoldAndSpinMachine::OnBet(data);
    if (!BetEventDataN || !ClientBase::JoinRoomResp_N) return nullptr;
    // The player's change, or the first bet since entry, shows that bet's record (made when missing).
    if (BetEventDataN->UserBetType != 0 || !metersSet_) {
        metersSet_ = true;
        MetersShow(&RecordOf(ClientBase::JoinRoomResp_N->vaziviroDizuvInfoMsg, Bet));
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnSvr_SpinResult(EventArg data) {
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    lucky_.clear();
    if (stored && stored->SpinResp_N && ClientBase::JoinRoomResp_N) {
        auto& reply = *stored->SpinResp_N;
        const std::int64_t bet = SpinEventDataN && SpinEventDataN->Bet > 0 ? SpinEventDataN->Bet : Bet;
        const auto record =
            TakeReplyRecord(ClientBase::JoinRoomResp_N->vaziviroDizuvInfoMsg, reply.vaziviroDizuvInfoMsg, bet);
        for (std::size_t i = 0; i < reply.element.size(); ++i) {
            const std::int32_t id = reply.element[i];
            if (id != Rules::Chip && id != Rules::LuckyChip) continue;
            if (id == Rules::LuckyChip && i < static_cast<std::size_t>(Rules::Cells))
                lucky_.push_back(static_cast<int>(i));
            std::int32_t drawn = Rules::FirstValueChip;
            if (!Rules::IsValueChip(record ? At(record->chip, i, 0) : 0)) {
                const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Random();
                if (chip) drawn = chip->Id;
                AppUtilities::Debugger::Warn("Vazivirodizuv: the reply names no value for the chip at cell {0}; it "
                                             "shows a chip drawn by weight",
                                             static_cast<std::int32_t>(i));
            }
            reply.element[i] = ValueAt(record.get(), i, drawn);
        }
    }
    luckyDue_ = !lucky_.empty();
    return HoldAndSpinMachine::OnSvr_SpinResult(data);
}

bool SlotMachineController_Vazivirodizuv::LuckyWaits() {
    if (luckyFlying_) return true;
    if (!luckyDue_) return false;
    luckyDue_ = false;
    // A lucky chip steps its meter outside the re-spins only.
    if (!SpinEventDataN || SpinEventDataN->IsReSpinStart) return false;
    luckyFlying_ = true;
    StartCoroutine(LuckyFlights(lucky_));
    return true;
}

engine::Routine SlotMachineController_Vazivirodizuv::LuckyFlights(std::vector<int> cells) {
    for (const int index : cells) {
        const int reel = Rules::ReelOf(index);
        const int row = Rules::Rows - 1 - index / Rules::Reels;
        SymbolController* chip = ResultCell(reel, row);
        const MeterWidgets& meter = widgets_[static_cast<std::size_t>(reel)];
        engine::GameObject* emblem = engine::GameObject::Create("LuckyEmblem", gameObject());
        if (chip != nullptr) emblem->transform()->SetPosition(chip->transform()->position());
        co_await engine::WaitForSecondsRealtime(LuckyLeadSeconds);
        if (meter.Root != nullptr) {
            tween::MoveTo(emblem->transform(), meter.Root->position(), LuckyFlightSeconds)
                ->SetEase(tween::Ease::Linear)
                .SetUpdate(true);
        }
        tween::ScaleTo(emblem->transform(), kEmblemScale, LuckyFlightSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(LuckyFlightSeconds);
        co_await engine::NextFrame{};
        tween::TweenManager::Kill(emblem->transform(), false);
        engine::Object::Destroy(emblem);
        // The meter shows the server's new count and multiplier.
        const Rules::Meter now = MeterShown(CurrentRecord(), reel);
        MeterShow(reel, now);
        const std::string multiplier = MultiplierText(now.Multiplier);
        engine::ScreenListener::Get().Shown(ShownLucky, "reel " + std::to_string(reel + 1) + " meter " +
                                                            std::to_string(now.Count) + "/" +
                                                            std::to_string(Rules::LastCount) +
                                                            (multiplier.empty() ? "" : ", " + multiplier));
        co_await engine::WaitForSecondsRealtime(MeterStepSeconds);
    }
    ReportMeters();
    luckyFlying_ = false;
}

void SlotMachineController_Vazivirodizuv::MetersShow(const Record* record) {
    for (int reel = 0; reel < Rules::Reels; ++reel) MeterShow(reel, MeterShown(record, reel));
    ReportMeters();
}

void SlotMachineController_Vazivirodizuv::MeterShow(int reel, Rules::Meter meter) {
    if (reel < 0 || reel >= Rules::Reels) return;
    shown_[static_cast<std::size_t>(reel)] = meter;
    if (static_cast<std::size_t>(reel) >= widgets_.size()) return;
    const MeterWidgets& widgets = widgets_[static_cast<std::size_t>(reel)];
    if (widgets.Count != nullptr) widgets.Count->text = std::to_string(meter.Count);
    if (widgets.Multiplier != nullptr) {
        const std::string text = MultiplierText(meter.Multiplier);
        widgets.Multiplier->text = text;
        widgets.Multiplier->gameObject()->SetActive(!text.empty());
    }
}

void SlotMachineController_Vazivirodizuv::ReportMeters() {
    std::string line;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        const Rules::Meter& meter = shown_[static_cast<std::size_t>(reel)];
        const std::string multiplier = MultiplierText(meter.Multiplier);
        line += (reel == 0 ? "" : " | ") + std::to_string(meter.Count) + "/" + std::to_string(Rules::LastCount) +
                (multiplier.empty() ? "" : " " + multiplier);
    }
    engine::ScreenListener::Get().Shown(ShownMeters, line);
}

void SlotMachineController_Vazivirodizuv::CollectionShown(const std::vector<Cell>& cells) {
    const Record* record = CurrentRecord();
    const std::vector<int> perReel = ValueChipsPerReel(cells);
    std::string multiplied;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        const int chips = perReel[static_cast<std::size_t>(reel)];
        const std::int32_t multiplier =
            record != nullptr ? At(record->multipilier, static_cast<std::size_t>(reel), 1) : 1;
        if (Rules::ReelMultiplies(chips, multiplier)) {
            multiplied += (multiplied.empty() ? "" : ", ") + std::string("reel ") + std::to_string(reel + 1) + " x" +
                          std::to_string(multiplier);
        } else if (chips < Rules::MultipliedChips) {
            // Shown at rest; the record stays the server's until its next reply.
            MeterShow(reel, {});
        }
    }
    engine::ScreenListener::Get().Shown(ShownMultiplied, multiplied.empty() ? "none" : multiplied);
    ReportMeters();
}

LUMORA_MACHINE_ENTRY(Vazivirodizuv) {
    auto parts = SlotMachineController_Vazivirodizuv::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Vazivirodizuv::ShownMeters, "reel meters: "},
                                  {SlotMachineController_Vazivirodizuv::ShownLucky, "lucky chip: "},
                                  {SlotMachineController_Vazivirodizuv::ShownMultiplied, "reels multiplied: "},
                                  {SlotMachineController_Vazivirodizuv::ShownMultiplierTip, "multiplier tip: "}},
                        .Cell = HoldAndSpinMachine::ChipCells()};
    MachineRegistry::Add<SlotMachineController_Vazivirodizuv>(slotdef::Rules_Vazivirodizuv::Code,
                                                              SlotMachineController_Vazivirodizuv::ClassName,
                                                              std::move(parts));
}

/*
 * Records each handler it registers on the dispatcher, so that dropping an owner or closing the
 * seat unregisters exactly those rows. The room, zone and machine records are shared pointers set
 * through Hand, while the singletons around the machine are looked up anew at each call, so a part
 * that wakes later is still found. A spin reply comes in as an event and stays until the next
 * reply or DropStoredSpin. With `empty_`, fixed at construction, no handler is registered, no
 * record is kept and the look-ups give null.
 */
#include "slots/engine/MachineSession.h"

#include <algorithm>

#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TopTip.h"
#include "ui/audio/MusicManager.h"

namespace {

// What the empty seat hands out.
template <class T>
const std::shared_ptr<T>& None() {
    // A static null pointer, because the getter using it returns a reference, which must outlive
    // the call.
    static const std::shared_ptr<T> none;
    return none;
}

}  // namespace

MachineSession::MachineSession() = default;
MachineSession::MachineSession(EmptyTag) : empty_(true) {}
MachineSession::~MachineSession() { Close(); }

MachineSession& MachineSession::Empty() {
    static MachineSession empty{EmptyTag{}};
    return empty;
}

void MachineSession::Take(std::string_view event, const Handler& handler) {
    if (empty_) return;
    std::string name(event);
    Dispatcher::Register(name, handler);
    // The same name and handler are kept because Drop and Close need both to unregister the row.
    rows_.emplace_back(std::move(name), handler);
}

void MachineSession::Drop(const void* owner) {
    // The partition is stable so that the remaining rows keep the order in which they were taken.
    // The rows of `owner` gather at the end, where they are unregistered before they are erased.
    const auto gone = std::stable_partition(rows_.begin(), rows_.end(),
                                            [owner](const auto& row) { return row.second.Target() != owner; });
    for (auto row = gone; row != rows_.end(); ++row) Dispatcher::Unregister(row->first, row->second);
    rows_.erase(gone, rows_.end());
}

void MachineSession::Close() {
    for (const auto& [name, handler] : rows_) Dispatcher::Unregister(name, handler);
    // With the rows cleared, a second call, such as the destructor's after an explicit Close,
    // finds nothing to unregister.
    rows_.clear();
}

MachineSession::Records MachineSession::Records::OfNet() {
    // These are copies of the pointers at this moment. When net later puts another object in one
    // of them, the seat keeps the old one until Hand is called again.
    return {ClientBase::JoinRoomResp_N, ClientBase::JoinZoneResp_N, ClientBase::SlotMachineData_N};
}

void MachineSession::Hand(Records records) {
    if (empty_) {
        AppUtilities::Debugger::Warn("The empty seat is handed records; it keeps none");
        return;
    }
    records_ = std::move(records);
}

std::shared_ptr<UserModel> MachineSession::Player() const { return empty_ ? nullptr : UserModel::Instance(); }

std::shared_ptr<ConfigSetting> MachineSession::Settings() const {
    return empty_ ? nullptr : ConfigSettingModel::Instance();
}

SlotMachineData& MachineSession::RecordToWrite() {
    // At the empty seat what is written is dropped: a record of its own, new each time, that nobody reads.
    if (empty_) return *(ownRecord_ = std::make_shared<SlotMachineData>());
    if (!records_.Record) {
        // No record was opened with the machine: the one made is the player's record of it, and net's record of the
        // open machine too when net has none, as a record the lobby opens is.
        records_.Record = std::make_shared<SlotMachineData>();
        // A record net already has is left in place; the new one then belongs to this seat alone.
        if (!ClientBase::SlotMachineData_N) ClientBase::SlotMachineData_N = records_.Record;
    }
    return *records_.Record;
}

void MachineSession::StoreLastStops(std::optional<std::vector<std::int32_t>> stops) {
    RecordToWrite().LastResultindex = std::move(stops);
}

const std::shared_ptr<Svr_SpinEventData>& MachineSession::StoredSpin() const { return spin_; }

const std::shared_ptr<Svr_ExpsLevelUpEventData>& MachineSession::StoredLevelUp() const {
    return empty_ ? None<Svr_ExpsLevelUpEventData>() : ClientBase::Svr_ExpsLevelUpEventData_N;
}

void MachineSession::DropStoredSpin() {
    if (empty_) return;
    spin_.reset();
    ClientBase::Svr_SpinEventData_N.reset();
}

MachineSession::EventResult MachineSession::OnSpinReply(EventArg data) {
    // An event with any other payload, or none, leaves the earlier reply in place.
    if (auto reply = std::dynamic_pointer_cast<Svr_SpinEventData>(data)) spin_ = std::move(reply);
    return nullptr;
}

// Changes `update` itself, whether or not it is dispatched, so a repeated call with `Added` adds
// to the change again. The balance is set first and `Added` goes on top: with 1000 chips in the
// zone, a change of 200, `AtBalance` and `Added` 50, the update ends at 1050 with a change of 250.
// With `Change` 0 as well, it still ends at 1050 but its change is 0.
void MachineSession::ShowCoins(const std::shared_ptr<Svr_ChipsUpdateEventData>& update, Coins how) const {
    if (!update) return;
    if (ProtoMessage::UpdateChipsResp* coins = update->UpdateChipsResp_N.get()) {
        if (how.AtBalance && Zone()) coins->finalChips = Zone()->chips;
        if (how.Added != 0 || how.Change) {
            coins->changeChips =
                how.Change ? *how.Change : SaturatingSum::Add(coins->changeChips, how.Added, "a coin change");
            coins->finalChips = SaturatingSum::Add(coins->finalChips, how.Added, "a balance shown");
        }
    }
    if (how.Now && !empty_) Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, update);
}

ClientGameSlot* MachineSession::Server() const { return empty_ ? nullptr : ClientGameSlot::Instance.get(); }
BottomBar* MachineSession::Bar() const { return empty_ ? nullptr : BottomBar::Instance.get(); }
GamePlayControllers* MachineSession::GamePlay() const { return empty_ ? nullptr : GamePlayControllers::Instance; }
MusicManager* MachineSession::Music() const { return empty_ ? nullptr : MusicManager::Instance; }
ABSlotEffectPrefab* MachineSession::Effects() const { return empty_ ? nullptr : ABSlotEffectPrefab::Instance; }
ABSlotSound* MachineSession::Sounds() const { return empty_ ? nullptr : ABSlotSound::Instance; }
SlotBgController* MachineSession::Background() const { return empty_ ? nullptr : SlotBgController::Instance; }
TopTip* MachineSession::Tips() const { return empty_ ? nullptr : TopTip::Instance; }

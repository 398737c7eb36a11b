#pragma once
// The machine a machine's own pop-up or part plays for: the one its controller handed it when it linked it, or
// else the first controller above the part, looked up at its first need. While it has none (a pop-up built
// alone) its seat is the empty seat, so the part asks no server and reads no record of the player's. The handle
// reads none once the machine is destroyed. The part's bus handlers go into that machine's seat (TakeRows) and
// leave it with the part (DropRows). Main thread only.

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/MachineSession.h"
#include "slots/engine/SlotMachineController.h"

class PartMachine {
public:
    void Link(SlotMachineController& machine) { machine_ = &machine; }

    SlotMachineController* Of(const engine::Component& part) {
        if (machine_ == nullptr && part.gameObject() != nullptr)
            machine_ = part.gameObject()->GetComponentInParent<SlotMachineController>();
        return machine_.get();
    }
    MachineSession& Seat(const engine::Component& part) { return SeatOf(Of(part)); }
    // The machine linked or found so far, without a look-up (none once it is destroyed).
    SlotMachineController* Linked() const { return machine_.get(); }

    // A row of the part's own: an event name and the member function of the part that takes it.
    template <class T>
    using Row = std::pair<std::string_view, MachineSession::EventResult (T::*)(MachineSession::EventArg)>;

    // Adds the part's rows to its machine's seat, in table order (among several handlers of one name, that order
    // decides who runs first). A part with no machine, or under a machine that does not own its seat (one at
    // another seat), takes none.
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    void TakeRows(T& part, std::initializer_list<Row<std::type_identity_t<T>>> rows) {
        if (SlotMachineController* machine = SeatOwner(part)) machine->TakeEvents(&part, rows);
    }
    // Rows made of handlers (a handler that is not one of the part's member functions keeps the part as its
    // owner, so that DropRows removes it too).
    void TakeRows(const engine::Component& part, const MachineSession::Rows& rows) {
        if (SlotMachineController* machine = SeatOwner(part)) machine->TakeEvents(rows);
    }
    // Removes the rows `part` took (a part that leaves before its machine). A machine destroyed first has closed
    // its seat with them in it.
    void DropRows(const void* part) {
        if (SlotMachineController* machine = Linked(); seated_ && machine != nullptr) machine->Session().Drop(part);
        seated_ = false;
    }
    bool Seated() const { return seated_; }

private:
    SlotMachineController* SeatOwner(const engine::Component& part) {
        SlotMachineController* machine = Of(part);
        seated_ = machine != nullptr && machine->OwnsSession();
        return seated_ ? machine : nullptr;
    }

    engine::Ref<SlotMachineController> machine_;
    bool seated_ = false;
};

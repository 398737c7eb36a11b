/*
 * Wraps the protocol's favourites message as an event; the pointer is null until it is set.
 */
#pragma once
// The player's favourite machines ("Svr_FavoMachinesData").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_FavoMachinesEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::FavouriteMachines> FavouriteMachines_N;
};

#pragma once
// A component's bus handlers as a table of event names and member functions, registered or unregistered together
// in table order: among several handlers of one name, that order decides who runs first.
//
//   constexpr BusHandler<Method> kHandlers[] = {{"Spin", &MyScene::OnSpin}, {"Bet", &MyScene::OnBet}};
//   RegisterBusHandlers(this, kHandlers, true);   // in Start; false in OnDestroy

#include <cstddef>

#include "app/bus/Dispatcher.h"

template <class Method>
struct BusHandler {
    const char* name;
    Method method;
};

template <class Owner, class Method, std::size_t N>
void RegisterBusHandlers(Owner* owner, const BusHandler<Method> (&table)[N], bool add) {
    for (const BusHandler<Method>& entry : table) {
        const Dispatcher::DispatchEventHandler handler(owner, entry.method);
        if (add) {
            Dispatcher::Register(entry.name, handler);
        } else {
            Dispatcher::Unregister(entry.name, handler);
        }
    }
}

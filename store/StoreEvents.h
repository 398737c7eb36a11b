#pragma once
// The names of the bus events of the store that folders above store/ raise or listen to.
//
// Each name is spelled exactly as the event text (the bus is keyed by the exact, case-sensitive name), as a
// character array like those of app/bus/EventNames.h.

namespace StoreEvents {

// Store: the product list (first and on a refresh), purchases and the timed offers.
inline constexpr char PurchasingEnd[] = "PurchasingEnd";

}  // namespace StoreEvents

#pragma once
// The names of the bus events of the lobby that folders above lobby/ raise or listen to.
//
// Each name is spelled exactly as the event text (the bus is keyed by the exact, case-sensitive name), as a
// character array like those of app/bus/EventNames.h.

namespace LobbyEvents {

// Store: the product list (first and on a refresh), purchases and the timed offers.
inline constexpr char Svr_WheelSaleOfferRestore[] = "Svr_WheelSaleOfferRestore";

// Bonuses: daily, hourly, video and free coins, and their collection.
inline constexpr char BonusHourlyNormalCollect[] = "BonusHourlyNormalCollect";
inline constexpr char Svr_BonusHourlySpinCollect[] = "Svr_BonusHourlySpinCollect";

// Screens: the music, the way home, the favourite machines, a machine built, a new machine in the lobby.
inline constexpr char LumoraEventNewSlot[] = "LumoraEventNewSlot";

}  // namespace LobbyEvents

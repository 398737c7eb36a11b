#pragma once
// The names of the bus events that more than one folder raises or listens to, app/ being the lowest of them.
//
// Each name is spelled exactly as the event text (the bus is keyed by the exact, case-sensitive name). A name that
// one folder alone uses stays a literal where it is used; a machine's own event names stay in its machine.
//
// Each name is a character array, so it passes to Dispatcher::Dispatch and IsEventRegistered (string views) and to
// Register and Unregister (strings) alike, with no copy when an event is raised. Constants only: valid from static
// initialisation on, on any thread.

namespace EventName {

// Loading: the login loading, its completion, and the game's own loading.
inline constexpr char EnterGameLoadingComplete[] = "EnterGameLoadingComplete";
inline constexpr char LoginLoading[] = "LoginLoading";
inline constexpr char LoginLoadingComplete[] = "LoginLoadingComplete";

// Memory: a request to release what is no longer in use.
inline constexpr char UnloadAndGC[] = "UnloadAndGC";

// Store: the product list (first and on a refresh), purchases and the timed offers.
inline constexpr char ToIAPIntial[] = "ToIAPIntial";
inline constexpr char ToIAPIntialRefresh[] = "ToIAPIntialRefresh";

// Bonuses: daily, hourly, video and free coins, and their collection.
inline constexpr char Svr_BonusFreeCoinsCodeReceiver[] = "Svr_BonusFreeCoinsCodeReceiver";

}  // namespace EventName

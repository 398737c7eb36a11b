#pragma once
// The names of the bus events that more than one folder raises or listens to, each spelled exactly as the event
// text (the bus is keyed by the exact, case-sensitive name). A name that one folder alone uses stays a literal
// where it is used; a machine's own event names stay in its machine.
//
// Each name is a character array, so it passes to Dispatcher::Dispatch and IsEventRegistered (string views) and to
// Register and Unregister (strings) alike, with no copy when an event is raised. Constants only: valid from static
// initialisation on, on any thread.

namespace EventName {

// Loading and start-up: the login loading, its completion, and the game-server client's start-up steps.
inline constexpr char LoginLoading[] = "LoginLoading";
inline constexpr char LoginLoadingComplete[] = "LoginLoadingComplete";
inline constexpr char StartupStep[] = "StartupStep";

// Memory: a request to release what is no longer in use.
inline constexpr char UnloadAndGC[] = "UnloadAndGC";

// Store: the product list arrived, first and on a refresh.
inline constexpr char ToIAPIntial[] = "ToIAPIntial";
inline constexpr char ToIAPIntialRefresh[] = "ToIAPIntialRefresh";

// Server ping: the connection's class as the ping measures it.
inline constexpr char Svr_RequestServerState[] = "Svr_RequestServerState";

}  // namespace EventName

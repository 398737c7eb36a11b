#pragma once
// The one place where a lower layer finds a service that a higher layer provides: the app root asking the
// game-server client to log in, the game-server client asking the store for its catalogue state, and so on.
//
// The interface is declared by the layer that calls it, with every member virtual and doing the least that keeps
// the caller working alone (its do-nothing default). Its owner, higher up, implements it and installs itself
// once when it wakes and uninstalls itself when it is destroyed:
//
//     void LoginManager::Awake()     { ServiceSlot<ILoginService>::Install(this); }
//     void LoginManager::OnDestroy() { ServiceSlot<ILoginService>::Uninstall(this); }
//
// and the caller asks `ServiceSlot<ILoginService>::Get().Login(true)`, which reaches the owner while it lives and
// the default otherwise. A later owner replaces an earlier one (the newest component of a kind is the live one);
// an owner's Uninstall clears the slot only while it is the installed one, so a replaced owner destroyed late
// cannot remove its successor. Main thread only.

#include <cstdio>
#include <cstdlib>

template <class Interface>
class ServiceSlot {
public:
    // The installed owner, or the interface's default.
    static Interface& Get() { return installed_ != nullptr ? *installed_ : Default(); }
    static bool IsInstalled() { return installed_ != nullptr; }

    static void Install(Interface* owner) {
        if (owner == nullptr) {
            std::fputs("ServiceSlot: Install of a null owner (use Uninstall)\n", stderr);
            std::abort();
        }
        installed_ = owner;
    }
    static void Uninstall(const Interface* owner) {
        if (installed_ == owner) installed_ = nullptr;
    }
    // Empties the slot whoever installed it (tests, between cases).
    static void Clear() { installed_ = nullptr; }
    // Empties the slot and gives the default back the values it starts with (tests, between cases): a default
    // that keeps what it is told (a flag, the guide's text) forgets it here.
    static void Reset() {
        Clear();
        Default() = Interface();
    }

private:
    static Interface& Default() {
        static Interface fallback;
        return fallback;
    }
    static inline Interface* installed_ = nullptr;
};

// Installs an owner for the lifetime of a scope: tests hand in a fake this way.
template <class Interface>
class ScopedService {
public:
    explicit ScopedService(Interface* owner) : owner_(owner) { ServiceSlot<Interface>::Install(owner); }
    ~ScopedService() { ServiceSlot<Interface>::Uninstall(owner_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Interface* owner_;
};

#pragma once
// The process-wide event bus, keyed by exact (case-sensitive) event name.
//
// Raising an event never calls a handler: Dispatch only queues it, and only while its name has handlers (an event
// nobody listens to is dropped). Once per frame the bus component delivers every queued entry in the order raised,
// each to its name's handlers in registration order; events raised by handlers join the end of the queue and are
// delivered in the same pass. A handler that throws ends the delivery of that entry (logged) and the pass goes on.
//
// A removal asked for during a delivery is deferred: it takes effect after a delivered entry once no entry of
// that name is waiting in the queue, so a handler that unregisters itself while handling E still receives every
// E already queued.
//
// All bus state is static; the per-frame delivery runs in Update of the one Dispatcher component that the first
// scene carries for the whole run (several live instances would each run a pass). Main thread only.
//
// Cost: raising an event hashes its name once and finds the name's record (its handlers and its count of queued
// entries); the queued entry points at that record, so delivery looks nothing up. The queue keeps its storage
// between frames, and a handler is called in place with a reference to the entry's payload: the one copy of the
// payload pointer per call is the handler's own by-value parameter (none for a method taking it by reference).
// A name's record lives while the name has handlers, queued entries or deferred removals.

#include "app/bus/IEventData.h"
#include "platform/engine/objects/Component.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

class Dispatcher : public engine::Component {
public:
    // A bound handler. Two handlers are equal when they have the same target object and the same method, so a
    // handler made anew from the same object and method matches one registered earlier.
    //   DispatchEventHandler(this, &MyScene::OnSpin)            member function of a target object (payload by
    //                                                           value or by const reference)
    //   DispatchEventHandler(&OnSpinFree)                       free function (no target)
    //   DispatchEventHandler(this, "OnSpin", [this](auto d) {...})  callable with an owner and a key naming it
    class DispatchEventHandler {
    public:
        using Result = std::shared_ptr<IEventData>;
        using Callable = std::function<Result(std::shared_ptr<IEventData>)>;

        template <class T>
        DispatchEventHandler(T* target, Result (T::*method)(std::shared_ptr<IEventData>))
            : target_(target), invoke_(&InvokeMember<T, decltype(method)>), same_(&SameMember<decltype(method)>) {
            StoreMethod(method);
        }
        // A member function that takes the payload by reference (valid for the call) saves the one copy of the
        // payload pointer per call; it is a different handler from a by-value method of the same object.
        template <class T>
        DispatchEventHandler(T* target, Result (T::*method)(const std::shared_ptr<IEventData>&))
            : target_(target), invoke_(&InvokeMember<T, decltype(method)>), same_(&SameMember<decltype(method)>) {
            StoreMethod(method);
        }

        explicit DispatchEventHandler(Result (*function)(std::shared_ptr<IEventData>));

        // A member function named at compile time: the call goes through one indirect jump (a thunk made for the
        // method) where the member-pointer forms above take two. Equal to the member-pointer form of the same
        // target and method, so one form may register and the other unregister.
        //   Dispatcher::DispatchEventHandler::Bind<&MyScene::OnSpin>(this)
        template <auto Method, class T>
        static DispatchEventHandler Bind(T* target) {
            using Owner = typename MemberOf<decltype(Method)>::Class;
            DispatchEventHandler handler;
            handler.target_ = static_cast<Owner*>(target);
            handler.invoke_ = &InvokeBound<Owner, Method>;
            handler.same_ = &SameMember<decltype(Method)>;
            handler.StoreMethod(Method);
            return handler;
        }

        DispatchEventHandler(const void* owner, std::string key, Callable callable);

        // Calls the handler; the payload is copied only into the handler's own by-value parameter. Inline, so that
        // a delivery reaches the handler through its one invoker.
        Result operator()(const std::shared_ptr<IEventData>& eventData) const { return invoke_(*this, eventData); }

        bool operator==(const DispatchEventHandler& other) const;

        const void* Target() const { return target_; }

    private:
        DispatchEventHandler() = default;

        template <class Method>
        struct MemberOf;
        template <class C, class Argument>
        struct MemberOf<Result (C::*)(Argument)> {
            using Class = C;
        };

        using Invoke = Result (*)(const DispatchEventHandler&, const std::shared_ptr<IEventData>&);
        using Same = bool (*)(const DispatchEventHandler&, const DispatchEventHandler&);

        template <class Method>
        void StoreMethod(Method method) {
            static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
            static_assert(std::is_trivially_copyable_v<Method>);
            std::memcpy(method_, &method, sizeof(Method));
        }
        // The invokers read all they need of the handler before the call: a registration during the call may move
        // the handler to a larger list.
        template <class T, class Method>
        static Result InvokeMember(const DispatchEventHandler& self, const std::shared_ptr<IEventData>& eventData) {
            Method method;
            std::memcpy(&method, self.method_, sizeof method);
            T* target = static_cast<T*>(const_cast<void*>(self.target_));
            return (target->*method)(eventData);
        }
        template <class T, auto Method>
        static Result InvokeBound(const DispatchEventHandler& self, const std::shared_ptr<IEventData>& eventData) {
            return (static_cast<T*>(const_cast<void*>(self.target_))->*Method)(eventData);
        }
        template <class Method>
        static bool SameMember(const DispatchEventHandler& a, const DispatchEventHandler& b) {
            Method first;
            Method second;
            std::memcpy(&first, a.method_, sizeof first);
            std::memcpy(&second, b.method_, sizeof second);
            return first == second;
        }
        static Result InvokeFunction(const DispatchEventHandler& self, const std::shared_ptr<IEventData>& eventData);
        static bool SameFunction(const DispatchEventHandler& a, const DispatchEventHandler& b);
        static Result InvokeCallable(const DispatchEventHandler& self, const std::shared_ptr<IEventData>& eventData);
        static bool SameCallable(const DispatchEventHandler& a, const DispatchEventHandler& b);

        const void* target_ = nullptr;
        Invoke invoke_ = nullptr;
        Same same_ = nullptr;
        unsigned char method_[2 * sizeof(void*)] = {};
        Result (*function_)(std::shared_ptr<IEventData>) = nullptr;
        // The key and callable of the owner-and-key form, shared so copying a handler stays cheap and the callable
        // stays where it is while the handler is moved.
        std::shared_ptr<const std::pair<std::string, Callable>> callable_;
    };

    // Adds the handler to the name's list; a handler equal to one already there is refused with a warning.
    // Takes effect at once, also during a delivery.
    static void Register(const std::string& eventName, const DispatchEventHandler& eventHandler);
    // Removes the handler from the name's list (deferred during a delivery).
    static void Unregister(const std::string& eventName, const DispatchEventHandler& eventHandler);
    // Registers (on) or unregisters every (event name, handler) pair of a table, so that a component sets and
    // removes its handlers as one list.
    template <class Table>
    static void Listen(const Table& handlers, bool on) {
        for (const auto& [name, handler] : handlers) {
            if (on) {
                Register(name, handler);
            } else {
                Unregister(name, handler);
            }
        }
    }
    // The same for a table of (event name, member function) pairs of `target`.
    template <class T, class Table>
    static void Listen(T* target, const Table& members, bool on) {
        for (const auto& [name, member] : members) {
            const DispatchEventHandler handler(target, member);
            if (on) {
                Register(name, handler);
            } else {
                Unregister(name, handler);
            }
        }
    }
    // Queues the event when its name has handlers now; otherwise drops it silently. Always returns null.
    static std::shared_ptr<IEventData> Dispatch(std::string_view eventName, std::shared_ptr<IEventData> data = nullptr);
    static bool IsEventRegistered(std::string_view eventName);
    // Removes the registrations of every name that has no entry waiting in the queue.
    static void UnregisterAll();
    // Empties the bus: the queued entries are dropped undelivered, with every registration and deferred removal.
    // For the end of a scene whose listeners are gone (a test's tear-down), where an entry left queued would be
    // delivered to the next scene's handlers or to the handlers it kept registered. Refused with a warning from
    // inside a handler.
    static void Reset();

    // Delivers the queue; run by the frame loop once per frame on the bus component. A call from inside a
    // handler (while an entry is being delivered) does nothing: the running pass delivers everything queued.
    void Update() override;

private:
    // Event names are short identifiers: eight bytes at a time, mixed by multiplication.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15ull;
            const char* bytes = name.data();
            std::size_t left = name.size();
            for (; left >= 8; bytes += 8, left -= 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes, 8);
                hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
                hash ^= hash >> 31;
            }
            std::uint64_t tail = 0;
            for (std::size_t i = 0; i < left; ++i)
                tail |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
            hash = (hash ^ tail) * 0x94D049BB133111EBull;
            return static_cast<std::size_t>(hash ^ (hash >> 29));
        }
    };

    // What the bus knows of one event name. The name counts as registered while its handler list is not empty.
    struct Channel {
        std::string_view name;  // the key of the channel's table entry
        std::vector<DispatchEventHandler> handlers;
        // Removals asked for during a delivery, applied once no entry of the name is waiting.
        std::vector<DispatchEventHandler> removals;
        // Entries of the name in the queue, the one being delivered included.
        std::size_t waiting = 0;
    };
    // Node-based, so a channel stays at its address while other names come and go.
    using ChannelTable = std::unordered_map<std::string, Channel, NameHash, std::equal_to<>>;

    // One queued event. Each Dispatch makes a new entry; its channel lives at least as long as the entry.
    struct QueuedEvent {
        Channel* channel;
        std::shared_ptr<IEventData> EventData;
    };

    struct State {
        ChannelTable channels;
        // The channels whose removal list is not empty, in the order of their first deferred removal.
        std::vector<Channel*> withRemovals;
        // The queue is queue[head...]; the storage is kept between passes (see kQueueCapacityKept).
        std::vector<QueuedEvent> queue;
        std::size_t head = 0;
        bool isDispatching = false;
    };
    static State& Bus();

    static Channel& ChannelOf(const std::string& eventName);
    static void AddHandler(std::vector<DispatchEventHandler>& handlers, const DispatchEventHandler& eventHandler);
    static void RemoveHandler(Channel& channel, const DispatchEventHandler& eventHandler);
    static void ReleaseIfUnused(Channel& channel);
    static void ProcessUnregisterQueue();
    static void FinishEntry(Channel& channel);
};

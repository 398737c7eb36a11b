// Cost of raising events and delivering them through the bus: one frame raises a batch of events spread over a
// few names, each name with several handlers, and the bus component delivers them in its update. Every event
// carries a payload, and a second thread stays alive for the whole run (as the client's network and download
// threads do), so shared pointers count their references with atomic operations as they do in the client.

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A thread that sleeps on a condition variable until the program ends. Its only effect is that the process is no
// longer single-threaded, which makes the standard library use atomic reference counts.
class SecondThread {
public:
    SecondThread()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              wake_.wait(lock, [this] { return stop_; });
          }) {}
    ~SecondThread() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    SecondThread(const SecondThread&) = delete;
    SecondThread& operator=(const SecondThread&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

void KeepSecondThreadAlive() { static SecondThread thread; }

constexpr int kNames = 8;
constexpr int kEventsPerFrame = 64;

// The handlers are called, never inlined, by both buses below, as the client's handlers live in other files.
struct Receiver {
    std::int64_t calls = 0;
    [[gnu::noinline]] std::shared_ptr<IEventData> OnEvent(std::shared_ptr<IEventData> eventData) {
        calls += eventData != nullptr ? 1 : 2;
        return nullptr;
    }
    [[gnu::noinline]] std::shared_ptr<IEventData> OnEventByReference(const std::shared_ptr<IEventData>& eventData) {
        calls += eventData != nullptr ? 1 : 2;
        return nullptr;
    }
};

std::vector<std::string> EventNames() {
    // Names of realistic length (some beyond the short-string buffer).
    std::vector<std::string> names;
    for (int i = 0; i < kNames; ++i) names.push_back("Svr_BenchmarkEventNumber" + std::to_string(i));
    return names;
}

// The anchor: the least a queued bus does. Raising finds the name's handler list in a hash table and queues the
// list with the payload; delivery calls each list's handlers in order with a reference to the payload, each
// handler a target and a plain function that calls the target's method. No deferred removals, no guard against
// a nested pass, no failure handling.
class MinimalBus {
public:
    using Call = void (*)(void* target, const std::shared_ptr<IEventData>& eventData);
    struct Handler {
        void* target;
        Call call;
    };

    void Register(const std::string& name, Handler handler) { handlers_[name].push_back(handler); }

    void Raise(std::string_view name, std::shared_ptr<IEventData> data) {
        const auto it = handlers_.find(name);
        if (it != handlers_.end() && !it->second.empty()) queue_.push_back({&it->second, std::move(data)});
    }

    void Deliver() {
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            const std::vector<Handler>& handlers = *queue_[i].handlers;
            const std::shared_ptr<IEventData> data = std::move(queue_[i].data);
            for (const Handler& handler : handlers) handler.call(handler.target, data);
        }
        queue_.clear();
    }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct Entry {
        const std::vector<Handler>* handlers;
        std::shared_ptr<IEventData> data;
    };
    std::unordered_map<std::string, std::vector<Handler>, NameHash, std::equal_to<>> handlers_;
    std::vector<Entry> queue_;
};

template <auto Method>
void CallReceiver(void* target, const std::shared_ptr<IEventData>& eventData) {
    (static_cast<Receiver*>(target)->*Method)(eventData);
}

// `handlerOf(receiver)` makes the handler registered for one receiver.
template <class HandlerOf>
void RaiseAndDeliver(benchmark::State& state, HandlerOf handlerOf) {
    KeepSecondThreadAlive();
    const int handlersPerName = static_cast<int>(state.range(0));
    const std::vector<std::string> names = EventNames();
    std::vector<Receiver> receivers(static_cast<std::size_t>(handlersPerName));
    for (const std::string& name : names) {
        for (Receiver& receiver : receivers) Dispatcher::Register(name, handlerOf(receiver));
    }
    const auto payload = std::make_shared<CommonEventData>();
    Dispatcher bus;
    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame; ++i)
            Dispatcher::Dispatch(names[static_cast<std::size_t>(i % kNames)], payload);
        bus.Update();
    }
    benchmark::DoNotOptimize(receivers.front().calls);
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kEventsPerFrame), benchmark::Counter::kIsRate);
    state.counters["handler calls/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kEventsPerFrame * handlersPerName), benchmark::Counter::kIsRate);
    Dispatcher::UnregisterAll();
}

template <auto Method>
void MinimalRaiseAndDeliver(benchmark::State& state) {
    KeepSecondThreadAlive();
    const int handlersPerName = static_cast<int>(state.range(0));
    const std::vector<std::string> names = EventNames();
    std::vector<Receiver> receivers(static_cast<std::size_t>(handlersPerName));
    MinimalBus bus;
    for (const std::string& name : names) {
        for (Receiver& receiver : receivers) bus.Register(name, {&receiver, &CallReceiver<Method>});
    }
    const auto payload = std::make_shared<CommonEventData>();
    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame; ++i) bus.Raise(names[static_cast<std::size_t>(i % kNames)], payload);
        bus.Deliver();
    }
    benchmark::DoNotOptimize(receivers.front().calls);
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kEventsPerFrame), benchmark::Counter::kIsRate);
}

// Handlers as the client writes them: the payload by value, one copy of the payload pointer per call.
template <auto Method>
Dispatcher::DispatchEventHandler MemberHandler(Receiver& receiver) {
    return {&receiver, Method};
}

void BM_RaiseAndDeliver(benchmark::State& state) { RaiseAndDeliver(state, &MemberHandler<&Receiver::OnEvent>); }
BENCHMARK(BM_RaiseAndDeliver)->Arg(1)->Arg(4)->Arg(16);

// The same with handlers taking the payload by reference: what the bus itself costs without the copies.
void BM_RaiseAndDeliverByReference(benchmark::State& state) {
    RaiseAndDeliver(state, &MemberHandler<&Receiver::OnEventByReference>);
}
BENCHMARK(BM_RaiseAndDeliverByReference)->Arg(1)->Arg(4)->Arg(16);

// Both again with the method bound at compile time (the form a constant table registers with).
template <auto Method>
Dispatcher::DispatchEventHandler BoundHandler(Receiver& receiver) {
    return Dispatcher::DispatchEventHandler::Bind<Method>(&receiver);
}

void BM_RaiseAndDeliverBound(benchmark::State& state) { RaiseAndDeliver(state, &BoundHandler<&Receiver::OnEvent>); }
BENCHMARK(BM_RaiseAndDeliverBound)->Arg(1)->Arg(4)->Arg(16);

void BM_RaiseAndDeliverBoundByReference(benchmark::State& state) {
    RaiseAndDeliver(state, &BoundHandler<&Receiver::OnEventByReference>);
}
BENCHMARK(BM_RaiseAndDeliverBoundByReference)->Arg(1)->Arg(4)->Arg(16);

// The anchor, with the same handlers: by value (each call copies the payload pointer) and by reference.
void BM_MinimalBus(benchmark::State& state) { MinimalRaiseAndDeliver<&Receiver::OnEvent>(state); }
BENCHMARK(BM_MinimalBus)->Arg(1)->Arg(4)->Arg(16);

void BM_MinimalBusByReference(benchmark::State& state) { MinimalRaiseAndDeliver<&Receiver::OnEventByReference>(state); }
BENCHMARK(BM_MinimalBusByReference)->Arg(1)->Arg(4)->Arg(16);

// What the one copy left in a handler call costs on its own: the payload pointer copied into a by-value parameter
// and released, both with atomic counts. Every call of a by-value handler through the bus costs at least this.
[[gnu::noinline]] std::int64_t TakeByValue(std::shared_ptr<IEventData> eventData) {
    return eventData != nullptr ? 1 : 2;
}

void BM_PayloadCopyPerHandlerCall(benchmark::State& state) {
    KeepSecondThreadAlive();
    const auto payload = std::make_shared<CommonEventData>();
    std::int64_t calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame; ++i) calls += TakeByValue(payload);
    }
    benchmark::DoNotOptimize(calls);
    state.counters["copies/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kEventsPerFrame), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PayloadCopyPerHandlerCall);

// Events that a handler raises during the pass (a chain of kEventsPerFrame hops within one update).
void BM_ChainedWithinOnePass(benchmark::State& state) {
    KeepSecondThreadAlive();
    struct Chain {
        int left = 0;
        std::shared_ptr<IEventData> OnEvent(std::shared_ptr<IEventData> eventData) {
            if (--left > 0) Dispatcher::Dispatch("Svr_BenchmarkChainEvent", eventData);
            return nullptr;
        }
    } chain;
    Dispatcher::Register("Svr_BenchmarkChainEvent", {&chain, &Chain::OnEvent});
    const auto payload = std::make_shared<CommonEventData>();
    Dispatcher bus;
    for (auto _ : state) {
        chain.left = kEventsPerFrame;
        Dispatcher::Dispatch("Svr_BenchmarkChainEvent", payload);
        bus.Update();
    }
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kEventsPerFrame), benchmark::Counter::kIsRate);
    Dispatcher::UnregisterAll();
}
BENCHMARK(BM_ChainedWithinOnePass);

// Raising a name nobody listens to: dropped after one look-up.
void BM_RaiseUnheard(benchmark::State& state) {
    KeepSecondThreadAlive();
    for (auto _ : state) benchmark::DoNotOptimize(Dispatcher::Dispatch("Svr_NobodyListensToThisEvent"));
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaiseUnheard);

}  // namespace

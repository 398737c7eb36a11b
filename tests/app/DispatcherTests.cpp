/*
 * Drives the static event bus through scripts and checks who hears what, in which order, and what
 * is logged. A row of the main table runs in a BusHarness that owns four listeners and a scene:
 * raising queues an entry, and a frame makes the bus work through the queue. Listeners write to
 * one log and may run further steps inside a delivery, which is how changes during a pass are
 * tested. Registrations outlast a single test, so handlers must be removed before their targets go
 * away. Later tests use their own targets for payloads, handler equality, growth, exceptions and a
 * nested update.
 */
#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"

#include "BusTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One operation of a bus script. Listener numbers pick the target object; every listener registers the same
// method (OnEvent), except Kind::RegisterOther which registers its second method.
struct Step {
    // Raise only queues; Frame is the step that delivers. Registered and NotRegistered are checks
    // made at that point of the script, so they can look at the map between two frames or right
    // after a change.
    enum class Kind {
        Register,
        RegisterOther,
        Unregister,
        Raise,
        Frame,
        UnregisterAll,
        Reset,
        Throw,
        Registered,
        NotRegistered
    };
    Kind kind;
    // The event name, except for Throw, where it is the message of the exception. Frame,
    // UnregisterAll and Reset do not read it.
    std::string event;
    // Index into the harness's four listeners, so 0 to 3. Only the three steps that register or
    // unregister read it.
    int listener = 0;
};

// These builders let a script in the table read as a line of calls. Steps that take no listener
// keep index 0.
Step Reg(std::string event, int listener) { return {Step::Kind::Register, std::move(event), listener}; }
Step RegOther(std::string event, int listener) { return {Step::Kind::RegisterOther, std::move(event), listener}; }
Step Unreg(std::string event, int listener) { return {Step::Kind::Unregister, std::move(event), listener}; }
Step Raise(std::string event) { return {Step::Kind::Raise, std::move(event)}; }
Step Frame() { return {Step::Kind::Frame, ""}; }
Step UnregAll() { return {Step::Kind::UnregisterAll, ""}; }
Step Reset() { return {Step::Kind::Reset, ""}; }
Step Throw(std::string message) { return {Step::Kind::Throw, std::move(message)}; }
Step IsReg(std::string event) { return {Step::Kind::Registered, std::move(event)}; }
Step NotReg(std::string event) { return {Step::Kind::NotRegistered, std::move(event)}; }

// What a listener does each time it receives an event of a name.
struct Reaction {
    // Matched together with the event name, and only for OnEvent: a delivery through OnOther runs
    // no steps.
    int listener;
    std::string event;
    // Run inside the delivery, so a Raise here joins the pass in progress and an Unregister here
    // is deferred.
    std::vector<Step> steps;
};

struct BusCase {
    const char* name;
    std::vector<Reaction> reactions;
    std::vector<Step> script;
    // Deliveries as "<listener>:<event>" ("<listener>b:" for the second method), "|" after each frame.
    std::string deliveries;
    // Has to match in number and order, so an empty list says that the row logs no warning at all.
    std::vector<std::string> warnings;
};

class BusHarness;

// A target with two handler methods. It passes what it hears, with its number, to the harness that
// owns it, so one log holds the order across all listeners.
class Listener {
public:
    Listener(BusHarness* harness, int id) : harness_(harness), id_(id) {}
    std::shared_ptr<IEventData> OnEvent(std::shared_ptr<IEventData> eventData);
    std::shared_ptr<IEventData> OnOther(std::shared_ptr<IEventData> eventData);

private:
    BusHarness* harness_;
    int id_;
};

class BusHarness {
public:
    explicit BusHarness(std::vector<Reaction> reactions) : reactions_(std::move(reactions)) {
        // Held by pointer because handlers refer to a listener by its address, which must stay the
        // same while the vector grows.
        for (int i = 0; i < 4; ++i) listeners_.push_back(std::make_unique<Listener>(this, i));
    }

    ~BusHarness() {
        // Leave the bus empty for the next case: the listeners are still alive while queued entries drain.
        reactions_.clear();
        // This first call keeps the names that still have queued entries, so the frame after it
        // can deliver them and empty the queue. The second call then removes those names too. With
        // the first call alone, a handler could stay behind that points to a destroyed listener.
        Dispatcher::UnregisterAll();
        scene_.Frame();
        Dispatcher::UnregisterAll();
    }

    // Runs the script and, through Received, the steps of a reaction, so one call can be nested in
    // another. A Throw step leaves it at once and skips the steps behind it.
    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) Apply(step);
    }

    // The name is read from the payload, not from the registration, and a payload without one is
    // logged as "?". The log entry is written before the reactions run, so a delivery that throws
    // is still recorded: in "0:A 1:A 2:B | " listener 1 is the one that fails.
    void Received(int id, const char* method, const std::shared_ptr<IEventData>& eventData) {
        const auto common = std::dynamic_pointer_cast<CommonEventData>(eventData);
        const std::string event = common && common->Name ? *common->Name : "?";
        log_ += std::to_string(id) + method + ":" + event + " ";
        for (const Reaction& reaction : reactions_) {
            if (reaction.listener == id && reaction.event == event && method[0] == '\0') Run(reaction.steps);
        }
    }

    const std::string& Log() const { return log_; }

private:
    // Built anew for registering and for unregistering. The bus can match the two because handlers
    // are equal when target and method are.
    Dispatcher::DispatchEventHandler Handler(int id) { return {listeners_[id].get(), &Listener::OnEvent}; }

    void Apply(const Step& step) {
        switch (step.kind) {
        case Step::Kind::Register: Dispatcher::Register(step.event, Handler(step.listener)); break;
        case Step::Kind::RegisterOther:
            Dispatcher::Register(step.event, {listeners_[step.listener].get(), &Listener::OnOther});
            break;
        case Step::Kind::Unregister: Dispatcher::Unregister(step.event, Handler(step.listener)); break;
        case Step::Kind::Raise: {
            // A fresh payload for each raise carries the event name, which is what Received writes
            // to the log.
            auto data = std::make_shared<CommonEventData>();
            data->Name = step.event;
            Dispatcher::Dispatch(step.event, data);
            break;
        }
        case Step::Kind::Frame:
            scene_.Frame();
            log_ += "| ";
            break;
        case Step::Kind::UnregisterAll: Dispatcher::UnregisterAll(); break;
        case Step::Kind::Reset: Dispatcher::Reset(); break;
        // Thrown from a reaction, this passes through OnEvent into the bus, which drops the
        // remaining handlers of that entry, logs one warning and goes on with the next entry. In
        // the row whose message holds the missing-key text the entry ends in the same way, but
        // nothing is logged.
        case Step::Kind::Throw: throw std::runtime_error(step.event);
        case Step::Kind::Registered: EXPECT_TRUE(Dispatcher::IsEventRegistered(step.event)) << step.event; break;
        case Step::Kind::NotRegistered: EXPECT_FALSE(Dispatcher::IsEventRegistered(step.event)) << step.event; break;
        }
    }

    std::vector<Reaction> reactions_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    // Declared after listeners_, so it is destroyed before them.
    bustest::BusScene scene_;
    std::string log_;
};

std::shared_ptr<IEventData> Listener::OnEvent(std::shared_ptr<IEventData> eventData) {
    harness_->Received(id_, "", eventData);
    return nullptr;
}

std::shared_ptr<IEventData> Listener::OnOther(std::shared_ptr<IEventData> eventData) {
    harness_->Received(id_, "b", eventData);
    return nullptr;
}

// Logged when an equal handler is registered twice, which includes registering again while a
// removal is still pending. It also appears when a pending removal is asked for again: in the row
// with E, F, E queued, the second delivery of E repeats the request of the first.
const std::string kDuplicate = "This event handler is already registered!";

class DispatcherTest : public bustest::LogCapture {};

// Removal depends on when it is asked for. Outside a delivery it takes effect at once, even for
// entries already queued. During a delivery it waits until the name has no queued entry left, so
// with E, F, E queued a handler that unregisters itself in the first E still hears the second.
// Registering does not wait: a handler added to the name being delivered is called in that same
// delivery.
TEST_F(DispatcherTest, ScriptedDeliveries) {
    // Example of a row: with A and C queued, listener 0 gets A and raises B, which goes behind C,
    // so the log is "0:A 1:C 1:B | ". A name without handlers behaves in two ways: raising it
    // drops the event silently, while an entry queued when there was a handler warns if none is
    // left at its turn. UnregisterAll spares names with waiting entries; Reset drops the entries
    // too, but is refused during a delivery.
    const std::vector<BusCase> cases = {
        {"an event raised with no handler is lost even when one registers before the frame",
         {},
         {Raise("A"), Reg("A", 0), Frame(), Raise("A"), Frame()},
         "| 0:A | ",
         {}},
        {"events wait for the next update and arrive all, in the order raised",
         {},
         {Reg("A", 0), Reg("B", 0), Reg("C", 1), Raise("C"), Raise("A"), Raise("B"), Frame(), Frame()},
         "1:C 0:A 0:B | | ",
         {}},
        {"handlers of one name run in registration order",
         {},
         {Reg("A", 2), Reg("A", 0), Reg("A", 1), Raise("A"), Frame()},
         "2:A 0:A 1:A | ",
         {}},
        {"an event raised by a handler is delivered in the same pass after everything queued before it",
         {{0, "A", {Raise("B")}}},
         {Reg("A", 0), Reg("B", 1), Reg("C", 1), Raise("A"), Raise("C"), Frame()},
         "0:A 1:C 1:B | ",
         {}},
        {"the same object and method twice: one registration and a warning",
         {},
         {Reg("A", 0), Reg("A", 0), Raise("A"), Frame()},
         "0:A | ",
         {kDuplicate}},
        {"another method of the same object is a different handler",
         {},
         {Reg("A", 0), RegOther("A", 0), Raise("A"), Frame()},
         "0:A 0b:A | ",
         {}},
        {"a handler removed outside a delivery misses events already queued",
         {},
         {Reg("A", 0), Reg("A", 1), Raise("A"), Unreg("A", 0), Frame()},
         "1:A | ",
         {}},
        {"a name left without handlers makes its queued entries warn",
         {},
         {Reg("B", 0), Raise("B"), Raise("B"), Unreg("B", 0), NotReg("B"), Frame()},
         "| ",
         {"Dispatcher.Dispatch() eventName: B key NOT found", "Dispatcher.Dispatch() eventName: B key NOT found"}},
        {"removing a handler that is not in the list does nothing; an unknown name warns",
         {},
         {Reg("A", 0), Unreg("A", 1), Unreg("Z", 0), Raise("A"), Frame()},
         "0:A | ",
         {"UnMapEvent eventName: Z This event is not registered!"}},
        {"unregistering itself and registering again in one delivery leaves it unregistered",
         {{0, "E", {Unreg("E", 0), Reg("E", 0)}}},
         {Reg("E", 0), Raise("E"), Frame(), NotReg("E"), Raise("E"), Frame()},
         "0:E | | ",
         {kDuplicate}},
        {"a handler that unregisters itself still gets every entry already queued",
         {{0, "E", {Unreg("E", 0)}}},
         {Reg("E", 0), Reg("F", 1), Raise("E"), Raise("F"), Raise("E"), Frame(), NotReg("E"), Raise("E"), Frame()},
         "0:E 1:F 0:E | | ",
         {kDuplicate}},
        {"a handler removed during a delivery is still called in it, not after",
         {{0, "E", {Unreg("E", 1)}}},
         {Reg("E", 0), Reg("E", 1), Raise("E"), Frame(), Raise("E"), Frame()},
         "0:E 1:E | 0:E | ",
         {}},
        {"a handler removing itself during its delivery lets the later handlers of the entry run, then is gone",
         {{0, "E", {Unreg("E", 0)}}},
         {Reg("E", 0), Reg("E", 1), Raise("E"), Frame(), Raise("E"), Frame()},
         "0:E 1:E | 1:E | ",
         {}},
        {"a deferred removal applies once its name has no waiting entry, before the rest of the queue",
         {{0, "E", {Unreg("E", 0)}}, {1, "F", {Raise("E")}}},
         {Reg("E", 0), Reg("F", 1), Raise("E"), Raise("F"), Frame(), NotReg("E")},
         "0:E 1:F | ",
         {}},
        {"a handler registered during a delivery is called in the same delivery",
         {{0, "E", {Reg("E", 1)}}},
         {Reg("E", 0), Raise("E"), Frame()},
         "0:E 1:E | ",
         {}},
        {"a failing handler skips the rest of its entry; later entries are delivered",
         {{1, "A", {Throw("boom")}}},
         {Reg("A", 0), Reg("A", 1), Reg("A", 2), Reg("B", 2), Raise("A"), Raise("B"), Frame(), IsReg("A")},
         "0:A 1:A 2:B | ",
         {"EventName: A Message: boom; StackTrace: ; EventName:A"}},
        {"a missing-key failure is not logged",
         {{0, "A", {Throw("Oops: The given key was not present in the dictionary.")}}},
         {Reg("A", 0), Reg("A", 1), Raise("A"), Frame()},
         "0:A | ",
         {}},
        {"UnregisterAll outside a delivery empties the map",
         {},
         {Reg("A", 0), Reg("B", 1), UnregAll(), NotReg("A"), NotReg("B"), Raise("A"), Frame()},
         "| ",
         {}},
        {"UnregisterAll during E keeps the names with waiting entries",
         {{0, "E", {UnregAll()}}},
         {Reg("E", 0), Reg("E", 1), Reg("F", 2), Reg("G", 3), Raise("E"), Raise("F"), Frame(), IsReg("E"), IsReg("F"),
          NotReg("G")},
         "0:E 1:E 2:F | ",
         {}},
        {"UnregisterAll outside a delivery keeps names with queued entries",
         {},
         {Reg("A", 0), Reg("B", 1), Raise("A"), UnregAll(), IsReg("A"), NotReg("B"), Frame()},
         "0:A | ",
         {}},
        {"Reset drops the queued entries with every registration: a later listener of the name hears only its own",
         {},
         {Reg("A", 0), Reg("B", 1), Raise("A"), Raise("B"), Reset(), NotReg("A"), NotReg("B"), Frame(), Reg("A", 2),
          Raise("A"), Frame()},
         "| 2:A | ",
         {}},
        {"Reset during a delivery is refused and the pass goes on",
         {{0, "A", {Reset()}}},
         {Reg("A", 0), Reg("B", 1), Raise("A"), Raise("B"), Frame(), IsReg("A")},
         "0:A 1:B | ",
         {"Dispatcher.Reset() during a delivery is refused"}},
        {"a deferred removal whose name is gone by then warns",
         {{0, "A", {Unreg("B", 1), UnregAll()}}},
         {Reg("A", 0), Reg("B", 1), Raise("A"), Frame(), NotReg("B")},
         "0:A | ",
         {"UnMapEvent eventName: B This event is not registered!"}},
        {"event names are case-sensitive",
         {},
         {Reg("Spin", 0), Raise("spin"), Raise("Spin"), Frame()},
         "0:Spin | ",
         {}},
    };
    for (const BusCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Removes the lines of the row before, including any that its harness caused while
        // draining the queue in its destructor.
        engineLines.clear();
        {
            // One harness per row: its destructor empties the bus, so a row does not depend on
            // what ran before it.
            BusHarness harness(row.reactions);
            harness.Run(row.script);
            // Compared as one string with its frame marks, so a delivery in the wrong frame fails
            // just like one out of order.
            EXPECT_EQ(harness.Log(), row.deliveries);
            // Read while the harness is still alive, so warnings from its clean-up do not count.
            EXPECT_EQ(Warnings(), row.warnings);
        }
    }
}

TEST_F(DispatcherTest, EveryHandlerOfAnEntryGetsTheSamePayloadOrNull) {
    struct Target {
        std::vector<std::shared_ptr<IEventData>> seen;
        std::shared_ptr<IEventData> On(std::shared_ptr<IEventData> data) {
            seen.push_back(data);
            return data;
        }
    } first, second;
    Dispatcher::Register("Spin", {&first, &Target::On});
    Dispatcher::Register("Spin", {&second, &Target::On});
    auto payload = std::make_shared<CommonEventData>();
    // Dispatch only queues, so it has no handler result to pass on and gives null, although On
    // returns the payload.
    EXPECT_EQ(Dispatcher::Dispatch("Spin", payload), nullptr);
    // No payload is given here, and the handlers must then get null and not the payload of the
    // entry before.
    Dispatcher::Dispatch("Spin");
    bustest::BusScene scene;
    scene.Frame();
    ASSERT_EQ(first.seen.size(), 2u);
    ASSERT_EQ(second.seen.size(), 2u);
    EXPECT_EQ(first.seen[0].get(), payload.get());
    EXPECT_EQ(second.seen[0].get(), payload.get());
    EXPECT_EQ(first.seen[1], nullptr);
    EXPECT_EQ(second.seen[1], nullptr);
    // first and second are locals, so their handlers must be gone before the test returns.
    Dispatcher::UnregisterAll();
}

TEST_F(DispatcherTest, NoneOneOrManyHandlersEachGetEveryEntryInRegistrationOrder) {
    // Handlers alternate between taking the payload by value and by reference; the same queue serves two frames.
    struct Target {
        // Shared by all targets of a round, so it records the order across handlers and not only
        // the calls of one.
        std::vector<std::pair<int, IEventData*>>* log;
        int id;
        std::shared_ptr<IEventData> ByValue(std::shared_ptr<IEventData> data) {
            log->emplace_back(id, data.get());
            return nullptr;
        }
        std::shared_ptr<IEventData> ByReference(const std::shared_ptr<IEventData>& data) {
            log->emplace_back(id, data.get());
            return nullptr;
        }
    };
    bustest::BusScene scene;
    // With 0 handlers both events are dropped when raised: expected stays empty, and no warning
    // may appear.
    for (const int count : {0, 1, 2, 64}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<int, IEventData*>> log;
        std::vector<Target> targets;
        // All targets are in place before the first is registered, because a handler takes the
        // address of its target and a growing vector would move them.
        for (int i = 0; i < count; ++i) targets.push_back({&log, i});
        for (Target& target : targets) {
            // Even ids take the payload by value and odd ids by reference, so both call forms
            // share one list and must keep its order.
            if (target.id % 2 == 0) {
                Dispatcher::Register("Spin", {&target, &Target::ByValue});
            } else {
                Dispatcher::Register("Spin", {&target, &Target::ByReference});
            }
        }
        EXPECT_EQ(Dispatcher::IsEventRegistered("Spin"), count > 0);
        const auto first = std::make_shared<CommonEventData>();
        const auto second = std::make_shared<CommonEventData>();
        std::vector<std::pair<int, IEventData*>> expected;
        // Payloads form the outer loop: with 2 handlers the order is 0, 1 for the first payload
        // and then 0, 1 for the second.
        for (IEventData* payload : {static_cast<IEventData*>(first.get()), static_cast<IEventData*>(second.get())}) {
            for (int i = 0; i < count; ++i) expected.emplace_back(i, payload);
        }
        // The second frame repeats the first, so an entry left in the queue or delivered twice
        // would show up as an extra pair.
        for (int frame = 0; frame < 2; ++frame) {
            log.clear();
            Dispatcher::Dispatch("Spin", first);
            Dispatcher::Dispatch("Spin", second);
            scene.Frame();
            EXPECT_EQ(log, expected) << "frame " << frame;
        }
        // The bus keeps no reference to a delivered payload.
        EXPECT_EQ(first.use_count(), 1);
        EXPECT_EQ(second.use_count(), 1);
        // The targets end with this round, and the next round registers the same name again.
        Dispatcher::UnregisterAll();
    }
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(DispatcherTest, GrowthDuringADeliveryMovesNothingTheDeliveryStillUses) {
    // While the first handler of Spin runs it registers a second one (the list of Spin moves), registers names never
    // seen (the name table grows) and raises one event of each (the queue moves): the running delivery goes on to
    // the new handler with Spin's payload, and every new event arrives in the same pass.
    constexpr int kFreshNames = 200;
    struct Target {
        std::shared_ptr<IEventData> seen;
        // Counts over all the new names together, since one method is registered under all 200 of
        // them.
        int fresh = 0;
        std::shared_ptr<IEventData> OnSpin(std::shared_ptr<IEventData> data) {
            seen = data;
            return nullptr;
        }
        std::shared_ptr<IEventData> OnFresh(std::shared_ptr<IEventData>) {
            ++fresh;
            return nullptr;
        }
    } target;
    // A lambda has no equality of its own, so this handler is known by its target and the key
    // "Grow".
    Dispatcher::DispatchEventHandler grow(&target, "Grow", [&target](std::shared_ptr<IEventData>) {
        // Goes to the end of the list that is being walked, so it is reached later in this same
        // delivery and sees Spin's payload.
        Dispatcher::Register("Spin", {&target, &Target::OnSpin});
        for (int i = 0; i < kFreshNames; ++i) {
            const std::string name = "Svr_FreshEventName" + std::to_string(i);
            Dispatcher::Register(name, {&target, &Target::OnFresh});
            // The order matters: the name gets its handler on the line before, since an event
            // raised without one is dropped.
            Dispatcher::Dispatch(name, nullptr);
        }
        return std::shared_ptr<IEventData>();
    });
    Dispatcher::Register("Spin", grow);
    auto payload = std::make_shared<CommonEventData>();
    Dispatcher::Dispatch("Spin", payload);
    bustest::BusScene scene;
    scene.Frame();
    EXPECT_EQ(target.seen.get(), payload.get());
    // A single frame covers the events raised from inside the handler too, so the count reaches
    // 200 without a second one.
    EXPECT_EQ(target.fresh, kFreshNames);
    EXPECT_TRUE(Dispatcher::IsEventRegistered("Svr_FreshEventName" + std::to_string(kFreshNames - 1)));
    EXPECT_THAT(Warnings(), IsEmpty());
    Dispatcher::UnregisterAll();
}

TEST_F(DispatcherTest, AMethodTakingThePayloadByReferenceIsAHandlerOfItsOwnWithTheSamePayload) {
    struct Target {
        std::vector<IEventData*> seen;
        std::shared_ptr<IEventData> ByValue(std::shared_ptr<IEventData> data) {
            seen.push_back(data.get());
            return nullptr;
        }
        std::shared_ptr<IEventData> ByReference(const std::shared_ptr<IEventData>& data) {
            seen.push_back(data.get());
            return nullptr;
        }
    } target, other;
    using H = Dispatcher::DispatchEventHandler;
    // Two targets of one type differ by address, and two methods of one target differ even when
    // their bodies do the same.
    EXPECT_TRUE(H(&target, &Target::ByReference) == H(&target, &Target::ByReference));
    EXPECT_FALSE(H(&target, &Target::ByReference) == H(&other, &Target::ByReference));
    EXPECT_FALSE(H(&target, &Target::ByReference) == H(&target, &Target::ByValue));
    Dispatcher::Register("Spin", {&target, &Target::ByReference});
    Dispatcher::Register("Spin", {&target, &Target::ByValue});
    auto payload = std::make_shared<CommonEventData>();
    Dispatcher::Dispatch("Spin", payload);
    bustest::BusScene scene;
    scene.Frame();
    // Two entries show that both handlers ran and that neither was taken for a duplicate of the
    // other.
    EXPECT_THAT(target.seen, ElementsAre(payload.get(), payload.get()));
    EXPECT_THAT(Warnings(), IsEmpty());
    Dispatcher::UnregisterAll();
}

TEST_F(DispatcherTest, ATableOfHandlersIsSetAndRemovedAsOne) {
    struct Target {
        int heard = 0;
        std::shared_ptr<IEventData> One(std::shared_ptr<IEventData>) {
            ++heard;
            return nullptr;
        }
        std::shared_ptr<IEventData> Two(std::shared_ptr<IEventData>) {
            // Adds 10 where One adds 1, so the total tells which methods ran: Spin and Bet give 2
            // and SpinEnd gives 10, together 12.
            heard += 10;
            return nullptr;
        }
    } target;
    using Self = Target;
    // This table holds names and methods, and Listen combines them with the target. The table
    // below holds finished handlers, so its rows need no common target.
    const std::pair<const char*, std::shared_ptr<IEventData> (Self::*)(std::shared_ptr<IEventData>)> members[] = {
        {"Spin", &Self::One}, {"SpinEnd", &Self::Two}};
    const std::pair<std::string, Dispatcher::DispatchEventHandler> handlers[] = {{"Bet", {&target, &Self::One}}};
    Dispatcher::Listen(&target, members, true);
    Dispatcher::Listen(handlers, true);
    for (const char* name : {"Spin", "SpinEnd", "Bet"}) Dispatcher::Dispatch(name);
    bustest::BusScene scene;
    scene.Frame();
    EXPECT_EQ(target.heard, 12);
    // Finds the registrations because the handlers built from the same table are equal to those
    // made above. It also clears the bus of the local target before the test ends.
    Dispatcher::Listen(&target, members, false);
    Dispatcher::Listen(handlers, false);
    for (const char* name : {"Spin", "SpinEnd", "Bet"}) EXPECT_FALSE(Dispatcher::IsEventRegistered(name)) << name;
    EXPECT_THAT(Warnings(), IsEmpty());
}

// Free functions have no target object, so the function itself is what tells two such handlers
// apart.
std::shared_ptr<IEventData> FreeHandler(std::shared_ptr<IEventData>) { return nullptr; }
std::shared_ptr<IEventData> OtherFreeHandler(std::shared_ptr<IEventData>) { return nullptr; }

// Unregistering and the duplicate check rest on this equality: a handler built later from the same
// parts must equal the registered one, and a change in one part must make it differ.
TEST(DispatchEventHandlerTest, EqualityIsTargetPlusMethod) {
    struct A {
        std::shared_ptr<IEventData> One(std::shared_ptr<IEventData>) { return nullptr; }
        std::shared_ptr<IEventData> Two(std::shared_ptr<IEventData>) { return nullptr; }
        virtual std::shared_ptr<IEventData> Virt(std::shared_ptr<IEventData>) { return nullptr; }
        virtual ~A() = default;
    } a, b;
    using H = Dispatcher::DispatchEventHandler;
    auto noop = [](std::shared_ptr<IEventData>) -> std::shared_ptr<IEventData> { return nullptr; };
    EXPECT_TRUE(H(&a, &A::One) == H(&a, &A::One));
    EXPECT_TRUE(H(&a, &A::Virt) == H(&a, &A::Virt));
    EXPECT_FALSE(H(&a, &A::One) == H(&b, &A::One));
    EXPECT_FALSE(H(&a, &A::One) == H(&a, &A::Two));
    EXPECT_FALSE(H(&a, &A::One) == H(&a, &A::Virt));
    // Bind takes the method as a template argument. Its result must equal the handler built from a
    // method pointer, so that either form can remove what the other registered.
    EXPECT_TRUE(H::Bind<&A::One>(&a) == H(&a, &A::One));
    EXPECT_TRUE(H::Bind<&A::Virt>(&a) == H(&a, &A::Virt));
    EXPECT_FALSE(H::Bind<&A::One>(&a) == H(&b, &A::One));
    EXPECT_FALSE(H::Bind<&A::One>(&a) == H::Bind<&A::Two>(&a));
    EXPECT_TRUE(H(&FreeHandler) == H(&FreeHandler));
    EXPECT_FALSE(H(&FreeHandler) == H(&OtherFreeHandler));
    // For a callable, the key takes the place of the method: the same target and key are equal,
    // and a change in either is not.
    EXPECT_TRUE(H(&a, "key", noop) == H(&a, "key", noop));
    EXPECT_FALSE(H(&a, "key", noop) == H(&b, "key", noop));
    EXPECT_FALSE(H(&a, "key", noop) == H(&a, "other", noop));
    EXPECT_FALSE(H(&a, "key", noop) == H(&a, &A::One));
}

TEST_F(DispatcherTest, NonStandardExceptionIsContainedToo) {
    struct Target {
        // An int is not a std::exception and has no message to read, so the warning says "unknown
        // exception" instead, and the entry for B is still delivered.
        std::shared_ptr<IEventData> Fail(std::shared_ptr<IEventData>) { throw 42; }
        int calls = 0;
        std::shared_ptr<IEventData> Count(std::shared_ptr<IEventData>) {
            ++calls;
            return nullptr;
        }
    } target;
    Dispatcher::Register("A", {&target, &Target::Fail});
    Dispatcher::Register("B", {&target, &Target::Count});
    Dispatcher::Dispatch("A");
    Dispatcher::Dispatch("B");
    bustest::BusScene scene;
    scene.Frame();
    EXPECT_EQ(target.calls, 1);
    EXPECT_THAT(Warnings(), ElementsAre("EventName: A Message: unknown exception; StackTrace: ; EventName:A"));
    Dispatcher::UnregisterAll();
}

}  // namespace

namespace {

TEST_F(DispatcherTest, AnUpdateCalledFromAHandlerDoesNotStartASecondPass) {
    bustest::BusScene scene;
    // Update is called on an instance, so the component is looked up by its object's name once the
    // scene exists.
    Dispatcher* bus = engine::GameObject::Find("Bus")->GetComponent<Dispatcher>();
    struct Target {
        Dispatcher* bus;
        std::string log;
        std::shared_ptr<IEventData> OnA(std::shared_ptr<IEventData>) {
            log += "A";
            // Calls Update from inside a handler, while the bus is still in the middle of its own
            // pass.
            bus->Update();
            return nullptr;
        }
        std::shared_ptr<IEventData> OnB(std::shared_ptr<IEventData>) {
            log += "B";
            return nullptr;
        }
    } target{bus, ""};
    Dispatcher::Register("A", {&target, &Target::OnA});
    Dispatcher::Register("B", {&target, &Target::OnB});
    Dispatcher::Dispatch("A");
    Dispatcher::Dispatch("B");
    Dispatcher::Dispatch("A");
    scene.Frame();
    // The queue A, B, A comes out once and in order, although both deliveries of A call Update.
    EXPECT_EQ(target.log, "ABA");
    Dispatcher::UnregisterAll();
}

}  // namespace

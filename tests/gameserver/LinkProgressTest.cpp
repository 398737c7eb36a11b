// A client in the server's process waits until the server has served what it wrote: the wait ends once every
// request is handled and every answer written, whichever way the steps fall, and at once for a connection gone.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "tools/gameserver/LinkProgress.h"

namespace {

using gameserver::LinkProgress;

// Long enough that only a wait nobody wakes reaches it.
constexpr std::chrono::seconds kPatience{60};

// Back once a caller waits on a connection's answers, so that what follows finds it waiting.
void WhileNotWaiting(const LinkProgress& progress) {
    while (progress.WaitingUntilServed() == 0) std::this_thread::yield();
}

TEST(LinkProgressTest, AWaitForTheAnswersEndsOnceTheyAreWrittenNotAtTheStepsBefore) {
    LinkProgress progress;
    const auto first = progress.Open(1, 5000);
    const auto second = progress.Open(2, 5001);
    progress.Read(first.get());
    progress.Held(first.get(), 1);
    auto waited = std::async(std::launch::async, [&] {
        progress.WaitUntilServed(5000, 1, kPatience);
        return *progress.Of(5000);
    });
    WhileNotWaiting(progress);
    // The other connection's steps and this one's on the way change nothing the wait is for.
    progress.Read(second.get());
    progress.Done(second.get());
    progress.Done(first.get());
    EXPECT_EQ(waited.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    progress.Sent(first.get());
    progress.Held(first.get(), 0);
    const auto counts = waited.get();
    EXPECT_FALSE(counts.Owes(1, counts.messagesSent));
    EXPECT_EQ(counts.messagesSent, 1u);
}

TEST(LinkProgressTest, AWaitOnAConnectionServedOrGoneEndsAtOnce) {
    LinkProgress progress;
    const auto link = progress.Open(1, 5000);
    progress.Read(link.get());
    progress.Done(link.get());
    progress.Sent(link.get());
    progress.WaitUntilServed(5000, 1, kPatience);
    progress.WaitUntilServed(5999, 3, kPatience);  // no such connection
    auto closing = std::async(std::launch::async, [&] { progress.WaitUntilServed(5000, 2, kPatience); });
    WhileNotWaiting(progress);
    progress.Close(1);
    closing.get();
}

}  // namespace

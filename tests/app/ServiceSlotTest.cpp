// ServiceSlot: the default while empty, the owner while installed, a replaced owner's late uninstall, Clear and
// Reset.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/services/ServiceSlot.h"

namespace {

// A service whose default keeps what it is told, as the guide's and the lobby's defaults do.
class INamed {
public:
    virtual ~INamed() = default;
    // The prefix tells the default's answer from an owner's; with nothing kept, the prefix is the
    // whole answer.
    virtual std::string Name() const { return "default:" + kept_; }
    virtual void Keep(const std::string& value) { kept_ = value; }

private:
    std::string kept_;
};

// Keep is not overridden, so a value told to an owner lands in that owner's own inherited kept_
// and does not show in its Name.
class Owner : public INamed {
public:
    explicit Owner(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }

private:
    std::string name_;
};

class ServiceSlotTest : public ::testing::Test {
protected:
    // The slot is shared by the whole test program, so it is reset before and after each test; a
    // leftover pointer to a test's local owner would dangle.
    void SetUp() override { ServiceSlot<INamed>::Reset(); }
    void TearDown() override { ServiceSlot<INamed>::Reset(); }
};

TEST_F(ServiceSlotTest, AnswersWithTheLiveOwnerOrTheDefault) {
    Owner first("first");
    Owner second("second");
    // The steps build on one another: act runs in the loop, not when the list is made, and answer
    // and installed describe the slot after it and the steps before it.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string answer;
        bool installed;
    };
    const std::vector<Step> steps = {
        {"empty", [] {}, "default:", false},
        {"first installs", [&] { ServiceSlot<INamed>::Install(&first); }, "first", true},
        {"second replaces it", [&] { ServiceSlot<INamed>::Install(&second); }, "second", true},
        {"first's late uninstall keeps its successor", [&] { ServiceSlot<INamed>::Uninstall(&first); }, "second", true},
        {"second uninstalls", [&] { ServiceSlot<INamed>::Uninstall(&second); }, "default:", false},
        {"first again, then Clear",
         [&] {
             ServiceSlot<INamed>::Install(&first);
             ServiceSlot<INamed>::Clear();
         },
         "default:", false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(ServiceSlot<INamed>::Get().Name(), step.answer) << step.what;
        EXPECT_EQ(ServiceSlot<INamed>::IsInstalled(), step.installed) << step.what;
    }
}

TEST_F(ServiceSlotTest, ClearKeepsTheDefaultsValuesAndResetForgetsThem) {
    ServiceSlot<INamed>::Get().Keep("kept");
    Owner owner("owner");
    ServiceSlot<INamed>::Install(&owner);
    ServiceSlot<INamed>::Get().Keep("told to the owner");
    ServiceSlot<INamed>::Clear();
    EXPECT_EQ(ServiceSlot<INamed>::Get().Name(), "default:kept") << "the owner's calls do not reach the default";
    ServiceSlot<INamed>::Install(&owner);
    ServiceSlot<INamed>::Reset();
    EXPECT_FALSE(ServiceSlot<INamed>::IsInstalled());
    EXPECT_EQ(ServiceSlot<INamed>::Get().Name(), "default:");
}

TEST_F(ServiceSlotTest, ScopedServiceInstallsForItsScopeOnly) {
    Owner outer("outer");
    ServiceSlot<INamed>::Install(&outer);
    {
        Owner inner("inner");
        // Declared after inner, so it is destroyed first and empties the slot while inner is still
        // alive. It does not bring back outer, which it replaced.
        ScopedService<INamed> installed(&inner);
        EXPECT_EQ(ServiceSlot<INamed>::Get().Name(), "inner");
    }
    EXPECT_FALSE(ServiceSlot<INamed>::IsInstalled()) << "the slot ends empty, not with the earlier owner";
}

TEST(ServiceSlotDeathTest, InstallingNullIsRefused) {
    // EXPECT_DEATH runs the call in a child process, so the slot in this process stays as it was.
    // The text must match what the child prints to stderr as it dies.
    EXPECT_DEATH(ServiceSlot<INamed>::Install(nullptr), "Install of a null owner");
}

}  // namespace

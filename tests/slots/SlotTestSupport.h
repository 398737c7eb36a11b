#pragma once
// Shared set-up of the slot engine tests: a clean engine and an empty bus, stepped at 45 frames per second, the slot
// engine's template classes declared, the logging facade switched on with its lines kept, and a fake bundle of
// named sprites.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/ILogContext.h"
#include "app/log/IUserLogCollector.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/SlotEngineTemplates.h"
#include "tests/TestPaths.h"

namespace slottest {

constexpr float kFrame = 1.0f / 45.0f;

// Symbol icons by name, each a placeholder of a size of its own; cover icons by position.
class FakeSprites : public ISymbolSprites {
public:
    std::shared_ptr<engine::Sprite> Add(const std::string& name, float width = 100.0f, float height = 80.0f) {
        auto sprite = engine::Sprite::Placeholder(name, width, height);
        symbols[name] = sprite;
        return sprite;
    }
    std::shared_ptr<engine::Sprite> GetSymbolSprite(std::string_view name) const override {
        const auto found = symbols.find(std::string(name));
        return found == symbols.end() ? nullptr : found->second;
    }
    std::shared_ptr<engine::Sprite> GetSymbolCoverSprite(std::int32_t index) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= covers.size()) return nullptr;
        return covers[static_cast<std::size_t>(index)];
    }
    std::map<std::string, std::shared_ptr<engine::Sprite>> symbols;
    std::vector<std::shared_ptr<engine::Sprite>> covers;
};

class SlotFixture : public ::testing::Test {
protected:
    class LogOn : public ILogContext {
    public:
        bool IsDebugLog() const override { return true; }
    };
    class LogLines : public IUserLogCollector {
    public:
        explicit LogLines(std::vector<std::string>& lines) : lines_(lines) {}
        void Action_UserLog(const std::string& line) override { lines_.push_back(line); }

    private:
        std::vector<std::string>& lines_;
    };

    void SetUp() override {
        engine::Engine::Reset();
        Dispatcher::Reset();
        SlotEngineTemplates::Declare();
        ServiceSlot<ILogContext>::Install(&logOn_);
        ServiceSlot<IUserLogCollector>::Install(&logLines_);
        ServiceSlot<ISymbolSprites>::Install(&sprites);
    }
    void TearDown() override {
        engine::Engine::Reset();
        // The bus is emptied, not only unregistered: an entry left queued (a spin's end raised on the last frame,
        // an event raised as the scene went) would reach the next test's first frame, and its name would keep this
        // test's handlers until then.
        Dispatcher::Reset();
        ServiceSlot<ILogContext>::Clear();
        ServiceSlot<IUserLogCollector>::Clear();
        ServiceSlot<ISymbolSprites>::Clear();
    }

    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }

    // The text of a file of tests/slots/fixtures.
    static std::string Fixture(std::string_view name) {
        std::ifstream in(std::string(testpaths::SourceDir()) + "/tests/slots/fixtures/" + std::string(name));
        EXPECT_TRUE(in.good()) << name;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The text of a resource of the source tree's assets.
    static std::string Asset(std::string_view path) {
        const auto text = engine::Resources::LoadText(path);
        EXPECT_TRUE(text.has_value()) << path;
        return text.value_or("");
    }

    FakeSprites sprites;
    // Lines the logging facade wrote.
    std::vector<std::string> logged;

private:
    LogOn logOn_;
    LogLines logLines_{logged};
};

}  // namespace slottest

#pragma once
// A zone context for running the local server's handlers without a connection: a player store (in memory, or in
// a file that a later zone opens again) whose commands run for the current account, and every message sent kept
// in order. Its accounts start at SeasonedLevel: every bet step is open to them and no test's spins leave the
// level, so that a machine's coins are its spins' own; a test of levels sets the level it starts from.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoLoader.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameservertest {

class RecordingZone : public gameserver::ZoneContext {
public:
    explicit RecordingZone(std::optional<std::filesystem::path> file = std::nullopt) : store(std::move(file)) { Add(); }
    gameserver::PlayerRecord Player() const override { return *store.Find(current); }
    gameserver::PlayerStore& Players() override { return store; }
    std::string SocialId() const override { return socialId; }
    void Send(const std::string& command, realtime::ParamObjectPtr params) override {
        sent.emplace_back(command, std::move(params));
    }
    int JoinRoom(const std::string&) override { return 1; }

    // A level above every bet step's, 100,000,000 experience from the next.
    static constexpr std::int32_t SeasonedLevel = 100'000;

    // A new account at SeasonedLevel, which becomes the current one.
    std::string Add() {
        auto record = store.Create("device-" + std::to_string(store.Count())).record;
        record.Level = SeasonedLevel;
        store.Update(record);
        current = record.Id;
        return current;
    }

    // Drops the experience updates that paid spins send after their answers, for a test of a spin's own messages.
    void DropExperience() {
        std::erase_if(sent, [](const auto& message) { return message.first == "updateexp"; });
    }

    // The last reply of that command, or null when there was none or it carried an error.
    template <class T>
    std::shared_ptr<T> Last(const std::string& command) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->first != command) continue;
            const auto bytes = it->second->GetByteArray("b");
            return bytes ? ProtoLoader::DeserializeObject<T>(*bytes) : nullptr;
        }
        return nullptr;
    }
    // The last reply of that command carried an error.
    bool LastIsError(const std::string& command) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == command) return it->second->ContainsKey("e");
        return false;
    }

    gameserver::PlayerStore store;
    std::string current;
    // The social-network id of the login being handled; empty for a guest.
    std::string socialId;
    std::vector<std::pair<std::string, realtime::ParamObjectPtr>> sent;
};

}  // namespace gameservertest

// Fuzzes the local server's handling of decoded extension commands. Each input is one player's session on a
// fresh game and account store: the login, then commands read from the input one after another:
//
//   [flags and name length: 1 byte][command name][payload length: 2 bytes, big-endian][payload]
//
// The low 7 bits of the first byte give the name's length. With the top bit clear the payload is the request
// message the command carries under "b"; with it set the payload is the whole parameter object in wire form
// (inputs whose object does not decode stop there, as the connection would drop them). The server logs a command
// that throws and goes on, so an exception is not a fault here; a crash, a leak or undefined behaviour is. Every
// message the game sends must be one the server can write and frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/WireError.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace {

// The server's context for one logged-in player, without a connection: sent messages are written and framed
// as the server would send them, then dropped.
class Zone : public gameserver::ZoneContext {
public:
    explicit Zone(gameserver::PlayerStore& players) : players_(players) {
        playerId_ = players_.Create("fuzz-device").record.Id;
    }
    gameserver::PlayerRecord Player() const override {
        return players_.Find(playerId_).value_or(gameserver::PlayerRecord{});
    }
    gameserver::PlayerStore& Players() override { return players_; }
    void Send(const std::string& command, realtime::ParamObjectPtr params) override {
        if (command.empty() || !params) std::abort();
        (void)realtime::FrameCodec::Encode(*params);
    }
    int JoinRoom(const std::string& roomName) override {
        if (roomName.empty()) std::abort();
        return ++rooms_;
    }

private:
    gameserver::PlayerStore& players_;
    std::string playerId_;
    int rooms_ = 0;
};

constexpr std::uint8_t kWholeObject = 0x80;
constexpr std::uint8_t kNameLengthMask = 0x7f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gameserver::PlayerStore players;
    Zone zone(players);
    gameserver::SlotsGame game;
    game.OnLogin(zone, true);

    std::span<const std::uint8_t> input(data, size);
    while (!input.empty()) {
        const std::uint8_t flags = input[0];
        const std::size_t nameLength = flags & kNameLengthMask;
        if (input.size() < 1 + nameLength + 2) break;
        const std::string command(reinterpret_cast<const char*>(input.data() + 1), nameLength);
        const std::size_t payloadLength = (std::size_t{input[1 + nameLength]} << 8) | input[2 + nameLength];
        input = input.subspan(3 + nameLength);
        if (input.size() < payloadLength) break;
        const auto payload = input.first(payloadLength);
        input = input.subspan(payloadLength);

        realtime::ParamObjectPtr params;
        if (flags & kWholeObject) {
            try {
                params = realtime::ParamObject::FromBinary(payload);
            } catch (const realtime::WireError&) {
                break;
            }
        } else {
            params = realtime::ParamObject::Create();
            params->PutByteArray("b", realtime::Bytes(payload.begin(), payload.end()));
        }
        if (command.empty()) continue;  // the server ignores a request without a command
        try {
            (void)game.OnCommand(zone, command, *params);
        } catch (const std::exception&) {}
    }
    return 0;
}

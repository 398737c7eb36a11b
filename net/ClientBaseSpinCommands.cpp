// The spin and general jackpot commands of the game-server client.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/bus/CommonEventData.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotInfoEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/IAttribution.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/IMachineScreen.h"
#include "net/ITopBarJackpot.h"
#include "net/MachineServices.h"
#include "platform/realtime/Client.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

// The general jackpot requests remembered for their answers; older ones beyond this are forgotten.
constexpr std::size_t kPendingJackpotSourcesMax = 32;

// Returns a view into the caller's text, so nothing is copied and the result lives only as long as
// that text. Text made up wholly of blanks comes back empty.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The forced stops of one test entry ("1.2.3"); nothing when a piece is not a 32-bit whole number.
std::optional<std::vector<std::int32_t>> ParseTestEntry(std::string_view entry) {
    // Cuts the entry at each dot and adds one stop per piece. One bad piece rejects the whole
    // entry, so the caller gets either all the stops or none.
    std::vector<std::int32_t> stops;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = entry.find('.', start);
        // Without a further dot, npos as the length takes the rest of the text. After a trailing
        // dot, as in "1.2.", start equals the text's length, which substr allows, and the piece is
        // empty.
        std::string_view piece = Trim(entry.substr(start, dot == std::string_view::npos ? dot : dot - start));
        // std::from_chars reads a leading minus but not a plus, so a plus is dropped first.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end check refuses a number followed by other text, such as "12a", and the error
        // check refuses 2147483648, which is past the 32-bit range. An empty piece, as in "1..2",
        // fails too.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        stops.push_back(value);
        if (dot == std::string_view::npos) return stops;
        start = dot + 1;
    }
}

}  // namespace

// Either payload may be null: bet, line and feature mode then go out as 0.
void ClientBase::Spin(const std::shared_ptr<BetEventData>& betEventData,
                      const std::shared_ptr<SpinEventData>& spinEventData) {
    const CommandSpec spec{"spin", CommandTarget::Room, true, CommandLog::WithParams};
    auto notice = std::make_shared<CommonEventData>();
    notice->Name = "spin";
    // A refused spin ends here, before the test data is read, so TestDataIndex does not move on
    // for a spin that was not sent.
    if (!CommandGate(spec, notice)) return;

    // Developer test data: read and checked in full before the request is built.
    std::optional<std::vector<std::int32_t>> forcedStops;
    const bool testDataEnabled = MachineServices::SpinTestDataEnabled();
    // Test data set on the bet goes before the shared list. The list is then left alone and its
    // index stays put, even when test data is not enabled.
    if (betEventData && betEventData->TestData) {
        if (testDataEnabled)
            forcedStops = betEventData->TestData;
        else
            Debugger::Warn("spin test data ignored: test data is not enabled");
    } else if (TestDataList && !TestDataList->empty()) {
        // The list is not empty here, so last is at least 0 and the clamp below has a valid range.
        const auto last = static_cast<std::int32_t>(TestDataList->size()) - 1;
        if (!testDataEnabled) {
            Debugger::Warn("spin test data ignored: test data is not enabled");
        } else {
            // The index is shared state and may lie outside the list: with three entries, -1 reads
            // entry 0 and 7 reads entry 2.
            const std::int32_t index = std::clamp(TestDataIndex, 0, last);
            const std::string& entry = (*TestDataList)[static_cast<std::size_t>(index)];
            if (!entry.empty()) {
                forcedStops = ParseTestEntry(entry);
                if (!forcedStops) {
                    Debugger::Error("spin test data entry {0} \"{1}\" is not whole numbers; spin sent without it",
                                    index, entry);
                }
                // Moves on even when the entry could not be parsed, so a bad entry is reported
                // once and then passed, unless it is the last. At the end the index stays: with
                // three entries, successive spins use 0, 1, 2, 2.
                TestDataIndex = std::min(index + 1, last);
            }
        }
    }
    const bool testTextGiven = TestDataEX && !TestDataEX->empty();
    if (testTextGiven && !testDataEnabled) Debugger::Warn("spin test text ignored: test data is not enabled");

    ProtoMessage::SpinReq request;
    request.bet = betEventData ? betEventData->Bet : 0;
    request.line = betEventData ? betEventData->Line : 0;
    request.test_data.clear();
    if (forcedStops) request.test_data = *forcedStops;
    if (testTextGiven && testDataEnabled) request.rudev_test_data = *TestDataEX;
    const auto jackpot = ServiceSlot<ITopBarJackpot>::Get().TopBarJackpotInfo();
    // A missing jackpot record counts as no jackpot, as does one whose time has run out.
    request.jackpot_available = jackpot && jackpot->LeftTime > 0;
    request.feature_mode = spinEventData ? spinEventData->FreeSpinType : 0;

    CommandSend(spec, &request);
    ServiceSlot<IAttribution>::Get().Track_ClickSpin();
    CommandLogLine(spec, &request);
}

void ClientBase::General_Jackpot(std::int32_t roomId, std::int32_t machineCode, const std::string& jackportSource,
                                 std::int32_t betNum) {
    // The source tag is remembered only for a request that goes out.
    SendCommand({"generalJackpot", CommandTarget::Room, false, CommandLog::None}, [&] {
        _jackportSource = jackportSource;
        const realtime::Client* connection = SocketClient.get();
        // Requests made on an earlier connection are dropped, since TakeJackpotSource matches only
        // the current one. The stored pointer is just compared, never followed.
        std::erase_if(pendingJackpotSources_,
                      [connection](const PendingJackpotSource& pending) { return pending.Connection != connection; });
        // New requests are added at the back, so the front is the oldest. Making room before the
        // push keeps the list at 32 at most.
        if (pendingJackpotSources_.size() >= kPendingJackpotSourcesMax) {
            pendingJackpotSources_.erase(pendingJackpotSources_.begin());
        }
        pendingJackpotSources_.push_back({connection, roomId, machineCode, jackportSource});

        ProtoMessage::GeneralJackpotReq request;
        request.room_id = roomId;
        request.machine_code = machineCode;
        // With a bet of 0 the field keeps the request's own initial value.
        if (betNum != 0) request.bet = betNum;
        return request;
    });
}

// Finds the source remembered for an answer and removes it, so each remembered request serves one
// answer. Two requests for the same room and machine are matched in the order they were sent.
std::string ClientBase::TakeJackpotSource(std::int32_t roomId, std::int32_t machineCode) {
    const auto found = std::find_if(pendingJackpotSources_.begin(), pendingJackpotSources_.end(),
                                    [&](const PendingJackpotSource& pending) {
                                        return pending.Connection == SocketClient.get() && pending.RoomId == roomId &&
                                               pending.MachineCode == machineCode;
                                    });
    // With no match, the source of the latest request sent stands in and is kept for later calls;
    // before any request it is empty.
    if (found == pendingJackpotSources_.end()) return _jackportSource.value_or(std::string());
    // The text is moved out first, because erasing the entry invalidates the iterator.
    std::string source = std::move(found->Source);
    pendingJackpotSources_.erase(found);
    return source;
}

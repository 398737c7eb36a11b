/*
 * Stores and recalls windows as text entries in a list of strings, each found by the bet and
 * semicolon it starts with. Keep and Read both build that prefix with KeyOf, so a change to the
 * format has to suit both. KeepReply fills the unknown cells of the stored reply and passes it to
 * KeepIn, which edits a copy of the record's list through Keep and hands that copy back to the
 * seat.
 */
#include "machines/kit/reels/BetWindows.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "slots/engine/SlotMachineController.h"
#include "platform/engine/core/Random.h"
#include "protocol/ProtoMessages.h"

namespace {

// The semicolon closes the number, so a search for bet 10 ("10;") does not match the entry of bet
// 100 ("100;").
std::string KeyOf(std::int64_t bet) { return std::to_string(bet) + ";"; }

}  // namespace

std::string BetWindows::Text(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const auto id : ids) text += std::to_string(id) + ".";
    return text;
}

std::vector<std::int32_t> BetWindows::Read(const std::vector<std::string>& gameDatas, std::int64_t bet,
                                           std::size_t cells) {
    const std::string key = KeyOf(bet);
    const auto found = std::find_if(gameDatas.begin(), gameDatas.end(),
                                    [&](const std::string& entry) { return entry.starts_with(key); });
    if (found == gameDatas.end()) return {};
    const std::string_view entry = *found;
    if (std::count(entry.begin(), entry.end(), ';') != 1) return {};
    std::string_view rest = entry.substr(key.size());
    std::vector<std::int32_t> ids;
    std::size_t parts = 0;
    // The stop after the last id leaves an empty final part: "500;3.7." gives "3", "7" and "", so
    // parts ends at 3. With cells at 2 the empty part is not stored.
    while (true) {
        const auto dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        ++parts;
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The number must fill its whole part, so "7x", "-3" and an empty part all become 0.
        // Pushing that 0 keeps the later ids at their own cell index.
        if (ids.size() < cells) ids.push_back(error == std::errc() && end == part.data() + part.size() && id > 0 ? id : 0);
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (parts < cells) return {};
    return ids;
}

void BetWindows::Keep(std::vector<std::string>& gameDatas, std::int64_t bet, const std::vector<std::int32_t>& ids) {
    const std::string key = KeyOf(bet);
    const std::string entry = key + Text(ids);
    const auto found =
        std::find_if(gameDatas.begin(), gameDatas.end(), [&](const std::string& e) { return e.starts_with(key); });
    if (found == gameDatas.end()) {
        gameDatas.push_back(entry);
    } else {
        *found = entry;
    }
}

void BetWindows::KeepReply(SlotMachineController& machine, std::int64_t bet, std::int32_t lastOrdinary) {
    const auto& stored = machine.Session().StoredSpin();
    if (!stored || !stored->SpinResp_N || stored->SpinResp_N->element.empty()) return;
    auto& element = stored->SpinResp_N->element;
    for (auto& id : element) {
        // Range leaves out its upper end, hence the + 1.
        if (id == 0) id = engine::Random::Range(1, lastOrdinary + 1);
    }
    KeepIn(machine.Session(), bet, element);
}

void BetWindows::KeepIn(MachineSession& seat, std::int64_t bet, const std::vector<std::int32_t>& ids) {
    const auto record = seat.Record();
    std::vector<std::string> kept = record && record->GameDatas ? *record->GameDatas : std::vector<std::string>{};
    Keep(kept, bet, ids);
    seat.Keep(&SlotMachineData::GameDatas, std::move(kept));
}

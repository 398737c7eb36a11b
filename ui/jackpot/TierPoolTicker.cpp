/*
 * Turns pool replies into per-tier targets and has the base class count the shown values toward
 * them. RefreshMultiples fills the multiple list, PoolTarget applies it to a reply, and the result
 * is either jumped to or counted to. timeRefreshJackPot at 0 marks a ticker not yet started;
 * isJackPotRefreshNeed makes the next reply jump, which clears it. Bets, fixed steps and bus
 * events all reach the screen through ShowTier.
 */
#include "ui/jackpot/TierPoolTicker.h"

#include <algorithm>
#include <limits>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/text/NumberFormatter.h"
#include "net/NetEvents.h"
#include "platform/engine/device/Application.h"
#include "protocol/ProtoMessages.h"

TierPoolTicker::TierPoolTicker(std::size_t tiers) : tiers_(tiers) {
    // MaxTiers is also the length of FloorBets and MultipleFloors, which are indexed by tier
    // without a check.
    if (tiers_ == 0 || tiers_ > MaxTiers) {
        AppUtilities::Debugger::Error("TierPoolTicker: {0} tiers asked for; showing {1}",
                                      static_cast<std::int64_t>(tiers), static_cast<std::int64_t>(MaxTiers));
        tiers_ = MaxTiers;
    }
    // Sized here so that PoolTarget can index it even when a reply arrives before any bet.
    JackPotBetMultipleList.assign(tiers_, 1.0);
}

double TierPoolTicker::JackPotBetMultipleGet(std::int64_t reference) const {
    if (!JackpotInfo || !bet_) return 1.0;
    const auto& options = JackpotInfo->BetOptions;
    // Searches from the back, so the options need ascending bets. With bets 100, 200 and 500, a
    // reference of 300 takes the multiplier of 200; one of 50 falls through to 1.
    for (auto option = options.rbegin(); option != options.rend(); ++option) {
        if (option->Bet <= reference) return option->Multiplier;
    }
    return 1.0;
}

void TierPoolTicker::RefreshMultiples() {
    JackPotBetMultiple = bet_ ? JackPotBetMultipleGet(*bet_) : 1.0;
    for (std::size_t tier = 0; tier < tiers_; ++tier) {
        double multiple = JackPotBetMultiple;
        // A floor only raises: if the bet gives 2 and the tier's floor bet gives 5, the tier takes
        // 5. MultipleFloors is then applied the same way.
        if (JackpotInfo && JackpotInfo->FloorBets[tier]) {
            multiple = std::max(multiple, JackPotBetMultipleGet(*JackpotInfo->FloorBets[tier]));
        }
        JackPotBetMultipleList[tier] = std::max(multiple, MultipleFloors[tier]);
    }
}

void TierPoolTicker::OnReply(std::span<const std::int64_t> values, std::span<const std::int64_t> seeds) {
    // Stored before the values are handled, because PoolTarget reads seeds_. The overload without
    // seeds leaves the earlier ones in force.
    seeds_.assign(seeds.begin(), seeds.end());
    OnReply(values);
}

void TierPoolTicker::OnReply(std::span<const std::int64_t> values) {
    if (Received) Received(values);
    std::vector<double> targets;
    for (std::size_t tier = 0; tier < std::min(values.size(), tiers_); ++tier) {
        targets.push_back(PoolTarget(tier, values[tier]));
        // Tiers are visited in order, so push_back lands exactly at index tier. Tiers beyond a
        // short reply keep their earlier value.
        if (tier < reply_.size()) {
            reply_[tier] = values[tier];
        } else {
            reply_.push_back(values[tier]);
        }
    }
    if (HasLists() && !isJackPotRefreshNeed) {
        for (const std::size_t tier : Retarget(targets, timeRefreshJackPot, engine::Application::targetFrameRate())) {
            ShowTier(tier);
        }
        return;
    }
    isJackPotRefreshNeed = false;
    Jump(targets, tiers_);
    for (std::size_t tier = 0; tier < tiers_; ++tier) ShowTier(tier);
}

void TierPoolTicker::FixedStep(float fixedSeconds) {
    if (RefreshHeld && RefreshHeld()) {
        // While held, only the time is added and RefreshDue is not called. The counting below runs
        // either way.
        delayRefreshJackPot += fixedSeconds;
    } else if (RefreshDue(fixedSeconds, timeRefreshJackPot)) {
        SendAsk();
    }
    for (const std::size_t tier : Advance(fixedSeconds, engine::Application::targetFrameRate())) ShowTier(tier);
}

void TierPoolTicker::OnBet(std::int32_t betIndex, std::int64_t bet, std::int32_t refreshSeconds) {
    bet_ = bet;
    const bool sameStep = betIndex == JackPotBetIndex;
    JackPotBetIndex = betIndex;
    // A repeated step has nothing to rescale, but on a ticker not yet started even an unchanged
    // index must go on to Start.
    if (sameStep && timeRefreshJackPot != 0) return;
    // Copied before RefreshMultiples overwrites the list, as Rescale needs both the old and the
    // new multiples.
    const std::vector<double> old = JackPotBetMultipleList;
    RefreshMultiples();
    if (timeRefreshJackPot == 0) {
        Start(refreshSeconds);
        return;
    }
    if (!HasLists()) return;
    std::vector<double> fresh;
    if (RetargetFromReply) {
        for (std::size_t tier = 0; tier < reply_.size(); ++tier) fresh.push_back(PoolTarget(tier, reply_[tier]));
    }
    const Rescaled rescaled = Rescale(old, JackPotBetMultipleList, fresh);
    for (const std::size_t tier : rescaled.Rewritten) ShowTier(tier);
    if (rescaled.NeedsAnswer) {
        // Set before asking, so that an answer delivered within the call already jumps.
        isJackPotRefreshNeed = true;
        SendAsk();
    }
}

void TierPoolTicker::OnBroadcast(std::int32_t refreshSeconds) {
    RefreshMultiples();
    if (BroadcastAsks) {
        Start(refreshSeconds);
        return;
    }
    // The new period applies even though nothing is asked; the flag waits for the next reply.
    timeRefreshJackPot = Period(refreshSeconds);
    isJackPotRefreshNeed = true;
}

void TierPoolTicker::Paid(std::size_t tier, std::int64_t coins) {
    if (tier < tiers_ && Settle(tier, static_cast<double>(coins))) ShowTier(tier);
}

std::int32_t TierPoolTicker::Period(std::int32_t refreshSeconds) const {
    if (refreshSeconds <= 0) {
        AppUtilities::Debugger::Warn("TierPoolTicker: refresh period {0} s is not above 0; asking every {1} s",
                                     static_cast<std::int64_t>(refreshSeconds),
                                     static_cast<std::int64_t>(DefaultRefreshSeconds));
        refreshSeconds = DefaultRefreshSeconds;
    }
    // Multiplied in 64 bits and then capped, so a large scale cannot wrap. Both factors are at
    // least 1, so the result is never 0, which would read as not started.
    const std::int64_t scaled = static_cast<std::int64_t>(refreshSeconds) * std::max<std::int64_t>(1, RefreshScale);
    return static_cast<std::int32_t>(std::min<std::int64_t>(scaled, std::numeric_limits<std::int32_t>::max()));
}

void TierPoolTicker::Start(std::int32_t refreshSeconds) {
    timeRefreshJackPot = Period(refreshSeconds);
    isJackPotRefreshNeed = true;
    SendAsk();
}

void TierPoolTicker::ShowTier(std::size_t tier) const {
    if (Show) Show(tier, Shown(tier));
}

void TierPoolTicker::SendAsk() const {
    if (Ask) Ask();
}

double TierPoolTicker::PoolTarget(std::size_t tier, std::int64_t value) const {
    const double multiple = JackPotBetMultipleList[tier];
    const double seed = SeedPart && tier < seeds_.size() ? static_cast<double>(SeedPart(seeds_[tier])) : 0.0;
    // In single precision a multiple of 1 and a value of 16,777,217 give 16,777,216. The seed part
    // is added afterwards in double precision and takes no multiple: multiple 2, value 1000 and
    // seed part 500 give 2500.
    if (SinglePrecisionPools) return static_cast<double>(static_cast<float>(multiple) * static_cast<float>(value)) + seed;
    return multiple * static_cast<double>(value) + seed;
}

std::string TierPoolTicker::Text(double value) { return "$" + NumberFormatter::Format(value, "N0"); }

std::int32_t TierPoolTicker::ConfiguredRefreshSeconds() {
    const auto config = ConfigSettingModel::Instance();
    // Period replaces the 0 with DefaultRefreshSeconds.
    return config && config->JackpotsConfig ? config->JackpotsConfig->RefreshTime : 0;
}

void TierPoolTicker::OnBetStep(std::int32_t betIndex, std::int64_t bet) {
    OnBet(betIndex, bet, ConfiguredRefreshSeconds());
}

std::vector<std::pair<std::string, Dispatcher::DispatchEventHandler>> TierPoolTicker::Handlers(
    const std::string& poolsEvent, const std::string& machine) {
    using Handler = Dispatcher::DispatchEventHandler;
    const Handler answer(this, "TierPoolTicker.Answer", [this, machine](std::shared_ptr<IEventData> data) {
        const auto pools = std::dynamic_pointer_cast<JackpotResultEventData>(data);
        if (!pools || !pools->JackpotList) {
            AppUtilities::Debugger::Warn("{0}: a pool answer without values is skipped", machine);
        } else {
            // A missing seed list is passed as empty, which drops the seeds of the reply before.
            OnReply(*pools->JackpotList, pools->JackpotIntialList ? std::span<const std::int64_t>(*pools->JackpotIntialList)
                                                                  : std::span<const std::int64_t>());
        }
        return std::shared_ptr<IEventData>();
    });
    const Handler broadcast(this, "TierPoolTicker.Broadcast", [this](std::shared_ptr<IEventData> data) {
        const auto won = std::dynamic_pointer_cast<JackpotBroadcastEventData>(data);
        // A payload of another type is not passed on, but the pools still refresh.
        if (won && Broadcast) Broadcast(*won);
        if (BroadcastHeld && BroadcastHeld()) return std::shared_ptr<IEventData>();
        OnBroadcast(ConfiguredRefreshSeconds());
        return std::shared_ptr<IEventData>();
    });
    return {{poolsEvent, answer}, {NetEvents::JackpotBroadcastMessage, broadcast}};
}

void TierPoolTicker::Listen(const std::string& poolsEvent, const std::string& machine, bool on) {
    Dispatcher::Listen(Handlers(poolsEvent, machine), on);
}

std::optional<TierPoolTicker::Info> TierPoolTicker::FirstOptionMultiples(const ProtoMessage::JoinRoomResp* room,
                                                                         const std::string& machine, bool inDouble) {
    if (!room || !room->bet_config || room->bet_config->bet_option.empty() || !room->bet_config->bet_option.front())
        return std::nullopt;
    const std::int64_t first = room->bet_config->bet_option.front()->bet;
    // This bet is the divisor below, so 0 is turned away along with negative values.
    if (first <= 0) {
        AppUtilities::Debugger::Warn("{0}: the first bet option's bet {1} gives the pools no multiple", machine, first);
        return std::nullopt;
    }
    Info pools;
    for (const auto& option : room->bet_config->bet_option) {
        if (!option) continue;
        // With a first bet of 100, an option of 250 gets 2.5.
        const double multiple = inDouble ? static_cast<double>(option->bet) / static_cast<double>(first)
                                         : static_cast<double>(static_cast<float>(option->bet) / static_cast<float>(first));
        pools.BetOptions.push_back({option->bet, multiple});
    }
    return pools;
}

std::optional<TierPoolTicker::Info> TierPoolTicker::RoomJackpotRecord(const ProtoMessage::JoinRoomResp* room) {
    // Only the first record counts. Its multipliers are taken as sent, and a record with no
    // options gives an Info whose lookups all return 1.
    if (room == nullptr || room->zoredi_jackpot_info.empty() || !room->zoredi_jackpot_info.front()) return std::nullopt;
    Info pools;
    for (const auto& option : room->zoredi_jackpot_info.front()->bet_options) {
        if (option) pools.BetOptions.push_back({option->bet, option->multiplier});
    }
    return pools;
}

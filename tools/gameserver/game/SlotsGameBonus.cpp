/*
 * Keeps each player's bonuses (daily wheel, hourly steps, video, bankrupt, gift codes, inbox and
 * social binding) as one JSON value stored beside the player. A claim reads that value through
 * State, checks it, changes its local copy and passes the copy with the coins to Keep or, for the
 * social binding, straight to Credit. The reply goes out only when storing succeeded, so a failed
 * claim changes nothing and can be tried again. Wheel results come from stored turn counters, not
 * from a random draw.
 */
#include "tools/gameserver/game/SlotsGameBonus.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameInbox.h"

namespace gameserver {

namespace {

// The stored form of the bonus state: a JSON object of the fields below, those without a value left out.
template <class T>
void Put(nlohmann::json& out, const char* key, const std::optional<T>& value) {
    // Optional fields land in this overload because it is the more specialised one; all other
    // types go to the one below.
    if (value) out[key] = *value;
}

template <class T>
void Put(nlohmann::json& out, const char* key, const T& value) {
    out[key] = value;
}

template <class T>
void Take(const nlohmann::json& in, const char* key, std::optional<T>& value) {
    const auto found = in.find(key);
    // A missing key clears the optional. A value of the wrong type makes get throw, which State
    // catches and treats as damage.
    value = found == in.end() ? std::nullopt : std::optional<T>(found->get<T>());
}

template <class T>
void Take(const nlohmann::json& in, const char* key, T& value) {
    const auto found = in.find(key);
    // A missing key leaves the field's default, so a state stored before a field was added still
    // loads.
    if (found != in.end()) value = found->get<T>();
}

}  // namespace

// The one list of stored fields, used both for reading and for writing, so the two cannot drift
// apart. `Fields` is deduced as const when writing. The keys are the stored form: renaming one
// makes existing players lose that value, and a field not listed here is never saved.
template <class Fields, class Visit>
void SlotsGameBonus::EachField(Fields& state, Visit visit) {
    visit("dailyCollectedDay", state.dailyCollectedDay);
    visit("dailySpunDay", state.dailySpunDay);
    visit("dailyIndex", state.dailyIndex);
    visit("dailyStreak", state.dailyStreak);
    visit("dailyTurns", state.dailyTurns);
    visit("hourlyTurns", state.hourlyTurns);
    visit("hourlyStep", state.hourlyStep);
    visit("hourlyReadyAt", state.hourlyReadyAt);
    visit("videoDay", state.videoDay);
    visit("videoLeft", state.videoLeft);
    visit("bankruptDay", state.bankruptDay);
    visit("bankruptLeft", state.bankruptLeft);
    visit("giftCodes", state.giftCodes);
    visit("inboxRemoved", state.inboxRemoved);
    visit("socialBound", state.socialBound);
}

// Gives the state as it stands today. Nothing is written here: a refilled daily count reaches the
// store only when a later claim is kept, and until then each call works it out again.
SlotsGameBonus::PlayerState SlotsGameBonus::State(ZoneContext& zone) const {
    const PlayerRecord player = zone.Player();
    PlayerState state;
    if (const auto stored = zone.Players().FindValue(player.Id, StateName)) {
        try {
            const auto in = nlohmann::json::parse(*stored);
            EachField(state, [&](const char* key, auto& field) { Take(in, key, field); });
            // These three index the wheels and steps, so a stored value outside the current tables
            // is pulled to the nearest valid one. This matters when a table gets shorter: with 8
            // slots, a stored 11 becomes 7.
            state.dailyIndex = std::clamp(state.dailyIndex, 0, static_cast<int>(DailyWheel.size()) - 1);
            state.dailyStreak = std::clamp(state.dailyStreak, 0, static_cast<int>(DailyMultipliers.size()) - 1);
            state.hourlyStep = std::clamp(state.hourlyStep, 0, HourlySteps - 1);
        } catch (const nlohmann::json::exception& e) {
            engine::Debug::LogError("gameserver: player " + player.Id + " has a damaged bonus state (" + e.what() +
                                    "); it is kept and its claims are refused");
            // Fields read before the exception are dropped, so no half-read state is used.
            state = PlayerState{};
            state.damaged = true;
        }
    }
    // A damaged state is made to look used up: today's daily bonus collected, the hourly one a
    // full cycle away, no video or bankrupt claims left. The early return keeps the refill below
    // from handing out fresh counts.
    if (state.damaged) {
        state.dailyCollectedDay = Today();
        state.hourlyReadyAt =
            NowMillis() + std::chrono::milliseconds(std::chrono::hours(HourlyBonusCycleHours)).count();
        state.videoDay = state.bankruptDay = Today();
        state.videoLeft = state.bankruptLeft = 0;
        return state;
    }
    const std::int64_t today = Today();
    // An empty day also differs from today, so a new player gets the full count by the same path
    // as a new day.
    if (state.videoDay != today) {
        state.videoDay = today;
        state.videoLeft = VideoBonusCount;
    }
    if (state.bankruptDay != today) {
        state.bankruptDay = today;
        state.bankruptLeft = BankruptBonusCount;
    }
    return state;
}

std::string SlotsGameBonus::Stored(const PlayerState& state) {
    nlohmann::json out = nlohmann::json::object();
    EachField(state, [&](const char* key, const auto& field) { Put(out, key, field); });
    return out.dump();
}

// The single way out for a changed state. It sends the failure reply itself, so a caller that gets
// false must just return without answering again. `cause` names the credit when it should differ
// from the command.
bool SlotsGameBonus::Keep(ZoneContext& zone, const std::string& command, const PlayerState& state, std::int64_t change,
                          const std::string& cause) {
    const FeatureReply::Kept kept{StateName, Stored(state)};
    bool stored = false;
    // Refusing here keeps the unreadable stored text from being overwritten, also for claims that
    // State does not close, such as gift codes and inbox messages.
    if (state.damaged) {
        engine::Debug::LogError("gameserver: " + command + " of player " + zone.Player().Id +
                                " refused: its bonus state is damaged");
    } else if (change != 0) {
        // The new state travels in the same call as the coins, so that the mark of a claim and its
        // payment are not two separate steps.
        stored = FeatureReply::Credit(zone, cause.empty() ? command : cause, change, kept);
    } else {
        // With no coins to move, such as a daily spin or a dismissed message, only the state is
        // stored.
        stored = zone.Players().UpdateWithValue(zone.Player(), kept.Name, kept.Text);
        if (!stored)
            engine::Debug::LogError("gameserver: " + command + " of player " + zone.Player().Id + " not stored");
    }
    if (!stored) zone.Send(command, FeatureReply::NotStored(command));
    return stored;
}

std::vector<std::shared_ptr<ProtoMessage::InboxMessage>> SlotsGameBonus::Inbox(ZoneContext& zone,
                                                                               const PlayerState& state) const {
    // The inbox is built anew on each call and then filtered; only the ids of removed messages are
    // stored. An id must therefore never be reused for a different message, or players who removed
    // the old one would not see the new one.
    auto inbox = SlotsGameInbox::FirstMessages(InboxGift);
    // A message whose offer was bought is gone with its purchase.
    std::vector<std::string> bought;
    for (const auto& order : zone.Players().Orders(zone.PlayerId())) bought.push_back(order.ProductId);
    inbox.erase(
        std::remove_if(inbox.begin(), inbox.end(),
                       [&](const auto& message) {
                           return state.inboxRemoved.count(message->id) > 0 ||
                                  (message->promote_id > 0 && SlotsGameInbox::SoldOut(message->promote_id, bought));
                       }),
        inbox.end());
    return inbox;
}

std::int64_t SlotsGameBonus::Today() const {
    // Whole days since the epoch, so the day changes at midnight UTC for every player. Any time on
    // 2 January 1970 gives 1.
    return std::chrono::floor<std::chrono::days>(now_()).time_since_epoch().count();
}

std::int64_t SlotsGameBonus::NowMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_().time_since_epoch()).count();
}

bool SlotsGameBonus::HourlyReady(const PlayerState& state) const {
    // A player who has never claimed has no ready time and may claim at once.
    return !state.hourlyReadyAt || NowMillis() >= *state.hourlyReadyAt;
}

void SlotsGameBonus::HourlyDone(PlayerState& state) const {
    // The step wraps to 0 after the last one. The wait is counted from this claim, not from when
    // the bonus became ready, so claiming late moves the next one back too.
    state.hourlyStep = (state.hourlyStep + 1) % HourlySteps;
    state.hourlyReadyAt =
        NowMillis() +
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::hours(HourlyBonusCycleHours)).count();
}

void SlotsGameBonus::DescribeZone(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply) {
    const auto state = State(zone);
    const std::int64_t today = Today();
    reply.daily_bonus.assign(DailyWheel.begin(), DailyWheel.end());
    reply.daily_bonus_multiplier.assign(DailyMultipliers.begin(), DailyMultipliers.end());
    reply.daily_bonus_available = state.dailyCollectedDay != today;
    reply.hourly_bonus_cycle = HourlyBonusCycleHours;
    // The time left is in milliseconds and never negative; 0 means the bonus can be claimed now.
    reply.hourly_bonus_left_time =
        state.hourlyReadyAt ? std::max<std::int64_t>(0, *state.hourlyReadyAt - NowMillis()) : 0;
    reply.hourly_bonus_count = state.hourlyStep;
    reply.hourly_bonus = static_cast<std::int32_t>(HourlyBonus);
    reply.hourly_bonus_list.assign(HourlyWheel.begin(), HourlyWheel.end());
    reply.vedio_bonus_left_count = state.videoLeft;
    reply.bankrupt_bonus_left_count = state.bankruptLeft;
    reply.bankrupt_bonus = static_cast<std::int32_t>(BankruptBonus);
    // Shows 0 once the bonus has been paid, and also for a damaged state, whose binding OnLogin
    // does not pay.
    reply.facebook_binding_bonus =
        state.socialBound || state.damaged ? 0 : static_cast<std::int32_t>(socialBindingBonus_);
}

void SlotsGameBonus::OnLogin(ZoneContext& zone) {
    // Runs on every login, so it leaves early when there is no social id or the bonus is set to
    // nothing. The socialBound mark is what limits the payment to once per player.
    if (zone.SocialId().empty() || socialBindingBonus_ <= 0) return;
    auto state = State(zone);
    if (state.socialBound || state.damaged) return;
    state.socialBound = true;
    // Not stored: logged by the store, nothing changed, the player told, and the next login with the social id
    // tries again.
    if (FeatureReply::Credit(zone, SocialBindingCause, socialBindingBonus_, {StateName, Stored(state)})) {
        engine::Debug::Log("gameserver: player " + zone.Player().Id + " bound a social-network account; " +
                           std::to_string(socialBindingBonus_) + " coins credited");
    } else {
        zone.Send(SocialBindingCause, FeatureReply::NotStored(SocialBindingCause));
    }
}

void SlotsGameBonus::DailySpin(ZoneContext& zone) {
    auto state = State(zone);
    const std::int64_t today = Today();
    if (state.dailyCollectedDay == today) {
        zone.Send("dailyBonus", FeatureReply::Error("already collected"));
        return;
    }
    // A day spun and not collected (the client gone between the wheel and its Collect, or the Collect not stored)
    // is offered again as it was spun: the same slot and day count, whose Collect then pays once.
    if (state.dailySpunDay != today) {
        // The streak goes on only if yesterday's bonus was collected, not merely spun. Spun and
        // collected on days 10 and 11, day 12 counts one further, up to the last multiplier; spun
        // but not collected on day 11, day 12 starts again at 0.
        const bool continued = state.dailyCollectedDay && *state.dailyCollectedDay == today - 1;
        state.dailyStreak =
            continued ? std::min(state.dailyStreak + 1, static_cast<int>(DailyMultipliers.size()) - 1) : 0;
        // The slot follows from the number of earlier daily spins: 2, 6, 10 and so on, wrapped to
        // the wheel's size. The counter is stored with the state, so the order survives a restart.
        state.dailyIndex = (state.dailyTurns++ * 4 + 2) % static_cast<int>(DailyWheel.size());
        state.dailySpunDay = today;
        // The spin is stored before the client sees it, so the slot shown is the one DailyCollect
        // pays.
        if (!Keep(zone, "dailyBonus", state)) return;
    }
    ProtoMessage::DailyBonusResp reply;
    reply.bonus_index = state.dailyIndex;
    reply.continue_days = state.dailyStreak;
    zone.Send("dailyBonus", FeatureReply::Message(reply));
}

void SlotsGameBonus::DailyCollect(ZoneContext& zone) {
    auto state = State(zone);
    const std::int64_t today = Today();
    // The spin must be from the same UTC day. One spun before midnight can no longer be collected
    // after it, and DailySpin then draws a new slot.
    if (state.dailyCollectedDay == today || state.dailySpunDay != today) {
        zone.Send("dailyBonusCollect",
                  FeatureReply::Error(state.dailyCollectedDay == today ? "already collected" : "no daily spin"));
        return;
    }
    state.dailyCollectedDay = today;
    const double amount = DailyWheel[static_cast<std::size_t>(state.dailyIndex)] *
                          DailyMultipliers[static_cast<std::size_t>(state.dailyStreak)];
    // The product is rounded to a whole coin; in the default rounding mode an exact half goes to
    // the even neighbour, so 2.5 pays 2 and 3.5 pays 4. If Keep fails, the collected mark is lost
    // with the local copy and the player can collect again.
    if (!Keep(zone, "dailyBonusCollect", state, static_cast<std::int64_t>(std::nearbyint(amount)))) return;
    zone.Send("dailyBonusCollect", FeatureReply::None());
}

void SlotsGameBonus::Hourly(ZoneContext& zone, bool wheel) {
    auto state = State(zone);
    const char* command = wheel ? "hourlyBonusSpin" : "hourlyBonus";
    // The last step of the cycle is the wheel and the earlier ones pay the fixed amount. The
    // command must match the step, so the wheel cannot be spun early and the plain claim cannot
    // stand in for it.
    const bool wheelStep = state.hourlyStep == HourlySteps - 1;
    if (!HourlyReady(state) || wheel != wheelStep) {
        zone.Send(command, FeatureReply::Error("not ready"));
        return;
    }
    // Moves the step on before Keep, so the stored state already holds the next step and its wait
    // when the coins are credited.
    HourlyDone(state);
    if (!wheel) {
        if (!Keep(zone, command, state, HourlyBonus)) return;
        ProtoMessage::Success reply;
        reply.message = "ok";
        zone.Send(command, FeatureReply::Message(reply));
        return;
    }
    // The sectors run 1, 3, 5 and so on with each hourly wheel spin, wrapped to the wheel's size.
    // Plain hourly claims do not advance this counter.
    const int sector = (state.hourlyTurns++ * 2 + 1) % static_cast<int>(HourlyWheel.size());
    if (!Keep(zone, command, state, HourlyWheel[static_cast<std::size_t>(sector)])) return;
    ProtoMessage::HourlyBonusSpinResp reply;
    reply.index = sector;
    zone.Send(command, FeatureReply::Message(reply));
}

void SlotsGameBonus::VideoClaim(ZoneContext& zone) {
    auto state = State(zone);
    // State has already refilled the count if the day changed, so no date check is needed here.
    if (state.videoLeft <= 0) {
        zone.Send("claimVideoBonus", FeatureReply::Error("no video bonus left"));
        return;
    }
    state.videoLeft -= 1;
    if (!Keep(zone, "claimVideoBonus", state, VideoBonus)) return;
    zone.Send("claimVideoBonus", FeatureReply::None());
}

void SlotsGameBonus::BankruptClaim(ZoneContext& zone) {
    const char* command = "claimBankruptBonus";
    auto state = State(zone);
    // Having exactly bankruptBelow_ chips is not bankrupt; the player must have fewer. This is
    // checked before the daily count, so a player with enough chips is told that reason first.
    if (zone.Player().Chips >= bankruptBelow_) {
        zone.Send(command, FeatureReply::Error("not bankrupt"));
        return;
    }
    if (state.bankruptLeft <= 0) {
        zone.Send(command, FeatureReply::Error("no bankrupt bonus left"));
        return;
    }
    state.bankruptLeft -= 1;
    if (!Keep(zone, command, state, BankruptBonus)) return;
    zone.Send(command, FeatureReply::None());
}

bool SlotsGameBonus::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (command == "dailyBonus") {
        DailySpin(zone);
    } else if (command == "dailyBonusCollect") {
        DailyCollect(zone);
    } else if (command == "hourlyBonus" || command == "hourlyBonusSpin") {
        Hourly(zone, command == "hourlyBonusSpin");
    } else if (command == "claimVideoBonus") {
        VideoClaim(zone);
    } else if (command == "claimBankruptBonus") {
        BankruptClaim(zone);
    } else if (command == "freeCoins") {
        GiftCode(zone, params);
    } else if (command == "inboxMessage") {
        ProtoMessage::InboxMessageResp reply;
        reply.messages = Inbox(zone, State(zone));
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "inboxMessageUpdate") {
        InboxUpdate(zone, params);
    } else {
        // False lets the caller offer the command to the next part; every branch above has already
        // answered the client.
        return false;
    }
    return true;
}

void SlotsGameBonus::GiftCode(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::FreeCoinsReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::FreeCoinsReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: freeCoins request does not decode: ") + e.what());
        zone.Send("freeCoins", FeatureReply::Error("invalid code"));
        return;
    }
    // Validity is judged by the game's clock, so moving that clock ahead affects gift codes too.
    const auto* code = SlotsGameGiftCodes::Valid(giftCodes_, request->code, now_());
    if (!code) {
        zone.Send("freeCoins", FeatureReply::Error("invalid code"));
        return;
    }
    auto state = State(zone);
    // The text remembered is the one in the code list, not what the player sent. The insert
    // doubles as the test: it reports false when the code was used before.
    if (!state.giftCodes.insert(code->Text).second) {
        zone.Send("freeCoins", FeatureReply::Error("already collected"));
        return;
    }
    if (!Keep(zone, "freeCoins", state, code->Coins)) return;
    zone.Send("freeCoins", FeatureReply::None());
}

void SlotsGameBonus::InboxUpdate(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::InboxMessageUpdateReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::InboxMessageUpdateReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: inboxMessageUpdate request does not decode: ") + e.what());
        zone.Send("inboxMessageUpdate", FeatureReply::Error("bad request"));
        return;
    }
    auto state = State(zone);
    // The message is looked up in the filtered inbox, so one already removed or sold out is
    // unknown here. That is what keeps a gift from being collected twice.
    const auto inbox = Inbox(zone, state);
    const auto found = std::find_if(inbox.begin(), inbox.end(), [&](const auto& m) { return m->id == request->id; });
    if (found == inbox.end()) {
        zone.Send("inboxMessageUpdate", FeatureReply::Error("unknown message"));
        return;
    }
    ProtoMessage::InboxMessageUpdateResp reply;
    reply.id = request->id;
    reply.type = request->type;
    // Update type 2 collects and type 3 only removes. Collecting needs a message of type 3 that
    // carries coins; these message types are a separate numbering from the update types.
    if (request->type == 2) {
        if ((*found)->type != 3 || (*found)->chips <= 0) {
            zone.Send("inboxMessageUpdate", FeatureReply::Error("nothing to collect"));
            return;
        }
        reply.chips = (*found)->chips;
    } else if (request->type != 3) {
        zone.Send("inboxMessageUpdate", FeatureReply::Error("unknown update"));
        return;
    }
    // Both kinds of update remove the message. The coins to credit are taken from the reply, so
    // the amount the client is told is the amount paid.
    state.inboxRemoved.insert(request->id);
    if (!Keep(zone, "inboxMessageUpdate", state, reply.chips)) return;
    zone.Send("inboxMessageUpdate", FeatureReply::Message(reply));
}

}  // namespace gameserver

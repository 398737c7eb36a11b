#pragma once
// The machines' feature answers by command, and the coin-update causes of their jackpots and features: what the
// reply router runs for a feature command of a machine, and for a coin update whose cause a machine names. The
// router owns both tables and knows no machine; each machine adds its own from its own files when its group
// declares itself at start (before the first reply arrives). An entry added again replaces the earlier one; a
// command nobody added is only logged by the router, a cause nobody added is a plain coin change. Main thread only.
//
// The makers below build the handlers of the shapes that recur: a pick answered with text, a decoded answer that
// becomes an event's payload, a jackpot prize, a coin change parked for the machine. A handler that meets no "b",
// or bytes that do not decode, changes nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "net/ReplyPayload.h"
#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessageFwd.h"

class ClientBase;
class Svr_ChipsUpdateEventData;
class Svr_SpinEventData;

class MachineFeatureReplies {
public:
    using Handler = std::function<void(const realtime::ParamObjectPtr&)>;
    using Update = std::shared_ptr<ProtoMessage::UpdateChipsResp>;
    // A coin update's cause: the stored coins already hold the update's final balance.
    using CoinCause = std::function<void(ClientBase&, const Update&)>;

    static void Add(std::string command, Handler handler);
    // The handler of a command; null for one no machine added.
    static const Handler* Find(std::string_view command);
    static void AddCoinCause(std::string cause, CoinCause handler);
    // The handler of a coin update's cause; null for one no machine added.
    static const CoinCause* FindCoinCause(std::string_view cause);

    // A new coin change record of the update.
    static std::shared_ptr<Svr_ChipsUpdateEventData> CoinChange(const Update& update, bool isToTar,
                                                                bool isAmountAddEffect);
    // A jackpot or feature prize: "Svr_JackpotBonusCollect" with a new coin change.
    static CoinCause Prize(bool isAmountAddEffect);
    // A series' end shows the stored spin's coin update again; an award paid after that update was stored (a pool,
    // a pick) leaves it with the balance before the award. The stored spin (the one the machine's seat was handed)
    // then takes a copy of its update carrying the award's final balance; the reply as received is left as it was.
    // Nothing without a stored spin update.
    static void CarryToStoredSpin(Svr_SpinEventData* stored, const ProtoMessage::UpdateChipsResp& award);
    // The pending jackpot pick a paid pick clears from the stored room reply and from the last spin result.
    enum class PendingPick { Deduzeze, Select };
    static void ClearPendingPick(PendingPick pick);
    // A paid pick: its pending result cleared, then a prize with the amount effect.
    static CoinCause PickPrize(PendingPick pick);
    // A cause whose coins the machine shows by itself: nothing beyond the stored balance.
    static CoinCause Nothing();
    // A coin change parked in the machine's record for the machine to show, replaced by a new record each time.
    static CoinCause Parked(std::shared_ptr<Svr_ChipsUpdateEventData>& parked, bool isAmountAddEffect);

    // A jackpot pick answer: event with a new JackpotSelectEventData holding the passed-on text and the item the
    // answer names.
    static Handler JackpotSelect(std::string event);
    // A feature choice answered with text: event with a new FeatureSelectEventData holding the passed-on text.
    static Handler FeatureSelect(std::string event);
    // A hat answer (HatFeatureResp, the border collect of RevaviveDer and Rurozeror): event with a new
    // FeatureGameEventData, AmountIntList1 the reply's entries and JackpotResult its jackpots.
    static Handler HatFeature(std::string event);

    // An answer of message type T: event with the payload build makes of the decoded reply.
    template <class T, class Build>
    static Handler Decoded(std::string event, Build build) {
        return [event = std::move(event), build](const realtime::ParamObjectPtr& params) {
            const auto reply = ReplyPayload::Message<T>(params);
            if (!reply) return;
            Dispatcher::Dispatch(event, build(reply));
        };
    }
    // An answer of message type T kept in a machine's record: stored in kept, then the open machine screen is told
    // (IMachineScreen::OnFeatureAnswer), then event, when given, is dispatched without a payload.
    template <class T>
    static Handler Kept(std::string command, std::shared_ptr<T>& kept, std::string event = {}) {
        return [command = std::move(command), &kept, event = std::move(event)](const realtime::ParamObjectPtr& params) {
            const auto reply = ReplyPayload::Message<T>(params);
            if (!reply) return;
            kept = reply;
            TellScreen(command);
            if (!event.empty()) Dispatcher::Dispatch(event);
        };
    }

    // A list field of a reply as an event payload's optional list.
    template <class T>
    static std::optional<std::vector<T>> ListOf(const std::vector<T>& values) {
        return values;
    }

private:
    static void TellScreen(const std::string& command);
};

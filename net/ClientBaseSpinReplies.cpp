// The spin and machine feature replies of the game-server client. Except for the spin, nothing here is kept in
// the shared server state: each answer becomes the payload of an event named for its machine, or a static field
// of the machine's pick tip or controller (MachineReplyState).
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/FeatureSelectEventData.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/payloads/MiniGameEventData.h"
#include "app/replies/Svr_RhinoIntrusionResultEventData.h"
#include "app/replies/Svr_Ridur88FeatureResultEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_ViradaFeatureConfigEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "app/services/IAttribution.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/IMachineScreen.h"
#include "net/MachineReplyState.h"
#include "net/NetEvents.h"
#include "net/ReplyPayload.h"
#include "protocol/ProtoMessages.h"

namespace {

using Params = ClientBase::ParamObjectPtr;
using Handler = std::function<void(const Params&)>;

template <class T>
std::optional<std::vector<T>> ListOf(const std::vector<T>& values) {
    return values;
}

// A jackpot pick answer: a new JackpotSelectEventData with the passed-on text.
Handler JackpotSelect(std::string event) {
    return [event = std::move(event)](const Params& params) {
        const auto answer = ReplyPayload::PickAnswer(params);
        if (!answer) return;
        auto data = std::make_shared<JackpotSelectEventData>();
        data->JackpotSelectResult_N = *answer;
        Dispatcher::Dispatch(event, data);
    };
}

// A feature choice answered with text: a new FeatureSelectEventData with the passed-on text.
Handler FeatureSelect(std::string event) {
    return [event = std::move(event)](const Params& params) {
        const auto answer = ReplyPayload::PickAnswer(params);
        if (!answer) return;
        auto data = std::make_shared<FeatureSelectEventData>();
        data->Result_N = *answer;
        Dispatcher::Dispatch(event, data);
    };
}

// A message answer whose event payload is built from the decoded reply.
template <class T, class Build>
Handler Decoded(std::string event, Build build) {
    return [event = std::move(event), build](const Params& params) {
        const auto reply = ReplyPayload::Message<T>(params);
        if (!reply) return;
        Dispatcher::Dispatch(event, build(reply));
    };
}

std::shared_ptr<FeatureGameEventData> HatFeature(const std::shared_ptr<ProtoMessage::HatFeatureResp>& reply) {
    auto data = std::make_shared<FeatureGameEventData>();
    data->AmountIntList1 = ListOf(reply->result);
    data->JackpotResult = ListOf(reply->jackpot_result);
    return data;
}

std::shared_ptr<Svr_RhinoIntrusionResultEventData> IntrusionResult(
    const std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp>& reply) {
    auto data = std::make_shared<Svr_RhinoIntrusionResultEventData>();
    data->Svr_RhinoIntrusionResultResp_N = reply;
    return data;
}

std::shared_ptr<CommonEventData> WithInt(std::int32_t value) {
    auto data = std::make_shared<CommonEventData>();
    data->Arg_Int = value;
    return data;
}

const std::unordered_map<std::string_view, Handler>& FeatureHandlers() {
    using namespace ProtoMessage;
    static const std::unordered_map<std::string_view, Handler> handlers = {
        {"deduzezeJackpotSelect", JackpotSelect("DidaverUridaJackpotSelect")},
        {"bowlJackpotSelect", JackpotSelect("L88zuzevaduJackpotSelect")},
        {"zidudJackpotSelect", JackpotSelect("ReDedUvJackpotSelect")},
        {"blessingJackpotSelect", JackpotSelect("ZuvidararurudozJackpotSelect")},
        {"queenJackpotSelect", JackpotSelect("DeraVozudJackpotSelect")},
        {"treeJackpotSelect", JackpotSelect("RurozevuzuraJackpotSelect")},
        {"eternityJackpotSelect", JackpotSelect("VurivuzOdarazedJackpotSelect")},
        {"phoenixJackpotSelect", JackpotSelect("VozudIzAriviJackpotSelect")},
        {"risingJackpotSelect", JackpotSelect("VureridUvavuJackpotSelect")},
        {"evilJackpotSelect", JackpotSelect("VozirudoveJackpotSelect")},

        {"dozivuvFeature", FeatureSelect("DazezuvivudFeatureSelect")},
        {"treeFeature", FeatureSelect("RurozevuzuraFeatureSelect")},
        {"starFeature",
         [](const Params& params) {
             const auto answer = ReplyPayload::PickAnswer(params);
             if (!answer) return;
             auto data = std::make_shared<CommonEventData>();
             data->Name = *answer;
             Dispatcher::Dispatch("RivaveRizeFeature", data);
         }},
        {"card",
         [](const Params& params) {
             const auto reply = ReplyPayload::Message<CardResp>(params);
             if (!reply) return;
             MachineReplyState::CardResp_N = reply;
             ServiceSlot<IMachineScreen>::Get().Zidorizovirizavi_OnSvrPick();
         }},
        {"dragonRandomFeature",
         [](const Params& params) {
             const auto reply = ReplyPayload::Message<DragonRandomFeatureResp>(params);
             if (!reply) return;
             MachineReplyState::DragonRandomFeatureResp_N = reply;
             ServiceSlot<IMachineScreen>::Get().Dedivev5_OnSvrPick();
         }},
        {"viradaFeature",
         [](const Params& params) {
             const auto reply = ReplyPayload::Message<ViradaFeatureResp>(params);
             if (!reply) return;
             auto& kept = MachineReplyState::Svr_ViradaFeatureEventData_N;
             if (!kept) kept = std::make_shared<Svr_ViradaFeatureEventData>();
             kept->ViradaFeatureResp_N = reply;
             Dispatcher::Dispatch("ViradaFeature");
         }},
        {"viradaFeatureConfig",
         Decoded<ViradaFeatureConfig>("ViradaFeatureConfig",
                                      [](const std::shared_ptr<ViradaFeatureConfig>& reply) {
                                          auto data = std::make_shared<Svr_ViradaFeatureConfigEventData>();
                                          data->ViradaFeatureConfig_N = reply;
                                          return data;
                                      })},
        {"evilFeature",
         [](const Params& params) {
             const auto reply = ReplyPayload::Message<CommonInteger>(params);
             if (!reply) return;
             auto& kept = MachineReplyState::Svr_FeatureResult_N;
             if (!kept) kept = std::make_shared<CommonEventData>();
             kept->Arg_Int = reply->value;
             Dispatcher::Dispatch("VozirudoveFeature");
         }},
        {"evilPick",
         [](const Params& params) {
             const auto reply = ReplyPayload::Message<EvilPickResp>(params);
             if (!reply) return;
             ServiceSlot<IMachineScreen>::Get().Vozirudove_EvilPick_Set(reply);
             Dispatcher::Dispatch("VozirudovePick");
         }},
        {"rhinoIntrusionResult", Decoded<RhinoIntrusionResultResp>("Svr_RhinoIntrusionResult", IntrusionResult)},
        {"sandsIntrusionResult", Decoded<RhinoIntrusionResultResp>("Svr_RhinoIntrusionResult", IntrusionResult)},
        {"forestFeature", Decoded<ForestFeatureResp>("DozozAderezFeature",
                                                     [](const std::shared_ptr<ForestFeatureResp>& reply) {
                                                         auto data = std::make_shared<FeatureGameEventData>();
                                                         data->Amount1 = reply->multiplier;
                                                         return data;
                                                     })},
        {"deduzezeFeature", Decoded<DeduzezeFeatureResp>("DidaverUridaFeature",
                                                         [](const std::shared_ptr<DeduzezeFeatureResp>& reply) {
                                                             auto data = std::make_shared<FeatureGameEventData>();
                                                             data->Amount1 = reply->free_spin_count;
                                                             data->Amount2 = reply->wild_count;
                                                             return data;
                                                         })},
        {"davevuFeature", Decoded<CommonInteger>("DavevuFeature",
                                                 [](const std::shared_ptr<CommonInteger>& reply) {
                                                     auto data = std::make_shared<FeatureGameEventData>();
                                                     data->Amount1 = reply->value;
                                                     return data;
                                                 })},
        {"zivudirFeature", Decoded<ZivudirFeatureResp>("DuzuRoza_GetFeature",
                                                       [](const std::shared_ptr<ZivudirFeatureResp>& reply) {
                                                           auto data = std::make_shared<FeatureGameEventData>();
                                                           data->Amount1 = reply->bet;
                                                           data->Amount2 = reply->leftSpin;
                                                           data->Amount3 = reply->feature_mode;
                                                           return data;
                                                       })},
        {"duzEzareFeature", Decoded<DuzEzareFeatureResp>("DuzezareGetFeature",
                                                         [](const std::shared_ptr<DuzEzareFeatureResp>& reply) {
                                                             auto data = std::make_shared<FeatureGameEventData>();
                                                             data->Amount1 = reply->index;
                                                             data->Amount2 = reply->big_win;
                                                             data->JackpotResult = ListOf(reply->jackpot_result);
                                                             return data;
                                                         })},
        {"hatFeature", Decoded<HatFeatureResp>("RevavivederGetFeature", HatFeature)},
        {"zoveDovoFeature", Decoded<HatFeatureResp>("RurozerorGetFeature", HatFeature)},
        {"markFeature", Decoded<CommonBoolean>("RidazizuFeature",
                                               [](const std::shared_ptr<CommonBoolean>& reply) {
                                                   auto data = std::make_shared<CommonEventData>();
                                                   data->Arg_Bool = reply->value;
                                                   return data;
                                               })},
        {"risingFeature", Decoded<CommonIntegerList>("VureridUvavuTurnBig",
                                                     [](const std::shared_ptr<CommonIntegerList>& reply) {
                                                         auto data = std::make_shared<CommonEventData>();
                                                         data->Args_Int = ListOf(reply->value);
                                                         return data;
                                                     })},
        {"chargeReSpin",
         Decoded<CommonInteger>("ReziVizuraRespinAddCount",
                                [](const std::shared_ptr<CommonInteger>& reply) { return WithInt(reply->value); })},
        {"dozoduzaMiniGame", Decoded<DozoduzaMiniGameResp>("DozoduzaMiniGame",
                                                           [](const std::shared_ptr<DozoduzaMiniGameResp>& reply) {
                                                               auto data = std::make_shared<MiniGameEventData>();
                                                               data->Boxes = ListOf(reply->boxes);
                                                               data->Selected = ListOf(reply->selected);
                                                               return data;
                                                           })},
        {"zorediMiniGame", Decoded<ZorediMiniGameResp>("ZorediMiniGameResult",
                                                       [](const std::shared_ptr<ZorediMiniGameResp>& reply) {
                                                           auto data = std::make_shared<Svr_ZorediMiniGameEventData>();
                                                           data->Svr_ZorediMiniGameResp_N = reply;
                                                           return data;
                                                       })},
        {"diceFeature", Decoded<DiceFeatureResp>(NetEvents::Ridur88Feature,
                                                 [](const std::shared_ptr<DiceFeatureResp>& reply) {
                                                     auto data = std::make_shared<Svr_Ridur88FeatureResultEventData>();
                                                     data->Svr_DiceFeatureResp_N = reply;
                                                     return data;
                                                 })},
        {"diceMiniGame", Decoded<DiceMiniGameResp>(NetEvents::Ridur88DiceMiniGame,
                                                   [](const std::shared_ptr<DiceMiniGameResp>& reply) {
                                                       auto data =
                                                           std::make_shared<Svr_Ridur88FeatureResultEventData>();
                                                       data->Svr_DiceMiniGameResp_N = reply;
                                                       return data;
                                                   })},
        {"starBoughtGame", Decoded<StarBoughtGameResp>("RivaveRizeBoughtGame",
                                                       [](const std::shared_ptr<StarBoughtGameResp>& reply) {
                                                           auto data =
                                                               std::make_shared<Svr_RivaveRizeBoughtGameEventData>();
                                                           data->Svr_StarBoughtGameResp_N = reply;
                                                           return data;
                                                       })},
        // "whalesFeature": the answer is only logged by the router.
        {"whalesFeature", [](const Params&) {}},
    };
    return handlers;
}

}  // namespace

void ClientBase::OnSpinReply(const std::string& cmd, const ParamObjectPtr& params) {
    if (cmd == "spin") {
        const auto reply = ReplyPayload::Message(params, SpinResp_Spare);
        if (!reply) return;
        if (!Svr_SpinEventData_N) Svr_SpinEventData_N = std::make_shared<Svr_SpinEventData>();
        SpinResp_Spare = std::exchange(Svr_SpinEventData_N->SpinResp_N, reply);
        Dispatcher::Dispatch(NetEvents::Svr_SpinResult, Svr_SpinEventData_N);
        ServiceSlot<IAttribution>::Get().Track_FirstSpinSuccess();
        return;
    }
    const auto& handlers = FeatureHandlers();
    const auto found = handlers.find(cmd);
    if (found != handlers.end()) found->second(params);
}

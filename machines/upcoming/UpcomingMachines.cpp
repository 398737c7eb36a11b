#include "machines/upcoming/UpcomingMachines.h"

#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/MiniGameEventData.h"
#include "app/replies/Svr_RhinoIntrusionResultEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "app/replies/Svr_ViradaFeatureConfigEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "net/MachineFeatureReplies.h"
#include "net/MachineReplyState.h"
#include "protocol/ProtoMessages.h"

namespace {

using namespace ProtoMessage;
using Replies = MachineFeatureReplies;
using Params = realtime::ParamObjectPtr;

std::shared_ptr<FeatureGameEventData> HatFeature(const std::shared_ptr<HatFeatureResp>& reply) {
    auto data = std::make_shared<FeatureGameEventData>();
    data->AmountIntList1 = Replies::ListOf(reply->result);
    data->JackpotResult = Replies::ListOf(reply->jackpot_result);
    return data;
}

std::shared_ptr<Svr_RhinoIntrusionResultEventData> IntrusionResult(
    const std::shared_ptr<RhinoIntrusionResultResp>& reply) {
    auto data = std::make_shared<Svr_RhinoIntrusionResultEventData>();
    data->Svr_RhinoIntrusionResultResp_N = reply;
    return data;
}

// A feature answer whose payload is a FeatureGameEventData with the amounts picked from the reply.
template <class T, class Fill>
Replies::Handler FeatureGame(std::string event, Fill fill) {
    return Replies::Decoded<T>(std::move(event), [fill](const std::shared_ptr<T>& reply) {
        auto data = std::make_shared<FeatureGameEventData>();
        fill(*reply, *data);
        return data;
    });
}

}  // namespace

void UpcomingMachines::Declare() {
    // DidaverUrida
    Replies::Add("deduzezeJackpotSelect", Replies::JackpotSelect("DidaverUridaJackpotSelect"));
    Replies::Add("deduzezeFeature", FeatureGame<DeduzezeFeatureResp>("DidaverUridaFeature", [](const auto& r, auto& d) {
                     d.Amount1 = r.free_spin_count;
                     d.Amount2 = r.wild_count;
                 }));
    // L88zuzevadu, ReDedUv, Zuvidararurudoz, DeraVozud, VurivuzOdarazed, VozudIzArivi
    Replies::Add("bowlJackpotSelect", Replies::JackpotSelect("L88zuzevaduJackpotSelect"));
    Replies::Add("zidudJackpotSelect", Replies::JackpotSelect("ReDedUvJackpotSelect"));
    Replies::Add("blessingJackpotSelect", Replies::JackpotSelect("ZuvidararurudozJackpotSelect"));
    Replies::Add("queenJackpotSelect", Replies::JackpotSelect("DeraVozudJackpotSelect"));
    Replies::Add("eternityJackpotSelect", Replies::JackpotSelect("VurivuzOdarazedJackpotSelect"));
    Replies::Add("phoenixJackpotSelect", Replies::JackpotSelect("VozudIzAriviJackpotSelect"));
    // Rurozevuzura
    Replies::Add("treeJackpotSelect", Replies::JackpotSelect("RurozevuzuraJackpotSelect"));
    Replies::Add("treeFeature", Replies::FeatureSelect("RurozevuzuraFeatureSelect"));
    // VureridUvavu
    Replies::Add("risingJackpotSelect", Replies::JackpotSelect("VureridUvavuJackpotSelect"));
    Replies::Add("risingFeature", Replies::Decoded<CommonIntegerList>(
                                      "VureridUvavuTurnBig", [](const std::shared_ptr<CommonIntegerList>& reply) {
                                          auto data = std::make_shared<CommonEventData>();
                                          data->Args_Int = Replies::ListOf(reply->value);
                                          return data;
                                      }));
    // Vozirudove
    Replies::Add("evilJackpotSelect", Replies::JackpotSelect("VozirudoveJackpotSelect"));
    Replies::Add("evilFeature", [](const Params& params) {
        const auto reply = ReplyPayload::Message<CommonInteger>(params);
        if (!reply) return;
        auto& kept = MachineReplyState::Svr_FeatureResult_N;
        if (!kept) kept = std::make_shared<CommonEventData>();
        kept->Arg_Int = reply->value;
        Dispatcher::Dispatch("VozirudoveFeature");
    });
    Replies::Add("evilPick", Replies::Kept<EvilPickResp>("evilPick", EvilPickResp_N, "VozirudovePick"));
    // Dazezuvivud
    Replies::Add("dozivuvFeature", Replies::FeatureSelect("DazezuvivudFeatureSelect"));
    // RivaveRize
    Replies::Add("starFeature", [](const Params& params) {
        const auto answer = ReplyPayload::PickAnswer(params);
        if (!answer) return;
        auto data = std::make_shared<CommonEventData>();
        data->Name = *answer;
        Dispatcher::Dispatch("RivaveRizeFeature", data);
    });
    Replies::Add("starBoughtGame", Replies::Decoded<StarBoughtGameResp>(
                                       "RivaveRizeBoughtGame", [](const std::shared_ptr<StarBoughtGameResp>& reply) {
                                           auto data = std::make_shared<Svr_RivaveRizeBoughtGameEventData>();
                                           data->Svr_StarBoughtGameResp_N = reply;
                                           return data;
                                       }));
    // Virada
    Replies::Add("viradaFeature", [](const Params& params) {
        const auto reply = ReplyPayload::Message<ViradaFeatureResp>(params);
        if (!reply) return;
        auto& kept = MachineReplyState::Svr_ViradaFeatureEventData_N;
        if (!kept) kept = std::make_shared<Svr_ViradaFeatureEventData>();
        kept->ViradaFeatureResp_N = reply;
        Dispatcher::Dispatch("ViradaFeature");
    });
    Replies::Add("viradaFeatureConfig",
                 Replies::Decoded<ViradaFeatureConfig>(
                     "ViradaFeatureConfig", [](const std::shared_ptr<ViradaFeatureConfig>& reply) {
                         auto data = std::make_shared<Svr_ViradaFeatureConfigEventData>();
                         data->ViradaFeatureConfig_N = reply;
                         return data;
                     }));
    // The rhino and the sands intrusions share their event.
    Replies::Add("rhinoIntrusionResult",
                 Replies::Decoded<RhinoIntrusionResultResp>("Svr_RhinoIntrusionResult", IntrusionResult));
    Replies::Add("sandsIntrusionResult",
                 Replies::Decoded<RhinoIntrusionResultResp>("Svr_RhinoIntrusionResult", IntrusionResult));
    // DozozAderez
    Replies::Add("forestFeature", FeatureGame<ForestFeatureResp>(
                                      "DozozAderezFeature", [](const auto& r, auto& d) { d.Amount1 = r.multiplier; }));
    // Davevu
    Replies::Add("davevuFeature",
                 FeatureGame<CommonInteger>("DavevuFeature", [](const auto& r, auto& d) { d.Amount1 = r.value; }));
    // DuzuRoza
    Replies::Add("zivudirFeature", FeatureGame<ZivudirFeatureResp>("DuzuRoza_GetFeature", [](const auto& r, auto& d) {
                     d.Amount1 = r.bet;
                     d.Amount2 = r.leftSpin;
                     d.Amount3 = r.feature_mode;
                 }));
    // Duzezare
    Replies::Add("duzEzareFeature", FeatureGame<DuzEzareFeatureResp>("DuzezareGetFeature", [](const auto& r, auto& d) {
                     d.Amount1 = r.index;
                     d.Amount2 = r.big_win;
                     d.JackpotResult = Replies::ListOf(r.jackpot_result);
                 }));
    // Revaviveder and Rurozeror share the hat answer.
    Replies::Add("hatFeature", Replies::Decoded<HatFeatureResp>("RevavivederGetFeature", HatFeature));
    Replies::Add("zoveDovoFeature", Replies::Decoded<HatFeatureResp>("RurozerorGetFeature", HatFeature));
    // Ridazizu
    Replies::Add("markFeature",
                 Replies::Decoded<CommonBoolean>("RidazizuFeature", [](const std::shared_ptr<CommonBoolean>& reply) {
                     auto data = std::make_shared<CommonEventData>();
                     data->Arg_Bool = reply->value;
                     return data;
                 }));
    // ReziVizura
    Replies::Add("chargeReSpin", Replies::Decoded<CommonInteger>("ReziVizuraRespinAddCount",
                                                                 [](const std::shared_ptr<CommonInteger>& reply) {
                                                                     auto data = std::make_shared<CommonEventData>();
                                                                     data->Arg_Int = reply->value;
                                                                     return data;
                                                                 }));
    // Dozoduza
    Replies::Add("dozoduzaMiniGame", Replies::Decoded<DozoduzaMiniGameResp>(
                                         "DozoduzaMiniGame", [](const std::shared_ptr<DozoduzaMiniGameResp>& reply) {
                                             auto data = std::make_shared<MiniGameEventData>();
                                             data->Boxes = Replies::ListOf(reply->boxes);
                                             data->Selected = Replies::ListOf(reply->selected);
                                             return data;
                                         }));
    // Zoredi
    Replies::Add("zorediMiniGame", Replies::Decoded<ZorediMiniGameResp>(
                                       "ZorediMiniGameResult", [](const std::shared_ptr<ZorediMiniGameResp>& reply) {
                                           auto data = std::make_shared<Svr_ZorediMiniGameEventData>();
                                           data->Svr_ZorediMiniGameResp_N = reply;
                                           return data;
                                       }));
    // The whales feature's answer is only logged by the router.
    Replies::Add("whalesFeature", [](const Params&) {});
}

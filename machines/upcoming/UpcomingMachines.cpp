#include "machines/upcoming/UpcomingMachines.h"

#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameBonusEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "protocol/ProtoMessages.h"

namespace {

using namespace ProtoMessage;
using Replies = MachineFeatureReplies;
using Params = realtime::ParamObjectPtr;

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

void UpcomingMachines::ResetAll() {
    EvilPickResp_N.reset();
    Svr_FeatureResult_N.reset();
    DuzezareFeature.reset();
}

void UpcomingMachines::Declare() {
    DeclareReplies();
    DeclareCoinCauses();
}

void UpcomingMachines::DeclareReplies() {
    // ReDedUv, DeraVozud, VozudIzArivi
    Replies::Add("zidudJackpotSelect", Replies::JackpotSelect("ReDedUvJackpotSelect"));
    Replies::Add("queenJackpotSelect", Replies::JackpotSelect("DeraVozudJackpotSelect"));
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
        auto& kept = Svr_FeatureResult_N;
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
}

void UpcomingMachines::DeclareCoinCauses() {
    using Pick = Replies::PendingPick;
    // The jackpot prizes.
    Replies::AddCoinCause("duzEzareJackpot", Replies::Prize(false));
    Replies::AddCoinCause("risingJackpot", Replies::Prize(true));
    // The paid jackpot picks.
    for (const char* cause :
         {"zidudJackpotSelect", "queenJackpotSelect", "treeJackpotSelect", "phoenixJackpotSelect", "evilJackpotSelect"})
        Replies::AddCoinCause(cause, Replies::PickPrize(Pick::Deduzeze));
    Replies::AddCoinCause("risingJackpotSelect", Replies::PickPrize(Pick::Select));
    // The machines that show these coins by themselves.
    for (const char* cause : {"zorediJackpot", "dadivaruvaJackpot", "zeduzaJackpot", "dozivuvJackpot"})
        Replies::AddCoinCause(cause, Replies::Nothing());
    // Duzezare parks its feature's coin change.
    Replies::AddCoinCause("duzEzareFeature", Replies::Parked(DuzezareFeature, false));
    // RivaveRize's bought game pays as its bonus.
    Replies::AddCoinCause("starBoughtGame", [](ClientBase&, const Replies::Update& update) {
        auto bonus = std::make_shared<Svr_RivaveRizeBoughtGameBonusEventData>();
        bonus->Svr_ChipsUpdateEventData_N = Replies::CoinChange(update, false, true);
        Dispatcher::Dispatch("RivaveRizeBoughtGameBonus", bonus);
    });
}

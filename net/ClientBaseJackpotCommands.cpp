// The machine jackpot pool commands of the game-server client: one request per machine for its pools' current
// values, to the machine's room, without notice and without log line. The older machines send an empty message
// of the answer's type ("b" with zero bytes), the newer ones no payload.
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

namespace {

constexpr ClientBase::CommandSpec Pool(std::string_view command) {
    return {command, ClientBase::CommandTarget::Room, false, ClientBase::CommandLog::None};
}

}  // namespace

// ---- older machines: an empty message

void ClientBase::Vizozozuv_Jackpot() {
    ProtoMessage::ToothJackpot request;
    SendCommand(Pool("toothJackpot"), &request);
}

void ClientBase::Didaverurida_Jackpot() {
    ProtoMessage::DeduzezeJackpot request;
    SendCommand(Pool("deduzezeJackpot"), &request);
}

void ClientBase::Revevo_Jackpot() {
    ProtoMessage::RevevoJackpot request;
    SendCommand(Pool("revevoJackpot"), &request);
}

void ClientBase::Zoredi_Jackpot() {
    ProtoMessage::ZorediJackpot request;
    SendCommand(Pool("zorediJackpot"), &request);
}

void ClientBase::Magic_Jackpot() {
    ProtoMessage::ZorediJackpot request;
    SendCommand(Pool("zorediJackpot"), &request);
}

void ClientBase::Reridovi_Jackpot() {
    ProtoMessage::ReriDoviJackpot request;
    SendCommand(Pool("reriDoviJackpot"), &request);
}

void ClientBase::RozivoZazaz_Jackpot() {
    ProtoMessage::RozivoZazazJackpot request;
    SendCommand(Pool("rozivoZazazJackpot"), &request);
}

void ClientBase::Dadivaruva_Jackpot() {
    ProtoMessage::DadivaruvaJackpot request;
    SendCommand(Pool("dadivaruvaJackpot"), &request);
}

void ClientBase::Varazirori_Jackpot() {
    ProtoMessage::BullJackpot request;
    SendCommand(Pool("bullJackpot"), &request);
}

void ClientBase::Virada_Jackpot() {
    ProtoMessage::ViradaJackpot request;
    SendCommand(Pool("viradaJackpot"), &request);
}

void ClientBase::Diamond_Jackpot() {
    ProtoMessage::DiamondJackpot request;
    SendCommand(Pool("diamondJackpot"), &request);
}

void ClientBase::Duzezare_Jackpot() {
    ProtoMessage::DuzEzareJackpot request;
    SendCommand(Pool("duzEzareJackpot"), &request);
}

void ClientBase::Revaviveder_Jackpot() {
    ProtoMessage::HatJackpot request;
    SendCommand(Pool("hatJackpot"), &request);
}

void ClientBase::L88zuzevadu_Jackpot() {
    ProtoMessage::BowlJackpot request;
    SendCommand(Pool("bowlJackpot"), &request);
}

void ClientBase::ReDedUv_Jackpot() {
    ProtoMessage::ZidudJackpot request;
    SendCommand(Pool("zidudJackpot"), &request);
}

void ClientBase::Zeduza_Jackpot() {
    ProtoMessage::ZeduzaJackpot request;
    SendCommand(Pool("zeduzaJackpot"), &request);
}

void ClientBase::Dazezuvivud_Jackpot() {
    ProtoMessage::DozivuvJackpot request;
    SendCommand(Pool("dozivuvJackpot"), &request);
}

void ClientBase::Zuvidararurudoz_Jackpot() {
    ProtoMessage::BlessingJackpot request;
    SendCommand(Pool("blessingJackpot"), &request);
}

void ClientBase::DeraVozud_Jackpot() {
    ProtoMessage::QueenJackpot request;
    SendCommand(Pool("queenJackpot"), &request);
}

void ClientBase::ZuvurIdadodiv_Jackpot() {
    ProtoMessage::TigerJackpot request;
    SendCommand(Pool("tigerJackpot"), &request);
}

void ClientBase::Rurozevuzura_Jackpot() {
    ProtoMessage::TreeJackpot request;
    SendCommand(Pool("treeJackpot"), &request);
}

void ClientBase::VurivuzOdarazed_Jackpot() {
    ProtoMessage::EternityJackpot request;
    SendCommand(Pool("eternityJackpot"), &request);
}

void ClientBase::Vivuve_Jackpot() {
    ProtoMessage::MachineJackpot request;
    SendCommand(Pool("vivuveJackpot"), &request);
}

void ClientBase::Davizivu_Jackpot() {
    ProtoMessage::MachineJackpot request;
    SendCommand(Pool("egyptJackpot"), &request);
}

void ClientBase::ZavoriZadozazo_Jackpot() {
    ProtoMessage::MachineJackpot request;
    SendCommand(Pool("raiderJackpot"), &request);
}

void ClientBase::RivaveRize_Jackpot() {
    ProtoMessage::MachineJackpot request;
    SendCommand(Pool("starJackpot"), &request);
}

void ClientBase::VozudIzArivi_Jackpot() {
    ProtoMessage::BlessingJackpot request;
    SendCommand(Pool("phoenixJackpot"), &request);
}

// ---- newer machines: no payload

void ClientBase::VureridUvavu_Jackpot() { SendCommand(Pool("risingJackpot")); }

void ClientBase::ReziVizura_Jackpot() { SendCommand(Pool("chargeJackpot")); }

void ClientBase::RudareduZarero_Jackpot() { SendCommand(Pool("eggJackpot")); }

void ClientBase::Vozirudove_Jackpot() { SendCommand(Pool("evilJackpot")); }

void ClientBase::Davevu_Jackpot() { SendCommand(Pool("davevuJackpot")); }

void ClientBase::Vevarivodaviz_Jackpot() { SendCommand(Pool("underGoldJackpot")); }

void ClientBase::Rurozeror_Jackpot() { SendCommand(Pool("zoveDovoJackpot")); }

void ClientBase::VuzadOrede_Jackpot() { SendCommand(Pool("vuzadOredeJackpot")); }

void ClientBase::DareVazezOvu_Jackpot() { SendCommand(Pool("northKingJackpot")); }

void ClientBase::Ravivezo_Jackpot() { SendCommand(Pool("lightningJackpot")); }

void ClientBase::ZirudarAvidozaru_Jackpot() { SendCommand(Pool("wheelDragonJackpot")); }

void ClientBase::DuzuRoza_Jackpot() { SendCommand(Pool("zivudirJackpot")); }

// The machine jackpot pool commands of the game-server client: one request per machine for its pools' current
// values, to the machine's room, without notice and without log line, as the machine's pool record says (an
// empty message of the answer's type, "b" with zero bytes, or no payload). Each named sender asks for its
// machine's record; a machine without one asks by its record (AskPools).
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Rules_3Varazirori.h"
#include "slotdef/Rules_88zuzevadu.h"
#include "slotdef/Rules_Dadivaruva.h"
#include "slotdef/Rules_DareVazezOvu.h"
#include "slotdef/Rules_Davevu.h"
#include "slotdef/Rules_Davizivu.h"
#include "slotdef/Rules_Dazezuvivud.h"
#include "slotdef/Rules_DeraVozud.h"
#include "slotdef/Rules_Diamond.h"
#include "slotdef/Rules_Didaverurida.h"
#include "slotdef/Rules_DozarOzodaru.h"
#include "slotdef/Rules_Duzezare.h"
#include "slotdef/Rules_DuzuRoza.h"
#include "slotdef/Rules_Ravivezo.h"
#include "slotdef/Rules_ReDedUv.h"
#include "slotdef/Rules_Reridovi.h"
#include "slotdef/Rules_RevaviveDer.h"
#include "slotdef/Rules_Revevo.h"
#include "slotdef/Rules_ReziVizura.h"
#include "slotdef/Rules_RivaveRize.h"
#include "slotdef/Rules_Rozivozazaz.h"
#include "slotdef/Rules_RudareduZarero.h"
#include "slotdef/Rules_Rurozeror.h"
#include "slotdef/Rules_Rurozevuzura.h"
#include "slotdef/Rules_VaraVaviv.h"
#include "slotdef/Rules_Vevarivodaviz.h"
#include "slotdef/Rules_Virada.h"
#include "slotdef/Rules_Vivuve.h"
#include "slotdef/Rules_Vizozozuv.h"
#include "slotdef/Rules_Vozirudove.h"
#include "slotdef/Rules_VozudIzArivi.h"
#include "slotdef/Rules_VureridUvavu.h"
#include "slotdef/Rules_VurivuzOdarazed.h"
#include "slotdef/Rules_ZavoriZadozazo.h"
#include "slotdef/Rules_Zeduza.h"
#include "slotdef/Rules_ZirudarAvidozaru.h"
#include "slotdef/Rules_Zoredi.h"
#include "slotdef/Rules_Zuvidararurudoz.h"
#include "slotdef/Rules_ZuvurIdadodiv.h"

void ClientBase::AskPools(const slotdef::PoolRecord& pools) {
    const CommandSpec spec{pools.Command, CommandTarget::Room, false, CommandLog::None};
    if (pools.Body == slotdef::PoolRecord::Request::Nothing) {
        SendCommand(spec);
        return;
    }
    // Every message with no field set is zero bytes, whatever its type.
    const ProtoMessage::MachineJackpot empty;
    SendCommand(spec, &empty);
}

void ClientBase::Vizozozuv_Jackpot() { AskPools(slotdef::Rules_Vizozozuv::JackpotPools); }

void ClientBase::Didaverurida_Jackpot() { AskPools(slotdef::Rules_Didaverurida::JackpotPools); }

void ClientBase::Revevo_Jackpot() { AskPools(slotdef::Rules_Revevo::JackpotPools); }

void ClientBase::Zoredi_Jackpot() { AskPools(slotdef::Rules_Zoredi::JackpotPools); }

void ClientBase::Magic_Jackpot() { AskPools(slotdef::Rules_DozarOzodaru::JackpotPools); }

void ClientBase::Reridovi_Jackpot() { AskPools(slotdef::Rules_Reridovi::JackpotPools); }

void ClientBase::RozivoZazaz_Jackpot() { AskPools(slotdef::Rules_Rozivozazaz::JackpotPools); }

void ClientBase::Dadivaruva_Jackpot() { AskPools(slotdef::Rules_Dadivaruva::JackpotPools); }

void ClientBase::Varazirori_Jackpot() { AskPools(slotdef::Rules_3Varazirori::JackpotPools); }

void ClientBase::Virada_Jackpot() { AskPools(slotdef::Rules_Virada::JackpotPools); }

void ClientBase::Diamond_Jackpot() { AskPools(slotdef::Rules_Diamond::JackpotPools); }

void ClientBase::Duzezare_Jackpot() { AskPools(slotdef::Rules_Duzezare::JackpotPools); }

void ClientBase::Revaviveder_Jackpot() { AskPools(slotdef::Rules_RevaviveDer::JackpotPools); }

void ClientBase::L88zuzevadu_Jackpot() { AskPools(slotdef::Rules_88zuzevadu::JackpotPools); }

void ClientBase::ReDedUv_Jackpot() { AskPools(slotdef::Rules_ReDedUv::JackpotPools); }

void ClientBase::Zeduza_Jackpot() { AskPools(slotdef::Rules_Zeduza::JackpotPools); }

void ClientBase::Dazezuvivud_Jackpot() { AskPools(slotdef::Rules_Dazezuvivud::JackpotPools); }

void ClientBase::Zuvidararurudoz_Jackpot() { AskPools(slotdef::Rules_Zuvidararurudoz::JackpotPools); }

void ClientBase::DeraVozud_Jackpot() { AskPools(slotdef::Rules_DeraVozud::JackpotPools); }

void ClientBase::ZuvurIdadodiv_Jackpot() { AskPools(slotdef::Rules_ZuvurIdadodiv::JackpotPools); }

void ClientBase::Rurozevuzura_Jackpot() { AskPools(slotdef::Rules_Rurozevuzura::JackpotPools); }

void ClientBase::VurivuzOdarazed_Jackpot() { AskPools(slotdef::Rules_VurivuzOdarazed::JackpotPools); }

void ClientBase::Vivuve_Jackpot() { AskPools(slotdef::Rules_Vivuve::JackpotPools); }

void ClientBase::Davizivu_Jackpot() { AskPools(slotdef::Rules_Davizivu::JackpotPools); }

void ClientBase::ZavoriZadozazo_Jackpot() { AskPools(slotdef::Rules_ZavoriZadozazo::JackpotPools); }

void ClientBase::RivaveRize_Jackpot() { AskPools(slotdef::Rules_RivaveRize::JackpotPools); }

void ClientBase::VozudIzArivi_Jackpot() { AskPools(slotdef::Rules_VozudIzArivi::JackpotPools); }

void ClientBase::VureridUvavu_Jackpot() { AskPools(slotdef::Rules_VureridUvavu::JackpotPools); }

void ClientBase::ReziVizura_Jackpot() { AskPools(slotdef::Rules_ReziVizura::JackpotPools); }

void ClientBase::RudareduZarero_Jackpot() { AskPools(slotdef::Rules_RudareduZarero::JackpotPools); }

void ClientBase::Vozirudove_Jackpot() { AskPools(slotdef::Rules_Vozirudove::JackpotPools); }

void ClientBase::Davevu_Jackpot() { AskPools(slotdef::Rules_Davevu::JackpotPools); }

void ClientBase::Vevarivodaviz_Jackpot() { AskPools(slotdef::Rules_Vevarivodaviz::JackpotPools); }

void ClientBase::Rurozeror_Jackpot() { AskPools(slotdef::Rules_Rurozeror::JackpotPools); }

void ClientBase::VuzadOrede_Jackpot() { AskPools(slotdef::Rules_VaraVaviv::JackpotPools); }

void ClientBase::DareVazezOvu_Jackpot() { AskPools(slotdef::Rules_DareVazezOvu::JackpotPools); }

void ClientBase::Ravivezo_Jackpot() { AskPools(slotdef::Rules_Ravivezo::JackpotPools); }

void ClientBase::ZirudarAvidozaru_Jackpot() { AskPools(slotdef::Rules_ZirudarAvidozaru::JackpotPools); }

void ClientBase::DuzuRoza_Jackpot() { AskPools(slotdef::Rules_DuzuRoza::JackpotPools); }

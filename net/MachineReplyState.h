#pragma once
// Machine answers and coin changes that the reply router parks for the machine components that read them later
// (the component's own static field is a reference to the one here):
// - TipFreeSpinStartStart_Virada::Svr_ViradaFeatureEventData_N, kept: the answer "viradaFeature" and the coin
//   change of "viradaJackpot";
// - TipFreeSpinStartStart_Vozirudove::Svr_FeatureResult_N, kept: Arg_Int takes the answer of "evilFeature";
// - SlotMachineController_Duzezare::DuzezareFeature, SlotMachineController_RevaviveDer::RevaviveDerChipsUpdate
//   and SlotMachineController_Rurozeror::RurozErorChipsUpdate: the coin changes of "duzEzareFeature",
//   "hatFeature" and "zoveDovoFeature", each replaced by a new record.

#include <memory>

#include "protocol/ProtoMessageFwd.h"

class CommonEventData;
class Svr_ChipsUpdateEventData;
class Svr_ViradaFeatureEventData;

class MachineReplyState {
public:
    static inline std::shared_ptr<Svr_ViradaFeatureEventData> Svr_ViradaFeatureEventData_N;
    static inline std::shared_ptr<CommonEventData> Svr_FeatureResult_N;
    static inline std::shared_ptr<Svr_ChipsUpdateEventData> DuzezareFeature;
    static inline std::shared_ptr<Svr_ChipsUpdateEventData> RevaviveDerChipsUpdate;
    static inline std::shared_ptr<Svr_ChipsUpdateEventData> RurozErorChipsUpdate;

    static void ResetAll();
};

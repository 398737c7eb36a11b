// 5dedivev's registry entry: the machine with its dialog's feature answer, the transcript's chosen award
// and where the still picture of a broadcast win draws its background and frame; the dialog's fields.

#include "machines/classic/SlotMachineController_5dedivev.h"

#include "machines/classic/TipFreeSpinStartStart_5Dedivev.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slotdef/classic/Rules_5dedivev.h"

LUMORA_MACHINE_ENTRY(5dedivev) {
    MachineRegistry::Add<SlotMachineController_5dedivev>(
        slotdef::Rules_5dedivev::Code, SlotMachineController_5dedivev::ClassName,
        {.Replies = TipFreeSpinStartStart_5Dedivev::FeatureReplies(),
         .CoinCauses = {},
         .Capture = {},
         .Transcript = {.AwardChosen = true},
         .Replay = {.Frame = {.BackgroundSize = engine::Vector2(908.0f, 516.0f),
                              .FrameSize = engine::Vector2(1140.0f, 554.0f)}}});
    engine::TemplateFields::Declare<TipFreeSpinStartStart_5Dedivev>(TipFreeSpinStartStart_5Dedivev::ClassName);
}

/*
 * Fills two registries at start: MachineRegistry gets a code and a class for each classic machine,
 * and TemplateFields gets the dialog and effect types under the names given here. Declare is a
 * flat list with no branches. The optional third argument of an entry carries the machine's
 * feature replies, coin causes and round-check capture, built by static functions of its dialog or
 * controller.
 */
#include "machines/classic/ClassicMachines.h"

#include "machines/classic/PandaFreeSpinEffect.h"
#include "machines/classic/SlotMachineController_50virar.h"
#include "machines/classic/SlotMachineController_5dedivev.h"
#include "machines/classic/SlotMachineController_Cats.h"
#include "machines/classic/SlotMachineController_Christmas.h"
#include "machines/classic/SlotMachineController_Dozoziz.h"
#include "machines/classic/SlotMachineController_Panda.h"
#include "machines/classic/SlotMachineController_Raviveror.h"
#include "machines/classic/SlotMachineController_Rezovoza.h"
#include "machines/classic/SlotMachineController_Vereza.h"
#include "machines/classic/SlotMachineController_Zidorizovirizavi.h"
#include "machines/classic/SlotMachineController_ZuravadaDadide.h"
#include "machines/classic/SlotMachineController_ridur88.h"
#include "machines/classic/SlotMachineController_zirid888.h"
#include "machines/classic/TipFreeSpinStartStart_5Dedivev.h"
#include "machines/classic/TipFreeSpinStartStart_Zidorizovirizavi.h"
#include "machines/classic/TipFreeSpinStartStart_ridur88.h"
#include "machines/classic/TipZidorizovirizavi_Zidorizovirizavi.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

namespace {

// The class machine templates name for the base controller (GamePlayScene declares it).
constexpr const char* BuiltInClass = "SlotMachineController";

}  // namespace

void ClassicMachines::Declare() {
    // One entry per machine: its code, its class, and what its own files give its entry. The built-in machine 1
    // plays the base controller, which the slot engine declares.
    MachineRegistry::AddBaseController(1, BuiltInClass);
    // The template argument ties the code to the C++ class, and ClassName is the name passed along
    // with it. An entry without a third argument supplies no replies, coin causes or capture. The
    // codes in this list run up to 15, and 5 is not among them.
    MachineRegistry::Add<SlotMachineController_50virar>(2, SlotMachineController_50virar::ClassName);
    MachineRegistry::Add<SlotMachineController_Raviveror>(3, SlotMachineController_Raviveror::ClassName);
    // The extras are designated initialisers, which C++ requires in declaration order: Replies,
    // CoinCauses, Capture. Empty braces mean that the machine adds nothing of that sort.
    MachineRegistry::Add<SlotMachineController_5dedivev>(
        4, SlotMachineController_5dedivev::ClassName,
        {.Replies = TipFreeSpinStartStart_5Dedivev::FeatureReplies(), .CoinCauses = {}, .Capture = {}});
    MachineRegistry::Add<SlotMachineController_Vereza>(6, SlotMachineController_Vereza::ClassName);
    MachineRegistry::Add<SlotMachineController_Dozoziz>(7, SlotMachineController_Dozoziz::ClassName);
    MachineRegistry::Add<SlotMachineController_Rezovoza>(8, SlotMachineController_Rezovoza::ClassName);
    MachineRegistry::Add<SlotMachineController_Christmas>(9, SlotMachineController_Christmas::ClassName);
    // Only a capture is given here, supplied by the controller's own RoundCheck.
    MachineRegistry::Add<SlotMachineController_ZuravadaDadide>(
        10, SlotMachineController_ZuravadaDadide::ClassName,
        {.Replies = {}, .CoinCauses = {}, .Capture = SlotMachineController_ZuravadaDadide::RoundCheck()});
    // The one entry in this list with coin causes; both these and the replies come from the start
    // dialog, not from the controller.
    MachineRegistry::Add<SlotMachineController_ridur88>(11, SlotMachineController_ridur88::ClassName,
                                                        {.Replies = TipFreeSpinStartStart_ridur88::FeatureReplies(),
                                                         .CoinCauses = TipFreeSpinStartStart_ridur88::CoinCauses(),
                                                         .Capture = {}});
    MachineRegistry::Add<SlotMachineController_zirid888>(12, SlotMachineController_zirid888::ClassName);
    // Draws on two classes: the dialog gives the replies and the controller gives the round-check
    // capture.
    MachineRegistry::Add<SlotMachineController_Zidorizovirizavi>(
        13, SlotMachineController_Zidorizovirizavi::ClassName,
        {.Replies = TipFreeSpinStartStart_Zidorizovirizavi::FeatureReplies(),
         .CoinCauses = {},
         .Capture = SlotMachineController_Zidorizovirizavi::RoundCheck()});
    MachineRegistry::Add<SlotMachineController_Panda>(14, SlotMachineController_Panda::ClassName);
    MachineRegistry::Add<SlotMachineController_Cats>(15, SlotMachineController_Cats::ClassName);
    // The machines' own dialogs.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_5Dedivev>(TipFreeSpinStartStart_5Dedivev::ClassName);
    // This dialog also declares a field: the string names it and the member pointer says which
    // member it stands for, so the string has to match the name the templates use.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_ridur88>(
        TipFreeSpinStartStart_ridur88::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_ridur88>& f) {
            f.Field("RewardLadder", &TipFreeSpinStartStart_ridur88::RewardLadder);
        });
    // Registered under ObjectName, as is the dialog after it, where the two dialogs above use
    // ClassName.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zidorizovirizavi>(
        TipFreeSpinStartStart_Zidorizovirizavi::ObjectName);
    engine::TemplateFields::Declare<TipZidorizovirizavi_Zidorizovirizavi>(
        TipZidorizovirizavi_Zidorizovirizavi::ObjectName);
    // The name is a literal, as the class has no ClassName constant; renaming the class would not
    // change it.
    engine::TemplateFields::Declare<PandaFreeSpinEffect>("PandaFreeSpinEffect");
}

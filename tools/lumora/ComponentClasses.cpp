/*
 * Runs each layer's declaration step in turn, beginning with the engine's own classes and ending
 * with the machine tables. It keeps no state of its own and has no return value for a caller to
 * check.
 */
#include "tools/lumora/ComponentClasses.h"

#include "machines/groups/MachineGroups.h"
#include "machines/upcoming/UpcomingMachines.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/templates/EngineClasses.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/SlotEngineTemplates.h"
#include "ui/effects/registry/EffectComponents.h"

void DeclareComponentClasses() {
    engine::EngineClasses::DeclareOnce();
    skeleton::DeclareTemplateClasses();
    particles::DeclareTemplateClasses();
    audio::DeclareTemplateClasses();
    SlotEngineTemplates::Declare();
    EffectComponents::Register();
    MachineGroups::Declare();
    UpcomingMachines::Declare();
}

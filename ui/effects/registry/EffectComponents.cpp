/*
 * Ties the name strings used in descriptions to the component classes of the effects, one
 * registration per class. It is a flat list without conditions, and the lines do not depend on one
 * another. The keys carry no namespace, so they have to be unique across all the namespaces drawn
 * on here.
 */
#include "ui/effects/registry/EffectComponents.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "ui/effects/animators/BreathScale.h"
#include "ui/effects/animators/LightEffectBe.h"
#include "ui/effects/animators/Spinners.h"
#include "ui/effects/cycle/DriverEffects.h"
#include "ui/effects/cycle/PulseEffects.h"
#include "ui/effects/cycle/ShapeEffects.h"
#include "ui/effects/material/MaterialEffects.h"
#include "ui/effects/mesh/GradientColorPro.h"
#include "ui/effects/mesh/MeshShapeModifier.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumSprite.h"
#include "ui/effects/numbers/NumSpriteStep.h"
#include "ui/effects/numbers/NumStep.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/effects/numbers/NumberStepBigWin.h"
#include "ui/effects/numbers/NumberStepWin.h"
#include "ui/effects/popup/TipEffect.h"
#include "ui/effects/popup/TipEffect_TweenQueue.h"
#include "ui/effects/popup/TipEffect_TweenQueue_V1.h"
#include "ui/effects/popup/TipEffect_TweenQueue_V2.h"
#include "ui/effects/sequence/TipEffect_ECG.h"
#include "ui/effects/sequence/TipEffect_MeshShape.h"

namespace EffectComponents {

void Register() {
    using engine::ComponentRegistry;
    using namespace Utils::Effect;
    // The compiler checks the class but not the string, so a misspelt key builds without
    // complaint. When a class is renamed, its key has to stay as it is for existing descriptions
    // to go on finding it.
    ComponentRegistry::Register<IconNumberAuto>("IconNumberAuto");
    ComponentRegistry::Register<NumSprite>("NumSprite");
    ComponentRegistry::Register<NumberStep>("NumberStep");
    ComponentRegistry::Register<NumberStepWin>("NumberStepWin");
    ComponentRegistry::Register<NumberStepBigWin>("NumberStepBigWin");
    ComponentRegistry::Register<NumStep>("NumStep");
    // NumSprStep and NumSpriteStep are two separate classes with nearly equal keys; take care not
    // to merge or swap them.
    ComponentRegistry::Register<NumSprStep>("NumSprStep");
    ComponentRegistry::Register<NumSpriteStep>("NumSpriteStep");
    ComponentRegistry::Register<BreathScale>("BreathScale");
    ComponentRegistry::Register<LightEffectBe>("LightEffectBe");
    // Rotation, Rotate and ForeverRotation are likewise three distinct classes, each reachable by
    // its own key.
    ComponentRegistry::Register<Rotation>("Rotation");
    ComponentRegistry::Register<Rotate>("Rotate");
    ComponentRegistry::Register<ForeverRotation>("ForeverRotation");
    // The base effect is registered as well, so a description can name it directly. Registering a
    // base does not cover its subclasses, which is why every tween queue version has its own line.
    ComponentRegistry::Register<TipEffect>("TipEffect");
    ComponentRegistry::Register<TipEffect_TweenQueue>("TipEffect_TweenQueue");
    ComponentRegistry::Register<TipEffect_TweenQueue_V1>("TipEffect_TweenQueue_V1");
    ComponentRegistry::Register<TipEffect_TweenQueue_V2>("TipEffect_TweenQueue_V2");
    ComponentRegistry::Register<TipEffect_ECG>("TipEffect_ECG");
    ComponentRegistry::Register<TipEffect_ECG_V1>("TipEffect_ECG_V1");
    ComponentRegistry::Register<TipEffect_MeshShape>("TipEffect_MeshShape");
    ComponentRegistry::Register<MeshParallelogram>("MeshParallelogram");
    ComponentRegistry::Register<MeshTrapezoid>("MeshTrapezoid");
    // Comes from Utils::Effects, with an s, which the using directive for Utils::Effect does not
    // cover; hence the full qualification. The key is still the bare class name.
    ComponentRegistry::Register<Utils::Effects::GradientColorPro>("GradientColorPro");
    ComponentRegistry::Register<TipEffect_Breath>("TipEffect_Breath");
    ComponentRegistry::Register<TipEffect_Breath_V1>("TipEffect_Breath_V1");
    ComponentRegistry::Register<TipEffect_Float>("TipEffect_Float");
    ComponentRegistry::Register<TipEffect_Float_V1>("TipEffect_Float_V1");
    ComponentRegistry::Register<TipEffect_Rock>("TipEffect_Rock");
    ComponentRegistry::Register<TipEffect_RoundShape>("TipEffect_RoundShape");
    ComponentRegistry::Register<TipEffect_StarShape>("TipEffect_StarShape");
    ComponentRegistry::Register<TipEffect_StarShapes>("TipEffect_StarShapes");
    ComponentRegistry::Register<TipEffect_Meteor>("TipEffect_Meteor");
    ComponentRegistry::Register<TipEffect_PS>("TipEffect_PS");
    ComponentRegistry::Register<TipEffect_HVScale>("TipEffect_HVScale");
    ComponentRegistry::Register<TipEffect_SkelLoop>("TipEffect_SkelLoop");
    ComponentRegistry::Register<TipEffect_Shiny>("TipEffect_Shiny");
    ComponentRegistry::Register<TipEffect_Shiny_V1>("TipEffect_Shiny_V1");
    ComponentRegistry::Register<TipEffect_Transition>("TipEffect_Transition");
    // These two are written with their effects namespace, and their keys drop it like the others.
    ComponentRegistry::Register<effects::ShineEffect>("ShineEffect");
    ComponentRegistry::Register<effects::DissolveEffect>("DissolveEffect");
}

}  // namespace EffectComponents

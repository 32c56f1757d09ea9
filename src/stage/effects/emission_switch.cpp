#include "stage/effects/emission_switch.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/particles.h"

namespace Orvel {

REGISTER_COMPONENT(EmissionSwitch);

void EmissionSwitch::Apply() const
{
    for (const Handle<ParticleEmitter>& emitter : particles) {
        if (emitter)
            emitter->SetEmissionEnabled(IsEnabled());
    }
}

} // namespace Orvel

/*
 * Passes the component's own enabled state to its emitters on waking, enabling and disabling, and
 * skips empty handles.
 */
#include "stage/effects/emission_switch.h"

#include "engine/render/particle_emission.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

REGISTER_COMPONENT(EmissionSwitch);

void EmissionSwitch::Apply() const
{
    for (const Handle<ParticleEmission>& emitter : particles) {
        if (emitter)
            emitter->SetEmissionEnabled(IsEnabled());
    }
}

} // namespace Orvel

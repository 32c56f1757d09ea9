/*
 * Advances a phase by real elapsed time on each update and writes it to the renderer's material.
 */
#include "stage/graphics/cyalume_controller.h"

#include "engine/render/mesh/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"

namespace Orvel {

void CyalumeController::OnUpdate()
{
    if (!particleSystemRenderer)
        return;
    // A paused game still lets the sticks wave.
    const float realDelta = Time::Scale() > 0 ? Time::Delta() / Time::Scale() : Time::UnscaledDelta();
    // With a speed of 1, a phase of 6.27 plus 0.02 seconds wraps to 0.01.
    time = std::fmod(time + realDelta * waveSpeed, WaveTimeMax);
    if (const Ref<Material> material = particleSystemRenderer->GetMaterial())
        material->SetFloat(WaveTimeId, time);
}

REGISTER_COMPONENT(CyalumeController);

} // namespace Orvel

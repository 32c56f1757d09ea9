/*
 * Toggles one switch and checks that it stops and restarts both a 3D particle system and an
 * emitter on a canvas.
 */
#include "engine/render/mesh/particle_system.h"
#include "engine/ui/graphics/particles.h"
#include "stage/effects/emission_switch.h"
#include "tests/support/canvas_test.h"

namespace Orvel {
namespace {

class EmissionSwitching : public CanvasTest {};

TEST_F(EmissionSwitching, StopsAndRestartsParticlesOnCanvasesAndIn3D)
{
    const Handle<ParticleSystem> sticks = Spawn<ParticleSystem>();
    const Handle<ParticleEmitter> sparkles = Add<ParticleEmitter>({0, 0, 100, 100});
    const Handle<EmissionSwitch> emission = Spawn<EmissionSwitch>();
    // Both kinds go into one list of their common base type, and the list must be filled before
    // the switch is toggled.
    SetField(emission, "particles", std::vector<Handle<ParticleEmission>>{sticks, sparkles});

    emission->SetEnabled(false);
    // No frame passes in between, so the switch acts within the enabling call itself.
    EXPECT_FALSE(sticks->IsEmissionEnabled());
    EXPECT_FALSE(sparkles->IsEmissionEnabled());
    emission->SetEnabled(true);
    EXPECT_TRUE(sticks->IsEmissionEnabled());
    EXPECT_TRUE(sparkles->IsEmissionEnabled());
}

} // namespace
} // namespace Orvel

/*
 * Checks that SampleParticleAlive leaves its object active while the particle effect runs and
 * deactivates it after the effect stops.
 */
#include "devtools/samples/samples.h"
#include "engine/render/mesh/particle_system.h"
#include "engine/scene/engine_object.h"
#include "tests/support/canvas_test.h"

namespace Orvel::Sandbox {
namespace {

using SamplesTest = CanvasTest;

TEST_F(SamplesTest, AParticleEffectThatNeverDiesKeepsItsObject)
{
    const auto object = EngineObject::Create("sample");
    // Kept inactive until the particle field is set, so the component does not wake without it.
    object->SetActive(false);
    const auto particle = object->AddComponent<ParticleSystem>();
    SetField(object->AddComponent<SampleParticleAlive>(), "particle", particle);
    object->SetActive(true);
    Step(600);
    EXPECT_TRUE(object->IsActiveSelf());
    particle->Stop();
    EXPECT_TRUE(StepUntil([&] { return !object->IsActiveSelf(); }));
}

} // namespace
} // namespace Orvel::Sandbox

#include "engine/animation/head_look.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

namespace Orvel {
namespace {

// One hook keeps the order: hair hangs from an aimed head, and the volumes meet where the springs left them.
const FrameHook constraints(FramePhase::Constraints, [] {
    const float delta = Time::Delta();
    HeadLookSolver::SolveAll(delta);
    SpringBoneChain::SimulateAll(delta);
    TriggerVolume::UpdateContacts();
});

} // namespace
} // namespace Orvel

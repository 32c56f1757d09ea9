#include "engine/animation/head_look.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>

namespace Orvel {
namespace {

std::vector<HeadLookSolver*>& LiveSolvers()
{
    static std::vector<HeadLookSolver*> solvers;
    return solvers;
}

const ShutdownHook forgetSolvers([] { LiveSolvers().clear(); });

float DegreesBetween(Vector3 a, Vector3 b)
{
    const float lengths = glm::length(a) * glm::length(b);
    return lengths > 0 ? std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * DegreesPerRadian : 0.0f;
}

} // namespace

REGISTER_COMPONENT(HeadLookSolver);

void HeadLookSolver::SetWeight(float value)
{
    weight = std::max(value, 0.0f);
}

void HeadLookSolver::SetHead(Handle<Transform> bone)
{
    head = std::move(bone);
    if (head)
        Calibrate();
}

void HeadLookSolver::OnWake()
{
    LiveSolvers().push_back(this);
}

void HeadLookSolver::OnDestroy()
{
    std::erase(LiveSolvers(), this);
}

void HeadLookSolver::Calibrate()
{
    calibrated = head;
    hasWritten = false;
    restLocalRotation = head->LocalRotation();
    // The model faces its root's -Z; seen from the head at rest, that is its forward.
    headForward = head->Rotation().Inverse() * (GetTransform()->Rotation() * Vector3(0, 0, -1));
}

void HeadLookSolver::Solve(float deltaSeconds)
{
    if (!head)
        return;
    if (calibrated != head)
        Calibrate();

    const float wanted = IsActiveAndEnabled() ? Clamp01(weight) : 0.0f;
    const float rate = blendSeconds > 0 ? deltaSeconds / blendSeconds : 1.0f;
    shownWeight = shownWeight < wanted ? std::min(wanted, shownWeight + rate) : std::max(wanted, shownWeight - rate);

    Transform& bone = *head;
    const Quaternion local = bone.LocalRotation();
    // A head that still shows what was written here was not animated since: start again from where it was.
    animatedLocal = hasWritten && local == lastWritten ? animatedLocal : local;
    if (shownWeight <= 0) {
        if (hasWritten)
            bone.SetLocalRotation(animatedLocal);
        hasWritten = false;
        return;
    }

    bone.SetLocalRotation(overrideAnimation ? restLocalRotation : animatedLocal);
    const Vector3 forward = bone.Rotation() * headForward;
    const Vector3 toTarget = target - bone.Position();
    if (glm::length(toTarget) > 1e-5f) {
        const float angle = DegreesBetween(forward, toTarget);
        Quaternion turn = Quaternion::FromTo(forward, toTarget);
        if (angle > maxAngle)
            turn = Quaternion::Slerp({}, turn, maxAngle / angle);
        if (overrideAnimation) {
            // Easing in and out of an override passes between the animated head and the aimed one.
            bone.SetRotation(turn * bone.Rotation());
            bone.SetLocalRotation(Quaternion::Slerp(animatedLocal, bone.LocalRotation(), shownWeight));
        } else {
            bone.SetRotation(Quaternion::Slerp({}, turn, shownWeight) * bone.Rotation());
        }
    }
    lastWritten = bone.LocalRotation();
    hasWritten = true;
}

void HeadLookSolver::SolveAll(float deltaSeconds)
{
    std::vector<HeadLookSolver*>& solvers = LiveSolvers();
    for (size_t index = 0; index < solvers.size(); ++index) {
        HeadLookSolver& solver = *solvers[index];
        if (!solver.IsActiveInHierarchy())
            continue;
        // A solver that was switched off still eases its head back. One that has not yet seen its head takes its rest
        // pose as early as it can, even while off.
        if (solver.IsEnabled() || solver.shownWeight > 0)
            RunGuarded("Aiming a head", [&] { solver.Solve(deltaSeconds); });
        else if (solver.head && solver.calibrated != solver.head)
            solver.Calibrate();
    }
}

} // namespace Orvel

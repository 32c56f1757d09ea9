/*
 * Connects spring chains to colliders found by name, and holds the chains rigid for a time by
 * overriding their settings. Binding comes first: the references add their colliders to the
 * chains, then the controller captures the settings of each chain it found. The switch overrides
 * those settings if asked to, and starts a delayed routine that writes the captured ones back. The
 * captured list is shared by the switch and the routine.
 */
#include "stage/units/body/spring_bone_controller.h"

#include "base/log.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/animation/spring_bone.h"
#include "engine/scene/component_registry.h"

#include <algorithm>

namespace Orvel {

REGISTER_COMPONENT(SpringBoneColliderReference);
REGISTER_COMPONENT(SpringBoneController);

void SpringBoneColliderReference::OnWake()
{
    if (!springBoneRoot)
        springBoneRoot = GetComponent<SpringBoneChain>();
    // Called for its log entry alone; a failed check does not stop the component.
    Validate();
}

void SpringBoneColliderReference::Setup(Handle<SpringBoneChain> root, std::vector<std::string> colliderNames)
{
    springBoneRoot = root;
    springBoneColliderNames = std::move(colliderNames);
}

std::string SpringBoneColliderReference::Validate() const
{
    std::string error;
    if (!springBoneRoot)
        error = fmt::format("{0}:{1}の{2}がnullになってます。", "SpringBoneColliderReference", ObjectName(),
                            "SpringBoneRoot");
    else if (springBoneRoot->GetObject() != GetObject())
        error = fmt::format("{0}:{1}の{2}に自分自身が登録されていません。", "SpringBoneColliderReference", ObjectName(),
                            "SpringBoneRoot");
    if (!error.empty())
        LogError("{}", error);
    return error;
}

std::vector<Handle<SpringBoneCollider>>
SpringBoneColliderReference::Resolve(const std::vector<Handle<SpringBoneCollider>>& allColliders) const
{
    std::vector<Handle<SpringBoneCollider>> found;
    // A name listed twice, or borne by two objects, gives several entries; a name that matches
    // nothing is passed over without a message.
    for (const std::string& name : springBoneColliderNames) {
        for (const Handle<SpringBoneCollider>& collider : allColliders) {
            if (collider && collider->ObjectName() == name)
                found.push_back(collider);
        }
    }
    return found;
}

void SpringBoneColliderReference::BindTo(const std::vector<Handle<SpringBoneCollider>>& allColliders) const
{
    if (!springBoneRoot)
        return;
    auto& colliders = springBoneRoot->colliders;
    for (const Handle<SpringBoneCollider>& collider : Resolve(allColliders)) {
        // Skipping colliders already held lets the same model be bound again without growing the
        // list.
        if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
}

const Curve& SpringBoneController::SpringBoneParameter::SuppressCurve()
{
    static const Curve curve = Curve::Parse("0: 1, 1: 1");
    return curve;
}

// Reads the chain at once, so the handle must be valid and the chain must carry its own settings
// here: `ResetSettings` later writes back these very values.
SpringBoneController::SpringBoneParameter::SpringBoneParameter(Handle<SpringBoneChain> springBone)
    : SpringBone(springBone),
      Inert(springBone->inertia),
      Elasticity(springBone->elasticity),
      Damping(springBone->damping),
      InertDistrib(springBone->inertiaDistrib),
      ElasticityDistrib(springBone->elasticityDistrib),
      DampingDistrib(springBone->dampingDistrib)
{
}

void SpringBoneController::SpringBoneParameter::IgnoreRootPositionAmount() const
{
    if (!SpringBone)
        return;
    // With the distributions constant at 1, the full values apply alike along the whole chain.
    // `UpdateParameters` comes last, once the new values are in place.
    SpringBone->damping = MaxValue;
    SpringBone->elasticity = MaxValue;
    SpringBone->inertia = MaxValue;
    SpringBone->dampingDistrib = SuppressCurve();
    SpringBone->elasticityDistrib = SuppressCurve();
    SpringBone->inertiaDistrib = SuppressCurve();
    SpringBone->UpdateParameters();
}

void SpringBoneController::SpringBoneParameter::ResetSettings() const
{
    if (!SpringBone)
        return;
    SpringBone->damping = Damping;
    SpringBone->elasticity = Elasticity;
    SpringBone->inertia = Inert;
    SpringBone->dampingDistrib = DampingDistrib;
    SpringBone->elasticityDistrib = ElasticityDistrib;
    SpringBone->inertiaDistrib = InertDistrib;
    SpringBone->UpdateParameters();
}

void SpringBoneController::BindSpringBoneColliders(bool enabled)
{
    // Inactive references and chains are left out, but inactive colliders can still be bound. With
    // no reference, nothing is captured and the earlier parameters stay.
    const auto references = GetComponentsInChildren<SpringBoneColliderReference>(Inactive::Skip);
    if (references.empty())
        return;
    const std::vector<Handle<SpringBoneCollider>> allColliders = GetSpringBoneColliders();
    for (const Handle<SpringBoneColliderReference>& reference : references)
        reference->BindTo(allColliders);
    SetSpringBonesWithState(GetComponentsInChildren<SpringBoneChain>(Inactive::Skip), enabled);
}

std::vector<Handle<SpringBoneCollider>> SpringBoneController::GetSpringBoneColliders() const
{
    return GetComponentsInChildren<SpringBoneCollider>(Inactive::Include);
}

void SpringBoneController::SetSpringBonesWithState(const std::vector<Handle<SpringBoneChain>>& springBones,
                                                   bool enabled)
{
    // With an empty list the call below ends in its warning, and a restore still pending finds
    // nothing to write.
    springBoneParameters.clear();
    for (const Handle<SpringBoneChain>& springBone : springBones)
        springBoneParameters.emplace_back(springBone);
    SetEnableSpringBoneUpdate(enabled, DelayResetSeconds);
}

void SpringBoneController::SetEnableSpringBoneUpdate(bool enabled, float delaySeconds)
{
    if (springBoneParameters.empty())
        return LogWarning("No SpringBone. {}", ObjectName());
    // An earlier wait must not release a newer hold: held at 0 s and again at 0.6 s, each with a
    // delay of 1 s, the chains are let go at 1.6 s, not at 1 s.
    StopSpringBoneCoroutine();
    if (!enabled) {
        for (const SpringBoneParameter& parameter : springBoneParameters)
            parameter.IgnoreRootPositionAmount();
    }
    springBoneCoroutine = CoroutineRunner::Run(DelayResetSettings(delaySeconds));
}

// Goes over the parameters as they are after the wait, not as they were when it began.
Routine SpringBoneController::DelayResetSettings(float delaySeconds)
{
    co_await WaitSeconds(delaySeconds);
    for (const SpringBoneParameter& parameter : springBoneParameters)
        parameter.ResetSettings();
}

void SpringBoneController::StopSpringBoneCoroutine()
{
    springBoneCoroutine.Stop();
    springBoneCoroutine = {};
}

void SpringBoneController::OnDisable()
{
    // The wait ends with the component; a later switch starts a new one.
    StopSpringBoneCoroutine();
}

} // namespace Orvel

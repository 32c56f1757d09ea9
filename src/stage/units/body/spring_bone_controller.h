#pragma once

#include "engine/scene/component.h"
#include "engine/timeline/curve.h"

#include <string>
#include <vector>

namespace Orvel {

class SpringBoneChain;
class SpringBoneCollider;

/// Binds a spring chain to colliders of the model by their object names, across the part models.
class SpringBoneColliderReference final : public Component {
public:
    Handle<SpringBoneChain> SpringBoneRoot() const { return springBoneRoot; }
    void SetSpringBoneRoot(Handle<SpringBoneChain> root) { springBoneRoot = root; }

    /// The empty string when the reference is sound, else the error, which is also logged.
    std::string Validate() const;
    /// Appends to the chain's colliders those named here that it does not hold yet.
    void BindTo(const std::vector<Handle<SpringBoneCollider>>& allColliders) const;
    /// For each name in order, the colliders of that object name, in list order.
    std::vector<Handle<SpringBoneCollider>> Resolve(const std::vector<Handle<SpringBoneCollider>>& allColliders) const;

    void Setup(Handle<SpringBoneChain> root, std::vector<std::string> colliderNames);

    void OnWake() override;

private:
    OptionalHandle<SpringBoneChain> springBoneRoot;
    std::vector<std::string> springBoneColliderNames;
    FIELDS(springBoneRoot, springBoneColliderNames)
};

/// The spring bones of the parts on an avatar, and a switch that holds them rigid for a while, so that a model that is
/// placed or jumps does not set its hair swinging.
class SpringBoneController final : public Component {
public:
    static constexpr float DelayResetSeconds = 1.0f;

    /// One chain's own settings, kept while they are overridden.
    class SpringBoneParameter {
    public:
        static constexpr float MaxValue = 1.0f;
        /// A constant 1 from time 0 to 1.
        static const Curve& SuppressCurve();

        explicit SpringBoneParameter(Handle<SpringBoneChain> springBone);

        /// Rigid: the chain shows the animated pose and ignores the root's movement.
        void IgnoreRootPositionAmount() const;
        void ResetSettings() const;

        Handle<SpringBoneChain> SpringBone;
        float Inert;
        float Elasticity;
        float Damping;
        Curve InertDistrib;
        Curve ElasticityDistrib;
        Curve DampingDistrib;
    };

    /// Binds the colliders of the parts and captures their chains, held rigid for a second unless `enabled`.
    void BindSpringBoneColliders(bool enabled);
    void SetSpringBonesWithState(const std::vector<Handle<SpringBoneChain>>& springBones, bool enabled);
    /// Off holds the bones rigid now and lets them go after the delay; on only lets them go after the delay.
    void SetEnableSpringBoneUpdate(bool enabled, float delaySeconds);
    std::vector<Handle<SpringBoneCollider>> GetSpringBoneColliders() const;
    void StopSpringBoneCoroutine();

    const std::vector<SpringBoneParameter>& SpringBoneParameters() const { return springBoneParameters; }
    bool IsRestorePending() const { return springBoneCoroutine.IsRunning(); }

    void OnDisable() override;

private:
    Routine DelayResetSettings(float delaySeconds);

    std::vector<SpringBoneParameter> springBoneParameters;
    RoutineHandle springBoneCoroutine;
};

} // namespace Orvel

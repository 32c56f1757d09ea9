#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <vector>

namespace Orvel {

class Avatar;
class PrefabSpawner;

/// The idol model objects, made once from the template avatar and reused for the whole run. It hands out free avatars
/// and takes them back; only the parts on an avatar are ever destroyed.
class AvatarPool final : public Component {
public:
    /// The pool's size, which `CreateAvatars` raises.
    static inline int32_t MaxPoolSize = 11;
    static constexpr std::string_view AvatarObjectName = "Avatar";
    /// Far below any stage.
    static constexpr Vector3 DefaultPosition{0, -5000, 0};

    void CreateAvatars(int32_t poolSize);

    /// A free avatar, activated; none when every one is in use.
    Handle<Avatar> Rent();
    /// Those in use, in pool order.
    std::vector<Handle<Avatar>> RentAll() const;
    Handle<Avatar> GetAvatar(int avatarId) const;

    /// Clears and parks it.
    void Return(Handle<Avatar> avatar);
    void Return(int avatarId);
    void ReturnAvatar(int avatarId) { Return(avatarId); }
    /// Every avatar, free ones too.
    void Clear();

    /// Of every avatar in pool order, 0 for the free ones.
    std::vector<int32_t> GetActiveAvatarPositions() const;
    void ReregistrationAvatarsContext() const;
    /// Lines up the avatars in use, half a unit apart at the height of the pool's parent.
    void InitializeAvatarPositions() const;

    const std::vector<Handle<Avatar>>& Avatars() const { return avatars; }
    /// Where an avatar that is placed at a stage position stands while its scene leaves it where it is: at the origin,
    /// and kept across scenes like the pool.
    Handle<Transform> StageRoot();

    void OnWake() override;

private:
    void OnTemplateArrived(Handle<Avatar> avatar, int32_t poolSize);

    std::vector<Handle<Avatar>> avatars;
    Handle<PrefabSpawner> prefabSpawner;
    Handle<Transform> transformCache;
    Handle<Transform> stageRoot;
    /// Subscriptions to the broker messages while the pool is enabled.
    Lifetime compositeDisposable;

public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Orvel

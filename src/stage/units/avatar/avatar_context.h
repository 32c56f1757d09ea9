#pragma once

#include "engine/reactive/broker.h"
#include "engine/scene/component.h"

#include <vector>

namespace Orvel {

class AvatarInfo;
struct AvatarGroupActiveMessage;

/// The table of idol models by stage position, and the router of the messages that name a position. Timelines, lip-sync
/// players and scenes publish on `Broker()`; the context hands each message to the avatar, face, eyes or look-at of
/// the model registered there, and drops those for empty positions.
class AvatarContext final : public Component {
public:
    /// The one in the service locator, made on first use.
    static Handle<AvatarContext> Instance();
    /// The avatars' own broker, apart from the global one.
    static MessageBroker& Broker();

    void Register(int32_t positionIndex, Ref<AvatarInfo> info);
    void Unregister(int32_t positionIndex);
    /// Only while `info` is the one registered there, so that an avatar leaving a position that another has taken
    /// since leaves that other in place.
    void Unregister(int32_t positionIndex, const Ref<AvatarInfo>& info);
    /// Grows the table to the pool's new size.
    void Extend(int32_t newPoolSize);

    /// Empty for a position outside the table.
    Ref<AvatarInfo> InfoAt(int32_t positionIndex) const;
    int32_t Size() const { return static_cast<int32_t>(avatarInfos.size()); }

    void OnWake() override;
    void OnDestroy() override;

private:
    void Initialize();
    void OnAvatarGroupActiveMessage(const AvatarGroupActiveMessage& message);

    std::vector<Ref<AvatarInfo>> avatarInfos;
    Lifetime compositeDisposable;
};

/// Shows the avatars of its positions while it is enabled, and hides them when it is disabled.
class AvatarGroup final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<int32_t> positionIndices;
    FIELDS(positionIndices)
};

} // namespace Orvel

/*
 * Routes stage messages to avatars by position number. `AvatarContext` holds a list whose index is
 * the stage position; `Register` and `Unregister` fill and empty its places, and the handlers set
 * up in `Initialize` look a place up through `InfoAt` as each message arrives. They pass it on to
 * the avatar, the face, the eyes or the costume's look-at target found in that info. `AvatarGroup`
 * sends through the same static broker, so that enabling or disabling it switches the avatars at
 * its positions on or off.
 */
#include "stage/units/avatar/avatar_context.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "messages/timeline_messages.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/body/look_at_target.h"
#include "stage/units/face/eye_controller.h"
#include "stage/units/face/facial_action.h"
#include "stage/units/face/facial_messages.h"
#include "stage/units/loading/parts_references.h"

namespace Orvel {

REGISTER_COMPONENT(AvatarContext);
REGISTER_COMPONENT(AvatarGroup);

Handle<AvatarContext> AvatarContext::Instance()
{
    return ComponentLocator::Get<AvatarContext>();
}

MessageBroker& AvatarContext::Broker()
{
    // Built on first use and, through `no_destroy`, never destroyed at exit, so a component that
    // goes late in the shutdown can still drop its subscriptions against a live broker.
    [[clang::no_destroy]] static MessageBroker broker;
    return broker;
}

void AvatarContext::OnWake()
{
    avatarInfos.resize(static_cast<size_t>(AvatarPool::MaxPoolSize));
    Initialize();
    GetObject()->KeepAcrossScenes();
}

void AvatarContext::OnDestroy()
{
    // The broker outlives this component and its handlers hold `this`, so they must be dropped
    // here, or the next message would call into a destroyed object.
    compositeDisposable.DropAll();
}

// A null info is logged and leaves the place as it was, while an index out of range throws: with
// 10 places, 0 to 9 are accepted. A valid call replaces whatever info stood there.
void AvatarContext::Register(int32_t positionIndex, Ref<AvatarInfo> info)
{
    if (!info)
        return LogError("Cannot register a null AvatarInfo. Position: {0}", positionIndex);
    if (positionIndex < 0 || positionIndex >= Size())
        throw std::out_of_range(fmt::format("No stage position {} among {}.", positionIndex, Size()));
    avatarInfos[static_cast<size_t>(positionIndex)] = std::move(info);
}

void AvatarContext::Unregister(int32_t positionIndex)
{
    if (positionIndex >= 0 && positionIndex < Size())
        avatarInfos[static_cast<size_t>(positionIndex)] = nullptr;
}

void AvatarContext::Unregister(int32_t positionIndex, const Ref<AvatarInfo>& info)
{
    // If A stood at position 2 and B has since registered there, A's late call finds B's info and
    // changes nothing.
    if (InfoAt(positionIndex) == info)
        Unregister(positionIndex);
}

void AvatarContext::Extend(int32_t newPoolSize)
{
    // The list only grows, so that no registered avatar is cut off; the new places are empty.
    if (newPoolSize > Size())
        avatarInfos.resize(static_cast<size_t>(newPoolSize));
}

// Null means either an empty place or a position out of range, so the handlers need just one
// check.
Ref<AvatarInfo> AvatarContext::InfoAt(int32_t positionIndex) const
{
    if (positionIndex < 0 || positionIndex >= Size())
        return nullptr;
    return avatarInfos[static_cast<size_t>(positionIndex)];
}

void AvatarContext::Initialize()
{
    // A second call would add a second set of handlers, and each message would then be handled
    // twice.
    MessageBroker& broker = Broker();
    const Lifetime& owner = compositeDisposable;
    // Each handler finds what it needs at the message's position, and lets the message go when that is missing.
    const auto avatarAt = [this](int32_t position) -> Handle<Avatar> {
        const auto info = InfoAt(position);
        return info ? info->avatar : nullptr;
    };
    const auto faceAt = [this](int32_t position) -> Handle<FacialAction> {
        const auto info = InfoAt(position);
        return info ? info->facialAction : nullptr;
    };
    const auto eyesAt = [this](int32_t position) -> Handle<EyeController> {
        const auto info = InfoAt(position);
        return info ? info->eyeController : nullptr;
    };

    // The lookups are locals that are gone once this method returns, so `[=]` copies them into
    // each handler; a capture by reference would dangle.
    broker.Receive<ChangeHandAccessoryMessage>().Subscribe(owner, [=](const ChangeHandAccessoryMessage& message) {
        if (const auto avatar = avatarAt(message.PositionIndex))
            avatar->OnChangeHandAccessory(message);
    });
    broker.Receive<StartAnimationOffsetMessage>()
        .Where([](const StartAnimationOffsetMessage& message) { return !message.IsDisableAnimationOffset; })
        .Subscribe(owner, [=](const StartAnimationOffsetMessage& message) {
            if (const auto avatar = avatarAt(message.PositionIndex))
                avatar->StartAnimationOffsetMessage(message.OffsetPosition);
        });
    broker.Receive<EndAnimationOffsetMessage>().Subscribe(owner, [=](const EndAnimationOffsetMessage& message) {
        if (const auto avatar = avatarAt(message.PositionIndex))
            avatar->EndAnimationOffsetMessage();
    });
    broker.Receive<EnableSpringBoneMessage>().Subscribe(owner, [=](const EnableSpringBoneMessage& message) {
        if (const auto avatar = avatarAt(message.PositionIndex))
            avatar->SetEnableSpringBoneUpdate(message.IsEnable, message.DelayResetSeconds);
    });
    broker.Receive<FacialActionMessage>().Subscribe(owner, [=](const FacialActionMessage& message) {
        // Face and eyes are checked separately: an avatar without a facial action still gets its
        // highlight limit.
        if (const auto face = faceAt(message.Position))
            face->PlayFacial(message.FacialId, message.SmoothTime);
        if (const auto eyes = eyesAt(message.Position))
            eyes->LimitHighlight(message.SmoothTime, message.IsLimitHighlight);
    });
    broker.Receive<LipSyncTrackMessage>().Subscribe(owner, [=](const LipSyncTrackMessage& message) {
        if (const auto face = faceAt(message.Position))
            face->PlayLipSyncTrack(message.FacialId, message.SmoothTime);
    });
    broker.Receive<MouthCloseMessage>().Subscribe(owner, [=](const MouthCloseMessage& message) {
        if (const auto face = faceAt(message.Position))
            face->PlayMouthClose(message);
    });
    broker.Receive<MouthBlendMessage>().Subscribe(owner, [=](const MouthBlendMessage& message) {
        if (const auto face = faceAt(message.Position))
            face->BlendFacial(message.WeightA, message.WeightI, message.WeightO, message.ShoutA, message.ShoutI,
                              message.ShoutO);
    });
    broker.Receive<BlinkEyeMessage>().Subscribe(owner, [=](const BlinkEyeMessage& message) {
        if (const auto face = faceAt(message.Position))
            face->PlayBlink(message);
    });
    broker.Receive<BlendColorMessage>().Subscribe(owner, [=](const BlendColorMessage& message) {
        if (const auto face = faceAt(message.Position))
            face->SetBlendColor(message);
    });
    // The head turns before the eyes follow.
    broker.Receive<LookAtTargetMessage>().Subscribe(owner, [this](const LookAtTargetMessage& message) {
        const auto info = InfoAt(message.Position);
        const auto costume = info ? info->costumePartsReference : nullptr;
        // Without a look-at target the face animator is left as it is too. The eyes have a
        // subscription of their own below, so this early return does not keep the message from
        // them.
        if (!costume || !costume->LookAtTarget())
            return;
        costume->LookAtTarget()->OnLookAtTarget(message);
        info->ActiveFaceAnimator(message.IsActiveFaceAnimator);
    });
    broker.Receive<LookAtTargetMessage>().Subscribe(owner, [=](const LookAtTargetMessage& message) {
        if (const auto eyes = eyesAt(message.Position))
            eyes->OnLookAtTarget(message);
    });
    broker.Receive<LookAtTargetPauseMessage>().Subscribe(owner, [this](const LookAtTargetPauseMessage& message) {
        const auto info = InfoAt(message.Position);
        const auto costume = info ? info->costumePartsReference : nullptr;
        if (!costume || !costume->LookAtTarget())
            return;
        costume->LookAtTarget()->OnLookAtTargetPause(message.Position);
        // Undoes a switch-off that an earlier look-at message may have asked for through
        // `IsActiveFaceAnimator`.
        info->ActiveFaceAnimator(true);
    });
    broker.Receive<LookAtTargetPauseMessage>().Subscribe(owner, [=](const LookAtTargetPauseMessage& message) {
        if (const auto eyes = eyesAt(message.Position))
            eyes->OnLookAtTargetPause(message.Position);
    });
    broker.Receive<AvatarGroupActiveMessage>().Subscribe(
        owner, [this](const AvatarGroupActiveMessage& message) { OnAvatarGroupActiveMessage(message); });
}

void AvatarContext::OnAvatarGroupActiveMessage(const AvatarGroupActiveMessage& message)
{
    for (const int32_t position : message.PositionIndices) {
        // Empty places are passed over, and the rest of the group is still switched.
        if (const auto info = InfoAt(position); info && info->avatar)
            info->avatar->SetActive(message.IsActive);
    }
}

void AvatarGroup::OnEnable()
{
    // Reaches just the avatars registered at this moment; one that registers later is not switched
    // by this message.
    AvatarContext::Broker().Publish(AvatarGroupActiveMessage{positionIndices, true});
}

void AvatarGroup::OnDisable()
{
    AvatarContext::Broker().Publish(AvatarGroupActiveMessage{positionIndices, false});
}

} // namespace Orvel

/*
 * Moves a virtual camera and an avatar root in answer to drags, pinches and the mouse wheel. Setup
 * waits for the image to load and then calls Attach, which records the starting places that the
 * resets return to and the depth that limits the zoom. Drags arrive as events through OnBeginDrag
 * and OnDrag, while pinches and the wheel are polled in OnUpdate. Camera moves pass through
 * GetUpdatePosition, which checks the depth, and then through the height rule. Until Attach has
 * run, the input methods change nothing in the scene.
 */
#include "town/member/detail/avatar_3d_viewer.h"

#include "core/tasks/coroutine_runner.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "stage/camera/camera_rig.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_texture.h"
#include "ui/touch/touch_animation.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <vector>

namespace Orvel {

REGISTER_COMPONENT(Avatar3DViewer);
REGISTER_METHOD(Avatar3DViewer, OnBeginDrag);
REGISTER_METHOD(Avatar3DViewer, OnDrag);

void Avatar3DViewer::Setup(Handle<RenderingUnitImage> image)
{
    // An earlier wait is stopped first, or its image could attach itself after the newer one.
    setupPositionTask.Stop();
    setupPositionTask = CoroutineRunner::Run(SetupPosition(std::move(image)));
}

Routine Avatar3DViewer::SetupPosition(Handle<RenderingUnitImage> image)
{
    // The wait also ends when the image goes away, which is why the handle is tested again before
    // use.
    co_await WaitWhile([image] { return image && image->IsLoading(); });
    if (!image)
        co_return;
    const Handle<CameraRigVirtualCamera> camera = image->RenderingCamera();
    const Handle<RenderingUnitAvatarRoot> root = image->AvatarRoot();
    if (!camera || !root)
        co_return;
    Attach(camera->GetTransform(), root);
}

void Avatar3DViewer::Attach(Handle<Transform> camera, Handle<RenderingUnitAvatarRoot> root)
{
    virtualCamera = std::move(camera);
    avatarRoot = std::move(root);
    defaultVirtualCameraPosition = virtualCamera->LocalPosition();
    defaultAvatarRootRotation = avatarRoot->GetTransform()->Rotation();
    // Must be set before DepthOf is called below, since depths are measured from it. With the root
    // at z 0 and the camera at z -3.1, maxDistance becomes 3.1.
    avatarRootDepth = avatarRoot->GetTransform()->Position().z;
    maxDistance = DepthOf(virtualCamera->Position());
    isInitialized = true;
}

void Avatar3DViewer::Clear()
{
    // Stopped even when nothing is attached yet, because a pending setup would otherwise attach
    // after the clear.
    setupPositionTask.Stop();
    if (!isInitialized)
        return;
    virtualCamera = {};
    avatarRoot = {};
    isInitialized = false;
}

void Avatar3DViewer::ResetRotation(float duration)
{
    if (!isInitialized)
        return;
    const Handle<Transform> root = avatarRoot->GetTransform();
    // A sideways drag turns her about her centre and so shifts the root's position as well, which
    // is why the position is restored along with the rotation.
    Tweens::LocalMove(this, root, Vector3(0), duration);
    const Quaternion from = root->Rotation();
    const Quaternion to = defaultAvatarRootRotation;
    Tweens::Value(this, 0, 1, duration, [root, from, to](float t) {
        // The root may go away while the tween is running, so the handle is tested at each step.
        if (root)
            root->SetRotation(Quaternion::Slerp(from, to, t));
    });
}

void Avatar3DViewer::ResetZoom(float duration)
{
    if (!isInitialized)
        return;
    Tweens::LocalMove(this, virtualCamera, defaultVirtualCameraPosition, duration);
}

void Avatar3DViewer::OnBeginDrag()
{
    BeginDragAt(Pointer::Current().position);
}

void Avatar3DViewer::OnDrag()
{
    DragTo(Pointer::Current().position, static_cast<int>(Input::Touches().size()));
}

void Avatar3DViewer::BeginDragAt(Vector2 pointer)
{
    if (!IsDragDisable)
        startPoint = pointer;
}

void Avatar3DViewer::DragTo(Vector2 pointer, int touchCount)
{
    if (IsDragDisable || touchCount >= TwoFingers)
        return;
    // Start minus pointer, so both components have the opposite sign to the pointer's travel.
    const Vector2 moved = startPoint - pointer;
    if (isMoveVertical && std::abs(moved.y) >= SingleDragThresholdValue)
        MoveVertical(moved.y);
    if (isMoveHorizontal && std::abs(moved.x) >= SingleDragThresholdValue)
        MoveHorizontal(moved.x);
    // Updated even when the step was below the threshold, so small steps do not add up: two events
    // of 10 pixels move nothing, while one of 20 does.
    startPoint = pointer;
}

bool Avatar3DViewer::CanPinch() const
{
    return isPinchZoom && virtualCamera && avatarRoot && !IsDragDisable;
}

void Avatar3DViewer::Pinch(const PinchTouches& touches)
{
    if (!CanPinch() || touches.Count != TwoFingers)
        return;
    // The second finger sets a new base length, so that the first change is not measured against
    // the previous pinch.
    if (touches.IsSecondBegan) {
        distance1 = touches.Distance;
        oldDistance = distance1;
        return;
    }
    if (!touches.IsMoved)
        return;
    distance2 = touches.Distance;
    PinchZoom(distance2 - oldDistance);
    // Updated whether or not the zoom was accepted, so refused travel is not made up later.
    oldDistance = distance2;
}

void Avatar3DViewer::OnUpdate()
{
    const std::vector<Touch> touches = Input::Touches();
    // With exactly two touches, the indices 0 and 1 used below are valid.
    if (std::ssize(touches) == TwoFingers) {
        const auto isMoved = [](const Touch& touch) { return touch.phase == TouchPhase::Moved; };
        Pinch({.Count = TwoFingers,
               .IsSecondBegan = touches[1].phase == TouchPhase::Began,
               .IsMoved = std::any_of(touches.begin(), touches.end(), isMoved),
               .Distance = glm::distance(touches[0].position, touches[1].position)});
    }
    Wheel(Input::WheelDelta().y);
}

void Avatar3DViewer::Wheel(float notches)
{
    // A pinch travels by its pixels times the frame's length; a notch cannot, for on a slow frame one notch would
    // jump past the nearest distance, and a step that would leave the distances does not move at all.
    if (notches != 0 && CanPinch())
        ZoomBy(notches * WheelNotchTravel);
}

void Avatar3DViewer::MoveHorizontal(float moveValue)
{
    if (!avatarRoot)
        return;
    const Handle<Transform> root = avatarRoot->GetTransform();
    const Vector3 center = avatarRoot->Center();
    // At the default speed, 20 pixels in a frame of 1/60 second give 15 * 20 / 60 = 5 degrees.
    const Quaternion turn = Quaternion::AngleAxis(spinSpeed * moveValue * Time::Delta(), Vector3(0, 1, 0));
    // The position is swung about the centre by the same turn as the rotation, which keeps her
    // centre in place even when the root's origin lies elsewhere.
    root->SetPosition(center + turn * (root->Position() - center));
    root->SetRotation(turn * root->Rotation());
}

void Avatar3DViewer::MoveVertical(float moveValue)
{
    if (!virtualCamera)
        return;
    const float distance = glm::distance(virtualCamera->Position(), AvatarRootPosition());
    // The travel grows with the camera's distance from her, so a drag shifts the picture by a
    // similar amount near and far. The yaw turn leaves a purely vertical offset unchanged.
    const Vector3 offset = AlongCameraYaw(Vector3(0, Time::Delta() * moveValue * distance * moveSpeed, 0));
    // The acceptance flag is not needed here: a refused move returns the present position, to
    // which the height rule is then applied.
    virtualCamera->SetPosition(ConbertVerticalPositionIfNeeded(GetUpdatePosition(offset).Position));
}

void Avatar3DViewer::PinchZoom(float change)
{
    ZoomBy(change * pinchSpeed * Time::Delta());
}

void Avatar3DViewer::ZoomBy(float travel)
{
    const Candidate candidate = GetUpdatePosition(AlongCameraYaw(Vector3(0, 0, travel)));
    if (candidate.IsAccepted)
        virtualCamera->SetPosition(ConbertVerticalPositionIfNeeded(candidate.Position));
}

Vector3 Avatar3DViewer::AlongCameraYaw(Vector3 offset) const
{
    // Only the yaw is used, so a tilted camera zooms level in its parent's space instead of rising
    // or sinking.
    return Quaternion::AngleAxis(virtualCamera->LocalEulerAngles().y, Vector3(0, 1, 0)) * offset;
}

Avatar3DViewer::Candidate Avatar3DViewer::GetUpdatePosition(Vector3 direction) const
{
    const Handle<Transform> parent = virtualCamera->Parent();
    const Vector3 world = parent ? parent->Rotation() * direction : direction;
    const Vector3 candidate = virtualCamera->Position() + world;
    const float depth = DepthOf(candidate);
    // A step past a bound is refused, not shortened. From depth 2.6, a step of 0.15 towards her
    // would give 2.45, below the default 2.5, so the camera stays at 2.6.
    if (depth < miniDistance || depth > maxDistance)
        return {virtualCamera->Position(), false};
    return {candidate, true};
}

float Avatar3DViewer::ConbertVerticalHeight(float height, float modelHeight, float maxHightThresholdValue,
                                            float minHightPosition)
{
    // For a model height of 1.6 and the default limits, a height of 2.3 becomes 2.0 and one of 0.3
    // becomes 0.45.
    if (height - modelHeight > maxHightThresholdValue)
        return modelHeight + maxHightThresholdValue;
    if (height < minHightPosition)
        return minHightPosition;
    return height;
}

Vector3 Avatar3DViewer::ConbertVerticalPositionIfNeeded(Vector3 position) const
{
    const Handle<Transform> parent = virtualCamera->Parent();
    // The height limits hold in the parent's space, so the position is converted there, limited,
    // and converted back.
    Vector3 local = parent ? parent->InverseTransformPoint(position) : position;
    const float modelHeight = avatarRoot ? avatarRoot->Size().y : 0;
    local.y = ConbertVerticalHeight(local.y, modelHeight, maxHightThresholdValue, minHightPosition);
    return parent ? parent->TransformPoint(local) : local;
}

float Avatar3DViewer::DepthOf(Vector3 position) const
{
    return std::abs(position.z - avatarRootDepth);
}

Vector3 Avatar3DViewer::AvatarRootPosition() const
{
    if (!avatarRoot)
        return Vector3(0);
    return Vector3(avatarRoot->GetTransform()->LocalToWorld() * ColumnMajorValue);
}

void Avatar3DViewer::OnEnable()
{
    // A pinch needs two touches at once, so multi-touch is on while the component is enabled.
    TouchUtil::EnableMultiTouch();
}

void Avatar3DViewer::OnDisable()
{
    TouchUtil::DisableMultiTouch();
}

void Avatar3DViewer::OnDestroy()
{
    // The waiting routine calls Attach on this component when it resumes, so it must not outlive
    // it.
    setupPositionTask.Stop();
}

} // namespace Orvel

#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

class RenderingUnitAvatarRoot;
class RenderingUnitImage;
class Transform;

/// Lets the player look at the member whom a rendering-unit image films: a sideways drag turns her about her centre,
/// an upright drag moves the camera up and down, and a pinch brings it nearer or further. Screens attach it to their
/// image as they enter their 3D view and clear it as they leave.
class Avatar3DViewer final : public Component {
public:
    static constexpr int TwoFingers = 2;
    /// Screen pixels that the pointer must move between two drag events before anything moves.
    static constexpr float SingleDragThresholdValue = 15;
    /// Taken through the avatar root's local-to-world matrix, it gives her world position.
    static inline const Vector4 ColumnMajorValue{0, 0, 0, 1};
    /// The camera travel of one notch of the mouse wheel, whatever the length of the frame. Her standing view leaves
    /// some 0.6 between where the camera starts and the nearest it may come, so that a few notches go all the way.
    static constexpr float WheelNotchTravel = 0.15f;

    /// Both fingers of a pinch in this frame.
    struct PinchTouches {
        int Count = 0;
        /// The second finger came down in this frame.
        bool IsSecondBegan = false;
        bool IsMoved = false;
        float Distance = 0;
    };

    /// Follows the image's camera and root once the image has loaded. A setup under way is given up.
    void Setup(Handle<RenderingUnitImage> image);
    /// Follows that camera and that root from now on, taking their present places as the defaults.
    void Attach(Handle<Transform> camera, Handle<RenderingUnitAvatarRoot> root);
    void Clear();
    bool IsInitialized() const { return isInitialized; }

    /// Turns her back to the front and moves her back to her place, over that many seconds.
    void ResetRotation(float duration);
    /// Takes the camera back to where it was at setup.
    void ResetZoom(float duration);

    /// Bound in layouts to the drag events of the touch area.
    void OnBeginDrag();
    void OnDrag();
    /// What those two do with a pointer at that place and that many fingers down.
    void BeginDragAt(Vector2 pointer);
    void DragTo(Vector2 pointer, int touchCount);
    /// What the frame does with the fingers of a pinch.
    void Pinch(const PinchTouches& touches);
    /// What the frame does with the mouse wheel, which stands for a pinch: a notch away spreads the fingers.
    void Wheel(float notches);

    bool IsMoveVertical() const { return isMoveVertical; }
    void SetIsMoveVertical(bool value) { isMoveVertical = value; }
    bool IsMoveHorizontal() const { return isMoveHorizontal; }
    void SetIsMoveHorizontal(bool value) { isMoveHorizontal = value; }
    bool IsPinchZoom() const { return isPinchZoom; }
    void SetIsPinchZoom(bool value) { isPinchZoom = value; }
    /// Switches drags and pinches off.
    bool IsDragDisable = false;

    /// The height rule: no higher than `maxHightThresholdValue` above the model's height, and no lower than
    /// `minHightPosition`. Heights are in the camera parent's space.
    static float ConbertVerticalHeight(float height, float modelHeight, float maxHightThresholdValue,
                                       float minHightPosition);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Candidate {
        Vector3 Position{0};
        bool IsAccepted = false;
    };

    Routine SetupPosition(Handle<RenderingUnitImage> image);
    void MoveHorizontal(float moveValue);
    void MoveVertical(float moveValue);
    bool CanPinch() const;
    void PinchZoom(float change);
    /// Moves the camera that far along its yaw, unless that would take it out of its distances.
    void ZoomBy(float travel);
    /// Turned by the camera's own yaw.
    Vector3 AlongCameraYaw(Vector3 offset) const;
    Candidate GetUpdatePosition(Vector3 direction) const;
    Vector3 ConbertVerticalPositionIfNeeded(Vector3 position) const;
    Vector3 AvatarRootPosition() const;
    /// How far along z a position stands from where she stood at setup. The bounds of the camera's travel are depths:
    /// for a model at the world's origin they are the world z, on whichever side the studio films her from.
    float DepthOf(Vector3 position) const;

    float moveSpeed = 0.1f;
    /// Degrees per pixel and second.
    float spinSpeed = 15;
    float pinchSpeed = 15;
    /// The nearest depth of the camera.
    float miniDistance = 2.5f;
    float maxHightThresholdValue = 0.4f;
    float minHightPosition = 0.45f;
    bool isMoveVertical = true;
    bool isMoveHorizontal = true;
    bool isPinchZoom = true;
    FIELDS(moveSpeed, spinSpeed, pinchSpeed, miniDistance, maxHightThresholdValue, minHightPosition, isMoveVertical,
           isMoveHorizontal, isPinchZoom, IsDragDisable)

    Handle<Transform> virtualCamera;
    Handle<RenderingUnitAvatarRoot> avatarRoot;
    Vector3 defaultVirtualCameraPosition{0};
    Quaternion defaultAvatarRootRotation;
    float avatarRootDepth = 0;
    /// The camera's depth at setup, the furthest it may go.
    float maxDistance = 0;
    Vector2 startPoint{0};
    RoutineHandle setupPositionTask;
    bool isInitialized = false;
    float distance1 = 0;
    float distance2 = 0;
    float oldDistance = 0;
};

} // namespace Orvel

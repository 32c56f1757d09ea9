#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class Animator;
class Avatar;
class MeshRenderer;
class Transform;
class CameraRigBrain;
class CameraRigTrackedDolly;
class CameraRigVirtualCamera;
class EffectContainer;
} // namespace Orvel

namespace Orvel::Test {

NAMED_ENUM(MoveType, Left, Right, Top, Bottom);

/// Whether eyes and head follow their target.
struct LookAtTargetMessage {
    bool CanLookAt = false;
};

/// The change of the distance between two fingers since the last step.
struct PinchZoomMessage {
    float DeltaMagnitudeDiff = 0;
};

/// One step of the camera along its path or in height.
struct ModelViewerMessage {
    Orvel::Test::MoveType MoveType{};
};

/// One step of the look point in height.
struct DoubleDragMessage {
    Orvel::Test::MoveType MoveType{};
};

/// A camera that rides a dolly path round a 3D model, steered by the gesture messages of its scene's input layer: it
/// circles the path without end, rises and falls, zooms, and raises or lowers the point it aims at.
class ModelsViewer final : public Component {
public:
    static constexpr float MoveUnit = 0.1f;
    static constexpr float MaxMovePosition = 2.5f;
    static constexpr float MinMovePosition = -2.5f;
    static constexpr float ZoomSpeed = 0.01f;
    static constexpr float MaxZoomPoint = 4.3f;
    static constexpr float MinZoomPoint = -0.2f;
    static constexpr float MaxLookPosition = 1.5f;
    static constexpr float MinLookPosition = 0;
    static constexpr float LookPositionMoveUnit = 0.01f;

    /// Empty without a virtual camera; looked up once.
    Handle<CameraRigTrackedDolly> Dolly();
    void SetDollyOffset(float x, float y, float z);
    void SetDollyPosition(float position);

    void MovePostion(const ModelViewerMessage& message);
    void MoveHorizontal(MoveType type);
    void MoveVertical(MoveType type);
    void PinchZoom(const PinchZoomMessage& message);
    void MoveLookPostion(const DoubleDragMessage& message);

    void OnWake() override;

private:
    OptionalHandle<CameraRigVirtualCamera> virtualCamera;
    Handle<Transform> modelLookPoint;
    FIELDS(virtualCamera, modelLookPoint)

    Handle<CameraRigTrackedDolly> dolly;
};

/// Turns a model's pupils toward a target after each frame's animation, by moving the offset of the eye materials'
/// pupil texture: across within the eyes' own limits and at most `eyeMoveSpeed` a frame, up and down at once.
class FollowEye final : public Component {
public:
    static constexpr std::string_view EyePropertyName = "_PupilTex";

    void OnWake() override;
    void OnLateUpdate() override;

private:
    /// One eye, whose pupil goes from `left` (a negative offset) to `right`.
    void Follow(MeshRenderer& eye, float left, float right) const;

    Handle<Transform> lookAtTarget;
    Handle<MeshRenderer> eyeL;
    Handle<MeshRenderer> eyeR;
    float leftEyeOffset = 0.02f;
    float rightEyeOffset = 0.1f;
    float upEyeOffset = 0.05f;
    float downEyeOffset = 0.05f;
    /// From an angle in radians to an offset of the texture.
    float eyeOffsetCorrection = 0.1f;
    float eyeMoveSpeed = 0.5f;
    bool canLookAt = true;
    FIELDS(lookAtTarget, eyeL, eyeR, leftEyeOffset, rightEyeOffset, upEyeOffset, downEyeOffset, eyeOffsetCorrection,
           eyeMoveSpeed, canLookAt)
};

/// Turns a model's body a little and its head more toward a target, in its animator's inverse-kinematics pass; the
/// eyes are left to `FollowEye`.
class FollowIk final : public Component {
public:
    static constexpr float FixedEyeIK = 0;

    void OnWake() override;
    void OnStart() override;

private:
    void OnIkPass() const;

    Handle<Orvel::Animator> animator;
    Handle<Transform> lookAtTarget;
    float weight = 1;
    float bodyWeight = 0.05f;
    float headWeight = 0.25f;
    float clampWeight = 0.3f;
    bool canLookAt = true;
    FIELDS(animator, lookAtTarget, weight, bodyWeight, headWeight, clampWeight, canLookAt)
};

/// What a model-viewing scene holds for its components: its camera brain and its effects.
class ModelsContainer final : public Component {
public:
    Handle<CameraRigBrain> DefaultCameraRigBrain() const { return defaultCameraRigBrain; }
    Handle<Orvel::EffectContainer> EffectContainer() const { return effectContainer; }

private:
    Handle<CameraRigBrain> defaultCameraRigBrain;
    Handle<Orvel::EffectContainer> effectContainer;
    FIELDS(defaultCameraRigBrain, effectContainer)
};

/// Which parts animations exist, by costume and, for skills, by face: a list that a tool fills from the content.
class AnimationPartsNames final : public Component {
public:
    static constexpr std::array<std::string_view, 1> PartsSearchFolders = {"Assets/App/Resources/DlcAssets/Units"};
    static constexpr std::array<std::string_view, 1> AnimationSearchFolders = {
        "Assets/App/Resources/DlcAssets/Animations"};

    const std::vector<std::string>& FacePartsNames() const { return facePartsNames; }
    const std::vector<std::string>& HairPartsNames() const { return hairPartsNames; }
    const std::vector<std::string>& CostumePartsNames() const { return costumePartsNames; }

    /// For an avatar that wears costume and face parts.
    bool ExistsPartsAnimations(const std::string& animationName, const Avatar& avatar) const;
    /// The same, by the names of the two parts objects.
    bool ExistsPartsAnimations(const std::string& animationName, std::string_view costumePartsName,
                               std::string_view facePartsName) const;

private:
    std::vector<std::string> facePartsNames;
    std::vector<std::string> hairPartsNames;
    std::vector<std::string> costumePartsNames;
    std::vector<std::string> partsAnimationNames;
    FIELDS(facePartsNames, hairPartsNames, costumePartsNames, partsAnimationNames)
};

} // namespace Orvel::Test

#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class Avatar;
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

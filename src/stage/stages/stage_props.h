#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <map>

namespace Orvel {

class Avatar;
class Material;
class Renderer3D;
class Texture;

/// Puts a picture of the content on a renderer of the stage.
class StageTextureLoader final : public Component {
public:
    NESTED_ENUM(State, Idle, Initialize, Loading, Error, Finished);

    /// Only when idle, and only a path other than the last. `finishCallback` is told whether it failed.
    void Load(const std::string& path, std::function<void(bool isError)> finishCallback = {});
    /// Stops a load and forgets the last path.
    void Clear();
    State CurrentState() const { return currentState; }
    void OnFinishCallback(const std::function<void(bool isError)>& finishCallback) const;

    void OnDestroy() override;

private:
    Routine LoadTask(std::string path, std::function<void(bool isError)> finishCallback);
    void Apply(const Ref<Texture>& texture);

    Handle<Renderer3D> targetRenderer;
    /// For a sprite, which the stage's renderers do not take.
    Vector2 pivot{0.5f, 0.5f};
    FIELDS(targetRenderer, pivot)

    State currentState = State::Idle;
    RoutineHandle loadTask;
    std::string loadedPath;
    Ref<Material> copyMaterial;
};

/// A panel of the stage with the large picture and the name plates of the dancer at one position.
class AvatarBoard final : public Component {
public:
    /// The large picture for that avatar, or for the one that stands in for her.
    std::string ResolveOverrideAvatarBoardPath(int avatarId);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();

    Handle<StageTextureLoader> avatarLargeLoader;
    OptionalHandle<StageTextureLoader> verticalFirstNameLoader;
    OptionalHandle<StageTextureLoader> verticalLastNameLoader;
    OptionalHandle<StageTextureLoader> alphabetNameLoader;
    int32_t positionIndex = 0;
    FIELDS(avatarLargeLoader, verticalFirstNameLoader, verticalLastNameLoader, alphabetNameLoader, positionIndex)

    std::string avatarLargePath;
    std::string verticalFirstNamePath;
    std::string verticalLastNamePath;
    std::string alphabetNamePath;
    bool initialized = false;
    int32_t currentAvatarId = 0;
};

/// The shimmer of a board's glass: a fading colour and a turning highlight, for ever.
class AvatarBoardGlassEffect final : public Component {
public:
    void OnWake() override;

private:
    Handle<Renderer3D> targetRenderer;
    float duration = 2;
    float rotate = 360;
    float fade = 0.4f;
    FIELDS(targetRenderer, duration, rotate, fade)
};

/// A model of the content set under this object when it wakes, for a stage whose scene stands without a sub stage to
/// bring its hall. It goes with the object.
class StageModel final : public Component {
public:
    void OnWake() override;

private:
    Routine Load();

    std::string path;
    FIELDS(path)
};

/// Moves units onto the stage's position markers.
struct UnitPositionMessage {
    explicit UnitPositionMessage(std::vector<Handle<Avatar>> units) : Units(std::move(units)) {}
    std::vector<Handle<Avatar>> Units;
};

class UnitPositionSetter final : public Component {
public:
    void OnWake() override;

private:
    std::vector<Handle<Transform>> unitPositions;
    FIELDS(unitPositions)
};

} // namespace Orvel

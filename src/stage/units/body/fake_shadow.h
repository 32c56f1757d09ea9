#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

/// A blob shadow under one toe: it follows the toe over the floor, and shrinks as the foot rises.
class FakeShadow final : public Component {
public:
    static constexpr float MaxScale = 1.0f;

    void SetToe(Handle<Transform> toe);
    void Clear();
    void UpdateShadowPosition();

    /// The toe's world position, or zero without a toe.
    Vector3 CurrentToePosition() const;
    bool IsInitialized() const { return isInitialized; }
    Vector3 DefaultToePosition() const { return defaultToePosition; }

    void OnWake() override;
    void OnLateUpdate() override;

private:
    /// For a shadow that the content gave no picture of its own.
    void MakeBlob();

    float verticalOffset = 0.01f;
    float scaleOffset = 3.0f;
    FIELDS(verticalOffset, scaleOffset)

    Vector3 defaultPosition{0};
    Vector3 defaultToePosition{0};
    Vector3 preToePosition{0};
    Handle<Transform> toe;
    Handle<Transform> transformCache;
    bool isInitialized = false;
};

} // namespace Orvel

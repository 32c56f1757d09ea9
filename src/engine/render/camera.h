#pragma once

#include "base/colour.h"
#include "engine/reactive/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

NAMED_ENUM(CameraClear, Color, Depth, Nothing);

/// Looks along its +Z axis and draws what it sees, and the canvases that name it, on the screen or into a texture.
/// Enabled cameras draw every frame, the lowest `depth` first.
class Camera : public Component {
public:
    /// The enabled cameras in the order that they draw.
    static std::vector<Handle<Camera>> All();
    /// The first of those that draws on the screen, or empty.
    static Handle<Camera> Main();

    Vector2 PixelSize() const;
    float Aspect() const;

    /// View space has the camera looking along +Z, like the world.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    /// Pixels of the target from its bottom-left corner, with the distance in front of the camera as Z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    /// Draws now, enabled or not.
    void Render();

    Event<>& OnBeforeRender() { return beforeRender; }
    Event<>& OnAfterRender() { return afterRender; }

    void OnEnable() override;
    void OnDisable() override;

    CameraClear clear = CameraClear::Color;
    Color backgroundColor = Color::Black();
    /// A bit for each render layer that it sees.
    int32_t cullingMask = -1;
    float depth = 0;
    bool orthographic = false;
    /// Half the height that an orthographic camera sees.
    float orthographicSize = 5;
    /// From top to bottom, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Empty for the screen.
    Ref<RenderTexture> targetTexture;
    FIELDS(clear, backgroundColor, cullingMask, depth, orthographic, orthographicSize, fieldOfView, nearClip, farClip,
           targetTexture)

private:
    Event<> beforeRender;
    Event<> afterRender;
};

} // namespace Orvel

#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "tests/support/canvas_test.h"

namespace Orvel {

/// A camera at (0, 0, -5) looking along +Z into a small target of its own, on a blue ground.
class WorldTest : public EngineTest {
public:
    static constexpr int Size = 64;

    WorldTest();

    /// A renderer of `mesh` with a plain material of `shader`, at `position`.
    Handle<MeshRenderer> AddMesh(Ref<Mesh> mesh, Vector3 position, Color color,
                                 std::string_view shader = "Stage/Unlit");
    /// Draws the camera and keeps the picture; (0, 0) is the bottom-left pixel.
    void Draw();
    Color At(int x, int y) const;
    Color Centre() const { return At(picture.Width() / 2, picture.Height() / 2); }
    void SavePicture(std::string_view name) const;

    Handle<Camera> camera;
    Picture picture;
};

} // namespace Orvel

/*
 * Sets up a camera looking along +z from z -5 at a blue background, and gives tests the means to
 * add meshes, render and inspect the result. At and SavePicture read the picture kept by the last
 * Draw, so Draw has to come first.
 */
#include "tests/engine/render/world_test.h"

#include "base/io/files.h"
#include "engine/scene/transform.h"
#include "tests/support/directories.h"

namespace Orvel {

WorldTest::WorldTest()
{
    camera = Spawn<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -5});
    camera->targetTexture = New<RenderTexture>(Size, Size);
    camera->backgroundColor = Color::Blue();
    camera->fieldOfView = 30;
}

Handle<MeshRenderer> WorldTest::AddMesh(Ref<Mesh> mesh, Vector3 position, Color color, std::string_view shader)
{
    const Handle<MeshRenderer> renderer = Spawn<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->GetTransform()->SetPosition(position);
    // Each mesh gets a material of its own, so recolouring one leaves the others alone.
    const Ref<Material> material = New<Material>(shader);
    material->SetMainColor(color);
    renderer->SetSharedMaterial(material);
    return renderer;
}

void WorldTest::Draw()
{
    camera->Render();
    picture = camera->targetTexture->ReadPixels();
}

Color WorldTest::At(int x, int y) const
{
    // Flips y, as callers count from the bottom: y = 0 is the last row.
    const Pixel pixel = picture.At(x, picture.Height() - 1 - y);
    return Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a);
}

void WorldTest::SavePicture(std::string_view name) const
{
    ReplaceFile(ScreensDirectory() / fmt::format("{}.png", name), picture.EncodePng());
}

} // namespace Orvel

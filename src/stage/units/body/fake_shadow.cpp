/*
 * Slides a shadow over the floor by as much as a toe has moved from its rest position, and scales
 * it by the toe's height. `SetToe` starts the tracking and records the rest position; each late
 * update then compares the toe with the position last handled, and moves the shadow only on a
 * change. `Clear` ends the tracking and puts the shadow back where it woke.
 */
#include "stage/units/body/fake_shadow.h"

#include "base/numbers/numeric.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Orvel {
namespace {

// Compared with a squared distance, so it stands for a movement of 1e-5 units.
constexpr float SamePositionSquared = 1e-10f;

float DistanceSquared(Vector3 a, Vector3 b)
{
    const Vector3 difference = a - b;
    return glm::dot(difference, difference);
}

} // namespace

REGISTER_COMPONENT(FakeShadow);

void FakeShadow::OnWake()
{
    transformCache = GetTransform();
    defaultPosition = transformCache->Position();
    // Inactive renderers count too, so a picture that is switched off still prevents the blob.
    if (!GetComponentInChildren<Renderer3D>(Inactive::Include))
        MakeBlob();
}

void FakeShadow::MakeBlob()
{
    // A flattened sphere is a soft-edged disc from any height that a camera sees it from, with no picture to load.
    static const Ref<Mesh> disc = Meshes::Sphere(12);
    static const Ref<Material> shade = [] {
        const auto material = New<Material>(StockShaders::Unlit);
        material->name = "FakeShadow";
        material->SetMainColor(Color(0.1f, 0.05f, 0.15f, 0.35f));
        material->blend = BlendMode::Alpha;
        material->renderQueue = RenderQueue::Transparent;
        material->depthWrite = false;
        return material;
    }();
    const auto blob = EngineObject::Create("Blob", transformCache)->AddComponent<MeshRenderer>();
    blob->mesh = disc;
    blob->SetSharedMaterial(shade);
    // The flattening sits on the child, so the uniform scale that `UpdateShadowPosition` sets on
    // the parent keeps the proportions.
    blob->GetTransform()->SetLocalScale({0.12f, 0.002f, 0.16f});
}

Vector3 FakeShadow::CurrentToePosition() const
{
    return toe ? toe->Position() : Vector3(0);
}

void FakeShadow::SetToe(Handle<Transform> value)
{
    toe = value;
    transformCache->SetPosition(defaultPosition);
    // Zero means not yet recorded. `Clear` leaves the value, so a later toe is measured from the
    // rest position already held.
    if (defaultToePosition == Vector3(0))
        defaultToePosition = CurrentToePosition();
    preToePosition = CurrentToePosition();
    isInitialized = true;
}

void FakeShadow::Clear()
{
    toe = nullptr;
    isInitialized = false;
    transformCache->SetPosition(defaultPosition);
}

void FakeShadow::OnLateUpdate()
{
    if (isInitialized && DistanceSquared(CurrentToePosition(), preToePosition) >= SamePositionSquared)
        UpdateShadowPosition();
}

// With the shadow's default x at 2 and the toe's rest x at 0.5, a toe at 0.7 puts the shadow at
// 2.2; z works the same way.
void FakeShadow::UpdateShadowPosition()
{
    const Vector3 current = CurrentToePosition();
    const Vector3 rest = defaultToePosition;
    transformCache->SetPosition(
        Vector3(defaultPosition.x - (rest.x - current.x), verticalOffset, defaultPosition.z - (rest.z - current.z)));
    // The rest height cancels out, which leaves the toe's world height. With `scaleOffset` at 3, a
    // height of 0.1 gives a scale of 0.7, and a third of a unit or more gives 0.
    const float height = std::abs((rest.y - current.y) - rest.y);
    const float scale = MaxScale - MaxScale * Clamp01(height * scaleOffset);
    transformCache->SetLocalScale(Vector3(scale));
    preToePosition = current;
}

} // namespace Orvel

#include "engine/ui/graphics/graphic.h"

#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/placement.h"

namespace Orvel {
namespace {

void (*preferredSizeListener)(Graphic&) = nullptr;
uint64_t lastMeshSerial = 0;

} // namespace

void Graphic::SetColor(Color value)
{
    Change(color, value);
}

void Graphic::SetTint(Color value)
{
    crossFade.Dispose();
    tint = value;
}

void Graphic::CrossFadeTint(Color target, float seconds, bool ignoreTimeScale)
{
    if (seconds <= 0 || target == tint || !IsActiveAndEnabled()) {
        SetTint(target);
        return;
    }
    crossFade.Dispose();
    crossFade = EveryFrame(this, FramePhase::Tweens, [=, this, from = tint, elapsed = 0.0f]() mutable {
        elapsed += ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
        if (elapsed < seconds)
            tint = Lerp(from, target, elapsed / seconds);
        else
            SetTint(target);
    });
}

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale)
{
    CrossFadeTint(tint.WithAlpha(alpha), seconds, ignoreTimeScale);
}

bool Graphic::ContainsLocalPoint(Vector2 point) const
{
    return Grow(LocalRect(), hitMargin).Contains(point);
}

Rect Graphic::LocalRect() const
{
    const Handle<RectTransform> transform = GetRectTransform();
    return transform ? transform->GetRect() : Rect();
}

void Graphic::SetPreferredSizeListener(void (*listener)(Graphic&))
{
    preferredSizeListener = listener;
}

void Graphic::SetMeshDirty()
{
    // It may never be drawn again, and must not keep the old mesh's textures alive until then.
    mesh.clear();
    isMeshDirty = true;
}

const UiMesh& Graphic::Mesh(float pixelsPerUnit)
{
    if (!isMeshDirty && !(isPixelAligned && pixelsPerUnit != meshScale))
        return mesh;
    // Set first, so that a build that throws is not tried again in every frame.
    isMeshDirty = false;
    meshScale = pixelsPerUnit;
    meshSerial = ++lastMeshSerial;
    mesh.clear();

    BuildMesh(mesh, pixelsPerUnit);
    for (Component* component : GetObject()->ComponentsView()) {
        auto* modifier = dynamic_cast<MeshModifier*>(component);
        if (modifier && modifier->IsActiveAndEnabled() && !mesh.empty())
            modifier->ModifyMesh(mesh);
    }
    FinishMesh(mesh, pixelsPerUnit);
    meshBounds = BoundsOf(mesh);
    return mesh;
}

void Graphic::OnEnable()
{
    // Its rectangle may have changed while it was hidden and heard nothing.
    SetPreferredSizeDirty();
}

void Graphic::OnDisable()
{
    SetPreferredSizeDirty();
    // A hidden graphic is built again before it is next drawn, so it keeps no quads meanwhile: a closed view's lists
    // would otherwise hold the meshes of every cell they last showed.
    UiMesh().swap(mesh);
    ReleaseMeshScratch();
}

void Graphic::OnRectChanged()
{
    SetMeshDirty();
}

void Graphic::OnFieldsChanged()
{
    SetPreferredSizeDirty();
}

void Graphic::SetPreferredSizeDirty()
{
    SetMeshDirty();
    if (preferredSizeListener)
        preferredSizeListener(*this);
}

void MeshModifier::SetMeshDirty()
{
    if (const Handle<Graphic> graphic = GetComponent<Graphic>())
        graphic->SetMeshDirty();
}

} // namespace Orvel

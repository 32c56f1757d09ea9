#pragma once

#include "engine/reactive/event.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace Orvel {

class Canvas;

/// Something drawn in its object's rectangle, under a canvas. Parents are drawn before children, and children in order.
class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value);
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

    /// Multiplies all that it draws without touching its colour: how a control shows its state.
    Color Tint() const { return tint; }
    void SetTint(Color value);
    /// Moves the tint, or only its alpha, evenly to a new value.
    void CrossFadeTint(Color target, float seconds, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale = true);

    /// Whether the pointer can hit it. How transparent it is makes no difference.
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// Whether a point of its local space is on it.
    bool ContainsLocalPoint(Vector2 point) const;

    /// Empty for the default material.
    const Ref<Material>& GetMaterial() const { return material; }
    void SetMaterial(Ref<Material> value) { material = std::move(value); }
    bool IsAdditive() const { return additive; }
    bool IsMaskable() const { return maskable; }
    void SetMaskable(bool value) { maskable = value; }

    /// The picture that it shows, or empty.
    virtual Ref<Texture> MainTexture() const { return {}; }
    /// Its rectangle in its local space.
    Rect LocalRect() const;

    /// The size that its content asks for, always up to date. The height is for the width that it has now.
    virtual float PreferredWidth() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    /// Sets who hears that a graphic's preferred size may be another, which includes its being enabled or disabled.
    static void SetPreferredSizeListener(void (*listener)(Graphic&));

    /// Has the mesh built again before it is next drawn.
    void SetMeshDirty();
    /// The mesh, for so many screen pixels to a local unit.
    const UiMesh& Mesh(float pixelsPerUnit = 1);
    /// The quads that it has room for without building: none while it is hidden.
    size_t KeptQuads() const { return mesh.capacity(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;
    void OnFieldsChanged() override;

protected:
    virtual void BuildMesh(UiMesh& mesh, float pixelsPerUnit) = 0;
    /// Adds what mesh modifiers are not to see.
    virtual void FinishMesh(UiMesh& /*mesh*/, float /*pixelsPerUnit*/) {}
    /// Gives back what a build kept for the next one, when the graphic is hidden.
    virtual void ReleaseMeshScratch() {}

    /// Also makes the mesh dirty.
    void SetPreferredSizeDirty();

    /// Sets a field, and makes the mesh dirty if that changed it.
    template <class T>
    void Change(T& field, const std::type_identity_t<T>& value)
    {
        if (field != value) {
            field = value;
            SetMeshDirty();
        }
    }

    Color color = Color::White();
    bool raycastTarget = true;
    /// Widens what the pointer can hit on every side.
    float hitMargin = 0;
    Ref<Material> material;
    /// Adds its light to what is behind it instead of covering that.
    bool additive = false;
    bool maskable = true;
    FIELDS(color, raycastTarget, hitMargin, material, additive, maskable)

    /// Set by a graphic whose mesh is made for the screen's very pixels, as glyphs are.
    bool isPixelAligned = false;

private:
    friend class CanvasBatcher;

    Color tint = Color::White();
    Subscription crossFade;

    UiMesh mesh;
    bool isMeshDirty = true;
    float meshScale = 0;
    float lastDrawnScale = 0;
    /// No two meshes ever have the same.
    uint64_t meshSerial = 0;
    Rect meshBounds;
};

/// Alters the mesh of the graphic on the same object each time that it is built, in the order of the components.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

    void OnEnable() override { SetMeshDirty(); }
    void OnDisable() override { SetMeshDirty(); }
    void OnFieldsChanged() override { SetMeshDirty(); }

protected:
    void SetMeshDirty();
};

} // namespace Orvel

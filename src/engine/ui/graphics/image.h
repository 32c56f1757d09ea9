#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {

/// Shows a sprite, or with none a rectangle of plain colour.
class Image : public Graphic {
public:
    /// `Filled` shows only a part. Like `Sliced`, it keeps a sprite's borders from stretching.
    NESTED_ENUM(Type, Simple, Sliced, Filled);
    NESTED_ENUM(FillMethod, Horizontal, Vertical, Radial);

    const Ref<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value);
    void SetType(Type value) { Change(type, value); }
    void SetPreserveAspect(bool value) { Change(preserveAspect, value); }

    /// From 0 to 1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    /// Makes it `Filled`.
    void SetFillMethod(FillMethod method, bool reversed = false);
    bool IsFilled() const { return type == Type::Filled; }

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    Ref<Texture> MainTexture() const override;
    float PreferredWidth() const override { return PreferredSize().x; }
    float PreferredHeight() const override { return PreferredSize().y; }

protected:
    void BuildMesh(UiMesh& mesh, float pixelsPerUnit) override;

    /// The rectangle, narrowed to the sprite's proportions if they are to be kept.
    Rect DrawnRect() const;
    /// The part of `rect` that a horizontal or vertical fill shows.
    Rect FilledPart(const Rect& rect) const;
    /// Takes away what the fill does not show.
    void CutToFill(UiMesh& mesh, const Rect& rect) const;

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// A fill runs from the left, from the bottom, or clockwise from the top, unless it is reversed.
    bool fillReversed = false;
    float fillAmount = 1;
    FIELDS_WITH_BASE(Graphic, sprite, type, preserveAspect, fillMethod, fillReversed, fillAmount)

private:
    Vector2 PreferredSize() const;
    void AddSlices(UiMesh& mesh, const Rect& rect) const;
};

/// Shows any part of any texture: a downloaded picture, a movie, what a camera sees.
class RawImage : public Graphic {
public:
    const Ref<Texture>& GetTexture() const { return texture; }
    void SetTexture(Ref<Texture> value);
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value) { Change(uvRect, value); }

    /// Gives the rectangle the size of the part of the texture that it shows.
    void SetNativeSize();

    Ref<Texture> MainTexture() const override { return texture; }

protected:
    void BuildMesh(UiMesh& mesh, float pixelsPerUnit) override;

    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    FIELDS_WITH_BASE(Graphic, texture, uvRect)
};

} // namespace Orvel

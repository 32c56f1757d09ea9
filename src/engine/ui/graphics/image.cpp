/*
 * Turns a sprite or texture into quads and sizes rectangles to fit them. Image::BuildMesh settles
 * the drawn rectangle, adds one quad or up to nine slices, and only then lets CutToFill take away
 * what a partial fill hides. Because the cut comes last, the picture stays in place while the fill
 * amount changes.
 */
#include "engine/ui/graphics/image.h"

#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/placement.h"

namespace Orvel {
namespace {

/// Where the four cuts of a sliced picture fall along one side. Borders that do not fit shrink together.
std::array<float, 4> Cuts(float start, float length, float nearBorder, float farBorder)
{
    // Borders of 30 and 10 on a length of 20 shrink by 0.5 to 15 and 5, so the inner cuts meet at
    // start + 15 instead of crossing.
    const float shrink = nearBorder + farBorder > length ? length / (nearBorder + farBorder) : 1;
    return {start, start + nearBorder * shrink, start + length - farBorder * shrink, start + length};
}

void TakeSize(RectTransform& transform, Vector2 size)
{
    // Joining the anchors makes the size delta the whole size, not an addition to a stretched
    // span.
    transform.SetAnchorMax(transform.AnchorMin());
    transform.SetSizeDelta(size);
}

} // namespace

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(RawImage);

void Image::SetSprite(Ref<Sprite> value)
{
    // The exchange stores the new sprite and returns the old one, so setting the same sprite again
    // marks nothing dirty.
    if (std::exchange(sprite, value) != value)
        SetPreferredSizeDirty();
}

void Image::SetFillAmount(float value)
{
    // NaN would slip past both comparisons in CutToFill and spoil the cut, so it becomes 0 here.
    Change(fillAmount, std::isnan(value) ? 0 : Clamp01(value));
}

void Image::SetFillMethod(FillMethod method, bool reversed)
{
    Change(type, Type::Filled);
    Change(fillMethod, method);
    Change(fillReversed, reversed);
}

void Image::SetNativeSize()
{
    if (sprite)
        TakeSize(*GetRectTransform(), sprite->Size());
}

Ref<Texture> Image::MainTexture() const
{
    return sprite ? sprite->texture : nullptr;
}

void Image::BuildMesh(UiMesh& mesh, float)
{
    const Rect rect = DrawnRect();
    if (!HasArea(rect))
        return;
    // Sliced and Filled both go through AddSlices. With no borders only the middle cell has area,
    // which amounts to the simple quad.
    if (!sprite)
        mesh.push_back(UiQuad::FromRect(rect, color));
    else if (type == Type::Simple)
        mesh.push_back(UiQuad::FromRect(rect, color, sprite->texture, sprite->UvRect()));
    else
        AddSlices(mesh, rect);
    CutToFill(mesh, rect);
}

Rect Image::DrawnRect() const
{
    const Rect rect = LocalRect();
    // Both sizes are divisors below, so neither may be 0.
    if (!preserveAspect || !sprite || !HasArea(sprite->rect) || !HasArea(rect))
        return rect;
    const Vector2 room = rect.Size() / sprite->Size();
    const Vector2 size = sprite->Size() * std::min(room.x, room.y);
    // Scaling the minimum keeps the local origin at the same fraction of the rectangle. A 100 by
    // 50 sprite in a 200 by 200 rectangle from (-100, -100) is drawn 200 by 100 from (-100, -50).
    const Vector2 min = rect.Min() * size / rect.Size();
    return Rect::FromCorners(min, min + size);
}

Rect Image::FilledPart(const Rect& rect) const
{
    // A radial fill has no upright part, so the rectangle comes back whole and CutToFill does the
    // work.
    if (!IsFilled() || fillMethod == FillMethod::Radial)
        return rect;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vector2 min = rect.Min();
    Vector2 max = rect.Max();
    const float length = rect.Size()[axis] * Clamp01(fillAmount);
    if (fillReversed)
        min[axis] = max[axis] - length;
    else
        max[axis] = min[axis] + length;
    return Rect::FromCorners(min, max);
}

void Image::CutToFill(UiMesh& mesh, const Rect& rect) const
{
    if (!IsFilled() || fillAmount >= 1)
        return;
    if (fillAmount <= 0) {
        mesh.clear();
    } else if (fillMethod != FillMethod::Radial) {
        const Vector2 forward = fillMethod == FillMethod::Horizontal ? Vector2(1, 0) : Vector2(0, 1);
        const Rect part = FilledPart(rect);
        // The direction points to the side that stays: back from the far edge of the part, or
        // onward from its near edge when reversed.
        mesh = fillReversed ? CutMesh(mesh, part.Min(), forward) : CutMesh(mesh, part.Max(), -forward);
    } else {
        // One cut can only leave a convex piece, so the two half turns are taken apart.
        const float turn = fillReversed ? -1 : 1;
        const float angle = fillAmount * 360 * RadiansPerDegree;
        // Points from the hand back over what it has swept: straight up at a quarter, straight
        // down at three quarters.
        const Vector2 behindHand(-std::cos(angle) * turn, std::sin(angle));
        const bool isPastHalf = fillAmount > 0.5f;
        // The half turn in which the hand now stands. At 0.25 the cut by the hand leaves its upper
        // right quarter; at 0.75 it leaves the lower left one, and the whole right half is added.
        const UiMesh lastHalf = CutMesh(mesh, rect.Center(), {isPastHalf ? -turn : turn, 0});
        const UiMesh swept = CutMesh(lastHalf, rect.Center(), behindHand);
        mesh = isPastHalf ? CutMesh(mesh, rect.Center(), {turn, 0}) : UiMesh();
        mesh.insert(mesh.end(), swept.begin(), swept.end());
    }
}

Vector2 Image::PreferredSize() const
{
    if (!sprite)
        return {0, 0};
    const Vector4 border = sprite->border / sprite->pixelsPerUnit;
    // Slices need room only for their borders, as the middle stretches. A filled image asks for
    // the sprite's full size.
    return type == Type::Sliced ? Vector2(border.x + border.z, border.y + border.w) : sprite->Size();
}

void Image::AddSlices(UiMesh& mesh, const Rect& rect) const
{
    const Vector4 border = sprite->border / sprite->pixelsPerUnit;
    const Vector2 textureSize = sprite->texture->Size();
    // The same borders as fractions of the texture. When the borders on screen shrink to fit,
    // these do not shrink with them, so corners are squeezed rather than cropped.
    const Vector4 uvBorder = sprite->border / Vector4(textureSize, textureSize);
    const Rect uv = sprite->UvRect();
    const auto xs = Cuts(rect.x, rect.width, border.x, border.z);
    const auto ys = Cuts(rect.y, rect.height, border.y, border.w);
    const auto us = Cuts(uv.x, uv.width, uvBorder.x, uvBorder.z);
    const auto vs = Cuts(uv.y, uv.height, uvBorder.y, uvBorder.w);
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        for (size_t column = 0; column + 1 < xs.size(); ++column) {
            const Rect cell = Rect::FromCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            const Rect cellUv = Rect::FromCorners({us[column], vs[row]}, {us[column + 1], vs[row + 1]});
            // A border of 0 makes two cuts coincide, and the cells between them are left out.
            if (HasArea(cell))
                mesh.push_back(UiQuad::FromRect(cell, color, sprite->texture, cellUv));
        }
    }
}

void RawImage::SetTexture(Ref<Texture> value)
{
    Change(texture, value);
}

void RawImage::SetNativeSize()
{
    if (!texture)
        return;
    // The size of `uvRect` is a share of the texture: a width of 0.5 on 256 pixels gives 128.
    const Vector2 size = texture->Size() * uvRect.Size();
    TakeSize(*GetRectTransform(), {Round(size.x), Round(size.y)});
}

void RawImage::BuildMesh(UiMesh& mesh, float)
{
    if (HasArea(LocalRect()))
        mesh.push_back(UiQuad::FromRect(LocalRect(), color, texture, uvRect));
}

} // namespace Orvel

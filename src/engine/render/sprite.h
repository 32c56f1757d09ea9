#pragma once

#include "engine/render/texture.h"
#include "engine/scene/geometry.h"

#include <map>

namespace Orvel {

/// A named part of a texture.
struct Sprite {
    /// The whole texture.
    explicit Sprite(Ref<Texture> texture, Vector4 border = {});
    Sprite(Ref<Texture> texture, Rect rect, Vector4 border = {});

    /// Its natural size on a canvas.
    Vector2 Size() const { return rect.Size() / pixelsPerUnit; }
    Rect UvRect() const;

    std::string name;
    Ref<Texture> texture;
    /// In pixels from the texture's bottom-left corner.
    Rect rect;
    /// The pixels at the left, bottom, right and top that slicing does not stretch.
    Vector4 border;
    Vector2 pivot{0.5f};
    /// 2 for a picture drawn at twice the canvas's resolution.
    float pixelsPerUnit = 1;
    /// Polygons around its solid parts, in canvas units from the pivot.
    std::vector<std::vector<Vector2>> outlines;
};

/// Sprites by name. They usually share one texture, and are then drawn together.
class SpriteAtlas {
public:
    /// Puts the pictures on one texture. Throws when they do not fit on the largest.
    static Ref<SpriteAtlas> Pack(const std::map<std::string, Picture>& pictures);

    void Add(const Ref<Sprite>& sprite) { sprites[sprite->name] = sprite; }
    /// Empty when there is none of that name.
    Ref<Sprite> GetSprite(std::string_view spriteName) const;
    std::vector<Ref<Sprite>> Sprites() const;

    std::string name;

private:
    std::map<std::string, Ref<Sprite>, std::less<>> sprites;
};

} // namespace Orvel

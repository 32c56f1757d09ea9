/*
 * Packs named pictures onto one sheet and makes a sprite for each, a rectangle of the shared
 * texture. Packing first gives every picture a place, since the sheet's height is known only then,
 * and afterwards copies the pixels. Pictures count rows from the top while sprites count from the
 * bottom, so the rectangles are flipped on the way.
 */
#include "engine/render/sprite.h"

#include "base/containers/collections.h"

#include <algorithm>

namespace Orvel {
namespace {

/// Each picture's edge is repeated this far around it, so that filtering never reaches a neighbour.
constexpr int Gutter = 4;

void Paste(Picture& sheet, const Picture& picture, glm::ivec2 corner)
{
    // An empty picture has no edge to repeat, and `std::clamp` must not be given an upper bound of
    // -1.
    if (picture.Pixels().empty())
        return;
    for (int y = -Gutter; y < picture.Height() + Gutter; ++y) {
        for (int x = -Gutter; x < picture.Width() + Gutter; ++x) {
            sheet.At(corner.x + x, corner.y + y) =
                picture.At(std::clamp(x, 0, picture.Width() - 1), std::clamp(y, 0, picture.Height() - 1));
        }
    }
}

glm::ivec2 CellSize(const Picture& picture)
{
    return glm::ivec2(picture.Width(), picture.Height()) + 2 * Gutter;
}

} // namespace

Sprite::Sprite(Ref<Texture> texture, Vector4 border) : Sprite(texture, Rect::FromCorners({}, texture->Size()), border)
{
}

// `name` is declared before `texture`, so it is read from the argument before that is moved away.
Sprite::Sprite(Ref<Texture> texture, Rect rect, Vector4 border)
    : name(texture->name), texture(std::move(texture)), rect(rect), border(border)
{
}

Rect Sprite::UvRect() const
{
    return Rect::FromCorners(rect.Min() / texture->Size(), rect.Max() / texture->Size());
}

Ref<SpriteAtlas> SpriteAtlas::Pack(const std::map<std::string, Picture>& pictures)
{
    struct Slot {
        const std::string* name;
        const Picture* picture;
        glm::ivec2 corner;
    };
    std::vector<Slot> slots;
    double area = 0;
    glm::ivec2 sheetSize(1, 1);
    for (const auto& [name, picture] : pictures) {
        slots.push_back({&name, &picture, {}});
        area += CellSize(picture).x * CellSize(picture).y;
        sheetSize.x = std::max(sheetSize.x, CellSize(picture).x);
    }
    sheetSize.x = std::max(sheetSize.x, static_cast<int>(std::sqrt(area)));
    // Tallest first, so that a row is as high as its first cell and little is wasted below the
    // others.
    slots = OrderBy(slots, [](const Slot& each) { return -each.picture->Height(); });

    glm::ivec2 cursor(0, 0);
    for (Slot& slot : slots) {
        const glm::ivec2 cell = CellSize(*slot.picture);
        // Pictures of 100, 100 and 20 pixels square have cells of 108, 108 and 28, and a sheet 155
        // wide. The second cell would reach 216, so it starts a row at y 108; the third fits
        // beside it.
        if (cursor.x + cell.x > sheetSize.x)
            cursor = {0, sheetSize.y};
        slot.corner = cursor + Gutter;
        cursor.x += cell.x;
        sheetSize.y = std::max(sheetSize.y, cursor.y + cell.y);
    }

    Picture sheet(sheetSize.x, sheetSize.y);
    for (const Slot& slot : slots)
        Paste(sheet, *slot.picture, slot.corner);
    const auto texture = New<Texture>(std::move(sheet));
    const auto atlas = New<SpriteAtlas>();
    for (const auto& [name, picture, corner] : slots) {
        const Vector2 min(corner.x, sheetSize.y - corner.y - picture->Height());
        const auto sprite =
            New<Sprite>(texture, Rect::FromCorners(min, min + Vector2(picture->Width(), picture->Height())));
        // Before `Add`, which files the sprite under this name; the constructor gave it the
        // texture's.
        sprite->name = *name;
        atlas->Add(sprite);
    }
    return atlas;
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const
{
    const auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : found->second;
}

std::vector<Ref<Sprite>> SpriteAtlas::Sprites() const
{
    std::vector<Ref<Sprite>> all;
    for (const auto& [spriteName, sprite] : sprites)
        all.push_back(sprite);
    return all;
}

} // namespace Orvel

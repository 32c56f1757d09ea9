#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class Icon;
class Shape;
class Text;
enum class AvatarRarity : int32_t;
enum class GroupLinksRarity : int32_t;
enum class MemoriaRarity : int32_t;
enum class MemoriaSlotType : int32_t;
enum class SubUnitMemoriaRarity : int32_t;
enum class UnitType : int32_t;

/// A small sign whose colours, letters and icon come from a table in its layout, by the name of an enumerator.
class Mark : public Component {
public:
    struct Look {
        std::string key;
        Color color = Color::White();
        Color colorEnd = Color::White();
        std::string text;
        std::string icon;
        FIELDS(key, color, colorEnd, text, icon)
    };

    /// False, with nothing changed, when the table lacks the key.
    bool Show(std::string_view key);
    /// Shows nothing when the table lacks the key.
    void ShowOrHide(std::string_view key);

protected:
    std::vector<Look> looks;
    Handle<Shape> image;
    OptionalHandle<Text> label;
    OptionalHandle<Icon> icon;
    /// The colour goes to the shape's border instead of its fill.
    bool isOutline = false;
    FIELDS(looks, image, label, icon, isOutline)
};

class AvatarRarityIcon final : public Mark {
public:
    void Setup(AvatarRarity rarity);
};

/// It hides its whole object for a rarity that has no look.
class UnitRarityIcon final : public Mark {
public:
    void Setup(AvatarRarity avatarRarity);
};

/// The coloured rim of a member's cell. A main unit has none.
class AvatarRarityBase final : public Mark {
public:
    void Setup(AvatarRarity rarity);
};

class AvatarFragmentFrame final : public Mark {
public:
    void Setup(int avatarId);
};

class UnitTypeIcon final : public Mark {
public:
    void Setup(UnitType unitType);
};

class MemoriaRarityIcon final : public Mark {
public:
    void Setup(MemoriaRarity rarity);
};

class MemoriaTypeIcon final : public Mark {
public:
    void Setup(MemoriaSlotType slotType);
};

class SubUnitMemoriaRarityIcon final : public Mark {
public:
    void Setup(SubUnitMemoriaRarity rarity);
};

class GroupLinksRarityIcon final : public Mark {
public:
    void Setup(GroupLinksRarity rarity);
};

/// A row of stars: one for each awakening that a card can have, lit for those that it has.
class MemoriaAwakening final : public Component {
public:
    void Setup(int count, int max);

private:
    std::vector<Handle<Icon>> images;
    Color offColor = Color::Gray();
    Color onColor = Color::White();
    FIELDS(images, offColor, onColor)
};

} // namespace Orvel

#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

#include <span>

namespace Orvel {
class Image;
class Text;
enum class MemoriaSlotType : int32_t;
} // namespace Orvel

namespace Orvel::Guild {

/// The colour in which the slots of one memoria theme are lit.
struct MemoriaThemeUIColorInfo {
    int ThemeId() const { return themeId; }
    const Color& ThemeColor() const { return themeColor; }

    int themeId = 0;
    Color themeColor;
    FIELDS(themeId, themeColor)
};

/// The raid's memoria theme, and the slots A to D of the player's deck whose memoria match it.
class GuildRaidMemoriaBonusSlot final : public Component {
public:
    void OnWake() override { Initialize(); }
    /// Hides the four slots.
    void Initialize();
    /// The theme is the first of `tagIds`; each of `targetSlots` is lit in its colour.
    void Setup(std::span<const int> tagIds, std::span<const MemoriaSlotType> targetSlots);

private:
    Handle<Text> themeName;
    Handle<Image> matchedSlotA;
    Handle<Image> matchedSlotB;
    Handle<Image> matchedSlotC;
    Handle<Image> matchedSlotD;
    std::vector<MemoriaThemeUIColorInfo> themeColors;
    FIELDS(themeName, matchedSlotA, matchedSlotB, matchedSlotC, matchedSlotD, themeColors)
};

} // namespace Orvel::Guild

/*
 * Shows the theme's name and lights the slots that match it, in the colour set for that theme on
 * the component. Setup starts by hiding all four slots, so it can be called again and nothing of
 * an earlier boss or deck stays lit. The theme's name comes from the tag table and its colour from
 * `themeColors`, both looked up by the same id, and the slots light up only when the colour is
 * found.
 */
#include "town/guild/raid/guild_raid_memoria_bonus_slot.h"

#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/table.h"

#include <algorithm>

namespace Orvel::Guild {

void GuildRaidMemoriaBonusSlot::Initialize()
{
    for (const auto& slot : {matchedSlotA, matchedSlotB, matchedSlotC, matchedSlotD})
        slot->SetActive(false);
}

void GuildRaidMemoriaBonusSlot::Setup(std::span<const int> tagIds, std::span<const MemoriaSlotType> targetSlots)
{
    Initialize();
    // The raid screen always names the boss's theme; without one there is nothing to show.
    if (tagIds.empty()) {
        themeName->SetText("");
        return;
    }
    // Later tags are ignored: for tags 7 and 9 the name and the colour are those of 7.
    const int themeId = tagIds.front();
    const auto tag = Table<MemoriaSkillTagData>().FirstOrDefault(themeId);
    const std::string name = tag ? tag->Name : "";
    themeName->SetText(name);

    // A differing count is only logged. The theme at hand may still have its colour, so the lookup
    // goes on.
    if (themeColors.size() != Table<MemoriaSkillTagData>().size())
        LogError("The colours by theme set on the UI do not match the number of MemoriaSkillTag (Theme) rows\nA theme "
                 "that is added needs its colour added on the UI");
    const auto colour = std::ranges::find(themeColors, themeId, &MemoriaThemeUIColorInfo::ThemeId);
    // Leaving here keeps the name on screen with the four slots hidden.
    if (colour == themeColors.end()) {
        LogError("ID: {0}, {1} has no colour by theme. Define it on the UI.", themeId, name);
        return;
    }
    // For type_a and type_c, slots A and C light up while B and D stay hidden. A type given twice
    // just lights the same slot again, and one outside the four is skipped.
    for (const MemoriaSlotType type : targetSlots) {
        Handle<Image> slot;
        switch (type) {
        case MemoriaSlotType::type_a: slot = matchedSlotA; break;
        case MemoriaSlotType::type_b: slot = matchedSlotB; break;
        case MemoriaSlotType::type_c: slot = matchedSlotC; break;
        case MemoriaSlotType::type_d: slot = matchedSlotD; break;
        default: continue;
        }
        slot->SetActive(true);
        slot->SetColor(colour->ThemeColor());
    }
}

REGISTER_COMPONENT(GuildRaidMemoriaBonusSlot);

} // namespace Orvel::Guild

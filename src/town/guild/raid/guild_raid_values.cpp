/*
 * Formats a number through a localised key and tints the text, one test picking both so that
 * wording and colour agree.
 */
#include "town/guild/raid/guild_raid_values.h"

#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"

namespace Orvel::Guild {

void GuildRaidValueStyle::Show(Text& text, int value) const
{
    const bool isPlus = value >= 1;
    text.SetText(LocalizationText::Format(isPlus ? plusValueKey : defaultValueKey, value));
    text.SetColor(isPlus ? valuePlusColor : valueDefaultColor);
}

} // namespace Orvel::Guild

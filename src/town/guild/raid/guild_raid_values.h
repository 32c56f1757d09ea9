#pragma once

#include "base/colour.h"
#include "base/json/fields.h"

#include <string>

namespace Orvel {
class Text;
}

namespace Orvel::Guild {

/// The guild's experience or points that a reward brings: the default key and colour below 1, the plus key and colour
/// from 1.
struct GuildRaidValueStyle {
    std::string defaultValueKey;
    std::string plusValueKey;
    Color valueDefaultColor = Color::FromBytes(255, 255, 255, 255);
    Color valuePlusColor = Color::FromBytes(136, 225, 124, 255);

    FIELDS(defaultValueKey, plusValueKey, valueDefaultColor, valuePlusColor)

    void Show(Text& text, int value) const;
};

} // namespace Orvel::Guild

#pragma once

#include "common/dialogs/common_dialog_properties.h"

namespace Orvel {

/// The arguments of "TownMyProfileChangeName": the name that the player proposes, which can still be edited there.
class ChangeNameProperties : public Properties {
public:
    static constexpr std::string_view KeyChangeName = "KeyChangeName";
    BAG_ENTRY(std::string, ChangeName, KeyChangeName)
};

/// How the name change was left: `Primary` once the new name was saved, `Back` for the back button.
class PopChangeNameProperties : public Properties {
public:
    static constexpr std::string_view KeyOnClickButtonType = "KeyOnClickButtonType";
    BAG_ENTRY(ViewButtonType, ClickButtonType, KeyOnClickButtonType)
};

} // namespace Orvel

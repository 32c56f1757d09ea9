#pragma once

#include "base/enum.h"
#include "view/properties.h"

#include <functional>
#include <vector>

namespace Orvel {

/// In the order of the dialog's tabs.
NAMED_ENUM(MenuOptionTabType, Sound, Graphics, Download, Notifications, Others);

/// The arguments of "TownHomeMenuOption", which can also do without.
struct MenuOptionProperties : Properties {
    MenuOptionTabType FirstSelectTab = MenuOptionTabType::Sound;
    std::vector<MenuOptionTabType> HideTabs;
    /// When the frame has finished opening.
    std::function<void()> OnOpened;
};

} // namespace Orvel

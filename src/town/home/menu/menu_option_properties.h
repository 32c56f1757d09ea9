#pragma once

#include "base/enum.h"
#include "engine/reactive/stream.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

/// In the order of the dialog's tabs.
NAMED_ENUM(MenuOptionTabType, Sound, Graphics, Download, Notifications, Others);

/// The arguments of "TownHomeMenuOption", which can also do without.
struct MenuOptionProperties : Properties {
    MenuOptionTabType FirstSelectTab = MenuOptionTabType::Sound;
    std::vector<MenuOptionTabType> HideTabs;
    /// When the frame has finished opening.
    Stream<> OnOpened() const { return opened; }
    /// For the dialog.
    void TellOpened() const { opened.Publish(); }

private:
    Subject<> opened;
};

} // namespace Orvel

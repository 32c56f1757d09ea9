#pragma once

#include "base/enum.h"
#include "network/apis/units/constants.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

class Deck;

/// How the unit dialog serves: Edit fills an empty slot, EditRemovable replaces or removes the unit of a filled one,
/// and Search only looks.
NAMED_ENUM(UnitDialogDisplayMode, Edit, EditRemovable, Search);

/// For "TownMemberUnitDialog", in which a unit is picked for a slot of a deck, or looked at.
class TownMemberUnitDialogProperties : public Properties {
public:
    BAG_ENTRY(UnitDialogDisplayMode, DisplayMode, "KeyDisplayMode", UnitDialogDisplayMode::Edit)
    /// The deck whose teams are listed.
    BAG_ENTRY(Ref<Orvel::Deck>, Deck, "KeyDeck")
    /// Shown, but not to be picked.
    BAG_ENTRY(std::vector<int>, DisabledUnitIds, "KeyDisabledUnitIds")
    /// No event bonus mark on the thumbnails.
    BAG_ENTRY(bool, IsBonusIgnored, "KeyIsBonusIgnored")
    /// Removing a front member is never asked about first.
    BAG_ENTRY(bool, DisablePromotionDialog, "KeyDisablePromotionDialog")
};

/// What the unit dialog answers.
class TownMemberUnitDialogExitProperties : public Properties {
public:
    /// As it was opened with.
    BAG_ENTRY(UnitDialogDisplayMode, DisplayMode, "KeyDisplayMode", UnitDialogDisplayMode::Edit)
    /// The unit picked, or the empty unit id to remove the one in the slot.
    BAG_ENTRY(int, UnitId, "KeyUnitId", UnitConstants::EmptyUnitId)

    /// False for the dialog left by its back button, which answers nothing.
    bool IsAnswered() const { return Has("KeyDisplayMode"); }
};

} // namespace Orvel

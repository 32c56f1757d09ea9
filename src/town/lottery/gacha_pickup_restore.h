#pragma once

#include "masterdata/events/gacha_labels.h"

// How the lottery top carries the player's choices onto a group's pages when they arrive, and which groups it lists.

namespace Orvel {
struct GachaMenuMenuGroup;
struct TutorialGachaInfo;
} // namespace Orvel

namespace Orvel::Lottery {

class DetailModelBase;
class GachaSaveManager;

enum class PickupRestore {
    /// The page can be shown as it is now chosen.
    LayOut,
    /// The player must choose a pickup first.
    OpenPickupSelect,
};

/// Puts the choice on `lottery`, the first page of group `menuId`: on a reload, the coupon and the lineup of `shown`,
/// the page that was on screen; otherwise the lineup saved for the page, by group for a choice among members (saving
/// again when the saved group is gone).
PickupRestore RestorePickupChoice(DetailModelBase& lottery, int menuId, GachaPickupType pickupType,
                                  const DetailModelBase* shown, bool isReload, GachaSaveManager& saves);

/// The tutorial's group is no longer listed once both lottery tutorials are over and its ticket is used up.
bool IsViewableMenuGroup(const GachaMenuMenuGroup& group, const TutorialGachaInfo& tutorial);

/// Whether the player holds the ticket of the tutorial's draw.
bool HasTutorialItem(const TutorialGachaInfo& tutorial);

} // namespace Orvel::Lottery

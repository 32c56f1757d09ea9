#pragma once

#include "town/member/unit_dialog/member_sort_filter.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Orvel {

class Deck;

/// The rules of the unit dialog, "TownMemberUnitDialog", which lists a deck's members and the waiting units.
namespace TownMemberUnitDialog {

/// The front's members, the support's, then the waiting units whose avatar is open. The centre is never listed, and the
/// disabled units are listed but cannot be picked.
MemberSortFilter::Models BuildModels(const Deck& deck, const std::vector<int>& disabledUnitIds, bool isBonusIgnored);

/// Removing the slot's front member would have a support member move up, which the player is asked about first.
bool IsPromotionRequired(const MemberSortFilter::Models& models);

/// The text key of the sort button for a sort type, or none for one that it does not know.
std::optional<std::string_view> SortButtonKey(MemberSortFilter::SortType sortType);

} // namespace TownMemberUnitDialog

} // namespace Orvel

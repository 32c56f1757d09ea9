#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "network/apis/guild/group_links_records.h"

namespace Orvel {
class SortData;
}

namespace Orvel::GroupLinks {

/// One of the player's cards in the card list.
struct GroupLinksCardListCellModel {
    explicit GroupLinksCardListCellModel(Ref<GroupLinksPlayerGroupLinksCard> playerCard);

    /// Empty text is the default moment; text that is no date is logged, and is the default moment too.
    static DateTimeOffset CreateOpenedAt(std::string_view openedAt);

    Ref<GroupLinksPlayerGroupLinksCard> PlayerCard;
    /// In the server's zone.
    DateTimeOffset OpenedAt;
};

/// The orders of the card list.
namespace GroupLinksSort {

NAMED_ENUM(SortType, RegistrationDate, Get, Generation, Level, Rarity);

/// Opened cards first, then by the sort's keys; equal cards keep the order they came in.
std::vector<GroupLinksCardListCellModel> ExecuteSort(const std::vector<GroupLinksCardListCellModel>& cards,
                                                     const SortData& sortData);
/// Empty, and logged, for a type that is none of the above.
std::string GetSortLabel(SortType sortType);

} // namespace GroupLinksSort

} // namespace Orvel::GroupLinks

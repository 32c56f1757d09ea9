/*
 * Answers what a card record cannot tell by itself, by joining its card id and level to the master
 * data rows.
 */
#include "network/apis/guild/group_links_records.h"

#include "base/containers/collections.h"

namespace Orvel {
namespace {

Rows<GroupLinksCardLevelData> LevelsOf(const Row<GroupLinksCardData>& card)
{
    // An unknown card gives no rows, so callers need no check of their own.
    return card ? card->Levels() : Rows<GroupLinksCardLevelData>();
}

int MaxLevelOf(const Row<GroupLinksCardData>& card)
{
    // Takes the last row as the top, which relies on the rows being in rising order of level.
    const auto top = LastOrDefault(LevelsOf(card));
    return top ? top->Level : 0;
}

} // namespace

int GroupLinksPlayerGroupLinksCard::MaxLevel() const
{
    return MaxLevelOf(Card());
}

Row<GroupLinksCardLevelData> GroupLinksPlayerGroupLinksCard::NextLevel() const
{
    // Needs the same order. With rows 1, 2, 3, level 1 gives row 2 and level 3 gives none.
    return FirstOrDefault(LevelsOf(Card()), [&](const auto& row) { return row->Level > level; });
}

std::string GroupLinksPlayerGroupLinksCard::CardName() const
{
    const auto row = Card();
    if (!row)
        return {};
    return IsOpen() ? row->Name : row->SubstitutionName;
}

bool GroupLinksPlayerGroupLinksCard::Equals(const Ref<GroupLinksPlayerGroupLinksCard>& other) const
{
    // Level and fragments are ignored, so an older copy of a card matches its newer one.
    return other && other->group_links_card_id == group_links_card_id;
}

int GroupLinksBorrowingCard::MaxLevel() const
{
    return MaxLevelOf(Card());
}

std::string GroupLinksBorrowingCard::CardName() const
{
    const auto row = Card();
    return row ? row->Name : "";
}

bool GroupLinksBorrowingCard::Equals(const Ref<GroupLinksBorrowingCard>& other) const
{
    // The lender is not compared.
    return other && other->group_links_id == group_links_id && other->group_links_card_id == group_links_card_id;
}

} // namespace Orvel

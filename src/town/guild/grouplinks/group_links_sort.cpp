/*
 * Orders the player's cards by a chosen key and direction, and names each sort. The sort keys are
 * first copied out of every card, then positions are sorted by them, and the cards are picked in
 * that order. Cards that can be browsed come before the others whichever way the sort runs. The
 * sort type only decides the order within those two groups.
 */
#include "town/guild/grouplinks/group_links_sort.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/system/server_date_time.h"
#include "engine/text/collation.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"

namespace Orvel::GroupLinks {

// The date is read through the member, since the parameter has been moved from; PlayerCard must
// therefore be initialised before OpenedAt.
GroupLinksCardListCellModel::GroupLinksCardListCellModel(Ref<GroupLinksPlayerGroupLinksCard> playerCard)
    : PlayerCard(std::move(playerCard)), OpenedAt(CreateOpenedAt(PlayerCard->open_at))
{
}

DateTimeOffset GroupLinksCardListCellModel::CreateOpenedAt(std::string_view openedAt)
{
    // An empty text is a normal case and is not logged; it gives the same default date as one that
    // fails to parse.
    if (openedAt.empty())
        return {};
    if (const auto parsed = DateTimeOffset::TryParse(openedAt))
        return parsed->ToOffset(ServerDateTime::ServerTimeZone);
    LogError("Could not parse when the mosaic opens; send a value that converts to a DateTime. Received: {}", openedAt);
    return {};
}

namespace GroupLinksSort {
namespace {

using Model = GroupLinksCardListCellModel;

/// Negative, zero or positive, turned round when descending.
template <class Key>
int Compare(const Key& a, const Key& b, bool isAscending)
{
    // Needs only `<` of the key. For 3 and 5 this is -1, which stays -1 when ascending and becomes
    // 1 when descending.
    const int order = a < b ? -1 : b < a ? 1 : 0;
    return isAscending ? order : -order;
}

struct Keys {
    bool isBrowsable = false;
    int order = 0;
    int rarity = 0;
    int level = 0;
    int64_t openedAt = 0;
    int generation = 0;
    std::string phonetic;
};

Keys KeysOf(const Model& model)
{
    Keys keys{.isBrowsable = model.PlayerCard->IsBrowseForSelfPlayer(),
              .level = model.PlayerCard->level,
              .openedAt = model.OpenedAt.UtcTicks()};
    // Without a master card, order, rarity and generation stay 0 and the phonetic stays empty, so
    // such a card sorts as the lowest on those keys.
    if (const auto card = model.PlayerCard->Card()) {
        keys.order = card->Order;
        keys.rarity = ToInt(card->Rarity);
        if (const auto character = card->Character()) {
            keys.generation = character->Generation;
            keys.phonetic = character->Phonetic;
        }
    }
    return keys;
}

/// The keys after the first, in turn, until one differs.
int CompareByType(SortType type, const Keys& a, const Keys& b, bool isAscending)
{
    int order = 0;
    // Keeps the first result that is not zero, so the order of the calls below is the priority of
    // the keys. Descending by level, two cards of level 10 with rarities 3 and 4 tie on level,
    // then rarity gives 1, and the card of rarity 4 goes first.
    const auto then = [&](int next) {
        if (order == 0)
            order = next;
    };
    switch (type) {
    case SortType::RegistrationDate: return Compare(a.order, b.order, isAscending);
    case SortType::Get: then(Compare(a.openedAt, b.openedAt, isAscending)); break;
    case SortType::Generation:
        then(Compare(a.generation, b.generation, isAscending));
        // Descending swaps the two texts instead of turning the sign of the result.
        then(isAscending ? CompareCollated(a.phonetic, b.phonetic) : CompareCollated(b.phonetic, a.phonetic));
        break;
    case SortType::Level:
        then(Compare(a.level, b.level, isAscending));
        then(Compare(a.rarity, b.rarity, isAscending));
        break;
    case SortType::Rarity:
        then(Compare(a.rarity, b.rarity, isAscending));
        then(Compare(a.level, b.level, isAscending));
        break;
    default: return 0;
    }
    // The last tie-break ascends even in a descending sort: of two cards alike in all else, order
    // 1 stands before order 2 both ways.
    then(Compare(a.order, b.order, true));
    return order;
}

} // namespace

std::vector<Model> ExecuteSort(const std::vector<Model>& cards, const SortData& sortData)
{
    const auto type = static_cast<SortType>(sortData.SortType());
    // An unknown type is logged but does not stop the sort: every pair then ties, and only the
    // browsable grouping is applied.
    if (!IsDefined(type))
        LogError("[GroupLinksSort] unsupported sort {0}", sortData.SortType());
    // Both lists share their indices, so keys[i] belongs to cards[i], and each key set is built
    // once instead of at every comparison.
    const std::vector<Keys> keys = Select(cards, KeysOf);
    std::vector<size_t> positions(cards.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    const auto order = Sorted(positions, [&](size_t a, size_t b) {
        if (keys[a].isBrowsable != keys[b].isBrowsable)
            return keys[a].isBrowsable;
        return CompareByType(type, keys[a], keys[b], sortData.IsAscending()) < 0;
    });
    return Select(order, [&](size_t position) { return cards[position]; });
}

std::string GetSortLabel(SortType sortType)
{
    switch (sortType) {
    case SortType::RegistrationDate: return LocalizationText::Get("TownGroupLinksSortDialogLayer-01");
    case SortType::Get: return LocalizationText::Get("TownGroupLinksSortDialogLayer-02");
    case SortType::Generation: return LocalizationText::Get("TownGroupLinksSortDialogLayer-03");
    case SortType::Level: return LocalizationText::Get("TownGroupLinksSortDialogLayer-04");
    case SortType::Rarity: return LocalizationText::Get("TownGroupLinksSortDialogLayer-05");
    }
    // Reached only by a value that is none of the cases above; the label is then empty.
    LogError("[TownGroupLinksSortDialogLayer] unsupported sort");
    return {};
}

} // namespace GroupLinksSort
} // namespace Orvel::GroupLinks

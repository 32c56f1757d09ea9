/*
 * Turns a box's master data into the lines of a list, with section titles and chances. The box's
 * effect type decides which rows are read and how chances are worked out. A section is no object
 * of its own: its title sits on its first line, and the lines after that carry none. Possessions
 * are looked up during the call, so a list made earlier does not follow later changes.
 */
#include "common/dialogs/shop/box_contents.h"

#include "base/containers/collections.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/player/item_possession.h"

namespace Orvel {
namespace {

using BoxLines = std::vector<Ref<BoxItem>>;

constexpr float Percent = 100;

template <class Data>
BoxLines Section(const Rows<Data>& rows, std::string_view titleKey, bool isTitleOneLine = true)
{
    BoxLines lines;
    for (const Row<Data>& row : rows) {
        lines.push_back(New<BoxItem>(row->ItemType, row->ItemId, row->Quantity));
        lines.back()->IsHeaderTitleOneLine = isTitleOneLine;
    }
    // A section without rows yields no lines, and so its title is left out as well.
    if (!lines.empty())
        lines.front()->HeaderTitle = LocalizationText::Get(titleKey);
    return lines;
}

/// One of each group is drawn, so each is a section.
BoxLines LotteryLines(const ConsumableItemData& box, const BoxSectionKeys& keys)
{
    BoxLines lines;
    for (const auto& [number, rows] : GroupBy(box.TreasureBoxLotteryData(), &TreasureBoxLotteryData::GroupNumber)) {
        const auto total = static_cast<float>(Sum(rows, &TreasureBoxLotteryData::Weight));
        const BoxLines group = Section(rows, keys.lotteryBoxKey);
        // Section makes one line for each row in the same order, so one index serves both. Weights
        // of 1 and 3 give 25 and 75 percent, and a total of 0 gives 0 rather than a division by
        // zero.
        for (size_t i = 0; i < rows.size(); ++i)
            group[i]->SetProbability(total > 0 ? static_cast<float>(rows[i]->Weight) * Percent / total : 0);
        Append(lines, group);
    }
    return lines;
}

/// Such a box gives one of the things that the player lacks, and something else once they lack none.
BoxLines UniqueLotteryLines(const ConsumableItemData& box, const BoxSectionKeys& keys)
{
    const auto rowsOf = [&](TreasureBoxLotteryExType type) {
        return Table<TreasureBoxLotteryExData>().Where(
            [&](const TreasureBoxLotteryExData& row) { return row.BoxItemId == box.Id && row.LotteryExType == type; });
    };
    const auto isOwned = [](const auto& row) { return HasMeetConditionsPossessionItem(row->ItemType, row->ItemId); };

    // False sorts before true, so what the player lacks comes first, and the loop below can tell
    // it by index alone. With two of five things owned, the first three lines get a third of 100
    // each and the last two get 0.
    const auto rows =
        OrderBy(rowsOf(TreasureBoxLotteryExType::unique_lottery), isOwned, &TreasureBoxLotteryExData::Order);
    const int lacking = Count(rows) - Count(rows, isOwned);
    const BoxLines unique = Section(rows, keys.lotteryBoxExTitleKey, false);
    for (int i = 0; i < Count(unique); ++i) {
        unique[i]->SetCanViewPossession(true);
        // The division is reached only for an index below the number lacking, which is therefore
        // above 0.
        unique[i]->SetProbability(i < lacking ? Percent / static_cast<float>(lacking) : 0);
    }

    const BoxLines collected =
        Section(rowsOf(TreasureBoxLotteryExType::collected), keys.lotteryBoxExCollectedTitleKey, false);
    // The section that applies to the player now goes on top.
    return lacking > 0 ? Concat(unique, collected) : Concat(collected, unique);
}

BoxLines LinesOf(const ConsumableItemData& box, const BoxSectionKeys& keys)
{
    using enum ConsumableItemEffectType;
    switch (box.EffectType) {
    case select_box: return Section(box.TreasureBoxSelectData(), keys.selectBoxKey);
    // This reads the same rows as a box to choose from, and only the title tells the two apart.
    case fixed_box: return Section(box.TreasureBoxSelectData(), keys.fixedBoxKey);
    case lottery_box: return LotteryLines(box, keys);
    case hybrid_box: return Concat(Section(box.TreasureBoxSelectData(), keys.fixedBoxKey), LotteryLines(box, keys));
    case lottery_box_ex: return UniqueLotteryLines(box, keys);
    default: return {};
    }
}

} // namespace

// The type is qualified because inside the class the method of the same name hides it. An item for
// which no name is found gets an empty one.
BoxItem::BoxItem(Orvel::ItemType itemType, int itemId, int64_t quantity)
    : itemType(itemType), itemId(itemId), quantity(quantity), name(ToName(itemType, itemId).value_or(""))
{
}

ConfirmItemList BoxContents(const ConsumableItemData& box, const BoxSectionKeys& keys)
{
    return ToListOf<Ref<const IConfirmItem>>(LinesOf(box, keys));
}

} // namespace Orvel

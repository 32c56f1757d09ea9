/*
 * Holds the arithmetic behind the design pages: what the chosen pieces cost, whether points and
 * room allow them, how far the sliders go and which warning explains a refusal. The two tab models
 * keep the result of their last UpdateExecutable as flags. The warnings and SliderMax read those
 * flags and totals, so UpdateExecutable has to run after each change of counts or points.
 */
#include "town/inventory/design.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entity_repository.h"

#include <algorithm>

namespace Orvel::Inventory {

int64_t RemakePointsHeld()
{
    return ToPossession(ItemType::remake_point, 0);
}

// Counts only the pieces that InInventory keeps: a capacity of 200 with 195 of them gives 5.
// Nothing clamps the result, so it is negative when more are stored than the capacity.
int FreeRoom()
{
    const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
    return pieces->MaxEquipmentCount() - Count(InInventory(pieces->Equipments()));
}

namespace {

// One price for each result type, with equal prices kept. Callers take front() as the cheapest and
// back() as the dearest, so the enum must have at least one value.
std::vector<int> PricesAscending()
{
    std::vector<int> prices;
    for (const auto type : EnumValues<RemakeEquipmentResultType>())
        prices.push_back(ToPrice(type));
    std::ranges::sort(prices);
    return prices;
}

} // namespace

bool DesignTabModel::IsMaxInventory()
{
    return EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull();
}

// Holding exactly the price is enough: with a need of 100, 100 points are not short and 99 are. A
// full inventory blocks both kinds of make whatever the points.
void DesignTabModel::UpdateExecutable(int64_t remakePoints)
{
    const bool isFull = IsMaxInventory();
    isShortenRemakePoint = remakePoints < NeedRemakePoint;
    Executable = !isShortenRemakePoint && !isFull;
    isShortenBulkDesignPoint = remakePoints < NeedBulkDesignPoint;
    BulkExecutable = !isShortenBulkDesignPoint && !isFull;
}

// The shortage comes from the last UpdateExecutable, while fullness is asked for again here. At
// most two lines result, and an empty text when nothing stands in the way.
std::string DesignTabModel::WarningToastMessage(bool isBulk) const
{
    std::string message;
    if (!isBulk && isShortenRemakePoint)
        message = LocalizationText::Get("RemakePointShortenMessage");
    if (isBulk && isShortenBulkDesignPoint)
        message = LocalizationText::Format("BulkDesignRemakePointShortenMessage", NeedBulkDesignPoint);
    if (IsMaxInventory()) {
        if (!message.empty())
            message += '\n';
        message += LocalizationText::Get("InventoryMaxMessage");
    }
    return message;
}

// Keeps the order given, so the caller sorts the pieces first.
SpecialDesignTabModel::SpecialDesignTabModel(const EquipmentList& offered)
{
    for (const auto& piece : offered)
        Models.emplace_back(piece);
}

bool SpecialDesignTabModel::IsMaxInventory()
{
    return EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull();
}

void SpecialDesignTabModel::UpdateExecutable()
{
    int count = 0;
    for (const auto& row : Models)
        count += row.CreateCount.Value();
    // Every special piece costs the same, so the sum of the counts is enough: counts of 2 and 1
    // cost three times each setting.
    NeedRemakePoint = count * ToValue(EquipmentSettingType::need_remake_point_for_special_design);
    NeedLegendPoint = count * ToValue(EquipmentSettingType::need_legend_point_for_special_design);
    IsShortenRemakePoint = RemakePointsHeld() < NeedRemakePoint;
    IsShortenLegendPoint = ToPossession(ItemType::legend_point, 0) < NeedLegendPoint;
    const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
    // Filling the storage exactly is allowed: with 98 of 100 places taken, 2 more fit and 3 do
    // not.
    willOverInventory = Count(InInventory(pieces->Equipments())) + count > pieces->MaxEquipmentCount();
    hasAnyCreateCount = std::ranges::any_of(Models, &SpecialDesignItemModel::HasCount);
    Executable =
        hasAnyCreateCount && !(IsShortenRemakePoint || IsShortenLegendPoint || willOverInventory) && !IsMaxInventory();
}

std::string SpecialDesignTabModel::GetWarningToastMessage() const
{
    // With nothing chosen this is the only message, even when the inventory is full.
    if (!hasAnyCreateCount)
        return LocalizationText::Get("SpecialDesignNotAnyCreateCountMessage");
    std::vector<std::string> lines;
    if (IsShortenRemakePoint && IsShortenLegendPoint)
        lines.push_back(LocalizationText::Get("RemakeAndLegendPointShortenMessage"));
    else if (IsShortenRemakePoint)
        lines.push_back(LocalizationText::Get("RemakePointShortenMessage"));
    else if (IsShortenLegendPoint)
        lines.push_back(LocalizationText::Get("LegendPointShortenMessage"));
    if (IsMaxInventory() || willOverInventory)
        lines.push_back(LocalizationText::Get("InventoryMaxMessage"));
    std::string message;
    for (const auto& line : lines)
        message += (message.empty() ? "" : "\n") + line;
    return message;
}

// NeedRemakePoint and NeedLegendPoint already include this row's count, so the division tells how
// many more can be paid for, and the row's count is added back. With 100 points, a cost of 10, 2
// of this row and 3 of another, 50 points are left, which pay for 5 more: the slider ends at 7.
// The scarcer of the two points decides. Room is not part of it; willOverInventory covers that.
int SpecialDesignTabModel::SliderMax(const SpecialDesignItemModel& row) const
{
    // The costs come from the settings; a cost of 0 throws rather than ending the process.
    const int64_t byRemake = Divide(RemakePointsHeld() - NeedRemakePoint,
                                    ToValue(EquipmentSettingType::need_remake_point_for_special_design));
    const int64_t byLegend = Divide(ToPossession(ItemType::legend_point, 0) - NeedLegendPoint,
                                    ToValue(EquipmentSettingType::need_legend_point_for_special_design));
    return static_cast<int>(std::max<int64_t>(1, row.CreateCount.Value() + std::min(byRemake, byLegend)));
}

EquipmentList SpecialDesignOrder(const EquipmentList& offered)
{
    using Piece = Ref<EquipmentEquipment>;
    // The keys apply in turn, each only breaking ties of those before it. False sorts before true,
    // so the negated test puts set pieces first.
    return OrderBy(
        offered, [](const Piece& piece) { return piece->AuraEffectColorTypeSortOrder(); },
        [](const Piece& piece) { return !piece->IsSetEquipment(); }, Descending(&EquipmentEquipment::grade_type),
        [](const Piece& piece) { return ToInt(piece->EquipmentData()->EquipmentType); },
        [](const Piece& piece) { return ToInt(piece->EquipmentData()->EquipableUnitType); },
        Descending([](const Piece& piece) { return piece->Score(); }));
}

int BulkDesignNeed()
{
    return PricesAscending().back();
}

// With prices from 10 to 30 and 100 points, the first piece is reckoned at 30 and the other 70
// points pay for 7 at 10, so 8 in all; with room for 5 the answer is 5. It is 1 even when nothing
// can be paid for, so the caller has to check BulkExecutable before offering a bulk design.
int64_t BulkDesignMost(int64_t remakePoints, int64_t freeRoom)
{
    const auto prices = PricesAscending();
    const int64_t cheapest = prices.front();
    // A price of 0 is not expected; it would leave only the room to bound the count.
    const int64_t byPoints = cheapest > 0 ? (remakePoints - prices.back()) / cheapest + 1 : freeRoom;
    return std::max<int64_t>(1, std::min(byPoints, freeRoom));
}

} // namespace Orvel::Inventory

/*
 * Turns the reward data of a finished battle into rows of a label and a quantity text for the
 * result screen. One public function starts the list and hands it to the helpers above it, which
 * each append their own rows, so the order of the calls is the order on screen. Equipment is first
 * gathered into groups that stand for one row each. Nothing is kept between calls.
 */
#include "town/battle/battle_utility.h"

#include "base/containers/collections.h"
#include "masterdata/common_setting.h"
#include "masterdata/drop_order.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/produce.h"

namespace Orvel::Battle {

namespace {

using Rewards = std::vector<ResultReward::Parameter>;

std::string Separated(int64_t number)
{
    // The localized pattern goes into a format placeholder: a pattern of `#,0`, say, would give
    // `{0:#,0}`, which is then applied to the number.
    const std::string pattern = LocalizationText::NumberFormat(BattleUtility::NumberSeparatorKey);
    return LocalizationText::TryFormat("{0:" + pattern + "}", number);
}

void AddSales(Rewards& rows, const std::vector<Ref<EquipmentSaleResponseInfo>>& sales)
{
    for (const auto& sale : OrderByDescending(sales, &EquipmentSaleResponseInfo::grade_type)) {
        // A grade of which nothing was sold gets no row.
        if (sale->sold_count <= 0)
            continue;
        const std::string grade = ToName(static_cast<EquipmentGradeType>(sale->grade_type));
        rows.push_back({LocalizationText::Format("BattleResultReward-Equipment", grade),
                        LocalizationText::Format("BattleResultReward-Quantity-Sale", sale->sold_count)});
    }
}

void AddItems(Rewards& rows, const std::vector<Ref<ItemUpdatedItem>>& items)
{
    for (const Ref<ItemUpdatedItem>& item : items) {
        // Remake points get no row from either item list. Their row comes from the disposal info
        // in `GetResultRewardParameters`, so listing them here too could show them twice.
        if (item->ItemType() == ItemType::remake_point)
            continue;
        // The id is compared only for consumable items, so an item of another type with the same
        // number keeps the plain quantity text.
        const bool isAceFragment = item->ItemType() == ItemType::consumable_item &&
                                   item->id == ToValue(CommonSettingType::remake_log_ace_fragment_item_id);
        const auto key = isAceFragment ? "BattleResultReward-AceFragment-Quantity" : "BattleResultReward-Quantity";
        rows.push_back(
            {ToName(item->ItemType(), item->id).value_or(""), LocalizationText::Format(key, item->GainedQuantity())});
    }
}

void AddEquipments(Rewards& rows, const std::vector<Ref<EquipmentEquipment>>& equipments)
{
    for (const DropEquipmentGroup& group : BattleUtility::CreateDropEquipmentGroups(equipments)) {
        // `IsAce` is false for legend equipment, so a legend piece that also has ace points gets
        // no suffix.
        const std::string suffix = group.IsAce() ? LocalizationText::Get("BattleResultReward-Equipment-Ace") : "";
        rows.push_back({group.Name() + suffix, LocalizationText::Format("BattleResultReward-Quantity", group.Count())});
    }
}

} // namespace

bool DropEquipmentGroup::CheckSame(const EquipmentEquipment& equipment) const
{
    // `AddEquipment` does not check this itself, so callers must ask here first to keep a group
    // uniform.
    return equipment.equipment_id == Id() && equipment.Level() == Level();
}

int DropEquipmentGroup::Id() const
{
    // There is always a first one: the constructor puts it in and no method removes any.
    return equipments.front()->equipment_id;
}

int DropEquipmentGroup::Level() const
{
    return equipments.front()->Level();
}

std::string DropEquipmentGroup::Name() const
{
    return equipments.front()->EquipmentData()->Name;
}

int DropEquipmentGroup::AceAuraPoint() const
{
    return equipments.front()->ace_aura_point;
}

int DropEquipmentGroup::LegendAuraPoint() const
{
    return equipments.front()->legend_aura_point;
}

Rewards BattleUtility::GetResultRewardParameters(const ProduceReward& reward)
{
    // These two rows are there even when the gain is zero, unlike the ones added below.
    Rewards rows{
        {LocalizationText::Format("BattleResultReward-Money"), Separated(reward.GainedMoney())},
        {LocalizationText::Get("BattleResultReward-EXP"), Separated(reward.GainedExp())},
    };
    AddSales(rows, reward.auto_sales);
    AddItems(rows, reward.drop_items);
    AddItems(rows, reward.remake_items);
    // The disposal info may be null, so it is tested before its points are read. Null and zero
    // points both give no row.
    if (const auto& disposal = reward.disposal_response_info; disposal && disposal->remake_point > 0) {
        rows.push_back({LocalizationText::Get("remake_point"),
                        LocalizationText::Format("BattleResultReward-RemakePt-Quantity", disposal->remake_point)});
    }
    // Grouping works within one list at a time: two of a sword among the drops and one among the
    // remakes give a row of 2 and a row of 1.
    AddEquipments(rows, reward.drop_equipments);
    AddEquipments(rows, reward.remake_equipments);
    return rows;
}

std::vector<DropEquipmentGroup>
BattleUtility::CreateDropEquipmentGroups(const std::vector<Ref<EquipmentEquipment>>& dropEquipments)
{
    std::vector<DropEquipmentGroup> groups;
    for (const Ref<EquipmentEquipment>& drop : dropEquipments) {
        // A negative index means that no group fits yet. Drops A level 1, B level 1, A level 1, A
        // level 2 become three groups: A level 1 with two, B level 1, and A level 2.
        const int index = FindIndex(groups, [&](const DropEquipmentGroup& group) { return group.CheckSame(*drop); });
        if (index < 0)
            groups.emplace_back(drop);
        else
            groups[index].AddEquipment(drop);
    }
    return groups;
}

int BattleUtility::CompareItemType(const IDropItemType& a, const IDropItemType& b)
{
    // The larger order value is listed first: with 5 for `a` and 3 for `b`, 3 - 5 = -2 is clamped
    // to -1. Equal values give 0.
    return std::clamp(DropOrderValue(b.ItemType()) - DropOrderValue(a.ItemType()), -1, 1);
}

} // namespace Orvel::Battle

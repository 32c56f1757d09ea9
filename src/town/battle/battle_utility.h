#pragma once

#include "network/apis/player/drop_item_type.h"
#include "town/battle/result/result_reward.h"

namespace Orvel {

struct EquipmentEquipment;
struct ProduceReward;

namespace Battle {

/// Drops of the same equipment at the same level. What else it tells is of the first of them.
class DropEquipmentGroup {
public:
    explicit DropEquipmentGroup(Ref<EquipmentEquipment> first) : equipments{std::move(first)} {}

    void AddEquipment(Ref<EquipmentEquipment> equipment) { equipments.push_back(std::move(equipment)); }
    bool CheckSame(const EquipmentEquipment& equipment) const;

    int Id() const;
    int Level() const;
    std::string Name() const;
    int AceAuraPoint() const;
    int LegendAuraPoint() const;
    bool IsLegend() const { return LegendAuraPoint() > 0; }
    bool IsAce() const { return !IsLegend() && AceAuraPoint() > 0; }
    int Count() const { return static_cast<int>(equipments.size()); }

private:
    std::vector<Ref<EquipmentEquipment>> equipments;
};

/// What a battle paid, put as its result shows it.
namespace BattleUtility {

constexpr std::string_view NumberSeparatorKey = "number_separator";

/// Money, experience, automatic sales, items, remake points and equipment, in that order.
std::vector<ResultReward::Parameter> GetResultRewardParameters(const ProduceReward& reward);
/// In the order of their first drops.
std::vector<DropEquipmentGroup> CreateDropEquipmentGroups(const std::vector<Ref<EquipmentEquipment>>& dropEquipments);

/// -1 when `a` is listed before `b`, 1 when after. Medals come first, and remake points last.
int CompareItemType(const IDropItemType& a, const IDropItemType& b);

} // namespace BattleUtility
} // namespace Battle
} // namespace Orvel

#pragma once

#include "base/containers/ordered_map.h"
#include "base/enum.h"
#include "network/apis/units/battle_records.h"

namespace Orvel {

NAMED_ENUM(ActivityType, DealDamage, ReceivedDamage, Recovery);

/// What each unit did and suffered in a battle, worked out from the changes of HP in its log.
class UnitActivity {
public:
    struct Unit {
        int64_t Total(ActivityType type) const;
        /// Against the largest total of her side, from 0 to 1.
        float Ratio(ActivityType type) const { return ratios.at(ToInt(type)); }
        bool IsAlive() const { return currentHp > 0; }

        int64_t currentHp = 0;
        bool IsAttacker = false;
        int64_t DealDamage = 0;
        int64_t ReceivedDamage = 0;
        int64_t Recovery = 0;
        std::array<float, 3> ratios{};
        /// The states that she has put on others, whose damage counts as hers.
        std::vector<int> DealStateUuids;
    };

    /// What the log says of a unit who is in neither deck is left out.
    explicit UnitActivity(const BattleBattleResult& result);

    /// Empty for an unknown uuid.
    Ref<Unit> Find(const std::string& uuid) const;

private:
    void AddDeck(const BattleUnitDeck& deck, bool isAttacker);
    void Account(const BattleActionLog& action);
    Ref<Unit> UnitWhoDealt(int stateUuid) const;
    void SetRatios(bool isAttacker);

    OrderedMap<std::string, Ref<Unit>> units;
};

/// Its forward units, and then its reserves.
std::vector<Ref<BattleUnitInfo>> AllUnitsOf(const BattleUnitDeck& deck);

} // namespace Orvel

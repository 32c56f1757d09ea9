#pragma once

#include "network/apis/units/battle_records.h"
#include "network/gvg_protocol/forward.h"

namespace Orvel {

/// What the units of a guild war battle start with, since they carry their wounds from one battle to the next. The
/// lists run parallel to those of the decks.
struct GvgStartingGauges {
    struct Unit {
        int64_t before_hp = 0;
        int before_sp = 0;
        FIELDS(before_hp, before_sp)
    };
    struct Side {
        std::vector<Unit> forward_units;
        std::vector<Unit> reserve_units;
        FIELDS(forward_units, reserve_units)
    };

    Side attack;
    Side defense;
    FIELDS(attack, defense)
};

/// A guild war battle, in the records that the common replay plays. The war tells it as its attacker saw it; a player
/// whose own team defended watches it from her side, and its result is hers: a defender's win reads as a win.
class GvgBattleDetailResult : public IBattleResult {
public:
    static constexpr int UnitUuidOffset = 1000;

    /// The two sides belong to the players that the `GvgEntity` has noted.
    GvgBattleDetailResult(const Protobufs::GvgBattleResult& battleResult, Ref<BattleBattleResource> battleResource,
                          const Protobufs::GvgBattleResultExtra& extra);
    /// As it was told before, seen from the side that it was seen from then.
    GvgBattleDetailResult(Ref<BattleBattleResult> battleResult, Ref<BattleBattleResource> battleResource,
                          GvgStartingGauges extra, bool isPlayerAttack)
        : Extra(std::move(extra)),
          IsPlayerAttack(isPlayerAttack),
          result(std::move(battleResult)),
          resource(std::move(battleResource))
    {
    }

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return result; }
    Ref<BattleBattleResource> BattleResource() const override { return resource; }
    Orvel::GameMode GameMode() const override { return GameMode::gvg; }

    GvgStartingGauges Extra;
    /// Whether the signed-in player watches from the attacking side: always, but where the defender is herself.
    bool IsPlayerAttack = true;

private:
    Ref<BattleBattleResult> result;
    Ref<BattleBattleResource> resource;
};

} // namespace Orvel

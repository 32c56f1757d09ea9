#pragma once

#include "base/json/json.h"
#include "network/apis/units/battle_records.h"
#include "tests/support/directories.h"
#include "tools/standin/battle_log.h"

namespace Orvel {

/// A battle of the stand-in's generator, with no request behind it.
class SampleBattle final : public IBattleResult {
public:
    /// The stand-in's answers, beside the master data that tells the skills of the units that it makes.
    static std::filesystem::path Answers() { return SourceDirectory() / "assets/server"; }

    /// The sample player attacks a rival.
    static StandIn::BattlePlan Plan(uint32_t seed = 1, bool isWin = true) { return PlanFrom(Answers(), seed, isWin); }

    /// The same, with the stand-in's answers read from `answers`: for a program that has no source folder to find them
    /// by, such as the benchmarks, which `Plan` alone would tie to the tests' support.
    static StandIn::BattlePlan PlanFrom(const std::filesystem::path& answers, uint32_t seed = 1, bool isWin = true)
    {
        return {.attack = StandIn::RivalSide(answers, "sample-player", "Daybreak", 12),
                .defense = StandIn::RivalSide(answers, "rival-1", "Moonrise", 14),
                .attackerWins = isWin,
                .seed = seed,
                .musicId = 1};
    }

    explicit SampleBattle(const StandIn::BattlePlan& plan = Plan(), Orvel::GameMode mode = GameMode::pvp_attack)
        : mode(mode)
    {
        const StandIn::BattleLog log = StandIn::Fight(plan);
        result = FromJson<BattleBattleResult>(log.result.ToJson());
        resource = FromJson<BattleBattleResource>(log.resource.ToJson());
    }

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return result; }
    Ref<BattleBattleResource> BattleResource() const override { return resource; }
    Orvel::GameMode GameMode() const override { return mode; }

private:
    Orvel::GameMode mode;
    Ref<BattleBattleResult> result;
    Ref<BattleBattleResource> resource;
};

} // namespace Orvel

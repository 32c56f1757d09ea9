#include "base/json/json.h"
#include "masterdata/events/raid_npc.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "tests/support/opened_skills.h"
#include "tests/support/session_flow.h"
#include "tools/standin/api_server.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

class StandInOpponentSkills : public SessionFlow {
public:
    static constexpr int NewWorld = 3;

    StandInOpponentSkills()
    {
        server.SetGameTime(StandIn::ApiServer::SampleGameTime());
        RefreshSession();
    }

    /// The battle of a new account's first live stage, against its computer opponents.
    JsonValue NewAccountsFirstLive()
    {
        const JsonValue signedUp = Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 101})", NewWorld);
        EXPECT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
        Post("/api/player/initialize", "{}", NewWorld);
        return Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 1})",
                    NewWorld)["start_result"]["realtime_battle_result"];
    }

    /// Every skill of the defending deck, whose units the stand-in makes without records of their own, stands at the
    /// level and the SP of its first level row, and every skill that one of them uses in the log spends that SP.
    /// Answers how many they used.
    static int ExpectDefendersSpendTheirLevelsSp(const JsonValue& battle)
    {
        const JsonValue& defenders = battle["defense_unit_deck"];
        for (const char* line : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : defenders[line].Items())
                ExpectAtTheirFirstLevels(unit);
        const SkillCosts costs = CostsOf(defenders);
        EXPECT_FALSE(costs.empty()) << defenders.ToJson();
        return ExpectEveryUseSpendsItsCost(battle, costs);
    }
};

// The computer's opponents of a live stage, and an arena rival's centre, whom no record tells of, spend for each skill
// what the skill table's level row asks, as every other unit does, not one figure for all.
TEST_F(StandInOpponentSkills, EveryOpponentsSkillSpendsTheSpOfItsLevel)
{
    int used = 0;
    {
        SCOPED_TRACE("an arena rival");
        const JsonValue fought =
            Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
        ASSERT_TRUE(fought["is_battle_executed"].Bool()) << fought.ToJson();
        used += ExpectDefendersSpendTheirLevelsSp(fought["battle_result"]["realtime_battle_result"]);
    }
    {
        SCOPED_TRACE("a live stage's computer opponents");
        used += ExpectDefendersSpendTheirLevelsSp(NewAccountsFirstLive());
    }
    EXPECT_GT(used, 0) << "the opponents used no skill";
}

/// The skills that the master data lists for a computer opponent of produce's stages, in the order in which she uses
/// them.
std::vector<int64_t> ProduceNpcSkills(int npcId)
{
    const std::vector<Row<NpcUnitSkillData>> rows = Table<NpcUnitSkillData>().Where(&NpcUnitSkillData::NpcId, npcId);
    std::vector<int64_t> ids;
    for (const Row<NpcUnitSkillData>& row :
         OrderBy(rows, [](const Row<NpcUnitSkillData>& each) { return each->ExecuteOrder; }))
        ids.push_back(row->BattleSkillId);
    return ids;
}

/// The skills of an events' computer opponent: those of her skill group, in its positions.
std::vector<int64_t> RaidNpcSkills(int npcId)
{
    const Row<RaidNpcData> npc = Table<RaidNpcData>().FirstOrDefault(npcId);
    EXPECT_TRUE(npc) << npcId;
    if (!npc)
        return {};
    const std::vector<Row<RaidNpcSkillData>> rows =
        Table<RaidNpcSkillData>().Where(&RaidNpcSkillData::NpcSkillGroupId, npc->NpcSkillGroupId);
    std::vector<int64_t> ids;
    for (const Row<RaidNpcSkillData>& row :
         OrderBy(rows, [](const Row<RaidNpcSkillData>& each) { return each->Position; }))
        ids.push_back(row->BattleSkillId);
    return ids;
}

/// The battles of the computer's opponents that the master data describes, each with the table that names them: an
/// event quest's, a tower stage's and an area quest's, whose opponents are the events' NPCs, and a live stage's, whose
/// are produce's.
struct OpponentsBattle {
    std::string name;
    JsonValue battle;
    bool isProduce = false;
};

std::vector<OpponentsBattle> ComputerOpponentsBattles(StandInOpponentSkills& flow)
{
    constexpr int SampleWorld = 1;
    const std::pair<const char*, const char*> quests[] = {
        {"/api/game_event/quest/quick_start", R"({"raid_id": 1, "raid_type": 1, "raid_mode": 1, "quest_id": 2})"},
        {"/api/game_event/tower/quick_start", R"({"stage_id": 3})"},
        {"/api/game_event/area_event/quick_start", R"({"quest_id": 3})"},
    };
    std::vector<OpponentsBattle> battles;
    for (const auto& [path, body] : quests) {
        const JsonValue fought = flow.Post(path, body, SampleWorld);
        EXPECT_TRUE(fought["battle_result"]["battle_log"].IsObject()) << path << fought.ToJson();
        battles.push_back({path, fought["battle_result"]["battle_log"]});
    }
    battles.push_back({"a live stage", flow.NewAccountsFirstLive(), true});
    return battles;
}

/// Calls `expect` with each opponent of the battle's defending deck, expecting one at least.
template <typename Expect>
void ForEachOpponent(const OpponentsBattle& fought, Expect expect)
{
    SCOPED_TRACE(fought.name);
    int opponents = 0;
    for (const char* line : {"forward_units", "reserve_units"})
        for (const JsonValue& unit : fought.battle["defense_unit_deck"][line].Items()) {
            expect(unit);
            ++opponents;
        }
    EXPECT_GT(opponents, 0) << fought.battle.ToJson();
}

// A computer opponent fights with the skills that the master data gives her, in its order: a live stage's with her
// own rows of the opponents' skills, an event quest's, a tower stage's and an area quest's with those of her skill
// group. They fought with two member's skills that a formula chose from their looks.
TEST_F(StandInOpponentSkills, EachComputerOpponentFightsWithTheSkillsThatTheMasterDataGivesHer)
{
    for (const OpponentsBattle& fought : ComputerOpponentsBattles(*this))
        ForEachOpponent(fought, [&](const JsonValue& unit) {
            const std::vector<int64_t> skills =
                fought.isProduce ? ProduceNpcSkills(unit["unit_id"].Int()) : RaidNpcSkills(unit["unit_id"].Int());
            EXPECT_FALSE(skills.empty()) << unit.ToJson();
            EXPECT_EQ(FieldedSkills(unit), skills) << unit.ToJson();
            ExpectAtTheirFirstLevels(unit);
        });
}

// A computer opponent takes the stage as the card of her row's picture, in that card's own costume and hair, the one
// whom her thumbnail and her name show. An event quest's opponents wore another member's costume and hair.
TEST_F(StandInOpponentSkills, EachComputerOpponentWearsTheLookThatHerRowNames)
{
    for (const OpponentsBattle& fought : ComputerOpponentsBattles(*this))
        ForEachOpponent(fought, [&](const JsonValue& unit) {
            const int npcId = unit["unit_id"].Int();
            const Row<IBattleUnitAvatar> npc =
                fought.isProduce ? Row<IBattleUnitAvatar>(Table<ProduceNpcData>().FirstOrDefault(npcId))
                                 : Row<IBattleUnitAvatar>(Table<RaidNpcData>().FirstOrDefault(npcId));
            ASSERT_TRUE(npc) << unit.ToJson();
            const int avatarId = npc->GetAvatarId();
            EXPECT_EQ(unit["avatar_id"].Int(), avatarId) << unit.ToJson();
            EXPECT_EQ(unit["costume_id"].Int(), UnitAvatar::GetDefaultCostumeId(avatarId)) << unit.ToJson();
            EXPECT_EQ(unit["hair_id"].Int(), UnitAvatar::GetDefaultHairId(avatarId)) << unit.ToJson();
        });
}

} // namespace
} // namespace Orvel

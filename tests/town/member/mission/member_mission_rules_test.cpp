/*
 * Checks how mission models are built for a sub-unit from the master data and the player's
 * recorded missions: which are listed, in what state and in what order. A test edits the sample
 * player's documents first, signs in with them, then calls BuildModels and compares pairs of id
 * and state. Claiming goes through the mission entity, after which the models have to be built
 * again.
 */
#include "base/containers/collections.h"
#include "network/entities/rewards/mission_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "town/member/mission/member_mission_model.h"

namespace Orvel {
namespace {

using enum SubUnitMissionState;

/// Hinata (202) has reached star level 3 (mission 21), as the server has recorded, but not 10,000 power (22), nor
/// does she wear her own equipment (23). The ordering cases record the power mission reached as well.
class MemberMissionRules : public ApiTest {
public:
    static constexpr int Hinata = 202;

    // Has to run before SignInSamplePlayer, as it changes the document and not the signed-in
    // entity.
    void RecordThePowerMissionReached()
    {
        for (JsonValue& mission : samplePlayer.Document("shared/initialize/units")["sub_unit_missions"].Items())
            if (mission["sub_unit_mission_id"].Int() == 22)
                mission["is_achieved"] = true;
    }

    // Reduces the models to what the ordering cases compare, keeping their order.
    static std::vector<std::pair<int, SubUnitMissionState>> Listed(const std::vector<MemberMissionModel>& models)
    {
        return Select(models,
                      [](const MemberMissionModel& model) { return std::pair(model.Mission->Id, model.State); });
    }
};

TEST_F(MemberMissionRules, AchievedMissionsComeFirstAndReceivedOnesLast)
{
    RecordThePowerMissionReached();
    SignInSamplePlayer();
    const auto models = MemberMission::BuildModels(Hinata, true);
    EXPECT_EQ(Listed(models),
              (std::vector{std::pair(21, Achieved), std::pair(22, Achieved), std::pair(23, InProgress)}));
    EXPECT_EQ(MemberMission::AchievedMissionIds(models), (std::vector{21, 22}));
    EXPECT_TRUE(models[0].IsBadge);
    EXPECT_FALSE(models[2].IsBadge);
    ASSERT_TRUE(models[0].ParameterReward) << "each sample mission teaches a passive skill";

    // The claim updates the entity alone; the list built earlier keeps its old states, hence the
    // second BuildModels.
    EntityRepository::Get<PlayerSubUnitMissionEntity>()->UpdateReceivedMission({21, 22});
    const auto claimed = MemberMission::BuildModels(Hinata, true);
    // Mission 23 moves from last to first although it has not changed, because Received ranks
    // below InProgress.
    EXPECT_EQ(Listed(claimed),
              (std::vector{std::pair(23, InProgress), std::pair(21, Received), std::pair(22, Received)}));
    EXPECT_TRUE(MemberMission::AchievedMissionIds(claimed).empty()) << "nothing is left to claim all";
}

TEST_F(MemberMissionRules, AMemberNotJoinedHasEveryMissionInProgress)
{
    JsonValue::Array& units = samplePlayer.Document("shared/units/sub_units").Items();
    std::erase_if(units, [](const JsonValue& unit) { return unit["character"]["unit_id"].Int() == Hinata; });
    // Her deck slots are emptied too, so that no deck refers to a unit the player does not have.
    for (JsonValue& deck : samplePlayer.Document("shared/units/decks").Items())
        for (JsonValue& slot : deck["player_deck_units"].Items())
            if (slot["unit_id"].Int() == Hinata)
                slot["unit_id"] = 0;
    JsonValue::Array& recorded = samplePlayer.Document("shared/initialize/units")["sub_unit_missions"].Items();
    // Integer division picks the ids 20 to 29, which covers her missions 21 to 23: 21 / 10 is 2.
    std::erase_if(recorded, [](const JsonValue& mission) { return mission["sub_unit_mission_id"].Int() / 10 == 2; });
    SignInSamplePlayer();

    const auto models = MemberMission::BuildModels(Hinata, false);
    EXPECT_EQ(Listed(models),
              (std::vector{std::pair(21, InProgress), std::pair(22, InProgress), std::pair(23, InProgress)}));
    EXPECT_FALSE(models[0].IsSubUnitOpen);
}

TEST_F(MemberMissionRules, MissionsNotStartedAreLeftOutAndEqualOrdersKeepTheTableOrder)
{
    RecordThePowerMissionReached();
    SignInSamplePlayer();
    // The rows run 24, 23, 22, 21 with one shared Order, so 22 comes before 21 among the achieved
    // ones, while state still outranks the earlier row of 23. Mission 24 starts in 2099 and is
    // dropped.
    LoadSampleMasterData(R"(
        [SubUnitMission]
        Id | UnitId>SubUnit | RewardGroupId | Title       | Order | StartAt
        24 | 202            | 1             | Later       | 1     | 2099-01-01 00:00:00
        23 | 202            | 3             | Third       | 1     |
        22 | 202            | 2             | Second      | 1     |
        21 | 202            | 1             | First       | 1     |)");
    EXPECT_EQ(Listed(MemberMission::BuildModels(Hinata, true)),
              (std::vector{std::pair(22, Achieved), std::pair(21, Achieved), std::pair(23, InProgress)}));
}

} // namespace
} // namespace Orvel

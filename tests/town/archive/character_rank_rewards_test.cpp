/*
 * Checks how a member's trust steps become the list of rank-up rewards, and how tall a cell of
 * that list grows. CreateRewardModels is given the member, her stars and her highest power, but
 * reads the step she has reached from ArchiveEntity and the steps themselves from the master data.
 * The fixture therefore signs in and applies the archive sample before a test runs. The cell
 * height is arithmetic on a single model, so its test loads master data but needs no player.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/player/appearance.h"
#include "network/entities/player/archive_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "town/archive/character_rank_rewards.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Status = RankUpStatus;

// In the sample Yuzu (member 4) has passed step 41 of 41 to 45. Step r asks for (r - 1) * 4 stars and a power of
// (r - 1) * r * 2,500.
constexpr int YuzuId = 4;

class TrustSteps : public ApiTest {
public:
    void SetUp() override
    {
        // This override replaces the base set-up, so the base has to be called by hand, before the
        // player and the archive are put in place.
        ApiTest::SetUp();
        SignInSamplePlayer();
        ApplySample<ArchiveIndexRequest>();
    }

    static std::vector<std::pair<int, Status>> Steps(int starLevel, int64_t highestPower)
    {
        // Each model is cut down to its step and status in the order returned, so one matcher
        // checks the order and the statuses together.
        return Select(CreateRewardModels(YuzuId, starLevel, highestPower),
                      [](const auto& model) { return std::pair(model->ConditionId, model->Status); });
    }
};

TEST_F(TrustSteps, TheNextStepCanBeTakenWhenTheStarsAndTheHighestPowerSuffice)
{
    struct Case {
        int starLevel;
        int64_t highestPower;
        Status next;
    };
    // Step 42 is the second, so it asks for (2 - 1) * 4 = 4 stars and 1 * 2 * 2,500 = 5,000 power.
    // Both limits are inclusive, as exactly 4 and 5,000 pass. Neither makes up for the other: 3
    // stars fail despite 9,000 power, and 4,999 power fails despite 9 stars.
    const Case cases[] = {{5, 5400, Status::Already},
                          {4, 5000, Status::Already},
                          {3, 9000, Status::Progress},
                          {9, 4999, Status::Progress}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.starLevel << " stars, " << c.highestPower);
        // The steps still ahead come first, in rising order, and the one already passed goes to
        // the end, which is why 41 follows 45.
        EXPECT_THAT(Steps(c.starLevel, c.highestPower),
                    ElementsAre(std::pair(42, c.next), std::pair(43, Status::Progress), std::pair(44, Status::Progress),
                                std::pair(45, Status::Progress), std::pair(41, Status::Received)));
    }
}

TEST_F(TrustSteps, AMemberWhoPassedNoStepHasTheFirstBeforeHer)
{
    // The record is changed inside the repository, where CreateRewardModels finds it. Step 1 asks
    // for 0 stars and 0 power, so zeros are enough to take it, and with nothing received the list
    // runs straight from 41 to 45.
    EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(YuzuId)->current_condition_id = 0;
    EXPECT_THAT(Steps(0, 0), ElementsAre(std::pair(41, Status::Already), std::pair(42, Status::Progress),
                                         std::pair(43, Status::Progress), std::pair(44, Status::Progress),
                                         std::pair(45, Status::Progress)));
}

TEST_F(TrustSteps, AStepThatHasNotStartedIsNotListed)
{
    // A blank StartAt counts as started, as does one in the past, so 41 and 42 stay and 43 drops
    // out.
    LoadSampleMasterData(R"(
        [CharacterRankCondition]
        Id | CharacterId>Character | CharacterRankId>CharacterRank | MessageId>CharacterRankMessage | Order | RequiredStarLevel | RequiredCharacterTotalBattlePoint | StartAt
        41 | 4                     | 1                             | 1                              | 1     | 0                 | 0                                 |
        42 | 4                     | 2                             | 2                              | 2     | 4                 | 5000                              | 2020-01-01 00:00:00
        43 | 4                     | 3                             | 3                              | 3     | 8                 | 15000                             | 2099-01-01 00:00:00)");
    EXPECT_THAT(Steps(5, 5400), ElementsAre(std::pair(42, Status::Already), std::pair(41, Status::Received)));
}

TEST_F(TrustSteps, EachStepBringsItsRewardsSkillAndCentrePhoto)
{
    const auto yuzu = CreateRewardModels(YuzuId, 5, 5400);
    const auto confidant = *FirstOrDefault(yuzu, [](const auto& model) { return model->ConditionId == 43; });
    EXPECT_EQ(confidant.Title, "Confidant");
    // These are the step's demands and not the values passed in: the call gave 5 and 5,400, while
    // step 3 asks for (3 - 1) * 4 = 8 stars and 2 * 3 * 2,500 = 15,000 power.
    EXPECT_EQ(confidant.StarLevel, 8);
    EXPECT_EQ(confidant.CharacterTotalBattlePoint, 15000);
    EXPECT_THAT(Select(confidant.Rewards, [](const auto& reward) { return reward->ItemType; }),
                ElementsAre(ItemType::free_coin, ItemType::voice));
    ASSERT_TRUE(confidant.PassiveSkill);
    EXPECT_EQ(confidant.PassiveSkill->Id, 1);
    EXPECT_FALSE(confidant.CenterPhoto);

    // Zeros will do here, since a step is listed with its rewards even when it cannot be taken
    // yet.
    const auto aoi = CreateRewardModels(1, 0, 0);
    const auto last = *FirstOrDefault(aoi, [](const auto& model) { return model->ConditionId == 15; });
    ASSERT_TRUE(last.CenterPhoto);
    EXPECT_EQ(last.CenterPhoto->Id, 1);
    EXPECT_EQ(last.PassiveSkill->Id, 2);
}

TEST(TrustStepCell, GrowsByAPaddingAndTheTextOfEachOptionalBlock)
{
    LoadSampleMasterData();
    ArchiveCharacterRankUpRewardModel step;
    // The centre photo's text takes two lines and the skill's one, at 20 a line.
    const auto textHeight = [](std::string_view, bool isCenterPhoto) { return isCenterPhoto ? 40.0f : 20.0f; };
    // The same step is filled in bit by bit, so the heights add up: 150 bare, 150 + 10 + 20 = 180
    // with the skill, and 180 + 10 + 40 = 230 with the photo as well. A block that is not set adds
    // neither text nor padding.
    EXPECT_EQ(RewardCellHeight(step, 150, 10, textHeight), 150);
    step.PassiveSkill = Table<PassiveSkillData>().FirstOrDefault(1);
    EXPECT_EQ(RewardCellHeight(step, 150, 10, textHeight), 180);
    step.CenterPhoto = Table<CenterPhotoData>().FirstOrDefault(1);
    EXPECT_EQ(RewardCellHeight(step, 150, 10, textHeight), 230);
}

} // namespace
} // namespace Orvel

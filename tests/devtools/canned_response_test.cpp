#include "base/io/files.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "devtools/canned/dummy_request_task.h"
#include "devtools/canned/event_result_fixtures.h"
#include "engine/layout/asset_source.h"
#include "network/apis/agreement.h"
#include "network/apis/events/quests.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/content.h"
#include "tests/support/expected_errors.h"
#include "town/event/results/game_event_live_result_properties.h"

namespace Orvel::Canned {
namespace {

class CannedResponseTest : public ApiTest {
public:
    CannedResponseTest()
    {
        Resources::SetDirectory(content.Path());
        UseBuiltInContentOnly();
        SignInSamplePlayer();
    }

    TemporaryDirectory content;
};

TEST_F(CannedResponseTest, AFileFillsTheEntityAndAMissingOneIsRetried)
{
    const auto task = DummyRequestTask<AgreementSignRequest>::ToDummyTask(AgreementSignRequest(), "Dummy/sign");
    int answered = 0;
    task->OnResponse([&](const Ref<AgreementSignResponse>& response) { answered = response->agreement_id; });
    {
        const ExpectedErrors missing("Could not read: Dummy/sign");
        const ExpectedErrors unloaded("load failed");
        task->Execute();
        ASSERT_TRUE(StepUntil([&] { return task->IsDone(); }));
    }
    EXPECT_EQ(task->TaskResult(), TaskResult::Failure);

    // The first line is a note, even when it looks like an answer.
    ReplaceFile(content / "Dummy/sign.txt", "{\"agreement_id\": 1}\n{\"agreement_id\": 7, \"privacy_policy_id\": 3}");
    task->Retry();
    ASSERT_TRUE(StepUntil([&] { return task->IsDone(); }));
    ASSERT_EQ(task->TaskResult(), TaskResult::Success);
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->AgreementId, 7);
    task->OnSuccess();
    EXPECT_EQ(answered, 7);
}

TEST_F(CannedResponseTest, TheRaidFixtureWritesItsEventAndOnlyARankingEventSetsTheRankings)
{
    EntityRepository::Set(New<GameEventEntity>(false));
    const auto entity = EntityRepository::Get<GameEventEntity>();
    const auto fixture = New<GameEventLiveResultScriptableProperties>();
    EXPECT_EQ(fixture->RaidId(), 210181);
    EXPECT_EQ(fixture->RaidType(), RaidType::event_raid);
    EXPECT_EQ(fixture->BattleResult()->drop_items.at(0)->after_quantity, 100);

    fixture->OnBeforeInjectProperties();
    EXPECT_TRUE(entity->Find(210181, RaidType::event_raid, RaidMode::multi));
    EXPECT_FALSE(entity->OverallMyRanking);

    fixture->SetRankingEventWinResult();
    fixture->OnBeforeInjectProperties();
    EXPECT_TRUE(entity->Find(510050, RaidType::ranking_event, RaidMode::single));
    ASSERT_TRUE(entity->OverallMyRanking);
    EXPECT_EQ(entity->PrevOverallMyRanking->rank, 100);
    EXPECT_EQ(entity->OverallMyRanking->score, 12355000);
    EXPECT_EQ(entity->BestCharacterMyRanking->rank, 49);
    EXPECT_EQ(fixture->BattleResult()->drop_items.back()->type, static_cast<int>(ItemType::coin));
    EXPECT_EQ(fixture->BattleResult()->score_reward->id, 101001);

    const auto properties = std::static_pointer_cast<GameEventLiveResultProperties>(fixture->Properties().Pointer());
    EXPECT_EQ(properties->BattleResponse.Get(), static_cast<IGameEventBattleResponse*>(fixture.Get()));

    fixture->SetLoseResult();
    EXPECT_EQ(fixture->BattleResult()->battle_log->battle_result_type, static_cast<int>(BattleResultType::lose));
    EXPECT_TRUE(fixture->BattleResult()->drop_items.empty());
}

TEST_F(CannedResponseTest, TheAreaFixtureMakesTheEntityAndAnswersAnEmptyRewardList)
{
    const auto fixture = New<GameEventLiveResultAreaEventScriptableProperties>();
    fixture->info->raid_id = 70001;
    fixture->info->raid_type = static_cast<int>(RaidType::area_event);
    fixture->info->raid_mode = static_cast<int>(RaidMode::multi);
    fixture->info->area_event = New<GameEventAreaEventExtraInfo>();
    fixture->totalPoint = 300;
    fixture->totalPointRewards = {New<ItemUpdatedItem>()};
    fixture->OnBeforeInjectProperties();
    EXPECT_TRUE(EntityRepository::Get<GameEventEntity>()->Find(70001, RaidType::area_event, RaidMode::multi));

    const auto properties = std::static_pointer_cast<GameEventLiveResultProperties>(fixture->Properties().Pointer());
    const auto response = properties->BattleResponse.As<GameEventAreaEventQuickStartResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->total_point, 300);
    EXPECT_TRUE(response->total_point_rewards.empty());
    EXPECT_EQ(response->battle_result, fixture->battleResult);
}

} // namespace
} // namespace Orvel::Canned

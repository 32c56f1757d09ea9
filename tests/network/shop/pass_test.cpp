#include "network/apis/shop/pass.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "messages/player_messages.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "network/entities/shop/pass_entities.h"
#include "tests/support/api_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

using PassApi = ApiTest;

TEST_F(PassApi, ASoldOutGroupAsksForTheListAgain)
{
    const auto passes = New<StageUpPassEntity>("", std::vector<int>());
    passes->UpdateEntity();
    TownBroker town;
    const auto& updates = Record<UpdatePassGroupMessage>(town);
    constexpr auto List = R"({"list": [{"pass_group_id": 1}]})";
    Apply<StageUpPassListResponse>(List);

    Apply<StageUpPassBuyResponse>(R"({"pass_group": {"pass_group_id": 1}, "pass_list": [{}]})");
    Apply<StageUpPassDetailResponse>(R"({"pass_group": {"pass_group_id": 2}})");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].PassGroup->PassList);
    EXPECT_FALSE(passes->IsNeedUpdatePassGroupList);

    Apply<StageUpPassDetailResponse>(R"({"pass_group": {"pass_group_id": 1}, "pass_list": [
        {"stage_number": 2, "consecutive_purchase_limit": 3, "consecutive_purchased_count": 3},
        {"stage_number": 1, "consecutive_purchase_limit": 1, "consecutive_purchased_count": 1}]})");
    EXPECT_THAT(Select(passes->PassGroups[0]->PassList.value(), &StageUpPassPass::stage_number), ElementsAre(1, 2));
    EXPECT_TRUE(passes->IsNeedUpdatePassGroupList);

    Apply<StageUpPassListResponse>(List);
    EXPECT_FALSE(passes->IsNeedUpdatePassGroupList);
}

TEST_F(PassApi, APassGoesFromLockedToHeldToSoldOut)
{
    const auto pass = FromJson<StageUpPassPass>(R"({"pass_id": 1, "consecutive_purchase_limit": 1})");
    StageUpPassPassGroup group;
    group.SetPassList({pass});
    EXPECT_TRUE(pass->IsLock());

    group.UpdatePassList({FromJson<StageUpPassPass>(R"({"pass_id": 1, "is_pass_active": true, "is_allow_purchase": true,
        "consecutive_purchased_count": 1, "purchase_expire_at": "2025-06-15 12:00"})")});
    EXPECT_FALSE(pass->IsLock() || pass->IsSoldout());
    EXPECT_TRUE(pass->IsAdvancePurchasePeriod());
    time.Advance(TimeSpan(0, 0, 1));
    EXPECT_FALSE(pass->IsAdvancePurchasePeriod());

    group.UpdatePassList({FromJson<StageUpPassPass>(R"({"pass_id": 1, "consecutive_purchased_count": 1})")});
    EXPECT_TRUE(pass->IsSoldout());
    EXPECT_FALSE(pass->IsLock());
    EXPECT_TRUE(pass->HasPurchaseExpireAt());
}

TEST_F(PassApi, TheHomeBadgeShowsAPeriodNotYetSeen)
{
    const struct {
        const char *start, *viewedAt, *viewedToday;
        std::vector<int> groupsInPeriod;
        bool isOn;
    } cases[] = {
        {"", "", "", {}, false},
        {"2025-06-16", "", "", {}, false},
        {"2025-06-10", "", "", {}, true},
        {"2025-06-10", "damaged", "", {}, true},
        {"2025-06-10", "2025-06-09T14:59:59Z", "", {}, true},
        {"2025-06-10", "2025-06-09T15:00:00Z", "", {}, false},
        {"2025-06-10", "2025-06-14", "", {1}, true},
        {"2025-06-10", "2025-06-15", "2025-06-15", {1}, false},
    };
    for (const auto& given : cases) {
        StoredSettings::SetString(StoredSettingsKeys::StageUpPassDialogOpen(), given.viewedAt);
        StoredSettings::SetString(StoredSettingsKeys::StageUpPassDialogOpenToday(), given.viewedToday);
        EXPECT_EQ(StageUpPassEntity(given.start, given.groupsInPeriod).IsBadgeOnHomeButton(), given.isOn)
            << given.start << ", " << given.viewedAt;
    }
}

TEST_F(PassApi, APurchaseHidesTheGroupsPeriodUntilTheNextHomeAnswer)
{
    StageUpPassEntity passes("2025-06-10", {1});
    passes.PushPurchaseGroupId(1);
    EXPECT_FALSE(passes.HasStageUpPassPeriodPassGroupId(1));

    passes.Update("", {1});
    EXPECT_TRUE(passes.HasStageUpPassPeriodPassGroupId(1));
    EXPECT_TRUE(passes.IsValidStartAt());
}

TEST_F(PassApi, PassportsAddUpTheirBuffsAndGiveOneBonusADay)
{
    const auto received = FromJson<PassportPlayerPassport>(R"({"passport_id": 1, "is_daily_bonus_received": true})");
    const auto passports = New<PlayerPassportEntity>(
        std::vector{received, Clone(received), FromJson<PassportPlayerPassport>(R"({"passport_id": 2})")});
    passports->UpdateEntity();
    EXPECT_EQ(passports->GetBuffValue(PassportBuffType::produce_normal_stage_exp_up), 20);
    EXPECT_EQ(passports->GetBuffValue(PassportBuffType::shop_free_renew_count), 2);

    const auto& updates = Record<UpdatePlayerPassportEntityMessage>();
    Apply<PassportDailyBonusReceiveResponse>(R"({"passport_id": 9})");
    EXPECT_TRUE(passports->HasCanReceiveDailyBonus());
    Apply<PassportDailyBonusReceiveResponse>(R"({"passport_id": 2})");
    EXPECT_FALSE(passports->HasCanReceiveDailyBonus());
    EXPECT_EQ(updates.size(), 1u);
}

} // namespace
} // namespace Orvel

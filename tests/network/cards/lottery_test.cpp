/*
 * Checks the records of the draw pages and the entities behind them, from short JSON texts, sample
 * answers and entities built on the spot. Read expands "$now" marks before a text becomes a
 * record, so a date can lie just before, at or after the present. Applied answers change shared
 * entities in EntityRepository, while the settings stored on the device carry state from one
 * LimitedGachaEntity to the next.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/item_rules.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/lottery/limited_gacha.h"
#include "network/apis/lottery/lottery_campaign_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/lottery/gacha_caches.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

class LotteryApi : public ApiTest {
protected:
    template <class Record>
    Ref<Record> Read(std::string_view json)
    {
        return FromJson<Record>(Expand(JsonValue::Parse(json)));
    }

    Ref<LimitedGachaBadgeInfo> Box(int id, std::string_view start, std::string_view end, int priority = 0)
    {
        return Read<LimitedGachaBadgeInfo>(
            fmt::format(R"({{"limited_gacha_id": {}, "start_at": "{}", "end_at": "{}", "priority": {}}})", id, start,
                        end, priority));
    }
};

TEST_F(LotteryApi, TheChestCountsFromItsLastReward)
{
    const auto chest = Read<GachaTreasureChestInfo>(R"({"current_point": 250, "steps": [{"required_point": 100},
        {"required_point": 300, "reward_list": [{"type": 111, "id": 10}]}, {"required_point": 600}]})");
    // Both figures count from the last received step. With 100 received, 250 points show as 250 -
    // 100 = 150 of 300 - 100 = 200, which leaves 50. With all steps received there is no next one,
    // and both are 0.
    const auto gauge = [&] { return std::tuple(chest->CurrentPoint(), chest->NextPoint(), chest->IsComplete()); };
    EXPECT_EQ(gauge(), std::tuple(250, 100, false));

    chest->steps[0]->is_received = true;
    EXPECT_EQ(gauge(), std::tuple(150, 200, false));
    EXPECT_EQ(chest->RemainingNextPoint(), 50);
    EXPECT_EQ(chest->NextItemId(), 10);

    chest->current_point = 600;
    chest->steps[1]->is_received = chest->steps[2]->is_received = true;
    EXPECT_EQ(gauge(), std::tuple(0, 0, true));
}

TEST_F(LotteryApi, ATextThatIsNoDateIsNoBound)
{
    const auto group = Read<GachaMenuMenuGroup>(R"({"end_at": "2025-06-15T03:00:00Z", "next_reset_at": ""})");
    EXPECT_TRUE(group->HasEndAt);
    EXPECT_EQ(group->EndAt, ParseServerDate(StartTime));
    EXPECT_FALSE(group->HasResetAt);

    // The end itself is already outside: a campaign that ends now is over, and one whose end
    // cannot be read is not valid either.
    EXPECT_TRUE(Read<LotteryCampaignCampaign>(R"({"end_at": "$now+1s"})")->IsValid());
    EXPECT_FALSE(Read<LotteryCampaignCampaign>(R"({"end_at": "$now"})")->IsValid());
    EXPECT_FALSE(Read<LotteryCampaignCampaign>(R"({"end_at": "soon"})")->IsValid());
}

TEST_F(LotteryApi, ADrawPaysOutAndEmptiesTheHistoryForGood)
{
    SignInSamplePlayer();
    ApplySample<GachaHistoryRequest>();
    const auto history = EntityRepository::Get<GachaHistoryEntity>();
    EXPECT_FALSE(history->Get().empty());

    const auto draw = Apply<GachaSwitchingGachaExecuteResponse>(R"({
        "result_info": {"reward_info_list": [{"gain_item": {"type": 330, "id": 4010, "quantity": 30}}]},
        "updated_items": [{"type": 111, "id": 10, "after_quantity": 41}],
        "opened_sub_unit_memorias": [{"sub_unit_memoria_id": 4010, "level": 1}]})");
    // The same history is answered again after the draw and must not fill the emptied entity.
    ApplySample<GachaHistoryRequest>();

    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), 41);
    EXPECT_TRUE(EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(4010)->IsOpen());
    EXPECT_TRUE(EntityRepository::Get<GachaHistoryEntity>()->Get().empty());
    // The reward names no conversion, yet ConversionItem can still be read and gives a quantity of
    // 0.
    EXPECT_EQ(draw->result_info->reward_info_list.at(0)->ConversionItem()->Quantity(), 0);
}

TEST_F(LotteryApi, CachesKeepTheirFirstEntryUntilItIsRemoved)
{
    // An entry is found by all three numbers in their order, but Remove clears by the first alone,
    // so group 2 keeps its text.
    GachaRateEntity rates(1, 11, 111, "first");
    rates.Add(1, 11, 111, "second");
    rates.Add(2, 11, 111, "other group");
    EXPECT_EQ(rates.Get(1, 11, 111), "first");
    EXPECT_EQ(rates.Get(1, 111, 11), "");
    rates.Remove(1);
    EXPECT_EQ(rates.Get(1, 11, 111), "");
    EXPECT_EQ(rates.Get(2, 11, 111), "other group");

    const auto bonus = ApplySample<GachaStepupGachaBonusRequest>();
    EntityRepository::Get<StepupGachaEntity>()->Add(21, bonus);
    ApplySample<GachaStepupGachaBonusRequest>();
    EXPECT_EQ(EntityRepository::Get<StepupGachaEntity>()->GetOrNull(21), bonus);
}

TEST_F(LotteryApi, TheHomeButtonLeadsToTheOpenBoxThatEndsFirst)
{
    // Box 1 is over and 5 has not begun; 3 and 4, which end at this very moment, are still open.
    // The earlier end goes first and the higher priority settles a tie, so 4 leads 3, and 2 comes
    // last despite its 9.
    LimitedGachaEntity entity({Box(1, "$now-2d", "$now-1s"), Box(2, "$now", "$now+1d", 9), Box(3, "$now-1d", "$now", 1),
                               Box(4, "$now-1d", "$now", 2), Box(5, "$now+1s", "$now+1h")});
    const auto& changes = Record<UpdateDisableLimitedGachaList>();

    for (const int nearest : {4, 3, 2}) {
        EXPECT_EQ(entity.GetNearLimitedGachaBadgeInfo()->limited_gacha_id, nearest);
        entity.UpdateDisableLimitedGachaId(nearest);
        // Turning a box off again publishes nothing: three boxes make three changes.
        entity.UpdateDisableLimitedGachaId(nearest);
    }
    EXPECT_FALSE(entity.HasLimitedGacha());
    EXPECT_EQ(changes.size(), 3u);

    // The list given replaces the ids turned off so far, so 3 opens again; 6 is no box of this
    // entity.
    entity.UpdateDisableLimitedGachaIds({2});
    EXPECT_TRUE(entity.IsOpenLimitedGacha(3));
    EXPECT_FALSE(entity.IsOpenLimitedGacha(6));
}

TEST_F(LotteryApi, ABoxHasABadgeWhileADrawCanBePaidFor)
{
    SignInSamplePlayer();
    const auto entity = EntityRepository::Get<LimitedGachaEntity>();
    // The sample's first box takes five tickets or 2,000 money a draw; its second is drawn empty here, as the draw
    // that empties it tells.
    entity->UpdateCompleted(2);
    Apply<LimitedGachaExecuteResponse>(R"({"updated_items": [{"type": 102, "after_quantity": 1999},
                                                             {"type": 111, "id": 10, "after_quantity": 4}]})");
    // 1999 money and four tickets are each one short of a draw. Meeting either price is enough for
    // the badge.
    EXPECT_FALSE(entity->HasBadge());
    Apply<LimitedGachaExecuteResponse>(R"({"updated_items": [{"type": 102, "after_quantity": 2000}]})");
    EXPECT_TRUE(entity->HasBadge());
    entity->UpdateCompleted(1);
    EXPECT_FALSE(entity->HasBadge());
}

TEST_F(LotteryApi, TheDeviceRemembersResetOffersOfRunningBoxesOnly)
{
    const std::string key = StoredSettingsKeys::SkipLimitedGachaOpenAutomaticallyResetConfirm();
    StoredSettings::SetString(key, "not JSON");
    const ExpectedErrors damaged("");
    // The damaged text is reported, and the boxes start with the confirmation on. 3 is not among
    // them, so turning it off has no effect.
    LimitedGachaEntity first({Box(1, "", ""), Box(2, "", "")});
    for (const int id : {1, 2, 3})
        first.UpdateOpenAutomaticallyResetConfirmFlag(id, false);
    EXPECT_FALSE(first.CanOpenAutomaticallyResetConfirm(1));
    EXPECT_TRUE(first.CanOpenAutomaticallyResetConfirm(3));

    // Building the next entity rewrites the setting for its own boxes, in their order: 3 enters
    // with the default, 2 keeps its false and 1 is dropped. The text is readable by now, so no
    // second error is reported.
    const LimitedGachaEntity next({Box(3, "", ""), Box(2, "", "")});

    EXPECT_EQ(StoredSettings::GetString(key),
              R"({"target":[{"limitedGachaId":3,"canOpenAutomaticallyResetConfirm":true},)"
              R"({"limitedGachaId":2,"canOpenAutomaticallyResetConfirm":false}]})");
    EXPECT_EQ(damaged.Count(), 1u);
}

} // namespace
} // namespace Orvel

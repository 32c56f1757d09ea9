/*
 * Checks how answers about the guild, its raid and its flower stands spread to the entities, and
 * which messages they publish in which order. One answer often touches several entities: guild
 * information feeds the raid, the stands and the boards, and leaving the guild resets them. Much
 * of the care goes into partial answers, which must change only what they name and keep the rest.
 * Lotteries already seen are kept in the stored settings and so carry over to a new sign-in.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "messages/badge_messages.h"
#include "messages/guild_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/guild/flower_stand.h"
#include "network/apis/guild/guild.h"
#include "network/apis/guild/guild_management.h"
#include "network/apis/guild/guild_raid.h"
#include "network/apis/player/profile.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

/// The sample player leads a guild of four.
class GuildApi : public ApiTest {
public:
    GuildApi() { SignInSamplePlayer(); }

    // Looks the entity up at each call, so a test that signs in a second time doesn't go on with
    // an entity from before.
    static Ref<GuildEntity> Guild() { return EntityRepository::Get<GuildEntity>(); }
};

TEST_F(GuildApi, TheGuildsInformationReachesEveryEntityThatItConcerns)
{
    // Recording starts before the answer is applied, and the order of the four messages is part of
    // what is checked.
    const auto& order = RecordOrder<UpdateGuildEntityMessage, UpdateGuildRaidEntity, UpdateFlowerStandEntityMessage,
                                    UpdateGroupLinksEntity>();
    ApplySample<GuildInfoRequest>();

    EXPECT_THAT(order, ElementsAre("UpdateGuildEntityMessage", "UpdateGuildRaidEntity",
                                   "UpdateFlowerStandEntityMessage", "UpdateGroupLinksEntity"));
    EXPECT_EQ(Guild()->GuildInfo->MaxMemberNumber(), 24);
    EXPECT_EQ(Guild()->GuildInfo->NextNeededExp(), 6000);
    EXPECT_TRUE(Guild()->IsEnableJoinRequestBadge());
    EXPECT_TRUE(Guild()->IsMeetGvgParticipationCondition());
    EXPECT_TRUE(EntityRepository::Get<GroupLinksEntity>()->CanCreateCache);

    // Level 10 has no next level to count towards, so the figure falls back to that level's own
    // total.
    Guild()->GuildInfo->level = 10;
    EXPECT_EQ(Guild()->GuildInfo->NextNeededExp(), 45000) << "the top level shows its own total";
}

TEST_F(GuildApi, HandingOverTheLeadAndExpellingKeepTheMemberListTrue)
{
    constexpr std::string_view HandOver =
        R"({"self_role": 2, "target_player_id": "player-mika", "target_world_id": 1, "target_role": 1})";
    ApplySample<GuildInfoRequest>();
    // Set up after the guild information, so the message which that publishes isn't counted.
    const auto& updates = Record<UpdateGuildEntityMessage>();
    // Without a member list the player's own role still changes, but no message goes out.
    Apply<GuildMemberRoleChangeResponse>(HandOver);
    EXPECT_FALSE(Guild()->Guild->IsAdmin());
    EXPECT_TRUE(updates.empty()) << "no members are held yet";

    ApplySample<GuildMembersRequest>();
    // The same answer now also finds its two members: Mika becomes leader and the player
    // sub_admin, which puts out the badge for join requests.
    Apply<GuildMemberRoleChangeResponse>(HandOver);
    EXPECT_EQ(Guild()->LeaderName, "Mika");
    EXPECT_EQ(Guild()->GetMember("sample-player", 1)->Role(), GuildMemberRoleType::sub_admin);
    EXPECT_FALSE(Guild()->IsEnableJoinRequestBadge());

    // Members are told apart by id and world together. No player-tomo of world 2 is in the guild,
    // so the count stays at 4; the one of world 1 is removed and leaves 3.
    Apply<GuildPurgeResponse>(R"({"target_player_id": "player-tomo", "target_world_id": 2})");
    EXPECT_EQ(Guild()->GuildInfo->current_member_number, 4);
    Apply<GuildPurgeResponse>(R"({"target_player_id": "player-tomo", "target_world_id": 1})");
    EXPECT_EQ(Guild()->GuildInfo->current_member_number, 3);
    EXPECT_FALSE(Guild()->GetMember("player-tomo", 1));
}

TEST_F(GuildApi, AMembersProfileCorrectsTheMemberList)
{
    ApplySample<GuildMembersRequest>();
    // The profile carries news of two members: the player's own role, now 3, and the target's role
    // and name. Role 1 makes Haruka the leader, so the leader's name has to follow the new name
    // too.
    Apply<PlayerDetailResponse>(R"({"self_player": {"guild": {"guild_id": 1, "role": 3}},
        "target_player": {"guild": {"guild_id": 1, "role": 1},
                          "profile": {"player_id": "player-haru", "world_id": 1, "name": "Haruka",
                                      "player_start_at": "$now-9d"}}})");

    EXPECT_EQ(Guild()->LeaderName, "Haruka");
    EXPECT_EQ(Guild()->GetMember("sample-player", 1)->Role(), GuildMemberRoleType::member);
}

TEST_F(GuildApi, LeavingPutsOutEveryBadgeAndEndsTheWar)
{
    ApplySample<GuildInfoRequest>();
    // The badge must be lit beforehand, or finding it out after leaving would prove nothing.
    ASSERT_TRUE(Guild()->IsGlobalBadge());
    // The war's message comes first and the units' last, so a listener to a later message can
    // count on the earlier ones having gone out.
    const auto& order =
        RecordOrder<UpdateGvgParticipant, ShowBadgeForGuild, UpdateGuildEntityMessage, UpdateUnitMessage>();
    Apply<GuildLeaveResponse>("{}");

    EXPECT_THAT(order, ElementsAre("UpdateGvgParticipant", "ShowBadgeForGuild", "UpdateGuildEntityMessage",
                                   "UpdateUnitMessage"));
    EXPECT_FALSE(Guild()->IsGlobalBadge());
    EXPECT_FALSE(EntityRepository::Get<GuildFlowerStandEntity>()->IsBadge());
    EXPECT_FALSE(EntityRepository::Get<GvgEntity>()->IsParticipant);
    EXPECT_TRUE(EntityRepository::Get<GroupLinksEntity>()->GetHasPlayerGroupLinksCards().empty());
}

TEST_F(GuildApi, AskingToJoinMarksTheSuggestionAndOnlyJoiningChangesTheUnits)
{
    Apply<GuildListResponse>(R"({"suggestions": [{"guild_info": {"guild_id": 2}}, {"guild_info": {"guild_id": 3}}]})");
    const auto& unitUpdates = Record<UpdateUnitMessage>();
    // The answer doesn't say that the player joined, so guild 2 is only marked as requested and
    // the units stay as they are.
    Apply<GuildJoinResponse>(R"({"guild_id_selected": 2})");

    const auto& suggestions = EntityRepository::Get<GuildListEntity>()->Guilds;
    EXPECT_TRUE(suggestions[0]->is_requested);
    EXPECT_FALSE(suggestions[1]->is_requested);
    EXPECT_FALSE(Guild()->IsGuildJoined());
    EXPECT_TRUE(unitUpdates.empty());

    // With is_join_guild set, the player is in guild 3. The answer holds little more than its id,
    // so the full information is marked as still needed, and the units are updated once.
    Apply<GuildJoinResponse>(R"({"guild_id_selected": 3, "is_join_guild": true, "guild": {"guild_id": 3}})");
    EXPECT_TRUE(Guild()->IsNeedRequestGuildInfo);
    EXPECT_EQ(unitUpdates.size(), 1u);
}

TEST_F(GuildApi, SeenLotteriesOutliveTheSessionAndDamagedOnesCountAsUnseen)
{
    // Marks lottery 1, open since the sign-in, as seen. After the second sign-in only 2 counts as
    // new, though the answer lists both.
    Guild()->ViewedGroupLinksGacha();
    SignInSamplePlayer();
    ApplySample<GuildInfoRequest>(R"({"opened_group_links_gacha_list": [2, 1]})");
    EXPECT_THAT(Guild()->NewOpenedGroupLinksGachaIds(), ElementsAre(2));
    Guild()->ViewedGroupLinksGacha();
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::ViewedGroupLinksGachaIds()), R"({"array":[1,2]})");

    // Text that is not valid JSON is logged under its key and read as nothing seen, so lottery 1
    // is new again.
    StoredSettings::SetString(StoredSettingsKeys::ViewedGroupLinksGachaIds(), "{broken");
    const ExpectedErrors errors{"ViewedGroupLinksGachaIds"};
    SignInSamplePlayer();
    EXPECT_THAT(Guild()->NewOpenedGroupLinksGachaIds(), ElementsAre(1));
}

TEST_F(GuildApi, TheRaidsBadgeNeedsAnOpenBattleAndAChallengeLeft)
{
    const auto raid = EntityRepository::Get<GuildRaidEntity>();
    // The server asks for the badge and reports two challenges, but without an open battle the
    // badge stays out and the remaining count reads 0.
    ApplySample<GuildInfoRequest>(R"({"guild_raid": {"is_show_badge": true, "remaining_challenge_count": 2}})");
    EXPECT_FALSE(raid->ChallengeOverview->is_show_badge);
    EXPECT_EQ(raid->RemainingDailyCount(), 0);

    // An open battle with no challenge left isn't enough either; the badge needs both.
    Apply<GuildRaidStatusResponse>(R"({"info": {"can_join_battle": true}})");
    EXPECT_FALSE(raid->ChallengeOverview->is_show_badge);
    Apply<GuildRaidStatusResponse>(R"({"info": {"can_join_battle": true, "remaining_challenge_count": 2}})");
    EXPECT_TRUE(raid->ChallengeOverview->is_show_badge);
}

TEST_F(GuildApi, RaidLogsComeLatestFirstAndRankingsAreKeptByPeriod)
{
    // Logs 2 and 4 share a time and keep the order in which they came. Log 1 has a time that can't
    // be read and goes last.
    const auto status = Apply<GuildRaidStatusResponse>(R"({"damage_logs": [{"damage": 1, "attacked_at": "soon"},
        {"damage": 2, "attacked_at": "$now-5m"}, {"damage": 3, "attacked_at": "$now"},
        {"damage": 4, "attacked_at": "$now-5m"}]})");
    EXPECT_THAT(Select(status->OrderedDamageLogs, &GuildRaidDamageLog::damage), ElementsAre(3, 2, 4, 1));

    // Guild and player rankings are kept apart, each with four places by period. The sample's
    // period fills the first place and period 2 the second, leaving the others null.
    const auto daily = ApplySample<GuildRaidRankingGuildListRequest>();
    const auto weekly = ApplySample<GuildRaidRankingPlayerListRequest>(R"({"ranking_period": 2})");
    const auto rankings = EntityRepository::Get<GuildRaidRankingEntity>();
    EXPECT_THAT(rankings->Group.Values(), ElementsAre(daily, nullptr, nullptr, nullptr));
    EXPECT_THAT(rankings->Personal.Values(), ElementsAre(nullptr, weekly, nullptr, nullptr));
}

TEST_F(GuildApi, AFlowerStandsFiguresFollowFromItsExperience)
{
    // The levels of stand 1 need 0, 500, 1500, 3000 and 5000.
    const struct {
        // Spliced into the stand's JSON beside its id, and printed when a case fails.
        std::string_view keys;
        std::tuple<int, int64_t, float, int64_t> levelNeededSpanGathered;
    } cases[] = {
        {R"("exp": 900)", {2, 600, 1000, 400}},
        {R"("exp": 500)", {2, 1000, 1000, 0}},
        {R"("exp": 5200)", {5, 0, 0, 5000}},
        {R"("is_locked": true)", {0, 0, 0, 0}},
    };
    // With 900, the stand is at level 2, which runs from 500 to 1500: 600 are missing, the span is
    // 1000 and 400 are gathered. Exactly 500 already counts as level 2. At the top level nothing
    // is missing, and the gathered figure stops at 5000 although the experience is 5200. A locked
    // stand shows zeros throughout.
    for (const auto& [keys, expected] : cases) {
        const auto stand = FromJson<FlowerStandEntity>(fmt::format(R"({{"flower_stand_id": 1, {}}})", keys));
        EXPECT_EQ(std::tuple(stand->Level, stand->SufficientExp, stand->DifferenceExp, stand->CurrentExp), expected)
            << keys;
    }
}

TEST_F(GuildApi, AnOfferingReplacesItsStandInPlaceAndUsesUpTheBadge)
{
    ApplySample<FlowerStandOverviewRequest>();
    const auto stands = EntityRepository::Get<GuildFlowerStandEntity>();
    EXPECT_TRUE(stands->IsBadge());

    const auto& order = RecordOrder<UpdateFlowerStandMessage, UpdateFlowerStandEntityMessage>();
    // The answer names stand 1 only, so stand 2 has to stay and the order of the ids must not
    // change. Its 1500 is exactly the threshold of level 3.
    Apply<FlowerStandEnhanceResponse>(
        R"({"flower_stands": [{"flower_stand_id": 1, "exp": 1500, "is_level_up": true}]})");
    EXPECT_THAT(order, ElementsAre("UpdateFlowerStandMessage", "UpdateFlowerStandEntityMessage"));
    EXPECT_THAT(stands->GetIds(), ElementsAre(1, 2));
    EXPECT_EQ(stands->GetFlowerStand(1)->Level, 3);
    EXPECT_FALSE(stands->IsBadge());
    // The level-up stays flagged until FinishLevelUp is called, so it can still be shown after the
    // answer has been handled.
    EXPECT_TRUE(stands->IsLevelUp());
    stands->FinishLevelUp();
    EXPECT_FALSE(stands->IsLevelUp());
}

} // namespace
} // namespace Orvel

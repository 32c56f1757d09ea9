/*
 * Checks how replies of the unit calls change the cached entities, and which messages they send on
 * the way. Most tests sign in the sample player, apply a reply written as JSON, and then read the
 * members, decks, avatars or skills from the repository. A few work on a request, an entity or a
 * battle result directly. Message recorders have to be set up before the reply is applied, or they
 * miss what it sends.
 */
#include "base/json/json.h"
#include "base/json/json_value.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "messages/archive_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/units/battle_list.h"
#include "network/apis/units/battle_records.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_growth.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/center_photo_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/unit_update_difference.h"
#include "tests/network/units/units_test.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

using Names = std::vector<std::string>;

class UnitApi : public ApiTest {
public:
    void SetUp() override { SignInSamplePlayer(); }
};

TEST_F(UnitApi, AReplacedMemberStaysReadableAndReachesDecksAndTables)
{
    // Held across the update, to show that the old member object is still there to compare with.
    const auto before = CachedUnits()->GetSubUnit(202);
    const int64_t deckPower = CachedDecks()->ProduceDeck()->TotalBattlePoint();
    EXPECT_EQ(PlayerSubUnitOf(*before->Unit()), before);
    EXPECT_EQ(before->MaxStarLevel(), 10);

    // The change is made on a clone; editing the cached object would alter before and after alike.
    const auto after = Clone(before);
    after->character->total_battle_point += 5;
    // The blank member matches nobody the player has, so it yields no difference and does not join
    // the list, which stays at 13.
    const UnitUpdateDifferences differences = ToUpdateEntity(std::vector{New<UnitPlayerSubUnit>(), after});

    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0]->BeforeSub, before);
    EXPECT_EQ(PlayerSubUnitOf(*after->Unit()), after);
    // The deck's total is worked out from the replaced member, without any separate call to
    // refresh the decks.
    EXPECT_EQ(CachedDecks()->ProduceDeck()->TotalBattlePoint(), deckPower + 5);
    EXPECT_EQ(CachedUnits()->SubUnits().size(), 13u);
}

TEST_F(UnitApi, ANewMemberJoinsTheBench)
{
    // The first member is taken out of the sample data, so that the reply below can bring in 201
    // as new.
    samplePlayer.Document("shared/units/sub_units")
        .Items()
        .erase(samplePlayer.Document("shared/units/sub_units").Items().begin());
    // SetUp signed in with the full list, so a second sign-in is needed to load the shortened one.
    SignInSamplePlayer();
    const auto bench = [] { return CachedDecks()->ProduceDeck()->GetTeam(TeamType::Waiting)->TeamUnits(); };
    // Twelve members are left, five of them in the deck and seven on the bench.
    EXPECT_EQ(bench().size(), 7u);
    const auto& order = RecordOrder<UpdatedUnitMessage, UnitOpenedMessage>();

    Apply<UnitOpenUnitResponse>(R"({"opened_hair_ids": [777], "player_avatar": {"avatar_id": 2011, "is_open": true},
                                    "updated_unit": {"character": {"unit_id": 201, "avatar_id": 2011}}})");

    EXPECT_EQ(bench().size(), 8u);
    EXPECT_TRUE(Contains(EntityRepository::Get<PlayerHairEntity>()->PossessionHairIds(), 777));
    // A member who joins is announced as opened only; no UpdatedUnitMessage is sent for her.
    EXPECT_EQ(order, Names{"UnitOpenedMessage"});
}

TEST_F(UnitApi, TheLastFragmentAnnouncesAnAvatarAndAnUpgradeOpensIt)
{
    const auto avatars = EntityRepository::Get<PlayerAvatarEntity>();
    const auto row = Table<SubUnitAvatarData>().FirstOrDefault(2042);
    EXPECT_EQ(HeldFragment(*row), 0);
    const auto& order = RecordOrder<UpdateAvatarFragmentMessage, OpenUnitAvatarEnqueueMessage, UpdatedUnitMessage,
                                    UnitAvatarUpgradedMessage>();

    // A first fragment sends just the update message; reaching the required number also queues the
    // announcement.
    avatars->UpdateSubUnitAvatarFragment(2042, 1);
    avatars->UpdateSubUnitAvatarFragment(2042, row->RequiredFragment);
    Apply<UnitAvatarUpgradeResponse>(R"({"player_avatar": {"avatar_id": 2042, "is_open": true},
                                         "updated_unit": {"character": {"unit_id": 204, "avatar_id": 2042}}})");

    EXPECT_EQ(order, (Names{"UpdateAvatarFragmentMessage", "UpdateAvatarFragmentMessage",
                            "OpenUnitAvatarEnqueueMessage", "UpdatedUnitMessage", "UnitAvatarUpgradedMessage"}));
    EXPECT_TRUE(IsOpen(*row));
    // Sorted first, because the order of the ids is not part of what is checked.
    EXPECT_EQ(Sorted(avatars->GetPreviousAvatarIdsFromHasAvatars(4)), (std::vector{2041, 2042}));
}

TEST_F(UnitApi, ANewCentreLeadsTheDecksAndAllCentresDressAlike)
{
    const auto& opened = Record<OpenedMainUnitAvatarMessage>();
    // The same reply is applied twice: the avatar is new only the first time, so one opening is
    // recorded, not two.
    for (int i = 0; i < 2; ++i) {
        Apply<UnitMainunitChangeResponse>(R"({"changed_main_unit_avatar_id": 1051, "main_unit_type_skill_level": 4,
            "player_decks": {"$ref": "shared/units/decks"},
            "updated_main_units": [{"deck_number": 1, "character": {"unit_id": 105, "character_id": 5, "hair_id": 5}}]})");
    }
    EXPECT_EQ(CachedUnits()->CenterCharacterId(), 5);
    // The reply updates the main unit of deck 1 alone, but the centre of deck 3 takes on the same
    // hair.
    EXPECT_EQ(CachedUnits()->GetMainUnit(3)->character->hair_id, 5);
    EXPECT_EQ(EntityRepository::Get<SkillEntity>()->AddedSkillLevelCount(), 4);
    EXPECT_EQ(opened.size(), 1u);

    Apply<UnitStyleChangeResponse>(R"({"unit_id": 203, "costume_id": 8})");
    EXPECT_EQ(CachedUnits()->GetSubUnit(203)->CostumeId(), 8);
    // Unit 203 is a member, so her new costume must not spread to the centre.
    EXPECT_NE(CachedUnits()->GetMainUnit(1)->CostumeId(), 8);
}

TEST_F(UnitApi, LessonsAndBreakthroughsLeaveTheMemberToTheScreen)
{
    const char* grown = R"({"updated_unit": {"character": {"unit_id": 201, "star_level": 9}}})";
    Apply<UnitBreakthroughResponse>(grown);
    Apply<UnitLessonExecutionResponse>(grown);
    // The two replies carry star level 9, yet the cached member stays at 7: they do not write her
    // to the cache. The mission reply below, with the same text, does.
    EXPECT_EQ(CachedUnits()->GetSubUnit(201)->character->star_level, 7);
    Apply<SubUnitMissionReceiveResponse>(grown);
    EXPECT_EQ(CachedUnits()->GetSubUnit(201)->character->star_level, 9);
    Apply<UnitTrainingSkipResponse>(R"({"executed_count": 3, "updated_units": [{"character": {"unit_id": 201}}]})");
    // The member is replaced whole, not merged: the reply gives no star level, so it reads 0 and
    // not the earlier 9.
    EXPECT_EQ(CachedUnits()->GetSubUnit(201)->character->star_level, 0);
}

TEST_F(UnitApi, ASkillLevelNeedsItemsAndAddedLevels)
{
    // Two added levels are at hand. Skill 100 needs two and one item, which suffices; 101 lacks
    // items, 102 needs three levels, and 103 is already at its maximum.
    Apply<SkillLevelUpResponse>(R"({"added_skill_level_count": 2, "all_battle_skill_in_main_unit": [
        {"battle_skill_id": 100, "need_added_level_count": 2, "need_item_id_center": 6, "need_item_quantity_center": 1},
        {"battle_skill_id": 101, "need_item_id_right": 6, "need_item_quantity_right": 99999},
        {"battle_skill_id": 102, "need_added_level_count": 3},
        {"battle_skill_id": 103, "is_max_level": true}]})");
    const auto items = Select(EntityRepository::Get<SkillEntity>()->CenterSkills(), &BattleSkillLevelInfo::ToItem);
    EXPECT_EQ(Select(items, &BattleSkillItem::IsSufficient), (std::vector{true, false, false, false}));
    // The centre item fills the middle place, index 1; the sides that need nothing stay null.
    EXPECT_TRUE(!items[0]->Parameters[0] && items[0]->Parameters[1] && !items[0]->Parameters[2]);
}

TEST_F(UnitApi, ASkillLevelUpSendsTheWholeSixtyFourBitSkillId)
{
    SkillLevelUpRequest request;
    // This is 2^32 + 100, so an id cut to 32 bits would be sent as 100.
    request.battle_skill_id = 4'294'967'396;
    request.current_battle_skill_level = 3;
    // Both sides are parsed, so spacing does not matter. An empty item list must still be sent as
    // an empty array.
    EXPECT_EQ(JsonValue::Parse(ToJson(request)),
              JsonValue::Parse(R"({"battle_skill_id": 4294967396, "current_battle_skill_level": 3, "use_items": []})"));
}

TEST_F(UnitApi, APassiveSkillAddsUpItsExperienceEffects)
{
    // Only rows 1 to 3 belong to skill 1 with logic type 4. The x is no number and adds nothing,
    // so the sum is 5 + 2.5 = 7.5, given in hundredths as 750.
    LoadSampleMasterData("[PassiveSkillEffect]\nId | PassiveSkillId | LogicType | Param1\n"
                         "1 | 1 | 4 | 5\n2 | 1 | 4 | 2.5\n3 | 1 | 4 | x\n4 | 1 | 1 | 9\n5 | 2 | 4 | 9");
    PassiveSkillEffectivePassiveSkill skill;
    skill.id = 1;
    EXPECT_EQ(skill.TotalPercentage(), 750);
}

TEST_F(UnitApi, ACentrePhotoCountsOnceAndOnlyIfItIsKnown)
{
    CenterPhotoEntity photos({999}, {});
    const auto& updates = Record<UpdateCenterPhotoMessage>();
    // Id 0 is ignored, the first 1 is counted, and the second 1 neither raises the count nor sends
    // another message.
    for (const int id : {0, 1, 1})
        photos.AddCenterPhotoId(id);
    // The single value also shows that 999, passed to the constructor, gets no count.
    EXPECT_EQ(photos.PossessionCounts().Values(), std::vector{1});
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(UnitApi, TheBattleListMakesTheGuildWarOnceAndThenUpdatesIt)
{
    // Cleared so that the first reply has to make the entity; the second must then keep that same
    // object, which others may hold.
    EntityRepository::Clear<GvgEntity>();
    ApplySample<BattleListRequest>();
    const auto war = EntityRepository::Get<GvgEntity>();
    ApplySample<BattleListRequest>();
    EXPECT_EQ(EntityRepository::Get<GvgEntity>(), war);
}

TEST_F(UnitApi, ABattleFindsThePlayersCentreAmongTheForwardUnits)
{
    const auto read = [] {
        return FromJson<BattleBattleResult>(R"({
            "attack_unit_deck": {"forward_units": [{"avatar_id": 1, "owner_id": "sample-player"},
                                                   {"avatar_id": 2, "owner_id": "sample-player#2", "is_main_unit": true}],
                                 "reserve_units": [{"avatar_id": 3, "owner_id": "sample-player", "is_main_unit": true}]},
            "defense_unit_deck": {"forward_units": [{"avatar_id": 4, "owner_id": "sample-player#1", "is_main_unit": true}]}})");
    };
    // With true the answer is the defending main unit, whose owner id is the player's followed by
    // #1.
    EXPECT_EQ(read()->PlayerCenterAvatarId(true), 4);
    // None of the attackers qualifies: avatar 1 is not a main unit, avatar 2's owner ends in #2,
    // and avatar 3 is in reserve.
    EXPECT_EQ(read()->PlayerCenterAvatarId(false), 0);
}

} // namespace
} // namespace Orvel

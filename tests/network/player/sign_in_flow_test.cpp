/*
 * Signs in against the test server and checks what the entities hold afterwards. The tests edit
 * the server's documents first, then send requests, whose answers fill the entities that are read
 * back through EntityRepository. The order of requests matters: an initialize request without the
 * sign-in before it ends in a parse error. Later tests go on from the signed-in state to play,
 * sell, open other screens, load announcements and send push settings, and where an answer comes
 * later they wait for it with RunUntil.
 */
#include "base/containers/collections.h"
#include "masterdata/item_rules.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/player/account.h"
#include "network/apis/player/appearance.h"
#include "network/apis/player/home.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/item.h"
#include "network/apis/player/produce.h"
#include "network/apis/player/profile.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/units/deck_info_records.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/information_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/player/push_notification_entity.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/shop/limited_shop_entities.h"
#include "network/entities/shop/pass_entities.h"
#include "network/entities/units/backstage_entity.h"
#include "network/entities/units/center_photo_entity.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/expected_errors.h"
#include "tests/support/session_flow.h"

namespace Orvel {

namespace {

/// The current entities of these classes, by name.
template <class... Entities>
std::map<std::string, Ref<IEntity>> Snapshot()
{
    // A class without a current entity still gets its entry, with null as the value. The map
    // therefore has the same keys whenever it is taken, and a missing entity shows up as a failed
    // check under its class name.
    return {{TypeName(typeid(Entities)), EntityRepository::GetOrNull<Entities>()}...};
}

// Lists the classes whose entity an initialize answer makes anew. ASecondInitialiseReplacesThemAll
// compares the objects before and after, so a class whose entity is updated in place, as
// PlayerEntity is, must not be added here.
std::map<std::string, Ref<IEntity>> InitializedEntities()
{
    return Snapshot<
        ArcanumEntity, ArchiveEntity, BackstageEntity, BonusShopEntity, CenterPhotoEntity, ChatStampEntity,
        ConsumableItemEntity, DeckAssignmentEntity, DeckEntity, EventNewsEntity, GameEventEntity, GroupLinksEntity,
        GuildEntity, GuildFlowerStandEntity, GuildRaidEntity, GvgEntity, InformationEntity, LimitedGachaEntity,
        MemoriaEntity, MemoriaFragmentEntity, MemoriaMissionEntity, PlayerAvatarEntity, PlayerCostumeEntity,
        PlayerEmblemEntity, PlayerEquipmentEntity, PlayerEquipmentFragmentEntity, PlayerExchangedBgmEntity,
        PlayerHairEntity, PlayerHomePhotoEntity, PlayerMedalEntity, PlayerPassportEntity, PlayerProfileEntity,
        PlayerSetListEntity, PlayerSubUnitMissionEntity, PlayerTutorialEntity, PlayerUnitEntity, ProduceEntity,
        PushNotificationEntity, PvpEntity, PvpExEntity, SkillEntity, SpecialMemberShopEntity, SubUnitMemoriaEntity>();
}

class SignInSessionFlow : public SessionFlow {
protected:
    // Sends the request and hands back its response for further checks. A failure is recorded with
    // the request's path but does not stop the test, since googletest's ASSERT macros cannot be
    // used in a function that returns a value; the caller goes on with whatever response there is.
    template <class Request>
    auto Succeed(Request request)
    {
        const auto order = Send(std::move(request));
        EXPECT_EQ(order->Result(), WebApiResult::Success) << Request::Path;
        return order->Response();
    }

    // The three requests have to go out in this order on a refreshed session. Calling it again in
    // the same test stands for the player's next sign-in, with the server keeping what happened in
    // between.
    void SignIn()
    {
        RefreshSession();
        Succeed(PlayerSigninRequest());
        Succeed(PlayerInitializeRequest());
        Succeed(HomeRequest());
    }
};

TEST_F(SignInSessionFlow, FillsEveryEntityWithTheServersValues)
{
    // Six thousand million is more than a 32-bit integer can hold (2'147'483'647), so the check on
    // money below fails if the value is narrowed anywhere on its way.
    server.EditDocument("shared/player", [](JsonValue& player) { player["money"] = int64_t(6'000'000'000); });
    server.EditDocument("/api/player/initialize", [](JsonValue& answer) {
        answer["max_equipment_count"] = 321;
        answer["player_stamp_ids"] = JsonValue::Array{4};
        answer["player_start_at"] = "2025-05-01T00:00:00Z";
    });
    // The players that she blocked, as the sign-in tells them from her block list.
    server.EditDocument("/api/friend/block_list", [](JsonValue& page) {
        page["block_list"] = JsonValue::Parse(R"([{"player_id": "rude", "world_id": 2}])");
    });
    server.EditDocument("/api/home/", [](JsonValue& answer) { answer["guild_event_is_recruiting"] = true; });

    SignIn();

    EXPECT_EQ(server.RequestedPaths(),
              (std::vector<std::string>{"/ruz/register", "/ruz/access_token", "/api/player/signin",
                                        "/api/player/initialize", "/api/home/"}));
    // The second group holds the entities that are expected after the sign-in but are not part of
    // the list that the replacement test compares.
    for (const auto& entities :
         {InitializedEntities(),
          Snapshot<PlayerEntity, LoginBonusEntity, PlayerInstantMissionEntity, HomeEntity, StageUpPassEntity>()}) {
        for (const auto& [name, entity] : entities)
            EXPECT_TRUE(entity) << name;
    }

    const auto player = EntityRepository::Get<PlayerEntity>();
    EXPECT_TRUE(player->IsMyself("sample-player", 1));
    EXPECT_EQ(player->Player->money, 6'000'000'000);
    EXPECT_EQ(player->Coin->Total(), 10'000);
    // The server sent midnight in UTC; nine hours ahead, that is 09:00 on the same day.
    EXPECT_EQ(player->StartAt.ToString("MM-dd HH:mm zzz"), "05-01 09:00 +09:00");
    EXPECT_EQ(player->BlockPlayers.at(0)->player_id, "rude");
    EXPECT_TRUE(player->Player->HasVipReward());
    EXPECT_GT(player->Player->TotalPower(), 0);
    EXPECT_TRUE(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(202));
    EXPECT_TRUE(EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(3001));
    EXPECT_EQ(EntityRepository::Get<PlayerEquipmentEntity>()->MaxEquipmentCount(), 321);
    EXPECT_EQ(EntityRepository::Get<ChatStampEntity>()->StampItems(), std::vector{4});
    EXPECT_TRUE(EntityRepository::Get<GuildEntity>()->IsGuildJoined());
    EXPECT_TRUE(EntityRepository::Get<PlayerCostumeEntity>()->HasCostume(3, 4));
    // The neighbouring costume is not owned, which shows that the check above does not pass for
    // just any number.
    EXPECT_FALSE(EntityRepository::Get<PlayerCostumeEntity>()->HasCostume(3, 5));
    EXPECT_EQ(EntityRepository::Get<InformationEntity>()->GetCount(InformationMenuType::EventCampaign), 2);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), 200);
    EXPECT_EQ(ToPossession(ItemType::medal, 1), 600);
    EXPECT_TRUE(EntityRepository::Get<HomeEntity>()->IsGuildEventRecruiting);
}

TEST_F(SignInSessionFlow, ASecondInitialiseReplacesThemAll)
{
    SignIn();
    // The map keeps hold of the old entities, so a new one cannot take over the address of a
    // released one and look like the same object.
    const auto before = InitializedEntities();
    const auto player = EntityRepository::Get<PlayerEntity>();
    const DateTimeOffset startAt = player->StartAt;
    server.EditDocument("/api/player/initialize", [](JsonValue& answer) {
        // An empty list has to clear the items: the sample's 200 of item 3 become 0, where merging
        // the answer into the old state would leave them.
        answer["player_items"] = JsonValue::Array();
        // An empty start date is no new value, so the one from the first sign-in stays.
        answer["player_start_at"] = "";
    });

    Succeed(PlayerInitializeRequest());

    for (const auto& [name, entity] : InitializedEntities()) {
        EXPECT_TRUE(entity) << name;
        EXPECT_FALSE(entity == before.at(name)) << name;
    }
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), 0);
    // The player entity is the same object as before, updated in place, so a reference taken
    // before the second initialize still shows the current player.
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>(), player);
    EXPECT_EQ(player->StartAt, startAt);
}

TEST_F(SignInSessionFlow, InitialisingBeforeTheSignInIsAParseError)
{
    RefreshSession();
    const ExpectedErrors errors("");

    EXPECT_EQ(Send(PlayerInitializeRequest())->Result(), WebApiResult::ParseError);
    // One message with this beginning is enough; which entity is named and how many errors are
    // reported stay open.
    EXPECT_TRUE(Any(errors.Messages(),
                    [](const std::string& message) { return message.starts_with("Unregistered Entity : "); }));
}

TEST_F(SignInSessionFlow, WhatIsWonAndSpentOutlastsTheNextSignIn)
{
    SignIn();
    Succeed(ProduceStageStartRequest());
    Succeed(ProduceStageEndRequest());
    Succeed(ProduceStageBulkBattleRequest());
    ProduceBossStartRequest boss;
    boss.stage_id = 8;
    EXPECT_TRUE(Succeed(boss)->IsFirstClear);
    // The lives may have dropped some of the item sold: what is sold is taken from what she holds then.
    const int64_t held = ToPossession(ItemType::consumable_item, 1);
    ItemDisposeRequest sale;
    sale.item_id = 1;
    sale.quantity = 20;
    Succeed(sale);
    const int64_t money = ToPossession(ItemType::money, 0);
    // The exact winnings are left open. What counts is that there is more than this floor, and
    // that the very same amount comes back after the next sign-in.
    EXPECT_GT(money, 250'000);

    // This sign-in replaces the item and stage entities, so what they show below comes from the
    // server and not from what the client had added up.
    SignIn();
    Succeed(ProduceStageStartRequest());

    EXPECT_EQ(ToPossession(ItemType::money, 0), money);
    // The bulk run's 20 coins spent, and the 50 that the rival's first clear gives.
    EXPECT_EQ(ToPossession(ItemType::coin, 0), 10'030);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 1), held - 20);
    EXPECT_EQ(EntityRepository::Get<ProduceEntity>()->ClearedMaxStageId, 8);
}

TEST_F(SignInSessionFlow, TheOtherScreensFindTheirAnswers)
{
    SignIn();

    Succeed(GlobalMenuListRequest());
    EXPECT_FALSE(EntityRepository::Get<EventNewsEntity>()->GetBanners().empty());
    EXPECT_FALSE(EntityRepository::Get<ProduceEntity>()->FriendList().empty());
    Succeed(ArchiveIndexRequest());
    EXPECT_EQ(EntityRepository::Get<ArchiveEntity>()->OrderCharacterRanks.size(), 12u);
    EXPECT_EQ(Succeed(PlayerDetailRequest())->target_player->profile->profile_avatar->CharacterId(), 5);
    // Another player's party is her own, made from her id: some of the sample's members, led by a centre.
    const auto party = Succeed(PlayerDetailDeckRequest())->player_deck_info;
    // An assertion that ends the test, because the next line reads the first sub unit.
    ASSERT_FALSE(party->sub_units.empty());
    EXPECT_GT(party->sub_units.at(0)->UnitId(), 200);
}

/// Whether the page came, once the loading has ended.
Routine LoadPage(Ref<InformationEntity> entity, InformationMenuType menuType, int length, Owner owner,
                 std::shared_ptr<std::optional<bool>> loaded)
{
    *loaded = co_await entity->LoadPageAfter(menuType, length, owner);
}

TEST_F(SignInSessionFlow, AnnouncementsAreFetchedPageByPage)
{
    // The sign-in brings two announcements of this kind. With a total of 3 one is still to come,
    // which gives the later load something to ask for.
    server.EditDocument("shared/announcements",
                        [](JsonValue& lists) { lists["tag_event_and_campaign"]["total_count"] = 3; });
    server.SetDocument(AnnouncementTopListRequest::Path, R"({"announcements": {"announcements": [{"id": 9}]}})");
    SignIn();
    const auto information = EntityRepository::Get<InformationEntity>();
    const auto load = [&](InformationMenuType menuType, int length) {
        // The result is shared with the routine, which may write it after this lambda has
        // returned. While it holds no value the loading is still going on; after that it tells
        // whether a page came.
        const auto loaded = std::make_shared<std::optional<bool>>();
        RunRoutine(this, LoadPage(information, menuType, length, this, loaded));
        return loaded;
    };

    const auto complete = load(InformationMenuType::All, 5);
    // An optional without a value does not equal false, so a load that had not finished would fail
    // here instead of passing for a refusal.
    EXPECT_EQ(*complete, false) << "nothing to send, at once";
    const auto page = load(InformationMenuType::EventCampaign, 2);
    // This load waits for the server, so the test has to keep things running until the routine has
    // written its result.
    RunUntil([&] { return page->has_value(); });
    EXPECT_EQ(*page, true);

    // One request in all, so the first load really sent nothing.
    EXPECT_EQ(server.Requests(AnnouncementTopListRequest::Path).size(), 1u);
    // The offset is the number of announcements already there: two are held, so the page starts at
    // 2.
    EXPECT_EQ(server.LastBody(AnnouncementTopListRequest::Path).ToJson(), R"({"content_tags":[2,1],"offset":2})");
    // The fetched announcement 9 goes behind the two from the sign-in, which stay in place.
    EXPECT_EQ(Select(information->GetList(InformationMenuType::EventCampaign), &AnnouncementAnnouncement::id),
              (std::vector{1, 2, 9}));
}

TEST_F(SignInSessionFlow, OnlyChangedPushSettingsAreSent)
{
    SignIn();
    const auto push = EntityRepository::Get<PushNotificationEntity>();
    int finished = 0;

    // Switching off and on again ends at the value the server already has. Nothing is left to
    // send, so the callback runs at once, without a request and without RunUntil.
    push->Update(PushNotificationType::guild_join_request, false);
    push->Update(PushNotificationType::guild_join_request, true);
    push->RequestPushNotificationSettings(this, [&] { ++finished; });
    EXPECT_EQ(finished, 1);

    push->Update(PushNotificationType::midnight, true);
    push->RequestPushNotificationSettings(this, [&] { ++finished; });
    // The new value does not count until the server has answered; before that the entity still
    // shows the old one.
    EXPECT_FALSE(push->CanPushNotification(PushNotificationType::midnight));
    RunUntil([&] { return finished == 2; });

    // Only the changed setting is in the body, without the one that was switched back.
    EXPECT_EQ(server.LastBody(PushNotificationSettingEditRequest::Path).ToJson(),
              R"({"push_notification_settings":[{"is_receive":true,"type":2}]})");
    EXPECT_TRUE(push->CanPushNotification(PushNotificationType::midnight));
    EXPECT_FALSE(push->IsModified());
}

} // namespace

} // namespace Orvel

/*
 * Applies server answers written as JSON to the client's entities and checks the figures, messages
 * and settings that result. Item counts come in through Receive, which tells a whole figure, or
 * Tell, which tells a start and an end; experience and VIP points go straight to the player
 * entity. Much of the code checks that changes told late, twice or from an unknown start still
 * settle on the right figure. Listeners made by Record must exist before the act they watch, and
 * the world settings are static state.
 */
#include "base/containers/collections.h"
#include "base/io/url.h"
#include "core/settings/environment.h"
#include "core/settings/launch_information.h"
#include "core/settings/world_settings.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "messages/chat_messages.h"
#include "messages/item_messages.h"
#include "messages/player_messages.h"
#include "network/apis/agreement.h"
#include "network/apis/player/account.h"
#include "network/apis/player/appearance.h"
#include "network/apis/player/home.h"
#include "network/apis/player/item.h"
#include "network/apis/player/profile.h"
#include "network/apis/player/sign_in.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/player/produce_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {

namespace {

/// Every kind whose count an answer tells with its start and end, with an id that the sample's master data knows.
constexpr std::pair<ItemType, int> CountedKinds[] = {
    {ItemType::paid_coin, 0},
    {ItemType::common_coin, 0},
    {ItemType::free_coin, 0},
    {ItemType::money, 0},
    {ItemType::gem, 0},
    {ItemType::remake_point, 0},
    {ItemType::legend_point, 0},
    {ItemType::consumable_item, 3},
    {ItemType::medal, 2},
    {ItemType::memoria_fragment, 3011},
    {ItemType::equipment_fragment, 5},
    {ItemType::avatar_fragment, 2122},
    {ItemType::sub_unit_memoria_fragment, 4001},
};

class PlayerApi : public ApiTest {
protected:
    PlayerApi() { SignInSamplePlayer(); }

    static Ref<PlayerEntity> Entity() { return EntityRepository::Get<PlayerEntity>(); }
    // Null after a sign-up, since that answer brings ids but no record; a sign-in fills it.
    static Ref<PlayerPlayer> Me() { return Entity()->Player; }

    void Receive(std::string_view items)
    {
        Apply<ItemDisposeResponse>(fmt::format(R"({{"updated_items": {}}})", items));
    }
    /// An answer that tells a count's start and end.
    void Tell(ItemType type, int id, int64_t before, int64_t after)
    {
        Receive(fmt::format(R"([{{"type": {}, "id": {}, "before_quantity": {}, "after_quantity": {}}}])", ToInt(type),
                            id, before, after));
    }
    // Tells no start, so the count is set to the total as it stands, up or down. Tests use this to
    // put a count back to a known figure between cases.
    void Receive(ItemType type, int id, int64_t total)
    {
        Receive(fmt::format(R"([{{"type": {}, "id": {}, "after_quantity": {}, "inserted_at": "$now"}}])", ToInt(type),
                            id, total));
    }

    /// Ranks 1 to 3 begin at 0, 100 and 200. Ranks 4 and 5, at 300 and 400, need an evolution.
    void StartAtRank(int rank, int exp, int evolutions = 0)
    {
        // The third column divides whole numbers: 2 / 4 and 3 / 4 give 0, 4 / 4 and 5 / 4 give 1.
        // The last column is the step from the rank before, so the borders are its running sum.
        LoadSampleMasterData(R"(
            [PlayerRank]
            Id | Rank | EvolutionCount | DiffFromPrevExp
            1 | 1 | 0 | 0
            for n in 2..5: {n} | {n} | {n / 4} | 100
        )");
        // A sign-in sets the figures whole, so calling this again within a test starts the player
        // afresh, whatever changes were told before.
        Apply<PlayerSigninResponse>(
            fmt::format(R"({{"player": {{"rank": {}, "exp": {}, "evolution_count": {}}}}})", rank, exp, evolutions));
    }
};

TEST_F(PlayerApi, SignUpStoresTheIdsAndHoldsNoRecord)
{
    // The short id is 2^53 + 1, the first whole number that a double cannot hold: read through
    // one, it would come out ending in 992.
    Apply<PlayerSignupResponse>(R"({"player_id": "new", "player_short_id": 9007199254740993, "player_friend_id": 7})");

    EXPECT_EQ(PlayerEntity::PlayerId(), "new");
    EXPECT_EQ(PlayerEntity::PlayerShortId(), "9007199254740993");
    EXPECT_EQ(Entity()->PlayerFriendId, "7");
    // The fixture had signed in already, so the sign-up must have dropped that record, and a count
    // asked for without one is 0.
    EXPECT_FALSE(Me());
    EXPECT_EQ(ToPossession(ItemType::coin, 0), 0);

    Apply<AgreementSignResponse>(R"({"agreement_id": 3, "privacy_policy_id": 2})");
    EXPECT_EQ(std::pair(Entity()->AgreementId, Entity()->PrivacyPolicyId), std::pair(3, 2));
}

TEST_F(PlayerApi, RankRisesToTheBorderAndOnAfterAnEvolution)
{
    StartAtRank(1, 0);
    // Record hands back a reference to a list that fills as messages arrive, so it has to be made
    // before the updates it watches.
    const auto& rankUps = Record<PlayerRankUpMessage>();

    Entity()->UpdateRankExp(0, 99);
    EXPECT_TRUE(rankUps.empty());
    EXPECT_FLOAT_EQ(Me()->AmountNextRank(), 0.99f);

    // 350 is past the border of rank 4 at 300, but without an evolution the climb stops at rank 3.
    // Passing ranks 2 and 3 at once gives one message, from 1 to 3.
    Entity()->UpdateRankExp(99, 350);
    ASSERT_EQ(rankUps.size(), 1u);
    EXPECT_EQ(std::pair(rankUps[0].BeforeRank, rankUps[0].AfterRank), std::pair(1, 3));
    EXPECT_EQ(Me()->CurrentMaxRank(), 4);
    EXPECT_EQ(Me()->RankLimit(), 3) << "the rank where she stopped";

    // Standing at the limit is not enough: the cleared stage is the other condition, and raising
    // it is what changes between the two checks.
    EXPECT_FALSE(Me()->IsEvolutionReady());
    EntityRepository::Get<ProduceEntity>()->SetClearedMaxStageId(3);
    EXPECT_TRUE(Me()->IsEvolutionReady());

    // The answer tells just the evolution count; rank 4 follows from the 350 points already held,
    // which may now pass the border at 300.
    Apply<PlayerEvolutionResponse>(R"({"after_evolution_count": 1})");
    EXPECT_EQ(Me()->rank, 4);
    EXPECT_EQ(Me()->RankLimit(), 5) << "the top rank, with no evolution beyond";
    EXPECT_TRUE(Me()->IsMaxEvolution());
    EXPECT_EQ(Me()->MaxFriendCount(), 40);
}

TEST_F(PlayerApi, TheGaugeIsFullAtTheTopRank)
{
    StartAtRank(4, 300, 1);
    // No border lies beyond 400, so there is no next step to measure against and the gauge reads
    // full.
    Entity()->UpdateRankExp(300, 9999);
    EXPECT_EQ(Me()->rank, 5);
    EXPECT_EQ(Me()->AmountNextRank(), 1);

    StartAtRank(5, 450, 1);
    EXPECT_EQ(Me()->AmountNextRank(), 1);
}

TEST_F(PlayerApi, VipLevelFollowsTheRunningSumOfPoints)
{
    // Points on a border already count for the higher level. Levels 1, 2 and 3 begin at 100, 300
    // and 600, so their own steps are 100, 200 and 300.
    for (const auto& [points, level] : {std::pair{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {600, 3}})
        EXPECT_EQ(PlayerPlayer::CalculateVipLevel(points), level) << points;

    const auto& levelUps = Record<PlayerVipLevelUpMessage>();
    // 450 to 599 stays within level 2 and is silent; the single point from 599 to 600 crosses into
    // level 3.
    Entity()->UpdateVipPointBeforeAfter(450, 599);
    Entity()->UpdateVipPointBeforeAfter(599, 600);
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].AfterVipLevel, 3);

    EXPECT_TRUE(Me()->HasVipReward());
    Apply<VipLevelRewardResponse>(R"({"from_level": 2, "to_level": 3})");
    EXPECT_FALSE(Me()->HasVipReward());
}

TEST_F(PlayerApi, EachUpdatedItemReachesTheEntityThatCountsIt)
{
    using enum ItemType;
    // Money's total exceeds 32 bits, so a narrower integer on its way would show.
    const std::tuple<ItemType, int, int64_t> cases[] = {
        {paid_coin, 0, 11},
        {common_coin, 0, 12},
        {free_coin, 0, 13},
        {money, 0, 5'000'000'000},
        {gem, 0, 14},
        {remake_point, 0, 15},
        {legend_point, 0, 16},
        {consumable_item, 3, 17},
        {consumable_item, 27, 18},
        {medal, 2, 19},
        {memoria_fragment, 3011, 7},
        {equipment_fragment, 5, 21},
        {avatar_fragment, 2122, 9},
        {sub_unit_memoria_fragment, 4001, 23},
        {profile_icon, 12, 1},
        {profile_icon_frame, 3, 1},
        {emblem, 3, 1},
        {movie, 12, 1},
        {voice, 103, 1},
        {still, 12, 1},
        {archive_photo, 99, 1},
        {stamp, 99, 1},
    };
    for (const auto& [type, id, total] : cases) {
        SCOPED_TRACE(ToString(type));
        // The total must be new to the entity, or the check after Receive could pass without the
        // answer having done anything.
        EXPECT_NE(ToPossession(type, id), total);
        Receive(type, id, total);
        EXPECT_EQ(ToPossession(type, id), total);
    }
    // The paid, common and free coins share one Coin: 11 + 12 + 13 = 36.
    EXPECT_EQ(Entity()->Coin->Total(), 36);
}

// The produce's requests travel beside the others, and their answers may come back in another order than the server
// made them in. Whatever the order, the gold ends at the figure of the last change that the server made: a spend that
// came first is not undone by the live that the server had paid before it, and a change told twice counts once.
TEST_F(PlayerApi, GoldToldOutOfTheServersOrderEndsAtItsLastFigure)
{
    struct Change {
        int64_t before, after;
    };
    // The live adds 236 and the spend takes 500, so from 100,000 either order comes to 99,736.
    // Taking the last answer's end as it stands would show 100,236 when the live comes second;
    // taking 500 twice for the repeated spend would show 99,000.
    const Change live{100'000, 100'236}, spend{100'236, 99'736}, spendAlone{100'000, 99'500};
    struct Case {
        const char* what;
        std::vector<Change> told;
        int64_t shown;
    };
    const Case cases[] = {
        {"the live, then the spend", {live, spend}, 99'736},
        {"the spend, then the live paid before it", {spend, live}, 99'736},
        {"one spend told twice", {spendAlone, spendAlone}, 99'500},
    };
    for (const Case& told : cases) {
        SCOPED_TRACE(told.what);
        // A whole figure also makes earlier changes count anew: the second case tells the same
        // live and spend as the first, and they must not pass for repeats.
        Receive(ItemType::money, 0, 100'000);
        for (const Change& change : told.told)
            Receive(fmt::format(R"([{{"type": {}, "id": 0, "before_quantity": {}, "after_quantity": {}}}])",
                                ToInt(ItemType::money), change.before, change.after));
        EXPECT_EQ(ToPossession(ItemType::money, 0), told.shown);
    }
}

// The same holds of every other count that an answer tells with its start and its end, and none goes below zero: a
// spend told beside a change already come, from a figure that the client does not hold, stops at nothing.
TEST_F(PlayerApi, EveryCountToldOutOfTheServersOrderEndsAtItsLastFigureAndNeverBelowZero)
{
    struct Change {
        int64_t before, after;
    };
    // From 10, the gain of 6 and the spend of 3 give 13 in either order. The spend from 40 to 20
    // takes 20 from a held 10, which would be -10 and is held at 0.
    const Change gain{10, 16}, spend{16, 13}, spendAlone{10, 7}, spendBeyond{40, 20};
    struct Order {
        const char* what;
        std::vector<Change> told;
        int64_t shown;
    };
    const Order orders[] = {
        {"in order", {gain, spend}, 13},
        {"the spend, then the gain made before it", {spend, gain}, 13},
        {"one spend told twice", {spendAlone, spendAlone}, 7},
        {"a spend of more than is held", {spendBeyond}, 0},
    };
    for (const auto& [type, id] : CountedKinds) {
        for (const Order& order : orders) {
            SCOPED_TRACE(fmt::format("{}: {}", ToString(type), order.what));
            Receive(type, id, 10);
            for (const Change& change : order.told)
                Tell(type, id, change.before, change.after);
            EXPECT_EQ(ToPossession(type, id), order.shown);
        }
    }

    // Experience, which the produce tells beside its gold, and VIP points only grow: two changes told in the other
    // order end at the later one's figure, and one told twice counts once.
    const Change first{110, 150}, second{150, 180};
    // From 110, steps of 40 and 30 reach 180 in either order, and the 150 told last must not pull
    // the figure back. The step of 40 told twice ends at 150, not 190.
    const std::pair<std::vector<Change>, int64_t> told[] = {
        {{first, second}, 180}, {{second, first}, 180}, {{first, first}, 150}};
    for (const auto& [changes, shown] : told) {
        StartAtRank(2, 110);
        Me()->vip_point = 110;
        for (const Change& change : changes) {
            Entity()->UpdateRankExp(change.before, change.after);
            Entity()->UpdateVipPointBeforeAfter(static_cast<int>(change.before), static_cast<int>(change.after));
        }
        EXPECT_EQ(Me()->exp, shown);
        EXPECT_EQ(Me()->rank, 2);
        EXPECT_EQ(Me()->vip_point, shown);
    }
}

// Her first coins or her first item are told from 0, which is a start like any other: an answer made from nothing that
// comes back after a later one adds its change to what that one brought, and only an answer that tells no start at all
// sets the figure as it tells it.
TEST_F(PlayerApi, AnAnswerMadeFromNothingThatComesLateAddsToTheLaterGain)
{
    for (const auto& [type, id] : CountedKinds) {
        SCOPED_TRACE(ToString(type));
        Receive(type, id, 0);
        // Held at 0, the change from 5 to 8 adds 3; the one from 0 to 5 then adds 5, making 8.
        // Were a start of 0 read as no start, the second would set the count to 5.
        Tell(type, id, 5, 8);
        Tell(type, id, 0, 5);
        EXPECT_EQ(ToPossession(type, id), 8) << "the first gain came last";
        Receive(type, id, 0);
        Tell(type, id, 0, 5);
        Tell(type, id, 5, 8);
        EXPECT_EQ(ToPossession(type, id), 8) << "in order";
        Receive(type, id, 10);
        Receive(type, id, 4);
        EXPECT_EQ(ToPossession(type, id), 4) << "no start";
    }

    // Experience and VIP points, the later change told first.
    StartAtRank(1, 0);
    Me()->vip_point = 0;
    for (const auto [before, after] : {std::pair{50, 80}, std::pair{0, 50}}) {
        Entity()->UpdateRankExp(before, after);
        Entity()->UpdateVipPointBeforeAfter(before, after);
    }
    EXPECT_EQ(Me()->exp, 80);
    EXPECT_EQ(Me()->vip_point, 80);
    // An empty optional means that no start was told, which differs from a start of 0: the 90 is
    // taken whole.
    Entity()->UpdateRankExp(std::nullopt, 90);
    Entity()->UpdateVipPointBeforeAfter(std::nullopt, 90);
    EXPECT_EQ(Me()->exp, 90);
    EXPECT_EQ(Me()->vip_point, 90);
}

// A client whose figures have come out of step with the server's, which a change told from another start cannot mend,
// takes each figure as it stands from the next answer that tells it whole: the sign-in and the player's initial data.
TEST_F(PlayerApi, AFigureOutOfStepTakesTheNextWholeFigureAsItStands)
{
    std::vector<int64_t> whole;
    for (const auto& [type, id] : CountedKinds)
        whole.push_back(ToPossession(type, id));
    const int64_t exp = Me()->exp;

    // The start of 5000 is meant to match no held figure; a count that stood there would end at
    // 5400 and trip the assertion below.
    for (const auto& [type, id] : CountedKinds)
        Tell(type, id, 5000, 5400);
    Entity()->UpdateRankExp(exp + 5000, exp + 5400);
    for (const auto& [type, id] : CountedKinds)
        ASSERT_NE(ToPossession(type, id), 5400) << ToString(type);

    SignInSamplePlayer();
    for (size_t i = 0; i < std::size(CountedKinds); ++i)
        EXPECT_EQ(ToPossession(CountedKinds[i].first, CountedKinds[i].second), whole[i])
            << ToString(CountedKinds[i].first);
    EXPECT_EQ(Me()->exp, exp);

    // The item list tells every consumable whole too.
    Tell(ItemType::consumable_item, 3, 5000, 5400);
    Apply<ItemListResponse>(R"({"player_items": [{"item_id": 3, "quantity": 42}]})");
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), 42);
}

TEST_F(PlayerApi, UpdatedItemsAreAnnouncedOnceAndInOrder)
{
    const auto& stills = Record<GetStillMessage>();
    RecordOrder<UpdateItemEntityMessage, OpenUnitAvatarEffectStartMessage>();
    Receive("[]");
    EXPECT_TRUE(published.empty());

    const ExpectedErrors unsupported("Not yet carried into the entity (type: 120)");
    // The two entries of type 240 stand first and last, yet share one message, with their ids in
    // told order and not sorted.
    Receive(
        R"([{"type": 240, "id": 12}, {"type": 120}, {"type": 0}, {"type": 250}, {"type": 150, "id": 2122, "after_quantity": 1}, {"type": 240, "id": 11}])");

    EXPECT_EQ(unsupported.Count(), 1u);
    EXPECT_EQ(published, (std::vector<std::string>{"UpdateItemEntityMessage", "OpenUnitAvatarEffectStartMessage",
                                                   "GetStillMessage"}));
    EXPECT_EQ(stills.at(0).StillIds, (std::vector{12, 11}));
}

TEST_F(PlayerApi, ListsShowOnlyGainsButThumbnailsShowLossesToo)
{
    // Item 17 goes from 3 to 2, a change of -1, and item 3 from 200 to 210. The list keeps the
    // gain alone; the thumbnails keep both, in told order.
    const auto items = Apply<ItemOpenBoxResponse>(R"({"updated_items": [
        {"type": 111, "id": 17, "before_quantity": 3, "after_quantity": 2},
        {"type": 111, "id": 3, "before_quantity": 200, "after_quantity": 210}]})")
                           ->updated_items;

    EXPECT_EQ(Select(ToCommonItemListContents(items), &CommonItemListContent::Count), std::vector<int64_t>{10});
    EXPECT_EQ(Select(ToThumbnails(items), &ItemThumbnailData::Quantity), (std::vector<int64_t>{-1, 10}));
}

TEST_F(PlayerApi, ALockedBoxWearsItsBadgeOnlyWithItsKey)
{
    // 32 is the box and 31 its key. Holding the box alone shows no badge, adding the key does, and
    // using up the box clears it though the key remains.
    Apply<ItemListResponse>(R"({"player_items": [{"item_id": 32, "quantity": 1}, {"item_id": 1, "quantity": 5}]})");
    const auto items = EntityRepository::Get<ConsumableItemEntity>();
    EXPECT_FALSE(items->IsBadgeOn());

    Receive(ItemType::consumable_item, 31, 1);
    EXPECT_TRUE(items->IsBadgeOn());

    Receive(ItemType::consumable_item, 32, 0);
    EXPECT_FALSE(items->IsBadgeOn());
}

TEST_F(PlayerApi, AProfileUpdateSkipsWhatDoesNotParse)
{
    using enum ProfileUpdateType;
    PlayerProfileUpdateRequest request;
    request.update_params = {
        New<PlayerProfileUpdateParam>(name, "Aoi's P"), New<PlayerProfileUpdateParam>(profile_icon, "x"),
        New<PlayerProfileUpdateParam>(sub_emblem, 3), New<PlayerProfileUpdateParam>(profile_display_max_stage, false)};
    const JsonValue sent = JsonValue::Parse(request.GetPayload())["update_params"];
    EXPECT_EQ(sent.At(3)["value"].String(), "False");
    const auto& updates = Record<UpdatePlayerEntityMessage>();

    // Feeding the request's own payload back as the answer checks that what one side writes the
    // other can read, such as a false sent as the text "False".
    Apply<PlayerProfileUpdateResponse>(R"({"update_params": )" + sent.ToJson() + "}");

    EXPECT_EQ(Me()->name, "Aoi's P");
    EXPECT_EQ(WorldSettings::CurrentWorldWithPlayerName, "Aoi's P");
    EXPECT_EQ(Me()->profile_icon_id, 1);
    EXPECT_EQ(Me()->sub_emblem_id, 3);
    EXPECT_FALSE(Me()->profile_display_setting->is_cleared_max_stage_display);
    EXPECT_TRUE(Me()->profile_display_setting->is_cleared_max_lesson_stage_display);
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(PlayerApi, AFrameWithAPriceIsUsableOnceBought)
{
    const auto profile = EntityRepository::Get<PlayerProfileEntity>();
    EXPECT_EQ(Select(profile->Frames(), &PlayerProfileFrame::IsActivated), (std::vector{true, true, false}));

    Apply<PlayerProfileFrameBuyResponse>(
        R"({"activated_profile_frame": {"profile_frame_id": 3, "inserted_at": "2025-06-15T03:00:00Z"}})");
    EXPECT_TRUE(profile->Frames()[2]->IsActivated());
    // 03:00 UTC is shown as hour 12, nine hours ahead.
    EXPECT_EQ(profile->Frames()[2]->InsertedAt.Hour(), 12);

    // A frame id that the entity does not know is logged as an error and does not throw.
    const ExpectedErrors notOwned("PlayerProfileFrame [id: 9]");
    Apply<PlayerProfileFrameBuyResponse>(R"({"activated_profile_frame": {"profile_frame_id": 9}})");
}

TEST_F(PlayerApi, AnIconLeavesTheShopOnceOwnedAndIsKeptOnce)
{
    const auto profile = EntityRepository::Get<PlayerProfileEntity>();
    EXPECT_EQ(Select(profile->GetCanPurchasedIcons(), &ProfileIconData::Id), (std::vector{9, 10, 11, 12}));

    Receive(ItemType::profile_icon, 10, 1);
    Receive(ItemType::profile_icon, 10, 1);

    EXPECT_EQ(Select(profile->GetCanPurchasedIcons(), &ProfileIconData::Id), (std::vector{9, 11, 12}));
    EXPECT_EQ(profile->Icons.size(), 9u);
}

TEST_F(PlayerApi, UnblockingNeedsTheSameWorld)
{
    const auto& updates = Record<UpdateBlockPlayers>();
    Entity()->AddBlockPlayer("rude", 2);
    // Nothing matches in world 1, so the block stays, yet a message still goes out: the three
    // counted are one for adding and two for the unblocks.
    Entity()->UnblockPlayer("rude", 1);
    EXPECT_TRUE(AnyEquals(Entity()->BlockPlayers, &PlayerInitializeResponseBlockList::player_id, "rude"));
    Entity()->UnblockPlayer("rude", 2);
    EXPECT_FALSE(AnyEquals(Entity()->BlockPlayers, &PlayerInitializeResponseBlockList::player_id, "rude"));
    EXPECT_EQ(updates.size(), 3u);
}

// A player has an account in each world, each with its own short id: a world where the device has none has an empty
// one, and a device that goes to another account forgets them all.
TEST_F(PlayerApi, TheShortIdIsThatOfTheCurrentWorldsAccount)
{
    // The current world is static and outlives the test, so it is put back at the end. EXPECT
    // checks do not leave the function, so a failed one still reaches that line.
    const int before = WorldSettings::CurrentWorldId();
    WorldSettings::SetCurrentWorldId(1);
    // The short id is stored under the world that is current when the answer is applied, so the
    // world has to be set first.
    Apply<PlayerSignupResponse>(R"({"player_id": "one", "player_short_id": 111, "player_friend_id": 7})");
    WorldSettings::SetCurrentWorldId(2);
    EXPECT_EQ(PlayerEntity::PlayerShortId(), "") << "no account here yet";
    Apply<PlayerSignupResponse>(R"({"player_id": "two", "player_short_id": 222, "player_friend_id": 8})");
    EXPECT_EQ(PlayerEntity::PlayerShortId(), "222");
    WorldSettings::SetCurrentWorldId(1);
    EXPECT_EQ(PlayerEntity::PlayerShortId(), "111");

    PlayerEntity::ForgetPlayerShortIds();
    EXPECT_EQ(PlayerEntity::PlayerShortId(), "");
    WorldSettings::SetCurrentWorldId(2);
    EXPECT_EQ(PlayerEntity::PlayerShortId(), "");
    WorldSettings::SetCurrentWorldId(before);
}

TEST_F(PlayerApi, TheSupportAddressIsOneEscapedValue)
{
    WorldSettings::CurrentWorldWithPlayerName = "A_&B";
    // The form ends with the first four characters after the underscore: v2_abcdef gives abcd.
    LaunchInformation::IndexVersion = "v2_abcdef";
    PlayerEntity::SetPlayerShortId("");

    const std::string address = PlayerEntity::GetPlayerContactInfo(false);
    LaunchInformation::IndexVersion.reset();

    const std::string value = address.substr(Environment::ContactUrl().size());
    // The whole form travels as a single query value, so a raw & would cut it short; decoding once
    // gives back the fields, with the name's own & intact.
    EXPECT_EQ(value.find_first_of("&= "), std::string::npos);
    const std::string form = UrlUnescape(value);
    EXPECT_TRUE(form.starts_with("tf_6570118204559=A&B&tf_9159490421135=sample-player&tf_6569686525583=-&")) << form;
    EXPECT_TRUE(form.ends_with("&tf_9156742442639=abcd")) << form;
    // The deletion text is a further parameter, appended after the escaped value and not inside
    // it.
    EXPECT_TRUE(PlayerEntity::GetPlayerContactInfo(true).ends_with("&q=Delete+my+account"));
}

TEST_F(PlayerApi, WorldsThatTheMasterDataLacksAreHidden)
{
    const auto worlds = Apply<PlayerUnsignedWorldListResponse>(
        R"({"all_world_list": [{"world_id": 3}, {"world_id": 77}, {"world_id": 1}], "player_world_list": [{"world_id": 77}]})");
    EXPECT_EQ(Select(worlds->AllWorlds, &WorldWorld::world_id), (std::vector{3, 1}));
    EXPECT_TRUE(worlds->PlayerWorlds.empty());

    const auto serials = Apply<PlayerUnsignedSerialListResponse>(
        R"({"info_list": [{"world_info": {"world_id": 77}}, {"world_info": {"world_id": 2}}]})");
    EXPECT_EQ(serials->SerialInfos, std::vector{serials->info_list[1]});
}

TEST_F(PlayerApi, ATutorialIsAnnouncedOnlyTheFirstTimeItEnds)
{
    const auto& finished = Record<UpdatePlayerTutorialEntityMessage>();
    // Tutorial 1 gives no message, the first 50 gives one, and the second 50 finds it already
    // recorded.
    for (const char* answer : {R"({"tutorial_id": 1})", R"({"tutorial_id": 50})", R"({"tutorial_id": 50})"})
        Apply<PlayerTutorialProgressResponse>(answer);
    EXPECT_EQ(Select(finished, &UpdatePlayerTutorialEntityMessage::TutorialId), std::vector{50});
}

} // namespace

} // namespace Orvel

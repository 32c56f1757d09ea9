/*
 * Exercises the badges for costumes and hair against a small set of master data and player
 * holdings. The manager keeps two kinds of list: ids already seen, and pairs of character and
 * style that medals can now pay for. Its first creation marks what the units wear as seen, medal
 * updates add or drop pairs, and HasUnreadBadge weighs both kinds for one unit. Repeated calls to
 * Manager() reach the same lists, so a reference taken once shows later changes.
 */
#include "base/json/json.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "town/member/badges/style_badge_manager.h"
#include "town/member/style_badge_message.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Theme = StyleBadgeManager::CharacterPurchasableCostumeThemeId;
using Hair = StyleBadgeManager::CharacterPurchasableHairId;

// Sara (character 1) leads the produce deck in costume 11; Mio (character 2) is her only member, in costume 21.
// Medal 1 pays for theme 2 (costumes 31 and 32 at two, which Mio already holds 31 of), theme 4 (costume 12, the
// default of a centre's avatar), theme 5 (costume 33 at five) and, through its own exchange, costume 34 of theme 3,
// which Mio holds. Theme 1 is everyday wear, never exchanged; costume 23 is a second default of Mio's.
class StyleBadge : public ApiTest {
public:
    // Sets up the entities without creating the manager, because its first creation reads what the
    // units wear. Each test chooses when that happens.
    StyleBadge()
    {
        LoadMasterData(R"(
            [CostumeTheme]
            Id | ExchangeItemType | ExchangeItemId | IsNoExchange
            1  | consumable_item  | 26             | true
            2  | medal            | 1              | false
            3  | consumable_item  | 26             | false
            4  | medal            | 1              | false
            5  | medal            | 1              | false

            [Costume]
            Id | ThemeId | ExchangeItemQuantity
            11 | 1       | 0
            21 | 1       | 0
            22 | 1       | 0
            23 | 1       | 0
            31 | 2       | 2
            32 | 2       | 2
            12 | 4       | 1
            33 | 5       | 5
            34 | 3       | 1

            [CostumePartExchange]
            Id | CostumeId | ItemType | ItemId
            1  | 34        | medal    | 1

            [Hair]
            Id  | CharacterId | ExchangeItemType | ExchangeItemId | ExchangeItemQuantity | IsNoExchange
            1   | 1           | consumable_item  | 26             | 0                    | true
            2   | 2           | consumable_item  | 26             | 0                    | true
            101 | 1           | medal            | 1              | 2                    | false
            102 | 2           | medal            | 1              | 5                    | false

            [MainUnit]
            Id  | CharacterId
            101 | 1

            [MainUnitGroup]
            Id | MainUnitId | MainUnitAvatarId
            1  | 101        | 1011

            [MainUnitAvatar]
            Id   | DefaultCostumeId | WearableMainUnitId
            1011 | 11               | 101
            1012 | 12               | 101

            [SubUnit]
            Id  | CharacterId
            201 | 2

            [SubUnitAvatar]
            Id   | WearableSubUnitId | DefaultCostumeId
            2011 | 201               | 21
            2012 | 201               | 23)");
        WorldSettings::SetCurrentWorldId(1);
        const auto center = FromJson<UnitPlayerMainUnit>(
            R"({"deck_number": 1, "character": {"unit_id": 101, "character_id": 1, "costume_id": 11, "hair_id": 1}})");
        const auto member = FromJson<UnitPlayerSubUnit>(
            R"({"character": {"unit_id": 201, "character_id": 2, "costume_id": 21, "hair_id": 2}})");
        EntityRepository::Set(New<PlayerUnitEntity>(std::vector{center}, std::vector{member}, std::vector<int>{}));
        // Costumes are held per character: 31 and 34 are Mio's alone, so Sara can still be offered
        // them.
        EntityRepository::Set(New<PlayerCostumeEntity>(
            std::vector{FromJson<CostumePlayerCostume>(R"({"costume_id": 11, "character_ids": [1]})"),
                        FromJson<CostumePlayerCostume>(R"({"costume_id": 21, "character_ids": [2]})"),
                        FromJson<CostumePlayerCostume>(R"({"costume_id": 31, "character_ids": [2]})"),
                        FromJson<CostumePlayerCostume>(R"({"costume_id": 34, "character_ids": [2]})")}));
        EntityRepository::Set(New<PlayerHairEntity>(std::vector{1, 2}));
        EntityRepository::Set(New<PlayerMedalEntity>(std::vector<Ref<MedalPlayerMedal>>{}));
    }

    static std::string Stored() { return StoredSettings::GetString(StoredSettingsKeys::StyleBadgeInfoList()); }
    static Handle<StyleBadgeManager> Manager() { return ComponentLocator::Create<StyleBadgeManager>(); }
    static bool HasUnread(int unitId)
    {
        return Manager()->HasUnreadBadge(*EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(unitId));
    }
    static bool CenterHasUnread()
    {
        return Manager()->HasUnreadBadge(*EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1));
    }
};

TEST_F(StyleBadge, WhatTheUnitsWearIsSeenFromTheStartInEachWorld)
{
    // Recording starts before the first Manager() call, so the one message counted below is the
    // one sent when the worn styles are saved as seen.
    const auto& announced = Record<UpdateStyleBadgeMessage>();
    const auto& lists = Manager()->BadgeInfos();
    EXPECT_THAT(lists.CostumeIdList(), ElementsAre(11, 21));
    EXPECT_THAT(lists.HairIdList(), ElementsAre(1, 2));
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(Stored(), R"({"costumeIdList":[11,21],"hairIdList":[1,2],"purchasableCostumeThemeIdList":[],)"
                        R"("purchasableHairIdList":[]})");

    Manager()->AddCostumeId(31);
    Manager()->AddCostumeId(31);
    EXPECT_THAT(lists.CostumeIdList(), ElementsAre(11, 21, 31));
    EXPECT_EQ(announced.size(), 3u) << "an id seen again still saves and announces";

    // The same reference now reads world 2. Nothing was saved there and Load alone does not add
    // the worn styles, hence the empty list.
    WorldSettings::SetCurrentWorldId(2);
    Manager()->Load();
    EXPECT_THAT(lists.CostumeIdList(), IsEmpty());
    WorldSettings::SetCurrentWorldId(1);
    Manager()->Load();
    EXPECT_THAT(lists.CostumeIdList(), ElementsAre(11, 21, 31));
}

TEST_F(StyleBadge, MedalCountsOpenExchangesAndCloseThoseAboveTheCount)
{
    const auto medals = EntityRepository::Get<PlayerMedalEntity>();
    const auto& lists = Manager()->BadgeInfos();
    // Recording starts after Manager() here, so the message from its creation is not counted.
    const auto& announced = Record<UpdateStyleBadgeMessage>();
    const std::string before = Stored();

    medals->Update(9, 50);
    EXPECT_TRUE(announced.empty()) << "no style is paid for with medal 9";
    EXPECT_EQ(Stored(), before);

    // Mio holds 31 and 34, and costume 12 is a centre's default: neither gives a pair. 31 and 32 give one pair.
    medals->Update(1, 2);
    // Each pair is character, then id. With two medals Sara can pay for 31 or 32 of theme 2 and,
    // at one medal through the part exchange, 34 of theme 3; Mio lacks only 32 of theme 2. Costume
    // 33 and hair 102 cost five and stay out. ElementsAre checks the order too.
    EXPECT_THAT(lists.PurchasableCostumeThemeIdList(), ElementsAre(Theme(2, 2), Theme(1, 2), Theme(1, 3)));
    EXPECT_THAT(lists.PurchasableHairIdList(), ElementsAre(Hair(1, 101)));
    EXPECT_EQ(announced.size(), 1u);

    // The styles above a count of two are costume 33 and hair 102, at five each. Neither was
    // listed, so the lists stay the same although a message goes out.
    medals->Update(1, 2);
    EXPECT_THAT(lists.PurchasableCostumeThemeIdList(), ElementsAre(Theme(2, 2), Theme(1, 2), Theme(1, 3)));
    EXPECT_EQ(announced.size(), 2u) << "a count that stays runs the removal, which finds styles above it";

    // Dropping to one medal removes what costs two: theme 2 for both characters and hair 101.
    // Theme 3 stays because costume 34 costs one.
    medals->Update(1, 1);
    EXPECT_THAT(lists.PurchasableCostumeThemeIdList(), ElementsAre(Theme(1, 3)));
    EXPECT_THAT(lists.PurchasableHairIdList(), IsEmpty());
    EXPECT_EQ(medals->GetOrNull(1)->quantity, 1);
}

TEST_F(StyleBadge, LookingAtTheStylesAcknowledgesTheMembersExchanges)
{
    const auto& lists = Manager()->BadgeInfos();
    EntityRepository::Get<PlayerMedalEntity>()->Update(1, 2);

    // The first argument picks the character, so Mio's pair stays. The flag decides whether hair
    // is acknowledged too: with false only Sara's costume pairs go, with true hair 101 goes as
    // well.
    Manager()->ShownIsNewExchangeItemFlag(1, false);
    EXPECT_THAT(lists.PurchasableCostumeThemeIdList(), ElementsAre(Theme(2, 2)));
    EXPECT_THAT(lists.PurchasableHairIdList(), ElementsAre(Hair(1, 101)));
    Manager()->ShownIsNewExchangeItemFlag(1, true);
    EXPECT_THAT(lists.PurchasableHairIdList(), IsEmpty());

    WorldSettings::SetCurrentWorldId(1);
    Manager()->Load();
    EXPECT_THAT(lists.PurchasableCostumeThemeIdList(), ElementsAre(Theme(2, 2))) << "it was stored";
}

TEST_F(StyleBadge, AUnitIsUnreadWhileHerMemberHasStylesToSee)
{
    EXPECT_TRUE(HasUnread(201)) << "an unseen costume of an exchangeable theme counts for every member";
    EXPECT_TRUE(CenterHasUnread());
    // With the worn 11 and 21 seen from the start, this leaves only 22 and 23 of the everyday
    // theme unseen.
    for (const int seen : {31, 32, 33, 34, 12})
        Manager()->AddCostumeId(seen);
    EXPECT_TRUE(CenterHasUnread()) << "her hair 101 is unseen";
    Manager()->AddHairId(101);
    Manager()->AddHairId(102);
    EXPECT_FALSE(CenterHasUnread()) << "22 and 23 are everyday wear that is not hers";
    EXPECT_TRUE(HasUnread(201)) << "23 is Mio's own default";
    // Costume 22 is still unseen after this, but it is everyday wear and no avatar's default, so
    // it does not mark her.
    Manager()->AddCostumeId(23);
    EXPECT_FALSE(HasUnread(201));

    // Seen ids do not prevent this: 32 was added above, yet the pair for theme 2 marks Mio on its
    // own.
    EntityRepository::Get<PlayerMedalEntity>()->Update(1, 2);
    EXPECT_TRUE(HasUnread(201)) << "theme 2 became exchangeable";
    // Two medals give Mio theme 2 only, as hair 102 costs five. Her badge going out shows that
    // true clears costume pairs along with hair.
    Manager()->ShownIsNewExchangeItemFlag(2, true);
    EXPECT_FALSE(HasUnread(201));
}

TEST_F(StyleBadge, DeletingStartsAgainFromWhatTheUnitsWear)
{
    Manager()->AddCostumeId(31);
    EntityRepository::Get<PlayerMedalEntity>()->Update(1, 2);
    // Costume 31 and the pairs opened by the two medals both go. The seen list is filled again
    // from the worn costumes, but the pairs are not worked out anew.
    Manager()->DeleteBadgeInfos();
    EXPECT_THAT(Manager()->BadgeInfos().CostumeIdList(), ElementsAre(11, 21));
    EXPECT_THAT(Manager()->BadgeInfos().PurchasableCostumeThemeIdList(), IsEmpty());
}

using StyleBadgeOfUnits = ApiTest;

TEST_F(StyleBadgeOfUnits, AnOpenedUnitsStyleIsSeenAndAnnounced)
{
    SignInSamplePlayer();
    // Created before the request so that it can react, and before Record so that its own start is
    // not counted. The unit's costume and hair then share a single message.
    const auto manager = ComponentLocator::Create<StyleBadgeManager>();
    const auto& announced = Record<UpdateStyleBadgeMessage>();
    ApplySample<UnitOpenUnitRequest>(R"({"updated_unit": {"$ref": "shared/units/strength", "character": {
        "unit_id": 201, "character_id": 1, "unit_type": 1, "avatar_id": 2011, "costume_id": 7, "hair_id": 105,
        "inserted_at": "$now"}}})");
    EXPECT_FALSE(manager->IsCostumeBadgeOn(7));
    EXPECT_FALSE(manager->IsHairBadgeOn(105));
    EXPECT_EQ(announced.size(), 1u);
}

} // namespace
} // namespace Orvel

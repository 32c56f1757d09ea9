/*
 * Checks the rules that answer for an item by its kind and id: name, description, picture,
 * validity, box contents, expiry and the files to download. The free functions choose a table by
 * ItemType and then look up the id there, so tests load either the sample data or just the rows
 * that a rule needs. Sweeps over the sample data guard its completeness, and the small tables
 * guard the edge cases. Missing data is answered in several ways (nullopt, empty text, false or an
 * exception), and the tests fix which function uses which.
 */
#include "masterdata/item_rules.h"

#include "masterdata/download_requirements.h"
#include "masterdata/item_views.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/tables/shop/shop.h"
#include "network/entities/player/item_possession.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

using enum ItemType;

TEST(ItemRules, EveryKindOfTheSampleGameHasANameAndADescription)
{
    // The sample game's day, when what the summer fair gave has run out.
    const FixedTime time("2030-06-05 12:00");
    LoadSampleMasterData();
    // Kinds for which id 1 is not the row to test; the others are looked up with id 1.
    const std::map<ItemType, int> ids{{memoria, 3010},
                                      {memoria_fragment, 3001},
                                      {avatar_fragment, 2011},
                                      {sub_unit_memoria_fragment, 4001},
                                      {voice, 101}};
    // These kinds are left out of the sweep. A new ItemType is swept by default, so it needs texts
    // and a valid row, or an entry here.
    const std::set<ItemType> nameless{jewel, passport, mission_pass};
    for (const ItemType type : EnumValues<ItemType>()) {
        if (nameless.contains(type))
            continue;
        SCOPED_TRACE(ToString(type));
        const int id = ids.contains(type) ? ids.at(type) : 1;
        // value_or folds a missing row and an empty text into one failure. The later comparison
        // catches a description that merely repeats the name.
        EXPECT_NE(ToName(type, id).value_or(""), "");
        EXPECT_NE(ToDescription(type, id).value_or(""), "");
        EXPECT_NE(ToName(type, id), ToDescription(type, id));
        EXPECT_TRUE(IsValid(type, id));
    }
    for (const auto effect : EnumValues<ConsumableItemEffectType>())
        EXPECT_NE(ToCategoryName(effect), "") << ToString(effect);
    EXPECT_EQ(ToCategoryName(MedalCategoryType::event_ticket), "Event ticket");
    EXPECT_EQ(ToCategoryName(still), "Photo");
    EXPECT_EQ(ToCategoryName(archive_photo), "");
    EXPECT_EQ(ToName(paid_coin, 0), "Paid Coins");
    // A medal's picture comes from its row, while a stage_up_pass has one picture named after the
    // kind, whatever the id.
    EXPECT_EQ(ToThumbnailId(medal, 2), "102");
    EXPECT_EQ(ToThumbnailId(stage_up_pass, 2), "stage_up_pass");
    EXPECT_EQ(ToThumbnailId(group_links_card_fragment, 1), "");
    EXPECT_FALSE(IsValid(consumable_item, 35));
}

// The lesson stones stand side by side on one screen: each is told from the others by its picture.
TEST(ItemRules, EachLessonStoneOfTheSampleGameHasAPictureOfItsOwn)
{
    LoadSampleMasterData();
    std::set<std::string> pictures;
    int stones = 0;
    for (const auto& item : Table<ConsumableItemData>().All()) {
        if (item->EffectType != ConsumableItemEffectType::enhance_sub_unit)
            continue;
        ++stones;
        // insert reports false when the picture is already in the set, so the second stone drawn
        // alike is the one named in the failure.
        EXPECT_TRUE(pictures.insert(ToThumbnailId(consumable_item, item->Id)).second) << item->Name;
    }
    // Without the count the loop would pass even if no item had this effect.
    EXPECT_EQ(stones, 3);
}

// The sell button of an item's dialog trades it for what its redeem row gives; without the row the button did nothing
// (the Glass Bead).
TEST(ItemRules, EveryItemOfTheSampleGameThatSellsHasWhatItSellsFor)
{
    LoadSampleMasterData();
    for (const auto& item : Table<ConsumableItemData>().All())
        if (item->DialogType == DialogType::sell)
            EXPECT_TRUE(item->RedeemItemData()) << item->Name;
}

// Two items look alike only when they are one thing in its rarities, as a rainbow piece and its N to LR are; anything
// else (a bead for equipment drawn as the crystal for memoria, Aoi's bottle as the sports drink, the gold key as the
// silver) shows the player two counts of what looks one item.
TEST(ItemRules, ItemsOfTheSampleGameShareAPictureOnlyWithTheirOwnRarities)
{
    LoadSampleMasterData();
    // The name without its rarity: "Rainbow Piece SR" and "Grand Rainbow Charm" are rarities of "Rainbow Piece" and
    // "Rainbow Charm".
    const auto kind = [](std::string name) {
        // Each ending begins with a space so that " R" does not match a name ending in "SR" or
        // "UR", which would leave a stray letter behind.
        for (const std::string_view rarity : {" N", " R", " SR", " SSR", " UR", " LR"})
            if (name.ends_with(rarity))
                name.resize(name.size() - rarity.size());
        // The prefix is six characters long, its space included. It must go too, or "Grand Rainbow
        // Charm" would count as another kind than "Rainbow Charm".
        if (name.starts_with("Grand "))
            name.erase(0, 6);
        return name;
    };
    std::map<std::string, Row<ConsumableItemData>> firstWithPicture;
    for (const auto& item : Table<ConsumableItemData>().All()) {
        // try_emplace leaves the first item in place, so every later item with that picture is
        // compared with the first one. A new picture has nothing to compare with and passes.
        const auto [first, isNew] = firstWithPicture.try_emplace(ToThumbnailId(consumable_item, item->Id), item);
        EXPECT_TRUE(isNew ||
                    (first->second->EffectType == item->EffectType && kind(first->second->Name) == kind(item->Name)))
            << item->Name << " is drawn as " << first->second->Name;
    }
    // Stated on its own because the loop accepts a shared picture when effect and name agree.
    EXPECT_NE(ToThumbnailId(consumable_item, 60), ToThumbnailId(consumable_item, 4)) << "the bottle, the drink";
}

// A reward of coins is paid as free coins, which the claim's dialog lists: both name it, and draw it, as one.
TEST(ItemRules, ACoinRewardIsNamedAsTheFreeCoinsItArrivesAs)
{
    LoadSampleMasterData();
    EXPECT_EQ(ToName(coin, 0), ToName(free_coin, 0));
    EXPECT_EQ(ToThumbnailId(coin, 0), ToThumbnailId(free_coin, 0));
    EXPECT_NE(ToName(coin, 0), ToName(paid_coin, 0)) << "bought coins keep a name of their own";
}

TEST(ItemRules, AMissingRowIsNoNameButAnEmptyMadeUpText)
{
    // Only texts are loaded, so every item lookup below misses its row.
    LoadMasterData(R"(
        [Localization]
        Key                       | japanese | english
        group_links_fragment_name | [{0}]    | [{0}]
    )");
    const ExpectedErrors missing("Id[9]");
    // Callers can tell a missing row (nullopt) from a name that is built from a template. The card
    // fragment's name puts an empty card name into "[{0}]" and so comes out as "[]", not as
    // nullopt.
    EXPECT_EQ(ToName(medal, 9), std::nullopt);
    EXPECT_EQ(ToName(memoria_fragment, 9), std::nullopt);
    EXPECT_EQ(ToName(group_links_card_fragment, 9), "[]");
    EXPECT_EQ(ToDescription(medal, 9), std::nullopt);
    // For fragments a missing row gives an empty description instead of nullopt, and the item
    // counts neither as valid nor as meeting its conditions.
    for (const ItemType type : {memoria_fragment, avatar_fragment, sub_unit_memoria_fragment}) {
        EXPECT_EQ(ToDescription(type, 9), "");
        EXPECT_FALSE(IsValid(type, 9));
        EXPECT_FALSE(HasMeetConditionsPossessionItem(type, 9));
    }
    EXPECT_EQ(ToThumbnailId(medal, 9), "");
    EXPECT_FALSE(IsBox(consumable_item, 9));
    // Coins and gems do not follow the nullopt rule: with their data absent the call throws, so
    // master data must be loaded before these are named.
    EXPECT_THROW(ToName(coin, 0), std::logic_error);
    EXPECT_THROW(ToDescription(gem, 0), std::logic_error);
}

TEST(ItemRules, AnUnservedKindIsLoggedByName)
{
    LoadMasterData("");
    const ExpectedErrors errors("");
    EXPECT_EQ(ToName(jewel, 1), "");
    // 7 has no enumerator, so the message below shows the bare number where the others show a
    // name.
    EXPECT_EQ(ToDescription(ItemType(7), 1), "");
    EXPECT_EQ(ToThumbnailId(emblem, 1), "");
    EXPECT_EQ(ToPossession(vip_point, 1), 0);
    EXPECT_EQ(ToCategoryName(consumable_item), "");
    const std::vector<std::string> expected{
        "ToName does not support ItemType (jewel)",         "ToDescription does not support ItemType (7)",
        "ToThumbnailId does not support ItemType (emblem)", "ToPossession does not support ItemType (vip_point)",
        "Use ConsumableItemEffectType's ToCategoryName.",
    };
    // The whole list is compared, so each call above must log exactly one message, in this order.
    EXPECT_EQ(errors.Messages(), expected);
}

TEST(ItemRules, ACoinViewIsChosenByIdUnlessThatIsZero)
{
    LoadMasterData(R"(
        [ViewCoin]
        Id | ItemViewCoinType | ThumbnailId
        1  | Pack             | small
        2  | Pack             | large
    )");
    // Both rows have the type Pack. Id 0 means "the first row of this type" and gives small; any
    // other id picks its own row, which is how large is reached.
    EXPECT_EQ(ToThumbnailId(ItemViewCoinType::Pack, 0), "small");
    EXPECT_EQ(ToThumbnailId(ItemViewCoinType::Pack, 2), "large");
}

TEST(ItemRules, ABoxMeetsItsConditionsWhenAllItsContentsDoEvenIfItHoldsItself)
{
    LoadMasterData(R"(
        [ConsumableItem]
        Id | EffectType
        1  | select_box
        2  | lottery_box
        3  | lottery_box_ex
        4  | fixed_box
        5  | box_key

        [TreasureBoxSelect]
        Id | BoxItemId | ItemType        | ItemId
        1  | 1         | consumable_item | 1
        2  | 1         | consumable_item | 2

        [TreasureBoxLottery]
        Id | BoxItemId | ItemType        | ItemId
        1  | 2         | consumable_item | 1

        [TreasureBoxLotteryEx]
        Id | BoxItemId | ItemType        | ItemId
        1  | 3         | consumable_item | 3
        2  | 3         | stamp           | 8
    )");
    // Contents keep the order of their rows, and the box itself may be among them.
    const std::vector<ItemPair> contents{{consumable_item, 3}, {stamp, 8}};
    EXPECT_EQ(GetBoxInItems(ConsumableItemEffectType::lottery_box_ex, 3), contents);
    // An empty list means a box with nothing in it, nullopt means that the item is no box at all.
    // Code that treats the two alike would take the key for a box.
    EXPECT_EQ(GetBoxInItems(ConsumableItemEffectType::fixed_box, 4), std::vector<ItemPair>());
    EXPECT_EQ(GetBoxInItems(ConsumableItemEffectType::box_key, 5), std::nullopt);
    EXPECT_FALSE(IsBox(medal, 1));

    // Box 1 holds itself and box 2, and box 2 holds box 1 again. The check has to end in spite of
    // the circle, and a box met again on the way must not fail the outer one, so the answer is
    // true.
    EXPECT_TRUE(HasMeetConditionsPossessionItem(consumable_item, 1));
    // Holding itself does not fail box 3, as box 1 shows; the stamp does, since no row for it is
    // loaded.
    EXPECT_FALSE(HasMeetConditionsPossessionItem(consumable_item, 3));
    // An empty box has no content that could fail, so it meets its conditions. The key below is no
    // box and does not.
    EXPECT_TRUE(HasMeetConditionsPossessionItem(consumable_item, 4));
    EXPECT_FALSE(HasMeetConditionsPossessionItem(consumable_item, 5));
}

TEST(ConsumableItems, ExpireByTheDevicesClockButStayValidByTheServers)
{
    LoadMasterData(R"(
        [ConsumableItem]
        with StartAt = 2024-04-01 12:00:00
        with EndAt = 2024-04-02 12:00:00
        Id | EffectType
        1  | box_key
        2  | skill_level_up

        [RedeemItem]
        Id | ConsumableItemId
        7  | 1

        [ConsumableItemFilter]
        Id | EffectType     | FilterType
        1  | skill_level_up | member_grow_item
    )");
    const auto key = Table<ConsumableItemData>().FirstOrDefault(1);
    const auto book = Table<ConsumableItemData>().FirstOrDefault(2);
    // Which screen an item belongs to is decided by the filter row for its effect type. box_key
    // has no such row, so the key is no grow item.
    EXPECT_TRUE(book->IsMemberGrowItem());
    EXPECT_FALSE(book->IsCostumeGrowItem() || book->IsMemoriaGrowItem() || key->IsMemberGrowItem());
    {
        const FixedTime time("2024-04-02 12:00");
        // At the exact EndAt the item is still valid and already expired, so the two are not
        // opposites.
        EXPECT_TRUE(key->IsValid());
        EXPECT_TRUE(key->IsExpiredAndSalable());
        EXPECT_TRUE(book->IsExpired());
        // The book has expired as well, but no redeem row names it, so there is nothing to sell it
        // for.
        EXPECT_FALSE(book->IsExpiredAndSalable());
    }
    // With the device at offset zero the two clocks part: at 12:00 the item is valid but does not
    // count as started.
    FixedTime time("2024-04-01 12:00", TimeSpan::Zero());
    EXPECT_TRUE(key->IsValid());
    EXPECT_FALSE(key->IsStarted());
    time.Set("2024-04-02 20:59");
    // The reverse case: the server's period is over, while at 20:59 the device's check does not
    // yet call the item expired. Neither answer can be worked out from the other.
    EXPECT_FALSE(key->IsValid());
    EXPECT_TRUE(key->IsStarted());
    EXPECT_FALSE(key->IsExpired());
}

TEST(DownloadRequirements, ListEachFileOnce)
{
    // Each call makes a new object, so duplicates have to be recognised by content and not by
    // pointer. The size is chosen so that even one file exceeds 32 bits.
    const auto entry = [](const char* path, AssetType type) {
        return New<DownloadInformation>(DownloadInformation{.LocalPath = path, .Type = type, .Size = 3'000'000'000});
    };
    const DownloadList more{entry("a", AssetType::Bundle), entry("a", AssetType::RawAsset),
                            entry("a", AssetType::Bundle)};
    const DownloadList list = ToDownloadInfoListConcat({}, DlcRequiredTimingType::Boot, more);
    // Path and type together identify a file: "a" as a bundle is listed once although it was given
    // twice, and "a" as a raw asset stays as a second entry. The total is therefore twice
    // 3,000,000,000.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(GetTotalSizeInBytes(list), 6'000'000'000);
}

TEST(DownloadRequirements, ReportRowsThatCannotBeDownloaded)
{
    LoadMasterData(R"(
        [DlcRequired]
        Path | DlcAssetType | DlcRequiredTimingType
        a    | 9            | Title

        [BattleMusic]
        Id | AnimationId | StageResourceId
        1  |             | 1
        2  | dance       | 1

        [Photo]
        Id | ResourceId
        1  |
    )");
    const auto rows = Table<DlcRequiredData>().All();
    // The row's timing is Title, so a request for All passes it over and its asset type is never
    // examined. Only the request that selects the row throws.
    EXPECT_TRUE(ToDownloadInfoList(rows, DlcRequiredTimingType::All).empty());
    EXPECT_THROW(ToDownloadInfoList(rows, DlcRequiredTimingType::Title), std::invalid_argument);
    EXPECT_THROW(ToDownloadInfoList(music, 2), std::logic_error);
    EXPECT_TRUE(ToDownloadInfoList(voice, 1).empty());

    const ExpectedErrors noDance("BattleMusic.Id => 1");
    // Song 1 has no AnimationId, which is logged and gives an empty list, whereas song 2 above has
    // one and throws. Callers must be ready for both.
    EXPECT_TRUE(ToDownloadInfoList(music, 1).empty());
    const ExpectedErrors noPicture("ResourceId.Id => 1");
    EXPECT_TRUE(ToDownloadInfoList(still, 1).empty());
    const ExpectedErrors notASong("Only ItemType.music is supported");
    EXPECT_FALSE(HasMusicAssets(still, 1));
}

} // namespace
} // namespace Orvel

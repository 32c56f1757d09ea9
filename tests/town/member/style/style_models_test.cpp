/*
 * Checks the models behind choosing costumes and hair: what an item costs, whether the player can
 * pay, what is badged, and how lists are sorted and filtered. A theme model gathers its costumes
 * from the master data when constructed, and whether one can be bought depends on the medal
 * entity. That answer is held until Update runs, so a changed count shows only afterwards. Tests
 * set isPossession by hand on the shared models, and Sort and Filter then act on the flags they
 * find.
 */
#include "base/json/json.h"
#include "masterdata/units/style.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/player/player_collections.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "town/member/style/style_models.h"

#include <gmock/gmock.h>

namespace Orvel::StyleSelect {
namespace {

using testing::ElementsAre;

// Theme 1 is everyday wear and never exchanged. Theme 2 costs medal 1, except costume 23, which is paid with medal 2 at
// its own quantity. The player holds three of medal 1 and one of medal 2.
class StyleModels : public ApiTest {
public:
    StyleModels()
    {
        LoadMasterData(R"(
            [CostumeTheme]
            Id | ExchangeItemType | ExchangeItemId | Priority | IsNoExchange
            1  | medal            | 1              | 1        | true
            2  | medal            | 1              | 2        | false

            [Costume]
            Id | ThemeId | ExchangeItemQuantity | Priority
            11 | 1       | 0                    | 1
            21 | 2       | 2                    | 1
            22 | 2       | 5                    | 3
            23 | 2       | 1                    | 2
            24 | 2       | 2                    | 4

            [CostumePartExchange]
            Id | CostumeId | ItemType | ItemId
            1  | 23        | medal    | 2

            [Hair]
            Id | CharacterId | ExchangeItemType | ExchangeItemId | ExchangeItemQuantity | Priority | IsNoExchange
            1  | 1           | medal            | 1              | 0                    | 1        | true
            2  | 1           | medal            | 1              | 4                    | 3        | false
            3  | 1           | medal            | 1              | 3                    | 2        | false)");
        // Has to be in place before a theme is built, since the models take the medal counts into
        // account from the start.
        EntityRepository::Set(
            New<PlayerMedalEntity>(std::vector{FromJson<MedalPlayerMedal>(R"({"medal_id": 1, "quantity": 3})"),
                                               FromJson<MedalPlayerMedal>(R"({"medal_id": 2, "quantity": 1})")}));
    }

    static CostumeThemeModel Theme(int id, std::vector<int> ignored = {})
    {
        return CostumeThemeModel(Table<CostumeThemeData>().FirstOrDefault(id), ignored);
    }

    static std::vector<int> Ids(const std::vector<Ref<CostumeModel>>& models)
    {
        std::vector<int> ids;
        for (const auto& model : models)
            ids.push_back(model->Costume->Id);
        return ids;
    }

    // Gives null for a costume the theme lacks; the tests dereference the result at once, so they
    // ask for ids the theme holds.
    static Ref<CostumeModel> Find(const CostumeThemeModel& theme, int id)
    {
        for (const auto& model : theme.CostumeModels)
            if (model->Costume->Id == id)
                return model;
        return nullptr;
    }
};

TEST_F(StyleModels, APartExchangeNamesTheItemAndTheCostumeKeepsItsQuantity)
{
    const CostumeThemeModel theme = Theme(2);
    EXPECT_THAT(Ids(theme.CostumeModels), ElementsAre(21, 22, 23, 24));
    EXPECT_TRUE(theme.IsPartExchange());

    const Ref<CostumeModel> part = Find(theme, 23);
    EXPECT_EQ(part->ExchangeItemType(), ItemType::medal);
    EXPECT_EQ(part->ExchangeItemId(), 2);
    EXPECT_EQ(part->ExchangeItemQuantity(), 1);
    // Exactly enough is enough: 1 held against 1 asked.
    EXPECT_TRUE(part->CanPurchase()) << "one of medal 2 pays for it";
    EXPECT_EQ(Find(theme, 21)->ExchangeItemId(), 1);
    EXPECT_TRUE(Find(theme, 21)->CanPurchase());
    EXPECT_FALSE(Find(theme, 22)->CanPurchase()) << "five of medal 1 are asked and three held";

    EXPECT_TRUE(theme.IsBadge()) << "something can be exchanged";
    // The models are held by reference, so the flag can be set although the theme is const.
    Find(theme, 21)->isPossession = true;
    EXPECT_FALSE(Find(theme, 21)->IsBadge()) << "held, though affordable";
    // Costume 11 costs nothing and could be paid for, so the theme's IsNoExchange is what keeps
    // the badge away.
    EXPECT_FALSE(Theme(1, {}).IsBadge()) << "a theme that is never exchanged badges only what is new";
}

TEST_F(StyleModels, IgnoredCostumesAreLeftOutAndARefreshFollowsTheCounts)
{
    CostumeThemeModel theme = Theme(2, {22, 24});
    EXPECT_THAT(Ids(theme.CostumeModels), ElementsAre(21, 23));

    // Medal 1 drops from three to one, below the two that costume 21 costs, but the model keeps
    // its earlier answer.
    EntityRepository::Get<PlayerMedalEntity>()->Update(1, 1);
    EXPECT_TRUE(Find(theme, 21)->CanPurchase()) << "until the models are updated";
    theme.Update();
    EXPECT_FALSE(Find(theme, 21)->CanPurchase());
}

TEST_F(StyleModels, CostumesSortHeldThenAffordableThenByPriorityAndHairAlike)
{
    CostumeThemeModel theme = Theme(2);
    theme.Sort();
    // Among the affordable ones the higher priority number goes first: 24 has 4, 23 has 2 and 21
    // has 1. Costume 22 has 3, but costs 5 against three held, so it goes last.
    EXPECT_THAT(Ids(theme.CostumeModels), ElementsAre(24, 23, 21, 22)) << "22 alone is short";
    Find(theme, 21)->isPossession = true;
    theme.Sort();
    // Costume 21 has the lowest priority number of the four, yet being held puts it first.
    EXPECT_THAT(Ids(theme.CostumeModels), ElementsAre(21, 24, 23, 22));

    std::vector<Ref<HairModel>> hairs;
    for (const int id : {1, 2, 3})
        hairs.push_back(New<HairModel>(Table<HairData>().FirstOrDefault(id)));
    // Hair 1 is the held one; hair 3 costs 3 with exactly three medals held, and hair 2 costs 4.
    hairs[0]->isPossession = true;
    SortHairModels(hairs);
    std::vector<int> order;
    for (const auto& hair : hairs)
        order.push_back(hair->Hair->Id);
    EXPECT_THAT(order, ElementsAre(1, 3, 2)) << "3 is affordable and 2 is not, though 2 ranks higher";
    EXPECT_FALSE(hairs[0]->IsBadge()) << "held";
    EXPECT_TRUE(hairs[1]->IsBadge());
}

TEST_F(StyleModels, EachFilterKeepsItsCostumesInListOrder)
{
    CostumeThemeModel theme = Theme(2);
    // Costume 24 is affordable as well, so marking it held separates Exchanged from CanExchange.
    // Costume 22 is too dear and appears under All alone.
    Find(theme, 24)->isPossession = true;
    const struct {
        StyleSelectFilterType type;
        std::vector<int> kept;
    } cases[] = {
        {StyleSelectFilterType::All, {21, 22, 23, 24}},
        {StyleSelectFilterType::Bonus, {}},
        {StyleSelectFilterType::Exchanged, {24}},
        {StyleSelectFilterType::CanExchange, {21, 23}},
    };
    // The order of the cases matters: CanExchange comes last, and its 21 and 23 are what the
    // unknown filter below must leave standing.
    for (const auto& [type, kept] : cases) {
        theme.Filter(type);
        EXPECT_EQ(Ids(theme.FilteredCostumeModels), kept) << ToString(type);
    }
    theme.Filter(static_cast<StyleSelectFilterType>(9));
    const std::vector<int> lastKept{21, 23};
    EXPECT_EQ(Ids(theme.FilteredCostumeModels), lastKept) << "an unknown filter changes nothing";

    CostumeThemeModel everyday = Theme(1);
    everyday.Filter(StyleSelectFilterType::CanExchange);
    EXPECT_TRUE(everyday.FilteredCostumeModels.empty()) << "affordable, but never exchanged";
    // An unknown value gets the name of All, though filtering by it does not act like All.
    EXPECT_EQ(StyleSelectFilterTypeExtension::ToName(static_cast<StyleSelectFilterType>(9)),
              StyleSelectFilterTypeExtension::ToName(StyleSelectFilterType::All));
}

} // namespace
} // namespace Orvel::StyleSelect

/*
 * Checks the rules that decide whether, how many and at what price something can be bought.
 * PriceTiers prices repeated purchases, ConfirmUtility gives the reason against an article and its
 * text, ConfirmSlider bounds the count, and BoxContents lists what a box may hold. The tests after
 * the tiers run on the signed-in sample player, whose rank and holdings their numbers rest on.
 */
#include "base/containers/collections.h"
#include "common/dialogs/shop/confirm_slider.h"
#include "common/dialogs/shop/confirm_utility.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/challenge_price.h"
#include "masterdata/tables/items/items.h"
#include "tests/support/api_test.h"
#include "tests/support/sample_article.h"

#include <gmock/gmock.h>

#include <set>

namespace Orvel {
namespace {

using testing::ElementsAre;

// Each row is {first purchase, last purchase, price}, counted from 1; a last purchase of 0 leaves
// the tier open at the top.
PriceTiers Tiers(std::initializer_list<std::array<int, 3>> rows)
{
    Rows<IAddCountMasterData> tiers;
    for (const auto& [from, to, price] : rows) {
        const auto tier = New<PvpRecoverChallengeCountData>();
        tier->FromBuyCount = from;
        tier->ToBuyCount = to;
        tier->NeededCoin = price;
        tiers.push_back(tier);
    }
    return PriceTiers(tiers);
}

TEST(PriceTiersTest, EachPurchaseCostsItsOwnTiersPrice)
{
    const PriceTiers open = Tiers({{1, 3, 10}, {4, 6, 20}, {7, 0, 30}});
    // The arguments are the purchases already made and those to add. After 2, four more are
    // numbers 3 to 6: 10 + 3 * 20 = 70.
    EXPECT_EQ(open.CalcTotalNeededCoin(2, 4), 70);
    EXPECT_EQ(open.CalcTotalNeededCoin(0, 3), 30);
    // Numbers 4 to 8 cross into the open tier: 3 * 20 + 2 * 30 = 120.
    EXPECT_EQ(open.CalcTotalNeededCoin(3, 5), 120);
    EXPECT_EQ(open.CalcTotalNeededCoin(50, 1), 30);
    // Only number 3 has a tier; the four purchases beyond it add nothing to the total.
    EXPECT_EQ(Tiers({{1, 3, 10}}).CalcTotalNeededCoin(2, 5), 10);
    // Three times two thousand million does not fit in 32 bits, so the total has to be wider than
    // the price.
    EXPECT_EQ(Tiers({{1, 0, 2'000'000'000}}).CalcTotalNeededCoin(0, 3), 6'000'000'000);
}

TEST(PriceTiersTest, TheMostIsWhatTheCoinsTheLimitAndTheTiersAllow)
{
    const PriceTiers open = Tiers({{1, 3, 10}, {4, 6, 20}, {7, 0, 30}});
    // Here the first argument is the number of the next purchase, not of those made. Numbers 3 to
    // 6 cost 10 + 20 + 20 + 20 = 70, and the 30 for number 7 would make 100, so 75 coins buy 4.
    EXPECT_EQ(open.CalcSliderMax(3, 100, 75), 4);
    // Exactly enough still counts.
    EXPECT_EQ(open.CalcSliderMax(3, 100, 70), 4);
    EXPECT_EQ(open.CalcSliderMax(3, 100, 5), 0);
    EXPECT_EQ(open.CalcSliderMax(3, 100, 1'000'000), 100);
    EXPECT_EQ(open.CalcSliderMax(3, 0, 1000), 0);
    // The tiers end at 3, so from number 2 on just two purchases are left, however many coins
    // there are.
    EXPECT_EQ(Tiers({{1, 3, 10}}).CalcSliderMax(2, 100, 1000), 2);
}

/// The sample player has rank 12, 9,000 free and 1,000 paid coins, and three of item 11.
class PurchaseRulesTest : public ApiTest {
public:
    PurchaseRulesTest() { SignInSamplePlayer(); }
};

TEST_F(PurchaseRulesTest, TheFirstReasonAgainstAPurchaseIsGiven)
{
    using enum ConfirmArticleStatus;
    SampleArticle article;
    const auto status = [&] { return ConfirmUtility::GetConfirmArticleInfo(article).status; };
    // A required rank equal to the player's is enough; 13 below is one too many.
    article.playerRank = 12;
    EXPECT_EQ(status(), CanPurchase);

    // Each new reason outranks those before it.
    const std::pair<std::function<void()>, ConfirmArticleStatus> steps[] = {
        {[&] { article.prices.push_back(PriceIn(ItemType::consumable_item, 11, 4)); }, ShortageItem},
        {[&] { article.prices.front() = PriceIn(ItemType::paid_coin, 0, 1001); }, ShortageCoin},
        {[&] { article.vipRank = 99; }, ShortageVipRank},
        {[&] { article.playerRank = 13; }, ShortagePlayerRank},
        {[&] { article.monthly = {1, 1}; }, MonthlyLimitOver},
        {[&] { article.weekly = {1, 1}; }, WeeklyLimitOver},
        {[&] { article.daily = {1, 1}; }, DailyLimitOver},
        {[&] { article.total = {1, 1}; }, TotalLimitOver},
        {[&] { article.isOwned = true; }, AlreadyPossession},
    };
    // Nothing is undone between the steps, except that the second replaces the first one's price.
    // The article thus gathers reasons, and the expected status is the one that ranks highest so
    // far. The shortages are by one: 4 of an item held three times, 1,001 of 1,000 paid coins.
    for (const auto& [add, expected] : steps) {
        add();
        EXPECT_EQ(status(), expected);
    }
}

TEST_F(PurchaseRulesTest, EachRefusalHasItsOwnTextInTheShopAndInTheExchange)
{
    using enum ConfirmArticleStatus;
    std::set<std::string> texts;
    for (const ConfirmArticleStatus status : {TotalLimitOver, DailyLimitOver, WeeklyLimitOver, MonthlyLimitOver,
                                              ShortagePlayerRank, ShortageVipRank, AlreadyPossession}) {
        for (const bool isExchange : {false, true}) {
            const std::string text = LocalizationText::Get(ConfirmUtility::GetLocalization(status, isExchange));
            EXPECT_FALSE(text.empty()) << ToString(status) << (isExchange ? " exchange" : " shop");
            texts.insert(text);
        }
    }
    // Seven reasons in two places make 14, and the set would be smaller if any two shared a text.
    EXPECT_EQ(texts.size(), 14u);
    // A missing item reads the same in both places, and an article that can be bought has no
    // refusal to show.
    EXPECT_EQ(ConfirmUtility::GetLocalization(ShortageItem, true),
              ConfirmUtility::GetLocalization(ShortageItem, false));
    EXPECT_EQ(ConfirmUtility::GetLocalization(CanPurchase, false), "");
}

TEST_F(PurchaseRulesTest, TheSliderEndsAtWhatCanBePaidForAndIsAllowed)
{
    SampleArticle article;
    article.prices = {PriceIn(ItemType::paid_coin, 0, 300)};
    // 1,000 paid coins cover three at 300 each, with 100 left over.
    EXPECT_EQ(ConfirmSlider::Maximum(article), 3);
    article.prices = {PriceIn(ItemType::paid_coin, 0, 1)};
    // The coins would do for 1,000, but the slider stops at 100.
    EXPECT_EQ(ConfirmSlider::Maximum(article), 100);
    article.daily = {4, 5};
    EXPECT_EQ(ConfirmSlider::Maximum(article), 1);
    // Six bought of five would leave -1, which must come out as 0.
    article.daily = {6, 5};
    EXPECT_EQ(ConfirmSlider::Maximum(article), 0) << "bought past the limit";
    article.prices = {PriceIn(ItemType::paid_coin, 0, 0)};
    EXPECT_EQ(ConfirmSlider::Maximum(article), 0) << "free, and bought past the limit";
}

// A free article is never confirmed with a count of none: its slider runs from 1 to what its limit leaves, or to the
// most without a limit, whatever she holds of the price's kind.
TEST_F(PurchaseRulesTest, AFreeArticlesSliderRunsToItsLimit)
{
    // A limit is {bought, allowed}, and 0 allowed means that there is none. Thus {2, 5} leaves 3,
    // while {1, 1} leaves 0.
    struct Case {
        const char* what;
        SampleArticle::Limit daily, total;
        int64_t maximum;
    };
    const Case cases[] = {
        {"no limit", {0, 0}, {0, 0}, ConfirmSlider::MaxWithoutLimit},
        {"two of a daily five bought", {2, 5}, {0, 0}, 3},
        {"one in all", {0, 0}, {0, 1}, 1},
        {"its one bought", {0, 0}, {1, 1}, 0},
    };
    for (const ItemType kind : {ItemType::paid_coin, ItemType::consumable_item}) {
        for (const Case& c : cases) {
            // The eight rounds share one expectation, so the trace tells which kind and case
            // failed.
            SCOPED_TRACE(fmt::format("{}: {}", ToString(kind), c.what));
            SampleArticle article;
            // The item named as the price is 99, not the item 11 that she holds, so the count
            // cannot come from her stock.
            article.prices = {PriceIn(kind, kind == ItemType::consumable_item ? 99 : 0, 0)};
            article.daily = c.daily;
            article.total = c.total;
            EXPECT_EQ(ConfirmSlider::Maximum(article), c.maximum);
        }
    }
}

TEST_F(PurchaseRulesTest, ABoxListsItsContentsInSectionsWithTheirChances)
{
    // The row is dereferenced at once, so each id used here must be in the sample table.
    const auto contentsOf = [](int id) { return BoxContents(*Table<ConsumableItemData>().FirstOrDefault(id)); };
    const auto opensSection = [](const auto& line) { return !line->SectionHeaderTitle().empty(); };

    EXPECT_THAT(Select(contentsOf(17), &IConfirmItem::Probability), ElementsAre(60, 30, 10));
    // A line with a section title opens a new section, and the lines after it without one belong
    // to it.
    EXPECT_THAT(Select(contentsOf(18), opensSection), ElementsAre(true, false, false));
    // Item 1 lists no contents, and the result is an empty list.
    EXPECT_TRUE(contentsOf(1).empty());

    const ConfirmItemList unique = contentsOf(33);
    EXPECT_THAT(Select(unique, opensSection), ElementsAre(true, false, false, false, true));
    EXPECT_THAT(Select(unique, &IConfirmItem::CanViewPossession), ElementsAre(true, true, true, true, false));
    // The chances add up to 100 over both sections together, not within each.
    EXPECT_FLOAT_EQ(Sum(unique, &IConfirmItem::Probability), 100);
}

} // namespace
} // namespace Orvel

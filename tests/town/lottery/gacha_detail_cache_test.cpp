/*
 * Checks the lottery caches: detail pages by menu group, rates, announcement texts and the draw
 * history. Pages are filled from sample responses, then a draw in one group clears what it touched
 * and a full clear removes the rest.
 */
#include "network/apis/lottery/gacha.h"
#include "network/entities/lottery/gacha_caches.h"
#include "tests/support/api_test.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/models/detail_models.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

class LotteryCaches : public ApiTest {};

TEST_F(LotteryCaches, PagesAreKeptUntilForcedAndADrawForgetsWhatItMadeStale)
{
    const auto first = ToDetailModels(*ApplySample<GachaSwitchingGachaDetailRequest>());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0]->GachaType, GachaType::switching_gacha);
    CacheDetailModels(1, first, false);
    // The sample is converted into new models, and since the last argument does not force, they
    // are discarded in favour of those held.
    CacheDetailModels(1, ToDetailModels(*ApplySample<GachaSwitchingGachaDetailRequest>()), false);
    EXPECT_EQ(CachedDetailModels(1), first) << "what is held stays";
    const auto second = ToDetailModels(*ApplySample<GachaRankupGachaDetailRequest>());
    CacheDetailModels(1, second, true);
    EXPECT_EQ(CachedDetailModels(1), second);
    CacheDetailModels(2, first, false);

    EntityRepository::Set(New<GachaRateEntity>(1, 11, 4, "<table/>"));
    EntityRepository::Get<GachaRateEntity>()->Add(2, 21, 4, "<table/>");
    EntityRepository::Set(New<GachaAnnouncementEntity>("lottery_text", "<p/>"));
    EntityRepository::Set(New<GachaHistoryEntity>(ApplySample<GachaHistoryRequest>()->histories));
    // Group 1 was drawn: its pages, its rate and the named text go, and the history goes as a
    // whole, while group 2 keeps its own. A missing rate or text reads as an empty string.
    ForgetAfterDraw(1, 11, "lottery_text");
    EXPECT_TRUE(CachedDetailModels(1).empty());
    EXPECT_EQ(CachedDetailModels(2), first) << "another group's pages stay";
    EXPECT_EQ(EntityRepository::Get<GachaRateEntity>()->Get(1, 11, 4), "");
    EXPECT_EQ(EntityRepository::Get<GachaRateEntity>()->Get(2, 21, 4), "<table/>");
    EXPECT_EQ(EntityRepository::Get<GachaAnnouncementEntity>()->Get("lottery_text"), "");
    EXPECT_TRUE(EntityRepository::Get<GachaHistoryEntity>()->Get().empty());

    ClearGachaEntity();
    EXPECT_TRUE(CachedDetailModels(2).empty());
    EXPECT_EQ(EntityRepository::Get<GachaRateEntity>()->Get(2, 21, 4), "");
}

} // namespace
} // namespace Orvel::Lottery

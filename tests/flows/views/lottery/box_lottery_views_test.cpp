/*
 * Pictures the limited gacha views. The top page is reached through its button in the town, so the
 * way back to the home is tested with it, while the other views are opened directly with
 * properties built in each test.
 */
#include "base/json/json.h"
#include "network/apis/lottery/limited_gacha_records.h"
#include "tests/support/every_view.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"

namespace Orvel::LimitedGacha {
namespace {

TEST_F(EveryView, TownLimitedGachaTop)
{
    game.StartInTown();
    game.Tap("limitedGachaButton").Settle();
    Look(ViewNames::TownLimitedGachaTop);
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownHome") << "the home was replaced, and comes back";
}

TEST_F(EveryView, TownLimitedGachaLineupDetail)
{
    const auto lineup = New<TownLimitedGachaLineupDetailProperties>();
    lineup->SetLimitedGachaId(1);
    Check(ViewNames::TownLimitedGachaLineupDetail, lineup);
}

TEST_F(EveryView, TownLimitedGachaResetConfirmDialog)
{
    // By these counts 13 of 18 items are left, so the confirmation is shown for a box that is
    // partly drawn. The parsed record is dereferenced below because the detail model is built from
    // the record itself.
    const auto box = FromJson<LimitedGachaDetail>(R"({"limited_gacha_id": 1, "item_left_count": 13,
        "total_appear_count": 18, "reset_condition_type": 1})");
    const auto confirm = New<TownLimitedGachaResetConfirmProperties>();
    confirm->SetSelectDetailModel(New<LimitedGachaDetailModel>(*box));
    Check(ViewNames::TownLimitedGachaResetConfirmDialog, confirm);
}

TEST_F(EveryView, TownLimitedGachaHistoryDialog)
{
    Check(ViewNames::TownLimitedGachaHistoryDialog, New<TownLimitedGachaHistoryProperties>());
}

} // namespace
} // namespace Orvel::LimitedGacha

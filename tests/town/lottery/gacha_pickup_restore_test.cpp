/*
 * Checks how a lottery page gets its pickup when it is shown: from the page shown before, from the
 * saved lineup or from a default, and when the player must choose first. RestorePickupChoice
 * changes the page it is given and answers whether to lay it out or open the pickup selection.
 * Saves live in a shared manager under the current world, so a save made early in a test affects
 * the calls after it. A last test covers the listing of the tutorial's menu group.
 */
#include "base/json/json.h"
#include "common/tutorial/tutorial_gacha_info.h"
#include "core/objects/component_locator.h"
#include "core/settings/world_settings.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/player_collections.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "town/lottery/gacha_pickup_restore.h"
#include "town/lottery/gacha_save_manager.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/pickup_models.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

class LotteryPickupRestore : public ApiTest {
protected:
    // The world comes first because saved lineups are kept per world. Avatars 1 and 2 both have
    // index 1, so each is drawable without another being open.
    LotteryPickupRestore()
    {
        WorldSettings::SetCurrentWorldId(1);
        LoadMasterData(R"(
            [ConsumableItem]
            Id  | Name        | EffectType          | EffectValue
            7   | Draw Ticket | gacha_ticket        | 1
            901 | Coupon 33 % | gacha_discount_item | 33
            [SubUnitAvatar]
            Id | Index | Rarity | WearableSubUnitId
            1  | 1     | r      | 201
            2  | 1     | ssr    | 202
        )");
    }

    // Create hands back the same manager on each call, so a lineup saved through one call is seen
    // by the next.
    static GachaSaveManager& Saves() { return *ComponentLocator::Create<GachaSaveManager>(); }

    /// Three groups of items, lineups 11, 12 and 13.
    static Ref<SwitchingGachaDetailModel> Items()
    {
        return New<SwitchingGachaDetailModel>(*FromJson<GachaSwitchingGachaDetail>(R"({"menu_item_id": 5,
            "ticket_info": {"discount_ticket_info": {"item_id": 901}},
            "lineup_groups": [{"lineups": [{"lineup_id": 11, "pickup": {"item_type": 111, "item_id": 7}}]},
                              {"lineups": [{"lineup_id": 12, "pickup": {"item_type": 111, "item_id": 7}}]},
                              {"lineups": [{"lineup_id": 13, "pickup": {"item_type": 111, "item_id": 7}}]}]})"));
    }

    static int Lineup(const DetailModelBase& page) { return page.PickUpListModel->SelectPickUpModel->LineupId; }
};

TEST_F(LotteryPickupRestore, AFirstVisitChoosesFirstASavedLineupIsRestoredAndAReloadKeepsWhatWasShown)
{
    auto page = Items();
    EXPECT_EQ(RestorePickupChoice(*page, 3, GachaPickupType::etc, nullptr, false, Saves()),
              PickupRestore::OpenPickupSelect);
    EXPECT_EQ(RestorePickupChoice(*page, 3, GachaPickupType::sub_unit_memoria, nullptr, false, Saves()),
              PickupRestore::LayOut)
        << "a sub-unit memoria group is shown without choosing";

    Saves().SaveLineup(3, 5, 2, 12);
    // A new page is needed: the restored lineup 12 must come from the save, not from a choice left
    // on the old page.
    page = Items();
    EXPECT_EQ(RestorePickupChoice(*page, 3, GachaPickupType::etc, nullptr, false, Saves()), PickupRestore::LayOut);
    EXPECT_EQ(Lineup(*page), 12);

    // The choice of 13 and the coupon are made on the page alone, leaving 12 in the save; the
    // reload has to carry both over from the page passed in.
    page->PickUpListModel->ChangePickupByLineupId(13);
    page->CouponModel->SetUseCouponItemId(901);
    const auto reloaded = Items();
    EXPECT_EQ(RestorePickupChoice(*reloaded, 3, GachaPickupType::etc, page.Get(), true, Saves()),
              PickupRestore::LayOut);
    EXPECT_EQ(Lineup(*reloaded), 13) << "the shown lineup, not the saved one";
    EXPECT_EQ(reloaded->CouponModel->DiscountRate(), 33);
}

TEST_F(LotteryPickupRestore, AMemberGroupThatIsGoneFallsBackToTheFirstAndIsSavedAgain)
{
    const auto members = [] {
        return New<SwitchingGachaDetailModel>(*FromJson<GachaSwitchingGachaDetail>(R"({"menu_item_id": 6,
            "lineup_groups": [{"lineups": [{"lineup_id": 21, "pickup": {"item_type": 150, "item_id": 1}},
                                           {"lineup_id": 22, "pickup": {"item_type": 150, "item_id": 2}}]},
                              {"lineups": [{"lineup_id": 31, "pickup": {"item_type": 150, "item_id": 1}}]}]})"));
    };
    // Neither group 9 nor lineup 99 exists on the page, whose groups are numbered 1 and 2 by
    // place. Group 1 is taken, and of its avatars the ssr one in lineup 22 wins over the r one in
    // 21.
    Saves().SaveLineup(4, 6, 9, 99);
    const auto page = members();
    EXPECT_EQ(RestorePickupChoice(*page, 4, GachaPickupType::member, nullptr, false, Saves()), PickupRestore::LayOut);
    EXPECT_EQ(Lineup(*page), 22) << "the rarest drawable member of the first group";
    EXPECT_EQ(Saves().GetSelectLineupGroupId(4, 6), 1);
    EXPECT_EQ(Saves().GetSelectLineupId(4, 6), 22);
}

TEST_F(LotteryPickupRestore, ARankupGroupOtherThanTheServersIsConfirmedFirst)
{
    const auto rankup = [] {
        return New<RankupGachaDetailModel>(FromJson<GachaRankupGachaDetail>(R"({"menu_item_id": 8,
            "selected_lineup_group_id": 1,
            "lineup_groups": [{"lineup_group_id": 1, "lineup_id": 41}, {"lineup_group_id": 2, "lineup_id": 42}]})"));
    };
    Saves().SaveLineup(7, 8, 1, 41);
    EXPECT_EQ(RestorePickupChoice(*rankup(), 7, GachaPickupType::member, nullptr, false, Saves()),
              PickupRestore::LayOut);
    // The server's group is 1. The saved group 2 exists on the page, yet it differs, so the
    // selection opens instead of a silent switch.
    Saves().SaveLineup(7, 8, 2, 42);
    EXPECT_EQ(RestorePickupChoice(*rankup(), 7, GachaPickupType::member, nullptr, false, Saves()),
              PickupRestore::OpenPickupSelect);
}

TEST_F(LotteryPickupRestore, TheTutorialGroupIsListedUntilBothTutorialsAreOverAndItsTicketIsUsed)
{
    TutorialGachaInfo tutorial;
    tutorial.menuGroupId = 1;
    tutorial.requestItemId = 7;
    GachaMenuMenuGroup group;
    group.id = 1;
    GachaMenuMenuGroup other;
    other.id = 2;
    // Replaces both the finished tutorials and the held tickets before asking, so one case does
    // not lean on the last. The group stays listed while a tutorial is open or a ticket is left,
    // and goes with {24, 25} and 0 tickets.
    const auto state = [&](std::vector<int> finished, int tickets) {
        EntityRepository::Set(New<PlayerTutorialEntity>(std::move(finished)));
        EntityRepository::Set(New<ConsumableItemEntity>(
            std::vector{New<ItemPlayerConsumableItem>(ItemPlayerConsumableItem{7, tickets})}));
        return IsViewableMenuGroup(group, tutorial);
    };
    EXPECT_TRUE(state({24}, 0)) << "one lottery tutorial is not enough";
    EXPECT_TRUE(state({24, 25}, 1));
    EXPECT_FALSE(state({24, 25}, 0));
    EXPECT_TRUE(IsViewableMenuGroup(other, tutorial));
}

} // namespace
} // namespace Orvel::Lottery

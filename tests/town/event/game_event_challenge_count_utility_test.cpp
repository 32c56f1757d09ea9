/*
 * Checks which way of adding challenges a tower offers a player who has none left: the item
 * dialog, the coin dialog, a toast or nothing. The choice comes from the tower's master data, the
 * item quantity held, the coin purchases already made and whether the caller accepts a toast. Hold
 * and Tower put the player's side into the entity repository; the tests then ask for the choice
 * alone or push the real dialog and read its properties.
 */
#include "base/json/json.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/toast/toast.h"
#include "engine/layout/layouts.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/raid_info.h"
#include "network/apis/player/item_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_collections.h"
#include "tests/support/master_data.h"
#include "tests/support/view_test.h"
#include "town/event/shared/game_event_challenge_count_utility.h"
#include "view/view.h"
#include "view/view_names.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// Towers that sell challenges for their item and coins, for the item alone, for coins alone, and for neither. Coins
// buy ten in all.
constexpr std::string_view Towers = R"(
[Tower]
with StartAt = 2020-01-01 00:00:00
with EndAt = 2099-12-31 23:59:59
with ChallengeCountAdditionalItemType = consumable_item
Id | Name    | DisplayOrder | ChallengeCountAdditionalItemId | EnableChallengeCountByCoin
4  | Both    | 1            | 15                             | true
5  | Item    | 2            | 15                             | false
6  | Coin    | 3            | 0                              | true
7  | Neither | 4            | 0                              | false
)";

class MoreChallenges : public ViewTest {
protected:
    MoreChallenges()
    {
        LoadSampleMasterData(Towers);
        Open(ViewNames::TemplateView);
        requester = Layouts::Create("TextToast", canvas)->GetComponent<CommonToast>();
    }

    // Replaces the player's consumables with a single record of item 15, the one that towers 4 and
    // 5 name. Holding 0 is therefore a record with no quantity, not an absent record.
    void Hold(int quantity)
    {
        EntityRepository::Set(New<ConsumableItemEntity>(
            std::vector{New<ItemPlayerConsumableItem>(ItemPlayerConsumableItem{15, quantity})}));
    }

    /// As the index has listed it.
    static Ref<GameEventRaidInfo> Tower(int towerId, int purchasedByCoin = 0)
    {
        // The doubled braces are escapes for fmt. No challenge remains and the count is limited,
        // so every tower built here is one that needs more.
        const auto tower = FromJson<GameEventRaidInfo>(fmt::format(
            R"({{"raid_id": {}, "raid_type": 4, "raid_mode": 2, "purchased_challenge_count_by_coin": {},
                "challenge_count": {{"is_unlimited": false, "remaining_count": 0}}, "area_event": {{}},
                "guild_event": {{}}, "present_chance": {{}}, "reset_hours": []}})",
            towerId, purchasedByCoin));
        tower->Initialize({});
        GameEventIndexResponse index;
        index.raid_info_list = {tower};
        // A new entity each time means the repository lists just this tower, with nothing left
        // from an earlier call.
        EntityRepository::Set(New<GameEventEntity>(false));
        EntityRepository::Get<GameEventEntity>()->Update(index);
        return tower;
    }

    Handle<Component> requester;
};

TEST_F(MoreChallenges, TheItemIsOfferedWhileThePlayerHoldsItThenCoinsWhileTheyCanStillBuy)
{
    using enum GameEventChallengeCountUtility::AddCountOffer;
    struct Case {
        int tower;
        int held;
        bool toast;
        int purchasedByCoin;
        GameEventChallengeCountUtility::AddCountOffer offer;
    };
    // The item comes first: tower 4 with 1 held gives the item dialog even after ten coin
    // purchases. With none held, coins serve until the tenth purchase, so tower 6 still offers
    // them at 9. At 10 the toast flag decides: true gives the toast, false still opens the coin
    // dialog. Tower 5, which coins can't help, falls back to the item dialog in the same way.
    // Tower 7 offers nothing, although 3 are held, because it names no item.
    for (const auto& [tower, held, toast, purchasedByCoin, offer] : {
             Case{4, 1, true, 10, ItemDialog},
             Case{4, 0, false, 0, CoinDialog},
             Case{4, 0, true, 0, CoinDialog},
             Case{4, 0, true, 10, ShortenToast},
             Case{5, 0, false, 0, ItemDialog},
             Case{5, 0, true, 0, ShortenToast},
             Case{5, 2, true, 0, ItemDialog},
             Case{6, 3, true, 9, CoinDialog},
             Case{6, 0, false, 10, CoinDialog},
             Case{6, 0, true, 10, ShortenToast},
             Case{7, 3, true, 0, Nothing},
         }) {
        Hold(held);
        // Compared as text so that a failure prints the names of the offers.
        EXPECT_EQ(ToString(GameEventChallengeCountUtility::ChooseAddCountOffer(*Tower(tower, purchasedByCoin), toast)),
                  ToString(offer))
            << "tower " << tower << ", holding " << held << (toast ? ", toast" : "") << ", bought " << purchasedByCoin;
    }
}

TEST_F(MoreChallenges, TheShortenToastIsShownInsteadOfADialog)
{
    const size_t depth = Director().Views().size();
    Hold(0);
    // Tower 5 with nothing held and the toast accepted is the table's toast case, so the view
    // stack must keep its depth.
    GameEventChallengeCountUtility::PushAddCountDialog(requester, *Tower(5), true);
    Settle();
    EXPECT_EQ(Director().Views().size(), depth);
    EXPECT_TRUE(ui.Shows("You have no challenges left, and none can be added now."));
}

TEST_F(MoreChallenges, TheItemDialogTurnsItsCoinButtonOffWhereCoinsBuyNothing)
{
    Hold(1);
    // Both towers take item 15 and one is held, so both open the item dialog; only tower 4 also
    // sells for coins.
    for (const auto& [tower, disabled] : {std::pair{4, false}, std::pair{5, true}}) {
        const auto raid = Tower(tower);
        GameEventChallengeCountUtility::PushAddCountDialog(requester, *raid, false);
        Settle();
        const auto arguments = Director().TopView()->Properties.As<RaidAddCountUsingItemDialogProperties>();
        // The cast gives null for other properties, so this also proves that the item dialog
        // opened and not the coin one.
        ASSERT_TRUE(arguments);
        EXPECT_EQ(arguments->IsDisableCoinButton(), disabled);
        EXPECT_EQ(arguments->DialogType(), AddCountItemDialogType::RealEvent);
        EXPECT_EQ(arguments->RaidType(), RaidType::tower);
        Director().Pop();
        Settle();
    }
}

} // namespace
} // namespace Orvel

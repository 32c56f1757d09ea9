#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "tests/support/game_flow.h"
#include "town/inventory/inventory_properties.h"
#include "town/inventory/rainbow/rainbow_fragment_lists.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Inventory {
namespace {

struct RainbowFragmentFlow : GameFlow {
    void OpenTheAvatarTab()
    {
        game.StartInTown();
        game.Open(ViewNames::TownInventory);
        game.Tap("inventory_avatar_rainbow_fragment_tab");
    }

    const std::vector<AvatarCellModel>& Models()
    {
        return FindComponent<InventoryListAvatarRainbowFragment>()->Models();
    }

    const AvatarCellModel& ChainOf(int subUnitId)
    {
        const auto& models = Models();
        const auto found = std::ranges::find_if(
            models, [&](const auto& model) { return model.OpenTargetAvatar->WearableSubUnitId == subUnitId; });
        EXPECT_NE(found, models.end()) << subUnitId;
        return *found;
    }

    Ref<TownInventoryProperties> Inventory() const
    {
        return ViewDirector::Current().TopView()->Properties.As<TownInventoryProperties>();
    }

    void OpenTab(InventoryTabType tab)
    {
        game.StartInTown();
        const auto arguments = New<TownInventoryProperties>();
        arguments->SetCurrentTabType(tab);
        game.Open(ViewNames::TownInventory, arguments);
    }

    /// From the cell to the inventory again, through the use dialog and its confirmation.
    void UseRainbowFragments(std::string_view cell)
    {
        game.Tap(cell).UntilView(ViewNames::TownInventoryUseRainbowFragmentDialog);
        game.Tap("primaryButton").UntilView(ViewNames::TownInventoryUseRainbowFragmentConfirmDialog);
        game.Tap("primaryButton");
    }

    /// Closes what the opening shows, one view after another.
    void LeaveTheGetFlow()
    {
        for (int closed = 0; closed < 5 && game.TopView() != ViewNames::TownInventory; ++closed)
            game.Back().Settle();
        ASSERT_EQ(game.TopView(), ViewNames::TownInventory);
    }

    std::vector<int> SubUnitMemoriaIds()
    {
        return Select(FindComponent<InventoryListSubUnitMemoriaRainbowFragment>()->ViewModels(),
                      [](const SubUnitMemoriaCellModel& model) { return model.SubUnitMemoria->Id; });
    }

    void PickMember(int characterId, bool isAll)
    {
        const auto chosen = New<CommonMemberSelectDialogExitProperties>();
        chosen->SetSelectCharacterId(characterId);
        chosen->SetIsAllSelect(isAll);
        ViewDirector::Current().Pop(chosen);
        game.Settle();
    }
};

// Aoi's chain is all open and Luna's sub unit takes no rainbow fragments: neither has a cell. Sakura's SR needs 60:
// her own 10, 10 of the SR kind and 40 of the all kind make it; Hinata's UR is short (45 + 0 + 40 of 100).
TEST_F(RainbowFragmentFlow, TheAvatarTabListsTheChainsLeftToOpenWithTheirCounts)
{
    OpenTheAvatarTab();
    EXPECT_EQ(Inventory()->CurrentTabType(), InventoryTabType::AvatarRainbowFragment);
    const auto& models = Models();
    ASSERT_FALSE(models.empty());
    EXPECT_FALSE(Any(models, [](const auto& model) { return model.OpenTargetAvatar->WearableSubUnitId == 201; }));
    EXPECT_FALSE(Any(models, [](const auto& model) { return model.OpenTargetAvatar->WearableSubUnitId == 212; }));
    EXPECT_TRUE(All(models, [](const auto& model) { return model.IsValid(); }));

    const auto& sakura = ChainOf(203);
    ASSERT_EQ(sakura.OpenedAvatars.size(), 1u);
    EXPECT_EQ(sakura.OpenTargetAvatar->Id, sakura.OpenedAvatars.back()->Id);
    const auto& next = *sakura.OpenableTargetAvatars.front();
    EXPECT_EQ(next.Id, 2032);
    EXPECT_EQ(ToPossession(TargetRarity::avatar_sr), 10);
    EXPECT_TRUE(IsRainbowOpenable(HeldFragment(next), next.RequiredFragment, TargetRarity::avatar_sr,
                                  TargetRarity::avatar_all));
    const auto& hinata = *ChainOf(202).OpenableTargetAvatars.front();
    EXPECT_FALSE(IsRainbowOpenable(HeldFragment(hinata), hinata.RequiredFragment, TargetRarity::avatar_ur,
                                   TargetRarity::avatar_all));
    EXPECT_TRUE(game.Shows("10/60"));
    EXPECT_TRUE(game.Shows("Can open"));
    EXPECT_TRUE(game.Shows("45/100"));

    // The cell opens the detail of the avatar that stands for the chain; the open one of a chain opens its own.
    const int target = models.front().OpenTargetAvatar->Id;
    game.Tap("gridScroll[0].targetButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    auto detail = ViewDirector::Current().TopView()->Properties.As<TownMemberSubUnitDetailProperties>();
    EXPECT_EQ(detail->SubUnitAvatarId(), target);
    EXPECT_TRUE(detail->IsUnlock());

    game.Back().UntilView(ViewNames::TownInventory);
    const int opened = models.front().OpenedAvatars.front()->Id;
    game.Tap("gridScroll[0].content1.contentButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    detail = ViewDirector::Current().TopView()->Properties.As<TownMemberSubUnitDetailProperties>();
    EXPECT_EQ(detail->SubUnitAvatarId(), opened);
    EXPECT_TRUE(detail->IsUnlock());
}

TEST_F(RainbowFragmentFlow, TheMemberFilterNarrowsTheTabAndIsWrittenToTheScreensProperties)
{
    OpenTheAvatarTab();
    const size_t everyone = Models().size();
    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    const auto asked = ViewDirector::Current().TopView()->Properties.As<CommonMemberSelectDialogProperties>();
    EXPECT_TRUE(asked->IsSelectedAll());
    EXPECT_TRUE(asked->DisplayAllSelect());
    EXPECT_EQ(asked->SelectCharacterId(), 0);
    EXPECT_TRUE(Contains(asked->DisplayCharacterIds(), 3));

    PickMember(3, false);
    EXPECT_EQ(Inventory()->FilteredCharacterId(), 3);
    ASSERT_EQ(Models().size(), 1u);
    EXPECT_EQ(Models().front().OpenTargetAvatar->Character()->Id, 3);
    EXPECT_TRUE(game.Shows("Sakura Tokiwa"));

    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    EXPECT_EQ(
        ViewDirector::Current().TopView()->Properties.As<CommonMemberSelectDialogProperties>()->SelectCharacterId(), 3);
    // Aoi's avatars are all open: nothing is left for her, and the notice says so.
    PickMember(1, false);
    EXPECT_TRUE(Models().empty());
    EXPECT_TRUE(game.Shows("Nothing left to open"));

    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    PickMember(0, true);
    EXPECT_EQ(Inventory()->FilteredCharacterId(), 0);
    EXPECT_FALSE(game.Shows("Nothing left to open"));
    EXPECT_EQ(Models().size(), everyone);
    EXPECT_TRUE(game.Shows("Everyone"));

    // On another tab the pick is not the avatar tab's.
    game.Tap("inventory_item_tab");
    game.Open(ViewNames::CommonMemberSelectDialog);
    PickMember(3, false);
    EXPECT_EQ(Inventory()->FilteredCharacterId(), 0);
}

// Sakura's next avatar: her own 10, the SR kind's 10 and 40 of any rarity. Cancelling the confirmation changes
// nothing; confirming spends them and lets the unveiling run.
TEST_F(RainbowFragmentFlow, TheNextAvatarIsOpenedThroughBothDialogsAndUnveiled)
{
    OpenTheAvatarTab();
    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    PickMember(3, false);
    game.Tap("gridScroll[0].content2.contentButton").UntilView(ViewNames::TownInventoryUseRainbowFragmentDialog);
    EXPECT_EQ(game.TextOf("currentFragmentQuantity"), "10");
    EXPECT_EQ(game.TextOf("useTargetTypeRarityRainbowFragmentQuantity"), "10");
    EXPECT_EQ(game.TextOf("useTargetTypeAllRainbowFragmentQuantity"), "40");
    EXPECT_TRUE(game.Shows("You have enough to open it."));

    game.Tap("primaryButton").UntilView(ViewNames::TownInventoryUseRainbowFragmentConfirmDialog);
    game.Back().UntilView(ViewNames::TownInventoryUseRainbowFragmentDialog);
    EXPECT_EQ(game.TextOf("useTargetTypeAllRainbowFragmentQuantity"), "40");
    EXPECT_TRUE(server.Requests("/api/rainbow_fragment/avatar").empty());

    game.Tap("primaryButton").UntilView(ViewNames::TownInventoryUseRainbowFragmentConfirmDialog);
    game.Tap("primaryButton").UntilView(ViewNames::CommonOpenUnitAvatar);
    EXPECT_EQ(server.LastBody("/api/rainbow_fragment/avatar"), JsonValue::Parse(R"({"avatar_fragment_count":10,
        "avatar_id":2032,"rainbow_fragment_info":[{"id":46,"quantity":10,"type":111},{"id":19,"quantity":40,"type":111}]})"));
    EXPECT_EQ(ToPossession(TargetRarity::avatar_sr), 0);
    EXPECT_EQ(ToPossession(TargetRarity::avatar_all), 0);

    // Once unveiled, Sakura's chain has no avatar left to open and leaves the tab.
    game.UntilView(ViewNames::CommonUpgradeUnitAvatarNotification).Tap("closeButton");
    game.Until([&] { return game.Shows("Tap to close"); }, "the close button", 10).Tap("closeButton");
    game.UntilView(ViewNames::TownInventory);
    EXPECT_TRUE(IsOpen(*Table<SubUnitAvatarData>().FirstOrDefault(2032)));
    EXPECT_TRUE(Models().empty());
}

// Pieces traded beyond the count that opens an avatar must not keep it closed: the client opens it only at exactly
// that count. Hinata's UR takes 100, and she has traded for 105: the surplus is sold for gold and the unveiling runs.
TEST_F(RainbowFragmentFlow, PiecesBeyondWhatOpensAnAvatarAreSoldAndItOpens)
{
    constexpr int RisingSun = 2022;
    server.EditDocument("shared/units/avatars",
                        [&](JsonValue& avatars) { (*avatars.FindItem("avatar_id", RisingSun))["fragment"] = 105; });
    const int64_t gold = server.Document("shared/player")["money"].Long();
    OpenTheAvatarTab();
    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    PickMember(2, false);
    UseRainbowFragments("gridScroll[0].content2.contentButton");
    game.UntilView(ViewNames::CommonOpenUnitAvatar);
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), gold + 5 * 100);
    game.UntilView(ViewNames::CommonUpgradeUnitAvatarNotification).Tap("closeButton");
    game.Until([&] { return game.Shows("Tap to close"); }, "the close button", 10).Tap("closeButton");
    game.UntilView(ViewNames::TownInventory);
    EXPECT_EQ((*server.Document("shared/units/avatars").FindItem("avatar_id", RisingSun))["fragment"].Int(), 0)
        << "opening it spends the hundred";
    EXPECT_TRUE(IsOpen(*Table<SubUnitAvatarData>().FirstOrDefault(RisingSun)));
}

// The card of the memoria tab is made with its 4 own pieces, 10 of the R kind and 6 of any rarity, and leaves the tab.
TEST_F(RainbowFragmentFlow, AMemoriaIsMadeAndLeavesTheTab)
{
    OpenTab(InventoryTabType::CenterMemoriaRainbowFragment);
    const auto& shown = FindComponent<InventoryListMemoriaRainbowFragment>()->ViewModels();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.front().MemoriaData->Id, 3018) << "by rarity, then slot type";
    EXPECT_TRUE(game.Shows("Not yet yours: 2/27")) << "the excluded card is not counted, owned ones are";

    UseRainbowFragments("gridScroll[0]");
    game.UntilView(ViewNames::CommonGetMemoria);
    LeaveTheGetFlow();
    EXPECT_EQ(server.LastBody("/api/rainbow_fragment/memoria"),
              JsonValue::Parse(R"({"memoria_fragment_count":4,"memoria_fragment_id":3018,
        "rainbow_fragment_info":[{"id":50,"quantity":10,"type":111},{"id":20,"quantity":6,"type":111}]})"));
    EXPECT_EQ(ToPossession(TargetRarity::memoria_r), 0);
    EXPECT_EQ(ToPossession(TargetRarity::memoria_all), 24);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().MemoriaData->Id, 3011);
}

// Koharu's Clover Hunt takes 20 and she holds 23 of its pieces: made from the tab, it keeps the 3 for its awakenings,
// as making it from the memoria list does, and nothing is sold.
TEST_F(RainbowFragmentFlow, PiecesBeyondWhatMakesAMemoriaStayForItsAwakenings)
{
    constexpr int CloverHunt = 3011;
    OpenTab(InventoryTabType::CenterMemoriaRainbowFragment);
    const int64_t gold = ToPossession(ItemType::money, 0);
    ASSERT_EQ(FindComponent<InventoryListMemoriaRainbowFragment>()->ViewModels().back().MemoriaData->Id, CloverHunt);
    UseRainbowFragments("gridScroll[1]");
    game.UntilView(ViewNames::CommonGetMemoria);
    LeaveTheGetFlow();
    EXPECT_EQ(server.LastBody("/api/rainbow_fragment/memoria")["memoria_fragment_count"].Int(), 23);
    EXPECT_EQ(ToPossession(ItemType::memoria_fragment, CloverHunt), 3);
    EXPECT_EQ(ToPossession(ItemType::money, 0), gold) << "nothing is sold";
}

// Koharu's card is opened with the member cards' own rainbow fragments: 28 of the R kind and 2 of the family's kind,
// not the memoria-wide kind that the player holds 30 of.
TEST_F(RainbowFragmentFlow, AMemberCardIsOpenedWithItsOwnFamilysRainbowFragments)
{
    OpenTab(InventoryTabType::SubUnitMemoriaRainbowFragment);
    EXPECT_EQ(SubUnitMemoriaIds(), (std::vector{4009, 4010, 4011}));
    UseRainbowFragments("gridScroll[2]");
    game.UntilView(ViewNames::CommonGetMemoria);
    LeaveTheGetFlow();
    EXPECT_EQ(server.LastBody("/api/rainbow_fragment/sub_unit_memoria"),
              JsonValue::Parse(R"({"rainbow_fragment_info":[{"id":53,"quantity":28,"type":111},
        {"id":38,"quantity":2,"type":111}],"sub_unit_memoria_fragment_count":0,"sub_unit_memoria_id":4011})"));
    EXPECT_EQ(ToPossession(TargetRarity::memoria_all), 30);
    EXPECT_EQ(ToPossession(TargetRarity::sub_unit_memoria_all), 0);
    EXPECT_EQ(SubUnitMemoriaIds(), (std::vector{4009, 4010}));
}

// A card that is short opens the dialog with its shortage, and its button sends nothing.
TEST_F(RainbowFragmentFlow, ACardThatIsShortCannotBeOpened)
{
    OpenTab(InventoryTabType::SubUnitMemoriaRainbowFragment);
    game.Tap("gridScroll[0]").UntilView(ViewNames::TownInventoryUseRainbowFragmentDialog);
    EXPECT_TRUE(game.Shows("7 more fragments are needed to open this card."));
    game.Tap("primaryButton");
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownInventoryUseRainbowFragmentDialog);
}

// The order and the ticks outlive the screen.
TEST_F(RainbowFragmentFlow, TheMemberCardsSortAndFilterAreKept)
{
    OpenTab(InventoryTabType::SubUnitMemoriaRainbowFragment);
    game.Tap("subUnitMemoriaSortButton.orderButton");
    EXPECT_EQ(SubUnitMemoriaIds(), (std::vector{4011, 4010, 4009}));

    game.Tap("subUnitMemoriaFilterButton").UntilView(ViewNames::TownInventorySubUnitMemoriaFilterDialog);
    game.Tap("SR");
    EXPECT_TRUE(game.Shows("Shown: 1/3"));
    game.Tap("Apply").UntilView(ViewNames::TownInventory);
    EXPECT_EQ(SubUnitMemoriaIds(), (std::vector{4010}));

    game.Open(ViewNames::TownHome);
    const auto arguments = New<TownInventoryProperties>();
    arguments->SetCurrentTabType(InventoryTabType::SubUnitMemoriaRainbowFragment);
    game.Open(ViewNames::TownInventory, arguments);
    EXPECT_EQ(SubUnitMemoriaIds(), (std::vector{4010}));
    EXPECT_TRUE(game.Shows("Not yet yours: 1/4")) << "the cards of that rarity that are open count second";
}

// The sort dialog's choice reaches the memoria tab as it closes; cancelling it changes nothing.
TEST_F(RainbowFragmentFlow, TheMemoriaSortDialogReordersTheTab)
{
    OpenTab(InventoryTabType::CenterMemoriaRainbowFragment);
    const auto ids = [] {
        return Select(FindComponent<InventoryListMemoriaRainbowFragment>()->ViewModels(),
                      [](const MemoriaCellModel& model) { return model.MemoriaData->Id; });
    };
    EXPECT_EQ(ids(), (std::vector{3018, 3011}));

    game.Tap("memoriaSortButton.sortButton").UntilView(ViewNames::TownInventoryCenterMemoriaSortDialog);
    game.Back().UntilView(ViewNames::TownInventory);
    EXPECT_EQ(ids(), (std::vector{3018, 3011}));

    game.Tap("memoriaSortButton.sortButton").UntilView(ViewNames::TownInventoryCenterMemoriaSortDialog);
    game.Tap("Type").Tap("Apply").UntilView(ViewNames::TownInventory);
    EXPECT_EQ(ids(), (std::vector{3011, 3018})) << "slot type, highest first";
    EXPECT_EQ(game.TextOf("memoriaSortButton.sortButton"), "Type");
}

} // namespace
} // namespace Orvel::Inventory

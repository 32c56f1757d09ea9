#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/arguments/member_detail_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "messages/badge_messages.h"
#include "messages/wallet_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/member/library/library_messages.h"
#include "town/member/library/library_sort_filter.h"
#include "town/member/library/library_tabs.h"
#include "town/member/library_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// The sample player has resonated arcanum 1 ("First Light"), holds everything that arcanum 2 ("Midnight Pact") asks
// for, lacks the memoria 3011 (ten Arcana Cards) that arcanum 3 ("Garden in Bloom") asks beside two members, and
// lacks both the avatar 2032 (fifteen) and the memoria 3012 (twenty) of arcanum 4 ("Starlit Oath"). Twelve cards.
class LibraryFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    /// Through the footer and the preparations.
    void OpenLibrary()
    {
        game.Tap("menu").Tap("footerButtons.member").Tap("library");
        game.UntilView(ViewNames::TownMemberLibraryDialog);
    }

    /// The total power of every sub-unit, and of the centre too when asked, as the stand-in keeps them.
    int64_t SummedPower(bool withCentre) const
    {
        int64_t total = withCentre ? server.Document("shared/units/center")["total_battle_point"].Long() : 0;
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            total += unit["character"]["total_battle_point"].Long();
        return total;
    }
};

TEST_F(LibraryFlow, ItOpensOnTheMembersAndAnnouncesEveryTabItShows)
{
    // Recording starts before the dialog opens, because the first tab is announced during opening.
    // The reference keeps filling as messages arrive, which lets Last(tabs) follow the later taps.
    const auto& tabs = Record<ChangeLibraryTabMessage>();
    OpenLibrary();
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(Last(tabs).TabType, LibraryTabType::UnitList);
    EXPECT_TRUE(game.Shows("Members 15 of 27")) << "the main unit and fourteen avatars are owned";

    game.Tap("Memoria");
    EXPECT_EQ(Last(tabs).TabType, LibraryTabType::Memoria);
    game.Tap("Arcana");
    EXPECT_EQ(Last(tabs).TabType, LibraryTabType::Arcanum);
    EXPECT_TRUE(game.Shows("Resonated 1 of 4"));
}

TEST_F(LibraryFlow, TheOrderToggleFlipsTheTabsOwnStoredOrder)
{
    OpenLibrary();
    const auto store = ComponentLocator::Get<SortFilterDataManager>();
    EXPECT_FALSE(store->GetSortData("TownMemberLibraryUnitSortDialog", false, 0)->IsAscending());
    game.Tap("memberTab.sortButton.orderButton");
    EXPECT_TRUE(store->GetSortData("TownMemberLibraryUnitSortDialog", false, 0)->IsAscending());
    EXPECT_EQ(game.TextOf("memberTab.gridScroll[0].textMemberName"), "[Extra Practice] Akane Hibino")
        << "ascending by rarity, the first r by reading";

    // With no stored choice the arcana stand in their own first order, by completeness and ascending: the toggle
    // turns that order round, and keeps what it is ordered by.
    game.Tap("Arcana");
    // Deleting the key clears what is stored, and OnWake has the running store start over from
    // that. Without it the store could go on with the choices it holds in memory.
    StoredSettings::DeleteKey(StoredSettingsKeys::SortData());
    store->OnWake();
    game.Tap("arcanumTab.sortButton.orderButton");
    // True is passed for the order here, yet false comes back, which shows that the toggle stored
    // a choice. The type and the label are checked too, as the flip must not replace the
    // completeness order.
    const auto arcana = store->GetSortData("TownMemberLibraryArcanumSortDialog", true, 0);
    EXPECT_EQ(arcana->SortType(), ToInt(LibraryDialog::ArcanumSortFilter::SortType::Completeness));
    EXPECT_FALSE(arcana->IsAscending());
    EXPECT_EQ(game.Find<CommonSortButton>("arcanumTab.sortButton")->GetText(), "Completeness");
}

TEST_F(LibraryFlow, TheFilterCountsAsItIsTickedAndOnlyApplyingKeepsIt)
{
    OpenLibrary();
    game.Tap("memberTab.filterButton").UntilView(ViewNames::TownMemberLibraryUnitFilterDialog);
    game.Tap("Not owned");
    EXPECT_TRUE(game.Shows("Showing 12 of 27"));
    game.Tap("Cancel").UntilView(ViewNames::TownMemberLibraryDialog);
    EXPECT_TRUE(game.Shows("Members 15 of 27")) << "cancelled";

    game.Tap("memberTab.filterButton").UntilView(ViewNames::TownMemberLibraryUnitFilterDialog);
    game.Tap("Not owned").Tap("Skills");
    EXPECT_TRUE(game.Shows("Showing 12 of 27")) << "the skill page counts the same";
    game.Tap("Apply").UntilView(ViewNames::TownMemberLibraryDialog);
    // The first number counts owned members among those listed, so a list of unowned ones alone
    // gives 0 of 12.
    EXPECT_TRUE(game.Shows("Members 0 of 12"));
    EXPECT_TRUE(game.Find<CommonPushButton>("memberTab.filterButton")->IsOn());

    // The members page has the choices, so the dialog opens on it again.
    game.Tap("memberTab.filterButton").UntilView(ViewNames::TownMemberLibraryUnitFilterDialog);
    // Index 0 is the members page and 1 the skills page. The filter was last applied from the
    // skills page, so opening on 0 shows that the choices decide and not the page last seen.
    EXPECT_EQ(game.Find<CommonUniqueDialog>("dialog")->ViewTabIndex(), 0);
    // Clearing first takes away the ownership choice, so that the skill alone remains and decides
    // the page at the next opening.
    game.Tap("Clear all").Tap("Skills").Tap("Attack Up");
    game.Tap("Apply").UntilView(ViewNames::TownMemberLibraryDialog);
    EXPECT_FALSE(game.Shows("Members 15 of 27")) << "fewer grant the state";

    // Now the skills page alone has choices, so the dialog opens on it.
    game.Tap("memberTab.filterButton").UntilView(ViewNames::TownMemberLibraryUnitFilterDialog);
    EXPECT_EQ(game.Find<CommonUniqueDialog>("dialog")->ViewTabIndex(), 1);
    game.Tap("Clear all").Tap("Apply").UntilView(ViewNames::TownMemberLibraryDialog);
    EXPECT_TRUE(game.Shows("Members 15 of 27"));
}

TEST_F(LibraryFlow, AnAppliedSortRelabelsTheTabAndCancellingLeavesIt)
{
    OpenLibrary();
    game.Tap("memberTab.sortButton.sortButton").UntilView(ViewNames::TownMemberLibraryUnitSortDialog);
    game.Tap("Generation").Tap("Cancel").UntilView(ViewNames::TownMemberLibraryDialog);
    // The label still reads the initial order, which shows that picking another in the dialog
    // changes nothing until it is applied.
    EXPECT_EQ(game.Find<CommonSortButton>("memberTab.sortButton")->GetText(), "Rarity");

    game.Tap("memberTab.sortButton.sortButton").UntilView(ViewNames::TownMemberLibraryUnitSortDialog);
    game.Tap("Generation").Tap("Apply").UntilView(ViewNames::TownMemberLibraryDialog);
    EXPECT_EQ(game.Find<CommonSortButton>("memberTab.sortButton")->GetText(), "Generation");
    EXPECT_EQ(ComponentLocator::Get<SortFilterDataManager>()
                  ->GetSortData("TownMemberLibraryUnitSortDialog", false, 0)
                  ->SortType(),
              ToInt(LibraryDialog::MemberSortFilter::SortType::Generation));
}

TEST_F(LibraryFlow, ResonatingAnArcanumSendsItsItemsPlaysAndShowsTheGain)
{
    const auto& wallets = Record<ActiveWalletBar>();
    const auto& libraryBadges = Record<ShowBadgeForLibrary>();
    const int64_t before = SummedPower(true);
    OpenLibrary();
    game.Tap("Arcana");
    ASSERT_FALSE(wallets.empty());
    EXPECT_TRUE(Last(wallets).IsActive);
    EXPECT_THAT(Select(Last(wallets).WalletItems, &WalletItem::Id), testing::ElementsAre(22));

    // Row 0 is arcanum 2: the list stands in order of completeness, and the arcanum already
    // resonated does not lead it.
    game.Tap("arcanumTab.gridScroll[0].resonanceButton");
    const auto sent = server.Requests("/api/arcanum/open");
    ASSERT_EQ(sent.size(), 1u);
    const JsonValue& body = server.LastBody("/api/arcanum/open");
    EXPECT_EQ(body["open_arcanum_id"].Int(), 2);
    // The player meets every condition, so no items are spent. The held amount of 12 is sent all
    // the same.
    EXPECT_TRUE(body["use_items"].Items().empty());
    EXPECT_EQ(body["current_item_info"], JsonValue::Parse(R"([{"id": 22, "quantity": 12, "type": 111}])"));
    EXPECT_FALSE(server.Requests("/api/unit/list").empty()) << "the units are fetched again for their new points";

    game.UntilView(ViewNames::TownMemberArcanumStatusUpDialog);
    EXPECT_TRUE(game.Shows("Midnight Pact"));
    // Arcanum 2 raises every unit by 5% more, the centre and the sub-units alike, and the gain is what they rose by.
    const int64_t gain = SummedPower(true) - before;
    EXPECT_GT(gain, 0);
    EXPECT_TRUE(game.Shows(Format("All members' power +{0}", FormatNumber(gain, "#,0"))));
    // The two arcana left still lack something, so nothing waits to be resonated. Both the entity
    // and the last badge message must say so.
    EXPECT_FALSE(EntityRepository::Get<ArcanumEntity>()->IsShowBadge());
    ASSERT_FALSE(libraryBadges.empty());
    EXPECT_FALSE(Last(libraryBadges).IsEnabled);

    game.Tap("Close").UntilView(ViewNames::TownMemberLibraryDialog);
    EXPECT_TRUE(game.Shows("Resonated 2 of 4"));
    EXPECT_EQ(server.Requests("/api/arcanum/open").size(), 1u);
}

TEST_F(LibraryFlow, WithNoStageDeckTheGainIsTheMembersAlone)
{
    // A player whose stage deck is not assigned has no centre to count before or after.
    const ExpectedErrors unassigned("No deck is assigned to game mode (stage)");
    const auto assignments = EntityRepository::Get<DeckAssignmentEntity>();
    assignments->SetDeckAssignments(Where(assignments->DeckAssignments(), [](const Ref<DeckAssignmentDeck>& each) {
        return each->GameMode() != GameMode::stage;
    }));
    const int64_t before = SummedPower(false);
    OpenLibrary();
    game.Tap("Arcana");
    game.Tap("arcanumTab.gridScroll[0].resonanceButton");
    game.UntilView(ViewNames::TownMemberArcanumStatusUpDialog);
    EXPECT_TRUE(game.Shows(Format("All members' power +{0}", FormatNumber(SummedPower(false) - before, "#,0"))));
}

TEST_F(LibraryFlow, ItemsStandInForWhatAnArcanumLacksWhenThePlayerHoldsEnough)
{
    const auto& wallets = Record<ActiveWalletBar>();
    OpenLibrary();
    game.Tap("Arcana");
    // Row 1 is arcanum 3, which offers items in place of a plain resonance because a condition is
    // unmet.
    game.Tap("arcanumTab.gridScroll[1].openArcanumByItemButton").UntilView(ViewNames::TownOpenArcanumByItemDialog);
    EXPECT_TRUE(game.Shows("Garden in Bloom"));

    // The lacking card opens its detail, without the wallet bar, which comes back with the dialog. The library
    // beneath opens none of its own.
    game.Tap("conditionList[2].arcanumItemIcon.memoriaButton").UntilView(ViewNames::TownMemberMemoriaDetail);
    // The whole stack is counted, since the library lies beneath the dialog and a second detail
    // opened from there could go unseen if the top view alone were checked.
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemberMemoriaDetail; }),
              1);
    EXPECT_EQ(game.Stack().at(game.Stack().size() - 2), ViewNames::TownOpenArcanumByItemDialog);
    EXPECT_FALSE(Last(wallets).IsActive);
    game.Back().UntilView(ViewNames::TownOpenArcanumByItemDialog);
    EXPECT_TRUE(Last(wallets).IsActive);

    game.Tap("Resonate").UntilView(ViewNames::TownMemberArcanumStatusUpDialog);
    const JsonValue& body = server.LastBody("/api/arcanum/open");
    EXPECT_EQ(body["open_arcanum_id"].Int(), 3);
    // Ten cards pay for the one lacking memoria, while current_item_info below gives the twelve
    // held before they are spent.
    EXPECT_EQ(body["use_items"], JsonValue::Parse(R"([{"id": 22, "quantity": 10, "type": 111}])"));
    EXPECT_EQ(body["current_item_info"], JsonValue::Parse(R"([{"id": 22, "quantity": 12, "type": 111}])"));
    EXPECT_THAT(EntityRepository::Get<ArcanumEntity>()->OpenedByItemArcana(), testing::SizeIs(1))
        << "the card that items met is remembered";
    EXPECT_TRUE(game.Shows("Garden in Bloom"));
}

TEST_F(LibraryFlow, AnArcanumThatCostsMoreThanIsHeldSaysSoAndSendsNothing)
{
    OpenLibrary();
    game.Tap("Arcana");
    // Scrolls the list so that the third row, arcanum 4, can be tapped.
    game.Drag("arcanumTab.gridScroll", Vector2(0, 300));
    game.Tap("arcanumTab.gridScroll[2].openArcanumByItemButton").UntilView(ViewNames::TownOpenArcanumByItemDialog);
    EXPECT_TRUE(game.Shows("Starlit Oath"));
    game.Tap("Resonate");
    // Both lacking conditions are paid in the same item, so their prices are added before the
    // stock is taken off: 15 + 20 - 12 = 23.
    EXPECT_TRUE(game.Toasted("You need 23 more of these items.")) << "fifteen and twenty against twelve";
    EXPECT_EQ(game.TopView(), ViewNames::TownOpenArcanumByItemDialog);
    EXPECT_TRUE(server.Requests("/api/arcanum/open").empty());
}

TEST_F(LibraryFlow, ItemsBeyondThePriceDisplaysStillWeighOnTheOffer)
{
    // The memoria of rarity 2 and above now cost Jewelled Buttons, of which the player has eight: a second item kind
    // for the dialog's single price display, which shows the Arcana Cards.
    LoadSampleMasterData(R"(
        [ArcanumItemMemoria]
        Id | ConsumableItemId>ConsumableItem | Rarity | Quantity
        1  | 22                              | 1      | 5
        2  | 23                              | 2      | 10
        3  | 23                              | 3      | 15
        4  | 23                              | 4      | 20)");
    const ExpectedErrors shortOfDisplays("Not enough places to show the items that open synchros");
    OpenLibrary();
    game.Tap("Arcana");
    game.Tap("arcanumTab.gridScroll[1].openArcanumByItemButton").UntilView(ViewNames::TownOpenArcanumByItemDialog);
    // Read before Resonate is tapped, which ties the one error to the opening of the dialog.
    EXPECT_EQ(shortOfDisplays.Count(), 1u);
    game.Tap("Resonate");
    // The lacking memoria falls under the rarity 2 row: ten of item 23 with eight held leaves 2.
    // The twelve Arcana Cards would have covered a price of ten, so the refusal shows that the
    // undisplayed item is weighed.
    EXPECT_TRUE(game.Toasted("You need 2 more of these items.")) << "ten buttons, that no display shows, against eight";
    EXPECT_EQ(game.TopView(), ViewNames::TownOpenArcanumByItemDialog);
    EXPECT_TRUE(server.Requests("/api/arcanum/open").empty());
}

TEST_F(LibraryFlow, AMemberMemoriaOpensAtItsOwnAwakening)
{
    OpenLibrary();
    game.Tap("Member memoria");
    game.Tap("subUnitMemoriaTab.gridScroll[0].button").UntilView(ViewNames::TownMemberSubUnitMemoriaDetail);
    const auto detail =
        PropertiesAs<TownMemberSubUnitMemoriaDetailProperties>(ViewDirector::Current().TopView()->Properties);
    const auto held = EntityRepository::Get<SubUnitMemoriaEntity>()->SubUnitMemorias();
    // The card is found by the id that the detail was opened with and not by its place in the
    // grid, so the test does not depend on the order of the tab.
    const auto card = TryFirst(held, [&](const Ref<SubUnitMemoriaSubUnitMemoria>& each) {
        return each->sub_unit_memoria_id == detail->SubUnitMemoriaId();
    });
    // An empty result ends the test here, before the optional is dereferenced.
    ASSERT_TRUE(card.has_value());
    EXPECT_TRUE(detail->IsUnlock());
    EXPECT_EQ(detail->AwakeningCount(), (*card)->awakening_count);
    EXPECT_FALSE(detail->IsOtherPlayer());

    game.Tap("Level-up bonus").Tap("bonusHelpButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaLevelBonusInformationDialog);
    const auto bonus =
        PropertiesAs<SubUnitMemoriaLevelBonusInformationProperties>(ViewDirector::Current().TopView()->Properties);
    // The help dialog must open focused on the bonus type of this very card, as its master data
    // gives it.
    EXPECT_EQ(bonus->FocusBonusType(), ToInt((*card)->SubUnitMemoria()->GetLevelUpBonusType()));
}

TEST_F(LibraryFlow, AMemberTappedInHerTabOrInAnArcanumsConditionsOpensHerDetail)
{
    OpenLibrary();
    const auto members = game.Find<LibraryDialog::MemberListTab>("memberTab");
    for (const int row : {0, 1}) {
        // The models are in the order of the grid rows, so one number serves for both. The row's
        // own model tells what to expect, which leaves the test independent of who is listed
        // there.
        const LibraryDialog::AvatarThumbnailModel& shown = *At(members->DisplayModels(), row);
        game.Tap(Format("memberTab.gridScroll[{0}].button", row));
        // The main unit has a detail view of its own and is checked by unit id, the other members
        // by avatar id.
        game.UntilView(shown.IsMainUnit ? ViewNames::TownMemberCenterUnitDetail : ViewNames::TownMemberSubUnitDetail);
        const Ref<Properties> detail = ViewDirector::Current().TopView()->Properties;
        if (shown.IsMainUnit)
            EXPECT_EQ(PropertiesAs<TownMemberCenterUnitDetailProperties>(detail)->UnitId(), shown.UnitId);
        else
            EXPECT_EQ(PropertiesAs<TownMemberSubUnitDetailProperties>(detail)->SubUnitAvatarId(), shown.AvatarId);
        game.Back().UntilView(ViewNames::TownMemberLibraryDialog);
    }

    game.Tap("Arcana");
    game.Tap("arcanumTab.gridScroll[0].condition1.avatarButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemberSubUnitDetail; }),
              1);
}

TEST_F(LibraryFlow, AnotherPlayersLibraryResetsItsOwnChoicesAndLeavesThePlayers)
{
    const auto store = ComponentLocator::Get<SortFilterDataManager>();
    const auto own = store->GetSortData("TownMemberLibraryUnitSortDialog", false, 0);
    // Both orders are set to ascending, the opposite of the default, so that a reset can be told
    // from a choice left alone. The OtherPlayer ending of the second key keeps the two players'
    // choices apart.
    own->SetIsAscending(true);
    store->SaveSortData(own);
    const auto theirs = store->GetSortData("TownMemberLibraryUnitSortDialogOtherPlayer", false, 0);
    theirs->SetIsAscending(true);
    store->SaveSortData(theirs);

    const auto& wallets = Record<ActiveWalletBar>();
    const auto library = New<TownMemberLibraryDialogProperties>();
    library->OtherPlayerMemorias = std::vector<Ref<MemoriaMemoria>>{};
    library->OtherPlayerAvatars = std::vector<Ref<UnitPlayerAvatar>>{};
    library->OtherOpenArcanumIds = std::vector<int>{2};
    // Without their main unit the members are listed without a centre.
    game.Open(ViewNames::TownMemberLibraryDialog, library);
    // Counted after opening, so that the comparison below covers the Arcana tab alone. In the
    // player's own library that tab brings up the bar.
    const size_t walletsAtOpening = wallets.size();
    // 26 and not 27, as the main unit is missing from the list.
    EXPECT_TRUE(game.Shows("Members 0 of 26")) << "they hold none of the avatars";
    EXPECT_FALSE(store->GetSortData("TownMemberLibraryUnitSortDialogOtherPlayer", false, 0)->IsAscending());
    EXPECT_TRUE(store->GetSortData("TownMemberLibraryUnitSortDialog", false, 0)->IsAscending());

    game.Tap("Arcana");
    EXPECT_EQ(wallets.size(), walletsAtOpening) << "no wallet bar for another player's arcana";
    EXPECT_TRUE(game.Shows("Resonated 1 of 4"));
    // In the player's own list row 0 carries this button, as the resonance test uses it; another
    // player's arcana must not offer it.
    EXPECT_FALSE(game.FindOrNull("arcanumTab.gridScroll[0].resonanceButton"));
}

} // namespace
} // namespace Orvel

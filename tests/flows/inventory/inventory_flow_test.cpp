/*
 * Plays the town inventory screen as a player would: a test starts the game in town, opens the
 * inventory, taps widgets by name and waits for the view that should follow. What the screen shows
 * is then held against the player's equipment and item possessions, the stored settings and the
 * requests that the test server received. StartInTown has to come before the entities and
 * possessions are read, and an amount such as money is read before the tap that changes it, so
 * that the difference can be checked. Expected counts and sums rest on the pieces the test player
 * owns, so changing those records changes the numbers here.
 */
#include "base/containers/collections.h"
#include "common/notices/open_unit_avatar.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/lists/filter_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/models/consumable_item.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/inventory/inventory_filter.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_properties.h"
#include "town/inventory/remake.h"
#include "town/menu/preparation_list.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel::Inventory {
namespace {

// Adds two lookups on the live screen to the shared flow. Both look at what is open at the moment
// of the call and keep nothing between calls.
struct InventoryFlow : GameFlow {
    // Reads the properties of whichever view is on top, so the inventory itself must be there:
    // call it after the wait for the view, not while a dialog is open.
    InventoryTabType CurrentTab() const
    {
        return ViewDirector::Current().TopView()->Properties.As<TownInventoryProperties>()->CurrentTabType();
    }

    /// The place of the first item that the list shows and `predicate` picks.
    int ItemIndex(const std::function<bool(const ConsumableItemData&)>& predicate)
    {
        const auto& shown = FindComponent<InventoryListItem>()->DisplayModels();
        const auto found = std::ranges::find_if(shown, [&](const auto& item) { return predicate(*item->ItemData); });
        // The result is a position in the displayed order, which is what a "gridScroll[n]" cell
        // name takes. With no match it is -1, so callers assert that it is at least 0 before
        // building a name from it.
        return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
    }
};

TEST_F(InventoryFlow, ThePreparationListOpensTheEquipmentTabWithItsCount)
{
    game.StartInTown();
    // Takes the player's own way through the menu and its footer, where the other tests open the
    // view directly.
    game.Tap("menu").Tap("footerButtons.member").Tap("inventory").UntilView(ViewNames::TownInventory);
    EXPECT_EQ(CurrentTab(), InventoryTabType::Equipment);
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    const int unworn = Count(InInventory(entity->Equipments()));
    // Without an unworn piece there would be no first cell to tap further down, so the test stops
    // here.
    ASSERT_GT(unworn, 0);
    // The first number counts the unworn pieces alone; the second is the capacity held by the
    // entity.
    EXPECT_TRUE(game.Shows(fmt::format("Held {}/{}", unworn, entity->MaxEquipmentCount())));

    // Worn pieces stay out; the best of the rest comes first.
    game.Tap("gridScroll[0]").UntilView(ViewNames::CommonEquipmentDialog);
    const auto opened = ViewDirector::Current().TopView()->Properties.As<CommonEquipmentDialogProperties>();
    const auto piece = entity->Get(opened->PlayerEquipmentId());
    EXPECT_FALSE(piece->IsEquipped());
    // The dialog carries the name of the screen that it was opened from.
    EXPECT_EQ(opened->ViewName(), ViewNames::TownInventory);
    EXPECT_EQ(opened->ButtonParameters.size(), 2u);
}

TEST_F(InventoryFlow, TabsSwapTheirListsFootersAndTheExchangeButton)
{
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    // The exchange button belongs to the item tab: it is absent here on the equipment tab and
    // present after the switch, while the design button goes the other way.
    EXPECT_FALSE(game.FindOrNull("exchangeItemButton"));
    game.Tap("inventory_item_tab");
    EXPECT_EQ(CurrentTab(), InventoryTabType::Item);
    EXPECT_TRUE(game.FindOrNull("exchangeItemButton"));
    EXPECT_FALSE(game.FindOrNull("designButton"));
    const auto& items = FindComponent<InventoryListItem>()->DisplayModels();
    // The two checks below both pass on an empty list, so the list must have something in it for
    // them to mean anything.
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(std::ranges::all_of(items, [](const auto& item) { return item->Possession() > 0; }));
    // The empty braces stand for the default less-than, so the order is ascending and neighbours
    // with an equal Order are accepted.
    EXPECT_TRUE(std::ranges::is_sorted(items, {}, [](const auto& item) { return item->ItemData->Order; }));

    game.Tap("inventory_equipment_fragment_tab");
    EXPECT_EQ(CurrentTab(), InventoryTabType::EquipmentFragment);
    game.Tap("gridScroll[0]").UntilView(ViewNames::CommonItemDialog);
}

TEST_F(InventoryFlow, AnItemOpensTheDialogOfItsKind)
{
    game.StartInTown();
    const auto arguments = New<TownInventoryProperties>();
    // The tab is set in the arguments before the view opens, so the screen starts on the item tab
    // without a tap.
    arguments->SetCurrentTabType(InventoryTabType::Item);
    game.Open(ViewNames::TownInventory, arguments);
    // Pairs a kind of item with the dialog that its cell must open. Two of the kinds, use and
    // composit, share the plain item dialog.
    const struct {
        DialogType type;
        std::string_view view;
    } cases[] = {
        {DialogType::use_slider, ViewNames::CommonItemDialogSlider},
        {DialogType::box_need_key, ViewNames::TownInventoryTreasureBoxDialog},
        {DialogType::box, ViewNames::TownInventoryUnlockTreasureBoxDialog},
        {DialogType::box_select, ViewNames::TownInventorySetTreasureBoxDialog},
        {DialogType::add_count, ViewNames::CommonAddCountUsingItemDialog},
        {DialogType::lottery_box_ex, ViewNames::TownInventoryLotteryBoxExDialog},
        {DialogType::use, ViewNames::CommonItemDialog},
        {DialogType::composit, ViewNames::CommonItemDialog},
    };
    for (const auto& [type, view] : cases) {
        // Expired items that can be sold are passed over, because they open the plain item dialog,
        // as the end of this test checks. Picking one for the use_slider row, for instance, would
        // wait for the wrong view.
        const int index = ItemIndex(
            [type](const ConsumableItemData& data) { return data.DialogType == type && !data.IsExpiredAndSalable(); });
        ASSERT_GE(index, 0) << ToString(type);
        // The item may lie outside the visible part of the grid, where it has no cell to find by
        // name. The grid is scrolled first, and the tap waits until the cell exists.
        game.Find<InfiniteGridScroll>("gridScroll")->ScrollToViewIndex(index);
        const std::string cell = fmt::format("gridScroll[{}]", index);
        game.Until([&] { return game.FindOrNull(cell) != nullptr; }, "the cell to scroll in").Tap(cell).UntilView(view);
        // The next round searches the inventory's list again, so the dialog has to be closed and
        // the inventory back on top.
        game.Back().UntilView(ViewNames::TownInventory);
    }
    // The same steps for an expired item, chosen by its expiry and not by its kind.
    const int expired = ItemIndex([](const ConsumableItemData& data) { return data.IsExpiredAndSalable(); });
    ASSERT_GE(expired, 0);
    game.Find<InfiniteGridScroll>("gridScroll")->ScrollToViewIndex(expired);
    const std::string cell = fmt::format("gridScroll[{}]", expired);
    game.Until([&] { return game.FindOrNull(cell) != nullptr; }, "the cell to scroll in")
        .Tap(cell)
        .UntilView(ViewNames::CommonItemDialog);
}

TEST_F(InventoryFlow, AFilterIsAppliedOrCancelledAndKept)
{
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    const int all = Count(InInventory(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments()));

    game.Tap("equipmentFilterButton").UntilView(ViewNames::TownInventoryFilterDialog);
    // Leaves the dialog by its back button with UR ticked, so the tick must not reach the stored
    // filter.
    game.Tap("UR").Tap("backButton").UntilView(ViewNames::TownInventory);
    EXPECT_FALSE(ComponentLocator::Get<SortFilterDataManager>()
                     ->GetFilterData(FilterKey(InventoryTabType::Equipment))
                     ->UseFilter())
        << "cancelled";

    game.Tap("equipmentFilterButton").UntilView(ViewNames::TownInventoryFilterDialog);
    game.Tap("S").Tap("Apply").UntilView(ViewNames::TownInventory);
    // The S box stands for grade_type 5. The expected count is worked out from the entity, apart
    // from the screen's own filtering.
    const int graded = Count(Where(InInventory(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments()),
                                   [](const auto& piece) { return piece->grade_type == 5; }));
    EXPECT_TRUE(game.Shows(fmt::format("Held {}/", graded)));
    // Makes sure that the filter really hid something; if all pieces were of this grade, the count
    // above would prove nothing.
    EXPECT_LT(graded, all);
    EXPECT_TRUE(game.Find<CommonPushButton>("equipmentFilterButton")->IsOn());

    // Kept on the device for this world: a restart shows it again, and another world's records do not hold it.
    game.Launch().StartInTown();
    game.Open(ViewNames::TownInventory);
    EXPECT_TRUE(game.Shows(fmt::format("Held {}/", graded)));
    // Switches the current world as a side effect, since the stored list is read for whichever
    // world is current.
    const auto storedFor = [](int world) {
        WorldSettings::SetCurrentWorldId(world);
        return StoredSettingsJson::GetPrefsList<Ref<FilterData>>(StoredSettingsKeys::FilterData());
    };
    // Must be read before the first call of storedFor, which overwrites it. It is set again after
    // both reads, so the rest of the run stays in the player's world.
    const int world = WorldSettings::CurrentWorldId();
    const auto here = storedFor(world);
    const auto elsewhere = storedFor(world + 1);
    WorldSettings::SetCurrentWorldId(world);
    // A record under the tab's key is not enough: it must also filter something, so an untouched
    // record does not count as a kept filter.
    const auto isInventorys = [](const Ref<FilterData>& filter) {
        return filter->ViewName() == FilterKey(InventoryTabType::Equipment) && filter->UseFilter();
    };
    EXPECT_TRUE(Any(here, isInventorys));
    EXPECT_FALSE(Any(elsewhere, isInventorys));
}

// Every kind ticked is every piece of a kind: each slot has a box of its own, named as the piece's kind is named
// elsewhere. A microphone or a prop for every unit type has no kind of its own; it is logged and passes no box.
TEST_F(InventoryFlow, EveryKindTickedListsEveryPieceOfAKind)
{
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    const auto pieces = InInventory(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments());
    // Counts within the same unworn pieces that the dialog counts, by the type in the piece's
    // master data.
    const auto isOfType = [&](EquipmentType type) {
        return Count(
            Where(pieces, [type](const auto& piece) { return piece->EquipmentData()->EquipmentType == type; }));
    };
    const int all = Count(pieces);
    // The type belt is what the dialog's "Shoes" box lists. At least one such piece is needed, or
    // the count after the tick could be 0 for any reason.
    ASSERT_GT(isOfType(EquipmentType::belt), 0);

    game.Tap("equipmentFilterButton").UntilView(ViewNames::TownInventoryFilterDialog);
    EXPECT_TRUE(game.Shows("Bracelet"));
    EXPECT_TRUE(game.Shows("Stand mic"));
    game.Tap("Shoes");
    EXPECT_TRUE(game.Shows(fmt::format("Shown {}/{}", isOfType(EquipmentType::belt), all))) << "the shoes alone";
    // Goes from the "Kind" heading up to the category around it and then down to that category's
    // own button, so the select-all of another category cannot be hit. The button is reached
    // through its transform, hence the tap at a position.
    const Handle<CommonFilterCategory> kinds = game.Find("Kind")->GetComponentInParent<CommonFilterCategory>();
    game.TapAt(Vector2(kinds->GetTransform()->Find("heading/allSelectButton")->Position()));
    // The mics that every unit type may wear are under every box of their part, so every kind lists every piece.
    EXPECT_TRUE(game.Shows(fmt::format("Shown {}/{}", all, all)));
    game.Tap("Apply").UntilView(ViewNames::TownInventory);
    EXPECT_TRUE(game.Shows(fmt::format("Held {}/", all)));
    // The button shows that a filter is set, even though this one hides no piece.
    EXPECT_TRUE(game.Find<CommonPushButton>("equipmentFilterButton")->IsOn());
}

TEST_F(InventoryFlow, AFilterThatHidesEverythingShowsTheNoticeAndTheCapacityStillCounts)
{
    game.StartInTown();
    // A graded piece has no rarity, so no piece is both.
    const auto store = ComponentLocator::Get<SortFilterDataManager>();
    const auto filter = store->GetFilterData(FilterKey(InventoryTabType::Equipment));
    // The two conditions apply together, which is what leaves the list empty. They are saved
    // before the view opens, so the screen comes up already filtered.
    filter->Infos() = {New<FilterInfo>(1, std::vector<int>{1}), New<FilterInfo>(2, std::vector<int>{6})};
    store->SaveFilterData(filter);
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // Sets the capacity to exactly the number of unworn pieces, so the storage is full while the
    // filtered list shows none of them.
    entity->UpdateMaxCount(Count(InInventory(entity->Equipments())), 0);

    game.Open(ViewNames::TownInventory);
    EXPECT_TRUE(game.Shows(fmt::format("Held 0/{}", entity->MaxEquipmentCount())));
    EXPECT_TRUE(game.Shows("No equipment here"));
    const auto count = game.Find<UILocalizationText>("possessionCount");
    // Remembers the colour of a full storage, to be compared after one place has been added.
    const Color full = count->GetColor();
    // One place more than the pieces held, so the storage is no longer full. The open screen must
    // follow the change without being opened again.
    entity->UpdateMaxCount(entity->MaxEquipmentCount() + 1, 0);
    EXPECT_TRUE(game.Shows(fmt::format("Held 0/{}", entity->MaxEquipmentCount())));
    EXPECT_NE(count->GetColor(), full) << "the colour follows the room, whatever the filter shows";
}

TEST_F(InventoryFlow, TheBackKeyOpensThePreparationListAndLeavingLiftsThePause)
{
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    // The avatar unveiling is held back for as long as the inventory is open, and is let go once
    // the member view has replaced it.
    EXPECT_TRUE(ComponentLocator::Get<OpenUnitAvatar>()->IsPause);
    game.Back();
    // Back does not close the inventory here: the preparation list opens over it and the top view
    // stays the same.
    EXPECT_EQ(game.TopView(), ViewNames::TownInventory);
    // Inactive objects are searched too, so the list is found in either state and IsCurrentOpen
    // decides the check.
    EXPECT_TRUE(FindComponent<PreparationList>(Inactive::Include)->IsCurrentOpen());
    game.Tap("member").UntilView(ViewNames::TownMember);
    EXPECT_FALSE(ComponentLocator::Get<OpenUnitAvatar>()->IsPause);
}

// The spare pieces without aura and of no set: two of grade D (50 money each), one each of C (100), B (a level-5
// piece, 750) and S (a level-12 piece, 3,000). Of grade R there are a set piece and an aura piece, neither for sale.
TEST_F(InventoryFlow, SellingByGradeSellsTheSparePiecesOfTheTickedGradesAndClosesWhenNoneAreLeft)
{
    constexpr std::string_view SalePath = "/api/equipment/sale/grade_types";
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    game.Tap("sellButton").UntilView(ViewNames::TownInventorySellBundleDialog);
    EXPECT_EQ(game.TextOf("totalGetMoneyText"), "0 gold");
    EXPECT_TRUE(game.Shows("D  (2)"));
    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(game.Shows(LocalizationText::Get("TownInventorySellBundleDialogLayer-NotSelectedGrade")));

    // Waits until the last notice has gone, so that the next one seen comes from the next press.
    // The two pieces of grade R are not for sale, so the total stays at 0.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("rCheck");
    EXPECT_EQ(game.TextOf("totalGetMoneyText"), "0 gold");
    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(game.Shows(LocalizationText::Get("TownInventorySellBundleDialogLayer-NoSalable")));
    // Neither press so far, the one without a tick and the one with nothing to sell, may have
    // reached the server.
    EXPECT_TRUE(server.Requests(SalePath).empty());

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("dCheck");
    EXPECT_EQ(game.TextOf("totalGetMoneyText"), "100 gold");
    SavePicture("InventoryFlow-SellByGrade");
    const int64_t money = ToPossession(ItemType::money, 0);
    game.Tap("dialog.primaryButton");
    // The R box is still ticked from before, so its grade 6 is sent along with grade 1 for D,
    // though it adds nothing to the 100 gold.
    EXPECT_EQ(server.LastBody(SalePath), JsonValue::Parse(R"({"grade_types":[1,6]})"));
    EXPECT_EQ(ToPossession(ItemType::money, 0), money + 100);
    EXPECT_EQ(game.TopView(), ViewNames::TownInventorySellBundleDialog) << "other grades have pieces left";
    EXPECT_TRUE(game.Shows("D  (0)"));
    EXPECT_EQ(game.TextOf("totalGetMoneyText"), "0 gold") << "every box unticked again";

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("checkAllButton");
    // What is left after the D pieces: 100 for C, 750 for B and 3,000 for S make 3,850.
    EXPECT_EQ(game.TextOf("totalGetMoneyText"), "3,850 gold");
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventory);
    // Measured from the money before the first sale, so both sales count: 100 and 3,850, which is
    // 3,950 in all.
    EXPECT_EQ(ToPossession(ItemType::money, 0), money + 100 + 3850);
}

// A live of the idle produce may drop a piece while the dialog is open: the stand-in sells it with the rest of its
// grade, so what the dialog promises must count it too, and her ticks stay.
TEST_F(InventoryFlow, APieceThatDropsWhileTheSaleIsOpenIsInWhatTheSalePromises)
{
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    game.Tap("sellButton").UntilView(ViewNames::TownInventorySellBundleDialog);
    game.Tap("dCheck");
    EXPECT_EQ(game.TextOf("totalGetMoneyText"), "100 gold");

    // A copy of a spare D piece, under a new id on both sides, as a stage's end gives it to both.
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // Takes the piece from those the sale itself would accept, so its copy is salable as well and
    // of the same grade.
    const auto spare = SalableEquipmentsWithGradeType(entity->Equipments(), EquipmentGradeType::d_grade);
    ASSERT_FALSE(spare.empty());
    const auto dropped = New<EquipmentEquipment>(*spare.front());
    // One above the highest id in use, so the copy cannot be mistaken for a piece that the player
    // already has.
    dropped->player_equipment_id = 1 + MaxOf(entity->Equipments(), &EquipmentEquipment::player_equipment_id);
    // The server gets the piece before the client does. Without its own copy it would pay for two
    // D pieces, 100 gold, while the dialog promises 150 for three.
    server.EditDocument("shared/cards/equipments", [&](JsonValue& pieces) {
        JsonValue piece = *pieces.FindItem("player_equipment_id", JsonValue(spare.front()->player_equipment_id));
        piece["player_equipment_id"] = dropped->player_equipment_id;
        pieces.Items().push_back(std::move(piece));
    });
    // The dialog is still open and has to take the new piece in by itself: the count goes from 2
    // to 3 and the total from 100 to 150.
    AddToEntity(dropped);
    EXPECT_TRUE(game.Shows("D  (3)"));
    EXPECT_EQ(game.TextOf("totalGetMoneyText"), "150 gold") << "the D box stays ticked";

    const int64_t money = ToPossession(ItemType::money, 0);
    game.Tap("dialog.primaryButton");
    EXPECT_EQ(ToPossession(ItemType::money, 0), money + 150);
}

// The five spare pieces without aura and of no set fill five of the ten slots, the lowest grades first; remade, they
// bring 5 points a grade (D, D, C, B, S: 60), and then nothing is left to fill the slots with.
TEST_F(InventoryFlow, ARemakeTakesTheChosenSparePiecesAfterAskingAndPaysRemakePoints)
{
    constexpr std::string_view RemakePath = "/api/equipment/remake/player_equipment_ids";
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    game.Tap("remakeButton").UntilView(ViewNames::TownInventoryRemakeDialog);
    // Finds the slots anew at each call, so it can be used before and after the dialog changes
    // them.
    const auto filled = [] {
        return Count(FindComponents<Inventory::RemakeThumbnail>(), [](const auto& slot) { return !slot->IsEmpty(); });
    };
    EXPECT_EQ(filled(), 5);
    EquipmentList shown;
    for (const auto& slot : FindComponents<Inventory::RemakeThumbnail>())
        if (!slot->IsEmpty())
            shown.push_back(slot->Model());
    // The expected points are computed from the pieces in the slots, so this checks the label
    // against the slots' contents, and the 60 further down checks the payment.
    EXPECT_EQ(game.TextOf("acquireRemakePt"), fmt::format("{} remake pt", Inventory::RemakePoints(shown)));

    // A filled slot empties; the empty one opens the list with the other four ticked, and a fifth tick fills it again.
    game.Tap("slot1");
    EXPECT_EQ(filled(), 4);
    game.Tap("slot1").UntilView(ViewNames::TownInventoryRemakeSelect);
    game.Tap("selector.gridScroll[0]");
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventoryRemakeDialog);
    EXPECT_EQ(filled(), 5);

    const int64_t points = ToPossession(ItemType::remake_point, 0);
    // In this dialog the secondary button asks about the chosen slots, while the primary one leads
    // to the remake by grade. Nothing is sent until the question is answered.
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    SavePicture("InventoryFlow-RemakeConfirm");
    game.Tap("Remake them").UntilView(ViewNames::CommonGetRewardDialog);
    const JsonValue sent = JsonValue::Parse(server.LastRequest(RemakePath).body);
    EXPECT_EQ(sent["player_equipment_ids"].Items().size(), 5u);
    // With D as 1, C as 2, B as 3 and S as 5, the grades add up to 1 + 1 + 2 + 3 + 5 = 12, and 12
    // times 5 points is 60.
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), points + 60);
    game.Back().UntilView(ViewNames::TownInventoryRemakeDialog);
    EXPECT_EQ(filled(), 0);
    // With all slots empty the same button shows a warning and no question.
    game.Tap("dialog.secondaryButton");
    EXPECT_TRUE(game.Shows(LocalizationText::Get("TownInventoryRemakeButtonWarningMessage")));
}

// A remake that the server refuses closes its question once the player has gone back from the error; asked again, it is
// sent again and pays.
TEST_F(InventoryFlow, ARefusedRemakeIsSentAgainWhenAskedAgain)
{
    constexpr std::string_view RemakePath = "/api/equipment/remake/player_equipment_ids";
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    game.Tap("remakeButton").UntilView(ViewNames::TownInventoryRemakeDialog);
    const int64_t points = ToPossession(ItemType::remake_point, 0);
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    // Set once the question is open, so the failure meets the remake request itself. It holds for
    // one request, which lets the second attempt through.
    server.FailNext(std::string(RemakePath), 400, "Orvel.Guild.NotEmptyGuildError");
    // Settles without naming a view, because the error takes the place of the reward dialog.
    game.Tap("Remake them").Settle();
    ASSERT_TRUE(game.Shows("A guild can't be disbanded"));
    // Closing the error must close the question under it too: the view that follows is the remake
    // dialog and not the common dialog.
    game.Tap("primaryButton").UntilView(ViewNames::TownInventoryRemakeDialog);
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), points);

    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    game.Tap("Remake them").UntilView(ViewNames::CommonGetRewardDialog);
    // The refused request is counted along with the one that succeeded, while the points below are
    // paid once.
    EXPECT_EQ(server.Requests(RemakePath).size(), 2u);
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), points + 60);
}

// The ticks are kept on the device from the first opening on; remaking every spare piece goes back to the inventory.
TEST_F(InventoryFlow, RemakingByGradeKeepsItsTicksAndReturnsToTheInventoryWhenNothingIsLeft)
{
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    game.Tap("remakeButton").UntilView(ViewNames::TownInventoryRemakeDialog);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventoryRemakeBundleMountDialog);
    // Checked before any box is touched: opening the dialog alone must write the ticks.
    EXPECT_THAT(StoredSettings::GetString(StoredSettingsKeys::RemakeBundle),
                testing::HasSubstr(R"({"gradeType":1,"isOn":false})"))
        << "the screen's own ticks, stored at once";
    game.Tap("dCheck");
    EXPECT_THAT(StoredSettings::GetString(StoredSettingsKeys::RemakeBundle),
                testing::HasSubstr(R"({"gradeType":1,"isOn":true})"));
    // Leaves without remaking, so the tick seen on the next opening can only come from what was
    // stored.
    game.Back().UntilView(ViewNames::TownInventoryRemakeDialog);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventoryRemakeBundleMountDialog);
    EXPECT_TRUE(game.Find<CommonPushButton>("dCheck")->IsOn()) << "kept";
    // The button to tick all boxes is offered while some are unticked; once all are ticked, the
    // clear button is the one to show.
    EXPECT_TRUE(game.Find("checkAllButton")->IsActiveInHierarchy());
    SavePicture("InventoryFlow-RemakeByGrade");

    game.Tap("checkAllButton");
    EXPECT_TRUE(game.Find("clearButton")->IsActiveInHierarchy());
    const int64_t points = ToPossession(ItemType::remake_point, 0);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonDialog);
    game.Tap("Remake them").UntilView(ViewNames::CommonGetRewardDialog);
    // The same five spare pieces as in the remake by slots, so the same 60 points.
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), points + 60);
    // One step back from the reward passes over both remake dialogs, as there is nothing left to
    // remake.
    game.Back().UntilView(ViewNames::TownInventory);
}

TEST_F(InventoryFlow, TheCapacityButtonSellsRoomUntilThereIsNoMore)
{
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    game.Tap("extendMaxPossessionButton").UntilView(ViewNames::CommonAddCountUsingCoinDialog);
    game.Back().UntilView(ViewNames::TownInventory);

    // The last row of the room's prices reaches 20.
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // Passes the present capacity back unchanged, so the second argument is the one thing that
    // differs.
    entity->UpdateMaxCount(entity->MaxEquipmentCount(), 20);
    game.Tap("extendMaxPossessionButton");
    EXPECT_TRUE(game.Shows("The equipment storage cannot grow any further."));
    // The notice comes instead of the purchase dialog, so the inventory must still be on top.
    EXPECT_EQ(game.TopView(), ViewNames::TownInventory);
}

} // namespace
} // namespace Orvel::Inventory

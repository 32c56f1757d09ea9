/*
 * Drives the memoria list, the detail dialog and the dialogs they open by taps, drags and the back
 * key, and compares three things: what the screen shows, the JSON that the server received and the
 * entities that the client holds. The list tests walk in through the footer, while the detail
 * tests open a dialog with a properties object or reach it from the member top. Within a test the
 * steps build on each other, so a card made, enhanced or awakened stays so for the later checks.
 * Result boxes, toasts and shows have to end before the next tap can do its work, which is why
 * many steps wait first.
 */
#include "base/containers/collections.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/notices/parameter_box.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "messages/transition_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/flows/claim_press.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/memoria/detail/memoria_detail_dialog.h"
#include "town/memoria/list/center_memoria_list.h"
#include "town/memoria/list/sub_unit_memoria_list.h"
#include "ui/effects/color_amount.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

using Ids = std::vector<int>;

/// The sample player owns twenty-five cards, fifteen of them of type A, and holds the pieces of three more: 23 of the
/// 20 that make 3011, 15 of the 60 of 3012, and 4 of the 20 of 3018.
class MemoriaListFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    /// Through the footer and the preparations.
    void OpenList()
    {
        game.Tap("menu").Tap("footerButtons.member").Tap("memoria");
        game.UntilView(ViewNames::TownMemoriaList);
    }

    // Takes the ids from the list's models and not from the cells on the screen, so entries that
    // are scrolled out of view are in it too, in list order.
    Ids Shown() const
    {
        const auto list = game.Find<Memoria::CenterMemoriaList>("centerMemoriaList");
        return Select(list->DisplayModels(), [](const auto& cell) { return cell->Id(); });
    }

    // The index counts from 0 in the order of Shown(). With 3011, 3001 and 3005 in front,
    // TapCell(1) taps 3001.
    void TapCell(int index) { game.Tap(fmt::format("scroll[{}]", index)); }

    // Asks the manager that keeps the sort, not the button's caption, so a test can tell a stored
    // choice from one that is only shown.
    static Ref<SortData> StoredSort()
    {
        return ComponentLocator::Get<SortFilterDataManager>()->GetSortData("TownMemoriaSortDialog", false, 0);
    }
};

TEST_F(MemoriaListFlow, AtFirstTheRarestLeadAfterAReadyFragmentWhichATapMakesIntoItsCard)
{
    OpenList();
    // 3011 leads because its 23 pieces reach the 20 that it takes. 3018, with 4 of 20, is not
    // ready and ends the list.
    EXPECT_EQ(Take(Shown(), 4), (Ids{3011, 3001, 3005, 3007}));
    EXPECT_EQ(Shown().back(), 3018);
    EXPECT_EQ(StoredSort()->SortType(), 3) << "rarity";
    EXPECT_FALSE(StoredSort()->IsAscending());
    EXPECT_TRUE(game.Shows("Pieces 23/20"));
    EXPECT_TRUE(game.Shows("Owned 25")) << "fragments are not counted";

    // On a ready fragment the tap sends the request itself; on any other entry tapped in these
    // tests it opens the details.
    TapCell(0);
    EXPECT_EQ(server.LastBody("/api/memoria/make"), JsonValue::Parse(R"({"memoria_fragment_id":3011})"));
    game.UntilView(ViewNames::CommonGetMemoria);
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownMemoriaDetailDialog)) << "making opens no detail dialog";
    // The view names are gathered as each one comes up and compared as one list, so a failure
    // prints the whole sequence. A further dialog for the surplus pieces would stand in the place
    // of one of these two or keep the list from being on top after the last Back.
    std::vector<std::string> shown{game.TopView()};
    game.Back();
    shown.push_back(game.TopView());
    EXPECT_EQ(shown, (std::vector<std::string>{"CommonGetMemoria", "CommonItemReceivedDialog"}))
        << "the three pieces over the twenty are not turned into anything";
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);

    // 3011 is a card now and loses its place in front; it is still in the list, sorted as a card.
    EXPECT_EQ(Take(Shown(), 3), (Ids{3001, 3005, 3007})) << "no fragment is ready now";
    EXPECT_TRUE(Contains(Shown(), 3011));
    EXPECT_EQ(EntityRepository::Get<MemoriaEntity>()->GetMemoria(3011)->level, 1);
    EXPECT_TRUE(game.Shows("Owned 26"));
    // 23 pieces less the 20 spent leave 3 in the same fragment record.
    EXPECT_EQ(EntityRepository::Get<MemoriaFragmentEntity>()->Get(3011)->quantity, 3) << "kept for its awakenings";
}

TEST_F(MemoriaListFlow, TheFilterCountFollowsTheBoxesAndOnlyApplyingKeepsThem)
{
    OpenList();
    EXPECT_TRUE(game.Shows("Owned 25"));
    // Finds the label anew at each call, so the colour is the one of that moment.
    const auto caption = [&] { return game.Find<Text>("centerMemoriaList.filterButton.face.label")->GetColor(); };
    // Has to be read before a filter is applied, as both later comparisons rest on it.
    const Color unfiltered = caption();
    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemoriaFilterDialog);
    // 25 cards and the 3 entries held only as pieces.
    EXPECT_TRUE(game.Shows("Showing 28 of 28"));
    game.Tap("SSR");
    EXPECT_TRUE(game.Shows("Showing 4 of 28")) << "three cards and the pieces of one";
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);
    EXPECT_EQ(Shown().size(), 28u);
    EXPECT_EQ(caption(), unfiltered) << "no filter is set";

    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemoriaFilterDialog);
    EXPECT_TRUE(game.Shows("Showing 28 of 28")) << "the cancelled box is off again";
    game.Tap("Owned");
    EXPECT_TRUE(game.Shows("Showing 25 of 28")) << "the owned cards, as many as the list's count";
    // The two boxes narrow the list together: of the 4 SSR entries one is only pieces, and Owned
    // drops it, which leaves 3.
    game.Tap("SSR").Tap("Apply");
    EXPECT_EQ(Shown(), (Ids{3001, 3005, 3007}));
    EXPECT_TRUE(game.Shows("Owned 3"));
    EXPECT_NE(caption(), unfiltered) << "the filter button shows that a filter shortens the list";
}

// An empty list tells why it is empty: her filter hides all that she holds, or she holds no memoria and no pieces. It
// spoke of her choices to one who had made none and owned nothing.
TEST_F(MemoriaListFlow, AnEmptyListSaysThatTheFilterHidesThemAll)
{
    OpenList();
    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemoriaFilterDialog);
    game.Tap("Pieces only").Tap("N");
    // An assertion that ends the test, since the text for an empty list means nothing if the
    // filter leaves an entry.
    ASSERT_TRUE(game.Shows("Showing 0 of 28")) << "she holds no pieces of a common card";
    game.Tap("Apply");
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(game.Shows("No memoria matches your choices."));
    EXPECT_FALSE(game.Shows("You have no memoria yet."));
}

/// The sample player, who holds no memoria, no member card and no piece of a memoria.
class EmptyMemoriaListFlow : public MemoriaListFlow {
public:
    void SetUp() override
    {
        // The documents are emptied before the game starts, so that the player holds nothing from
        // the beginning. Each becomes an empty array and not null, and so keeps the shape of a
        // list.
        for (const char* held :
             {"shared/cards/memorias", "shared/cards/memoria_fragments", "shared/cards/sub_unit_memorias"})
            server.EditDocument(held, [](JsonValue& cards) { cards = JsonValue::Array{}; });
        game.StartInTown();
    }
};

TEST_F(EmptyMemoriaListFlow, AnEmptyListSaysThatSheHoldsNone)
{
    OpenList();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(game.Shows("You have no memoria yet."));
    // Only a part of the other message is looked for, the part that would blame a filter.
    EXPECT_FALSE(game.Shows("matches your choices"));
    game.Tap("Member memoria");
    EXPECT_TRUE(game.Shows("You have no member memoria yet."));
}

TEST_F(MemoriaListFlow, TheCardsOfOneTypeFillMoreThanTheScreenAndTheListScrollsToTheLast)
{
    OpenList();
    game.Tap("filterButton");
    game.UntilView(ViewNames::TownMemoriaFilterDialog);
    game.Tap("Type A").Tap("Apply");
    EXPECT_TRUE(game.Shows("Owned 15"));
    const Ids shown = Shown();
    // Equal to the owned count, so none of the three piece entries is of type A. The size also
    // makes 14 the last index, which the tap at the end relies on.
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(Take(shown, 3), (Ids{3001, 3005, 3009}));
    EXPECT_EQ(shown.back(), 3017) << "the lowest of the rarity r, at level 2";
    const auto scroll = game.Find<InfiniteGridScroll>("centerMemoriaList.scroll");
    EXPECT_TRUE(scroll->IsScroll());
    // The level of 3017 serves as a mark for the last row: out of view before the drag and in view
    // after it.
    EXPECT_FALSE(game.Shows("Lv 2/40")) << "the third row is cut off";

    game.Drag("centerMemoriaList.scroll", {0, 400});
    EXPECT_TRUE(scroll->IsInEndPosition());
    EXPECT_TRUE(game.Shows("Lv 2/40"));
    SavePicture("MemoriaListFlow-TypeAScrolled");
    // Index 14 is the last of the fifteen. The tap shows that a cell brought in by scrolling opens
    // the card that belongs to its place.
    TapCell(14);
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    EXPECT_TRUE(game.Shows("Rin: Stage Lights"));
}

TEST_F(MemoriaListFlow, TheSortDialogAndTheOrderButtonReorderTheCards)
{
    OpenList();
    game.Tap("sortButton.sortButton");
    game.UntilView(ViewNames::TownMemoriaSortDialog);
    // Nothing is reordered until Apply, so the sort type and the direction are chosen together and
    // checked once.
    game.Tap("Level").Tap("Ascending").Tap("Apply");
    EXPECT_EQ(Take(Shown(), 4), (Ids{3011, 3010, 3017, 3009}));
    EXPECT_EQ(game.TextOf("sortButton.sortButton"), "Level");

    // Turns ascending into descending at once, without the dialog. Among the cards the highest
    // level now comes first: 3001, at level 24.
    game.Tap("sortButton.orderButton");
    EXPECT_EQ(Take(Shown(), 3), (Ids{3011, 3001, 3002})) << "the ready fragment leads in either order";
    EXPECT_FALSE(StoredSort()->IsAscending()) << "the flip is kept";
}

TEST_F(MemoriaListFlow, ACardOpensItsDetailsWithItsBonusAndBackClosesThem)
{
    OpenList();
    // Index 0 would not do here, as it holds the ready fragment, whose tap makes the card.
    TapCell(1);
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    EXPECT_TRUE(game.Shows("Aoi: Blue Hour"));
    EXPECT_TRUE(game.Shows("Event")) << "its limited bonus";
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);
}

// A piece is no card of hers yet: its details have nothing to enhance or awaken, so those two tabs stand faded and a
// tap on one leaves the page as it was, while the other two work and keep their full looks.
TEST_F(MemoriaListFlow, APiecesDetailsFadeTheTabsOfWhatOnlyACardCanDoAndTheyTakeNoTap)
{
    OpenList();
    const Ids shown = Shown();
    const auto scroll = game.Find<InfiniteGridScroll>("centerMemoriaList.scroll");
    // Four drags are the limit, so the loop ends even if the list never reports its end; it stops
    // sooner once the end is reached.
    for (int n = 0; n < 4 && !scroll->IsInEndPosition(); ++n)
        game.Drag("centerMemoriaList.scroll", {0, 400});
    // The last entry is 3018. Its 4 pieces are short of the 20, so the tap opens the details and
    // makes no card.
    TapCell(Count(shown) - 1);
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    // The buttons come in the order of the tabs: Details, Enhance, Awaken, Missions. The indexes 0
    // to 3 below depend on it.
    const auto tabs = game.Find<CommonPushButtonGroup>("buttonGroup")->Buttons();
    // Reads the amounts afresh at each call, so the same lambda serves before and after the tab
    // changes. An amount of 1 is the full look, and one below 0.5 counts as faded.
    const auto shades = [&] {
        return Select(tabs,
                      [](const Handle<CommonPushButton>& tab) { return tab->GetComponent<ColorAmount>()->Amount(); });
    };
    EXPECT_TRUE(game.Shows("Skills"));
    EXPECT_EQ(shades()[0], 1.0f) << "the chosen tab";
    EXPECT_LT(shades()[1], 0.5f) << "Enhance";
    EXPECT_LT(shades()[2], 0.5f) << "Awaken";
    EXPECT_EQ(shades()[3], 1.0f) << "Missions";

    for (const char* off : {"Enhance", "Awaken"}) {
        game.TapAt(game.PointOn(off));
        EXPECT_TRUE(game.Shows("Skills")) << off;
        // The chosen button is compared as well as the page, because the mark of the chosen tab
        // could move while the page stays.
        EXPECT_EQ(game.Find<CommonPushButtonGroup>("buttonGroup")->SelectButton(), tabs[0]) << off;
    }
    game.Tap("Missions");
    EXPECT_FALSE(game.Shows("Skills"));
    // A tab that works keeps its full look when it is left, so the fading tells what cannot be
    // used and not what is not chosen.
    EXPECT_EQ(shades()[0], 1.0f) << "Details, left";
    EXPECT_EQ(shades()[3], 1.0f) << "Missions, chosen";
    EXPECT_LT(shades()[1], 0.5f) << "Enhance stays faded";
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);
}

// Of the member cards only 4002 can be awakened now (14 of the 10 pieces and the money its first awakening takes), so
// the member-card tab wears the badge until 4002 is awakened and 4 pieces of the 20 for the next are left.
TEST_F(MemoriaListFlow, TheMemberCardTabsBadgeShowsWhileACardCanBeAwakenedAndGoesAfterwards)
{
    OpenList();
    // Held until the end of the test, where the badge has to have gone.
    const auto badge = game.Find("subUnitMemoriaList.goBadge");
    EXPECT_TRUE(badge->IsActiveSelf()) << "the badge shows on the member-card tab while the other tab is open";
    game.Tap("memoria_list_sub_unit_tab");
    const auto list = game.Find<SubUnitMemoria::SubUnitMemoriaList>("subUnitMemoriaList");
    const auto& models = list->DisplayModels();
    const auto badged = Select(Where(models, [](const auto& model) { return model->IsBadge; }),
                               [](const auto& model) { return model->SubUnitMemoria->Id; });
    // Exactly one badge, and on 4002. Were another card badged too, awakening 4002 would not clear
    // the tab's badge.
    ASSERT_EQ(badged, Ids{4002});
    // The assertion above proves that 4002 is among the models, so the search cannot run to the
    // end. The distance from the beginning is the index of its cell.
    const auto at = std::ranges::find_if(models, [](const auto& model) { return model->SubUnitMemoria->Id == 4002; });
    game.Tap(fmt::format("subUnitMemoriaList.scroll[{}]", at - models.begin()));
    game.UntilView(ViewNames::TownSubUnitMemoriaDetailDialog);
    game.Tap("Awakening").Tap("awakeningButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaAwakeningDialog);
    // The awakening dialog closes by itself when its show is over, so the test waits for the
    // detail dialog to be on top again and presses nothing.
    game.Tap("Awaken")
        .Until([&] { return game.TopView() == ViewNames::TownSubUnitMemoriaDetailDialog; }, "the show to end")
        .Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaDetailDialog);
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownMemoriaList);
    EXPECT_FALSE(badge->IsActiveSelf()) << "no card can be awakened any more";
    // The models are asked of the list again, so that the check is on those after the awakening.
    EXPECT_FALSE(std::ranges::any_of(list->DisplayModels(), [](const auto& model) { return model->IsBadge; }));
}

/// The detail dialog of one of the player's cards, as the memoria list opens it.
class MemoriaDetailFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    // The slot type is not looked up from the card: the caller passes the one that fits the id,
    // such as type_a for 3001. The page goes into the properties as a number.
    void OpenCard(int memoriaId, MemoriaSlotType slotType,
                  Memoria::DetailDialog::ContentType page = Memoria::DetailDialog::ContentType::Information)
    {
        const auto arguments = New<TownMemoriaDetailDialogProperties>();
        arguments->SetIsMemoriaList(true);
        arguments->SetMemoriaId(memoriaId);
        arguments->SetSlotType(slotType);
        arguments->SetContentType(ToInt(page));
        game.Open(ViewNames::TownMemoriaDetailDialog, arguments);
    }

    /// The box that shows how the centre of the deck that holds the card changed, taken off.
    void CloseParameterBox()
    {
        // Waits first for the box to exist and then for it to stand still. Without the first wait
        // the tap could come before the box is up and fall on the screen below.
        game.Until([] { return !FindComponents<CommonParameterBox>().empty(); }, "the parameter box");
        game.UntilStill();
        game.Tap("backgroundButton");
    }

    /// Her centre's power in the stage deck, as this client holds it and as the stand-in counts it.
    std::pair<int64_t, int64_t> CentrePower() const
    {
        // The first number comes from the client's entities and the second from the server's
        // document. They agree only when the client has taken over what the server counted.
        const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(GameMode::stage);
        return {deck->MainUnit()->TotalBattlePoint(),
                server.Document("shared/units/center")["total_battle_point"].Long()};
    }

    // Gives 0 when no card of the type is the favourite.
    static int FavoriteOf(MemoriaSlotType slotType)
    {
        return EntityRepository::Get<MemoriaEntity>()->GetFavoriteMemoriaIdByMemoriaSlotType(slotType);
    }
};

TEST_F(MemoriaDetailFlow, EachOfTheFourPagesIsReachedByItsTab)
{
    OpenCard(3001, MemoriaSlotType::type_a);
    EXPECT_TRUE(game.Shows("Skills"));
    game.Tap("Enhance");
    EXPECT_TRUE(game.Shows("Enhance ×6"));
    game.Tap("Awaken");
    EXPECT_TRUE(game.Shows("awaken it fully"));
    // The page just left has to be gone; checking only for the new page's text would let two pages
    // stand over each other.
    EXPECT_FALSE(game.Shows("Enhance ×6"));
    game.Tap("Missions");
    EXPECT_TRUE(game.Shows("Reach level 20"));
    game.Tap("Details");
    EXPECT_TRUE(game.Shows("Skills"));
    EXPECT_FALSE(game.Shows("Reach level 20"));
}

// 3001 is at level 24 of 80. From 20 on each level takes a crystal, and the player holds 6; stones are plenty. It
// stands in her stage deck, so that each level raises her centre there, as the box after each one shows.
TEST_F(MemoriaDetailFlow, OneLevelGoesAtOnceAndSeveralAfterTheConfirmationAsFarAsTheCrystalsGo)
{
    const auto [before, counted] = CentrePower();
    // Both sides have to agree before anything is changed, or the comparisons after the enhancing
    // would prove nothing.
    EXPECT_EQ(before, counted);
    OpenCard(3001, MemoriaSlotType::type_a);
    game.Tap("Enhance");
    // Six crystals at one for each level allow 6 levels, from 24 to 30.
    EXPECT_TRUE(game.Shows("Enhance ×6"));
    game.Tap("singleEnhanceButton.button");
    // enhance_count is the number of levels gained and enhanced_level the level reached: 24 + 1 =
    // 25.
    EXPECT_EQ(server.LastBody("/api/memoria/enhance"),
              JsonValue::Parse(R"({"enhance_count":1,"enhanced_level":25,"memoria_id":3001,"use_items":[
                  {"id":7,"quantity":5,"type":111},{"id":36,"quantity":1,"type":111},{"id":0,"quantity":3600,"type":102}]})"));
    // The box lies over the detail dialog and has to go before the next button can be tapped.
    CloseParameterBox();
    EXPECT_TRUE(game.Shows("Lv 25/80"));
    // One crystal is spent, and the 5 left set the new limit.
    EXPECT_TRUE(game.Shows("Enhance ×5"));
    const auto [grown, grownCounted] = CentrePower();
    EXPECT_GT(grown, before);
    EXPECT_EQ(grown, grownCounted) << "the answer brought her centre as the server counts her";

    game.Tap("multiEnhanceButton.button");
    game.UntilView(ViewNames::CommonDialogMultiStrengthen);
    game.Tap("Cancel");
    // The one request is that of the single level above.
    EXPECT_EQ(server.Requests("/api/memoria/enhance").size(), 1u) << "dismissed, it sends nothing";

    game.Tap("multiEnhanceButton.button");
    game.UntilView(ViewNames::CommonDialogMultiStrengthen);
    EXPECT_TRUE(game.Shows("Enhance by 5 levels"));
    game.Tap("Enhance ×5");
    // One request carries all five levels with their summed cost: 25 + 5 = 30, and five crystals,
    // one for each level.
    EXPECT_EQ(server.LastBody("/api/memoria/enhance"),
              JsonValue::Parse(R"({"enhance_count":5,"enhanced_level":30,"memoria_id":3001,"use_items":[
                  {"id":7,"quantity":29,"type":111},{"id":36,"quantity":5,"type":111},{"id":0,"quantity":20250,"type":102}]})"));
    CloseParameterBox();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaDetailDialog) << "the answer closes the confirmation";
    EXPECT_TRUE(game.Shows("Lv 30/80"));
    EXPECT_EQ(CentrePower().first, CentrePower().second);

    // 1 + 5 crystals have used up the 6. The button still takes the tap but answers with a toast,
    // and the count of requests stays at 2.
    game.Tap("multiEnhanceButton.button");
    EXPECT_TRUE(game.Toasted("You don't have enough materials.")) << "no crystal is left";
    EXPECT_EQ(server.Requests("/api/memoria/enhance").size(), 2u);
}

// 3001 is the favourite of type A and 3003 of type C; 3005 is of type A too.
TEST_F(MemoriaDetailFlow, AFavouriteMovesAfterTheConfirmationAndCanBeTakenAwayAndGivenAgain)
{
    OpenCard(3005, MemoriaSlotType::type_a);
    // This button stands on a card that is not the favourite, and favoriteOnButton on one that is.
    // Which of the two can be tapped thus also tells the card's state.
    game.Tap("favoriteOffButton");
    game.UntilView(ViewNames::TownMemoriaChangeFavoriteDialog);
    EXPECT_TRUE(game.Shows("Aoi: Blue Hour")) << "the favourite now";
    game.Back();
    EXPECT_TRUE(server.Requests("/api/memoria/change_favorite").empty());

    game.Tap("favoriteOffButton");
    game.UntilView(ViewNames::TownMemoriaChangeFavoriteDialog);
    game.Tap("Change");
    // The body names only the new favourite. That 3001 gives up its place follows from there being
    // one favourite for each type.
    EXPECT_EQ(server.LastBody("/api/memoria/change_favorite"),
              JsonValue::Parse(R"({"is_favorite":true,"memoria_id":3005})"));
    EXPECT_TRUE(game.Toasted("The favourite of its type has changed."));
    EXPECT_EQ(FavoriteOf(MemoriaSlotType::type_a), 3005);
    // The favourite of another type must not be touched by the change.
    EXPECT_EQ(FavoriteOf(MemoriaSlotType::type_c), 3003);

    // A tap made on purpose while the toast of the change is still up: the count stays at 1, so it
    // sent nothing.
    game.Tap("favoriteOnButton");
    EXPECT_EQ(server.Requests("/api/memoria/change_favorite").size(), 1u) << "not while the toast shows";
    // Both kinds of toast have to be gone before the same tap is made again, and this time it
    // counts.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("favoriteOnButton");
    EXPECT_TRUE(game.Toasted("No longer the favourite of its type."));
    EXPECT_EQ(FavoriteOf(MemoriaSlotType::type_a), 0);
    // Type A has no favourite at this point, so the card is marked at once, without the dialog
    // that asked before.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("favoriteOffButton");
    EXPECT_TRUE(game.Toasted("Marked as the favourite of its type.")) << "no other card of its type to ask about";
    EXPECT_EQ(FavoriteOf(MemoriaSlotType::type_a), 3005);
}

// 3002 is not awakened yet; it takes one of its own pieces, of which the player holds 4, and 5,000 gold.
TEST_F(MemoriaDetailFlow, AnAwakeningPlaysItsShowWhileTheBackKeyWaitsAndThenTheCardHasGrown)
{
    OpenCard(3002, MemoriaSlotType::type_b, Memoria::DetailDialog::ContentType::Awakening);
    game.Tap("awakeningButton");
    // The dialog's entrance ends first, so that the show follows the tap at once.
    game.UntilView(ViewNames::TownMemoriaAwakeningDialog).UntilStill();
    // Only two frames are stepped, so that the show is still playing when the back key is pressed
    // below.
    game.Tap("Awaken").Step(2);
    // The request is already out while the show plays; it does not wait for the end.
    EXPECT_EQ(server.LastBody("/api/memoria/awaken"),
              JsonValue::Parse(R"({"awakening_count":1,"memoria_id":3002,"use_items":[
                  {"id":3002,"quantity":1,"type":113},{"id":0,"quantity":5000,"type":102}]})"));
    game.Back().Step(2);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaAwakeningDialog) << "the back key waits for the show";
    // Goes some frames further into the show, so that the picture catches it under way.
    game.Step(20);
    SavePicture("MemoriaDetailFlow-AwakeningShow");

    // The earlier back press must not have been kept for later: when the show ends, the detail
    // dialog is on top and has not been closed as well.
    game.Until([&] { return game.TopView() == ViewNames::TownMemoriaDetailDialog; }, "the show to end").Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaDetailDialog);
    EXPECT_EQ(EntityRepository::Get<MemoriaEntity>()->GetMemoria(3002)->awakening_count, 1);
    EXPECT_TRUE(game.Shows("Awakening"));
}

// 3004 has reached its second awakening, whose mission opens its awakening bonus; 3001 its level 20, whose mission pays
// 50 free coins, as its row says, and nothing that the row does not show; 3003's mission for level 10 was claimed
// before.
TEST_F(MemoriaDetailFlow, AMissionsRewardIsClaimedOnceAndAnAwakeningBonusOpened)
{
    OpenCard(3004, MemoriaSlotType::type_d, Memoria::DetailDialog::ContentType::Achievement);
    game.Tap("Claim");
    // A mission that opens a bonus goes to open_skill, while one that pays a reward goes to
    // receive. The two are counted apart.
    EXPECT_EQ(server.LastBody("/api/memoria_mission/open_skill"), JsonValue::Parse(R"({"memoria_mission_id":43})"));
    EXPECT_TRUE(game.Toasted("Its awakening bonus is now active."));
    EXPECT_TRUE(game.Shows("Claimed"));
    game.Back();

    OpenCard(3001, MemoriaSlotType::type_a, Memoria::DetailDialog::ContentType::Achievement);
    EXPECT_TRUE(game.Shows("Coins")) << "the row names what the claim gives";
    // Both amounts are read before the claim, so the checks rest on the difference and not on what
    // the sample player happens to own.
    const int64_t coins = ToPossession(ItemType::coin, 0);
    const int64_t frames = ToPossession(ItemType::consumable_item, 8);
    game.Tap("Claim");
    game.UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.LastBody("/api/memoria_mission/receive"), JsonValue::Parse(R"({"memoria_mission_id":11})"));
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins + 50);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 8), frames) << "a reward that the row never showed";
    EXPECT_TRUE(game.Shows("Coins"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaDetailDialog);
    EXPECT_TRUE(game.Shows("Claimed"));
    game.Back();

    OpenCard(3003, MemoriaSlotType::type_c, Memoria::DetailDialog::ContentType::Achievement);
    EXPECT_TRUE(game.Shows("Claimed"));
    // The one request is that of 3001. The claim for 3004 went to the other address, and 3003 was
    // claimed before the test began.
    EXPECT_EQ(server.Requests("/api/memoria_mission/receive").size(), 1u);
}

// The mission's Claim pressed again while its claim is out would claim it twice.
TEST_F(MemoriaDetailFlow, APressDuringAMissionsClaimAsksNothingMore)
{
    OpenCard(3001, MemoriaSlotType::type_a, Memoria::DetailDialog::ContentType::Achievement);
    // A count of 2 would mean that the second press got through while the first claim was still
    // waiting for its answer.
    EXPECT_EQ(ClaimsOfAPressDuringAClaim(game, server, "/api/memoria_mission/receive", "Claim", "Claim"), 1u);
}

// 3004's third awakening takes 3 of its pieces, of which the player holds 1; Golden Frames, of which the player holds
// 3, stand in for the other 2.
TEST_F(MemoriaDetailFlow, FramesStandInForThePiecesThatAnAwakeningLacks)
{
    OpenCard(3004, MemoriaSlotType::type_d, Memoria::DetailDialog::ContentType::Awakening);
    game.Tap("awakeningButton");
    game.UntilView(ViewNames::TownMemoriaAwakeningDialog);
    EXPECT_TRUE(game.Shows("Stands in"));
    game.Tap("Awaken")
        .Until([&] { return game.TopView() == ViewNames::TownMemoriaDetailDialog; }, "the show to end")
        .Settle();
    // awakening_count is the awakening reached, not the number of steps: the card stands at 2, so
    // 3 is sent. One own piece and two frames make up the three pieces needed.
    EXPECT_EQ(server.LastBody("/api/memoria/awaken"),
              JsonValue::Parse(R"({"awakening_count":3,"memoria_id":3004,"use_items":[
                  {"id":3004,"quantity":1,"type":113},{"id":0,"quantity":15000,"type":102},{"id":8,"quantity":2,"type":111}]})"));
    // 3 frames less the 2 that stood in.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 8), 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaDetailDialog);
}

// The deck's type D slot holds 3004; the player's other cards of that type are 3008 and 3016.
TEST_F(MemoriaDetailFlow, FromTheMemberTopASlotsCardIsChangedAndTheDetailsFollowTheNewOne)
{
    // Recording has to begin before the dialog closes. The reference is kept so that messages
    // which arrive later are seen through it.
    const auto& results = Record<OnLayerResumeWithPropertiesMessage>();
    game.Open(ViewNames::TownMember);
    game.Tap("Memoria");
    // The tap reaches the slot of type D, the last of the four, which holds 3004.
    game.Tap("memoriaSlots");
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    game.Tap("Change");
    game.UntilView(ViewNames::TownMemoriaChangeDialog);
    // The first of the other two cards is 3008, so Set can follow without a choice in the grid.
    EXPECT_TRUE(game.Shows("Akane: Encore!")) << "the first other card is chosen at once";
    game.Tap("Set");

    EXPECT_EQ(server.Requests("/api/deck/edit").size(), 1u);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaDetailDialog);
    EXPECT_TRUE(game.Shows("Akane: Encore!")) << "the details show the card now in the slot";
    game.Back();
    // Messages of other views may be recorded too, so only those sent on leaving the detail dialog
    // are kept.
    const auto closed = Where(results, [](const OnLayerResumeWithPropertiesMessage& message) {
        return message.FromViewName == ViewNames::TownMemoriaDetailDialog;
    });
    ASSERT_EQ(closed.size(), 1u);
    const auto answer = closed[0].Properties.As<TownMemoriaExitProperties>();
    // Properties of another type would give nothing here, so this is checked before the answer is
    // used.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsUpdated()) << "the change dialog's update counts";
    // The ids stand in the order of the slots, A to D. Only the last has changed, from 3004 to
    // 3008.
    EXPECT_EQ(answer->MemoriaIds(), (Ids{3001, 3002, 3003, 3008}));
}

TEST_F(MemoriaDetailFlow, TheChangeDialogOfATypeASlotScrollsThroughTheOtherFourteenCards)
{
    const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(1);
    const auto arguments = New<TownMemoriaChangeDialogProperties>();
    arguments->SetDeck(deck);
    arguments->SetSlotType(MemoriaSlotType::type_a);
    // The card now in the slot is left out of the grid: of the fifteen cards of type A fourteen
    // remain.
    arguments->SetMemoriaId(3001);
    arguments->SetMemoriaIds(ToIds(deck->BasePlayerDeck()->Memorias()));
    game.Open(ViewNames::TownMemoriaChangeDialog, arguments);
    const auto grid = game.Find<InfiniteGridScroll>("gridScroll");
    EXPECT_TRUE(grid->IsScroll()) << "fourteen cards besides the one in the slot";
    // The last card's level is looked for before and after the drag, so its showing up proves that
    // the grid has moved.
    EXPECT_FALSE(game.Shows("Lv 13/40"));

    game.Drag("gridScroll", {0, 600});
    EXPECT_TRUE(grid->IsInEndPosition());
    EXPECT_TRUE(game.Shows("Lv 13/40")) << "3028, the last of them";
    SavePicture("MemoriaDetailFlow-ChangeTypeAScrolled");
}

TEST_F(MemoriaDetailFlow, AChangeDialogWithoutADeckIsLoggedAndBackLeadsOut)
{
    // Has to be in place before the dialog opens, because the error is logged while it opens.
    const ExpectedErrors missing("no deck is given");
    game.Open(ViewNames::TownMemoriaChangeDialog, New<TownMemoriaChangeDialogProperties>());
    EXPECT_EQ(missing.Count(), 1u);
    // The dialog stays up after the error, so the back key has to be able to close it.
    game.Back();
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownMemoriaChangeDialog));
}

TEST_F(MemoriaDetailFlow, ACardThatIsNotThereIsLoggedAndTheDialogGoes)
{
    const ExpectedErrors missing("no memoria to show");
    // The player holds 3018 only as pieces. The list can open details for those, but asked for as
    // a card it is not there.
    OpenCard(3018, MemoriaSlotType::type_b);
    EXPECT_EQ(missing.Count(), 1u);
    // No back key is pressed: unlike the change dialog without a deck, this one leaves by itself.
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownMemoriaDetailDialog));
}

TEST_F(MemoriaDetailFlow, FromTheMemberTopASlotsCardIsTakenOutAndTheDeckSent)
{
    const auto& results = Record<OnLayerResumeWithPropertiesMessage>();
    game.Open(ViewNames::TownMember);
    game.Tap("Memoria");
    game.Tap("memoriaSlots");
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    EXPECT_TRUE(game.Shows("Yuzu: Lemon Soda")) << "the card of the type D slot, the last";
    // Opens the full-screen picture from inside the dialog, at a place where the member top's
    // slots lie below.
    game.Tap("dialogBase.thumbnailButton");
    game.UntilView(ViewNames::TownArchiveStillFullScreen);
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemoriaDetailDialog; }),
              1)
        << "the member top below does not take the tap for one on its own slot";
    game.Back();
    // Removing sends the deck and closes the dialog in one step, so no Back follows.
    game.Tap("Remove");

    EXPECT_EQ(server.Requests("/api/deck/edit").size(), 1u);
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownMemoriaDetailDialog));
    const auto closed = Where(results, [](const OnLayerResumeWithPropertiesMessage& message) {
        return message.FromViewName == ViewNames::TownMemoriaDetailDialog;
    });
    ASSERT_EQ(closed.size(), 1u);
    const auto answer = closed[0].Properties.As<TownMemoriaExitProperties>();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsUpdated());
    // The emptied slot keeps its place as a 0, so the position of an id still tells its slot.
    EXPECT_EQ(answer->MemoriaIds(), (Ids{3001, 3002, 3003, 0}));
    // The body is kept under a name because sent refers to a part of it.
    const JsonValue body = server.LastBody("/api/deck/edit");
    const JsonValue& sent = body["update_decks"].Items().at(0)["player_deck_memorias"];
    // Ends the test on any other size, so that the first item can be read below.
    ASSERT_EQ(sent.Items().size(), 1u) << "only the changed slot travels";
    EXPECT_EQ(sent.Items()[0]["memoria_id"], JsonValue(0));
}

// Once emptied, the same slot is tapped as an empty one: it opens the change dialog for its type, with no card. The
// card taken out no longer counts in her centre, as the box shows.
TEST_F(MemoriaDetailFlow, FromTheMemberTopAnEmptiedSlotOpensTheChangeDialogOfItsType)
{
    // Taken while 3004 is still in its slot, for the comparison after it has been removed.
    const int64_t before = CentrePower().first;
    game.Open(ViewNames::TownMember);
    game.Tap("Memoria");
    game.Tap("memoriaSlots");
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    game.Tap("Remove");
    game.UntilView(ViewNames::TownMember);
    // The box comes up over the member top, so the slot can be tapped again only once it is
    // closed.
    CloseParameterBox();
    EXPECT_LT(CentrePower().first, before);
    EXPECT_EQ(CentrePower().first, CentrePower().second);

    // The same tap as before now finds an empty slot and leads to the change dialog instead of the
    // details.
    game.Tap("memoriaSlots");
    game.UntilView(ViewNames::TownMemoriaChangeDialog);
    // Reads the properties that the member top handed over. They belong to whichever view is on
    // top, so the wait above has to come first.
    const auto change = ViewDirector::Current().TopView()->Properties.As<TownMemoriaChangeDialogProperties>();
    ASSERT_TRUE(change);
    EXPECT_TRUE(change->IsRequest());
    EXPECT_EQ(change->SlotType(), MemoriaSlotType::type_d);
    // 0 says that there is no card in the slot to replace.
    EXPECT_EQ(change->MemoriaId(), 0);
    // One tap opens one dialog; a second copy lower in the stack would not show in the checks on
    // the top view.
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemoriaChangeDialog; }),
              1);
}

} // namespace
} // namespace Orvel

#include "base/containers/collections.h"
#include "common/arguments/memoria_edit_properties.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/particles.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/memoria/list/sub_unit_memoria_list.h"
#include "town/memoria/memoria_list_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "town/party/editable_deck.h"

namespace Orvel {
namespace {

using Ids = std::vector<int>;
using DetailDialogType = SubUnitMemoriaDetailProperties::DetailDialogType;

/// The sample player owns eight member cards, 4001 to 4008, and holds 18 of the 30 pieces that make 4009. Deck 1 gives
/// 4002 to member 202 and 4003 to member 203.
class MemberCardFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    void OpenList()
    {
        const auto arguments = New<MemoriaListProperties>();
        arguments->SetSelectTab(MemoriaListTabType::SubUnit);
        game.Open(ViewNames::TownMemoriaList, arguments);
    }

    Ids Shown() const
    {
        const auto list = game.Find<SubUnitMemoria::SubUnitMemoriaList>("subUnitMemoriaList");
        return Select(list->DisplayModels(), [](const auto& model) { return model->SubUnitMemoria->Id; });
    }

    void OpenCard(int id, DetailDialogType type = DetailDialogType::Self)
    {
        const auto arguments = New<SubUnitMemoriaDetailProperties>();
        arguments->SetDialogType(type);
        arguments->SetSubUnitMemoriaId(id);
        arguments->SetDeckNumber(1);
        arguments->SetUnitId(202);
        game.Open(ViewNames::TownSubUnitMemoriaDetailDialog, arguments);
    }

    static Ref<SubUnitMemoriaSubUnitMemoria> Card(int id)
    {
        return EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(id);
    }

    static int CarriedBy(int unitId)
    {
        const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(1);
        for (const auto& unit : deck->SubUnits()) {
            if (unit->UnitId() == unitId)
                return unit->SubUnitMemoriaId();
        }
        return -1;
    }
};

// At first the rarest lead: the SSRs 4001 (awakened once) and 4005, then the SRs by level, then the Rs; 4009, held only
// as pieces, closes the list however it is sorted.
TEST_F(MemberCardFlow, TheTabSortsByRarityAndPiecesOnlyFollowAndATapOpensACard)
{
    OpenList();
    EXPECT_EQ(Shown(), (Ids{4001, 4005, 4006, 4002, 4007, 4003, 4004, 4008, 4009}));
    EXPECT_TRUE(game.Shows("Cards 8"));
    EXPECT_TRUE(game.Shows("Pieces 18/30"));
    EXPECT_TRUE(game.Shows("Produce exp +1%")) << "4002 and 4005 pass level 10, but 4005's level is 6";

    game.Tap("subUnitMemoriaList.sortButton.orderButton");
    EXPECT_EQ(Shown(), (Ids{4003, 4004, 4008, 4006, 4002, 4007, 4001, 4005, 4009}))
        << "the tie-breaks keep their directions";

    game.Tap("subUnitMemoriaList.scroll[8]");
    game.UntilView(ViewNames::TownSubUnitMemoriaDetailDialog);
    EXPECT_TRUE(game.Shows("Lv 60/60")) << "a card not owned is shown at its best";
    EXPECT_TRUE(game.Shows("Pieces 18"));
    EXPECT_TRUE(game.Shows("Mio's Fountain Pen Piece"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaList);
}

TEST_F(MemberCardFlow, TheFilterCountFollowsTheBoxesAndTheCatalogueListsCardsNeverSeen)
{
    OpenList();
    game.Tap("subUnitMemoriaList.filterButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaFilterDialog);
    game.Tap("SSR");
    EXPECT_TRUE(game.Shows("Showing 3 of 9"));
    game.Tap("Cancel");
    EXPECT_EQ(Shown().size(), 9u) << "cancelling keeps the stored filter";

    game.Tap("subUnitMemoriaList.filterButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaFilterDialog);
    game.Tap("Pieces only").Tap("Apply");
    EXPECT_EQ(Shown(), (Ids{4009}));
    EXPECT_TRUE(game.Shows("Cards 0"));

    game.Tap("subUnitMemoriaFragmentButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaFragmentDialog);
    EXPECT_TRUE(game.Shows("Kaede's Teapot Piece")) << "4010 has no record: none of its pieces are held";
    game.Tap("scroll[6]"); // after the three SSRs and the SRs 4002, 4006 and 4007
    game.UntilView(ViewNames::TownSubUnitMemoriaDetailDialog);
    EXPECT_TRUE(game.Shows("Pieces 0"));
}

// 4002 is at level 12 of 20; each level takes diary pages and 120 gold more than the one before.
TEST_F(MemberCardFlow, TheSliderChoosesTheLevelsAndTheRequestCarriesTheirCost)
{
    OpenCard(4002);
    game.Tap("Strengthen");
    EXPECT_TRUE(game.Shows("+1"));
    game.Tap("slider.plusButton").Tap("slider.plusButton");
    EXPECT_TRUE(game.Shows("+3"));
    game.Tap("strengthenButton");
    EXPECT_EQ(server.LastBody("/api/sub_unit_memoria/enhance"),
              JsonValue::Parse(R"({"enhance_count":3,"enhanced_level":15,"sub_unit_memoria_id":4002,"use_items":[
                  {"id":9,"quantity":9,"type":111},{"id":0,"quantity":4680,"type":102}]})"));
    EXPECT_EQ(Card(4002)->level, 15);
    EXPECT_TRUE(game.Shows("Lv 15/20"));
    EXPECT_TRUE(game.Shows("+1")) << "the slider starts again at one level";
}

// 4002's photo is its own still, Hinata's running shoes, not her centre memoria's.
TEST_F(MemberCardFlow, TheMagnifierOpensTheCardsPhotoFullScreen)
{
    OpenCard(4002);
    game.Tap("expandingButton");
    game.UntilView(ViewNames::TownArchiveStillFullScreen);
    game.Tap("blockButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveStillFullScreen);
    EXPECT_TRUE(game.Shows("Running Shoes"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaDetailDialog);
}

// 4004 at level 8 gains its first drop bonus at level 10; 4006 is at the cap of its first awakening.
TEST_F(MemberCardFlow, ALevelThatRaisesTheBonusIsMarkedAndACappedCardCautions)
{
    OpenCard(4004);
    game.Tap("Strengthen");
    game.Tap("slider.plusButton");
    EXPECT_TRUE(game.Shows("Bonus +1%"));
    // The stars live less than a second from the answer, so the frames are watched one by one.
    const auto stars = game.Find<ParticleEmitter>("bonusParticleEffect");
    EXPECT_EQ(stars->ParticleCount(), 0);
    // Pressed and let go by hand: a tap steps on until the screen settles, past the stars' life.
    game.Press(game.PointOn("strengthenButton")).Release();
    int most = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.Step();
        most = std::max(most, stars->ParticleCount());
    }
    EXPECT_EQ(most, 14) << "the raised bonus bursts into stars when the answer comes";
    game.Settle();
    EXPECT_EQ(Card(4004)->level, 10);
    EXPECT_FLOAT_EQ(EntityRepository::Get<SubUnitMemoriaEntity>()->GetBonusValue(
                        SubUnitMemoriaLevelUpBonusEffectType::produce_drop_up_ratio),
                    2)
        << "4001's bonus and now 4004's";

    game.Back();
    OpenCard(4006);
    game.Tap("Strengthen");
    EXPECT_TRUE(game.Shows("+0"));
    game.Tap("strengthenButton");
    EXPECT_TRUE(game.Toasted("Awaken the card to raise its level cap."));
    EXPECT_TRUE(server.Requests("/api/sub_unit_memoria/enhance").size() == 1u) << "the caution sends nothing";
}

// 4005 holds 5 of the 10 pieces its first awakening takes: 3 rainbow charms of its rarity and 2 of any make up the
// rest.
TEST_F(MemberCardFlow, RainbowCharmsMakeUpMissingPiecesAndTheBackKeyWaitsForTheShow)
{
    OpenCard(4005);
    game.Tap("Awakening").Tap("awakeningButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaAwakeningDialog);
    EXPECT_TRUE(game.Shows("Rainbow pieces make up for the missing pieces."));
    game.Tap("Awaken").Step(2);
    EXPECT_EQ(server.LastBody("/api/sub_unit_memoria/awaken"),
              JsonValue::Parse(R"({"awakening_count":1,"sub_unit_memoria_id":4005,"use_items":[
                  {"id":4005,"quantity":5,"type":330},{"id":37,"quantity":3,"type":111},
                  {"id":38,"quantity":2,"type":111},{"id":0,"quantity":5000,"type":102}]})"));
    game.Back().Step(2);
    EXPECT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaAwakeningDialog) << "the back key waits for the show";
    game.Until([&] { return game.TopView() == ViewNames::TownSubUnitMemoriaDetailDialog; }, "the show to end").Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaDetailDialog);
    EXPECT_EQ(Card(4005)->awakening_count, 1);
    EXPECT_TRUE(game.Shows("Lv 6/40")) << "the awakening tab shows the cap that the next awakening brings";
}

TEST_F(MemberCardFlow, AnAwakeningOfACardNotHeldIsLoggedAndTheDialogGoes)
{
    const ExpectedErrors missing("no member memoria can awaken");
    const auto arguments = New<SubUnitMemoriaAwakeningDialogProperties>();
    arguments->SetSubUnitMemoriaId(4009);
    game.Open(ViewNames::TownSubUnitMemoriaAwakeningDialog, arguments);
    EXPECT_EQ(missing.Count(), 1u);
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownSubUnitMemoriaAwakeningDialog));
}

TEST_F(MemberCardFlow, ADetailDialogWithoutACardIsLoggedAndBackLeadsOut)
{
    const ExpectedErrors missing("no member memoria to show");
    OpenCard(4009);
    EXPECT_EQ(missing.Count(), 1u);
    game.Back();
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownSubUnitMemoriaDetailDialog));
}

TEST_F(MemberCardFlow, AChangeDialogWithoutADeckIsLoggedAndBackLeadsOut)
{
    const ExpectedErrors missing("no deck is given");
    game.Open(ViewNames::TownSubUnitMemoriaChangeDialog, New<SubUnitMemoriaChangeProperties>());
    EXPECT_EQ(missing.Count(), 1u);
    game.Back();
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownSubUnitMemoriaChangeDialog));
}

// 4001's bonus raises the produce drop rate, the second of the three categories, 4002's the produce experience, the
// first. The focused category's top edge, its title, is not cut by the top of the view.
TEST_F(MemberCardFlow, TheLevelBonusDialogOpensOnTheCardsTypeWithItsTitleAtTheTop)
{
    for (const auto& [card, category] :
         {std::pair{4001, "levelUpBonusProduceDropUp"}, std::pair{4002, "levelUpBonusProduceExpUp"}}) {
        OpenCard(card);
        game.Tap("bonusInformationButton");
        game.UntilView(ViewNames::TownSubUnitMemoriaLevelBonusInformationDialog);
        game.UntilStill();
        const auto scroll = game.Find<ScrollRect>("scroll");
        const float viewTop = scroll->Viewport()->WorldCorners()[1].y;
        const float categoryTop = game.Find<RectTransform>(category)->WorldCorners()[1].y;
        EXPECT_LE(categoryTop, viewTop + 0.5f) << card << ": the category's title is cut by the top";
        if (card == 4001) // as far as the list goes
            EXPECT_GT(scroll->Content()->AnchoredPosition().y, 0) << "scrolled past the first";
        else
            EXPECT_GT(categoryTop, viewTop - 40) << card << ": the category stands far below the top";
        game.Back();
        game.Back();
    }
}

// 202 carries 4002 and 203 carries 4003 in deck 1; 4001 and 4006 are not carried.
TEST_F(MemberCardFlow, ACardThatAnotherMemberCarriesMovesAfterTheConfirmation)
{
    OpenCard(4002, DetailDialogType::Equipped);
    game.Tap("Change");
    game.UntilView(ViewNames::TownSubUnitMemoriaChangeDialog);
    EXPECT_FALSE(game.Shows("Remove")) << "the detail dialog offers removing itself";
    game.Tap("scroll[2]").Tap("Change"); // after 4001 and 4006, at higher levels
    game.UntilView(ViewNames::TownSubUnitMemoriaChangeConfirmDialog);
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaChangeDialog) << "cancelling keeps the change dialog";
    EXPECT_TRUE(server.Requests("/api/deck/edit").empty());

    game.Tap("Change");
    game.UntilView(ViewNames::TownSubUnitMemoriaChangeConfirmDialog);
    game.Tap("Move");
    EXPECT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaDetailDialog) << "both dialogs went";
    EXPECT_EQ(CarriedBy(202), 4003);
    EXPECT_EQ(CarriedBy(203), 0) << "the card moved, nothing was exchanged";
    EXPECT_TRUE(game.Shows("Lv 10/20")) << "the details follow the new card";
}

TEST_F(MemberCardFlow, RemovingTheCardSendsTheDeckAndClosesTheDetails)
{
    OpenCard(4002, DetailDialogType::Equipped);
    game.Tap("Remove");
    EXPECT_EQ(server.Requests("/api/deck/edit").size(), 1u);
    EXPECT_EQ(CarriedBy(202), 0);
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownSubUnitMemoriaDetailDialog));
}

class MemberCardFormationFlow : public MemberCardFlow {
public:
    void OpenFormation()
    {
        editable = New<EditableDeck>(EntityRepository::Get<DeckEntity>()->GetDeck(1));
        const auto arguments = New<SubUnitMemoriaEditProperties>();
        arguments->SetEditDeckType(EditDeckType::Deck);
        arguments->SetEditableDeck(editable);
        game.Open(ViewNames::TownSubUnitMemoriaEdit, arguments);
    }

    int Edited(int unitId) const { return editable->GetDeckUnit(unitId)->sub_unit_memoria_id; }

    Ref<EditableDeck> editable;
};

// Of the free cards, 4001 has the most strength, 4005 the most agility and 4006 the most intelligence; 204, 205 and 206
// are of those types, and none of the free cards works for them alone.
TEST_F(MemberCardFormationFlow, AutoEditGivesEachEmptyMemberTheStrongestFreeCardOfHerTypeAndSaveSendsTheDeck)
{
    OpenFormation();
    game.Tap("Auto");
    EXPECT_EQ((Ids{Edited(202), Edited(203), Edited(204), Edited(205), Edited(206)}),
              (Ids{4002, 4003, 4001, 4005, 4006}));
    game.Tap("Auto");
    EXPECT_TRUE(game.Toasted("Every member already carries a card."));

    game.Tap("Save");
    EXPECT_EQ(server.Requests("/api/deck/edit").size(), 1u);
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownSubUnitMemoriaEdit));
    EXPECT_EQ(CarriedBy(204), 4001);
}

TEST_F(MemberCardFormationFlow, RemoveAllThenCloseAsksBeforeTheChangesAreDropped)
{
    OpenFormation();
    game.Tap("Remove All");
    EXPECT_EQ(Edited(202), 0);
    game.Tap("Remove All");
    EXPECT_TRUE(game.Toasted("No member carries a card."));

    game.Tap("Close");
    game.UntilView(ViewNames::CommonDialog);
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaEdit) << "cancelling keeps the edit";
    game.Tap("Close");
    game.UntilView(ViewNames::CommonDialog);
    game.Tap("OK");
    EXPECT_FALSE(Contains(game.Stack(), ViewNames::TownSubUnitMemoriaEdit));
    EXPECT_EQ(Edited(202), 4002) << "the editable deck is back as it was";
    EXPECT_TRUE(server.Requests("/api/deck/edit").empty());
}

// A member's row opens the change dialog, which only hands its choice back.
TEST_F(MemberCardFormationFlow, ARowsChangeIsAppliedToTheEditedDeckOnly)
{
    OpenFormation();
    game.Tap("scroll[2]");
    game.UntilView(ViewNames::TownSubUnitMemoriaChangeDialog);
    game.Tap("Change"); // the first listed: 4001, at the highest level
    EXPECT_EQ(game.TopView(), ViewNames::TownSubUnitMemoriaEdit);
    EXPECT_EQ(Edited(204), 4001);
    EXPECT_EQ(CarriedBy(204), 0) << "nothing is sent before the player saves";
    EXPECT_TRUE(server.Requests("/api/deck/edit").empty());
}

} // namespace
} // namespace Orvel

#include "base/containers/collections.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "messages/transition_messages.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

namespace Orvel {
namespace {

using Ids = std::vector<int>;

/// The automatic pick of the centre memorias, from the member top's memoria tab. The deck holds 3001 to 3004; its main
/// unit is of the strength type, so the pick ranks by strength at first.
class MemoriaRecommendationFlow : public GameFlow {
public:
    void SetUp() override
    {
        game.StartInTown();
        game.Open(ViewNames::TownMember);
        game.Tap("Memoria");
    }

    void OpenRecommendation()
    {
        game.Tap("recommendationButton");
        game.UntilView(ViewNames::TownMemoriaRecommendationDialog);
    }

    static Ids DeckIds() { return ToIds(EntityRepository::Get<DeckEntity>()->ProduceDeck()->PlayerDeck()->Memorias()); }

    /// The slots that the last deck edit carried, as slot type and card.
    std::vector<std::pair<int, int>> SentSlots() const
    {
        const JsonValue body = server.LastBody(DeckEditPath);
        std::vector<std::pair<int, int>> slots;
        for (const JsonValue& slot : body["update_decks"].Items().at(0)["player_deck_memorias"].Items())
            slots.emplace_back(slot["slot_type"].Int(), slot["memoria_id"].Int());
        return slots;
    }

    /// What the dialog handed back when it closed; none when it was left without sending.
    Ref<TownMemoriaExitProperties> Result(const std::vector<OnLayerResumeWithPropertiesMessage>& results) const
    {
        const auto closed = Where(results, [](const OnLayerResumeWithPropertiesMessage& message) {
            return message.FromViewName == ViewNames::TownMemoriaRecommendationDialog;
        });
        EXPECT_EQ(closed.size(), 1u);
        return closed.empty() ? nullptr : closed[0].Properties.As<TownMemoriaExitProperties>();
    }
};

// In the event, 3003 gives a bonus and takes type C; type B has no bonus card, so its strongest, 3010, takes it.
TEST_F(MemoriaRecommendationFlow, TheOpeningPickIsSentOnlyAfterTheConfirmationAndOnlyItsChangedSlotTravels)
{
    const auto& results = Record<OnLayerResumeWithPropertiesMessage>();
    OpenRecommendation();
    SavePicture("MemoriaRecommendationFlow-Opened");

    game.Tap("Set");
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Set the recommended memoria in this deck?"));
    SavePicture("MemoriaRecommendationFlow-Confirmation");
    EXPECT_TRUE(server.Requests(DeckEditPath).empty());
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaRecommendationDialog);
    EXPECT_TRUE(server.Requests(DeckEditPath).empty()) << "the box was left by its back button";

    game.Tap("Set");
    game.UntilView(ViewNames::CommonDialog);
    game.Tap("primaryButton");
    ASSERT_EQ(server.Requests(DeckEditPath).size(), 1u);
    EXPECT_EQ(SentSlots(), (std::vector<std::pair<int, int>>{{2, 3010}}));
    EXPECT_EQ(game.TopView(), ViewNames::TownMember) << "the answer closes the dialog";
    EXPECT_EQ(DeckIds(), (Ids{3001, 3010, 3003, 3004}));
    EXPECT_TRUE(game.Shows("Lv 1/40")) << "the member top shows 3010 in its slot";
    SavePicture("MemoriaRecommendationFlow-Sent");
    const auto result = Result(results);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsUpdated());
    EXPECT_EQ(result->MemoriaIds(), (Ids{3001, 3010, 3003, 3004}));
}

// Without a bonus, 3007, the strongest of type C, takes 3003's place too.
TEST_F(MemoriaRecommendationFlow, AChosenBonusReranksEverySlotAndIsSentWithoutAsking)
{
    OpenRecommendation();
    game.Tap("memoriaBonusTypeSetting.unspecified");
    game.Tap("Set");
    EXPECT_NE(game.TopView(), ViewNames::CommonDialog);
    ASSERT_EQ(server.Requests(DeckEditPath).size(), 1u);
    EXPECT_EQ(SentSlots(), (std::vector<std::pair<int, int>>{{2, 3010}, {3, 3007}}));
    EXPECT_EQ(DeckIds(), (Ids{3001, 3010, 3007, 3004}));
}

// By score, the deck's own cards are the best of each type already.
TEST_F(MemoriaRecommendationFlow, APickThatTheDeckHoldsAlreadySendsNothingAndSaysSo)
{
    const auto& results = Record<OnLayerResumeWithPropertiesMessage>();
    OpenRecommendation();
    game.Tap("memoriaAutoEditSetting.score");
    game.Tap("Set");
    EXPECT_TRUE(game.Toasted("Nothing has changed."));
    EXPECT_TRUE(server.Requests(DeckEditPath).empty());
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaRecommendationDialog);

    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    EXPECT_FALSE(Result(results)) << "closing with nothing sent hands back no result";
}

// A slot's details, opened from the dialog, and not from the member top below it.
TEST_F(MemoriaRecommendationFlow, ASlotOpensItsDetailsWhoseRemovalReturnsToTheDialogWithoutAConfirmation)
{
    OpenRecommendation();
    game.Tap("memoriaSlotSet.typeB");
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemoriaDetailDialog; }),
              1);
    EXPECT_TRUE(game.Shows("Kaede: Autumn Tea"));
    game.Tap("Remove");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaRecommendationDialog);
    EXPECT_TRUE(server.Requests(DeckEditPath).empty()) << "the dialog sends, not the details";

    game.Tap("Set");
    EXPECT_NE(game.TopView(), ViewNames::CommonDialog) << "the player's own change needs no confirmation";
    ASSERT_EQ(server.Requests(DeckEditPath).size(), 1u);
    EXPECT_EQ(SentSlots(), (std::vector<std::pair<int, int>>{{2, 0}}));
}

// The change dialog of the emptied slot chooses the first other card of type B at once, 3002, which the deck holds.
TEST_F(MemoriaRecommendationFlow, AnEmptiedSlotIsFilledAgainThroughTheChangeDialog)
{
    OpenRecommendation();
    game.Tap("memoriaSlotSet.typeB");
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    game.Tap("Remove");
    game.Tap("memoriaSlotSet.typeB");
    game.UntilView(ViewNames::TownMemoriaChangeDialog);
    game.Tap("Set");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaRecommendationDialog);

    game.Tap("Set");
    EXPECT_TRUE(game.Toasted("Nothing has changed.")) << "the deck's own cards again";
    EXPECT_TRUE(server.Requests(DeckEditPath).empty());
}

TEST_F(MemoriaRecommendationFlow, WithoutADeckNothingCanBeSentAndBackLeadsOut)
{
    const ExpectedErrors unranked("RecommendationType (-1) is not allowed");
    game.Open(ViewNames::TownMemoriaRecommendationDialog, New<TownMemoriaRecommendationDialogProperties>());
    game.Tap("Set");
    EXPECT_TRUE(game.Toasted("Nothing has changed."));
    EXPECT_TRUE(server.Requests(DeckEditPath).empty());
    EXPECT_EQ(unranked.Count(), 1u) << "a model without a deck has no default ranking, and says so once";
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
}

// The guild battle's deck holds 3001 and 3006. Its editor ranks by favourites with no bonus: 3001 and 3003 are the
// favourites of types A and C, and 3002 and 3004 have the best scores of B and D.
TEST_F(MemoriaRecommendationFlow, TheAllUnitDeckEditorPicksFavouritesAndSendsItsOwnDeck)
{
    const auto arguments = New<AllUnitDeckEditProperties>();
    arguments->SetAllUnitDeckType(AllUnitDeckType::gvg);
    arguments->SetIsEditableDeck(true);
    game.Open(ViewNames::CommonAllUnitDeckEdit, arguments);
    game.Tap("centerMemoriaEditButton");
    game.UntilView(ViewNames::TownMemoriaRecommendationDialog);
    game.Tap("Set");
    game.UntilView(ViewNames::CommonDialog);
    game.Tap("primaryButton");

    EXPECT_TRUE(server.Requests(DeckEditPath).empty());
    const JsonValue body = server.LastBody("/api/deck/all_unit_deck/edit");
    std::vector<std::pair<int, int>> sent;
    for (const JsonValue& slot : body["update_deck"]["player_deck_memorias"].Items())
        sent.emplace_back(slot["slot_type"].Int(), slot["memoria_id"].Int());
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{2, 3002}, {3, 3003}, {4, 3004}}));
    EXPECT_EQ(game.TopView(), ViewNames::CommonAllUnitDeckEdit);
}

} // namespace
} // namespace Orvel

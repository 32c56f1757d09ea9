/*
 * Checks which four cards the recommendation picks, one for each slot type from a to d, and how
 * the dialog's model reports its own state. Arguments builds the dialog's properties from the
 * sample player's first deck, and Pick runs a fresh model on them, so cases do not affect each
 * other. The model reads cards and favourites from the repository, which one test replaces before
 * picking. Results are ids in slot order, with 0 for an empty slot.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/memoria.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/memoria/memoria_recommendation_model.h"

namespace Orvel::Memoria::RecommendationDialog {
namespace {

using Ids = std::vector<int>;

class MemoriaRecommendationModelTest : public ApiTest {
public:
    MemoriaRecommendationModelTest() { SignInSamplePlayer(); }

    static Ref<TownMemoriaRecommendationDialogProperties> Arguments(BonusType bonusType,
                                                                    RecommendationType recommendationType)
    {
        const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(1);
        const auto arguments = New<TownMemoriaRecommendationDialogProperties>();
        arguments->SetDeck(deck);
        // Starts from the cards already in the deck, so a model that has applied nothing yet has
        // no change to offer.
        arguments->SetMemoriaIds(ToIds(deck->BasePlayerDeck()->Memorias()));
        arguments->SetBonusType(bonusType);
        arguments->SetRecommendationType(recommendationType);
        return arguments;
    }

    static Ids Pick(BonusType bonusType, RecommendationType recommendationType)
    {
        MemoriaRecommendationModel model(Arguments(bonusType, recommendationType));
        return model.ApplyRecommendMemoria();
    }
};

// The sample player's cards by slot type, with what decides here (strength, agility, intelligence, score):
//   A: 3001 ssr favourite, event bonus (109, 30, 30, 1488)   3005 ssr event bonus (20, 73, 20, 1004)
//      3009 (7, 7, 31, 437)   3013 (41, 10, 10, 568)   3017 (6, 28, 6, 394)   and 3019 to 3028, r at levels 4 to 13,
//      of which 3027 is the most intelligent of the type
//   B: 3002 (22, 91, 22, 1237)   3006 (14, 14, 62, 843)   3010 (30, 5, 5, 400)   3014 (9, 44, 9, 597)
//   C: 3003 sr favourite, event and guild-raid bonus (21, 21, 99, 1340)   3007 ssr (63, 12, 12, 834)   3015
//   D: 3004 (62, 19, 19, 861)   3008 (9, 31, 9, 452)   3016 (26, 7, 7, 376)
// 3001's event skill counts in the events' group 3; 3005's only from its second awakening, which it lacks. Both have
// an everyday attack skill of 15%, which counts when the context names no event.
TEST_F(MemoriaRecommendationModelTest, EachSlotTakesTheBestCardOfItsTypeForTheContext)
{
    struct Case {
        const char* what;
        BonusType bonusType;
        RecommendationType recommendationType;
        Ids picked;
    };
    for (const Case& each : std::vector<Case>{
             {"by strength alone", BonusType::Unspecified, RecommendationType::Strength, {3001, 3010, 3007, 3004}},
             {"a bonus card takes its slot from a stronger one",
              BonusType::GameEvent,
              RecommendationType::Strength,
              {3001, 3010, 3003, 3004}},
             {"equal bonuses leave it to the parameter",
              BonusType::GameEvent,
              RecommendationType::Agility,
              {3005, 3002, 3003, 3008}},
             {"no guild-raid card of type A: all compete",
              BonusType::GuildRaid,
              RecommendationType::Intelligence,
              {3027, 3006, 3003, 3004}},
             {"favourites, then the score",
              BonusType::Unspecified,
              RecommendationType::Favorite,
              {3001, 3002, 3003, 3004}},
         }) {
        // In slot C the event bonus puts 3003 with strength 21 ahead of 3007 with 63. In slot A
        // both ssr cards have that bonus, so agility decides, 73 for 3005 against 30 for 3001.
        // Where no card of a type has the bonus, as in slot B, the parameter alone decides.
        // Favourites win A and C, while B and D fall back to the score, 1237 for 3002 and 861 for
        // 3004.
        EXPECT_EQ(Pick(each.bonusType, each.recommendationType), each.picked) << each.what;
    }
}

TEST_F(MemoriaRecommendationModelTest, AnEventsOwnGroupsOutrankTheParameterAndTheStartDate)
{
    const auto arguments = Arguments(BonusType::GameEvent, RecommendationType::Agility);
    arguments->SetRaidType(RaidType::event_raid);
    // Naming the event changes slot A from the agility case above: 3001 now wins with agility 30
    // against 73, because its skill counts for this event. The other three slots stay as they
    // were.
    arguments->SetRaidId(2);
    MemoriaRecommendationModel model(arguments);
    EXPECT_EQ(model.ApplyRecommendMemoria(), (Ids{3001, 3002, 3003, 3008})) << "3005's skill does not count there yet";
    // Applying also writes the picks into the properties passed in, so whoever holds them sees the
    // new ids.
    EXPECT_EQ(arguments->MemoriaIds(), (Ids{3001, 3002, 3003, 3008})) << "the arguments hold the same ids";
}

TEST_F(MemoriaRecommendationModelTest, TheDefaultRankingFollowsTheMainUnitAndAModelWithoutADeckCannotWork)
{
    MemoriaRecommendationModel model(Arguments(BonusType::GameEvent, RecommendationType::None));
    EXPECT_EQ(model.SelectRecommendationType, RecommendationType::Strength);
    EXPECT_FALSE(model.IsInvalid());
    model.Setup();
    EXPECT_FALSE(model.Applicable()) << "the deck's own cards";
    model.ApplyRecommendMemoria();
    // Setup runs again after the picks are applied, and Applicable is read only then.
    model.Setup();
    EXPECT_TRUE(model.Applicable());
    // 3010 is the strongest card of type b at 30, which confirms that the strength ranking was
    // used.
    EXPECT_EQ(model.GetModel(MemoriaSlotType::type_b)->MemoriaId(), 3010);

    const auto noDeck = Arguments(BonusType::GameEvent, RecommendationType::None);
    // The deck is removed after the ids were filled from it, so the model is invalid for want of a
    // deck and not for want of cards.
    noDeck->SetDeck(nullptr);
    MemoriaRecommendationModel invalid(noDeck);
    EXPECT_TRUE(invalid.IsInvalid());
    // Setup must also get through without a deck and leave nothing to apply.
    invalid.Setup();
    EXPECT_FALSE(invalid.Applicable());
}

TEST_F(MemoriaRecommendationModelTest, ASlotWithoutACardOfItsTypeIsLeftEmpty)
{
    const auto entity = EntityRepository::Get<MemoriaEntity>();
    const auto typeD = [](const Ref<MemoriaMemoria>& memoria) {
        return memoria->Memoria()->MemoriaSlotType == MemoriaSlotType::type_d;
    };
    // Keeps the favourites and every card but those of type d. This has to come before Pick, which
    // builds its model from what the repository holds at that moment.
    EntityRepository::Set(
        New<MemoriaEntity>(Where(entity->Memorias(), std::not_fn(typeD)), entity->FavoriteMemoriaIds()));
    EXPECT_EQ(Pick(BonusType::Unspecified, RecommendationType::Score), (Ids{3001, 3002, 3003, 0}));
}

} // namespace
} // namespace Orvel::Memoria::RecommendationDialog

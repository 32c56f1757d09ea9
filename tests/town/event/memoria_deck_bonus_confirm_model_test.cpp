/*
 * Checks which kind of deck the bonus confirmation model offers for an encore event and for an
 * event raid, with the sample player signed in.
 */
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "tests/support/api_test.h"
#include "town/event/quests/memoria_deck_bonus_confirm_model.h"

namespace Orvel {
namespace {

class EventDeckBonus : public ApiTest {
public:
    void SetUp() override { SignInSamplePlayer(); }
};

TEST_F(EventDeckBonus, AnEncoreOffersItsOwnAllMemberDeckWhichIsNeverAnArenaDeck)
{
    const MemoriaDeckBonusConfirmModel encore(RaidType::encore_event, 6);
    const auto deck = encore.EventDeck().As<AllUnitDeck>();
    ASSERT_TRUE(deck);
    const auto cached = EntityRepository::Get<DeckEntity>()->GetAllUnitDeck(AllUnitDeckType::encore_event);
    // Both sides are dereferenced, so the decks are compared by value and need not be the same
    // object.
    EXPECT_EQ(*deck->PlayerDeck(), *cached);
    EXPECT_FALSE(encore.IsPvpDeck());

    const MemoriaDeckBonusConfirmModel raid(RaidType::event_raid, 2);
    // EventDeck gives a Deck here but an AllUnitDeck for an encore, so callers have to ask which
    // type they got.
    EXPECT_TRUE(raid.EventDeck().As<Deck>()) << "the raid deck";
}

} // namespace
} // namespace Orvel

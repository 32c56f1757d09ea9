/*
 * Pictures the centre's skill editor and the enhance view, and checks that opening and leaving
 * them sends the server no change.
 */
#include "common/arguments/member_skill_properties.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

// The produce deck holds skills 100 and 101; 102 and 103 are still locked.
TEST_F(EveryView, TownMemberCenterSkill)
{
    game.StartInTown();
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    const auto editor = New<TownMemberCenterSkillProperties>();
    editor->SetIsUpdate(true);
    editor->SetDeck(deck);
    // These are the skills the deck already holds, so the editor starts out equal to the deck.
    // With other ids there could be a change to save, and the check that no edit was requested
    // would no longer fit.
    editor->SetSkillIds(ToIds(deck->PlayerDeck()->Skills()));
    Check(ViewNames::TownMemberCenterSkill, editor);
    EXPECT_TRUE(server.Requests("/api/deck/edit").empty()) << "nothing changed";
}

TEST_F(EveryView, TownMemberCenterSkillEnhance)
{
    const auto enhance = New<TownMemberCenterSkillEnhanceProperties>();
    enhance->SetBattleSkillId(100);
    Check(ViewNames::TownMemberCenterSkillEnhance, enhance);
    // Looking at the view must not raise the skill's level.
    EXPECT_TRUE(server.Requests("/api/skill/level/up").empty());
}

} // namespace
} // namespace Orvel

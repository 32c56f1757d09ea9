/*
 * Works the center skill editor, reached after a type change or opened directly, and checks the
 * slots on view against the deck edit that Done sends. Taps and drags change the arrangement in
 * the editor; the deck of the entity takes it over once the server has accepted the edit.
 * ProduceDeckSkills reads that deck, so it tells an accepted edit from a refused one. Skills are
 * raised in a view of their own, through records shared with the entity.
 */
#include "base/json/json.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "engine/reactive/broker.h"
#include "engine/scene/transform.h"
#include "messages/unit_messages.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/game_flow.h"
#include "town/member/center_skill/center_skill_cells.h"

namespace Orvel {
namespace {

// The produce deck holds Rising Star (skill 100) in slot 1 and skill 101 in slot 2; 102 and 103 are locked.
class CenterSkillFlow : public GameFlow {
public:
    // Gives one id for each slot in order, with 0 for an empty one.
    static std::vector<int64_t> ProduceDeckSkills()
    {
        return ToIds(EntityRepository::Get<DeckEntity>()->ProduceDeck()->PlayerDeck()->Skills());
    }
};

TEST_F(CenterSkillFlow, AfterATypeChangeHerSkillsAreRearrangedAndTheDeckIsSent)
{
    // With nothing left to restore, Raise skills leads to the editor itself instead of the dialog
    // that raises them all at once. The offers are emptied before the start, which reads them.
    server.EditDocument("shared/units/center_skill_restores", [](JsonValue& offers) {
        for (JsonValue& offer : offers.Items())
            offer["restore_skill_info"] = JsonValue::Array{};
    });
    game.StartInTown();
    const auto select = New<CenterMemberSelectProperties>();
    select->SetIsTutorial(false);
    select->SetCurrentCharacterId(1);
    select->SetFirstSelectCharacterId(1);
    game.Open(ViewNames::CommonCenterMemberSelect, select).Tap("Choose her");
    game.Tap("rightButton");
    game.Tap("Decide").Tap("Change").Tap("Raise skills");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterSkill);

    // Tapping a filled slot frees it and the rest close up: 104, 105 becomes 105 alone, in slot 1.
    // Assigning the freed skill then gives 105, 104, which is the order sent below.
    game.Tap("slot1");
    EXPECT_FALSE(game.Find<CommonDragButton>("slot1")->IsDrag()) << "one filled slot has nothing to change places with";
    game.Tap("gridScroll[0].assignButton");
    EXPECT_TRUE(game.Find<CommonDragButton>("slot2")->IsDrag());
    EXPECT_FALSE(game.Find<CommonDragButton>("slot3")->IsDrag());
    EXPECT_TRUE(game.Shows("Slot 2")) << "the freed skill went into the first empty slot";
    game.Tap("Done");

    // As Agility, her places hold that type's skills of the same order: 104 and 105.
    EXPECT_EQ(server.LastBody("/api/deck/edit")["update_decks"].At(0)["player_deck_skills"], JsonValue::Parse(R"([
        {"battle_skill_id": 105, "deck_number": 1, "position": 1},
        {"battle_skill_id": 104, "deck_number": 1, "position": 2}])"));
    EXPECT_EQ(ProduceDeckSkills(), (std::vector<int64_t>{105, 104, 0, 0}));
    EXPECT_EQ(game.TopView(), ViewNames::TownHome) << "the change ends where it began";
}

TEST_F(CenterSkillFlow, ASkillIsRaisedWithItsItemsAndTheSlotsAreReorderedByDragging)
{
    game.StartInTown();
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    const auto editor = New<TownMemberCenterSkillProperties>();
    editor->SetIsUpdate(true);
    editor->SetDeck(deck);
    // The editor is given the skill ids apart from the deck, so its arrangement can change while
    // the deck stays as it is.
    editor->SetSkillIds(ProduceDeckSkills());
    game.Open(ViewNames::TownMemberCenterSkill, editor);

    game.Tap("gridScroll[0].enforceButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterSkillEnhance);
    game.Tap("enhanceButton");
    // The level sent is the one before the raise, 2, and the answer brings the skill to 3. Four
    // books pay for this step, and the view then asks 6 for the next.
    EXPECT_EQ(server.LastBody("/api/skill/level/up"), JsonValue::Parse(R"({"battle_skill_id": 100,
        "current_battle_skill_level": 2, "use_items": [{"id": 6, "quantity": 4, "type": 111}]})"));
    const Ref<BattleSkillLevelInfo> raised = EntityRepository::Get<SkillEntity>()->GetCenterSkill(100);
    EXPECT_EQ(raised->skill_level, 3);
    // The next level is the fourth: its power, its points and its cost, as the tables give them.
    EXPECT_TRUE(game.Shows("Deals 220% damage to one rival."));
    EXPECT_EQ(raised->sp_of_next_level, 28);
    EXPECT_TRUE(game.Shows("Needs 6"));

    // The record is the one the views read, so the highest level can be set on it directly instead
    // of being reached by raises. The message makes the open view draw it again, and Settle waits
    // for that.
    raised->is_max_level = true;
    Broker::Publish(UpdateCenterSkillMessage{});
    game.Settle();
    EXPECT_TRUE(game.Shows("Highest level reached"));
    EXPECT_FALSE(game.Shows("Needs 6")) << "no items are shown at the highest level";
    game.Back();
    // At the highest level the same button gives a message and opens nothing, so the editor stays
    // on top.
    game.Tap("gridScroll[0].enforceButton");
    EXPECT_TRUE(game.Shows("This skill can't be raised any further."));
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberCenterSkill);
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterSkill);
    EXPECT_TRUE(game.Shows("Opens at rank 13")) << "a locked skill shows its rank";

    // Dragging slot 2 to the left drops it on slot 1, and the two change places: 100, 101 is sent
    // as 101, 100.
    game.Drag("slot2", {-200, 0});
    game.Tap("Done");
    EXPECT_EQ(server.LastBody("/api/deck/edit")["update_decks"].At(0)["player_deck_skills"], JsonValue::Parse(R"([
        {"battle_skill_id": 101, "deck_number": 1, "position": 1},
        {"battle_skill_id": 100, "deck_number": 1, "position": 2}])"));
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

// The dialog closes before the deck edit is sent; if the server refuses it, the view must still go.
TEST_F(CenterSkillFlow, ADeckEditThatIsGivenUpStillLetsTheViewGo)
{
    game.StartInTown();
    const auto editor = New<TownMemberCenterSkillProperties>();
    editor->SetIsUpdate(true);
    editor->SetDeck(EntityRepository::Get<DeckEntity>()->ProduceDeck());
    editor->SetSkillIds(ProduceDeckSkills());
    game.Open(ViewNames::TownMemberCenterSkill, editor);
    // Frees skill 101, so that Done has a changed deck to send.
    game.Tap("slot2");
    // The failure is set for the next deck edit, so it must be in place before Done sends one.
    server.FailNext("/api/deck/edit", 400, "Orvel.Deck.InGvgDeckFixedTermError");
    game.Tap("Done");
    EXPECT_TRUE(game.Shows("This unit can't be changed while it is on tour."));
    game.Tap("Back");
    // Which view comes next doesn't matter here; what counts is that the refused edit doesn't hold
    // the editor open.
    EXPECT_NE(game.TopView(), ViewNames::TownMemberCenterSkill);
    // The freed skill is still in slot 2, since the refused arrangement must not reach the
    // entity's deck.
    EXPECT_EQ(ProduceDeckSkills(), (std::vector<int64_t>{100, 101, 0, 0})) << "the server kept the deck";
}

} // namespace
} // namespace Orvel

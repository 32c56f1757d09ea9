/*
 * Follows a member through the archive, from the list to her page and on to her next step of
 * trust. The list's selection, the server's requests and the archive entity are compared along the
 * way, so that what is shown, sent and stored agree. On the way back, the views underneath must
 * show the new step too.
 */
#include "base/json/json_value.h"
#include "network/entities/player/archive_entity.h"
#include "network/entity_repository.h"
#include "tests/support/game_flow.h"
#include "town/archive/archive_character_model.h"
#include "town/archive/archive_character_scroll.h"
#include "town/archive/archive_properties.h"

namespace Orvel {
namespace {

/// In the sample, Yuzu (member 4, fourth in the archive's order) can take her second step of trust.
constexpr int YuzuId = 4;

class ArchiveFlow : public GameFlow {
public:
    int Selected()
    {
        const auto model = game.Find<ArchiveCharacterScroll>("characterScroll")->SelectionModel();
        // With nothing selected this gives 0, so a comparison with a member's id fails plainly
        // instead of reading through a null model.
        return model ? model->CharacterId() : 0;
    }
};

TEST_F(ArchiveFlow, TheMenuOpensTheArchiveOnTheFirstMemberWithABadge)
{
    game.StartInTown();
    game.Tap("menu").Advance(0.5);
    game.Tap("archive");
    game.UntilView(ViewNames::TownArchive).Advance(1);

    EXPECT_EQ(server.Requests("/api/archive/index").size(), 1u);
    // On a new device everything that a member owns is new, so the first in the archive's order has a badge.
    const int first = EntityRepository::Get<ArchiveEntity>()->OrderCharacterRanks.front()->character_id;
    EXPECT_EQ(Selected(), first);
}

TEST_F(ArchiveFlow, TurnsToAMemberOpensHerPageAndUnlocksHerNextStepOfTrust)
{
    const auto onYuzu = New<TownArchiveProperties>();
    onYuzu->SetCharacterId(YuzuId);
    onYuzu->IsFocusOnAnyBadge = false;
    game.Open(ViewNames::TownArchive, onYuzu).Advance(1);
    ASSERT_EQ(Selected(), YuzuId);
    game.Tap("rightButton").Advance(1);
    EXPECT_NE(Selected(), YuzuId);
    game.Tap("leftButton").Advance(1);
    // Asserted, because the taps that follow act on whichever member is selected.
    ASSERT_EQ(Selected(), YuzuId);

    game.Tap("desideButton");
    game.UntilView(ViewNames::TownArchiveMember).Advance(2);
    const auto member = ViewDirector::Current().TopView()->Properties.As<TownArchiveMemberProperties>();
    // The page is told her place in the archive's order, not her id, so the entity has to
    // translate the id first.
    EXPECT_EQ(member->OrderIndex(), EntityRepository::Get<ArchiveEntity>()->GetIndex(YuzuId));
    EXPECT_TRUE(game.Shows("Yuzu Hanamori"));

    game.Tap("rankUpButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    game.Tap("alreadyButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankUp);
    EXPECT_EQ(server.LastBody("/api/unit/character_rank/unlock"), JsonValue::Parse(R"({"character_id":4})"));
    EXPECT_TRUE(game.Shows("Colleague"));
    EXPECT_EQ(EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(YuzuId)->current_condition_id, 42);

    // This back key comes while the timeline is still playing and must be ignored. The one after
    // three more seconds closes the view.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveCharacterRankUp) << "It closes only once its timeline has ended";
    game.Advance(3).Back();
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    // The dialog was opened before the unlock, so its title has to have changed to the new step
    // while it lay underneath.
    EXPECT_EQ(game.TextOf("title"), "Colleague");
    EXPECT_FALSE(game.Shows("Unlock")) << "Her next step asks for more stars than she has";

    game.Back();
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_TRUE(game.Shows("Colleague"));
    game.Back();
    game.UntilView(ViewNames::TownArchive);
    EXPECT_EQ(Selected(), YuzuId);
}

} // namespace
} // namespace Orvel

/*
 * Walks through the group links' screens as a player does, from the guild's hub to the boards, the
 * cards, the requests and the lottery; only the sort dialog is opened directly. The Open helpers
 * all go through OpenFromTheHub, and a test taps on from where its helper ends. Changes to the
 * server's answers have to be made before the hub opens, since it fetches what the screens show.
 * Taps are followed by waits for a view, a button or stillness, so that the next step finds its
 * target.
 */
#include "engine/ui/graphics/hit_test.h"
#include "network/entities/guild/group_links_entity.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

// The cards made here differ only in their number; the level and the opening time are the same for
// each.
Ref<GroupLinksPlayerGroupLinksCard> OpenedCard(int cardId)
{
    const auto card = New<GroupLinksPlayerGroupLinksCard>();
    card->group_links_card_id = cardId;
    card->level = 1;
    card->open_at = "2030-06-05T12:00:00+09:00";
    return card;
}

/// The group links' screens are reached from the guild's hub, which fetches what they show: this taps its button.
GameDriver& OpenFromTheHub(StandIn::ApiServer& server, GameDriver& game, std::string_view button, std::string_view view)
{
    server.SetDocument("shared/guild/news", "{}");
    return game.Open(ViewNames::TownGuildTop).Tap(button).UntilView(view);
}

void OpenBoardList(StandIn::ApiServer& server, GameDriver& game)
{
    OpenFromTheHub(server, game, "groupLinksListButton", ViewNames::TownGroupLinksList);
}

// Goes on from the list to its first board, as cells are counted from 0; the effect test takes
// scroll[1] for the second.
void OpenBoard(StandIn::ApiServer& server, GameDriver& game)
{
    OpenBoardList(server, game);
    game.Tap("scroll[0]").UntilView(ViewNames::TownGroupLinks);
}

void OpenCardList(StandIn::ApiServer& server, GameDriver& game)
{
    OpenFromTheHub(server, game, "groupLinksCardListButton", ViewNames::TownGroupLinksCardList);
}

TEST_F(EveryView, TownGroupLinksList)
{
    OpenBoardList(server, game);
    Look(ViewNames::TownGroupLinksList);
    Leave();
}

TEST_F(EveryView, TownGroupLinks)
{
    OpenBoard(server, game);
    Look(ViewNames::TownGroupLinks);
    game.Tap("rightArrowButton");
    // The board before was pictured under the view's own name, so this one needs another name to
    // stand beside it.
    SavePicture("TownGroupLinksWithoutATier");
    Leave();
}

TEST_F(EveryView, TownGroupLinksSelectDialog)
{
    OpenBoard(server, game);
    game.Tap("mosaicBoardThumbnails").UntilView(ViewNames::TownGroupLinksSelectDialog);
    Look(ViewNames::TownGroupLinksSelectDialog);
    Leave();
}

TEST_F(EveryView, TownGroupLinksDetailDialog)
{
    OpenBoard(server, game);
    game.Tap("mosaicDetailButton").UntilView(ViewNames::TownGroupLinksDetailDialog);
    Look(ViewNames::TownGroupLinksDetailDialog);
    game.Tap("Skill tiers");
    SavePicture("TownGroupLinksDetailDialogSkills");
    Leave();
}

TEST_F(EveryView, TownGroupLinksSkillDialog)
{
    OpenBoard(server, game);
    game.Tap("activationSkillButton").UntilView(ViewNames::TownGroupLinksSkillDialog);
    Look(ViewNames::TownGroupLinksSkillDialog);
    Leave();
}

TEST_F(EveryView, TownGroupLinksCardList)
{
    OpenCardList(server, game);
    Look(ViewNames::TownGroupLinksCardList);
    Leave();
}

// The tag of the card she asked for keeps clear of the card's rarity mark, and of the badge of the card beside it.
TEST_F(EveryView, TownGroupLinksCardListWithARequest)
{
    // Edited before the hub is opened, or the fetched answer would lack the request. Card 1 is
    // asked for, and the next request is eight hours away.
    server.EditDocument("/api/guild/info", [](JsonValue& info) {
        info["group_links"]["request_info"] = JsonValue::Object{{"group_links_card_id", 1},
                                                                {"is_group_links_fragment_requestable", false},
                                                                {"next_requestable_at", "$now+8h"}};
    });
    OpenCardList(server, game);
    Look(ViewNames::TownGroupLinksCardList);
    // Measures a target on the screen, so that parts of different cells can be compared in the
    // same coordinates.
    const auto boxOf = [&](const std::string& target) { return ScreenRect(*game.Find(target)->GetRectTransform()); };
    // In the order of their numbers, highest first: the card asked for is the last, beside the one that can grow.
    ASSERT_TRUE(game.FindOrNull("scroll[3].requestIcon"));
    // Both parts are asserted before they are measured, because boxOf goes straight through what
    // Find gives it.
    ASSERT_TRUE(game.FindOrNull("scroll[2].badge"));
    const Rect tag = boxOf("scroll[3].requestIcon");
    EXPECT_FALSE(tag.Overlaps(boxOf("scroll[3].rarityIcon")));
    EXPECT_FALSE(tag.Overlaps(boxOf("scroll[2].badge")));
    // Keeping clear is not enough, a gap is asked for as well: if the badge ends at x = 300, the
    // tag has to begin at 324 or beyond. A tag to the left of the badge gives a negative gap and
    // fails too.
    EXPECT_GE(tag.Min().x - boxOf("scroll[2].badge").Max().x, 24.0f) << "it stands apart from the dot";
    Leave();
}

TEST_F(EveryView, TownGroupLinksCardListEmpty)
{
    // An empty array takes the cards out of the answer, and the alert has to be found on the list
    // that has none.
    server.EditDocument("/api/guild/info",
                        [](JsonValue& info) { info["group_links"]["player_group_links_cards"] = JsonValue::Array{}; });
    OpenCardList(server, game);
    Look(ViewNames::TownGroupLinksCardList);
    EXPECT_TRUE(game.FindOrNull("alertRoot"));
    Leave();
}

TEST_F(EveryView, TownGroupLinksEnhanceDialog)
{
    OpenCardList(server, game);
    game.Tap("scroll[2]").UntilView(ViewNames::TownGroupLinksEnhanceDialog);
    Look(ViewNames::TownGroupLinksEnhanceDialog);
    Leave();
}

// Waits for stillness on top of the view's arrival, so that the cells and tabs tapped next are at
// rest.
void OpenRequestList(StandIn::ApiServer& server, GameDriver& game)
{
    OpenFromTheHub(server, game, "groupLinksFragmentRequestButton", ViewNames::TownGroupLinksFragmentRequestList)
        .UntilStill();
}

TEST_F(EveryView, TownGroupLinksFragmentRequestList)
{
    OpenRequestList(server, game);
    Look(ViewNames::TownGroupLinksFragmentRequestList);
    game.Tap("receiveTabButton");
    SavePicture("TownGroupLinksFragmentRequestListReceive");
    Leave();
}

TEST_F(EveryView, TownGroupLinksFragmentContributeConfirmDialog)
{
    OpenRequestList(server, game);
    game.Tap("grid[0].contributeButton").UntilView(ViewNames::TownGroupLinksFragmentContributeConfirmDialog);
    Look(ViewNames::TownGroupLinksFragmentContributeConfirmDialog);
    Leave();
}

TEST_F(EveryView, TownGroupLinksFragmentRequestDialog)
{
    OpenRequestList(server, game);
    // The request button is reached through the receive tab, so the order of the two taps matters.
    game.Tap("receiveTabButton").Tap("requestButton").UntilView(ViewNames::TownGroupLinksFragmentRequestDialog);
    Look(ViewNames::TownGroupLinksFragmentRequestDialog);
    Leave();
}

void OpenLottery(StandIn::ApiServer& server, GameDriver& game)
{
    OpenFromTheHub(server, game, "groupLinksGachaButton", ViewNames::TownGroupLinksGachaTop).UntilStill();
}

// Follows one draw from its confirmation through the reveal to the result, then starts a second
// from the result itself with the right button. The parts hang together: the second draw needs the
// first result still open, and the closing checks need the result of the second.
TEST_F(EveryView, TownGroupLinksGachaTop)
{
    OpenLottery(server, game);
    Look(ViewNames::TownGroupLinksGachaTop);
    game.Tap("leftGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog);
    SavePicture("TownGroupLinksGachaTopConfirm");
    game.Tap("primaryButton");
    // The reveal is known by its skip button, not by a view of its own. FindOrNull gives a
    // reference, which the cast turns into the plain yes or no that the wait asks for.
    game.Until([&] { return static_cast<bool>(game.FindOrNull("skipScreenButton")); }, "the reveal", 10);
    // Past the flash: the burst that the effect camera draws, as the reward comes in.
    game.Advance(0.5);
    SavePicture("TownGroupLinksGachaTopReveal");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("closeButtonRoot")); }, "the result", 10);
    // At rest, with the prices' and the wallet's coins loaded, as the player sees the result.
    game.UntilStill();
    SavePicture("TownGroupLinksGachaTopResult");
    game.Tap("rightGachaButton").UntilView(ViewNames::CommonConsumptionConfirmDialog).Tap("primaryButton");
    // The loop below ends as soon as another view is on top, so without this wait it could end
    // before the first card had come.
    game.Until([&] { return game.TopView() == ViewNames::TownGroupLinksEffect; }, "the new cards", 10);
    // Taps until the effects are gone instead of a set number of times, so the test does not
    // depend on how many of the drawn cards are new.
    while (game.TopView() == ViewNames::TownGroupLinksEffect)
        game.TapEmptySpace().UntilStill();
    SavePicture("TownGroupLinksGachaTopResultTen");
    // The back key takes the result back to the top, and the top off.
    game.Back();
    EXPECT_FALSE(game.FindOrNull("closeButtonRoot")) << "the result is closed";
    EXPECT_TRUE(game.FindOrNull("lineupButton")) << "the top is back";
    Leave();
}

TEST_F(EveryView, TownGroupLinksGachaDetailDialog)
{
    OpenLottery(server, game);
    game.Tap("lineupButton").UntilView(ViewNames::TownGroupLinksGachaDetailDialog);
    Look(ViewNames::TownGroupLinksGachaDetailDialog);
    Leave();
}

TEST_F(EveryView, TownGroupLinksGachaHistoryDialog)
{
    OpenLottery(server, game);
    game.Tap("historyButton").UntilView(ViewNames::TownGroupLinksGachaHistoryDialog);
    Look(ViewNames::TownGroupLinksGachaHistoryDialog);
    Leave();
}

TEST_F(EveryView, TownGroupLinksSortDialog)
{
    Check(ViewNames::TownGroupLinksSortDialog);
}

/// Cards 6 to 8 arrive, as from the lottery, and complete the second board; the board screen plays what that achieves.
TEST_F(EveryView, TownGroupLinksEffect)
{
    OpenBoardList(server, game);
    game.Tap("scroll[1]").UntilView(ViewNames::TownGroupLinks);
    // The cards go straight into the entity, past the server, while the board is already open.
    // Going to the select dialog and back returns to the board, and only then is the effect waited
    // for.
    EntityRepository::Get<GroupLinksEntity>()->Update(
        GroupLinksPlayerCards{OpenedCard(6), OpenedCard(7), OpenedCard(8)});
    game.Tap("mosaicBoardThumbnails").UntilView(ViewNames::TownGroupLinksSelectDialog).Back();
    game.UntilView(ViewNames::TownGroupLinksEffect);
    Look(ViewNames::TownGroupLinksEffect);
    // One close for each of the three cards: two taps here and the third below, after which the
    // next effect comes in.
    game.Tap("getGroupLinksCardEffect.closeButton").Tap("getGroupLinksCardEffect.closeButton");
    // Each effect takes its close only once its own entrance has played.
    game.Tap("getGroupLinksCardEffect.closeButton").UntilStill();
    SavePicture("TownGroupLinksEffectRankUp");
    game.Tap("groupLinksSkillEffect.closeButton").UntilStill();
    SavePicture("TownGroupLinksEffectComplete");
    // Closing the last effect uncovers the board, so the test ends by waiting for that view and
    // does not call Leave.
    game.Tap("completeGroupLinksSkillEffect.closeButton").UntilView(ViewNames::TownGroupLinks);
}

} // namespace
} // namespace Orvel

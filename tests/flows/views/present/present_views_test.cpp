#include "base/json/json.h"
#include "masterdata/guild/present_party.h"
#include "network/api_request_task.h"
#include "network/entities/rewards/present_entities.h"
#include "tests/support/every_view.h"
#include "town/present_party/present_party_entry.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownPresentDialog)
{
    game.Open(ViewNames::TownPresentDialog);
    Look(ViewNames::TownPresentDialog);
    ExpectBadgesOnTabs("dialog", {"noDeadlineBadge", "hasDeadlineBadge"});
    Leave();
}

/// With nothing that has a deadline, it opens on the tab without.
TEST_F(EveryView, TownPresentDialogNoDeadline)
{
    server.EditDocument("shared/presents/has_deadline", [](JsonValue& box) { box["presents"] = JsonValue::Array{}; });
    Check(ViewNames::TownPresentDialog);
}

TEST_F(EveryView, TownPresentHistoryDialog)
{
    Check(ViewNames::TownPresentHistoryDialog);
}

TEST_F(EveryView, TownPresentHistoryDialogEmpty)
{
    server.EditDocument("/api/present/history", [](JsonValue& history) { history["presents"] = JsonValue::Array{}; });
    Check(ViewNames::TownPresentHistoryDialog);
}

/// The event's members, fetched as the menu's button fetches them.
void OpenThePresentParty(GameDriver& game)
{
    game.StartInTown();
    const auto party = New<PresentPartyEntity>(Table<PresentPartyData>().FirstOrDefault(1));
    party->UpdateEntity();
    party->Request(Forever, {});
    game.Settle();
}

/// Opened from the top, with the shown member framed.
TEST_F(EveryView, TownPresentPartyMemberSelectDialog)
{
    OpenThePresentParty(game);
    const auto select = New<PresentPartyMemberSelectDialogProperties>();
    select->SetSelectPresentPartyMemberId(3);
    Check(ViewNames::TownPresentPartyMemberSelectDialog, select);
}

TEST_F(EveryView, TownPresentPartyMemberSelectDialogAlone)
{
    server.EditDocument("/api/present_party/top",
                        [](JsonValue& top) { top["members"] = JsonValue::Array{top["members"].At(0)}; });
    OpenThePresentParty(game);
    Check(ViewNames::TownPresentPartyMemberSelectDialog);
}

/// A member past the third rank, and one of the event's own character with the highest rank's own reward.
TEST_F(EveryView, TownPresentPartyPointRewardDialog)
{
    const auto rewards = New<PresentPartyPointRewardProperties>();
    rewards->SetTotalPoint(640);
    rewards->SetPresentPartyId(1);
    rewards->SetPresentPartyMemberId(12);
    Check(ViewNames::TownPresentPartyPointRewardDialog, rewards);
}

/// With no rank reached the list opens at its foot, on the lowest rank.
TEST_F(EveryView, TownPresentPartyPointRewardDialogNoneReached)
{
    const auto rewards = New<PresentPartyPointRewardProperties>();
    rewards->SetPresentPartyId(1);
    rewards->SetPresentPartyMemberId(4);
    Check(ViewNames::TownPresentPartyPointRewardDialog, rewards);
}

/// A member of the sample in 3D, on the main panel and on the gift panel.
TEST_F(EveryView, TownPresentPartyTop)
{
    OpenThePresentParty(game);
    PresentPartyPrefs::SetPresentPartyMemberId(1);
    game.Open(ViewNames::TownPresentPartyTop);
    Look(ViewNames::TownPresentPartyTop);
    game.Tap("giftButton");
    game.Tap("slider1.slider.plusButton");
    SavePicture("TownPresentPartyTop-Gift");
    // The back key takes the gift panel back to the main panel first, and the main panel off.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownPresentPartyTop);
    EXPECT_TRUE(game.FindOrNull("giftButton")) << "the main panel";
    Leave();
}

/// The event's own character, who has no 3D model.
TEST_F(EveryView, TownPresentPartyTop2D)
{
    OpenThePresentParty(game);
    PresentPartyPrefs::SetPresentPartyMemberId(13);
    Check(ViewNames::TownPresentPartyTop, {}, "touchCloseButton");
}

} // namespace
} // namespace Orvel

/*
 * Opens the guild's dialogs, for the larger part straight through Check with the properties they
 * need. Tests whose dialog reads the guild's information call FetchGuildInformation first, which
 * starts in town and waits for the answer. The gift dialog is opened twice, once with the server's
 * member list as it stands and once with that list cut to a single member.
 */
#include "base/json/json.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "tests/support/every_view.h"
#include "town/guild/guild_dialog_properties.h"

namespace Orvel::Guild {
namespace {

/// The guild's dialogs read its information, which the guild top fetches first.
void FetchGuildInformation(GameDriver& game)
{
    game.StartInTown();
    // Queueing does not wait for the answer; the settle after it does, so a caller can open its
    // dialog at once.
    QueueRequest(GuildInfoRequest{});
    game.Settle();
}

TEST_F(EveryView, TownGuildCreate)
{
    Check(ViewNames::TownGuildCreate);
}

TEST_F(EveryView, TownGuildIconSelectDialog)
{
    const auto select = New<GuildIconSelectDialogProperties>();
    select->SetSelectIconId(2);
    Check(ViewNames::TownGuildIconSelectDialog, select);
}

/// The leader's change of icon offers what the guild owns, the emblem of a member who has graduated last.
TEST_F(EveryView, TownGuildIconSelectDialogOwned)
{
    FetchGuildInformation(game);
    // The dialog is opened by the admin screen's own button, so that screen sets up the choice,
    // where the test above hands over an icon id itself.
    game.Open(ViewNames::TownGuildAdmin).Tap("iconChangeButton").UntilView(ViewNames::TownGuildIconSelectDialog);
    Look(ViewNames::TownGuildIconSelectDialog);
    Leave();
}

TEST_F(EveryView, TownGuildIconSortDialog)
{
    Check(ViewNames::TownGuildIconSortDialog);
}

TEST_F(EveryView, TownGuildTerms)
{
    FetchGuildInformation(game);
    Check(ViewNames::TownGuildTerms);
}

TEST_F(EveryView, TownGuildTextField)
{
    FetchGuildInformation(game);
    const auto message = New<TownGuildTextFieldDialogProperties>();
    // The type tells the shared text field what is being edited, and the setter takes it as an
    // integer.
    message->SetTextFieldType(ToInt(GuildTextFieldType::ChangeGuildMessage));
    Check(ViewNames::TownGuildTextField, message);
}

TEST_F(EveryView, TownGuildLeaveDialog)
{
    Check(ViewNames::TownGuildLeaveDialog);
}

TEST_F(EveryView, TownGuildExpulsion)
{
    // The member is described by these properties alone, so no guild information is fetched first.
    const auto member = New<GuildPurgeProperties>();
    member->SetPlayerId("player-tomo");
    member->SetWorldId(1);
    member->SetPlayerName("Tomo");
    member->SetIsMountDialog(true);
    Check(ViewNames::TownGuildPurge, member);
}

TEST_F(EveryView, TownGuildRequestUserList)
{
    FetchGuildInformation(game);
    Check(ViewNames::TownGuildRequestUserList);
}

TEST_F(EveryView, TownGuildAdmin)
{
    FetchGuildInformation(game);
    Check(ViewNames::TownGuildAdmin);
}

TEST_F(EveryView, TownGuildTourMessageSettingDialog)
{
    Check(ViewNames::TownGuildTourMessageSettingDialog);
}

TEST_F(EveryView, TownGuildMemberInformationDialog)
{
    FetchGuildInformation(game);
    Check(ViewNames::TownGuildMemberInformationDialog);
}

TEST_F(EveryView, TownGuildGiftDialog)
{
    game.Open(ViewNames::TownGuildGiftDialog);
    Look(ViewNames::TownGuildGiftDialog);
    // The badges are checked while the dialog is still open, so this test spells out its steps
    // between opening and leaving.
    ExpectBadgesOnTabs("dialog", {"sendTabBadge", "receiveTabBadge"});
    Leave();
}

/// With nobody left to send to, in a guild of her alone, it opens on the gifts that wait.
TEST_F(EveryView, TownGuildGiftDialogReceive)
{
    server.EditDocument("/api/guild/members", [](JsonValue& list) {
        // Items gives a reference, so the erase changes the served document itself. The first
        // member stays: a list of four would end with one. The list must not be empty, or begin()
        // + 1 would point past its end.
        JsonValue::Array& members = list["guild_members"].Items();
        members.erase(members.begin() + 1, members.end());
    });
    Check(ViewNames::TownGuildGiftDialog);
}

} // namespace
} // namespace Orvel::Guild

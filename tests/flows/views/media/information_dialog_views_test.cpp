/*
 * Pictures the common information and tutorial dialogs. Where filled properties are enough, a test
 * hands them to Check; where the dialog must first be typed into, tapped or left by a particular
 * button, the test opens it and calls Look and Leave itself. The guild dialog also needs a server
 * response before it can be opened.
 */
#include "common/dialogs/guild/guild_detail_properties.h"
#include "common/dialogs/help/help_properties.h"
#include "common/dialogs/members/memoria_awakening_properties.h"
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonIdPasswordRegisterDialog)
{
    // The password is typed before the picture, so the field is shown filled in.
    game.Open(ViewNames::CommonIdPasswordRegisterDialog).Type("passwordField", "encore2030");
    Look(ViewNames::CommonIdPasswordRegisterDialog);
    Leave("dialog.backButton");
}

TEST_F(EveryView, CommonGuildDetailDialog)
{
    game.StartInTown();
    GuildDetailSimpleRequest request;
    request.guild_id = 1;
    const auto arguments = New<CommonGuildDetailDialogProperties>();
    // The callback holds its own handle to the arguments and stores the response in them. Settling
    // comes before Check because the request is only queued here: without it the dialog could open
    // with DetailResponse still unset.
    QueueRequest(request, Forever, [arguments](const auto& response) { arguments->DetailResponse = response; });
    game.Settle();
    Check(ViewNames::CommonGuildDetailDialog, arguments);
}

TEST_F(EveryView, CommonHelpDialog)
{
    const auto arguments = New<CommonHelpDialogProperties>();
    arguments->SetTopViewName("TownHome");
    game.Open(ViewNames::CommonHelpDialog, arguments).Tap("Getting started").Tap("Coins");
    Look(ViewNames::CommonHelpDialog);
    Leave();
}

TEST_F(EveryView, CommonMemoriaDialogAwakeningBonus)
{
    const auto arguments = New<CommonMemoriaDialogAwakeningBonusProperties>();
    arguments->SetMemoriaId(3001);
    Check(ViewNames::CommonMemoriaDialogAwakeningBonus, arguments);
}

TEST_F(EveryView, CommonMemoriaDialogAwakeningInformation)
{
    const auto arguments = New<CommonMemoriaDialogAwakeningInformationProperties>();
    arguments->SetMemoriaId(3001);
    arguments->SetAwakeningCount(1);
    Check(ViewNames::CommonMemoriaDialogAwakeningInformation, arguments);
}

TEST_F(EveryView, CommonVipServiceDialog)
{
    game.Open(ViewNames::CommonVipServiceDialog);
    // Something else stands in front of the dialog when it opens, and is pictured under its own
    // name. One Back clears it, so that Look sees the dialog itself, and Leave then closes that.
    SavePicture("VipRankUpEffect");
    game.Back();
    Look(ViewNames::CommonVipServiceDialog);
    Leave();
}

TEST_F(EveryView, TutorialTextDialog)
{
    const auto arguments = New<TutorialTextDialogProperties>();
    arguments->SetDialogType(TutorialDialogType::Produce);
    Check(ViewNames::TutorialTextDialog, arguments);
}

TEST_F(EveryView, TutorialTipsDialog)
{
    game.StartInTown();
    const auto tips = New<TutorialTipsDialogProperties>();
    tips->SetTipsType(TutorialTipsType::Produce);
    tips->HasGoButton = true;
    // The pager is moved one step to the right first, so the picture is not of the opening page.
    game.Open(ViewNames::TutorialTipsDialog, tips).Tap("pager.rightButton");
    Look(ViewNames::TutorialTipsDialog);
    Leave("dialog.backButton");
}

} // namespace
} // namespace Orvel

/*
 * Pictures the title screen and the dialogs that stand over it. Each case begins with ShowTitle,
 * which picks the character and gets past the opening; after that a dialog is opened through
 * Check, by a tap, by a link or by the terms utility.
 */
#include "common/dialogs/terms_dialog.h"
#include "common/title_character.h"
#include "engine/services/platform.h"
#include "tests/support/every_view.h"
#include "title/title_properties.h"

namespace Orvel {
namespace {

/// Starts at the title, and skips its opening.
void ShowTitle(GameDriver& game, int characterId = 3)
{
    game.StartAtCaution();
    // This is static state that outlives a test, so every call sets it, and does so before
    // StartAtTitle brings up the screen that uses it.
    TitleStart::StartCharacterId = characterId;
    game.StartAtTitle().Tap("skipButton");
}

TEST_F(EveryView, TitleTop)
{
    ShowTitle(game);
    Look(ViewNames::TitleTop);
    game.Back();
    Leave();
}

TEST_F(EveryView, TitleTopWithMenu)
{
    ShowTitle(game, 2);
    game.Tap("menuButton");
    Look(ViewNames::TitleTop);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog) << "the question whether to quit";
    Leave();
}

TEST_F(EveryView, TitleServerChangeDialog)
{
    ShowTitle(game);
    Check(ViewNames::TitleServerChangeDialog);
}

TEST_F(EveryView, TitleTermsConfirm)
{
    ShowTitle(game, 1);
    const auto terms = New<TermsConfirmProperties>();
    terms->SetIsFirstAgree(true);
    Check(ViewNames::TitleTermsConfirm, terms);
}

TEST_F(EveryView, TitleAddDevice)
{
    ShowTitle(game);
    Check(ViewNames::TitleAddDevice);
}

TEST_F(EveryView, TitleSerialPresentDialog)
{
    ShowTitle(game);
    // The link is opened with the title already showing, and the dialog comes up in answer to it.
    Platform::Current().links->Open("https://prism-encore.example/present?id=1&serial=WELCOME");
    game.UntilView(ViewNames::TitleSerialPresentDialog).Tap("Aurora");
    Look(ViewNames::TitleSerialPresentDialog);
    game.Back().Tap("primaryButton");
    // Backing out and confirming must end on the title, with no dialog left over it.
    EXPECT_EQ(game.TopView(), ViewNames::TitleTop);
}

TEST_F(EveryView, CommonTerms)
{
    ShowTitle(game);
    TermsUtility::OpenAgreement(&ViewDirector::Current(), 1);
    game.UntilView(ViewNames::CommonTerms);
    Look(ViewNames::CommonTerms);
    Leave();
}

} // namespace
} // namespace Orvel

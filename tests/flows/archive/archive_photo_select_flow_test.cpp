/*
 * Runs the archive's photo picker for Akane against the test server. Her page leads to the picker,
 * and closing the picker is the step that may send a choice. The tests read the outcome at both
 * ends: the requests that reached the server, and the photo that the archive entity then holds for
 * her.
 */
#include "base/json/json_value.h"
#include "common/badges/archive_badge_manager.h"
#include "core/objects/component_locator.h"
#include "network/entities/player/archive_entity.h"
#include "network/entity_repository.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/archive/archive_properties.h"
#include "town/archive/photo_select_properties.h"

namespace Orvel {
namespace {

/// In the sample, Akane has three archive photos: her first (number 1, chosen), one obtained that is new to the
/// archive's badge (number 2, id 13) and one still to find (number 3, id 14).
constexpr int AkanesEncoreId = 13;
constexpr std::string_view SetPhoto = "/api/archive/set_archive_photo";

class ArchivePhotoSelectFlow : public GameFlow {
public:
    void OpenAkanesPage()
    {
        const auto onAkane = New<TownArchiveProperties>();
        onAkane->SetCharacterId(AkaneId);
        // The menu's way in lands on the first member with a badge. With that focus off, the
        // archive stays on the id given above, so the tap on desideButton opens Akane's page.
        onAkane->IsFocusOnAnyBadge = false;
        game.Open(ViewNames::TownArchive, onAkane);
        game.Tap("desideButton");
        game.UntilView(ViewNames::TownArchiveMember);
    }

    void OpenAkanesPhotos()
    {
        OpenAkanesPage();
        game.Tap("photoSelectButton");
        game.UntilView(ViewNames::TownArchivePhotoSelect);
    }

    static int Chosen() { return EntityRepository::Get<ArchiveEntity>()->GetSelectPhotoId(AkaneId); }
    size_t Sent() const { return server.Requests(SetPhoto).size(); }
};

TEST_F(ArchivePhotoSelectFlow, APhotoNotYetFoundTellsHowToFindItAndOpeningClearsTheBadge)
{
    OpenAkanesPage();
    // Asserted first, because the later checks that the badge is gone would prove nothing had it
    // never stood there.
    ASSERT_TRUE(game.FindOrNull("photoSelectBadge"));
    game.Tap("photoSelectButton");
    game.UntilView(ViewNames::TownArchivePhotoSelect);
    EXPECT_FALSE(ComponentLocator::Get<ArchiveBadgeManager>()->IsCharacterPhotoSelectBadge(AkaneId))
        << "Seen as soon as the picker opens";

    game.Tap("gridScroll[2]");
    EXPECT_TRUE(game.Shows("Found at the live events."));
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_EQ(Sent(), 0u) << "A photo not owned is never chosen";
    EXPECT_FALSE(game.FindOrNull("photoSelectBadge"));
}

TEST_F(ArchivePhotoSelectFlow, ANewChoiceIsSentOnClosingAndKeptOverARelaunch)
{
    OpenAkanesPhotos();
    game.Tap("gridScroll[1]").Tap("closeButton");
    game.UntilView(ViewNames::TownArchiveMember);
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(server.LastBody(SetPhoto)["archive_photo_id"].Int(), AkanesEncoreId);
    EXPECT_EQ(Chosen(), AkanesEncoreId);

    // Back on the top, her card follows the page's report.
    game.Back();
    game.UntilView(ViewNames::TownArchive);
    game.Launch().StartInTown();
    EXPECT_EQ(Chosen(), AkanesEncoreId) << "The sign-in says what was chosen";
}

TEST_F(ArchivePhotoSelectFlow, TheSameChoiceSendsNothing)
{
    OpenAkanesPhotos();
    // What counts is the pick at closing, not the taps: photo 2 is picked, then photo 1 again,
    // which was chosen already, so no request goes out.
    game.Tap("gridScroll[1]").Tap("gridScroll[0]").Tap("closeButton");
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_EQ(Sent(), 0u);
    // Her first photo has the same id as Akane herself, so AkaneId is the expected photo id here.
    EXPECT_EQ(Chosen(), AkaneId);
}

TEST_F(ArchivePhotoSelectFlow, ARefusalKeepsTheViewAndTheChoice)
{
    OpenAkanesPhotos();
    // The photo has gone from the player's collection meanwhile.
    server.EditDocument("shared/initialize/player", [](JsonValue& player) {
        auto& owned = player["archive_photo_ids"].Items();
        std::erase(owned, JsonValue(AkanesEncoreId));
    });
    game.Tap("gridScroll[1]").Tap("closeButton");
    // A refusal brings no new view to wait for, so the game is left to settle before the view is
    // checked.
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownArchivePhotoSelect);
    EXPECT_EQ(Chosen(), AkaneId);
    EXPECT_EQ(Sent(), 1u);

    // Closing again asks again.
    game.Tap("closeButton").Settle();
    // The picker still holds the refused pick, so a second close without a new tap sends it again
    // and the count goes from 1 to 2.
    EXPECT_EQ(Sent(), 2u);
    EXPECT_EQ(game.TopView(), ViewNames::TownArchivePhotoSelect);
}

} // namespace
} // namespace Orvel

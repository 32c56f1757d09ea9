/*
 * Checks which tutorial movies carry a badge, when the global menu badge lights and how played
 * movies and the last look are kept together in one stored JSON record. AddPlayedMovieId and
 * SetLastViewAt update that record, and Load replaces the manager's state with what is stored. The
 * fixture sets the server time between the starts of the second and third movies.
 */
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/tutorial_review/tutorial_review_badge_manager.h"

namespace Orvel {
namespace {

using TutorialReview::TutorialReviewBadgeManager;

class TutorialReviewBadges : public ApiTest {
public:
    TutorialReviewBadges()
    {
        SignInSamplePlayer();
        // The third starts after "now".
        LoadSampleMasterData(R"(
[UsefulMovie]
Id | Order | StartAt             | Title | FilePath                | ThumbnailId>@MovieThumbnail
1  | 1     | 2024-01-01 00:00:00 | One   | Movies/Tutorial/One.usm | units
2  | 2     | 2024-03-01 00:00:00 | Two   | Movies/Tutorial/Two.usm | units
3  | 3     | 2024-03-05 00:00:00 | Three | Movies/Tutorial/Three.usm | units
)");
        SetNow("2024-03-04T12:00:00+09:00");
    }

    static void SetNow(std::string_view time) { ServerDateTime::SetResponseDateTime(DateTimeOffset::Parse(time)); }
    static std::string Stored() { return StoredSettings::GetString(StoredSettingsKeys::UsefulMovieBadgeInfo()); }
    static Handle<TutorialReviewBadgeManager> Create()
    {
        return ComponentLocator::Create<TutorialReviewBadgeManager>();
    }
};

TEST_F(TutorialReviewBadges, TheMenuMarkComesBackOnlyWhenAMovieStartsAfterTheLastLook)
{
    const auto badges = Create();
    EXPECT_TRUE(badges->IsUsefulMovieBadgeOn(1));
    EXPECT_TRUE(badges->IsUsefulMovieBadgeOn(2));
    EXPECT_TRUE(badges->IsGlobalMenuBadgeOn()) << "a new record has never looked";

    // This look falls after the second movie's start on 1 March, and the third starts only after
    // the current time, so no movie has started since.
    badges->SetLastViewAt(DateTimeOffset::Parse("2024-03-02T10:00:00+09:00"));
    EXPECT_FALSE(badges->IsGlobalMenuBadgeOn()) << "the third has not started";
    // The time is stored month first and with its offset. Load has to read this same form back.
    EXPECT_EQ(Stored(), R"({"playedMovieIds":[],"dateTimeString":"03/02/2024 10:00:00 +09:00"})");

    // Now equals the third movie's start to the second, which already counts as started.
    SetNow("2024-03-05T00:00:00+09:00");
    EXPECT_TRUE(badges->IsGlobalMenuBadgeOn());

    // The clock readings are compared, whatever their offsets say.
    badges->SetLastViewAt(DateTimeOffset::Parse("2024-03-05T00:00:00+00:00"));
    // The last look and the third movie's start both read midnight on 5 March, and an equal start
    // is not after the look.
    EXPECT_FALSE(badges->IsGlobalMenuBadgeOn());
}

TEST_F(TutorialReviewBadges, PlayedMoviesAreStoredOnceInTheOrderPlayedAndReadBack)
{
    const auto badges = Create();
    badges->AddPlayedMovieId(3);
    badges->AddPlayedMovieId(1);
    // Playing 3 again neither adds a second entry nor moves it behind 1.
    badges->AddPlayedMovieId(3);
    badges->SetLastViewAt(DateTimeOffset::Parse("2026-12-20T22:15:03+09:00"));
    EXPECT_EQ(Stored(), R"({"playedMovieIds":[3,1],"dateTimeString":"12/20/2026 22:15:03 +09:00"})");

    // The setting is changed without the manager's knowledge, so only the Load below can bring it
    // in. Its last look equals the current time, with movies 1 and 2 already started and 3 still
    // to come.
    StoredSettings::SetString(StoredSettingsKeys::UsefulMovieBadgeInfo(),
                              R"({"playedMovieIds":[2],"dateTimeString":"03/04/2024 12:00:00 +09:00"})");
    badges->Load();
    EXPECT_TRUE(badges->IsUsefulMovieBadgeOn(1));
    EXPECT_FALSE(badges->IsUsefulMovieBadgeOn(2));
    EXPECT_FALSE(badges->IsGlobalMenuBadgeOn()) << "the last look was read back";
}

TEST_F(TutorialReviewBadges, WhatCannotBeReadStartsAfresh)
{
    const auto key = StoredSettingsKeys::UsefulMovieBadgeInfo();
    const auto badges = Create();
    badges->AddPlayedMovieId(1);
    {
        // The block limits the expected error to this one load. Movie 1 was marked as played
        // beforehand, so its badge coming back shows that a failed load drops the old state.
        const ExpectedErrors unreadable("Reading the stored setting");
        StoredSettings::SetString(key, "not a record");
        badges->Load();
    }
    EXPECT_TRUE(badges->IsUsefulMovieBadgeOn(1));

    // A bad time does not discard the whole record: movie 1 stays played, and only the last look
    // falls back.
    StoredSettings::SetString(key, R"({"playedMovieIds":[1],"dateTimeString":"yesterday"})");
    badges->Load();
    EXPECT_FALSE(badges->IsUsefulMovieBadgeOn(1));
    EXPECT_TRUE(badges->IsGlobalMenuBadgeOn()) << "an unreadable time is the earliest";
}

TEST_F(TutorialReviewBadges, MoviesWithoutAStartNeverLightTheMenu)
{
    LoadSampleMasterData(R"(
[UsefulMovie]
Id | Order | StartAt | Title | FilePath                | ThumbnailId>@MovieThumbnail
1  | 1     |         | One   | Movies/Tutorial/One.usm | units
)");
    // This manager has never looked, which lit the menu in the first test, so it is the empty
    // StartAt that keeps the badge off.
    EXPECT_FALSE(Create()->IsGlobalMenuBadgeOn());
}

} // namespace
} // namespace Orvel

/*
 * Decides which useful movies and which menu entry carry a badge, from a small record kept in the
 * stored settings. Load reads the record on waking, the queries compare it with the movie table,
 * and each change is written back at once through Save. The time exists twice, as a value for
 * comparing and as text for storing, and the serialize hooks convert between them.
 */
#include "town/tutorial_review/tutorial_review_badge_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/tables/media/movies.h"
#include "messages/badge_messages.h"

namespace Orvel::TutorialReview {

bool TutorialReviewBadgeManager::UsefulMovieBadgeInfo::ContainsId(int id) const
{
    return Contains(playedMovieIds, id);
}

void TutorialReviewBadgeManager::UsefulMovieBadgeInfo::OnAfterDeserialize()
{
    LastViewAt = DateTimeOffset::TryParse(dateTimeString).value_or(DateTimeOffset::MinValue());
}

void TutorialReviewBadgeManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<UsefulMovieBadgeInfo>(StoredSettingsKeys::UsefulMovieBadgeInfo());
    // With nothing stored, no movie counts as played and the last view is the earliest time.
    usefulMovieBadgeInfo = stored ? *stored : UsefulMovieBadgeInfo{};
}

bool TutorialReviewBadgeManager::IsUsefulMovieBadgeOn(int movieId) const
{
    return !usefulMovieBadgeInfo.ContainsId(movieId);
}

void TutorialReviewBadgeManager::AddPlayedMovieId(int movieId)
{
    if (usefulMovieBadgeInfo.ContainsId(movieId))
        return;
    usefulMovieBadgeInfo.AddId(movieId);
    Save();
}

void TutorialReviewBadgeManager::SetLastViewAt(DateTimeOffset time)
{
    usefulMovieBadgeInfo.SetLastViewAt(time);
    // Saved before publishing, so a listener that asks again already gets the new state.
    Save();
    Broker::Publish(UpdateTutorialReviewBadgeMessage{});
}

// Only the latest start matters. With starts on days 1 and 10 and a last view on day 5, the badge
// is on; a view on day 10 or later turns it off.
bool TutorialReviewBadgeManager::IsGlobalMenuBadgeOn() const
{
    bool any = false;
    DateTime latest = DateTime::MinValue();
    for (const auto& movie : Table<UsefulMovieData>().All()) {
        if (!movie->IsValid())
            continue;
        any = true;
        latest = std::max(latest, movie->StartAt);
    }
    // Both are server wall-clock readings, so the offsets are left out.
    return any && usefulMovieBadgeInfo.LastViewAt.DateTime() < latest;
}

void TutorialReviewBadgeManager::Save()
{
    // Must come first: only the text is among the stored fields, so without this the old time
    // would be written.
    usefulMovieBadgeInfo.OnBeforeSerialize();
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::UsefulMovieBadgeInfo(), usefulMovieBadgeInfo);
    StoredSettings::Save();
}

REGISTER_COMPONENT(TutorialReviewBadgeManager);

} // namespace Orvel::TutorialReview

#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel::TutorialReview {

/// Remembers, per world, the useful movies that the player has played and when the useful movie tab was last looked at
/// while the menu's mark was on. Lives with the town's scene.
class TutorialReviewBadgeManager final : public Component {
public:
    /// What is stored: the played ids in the order they were first played, and the last view time as text.
    struct UsefulMovieBadgeInfo {
        std::vector<int> playedMovieIds;
        std::string dateTimeString;
        FIELDS(playedMovieIds, dateTimeString)

        DateTimeOffset LastViewAt;

        bool ContainsId(int id) const;
        void AddId(int id) { playedMovieIds.push_back(id); }
        void SetLastViewAt(DateTimeOffset time) { LastViewAt = time; }
        void OnBeforeSerialize() { dateTimeString = LastViewAt.ToString(); }
        /// A text that does not read as a time leaves the earliest one.
        void OnAfterDeserialize();
    };

    void OnWake() override { Load(); }

    void Load();
    /// The movie has not been played yet.
    bool IsUsefulMovieBadgeOn(int movieId) const;
    void AddPlayedMovieId(int movieId);
    void SetLastViewAt(DateTimeOffset time);
    /// A useful movie has started since the tab was last looked at.
    bool IsGlobalMenuBadgeOn() const;

private:
    void Save();

    UsefulMovieBadgeInfo usefulMovieBadgeInfo;
};

} // namespace Orvel::TutorialReview

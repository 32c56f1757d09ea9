#pragma once

#include <optional>

namespace Orvel {

class TimelineDirector;

namespace Lottery {

/// Where a reveal stood when a view came over it. Hidden, its timeline goes back to its start and stops; uncovered, it
/// plays on from where it stood, so that its last icon still ends it.
class CoveredReveal {
public:
    /// Called as the view is covered: a timeline that plays is remembered at its moment.
    void Cover(const TimelineDirector& timeline);
    /// Called as the view is uncovered: a remembered reveal that has not ended plays on from its moment.
    void Uncover(TimelineDirector& timeline, bool isRevealing);

private:
    std::optional<double> coveredAt;
};

} // namespace Lottery
} // namespace Orvel

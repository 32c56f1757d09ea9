#include "town/lottery/result/covered_reveal.h"

#include "engine/timeline/timeline_director.h"

#include <utility>

namespace Orvel::Lottery {

void CoveredReveal::Cover(const TimelineDirector& timeline)
{
    coveredAt = timeline.IsPlaying() ? std::optional(timeline.Time()) : std::nullopt;
}

void CoveredReveal::Uncover(TimelineDirector& timeline, bool isRevealing)
{
    const std::optional<double> moment = std::exchange(coveredAt, std::nullopt);
    // Uncovered before the cover had hidden it, the reveal never stopped.
    if (!moment || !isRevealing || timeline.IsPlaying())
        return;
    timeline.initialTime = *moment;
    timeline.SetTime(*moment);
    timeline.Play();
}

} // namespace Orvel::Lottery

/*
 * Picks a movie for the home from the player's galleries. Those whose eyecatch has a span covering
 * the server's present time of day are preferred, and one is drawn at random from them, or from
 * the whole list when none qualifies.
 */
#include "town/home/eyecatch_choice.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"

namespace Orvel {

bool CheckPriorityTime(std::string_view topPriorityTime, std::string_view lastPriorityTime)
{
    const auto top = DateTime::TryParse(topPriorityTime);
    const auto last = DateTime::TryParse(lastPriorityTime);
    if (!top || !last)
        return false;

    const TimeSpan now = ServerDateTime::Now().TimeOfDay();
    const bool hasBegun = now >= top->TimeOfDay();
    const bool hasNotEnded = now <= last->TimeOfDay();
    // A start later than the end means a span over midnight, so one test is enough: for 22:00 to
    // 05:00, 23:00 passes the first and 03:00 the second. Equal times also come here, and then the
    // whole day passes.
    return top->TimeOfDay() < last->TimeOfDay() ? hasBegun && hasNotEnded : hasBegun || hasNotEnded;
}

std::vector<Ref<PlayerGallery>> CreatePriorityEyecatchGallery(const std::vector<Ref<PlayerGallery>>& galleries)
{
    return Where(galleries, [](const Ref<PlayerGallery>& gallery) {
        const auto movie = Table<MovieData>().FirstOrDefaultWithErrorLog(gallery->id);
        const auto eyecatch = movie ? movie->Eyecatch() : nullptr;
        return eyecatch && CheckPriorityTime(eyecatch->TopPriorityTime, eyecatch->LastPriorityTime);
    });
}

Row<MovieData> PlayEyecatchPath(const std::vector<Ref<PlayerGallery>>& galleries)
{
    const auto preferred = CreatePriorityEyecatchGallery(galleries);
    const auto chosen = RandomChoice(preferred.empty() ? galleries : preferred);
    return chosen ? Table<MovieData>().FirstOrDefault(chosen->id) : nullptr;
}

} // namespace Orvel

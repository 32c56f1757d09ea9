/*
 * Keeps the times that held when something was opened and later compares them with the server's
 * clock and the current `PvpExEntity`, to tell whether the term or the challenge count has moved
 * on. `Create` comes first, as it computes the term borders that `HasTermError` reads.
 */
#include "town/live/pvp_ex_term_error_handler.h"

#include "core/system/server_date_time.h"
#include "masterdata/common_setting.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "town/live/pvp_ex_utility.h"

namespace Orvel {

PvpExTermErrorHandler PvpExTermErrorHandler::Create(DateTimeOffset openedAt, DateTimeOffset nextChallengeCountResetAt)
{
    const int startHour = ToValue(CommonSettingType::pvp_ex_term_start_hour);
    // With a start hour of 5, opening at 03:00 takes both borders from the same day, and opening
    // at 05:00 or later takes them from the next.
    const DateTimeOffset day =
        DateTimeOffset(openedAt.Date(), openedAt.Offset()).AddDays(openedAt.Hour() < startHour ? 0 : 1);

    PvpExTermErrorHandler handler;
    handler.OpenedAt = openedAt;
    handler.NextChallengeCountResetAt = nextChallengeCountResetAt;
    handler.nextTermStartAt = day.AddHours(startHour);
    handler.currentTermEndAt = day.AddHours(ToValue(CommonSettingType::pvp_ex_term_end_hour));
    return handler;
}

bool PvpExTermErrorHandler::HasTermError()
{
    IsOutOfTermError = PvpExUtility::IsOutOfTerm();
    // Both parts are needed: opened before the term's end, and the next start already reached.
    IsNextTermError = OpenedAt < currentTermEndAt && nextTermStartAt <= ServerDateTime::Now();
    return IsOutOfTermError || IsNextTermError;
}

bool PvpExTermErrorHandler::HasChallengeCountResetError() const
{
    return ServerDateTime::Now() > EntityRepository::Get<PvpExEntity>()->NextChallengeCountResetAt;
}

bool PvpExTermErrorHandler::HasChallengeCountSpanningTimeError() const
{
    return NextChallengeCountResetAt != EntityRepository::Get<PvpExEntity>()->NextChallengeCountResetAt;
}

} // namespace Orvel

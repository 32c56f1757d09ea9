#pragma once

#include "base/time/date_time.h"

namespace Orvel {

/// Tells whether what a screen of the award live shows has gone stale since it was taken.
class PvpExTermErrorHandler {
public:
    static PvpExTermErrorHandler Create(DateTimeOffset openedAt, DateTimeOffset nextChallengeCountResetAt);

    /// Sets the two flags, and answers whether either holds.
    bool HasTermError();
    /// The daily challenges are due to be reset.
    bool HasChallengeCountResetError() const;
    /// An answer has moved the time of that reset meanwhile.
    bool HasChallengeCountSpanningTimeError() const;

    DateTimeOffset OpenedAt;
    DateTimeOffset NextChallengeCountResetAt;
    /// It is between two terms.
    bool IsOutOfTermError = false;
    /// The term in which the screen was opened has given way to another.
    bool IsNextTermError = false;

private:
    DateTimeOffset nextTermStartAt;
    DateTimeOffset currentTermEndAt;
};

} // namespace Orvel

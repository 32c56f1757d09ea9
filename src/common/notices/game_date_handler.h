#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "messages/suppress_messages.h"

namespace Orvel {

struct ResponseApiMessage;

/// The day-change dialog waits. It does not open on the release, but with the next answer of the server.
struct SuppressCheckNextDayMessage : SuppressMessage {};

/// Opens a day-change dialog that is being held back.
struct BreakSuppressingNextDayDialogMessage {};

/// Knows which game day it is, and sends the player back to the title once it is no longer that of the sign-in.
class GameDateHandler final : public Component {
public:
    static bool IsNowTimeZeroToFiveClock();
    /// Server time, but a day earlier between midnight and five.
    static DateTimeOffset CurrentDate();
    static DayOfWeek CurrentDayOfWeek() { return CurrentDate().DayOfWeek(); }

    /// The day has changed, and a screen is holding the dialog back.
    bool CanOpenNextDayDialog() const { return isNextDay && suppressPublisher.IsSuppressed(); }
    /// It is no longer the game day of the sign-in.
    bool IsNextDay() const { return HasDayChanged(); }
    /// Whether a stored date belongs to an earlier game day. One that cannot be read does not.
    bool CanResetDateTime(std::string_view text) const;

    void OnWake() override;

private:
    void OnResponse(const ResponseApiMessage& response);
    void RecordSignIn();
    void ResetOneDaySettings() const;
    void DeleteOneDaySkipKeys() const;
    bool DeleteIfExpired(const std::string& key) const;
    bool HasDayChanged() const;
    void OpenDialog();

    SuppressionList suppressPublisher;
    /// A change of day has been found, and its dialog not yet opened.
    bool isNextDay = false;
    /// Of the month. 0 before the first sign-in.
    int currentLoginDay = 0;
    DateTimeOffset currentLoginDateTime;
};

} // namespace Orvel

/*
 * Keeps the moment of the last sign-in and compares it with the server's clock, on which a game
 * day begins at five in the morning. Once the tutorial is over, the server's responses pass
 * through `OnResponse`: a sign-in renews the record and clears what was stored for one day, and
 * responses in the town are used to look for a change of day. A change opens the dialog at once
 * or, while a screen suppresses it, leaves `isNextDay` set for a later response or a break
 * message. The dialog's button asks for the application's reset.
 */
#include "common/notices/game_date_handler.h"

#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/notices/notice_popup.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/game_calendar.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/social/worlds.h"
#include "messages/application_messages.h"
#include "messages/town_broker.h"
#include "network/apis/guild/chat.h"
#include "network/apis/player/sign_in.h"
#include "network/web_api_result.h"
#include "ui/loaders/instant_url_image_loader.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

constexpr TimeSpan ChangeDayClock{5, 0, 0};
constexpr TimeSpan OneDay{24, 0, 0};

} // namespace

REGISTER_COMPONENT(GameDateHandler);

// Relies on `currentLoginDay`, so the sign-in must be recorded first. For a sign-in today, a date
// stored at 22:00 yesterday is kept at 03:00 and expires at 05:00, and one stored at 02:00 today
// also expires at 05:00.
bool GameDateHandler::CanResetDateTime(std::string_view text) const
{
    const std::optional<DateTime> parsed = DateTime::TryParse(text);
    if (!parsed)
        return false;
    const DateTimeOffset stored = ServerDateTime::MoveToServerTimeZone(*parsed);
    const DateTimeOffset now = ServerDateTime::Now();
    const TimeSpan elapsed = now - stored;
    // This has to come first: the days below are compared by their number in the month, which
    // would confuse the 10th with the 10th of an earlier month.
    if (elapsed >= OneDay)
        return true;

    const bool wasEarlyMorning = GameCalendar::IsZeroToFiveClock(stored);
    const bool isLoginDay = stored.Day() == currentLoginDay;
    // Stored at 02:00 yesterday and read at 01:00 today, the date is 23 hours old and five o'clock
    // has passed in between. The last line alone would keep it, as 01:00 is before five.
    if (wasEarlyMorning && !isLoginDay && elapsed >= ChangeDayClock)
        return true;
    if (isLoginDay && !wasEarlyMorning)
        return false;
    return now.TimeOfDay() >= ChangeDayClock;
}

void GameDateHandler::OnWake()
{
    // The sign-in is answered before the town is loaded.
    GetObject()->KeepAcrossScenes();

    Broker::Receive<ResponseApiMessage>().Subscribe(this, [this](const ResponseApiMessage& response) {
        if (TutorialManager::Instance()->CurrentStep() == TutorialStepType::End)
            OnResponse(response);
    });
    Broker::Receive<SuppressCheckNextDayMessage>().Subscribe(
        this, [this](const SuppressCheckNextDayMessage& message) { suppressPublisher.Apply(message); });
    Broker::Receive<BreakSuppressingNextDayDialogMessage>().Subscribe(this, [this] {
        if (CanOpenNextDayDialog())
            OpenDialog();
    });
}

void GameDateHandler::OnResponse(const ResponseApiMessage& response)
{
    // Recorded before the checks below, which would otherwise drop a sign-in that is answered
    // outside the town.
    if (response.Is<PlayerSigninResponse>())
        RecordSignIn();

    if (currentLoginDay == 0 || !TownBroker::Current())
        return;
    if (!IsTopViewActive() || ViewDirector::Current().IsTransitionRunning())
        return;
    if (response.Is<ChatCheckNewMessageResponse>() || !HasDayChanged())
        return;

    // While the dialog is suppressed, later responses come through here again, and the first one
    // after the release opens it.
    isNextDay = true;
    if (suppressPublisher.IsSuppressed())
        LogInfo("The dialog of the change of day is held back.\n");
    else
        OpenDialog();
}

void GameDateHandler::RecordSignIn()
{
    // The moment and its day must be set before the settings are cleared, because
    // `CanResetDateTime` compares with them. The message goes out last of these, so its receivers
    // find the settings already cleared.
    currentLoginDateTime = ServerDateTime::Now();
    currentLoginDay = currentLoginDateTime.Day();
    isNextDay = false;

    ResetOneDaySettings();
    DeleteOneDaySkipKeys();
    Broker::Publish(SignInDayRecordedMessage{});
    InstantUrlImageLoader::ClearDateCache(currentLoginDateTime);
}

void GameDateHandler::ResetOneDaySettings() const
{
    using namespace StoredSettingsKeys;
    for (const std::string& key :
         {std::string(InformationDisableToday), MonthlyLoginBonusListLastViewAt(), StageUpPassDialogOpenToday()}) {
        if (CanResetDateTime(StoredSettings::GetString(key)))
            StoredSettings::SetString(key, "");
    }
}

void GameDateHandler::DeleteOneDaySkipKeys() const
{
    using namespace StoredSettingsKeys;
    const auto lineupIds = StoredSettingsJson::GetPrefsList<int>(SkipGachaFragmentCompleteLineupIds);
    bool hasLineupExpired = false;
    for (const WorldData& world : Table<WorldData>()) {
        for (const std::string_view key : {SkipGachaResultConfirmToday, SkipGroupLinksGachaResultConfirmToday,
                                           SkipLessonBatchConfirmToday, SkipLimitedGachaResultConfirmToday})
            DeleteIfExpired(Format(key, world.Id));
        // `|=` evaluates its right side every time, so the remaining keys are still checked and
        // deleted after a first hit; `||` would skip them.
        for (const int lineupId : lineupIds)
            hasLineupExpired |= DeleteIfExpired(Format(SkipGachaFragmentCompleteTodayKey, lineupId, world.Id));
    }
    // The list of lineups is shared by all worlds, and one expired key is enough to remove it.
    if (hasLineupExpired)
        StoredSettings::DeleteKey(SkipGachaFragmentCompleteLineupIds);
}

bool GameDateHandler::DeleteIfExpired(const std::string& key) const
{
    const bool isExpired = CanResetDateTime(StoredSettings::GetString(key));
    if (isExpired)
        StoredSettings::DeleteKey(key);
    return isExpired;
}

bool GameDateHandler::HasDayChanged() const
{
    const DateTimeOffset now = ServerDateTime::Now();
    // The difference is taken without its sign, so a clock that has moved back by more than a day
    // counts as a change too.
    if ((now - currentLoginDateTime).Duration() > OneDay)
        return true;

    // After a sign-in at 02:00 on the 10th the day changes at 05:00 on the 10th, and 01:00 on the
    // 11th is already past it. After one at 10:00 on the 10th it changes at 05:00 on the 11th.
    const bool isAfterMidnightLogin = GameCalendar::IsZeroToFiveClock(currentLoginDateTime);
    const bool isLoginDay = now.Day() == currentLoginDay;
    if (isAfterMidnightLogin && !isLoginDay)
        return true;
    if (!isAfterMidnightLogin && isLoginDay)
        return false;
    return now.TimeOfDay() >= ChangeDayClock;
}

void GameDateHandler::OpenDialog()
{
    Broker::Publish(ToggleRegularlyApiRequest{.IsPause = true});

    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::Get("GameDateHandler-DialogTitle"));
    dialog->SetMessage(LocalizationText::Get("GameDateHandler-DialogMessage"));
    dialog->SetAlertButton(LocalizationText::Get("dialog_button_title"));
    dialog->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Alert)
            Broker::Publish(ResetApplicationMessage{});
    });
    dialog->SetIsLockOpened(true);
    dialog->SetIsDisableBgButton(true);
    dialog->SetIsFrontTop(true);

    ViewDirector& director = ViewDirector::Current();
    director.Push(ViewNames::CommonDialog, dialog);
    // Set only after the push, so the block is not yet in force for the dialog itself. Nothing in
    // this class lifts it again; the way on is the alert button.
    director.IsBlockTransition = true;
    // Cleared so that a later break message does not open a second dialog.
    isNextDay = false;
}

} // namespace Orvel

/*
 * Turns milestones into events for the platform's attribution service. A status serves as an index
 * into a space-separated list of tokens read from the configuration, and the token found there
 * identifies the event that is tracked. Callback events also carry one parameter of their own, and
 * set the session parameters first.
 */
#include "core/reports/attribution_event_tracker.h"

#include "base/containers/collections.h"
#include "base/text/text.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"

namespace Orvel {
namespace {

using AttributionEventTracker::EventStatus;

constexpr const char* SessionKeyDeviceId = "device_id";
constexpr const char* SessionKeyPlayerId = "player_id";

const ConfigKey<std::string> AppToken("attribution.app_token", "samplegame00");
/// One for each status in order, and last that of the partner event.
const ConfigKey<std::string> EventTokens("attribution.event_tokens",
                                         "login1 dl1beg dl1end dl2beg dl2end movend tutbeg tutend partnr");
// `TutorialEnd` is the eighth status, at index 7, so this is 8, the ninth token in the list.
constexpr int PartnerTokenIndex = static_cast<int>(EventStatus::TutorialEnd) + 1;

AttributionEvent EventAt(int tokenIndex)
{
    AttributionEvent event;
    // `PrimaryDLEnd` is 2 and picks `dl1end` from the default list. Doubled spaces don't shift the
    // indexes, but a token can't be left blank, as the later ones would move up a place.
    event.token = At(Split(EventTokens.Get(), ' ', SplitOptions::RemoveEmptyEntries), tokenIndex);
    return event;
}

AttributionService& Service()
{
    return *Platform::Current().attribution;
}

} // namespace

void AttributionEventTracker::Start()
{
    Service().Start({
        .appToken = AppToken.Get(),
        .isProduction = true,
        .suppressesLog = true,
        .sendsInBackground = false,
        .buffersEvents = false,
        .opensDeferredDeepLinks = true,
    });
}

void AttributionEventTracker::SendEvent(EventStatus eventStatus)
{
    Service().Track(EventAt(ToInt(eventStatus)));
}

void AttributionEventTracker::SendEventByToken(const std::string& eventToken)
{
    AttributionEvent event;
    event.token = eventToken;
    Service().Track(event);
}

void AttributionEventTracker::SendCallbackEvent(EventStatus eventStatus, const std::string& key,
                                                const std::string& value)
{
    // Done before tracking, so that this event already carries the ids known by now.
    SetSessionCallback();
    AttributionEvent event = EventAt(ToInt(eventStatus));
    event.callbackParameters.Add(key, value);
    Service().Track(event);
}

void AttributionEventTracker::SetSessionCallback()
{
    // An unknown id is left out rather than sent empty; a later call adds it once it is known.
    if (const std::string deviceId = AppService::GetDeviceId().value_or(""); !deviceId.empty())
        Service().AddSessionCallbackParameter(SessionKeyDeviceId, deviceId);
    if (const std::string playerId = StoredPlayerId(); !playerId.empty())
        Service().AddSessionCallbackParameter(SessionKeyPlayerId, playerId);
}

void AttributionEventTracker::SendPartnerEvent()
{
    AttributionEvent event = EventAt(PartnerTokenIndex);
    event.partnerParameters.Add("key", "value");
    event.partnerParameters.Add("foo", "bar");
    Service().Track(event);
}

} // namespace Orvel

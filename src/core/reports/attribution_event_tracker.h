#pragma once

#include "base/enum.h"

#include <string>

/// Reports the milestones of a player's first run to the attribution service.
namespace Orvel::AttributionEventTracker {

NAMED_ENUM(EventStatus, PrimaryLogin, PrimaryDLStart, PrimaryDLEnd, SecondaryDLStart, SecondaryDLEnd, PrimaryMovieEnd,
           TutorialStart, TutorialEnd);

void Start();

/// Throws `std::out_of_range` when the configuration has no token for the status.
void SendEvent(EventStatus eventStatus);
void SendEventByToken(const std::string& eventToken);
void SendCallbackEvent(EventStatus eventStatus, const std::string& key, const std::string& value);
/// Has every later event name the device and the player, as far as they are known.
void SetSessionCallback();
/// For trying the service's link to a partner.
void SendPartnerEvent();

} // namespace Orvel::AttributionEventTracker

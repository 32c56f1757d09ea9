#pragma once

#include "base/json/json_value.h"
#include "tools/standin/player.h"

#include <optional>

namespace Orvel::StandIn {

/// One of the tutorial's passing points, as the client logs it before its player signs up: told apart by the device.
struct PassingPoint {
    std::string deviceId;
    int worldId = 0;
    int point = 0;
};

/// The passing point that a record of the log collector carries; none for a record of any other log.
std::optional<PassingPoint> ReadPassingPoint(const JsonValue& record);

/// The tutorial's fights are answered on the device, so the server learns of the stage's rival that the played
/// tutorial has her take on from its passing points alone: it is noted for its world on the account of the device,
/// whose list of worlds is the account's and not a character's, and a tutorial begun again there, or skipped, takes it
/// back.
void NotePassingPoint(Player& player, const PassingPoint& passingPoint);

/// Whether her tutorial of that world had her take on a stage's rival, as its passing points told; the note is taken,
/// so that it counts once.
bool TakeTutorialRival(Player& player, int worldId);

} // namespace Orvel::StandIn

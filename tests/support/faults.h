#pragma once

#include "tests/driver/game_driver.h"
#include "tools/standin/api_server.h"

#include <functional>
#include <optional>

namespace Orvel {

/// The ways in which a request can fail a player.
enum class Fault { ServerError, Cut, Malformed, ExpiredToken };

inline constexpr const char* RetryText = "The server could not be reached.";
inline constexpr const char* GiveUpText = "The server still can't be reached.";

/// Makes the next requests to the path fail so, so many times in a row. An expired token fails them all once.
void Arm(StandIn::ApiServer& server, std::string_view path, Fault fault, int times = 1);

/// Answers each dialog that the failures bring, as a player would: a retry while one is offered, and then the way to
/// the title. Answers whether it has led there. An expired token brings no dialog: a new one is fetched unseen.
bool Overcome(GameDriver& game, Fault fault, int times = 1);

/// Plays in a copy of this process, which is killed once it has told where it is, and once `isThere` holds too.
/// Answers what it told, or nothing when it failed before it could. The copy tells once, and then plays on.
using Tell = std::function<void(std::string_view)>;
std::optional<std::string>
PlayAndKill(const std::function<void(const Tell&)>& play, const std::function<bool()>& isThere = [] { return true; });

/// Whether taps are being caught.
bool IsTapBlocked();

} // namespace Orvel

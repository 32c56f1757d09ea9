#pragma once

#include "tests/driver/game_driver.h"
#include "tools/standin/api_server.h"

#include <functional>
#include <optional>

namespace Orvel {

/// The ways in which a request can fail a player: a server error, a connection cut before the server has heard the
/// request or halfway through its answer, an answer that is not JSON, a token that has expired, and one that has
/// expired when the connection is cut as a new one is fetched.
enum class Fault { ServerError, Cut, AnswerCut, Malformed, ExpiredToken, RenewalCut };

inline constexpr const char* RetryText = "The server could not be reached.";
inline constexpr const char* GiveUpText = "The server still can't be reached.";
inline constexpr const char* SessionFailedText = "Your session could not be renewed.";

/// Makes the next requests to the path fail so, so many times in a row. A token expires when the next request to the
/// path comes, whatever the times. With `after`, so many requests to the path pass first, beyond those that the
/// failures already armed there take or let pass.
void Arm(StandIn::ApiServer& server, std::string_view path, Fault fault, int times = 1, int after = 0);

/// Answers each dialog that the failures bring, as a player would: a retry while one is offered, and then the way to
/// the title. Answers whether it has led there. An expired token brings no dialog: a new one is fetched unseen. When
/// that cannot be fetched, the only way on is the title.
bool Overcome(GameDriver& game, Fault fault, int times = 1);

/// A failure's dialog is shown.
bool ShowsFailure(const GameDriver& game);

std::string NameOf(Fault fault);

/// Plays in a copy of this process, which is killed once it has told where it is, and once `isThere` holds too.
/// Answers what it told, or nothing when it failed before it could. The copy tells once, and then plays on.
using Tell = std::function<void(std::string_view)>;
std::optional<std::string>
PlayAndKill(const std::function<void(const Tell&)>& play, const std::function<bool()>& isThere = [] { return true; });

/// Whether taps are being caught.
bool IsTapBlocked();

/// The player's choices for two lists, which a failure or a kill is not to lose: the members sorted by their third key
/// from the last, and the equipment filtered.
void ChooseSortAndFilter();
/// Both choices hold.
bool HasChosenSortAndFilter();

} // namespace Orvel

#pragma once

#include "tools/standin/handler.h"

#include <random>
#include <span>

// The player's draws, of every lottery, box, fortune and chest: each kind of draw is numbered in her notes, and a draw
// deals from a generator seeded by its number, so that each deals anew, the sample's outcomes are known, and a restart
// goes on from the last.

namespace Orvel::StandIn {

/// Whether her draws are her own: those of every account but the sample's player, who opens on the sample's known
/// outcomes. A new account's are, and so are those of a later device's player, who begins as a copy of the sample.
bool DrawsHerOwn(const Call& call);

/// Where the numbers of her draws of that kind start, when they are her own (`DrawsHerOwn`): a number of the kind's and
/// her ids' own. 0 for the sample player, whose draws are the sample's.
int64_t OwnFirstNumber(Call& call, std::string_view kind);

/// The generator of her next draw of that kind, which it numbers in her notes. The sample player's numbers start where
/// the sample's document of first draws says for that kind, else at a number of the kind's own; those of a player
/// who draws her own (`DrawsHerOwn`) at numbers of her own.
std::mt19937 NextDraw(Call& call, std::string_view kind);

/// One of the weights' places, each as likely as its weight of their sum; none of them when the sum is not above 0.
/// Answers the place.
size_t DrawWeighted(std::mt19937& random, std::span<const int64_t> weights);

} // namespace Orvel::StandIn

#include "tools/standin/draws.h"

#include "tools/standin/accounts.h"

#include <numeric>

namespace Orvel::StandIn {
namespace {

/// Where the numbers of a kind start that the sample sets no first draw for: a number of its own, worked from its
/// name. The generators of the smallest numbers begin alike (the first outputs of 0 to 3 all fall in the middle third
/// of their range), so that numbering from 0 would give every newcomer the same prize on her first days; and kinds
/// numbered alike would deal alike. A player of her own works it from her id too, so that no two deal alike.
int64_t FirstNumberOf(std::string_view kind, std::string_view owner)
{
    std::string text(kind);
    if (!owner.empty())
        text += fmt::format("/{}", owner);
    std::seed_seq seed(text.begin(), text.end());
    uint32_t number = 0;
    seed.generate(&number, &number + 1);
    return number;
}

} // namespace

bool DrawsHerOwn(const Call& call)
{
    return call.player.IsNew() || &call.player != &call.accounts.FirstPlayer();
}

int64_t OwnFirstNumber(Call& call, std::string_view kind)
{
    return DrawsHerOwn(call) ? FirstNumberOf(kind, call.Document("/api/player/signin")["player_short_id"].ToJson()) : 0;
}

std::mt19937 NextDraw(Call& call, std::string_view kind)
{
    JsonValue& drawn = call.player.notes[std::string(kind)];
    if (!drawn.IsNumber()) {
        // The sample player's first draw of a kind is the one that the sample sets, where it sets one, so that its
        // screens open on a known outcome. Another player's draws are her own, from the ids that she signs in with.
        if (DrawsHerOwn(call)) {
            drawn = OwnFirstNumber(call, kind);
        } else {
            const JsonValue* first = call.Document("shared/first_draws").Find(kind);
            drawn = first ? first->Long() : FirstNumberOf(kind, {});
        }
    }
    const int64_t number = drawn.Long();
    drawn = number + 1;
    return std::mt19937(static_cast<uint32_t>(number));
}

size_t DrawWeighted(std::mt19937& random, std::span<const int64_t> weights)
{
    const int64_t total = std::accumulate(weights.begin(), weights.end(), int64_t{0});
    if (total <= 0)
        return weights.size();
    int64_t roll = std::uniform_int_distribution<int64_t>(0, total - 1)(random);
    for (size_t place = 0; place < weights.size(); ++place) {
        if (roll < weights[place])
            return place;
        roll -= std::max<int64_t>(weights[place], 0);
    }
    return weights.size();
}

} // namespace Orvel::StandIn

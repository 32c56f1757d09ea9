#include "tools/standin/draws.h"

#include <numeric>

namespace Orvel::StandIn {

std::mt19937 NextDraw(Call& call, std::string_view kind)
{
    JsonValue& drawn = call.player.notes[std::string(kind)];
    if (!drawn.IsNumber()) {
        // Her first draw of a kind is the sample's, where it sets one so that its screens open on a known outcome.
        const JsonValue* first = call.Document("shared/first_draws").Find(kind);
        drawn = first ? first->Long() : 0;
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

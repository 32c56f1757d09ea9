#pragma once

#include "tools/standin/exchange.h"
#include "tools/standin/player.h"

#include <initializer_list>

namespace Orvel::StandIn {

class Accounts;

/// One request to the API, as a handler sees it. Handlers run one at a time.
struct Call {
    const Request& request;
    const JsonValue body;
    /// Whose token came with it. For a path that needs no token, the first player.
    Player& player;
    Accounts& accounts;
    const DateTimeOffset now;
    /// Where the client is to fetch its content, without a trailing slash.
    const std::string& contentUrl;
    /// What the call gave besides the items that its handler tells of, such as the still that a new memoria brings,
    /// added to the answer's `updated_items`.
    JsonValue::Array alsoUpdated = {};

    /// The player's document of that name, to change for this answer and all later ones.
    JsonValue& Document(std::string_view name) { return player.Document(name, now); }
    /// What would be sent if the path had no handler: a copy, to change for this answer alone.
    JsonValue Answer() { return player.Expand(player.Document(request.path), now); }
    /// The player's note of that name, kept across restarts, as an object: an empty one the first time.
    JsonValue& ObjectNote(const std::string& name)
    {
        JsonValue& note = player.notes[name];
        if (!note.IsObject())
            note = JsonValue::Object{};
        return note;
    }
};

/// Thrown by a handler to answer with a named error.
struct Refusal {
    std::string errorCode;
    int status = 400;
    std::string message;
};

/// Gives the body of the answer, in which "$ref" and "$now" may stand.
using Handler = JsonValue (*)(Call& call);

/// Registers the handlers of one feature: `const Routes shopRoutes{{"/api/shop/buy", Buy}};`, named after its file,
/// which may share a unit with the other handlers' files.
class Routes {
public:
    using Route = std::pair<std::string_view, Handler>;

    /// Throws for a path that has a handler already.
    Routes(std::initializer_list<Route> routes);

    /// Null when the path has none.
    static Handler Find(std::string_view path);
    static std::vector<std::string_view> Paths();
};

} // namespace Orvel::StandIn

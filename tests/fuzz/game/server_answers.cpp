#include "base/json/json.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "network/endpoint.h"
#include "network/web_api_result.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game/support/sample_game.h"
#include "tools/standin/player.h"

namespace Orvel {
namespace {

/// The path on the first line names the endpoint; one that names none picks one by its length.
const Endpoint& EndpointOf(std::string_view path)
{
    static const std::vector<const Endpoint*> all = Endpoint::All();
    for (const Endpoint* endpoint : all) {
        if (endpoint->path == path)
            return *endpoint;
    }
    return *all[path.size() % all.size()];
}

} // namespace
} // namespace Orvel

// An answer from the server, read as the web routine reads it into its response record, whose hooks and applier update
// the sample player's entities. The routine catches and logs whatever that throws, so nothing but a crash, a leak or a
// hang is a finding. The input is the request's path, a line break, and the body; "!" before the path reads the body
// as the error answer instead. The player is signed in again every so often, so that state cannot pile up.
FUZZ_TARGET({
    .name = "server_answers",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            static int runs = 0;
            if (runs++ % 256 == 0)
                SignInSamplePlayer();
            const size_t lineEnd = std::min(bytes.find('\n'), bytes.size());
            std::string_view path = bytes.substr(0, lineEnd);
            const std::string_view body = bytes.substr(std::min(lineEnd + 1, bytes.size()));
            const bool isError = path.starts_with('!');
            if (isError)
                path.remove_prefix(1);
            if (!body.starts_with('{') || !body.ends_with('}'))
                return;
            RunGuarded("Reading an answer", [&] {
                if (isError)
                    FromJson<ErrorResponse>(body);
                else
                    EndpointOf(path).ReadResponse(body);
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            const std::filesystem::path answers = seeds.Source() / "assets/server";
            StandIn::Player player(answers);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(answers / "api")) {
                if (!entry.is_regular_file() || entry.path().extension() != ".json")
                    continue;
                std::string name = entry.path().lexically_relative(answers).replace_extension().string();
                if (name.ends_with("/index"))
                    name.erase(name.size() - 5);
                JsonValue answer;
                answer["$ref"] = name;
                const std::string expanded = player.Expand(answer, ServerDateTime::Now()).ToJson();
                if (expanded.size() <= (1 << 20))
                    seeds.Add(fmt::format("/{}\n{}", name, expanded));
            }
            seeds.Add(R"(!/api/player/signin
{"code":"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError","message":"No answer","status":404})");
        },
    .setUp = [] { Orvel::SignInSamplePlayer(); },
});

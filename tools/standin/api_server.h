#pragma once

#include "tools/standin/accounts.h"
#include "tools/standin/handler.h"
#include "tools/standin/scripted_server.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace Orvel::StandIn {

/// Stands in for the game's API: a path is answered by its handler, or else by its JSON document.
///
/// A request that comes again with the id of one that it has acted on gets the same answer, and is not acted on twice:
/// the client sends a request again with its id when the answer did not reach it.
class ApiServer final : public ScriptedServer {
public:
    /// A path with no answer, and a handler that failed, are told as a request that the server did not understand.
    static constexpr const char* NoAnswerError = "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError";
    static constexpr const char* BrokenAnswerError = "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError";
    static constexpr const char* BadTokenError = "QETH.AUTHENTICATION.SESSION_EXPIRED";

    ApiServer(Certificate certificate, std::filesystem::path documentDirectory, std::string contentUrl);
    ~ApiServer() override;

    /// Keeps the players in the folder from now on: their documents, the handlers' notes, the devices that lead to
    /// them, and the game's clock, which goes on from where it stood. What the folder holds is taken up in place of the
    /// players in memory, as a restart on it does; with `fresh`, it is removed, and those in memory are written there.
    void KeepStateIn(std::filesystem::path folder, bool fresh = false);
    /// As a start of the stand-in on the same folder does: the players, and the clock, are those that were last
    /// written (after each request or change of a document, as the clock is set, and as the stand-in stops), and the
    /// tokens and the answers to repeated requests are forgotten. With `fresh`, everybody starts again, as the sample
    /// player and the copies of her that later devices get.
    void Restart(bool fresh = false);

    /// Keeps state that lives beside the players' as the first player's note `key`: `save` gives it whenever the
    /// players are written, and `restore` takes it up (null when none was kept) as they are taken up from the folder.
    /// `Forget` stops it, writing it once more first.
    void KeepBeside(std::string key, std::function<JsonValue()> save, std::function<void(const JsonValue&)> restore);
    void Forget(std::string_view key);
    /// Writes what changed, as after a request.
    void Save();

    /// Answers a path by a handler that keeps state of its own, ahead of the registered handlers and the documents.
    void Serve(std::string path, std::function<JsonValue(Call&)> handler);
    /// Runs before the handler of every request that comes with a player's token, for her: what the server settles
    /// for her whatever she asks first, as a state of its own decides it.
    void SettleBeforeEachRequest(std::function<void(Call&)> settle);

    /// Answers with a named error.
    void FailNext(std::string path, int status, const std::string& errorCode, int times = 1);

    /// Replaces one of the first player's documents: the answer to a path, or one that answers refer to.
    void SetDocument(std::string_view name, std::string_view json);
    /// Changes one of the first player's documents in place.
    void EditDocument(std::string_view name, const std::function<void(JsonValue&)>& edit);
    /// Changes in place that document of every character of every account so far, in each world she has one in.
    void EditEveryCharactersDocument(std::string_view name, const std::function<void(JsonValue&)>& edit);
    /// One of the first player's documents as it would be sent now.
    JsonValue Document(std::string_view name);
    /// Acts for the player whom the device leads to, as a request of hers would, and keeps what it changed; nothing
    /// when the device leads to nobody. For what reaches the servers from a device outside a request to the API.
    void ActForDevice(const std::string& deviceId, const std::function<void(Player&)>& act);
    /// Changes in place what all players share (`Accounts::shared`).
    void EditShared(const std::function<void(JsonValue&)>& edit);

    /// The body of the latest request to a path. Throws when there has been none.
    JsonValue LastBody(std::string_view path) const;

    /// Every token handed out so far gets status 401 from now on.
    void ExpireTokens();
    /// The same, once a request to the path comes: it is the first to be refused. So many requests to the path pass
    /// first, after those that the expiries already waiting for it have let pass, which are met in the order made.
    void ExpireTokensAt(std::string path, int after = 0);

    /// Where the game's clock stands until it is set: the day every sample term is written around.
    static DateTimeOffset SampleGameTime();
    /// It runs on from there, with the wall clock. Until it is set, it runs on from the sample time, or agrees with
    /// the wall clock while that is replaced (a test that stops the clock sets the game's with it).
    void SetGameTime(DateTimeOffset time);
    DateTimeOffset GameTime() const;
    /// From now on the game's clock moves only as the client's own does: it stands at the latest reading that a
    /// request has carried in `ClientClockHeader`, so that a client on a clock of its own, as random play is, meets
    /// the same server on every run, however fast it runs.
    void FollowClientClock();
    static constexpr std::string_view ClientClockHeader = "X-Standin-Clock";
    /// A reading of the client's clock that came some other way than in a request's header, such as the realtime
    /// link's time request. It moves the game's clock while it follows the client's, and never back.
    void HearClientClock(DateTimeOffset reading);

private:
    Reply Answer(const Request& request) override;
    void AddCommonHeaders(Reply& reply) override;
    JsonValue Dispatch(const Request& request);
    /// What the server settles for her before any answer to her: her guild's record and the answers to her requests to
    /// join one, her day, her challenges, her powers, her place in her guild, her backstage and the settlers'.
    void Upkeep(Call& call);
    /// After the answer: what others see of her (with `keepsProfile`) and her guild's record follow what it did.
    void KeepAfter(Call& call, bool keepsProfile);
    Player& Authenticate(const Request& request);
    /// What the handlers changed is kept whatever the answer; a failure to write it is logged.
    void SaveState(bool always = false) noexcept;

    const std::string contentUrl;
    std::atomic<int64_t> gameTimeLeadTicks = 0;
    std::atomic<bool> isGameTimeSet = false;
    /// The client's latest reading, in UTC ticks, while its clock is followed.
    std::atomic<int64_t> clientClockTicks = 0;
    std::atomic<bool> followsClientClock = false;
    std::mutex accountsMutex;
    std::map<std::string, std::function<JsonValue(Call&)>, std::less<>> served;
    std::vector<std::function<void(Call&)>> settlers;
    /// The paths at which the tokens are to expire, each with the requests to it that are to pass first.
    std::deque<std::pair<std::string, int>> expiringAt;
    /// The latest answers acted on, by request id and path.
    std::deque<std::pair<std::string, Reply>> answered;
    std::filesystem::path stateFolder;
    Accounts accounts;
    struct KeptBeside {
        std::string key;
        std::function<JsonValue()> save;
        std::function<void(const JsonValue&)> restore;
    };
    std::vector<KeptBeside> keptBeside;
};

} // namespace Orvel::StandIn

#include "tools/standin/api_server.h"

#include "tools/standin/backstage.h"
#include "tools/standin/event_challenges.h"
#include "tools/standin/game_day.h"
#include "tools/standin/guild_records.h"
#include "tools/standin/guilds.h"
#include "tools/standin/other_players.h"
#include "tools/standin/unit_parameters.h"
#include "tools/standin/world_people.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/log.h"
#include "base/text/text.h"
#include "tools/standin/handler.h"
#include "tools/standin/holdings.h"

#include <algorithm>
#include <optional>

namespace Orvel::StandIn {
namespace {

constexpr TimeSpan ServerZone{9, 0, 0};
constexpr std::string_view TokenScheme = "ruz ";
constexpr std::string_view RequestIdHeader = "X-VEKK-REQUEST-ID";
/// Enough for the requests that a client may still send again.
constexpr size_t KeptAnswers = 32;

Reply ErrorReply(const Refusal& refusal)
{
    JsonValue body;
    body["error_code"] = refusal.errorCode;
    body["message"] = refusal.message;
    return {refusal.status, body.ToJson()};
}

/// Empty when the request carries none.
std::string TokenOf(const Request& request)
{
    const std::string authorization = request.Header("Authorization").value_or("");
    return authorization.starts_with(TokenScheme) ? authorization.substr(TokenScheme.size()) : std::string();
}

bool NeedsToken(std::string_view path)
{
    return !path.starts_with("/pass/") && path != "/ruz/register" && path != "/ruz/access_token" &&
           path != "/zemapi/create_token";
}

/// What a device asks on its way to a new account, before it signs up and as it does: the terms, the name that the
/// tutorial checks, the sign-up.
bool IsTheRoadOfANewAccount(std::string_view path)
{
    return path == "/api/agreement/status" || path == "/api/agreement/sign" ||
           path == "/api/player/unsigned/name/check" || path == "/api/player/signup";
}

/// A player taken up from the folder holds her units' figures as the run that kept her counted them: each of her
/// characters, the one she plays and those put away, has them counted again as this run counts them, and what the
/// others see of her is kept as this run tells it.
void RecountKept(Player& player, Accounts& accounts, const std::string& contentUrl, DateTimeOffset now)
{
    const Request none;
    Call call{none, JsonValue::Object(), player, accounts, now, contentUrl};
    const auto recount = [&] {
        RecountUnits(call);
        try {
            KeepProfileCurrent(call, false);
        } catch (const std::exception& error) {
            LogError("The stand-in could not keep what others see of a kept player: {}", error.what());
        }
    };
    recount();
    const std::vector<int> others = player.PutAwayWorlds();
    if (others.empty())
        return;
    const int playing = player.World();
    for (const int world : others) {
        player.SwitchWorld(world);
        recount();
    }
    player.SwitchWorld(playing);
}

} // namespace

ApiServer::ApiServer(Certificate certificate, std::filesystem::path documentDirectory, std::string contentUrl)
    : ScriptedServer(std::move(certificate)), contentUrl(std::move(contentUrl)), accounts(std::move(documentDirectory))
{
    gameTimeLeadTicks = (SampleGameTime() - DateTimeOffset::UtcNow()).Ticks();
    Start();
}

ApiServer::~ApiServer()
{
    Stop();
    const std::lock_guard lock(accountsMutex);
    SaveState(true);
}

void ApiServer::KeepStateIn(std::filesystem::path folder, bool fresh)
{
    const std::lock_guard lock(accountsMutex);
    stateFolder = folder;
    if (const std::optional<DateTimeOffset> stoodAt = accounts.KeepIn(std::move(folder), fresh)) {
        gameTimeLeadTicks = (*stoodAt - DateTimeOffset::UtcNow()).Ticks();
        for (Player& player : accounts.Players()) {
            try {
                RecountKept(player, accounts, contentUrl, GameTime());
            } catch (const std::exception& error) {
                LogError("The stand-in could not count a kept player's units again: {}", error.what());
            }
        }
        try {
            TakeUpKeptGuildCopies(accounts, GameTime());
        } catch (const std::exception& error) {
            LogError("The stand-in could not take up the guilds' kept copies: {}", error.what());
        }
    }
    for (const KeptBeside& kept : keptBeside) {
        const JsonValue* note =
            accounts.FirstPlayer().notes.IsObject() ? accounts.FirstPlayer().notes.Find(kept.key) : nullptr;
        try {
            kept.restore(note ? *note : JsonValue());
        } catch (const std::exception& error) {
            LogError("The stand-in could not take up its {} again, which starts anew: {}", kept.key, error.what());
        }
    }
    SaveState(true);
}

void ApiServer::KeepBeside(std::string key, std::function<JsonValue()> save,
                           std::function<void(const JsonValue&)> restore)
{
    const std::lock_guard lock(accountsMutex);
    keptBeside.push_back({std::move(key), std::move(save), std::move(restore)});
}

void ApiServer::Forget(std::string_view key)
{
    const std::lock_guard lock(accountsMutex);
    SaveState();
    std::erase_if(keptBeside, [&](const KeptBeside& kept) { return kept.key == key; });
}

void ApiServer::Save()
{
    const std::lock_guard lock(accountsMutex);
    SaveState();
}

void ApiServer::Restart(bool fresh)
{
    {
        const std::lock_guard lock(accountsMutex);
        answered.clear();
        expiringAt.clear();
        if (fresh)
            accounts.StartOver();
    }
    KeepStateIn(stateFolder, fresh);
}

void ApiServer::SaveState(bool always) noexcept
{
    try {
        if (!stateFolder.empty()) {
            for (const KeptBeside& kept : keptBeside)
                accounts.FirstPlayer().notes[kept.key] = kept.save();
        }
        accounts.Save(GameTime(), always);
    } catch (const std::exception& error) {
        LogError("The stand-in could not keep its players in {}: {}", stateFolder.string(), error.what());
    }
}

void ApiServer::FailNext(std::string path, int status, const std::string& errorCode, int times)
{
    ScriptNext(std::move(path), {.reply = ErrorReply({errorCode, status})}, times);
}

void ApiServer::SetDocument(std::string_view name, std::string_view json)
{
    const std::lock_guard lock(accountsMutex);
    accounts.FirstPlayer().SetDocument(name, JsonValue::Parse(json));
    SaveState();
}

void ApiServer::EditDocument(std::string_view name, const std::function<void(JsonValue&)>& edit)
{
    const std::lock_guard lock(accountsMutex);
    edit(accounts.FirstPlayer().Document(name));
    KeepEditedGuildRecord(accounts, accounts.FirstPlayer(), name, GameTime());
    SaveState();
}

void ApiServer::EditEveryCharactersDocument(std::string_view name, const std::function<void(JsonValue&)>& edit)
{
    const std::lock_guard lock(accountsMutex);
    for (Player& player : accounts.Players()) {
        const int playing = player.World();
        for (const int world : player.PutAwayWorlds()) {
            player.SwitchWorld(world);
            edit(player.Document(name));
            KeepEditedGuildRecord(accounts, player, name, GameTime());
        }
        player.SwitchWorld(playing);
        edit(player.Document(name));
        KeepEditedGuildRecord(accounts, player, name, GameTime());
    }
    SaveState();
}

JsonValue ApiServer::Document(std::string_view name)
{
    const std::lock_guard lock(accountsMutex);
    Player& player = accounts.FirstPlayer();
    return player.Expand(player.Document(name), GameTime());
}

void ApiServer::ActForDevice(const std::string& deviceId, const std::function<void(Player&)>& act)
{
    const std::lock_guard lock(accountsMutex);
    Player* const player = accounts.PlayerOn(deviceId);
    if (!player)
        return;
    act(*player);
    SaveState();
}

void ApiServer::EditShared(const std::function<void(JsonValue&)>& edit)
{
    const std::lock_guard lock(accountsMutex);
    edit(accounts.shared);
    SaveState();
}

void ApiServer::ExpireTokensAt(std::string path, int after)
{
    const std::lock_guard lock(accountsMutex);
    expiringAt.emplace_back(std::move(path), after);
}

JsonValue ApiServer::LastBody(std::string_view path) const
{
    return JsonValue::Parse(LastRequest(path).body);
}

void ApiServer::ExpireTokens()
{
    const std::lock_guard lock(accountsMutex);
    accounts.ExpireTokens();
}

DateTimeOffset ApiServer::SampleGameTime()
{
    return {2030, 6, 5, 12, 0, 0, ServerZone};
}

void ApiServer::SetGameTime(DateTimeOffset time)
{
    gameTimeLeadTicks = (time - DateTimeOffset::UtcNow()).Ticks();
    isGameTimeSet = true;
    const std::lock_guard lock(accountsMutex);
    SaveState(true);
}

DateTimeOffset ApiServer::GameTime() const
{
    if (followsClientClock)
        return DateTimeOffset(DateTime(clientClockTicks), TimeSpan()).ToOffset(ServerZone);
    const DateTimeOffset now = DateTimeOffset::UtcNow();
    if (!isGameTimeSet && WallClock::IsReplaced())
        return now.ToOffset(ServerZone);
    return now.AddTicks(gameTimeLeadTicks).ToOffset(ServerZone);
}

void ApiServer::FollowClientClock()
{
    // From a whole second, so that the instants of the war's day, which start from here, lie where they lay last run.
    const int64_t ticks = GameTime().UtcTicks();
    clientClockTicks = ticks - ticks % TimeSpan::FromSeconds(1).Ticks();
    followsClientClock = true;
}

void ApiServer::HearClientClock(DateTimeOffset reading)
{
    if (!followsClientClock)
        return;
    int64_t known = clientClockTicks;
    while (reading.UtcTicks() > known && !clientClockTicks.compare_exchange_weak(known, reading.UtcTicks())) {
    }
}

void ApiServer::AddCommonHeaders(Reply& reply)
{
    reply.headers.emplace_back("x-vekk-gametime", GameTime().ToString("yyyy-MM-ddTHH:mm:ss.fffzzz"));
}

Reply ApiServer::Answer(const Request& request)
{
    if (const std::optional<std::string> clock = request.Header(ClientClockHeader)) {
        if (const std::optional<DateTimeOffset> reading = DateTimeOffset::TryParse(*clock))
            HearClientClock(*reading);
    }
    const std::optional<std::string> id = request.Header(RequestIdHeader);
    const std::string key = id ? *id + ' ' + request.path : "";
    if (id) {
        const std::lock_guard lock(accountsMutex);
        const auto kept = std::ranges::find(answered, key, &std::pair<std::string, Reply>::first);
        if (kept != answered.end())
            return kept->second;
    }
    try {
        // The client keeps a picture for as long as the month in its name is recent.
        const DateTimeOffset now = GameTime();
        const std::string pictures = fmt::format("{}/news/{:04}{:02}", contentUrl, now.Year(), now.Month());
        Reply reply{.body = Replace(Dispatch(request).ToJson(), "$picture:", pictures)};
        if (id) {
            const std::lock_guard lock(accountsMutex);
            answered.emplace_back(key, reply);
            if (answered.size() > KeptAnswers)
                answered.pop_front();
        }
        return reply;
    } catch (const Refusal& refusal) {
        return ErrorReply(refusal);
    } catch (const std::exception& error) {
        LogError("The stand-in failed to answer {}: {}", request.path, error.what());
        return ErrorReply({BrokenAnswerError, 500, error.what()});
    }
}

void ApiServer::Serve(std::string path, std::function<JsonValue(Call&)> handler)
{
    const std::lock_guard lock(accountsMutex);
    served.insert_or_assign(std::move(path), std::move(handler));
}

void ApiServer::SettleBeforeEachRequest(std::function<void(Call&)> settle)
{
    const std::lock_guard lock(accountsMutex);
    settlers.push_back(std::move(settle));
}

JsonValue ApiServer::Dispatch(const Request& request)
{
    const std::lock_guard lock(accountsMutex);
    const struct Keep {
        ApiServer& server;
        ~Keep() { server.SaveState(); }
    } keep{*this};
    const auto expiring = std::ranges::find(expiringAt, request.path, &std::pair<std::string, int>::first);
    if (expiring != expiringAt.end() && expiring->second-- == 0) {
        expiringAt.erase(expiring);
        accounts.ExpireTokens();
    }
    // A device that its account has left holds none: it is shown the worlds as a device that has never played, so
    // that its title stands, and hears of the move as it would play in one. An account may be moved onto it again.
    if (request.path == "/api/player/unsigned/world_list" && accounts.IsOfAMovedAccount(TokenOf(request)))
        return JsonValue::Parse(ReadFile(accounts.FirstPlayer().Directory() / Player::BeginnerDocuments /
                                         "api/player/unsigned/world_list.json"));
    // Such a device may start afresh in a world where it has no character, as the world list lets it: the road of a
    // new account, from the terms to her sign-up, gives it a player of its own, as a device that has never played is
    // given one. Her old account's road, the sign-in, still hears of the move.
    if (IsTheRoadOfANewAccount(request.path) && accounts.IsOfAMovedAccount(TokenOf(request)))
        accounts.StartAfresh(TokenOf(request));
    // The content's version is the same for everybody, and is kept among the first player's documents, and a device
    // that its account has left learns it too.
    const bool asksTheVersion = request.path.starts_with("/api/environment/");
    const bool isSigned =
        NeedsToken(request.path) && !((asksTheVersion || request.path == "/vara/idpw/v1/add_device") &&
                                      accounts.IsOfAMovedAccount(TokenOf(request)));
    Player& caller = isSigned ? Authenticate(request) : accounts.FirstPlayer();
    Player& player = asksTheVersion ? accounts.FirstPlayer() : caller;
    // So is the guild war's day, which the war tells there.
    if (&player != &accounts.FirstPlayer())
        player.ShareServerDocuments(accounts.FirstPlayer());
    if (isSigned && &caller != &player && &caller != &accounts.FirstPlayer())
        caller.ShareServerDocuments(accounts.FirstPlayer());
    // A character of hers in another world, put away as she signed up elsewhere, is taken up as she plays there.
    if (const std::optional<std::string> world = request.Header("X-VEKK-WORLDID");
        world && isSigned && &player == &caller)
        if (const int worldId = std::atoi(world->c_str()); worldId != 0 && player.HasPutAway(worldId))
            player.SwitchWorld(worldId);
    // A player of another world than the sample's meets the sample's people in hers: what she asks names them there.
    const bool isHers = isSigned && &player == &caller;
    JsonValue body = JsonValue::Parse(request.body.empty() ? "{}" : request.body);
    if (isHers)
        WorldPeople(accounts, player).Swap(body);
    Call call{request, std::move(body), player, accounts, GameTime(), contentUrl};
    const auto inHerWorld = [&](JsonValue answer) {
        if (isHers)
            WorldPeople(accounts, player).Swap(answer);
        return answer;
    };

    // The upkeep of the day is hers alone whose token signs the request: a request that carries none (a device's
    // registration, its token, the servers' addresses) touches nobody's state, or it would turn another player's day,
    // give her guild's login bonus and move her last log-in without her playing. A version request, answered from the
    // first player's documents, is upkept for its signer.
    const size_t playersBefore = accounts.Players().size();
    std::optional<Call> signer;
    if (isSigned && &player != &caller)
        signer.emplace(request, JsonValue::Object(), caller, accounts, call.now, contentUrl);
    Call* const upkept = isSigned ? (signer ? &*signer : &call) : nullptr;
    // Another player reads the sample's player as her own state has her from the first, before her device plays.
    const auto keepFirstPlayerCurrent = [&] {
        Call first{request, JsonValue::Object(), accounts.FirstPlayer(), accounts, call.now, contentUrl};
        try {
            KeepUnplayedCurrent(first);
        } catch (const std::exception& error) {
            LogError("The stand-in could not keep what others see of the sample's player: {}", error.what());
        }
    };
    if (isSigned && &caller != &accounts.FirstPlayer())
        keepFirstPlayerCurrent();
    if (upkept)
        Upkeep(*upkept);
    const auto keepUp = [&](bool isHandled) {
        if (!upkept) {
            // A token request that made a new player for a later device upkeeps her from her first moment.
            if (accounts.Players().size() > playersBefore) {
                keepFirstPlayerCurrent();
                Player& newcomer = accounts.Players().back();
                newcomer.ShareServerDocuments(accounts.FirstPlayer());
                Call made{request, JsonValue::Object(), newcomer, accounts, call.now, contentUrl};
                Upkeep(made);
                KeepAfter(made, true);
            }
            return;
        }
        KeepAfter(*upkept, isHandled);
    };
    if (const auto own = served.find(request.path); own != served.end()) {
        JsonValue answer = own->second(call);
        keepUp(false);
        return inHerWorld(player.Expand(answer, call.now));
    }
    if (const Handler handler = Routes::Find(request.path)) {
        JsonValue answer = handler(call);
        keepUp(true);
        if (const JsonValue* updated = answer.IsObject() ? answer.Find("updated_items") : nullptr;
            updated && updated->IsArray()) {
            Append(answer["updated_items"].Items(), call.alsoUpdated);
            EndAtHoldings(call, answer["updated_items"].Items());
        }
        return inHerWorld(answer.IsNull() ? JsonValue::Object() : player.Expand(answer, call.now));
    }
    if (player.Has(request.path)) {
        keepUp(false);
        return inHerWorld(call.Answer());
    }

    const std::string message = fmt::format("The stand-in has no answer for {}", request.path);
    LogError("{}", message);
    throw Refusal{NoAnswerError, 404, message};
}

void ApiServer::Upkeep(Call& call)
{
    // Her guild's figures are its record's, whichever member was answered last.
    TakeUpGuildRecord(call);
    // What the leaders of a guild that she asked to join have answered stands whatever she asks next.
    TakeUpJoinAnswers(call);
    TurnGameDay(call);
    RefillEventChallenges(call);
    KeepDeckPowersCurrent(call);
    KeepGuildCurrent(call);
    KeepBackstageCurrent(call);
    for (const std::function<void(Call&)>& settle : settlers)
        settle(call);
}

void ApiServer::KeepAfter(Call& call, bool keepsProfile)
{
    // What the others see of her follows what she did. The answer stands even if that fails: what it did to her state
    // is done, and a profile a step behind is the lesser harm.
    if (keepsProfile) {
        try {
            KeepProfileCurrent(call);
        } catch (const std::exception& error) {
            LogError("The stand-in could not keep what others see of her: {}", error.what());
        }
    }
    KeepGuildRecord(call);
}

Player& ApiServer::Authenticate(const Request& request)
{
    const std::string token = TokenOf(request);
    Player* player = token.empty() ? nullptr : accounts.FindByToken(token);
    if (!player && accounts.IsOfAMovedAccount(token))
        throw Refusal{"QETH.AUTHENTICATION.DEVICE_REVOKED"};
    if (!player)
        throw Refusal{BadTokenError, 401};
    return *player;
}

} // namespace Orvel::StandIn

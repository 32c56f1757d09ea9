#include "base/io/crypto.h"
#include "tools/standin/accounts.h"
#include "tools/standin/guilds.h"
#include "tools/standin/handler.h"

#include <algorithm>
#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view CredentialsNote = "account_link";
constexpr int HashRounds = 100000;
constexpr size_t SaltBytes = 16;

/// What is kept of a password, which the notes and the files that they are kept in never hold.
std::string PasswordHash(std::string_view password, std::string_view salt)
{
    std::array<unsigned char, 32> hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          HashRounds, EVP_sha256(), static_cast<int>(hash.size()), hash.data()) != 1)
        throw std::runtime_error("The password could not be hashed");
    return ToHex({reinterpret_cast<const char*>(hash.data()), hash.size()});
}

JsonValue RegisterPassword(Call& call)
{
    // The registration sends the id and the password themselves; a device that is added later sends them again
    // under "connect_info".
    const JsonValue& connect = call.body;
    const std::string salt = RandomBytes(SaltBytes);
    call.player.notes[CredentialsNote] = JsonValue::Object{
        {"user_id", connect["user_id"]},
        {"salt", ToBase64(salt)},
        {"password_hash",
         PasswordHash(connect["user_secret"].IsString() ? connect["user_secret"].String() : "", salt)}};
    return {};
}

bool IsPasswordOf(const JsonValue& credentials, const JsonValue& connect)
{
    // An id that the client leaves out is the empty one it sends later.
    const auto idOf = [](const JsonValue& id) { return id.IsString() ? id.String() : std::string(); };
    if (idOf(credentials["user_id"]) != idOf(connect["user_id"]) || !connect["user_secret"].IsString() ||
        !credentials["salt"].IsString() || !credentials["password_hash"].IsString())
        return false;
    const std::string given = PasswordHash(connect["user_secret"].String(), FromBase64(credentials["salt"].String()));
    const std::string& kept = credentials["password_hash"].String();
    return given.size() == kept.size() && CRYPTO_memcmp(given.data(), kept.data(), kept.size()) == 0;
}

JsonValue Connect(Call& call)
{
    JsonValue::Array& connects = call.Document("/ruz/connect/list")["connects"].Items();
    if (!connects.empty())
        throw Refusal{"DAS.CONNECT.ALREADY_CONNECTED"};
    connects.push_back(JsonValue::Object{
        {"platform", "idpw"}, {"version", "v1"}, {"connect_id", call.body["connect_info"]["user_id"]}});
    return {};
}

/// A device is given a player of its own with its first token, a copy of the sample and so a member of the sample's
/// guild. One that has never signed in, left behind as an account moves onto her device, was never played by anybody,
/// and leaves the guild that her copy put her in: the account that came has no stranger among its guild mates.
void LeaveUnplayedPlayerBehind(Call& call, Player& left)
{
    const JsonValue* signedIn = left.notes.Find("login_bonus_granted_day");
    if (signedIn && !signedIn->IsNull())
        return;
    Call hers{call.request, JsonValue::Object(), left, call.accounts, call.now, call.contentUrl};
    if (hers.Document("shared/guild/role")["guild_id"].Int() == 0)
        return;
    hers.Document("shared/guild/role")["guild_id"] = 0;
    KeepGuildCurrent(hers);
}

JsonValue AddDevice(Call& call)
{
    for (Player& player : call.accounts.Players()) {
        // The password may be that of any of her characters, whichever of them she played last.
        const std::vector<JsonValue> registered = player.NotesOfEveryCharacter(CredentialsNote);
        if (std::ranges::none_of(registered, [&](const JsonValue& credentials) {
                return IsPasswordOf(credentials, call.body["connect_info"]);
            }))
            continue;
        const std::string deviceId = Accounts::DeviceIdOf(call.body["secret_key"].String());
        Player* const before = call.accounts.PlayerOn(deviceId);
        call.accounts.MoveTo(deviceId, player);
        if (before && before != &player)
            LeaveUnplayedPlayerBehind(call, *before);
        const JsonValue signin = player.Expand(player.Document("/api/player/signin"), call.now);
        return JsonValue::Object{{"device_id", deviceId}, {"player_id", signin["player"]["player_id"]}};
    }
    throw Refusal{"DAS.CIDPW.USER_NOT_FOUND"};
}

const Routes accountLinkRoutes{
    {"/vara/idpw/v1/register", RegisterPassword},
    {"/vara/idpw/v1/connect", Connect},
    {"/vara/idpw/v1/add_device", AddDevice},
};

} // namespace
} // namespace Orvel::StandIn

/*
 * Holds the signed-in player's record, coins, signed agreements and block list, and writes her ids
 * and password flag to the stored settings. A change from the server goes through an update
 * method, which alters `Player` or `Coin` and then calls `PublishMessage`, so subscribers read the
 * new state. Agreements change silently, and adding or removing a block publishes a message of its
 * own. The static methods need no entity, but the updates of the record and the coins, as well as
 * `PublishMessage`, need `Player`, which is set by the sign-in constructor and not by the sign-up
 * one.
 */
#include "network/entities/player/player_entity.h"

#include "base/containers/collections.h"
#include "base/io/url.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "core/settings/environment.h"
#include "core/settings/launch_information.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/reactive/broker.h"
#include "engine/services/application.h"
#include "engine/services/device.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/social/worlds.h"
#include "messages/chat_messages.h"
#include "messages/player_messages.h"
#include "network/apis/agreement.h"
#include "network/apis/player/profile_records.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/player/told_change.h"

namespace Orvel {

namespace {

// Puts the environment's name before the key, so that values saved in one environment are not read
// in another. The environment has to be chosen before such a key is built.
std::string KeyInEnvironment(std::string_view suffix)
{
    return Environment::Current.Name + std::string(suffix);
}

std::string OrDash(std::string text)
{
    return text.empty() ? "-" : text;
}

// An unset name gives "Unknown" and an empty one "-", so the two cases stay apart in the form.
// Underscores are dropped: "a_b" becomes "ab".
std::string NameForSupport()
{
    const auto& name = WorldSettings::CurrentWorldWithPlayerName;
    if (!name)
        return "Unknown";
    return name->empty() ? "-" : Replace(*name, "_", "");
}

std::string DeviceForSupport()
{
    return fmt::format("{},{},{},{},{}", Device::Model(), Device::OperatingSystem(), Device::ProcessorType(),
                       Device::GraphicsName(), Device::MemoryMegabytes());
}

// Takes at most four characters of the part after the first underscore: "x_12345_y" gives "1234".
// Without an index version, or without an underscore in it, the result is empty.
std::string ContentVersionForSupport()
{
    constexpr size_t LabelLength = 4;
    const auto parts = Split(LaunchInformation::IndexVersion.value_or(""), "_");
    return parts.size() > 1 ? parts[1].substr(0, LabelLength) : "";
}

// A value that does not parse leaves the target as it was and is only logged, so one bad parameter
// does not stop those after it.
template <class T>
void SetOrLog(T& target, std::optional<T> parsed, std::string_view failure, std::string_view text)
{
    if (parsed)
        target = *parsed;
    else
        LogInfo("{}{}", failure, text);
}

// Writes one parameter, which arrives as text, into the field that its type selects. The display
// setting is dereferenced before the switch, so the record must have one whatever the type; the
// two avatar cases also need `profile_avatar`. Nothing is published here, as `UpdateProfile` does
// that.
void ApplyToProfile(PlayerPlayer& player, const PlayerProfileUpdateParam& parameter)
{
    const std::string& value = parameter.value;
    const auto setId = [&](int& target, std::string_view failure) {
        SetOrLog(target, TryParseInt(value), failure, value);
    };
    const auto setFlag = [&](bool& target, std::string_view failure) {
        SetOrLog(target, TryParseBool(value), failure, value);
    };
    PlayerProfileDisplaySetting& display = *player.profile_display_setting;

    using enum ProfileUpdateType;
    switch (parameter.ProfileUpdateType()) {
    case name:
        player.name = value;
        // The name is also kept outside the record: `NameForSupport` reads it from the world
        // settings, and crash reports carry it when their handler is registered.
        WorldSettings::CurrentWorldWithPlayerName = value;
        if (const auto crashReports = ComponentLocator::GetOrNull<CrashReportHandler>())
            crashReports->UpdatePlayerNameAttribute(value);
        return;
    case description: player.description = value; return;
    case emblem: return setId(player.emblem_id, "プロフィール称号更新失敗: value = ");
    case profile_icon: return setId(player.profile_icon_id, "プロフィールサムネイル更新失敗: value = ");
    case profile_icon_frame: return setId(player.profile_icon_frame_id, "プロフィールサムネイル枠更新失敗: value = ");
    case is_main_unit:
        return setFlag(player.profile_avatar->is_main_unit,
                       "プロフィールメンバースチル(is_main_unit)更新失敗: value = ");
    case avatar_id:
        return setId(player.profile_avatar->avatar_id, "プロフィールメンバースチル(avatar_id)更新失敗: value = ");
    case sub_emblem: return setId(player.sub_emblem_id, "プロフィールサブ称号更新失敗: value = ");
    case profile_frame: return setId(player.profile_frame_id, "プロフィール枠更新失敗: value = ");
    case profile_display_pvp_ranking:
        return setFlag(display.is_pvp_ranking_display, "プロフィール表示PVPランキング表示設定更新失敗: value = ");
    case profile_display_guild_raid_best_score:
        return setFlag(display.is_guild_raid_best_score_display,
                       "プロフィール表示ギルドレイドベストスコア表示設定更新失敗: value = ");
    case profile_display_max_stage:
        return setFlag(display.is_cleared_max_stage_display,
                       "プロフィール表示ステージ到達数表示設定更新失敗: value = ");
    case profile_display_max_lesson_stage:
        return setFlag(display.is_cleared_max_lesson_stage_display,
                       "プロフィール表示レッスンステージ到達数表示設定更新失敗: value = ");
    }
}

} // namespace

// `Player` and `Coin` stay empty here, so nothing is published: `PublishMessage` would dereference
// `Player`.
PlayerEntity::PlayerEntity(const PlayerSignupResponse& response)
    : PlayerFriendId(std::to_string(response.player_friend_id))
{
    SetPlayerId(response.player_id);
    SetPlayerShortId(std::to_string(response.player_short_id));
}

PlayerEntity::PlayerEntity(const PlayerSigninResponse& response)
    : PlayerFriendId(std::to_string(response.player_friend_id)),
      Player(response.player),
      Coin(response.coin),
      AgreementId(response.player_agreement_id),
      PrivacyPolicyId(response.player_privacy_policy_id)
{
    // The id comes from the record, which the initializer list has already set.
    SetPlayerId(Player->player_id);
    // An answer that names no account leaves the short id of the world's account as it is.
    if (response.player_short_id != 0)
        SetPlayerShortId(std::to_string(response.player_short_id));
    // The experience is brought up to date before the message goes out, so that subscribers do not
    // see the record as it was before.
    Player->UpdateExp(-1);
    PublishMessage();
}

std::string PlayerEntity::PlayerId()
{
    return StoredPlayerId();
}

void PlayerEntity::SetPlayerId(std::string_view playerId)
{
    StorePlayerId(playerId);
}

namespace {

/// A player has an account in each world that she joined, each with a short id of its own: the title tells the one of
/// the world chosen, and the transfer moves that one.
std::string ShortIdKey(int worldId)
{
    // The world's id stands between the environment's name and the suffix, so world 3 in an
    // environment named "dev" has a key that starts with "dev3".
    return KeyInEnvironment(std::to_string(worldId) + std::string(StoredSettingsKeys::PlayerShortId));
}

/// The world chosen; before the environment is known (a sign-in read by itself) there is none yet.
int ChosenWorldId()
{
    return Environment::Current.Initialized ? WorldSettings::CurrentWorldId() : WorldSettings::NotSavedWorldId;
}

} // namespace

// The key is built anew at each call, so the same call answers for another account once the chosen
// world changes. `SetPlayerShortId` likewise writes to the world chosen at that moment, so the
// world must be set first.
std::string PlayerEntity::PlayerShortId()
{
    return StoredSettings::GetString(ShortIdKey(ChosenWorldId()));
}

void PlayerEntity::SetPlayerShortId(std::string_view shortId)
{
    StoredSettings::SetString(ShortIdKey(ChosenWorldId()), shortId);
}

// Walks the world table instead of the chosen world alone, because each world has its own key. The
// table must be loaded by then.
void PlayerEntity::ForgetPlayerShortIds()
{
    for (const WorldData& world : Table<WorldData>())
        StoredSettings::DeleteKey(ShortIdKey(world.Id));
}

// This flag is kept by environment but not by world, unlike the short id.
int PlayerEntity::PlayerPasswordRegistered()
{
    return StoredSettings::GetInt(KeyInEnvironment(StoredSettingsKeys::PlayerPasswordRegistered));
}

void PlayerEntity::SetPlayerPasswordRegistered(int flag)
{
    StoredSettings::SetInt(KeyInEnvironment(StoredSettingsKeys::PlayerPasswordRegistered), flag);
}

// Each field becomes "tf_id=value", so world 2 gives "tf_6570082788367=2". The short id fills two
// fields. Empty ids are sent as "-".
std::string PlayerEntity::GetPlayerContactInfo(bool isDeletePlayerTo)
{
    const std::pair<const char*, std::string> formFields[] = {
        {"6570118204559", NameForSupport()},
        {"9159490421135", OrDash(PlayerId())},
        {"6569686525583", OrDash(PlayerShortId())},
        {"9146407043599", OrDash(PlayerShortId())},
        {"6570082788367", std::to_string(WorldSettings::CurrentWorldId())},
        {"9145942789775", DeviceForSupport()},
        {"9146129350671", Application::Version()},
        {"9156742442639", ContentVersionForSupport()},
    };
    const auto pairs =
        Select(formFields, [](const auto& field) { return fmt::format("tf_{}={}", field.first, field.second); });

    // The joined fields are escaped in one piece, while "&q=" is added afterwards and so stays a
    // literal separator. Moving it inside the escaped text would make it part of the fields'
    // value.
    std::string address = Environment::ContactUrl() + UrlEscape(Join(pairs, "&"));
    if (isDeletePlayerTo)
        address += "&q=" + UrlEscape(LocalizationText::Get("SupportChat-DeletePlayer"));
    return address;
}

// Both parts must match: the same id with another world is somebody else. The id is that of the
// stored settings, and `Player` is read only once the ids agree.
bool PlayerEntity::IsMyself(std::string_view playerId, int worldId) const
{
    return PlayerId() == playerId && worldId == Player->world_id;
}

// Tells the observers of the record first and the subscribers of the broker second. Call it after
// the change is complete.
void PlayerEntity::PublishMessage()
{
    Player->NotifyUpdate();
    Broker::Publish(UpdatePlayerEntityMessage{});
}

// Only the field of the given coin type is settled, through `HeldAfterChange`, and the result is
// narrowed to int. The plain `coin` type is logged as an error and other types are ignored, yet
// the message is published in every case.
void PlayerEntity::UpdateCoin(ItemType itemType, std::optional<int64_t> beforeCoin, int afterCoin)
{
    const auto settle = [&](int& held) { held = static_cast<int>(HeldAfterChange(held, beforeCoin, afterCoin)); };
    switch (itemType) {
    case ItemType::paid_coin: settle(Coin->paid_coin); break;
    case ItemType::common_coin: settle(Coin->common_coin); break;
    case ItemType::free_coin: settle(Coin->free_coin); break;
    case ItemType::coin: LogError("A coin type that should never be received; ask the server. ({0})", itemType); break;
    default: break;
    }
    PublishMessage();
}

// This and the similar methods below leave the sum to the record, which holds the amount, and then
// publish. Coins are settled in `UpdateCoin` instead, as they lie in an object of their own.
void PlayerEntity::UpdateMoneyBeforeAfter(std::optional<int64_t> before, int64_t after)
{
    Player->UpdateMoneyBeforeAfter(before, after);
    PublishMessage();
}

void PlayerEntity::UpdateGemBeforeAfter(std::optional<int64_t> before, int after)
{
    Player->UpdateGemBeforeAfter(before, after);
    PublishMessage();
}

void PlayerEntity::UpdateRemakePointBeforeAfter(std::optional<int64_t> before, int after)
{
    Player->UpdateRemakePointBeforeAfter(before, after);
    PublishMessage();
}

void PlayerEntity::UpdateLegendPointBeforeAfter(std::optional<int64_t> before, int after)
{
    Player->UpdateLegendPointBeforeAfter(before, after);
    PublishMessage();
}

void PlayerEntity::UpdateVipPointBeforeAfter(std::optional<int64_t> before, int after)
{
    Player->UpdateVipPointBeforeAfter(before, after);
    PublishMessage();
}

void PlayerEntity::UpdateRankExp(std::optional<int64_t> beforeExp, int64_t afterExp)
{
    Player->UpdateExpBeforeAfter(beforeExp, afterExp);
    PublishMessage();
}

void PlayerEntity::UpdateEvolutionCount(int count)
{
    Player->SetEvolutionCount(count);
    PublishMessage();
}

// Parameters are applied in order, so the later of two for the same field wins. The message goes
// out once, after the last, so subscribers do not see a half-applied profile.
void PlayerEntity::UpdateProfile(const std::vector<Ref<PlayerProfileUpdateParam>>& parameters)
{
    for (const auto& parameter : parameters)
        ApplyToProfile(*Player, *parameter);
    PublishMessage();
}

void PlayerEntity::UpdateAgreement(const AgreementSignResponse& response)
{
    AgreementId = response.agreement_id;
    PrivacyPolicyId = response.privacy_policy_id;
}

// Does not look for an entry already there, so blocking the same player twice holds two entries.
void PlayerEntity::AddBlockPlayer(const std::string& playerId, int worldId)
{
    BlockPlayers.push_back(New<PlayerInitializeResponseBlockList>(playerId, worldId));
    Broker::Publish(UpdateBlockPlayers{});
}

// Erases every entry with this id and world, so doubled ones go together. The message is published
// even when nothing matched.
void PlayerEntity::UnblockPlayer(const std::string& playerId, int worldId)
{
    std::erase_if(BlockPlayers,
                  [&](const auto& blocked) { return blocked->player_id == playerId && blocked->world_id == worldId; });
    Broker::Publish(UpdateBlockPlayers{});
}

} // namespace Orvel

/*
 * Draws a player's icon, frame, arena badge and emblem, and opens the matching profile on a tap.
 * SetupProfile stores who is shown and then sets up the pictures; OnClickProfile later uses that
 * stored id, world and game mode to choose between the empty callback, the player's own profile
 * and a request for another's. What happens in the opened screen comes back through two streams,
 * which the detail cell passes on to its list as actions. Cells may be set up again for someone
 * else at any time, so late answers are checked against the player then shown.
 */
#include "common/thumbnails/profile_thumbnails.h"

#include "common/arguments/other_player_profile_properties.h"
#include "common/center_photo_utility.h"
#include "common/profile/change_difference_profile.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/text_utility.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/player/profile.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/entities/player/player_entity.h"
#include "network/models/pvp_ex_utility.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// Answers false while there is no player entity yet, so it can be asked early. The world goes into
// the comparison along with the id.
bool IsLocalPlayer(std::string_view playerId, int worldId)
{
    const auto player = EntityRepository::GetOrNull<PlayerEntity>();
    return player && player->IsMyself(playerId, worldId);
}

// Unlike IsLocalPlayer, this counts on the player entity being there.
Ref<PlayerPlayer> LocalPlayer()
{
    return EntityRepository::Get<PlayerEntity>()->Player;
}

// The lookups by id ask this first. Until the tables are loaded, such a setup does nothing and has
// to be made again later.
bool HasTables()
{
    return MasterDataManager::Instance().HasTables();
}

/// Empty for a date so odd that it cannot be put in words.
std::string TimeAgo(DateTimeOffset since)
{
    // An exception let through here would break off the row's Setup and leave its leader and
    // sub-leader icons as the previous player had them.
    try {
        return TimeUtility::GetTimeAgoString(since);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

void ProfileThumbnail::OnStart()
{
    // The button is optional. Without one, OnClickProfile has to be called from outside, as the
    // detail cell does.
    if (profileButton)
        profileButton->OnClickUp().Subscribe(this, [this] { OnClickProfile(); });
}

void ProfileThumbnail::SetupProfile(const Ref<const IOtherPlayerProfile>& playerProfile, GameMode gameMode)
{
    if (!playerProfile)
        return;

    // These three must be stored before IsEmptyPlayer is asked below, since it reads them all.
    currentPlayerId = playerProfile->PlayerId();
    currentWorldId = playerProfile->WorldId();
    isNpc = playerProfile->IsNpc();

    // A record that names nobody, and is no computer player, is drawn as the player's own.
    const bool isMyself = IsEmptyPlayer() ? !isNpc : IsLocalPlayer(currentPlayerId, currentWorldId);
    // The button is enabled just for a real player. An empty id that is no computer player gives a
    // disabled button and the own look; a computer player gives a disabled button without it.
    SetupIconById(playerProfile->ThumbnailId(), !IsEmptyPlayer(), gameMode, isMyself);
    SetupIconFrameById(playerProfile->ThumbnailFrameId());
    SetupPvpExFrame(currentPlayerId, currentWorldId);
}

void ProfileThumbnail::SetupIconById(int id, bool isEnabledButton, GameMode gameMode, bool isMyself)
{
    if (!HasTables())
        return;
    // Must be set before SetupIcon, which reads it through IsMineCenter to choose the path.
    isMine = isMyself;
    SetupIcon(Table<ProfileIconData>().FirstOrDefault(id), isEnabledButton, gameMode);
}

void ProfileThumbnail::SetupIcon(const Row<ProfileIconData>& profileIcon, bool isEnabledButton, GameMode gameMode)
{
    // Taken over even when there is no icon row, because a later tap passes it to the profile
    // screen.
    profileGameMode = gameMode;
    if (!profileIcon)
        return;

    if (profileButton)
        profileButton->SetEnabled(isEnabledButton);
    // Avatar icons take their path from the centre photo helper, which can return a different one
    // for the player's own centre. Other icons go by resource id alone.
    if (profileIcon->IsAvatarIcon)
        LoadIfChanged(playerIcon,
                      CenterPhotoUtility::GetAvatarThumbnailPath(profileIcon->ResourceId, IsMineCenter(*profileIcon)));
    else
        LoadIfChanged(playerIcon, ResourcePaths::Format(PathType::ProfileThumbnails, profileIcon->ResourceId));
}

bool ProfileThumbnail::IsMineCenter(const ProfileIconData& profileIcon) const
{
    // IsCenterAvatar is asked without naming a player, so `isMine` has to rule out others first:
    // someone else's icon of the same avatar keeps the ordinary picture.
    return isMine && profileIcon.IconType == ProfileIconType::main_unit_avatar &&
           CenterPhotoUtility::IsCenterAvatar(profileIcon.ResourceId);
}

void ProfileThumbnail::SetupIconFrameById(int id)
{
    if (HasTables())
        SetupIconFrame(Table<ProfileIconFrameData>().FirstOrDefault(id));
}

void ProfileThumbnail::SetupIconFrame(const Row<ProfileIconFrameData>& profileFrame)
{
    if (profileFrame && playerIconFrame)
        LoadIfChanged(playerIconFrame, ResourcePaths::Format(PathType::ProfileFrame, profileFrame->ResourceId));
}

void ProfileThumbnail::SetupMyIcon(GameMode gameMode)
{
    const auto player = LocalPlayer();
    // Neither this nor the badge stores the player's id or world, so what a tap would open is left
    // unchanged.
    SetupIconById(player->profile_icon_id, false, gameMode, true);
    SetupPvpExFrame(player->player_id, player->world_id);
}

void ProfileThumbnail::SetupMyIconFrame()
{
    SetupIconFrameById(LocalPlayer()->profile_icon_frame_id);
}

void ProfileThumbnail::SetupPvpExFrame(std::string_view playerId, int worldId)
{
    if (!pvpExBadgeImage)
        return;
    const auto topPlayer = PvpExUtility::FindTopPlayer(playerId, worldId);
    // Set both ways, so that a reused thumbnail loses the badge of the top player it showed
    // before.
    pvpExBadgeImage->SetActive(topPlayer != nullptr);
    // Marks are named by rank. For rank 12 it asks for "12", and if Show returns false, "other" is
    // shown instead.
    if (topPlayer && !pvpExBadgeImage->Show(std::to_string(topPlayer->ranking)))
        pvpExBadgeImage->Show("other");
}

void ProfileThumbnail::SetActiveFrame(bool isActive)
{
    if (playerIconFrame)
        playerIconFrame->SetActive(isActive);
}

void ProfileThumbnail::SetActivePlayerIcon(bool isActive)
{
    playerIcon->SetActive(isActive);
}

void ProfileThumbnail::ClearInfo()
{
    // Either of these values alone makes IsEmptyPlayer true. A tap then runs OnClickEmpty, if set,
    // and opens no profile.
    currentPlayerId.clear();
    currentWorldId = EmptyWorldId;
}

void ProfileThumbnail::OnClickProfile()
{
    if (IsEmptyPlayer()) {
        if (OnClickEmpty)
            OnClickEmpty();
        return;
    }
    // Tested before any request is made: the player's own profile has a screen of its own and
    // needs no detail from the server.
    if (IsLocalPlayer(currentPlayerId, currentWorldId)) {
        ViewDirector::Current()
            .Push(ViewNames::TownMyProfile)
            .OnResult(this, [this](const PopMyProfileProperties& profile) {
                if (profile.IsChanged)
                    myProfileChanged.Publish();
            });
        return;
    }

    // Settled now, because a list may give this cell to another player before the answer comes.
    const auto properties = New<OtherPlayerProfileProperties>();
    properties->SetGameMode(ToInt(profileGameMode));
    // With the shown player in world 3 and the local one in world 5 this is true.
    properties->IsOtherWorld = currentWorldId != LocalPlayer()->world_id;

    PlayerDetailRequest request;
    request.player_id = currentPlayerId;
    request.world_id = currentWorldId;
    // `shown` keeps the id as it was at the tap, while `currentPlayerId` may change before the
    // answer or the closing of the screen.
    QueueRequest(std::move(request), this,
                 [this, properties, shown = currentPlayerId](const Ref<PlayerDetailResponse>& response) {
                     // The response must be in the properties before the push, which hands them to
                     // the screen.
                     properties->PlayerDetail = response;
                     ViewDirector::Current()
                         .Push(ViewNames::TownOtherPlayerProfile, properties)
                         .OnResult(this, [this, shown](const PopOtherPlayerProfileProperties& closed) {
                             // If the cell was given from player A to B meanwhile, `shown` is
                             // still A and nothing is published, so the list does not take B for
                             // the one who parted. The test looks at the state on closing, not at
                             // what it was before.
                             if ((!closed.IsFriend() || closed.IsBlocked()) && shown == currentPlayerId)
                                 parted.Publish();
                         });
                 });
}

void ProfileEmblem::Setup(const Row<ProfileEmblemData>& emblem)
{
    if (!emblem)
        return;
    emblemName->SetText(emblem->Name);
    LoadIfChanged(emblemTexLoader, ResourcePaths::Format(PathType::Emblem, emblem->ResourceId));
}

void ProfileEmblem::SetupById(int id)
{
    if (HasTables())
        Setup(Table<ProfileEmblemData>().FirstOrDefault(id));
}

void ProfileThumbnailDetailCell::OnWake()
{
    // The row answers as its thumbnail would, and not where the thumbnail takes no tap.
    button->OnClickUp().Subscribe(this, [this] {
        if (const Handle<CommonPushButton> thumbnail = profileThumbnail->Button(); !thumbnail || thumbnail->IsEnabled())
            profileThumbnail->OnClickProfile();
    });
    // Passed on as actions, so that the list hears of both through its cells and need not reach
    // into the thumbnail.
    profileThumbnail->OnMyProfileChanged().Subscribe(this, [this] { ReportAction(ProfileChangedAction); });
    profileThumbnail->OnParted().Subscribe(this, [this] { ReportAction(PartedAction); });
}

void ProfileThumbnailDetailCell::Setup(const Ref<const IOtherPlayerProfile>& profile, GameMode gameMode)
{
    // `profile` must not be null here. The thumbnail would pass over it, but the lines below read
    // from it.
    profileThumbnail->SetupProfile(profile, gameMode);
    profileEmblem->SetupById(profile->EmblemId());
    nameText->SetText(profile->PlayerName());
    totalPowerText->Set(profile->TotalPower());
    rankText->Set(profile->Rank());
    lastLoginText->SetText(TimeAgo(profile->LastLoginAt()));
    // Hidden for everyone, because the cell may have shown a guild leader before. The overload for
    // guild members turns the right one on afterwards.
    goLeaderIcon->SetActive(false);
    goSubIcon->SetActive(false);
}

void ProfileThumbnailDetailCell::Setup(const Ref<GuildGuildMemberDetail>& detail)
{
    // Has to come first, since it hides both icons that the role then decides on.
    Setup(detail, GameMode::stage);
    goLeaderIcon->SetActive(detail->Role() == GuildMemberRoleType::admin);
    goSubIcon->SetActive(detail->Role() == GuildMemberRoleType::sub_admin);
}

void ProfileThumbnailNamedCell::Setup(const Ref<GuildGuildMember>& member)
{
    thumbnail->SetupProfile(member, GameMode::stage);
    nameText->SetText(member->name);
    rankText->Set(member->rank);
    // Both icons are set on each call, so a reused cell keeps no mark of the previous member's
    // role.
    goLeaderIcon->SetActive(member->Role() == GuildMemberRoleType::admin);
    goSubIcon->SetActive(member->Role() == GuildMemberRoleType::sub_admin);
}

REGISTER_COMPONENT(ProfileThumbnail);
REGISTER_COMPONENT(ProfileEmblem);
REGISTER_COMPONENT(ProfileThumbnailDetailCell);
REGISTER_COMPONENT(ProfileThumbnailNamedCell);

} // namespace Orvel

/*
 * Fills a profile card, either from the server's answer about a player or from the player's own
 * cached data. Both public ways in, `Setup` with a response and `SetupMyself`, go through the
 * shared `Setup` for pictures, texts, emblems, guild and records, and then write the member total
 * by their own rules. Only the response path respects the display settings, so players see all
 * their own records. `RefreshAvatarImage` redoes the pictures alone. `SetHidden` switches between
 * the full card and the bare picture, and keeps the buttons, the back key and the animations in
 * step.
 */
#include "common/profile/common_player_profile.h"

#include "base/containers/collections.h"
#include "common/center_photo_utility.h"
#include "common/menu/menu_wiring.h"
#include "common/thumbnails/pictures.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/common_text_field.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/tables/social/worlds.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/player/profile.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/models/pvp_ex_utility.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

/// All top players below this place share its frame.
constexpr int LastAwardFrame = 4;

/// The centre counts as one more member.
constexpr int CenterCount = 1;

// Both the id and the world have to match. A `ChangeDifferenceProfile` made from the player copies
// both, so a profile being edited counts as the player's own.
bool IsMyself(const IPlayerProfile& profile)
{
    return EntityRepository::Get<PlayerEntity>()->IsMyself(profile.PlayerId(), profile.WorldId());
}

// Adds the centre to the valid avatars that pass `counts`: 11 of them give 12. Invalid rows are
// dropped before `counts` sees them, so it need not check for them.
int CountMembers(const std::function<bool(const SubUnitAvatarData&)>& counts)
{
    return CenterCount + Count(Table<SubUnitAvatarData>(),
                               [&](const SubUnitAvatarData& avatar) { return avatar.IsValid() && counts(avatar); });
}

} // namespace

void ProfileGuildInfo::Setup(const Ref<GuildGuildBasicWithRole>& guild)
{
    // No record and a record with guild id 0 both mean that the player has no guild.
    const bool hasGuild = guild && guild->guild_id != 0;
    soloObj->SetActive(!hasGuild);
    guildObj->SetActive(hasGuild);
    if (hasGuild) {
        guildName->SetText(guild->name);
        guildId->Set(guild->guild_id);
    }
}

void CommonPlayerProfile::OnWake()
{
    screenButton->SetActive(false);
    hideButton->OnClickUp().Subscribe(this, [this] { OnClickHide(); });
    screenButton->OnClickUp().Subscribe(this, [this] { OnClickScreen(); });
    // The card alone has no close control, so the back key brings its parts back as a tap anywhere does.
    MenuWiring::TapOnBackKey(this, screenButton);
}

// The response must hold a target player with a profile, as both are used unchecked. Name and
// comment are locked here, since this card only shows them.
void CommonPlayerProfile::Setup(const PlayerDetailResponse& response)
{
    playerName->GetInputField()->SetInteractable(false);
    playerComment->GetInputField()->SetInteractable(false);
    goTopInformation->SetActive(false);
    SetActiveParts(false);

    const PlayerPlayerForProfile& profile = *response.target_player->profile;
    Setup(profile, response.target_player->guild, true);
    // The count in the profile leaves out the centre, so it is added here, as `CountMembers` does
    // for the total: 7 owned of 11 reads as 8 of 12. The total takes the characters that can be
    // browsed at the profile's `StartAt`.
    totalMemberText->Format(profile.sub_unit_avatars_count + CenterCount, CountMembers([&](const auto& avatar) {
                                return avatar.Character()->IsBrowse(profile.StartAt);
                            }));
}

void CommonPlayerProfile::SetupMyself()
{
    // The guild entity may not exist; a null guild then shows the solo state.
    const auto guild = EntityRepository::GetOrNull<GuildEntity>();
    Setup(*EntityRepository::Get<PlayerEntity>()->Player, guild ? guild->Guild : nullptr, false);
    // The first number counts the avatars that are open to the player, the second those whose
    // character the player may browse. Both include the centre.
    totalMemberText->Format(
        CountMembers([](const SubUnitAvatarData& avatar) { return IsOpen(avatar); }),
        CountMembers([](const auto& avatar) { return IsBrowseForSelfPlayer(*avatar.Character()); }));
    UpdateInformationMyself();
}

// Can be called alone to bring the numbers up to date without loading pictures or touching the
// name and comment. Experience and VIP level are written only here, so a card filled from a
// response does not get them.
void CommonPlayerProfile::UpdateInformationMyself()
{
    const Ref<PlayerPlayer> player = EntityRepository::Get<PlayerEntity>()->Player;
    rankText->Set(player->rank);
    totalPowerText->Set(player->TotalPower());
    expText->Format(player->exp, player->NextRankTotalExp);
    expGauge->SetFillAmount(player->AmountNextRank());
    vipRankText->Set(player->VipLevel());
}

void CommonPlayerProfile::Setup(const IPlayerProfile& profile, const Ref<GuildGuildBasicWithRole>& guild,
                                bool isUseDisplaySetting)
{
    RefreshAvatarImage(profile);
    rankText->Set(profile.Rank());
    totalPowerText->Set(profile.TotalPower());
    playerName->UpdateInputFieldText(profile.PlayerName());
    playerComment->UpdateInputFieldText(profile.Description());

    // A world that is missing from the table leaves the name empty.
    const auto world = Table<WorldData>().FirstOrDefault(profile.WorldId());
    playerWorldName->Set(world ? world->ShortName : "");
    SetupEmblem(profile);
    guildInfo->Setup(guild);
    SetupRecords(profile, isUseDisplaySetting);
}

// The display setting and the display information must both be there. A `ChangeDifferenceProfile`
// starts without the latter, so it needs `SetDisplayInformation` before it can go through the full
// `Setup`.
void CommonPlayerProfile::SetupRecords(const IPlayerProfile& profile, bool isUseDisplaySetting)
{
    const auto show = [&](const Handle<UILocalizationText>& line, bool isPublic, std::string_view key, int64_t value) {
        // A record that is not public takes the hiding text, but only where the settings apply:
        // the same switch leaves the usual text on the player's own card.
        line->SetLocalizationKey(isPublic || !isUseDisplaySetting ? key : valueHideLocalization);
        line->Set(value);
    };
    const auto setting = profile.DisplaySetting();
    const auto records = profile.DisplayInformation();
    const bool isRanked = records->PvpRankingType() == PvpRankingType::ranked;

    // Hiding wins over being out of range: the key chosen here is used only if the ranking may be
    // shown, so a hidden ranking does not reveal that the player is unranked.
    show(pvpRankingText, setting->is_pvp_ranking_display,
         isRanked ? valueDefaultLocalization : pvpRankinOutOfRangeLocalization, records->pvp_ranking);
    show(guildRaidScroreText, setting->is_guild_raid_best_score_display, valueDefaultLocalization,
         records->guild_raid_best_score);
    show(produceStageText, setting->is_cleared_max_stage_display, valueDefaultLocalization,
         records->CleardMaxProduceStageNumber());
    show(produceLessonText, setting->is_cleared_max_lesson_stage_display, valueDefaultLocalization,
         records->CleardMaxProduceLessonNumber());
}

void CommonPlayerProfile::SetupAvatarLarge(const IPlayerProfile& profile)
{
    const Ref<PlayerProfileAvatar> avatar = profile.AvatarLarge();
    // The centre picture is a choice of this player, so another player's card with the same avatar
    // does not take it.
    const bool isCenter = IsMyself(profile) && CenterPhotoUtility::IsCenterAvatar(avatar->avatar_id);
    LoadIfChanged(avatarLarge, CenterPhotoUtility::GetAvatarLargePath(avatar->avatar_id, isCenter));

    // The frame picture depends on the avatar's character as well as on the frame, so it has to be
    // looked up again when only the avatar changes. If either lookup finds nothing, the picture
    // stays as it was.
    const auto frame = Table<ProfileFrameData>().FirstOrDefaultWithErrorLog(profile.FrameId());
    if (const auto resourceId = frame ? frame->GetResourceId(avatar->CharacterId()) : std::nullopt)
        LoadIfChanged(profileFrame, ResourcePaths::Format(PathType::ProfileCardFrame, *resourceId));

    const auto topPlayer = PvpExUtility::FindTopPlayer(profile.PlayerId(), profile.WorldId());
    pvpExFrame->SetActive(topPlayer != nullptr);
    // Place 2 takes frame 2, while places 4 and 9 both take frame 4.
    if (topPlayer)
        LoadIfChanged(pvpExFrame, ResourcePaths::Format(PathType::AwardLiveProfileFrame,
                                                        std::min(topPlayer->ranking, LastAwardFrame)));
}

void CommonPlayerProfile::SetupThumbnail(const IPlayerProfile& profile)
{
    profileThumbnail->SetupIconById(profile.ThumbnailId(), false, GameMode::stage, IsMyself(profile));
    profileThumbnail->SetupIconFrameById(profile.ThumbnailFrameId());
}

// Needs only the ids and the avatar, not the records, so it also works with a profile that is
// still being edited.
void CommonPlayerProfile::RefreshAvatarImage(const IPlayerProfile& profile)
{
    SetupAvatarLarge(profile);
    SetupThumbnail(profile);
}

void CommonPlayerProfile::SetupEmblem(const IPlayerProfile& profile)
{
    mainProfileEmblem->SetupById(profile.EmblemId());

    // Sub emblem 0 means none. Exactly one of the emblem and its blank stands in the slot, and
    // `SetupById` is not called with 0.
    const bool hasSubEmblem = profile.SubEmblemId() != 0;
    subProfileEmblem->SetActive(hasSubEmblem);
    goBlankSubProfileEmblem->SetActive(!hasSubEmblem);
    if (hasSubEmblem)
        subProfileEmblem->SetupById(profile.SubEmblemId());
}

void CommonPlayerProfile::SetActiveParts(bool isActive)
{
    for (const Handle<EngineObject>& part : goHideParts)
        part->SetActive(isActive);
}

// `screenButton` is the way back from the bare picture, so it is on exactly while the card is
// hidden, and the back key is lent for the same time. The close button goes the opposite way.
void CommonPlayerProfile::SetHidden(bool isHidden)
{
    screenButton->SetActive(isHidden);
    MenuWiring::LendBackKey(this, isHidden);
    goCloseButton->SetActive(!isHidden);
    SetActiveParts(!isHidden);
    // The argument asks for reverse play, hence the negation: hiding plays the animations forward,
    // and showing plays them backwards.
    PlayHideAnimation(!isHidden);
}

void CommonPlayerProfile::PlayHideAnimation(bool isReverse)
{
    for (const Handle<TweenAnimation>& animation : hideAnimations) {
        if (isReverse)
            animation->PlayBackwards();
        else
            animation->PlayForward();
    }
}

REGISTER_COMPONENT(ProfileGuildInfo);
REGISTER_COMPONENT(CommonPlayerProfile);

} // namespace Orvel

/*
 * Turns ids into asset paths by way of the master data tables and has a texture loader fetch the
 * picture. Repeated setups are cheap: some components compare the new path with the loader's
 * current one, while the large avatar remembers its path and the skill icon its type and id. Where
 * a row is missing, no load is asked for.
 */
#include "common/thumbnails/pictures.h"

#include "base/log.h"
#include "common/center_photo_utility.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/battle_state.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/player/player_records.h"
#include "network/apis/units/constants.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

namespace {

// Serves tables whose rows carry a ThumbnailId. A missing row gives no value, which the caller
// takes as nothing to load.
template <class Skill>
std::optional<int> ThumbnailIdOf(int64_t skillId)
{
    const auto skill = Table<Skill>().FirstOrDefaultWithErrorLog(skillId);
    return skill ? std::optional(skill->ThumbnailId) : std::nullopt;
}

/// The picture is that of the state which the skill gives.
std::optional<int> ThumbnailIdOfTypeSkill(int64_t skillId)
{
    // The way to the picture runs over four tables: the skill gives a unit type, the setting for
    // that type a state entity, the entity a state, and the state its ResourceId. A gap at any
    // step ends the search with no value.
    const auto skill = Table<MainUnitTypeSkillData>().FirstOrDefaultWithErrorLog(skillId);
    if (!skill)
        return {};
    const auto setting =
        Table<MainUnitTypeSkillSettingData>().FirstWhere(&MainUnitTypeSkillSettingData::UnitType, skill->UnitType);
    if (!setting)
        return {};
    const auto entity = Table<BattleUnitStateEntityData>().FirstOrDefaultWithErrorLog(setting->StateEntityId);
    if (!entity)
        return {};
    const auto state = Table<BattleUnitStateData>().FirstOrDefaultWithErrorLog(entity->StateId);
    return state ? std::optional(state->ResourceId) : std::nullopt;
}

std::optional<int> FindThumbnailId(SkillIcon::Type type, int64_t skillId)
{
    // Both plain skill kinds carry their own thumbnail id, while the main unit's takes the longer
    // way through its state. A value outside the cases drops through to the log.
    switch (type) {
    case SkillIcon::Type::Battle: return ThumbnailIdOf<BattleSkillData>(skillId);
    case SkillIcon::Type::Passive: return ThumbnailIdOf<PassiveSkillData>(skillId);
    case SkillIcon::Type::MainUnit: return ThumbnailIdOfTypeSkill(skillId);
    }
    LogError("Icon type {0} is not supported", ToString(type));
    return {};
}

} // namespace

std::string MiniThumbnailPath(ItemType itemType, int itemId)
{
    return ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(itemType, itemId));
}

void LoadIfChanged(const Handle<UITextureLoader>& loader, const std::string& path, bool isResumeReload)
{
    // The comparison is with the loader's own path, so components that use this need not remember
    // one.
    if (loader->CurrentCallPath() != path)
        loader->LoadAssetBundle(path, isResumeReload);
}

void AvatarLargeMask::Setup(int avatarId, bool isResumeReload, bool isCenter)
{
    std::string path = CenterPhotoUtility::GetAvatarLargePath(avatarId, isCenter);
    // Paths are compared, not avatar ids, because `isCenter` also goes into the path: the same
    // avatar may need another picture once it is the centre.
    if (path == pathCache)
        return;
    textureLoader->LoadAssetBundle(path, isResumeReload);
    // Moved only after the load call, which still needs the path.
    pathCache = std::move(path);
}

void AvatarLargeMask::SetupCenterAvatar()
{
    const int avatarId = EntityRepository::Get<DeckEntity>()->CenterAvatarId();
    // An id of 0 or less is logged, and the picture shown before stays.
    if (avatarId > 0)
        Setup(avatarId, true, true);
    else
        LogError("Invalid AvatarId: {0}", avatarId);
}

void AvatarLargeMask::ClearTexture()
{
    // The cache must go along with the texture. Otherwise a Setup for the same avatar would return
    // early and leave the picture blank.
    pathCache.clear();
    textureLoader->Clear();
}

void ChatStamp::Setup(std::string_view stampResourceId)
{
    LoadIfChanged(textureLoader, ResourcePaths::Format(PathType::ChatStamp, stampResourceId));
}

void ProfileFrameThumbnail::Setup(int id)
{
    // The frame's picture depends on the character, here that of the player's profile avatar, so
    // the player's record must be loaded first.
    Setup(id, EntityRepository::Get<PlayerEntity>()->Player->profile_avatar->CharacterId());
}

void ProfileFrameThumbnail::Setup(int id, int characterId)
{
    const auto frame = Table<ProfileFrameData>().FirstOrDefaultWithErrorLog(id);
    // The old picture stays both when the frame has no row and when it has no resource for this
    // character.
    if (const auto resourceId = frame ? frame->GetResourceId(characterId) : std::nullopt)
        LoadIfChanged(textureLoader, ResourcePaths::Format(PathType::ProfileCardFrameThumbnail, *resourceId));
}

void SkillIcon::Setup(Type type, int64_t skillId, bool isFadeAnimation)
{
    // The empty id hides the loader but leaves the remembered pair alone. After skill 5, empty,
    // and skill 5 again, the last call just shows the loader again, without another load.
    const bool isEmpty = skillId == SkillConstants::EmptySkillId;
    textureLoader->SetActive(!isEmpty);
    if (isEmpty || (type == shownType && skillId == shownSkillId))
        return;

    // Remembered before the lookup, so a repeated call with an id that has no row returns early
    // instead of searching and logging again.
    shownType = type;
    shownSkillId = skillId;
    const auto thumbnailId = FindThumbnailId(type, skillId);
    if (!thumbnailId)
        return;
    // A trait has no picture of its own, but that of the state it grants.
    if (type == Type::MainUnit)
        textureLoader->LoadAssetBundle(ResourcePaths::Format(PathType::StatusEffectThumbnail, *thumbnailId), false,
                                       isFadeAnimation);
    else
        LoadBattleSkillThumbnail(*thumbnailId, isFadeAnimation);
}

void SkillIcon::LoadBattleSkillThumbnail(int thumbnailId, bool isFadeAnimation)
{
    textureLoader->LoadAssetBundle(ResourcePaths::Format(PathType::BattleSkillThumbnail, thumbnailId), false,
                                   isFadeAnimation);
}

REGISTER_COMPONENT(AvatarLargeMask);
REGISTER_COMPONENT(ChatStamp);
REGISTER_COMPONENT(ProfileFrameThumbnail);
REGISTER_COMPONENT(SkillIcon);

} // namespace Orvel

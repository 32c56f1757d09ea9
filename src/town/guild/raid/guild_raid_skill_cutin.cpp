/*
 * Plays a panel as a timeline that starts when its picture has loaded, while isDone tells whoever
 * polls IsDone that the panel has ended, either by its timeline stopping or by Hide.
 */
#include "town/guild/raid/guild_raid_skill_cutin.h"

#include "base/log.h"
#include "common/center_photo_utility.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/tables/media/sound_types.h"
#include "sound/se_playback.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Guild {

void GuildRaidSkillCutin::OnWake()
{
    playableDirector->OnStopped().Subscribe(this, [this] { isDone = true; });
}

void GuildRaidSkillCutin::Play(int avatarId, bool isCritical, int64_t value, bool isCenter)
{
    // Cleared before the load begins, so the panel does not count as done from its last run while
    // the picture is still on its way.
    isDone = false;
    playableDirector->SetTime(0);
    criticalObj->SetActive(isCritical);
    appealValue->Set(value);
    avatarImage->LoadAssetBundle(CenterPhotoUtility::GetAvatarLargePath(avatarId, isCenter), true, false, this,
                                 [this, isCritical](bool isError) {
                                     if (isError) {
                                         LogError("texture load failed.");
                                         return;
                                     }
                                     // Sound and timeline start together here, after the load, so
                                     // neither runs ahead of the picture.
                                     Orvel::PlaySe(isCritical ? SeType::CutinCriticalGuildRaid
                                                              : SeType::CutinGuildRaid);
                                     playableDirector->Play();
                                 });
}

void GuildRaidSkillCutin::Hide()
{
    playableDirector->Stop();
    // The timeline's first moment is the panel's unseen state.
    playableDirector->Evaluate();
    // Set directly as well, so a panel whose timeline never started also counts as done.
    isDone = true;
}

REGISTER_COMPONENT(GuildRaidSkillCutin);

} // namespace Orvel::Guild

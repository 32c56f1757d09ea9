/*
 * Plays three battle effects: a skill name banner, a photo cut-in and a figure cut-in. The banner
 * starts its timeline at once, while the other two wait for a texture and go on in the load
 * callback. The photo cut-in numbers its requests to ignore late loads. The figure cut-in has no
 * timeline and restarts tween animations found by id.
 */
#include "town/battle/effects/skill_effects.h"

#include "base/log.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/tables/media/sound_types.h"
#include "sound/se_playback.h"
#include "ui/effects/material_effects.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel::Battle {

REGISTER_COMPONENT(SkillNameEffect);
REGISTER_COMPONENT(AppealCutIn);
REGISTER_COMPONENT(SkillCutIn);

void SkillNameEffect::Play(const std::string& skillName, SkillNameType type)
{
    const auto show = [](const Objects& objects, bool isShown) {
        for (const auto& object : objects)
            object->SetActive(isShown);
    };
    skillNameText->SetText(skillName);
    // Each group is set on every play, so the group of the previous type goes off as the new one
    // comes on.
    show(normalObjects, type == SkillNameType::Normal);
    show(subUnitMemoriaObjects, type == SkillNameType::SubUnitMemoria);
    show(deadUnitSkillObjects, type == SkillNameType::DeadUnitSkill);
    PlayTimeline();
}

void AppealCutIn::Play(int photoId)
{
    const auto photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(photoId);
    if (!photo)
        return;
    SetActive(true);
    // Hidden until the callback shows it, since the component is already active while the photo
    // loads.
    backgroundObject->SetActive(false);
    const int play = ++playCount;
    still->LoadAssetBundle(ResourcePaths::Format(PathType::Still, photo->ResourceId), false, false, this,
                           [this, photoId, play](bool isError) {
                               // If play 1 is loading and Stop raises the count to 2, the callback
                               // of play 1 finds 1 != 2 and leaves without touching the screen.
                               if (play != playCount)
                                   return;
                               if (!isError && still->IsPortraitOrientation())
                                   LogError("The target photoId ({0}) is for portrait.", photoId);
                               // A failed load and a portrait photo both end here, undoing the
                               // activation made before the load. The sound and timeline are not
                               // started.
                               if (isError || still->IsPortraitOrientation()) {
                                   SetActive(false);
                                   return;
                               }
                               PlaySe(SeType::AppealCutIn);
                               backgroundObject->SetActive(true);
                               PlayTimeline();
                           });
}

void AppealCutIn::Stop()
{
    // Must change even when no timeline runs, because a load may still be pending and the base
    // class knows nothing of it.
    ++playCount;
    OverlayEffect::Stop();
}

void SkillCutIn::OnStart()
{
    mask->SetGraphics({avatarImage->TargetRawImage()});
}

void SkillCutIn::Play(int avatarId)
{
    const auto restart = [this](const std::string& id) {
        // Several child animations may share an id, and all of them restart together.
        for (const auto& animation : GetComponentsInChildren<TweenAnimation>()) {
            if (animation->Id() == id)
                animation->Restart();
        }
    };
    avatarImage->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, avatarId), true, false, this,
                                 [this, restart](bool isError) {
                                     if (isError) {
                                         LogError("texture load failed.");
                                         return;
                                     }
                                     restart(startAnimationId);
                                     // The wait counts from the start of the entry animation, not
                                     // from its end, so stationarySeconds includes the time spent
                                     // sliding in.
                                     RunAfter(this, stationarySeconds, [this, restart] { restart(endAnimationId); });
                                 });
}

} // namespace Orvel::Battle

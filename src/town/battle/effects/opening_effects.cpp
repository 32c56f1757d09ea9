/*
 * Opens a battle with a banner, a sound effect and a voice. The mode selects the voice and, for
 * stage, boss and lesson, a title key; one lambda then does the same work for each supported mode.
 * The timeline handling comes from the base class.
 */
#include "town/battle/effects/opening_effects.h"

#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/media/sound_types.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

REGISTER_COMPONENT(StartEffect);

void StartEffect::Play(GameMode mode, const std::vector<int>& useCharacterIds)
{
    const auto announce = [&](VoicePlayType voice, const std::string& titleKey = {}) {
        PlayTimeline();
        // Raid, gvg and the pvp modes pass no key, so both texts are hidden. A later play with a
        // key has to switch them on again.
        for (const auto& title : {modeText, modeEffectText}) {
            title->SetActive(!titleKey.empty());
            if (!titleKey.empty())
                title->SetLocalizationKey(titleKey);
        }
        PlaySe(SeType::StartProduce);
        PlayVoice(voice, useCharacterIds);
    };
    switch (mode) {
    case GameMode::stage: return announce(VoicePlayType::ProduceStart, stageTitleLocalizationKey);
    case GameMode::boss: return announce(VoicePlayType::ProduceBossChallengeStart, bossTitleLocalizationKey);
    case GameMode::lesson: return announce(VoicePlayType::ProduceLessonStageStart, lessonTitleLocalizationKey);
    case GameMode::raid: return announce(VoicePlayType::RaidStart);
    case GameMode::gvg: return announce(VoicePlayType::GvGBattleStart);
    case GameMode::pvp_attack:
    case GameMode::pvp_defense:
    case GameMode::pvp: return announce(VoicePlayType::PvpStart);
    // An unlisted mode starts no timeline, sound or voice.
    default: LogError("The opening effect does not support {0}.", ToString(mode));
    }
}

} // namespace Orvel::Battle

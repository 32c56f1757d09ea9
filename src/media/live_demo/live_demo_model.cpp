/*
 * Settles which song a live demo plays and between which seconds, and hands out its effects one
 * after another. SetUp must run first: it turns the scene's arguments into master rows, from which
 * the time queries pick the event's own stretch, the song's own or zero. Effects are matched and
 * taken through one shared cursor, so a check and the taking that follows it concern the same row.
 */
#include "media/live_demo/live_demo_model.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/tables/media/music.h"
#include "media/live_demo/live_demo_scene_properties.h"

namespace Orvel {

void LiveDemoModel::SetUp(const LiveDemoSceneProperties& properties)
{
    isHomeAdv = properties.IsHomeAdv();
    isUseEventDeck = properties.IsUseEventDeck();
    battleMusicId = DefaultBattleMusicId;
    // An id of 0 stands for no event. Only then does the scene's own song id count, and if that is
    // 0 too, the default song stays.
    if (const int eventLiveDemoId = properties.EventLiveDemoId(); eventLiveDemoId != 0) {
        currentEventLiveDemo = Table<EventLiveDemoData>().FirstOrDefaultWithErrorLog(eventLiveDemoId);
        if (currentEventLiveDemo) {
            battleMusicId = currentEventLiveDemo->BattleMusicId;
            // A stretch from 10 to 40 is taken over; one from 40 to 10, or with an end of 0, is
            // not.
            if (currentEventLiveDemo->PlayEndSec != DefaultPlayTimeSec &&
                currentEventLiveDemo->PlayStartSec < currentEventLiveDemo->PlayEndSec) {
                overridePlayStartSec = currentEventLiveDemo->PlayStartSec;
                overridePlayEndSec = currentEventLiveDemo->PlayEndSec;
            }
        }
        // Read before SaveReadDemoId below, which writes the whole list back: ids stored earlier
        // would otherwise be lost.
        if (isHomeAdv)
            readStoredSettingsList = StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::ReadEventLiveDemo());
    } else if (properties.BattleMusicId() != 0) {
        battleMusicId = properties.BattleMusicId();
    }

    currentBattleMusic = Table<BattleMusicData>().FirstOrDefaultWithErrorLog(battleMusicId);
    effectModels = Table<LiveDemoUIEffectsData>().Where(
        [this](const LiveDemoUIEffectsData& effect) { return effect.BattleMusicId == battleMusicId; });
    currentPlayEffectCount = 0;
    SaveReadDemoId(properties.EventLiveDemoId());
}

bool LiveDemoModel::HasOverridePlaySec() const
{
    return overridePlayEndSec != DefaultPlayTimeSec && overridePlayStartSec < overridePlayEndSec;
}

float LiveDemoModel::StartTimeSec(bool isCustomLoadMode) const
{
    if (isUseEventDeck && !isCustomLoadMode)
        return DefaultPlayTimeSec;
    if (HasOverridePlaySec())
        return overridePlayStartSec;
    return currentBattleMusic ? currentBattleMusic->StartTime : DefaultPlayTimeSec;
}

float LiveDemoModel::EndTimeSec(bool isCustomLoadMode) const
{
    // An end of 0 is also what makes IsRepeat false.
    if (isUseEventDeck && !isCustomLoadMode)
        return DefaultPlayTimeSec;
    if (HasOverridePlaySec())
        return overridePlayEndSec;
    return currentBattleMusic ? currentBattleMusic->EndTime : DefaultPlayTimeSec;
}

bool LiveDemoModel::IsNextEffect(std::string_view messageId) const
{
    // The check for effects comes first, since an empty list has no row at the cursor.
    return HasEffects() && effectModels[currentPlayEffectCount]->MessageId == messageId;
}

std::string LiveDemoModel::TakeNextEffect()
{
    const std::string path = effectModels.at(currentPlayEffectCount)->Path;
    // With three rows the cursor runs 0, 1, 2, 0.
    currentPlayEffectCount = (currentPlayEffectCount + 1) % static_cast<int>(effectModels.size());
    return path;
}

void LiveDemoModel::SaveReadDemoId(int id)
{
    if (!isHomeAdv || Contains(readStoredSettingsList, id))
        return;
    readStoredSettingsList.push_back(id);
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::ReadEventLiveDemo(), readStoredSettingsList);
    StoredSettings::Save();
}

} // namespace Orvel

#pragma once

#include "masterdata/table.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel {

struct BattleMusicData;
struct EventLiveDemoData;
struct LiveDemoSceneProperties;
struct LiveDemoUIEffectsData;

/// What a live demo plays: its song and the stretch of it that loops, the effects that its timelines call for, and the
/// event live demos that the player has seen.
class LiveDemoModel {
public:
    static constexpr float DefaultPlayTimeSec = 0.0f;
    static constexpr int DefaultBattleMusicId = 1019301;

    /// `isCustomLoadMode` is asked once the rows are known.
    void SetUp(const LiveDemoSceneProperties& properties);

    const Row<EventLiveDemoData>& CurrentEventLiveDemo() const { return currentEventLiveDemo; }
    const Row<BattleMusicData>& CurrentBattleMusic() const { return currentBattleMusic; }
    int BattleMusicId() const { return battleMusicId; }

    bool HasOverridePlaySec() const;
    /// The event deck plays the whole song, unless a fixed cast dances.
    float StartTimeSec(bool isCustomLoadMode) const;
    float EndTimeSec(bool isCustomLoadMode) const;
    bool IsRepeat(bool isCustomLoadMode) const { return EndTimeSec(isCustomLoadMode) != DefaultPlayTimeSec; }

    const Rows<LiveDemoUIEffectsData>& EffectModels() const { return effectModels; }
    bool HasEffects() const { return !effectModels.empty(); }
    /// The effect whose event comes next.
    bool IsNextEffect(std::string_view messageId) const;
    /// The path of the next effect; the one after it becomes next, wrapping round.
    std::string TakeNextEffect();
    int CurrentPlayEffectCount() const { return currentPlayEffectCount; }

    /// In the home scenario mode only. Stores the list at once.
    void SaveReadDemoId(int id);
    const std::vector<int>& ReadStoredSettingsList() const { return readStoredSettingsList; }

private:
    bool isHomeAdv = false;
    bool isUseEventDeck = false;
    int battleMusicId = DefaultBattleMusicId;
    Row<EventLiveDemoData> currentEventLiveDemo;
    Row<BattleMusicData> currentBattleMusic;
    Rows<LiveDemoUIEffectsData> effectModels;
    int currentPlayEffectCount = 0;
    std::vector<int> readStoredSettingsList;
    float overridePlayStartSec = DefaultPlayTimeSec;
    float overridePlayEndSec = DefaultPlayTimeSec;
};

} // namespace Orvel

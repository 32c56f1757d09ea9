#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "masterdata/common_item_list_content.h"
#include "town/guild/raid/guild_raid_values.h"

#include <cstdint>
#include <string>
#include <vector>

// The quota of the boss: the guild's damage against the boss's HP, and what meeting it pays.

namespace Orvel {
class Image;
class InfiniteGridScroll;
class Text;
class UILocalizationText;
class UITextureLoader;
} // namespace Orvel

namespace Orvel::Guild {

/// The rewards of the boss's quota, in table order.
std::vector<CommonItemListContent> GuildRaidBossRewards(int bossId);

/// What the mission tab shows of the boss and the guild. Filled through its setters.
class MissionStatusModel {
public:
    int GuestAvatarId() const { return guestAvatarId; }
    int64_t CurrentGauge() const { return currentGauge; }
    int64_t MaxGauge() const { return maxGauge; }
    const std::string& GroupName() const { return groupName; }
    int GroupExperience() const { return groupExperience; }
    int GroupPoint() const { return groupPoint; }

    void SetGuestAvatarId(int value) { guestAvatarId = value; }
    void SetCurrentGauge(int64_t value) { currentGauge = value; }
    void SetMaxGauge(int64_t value) { maxGauge = value; }
    void SetGroupName(std::string value) { groupName = std::move(value); }
    void SetGroupExperience(int value) { groupExperience = value; }
    void SetGroupPoint(int value) { groupPoint = value; }

private:
    int guestAvatarId = 0;
    int64_t currentGauge = 0;
    int64_t maxGauge = 0;
    std::string groupName;
    int groupExperience = 0;
    int groupPoint = 0;
};

/// The guild's damage against the boss's HP: both figures and a bar.
class MissionGauge final : public Component {
public:
    void Setup(int64_t current, int64_t max);

    int64_t Current() const { return current; }
    int64_t Max() const { return max; }
    void SetCurrent(int64_t value);
    void SetMax(int64_t value);

    /// The bar's share: current / max within [0, 1], and 0 for a maximum below 1 (no quota to fill).
    static float Fill(int64_t current, int64_t max);

private:
    Handle<UILocalizationText> currentGaugeText;
    Handle<UILocalizationText> maxGaugeText;
    Handle<Image> gaugeImage;
    Color scoreNowAchieveColor = Color::White();
    FIELDS(currentGaugeText, maxGaugeText, gaugeImage, scoreNowAchieveColor)

    int64_t current = 0;
    int64_t max = 0;
};

/// The boss, the guild, its progress, and the experience and points the quota brings.
class MissionStatus final : public Component {
public:
    void Setup(const MissionStatusModel& model);

private:
    Handle<MissionGauge> missionGauge;
    Handle<Text> groupExperienceText;
    Handle<Text> groupPointText;
    Handle<UITextureLoader> bossThumbnail;
    Handle<UILocalizationText> groupName;
    Handle<EngineObject> achieveObj;
    GuildRaidValueStyle values;
    FIELDS(missionGauge, groupExperienceText, groupPointText, bossThumbnail, groupName, achieveObj, values)
};

/// The status of the quota and the boss's rewards, one cell each.
class MissionRewardTab final : public Component {
public:
    void Setup(const MissionStatusModel& model, std::vector<CommonItemListContent> contents);

private:
    Handle<MissionStatus> status;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(status, gridScroll)

    std::vector<CommonItemListContent> rewards;
};

} // namespace Orvel::Guild

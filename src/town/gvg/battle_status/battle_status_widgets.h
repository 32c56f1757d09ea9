#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "town/battle/widgets/log_lists.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Orvel {

class AvatarThumbnail;
class CommonPushButton;
class GvgBattleLogInfo;
class GvgUnit;
class GvgUnitBase;
class Image;
class Text;
class UILocalizationText;
struct GvgSiteData;

/// How worn the team in front is by its run of wins: full at none, empty at the run's limit.
class BattleStatusDebuffGauge final : public Component {
public:
    /// The share left after `value` wins; 0 without a limit.
    static float Share(int value, int limit);

    void SetLimit(int value) { limit = value; }
    void Setup(int value);
    void Clear();

private:
    float smallThreshold = 0.3f;
    Handle<Image> slider;
    Color normalColor;
    Color smallColor;
    FIELDS(smallThreshold, slider, normalColor, smallColor)

    int limit = 0;
};

/// A share of a gauge. A maximum that the server left unset, or none at all, shows an empty gauge.
float GaugeFill(int64_t value, int64_t maximum);

/// A unit of a battle panel with her hit and skill gauges, or of a log card without them.
class BattleStatusAvatarThumbnail final : public Component {
public:
    void OnWake() override;
    void Setup(const Ref<GvgUnit>& unit);
    void Setup(const GvgUnitBase& unit);
    void SetDefaultStatus();
    void SetCurrentStatus();
    void ChangeAlive(bool isAlive);

private:
    void ShowPicture(const GvgUnitBase& unit);

    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<EngineObject> centerMark;
    Handle<EngineObject> gaugeRoot;
    Handle<Image> hpGauge;
    Handle<Image> spGauge;
    Handle<EngineObject> deadObject;
    Handle<CommonPushButton> button;
    glm::vec2 tooltipOffset{0};
    FIELDS(avatarThumbnail, centerMark, gaugeRoot, hpGauge, spGauge, deadObject, button, tooltipOffset)

    Ref<GvgUnit> unit;
    bool isGauge = false;
};

/// The panel of one side: the team in front, its player, its guild and how many teams wait behind it.
class BattleStatusTeam final : public Component {
public:
    void OnWake() override;
    void Setup(int stackId, const std::string& playerName, int64_t totalBattlePoint,
               const std::vector<Ref<GvgUnit>>& units);
    void SetAvatars(const std::vector<Ref<GvgUnit>>& units);
    void SetGuildName(const std::string& name);
    void SetTeamCount(int count);
    void ClearTeamInfomation();
    void SetEnableDetailButtion(bool isEnable);
    void SetComboCount(int count);
    void SetDefaultStatus();
    void SetCurrentStatus();
    void ShowMemberSelectButtion(bool isShown);
    int StackId() const { return stackId; }

private:
    bool isAttacker = false;
    Handle<Text> userNameText;
    Handle<UILocalizationText> guildNameText;
    Handle<UILocalizationText> teamCountText;
    Handle<UILocalizationText> totalPowerText;
    Handle<UILocalizationText> comboCountText;
    Handle<CommonPushButton> detailButtion;
    Handle<CommonPushButton> memberSelectButtion;
    std::vector<Handle<BattleStatusAvatarThumbnail>> thumbnails;
    Handle<BattleStatusDebuffGauge> debuffGauge;
    std::string emptyLocalizationKey;
    FIELDS(isAttacker, userNameText, guildNameText, teamCountText, totalPowerText, comboCountText, detailButtion,
           memberSelectButtion, thumbnails, debuffGauge, emptyLocalizationKey)

    std::string emptyMessage;
    int stackId = 0;
};

/// The card of a detailed battle in the log: both teams, their power, and the way to its replay.
class BattleStatusVersusLogCell final : public Battle::VersusLogCell {
public:
    void OnWake() override;
    void Setup(const Ref<GvgBattleLogInfo>& info) override;

private:
    std::vector<Handle<BattleStatusAvatarThumbnail>> attackAvatarThumbnails;
    std::vector<Handle<BattleStatusAvatarThumbnail>> defenseAvatarThumbnails;
    Handle<UILocalizationText> attackTotalPowerText;
    Handle<UILocalizationText> defenseTotalPowerText;
    Handle<CommonPushButton> detailButtion;
    FIELDS(attackAvatarThumbnails, defenseAvatarThumbnails, attackTotalPowerText, defenseTotalPowerText, detailButtion)

    Ref<GvgBattleLogInfo> logInfo;
};

} // namespace Orvel

#pragma once

#include "engine/scene/component.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonMemberProfile;
class IGameEventReward;
class IGameEventScoreReward;
class SkillIcon;
class Text;
class UILocalizationText;
struct RaidNpcData;
struct RaidNpcSkillData;

/// One reward of a quest, at the quantity that the player's promotion level gets.
class GameEventQuestRewardIcon final : public Component {
public:
    void Setup(const IGameEventReward& reward, int correctionGroupId, int promotionLevel);
    void HideOuterBottom();

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    FIELDS(thumbnail)
};

/// What a battle of one grade earns, within how many turns.
class GameEventScoreRewardCell final : public Component {
public:
    void Setup(const IGameEventScoreReward& scoreReward);
    RaidBattleScore BattleScore() const { return battleScore; }

private:
    RaidBattleScore battleScore{};
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> descriptionText;
    Handle<UILocalizationText> quantityText;
    FIELDS(battleScore, thumbnail, descriptionText, quantityText)
};

/// One skill of an opponent, or the note that it has none.
class GameEventQuestEnemyInformationSkill final : public Component {
public:
    void Setup(const RaidNpcSkillData& skill);
    void ShowAsEmpty();

private:
    Handle<UILocalizationText> skillName;
    Handle<SkillIcon> skillIcon;
    FIELDS(skillName, skillIcon)
};

/// One opponent of a quest: at the level that the player's promotion level meets, with its first skills.
class GameEventQuestEnemyInformationIcon final : public Component {
public:
    static constexpr int SkillDisplayLimitCount = 2;

    void Setup(const RaidNpcData& npc, int correctionGroupId, int promotionLevel, int raidId);

    /// The NPC's level against a player of that promotion level. The factor is cut to two decimals first.
    static int CorrectedLevel(int level, int correctionGroupId, int promotionLevel);

private:
    Handle<CommonMemberProfile> profile;
    std::vector<Handle<GameEventQuestEnemyInformationSkill>> enemySkills;
    FIELDS(profile, enemySkills)
};

} // namespace Orvel

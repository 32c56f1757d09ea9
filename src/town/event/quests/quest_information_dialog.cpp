/*
 * Fills the information dialog of one quest with its rewards and opponents. The layer reads the
 * promotion level, then takes one of two paths by raid type; both look up their rows and pass them
 * to the same ShowRewards, ShowRandomRewards and ShowEnemies. Those clone the two template icons
 * under their roots, and the small components above the layer each draw the row they are given.
 * The promotion level is shared by the whole layer, as it changes both reward quantities and
 * opponent levels.
 */
#include "town/event/quests/quest_information_dialog.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/profile/member_profile.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/raid_npc.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/events/tower.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/battle_skill.h"
#include "network/entities/events/game_event_entity.h"
#include "town/event/quests/quest_list_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

#include <cmath>

namespace Orvel {

// The quantity shown is the corrected one, so the same reward can read differently at another
// promotion level.
void GameEventQuestRewardIcon::Setup(const IGameEventReward& reward, int correctionGroupId, int promotionLevel)
{
    const ItemType type = reward.GetItemType();
    thumbnail->Setup(type, reward.GetItemId(), reward.CorrectedItemQuantity(correctionGroupId, promotionLevel), true,
                     {}, type == ItemType::money);
}

void GameEventQuestRewardIcon::HideOuterBottom()
{
    thumbnail->HideOuterBottom();
}

REGISTER_COMPONENT(GameEventQuestRewardIcon);

void GameEventScoreRewardCell::Setup(const IGameEventScoreReward& scoreReward)
{
    // The description's text takes the turn as its value.
    descriptionText->Set(scoreReward.GetTurn());
    thumbnail->Setup(scoreReward.GetItemType(), scoreReward.GetItemId(), scoreReward.GetItemQuantity());
    quantityText->Set(scoreReward.GetItemQuantity());
}

REGISTER_COMPONENT(GameEventScoreRewardCell);

void GameEventQuestEnemyInformationSkill::Setup(const RaidNpcSkillData& skill)
{
    // An unknown skill is logged and its widget stays hidden, as the owning icon has switched off
    // all its skill widgets beforehand.
    const auto battleSkill = Table<BattleSkillData>().FirstOrDefault(skill.BattleSkillId);
    if (!battleSkill) {
        LogError("An NPC has a battle skill that does not exist. ID: {}", skill.BattleSkillId);
        return;
    }
    SetActive(true);
    skillName->SetDirectText(battleSkill->Name);
    // Switched on explicitly because ShowAsEmpty may have hidden it.
    skillIcon->SetActive(true);
    skillIcon->Setup(SkillIcon::Type::Battle, battleSkill->Id);
}

// Stands in for the skill list of an opponent without skills: a fixed text in place of the name,
// and no icon.
void GameEventQuestEnemyInformationSkill::ShowAsEmpty()
{
    SetActive(true);
    skillName->SetLocalizationKey("TownGameEventQuestInformationDialogLayer-07");
    skillIcon->SetActive(false);
}

REGISTER_COMPONENT(GameEventQuestEnemyInformationSkill);

// Scales a base level by the factor of the first row that matches both the correction group and
// the promotion level. With no such row the factor stays 1 and the level is unchanged.
int GameEventQuestEnemyInformationIcon::CorrectedLevel(int level, int correctionGroupId, int promotionLevel)
{
    float factor = 1;
    for (const RaidNpcLevelCorrectionData& row : Table<RaidNpcLevelCorrectionData>())
        if (row.QuestLevelCorrectionGroupId == correctionGroupId && row.Level == promotionLevel) {
            // In single precision, as the table holds it: 1.13 makes 113 hundredths there, 112 in double.
            factor = std::trunc(row.NpcLevel * 100.0f) / 100.0f;
            break;
        }
    // The result is cut down, not rounded. A table value of 1.137 is first cut to 1.13, and level
    // 50 then gives 56.5, shown as 56.
    return static_cast<int>(std::trunc(static_cast<float>(level) * factor));
}

void GameEventQuestEnemyInformationIcon::Setup(const RaidNpcData& npc, int correctionGroupId, int promotionLevel,
                                               int raidId)
{
    // A thumbnail id below 1 means the opponent has no banner, so no path is built.
    const std::string banner = npc.QuestThumbnailId >= 1 ? ResourcePaths::Format(PathType::GameEventQuestThumbnail,
                                                                                 raidId, npc.QuestThumbnailId)
                                                         : std::string();
    profile->Setup(npc.ThumbnailId, npc.UnitType, "", "", npc.Name,
                   CorrectedLevel(npc.Level, correctionGroupId, promotionLevel), banner);

    // Position only sorts the skills and does not name a widget: skills at positions 1 and 3 fill
    // the first and second widgets.
    const auto skills =
        OrderBy(Table<RaidNpcSkillData>().Where(&RaidNpcSkillData::NpcSkillGroupId, npc.NpcSkillGroupId),
                &RaidNpcSkillData::Position);
    // Everything is hidden first, so widgets beyond the number of skills stay off.
    for (const auto& widget : enemySkills)
        widget->SetActive(false);
    if (skills.empty()) {
        if (!enemySkills.empty())
            enemySkills.front()->ShowAsEmpty();
        return;
    }
    // The shortest of three limits wins: the widgets present, the skills found and the display
    // limit. With 3 widgets and 5 skills, at most the first 3 skills are shown.
    for (size_t i = 0; i < enemySkills.size() && i < skills.size() && i < SkillDisplayLimitCount; ++i)
        enemySkills[i]->Setup(*skills[i]);
}

REGISTER_COMPONENT(GameEventQuestEnemyInformationIcon);

namespace {

/// What a quest holds before it is played: rewards by grade, first and every clear, by chance, and its opponents.
class TownGameEventQuestInformationDialogLayer final
    : public ViewLayerOf<GameEventRaidQuestInformationDialogProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        // Must be read before either setup path runs, since both use it for quantities and levels.
        promotionLevel = EntityRepository::Get<GameEventEntity>()->PromotionLevel;
        const auto& bag = *GetProperties();
        if (bag.RaidType() == RaidType::tower || bag.RaidType() == RaidType::area_event)
            SetupTowerTypeQuest(bag.RaidType(), bag.QuestID());
        else
            SetupRaidQuest(bag.QuestID());
        // These two are the templates the rows were cloned from. They are hidden after both paths,
        // including when a path gave up on a missing row, so that a bare template does not show
        // among the clones.
        rewardIcon->SetActive(false);
        enemyIcon->SetActive(false);
        specialRuleRoot->SetActive(bag.IsOverkillableQuest());
        dialog->Open();
        // Laid out again once every icon is in place.
        RunNextFrame(this, [this] {
            contentRoot->SetActive(false);
            contentRoot->SetActive(true);
        });
    }

    void SetupRaidQuest(int questId)
    {
        const auto quest = Table<RaidQuestData>().FirstOrDefault(questId);
        if (!quest) {
            LogError("A quest ID that does not exist was sent. ID: {}", questId);
            return;
        }
        // The quest row gives only the name here; rewards, opponents and correction groups come
        // from its setting row.
        const auto setting = quest->QuestSetting();
        if (!setting) {
            LogError("A quest setting ID that does not exist was sent. ID: {}", quest->QuestSettingId);
            return;
        }
        questName->SetText(quest->Name);
        scoreItemRoot->SetActive(setting->HasScoreReward());
        for (const auto& reward : setting->ScoreRewards()) {
            // Cells are matched by their own battle score and not by order, so the rewards may
            // come in any order. A reward whose score has no cell is not shown.
            const auto cell = std::ranges::find_if(
                scoreRewardCells, [&](const auto& each) { return each->BattleScore() == reward->GetBattleScore(); });
            if (cell != scoreRewardCells.end())
                (*cell)->Setup(*reward);
        }
        // Rewards and opponents are corrected by separate groups: this one scales quantities,
        // while ShowEnemies gets the NPC group for levels.
        const int correctionGroupId = setting->QuestLevelCorrectionGroupId;
        ShowRewards(setting->FirstClearRewards(), firstRewardItemRoot, correctionGroupId);
        ShowRewards(setting->NormalClearRewards(), normalRewardItemRoot, correctionGroupId);
        ShowRandomRewards(*setting);
        ShowEnemies(setting->NpcDeckId, setting->NpcLevelCorrectionGroupId);
    }

    /// A tower's stage or an area's quest, from the tables of its kind. Such quests have no score rewards.
    void SetupTowerTypeQuest(RaidType type, int questId)
    {
        // Both lookups are converted to the shared interface, so the rest of the method need not
        // know which table the row came from. The lookup logs a missing row itself, which is why
        // the check below returns silently.
        const Row<ITowerQuestSetting> setting =
            type == RaidType::tower
                ? Row<ITowerQuestSetting>(Table<TowerStageData>().FirstOrDefaultWithErrorLog(questId))
                : Row<ITowerQuestSetting>(Table<AreaEventQuestData>().FirstOrDefaultWithErrorLog(questId));
        if (!setting)
            return;
        questName->SetText(setting->GetName());
        scoreItemRoot->SetActive(false);
        randomRewardRoot->SetActive(false);
        const int correctionGroupId = setting->GetLevelCorrectionGroupId();
        // The reward rows of this raid type are fetched once and then filtered twice by group id,
        // for the first clear and for every clear.
        const auto rewards = ClearRewardsAll(type);
        const auto group = [&](int id) {
            return Where(rewards,
                         [&](const Row<IGameEventReward>& reward) { return reward->GetRewardGroupId() == id; });
        };
        ShowRewards(group(setting->GetFirstClearRewardGroupId()), firstRewardItemRoot, correctionGroupId);
        ShowRewards(group(setting->GetNormalClearRewardGroupId()), normalRewardItemRoot, correctionGroupId);
        ShowRandomRewards(*setting);
        ShowEnemies(setting->GetNpcDeckId(), setting->GetNpcLevelCorrectionGroupId());
    }

    // Adds one clone per reward under the given parent. Each is switched on by hand, as a clone
    // takes over the active state of its template.
    void ShowRewards(const Rows<IGameEventReward>& rewards, const Handle<EngineObject>& parent, int correctionGroupId)
    {
        for (const auto& reward : rewards) {
            const auto icon = Instantiate(rewardIcon, parent->GetTransform());
            icon->SetActive(true);
            icon->Setup(*reward, correctionGroupId, promotionLevel);
        }
    }

    void ShowRandomRewards(const IGameEventQuestSetting& setting)
    {
        randomRewardRoot->SetActive(setting.HasRandomReward());
        if (!setting.HasRandomReward())
            return;
        const auto rewards = setting.RandomRewardsAll();
        // The setting can promise random rewards while its group yields none. That is logged, and
        // the section switched on above is hidden again rather than shown empty.
        if (rewards.empty()) {
            LogError("random_upper_reward_group_id {0} sets no random reward.", setting.GetRandomUpperRewardGroupId());
            randomRewardRoot->SetActive(false);
            return;
        }
        for (const auto& reward : rewards) {
            const auto icon = Instantiate(rewardIcon, randomRewardItemRoot->GetTransform());
            icon->SetActive(true);
            // Random rewards are set up with 0 for both the correction group and the promotion
            // level, unlike the clear rewards.
            icon->Setup(*reward, 0, 0);
            icon->HideOuterBottom();
        }
    }

    void ShowEnemies(int npcDeckId, int correctionGroupId)
    {
        // The Order column decides the sequence in which the opponents appear.
        const auto units =
            OrderBy(Table<RaidNpcUnitData>().Where(&RaidNpcUnitData::NpcDeckId, npcDeckId), &RaidNpcUnitData::Order);
        for (const auto& unit : units) {
            const auto icon = Instantiate(enemyIcon, enemyIconRoot->GetTransform());
            icon->SetActive(true);
            const auto npc = Table<RaidNpcData>().FirstOrDefault(unit->NpcId);
            if (!npc) {
                LogError("No data for NpcID {}", unit->NpcId);
                continue;
            }
            // The raid id is needed only to build the path of the opponent's banner.
            icon->Setup(*npc, correctionGroupId, promotionLevel, GetProperties()->RaidId());
        }
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> questName;
    Handle<GameEventQuestRewardIcon> rewardIcon;
    Handle<GameEventQuestEnemyInformationIcon> enemyIcon;
    Handle<EngineObject> scoreItemRoot;
    std::vector<Handle<GameEventScoreRewardCell>> scoreRewardCells;
    Handle<EngineObject> firstRewardItemRoot;
    Handle<EngineObject> normalRewardItemRoot;
    // This root is shown or hidden as a whole section, while the item root below it receives the
    // cloned icons.
    Handle<EngineObject> randomRewardRoot;
    Handle<EngineObject> randomRewardItemRoot;
    Handle<EngineObject> enemyIconRoot;
    Handle<EngineObject> contentRoot;
    Handle<EngineObject> specialRuleRoot;
    FIELDS(dialog, questName, rewardIcon, enemyIcon, scoreItemRoot, scoreRewardCells, firstRewardItemRoot,
           normalRewardItemRoot, randomRewardRoot, randomRewardItemRoot, enemyIconRoot, contentRoot, specialRuleRoot)

    int promotionLevel = 0;
};

REGISTER_COMPONENT(TownGameEventQuestInformationDialogLayer);

} // namespace

} // namespace Orvel

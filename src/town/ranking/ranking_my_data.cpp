/*
 * Turns the player's own ranking records into display texts and puts them into the summary cells.
 * Three constructors, one per kind of record (personal, produce, guild), resolve title, body, rank
 * and points through localized strings and master data tables when the model is built. The list
 * then hands one model to each cell by position, and the cell copies the finished texts into its
 * widgets. The row index and tab decide what a produce or guild row is about, while a personal row
 * goes by its unit type.
 */
#include "town/ranking/ranking_my_data.h"

#include "base/log.h"
#include "common/thumbnails/marks.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/rankings/world_group_ranking.h"

namespace Orvel::Ranking {

// The helpers called in these initializer lists work from their arguments alone, so they can run
// before the model's own members are set. Here a total below 1 shows the "none" text instead of a
// number, so 0 is never printed as a score.
RankingMyDataCellModel::RankingMyDataCellModel(const WorldGroupRankingPersonalPlayerRanking& myData, int characterId)
    : TitleText(GetTitlePersonal(myData.unit_type)),
      BodyText(GetBodyTextPersonal(myData, characterId)),
      RankText(GetRankingText(myData.ranking, PersonalRankingBorder, myData.is_target, myData.ranked_in)),
      PointText(myData.total_battle_point < 1
                    ? LocalizationText::Get("TownRankingLayer-PersonalDataPointNone")
                    : LocalizationText::Format("TownRankingLayer-PointTextFormat", myData.total_battle_point)),
      UnitType(myData.unit_type)
{
}

// The points are the Order of the cleared stage's row, not its id: an id of 305 whose row has
// Order 12 shows 12. Both a cleared stage and is_target are needed, otherwise the "none" text
// appears.
RankingMyDataCellModel::RankingMyDataCellModel(const WorldGroupRankingPersonalProduceRanking& rankingData, int index,
                                               TabType tabType)
    : TitleText(GetTitleGroup(index, tabType)),
      BodyText(GetBodyTextProduce(rankingData.cleared_max_stage_id, tabType)),
      RankText(GetRankingText(rankingData.ranking, ProduceRankingBorder, rankingData.is_target, rankingData.ranked_in)),
      PointText(rankingData.cleared_max_stage_id > 0 && rankingData.is_target
                    ? LocalizationText::Format("TownRankingLayer-PointTextFormat",
                                               GetStageOrder(rankingData.cleared_max_stage_id, tabType))
                    : LocalizationText::Get("TownRankingLayer-PersonalDataPointNone"))
{
}

// Unlike in the personal row, a total of 0 still counts as a value here and is formatted as a
// number as long as is_target is set. The check is on total_battle_point even when the row goes on
// to show the guild level or guild points.
RankingMyDataCellModel::RankingMyDataCellModel(const WorldGroupRankingPersonalGuildRanking& myGuildData, int index,
                                               TabType tabType, int characterId)
    : TitleText(GetTitleGroup(index, tabType)),
      BodyText(GetBodyTextGroup(characterId, index)),
      RankText(GetRankingText(myGuildData.ranking, GroupRankingBorder, myGuildData.is_target, myGuildData.ranked_in)),
      PointText(
          myGuildData.total_battle_point >= 0 && myGuildData.is_target
              ? LocalizationText::Format("TownRankingLayer-PointTextFormat", GetGuildPoint(myGuildData, index, tabType))
              : LocalizationText::Get("TownRankingLayer-PersonalDataPointNone"))
{
}

// Only row 0 names a member, because it is the row that follows the character filter; later rows
// get an empty body.
std::string RankingMyDataCellModel::GetBodyTextGroup(int characterId, int index)
{
    if (index != 0)
        return {};
    if (characterId == Constants::CharacterNotSelected)
        return LocalizationText::Get("TownRankingLayer-MeberAll");
    const auto character = Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId);
    return character ? character->Name : std::string{};
}

// Must pick the same quantity that GetTitleGroup names for the index and tab. With tab Level,
// index 0 gives the battle points and index 1 the guild level.
int64_t RankingMyDataCellModel::GetGuildPoint(const WorldGroupRankingPersonalGuildRanking& myGuildData, int index,
                                              TabType tabType)
{
    if (index > 0 && tabType == TabType::Level)
        return myGuildData.guild_level;
    if (index > 0 && tabType == TabType::Point)
        return myGuildData.total_guild_point;
    return myGuildData.total_battle_point;
}

std::string RankingMyDataCellModel::GetTitleGroup(int index, TabType tabType)
{
    // Row 0 is titled as total power whatever the tab, so the tab matters from index 1 on. There,
    // a tab without a case logs an error and leaves the title empty.
    if (index == 0)
        return LocalizationText::Get("TownRankingLayer-TotalPowerAll");
    switch (tabType) {
    case TabType::Level: return LocalizationText::Get("TownRankingLayer-TitleGroupLevel");
    case TabType::Point: return LocalizationText::Get("TownRankingLayer-TitleGroupPoint");
    case TabType::Stage: return LocalizationText::Get("TownRankingLayer-StageProgress");
    case TabType::Lesson: return LocalizationText::Get("TownRankingLayer-LessonProgress");
    default: LogError("RankingMyDataCellModel does not support TabType: {}", ToString(tabType)); return {};
    }
}

std::string RankingMyDataCellModel::GetBodyTextProduce(int clearedMaxStageId, TabType tabType)
{
    // An id below 1 means that nothing was cleared. Returning early keeps that ordinary state from
    // being logged as a missing row.
    if (clearedMaxStageId < 1)
        return {};
    // Lesson and stage ids are looked up in separate tables, so the tab must match the record the
    // id came from.
    if (tabType == TabType::Lesson) {
        const auto row = Table<ProduceLessonStageData>().FirstOrDefaultWithErrorLog(clearedMaxStageId);
        return row ? row->Name : std::string{};
    }
    if (tabType == TabType::Stage) {
        const auto row = Table<ProduceStageData>().FirstOrDefaultWithErrorLog(clearedMaxStageId);
        return row ? row->Name : std::string{};
    }
    return {};
}

// Chooses the table by tab as GetBodyTextProduce does, so that name and number describe the same
// row. A missing row gives 0.
int RankingMyDataCellModel::GetStageOrder(int clearedMaxStageId, TabType tabType)
{
    if (clearedMaxStageId < 1)
        return 0;
    if (tabType == TabType::Lesson) {
        const auto row = Table<ProduceLessonStageData>().FirstOrDefaultWithErrorLog(clearedMaxStageId);
        return row ? row->Order : 0;
    }
    if (tabType == TabType::Stage) {
        const auto row = Table<ProduceStageData>().FirstOrDefaultWithErrorLog(clearedMaxStageId);
        return row ? row->Order : 0;
    }
    return 0;
}

std::string RankingMyDataCellModel::GetTitlePersonal(int unitType)
{
    switch (unitType) {
    case 1: return LocalizationText::Get("TownRankingLayer-TotalPowerStrength");
    case 2: return LocalizationText::Get("TownRankingLayer-TotalPowerAgility");
    case 3: return LocalizationText::Get("TownRankingLayer-TotalPowerIntelligence");
    default: return LocalizationText::Get("TownRankingLayer-TotalPowerAll");
    }
}

std::string RankingMyDataCellModel::GetBodyTextPersonal(const WorldGroupRankingPersonalPlayerRanking& myData,
                                                        int characterId)
{
    // No avatar means there is no single member to name: without a filter the row stands for all
    // members, with one it shows that there is no data.
    if (myData.avatar_id == 0)
        return LocalizationText::Get(characterId == Constants::CharacterNotSelected
                                         ? "TownRankingLayer-MeberAll"
                                         : "TownRankingLayer-PersonalDataNone");
    // An avatar id may belong to either table. The main units are tried without logging, since a
    // miss there is normal for a sub unit; only a miss in both is reported.
    if (const auto main = Table<MainUnitAvatarData>().FirstOrDefault(myData.avatar_id))
        return LocalizationText::Format("TownRankingLayer-MeberName", main->Title, main->Name);
    if (const auto sub = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(myData.avatar_id))
        return LocalizationText::Format("TownRankingLayer-MeberName", sub->Title, sub->Name);
    return {};
}

// The order of the checks matters: not taking part wins over any rank, and the exact rank is used
// only when isRankIn is set. A participant outside the ranking gets the border instead, so rank 0
// with a border of 1000 formats 1000, not 0.
std::string RankingMyDataCellModel::GetRankingText(int rank, int border, bool isJoin, bool isRankIn)
{
    if (!isJoin)
        return LocalizationText::Get("TownRankingLayer-PersonalDataNone");
    if (isRankIn)
        return LocalizationText::Format("format_separator", rank);
    return LocalizationText::Format("TownRankingLayer-PersonalRankingNumber", border);
}

void RankingMyDataCell::OnWake()
{
    bodyText->SetText(LocalizationText::Get("TownRankingLayer-MeberAll"));
}

void RankingMyDataCell::Initialize(const RankingMyDataCellModel& model)
{
    titleText->SetText(model.TitleText);
    bodyText->SetText(model.BodyText);
    rankText->SetText(model.RankText);
    pointText->SetText(model.PointText);
    SetIcon(model.UnitType);
}

void RankingMyDataCell::SetIcon(int unitType)
{
    // Unit types 1 to 3 are the ones GetTitlePersonal has titles for. Type 2 shows the header
    // icon, while 0 or 4 shows the "all" icon, and the range check keeps such values out of the
    // cast below.
    const bool isTyped = unitType >= 1 && unitType <= 3;
    headerIcon->SetActive(isTyped);
    iconAll->SetActive(!isTyped);
    if (isTyped)
        headerIcon->Setup(static_cast<Orvel::UnitType>(unitType));
}

void RankingMyDataCellList::Setup(const std::vector<RankingMyDataCellModel>& models)
{
    // Runs over the cells rather than the models, so cells left from a longer earlier list are
    // hidden again. With 3 cells and 2 models, the third cell is switched off; models beyond the
    // last cell are not shown.
    for (size_t i = 0; i < myDataCells.size(); ++i) {
        const bool isShown = i < models.size();
        myDataCells[i]->SetActive(isShown);
        if (isShown)
            myDataCells[i]->Initialize(models[i]);
    }
}

REGISTER_COMPONENT(RankingMyDataCell);
REGISTER_COMPONENT(RankingMyDataCellList);

} // namespace Orvel::Ranking

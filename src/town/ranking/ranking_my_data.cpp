#include "town/ranking/ranking_my_data.h"

#include "common/thumbnails/marks.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "network/apis/rankings/world_group_ranking.h"

namespace Orvel::Ranking {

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
    if (myData.avatar_id == 0)
        return LocalizationText::Get(characterId == Constants::CharacterNotSelected
                                         ? "TownRankingLayer-MeberAll"
                                         : "TownRankingLayer-PersonalDataNone");
    if (const auto main = Table<MainUnitAvatarData>().FirstOrDefault(myData.avatar_id))
        return LocalizationText::Format("TownRankingLayer-MeberName", main->Title, main->Name);
    if (const auto sub = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(myData.avatar_id))
        return LocalizationText::Format("TownRankingLayer-MeberName", sub->Title, sub->Name);
    return {};
}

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
    const bool isTyped = unitType >= 1 && unitType <= 3;
    headerIcon->SetActive(isTyped);
    iconAll->SetActive(!isTyped);
    if (isTyped)
        headerIcon->Setup(static_cast<Orvel::UnitType>(unitType));
}

void RankingMyDataCellList::Setup(const std::vector<RankingMyDataCellModel>& models)
{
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

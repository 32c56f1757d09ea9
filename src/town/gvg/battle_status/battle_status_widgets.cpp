#include "town/gvg/battle_status/battle_status_widgets.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "messages/tooltip_messages.h"
#include "messages/town_broker.h"
#include "network/models/gvg/gvg_battle_log_info.h"
#include "network/models/gvg/gvg_units.h"
#include "town/gvg/gvg_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

float GaugeFill(int64_t value, int64_t maximum)
{
    if (maximum <= 0)
        return 0;
    return std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.0f, 1.0f);
}

float BattleStatusDebuffGauge::Share(int value, int limit)
{
    if (limit == 0)
        return 0;
    return std::max(0.0f, static_cast<float>(limit - value) / static_cast<float>(limit));
}

void BattleStatusDebuffGauge::Setup(int value)
{
    const float share = Share(value, limit);
    slider->SetFillAmount(share);
    if (limit != 0)
        slider->SetColor(share > smallThreshold ? normalColor : smallColor);
}

void BattleStatusDebuffGauge::Clear()
{
    slider->SetFillAmount(0);
}

void BattleStatusAvatarThumbnail::OnWake()
{
    if (!button)
        return;
    button->OnClickUp().Subscribe(this, [this] {
        const auto* avatar = unit ? dynamic_cast<const IBattleUnitAvatar*>(unit->Avatar().Get()) : nullptr;
        if (!avatar)
            return;
        Broker::Publish(ActiveDirectTextSettingTooltipMessage(
            GetRectTransform(), avatar->GetTitle() + avatar->GetName(),
            LocalizationText::Format("GvgAvatarTooltip-01", unit->TotalBattlePoint()), tooltipOffset));
    });
}

void BattleStatusAvatarThumbnail::ShowPicture(const GvgUnitBase& shown)
{
    const auto* avatar = dynamic_cast<const IBattleUnitAvatar*>(shown.Avatar().Get());
    const AvatarRarity rarity = shown.IsMainUnit() || !avatar ? AvatarRarity::none : avatar->GetRarity();
    avatarThumbnail->Setup(shown.AvatarId(), rarity, true, {}, shown.IsPlayerCenter());
    centerMark->SetActive(shown.IsMainUnit());
}

void BattleStatusAvatarThumbnail::Setup(const Ref<GvgUnit>& shown)
{
    unit = shown;
    isGauge = true;
    ShowPicture(*shown);
    gaugeRoot->SetActive(true);
}

void BattleStatusAvatarThumbnail::Setup(const GvgUnitBase& shown)
{
    unit = nullptr;
    isGauge = false;
    ShowPicture(shown);
    gaugeRoot->SetActive(false);
    ChangeAlive(shown.IsAlive());
}

void BattleStatusAvatarThumbnail::SetDefaultStatus()
{
    if (isGauge) {
        hpGauge->SetFillAmount(1);
        spGauge->SetFillAmount(1);
    }
    ChangeAlive(true);
}

void BattleStatusAvatarThumbnail::SetCurrentStatus()
{
    if (isGauge && unit) {
        hpGauge->SetFillAmount(GaugeFill(unit->Hp, unit->MaxHp));
        spGauge->SetFillAmount(GaugeFill(unit->Sp, unit->MaxSp));
    }
    ChangeAlive(!unit || unit->IsAlive());
}

void BattleStatusAvatarThumbnail::ChangeAlive(bool isAlive)
{
    deadObject->SetActive(!isAlive);
}

void BattleStatusTeam::OnWake()
{
    emptyMessage = LocalizationText::Get(emptyLocalizationKey);
    guildNameText->SetFormat({}, emptyMessage);
    SetTeamCount(0);
    ClearTeamInfomation();
    detailButtion->OnClickUp().Subscribe(
        this, [this] { TownBroker::CurrentOrGlobal().Publish(ClickTeamMemberMessage{isAttacker}); });
    memberSelectButtion->OnClickUp().Subscribe(
        this, [] { TownBroker::CurrentOrGlobal().Publish(ClickBattleStatusTeamMemberSelectMessage{}); });
    detailButtion->SetInteractable(false);
    memberSelectButtion->SetActive(false);
}

void BattleStatusTeam::Setup(int shownStackId, const std::string& playerName, int64_t totalBattlePoint,
                             const std::vector<Ref<GvgUnit>>& units)
{
    stackId = shownStackId;
    userNameText->SetText(playerName);
    totalPowerText->Format(totalBattlePoint);
    SetAvatars(units);
    // The longest run allowed to a team like this one, on this side.
    const bool favourite = Any(units, [](const auto& unit) { return unit->IsBonus(); });
    const auto side = isAttacker ? GvgAttackerOrDefenderType::attacker : GvgAttackerOrDefenderType::defender;
    int limit = 0;
    for (const GvgDebuffData& row : Table<GvgDebuffData>())
        if (row.FavoriteFlag == favourite && row.AttackerOrDefenderType == side)
            limit = std::max(limit, row.ConsecutiveWinsLimit);
    debuffGauge->SetLimit(limit);
}

void BattleStatusTeam::SetAvatars(const std::vector<Ref<GvgUnit>>& units)
{
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        const bool shown = i < units.size();
        thumbnails[i]->SetActive(shown);
        if (shown)
            thumbnails[i]->Setup(units[i]);
    }
}

void BattleStatusTeam::SetGuildName(const std::string& name)
{
    guildNameText->SetFormat({}, name);
}

void BattleStatusTeam::SetTeamCount(int count)
{
    teamCountText->Format(count);
}

void BattleStatusTeam::ClearTeamInfomation()
{
    stackId = 0;
    userNameText->SetText(emptyMessage);
    totalPowerText->SetFormat({}, emptyMessage);
    SetComboCount(0);
    SetAvatars({});
    debuffGauge->Clear();
}

void BattleStatusTeam::SetEnableDetailButtion(bool isEnable)
{
    detailButtion->SetInteractable(isEnable);
}

void BattleStatusTeam::SetComboCount(int count)
{
    comboCountText->SetActive(count > 0);
    if (count > 0)
        comboCountText->Format(count);
    debuffGauge->Setup(count);
}

void BattleStatusTeam::SetDefaultStatus()
{
    for (const auto& thumbnail : thumbnails)
        if (thumbnail->IsActiveInHierarchy())
            thumbnail->SetDefaultStatus();
}

void BattleStatusTeam::SetCurrentStatus()
{
    for (const auto& thumbnail : thumbnails)
        if (thumbnail->IsActiveInHierarchy())
            thumbnail->SetCurrentStatus();
}

void BattleStatusTeam::ShowMemberSelectButtion(bool isShown)
{
    memberSelectButtion->SetActive(isShown);
}

void BattleStatusVersusLogCell::OnWake()
{
    detailButtion->OnClickUp().Subscribe(this, [this] {
        if (logInfo)
            TownBroker::CurrentOrGlobal().Publish(ClickVersusLogMessage{logInfo});
    });
}

void BattleStatusVersusLogCell::Setup(const Ref<GvgBattleLogInfo>& info)
{
    logInfo = info;
    for (const auto& [thumbnails, team] : {std::pair{&attackAvatarThumbnails, info->AttackerTeam.Get()},
                                           std::pair{&defenseAvatarThumbnails, info->DefenderTeam.Get()}}) {
        for (size_t i = 0; i < thumbnails->size(); ++i) {
            const bool shown = i < team->Units.size();
            (*thumbnails)[i]->SetActive(shown);
            if (shown)
                (*thumbnails)[i]->Setup(*team->Units[i]);
        }
    }
    attackTotalPowerText->Format(info->AttackerTeam->TotalBattlePoint);
    defenseTotalPowerText->Format(info->DefenderTeam->TotalBattlePoint);
}

REGISTER_COMPONENT(BattleStatusDebuffGauge);
REGISTER_COMPONENT(BattleStatusAvatarThumbnail);
REGISTER_COMPONENT(BattleStatusTeam);
REGISTER_COMPONENT(BattleStatusVersusLogCell);

} // namespace Orvel

/*
 * Shows one unit's status and splits the work between main and sub units. Setup writes the shared
 * figures first, then switches the two object groups, and goes on to rarity, title and
 * breakthrough marks for sub units alone. Equipment is set by separate calls that go straight to
 * the embedded equipment component, whose tap streams are passed out unchanged.
 */
#include "town/member/status/member_status_information.h"

#include "base/containers/collections.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"
#include "masterdata/units/avatar.h"
#include "network/apis/units/unit_records.h"
#include "town/member/status/member_equipments.h"
#include "town/member/status/member_status_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(MemberStatusInformation);

void ShowBreakthroughMarks(const std::vector<Handle<Graphic>>& images, int breakthroughCount, AvatarRarity rarity,
                           Color breakthroughColor, Color notBreakthroughColor)
{
    // A rarity without a settings row gives a maximum of 0, which hides every mark.
    const auto setting = Table<AvatarRaritySettingData>().FirstWhere(&AvatarRaritySettingData::Rarity, rarity);
    const int max = setting ? setting->MaxBreakthroughCount : 0;
    for (int i = 0; i < Count(images); ++i) {
        // Colour depends on the breakthroughs done and visibility on the maximum. With five
        // images, a maximum of 4 and a count of 2, marks 0 and 1 are lit, 2 and 3 are unlit, and 4
        // is hidden.
        images[i]->SetColor(i < breakthroughCount ? breakthroughColor : notBreakthroughColor);
        images[i]->SetActive(i < max);
    }
}

void MemberStatusInformation::OnWake()
{
    statusDetailButton->OnClickUp().Subscribe(this, [this] { OnClickStatusDetail(); });
}

void MemberStatusInformation::Setup(const IPlayerUnit& model)
{
    SetUnit(model);
    const auto avatar = model.Avatar();
    const auto cell = avatar.As<const IAvatarThumbnailCell>();
    const bool isMainUnit = cell->GetIsMainUnit();
    // Each kind of unit has its own HP text, so the groups are switched along with the choice of
    // the text to fill.
    SetUnitObjectsActive(isMainUnit);
    (isMainUnit ? mainUnitHpText : subUnitHpText)->Format(model.BattleParameter().max_hp);
    // A centre has neither a rarity nor breakthroughs, so what those show is left alone.
    if (isMainUnit)
        return;
    const AvatarRarity rarity = cell->GetRarity();
    rarityIcon->Setup(rarity);
    rarityParticle->SetActive(rarity == AvatarRarity::lr);
    titleText->SetDirectText(avatar->GetTitle());
    SetBreakthrough(model.Character()->breakthrough, rarity);
}

void MemberStatusInformation::SetUnit(const IPlayerUnit& model)
{
    // Character is dereferenced without a test, so the model must hold a character record.
    const auto& character = *model.Character();
    unitTypeIcon->Setup(character.GetUnitType());
    totalPowerText->Format(character.total_battle_point);
    appearlText->Format(model.BattleParameter().min_attack, model.BattleParameter().max_attack);
}

void MemberStatusInformation::SetUnitObjectsActive(bool isMainUnit)
{
    // The two groups get opposite states; an object listed in both would end up with the state of
    // the second loop.
    for (const auto& object : mainUnitObjects)
        object->SetActive(isMainUnit);
    for (const auto& object : subUnitObjects)
        object->SetActive(!isMainUnit);
}

void MemberStatusInformation::SetBreakthrough(int breakthroughCount, AvatarRarity rarity)
{
    ShowBreakthroughMarks(breakthroughImages, breakthroughCount, rarity, breakthroughColor, notBreakthroughColor);
}

void MemberStatusInformation::SetEquipments(UnitType unitType, const std::vector<Ref<EquipmentEquipment>>& models)
{
    equipments->Setup(unitType, models);
}

void MemberStatusInformation::SetEquipments(UnitType unitType, const std::vector<Ref<TeamUnitEquipment>>& models)
{
    equipments->Setup(unitType, models);
}

Stream<EquipmentSlotTap> MemberStatusInformation::OnEquipmentTapped() const
{
    return equipments->OnSlotTapped();
}

Stream<bool> MemberStatusInformation::OnAutoSetTapped() const
{
    return equipments->OnAutoSetTapped();
}

void MemberStatusInformation::OnClickStatusDetail()
{
    statusDetailTapped.Publish();
}

} // namespace Orvel

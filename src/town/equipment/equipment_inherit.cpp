/*
 * Works out what a piece of equipment gains when another hands on its grow level or aura points,
 * lists the pieces that can take them, and confirms the hand-over. InheritTab keeps the shown
 * piece, fills its selector with fitting destinations and, on a pick, pushes the dialog layer with
 * both player equipment ids. The layer looks the pieces up again by id, asks
 * EquipmentInheritMergeModel for a preview record and for the flags behind the two tags, and sends
 * the ids once the player confirms. The merged record serves the preview and is not stored in the
 * repository here.
 */
#include "town/equipment/equipment_inherit.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/equipment_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/units/avatar.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/player_unit_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Equipment {

// Both pieces must be non-null, since the methods below dereference them without a test.
EquipmentInheritMergeModel::EquipmentInheritMergeModel(Ref<EquipmentEquipment> source, Ref<EquipmentEquipment> dest)
    : sourceModel(std::move(source)), destModel(std::move(dest))
{
}

bool EquipmentInheritMergeModel::IsInheritGrowLevel() const
{
    // A source without both statuses gives its grow level only to a piece that has none: an
    // enhanced source with no aura passes it to an aura-only piece, but not to an enhanced one.
    if (!(sourceModel->IsEnhanced() && sourceModel->IsAura()))
        return sourceModel->IsEnhanced() && !destModel->IsEnhanced();
    // From here the source has both statuses. A blank destination takes both. An aura-only one
    // takes the grow level, while IsInheritAuraStatus is false for it, so its own aura points
    // stay.
    if (!destModel->IsEnhanced() && !destModel->IsAura())
        return true;
    return destModel->IsAura();
}

bool EquipmentInheritMergeModel::IsInheritAuraStatus() const
{
    if (!(sourceModel->IsEnhanced() && sourceModel->IsAura()))
        return sourceModel->IsAura() && !destModel->IsAura();
    // The mirror case: an enhanced destination without an aura takes the aura points from a source
    // that has both, and keeps its own grow level.
    if (!destModel->IsEnhanced() && !destModel->IsAura())
        return true;
    return destModel->IsEnhanced();
}

Ref<EquipmentEquipment> EquipmentInheritMergeModel::Merge() const
{
    // Both refusals hand back destModel itself and not a copy, so a caller that altered the result
    // would alter the destination's own record.
    if (!sourceModel->InheritableAsSource()) {
        LogError("The source has no status to inherit. source player_equipment_id: {0}",
                 sourceModel->player_equipment_id);
        return destModel;
    }
    if (!destModel->InheritableAsDestination(*sourceModel)) {
        LogError("The target's statuses clash with the source's, so it cannot inherit. dest player_equipment_id: {0}",
                 destModel->player_equipment_id);
        return destModel;
    }
    const auto merged = New<EquipmentEquipment>();
    const bool growLevel = IsInheritGrowLevel();
    const bool aura = IsInheritAuraStatus();
    // The two choices are independent, and ace and legend points move together. A source with
    // level 20 and 5 ace points gives a blank destination 20 and 5; an aura-only destination with
    // 8 ace points ends with 20 and 8.
    merged->grow_level = (growLevel ? sourceModel : destModel)->grow_level;
    merged->ace_aura_point = (aura ? sourceModel : destModel)->ace_aura_point;
    merged->legend_aura_point = (aura ? sourceModel : destModel)->legend_aura_point;
    // The rest stays the destination's. The player_equipment_id matters beyond the preview,
    // because the dialog reads it from this record for its request.
    merged->agility = destModel->agility;
    merged->equipment_id = destModel->equipment_id;
    merged->equipment_level_id = destModel->equipment_level_id;
    merged->grade_type = destModel->grade_type;
    merged->intelligence = destModel->intelligence;
    merged->player_equipment_id = destModel->player_equipment_id;
    merged->star_count = destModel->star_count;
    merged->strength = destModel->strength;
    merged->vitality = destModel->vitality;
    // Comes after grow_level is set, because the maximum is taken for the merged level, which may
    // be the source's.
    merged->status_max = merged->GetMaxStatus(merged->grow_level);
    return merged;
}

bool InheritTab::InheritableAsDestinationFilter(const EquipmentEquipment& candidate, const EquipmentEquipment& source)
{
    // The tab filters the player's whole equipment list, so the source has to be ruled out by its
    // id.
    return candidate.EquipmentData()->EquipmentType == source.EquipmentData()->EquipmentType &&
           candidate.player_equipment_id != source.player_equipment_id && candidate.InheritableAsDestination(source);
}

void InheritTab::InitializeOnce()
{
    // exchange returns the former value, so only the first call subscribes. A second subscription
    // would run Refresh twice for each message.
    if (std::exchange(isInitialized, true))
        return;
    Broker().Receive<AuraAbsorptionMessage>().Subscribe(this, [this] { Refresh(); });
}

void InheritTab::Refresh()
{
    // A message may arrive before the first Setup, when there is nothing to show again.
    if (parameter)
        Setup(*parameter);
}

void InheritTab::Setup(const EquipmentPanel::Parameter& given)
{
    // Refresh passes the stored parameter itself, so given can be an alias of this member.
    // Resetting or moving from the member before given is read would break that path.
    parameter = given;
    sourceModel = given.Model;
    inheritableAsSource = sourceModel->InheritableAsSource();
    if (growLevel)
        growLevel->Setup(given.ActualGrowLevel);
    if (auraLevels)
        auraLevels->Setup(given.AuraLevelParameter);
    inheritableStatusRoot->SetActive(inheritableAsSource);
    notInheritableStatus->SetActive(!inheritableAsSource);
    if (!inheritableAsSource)
        return selector->ShowEmpty();

    const auto& source = *sourceModel;
    auto candidates = Where(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                            [&](const auto& piece) { return InheritableAsDestinationFilter(*piece, source); });
    // Highest score first, and the higher id first among equals: scores 50, 50 and 80 with ids 3,
    // 7 and 1 come out as ids 1, 7, 3.
    candidates = OrderBy(candidates, Descending([](const auto& piece) { return piece->Score(); }),
                         Descending([](const auto& piece) { return piece->player_equipment_id; }));
    if (candidates.empty())
        return selector->ShowEmpty();
    // The callback runs after this method has returned, so it captures this and reads the member
    // sourceModel, not the local reference.
    selector->Setup(std::move(candidates), [this](const Ref<EquipmentEquipment>& dest) {
        const auto arguments = New<CommonEquipmentInheritDialogProperties>();
        arguments->SetSourcePlayerEquipmentId(sourceModel->player_equipment_id);
        arguments->SetDestPlayerEquipmentId(dest->player_equipment_id);
        arguments->SetEquipmentTargetUnitId(sourceModel->unit_id);
        ViewDirector::Current().Push(ViewNames::CommonEquipmentInheritDialog, arguments);
    });
}

namespace {

/// The source beside the destination as it will be, and the button that hands the growth on.
class CommonEquipmentInheritDialogLayer final : public ViewLayerOf<CommonEquipmentInheritDialogProperties> {
    void InitializeOnce() override
    {
        const auto arguments = GetProperties();
        const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
        sourceModel = entity->Get(arguments->SourcePlayerEquipmentId());
        const auto dest = entity->Get(arguments->DestPlayerEquipmentId());
        // Subscribed ahead of the early return below, so that the dialog with empty panels also
        // pops its view on closing.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        // If either id leads to no piece, the button is never subscribed, so Inherit can count on
        // both models being set.
        if (!sourceModel || !dest) {
            sourcePanel->ShowEmpty();
            destPanel->ShowEmpty();
            dialog->Open();
            return;
        }
        const EquipmentInheritMergeModel merge(sourceModel, dest);
        destModel = merge.Merge();
        sourceGrowLevelInheritableTag->SetActive(merge.IsInheritGrowLevel());
        sourceAuraStatusInheritableTag->SetActive(merge.IsInheritAuraStatus());
        ShowWearer();

        const int target = arguments->EquipmentTargetUnitId();
        sourcePanel->Setup(EquipmentPanel::Parameter(sourceModel, true, target));
        EquipmentPanel::Parameter preview(destModel, true, destModel->grow_level, target);
        if (preview.EquipmentSetParameter)
            preview.EquipmentSetParameter->SetCountValue = 0;
        destPanel->Setup(preview);

        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Inherit();
        });
        dialog->Open();
    }

    void ShowWearer()
    {
        if (!sourceModel->IsEquipped())
            return sourceEquippedMemberName->SetLocalizationKey(unequippedLocalizationKey);
        const auto units = EntityRepository::Get<PlayerUnitEntity>();
        std::string name;
        // The flag decides whether the wearer is looked up as the main unit or by unit_id. If the
        // unit or its avatar is missing, the name stays empty and is still written to the label.
        if (sourceModel->is_main_unit) {
            if (const auto unit = units->GetMainUnitOrNull(1); unit && unit->AvatarData())
                name = unit->AvatarData()->Name;
        } else if (const auto unit = units->GetSubUnitOrNull(sourceModel->unit_id); unit && unit->SubUnitAvatar()) {
            name = unit->SubUnitAvatar()->Name;
        }
        sourceEquippedMemberName->SetDirectText(name);
    }

    void Inherit()
    {
        EquipmentInheritanceRequest request;
        request.source_player_equipment_id = sourceModel->player_equipment_id;
        request.dest_player_equipment_id = destModel->player_equipment_id;
        QueueRequest(request, this, [this](const auto&) { dialog->Close(true); });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> sourceEquippedMemberName;
    Handle<EquipmentPanel> sourcePanel;
    Handle<EquipmentPanel> destPanel;
    Handle<EngineObject> sourceGrowLevelInheritableTag;
    Handle<EngineObject> sourceAuraStatusInheritableTag;
    std::string unequippedLocalizationKey = "CommonEquipmentInheritDialogLayer-02";
    FIELDS(dialog, sourceEquippedMemberName, sourcePanel, destPanel, sourceGrowLevelInheritableTag,
           sourceAuraStatusInheritableTag, unequippedLocalizationKey)

    Ref<EquipmentEquipment> sourceModel;
    // The merged preview, or the destination's own record if Merge refused the pair; null while
    // either piece is missing.
    Ref<EquipmentEquipment> destModel;
};

} // namespace

REGISTER_COMPONENT(InheritTab);
REGISTER_COMPONENT(CommonEquipmentInheritDialogLayer);

} // namespace Orvel::Equipment

/*
 * Lists the members an exclusive piece is made for, and shows a single piece in a panel of its
 * own. TargetMembers turns the effect rows of an equipment id into plain cell models, using
 * TargetSubUnitRows to bring the rows of each sub unit together. The target dialog binds those
 * models to a scrolling grid, whose cells pass them on to a member profile. It reads the first
 * effect row for itself as well, to choose the icon and the comment. The mount dialog stands apart
 * and draws whatever panel parameter it was given.
 */
#include "town/equipment/equipment_member_dialogs.h"
#include "base/containers/collections.h"
#include "common/arguments/equipment_properties.h"
#include "common/profile/member_profile.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit_types.h"
#include "messages/wallet_messages.h"
#include "network/entities/player/player_entity.h"
#include "town/inventory/equipment_mount_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Equipment {

Rows<EquipmentExclusiveEffectData> TargetSubUnitRows(int equipmentId)
{
    const auto rows =
        Table<EquipmentExclusiveEffectData>().Where(&EquipmentExclusiveEffectData::EquipmentId, equipmentId);
    Rows<EquipmentExclusiveEffectData> grouped;
    for (const auto& row : rows) {
        // A target already in the result has had all its rows copied by the loop below. Rows for
        // targets 5, 9, 5 therefore come out as 5, 5, 9, and rows of one target keep their table
        // order.
        if (AnyEquals(grouped, &EquipmentExclusiveEffectData::TargetSubUnitId, row->TargetSubUnitId))
            continue;
        for (const auto& same : rows)
            if (same->TargetSubUnitId == row->TargetSubUnitId)
                grouped.push_back(same);
    }
    return grouped;
}

std::vector<EquipmentTargetMemberCell::Model> TargetMembers(int equipmentId)
{
    const auto rows =
        Table<EquipmentExclusiveEffectData>().Where(&EquipmentExclusiveEffectData::EquipmentId, equipmentId);
    std::vector<EquipmentTargetMemberCell::Model> models;
    // Only the exclusive-status widget opens the list, and only for a piece that has rows; without any it is empty.
    if (rows.empty())
        return models;
    // The first row speaks for the whole piece: it decides between main unit and sub units, and
    // its unit type goes into every model.
    const auto& first = *rows.front();
    const UnitType unitType = first.GetTargetUnitType();
    if (first.IsTargetMainUnit()) {
        // The avatars depend on the player's StartAt. Without a player entity a default time is
        // passed, so the list can still be built.
        const auto player = EntityRepository::GetOrNull<PlayerEntity>();
        for (const auto& avatar : EquipmentExclusiveEffectData::GetTargetMainUnitAvatars(
                 unitType, player ? player->StartAt : DateTimeOffset()))
            models.push_back({avatar->Id, unitType, AvatarRarity::none, avatar->Title, avatar->Name});
        return models;
    }
    // Holds the avatars of the targets handled so far, valid or not, and serves only to recognise
    // a repeated target.
    Rows<SubUnitAvatarData> collected;
    for (const auto& row : TargetSubUnitRows(equipmentId)) {
        // Several rows can name one target. Once an avatar wearable by sub unit 5 has been
        // collected, the next row for 5 is skipped, so its members are not listed twice.
        if (AnyEquals(collected, &SubUnitAvatarData::WearableSubUnitId, row->TargetSubUnitId))
            continue;
        const auto avatars = row->GetTargetSubUnitAvatars();
        Append(collected, avatars);
        std::vector<EquipmentTargetMemberCell::Model> block;
        for (const auto& avatar : avatars)
            if (avatar->IsValid())
                block.push_back({avatar->Id, unitType, avatar->Rarity, avatar->Title, avatar->Name});
        // Sorting is done per target and not over the whole list. Rarity values 3 and 1 for the
        // first target and 2 for the second give 1, 3, 2.
        Append(models, OrderBy(block, [](const auto& model) { return ToInt(model.Rarity); }));
    }
    return models;
}

void EquipmentTargetMemberCell::UpdateCell(const Model& model)
{
    memberProfile->Setup(model.AvatarId, model.UnitType, model.RarityText(), model.Title, model.Name, -1);
}

std::string EquipmentTargetMemberCell::Model::RarityText() const
{
    // A main unit's avatar carries none, so its profile gets an empty rarity text and not the name
    // of that value.
    return Rarity == AvatarRarity::none ? std::string() : ToName(Rarity);
}

namespace {

/// The members whom an exclusive piece is made for.
class CommonEquipmentTargetMemberDialogLayer final : public ViewLayerOf<CommonEquipmentTargetMemberDialogProperties> {
    void InitializeOnce() override
    {
        const int equipmentId = GetProperties()->EquipmentId();
        const auto first =
            Table<EquipmentExclusiveEffectData>().FirstWhere(&EquipmentExclusiveEffectData::EquipmentId, equipmentId);
        // A piece without effect rows counts as not for the main unit: the icon is hidden, the
        // comment text is left alone and the grid is bound to an empty list.
        const bool isForMainUnit = first && first->IsTargetMainUnit();
        const UnitType unitType = first ? first->GetTargetUnitType() : UnitType{};
        unitTypeIcon->SetActive(isForMainUnit);
        if (isForMainUnit)
            unitTypeIcon->Setup(unitType);
        gridScroll->Initialize();
        gridScroll->Bind<EquipmentTargetMemberCell>(
            TargetMembers(equipmentId), [](EquipmentTargetMemberCell& cell,
                                           const EquipmentTargetMemberCell::Model& model) { cell.UpdateCell(model); });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        if (isForMainUnit) {
            // The last branch is a temporary, which makes the whole conditional a value. So key
            // refers to a copy, and the const reference keeps that copy alive to the end of the
            // block.
            const std::string& key = unitType == UnitType::strength       ? mainStrengthLocalizationKey
                                     : unitType == UnitType::agility      ? mainAgilityLocalizationKey
                                     : unitType == UnitType::intelligence ? mainIntelligenceLocalizationKey
                                                                          : std::string();
            commentText->SetLocalizationKey(key);
        }
        Broker::Publish(
            ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
    }

    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonUniqueDialog> dialog;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UILocalizationText> commentText;
    std::string mainStrengthLocalizationKey;
    std::string mainAgilityLocalizationKey;
    std::string mainIntelligenceLocalizationKey;
    FIELDS(gridScroll, dialog, unitTypeIcon, commentText, mainStrengthLocalizationKey, mainAgilityLocalizationKey,
           mainIntelligenceLocalizationKey)
};

/// One piece outside the player's own, in a panel: a catalogue entry, or a piece of another player's party.
class CommonEquipmentMountDialogLayer final : public ViewLayerOf<CommonEquipmentMountDialogProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        // Both the properties and the parameter inside them may be absent; either case shows the
        // empty panel, and the dialog still opens.
        if (const auto arguments = GetProperties(); arguments && arguments->Parameter)
            equipmentPanel->Setup(*arguments->Parameter);
        else
            equipmentPanel->ShowEmpty();
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<EquipmentPanel> equipmentPanel;
    FIELDS(dialog, equipmentPanel)
};

} // namespace

REGISTER_COMPONENT(EquipmentTargetMemberCell);
REGISTER_COMPONENT(CommonEquipmentTargetMemberDialogLayer);
REGISTER_COMPONENT(CommonEquipmentMountDialogLayer);

} // namespace Orvel::Equipment

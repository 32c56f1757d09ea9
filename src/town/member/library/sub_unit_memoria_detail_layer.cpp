/*
 * Shows one sub-unit memoria with its photo, skills and level-up bonus. The handlers are connected
 * first, and the record is read when the layer first appears. At that point the skill models of
 * every awakening are prepared and enough copies of one template row are made for the longest
 * list. After that, choosing an awakening only refills or hides those rows, and choosing a tab
 * only switches which root is visible.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/skills/sub_unit_memoria_skill_detail.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "town/archive/album_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// One sub-unit memoria as the catalogue shows it: its photo, its skills at each awakening and its level-up bonus.
/// It changes nothing.
class TownMemberSubUnitMemoriaDetailLayer final : public ViewLayerOf<TownMemberSubUnitMemoriaDetailProperties> {
    // The values are compared with the index of the tab buttons, so their order must match that of
    // the buttons.
    NESTED_ENUM(TabType, Skill, Bonus);

    // Only connects handlers. The record is not loaded yet, so a handler that needs it must check
    // for null.
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        detailButton->OnClickUp().Subscribe(this, [this] {
            const auto arguments = New<SubUnitMemoriaDetailProperties>();
            arguments->SetDialogType(SubUnitMemoriaDetailProperties::DetailDialogType::MaxStatus);
            arguments->SetSubUnitMemoriaId(GetProperties()->SubUnitMemoriaId());
            // The photo may be shown in the dialog only for the player's own unlocked memoria, the
            // same rule that enables the memory button.
            arguments->SetCanDisplayPhotoForMaxStatus(!GetProperties()->IsOtherPlayer() && GetProperties()->IsUnlock());
            Director().Push(ViewNames::TownSubUnitMemoriaDetailDialog, arguments);
        });
        memoryButton->OnClickUp().Subscribe(this, [] {
            const auto arguments = New<TownArchiveAlbumMemoriaProperties>();
            arguments->SetTabType(AlbumMemoriaTabType::SubUnit);
            Director().Push(ViewNames::TownArchiveAlbumMemoriaDialog, arguments);
        });
        // Nothing is loaded on a change of tab, as both roots keep their contents while hidden.
        tabGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
            skillTabRoot->SetActive(button->Index == ToInt(TabType::Skill));
            bonusTabRoot->SetActive(button->Index == ToInt(TabType::Bonus));
        });
        // The index of an awakening button is the awakening itself, counted from 0.
        awakeningTabGroup->OnUpdateSelectButton().Subscribe(
            this, [this](const Handle<CommonPushButton>& button) { ShowSkills(button->Index); });
        bonusHelpButton->OnClickUp().Subscribe(this, [this] {
            // The bonus type comes from the record, which is null before the layer appears and
            // when the id is unknown.
            if (!subUnitMemoria)
                return;
            const auto arguments = New<SubUnitMemoriaLevelBonusInformationProperties>();
            arguments->SetFocusBonusType(ToInt(subUnitMemoria->GetLevelUpBonusType()));
            Director().Push(ViewNames::TownSubUnitMemoriaLevelBonusInformationDialog, arguments);
        });
    }

    // Fills the layer in a fixed order: record, models, rows, then the selections, because
    // ShowSkills needs both the models and the rows. An unknown id stops it before anything is
    // filled.
    void OnLayerAppearOnce() override
    {
        const auto arguments = GetProperties();
        subUnitMemoria = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(arguments->SubUnitMemoriaId());
        if (!subUnitMemoria)
            return;
        rarityIcon->Setup(subUnitMemoria->RarityType);
        nameText->SetText(subUnitMemoria->Name);
        const auto& steps = awakeningTabGroup->Buttons();
        for (size_t step = 0; step < steps.size(); ++step) {
            const int awakening = static_cast<int>(step);
            // The maximum is included: with a maximum of 4 and six buttons, 0 to 4 are shown and 5
            // is hidden. Only shown steps add a list, and they come before the hidden ones, so
            // position n in skillDetailModels stays awakening n.
            const bool isShown = awakening <= subUnitMemoria->MaxAwakeningCount();
            steps[step]->GetObject()->SetActive(isShown);
            if (!isShown)
                continue;
            std::vector<SubUnitMemoriaSkillDetailModel> models;
            // The last argument is an empty reference, as no player's sub-unit is involved in this
            // view.
            for (const auto& [group, skill] : subUnitMemoria->GetSkills(awakening))
                models.emplace_back(skill, group, awakening, Ref<IUnitPlayerSubUnit>());
            skillDetailModels.push_back(std::move(models));
        }
        // The largest number of skills at any one awakening: lists of 1, 2 and 2 skills need two
        // rows. With no lists there is no maximum to take, so the count is 0.
        const size_t rows =
            skillDetailModels.empty() ? 0 : MaxOf(skillDetailModels, [](const auto& models) { return models.size(); });
        // The copies go under the template's own parent, where they take its place in the layout.
        for (size_t i = 0; i < rows; ++i)
            skillDetails.push_back(Instantiate(skillDetail, skillDetail->GetTransform()->Parent()));
        // The template only serves for copying and is never filled, so it is hidden once the
        // copies exist.
        skillDetail->GetObject()->SetActive(false);
        // Selected only now that the models and rows are ready for the skills to be drawn.
        awakeningTabGroup->SelectedIndex(arguments->AwakeningCount());
        tabGroup->SelectedIndex(ToInt(TabType::Skill));
        bonusText->SetText(subUnitMemoria->GetLevelUpBonusName());
        memoryButton->SetInteractable(arguments->IsUnlock() && !arguments->IsOtherPlayer());
        ShowPhoto();
    }

    // Reuses the same rows for each awakening. An awakening outside the prepared lists counts as
    // having no skills, which hides every row.
    void ShowSkills(int awakening)
    {
        const std::vector<SubUnitMemoriaSkillDetailModel> none;
        const auto& models = IsInRange(skillDetailModels, awakening) ? At(skillDetailModels, awakening) : none;
        for (size_t i = 0; i < skillDetails.size(); ++i) {
            // Rows past the end of the list are hidden: with two rows and one skill, the first is
            // filled and the second disappears. A later awakening with more skills turns it on
            // again.
            skillDetails[i]->GetObject()->SetActive(i < models.size());
            if (i < models.size())
                skillDetails[i]->Setup(models[i]);
        }
    }

    // Requires the record to be loaded. The lock overlay and message are set before the photo is
    // looked up, so they are correct even for a card that has none.
    void ShowPhoto()
    {
        photo->GetObject()->SetActive(false);
        landscapeRoot->SetActive(false);
        portraitRoot->SetActive(false);
        lockOverlay->SetActive(!GetProperties()->IsUnlock());
        lockMessage->SetActive(!GetProperties()->IsUnlock());
        // A card without a photo group, or a group without its photo, shows none.
        const auto group = FirstOrDefault(subUnitMemoria->PhotoGroups());
        const auto still = group ? group->Photo() : nullptr;
        if (!still)
            return;
        photo->LoadAssetBundle(ResourcePaths::Format(PathType::Still, still->ResourceId), true, true, this,
                               [this](bool) {
                                   // The orientation belongs to the loaded texture, so the
                                   // matching root is chosen here and the photo is revealed last.
                                   const bool isPortrait = photo->IsPortraitOrientation();
                                   portraitRoot->SetActive(isPortrait);
                                   landscapeRoot->SetActive(!isPortrait);
                                   photo->GetObject()->SetActive(true);
                               });
    }

    Handle<CommonPushButton> closeButton, detailButton, memoryButton, bonusHelpButton;
    Handle<SubUnitMemoriaRarityIcon> rarityIcon;
    Handle<Text> nameText;
    // The row that the visible skill rows are copied from.
    Handle<SubUnitMemoriaSkillDetail> skillDetail;
    Handle<UITextureLoader> photo;
    Handle<EngineObject> lockOverlay, lockMessage, landscapeRoot, portraitRoot;
    Handle<CommonPushButtonGroup> tabGroup, awakeningTabGroup;
    Handle<EngineObject> skillTabRoot, bonusTabRoot;
    Handle<Text> bonusText;
    FIELDS(closeButton, detailButton, memoryButton, bonusHelpButton, rarityIcon, nameText, skillDetail, photo,
           lockOverlay, lockMessage, landscapeRoot, portraitRoot, tabGroup, awakeningTabGroup, skillTabRoot,
           bonusTabRoot, bonusText)

    Row<SubUnitMemoriaData> subUnitMemoria;
    // The copied rows, as many as the awakening with the most skills needs.
    std::vector<Handle<SubUnitMemoriaSkillDetail>> skillDetails;
    // The outer position is the awakening and the inner one the skill's row.
    std::vector<std::vector<SubUnitMemoriaSkillDetailModel>> skillDetailModels;
};

REGISTER_COMPONENT(TownMemberSubUnitMemoriaDetailLayer);

} // namespace
} // namespace Orvel

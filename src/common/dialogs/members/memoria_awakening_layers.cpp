/*
 * Two dialogs about one memoria, each of which subscribes to its frame's closing, opens the frame
 * and then fills it from the master data. The first follows the memoria to its bonus and on to a
 * passive skill. The second works by tabs: selecting one runs a handler that redraws the details
 * for that awakening count, and the opening tab goes through the same handler.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/members/memoria_awakening_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/members/memoria_skill_detail.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/passive_skill.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Shows the passive skill that a memoria grants once it is fully awakened.
class CommonMemoriaDialogAwakeningBonusLayer final : public ViewLayerOf<CommonMemoriaDialogAwakeningBonusProperties> {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();

        const auto memoria = Table<MemoriaData>().FirstOrDefault(GetProperties()->MemoriaId());
        // Each link of this chain may be missing, and the null is passed on from step to step, so
        // the text ends up empty.
        const auto bonus = memoria ? memoria->AwakeningBonus() : nullptr;
        const auto skill = bonus ? bonus->PassiveSkill() : nullptr;
        bonusText->SetText(skill ? skill->Text : "");
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> bonusText;
    FIELDS(dialog, bonusText)
};

/// Shows a memoria's skills as they stand at each awakening, with a tab for each.
class CommonMemoriaDialogAwakeningInformationLayer final
    : public ViewLayerOf<CommonMemoriaDialogAwakeningInformationProperties> {
    void OnLayerAppearOnce() override;
    void ShowSkills(const MemoriaData& memoria, int awakeningCount);

    Handle<CommonUniqueDialog> dialog;
    /// At least one. More are copied from the first as they are needed.
    std::vector<Handle<MemoriaSkillDetail>> details;
    Handle<CommonPushButtonGroup> buttonGroup;
    FIELDS(dialog, details, buttonGroup)
};

void CommonMemoriaDialogAwakeningInformationLayer::OnLayerAppearOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();

    const int memoriaId = GetProperties()->MemoriaId();
    const auto memoria = Table<MemoriaData>().FirstOrDefault(memoriaId);
    // The frame is already open here, so an unknown id leaves a dialog that the player can still
    // close.
    if (!memoria)
        return LogError("No such memoria ID '{0}'.", memoriaId);

    // The count starts at 0, for no awakening, so a maximum of 4 shows five tabs, 0 to 4, and
    // hides those beyond. It is raised only in the label's call, after the comparison has used the
    // same value.
    int count = 0;
    for (const Handle<CommonPushButton>& tab : buttonGroup->Buttons()) {
        tab->SetActive(count <= memoria->MaxAwakening());
        tab->SetLabelText(LocalizationText::Format("CommonMemoriaDialogAwakeningInformationLayer-Tab", count++));
    }
    buttonGroup->OnUpdateSelectButton().Subscribe(
        this, [this, memoria](const Handle<CommonPushButton>& tab) { ShowSkills(*memoria, tab->Index); });
    // This has to follow the subscription, since nothing else here shows the skills of the first
    // tab.
    buttonGroup->SelectedIndex(GetProperties()->AwakeningCount());
}

void CommonMemoriaDialogAwakeningInformationLayer::ShowSkills(const MemoriaData& memoria, int awakeningCount)
{
    const auto mappings = memoria.GetSkillMappings(awakeningCount, memoria.MaxAwakening());
    // Copies are kept from tab to tab. With three skills on one tab and two on the next, the third
    // detail is only hidden, and it serves again later.
    while (details.size() < mappings.size())
        details.push_back(Instantiate(details.front(), details.front()->GetTransform()->Parent()));

    for (size_t i = 0; i < details.size(); ++i) {
        details[i]->SetActive(i < mappings.size());
        if (i < mappings.size())
            details[i]->Setup(*mappings[i], awakeningCount);
    }
}

REGISTER_COMPONENT(CommonMemoriaDialogAwakeningBonusLayer);
REGISTER_COMPONENT(CommonMemoriaDialogAwakeningInformationLayer);

} // namespace
} // namespace Orvel

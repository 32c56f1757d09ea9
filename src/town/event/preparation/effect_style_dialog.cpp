/*
 * Fills the dialog that explains an event's style bonus. The layer reads a RaidCostumeBonusModel
 * from its properties, sets the total, the description and the limit itself, and passes the same
 * model to the bonus panel, which clones one row per costume line and hands the row that line. A
 * separate component shows a single line with an attack rate for an encore and takes no part in
 * the dialog.
 */
#include "town/event/preparation/effect_style_dialog.h"

#include "common/thumbnails/member_style_thumbnail.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/models/raid_costume_bonus_model.h"
#include "town/event/preparation/effect_style_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

#include <algorithm>

namespace Orvel {

void RaidCostumeTheme::Setup(const RaidCostumeThemeModel& model)
{
    // Without ThemeData the name is blanked and the thumbnail keeps what it had, while the
    // possession count is shown either way.
    themeNameText->SetText(model.ThemeData ? model.ThemeData->Name : std::string());
    possesionText->Set(model.PossessionValue);
    if (model.ThemeData)
        thumbnail->SetupTheme(*model.ThemeData);
}

REGISTER_COMPONENT(RaidCostumeTheme);

void RaidCostumeBonusTheme::Setup(const RaidCostumeBonusModel& model)
{
    if (model.HasCostumeBonus())
        title->Set(model.BonusRateInPercentage());
    // Clones go under the template's own parent, so they join the same list. Rows are added and
    // none removed, so a panel is to be set up once, as InitializeOnce does.
    for (const RaidCostumeThemeModel& theme : model.CostumeThemeModels) {
        const auto row = Instantiate(template_, template_->GetTransform()->Parent());
        row->SetActive(true);
        row->Setup(theme);
    }
    // The template is hidden so that it doesn't stand as an extra row; with no costume lines the
    // list ends up empty.
    template_->SetActive(false);
}

REGISTER_COMPONENT(RaidCostumeBonusTheme);

void EncoreEventCostumeBonusTheme::Setup(const RaidCostumeThemeModel& theme, float attackRate)
{
    nameText->SetText(theme.ThemeData ? theme.ThemeData->Name : std::string());
    if (theme.ThemeData)
        thumbnail->SetupTheme(*theme.ThemeData);
    // The rate comes as a fraction and is shown as a percentage: 0.15 becomes 15.
    attackUpText->Set(attackRate * 100);
}

REGISTER_COMPONENT(EncoreEventCostumeBonusTheme);

namespace {

/// How an event's style bonus is earned: the bonus of each owned costume of its lines, up to a limit.
class TownGameEventEffectStyleDialogLayer final : public ViewLayerOf<GameEventEffectStyleProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        const auto& model = GetProperties()->CostumeBonusModel;
        // The close handler is subscribed and the dialog opened before this check, so without a
        // model it still closes normally and merely keeps its preset texts.
        if (!model)
            return;
        totalStyleBonusValueText->Set(model->TotalCostumeBonusInPercentage());
        styleBonusTheme->Setup(*model);
        // A name broken for a header runs on in a sentence.
        std::string eventName = model->EventName();
        std::ranges::replace(eventName, '\n', ' ');
        descriptionText->SetText(
            LocalizationText::Format("TownGameEventEffectStyleDialogLayer-Description", eventName));
        if (model->HasCostumeBonus())
            annotationText->Set(model->BonusTotalLimitInPercentage());
        // The group lays itself out again around the texts that were just set.
        RunNextFrame(this, [this] {
            totalStyleBonusLayoutGroup->SetEnabled(false);
            totalStyleBonusLayoutGroup->SetEnabled(true);
        });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<RaidCostumeBonusTheme> styleBonusTheme;
    Handle<UILocalizationText> totalStyleBonusValueText;
    Handle<LayoutGroup> totalStyleBonusLayoutGroup;
    Handle<Text> descriptionText;
    Handle<UILocalizationText> annotationText;
    FIELDS(dialog, styleBonusTheme, totalStyleBonusValueText, totalStyleBonusLayoutGroup, descriptionText,
           annotationText)
};

REGISTER_COMPONENT(TownGameEventEffectStyleDialogLayer);

} // namespace

} // namespace Orvel

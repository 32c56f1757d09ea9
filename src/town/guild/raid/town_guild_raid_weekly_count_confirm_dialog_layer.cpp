/*
 * Shows the week's count and returns the player's choice through `popProperties`. OnClickButton
 * writes the choice before the dialog closes, and the view is then popped by exactly one of two
 * paths: directly after a confirmation, or by the close handler otherwise. The check box is
 * independent of that choice, as it stores its setting at each tap, even if the player then goes
 * back.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_top.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// Asks before a raid battle spends one of the week's challenges, the day's being used up.
class TownGuildRaidWeeklyCountConfirmDialogLayer final
    : public ViewLayerOf<GuildRaidWeeklyCountConfirmDialogProperties> {
    void OnLayerAppearOnce() override
    {
        weeklyCountText->Format(GetProperties()->WeeklyCount);
        weeklyCountCheckBox->SetStateOn(GuildRaidTop::IsSkipWeeklyCountCheckDialog(), true);
        weeklyCountCheckBox->OnClickUp().Subscribe(this, [this] {
            // Flips the stored setting rather than the look of the box, so the two cannot drift
            // apart.
            const bool isSkip = !GuildRaidTop::IsSkipWeeklyCountCheckDialog();
            GuildRaidTop::SetIsSkipWeeklyCountCheckDialog(isSkip);
            weeklyCountCheckBox->SetStateOn(isSkip, true);
        });
        dialog->IsClickBackButtonAutoClose = false;
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
        dialog->OnClosed().Subscribe(this, [this] {
            // After a confirmation OnClickButton pops the view itself, and popping here too would
            // do it twice.
            if (!isPushed)
                PopOwnView(popProperties);
        });
        dialog->Open();
    }

    void OnClickButton(ButtonType type)
    {
        // Any button but Normal1 counts as going back.
        if (type != ButtonType::Normal1) {
            popProperties->ClickButtonType = ViewButtonType::Back;
            return dialog->Close();
        }
        popProperties->ClickButtonType = ViewButtonType::Primary;
        // Set before Close, since the close handler reads it.
        isPushed = true;
        dialog->Close();
        PopOwnView(popProperties);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> weeklyCountText;
    Handle<CommonPushButton> weeklyCountCheckBox;
    FIELDS(dialog, weeklyCountText, weeklyCountCheckBox)

    bool isPushed = false;
    Ref<PopGuildRaidWeeklyCountConfirmDialogProperties> popProperties =
        New<PopGuildRaidWeeklyCountConfirmDialogProperties>();
};

REGISTER_COMPONENT(TownGuildRaidWeeklyCountConfirmDialogLayer);

} // namespace
} // namespace Orvel::Guild

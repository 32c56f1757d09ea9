/*
 * Asks whether to run a batch lesson and hands the answer back to the view that pushed it. The
 * kind of batch is copied from the arguments into the result before the frame opens, and Confirm()
 * marks the result as agreed. Closing the frame pops the view with that result, whichever way it
 * was closed.
 */
#include "base/text/format.h"
#include "base/time/date_time.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "town/member/lesson/lesson_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Lesson {

namespace {

/// Asks before a batch lesson, and may be told not to ask again today.
class TownMemberLessonBatchConfirmDialogLayer final : public ViewLayerOf<LessonBatchConfirmProperties> {
    void OnLayerAppearOnce() override;

    void Confirm();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButton> checkBox;
    Handle<UILocalizationText> messageText;
    std::string oneLevelUpLocalization = "TownMemberLessonBatchConfirmDialogLayer-02";
    std::string untilBreakthroughLocalization = "TownMemberLessonBatchConfirmDialogLayer-05";
    FIELDS(dialog, checkBox, messageText, oneLevelUpLocalization, untilBreakthroughLocalization)

    Ref<PopLessonBatchConfirmProperties> result = New<PopLessonBatchConfirmProperties>();
};

void TownMemberLessonBatchConfirmDialogLayer::OnLayerAppearOnce()
{
    const LessonBatchConfirmProperties& arguments = *GetProperties();
    // The opener starts the batch from the answer, so the kind of batch has to travel back with
    // it.
    result->IsOneLevelUp = arguments.IsOneLevelUp;
    messageText->SetLocalizationKey(arguments.IsOneLevelUp ? oneLevelUpLocalization : untilBreakthroughLocalization);
    messageText->Set(arguments.PriorityLessonStoneName);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(result); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Confirm();
    });
    dialog->Open();
}

void TownMemberLessonBatchConfirmDialogLayer::Confirm()
{
    // The tick counts only together with a confirmation; closing the dialog in another way stores
    // nothing. The key includes the world id, so the choice holds for one world.
    if (checkBox->IsOn())
        StoredSettings::SetString(
            Format(StoredSettingsKeys::SkipLessonBatchConfirmToday, WorldSettings::CurrentWorldId()),
            DateTimeUtils::ToISOString(ServerDateTime::Now()));
    // Set before Close(), because the closing event passes `result` on.
    result->IsExecution = true;
    dialog->Close();
}

} // namespace

REGISTER_COMPONENT(TownMemberLessonBatchConfirmDialogLayer);

} // namespace Orvel::Lesson

/*
 * Lets the player choose with a slider how many challenges to skip and returns the number as the
 * view pops. The upper limit is read once, but the remaining challenges are read at each
 * appearance, so bought ones widen the slider on return. SkipCount is written on the Normal1
 * button alone; closing in another way returns it untouched.
 */
#include "base/log.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_setting.h"
#include "town/produce/produce_properties.h"
#include "town/produce/schedule/challenge_controls.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Produce {
namespace {

/// Asks how many challenges to skip. Its caller sends the request.
class TownProduceLiveSkipDialogLayer final : public ViewLayerOf<TownProduceLiveSkipDialogProperties> {
    void InitializeOnce() override
    {
        addCountButton->OnClickUp().Subscribe(this, [this] { AskForMore(); });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType button) {
            if (button != ButtonType::Normal1)
                return;
            // The count has to be stored before Close, because the closed event pops the view with
            // this same object.
            popProperties->SkipCount = currentCount;
            dialog->Close();
        });
        limitCount = ToValue(CommonSettingType::max_challenge_and_lesson_skip_count);
        commentText->Set(limitCount);
    }

    void OnLayerAppearOnce() override { dialog->Open(); }

    void OnLayerAppear() override
    {
        const ProduceType type = GetProperties()->ProduceType();
        // Other types are logged and the method stops, leaving the slider and the counts without
        // values for this appearance.
        if (type != ProduceType::Boss && type != ProduceType::Lesson)
            return LogError("Unsupported ProduceType ({0})", ToString(type));

        const int remaining = RemainingChallengeCount(type);
        const int max = std::min(limitCount, remaining);
        maxCountText->Set(max);
        remainingCountText->Set(remaining);
        // With a limit of 10 and 4 remaining, the slider runs from 1 to 4 and starts at 4. With
        // none remaining the text shows 0, while the slider is held at 1 so that its top never
        // falls below its bottom.
        slider->Initialize(1, std::max(max, 1), std::max(max, 1), [this] { OnSliderChanged(); });
        // Called by hand so that currentCount and its text match the new range before the player
        // moves the slider.
        OnSliderChanged();
    }

    void OnSliderChanged()
    {
        currentCount = slider->Value();
        currentCountText->Set(currentCount);
    }

    /// Bought, the challenges show as this dialog comes back.
    void AskForMore() const
    {
        const ProduceType type = GetProperties()->ProduceType();
        if (type == ProduceType::Boss || type == ProduceType::Lesson)
            OpenAddChallengeDialog(type);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonSlider> slider;
    Handle<UILocalizationText> currentCountText, maxCountText, remainingCountText, commentText;
    Handle<CommonPushButton> addCountButton;
    FIELDS(dialog, slider, currentCountText, maxCountText, remainingCountText, commentText, addCountButton)

    int currentCount = 1;
    int limitCount = 0;
    Ref<PopTownProduceLiveSkipDialogProperties> popProperties = New<PopTownProduceLiveSkipDialogProperties>();
};

REGISTER_COMPONENT(TownProduceLiveSkipDialogLayer);

} // namespace
} // namespace Orvel::Produce

/*
 * Shows whether a lucky buff is running and how long it has left, and opens an explanation when
 * pressed. Setup hides the button without a model and otherwise chooses the disabled or the
 * enabled look. The enabled look subscribes to frame updates and refreshes the time through
 * SetLuckyBuffText until the model is no longer active.
 */
#include "town/lottery/widgets/gacha_lucky_buff_button.h"

#include "base/numbers/numeric.h"
#include "common/article/information_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "town/lottery/models/display_models.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Lottery {

void GachaLuckyBuffButton::OnWake()
{
    openDialogButton->OnClickUp().Subscribe(this, [this] { OnClickOpenDialogButton(); });
}

void GachaLuckyBuffButton::Setup(Ref<LuckyBuffModel> model)
{
    SetActive(model != nullptr);
    if (!model)
        return;
    // Ends the frame updates of an earlier model first; otherwise, with an inactive new model, the
    // old one's time could be written over the disabled text.
    luckyBuffTimeDisposable.Dispose();
    SetLuckyBuffComment(model);
}

void GachaLuckyBuffButton::SetLuckyBuffComment(const Ref<LuckyBuffModel>& model)
{
    if (model->IsActive())
        EnableLuckyBuffUI(model);
    else
        DisableLuckyBuffUI();
}

void GachaLuckyBuffButton::DisableLuckyBuffUI()
{
    disableLuckyBuffUI->SetActive(true);
    for (const LuckyBuffRelation& relation : luckyBuffRelations)
        relation.enableObject->SetActive(false);
    timerText->SetLocalizationKey(disableLuckyBuffLocalizationKey);
    timerText->SetColor(disableLuckyBuffTimerTextColor);
}

void GachaLuckyBuffButton::EnableLuckyBuffUI(const Ref<LuckyBuffModel>& model)
{
    disableLuckyBuffUI->SetActive(false);
    for (const LuckyBuffRelation& relation : luckyBuffRelations)
        // Rates from the server are matched against the layout's within a few units of the last place.
        relation.enableObject->SetActive(Approximately(relation.rate, static_cast<float>(model->Magnification())));
    timerText->SetLocalizationKey(enableLuckyBuffLocalizationKey);
    // The key has just been replaced, so the remembered time is dropped. If 2 hours 5 minutes were
    // still remembered and still left, SetLuckyBuffText would return before filling in the new
    // text.
    shownTimeLeft.reset();
    SetLuckyBuffText(*model);
    timerText->SetColor(enableLuckyBuffTimerTextColor);
    luckyBuffTimeDisposable.Dispose();
    luckyBuffTimeDisposable = Streams::EveryUpdate().Subscribe(this, [this, model] {
        if (model->IsActive())
            return SetLuckyBuffText(*model);
        luckyBuffTimeDisposable.Dispose();
    });
}

void GachaLuckyBuffButton::SetLuckyBuffText(const LuckyBuffModel& model)
{
    const auto left = model.HoursAndMinutesLeft();
    // An empty shownTimeLeft equals no pair, so the first call after a reset formats. After that,
    // (1, 30) is skipped until the model gives (1, 29).
    if (left == shownTimeLeft)
        return;
    shownTimeLeft = left;
    timerText->Format(left.first, left.second);
}

void GachaLuckyBuffButton::OnClickOpenDialogButton()
{
    const auto information = New<CommonInformationProperties>();
    information->SetDialogTitle(LocalizationText::Get(luckyBuffDialogTitleLocalizationKey));
    information->SetDirectBodyText(LocalizationText::Get(luckyBuffDialogTextLocalizationKey));
    ViewDirector::Current().Push(ViewNames::CommonInformationComponent, information);
}

REGISTER_COMPONENT(GachaLuckyBuffButton);

} // namespace Orvel::Lottery

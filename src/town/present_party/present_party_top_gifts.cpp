/*
 * Carries a gift from the sliders to the server and back. Slider changes keep `getPoint` in step
 * with the gauge and the decide button; deciding builds a request, after a confirmation when
 * points would be lost past the highest rank. The response plays the gift effect, then either ends
 * or goes on to the rank-up timeline and the item dialogs. Touch is blocked from the response on,
 * and `isTouchBlocked` makes sure that each block is released once.
 */
#include "town/present_party/present_party_top_layer.h"

namespace Orvel::PresentParty {

// Pairs presents with sliders by position and starts every choice again from none. With two
// presents and three sliders the third is hidden; presents beyond the last slider are logged and
// left out.
void TownPresentPartyTopLayer::InitializeSelectSliders()
{
    const auto row = MemberRow();
    if (!row)
        return;
    const auto presents = presentParty->Presents();
    for (size_t i = 0; i < presents.size(); ++i) {
        if (i >= presentPartySelectSliders.size()) {
            LogError("想定の3つより多いギフトが設定されています。");
            break;
        }
        presentPartySelectSliders[i]->Setup(
            presents[i], row->UnitType, bonusUpPercentage,
            [this](PresentPartySelectSlider& slider) { OnSliderValueChangedPresentSelect(slider); });
    }
    for (size_t i = presents.size(); i < presentPartySelectSliders.size(); ++i)
        presentPartySelectSliders[i]->SetActive(false);
    getPoint = 0;
    selectPointGauge->OnSliderValueChanged(member->point, getPoint);
    UpdateDecideButtonInteractable();
}

void TownPresentPartyTopLayer::UpdateDecideButtonInteractable()
{
    // The active check matters because a hidden slider may still hold the row of an earlier setup.
    decideButton->SetInteractable(Any(presentPartySelectSliders, [](const Handle<PresentPartySelectSlider>& slider) {
        return slider->IsActiveSelf() && slider->Present() && slider->Quantity() > 0;
    }));
}

void TownPresentPartyTopLayer::OnSliderValueChangedPresentSelect(PresentPartySelectSlider& slider)
{
    // Summed afresh from all the sliders on each change, so it doesn't drift when one is
    // corrected.
    getPoint = 0;
    for (const auto& each : presentPartySelectSliders)
        if (each->Present() && each->Quantity() > 0)
            getPoint += each->Point();
    // This refers to the model's own storage, which the nested callback below overwrites, so
    // nothing is read from it after SetSliderValue.
    const auto& modification =
        sliderModificationModel.ModifyGetPoint(member->point, getPoint, slider.PointUnit(), slider.Quantity());
    if (modification.GetPointSum != getPoint) {
        // Lowering it calls back here at once, which leaves `getPoint` at the corrected sum.
        slider.SetSliderValue(modification.Quantity);
        // The nested call has already updated the gauge and the button.
        return;
    }
    selectPointGauge->OnSliderValueChanged(member->point, getPoint);
    UpdateDecideButtonInteractable();
}

void TownPresentPartyTopLayer::OnClickGift()
{
    if (IsOutOfTerm())
        return;
    if (IsMaxRank())
        return ShowLocalizedToast(this, rankMaxToastLocalizationKey);
    displayType = DisplayType::Gift;
    giftAnimation->Play();
    ShowBustupShot();
    InitializeSelectSliders();
}

void TownPresentPartyTopLayer::OnClickAuto()
{
    const auto row = MemberRow();
    if (!row)
        return;
    // Everything goes to 0 first, because each slider set below is trimmed against the sum of all
    // of them. If 60 points were left on B with a target of 100, setting A to 8 presents of 10
    // would be cut to 4.
    for (const auto& slider : presentPartySelectSliders)
        if (slider->Present())
            slider->SetSliderValue(0);
    const auto items = PresentPartyAutoSelectionModel::Select(presentParty->Presents(), row->UnitType, member->point,
                                                              maxRank ? maxRank->TotalPoint : 0, bonusUpPercentage);
    // Matched by row and not by position, since Select may have moved the bonus item to the front.
    for (const auto& item : items)
        for (const auto& slider : presentPartySelectSliders)
            if (slider->Present() == item.Present)
                slider->SetSliderValue(item.Quantity);
}

void TownPresentPartyTopLayer::OnClickDecide()
{
    if (IsOutOfTerm())
        return;
    const int total = member->point + getPoint;
    const auto rank = presentParty->PointToRank(total);
    // With the highest rank at 1000, 950 points and a gift of 80 make 1030, and the dialog reports
    // 30 lost. Landing on exactly 1000 asks nothing.
    if (rank && rank->IsMaxRank() && total > rank->TotalPoint)
        return PushRankMaxPointExceedDialog(total - rank->TotalPoint);
    RequestPresent();
}

void TownPresentPartyTopLayer::PushRankMaxPointExceedDialog(int exceedPoint)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(PointExceedConfirmTitleViewName));
    box->SetTitle(LocalizationText::Get("TownPresentPartyTopLayer-PointExceedConfirmTitle"));
    box->SetMessage(LocalizationText::Format("TownPresentPartyTopLayer-PointExceedConfirmMessage", exceedPoint));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        // Any other answer leaves the sliders as they were, and nothing is sent.
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            RequestPresent();
    });
}

void TownPresentPartyTopLayer::RequestPresent()
{
    PresentPartyPresentRequest request;
    for (const auto& slider : presentPartySelectSliders) {
        if (!slider->Present() || slider->Quantity() <= 0)
            continue;
        const int medalId = slider->Present()->MedalId;
        request.present_items.push_back(New<ItemEntity>(medalId, slider->Quantity(), ToInt(ItemType::medal)));
        // The count held goes along with the count given, both for the same medal.
        request.current_items.push_back(
            New<ItemEntity>(medalId, ToPossession(ItemType::medal, medalId), ToInt(ItemType::medal)));
    }
    request.target_member_id = member->member_id;
    QueueRequest(
        std::move(request), this,
        [this](const Ref<PresentPartyPresentResponse>& response) { OnPresentResponse(response); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void TownPresentPartyTopLayer::OnPresentResponse(const Ref<PresentPartyPresentResponse>& response)
{
    // Rebuilt at once, so the sliders' ranges follow the medals held now and the choice returns to
    // none.
    InitializeSelectSliders();
    SetupFeatureReward();
    const auto beforeRank = presentParty->PointToRank(response->before_point);
    const auto afterRank = presentParty->PointToRank(response->after_point);
    giftButton->SetColor(!(afterRank && afterRank->IsMaxRank()));
    const auto row = MemberRow();

    // What happens once the gift effect's light ends: release touch, or start the rank-up
    // timeline.
    std::function<void()> finish;
    // A rank missing on either side is treated as no rank-up.
    if (!beforeRank || !afterRank || beforeRank == afterRank) {
        if (const auto reaction = RandomChoice(row->Reactions(PresentPartyReactionType::present_received))) {
            PlayCue(reaction->Voice());
            PlayMotionFor3d(reaction->Motion3dName);
            memberMessageWindow->PlayMessage(*row, reaction->Message);
        }
        finish = [this] {
            if (std::exchange(isTouchBlocked, false))
                UnblockTouch();
        };
    } else {
        const auto reaction = RandomChoice(row->Reactions(PresentPartyReactionType::rank_up));
        if (reaction) {
            // The window closes now, as the rank-up line opens it again at the timeline's voice
            // cue; the motion doesn't wait for that cue.
            memberMessageWindow->PlayReverse();
            PlayMotionFor3d(reaction->Motion3dName);
        }
        displayType = DisplayType::RankUp;
        // Captured by value, because this runs after the method has returned.
        finish = [this, beforeRank, afterRank, reaction, response] {
            rankupAnimation->Play(
                *beforeRank, *afterRank, [this, reaction] { OnRankUpVoice(reaction); },
                [this, response] { OnDoneRankupAnimation(response); });
        };
    }
    isTouchBlocked = true;
    BlockTouch();
    giftEffectAnimation->Play(std::move(finish));
}

void TownPresentPartyTopLayer::OnRankUpVoice(const Row<PresentPartyReactionData>& reaction)
{
    if (!reaction)
        return;
    memberMessageWindow->PlayMessage(*MemberRow(), reaction->Message);
    PlayCue(reaction->Voice());
}

void TownPresentPartyTopLayer::OnDoneRankupAnimation(const Ref<PresentPartyPresentResponse>& response)
{
    // With no items to show, touch is released here; otherwise it stays blocked through the delay
    // and DelayStartGetFlow releases it.
    if (response->updated_items.empty()) {
        if (std::exchange(isTouchBlocked, false))
            UnblockTouch();
        return;
    }
    // The dialogs cover the screen; she stays in sight behind them.
    renderingUnitImage->DontHideOnDisable = is3dMode;
    getFlowTask = RunRoutine(this, DelayStartGetFlow(response));
}

// Takes the response by value, so that the coroutine keeps it alive across the wait. Touch is
// released before the dialogs start, since they need taps. If the screen exits during the wait,
// OnLayerExit stops this and releases touch itself.
Routine TownPresentPartyTopLayer::DelayStartGetFlow(Ref<PresentPartyPresentResponse> response)
{
    co_await WaitSeconds(itemDialogDelaySeconds);
    if (std::exchange(isTouchBlocked, false))
        UnblockTouch();
    ItemDialogUtility::StartGetFlow(response->updated_items, receivedDialogTitleLocalizationKey,
                                    receivedDialogBodyLocalizationKey, response->converted_items,
                                    convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey);
}

} // namespace Orvel::PresentParty

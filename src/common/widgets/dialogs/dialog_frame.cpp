/*
 * Drives a dialog through closed, opening, opened and closing, and fills its title, buttons and
 * tabbed pages. One tween plays forwards to open and backwards to close, and taps are blocked
 * while it runs. What waits for the tween belongs to the `animation` lifetime, which is dropped at
 * each new opening or closing, so an interrupted one cannot finish later. Presses of the frame's
 * buttons, the back key and the background all meet in `OnClickDialogButton`. The dialog with
 * pages opens the base first and then applies its parameters.
 */
#include "common/widgets/dialogs/dialog_frame.h"

#include "base/containers/collections.h"
#include "common/widgets/effects/play_cue.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/se_type_extensions.h"
#include "messages/back_button_messages.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {
namespace {

// A given text wins over the key, and with neither the result is empty.
std::string TextOrLocalized(const std::string& text, const std::string& key)
{
    return text.empty() && !key.empty() ? LocalizationText::Get(key) : text;
}

} // namespace

void CommonDialogButton::Set(std::string_view label)
{
    SetNameText(label);
    // The button's own cue comes first, then the one for its kind. A `ReverseBack` without a cue
    // keeps the sound that its push button already has.
    if (!seCueName.empty())
        pushButton->SetSeName(seCueName);
    else if (buttonType != ButtonType::ReverseBack)
        pushButton->SetSeName(ToCueName(buttonType == ButtonType::Back ? SeType::Cancel : SeType::Ok));
}

std::string CommonDialogButton::NameText() const
{
    return nameText->GetText();
}

void CommonDialogButton::SetNameText(std::string_view text)
{
    nameText->SetText(text);
}

std::string CommonDialogBase::ButtonParameters::LabelName() const
{
    return TextOrLocalized(labelName, labelNameLocalization);
}

void CommonDialogBase::OnStart()
{
    for (const Handle<CommonDialogButton>& button : buttons) {
        // The kind is fixed here, but whether the closing cue plays is read at each click.
        button->GetButton()->OnClickUp().Subscribe(this, [this, type = button->GetButtonType()] {
            OnClickDialogButton(type, isPlayCloseSeWhenClickBackButton);
        });
    }
}

void CommonDialogBase::Open()
{
    SetActive(true);
    SetTapsBlocked(this, true);
    state = DialogState::PlayOpenAnimation;

    // The frame in which a screen fills its dialog may be a long one, and would eat the start of the animation.
    animation.DropAll();
    // Puts the window at the start of its animation for the frame that passes before it plays.
    tweenAnimation->Rewind();
    // Bound to `animation` and not to the dialog, so that a `Close` before the end also cancels
    // this step. Otherwise subscriptions would pile up with each opening.
    tweenAnimation->OnComplete().Subscribe(animation, [this] { FinishOpening(); });
    RunNextFrame(animation, [this] { tweenAnimation->Restart(); });
    PlayCue(OpenSeName);
}

void CommonDialogBase::FinishOpening()
{
    // Set before the event, so listeners find the dialog opened and taps free.
    state = DialogState::Opened;
    SetTapsBlocked(this, false);
    onOpened.Invoke();
}

void CommonDialogBase::Close(bool isPlayCloseSe)
{
    // A dialog that is still opening may be closed, and then plays back from where it is.
    if (state == DialogState::Closed || state == DialogState::PlayCloseAnimation)
        return;
    state = DialogState::PlayCloseAnimation;
    SetTapsBlocked(this, true);

    // Drops the restart that may still wait for the next frame and would turn the tween forwards
    // again.
    animation.DropAll();
    tweenAnimation->PlayBackwards();
    RunRoutine(animation, CloseWhenRewound());
    if (isPlayCloseSe)
        PlayCue(CloseSeName);
}

Routine CommonDialogBase::CloseWhenRewound()
{
    // Waits at least one frame before it first asks whether the tween still plays.
    do
        co_await NextFrame();
    while (tweenAnimation->IsPlaying());

    // Listeners of `onClosed` run last, when the dialog is hidden and no longer blocks taps.
    state = DialogState::Closed;
    SetTapsBlocked(this, false);
    SetActive(false);
    onClosed.Invoke();
}

bool CommonDialogBase::IsAnimating() const
{
    return state == DialogState::PlayOpenAnimation || state == DialogState::PlayCloseAnimation;
}

void CommonDialogBase::OnClickDialogButton(ButtonType type, bool isPlayCloseSe)
{
    // Listeners come first. If one closes the dialog itself, the `Close` below finds it closing
    // and does nothing. One may also clear `IsClickBackButtonAutoClose` here to keep the dialog
    // open.
    onClickButton.Invoke(type);
    if (IsClickBackButtonAutoClose && (type == ButtonType::Back || type == ButtonType::ReverseBack))
        Close(isPlayCloseSe);
}

void CommonDialogBase::SetTitle(std::string_view title)
{
    titleText->SetActive(!title.empty());
    titleText->SetText(title);
}

void CommonDialogBase::SetButtons(const std::vector<ButtonParameters>& wanted)
{
    for (const Handle<CommonDialogButton>& button : buttons) {
        // If a kind is asked for twice, the first entry gives the label.
        const auto entry =
            TryFirst(wanted, [&](const auto& each) { return each.buttonType == button->GetButtonType(); });
        button->SetActive(entry.has_value());
        if (entry)
            button->Set(entry->LabelName());
    }

    // Looks for a row with the exact count, then for the -1 row. With rows for 1 and -1, three
    // buttons take the -1 spacing. If neither exists, the spacing stays as it is.
    for (const int count : {Count(wanted), -1}) {
        if (const auto row =
                TryFirst(buttonSpacings, [&](const ButtonSpacing& each) { return each.buttonCount == count; }))
            return buttonHorizontalLayoutGroup->SetSpacing(row->spacing);
    }
}

void CommonDialogBase::SetSe(std::string open, std::string close)
{
    OpenSeName = std::move(open);
    CloseSeName = std::move(close);
}

Handle<CommonDialogButton> CommonDialogBase::GetCommonDialogButton(ButtonType type) const
{
    return FindEquals(buttons, &CommonDialogButton::GetButtonType, type);
}

std::string CommonUniqueDialog::ContentParameters::Title() const
{
    return TextOrLocalized(title, titleLocalization);
}

std::string CommonUniqueDialog::Parameters::Title() const
{
    return TextOrLocalized(title, titleLocalization);
}

void CommonUniqueDialog::OnWake()
{
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!TakesBackRequests())
            return;
        // No button was really pressed, so its sound is played here. The frame may have no back
        // button, and the request still goes on.
        if (const Handle<CommonDialogButton> back = GetCommonDialogButton(ButtonType::Back))
            back->GetButton()->PlaySe();
        OnClickDialogButton(ButtonType::Back);
    });
    Broker::Receive<BackgroundButtonMessage>().Subscribe(this, [this] {
        if (TakesBackRequests())
            OnClickDialogButton(ButtonType::Back);
    });

    if (tabGroup) {
        tabGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& tab) {
            // A press of the tab already shown changes nothing. `UpdateContentObjects` sets the
            // index before it selects the tab, so that selection does not show the page a second
            // time from here.
            if (std::exchange(viewTabIndex, tab->Index) != tab->Index)
                ShowPage();
        });
    }
}

bool CommonUniqueDialog::TakesBackRequests() const
{
    // Only a fully opened dialog answers, so a key press during either animation is dropped.
    return State() == DialogState::Opened && !IsDisableBgButton && IsActiveInHierarchy();
}

void CommonUniqueDialog::OpenWith(const Parameters* given)
{
    // Must come before the parameters are replaced, since afterwards `ShowPage` no longer knows
    // the old pages and they would stay visible.
    for (const ContentParameters& page : parameters.contentParameters)
        page.rectTransform->SetActive(false);
    // Set before the base opens, which plays the opening cue. This replaces any cues given
    // earlier.
    SetSe(ToCueName(isMountDialog ? SeType::OpenMountDialog : SeType::OpenUniqueDialog),
          ToCueName(isMountDialog ? SeType::CloseMountDialog : SeType::CloseUniqueDialog));
    // The base must be named: a plain `Open()` would find this class's own, which calls `OpenWith`
    // again without end.
    CommonDialogBase::Open();

    if (given)
        parameters = *given;
    SetTitle(parameters.Title());
    SetButtons(parameters.buttonParameters);
    // Only parameters passed by a caller resize the frame. A height of 500 makes it 600 with the
    // margin.
    if (given && given->ResizeHeight != 0)
        GetRectTransform()->SetSize(Axis::Vertical, given->ResizeHeight + ResizeHeightMargin);

    UpdateContentObjects();
}

void CommonUniqueDialog::UpdateContentObjects()
{
    viewTabIndex = parameters.startTabIndex;
    if (tabGroup)
        SetTabs(viewTabIndex);
    for (const ContentParameters& page : parameters.contentParameters) {
        if (page.rectTransform->Parent() != contentsRectTransform)
            page.rectTransform->SetParent(contentsRectTransform);
    }
    ShowPage();
}

Handle<CommonPushButton> CommonUniqueDialog::TabButton(int index) const
{
    if (!tabGroup || index < 0 || static_cast<size_t>(index) >= tabGroup->Buttons().size())
        return {};
    return tabGroup->Buttons()[static_cast<size_t>(index)];
}

void CommonUniqueDialog::PinToTab(int index, const Handle<Transform>& mark) const
{
    if (const Handle<CommonPushButton> tab = TabButton(index))
        mark->SetParent(tab->GetTransform());
}

void CommonUniqueDialog::SetTabs(int tabIndex)
{
    const std::vector<ContentParameters>& pages = parameters.contentParameters;
    for (size_t i = 0; i < tabGroup->Buttons().size(); ++i) {
        CommonPushButton& tab = *tabGroup->Buttons()[i];
        // A single page needs no tabs. With three tab buttons and two pages the third is hidden,
        // and with one page all are.
        tab.SetActive(pages.size() > 1 && i < pages.size());
        // A shown tab has an index below the page count, so this check also guards the access to
        // `pages`.
        if (tab.IsActiveSelf())
            tab.SetLabelText(pages[i].Title());
    }
    tabGroup->SelectedIndex(tabIndex);
}

void CommonUniqueDialog::ShowPage()
{
    // A copy, so that a listener of `onTabChanged` may change the parameters while the loop runs.
    const std::vector<ContentParameters> pages = parameters.contentParameters;
    if (parameters.isSyncContentTitle)
        SetTitle(At(pages, viewTabIndex).Title());
    for (int i = 0; i < Count(pages); ++i) {
        // With three pages and index 1, the listeners hear (0, false), (1, true) and (2, false),
        // in turn with the switching of the pages.
        pages[i].rectTransform->SetActive(i == viewTabIndex);
        if (tabGroup)
            onTabChanged.Invoke(i, i == viewTabIndex);
    }
}

void CommonUniqueDialog::HideTabGroup()
{
    if (tabGroup)
        tabGroup->SetActive(false);
}

void CommonUniqueDialog::SaveTabIndexByStoredSettings(const std::string& key, int tabIndex)
{
    StoredSettings::SetInt(key, tabIndex);
}

void CommonUniqueDialog::UpdateStartTabIndexByStoredSettings(const std::string& key)
{
    // The present start index is the fallback when nothing is stored. It takes effect when the
    // pages are next laid out, and opening with given parameters replaces it.
    parameters.startTabIndex = StoredSettings::GetInt(key, parameters.startTabIndex);
}

REGISTER_COMPONENT(CommonDialogButton);
REGISTER_COMPONENT(CommonUniqueDialog);

} // namespace Orvel

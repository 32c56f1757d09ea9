/*
 * Shows the photo gallery on the whole screen by telling a switch router which option to play, and
 * keeps the chosen option and member between visits. The member starts as the center character of
 * the deck, gives way to the stored one when the layer first appears, and is written back when the
 * layer is destroyed. A tap on an option goes through SelectOption, which plays at once or asks
 * for a member first, and then through MarkSelected, which updates the buttons. An option's number
 * is also its button's index, so the buttons must stand in the order of the enum.
 */
#include "base/numbers/numeric.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "media/widgets/auto_hiding_buttons.h"
#include "messages/back_button_messages.h"
#include "messages/home_broker_messages.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "town/home/visual/switch_router.h"
#include "town/menu/header_parts.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The home's large avatar and stills on the whole screen, round and round. A tap opens the choice of what is shown,
/// and a close button that hides itself again.
class CommonPhotoGalleryLayer final : public ViewLayer {
    void OnWake() override;
    void OnDestroy() override;
    void OnLayerAppearOnce() override;

    void LoadSetting();
    void OnTapScreen();
    void SelectOption(Handle<CommonPushButton> button);
    void MarkSelected(PhotoGalleryOption option);
    void Play(PhotoGalleryOption option, int characterId) { switchRouter->PlayEnter(false, option, characterId); }

    Handle<HeaderStatus> headerStatus;
    Handle<SwitchRouter> switchRouter;
    /// By option.
    Handle<CommonPushButtonGroup> selectOptionButtonGroup;
    Handle<CommonPushButton> tapScreen;
    Handle<AutoHidingButtons> closeButtons;
    Handle<CommonPushButton> closeButton;
    /// Forwards it closes the window.
    Handle<TweenAnimation> settingWindowTweener;
    Handle<CanvasGroup> settingWindowCanvasGroup;
    std::string filterDialogTitleKey = "TownHomeVisualMenuLayer-10";
    FIELDS(headerStatus, switchRouter, selectOptionButtonGroup, tapScreen, closeButtons, closeButton,
           settingWindowTweener, settingWindowCanvasGroup, filterDialogTitleKey)

    bool isShowSetting = false;
    // Set just for the first SelectOption call, so that a stored Member option plays with its
    // stored member and no dialog greets the player.
    bool isSkipMemberSelect = false;
    int currentFilterCharacterId = 0;
    PhotoGalleryOption currentPhotoGalleryOption = PhotoGalleryOption::Default;
};

void CommonPhotoGalleryLayer::OnWake()
{
    ViewLayer::OnWake();
    // Only a default: LoadSetting replaces it when a member has been stored.
    currentFilterCharacterId = EntityRepository::Get<DeckEntity>()->CenterCharacterId();
}

void CommonPhotoGalleryLayer::OnDestroy()
{
    ViewLayer::OnDestroy();
    // LoadSetting reads this format back, so the two must change together. Option 2 with member 15
    // is stored as "2,15".
    StoredSettings::SetString(StoredSettingsKeys::PhotoGallerySetting(),
                              Format("{0},{1}", static_cast<int>(currentPhotoGalleryOption), currentFilterCharacterId));
    StoredSettings::Save();
}

void CommonPhotoGalleryLayer::LoadSetting()
{
    const std::string stored = StoredSettings::GetString(StoredSettingsKeys::PhotoGallerySetting());
    // The parts are read independently: an empty string changes nothing, "2" sets the option and
    // leaves the member, and "x,15" leaves the option and sets the member to 15.
    const std::vector<std::string> parts = Split(stored, ',', SplitOptions::RemoveEmptyEntries);
    if (parts.empty())
        return;
    if (const std::optional<int32_t> option = TryParseInt(parts[0]))
        currentPhotoGalleryOption = static_cast<PhotoGalleryOption>(*option);
    if (parts.size() > 1)
        if (const std::optional<int32_t> member = TryParseInt(parts[1]))
            currentFilterCharacterId = *member;
}

void CommonPhotoGalleryLayer::OnLayerAppearOnce()
{
    LoadSetting();
    isSkipMemberSelect = true;
    // An empty handle means that no button was tapped, so the option from LoadSetting is kept and
    // played.
    SelectOption({});
    MarkSelected(currentPhotoGalleryOption);

    tapScreen->OnClickUp().Subscribe(this, [this] { OnTapScreen(); });
    closeButton->OnClickUp().Subscribe(this, [] { Director().Pop(); });
    // The close button is out of sight most of the time; the back key takes the player home whenever it is pressed.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // Without the test for the top view, a back key pressed while the member dialog is open
        // would pop a view from here too.
        if (IsActiveInHierarchy() && GetView() == Director().TopView())
            Director().Pop();
    });
    closeButtons->Hide();
    for (const Handle<CommonPushButton>& button : selectOptionButtonGroup->Buttons())
        button->OnClickUp().Subscribe(this, [this, button] {
            // SelectOption has to come first, as it sets the option that MarkSelected then shows.
            // For Member, the button is marked while the dialog is still waiting for an answer.
            SelectOption(button);
            MarkSelected(currentPhotoGalleryOption);
        });

    // Completing the forward animation leaves the window closed, which agrees with isShowSetting
    // being false at the start. The closed window must not catch taps, hence the raycasts.
    settingWindowTweener->Complete();
    settingWindowCanvasGroup->SetBlocksRaycasts(false);
    Broker::Receive<NotFoundCharacterPhotoMessage>().Subscribe(this, [this] {
        ShowToast(this, LocalizationText::Get("CommonPhotoGalleryLayer-NotFoundContents"));
        MarkSelected(PhotoGalleryOption::Default);
    });
    headerStatus->UpdateTimeText();
}

// Changes the look of the buttons alone. It neither plays anything nor touches
// currentPhotoGalleryOption.
void CommonPhotoGalleryLayer::MarkSelected(PhotoGalleryOption option)
{
    const int index = static_cast<int>(option);
    selectOptionButtonGroup->SelectedIndex(index);
    // The group leaves its choice untappable, but choosing the member again is how the player picks another; and a tap
    // on the chosen one turns its look off.
    const auto& buttons = selectOptionButtonGroup->Buttons();
    for (size_t each = 0; each < buttons.size(); ++each) {
        buttons[each]->SetInteractable(true);
        buttons[each]->SetIsOn(static_cast<int>(each) == index);
    }
}

void CommonPhotoGalleryLayer::OnTapScreen()
{
    closeButtons->Show();
    // A tap while the window is still moving only brings the close button back. Leaving before the
    // toggle keeps isShowSetting in step with the direction that was last played.
    if (settingWindowTweener->IsPlaying())
        return;
    isShowSetting = !isShowSetting;
    if (isShowSetting)
        settingWindowTweener->PlayBackwards();
    else
        settingWindowTweener->PlayForward();
    // Follows the state being moved to, not the end of the animation, so a closing window stops
    // taking taps at once.
    settingWindowCanvasGroup->SetBlocksRaycasts(isShowSetting);
}

void CommonPhotoGalleryLayer::SelectOption(Handle<CommonPushButton> button)
{
    if (button) {
        const auto& buttons = selectOptionButtonGroup->Buttons();
        // The button must belong to the group, since its position is taken as the option: the
        // third button gives option 2.
        const auto index = std::ranges::find(buttons, button) - buttons.begin();
        currentPhotoGalleryOption = static_cast<PhotoGalleryOption>(index);
    }
    if (currentPhotoGalleryOption != PhotoGalleryOption::Member) {
        // The member is passed as 0 but currentFilterCharacterId is kept, so the dialog still
        // starts from the last one when the player returns to Member.
        Play(currentPhotoGalleryOption, 0);
    } else if (isSkipMemberSelect) {
        Play(PhotoGalleryOption::Member, currentFilterCharacterId);
    } else {
        const auto select = New<CommonMemberSelectDialogProperties>();
        select->SetSelectCharacterId(currentFilterCharacterId);
        select->SetTitleLocalizeKey(filterDialogTitleKey);
        // The new member is stored and played only when the dialog returns a result; until then
        // currentFilterCharacterId keeps the previous one.
        Director()
            .Push(ViewNames::CommonMemberSelectDialog, select)
            .OnResult(this, [this](const CommonMemberSelectDialogExitProperties& picked) {
                currentFilterCharacterId = picked.SelectCharacterId();
                Play(PhotoGalleryOption::Member, currentFilterCharacterId);
            });
    }
    // Cleared on every path, so the skip lasts for one call even if the first option was not
    // Member. The next tap on Member opens the dialog.
    isSkipMemberSelect = false;
}

REGISTER_COMPONENT(CommonPhotoGalleryLayer);

} // namespace
} // namespace Orvel

/*
 * Fills the head of a card view from one card and turns taps on its buttons into dialogs, a
 * full-screen photo or a favourite request. Setup has to run first: it stores the card and the
 * flags that the click handlers read later, and a handler without a card does nothing. A favourite
 * tap goes through OnClickFavoriteButton, where it is either sent directly or first confirmed in a
 * dialog, and both ways end in RequestMemoriaChangeFavorite. The favourite buttons change their
 * look only when the answer to that request arrives.
 */
#include "town/memoria/detail/memoria_dialog_base.h"

#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/members/memoria_awakening_properties.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/repeat_click_locker.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/photos.h"
#include "messages/memoria_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria.h"
#include "network/entities/cards/memoria_entities.h"
#include "town/archive/still_full_screen_properties.h"
#include "town/memoria/memoria_favorite_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Memoria {
namespace {

using Locker = RepeatClickLocker::LockerHandle;

ViewDirector& Director()
{
    return ViewDirector::Current();
}

} // namespace

void MemoriaDialogBase::OnWake()
{
    // The card, and the button over it, show the photo.
    thumbnail->OnTapped().Subscribe(this, [this] {
        // The flag is read at the time of the tap, because each Setup may change it.
        if (canDisplayPhoto)
            OnClickExpandingButton();
    });
    thumbnailButton->OnClickUp().Subscribe(this, [this] {
        if (canDisplayPhoto)
            OnClickExpandingButton();
    });
    awakeningButton->OnClickUp().Subscribe(this, [this] { OnClickAwakening(); });
    informationButton->OnClickUp().Subscribe(this, [this] { OnClickInformation(); });
    expandingButton->OnClickUp().Subscribe(this, [this] { OnClickExpandingButton(); });
    // Both buttons share one handler, since whether the mark is set or removed follows from the
    // card and not from the button.
    favoriteOnButton->OnClickUp().Subscribe(this, [this] { OnClickFavoriteButton(); });
    favoriteOffButton->OnClickUp().Subscribe(this, [this] { OnClickFavoriteButton(); });
}

void MemoriaDialogBase::Setup(const Ref<MemoriaMemoria>& model, bool isFragmentShown, bool isOtherPlayer,
                              LimitedType limitedType)
{
    // A null card leaves the previous card, flags and texts as they were.
    if (!model) {
        LogError("null is not allowed");
        return;
    }
    currentModel = model;
    isFragment = isFragmentShown;
    const Row<MemoriaData> card = model->Memoria();
    // Kept for OnClickAwakening, which shows a message in place of the bonus dialog when there is
    // no bonus.
    isEmpty = !card || !card->AwakeningBonus();

    thumbnail->Setup(*model, true, isFragment, true);
    levelText->Format(model->level, card->MaxLevel());
    scoreText->Set(model->Score());

    // The player's own card is looked up by id; a fragment, or a card shown as another player's,
    // is ruled out even if that id is found. The result decides about the photo and the favourite
    // buttons alike.
    const auto owned = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(model->id);
    canDisplayPhoto = owned && !isFragment && !isOtherPlayer;
    expandingButton->SetActive(canDisplayPhoto);
    thumbnailButton->SetInteractable(canDisplayPhoto);
    commonMemoriaBonus->Setup(limitedType);

    // The disabling flag outlasts a change of card, so DisableFavoriteButtons may be called before
    // or after this method.
    if (!canDisplayPhoto || shouldDisableFavoriteButton) {
        favoriteOnButton->SetActive(false);
        favoriteOffButton->SetActive(false);
    } else {
        UpdateFavoriteButtons(model->IsFavorite());
    }
}

// Shows exactly one of the two buttons and gives both the same state. Setup calls it with the
// card's stored mark, the request's answer with the mark just sent.
void MemoriaDialogBase::UpdateFavoriteButtons(bool isFavorite)
{
    favoriteOnButton->SetActive(isFavorite);
    favoriteOffButton->SetActive(!isFavorite);
    favoriteOnButton->SetStateOn(isFavorite, true);
    favoriteOffButton->SetStateOn(isFavorite, true);
}

void MemoriaDialogBase::DisableFavoriteButtons()
{
    shouldDisableFavoriteButton = true;
    favoriteOnButton->SetActive(false);
    favoriteOffButton->SetActive(false);
}

void MemoriaDialogBase::OnClickAwakening()
{
    if (!currentModel)
        return;
    if (isEmpty) {
        const auto box = New<CommonDialogProperties>();
        box->SetIsMountDialog(true);
        box->SetTitle(LocalizationText::Get(titleLocalization));
        box->SetMessage(LocalizationText::Get(emptyLocalization));
        box->SetBackButton(LocalizationText::Get(backLocalization));
        Director().Push(ViewNames::CommonDialog, box);
        return;
    }
    const auto arguments = New<CommonMemoriaDialogAwakeningBonusProperties>();
    arguments->SetMemoriaId(currentModel->id);
    Director().Push(ViewNames::CommonMemoriaDialogAwakeningBonus, arguments);
}

void MemoriaDialogBase::OnClickInformation()
{
    if (!currentModel)
        return;
    const auto arguments = New<CommonMemoriaDialogAwakeningInformationProperties>();
    arguments->SetMemoriaId(currentModel->id);
    arguments->SetAwakeningCount(currentModel->awakening_count);
    arguments->SetIsFragment(isFragment);
    Director().Push(ViewNames::CommonMemoriaDialogAwakeningInformation, arguments);
}

void MemoriaDialogBase::OnClickExpandingButton()
{
    if (!currentModel)
        return;
    // The card names a photo group, the group names the photo, and the photo is what gets pushed;
    // if either row is missing, the tap ends without a new view.
    const int photoGroupId = currentModel->Memoria()->PhotoGroupId;
    const auto group = Table<MemoriaPhotoGroupData>().FirstWhere(&MemoriaPhotoGroupData::PhotoGroupId, photoGroupId);
    if (!group) {
        LogError("PhotoGroupId {0}, which does not exist, was chosen.", photoGroupId);
        return;
    }
    const auto photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(group->PhotoId);
    if (!photo)
        return;
    PushStillFullScreen(photo);
}

void MemoriaDialogBase::OnClickFavoriteButton()
{
    if (!currentModel)
        return;
    // The handle stays null until the first request, so a null one counts as unlocked.
    if (lockButtonClickLocker && lockButtonClickLocker.As<Locker>()->IsLockClick())
        return;
    const int favorite = EntityRepository::Get<MemoriaEntity>()->GetFavoriteMemoriaIdByMemoriaSlotType(
        currentModel->Memoria()->MemoriaSlotType);
    // An id below 1 means that the slot type has no favourite. For card 7, a favourite of 0 adds
    // the mark and 7 removes it, both at once; 12 means that another card would lose the mark, so
    // the player is asked first.
    if (favorite < 1 || favorite == currentModel->id) {
        RequestMemoriaChangeFavorite(false);
        return;
    }
    const auto arguments = New<TownMemoriaChangeFavoriteDialogProperties>();
    arguments->SetCurrentFavoriteMemoriaId(favorite);
    Director()
        .Push(ViewNames::TownMemoriaChangeFavoriteDialog, arguments)
        .OnResult(this, [this](const PopTownMemoriaChangeFavoriteDialogProperties& answer) {
            if (answer.IsChangeFavorite())
                RequestMemoriaChangeFavorite(true);
        });
}

void MemoriaDialogBase::LockFavoriteButtons()
{
    const auto button = favoriteOnButton->IsActiveInHierarchy() ? favoriteOnButton : favoriteOffButton;
    lockButtonClickLocker =
        ComponentLocator::Get<RepeatClickLocker>()->Lock(button)->Until([] { return !IsShowingToast(); });
}

void MemoriaDialogBase::RequestMemoriaChangeFavorite(bool isChangeFavorite)
{
    if (!currentModel)
        return;
    LockFavoriteButtons();
    MemoriaChangeFavoriteRequest request;
    request.is_favorite = !currentModel->IsFavorite();
    request.memoria_id = currentModel->id;
    // The new mark is captured by value, so the buttons and the toast follow what was sent and not
    // what the card says when the answer comes.
    QueueRequest(request, this, [this, isChangeFavorite, isFavorite = request.is_favorite](const auto&) {
        UpdateFavoriteButtons(isFavorite);
        // Removal is tested first, so isChangeFavorite matters only when a mark is set: true gives
        // the change toast, false the add toast.
        const char* toast = !isFavorite        ? "TownMemoriaRecommendationDialogLayer-ToastMessage-RemoveFavorite"
                            : isChangeFavorite ? "TownMemoriaRecommendationDialogLayer-ToastMessage-ChangeFavorite"
                                               : "TownMemoriaRecommendationDialogLayer-ToastMessage-AddFavorite";
        ShowLocalizedToast(this, toast);
        Broker::Publish(UpdateMemoriaMessage{0});
    });
}

REGISTER_COMPONENT(MemoriaDialogBase);

} // namespace Orvel::Memoria

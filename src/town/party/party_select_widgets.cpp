#include "town/party/party_select_widgets.h"

#include "common/thumbnails/avatar_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "town/member/unit_dialog/other_player_model.h"
#include "town/party/party_messages.h"
#include "town/party/party_select_batch_thumbnail_model.h"
#include "ui/text/ui_localization_text.h"
#include "view/town_broker.h"

namespace Orvel {

void PartySelectTopThumbnail::OnWake()
{
    const auto publish = [this](auto message) {
        if (model)
            TownBroker::PublishIfInTown(message);
    };
    cellButton->OnClicked().Subscribe(this, [this, publish] { publish(PartySelectThumbnailMessage{model}); });
    emptyButton->OnClickUp().Subscribe(this, [this, publish] { publish(PartySelectThumbnailMessage{model}); });
    cellButton->OnHoldOnce().Subscribe(this, [this, publish] { publish(PartyHeldThumbnailMessage{model}); });
}

void PartySelectTopThumbnail::Setup(const Ref<IPartySelectBatchThumbnail>& shown)
{
    Setup(shown, shown && shown->IsSelected(), shown && shown->IsLocked(), shown ? shown->FromRank() : 0, false,
          shown && shown->IsMainUnit());
}

void PartySelectTopThumbnail::Setup(const Ref<OtherPlayerModel>& shown)
{
    Setup(shown, shown && shown->IsSelected(), shown && shown->IsLocked(), shown ? shown->FromRank() : 0, true, false);
}

void PartySelectTopThumbnail::Setup(const Ref<IPartySelectBatchThumbnail>& shown, bool isSelected, bool isLocked,
                                    int fromRank, bool isOther, bool isCenter)
{
    model = shown;
    SetSelected(isSelected);
    commonLock->SetActive(isLocked);
    if (isLocked)
        commonLock->Setup(fromRank);
    const bool isEmpty = !model || !model->Avatar();
    emptyObject->SetActive(isEmpty);
    emptyButton->SetInteractable(!(isOther && isEmpty));

    std::optional<bool> activated;
    if (!isEmpty && !isLocked && model->SubUnitMemoria())
        activated = model->SubUnitMemoria()->HasActivatedExclusiveSkillEffect(model->DeckSubPlayerUnit());
    const bool isShown = !isLocked && !isEmpty;
    avatarThumbnailCell->SetActive(isShown);
    subUnitMemoriaIconObject->SetActive(activated == false);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(activated == true);
    if (isShown)
        avatarThumbnailCell->Setup(*model, isCenter);
}

void PartySelectTopThumbnail::SetSelected(bool isSelected)
{
    selectedObject->SetActive(isSelected);
    if (model)
        model->SetSelected(isSelected);
}

void PartySelectTopParticipateCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void PartySelectTopParticipateCell::Setup(GameMode mode, bool isSelected, int shownDeckNumber)
{
    gameMode = mode;
    deckNumber = shownDeckNumber;
    if (gameMode == GameMode::stage) {
        const bool isFirst = deckNumber == FirstDeckNumber;
        button->SetStateOn(isFirst, true);
        button->SetColor(isFirst);
    } else {
        button->SetStateOn(isSelected, true);
        button->SetColor(true);
    }
    titleText->SetLocalizationKey(localizationKey + ToString(gameMode));
}

void PartySelectTopParticipateCell::OnClick()
{
    if (gameMode == GameMode::stage) {
        if (deckNumber != FirstDeckNumber)
            ShowLocalizedToast(this, "PartySelectTopParticipateCell-GameModeStageToast");
        button->SetStateOn(deckNumber == FirstDeckNumber, true);
        return;
    }
    button->SetStateOn(true, true);
    TownBroker::PublishIfInTown(PartySelectTopParticipateCellMessage{gameMode});
}

REGISTER_COMPONENT(PartySelectTopThumbnail);
REGISTER_COMPONENT(PartySelectTopParticipateCell);

} // namespace Orvel

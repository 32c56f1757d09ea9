/*
 * Works out whether the event's deck has memorias to gain, asks the player and carries out the
 * answer. Control passes from BuildRecommendation to the confirmation box, then to the
 * recommendation dialog or ApplyAtOnce, then to the arena copy where the deck needs one, and ends
 * in Finish. The steps run as callbacks bound to the lifetime member, and the chosen button and
 * the caller's callback wait in members until Finish hands over the one to the other.
 */
#include "town/event/quests/memoria_deck_bonus_confirm_model.h"

#include "base/containers/collections.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/toast/toast.h"
#include "engine/routine/routine.h"
#include "masterdata/localization_text.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/memoria/memoria_recommendation_model.h"
#include "town/pvp/pvp_utility.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

constexpr size_t MemoriaSlotTypeCount = 4;

} // namespace

MemoriaDeckBonusConfirmModel::MemoriaDeckBonusConfirmModel(RaidType type, int id) : raidType(type), raidId(id) {}

// The deck can be null, so callers check it before use.
Ref<BaseDeck> MemoriaDeckBonusConfirmModel::EventDeck() const
{
    if (raidType != RaidType::encore_event)
        return GameEventEntity::EventDeck();
    const auto deck = EntityRepository::Get<DeckEntity>()->GetAllUnitDeck(AllUnitDeckType::encore_event);
    return deck ? New<AllUnitDeck>(deck) : nullptr;
}

bool MemoriaDeckBonusConfirmModel::HasEventBonus() const
{
    return !MemoriaLimitedBonusUtility::GetGameEventMemorias(raidType, raidId).empty();
}

bool MemoriaDeckBonusConfirmModel::IsPvpDeck() const
{
    // A deck that is missing or is not a Deck counts as no arena deck.
    const auto deck = EventDeck().As<Deck>();
    return deck && deck->IsPvpDeck();
}

Ref<TownMemoriaRecommendationDialogProperties> MemoriaDeckBonusConfirmModel::BuildRecommendation() const
{
    if (raidType == RaidType::regular_raid)
        return nullptr;
    const auto deck = EventDeck();
    if (!deck)
        return nullptr;
    const std::vector<int> deckIds = ToIds(deck->BasePlayerDeck()->Memorias());
    const auto recommendation = New<TownMemoriaRecommendationDialogProperties>();
    recommendation->SetDeck(deck);
    recommendation->SetIsShowParameterBox(false);
    recommendation->SetRecommendationType(RecommendationType::Favorite);
    recommendation->SetRaidType(raidType);
    recommendation->SetRaidId(raidId);
    // An event with bonus memorias settles the matter here: if the deck has none to gain, nothing
    // is offered, and the favourites are not looked at.
    if (HasEventBonus()) {
        if (!deck->HasRecommendMemorias(raidType, raidId))
            return nullptr;
        recommendation->SetMemoriaIds(deckIds);
        recommendation->SetBonusType(BonusType::GameEvent);
        return recommendation;
    }
    std::vector<int> favorites = EntityRepository::Get<MemoriaEntity>()->FavoriteMemoriaIds();
    // Only membership counts, not the slot. A deck of 5, 6, 7, 8 with favourites 7 and 5 gets no
    // offer, while favourites 7 and 9 get one because 9 is not in the deck.
    if (favorites.empty() || All(favorites, [&](int id) { return Contains(deckIds, id); }))
        return nullptr;
    // Fills the free slots with the empty id, so favourites 7 and 9 become 7, 9, 0, 0. A list that
    // already has four or more is left as it is.
    while (favorites.size() < MemoriaSlotTypeCount)
        favorites.push_back(EmptyMemoriaId);
    recommendation->SetMemoriaIds(std::move(favorites));
    recommendation->SetBonusType(BonusType::Unspecified);
    return recommendation;
}

bool MemoriaDeckBonusConfirmModel::ShowConfirmDialogIfNeeds(Done value)
{
    done = std::move(value);
    const auto recommendation = BuildRecommendation();
    if (!recommendation)
        return false;
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetViewName(std::string(MemoriaConfirmViewName));
    dialog->SetTitle(LocalizationText::Get("MemoriaEditConfirmDialog-Title-02"));
    dialog->SetMessage(LocalizationText::Get(recommendation->BonusType() == BonusType::GameEvent
                                                 ? "MemoriaEditConfirmDialog-EventBonusMessage-02"
                                                 : "MemoriaEditConfirmDialog-FavoriteMessage-02"));
    dialog->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    dialog->SetPrimaryButton(LocalizationText::Get("MemoriaEditConfirmDialog-Edit"));
    dialog->SetSecondaryButton(LocalizationText::Get("dialog_button_ok"));
    // The buttons only choose; what they chose runs once the box has closed.
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, dialog)
        .OnResult(lifetime, [this, recommendation](const PopCommonDialogProperties& answer) {
            // Kept in a member because Finish may report it much later, after further dialogs and
            // requests have closed.
            selectConfirmButtonType = answer.ClickButtonType();
            if (selectConfirmButtonType == ViewButtonType::Primary)
                OpenRecommendationDialog(recommendation);
            else if (selectConfirmButtonType == ViewButtonType::Secondary)
                ApplyAtOnce(recommendation);
            else
                Finish();
        });
    return true;
}

void MemoriaDeckBonusConfirmModel::OpenRecommendationDialog(
    const Ref<TownMemoriaRecommendationDialogProperties>& recommendation)
{
    ViewDirector::Current()
        .Push(ViewNames::TownMemoriaRecommendationDialog, recommendation)
        .OnResult(lifetime, [this](const TownMemoriaExitProperties& exit) {
            // Leaving the dialog without a change ends the flow with no toast and no offer to
            // copy.
            if (!exit.IsUpdated())
                return Finish();
            // An arena deck goes straight to the copy question, and its toast comes only after a
            // successful copy.
            if (IsPvpDeck())
                return OfferPvpCopy();
            ShowLocalizedToast({}, DeckUpdatedToastLocalization);
            Finish();
        });
}

void MemoriaDeckBonusConfirmModel::ApplyAtOnce(const Ref<TownMemoriaRecommendationDialogProperties>& recommendation)
{
    // Held in a member so that the model outlives this method while its request is under way.
    recommendationModel = New<Memoria::RecommendationDialog::MemoriaRecommendationModel>(recommendation);
    // Both choices are set ahead of Setup, and the ids that ApplyRecommendMemoria returns are
    // written back before the request is sent.
    recommendationModel->SelectBonusType = recommendation->BonusType();
    recommendationModel->SelectRecommendationType = recommendation->RecommendationType();
    // The player has already answered the confirmation box by the time this runs.
    recommendationModel->IsNeedShowChangeConfirm = false;
    recommendationModel->Setup();
    recommendationModel->SetMemoriaIds(recommendationModel->ApplyRecommendMemoria());
    recommendationModel->RequestUpdate(
        lifetime,
        [this](const Ref<IDeckEditResponse>&) {
            ShowLocalizedToast({}, DeckUpdatedToastLocalization);
            OfferPvpCopyOrFinish();
        },
        FinishOnceTheErrorHasClosed());
}

// A failed request is told by the request itself; the screen still goes on, or it would wait for ever. The request
// gives up while its error box is still on the screen: what the screen opens next must come after the box has gone,
// not under it. An error that leaves the screen (home, the title) leaves nothing to go on with.
std::function<void()> MemoriaDeckBonusConfirmModel::FinishOnceTheErrorHasClosed()
{
    // The top view is taken when this function is called, as the request is being sent, and not
    // when the request fails. By then the error box would be on top and the wait would be for the
    // wrong view.
    return [this, screen = ViewDirector::Current().TopView()] { RunRoutine(lifetime, FinishOnceOnTopAgain(screen)); };
}

// The screen is taken by value because a coroutine outlives the call that starts it; its own copy
// keeps the view valid across the wait.
Routine MemoriaDeckBonusConfirmModel::FinishOnceOnTopAgain(Ref<View> screen)
{
    const auto isGone = [screen] { return !Contains(ViewDirector::Current().Views(), screen); };
    // Two things end the wait: the screen has left the stack, or it is on top with no transition
    // running. Without the first, a screen closed by the error would keep the routine waiting.
    co_await WaitUntil([&] {
        const ViewDirector& director = ViewDirector::Current();
        return isGone() || (director.TopView() == screen && !director.IsTransitionRunning());
    });
    // If the screen has gone, the caller's callback is not run.
    if (!isGone())
        Finish();
}

void MemoriaDeckBonusConfirmModel::OfferPvpCopyOrFinish()
{
    if (IsPvpDeck())
        OfferPvpCopy();
    else
        Finish();
}

void MemoriaDeckBonusConfirmModel::OfferPvpCopy()
{
    PvpUtility::ShowSyncDialog(std::string(PvpSyncConfirmViewName), PvpSyncConfirmMessageLocalization)
        .OnResult(lifetime, [this](const PopCommonDialogProperties& answer) {
            // Declining the copy still finishes normally; the event deck keeps its new memorias.
            if (answer.ClickButtonType() != ViewButtonType::Primary)
                return Finish();
            PvpUtility::SyncRequest(
                lifetime,
                [this] {
                    ShowLocalizedToast({}, PvpSyncToastLocalization);
                    Finish();
                },
                FinishOnceTheErrorHasClosed());
        });
}

void MemoriaDeckBonusConfirmModel::Finish()
{
    // The callback is taken out of the member before it runs, so a second Finish does nothing and
    // the callback itself may start the flow again with a new one.
    if (const Done callback = std::exchange(done, nullptr))
        callback(selectConfirmButtonType);
}

} // namespace Orvel

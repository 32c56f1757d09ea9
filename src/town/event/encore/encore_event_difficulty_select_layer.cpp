/*
 * Builds the screen shown before a run: two difficulty buttons, a bonus preview and buttons that
 * open other views. InitializeOnce looks up the event, subscribes the buttons and messages, then
 * fills in the badge, tips and bonus. Choosing a difficulty stores it in selectedDifficulty and
 * asks for confirmation; only the primary answer sends the request, and only a successful response
 * closes the view with the difficulty and the response as its result. The badge and the bonus are
 * worked out again whenever the encore deck is reported as updated.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "messages/back_button_messages.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/constants.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/encore_event_model.h"
#include "network/models/raid_costume_bonus_model.h"
#include "town/event/encore/encore_event_bonus.h"
#include "town/event/encore/encore_event_error_handler.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/encore/encore_event_tips_manager.h"
#include "town/event/shared/game_event_utility.h"
#include "town/lottery/gacha_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

/// One difficulty's button, with the condition it sets.
class EncoreEventDifficultySelectButton final : public Component {
public:
    struct Parameters {
        RaidEncoreEventDifficulty Difficulty{};
        std::string ConditionText;
    };

    // Stores the parameters and the callback, then writes the condition text. A click reads both
    // members at the time it happens, so the order of Setup and OnWake does not matter to it.
    void Setup(Parameters given, std::function<void(RaidEncoreEventDifficulty)> action)
    {
        parameters = std::move(given);
        onClick = std::move(action);
        conditionText->SetDirectText(parameters.ConditionText);
    }

    // The click is subscribed once here and not in Setup, so calling Setup again replaces the
    // action without adding a second subscription.
    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            // A click before Setup finds an empty std::function; calling that would throw, so the
            // click is dropped.
            if (onClick)
                onClick(parameters.Difficulty);
        });
    }

private:
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> conditionText;
    FIELDS(button, conditionText)

    Parameters parameters;
    // Empty until Setup has run; receives this button's own difficulty, which lets both buttons
    // share one handler.
    std::function<void(RaidEncoreEventDifficulty)> onClick;
};

REGISTER_COMPONENT(EncoreEventDifficultySelectButton);

namespace {

/// Before a run: the choice of normal or hard, with a preview of the bonuses that the player's cards and styles would
/// give, and the ways to the deck, the members, the rewards and the lottery.
class TownGameEventEncoreEventDifficultySelectLayer final : public ViewLayerOf<EncoreEventDifficultSelectProperties> {
public:
    static constexpr std::string_view EncoreEventDifficultySelectConfirmDialogView =
        "EncoreEventDifficultySelectConfirmDialog";

private:
    void InitializeOnce() override
    {
        const int eventId = GetProperties()->EncoreEventId();
        // The result is kept for the lifetime of the view and may be null, which is why the
        // lottery link below is read only after a check.
        gameEvent = EntityRepository::Get<GameEventEntity>()->Find(eventId, RaidType::encore_event, RaidMode::single);

        tipsButton->OnClickUp().Subscribe(this, [this] { OpenTips(true); });
        editButton->OnClickUp().Subscribe(this, [this] { OnClickEdit(); });
        rewardButton->OnClickUp().Subscribe(this, [this] { OnClickReward(); });
        pointRewardButton->OnClickUp().Subscribe(this, [this] {
            GameEventUtility::ShowEncoreEventPointRewardDialog(GetProperties()->EncoreEventId(),
                                                               GetProperties()->TotalPoint());
        });
        memberButton->OnClickUp().Subscribe(this, [this] { OnClickMember(); });
        closeButton->OnClickUp().Subscribe(this, [this] { OnPushCloseButton(); });
        // The back button acts like the close button, but only while this view is active and on
        // top. Without the top check, a back press meant for a dialog pushed over this screen
        // would also leave the screen.
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && Director().TopView() == GetView())
                OnPushCloseButton();
        });
        // The deck editor is pushed over this view, which stays alive beneath it, so the change
        // arrives as a message. Updates to other deck types are ignored, since the badge and the
        // bonus preview concern the encore deck alone.
        Broker::Receive<UpdateAllUnitDeckMessage>().Subscribe(this, [this](const UpdateAllUnitDeckMessage& message) {
            if (message.DeckType != AllUnitDeckType::encore_event)
                return;
            UpdateEditBadgeActive();
            SetEventBonus();
        });

        const Row<IGameEventExternalLink> link = gameEvent ? gameEvent->GetExternalLink() : nullptr;
        // The lottery button is shown and subscribed only when the event has a link with a menu
        // id. OnClickGacha relies on this: it follows gameEvent and its link without checking them
        // again.
        const bool hasGacha = link && link->HasGachaMenuId();
        gachaButton->SetActive(hasGacha);
        if (hasGacha)
            gachaButton->OnClickUp().Subscribe(this, [this] { OnClickGacha(); });

        // Both buttons get a copy of this callback; the difficulty comes back as the argument from
        // the button's own parameters.
        const auto choose = [this](RaidEncoreEventDifficulty difficulty) { OnSelectDifficulty(difficulty); };
        normalButton->Setup(
            {RaidEncoreEventDifficulty::normal, LocalizationText::Get("EncoreEventNormalButton-AllMember")}, choose);
        // The condition has to be loaded before the hard button is set up, because
        // MinBreakthroughCount reads it for the button's text. A missing event row and a row
        // without a hard condition both end as null and are logged.
        const Row<RaidEncoreEventData> row = AsRaidEncoreEvent(ToGameEvent(RaidType::encore_event, eventId));
        minBreakthroughCondition = row ? row->MinBreakthroughCondition(RaidEncoreEventDifficulty::hard) : nullptr;
        if (!minBreakthroughCondition)
            LogError("Encore event ID {} has no condition to join the hard difficulty", eventId);
        hardButton->Setup({RaidEncoreEventDifficulty::hard,
                           LocalizationText::Format("EncoreEventHardButton-MinAwakeningCount", MinBreakthroughCount())},
                          choose);
        UpdateEditBadgeActive();
        // Passing false marks this as the automatic opening on entry, while the tips button passes
        // true; the manager receives that flag along with the tips type.
        OpenTips(false);
        SetEventBonus();
    }

    /// 0, after a line in the log, when the event has no hard condition.
    int MinBreakthroughCount() const
    {
        return minBreakthroughCondition ? minBreakthroughCondition->MinBreakthroughCount : 0;
    }

    void OpenTips(bool isFromTipsButton)
    {
        // The tips manager is looked up at each call and may be absent, in which case nothing
        // opens and the rest of the screen carries on.
        if (const auto tips = ComponentLocator::GetOrNull<EncoreEventTipsManager>())
            tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::select_difficulty, isFromTipsButton);
    }

    void UpdateEditBadgeActive()
    {
        // Read afresh from the entity on every call, so the badge follows the current deck. With
        // no encore deck record the badge is hidden.
        const auto deck = EntityRepository::Get<DeckEntity>()->GetAllUnitDeck(AllUnitDeckType::encore_event);
        editBadge->SetActive(deck && deck->IsBadge());
    }

    // Rebuilds the whole preview from current data: the costume bonus total for this event, plus
    // the player's memorias that carry a bonus. It keeps no earlier result, so it can be called
    // again after any deck change.
    void SetEventBonus()
    {
        const int eventId = GetProperties()->EncoreEventId();
        const float costume = RaidCostumeBonusModel(eventId, RaidType::encore_event).TotalCostumeBonus;
        // The placeholder entry with EmptyMemoriaId is left out along with memorias that have no
        // bonus, so the preview receives only real cards that count.
        const auto memorias = Where(EntityRepository::Get<MemoriaEntity>()->Memorias(), [](const auto& memoria) {
            return memoria->id != MemoriaConstants::EmptyMemoriaId && memoria->HasBonus();
        });
        eventBonus->SetupBonus(gameEvent, New<EncoreEventBonusInfo>(eventId, costume, memorias));
    }

    void OnSelectDifficulty(RaidEncoreEventDifficulty difficulty)
    {
        // Kept in a member because the choice is needed twice more, after the dialog closes and
        // again when the response arrives. Both later steps read this field rather than a captured
        // value.
        selectedDifficulty = difficulty;
        UpdateEditBadgeActive();
        const auto box = New<CommonDialogProperties>();
        box->SetViewName(std::string(EncoreEventDifficultySelectConfirmDialogView));
        box->SetTitle(LocalizationText::Get("EncoreEventDifficultySelectDialog-Title"));
        // The hard condition's count is passed as the second argument for either difficulty, so it
        // is also there when normal was chosen.
        box->SetMessage(LocalizationText::Format("EncoreEventDifficultySelectDialog-Message",
                                                 ToLocalizationValue(difficulty), MinBreakthroughCount()));
        box->SetBackButton(LocalizationText::Get("dialog_button_close"));
        box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
        Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
            // Any other way of closing the dialog sends nothing and leaves the player on this
            // screen, free to choose again.
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                OnPopDifficultySelectConfirmOk();
        });
    }

    // Sends the stored difficulty for this event. The view closes only from the success callback;
    // an error goes to the encore error handler, and this function itself does not close the view
    // then.
    void OnPopDifficultySelectConfirmOk()
    {
        GameEventEncoreEventSelectDifficultyRequest request;
        request.difficulty = ToInt(selectedDifficulty);
        request.encore_event_id = GetProperties()->EncoreEventId();
        QueueRequest(
            std::move(request), this,
            [this](const Ref<GameEventEncoreEventSelectDifficultyResponse>& response) {
                // The response travels with the difficulty in the result, so whoever opened this
                // view can go on from the server's answer without asking again.
                const auto chosen = New<PopEncoreEventDifficultSelectProperties>();
                chosen->SetDifficulty(selectedDifficulty);
                chosen->Response = response;
                PopOwnView(chosen);
            },
            [this](const Row<ErrorData>& error) { New<EncoreEventErrorHandler>()->Handle(this, error); });
    }

    void OnClickEdit()
    {
        // The editor opens on the encore deck in editable mode. Its changes come back through
        // UpdateAllUnitDeckMessage, not through a result of this push, so no OnResult is attached.
        const auto deck = New<AllUnitDeckEditProperties>();
        deck->SetAllUnitDeckType(AllUnitDeckType::encore_event);
        deck->SetRaidId(GetProperties()->EncoreEventId());
        deck->SetIsEditableDeck(true);
        deck->SetCommentLocalizationKey("CommonAllUnitDeckEditLayer-EncoreEventSelectDifficulty");
        Director().Push(ViewNames::CommonAllUnitDeckEdit, deck);
    }

    void OnClickReward()
    {
        const auto rewards = New<EncoreEventRewardProperties>();
        rewards->SetEncoreEventId(GetProperties()->EncoreEventId());
        Director().Push(ViewNames::TownGameEventEncoreEventRewardDialog, rewards);
    }

    void OnClickMember()
    {
        // The member browser takes the same properties type as the reward dialog, since the event
        // id is all that is handed to it.
        const auto members = New<EncoreEventRewardProperties>();
        members->SetEncoreEventId(GetProperties()->EncoreEventId());
        Director().Push(ViewNames::TownGameEventEncoreEventMemberBrowse, members);
    }

    void OnClickGacha()
    {
        const auto lottery = New<Lottery::TownGachaTopProperties>();
        lottery->SetMenuId(gameEvent->GetExternalLink()->GetGachaMenuId());
        // Replace, unlike the Push used by the other buttons, puts the lottery in place of
        // existing views instead of on top of this one.
        Director().Replace(0, ViewNames::TownGachaTop, lottery);
    }

    /// Back to the event top, past the map.
    void OnPushCloseButton() { Director().PopTo(ViewNames::TownGameEventTop, false); }

    Handle<CommonPushButton> tipsButton;
    Handle<CommonPushButton> editButton;
    Handle<EngineObject> editBadge;
    Handle<CommonPushButton> rewardButton;
    Handle<CommonPushButton> pointRewardButton;
    Handle<CommonPushButton> memberButton;
    Handle<EncoreEventDifficultySelectButton> normalButton;
    Handle<EncoreEventDifficultySelectButton> hardButton;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> gachaButton;
    Handle<EncoreEventBonus> eventBonus;
    FIELDS(tipsButton, editButton, editBadge, rewardButton, pointRewardButton, memberButton, normalButton, hardButton,
           closeButton, gachaButton, eventBonus)

    RaidEncoreEventDifficulty selectedDifficulty{};
    // Null when the event has no hard condition; it must be read through MinBreakthroughCount,
    // which turns null into 0.
    Row<RaidEncoreEventDifficultyConditionData> minBreakthroughCondition;
    Ref<GameEventRaidInfo> gameEvent;
};

REGISTER_COMPONENT(TownGameEventEncoreEventDifficultySelectLayer);

} // namespace
} // namespace Orvel

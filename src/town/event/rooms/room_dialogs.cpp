/*
 * Runs two dialogs: one sets the conditions of a new or existing room, the other joins a room with
 * a password. Both work alike: InitializeOnce creates an empty answer and ties the dialog's
 * closing to popping the view with it, and the OK button checks the input and sends the request. A
 * success writes the answer and then closes the dialog, so the screen below learns the outcome
 * from which fields are filled. Closing in any other way hands back an answer without a room or
 * response.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/apis/events/room_proxy.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entity_repository.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "town/event/rooms/room_conditions.h"
#include "town/event/rooms/room_dialog_properties.h"
#include "town/event/shared/game_event_constants.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

#include <string>

namespace Orvel {
namespace {

/// The title and the buttons of the conditions dialog in one of its uses.
struct DisplayParameters {
    // The key by which InitializeOnce finds the entry for the current mode; with duplicates the
    // first one wins.
    GameEventCorpsConditionsDisplayMode displayMode{};
    std::string titleLocalizationKey;
    std::vector<CommonDialogBase::ButtonParameters> buttonParameters;
    FIELDS(displayMode, titleLocalizationKey, buttonParameters)
};

/// The conditions of a room, for a new room or for the owner's own: a password, the least power and the guild.
class TownGameEventCorpsConditionsLayer final : public ViewLayerOf<GameEventCorpsConditionsProperties> {
    void InitializeOnce() override
    {
        popProperties = New<PopTownRaidCorpsConditionsProperties>();
        // The single way out of this view: each path in this class leaves by closing the dialog,
        // and the pop follows from that.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                OnClickOk();
        });
        const auto& bag = *GetProperties();
        const auto mode = bag.DisplayMode();
        if (const auto entry =
                TryFirst(displayParameters, [&](const auto& each) { return each.displayMode == mode; })) {
            // A reference to the dialog's own parameters, changed before Open() so that the dialog
            // opens with the title and buttons of this mode.
            auto& parameters = dialog->CurrentParameters();
            parameters.titleLocalization = entry->titleLocalizationKey;
            parameters.title.clear();
            parameters.buttonParameters = entry->buttonParameters;
        } else {
            // The dialog still opens, with whatever parameters it already had.
            LogError("The Inspector has no ButtonParameter for {0}.", ToString(mode));
        }
        dialog->Open();

        const bool isGuildEvent = bag.RaidType() == RaidType::guild_event;
        // Active for guild events only, where a tap on it explains by toast that the rooms are for
        // members only.
        onlyGuildMemberToastButton->SetActive(isGuildEvent);
        // A guild event's rooms are its guild's alone.
        const bool isSameGuildMembersOnly = isGuildEvent || bag.IsSameGuildMembersOnly();
        // Set from the arguments and not read back from the switch, so the condition is right even
        // if the player never touches the switch.
        editCondition.is_same_guild_members_only = isSameGuildMembersOnly;
        const bool isGuildJoined = EntityRepository::Get<GuildEntity>()->IsGuildJoined();
        onlyGuildMemberToggle->SetInteractable(isGuildJoined);
        onlyGuildMemberToggle->SetColor(isGuildJoined);
        onlyGuildMemberToggle->SetStateOn(isGuildJoined && isSameGuildMembersOnly, true);
        // The note tells why the switch does not move; a player of a guild has no need of it.
        guildOnlyNote->SetActive(!isGuildJoined);

        if (mode == GameEventCorpsConditionsDisplayMode::ChangeConditions) {
            editCondition.required_minimum_deck_total_battle_point = bag.RequiredMinimumTotalBattlePoint();
            editCondition.required_password = bag.Password();
            // Taken once all three conditions are filled in. Raising a minimum of 5000 to 6000 and
            // then putting it back leaves both copies equal, and OK sends nothing.
            beforeEditCondition = editCondition;
            // With no minimum the field stays blank, and blank text parses back to the same "not
            // required" value.
            if (bag.RequiredMinimumTotalBattlePoint() > GameEventConstants::NotRequiredMinimumTotalBattlePoint)
                minimumBattlePointField->UpdateInputFieldText(std::to_string(bag.RequiredMinimumTotalBattlePoint()));
            if (bag.IsPasswordRequired())
                passwordField->UpdateInputFieldText(bag.Password());
        }

        // Text that is no whole number, such as "abc", lifts the minimum instead of keeping the
        // previous one; only the log tells of it.
        minimumBattlePointField->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& text) {
            bool parsed = false;
            editCondition.required_minimum_deck_total_battle_point =
                GameEventRoomConditions::ParseMinimumBattlePoint(text, &parsed);
            if (!parsed)
                LogWarning("OnChangeMinimumBattlePoint Parse Error!");
        });
        // Stored at any length; the length is checked when OK is pressed, so a half-typed password
        // raises no toast here.
        passwordField->GetInputField()->OnEndEdit().Subscribe(
            this, [this](const std::string& text) { editCondition.required_password = text; });
        onlyGuildMemberToggle->OnClickUp().Subscribe(
            this, [this] { editCondition.is_same_guild_members_only = onlyGuildMemberToggle->IsOn(); });
        onlyGuildMemberToastButton->OnClickUp().Subscribe(
            this, [this] { ShowLocalizedToast(this, "TownGameEventCorpsConditionsLayer-GuildEventMemberOnlyToast"); });
    }

    // Validates the password, then either changes the room's conditions or creates a room,
    // depending on the display mode. The dialog stays open after a refused password, so the player
    // can correct it.
    void OnClickOk()
    {
        const auto& password = editCondition.required_password;
        // An empty password is let through, as it stands for a room without one; the fixed length
        // binds only a password that was typed.
        if (!password.empty() && !GameEventRoomConditions::HasPasswordLength(password))
            return ShowLocalizedToast(this, "TownGameEventCorpsConditionsLayer-PasswordLengthError");
        const auto& bag = *GetProperties();
        if (bag.DisplayMode() == GameEventCorpsConditionsDisplayMode::ChangeConditions) {
            // Nothing was changed, so no request is made. The answer stays empty and
            // IsUpdatedConditions() is false for the screen below.
            if (GameEventRoomConditions::IsSameCondition(editCondition, beforeEditCondition))
                return dialog->Close();
            GameEventRoomChangeConditionRequest request;
            request.room_id = bag.RoomId();
            request.condition = editCondition;
            QueueRequest(
                std::move(request), this,
                [this](const Ref<GameEventRoomChangeConditionResponse>& response) {
                    // The answer has to be filled before Close(), because closing pops the view
                    // with popProperties.
                    popProperties->RoomChangeConditionResponse = response;
                    popProperties->Password = editCondition.required_password;
                    dialog->Close();
                },
                [this](const Row<ErrorData>& error) {
                    New<GameEventRoomChangeConditionErrorHandler>()->Handle(this, error);
                });
            // Keeps a change of conditions from running on into the creation of a new room.
            return;
        }
        // Filled by position, so the order of id, type, mode and quest id must match the struct's
        // members.
        const GameEventRoomQuest quest{bag.RaidId(), bag.RaidType(), bag.RaidMode(), bag.RaidQuestId()};
        RoomProxy(bag.RaidType())
            .Create(
                quest, editCondition, this,
                [this](const Ref<IGameEventRoom>& room) {
                    // A filled RoomCreateResponse is what makes IsCreatedRoom() true below; on an
                    // error it stays null and this code does not close the dialog.
                    popProperties->RoomCreateResponse = room;
                    popProperties->Password = editCondition.required_password;
                    dialog->Close();
                },
                [this](const Row<ErrorData>& error) { New<GameEventRoomCreateErrorHandler>()->Handle(this, error); });
    }

    Handle<CommonUniqueDialog> dialog;
    std::vector<DisplayParameters> displayParameters;
    Handle<CommonTextField> minimumBattlePointField;
    Handle<CommonTextField> passwordField;
    Handle<CommonPushButton> onlyGuildMemberToggle;
    Handle<CommonPushButton> onlyGuildMemberToastButton;
    Handle<UILocalizationText> guildOnlyNote;
    FIELDS(dialog, displayParameters, minimumBattlePointField, passwordField, onlyGuildMemberToggle,
           onlyGuildMemberToastButton, guildOnlyNote)

    GameEventRoomEditCondition editCondition;
    // The conditions as the dialog opened with them; filled and compared only when changing an
    // existing room.
    GameEventRoomEditCondition beforeEditCondition;
    Ref<PopTownRaidCorpsConditionsProperties> popProperties;
};

REGISTER_COMPONENT(TownGameEventCorpsConditionsLayer);

/// The password of a room that asks for one, and the join with it.
class TownGameEventPasswordInputLayer final : public ViewLayerOf<GameEventPasswordProperties> {
    void InitializeOnce() override
    {
        popProperties = New<PopGameEventPasswordProperties>();
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                OnClickOk();
        });
        // The name is set only for a room that has an owner; otherwise the text keeps what it had.
        if (const auto& room = GetProperties()->RoomToJoin; room && room->GetOwner())
            roomNameText->Set(room->GetRoomName());
        dialog->Open();
    }

    void OnClickOk()
    {
        const auto& bag = *GetProperties();
        const std::string password = passwordField->InputText();
        // Unlike the conditions dialog, this one makes no exception for empty text, since the room
        // asks for a password.
        if (!GameEventRoomConditions::HasPasswordLength(password))
            return ShowLocalizedToast(this, "TownGameEventCorpsConditionsLayer-PasswordLengthError");
        // Without a room there is nothing to join, and the dereference below would be invalid.
        if (!bag.RoomToJoin)
            return;
        RoomProxy(bag.RaidType)
            .Join(
                *bag.RoomToJoin, password, this,
                [this](const Ref<IGameEventRoom>& room) {
                    popProperties->RoomJoinResponse = room;
                    dialog->Close();
                },
                [this](const Row<ErrorData>& error) { OnJoinError(error); });
    }

    // Splits join errors into those that end the dialog and the one that leaves it open. Named
    // room errors left without a callback here, such as OnErrorDismissed, count as handled and
    // show nothing.
    void OnJoinError(const Row<ErrorData>& error)
    {
        const auto handler = New<GameEventRoomJoinErrorHandler>();
        // Stores the error before closing, so that HasError() is true for the screen below, which
        // then does the reporting.
        const auto closeWith = [this](const Row<ErrorData>& named) {
            popProperties->ErrorData = named;
            dialog->Close();
        };
        // These four do not depend on the password typed, so entering another one would not help
        // and the dialog closes.
        handler->OnErrorDissolution = closeWith;
        handler->OnErrorBattleExecuted = closeWith;
        handler->OnErrorReachedRoomCapacity = closeWith;
        handler->OnErrorDeckTotalBattlePointNotEnough = closeWith;
        // Another try is left open.
        handler->OnErrorPasswordNotMatchError = [this](const Row<ErrorData>& named) {
            ShowToast(this, named->Message);
        };
        // Comes last, as the handler can only call the callbacks that are set by then.
        handler->Handle(this, error);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> passwordField;
    Handle<UILocalizationText> roomNameText;
    FIELDS(dialog, passwordField, roomNameText)

    Ref<PopGameEventPasswordProperties> popProperties;
};

REGISTER_COMPONENT(TownGameEventPasswordInputLayer);

} // namespace
} // namespace Orvel

/*
 * Runs two confirmation dialogs, one for leaving the guild and one for removing a member from it.
 * Each picks its frame through OpenFrame, sends a request from the frame's Normal1 button and
 * notes the outcome in its own fields before closing the frame. The frame's OnClosed handler then
 * takes the layer off the view stack with a result drawn from those fields, so a confirmed and an
 * unconfirmed closing share one way out.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/dialogs/guild_purged.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

bool IsError(const Row<ErrorData>& error, ErrorNameType name)
{
    // An empty row gives false before its name is read, so a failure without a row is treated like
    // an unrecognised error.
    return error && MatchErrorNameType(error->Name, name);
}

/// Opens whichever of a layer's two frames its arguments ask for, with `content` as its one page.
Handle<CommonUniqueDialog> OpenFrame(bool isMountDialog, Handle<CommonUniqueDialog> uniqueDialog,
                                     Handle<CommonUniqueDialog> mountDialog, Handle<RectTransform> content)
{
    // Both handles must be set in the layout, whichever frame is wanted: the other one is
    // dereferenced too, in order to hide it.
    const Handle<CommonUniqueDialog> dialog = isMountDialog ? mountDialog : uniqueDialog;
    (isMountDialog ? uniqueDialog : mountDialog)->SetActive(false);
    dialog->SetActive(true);
    // This is a copy, handed back through Open: the frame keeps its other parameters and only the
    // content list is replaced.
    CommonUniqueDialog::Parameters parameters = dialog->CurrentParameters();
    parameters.contentParameters = {{.rectTransform = content}};
    dialog->Open(parameters);
    return dialog;
}

/// Lays the page out anew inside the frame that took it.
void Relayout(RectTransform& content)
{
    content.SetActive(false);
    content.SetActive(true);
}

/// Asks the player whether she leaves the guild.
class TownGuildLeaveDialogLayer final : public ViewLayerOf<GuildLeaveProperties> {
    void InitializeOnce() override
    {
        dialog = OpenFrame(GetProperties()->IsMountDialog(), uniqueDialog, mountDialog, content);
        // Can be subscribed only after OpenFrame, which decides what frame `dialog` is.
        dialog->OnClosed().Subscribe(this, [this] { Close(); });
        dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->OnClickUp().Subscribe(this, [this] {
            Confirm();
        });
    }
    void OnLayerAppearOnce() override { Relayout(*content); }

    void Confirm()
    {
        QueueRequest(
            GuildLeaveRequest{}, this,
            [this](const auto&) {
                // Must be set before the frame closes, because Close() reads it to choose the
                // result.
                isLeaved = true;
                dialog->Close();
                TownBroker::CurrentOrGlobal().Publish(GuildLeaveResponseMessage{});
            },
            [this](const Row<ErrorData>& error) {
                // Other errors stop here with both flags still false and the frame open, so she
                // can press the button again or close it.
                if (!IsError(error, ErrorNameType::OrvelGuildGuildNotFoundError))
                    return;
                isPurged = true;
                // The frame stays open under the message box and closes when the box gives its
                // result, which brings control to Close() with isPurged set.
                ShowGuildPurged("GuildLeave-Error-Title", "GuildLeave-Error-MemberNotFoundError-Message")
                    .OnResult(this, [this] { dialog->Close(); });
            });
    }

    // Runs on each closing of the frame. With neither flag set she has only backed out, so this
    // view alone is popped; otherwise the views down to the guild top go as well, since they
    // showed a guild she is no longer in.
    void Close()
    {
        if (isPurged)
            return PopToGuildTop(New<PopGuildPurgedProperties>());
        if (isLeaved) {
            const auto left = New<PopGuildLeaveProperties>();
            left->SetIsLeaved(true);
            return PopToGuildTop(left);
        }
        PopOwnView();
    }

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonUniqueDialog> mountDialog;
    Handle<RectTransform> content;
    FIELDS(uniqueDialog, mountDialog, content)

    Handle<CommonUniqueDialog> dialog;
    bool isLeaved = false;
    bool isPurged = false;
};

/// Asks the admin whether she removes a member from the guild.
class TownGuildPurgeDialogLayer final : public ViewLayerOf<GuildPurgeProperties> {
    void InitializeOnce() override
    {
        userName->SetDirectText(GetProperties()->PlayerName());
        dialog = OpenFrame(GetProperties()->IsMountDialog(), uniqueDialog, mountDialog, content);
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
        dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->OnClickUp().Subscribe(this, [this] {
            Confirm();
        });
    }
    void OnLayerAppearOnce() override { Relayout(*content); }

    void Confirm()
    {
        GuildPurgeRequest request;
        // The target is named by player id and world id together, the same pair that PurgeMember
        // takes below.
        request.target_player_id = GetProperties()->PlayerId();
        request.target_world_id = GetProperties()->WorldId();
        QueueRequest(
            request, this, [this](const auto&) { Purged(); },
            [this](const Row<ErrorData>& error) {
                if (!IsError(error, ErrorNameType::OrvelGuildTargetNotInGuildError))
                    return;
                // She has left already: the cache follows as if she had been removed.
                EntityRepository::Get<GuildEntity>()->PurgeMember(GetProperties()->PlayerId(),
                                                                  GetProperties()->WorldId());
                Purged();
            });
    }

    void Purged()
    {
        // The result is marked and the message published before the frame closes, so that the
        // member list underneath has noted the change by the time it resumes.
        popProperties->SetIsPurge(true);
        TownBroker::CurrentOrGlobal().Publish(UpdateGuildMembersMessage{});
        dialog->Close();
    }

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonUniqueDialog> mountDialog;
    Handle<RectTransform> content;
    Handle<UILocalizationText> userName;
    FIELDS(uniqueDialog, mountDialog, content, userName)

    Handle<CommonUniqueDialog> dialog;
    // Exists from the start, so closing without a removal still returns a result, one on which
    // SetIsPurge was not called.
    Ref<PopGuildPurgeProperties> popProperties = New<PopGuildPurgeProperties>();
};

} // namespace

REGISTER_COMPONENT(TownGuildLeaveDialogLayer);
REGISTER_COMPONENT(TownGuildPurgeDialogLayer);

} // namespace Orvel::Guild

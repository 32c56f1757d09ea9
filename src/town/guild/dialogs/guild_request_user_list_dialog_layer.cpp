/*
 * Lists the players who have asked to join and lets an admin accept or reject each one. The layer
 * fetches the list when it first appears and opens its dialog only once that answer is in. A cell
 * sends its own accept or reject request and then publishes UpdateJoinRequestListMessage, on which
 * the layer fetches the whole list again. A missing guild leads through the purged box back to the
 * guild top.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/events/game_mode.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/dialogs/guild_purged.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// One applicant, whom the admin accepts or rejects.
class GuildRequestUserCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GuildGuildJoinRequest>& request)
    {
        nameText->SetText(request->name);
        totalPowerText->Set(request->deck_total_battle_point);
        rankText->Set(request->rank);
        profileThumbnail->SetupProfile(request, GameMode::guild_raid);
        // Kept for the button handlers, which read it at the moment of the click. Setting the cell
        // up for another applicant therefore redirects both buttons without subscribing again.
        requestId = request->join_request_id;
    }

    void SetInteractableButtons(bool isInteractable)
    {
        rejectButton->SetInteractable(isInteractable);
        acceptButton->SetInteractable(isInteractable);
    }

    // The handlers are wired here and not in Setup, which runs with each binding and would add a
    // further subscription every time.
    void OnWake() override
    {
        rejectButton->OnClickUp().Subscribe(this, [this] {
            GuildJoinRequestRejectRequest request;
            request.join_request_id = requestId;
            // Published only on success. The cell does not remove itself: its row goes when the
            // layer has fetched the list anew.
            QueueRequest(request, this, [](const auto&) { PublishChanged(); });
        });
        acceptButton->OnClickUp().Subscribe(this, [this] {
            GuildJoinRequestAcceptRequest request;
            request.join_request_id = requestId;
            QueueRequest(request, this, [](const auto&) { PublishChanged(); });
        });
    }

private:
    static void PublishChanged() { TownBroker::CurrentOrGlobal().Publish(UpdateJoinRequestListMessage{}); }

    Handle<ProfileThumbnail> profileThumbnail;
    Handle<CommonPushButton> rejectButton;
    Handle<CommonPushButton> acceptButton;
    Handle<Text> nameText;
    Handle<UILocalizationText> totalPowerText;
    Handle<UILocalizationText> rankText;
    FIELDS(profileThumbnail, rejectButton, acceptButton, nameText, totalPowerText, rankText)

    int requestId = 0;
};

/// The players waiting to join the guild. Only the admin may answer them.
class TownGuildRequestUserListDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { Fetch(true); }
    void OnRefreshRequested() override;

    // isFirst is true only for the fetch made on appearing. It decides whether success opens the
    // dialog and whether an error takes the view away.
    void Fetch(bool isFirst);
    void Close();

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    FIELDS(dialog, gridScroll, goEmptyMessage)

    std::vector<Ref<GuildGuildJoinRequest>> requests;
    bool isPurged = false;
};

void TownGuildRequestUserListDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { Close(); });
    // Hidden until the first list arrives, so no empty frame shows while the request runs.
    // OnClosed is wired already, but an inactive dialog is not closed through it; see the error
    // path in Fetch.
    dialog->SetActive(false);
    gridScroll->Initialize();
    TownBroker::CurrentOrGlobal().Receive<UpdateJoinRequestListMessage>().Subscribe(this, [this] { Fetch(false); });
}

void TownGuildRequestUserListDialogLayer::Fetch(bool isFirst)
{
    QueueRequest(
        GuildJoinRequestListRequest{}, this,
        [this, isFirst](const Ref<GuildJoinRequestListResponse>& response) {
            requests = response->join_requests;
            // Exactly one of the two is visible: with 0 applicants the message, with 1 or more the
            // list.
            goEmptyMessage->SetActive(requests.empty());
            gridScroll->SetActive(!requests.empty());
            // Read again with each answer, so a change of the player's own role shows at the next
            // fetch.
            const bool isAdmin = EntityRepository::Get<GuildEntity>()->Guild->IsAdmin();
            gridScroll->Bind<GuildRequestUserCell>(
                requests, [isAdmin](GuildRequestUserCell& cell, const Ref<GuildGuildJoinRequest>& request) {
                    // Everyone sees the applicants, but for a player who is not the admin both
                    // buttons are disabled.
                    cell.SetInteractableButtons(isAdmin);
                    cell.Setup(request);
                });
            // Later fetches refill the dialog that is already open and must not open it a second
            // time.
            if (isFirst) {
                dialog->SetActive(true);
                dialog->Open();
            }
        },
        [this, isFirst](const Row<ErrorData>& error) {
            if (error && MatchErrorNameType(error->Name, ErrorNameType::OrvelGuildGuildNotFoundError)) {
                isPurged = true;
                ShowGuildPurged("GuildJoinRequestList-Error-Title", "GuildJoinRequestList-MemberNotFoundError-Message")
                    .OnResult(this, [this] {
                        // After a failed first fetch the dialog is still inactive, so Close() is
                        // called directly. On a later fetch the dialog is open, and closing it
                        // reaches the same Close() through OnClosed.
                        if (dialog->IsActiveSelf())
                            return dialog->Close();
                        Close();
                    });
                // Returns before the isFirst check, since the purged box's result handler already
                // takes this view away and a second pop would hit another one.
                return;
            }
            // A pop-up that never opened would take no back key: it goes with the error's own box.
            if (isFirst)
                PopView();
        });
}

void TownGuildRequestUserListDialogLayer::OnRefreshRequested()
{
    Fetch(false);
}

void TownGuildRequestUserListDialogLayer::Close()
{
    // A purged player goes back to the guild top, because the views between would still show the
    // lost guild; otherwise just this view is popped.
    if (isPurged)
        return PopToGuildTop(New<PopGuildPurgedProperties>());
    PopOwnView();
}

} // namespace

REGISTER_COMPONENT(GuildRequestUserCell);
REGISTER_COMPONENT(TownGuildRequestUserListDialogLayer);

} // namespace Orvel::Guild

/*
 * Shows one guild's details to a player and lets her join it or ask to. The guild comes in through
 * the view's properties, and the same response object holds `is_requested`, from which the
 * button's label and state are worked out after each answer. A join request ends in one of three
 * ways: she is a member at once, her request is filed, or the server says that she has a guild
 * already. Each of these opens a message box, and after the first and the last, closing the box
 * may close this dialog too. The view is popped from the dialog's closed event, with an answer if
 * she already had a guild.
 */
#include "base/containers/collections.h"
#include "common/arguments/guild_information_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "town/guild/guild_constants.h"
#include "town/guild/guild_dialog_properties.h"
#include "town/guild/guild_information_parts.h"
#include "town/guild/guild_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

// The required rank itself is enough: with the constant at 12, rank 11 is refused and rank 12 may
// join.
bool CanJoin()
{
    return EntityRepository::Get<PlayerEntity>()->Player->rank >= Constants::RequiredRankForGuildJoin;
}

/// One guild, shown to a player who looks for one, with the button that joins it or asks to.
class TownGuildInformationDialogLayer final : public ViewLayerOf<GuildInformationProperties> {
    static constexpr std::string_view GuildJoinDialogView = DialogViews::GuildJoinDialogView;

    void InitializeOnce() override;
    /// The box that says she is in the guild now closes this dialog too, when its opener asked for that.
    void PushJoinedBox(const Ref<CommonDialogProperties>& box);

    // Gives a reference into the properties' response, so setting `is_requested` through it is
    // seen by the next `UpdateButton`.
    GuildDetailResponse& Detail() const { return *GetProperties()->GuildDetail(); }
    void UpdateButton();
    void Join();
    void OnJoined(const GuildJoinResponse& response);
    void OnAlreadyJoined();
    void Close();

    Handle<CommonUniqueDialog> dialog;
    Handle<GuildInformationParts> informationParts;
    Handle<UILocalizationText> regulationText;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonLock> commonLock;
    std::string joinRequestLocalizationKey;
    std::string joinRequestedLocalizationKey;
    std::string regulationApprovalRequiredLocalizationKey;
    std::string regulationNoApprovalRequiredLocalizationKey;
    FIELDS(dialog, informationParts, regulationText, gridScroll, commonLock, joinRequestLocalizationKey,
           joinRequestedLocalizationKey, regulationApprovalRequiredLocalizationKey,
           regulationNoApprovalRequiredLocalizationKey)

    std::vector<Ref<GuildGuildMember>> members;
    // Remembers the server's refusal until the dialog closes, when `Close` picks the answer by it.
    bool isAlreadyJoined = false;
};

void TownGuildInformationDialogLayer::InitializeOnce()
{
    members = OrderBy(Detail().guild_members, &GuildGuildMember::role);
    gridScroll->Initialize();
    gridScroll->Bind<ProfileThumbnailNamedCell>(members);
    gridScroll->Refresh();

    dialog->OnClosed().Subscribe(this, [this] { Close(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Join();
    });

    informationParts->Setup(Detail());
    const GuildGuildJoinSetting& settings = *Detail().join_settings;
    // Either text receives the minimum battle points as its argument; the setting only chooses
    // between the wording with approval and the one without.
    regulationText->SetFormat(LocalizationText::Get(settings.is_request_required
                                                        ? regulationApprovalRequiredLocalizationKey
                                                        : regulationNoApprovalRequiredLocalizationKey),
                              settings.min_deck_total_battle_point);
    dialog->Open();
    // The lock covers rank alone. A player of sufficient rank who is in a guild or has already
    // asked sees no lock, just a disabled button.
    commonLock->GetObject()->SetActive(!CanJoin());
    commonLock->Setup(Constants::RequiredRankForGuildJoin);
    UpdateButton();
}

// Has to be called again whenever `is_requested` changes, since nothing here observes it. At rank
// 12, in no guild and with no request made, the button is on; once a request is filed it changes
// its label and turns off.
void TownGuildInformationDialogLayer::UpdateButton()
{
    const Handle<CommonDialogButton> button = dialog->GetCommonDialogButton(ButtonType::Normal1);
    const bool isRequested = Detail().is_requested;
    button->SetNameText(LocalizationText::Get(isRequested ? joinRequestedLocalizationKey : joinRequestLocalizationKey));
    button->SetInteractable(!isRequested && !EntityRepository::Get<GuildEntity>()->IsGuildJoined() && CanJoin());
}

void TownGuildInformationDialogLayer::Join()
{
    GuildJoinRequest request;
    request.guild_id = Detail().guild->guild_id;
    QueueRequest(
        std::move(request), this, [this](const Ref<GuildJoinResponse>& response) { OnJoined(*response); },
        [this](const Row<ErrorData>& error) {
            // The error row can be null, so it is tested first. For other errors this handler does
            // nothing, and the button stays as it was.
            if (error && error->NameType == ErrorNameType::OrvelGuildGuildAlreadyJoinedError)
                OnAlreadyJoined();
        });
}

// Success has two meanings: `is_join_guild` tells a guild that took her in at once from one that
// must approve her first.
void TownGuildInformationDialogLayer::OnJoined(const GuildJoinResponse& response)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TownGuildTopLayer-GuildJoinDialog-Title"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetIsMountDialog(false);
    const std::string& name = Detail().guild->name;
    if (response.is_join_guild) {
        // The view name marks the box as the joining one, by which its closing is recognised. The
        // request box gets no such name.
        box->SetViewName(std::string(GuildJoinDialogView));
        box->SetMessage(LocalizationText::Format("TownGuildTopLayer-GuildJoinDialog-Message-Join", name));
        TownBroker::CurrentOrGlobal().Publish(GuildJoinFromInformationDialogMessage{});
    } else {
        // Records the request locally, so the button changes without the details being fetched
        // again.
        Detail().is_requested = true;
        box->SetMessage(LocalizationText::Format("TownGuildTopLayer-GuildJoinDialog-Message-Request", name));
    }
    UpdateButton();
    // The joined box alone may take this dialog with it; after a mere request the dialog stays
    // open when the box closes.
    if (response.is_join_guild)
        return PushJoinedBox(box);
    Director().Push(ViewNames::CommonDialog, box);
}

void TownGuildInformationDialogLayer::PushJoinedBox(const Ref<CommonDialogProperties>& box)
{
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] {
        // Closes the frame rather than popping the view directly, so that leaving still goes
        // through `OnClosed` and `Close`, where the answer is chosen.
        if (GetProperties()->IsAutoCloseWhenJoined())
            dialog->Close();
    });
}

// No request was filed here, yet `is_requested` is set: it turns the button off at once, whatever
// `GuildEntity` says at this moment.
void TownGuildInformationDialogLayer::OnAlreadyJoined()
{
    Detail().is_requested = true;
    UpdateButton();
    // Must be set before the box is pushed, because closing the box can close this dialog, and
    // `Close` reads the flag.
    isAlreadyJoined = true;
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(GuildJoinDialogView));
    box->SetTitle(LocalizationText::Get("GuildJoin-Error-Title"));
    box->SetMessage(LocalizationText::Get("GuildJoin-GuildAlreadyJoinedError-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    PushJoinedBox(box);
}

// The answer with properties is what `HubAnswerOf` maps to `AlreadyJoined`, upon which the hub
// reads the guild again and shows it. An ordinary close carries no answer, even after a successful
// join.
void TownGuildInformationDialogLayer::Close()
{
    if (isAlreadyJoined)
        PopOwnView(New<PopGuildAlreadyJoinedProperties>());
    else
        Director().Pop();
}

REGISTER_COMPONENT(TownGuildInformationDialogLayer);

} // namespace
} // namespace Orvel::Guild

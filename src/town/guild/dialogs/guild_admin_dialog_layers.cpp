/*
 * Runs the guild admin's dialog and the dialog that switches guild war notices in the chat on and
 * off. The admin dialog draws its texts from the cached guild entity; its buttons push other
 * views, and when one of these answers or closes, the part it may have changed is read from the
 * cache again. The notice dialog works the other way round: it asks the server first, lets its
 * cells edit a list of models shared with them, and sends that list back on confirmation.
 */
#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Guild {
namespace {

// Returns the repository's own entity, not a copy, so later calls see what responses have changed
// in the meantime. The entity must already be in the repository.
GuildEntity& Cached()
{
    return *EntityRepository::Get<GuildEntity>();
}

// The type travels as an int and comes back the same way in the answer, where it tells which text
// was edited.
Ref<TownGuildTextFieldDialogProperties> TextField(GuildTextFieldType type)
{
    const auto properties = New<TownGuildTextFieldDialogProperties>();
    properties->SetTextFieldType(ToInt(type));
    return properties;
}

/// The guild's settings at a glance, and the ways to change them. Only the admin may change them; every member may see
/// who asks to join.
class TownGuildAdminDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void ShowInviteMessage()
    {
        // A guild with no join setting loaded shows an empty text.
        inviteMessageText->SetText(Cached().JoinSetting ? Cached().JoinSetting->invite_message : "");
    }
    void ShowGuildMessage() { guildMessageText->SetText(Cached().Message); }
    void ShowGuildName() { guildNameText->SetText(Cached().GuildInfo ? Cached().GuildInfo->name : ""); }
    void UpdateRequestList();
    void UpdateTerms();

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> requestTipsText;
    Handle<UILocalizationText> termsTipsText;
    Handle<Text> inviteMessageText;
    Handle<Text> guildMessageText;
    Handle<Text> guildNameText;
    Handle<CommonPushButton> requestListButton;
    Handle<CommonBadge> requestListBadge;
    Handle<CommonPushButton> termsButton;
    Handle<CommonPushButton> inviteMessageButton;
    Handle<CommonPushButton> guildMessageButton;
    Handle<CommonPushButton> postMessageButton;
    Handle<CommonPushButton> tourMessageButton;
    Handle<CommonPushButton> iconChangeButton;
    Handle<CommonPushButton> guildNameButton;
    std::string termsApprovalKey;
    std::string termsFreeKey;
    FIELDS(dialog, requestTipsText, termsTipsText, inviteMessageText, guildMessageText, guildNameText,
           requestListButton, requestListBadge, termsButton, inviteMessageButton, guildMessageButton, postMessageButton,
           tourMessageButton, iconChangeButton, guildNameButton, termsApprovalKey, termsFreeKey)
};

void TownGuildAdminDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // Binds a button to a view. The properties are built at the click, not here, so they carry the
    // values of that moment. An empty builder pushes the view without arguments, and an empty
    // listener ignores its answer. The view name is captured as a string_view, so it must point to
    // text that outlives the subscription, as a constant does.
    const auto push = [this](Handle<CommonPushButton> button, std::string_view view,
                             std::function<Ref<Properties>()> properties,
                             std::function<void(const PushedView&)> hear = {}) {
        button->OnClickUp().Subscribe(this, [view, properties, hear] {
            const PushedView pushed = Director().Push(view, properties ? properties() : nullptr);
            if (hear)
                hear(pushed);
        });
    };
    // A text that was changed shows at once.
    const auto hearText = [this](const PushedView& pushed) {
        // The answer says only that a text changed and which one; the new wording is read from the
        // cached entity, which must be up to date by the time the answer arrives.
        pushed.OnResult(this, [this](const TownGuildTextFieldDialogProperties& text) {
            if (!text.IsChangeText())
                return;
            switch (static_cast<GuildTextFieldType>(text.TextFieldType())) {
            case GuildTextFieldType::ChangeInviteMessage: return ShowInviteMessage();
            case GuildTextFieldType::ChangeGuildMessage: return ShowGuildMessage();
            case GuildTextFieldType::ChangeGuildName: return ShowGuildName();
            // A posted message ends up here, since this dialog has no text that shows it.
            default: return;
            }
        });
    };
    push(requestListButton, ViewNames::TownGuildRequestUserList, nullptr);
    // The terms dialog reports whether anything was changed, so closing it untouched leaves the
    // line as it is.
    push(termsButton, ViewNames::TownGuildTerms, nullptr, [this](const PushedView& pushed) {
        pushed.OnResult(this, [this](const PopGuildTermsDialogProperties& terms) {
            if (terms.IsChange())
                UpdateTerms();
        });
    });
    push(
        inviteMessageButton, ViewNames::TownGuildTextField,
        [] { return TextField(GuildTextFieldType::ChangeInviteMessage); }, hearText);
    push(
        guildMessageButton, ViewNames::TownGuildTextField,
        [] { return TextField(GuildTextFieldType::ChangeGuildMessage); }, hearText);
    push(
        postMessageButton, ViewNames::TownGuildTextField, [] { return TextField(GuildTextFieldType::SendTweet); },
        hearText);
    push(tourMessageButton, ViewNames::TownGuildTourMessageSettingDialog, nullptr);
    push(iconChangeButton, ViewNames::TownGuildIconSelectDialog, [] {
        const auto select = New<GuildIconSelectDialogProperties>();
        // Icon 0 is passed when the guild's info is not loaded.
        select->SetSelectIconId(Cached().GuildInfo ? Cached().GuildInfo->icon_id : 0);
        select->SetIsIncludePossession(true);
        select->SetIsRequestIconChange(true);
        return Ref<Properties>(select);
    });
    push(
        guildNameButton, ViewNames::TownGuildTextField, [] { return TextField(GuildTextFieldType::ChangeGuildName); },
        hearText);

    // Read once while the layer is set up, so a change of role does not reach the buttons of a
    // dialog that is already open. The request list button is left out of the loop on purpose of
    // the rule above: it is not tied to the role.
    const bool isAdmin = Cached().Guild->IsAdmin();
    for (const auto& button : {termsButton, inviteMessageButton, guildMessageButton, postMessageButton,
                               tourMessageButton, iconChangeButton, guildNameButton})
        button->SetInteractable(isAdmin);
    ShowInviteMessage();
    ShowGuildMessage();
    ShowGuildName();
    UpdateRequestList();
    UpdateTerms();
    dialog->Open();
    // Others may have asked to join, or been answered on another device, since the guild's page was read: the count is
    // the list's as it stands, as its own dialog would show it.
    QueueRequest(GuildJoinRequestListRequest{}, this,
                 [this](const Ref<GuildJoinRequestListResponse>&) { UpdateRequestList(); });
}

// Takes the count and the badge from the cached entity, never from a response. It runs at setup,
// when the list request is answered, and on return from the list's own view.
void TownGuildAdminDialogLayer::UpdateRequestList()
{
    requestTipsText->Set(Cached().JoinRequestCount);
    requestListBadge->SetActive(Cached().IsEnableJoinRequestBadge());
}

void TownGuildAdminDialogLayer::UpdateTerms()
{
    // Without a setting, the guild is shown as free to join with a minimum of 0. With approval
    // required and a minimum of 5000, the approval text is chosen and 5000 is put into it.
    const Ref<GuildGuildJoinSetting> setting = Cached().JoinSetting;
    const bool isRequired = setting && setting->is_request_required;
    termsTipsText->SetLocalizationKey(isRequired ? termsApprovalKey : termsFreeKey);
    termsTipsText->Set(setting ? setting->min_deck_total_battle_point : 0);
}

void TownGuildAdminDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // The request list is pushed without a listener, so its return is noticed here; the text and
    // terms dialogs report through their answers instead.
    if (viewName == ViewNames::TownGuildRequestUserList)
        UpdateRequestList();
}

/// Whether one kind of guild war notice goes to the guild's chat.
struct TourMessageSettingModel {
    TourMessageSettingModel(int id, bool isEnableNotice)
        : TourMessage(Table<GuildTourMessageData>().FirstOrDefaultWithErrorLog(id)), IsEnableNotice(isEnableNotice)
    {
    }

    // Empty when no row has the id. Users of the model test it before reading the name, the
    // message or the id.
    Row<GuildTourMessageData> TourMessage;
    bool IsEnableNotice = false;
};

// One line of the notice list. It holds a reference to the dialog's own model, so a toggle is
// written straight into the list that Change later reads, and it survives the cell being set up
// with another model.
class TourMessageSettingCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<TourMessageSettingModel>& shown)
    {
        model = shown;
        toggleButton->SetStateOn(model->IsEnableNotice, false);
        titleText->SetText(model->TourMessage ? model->TourMessage->Name : "");
        messageText->SetText(model->TourMessage ? model->TourMessage->Message : "");
    }

    void OnWake() override
    {
        // Subscribed once on waking, not in Setup, so showing another model adds no second
        // handler. The handler looks up the model at the click and does nothing before the first
        // Setup.
        toggleButton->OnClickUp().Subscribe(this, [this] {
            if (model)
                model->IsEnableNotice = toggleButton->IsOn();
        });
    }

private:
    Handle<Text> titleText;
    Handle<Text> messageText;
    Handle<CommonPushButton> toggleButton;
    FIELDS(titleText, messageText, toggleButton)

    Ref<TourMessageSettingModel> model;
};

/// The guild war notices that the server posts to the guild's chat, each of which the admin may switch off.
class TownGuildTourMessageSettingDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(ViewProperties()); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Change();
        });
        gridScroll->Initialize();
        // Hidden until the list arrives, so that no notice is shown in a state the server has not
        // confirmed.
        dialog->SetActive(false);
        QueueRequest(
            GuildGvgNotificationListRequest{}, this,
            [this](const Ref<GuildGvgNotificationListResponse>& response) {
                // The server names the notices that are off, and the rest count as on. With rows
                // 1, 2 and 3 and 2 inactive, the models start as on, off, on.
                models.clear();
                for (const GuildTourMessageData& row : Table<GuildTourMessageData>())
                    models.push_back(
                        New<TourMessageSettingModel>(row.Id, !Contains(response->inactive_tour_message_types, row.Id)));
                dialog->SetActive(true);
                dialog->Open();
                gridScroll->Bind<TourMessageSettingCell>(models);
            },
            // A pop-up that never opened would take no back key: it goes with the error's own box.
            [this](const auto&) { PopView(); });
    }

    // Sends the full set of notices that are off, not just those changed since opening. If 2 was
    // off and the player also switches off 3, the request holds 2 and 3; with all of them on, it
    // is empty.
    void Change()
    {
        GuildGvgNotificationUpdateRequest request;
        for (const Ref<TourMessageSettingModel>& model : models) {
            if (!model->IsEnableNotice && model->TourMessage)
                request.inactivating_tour_message_types.push_back(model->TourMessage->Id);
        }
        // Closing waits for the successful answer, and the closed handler then pops the view.
        // Leaving the dialog by another way sends nothing.
        QueueRequest(request, this, [this](const auto&) { dialog->Close(); });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(dialog, gridScroll)

    std::vector<Ref<TourMessageSettingModel>> models;
};

} // namespace

// The classes sit in an unnamed namespace, so other source files cannot name them; the registry is
// how they are made known outside.
REGISTER_COMPONENT(TownGuildAdminDialogLayer);
REGISTER_COMPONENT(TourMessageSettingCell);
REGISTER_COMPONENT(TownGuildTourMessageSettingDialogLayer);

} // namespace Orvel::Guild

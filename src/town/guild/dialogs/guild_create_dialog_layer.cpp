/*
 * Lets the player found a guild by choosing a name and an icon and paying in coins. Setup wires
 * the dialog and preselects an icon, and each appearance compares the coins held with the price
 * and brings up the wallet bar. Creating checks the coins again before the request goes out.
 * Success and the error of already being in a guild both end by closing the dialog, whose closed
 * handler pops the view and tells the caller which of the two happened.
 */
#include "base/log.h"
#include "base/text/text.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/guild/guild.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/entities/player/item_possession.h"
#include "town/guild/guild_constants.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Guild {
namespace {

constexpr std::string_view GuildCreateErrorDialogView = "GuildCreateErrorDialogView";

int64_t HeldCoins()
{
    return ToPossession(ItemType::coin, 0);
}

// Turning the bar off also sends an empty item list; turning it on lists coins alone.
void PublishWalletBar(bool isActive)
{
    Broker::Publish(
        ActiveWalletBar{.IsActive = isActive,
                        .WalletItems = isActive ? std::vector<WalletItem>{{ItemType::coin}} : std::vector<WalletItem>{},
                        .IsEnabledBgImage = true,
                        .IsInteractableChargeButton = true,
                        .IsSpecialCommercialCode = isActive});
}

/// Founds a guild: a name, an icon, and the coins it costs.
class TownGuildCreateDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerAppear() override;
    void OnLayerDisappear() override { PublishWalletBar(false); }

    void ShowIcon(const GuildIconData& icon);
    void UpdateCreateButton();
    void OnEndEdit(const std::string& text);
    void Create();
    void OnCreateError(const Row<ErrorData>& error);

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> nameInputField;
    // Counted in UTF-16 units, not visible characters, so an emoji outside the basic plane takes
    // two. Nine letters and one such emoji make 11 and exceed a limit of 10.
    int characterLimit = 10;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> iconNameText;
    Handle<CommonPushButton> changeIconButton;
    Handle<UILocalizationText> requiredCoinText;
    Color shortageColor = Color::Red();
    /// The member whose icon is chosen at first.
    int defaultGuildThumbnailCharacterId = 1;
    FIELDS(dialog, nameInputField, characterLimit, guildThumbnail, iconNameText, changeIconButton, requiredCoinText,
           shortageColor, defaultGuildThumbnailCharacterId)

    Color defaultColor;
    // Goes into the create request as it stands, and stays 0 until ShowIcon has run.
    int selectIconId = 0;
    // Set before the dialog is closed, because the closed handler picks the view's answer by it.
    bool isAlreadyJoined = false;
};

void TownGuildCreateDialogLayer::InitializeOnce()
{
    // Must be taken before the shortage colour is first applied in OnLayerAppear, or the normal
    // colour would be lost.
    defaultColor = requiredCoinText->GetComponent<Text>()->GetColor();
    requiredCoinText->Set(Constants::NumberOfCoinRequiredToCreateGuild);
    dialog->OnClosed().Subscribe(this, [this] {
        PublishWalletBar(false);
        PopOwnView(isAlreadyJoined ? New<PopGuildAlreadyJoinedProperties>() : nullptr);
    });
    dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->OnClickUp().Subscribe(this, [this] { Create(); });
    nameInputField->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string& text) { OnEndEdit(text); });
    changeIconButton->OnClickUp().Subscribe(this, [this] {
        const auto select = New<GuildIconSelectDialogProperties>();
        // Passes the current choice, so the icon dialog knows what is selected at the moment of
        // the click.
        select->SetSelectIconId(selectIconId);
        Director()
            .Push(ViewNames::TownGuildIconSelectDialog, select)
            .OnResult<Properties>(this, [this](const Properties& answer) {
                // The dialog answers with the icon only when one was set.
                if (const auto* picked = dynamic_cast<const GuildIconSelectDialogProperties*>(&answer))
                    if (const auto icon = Table<GuildIconData>().FirstOrDefaultWithErrorLog(picked->SelectIconId()))
                        ShowIcon(*icon);
            });
    });
    // Opened before the icon lookup, so a missing default icon still leaves an open dialog in
    // which another can be chosen.
    dialog->Open();
    UpdateCreateButton();

    // The default must be an icon given from the start, and its character must exist and have
    // joined. The character is tested before it is used, since an icon may have none.
    const auto preselected = Table<GuildIconData>().FirstWhere([this](const GuildIconData& icon) {
        const auto character = icon.Character();
        return icon.IsGivingFromFirst && character && character->IsJoin() &&
               icon.CharacterId == defaultGuildThumbnailCharacterId;
    });
    if (!preselected)
        return LogError("The guild icon's default icon does not exist. ID: {0} Update defaultGuildThumbnailCharacterId "
                        "of TownGuildCreateDialogLayer.",
                        defaultGuildThumbnailCharacterId);
    ShowIcon(*preselected);
}

void TownGuildCreateDialogLayer::OnLayerAppear()
{
    // Compared on each appearance, as the coins may have changed while another view was in front.
    // Holding exactly the price is no shortage.
    requiredCoinText->SetColor(HeldCoins() < Constants::NumberOfCoinRequiredToCreateGuild ? shortageColor
                                                                                          : defaultColor);
    PublishWalletBar(true);
}

// The one place that sets the chosen id, so the icon shown and the icon sent stay the same.
void TownGuildCreateDialogLayer::ShowIcon(const GuildIconData& icon)
{
    selectIconId = icon.Id;
    guildThumbnail->SetupIcon(icon.Id);
    iconNameText->SetText(icon.Name);
}

void TownGuildCreateDialogLayer::UpdateCreateButton()
{
    // A name of nothing but blanks keeps the button off. This runs at setup and after an edit
    // ends, not at each keystroke.
    dialog->GetCommonDialogButton(ButtonType::Normal1)->SetInteractable(!IsBlank(nameInputField->InputText()));
}

void TownGuildCreateDialogLayer::OnEndEdit(const std::string& text)
{
    // Cut at the last whole character, so that half of a pair never reaches the server.
    nameInputField->GetInputField()->SetTextWithoutNotify(
        Utf16Length(text) > characterLimit ? Utf16Substring(text, 0, characterLimit) : text);
    // Comes after the text is written back, since it reads the field and not the argument.
    UpdateCreateButton();
}

void TownGuildCreateDialogLayer::Create()
{
    // The coins are read afresh, because the colour set on appearance does not block the button.
    // Were the price 100 with 30 held, the shortage shown would be 70 and no request would be
    // sent.
    const int64_t coins = HeldCoins();
    if (coins < Constants::NumberOfCoinRequiredToCreateGuild)
        return ShowCoinShortage(Constants::NumberOfCoinRequiredToCreateGuild - coins);
    GuildCreateRequest request;
    request.icon_id = selectIconId;
    request.name = nameInputField->InputText();
    QueueRequest(
        request, this,
        [this](const Ref<GuildCreateResponse>&) {
            // Listeners hear of the new guild before the dialog starts to close. The closed
            // handler then pops the view with no answer, as isAlreadyJoined is still false.
            TownBroker::CurrentOrGlobal().Publish(GuildCreateResponseMessage{});
            dialog->Close();
        },
        [this](const Row<ErrorData>& error) { OnCreateError(error); });
}

void TownGuildCreateDialogLayer::OnCreateError(const Row<ErrorData>& error)
{
    // An empty error, or one of another kind, changes nothing here: the dialog stays open with its
    // name and icon.
    if (!error || !MatchErrorNameType(error->Name, ErrorNameType::OrvelGuildGuildAlreadyJoinedError))
        return;
    isAlreadyJoined = true;
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(GuildCreateErrorDialogView));
    box->SetTitle(LocalizationText::Get("GuildCreate-Error-Title"));
    box->SetMessage(LocalizationText::Get("GuildCreate-GuildAlreadyJoinedError-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    // The dialog closes only after the error box has answered, so the player reads the message
    // first; the closed handler then answers with PopGuildAlreadyJoinedProperties.
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] { dialog->Close(); });
}

} // namespace

REGISTER_COMPONENT(TownGuildCreateDialogLayer);

} // namespace Orvel::Guild

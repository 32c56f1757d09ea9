/*
 * Runs the dialog in which a player sends the day's guild gift to members and takes the gifts that
 * are waiting. Opening loads the send list, then the first page of waiting gifts, and shows the
 * dialog only when both have arrived. Cells report a press by index; the layer looks that index up
 * in its own vectors and sends the request. The answers to sending and receiving update those
 * vectors first, then the grid and the badges, which are both drawn from them. Errors saying that
 * a list is out of date make the layer fetch that list again.
 */
#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/guild/guild.h"
#include "masterdata/guild/row_in_force.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/shop.h"
#include "masterdata/text_utility.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_gift.h"
#include "network/apis/player/item_records.h"
#include "network/entities/guild/guild_entity.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Guild {
namespace {

// The values are cast to and from the dialog's tab indices, so their order must match the order of
// its tabs.
NAMED_ENUM(GiftTabType, Send, Receive);

/// After these the members that may be sent to are listed again.
const ErrorNameType SendErrors[] = {ErrorNameType::OrvelGuildTargetMemberNotSameGuildError,
                                    ErrorNameType::OrvelGuildSendGiftNotFoundError,
                                    ErrorNameType::OrvelGuildTargetNotInGuildError};

// Can be null when no row is in force, so callers check the result before use.
Row<GuildGiftData> TodaysGift()
{
    return RowInForce(Table<GuildGiftData>().All());
}

/// A member to send today's gift to, or a gift waiting for the player.
class GuildGiftCell final : public InfiniteGridCell {
public:
    /// What its send button reports to its list (`InfiniteGridScroll::OnCellAction`).
    static constexpr std::string_view SendAction = "send";
    /// What its button to take the gift reports to its list.
    static constexpr std::string_view ReceiveAction = "receive";

    // The picture comes from the gift in force at binding, not from the one that the layer stored
    // when it opened.
    void SetupSend(const Ref<GuildGuildMember>& shown)
    {
        member = shown;
        Show(true, member->name);
        profileThumbnail->SetupProfile(member, GameMode::stage);
        if (const auto gift = TodaysGift())
            giftThumbnail->Set(gift->ThumbnailId);
    }

    // The picture follows the gift's own id, since a waiting gift may be from another day than
    // today. The remaining time is worked out once, at binding: a gift that expires at 18:00 and
    // is bound at 15:00 shows three hours until the cell is set up again.
    void SetupReceive(const Ref<GuildGuildGift>& shown)
    {
        gift = shown;
        Show(false, gift->name);
        profileThumbnail->SetupProfile(gift, GameMode::stage);
        if (const auto row = Table<GuildGiftData>().FirstOrDefaultWithErrorLog(gift->gift_id))
            giftThumbnail->Set(row->ThumbnailId);
        deadlineText->SetText(TimeUtility::GetRemainingTimeString(gift->ExpireAt - ServerDateTime::Now()));
    }

    // The subscriptions carry only the name of an action and no data of the row, so they stay
    // valid when the cell is set up for another one.
    void OnWake() override
    {
        sendButton->OnClickUp().Subscribe(this, [this] { ReportAction(SendAction); });
        receiveButton->OnClickUp().Subscribe(this, [this] { ReportAction(ReceiveAction); });
    }

private:
    // Sets both halves each time, so exactly one is active whatever the cell showed before.
    void Show(bool isSend, std::string_view name)
    {
        goSend->SetActive(isSend);
        goReceive->SetActive(!isSend);
        nameText->SetText(name);
    }

    Handle<Text> nameText;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<CommonItemThumbnail> giftThumbnail;
    Handle<EngineObject> goSend;
    Handle<CommonPushButton> sendButton;
    Handle<EngineObject> goReceive;
    Handle<CommonPushButton> receiveButton;
    Handle<Text> deadlineText;
    FIELDS(nameText, profileThumbnail, giftThumbnail, goSend, sendButton, goReceive, receiveButton, deadlineText)

    Ref<GuildGuildMember> member;
    // Like the member above, written only by its own setup. Which of the two is current depends on
    // the half that is active.
    Ref<GuildGuildGift> gift;
};

/// The guild's daily gift: today's gift, the members it may still go to, and the gifts waiting for the player.
class TownGuildGiftDialogLayer final : public ViewLayer {
public:
    // Localization keys, not finished texts. The one for receiveComplete is formatted with the
    // number of gifts received.
    struct ToastKeys {
        std::string sendComplete;
        std::string bulkSendComplete;
        std::string sendError;
        std::string sendEmpty;
        std::string receiveComplete;
        std::string receiveError;
        std::string receiveEmpty;
        FIELDS(sendComplete, bulkSendComplete, sendError, sendEmpty, receiveComplete, receiveError, receiveEmpty)
    };

private:
    void InitializeOnce() override;

    void ShowTodaysGift();
    void LoadSendList(std::function<void()> then);
    void LoadReceivePage(std::function<void()> then);
    void SelectTab(GiftTabType tab);
    void SetupGrid(GiftTabType tab);
    void SetBadges();
    void OnClickButton(ButtonType type);
    void Send(std::vector<Ref<GuildGuildMember>> members);
    void Receive(std::vector<int> ids);
    void OnSendError(const Row<ErrorData>& error);
    void OnReceiveError(const Row<ErrorData>& error);
    // OnClickButton relies on the same pairing of button types and tabs, so the two must change
    // together.
    Handle<CommonDialogButton> BulkButton(GiftTabType tab) const
    {
        return dialog->GetCommonDialogButton(tab == GiftTabType::Send ? ButtonType::Normal1 : ButtonType::Normal2);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonItemThumbnail> todayGiftThumbnail;
    Handle<Text> todayGiftText;
    Handle<EngineObject> goLimit;
    Handle<Text> limitText;
    Handle<EngineObject> goCampaign;
    Handle<CommonPushButton> shopButton;
    // The menu that the shop selects first when it is opened from here.
    int shopMenuId = 2007;
    Handle<InfiniteGridScroll> sendGridScroll;
    Handle<EngineObject> sendEmptyMessage;
    Handle<EngineObject> sendTabBadge;
    Handle<InfiniteGridScroll> receiveGridScroll;
    Handle<EngineObject> receiveEmptyMessage;
    Handle<EngineObject> receiveTabBadge;
    ToastKeys toastKeys;
    FIELDS(dialog, todayGiftThumbnail, todayGiftText, goLimit, limitText, goCampaign, shopButton, shopMenuId,
           sendGridScroll, sendEmptyMessage, sendTabBadge, receiveGridScroll, receiveEmptyMessage, receiveTabBadge,
           toastKeys)

    std::string todayGiftLineKey = "TownGuildGiftDialogLayer-TodayGift";
    // Cell indices of the send grid point into this vector, so a change to it has to be followed
    // by SetupGrid.
    std::vector<Ref<GuildGuildMember>> sendPlayers;
    // The gifts loaded so far, not all that wait. Its size is also the offset of the next page.
    std::vector<Ref<GuildGuildGift>> receivePlayers;
    // The total that the server last reported. While it differs from the number of loaded gifts,
    // scrolling to the end asks for more.
    int receivePlayerCount = 0;
    Row<GuildGiftData> gift;
    // True while a page requested by scrolling is on its way, so that reaching the end again does
    // not request the same offset twice.
    bool isLoadingPage = false;
    ClaimSender claims;
};

void TownGuildGiftDialogLayer::InitializeOnce()
{
    sendGridScroll->Initialize();
    receiveGridScroll->Initialize();
    // With 30 gifts loaded of 45, reaching the end requests the page at offset 30. With 45 of 45
    // nothing is sent.
    receiveGridScroll->Settings().OnScrollToEndPosition().Subscribe(this, [this] {
        if (isLoadingPage || receivePlayerCount == Count(receivePlayers))
            return;
        // Cleared in the callback below on success and in LoadReceivePage's error handler on
        // failure. If either were missing, paging would stop for as long as the dialog lives.
        isLoadingPage = true;
        LoadReceivePage([this] {
            isLoadingPage = false;
            SetupGrid(GiftTabType::Receive);
        });
    });

    // The list can shrink between binding and press: while LoadSendList waits for its answer it is
    // empty, and the range check turns the press into nothing.
    sendGridScroll->OnCellAction(GuildGiftCell::SendAction).Subscribe(this, [this](int index) {
        if (IsInRange(sendPlayers, index))
            Send({sendPlayers[static_cast<size_t>(index)]});
    });
    // One gift takes the same path as a bulk receive, as a list with a single id.
    receiveGridScroll->OnCellAction(GuildGiftCell::ReceiveAction).Subscribe(this, [this](int index) {
        if (IsInRange(receivePlayers, index))
            Receive({receivePlayers[static_cast<size_t>(index)]->receive_gift_id});
    });

    // Needs only master data, so it does not wait for the requests below.
    ShowTodaysGift();
    shopButton->OnClickUp().Subscribe(this, [this] {
        const auto shop = New<ShopTopProperties>();
        shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
        shop->SetFirstSelectMenuId(shopMenuId);
        Director().Push(ViewNames::TownShopTop, shop);
    });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    // A report for a tab that is not selected is ignored, so only the chosen tab's grid is bound.
    dialog->OnTabChanged().Subscribe(this, [this](int tab, bool isSelected) {
        if (isSelected)
            SelectTab(static_cast<GiftTabType>(tab));
    });

    // The inactive state also serves as a signal: the error handlers of both loads read it to tell
    // that the dialog never opened, and then pop the view.
    dialog->SetActive(false);
    // The loads are chained because the start tab can be chosen only when both lists are known.
    LoadSendList([this] {
        LoadReceivePage([this] {
            dialog->SetActive(true);
            SetBadges();
            // With nobody left to send to and three gifts waiting, the dialog starts on the
            // receive tab. With both lists empty it keeps its usual start tab.
            if (sendPlayers.empty() && !receivePlayers.empty())
                dialog->CurrentParameters().startTabIndex = ToInt(GiftTabType::Receive);
            dialog->Open();
            dialog->PinToTab(ToInt(GiftTabType::Send), sendTabBadge->GetTransform());
            dialog->PinToTab(ToInt(GiftTabType::Receive), receiveTabBadge->GetTransform());
        });
    });
}

void TownGuildGiftDialogLayer::ShowTodaysGift()
{
    gift = TodaysGift();
    // The table is meant to hold a gift at every moment; without one there is nothing to show.
    if (!gift)
        return;
    todayGiftThumbnail->Set(gift->ThumbnailId);
    std::vector<std::string> lines;
    // Each item gives one line, so a gift of two items shows two. An item without a name still
    // gets its line, with an empty name beside the quantity.
    for (const Row<GuildGiftItemData>& item : gift->Items())
        lines.push_back(LocalizationText::Format(todayGiftLineKey, item->Name().value_or(""), item->ItemQuantity));
    todayGiftText->SetText(Join(lines, "\n"));
    // A gift without an end hides the limit. The time helper is given the end itself here, moved
    // to the server's time zone, whereas a cell gives it the span that is left.
    goLimit->SetActive(gift->HasEndAt());
    if (gift->HasEndAt())
        limitText->SetText(TimeUtility::GetRemainingTimeString(ServerDateTime::MoveToServerTimeZone(gift->EndAt)));
    goCampaign->SetActive(!gift->IsDefault);
}

// Empties the list at once and replaces it when the answer comes. The continuation runs only on
// success, so work that needs the new list belongs there and not after the call.
void TownGuildGiftDialogLayer::LoadSendList(std::function<void()> then)
{
    sendPlayers.clear();
    // A dialog that never opened would take no back key: it goes with the error's own box.
    QueueRequest(
        GuildGiftSendListRequest{}, this,
        [this, then](const Ref<GuildGiftSendListResponse>& response) {
            sendPlayers = response->target_members;
            then();
        },
        [this](const auto&) {
            // An active dialog is already open, as on the reload after a failed send, and stays
            // open with an empty list.
            if (!dialog->IsActiveSelf())
                PopView();
        });
}

// Adds the next page to the gifts already held. To load from the start, a caller must clear
// receivePlayers first, as OnReceiveError does.
void TownGuildGiftDialogLayer::LoadReceivePage(std::function<void()> then)
{
    GuildGiftReceiveListRequest request;
    request.offset = Count(receivePlayers);
    QueueRequest(
        request, this,
        [this, then](const Ref<GuildGiftReceiveListResponse>& response) {
            for (const Ref<GuildGuildGift>& gift : response->receive_gifts) {
                // Pages can overlap when the waiting gifts change between two requests. A gift
                // whose id is already held is skipped, so no gift is listed twice.
                if (!Any(receivePlayers, [&](const Ref<GuildGuildGift>& loaded) {
                        return loaded->receive_gift_id == gift->receive_gift_id;
                    }))
                    receivePlayers.push_back(gift);
            }
            receivePlayerCount = response->receive_gifts_count;
            then();
        },
        [this](const auto&) {
            isLoadingPage = false;
            if (!dialog->IsActiveSelf())
                PopView();
        });
}

// Both bulk buttons are switched on each change, so only the one of the chosen tab shows.
// SetupGrid then colours it.
void TownGuildGiftDialogLayer::SelectTab(GiftTabType tab)
{
    BulkButton(GiftTabType::Send)->SetActive(tab == GiftTabType::Send);
    BulkButton(GiftTabType::Receive)->SetActive(tab == GiftTabType::Receive);
    SetupGrid(tab);
}

// Binds one tab's grid to the current contents of its vector. It has to run after the vector
// changes, since the cells keep what they were given.
void TownGuildGiftDialogLayer::SetupGrid(GiftTabType tab)
{
    const bool isSend = tab == GiftTabType::Send;
    const bool isEmpty = isSend ? sendPlayers.empty() : receivePlayers.empty();
    InfiniteGridScroll& grid = isSend ? *sendGridScroll : *receiveGridScroll;
    if (isSend)
        grid.Bind<GuildGiftCell>(sendPlayers, [](GuildGiftCell& cell, const auto& member) { cell.SetupSend(member); });
    else
        grid.Bind<GuildGiftCell>(receivePlayers,
                                 [](GuildGiftCell& cell, const auto& waiting) { cell.SetupReceive(waiting); });
    grid.ScrollToTop();
    (isSend ? sendEmptyMessage : receiveEmptyMessage)->SetActive(isEmpty);
    // Only the colour changes for an empty list. The button still takes a press, which
    // OnClickButton answers with the toast for an empty list.
    BulkButton(tab)->GetButton()->SetColor(!isEmpty);
}

// Reads the lists as they stand, so call it after they have been updated.
void TownGuildGiftDialogLayer::SetBadges()
{
    sendTabBadge->SetActive(!sendPlayers.empty());
    receiveTabBadge->SetActive(!receivePlayers.empty());
    // The guild's gift badge tells gifts waiting to be received, as the guild's own answer does: someone still to send
    // to lights only the send tab, or closing the dialog would light a badge that the guild page puts out again.
    EntityRepository::Get<GuildEntity>()->UpdateHasGift(!receivePlayers.empty());
}

void TownGuildGiftDialogLayer::OnClickButton(ButtonType type)
{
    if (type == ButtonType::Normal1) {
        if (sendPlayers.empty())
            return ShowLocalizedToast(this, toastKeys.sendEmpty);
        // Passes a copy, because Send moves its parameter into the request while sendPlayers must
        // last until the answer.
        return Send(sendPlayers);
    }
    if (type == ButtonType::Normal2) {
        if (receivePlayers.empty())
            return ShowLocalizedToast(this, toastKeys.receiveEmpty);
        // Takes the first loaded gifts up to the limit in the settings: with a limit of 50, 120
        // loaded gifts give 50 ids and 8 give all 8. Capping at the vector's size also keeps the
        // iterator below within range.
        const size_t count =
            std::min(receivePlayers.size(), static_cast<size_t>(ToValue(CommonSettingType::max_receive_gift)));
        return Receive(
            Select(std::vector(receivePlayers.begin(), receivePlayers.begin() + static_cast<ptrdiff_t>(count)),
                   [](const Ref<GuildGuildGift>& waiting) { return waiting->receive_gift_id; }));
    }
}

void TownGuildGiftDialogLayer::Send(std::vector<Ref<GuildGuildMember>> members)
{
    GuildGiftSendRequest request;
    request.target_guild_members = std::move(members);
    QueueRequest(
        request, this,
        [this](const Ref<GuildGiftSendResponse>& response) {
            // Removes only the members that the answer confirms: if five were asked for and three
            // sent, two stay listed. A member is matched by player id and world id together, so an
            // equal player id in another world is not removed.
            std::erase_if(sendPlayers, [&](const Ref<GuildGuildMember>& member) {
                return Any(response->sent_members, [&](const Ref<GuildGiftSendResponseSentMembers>& sent) {
                    return sent->player_id == member->player_id && sent->world_id == member->world_id;
                });
            });
            // Chosen by how many were sent, not by which button was pressed: a bulk send that
            // reached one member shows the single toast.
            ShowLocalizedToast(this, response->sent_members.size() == 1 ? toastKeys.sendComplete
                                                                        : toastKeys.bulkSendComplete);
            SetupGrid(GiftTabType::Send);
            SetBadges();
        },
        [this](const Row<ErrorData>& error) { OnSendError(error); });
}

// Acts only on the errors listed in SendErrors. Any other error, or a null row, leaves the list
// and the badges as they are.
void TownGuildGiftDialogLayer::OnSendError(const Row<ErrorData>& error)
{
    if (!error || !Any(SendErrors, [&](ErrorNameType name) { return MatchErrorNameType(error->Name, name); }))
        return;
    ShowLocalizedToast(this, toastKeys.sendError);
    LoadSendList([this] {
        SetBadges();
        SetupGrid(GiftTabType::Send);
    });
}

void TownGuildGiftDialogLayer::Receive(std::vector<int> ids)
{
    GuildGiftReceiveRequest request;
    request.target_receive_gift_ids = std::move(ids);
    // The member pointer names the request field that holds the gift ids.
    claims.Send(
        std::move(request), &GuildGiftReceiveRequest::target_receive_gift_ids, this,
        [this](const Ref<GuildGiftReceiveResponse>& response) {
            // Sums the counts of the entries, not the entries: two entries with counts 2 and 3 are
            // announced as 5.
            const int count = Sum(response->received_guild_gifts,
                                  [](const Ref<GuildReceiveGuildGift>& received) { return received->count; });
            ShowAsToast(response->updated_items, LocalizationText::Format(toastKeys.receiveComplete, count));
            // The answer brings a new list and a new total, which replace the old ones together.
            // Later pages continue from the size of this list.
            receivePlayers = response->receive_gifts;
            receivePlayerCount = response->receive_gifts_count;
            SetupGrid(GiftTabType::Receive);
            SetBadges();
        },
        [this](const Row<ErrorData>& error) { OnReceiveError(error); });
}

void TownGuildGiftDialogLayer::OnReceiveError(const Row<ErrorData>& error)
{
    if (!error || !MatchErrorNameType(error->Name, ErrorNameType::OrvelGuildReceiveGiftNotFoundError))
        return;
    ShowLocalizedToast(this, toastKeys.receiveError);
    // Makes the reload start at offset 0. Otherwise the gifts that are gone would stay listed and
    // only a later page would be added.
    receivePlayers.clear();
    LoadReceivePage([this] {
        SetBadges();
        SetupGrid(GiftTabType::Receive);
    });
}

} // namespace

REGISTER_COMPONENT(GuildGiftCell);
REGISTER_COMPONENT(TownGuildGiftDialogLayer);

} // namespace Orvel::Guild

/*
 * Runs the friend dialog: a side menu chooses between four paged lists and a search by friend id,
 * and buttons on the player cells send the friend requests. The layer fetches the pages and hands
 * them to a single list object. That object sends the button requests and reports back by messages
 * on the broker, without knowing the layer. The selected menu ties it together: a page that
 * arrives for another menu is dropped. The dialog stays hidden until the first page or the search
 * is ready.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/other_player_profile_properties.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/input/input.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/localization_text.h"
#include "masterdata/text_utility.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/friend.h"
#include "network/apis/player/profile.h"
#include "network/entities/player/player_entity.h"
#include "town/friend/friend_constants.h"
#include "town/friend/friend_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <charconv>

namespace Orvel::Friend {

/// The side menu's buttons, in order.
NAMED_ENUM(MenuType, Information, Search, Applied, Unapproved, Block);
// The names count as well as the values: a cell reports its button to the list under the name of
// the type, and the list subscribes to each of those names.
NAMED_ENUM(CellButtonType, Request, RequestCancel, Reject, Unblock, Accept, FriendRemove);

/// On the town's broker.
struct FriendMenuDictionaryAdditionalUpdate {
    // How many entries are loaded, which is where the next page begins: with 20 loaded, the page
    // from offset 20 is asked for.
    int Offset = 0;
};
// Carries what a button's response says about news to the layer, which owns the badges.
struct FriendMenuNotification {
    FriendNotification Notification;
};
// Has the layer load the selected menu again from offset 0.
struct FriendMenuRefresh {};
// The same reload, after a request that failed because the relation shown was stale.
struct FriendErrorRefresh {};
/// A friend was removed: the count shown has one fewer, while the list is not asked for again.
struct FriendMenuFriendRemoved {};

namespace {

// The lists publish and the layer subscribes through this one function, so that both choose the
// broker in the same way.
MessageBroker& Broker()
{
    return TownBroker::CurrentOrGlobal();
}

// The buttons that one menu gives its cells. A menu without an entry gets cells without buttons.
struct CellParameter {
    MenuType menuType{};
    std::vector<CellButtonType> defaultButtonTypes;
    FIELDS(menuType, defaultButtonTypes)
};

// The text for a list that turns out empty, by menu.
struct AlertLocalization {
    MenuType menuType{};
    std::string aleartLocalizationKey;
    FIELDS(menuType, aleartLocalizationKey)
};

} // namespace

/// Another player, with the buttons that the menu allows. A button's tap goes to the list as the action named after
/// its type, and to whoever hears `OnButtonTapped` where the cell stands alone; a tap anywhere else on the cell opens
/// the player's profile.
class FriendCell final : public InfiniteGridCell {
public:
    Stream<CellButtonType> OnButtonTapped() const { return buttonTapped; }
    const Ref<FriendFriend>& Friend() const { return friend_; }

    // Looks the buttons up by menu; with two entries for one menu the first counts.
    void Setup(const Ref<FriendFriend>& entry, MenuType menuType)
    {
        const auto parameter =
            std::ranges::find_if(cellParameters, [&](const CellParameter& p) { return p.menuType == menuType; });
        Setup(entry, parameter == cellParameters.end() ? std::vector<CellButtonType>{} : parameter->defaultButtonTypes);
    }

    void Setup(const Ref<FriendFriend>& entry, const std::vector<CellButtonType>& buttonTypes)
    {
        // Must come before `SetButton`, which colours the accept button by whether this player is
        // blocked.
        friend_ = entry;
        SetButton(buttonTypes);
        profileThumbnail->SetupIconById(entry->profile_icon_id, false, GameMode::stage, false);
        profileThumbnail->SetupIconFrameById(entry->profile_icon_frame_id);
        profileThumbnail->SetupPvpExFrame(entry->player_id, entry->world_id);
        nameText->SetText(entry->name);
        // A player without a guild gets a text saying so instead of a blank.
        groupNameText->SetText(entry->guild_name.empty() ? LocalizationText::Get(groupIndependenceKey)
                                                         : entry->guild_name);
        rankText->Set(entry->rank);
        totalPowerText->Set(entry->deck_total_battle_point);
        lastLoginText->Set(TimeUtility::GetTimeAgoString(entry->LastLoginAt()));
        friendNumberValueText->Format(entry->friend_count, entry->max_friend_count);
    }

    // Accept and reject have buttons of their own, and the other four types share the action
    // button. Accept with Reject shows those two and hides the action button; Unblock alone shows
    // just the action button; an empty list hides all three.
    void SetButton(const std::vector<CellButtonType>& buttonTypes)
    {
        const bool hasReject = Contains(buttonTypes, CellButtonType::Reject);
        const bool hasAccept = Contains(buttonTypes, CellButtonType::Accept);
        rejectButtonParent->SetActive(hasReject);
        acceptButtonParent->SetActive(hasAccept);
        actionButtonParent->SetActive(!buttonTypes.empty() && !hasReject && !hasAccept);
        const auto action = std::ranges::find_if(buttonTypes, [](CellButtonType type) {
            return type != CellButtonType::Accept && type != CellButtonType::Reject;
        });
        // The shared button has to remember which type it stands for, as its tap does not say. The
        // value for the case without such a type is not seen, because the action button is hidden
        // then.
        actionButtonType = action == buttonTypes.end() ? CellButtonType::Request : *action;
        // Pass at most one type for the shared button: its label is set by the last one in the
        // list, while its tap reports the first.
        for (const CellButtonType type : buttonTypes) {
            const Handle<CommonPushButton> button = type == CellButtonType::Reject   ? rejectButton
                                                    : type == CellButtonType::Accept ? acceptButton
                                                                                     : actionButton;
            button->SetLabelText(GetButtonLabel(type));
            button->SetColor(IsButtonInteractable(type));
        }
    }

    std::string GetButtonLabel(CellButtonType type) const
    {
        switch (type) {
        case CellButtonType::Request: return LocalizationText::Get(requestButtonTitleKey);
        case CellButtonType::RequestCancel: return LocalizationText::Get(requestCancelButtonTitleKey);
        case CellButtonType::Reject: return LocalizationText::Get(rejectButtonTitleKey);
        case CellButtonType::Unblock: return LocalizationText::Get(unblockButtonTitleKey);
        case CellButtonType::Accept: return LocalizationText::Get(acceptButtonTitleKey);
        case CellButtonType::FriendRemove: return LocalizationText::Get(friendRemoveButtonTitleKey);
        }
        return {};
    }

    /// Only accepting a blocked player looks unusable; the tap then says why.
    bool IsButtonInteractable(CellButtonType type) const
    {
        return !(type == CellButtonType::Accept && friend_ && friend_->is_block);
    }

    void OnWake() override
    {
        // Subscribed once. The handlers read the player and the action type at the time of the
        // tap, so the cell can be given to another player without subscribing again.
        rejectButton->OnClickUp().Subscribe(this, [this] { OnClickReject(); });
        acceptButton->OnClickUp().Subscribe(this, [this] { OnClickPermit(); });
        actionButton->OnClickUp().Subscribe(this, [this] { OnClickAction(); });
        profileButton->OnClickUp().Subscribe(this, [this] { OnClickCell(); });
    }

private:
    void Publish(CellButtonType type) const
    {
        ReportAction(ToString(type));
        buttonTapped.Publish(type);
    }
    void OnBlockToast() { ShowToast(this, LocalizationText::Get(blockToastKey)); }
    void OnClickReject() { Publish(CellButtonType::Reject); }
    void OnClickPermit()
    {
        // Stops before `Publish`, so neither the list nor a listener hears of the tap and no
        // request goes out.
        if (friend_->is_block)
            return OnBlockToast();
        Publish(CellButtonType::Accept);
    }
    // The fallback covers a tap before `SetButton` has run.
    void OnClickAction() { Publish(actionButtonType.value_or(CellButtonType::Request)); }

    void OnClickCell()
    {
        // Settled now: the list may give this cell to another player before the answer comes.
        const auto properties = New<OtherPlayerProfileProperties>();
        properties->SetGameMode(ToInt(GameMode::stage));
        // Judged against the player's own world, so it is known before the answer comes.
        properties->IsOtherWorld = friend_->world_id != EntityRepository::Get<PlayerEntity>()->Player->world_id;
        PlayerDetailRequest request;
        request.player_id = friend_->player_id;
        request.world_id = friend_->world_id;
        QueueRequest(std::move(request), this, [properties](const Ref<PlayerDetailResponse>& response) {
            properties->PlayerDetail = response;
            ViewDirector::Current().Push(ViewNames::TownOtherPlayerProfile, properties);
        });
    }

    Handle<ProfileThumbnail> profileThumbnail;
    Handle<EngineObject> rejectButtonParent;
    Handle<EngineObject> acceptButtonParent;
    Handle<EngineObject> actionButtonParent;
    Handle<CommonPushButton> profileButton;
    Handle<CommonPushButton> rejectButton;
    Handle<CommonPushButton> acceptButton;
    Handle<CommonPushButton> actionButton;
    std::vector<CellParameter> cellParameters;
    std::string rejectButtonTitleKey = "TownFriendDialogLayer-11";
    std::string acceptButtonTitleKey = "TownFriendDialogLayer-12";
    std::string requestButtonTitleKey = "TownFriendDialogLayer-13";
    std::string unblockButtonTitleKey = "TownFriendDialogLayer-14";
    std::string requestCancelButtonTitleKey = "TownFriendDialogLayer-15";
    std::string friendRemoveButtonTitleKey = "TownFriendDialogLayer-25";
    std::string groupIndependenceKey = "TownFriendDialogLayer-30";
    Handle<Text> nameText;
    Handle<Text> groupNameText;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> totalPowerText;
    Handle<UILocalizationText> lastLoginText;
    Handle<UILocalizationText> friendNumberValueText;
    std::string blockToastKey;
    FIELDS(profileThumbnail, rejectButtonParent, acceptButtonParent, actionButtonParent, profileButton, rejectButton,
           acceptButton, actionButton, cellParameters, rejectButtonTitleKey, acceptButtonTitleKey,
           requestButtonTitleKey, unblockButtonTitleKey, requestCancelButtonTitleKey, friendRemoveButtonTitleKey,
           groupIndependenceKey, nameText, groupNameText, rankText, totalPowerText, lastLoginText,
           friendNumberValueText, blockToastKey)

    Ref<FriendFriend> friend_;
    std::optional<CellButtonType> actionButtonType;
    Subject<CellButtonType> buttonTapped;
};

/// One of the four lists, paged from the server. One object serves all four, by `menuType`.
class FriendMenuBase : public Component {
public:
    // Goes through a virtual method so that the search, which has no scroll, can replace the
    // wiring of the list as a whole.
    void OnWake() override { OnCreate(); }

    /// `isFirstPage` replaces what is loaded; a next page is appended.
    void Setup(const std::vector<Ref<FriendFriend>>& entries, int total, MenuType menu, bool isFirstPage)
    {
        // The layer hides the list when a menu is chosen; it comes back here, together with its
        // entries.
        SetActive(true);
        // Appending needs both a page that was asked for and an offset other than 0. With 20 of 45
        // loaded, reaching the end asks for offset 20 and the answer brings the list to 40. A
        // reload from offset 0 clears the list first, even if a next page was being waited for.
        const bool isNextPage = isAdditionalData && !isFirstPage;
        if (!isNextPage)
            friends.clear();
        Append(friends, entries);
        // Set before the alert and the cells, which both choose their content by it.
        menuType = menu;
        totalFriendCount = total;
        SetupAlert(friends.empty());
        BindCells();
        // Lowered once the page is in, which lets the end of the list ask for the next one.
        isAdditionalData = false;
        // A next page keeps the player's place in the list; a list loaded anew starts at the top.
        if (isNextPage)
            return scroll->Refresh();
        scroll->ScrollToTop();
        scroll->Refresh();
    }

    MenuType Menu() const { return menuType; }

protected:
    virtual void OnCreate()
    {
        // The action carries the cell's index but not the type of its button, so each type gets a
        // subscription that remembers it.
        for (const CellButtonType type : EnumValues<CellButtonType>())
            scroll->OnCellAction(ToString(type)).Subscribe(this, [this, type](int index) {
                // The action names a position, not a player, so it is checked against the list as
                // it is now.
                if (IsInRange(friends, index))
                    OnClickCellButton(type, friends[static_cast<size_t>(index)]);
            });
        scroll->Settings().OnScrollToEndPosition().Subscribe(this, [this] { OnScrollToEndPosition(); });
        scroll->Initialize();
    }

    virtual void OnRefresh()
    {
        BindCells();
        scroll->Refresh();
    }

    // The count is handed over at the call, while the entries are read when a cell is drawn. Call
    // this again after each change in the number of friends, or the scroll goes on with the old
    // count.
    void BindCells()
    {
        scroll->BindCells(Count(friends), [this](InfiniteGridCell& cell) { OnUpdateCell(cell); });
    }

    /// The entry is gone from this menu.
    virtual void OnClickResponseUpdateFriends(const Ref<FriendFriend>& entry, const FriendNotification&)
    {
        std::erase(friends, entry);
        // Lowered along with the list, so that paging still fits: 20 loaded of 45 becomes 19 of
        // 44, and the next page starts at offset 19.
        totalFriendCount = std::max(0, totalFriendCount - 1);
        // Taking out the last entry brings up the text for an empty list at once.
        SetupAlert(friends.empty());
        OnRefresh();
    }

    void SetupAlert(bool isEmpty)
    {
        alertObject->SetActive(isEmpty);
        // The title is set even while the alert is hidden; a menu without an entry gets a blank
        // one.
        const auto alert = std::ranges::find_if(aleartLocalizations,
                                                [this](const AlertLocalization& a) { return a.menuType == menuType; });
        alertTitleText->SetText(
            alert == aleartLocalizations.end() ? "" : LocalizationText::Get(alert->aleartLocalizationKey));
    }

    void OnUpdateCell(InfiniteGridCell& cell)
    {
        // The cells of this scroll must be `FriendCell`: a cast to a reference throws for any
        // other type. An index past the list leaves the cell as it was.
        if (IsInRange(friends, cell.Index()))
            dynamic_cast<FriendCell&>(cell).Setup(friends[cell.Index()], menuType);
    }

    void OnScrollToEndPosition()
    {
        // A bounce reaches the end again while the page is on its way: that page would be listed twice.
        if (isAdditionalData || Count(friends) >= totalFriendCount)
            return;
        // Raised before publishing, so that a second arrival at the end finds it set. `Setup`
        // lowers it when the page comes.
        isAdditionalData = true;
        Broker().Publish(FriendMenuDictionaryAdditionalUpdate{Count(friends)});
    }

    void OnClickCellButton(CellButtonType type, const Ref<FriendFriend>& entry)
    {
        // The search's cell may have no player yet, and a menu that has been hidden sends nothing
        // more.
        if (!entry || !IsActiveInHierarchy())
            return;
        // Kept for `OnResponse`, which decides by it what the layer has to bring up to date.
        buttonType = type;
        // Unblocking is the one action that passes false: its failures do not come to
        // `OnErrorResponse`, so they cause no reload from here.
        switch (type) {
        case CellButtonType::Request: return Send<FriendRequestRequest>(clickRequestMessageKey, entry, true);
        case CellButtonType::RequestCancel:
            return Send<FriendRequestCancelRequest>(clickRequestCancelMessageKey, entry, true);
        case CellButtonType::Reject: return Send<FriendRequestRejectRequest>("", entry, true);
        case CellButtonType::Unblock: return Send<FriendUnblockRequest>(clickUnblockMessageKey, entry, false);
        case CellButtonType::Accept: return Send<FriendRequestAcceptRequest>("", entry, true);
        case CellButtonType::FriendRemove: return Send<FriendRemoveRequest>(clickFriendRemoveMessageKey, entry, true);
        }
    }

    // Serves each friend action: the request needs the two target fields, and the response an
    // optional `friend_notification`.
    template <class Request>
    void Send(const std::string& messageKey, const Ref<FriendFriend>& entry, bool isRefreshingOnError)
    {
        Request request;
        request.target_player_id = entry->player_id;
        request.target_player_world_id = entry->world_id;
        // The entry is captured as a `Ref`, so it stays alive when a reload clears the list before
        // the answer comes.
        const auto done = [this, messageKey, entry](const auto& response) {
            OnResponse(messageKey, entry,
                       response->friend_notification ? *response->friend_notification : FriendNotification{});
        };
        if (!isRefreshingOnError)
            return void(QueueRequest(std::move(request), this, done));
        QueueRequest(std::move(request), this, done, [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    void OnResponse(const std::string& messageKey, const Ref<FriendFriend>& entry,
                    const FriendNotification& notification)
    {
        // The local change comes first, so the entry is gone from the screen before any reload is
        // answered.
        OnClickResponseUpdateFriends(entry, notification);
        Broker().Publish(FriendMenuNotification{notification});
        // Cancelling, unblocking and accepting reload the menu from its first page. A request or a
        // rejection ends with the local change, and a removal lowers the count below without a
        // reload. In the search, the reload just brings back its starting state.
        if (buttonType == CellButtonType::RequestCancel || buttonType == CellButtonType::Unblock ||
            buttonType == CellButtonType::Accept)
            Broker().Publish(FriendMenuRefresh{});
        if (buttonType == CellButtonType::FriendRemove)
            Broker().Publish(FriendMenuFriendRemoved{});
        if (!messageKey.empty())
            ShowToast(this, LocalizationText::Get(messageKey));
    }

    void OnErrorResponse(const Row<ErrorData>& error)
    {
        // Other errors change nothing here: what is shown still holds, so there is no reload.
        if (!error || !Constants::IsRefreshError(*error))
            return;
        // A code that the tables mark for a toast has been toasted by the common handling already.
        if (error->Logic != ErrorLogicType::ShowToast)
            ShowToast(this, error->Message);
        // The common handling empties the task queue after this: a reload queued now would go with it.
        RunNextFrame(this, [] { Broker().Publish(FriendErrorRefresh{}); });
    }

    /// The search has none.
    OptionalHandle<InfiniteGridScroll> scroll;
    Handle<EngineObject> alertObject;
    Handle<Text> alertTitleText;
    std::vector<AlertLocalization> aleartLocalizations;
    std::string clickRequestCancelMessageKey = "TownFriendDialogLayer-31";
    std::string clickRequestMessageKey = "TownFriendDialogLayer-32";
    std::string clickFriendRemoveMessageKey = "TownFriendDialogLayer-33";
    std::string clickUnblockMessageKey = "TownFriendDialogLayer-34";
    FIELDS(scroll, alertObject, alertTitleText, aleartLocalizations, clickRequestCancelMessageKey,
           clickRequestMessageKey, clickFriendRemoveMessageKey, clickUnblockMessageKey)

    std::vector<Ref<FriendFriend>> friends;
    // The length of the whole list on the server, not of what is loaded. Paging stops once
    // `friends` has reached it.
    int totalFriendCount = 0;
    // True from asking for a next page until `Setup` takes one in.
    bool isAdditionalData = false;
    MenuType menuType = MenuType::Information;
    // The button tapped last, as set by `OnClickCellButton`.
    CellButtonType buttonType{};
};

/// A search by friend id, whose one result takes the buttons of how the player stands with them.
class FriendMenuSearch final : public FriendMenuBase {
public:
    // Takes no page, it just puts the search back to its start. The name hides the paged `Setup`
    // of the base class.
    void Setup()
    {
        SetActive(true);
        OnRefresh();
    }

    static std::vector<CellButtonType> GetButtonTypes(const FriendFriend& entry)
    {
        // Being blocked outweighs the status: a blocked player who has also sent a request gets
        // Unblock alone, not Accept and Reject.
        if (entry.is_block)
            return {CellButtonType::Unblock};
        switch (entry.friend_status) {
        // A request that the player has sent can be cancelled; one that came in, in the next case,
        // can be accepted or rejected.
        case ToInt(FriendStatusType::friend_request): return {CellButtonType::RequestCancel};
        case ToInt(FriendStatusType::friend_requested): return {CellButtonType::Accept, CellButtonType::Reject};
        case ToInt(FriendStatusType::friend_): return {CellButtonType::FriendRemove};
        // Any other status counts as no relation yet.
        default: return {CellButtonType::Request};
        }
    }

private:
    // Does not call the base version, which would use the scroll that the search lacks.
    void OnCreate() override
    {
        // This cell stands outside a scroll, so its taps come through its own stream. They end in
        // the same method as those of the lists, with the player the cell shows at that moment.
        searchResult->OnButtonTapped().Subscribe(
            this, [this](CellButtonType type) { OnClickCellButton(type, searchResult->Friend()); });
        copyButton->OnClickUp().Subscribe(this, [this] { OnClickCopy(); });
        clearButton->OnClickUp().Subscribe(this, [this] { OnClickClear(); });
        searchButton->OnClickUp().Subscribe(this, [this] { OnClickSearch(); });
        playerFriendIdText->SetText(EntityRepository::Get<PlayerEntity>()->PlayerFriendId);
        menuType = MenuType::Search;
        OnRefresh();
    }

    // Goes back to the hint shown before a search. It leaves the typed id alone, which
    // `OnClickClear` empties, and keeps the base version from binding a scroll.
    void OnRefresh() override
    {
        alertObject->SetActive(false);
        searchResult->SetActive(false);
        beforeCommentObj->SetActive(true);
    }

    // There is no list to take the entry from. The result is hidden instead, because its buttons
    // fitted the relation from before the action.
    void OnClickResponseUpdateFriends(const Ref<FriendFriend>&, const FriendNotification&) override { OnRefresh(); }

    void OnClickCopy() { TextInput::SetClipboard(playerFriendIdText->GetText()); }

    void OnClickClear()
    {
        searchInputField->UpdateInputFieldText("");
        OnRefresh();
    }

    void OnClickSearch()
    {
        const std::string& input = searchInputField->InputText();
        int64_t id = 0;
        // The number has to fill the whole input: 123 passes, 12a stops before the end, and a
        // number too large for 64 bits reports a failure. Such input is answered like an unknown
        // id, without asking the server.
        const auto [end, failure] = std::from_chars(input.data(), input.data() + input.size(), id);
        if (input.empty() || failure != std::errc{} || end != input.data() + input.size())
            return OnSearchResponse(nullptr, false);
        FriendSearchRequest request;
        request.target_friend_id = id;
        QueueRequest(
            request, this,
            [this](const Ref<FriendSearchResponse>& response) {
                // A response may hold a player object and still mean nobody: one whose rank is 0
                // counts as not found.
                OnSearchResponse(response->friend_, response->friend_ && response->friend_->rank > 0);
            },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    // Pass true for `isExist` only with a player in `found`, which is dereferenced at the end;
    // both callers keep to this.
    void OnSearchResponse(const Ref<FriendFriend>& found, bool isExist)
    {
        beforeCommentObj->SetActive(false);
        // The result and the alert exclude each other: exactly one of them is on after a search.
        searchResult->SetActive(isExist);
        alertObject->SetActive(!isExist);
        if (!isExist)
            return ShowToast(this, LocalizationText::Get(notExistFriendIdMessageKey));
        searchResult->Setup(found, GetButtonTypes(*found));
    }

    Handle<FriendCell> searchResult;
    Handle<CommonPushButton> copyButton;
    Handle<CommonPushButton> clearButton;
    Handle<CommonPushButton> searchButton;
    Handle<Text> playerFriendIdText;
    Handle<CommonTextField> searchInputField;
    Handle<EngineObject> beforeCommentObj;
    std::string notExistFriendIdMessageKey = "TownFriendDialogLayer-35";
    FIELDS_WITH_BASE(FriendMenuBase, searchResult, copyButton, clearButton, searchButton, playerFriendIdText,
                     searchInputField, beforeCommentObj, notExistFriendIdMessageKey)
};

/// The friend lists, the search, the requests both ways and the blocked players.
class TownFriendDialogLayer final : public ViewLayerOf<TownFriendDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    // Coming back to the dialog loads the selected menu anew, as a relation may have changed on
    // the screen above it.
    void OnLayerResume() override { OnRefresh(); }

    void OnSelectSideMenu(int index);
    void OnRefresh() { OnSelectSideMenu(ToInt(selectedMenuType)); }
    void SetupFriendMenu(int offset);
    void OnResponseSetupFriendMenu(MenuType menu, int offset, const std::vector<Ref<FriendFriend>>& entries,
                                   int totalDisplayCount, int totalListCount,
                                   const Ref<FriendNotification>& notification);
    void SetPossessionText();
    void SetFriendNotification(const FriendNotification& notification);
    void Open();

    template <class Request, class Response>
    void RequestPage(int offset, auto read);

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> sideMenu;
    // Shared by the four lists: it is refilled when the menu changes, not swapped for another.
    Handle<FriendMenuBase> friendMenu;
    Handle<FriendMenuSearch> friendMenuSearch;
    Handle<EngineObject> informationBadge;
    Handle<EngineObject> unapprovedBadge;
    Handle<UILocalizationText> possessionTitleText;
    Handle<UILocalizationText> possessionValueText;
    std::string possessionFriendKey = "TownFriendDialogLayer-07";
    std::string possessionBlockKey = "TownFriendDialogLayer-08";
    FIELDS(dialog, sideMenu, friendMenu, friendMenuSearch, informationBadge, unapprovedBadge, possessionTitleText,
           possessionValueText, possessionFriendKey, possessionBlockKey)

    int totalFriendsCount = 0;
    // Kept apart from the friends' count, as the header shows one or the other depending on the
    // menu.
    int totalBlockCount = 0;
    // Set by the first `Open` and not lowered again.
    bool isOpen = false;
    MenuType selectedMenuType = MenuType::Information;
};

void TownFriendDialogLayer::InitializeOnce()
{
    friendMenu->SetActive(true);
    friendMenuSearch->SetActive(false);
    informationBadge->SetActive(false);
    unapprovedBadge->SetActive(false);
    // Hidden until `Open`, so that the player does not see it empty while the first page loads.
    dialog->SetActive(false);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The offset comes from the list and the menu from the layer: the next page is asked for
    // whichever menu is selected now.
    Broker().Receive<FriendMenuDictionaryAdditionalUpdate>().Subscribe(
        this, [this](const FriendMenuDictionaryAdditionalUpdate& page) { SetupFriendMenu(page.Offset); });
    Broker().Receive<FriendMenuNotification>().Subscribe(
        this, [this](const FriendMenuNotification& news) { SetFriendNotification(news.Notification); });
    Broker().Receive<FriendMenuRefresh>().Subscribe(this, [this] { OnRefresh(); });
    Broker().Receive<FriendErrorRefresh>().Subscribe(this, [this] { OnRefresh(); });
    Broker().Receive<FriendMenuFriendRemoved>().Subscribe(this, [this] {
        // The list has taken the entry out already; only the header is left to follow, from 12
        // friends to 11 for example. The count stops at 0.
        totalFriendsCount = std::max(0, totalFriendsCount - 1);
        SetPossessionText();
    });
}

void TownFriendDialogLayer::OnLayerAppearOnce()
{
    // Missing properties or an index without a button lead to the first menu: with five buttons, 7
    // becomes 0.
    const int wanted = GetProperties() ? GetProperties()->SelectSideMenuIndex() : 0;
    sideMenu->SelectedIndex(IsInRange(sideMenu->Buttons(), wanted) ? wanted : 0);
    const auto selected = sideMenu->SelectButton();
    OnSelectSideMenu(selected ? selected->Index : 0);
    // Subscribed after the first menu has been chosen, so that the choice above cannot load it a
    // second time.
    sideMenu->OnUpdateSelectButton().Subscribe(
        this, [this](Handle<CommonPushButton> button) { OnSelectSideMenu(button->Index); });
}

// Hides the list and the search until the new menu has something to show. The index is cast
// straight to `MenuType`, so the buttons must stand in the order of that enum: the second one,
// index 1, is the search.
void TownFriendDialogLayer::OnSelectSideMenu(int index)
{
    friendMenu->SetActive(false);
    friendMenuSearch->SetActive(false);
    selectedMenuType = static_cast<MenuType>(index);
    SetupFriendMenu(0);
}

// Loads one page for any of the four lists. `read` picks the list's own fields out of the response
// and passes them to the function it is given: the entries, the count for the header, and the
// length of the whole list for paging. A new list needs just its types and such a lambda.
template <class Request, class Response>
void TownFriendDialogLayer::RequestPage(int offset, auto read)
{
    Request request;
    request.offset = offset;
    // Kept as it was when the request went out, to be compared with the selection when the answer
    // comes.
    const MenuType menu = selectedMenuType;
    QueueRequest(request, this, [this, menu, offset, read](const Ref<Response>& response) {
        // The player moved on to another menu while this page was on its way.
        if (menu != selectedMenuType)
            return;
        read(*response, [&](const auto& entries, int display, int list) {
            OnResponseSetupFriendMenu(menu, offset, entries, display, list, response->friend_notification);
        });
    });
}

void TownFriendDialogLayer::SetupFriendMenu(int offset)
{
    switch (selectedMenuType) {
    case MenuType::Information:
        return RequestPage<FriendListRequest, FriendListResponse>(
            offset, [](const auto& r, auto show) { show(r.friend_list, r.friend_count, r.friend_count); });
    case MenuType::Applied:
        // The header goes on showing the number of friends, while paging goes by the number of
        // requests: with 12 friends and 30 requests, 12 and 30 are passed on.
        return RequestPage<FriendRequestListRequest, FriendRequestListResponse>(
            offset, [](const auto& r, auto show) { show(r.request_list, r.friend_count, r.request_count); });
    case MenuType::Unapproved:
        return RequestPage<FriendRequestedListRequest, FriendRequestedListResponse>(
            offset, [](const auto& r, auto show) { show(r.requested_list, r.friend_count, r.requested_count); });
    case MenuType::Block:
        // The one list whose header count is not of friends; it is stored and shown apart from
        // theirs.
        return RequestPage<FriendBlockListRequest, FriendBlockListResponse>(
            offset, [](const auto& r, auto show) { show(r.block_list, r.block_count, r.block_count); });
    case MenuType::Search:
        // Nothing is loaded for the search, so the header shows the friends' count as last known.
        SetPossessionText();
        friendMenuSearch->Setup();
        // Opened on the search, the dialog would otherwise wait for a list that is never asked for.
        return Open();
    }
}

// Stores the header's count under its own kind, so that blocked players do not overwrite the
// number of friends, then fills the list. The count has to be stored before `SetPossessionText`
// reads it. The closing `Open` matters for the first page alone.
void TownFriendDialogLayer::OnResponseSetupFriendMenu(MenuType menu, int offset,
                                                      const std::vector<Ref<FriendFriend>>& entries,
                                                      int totalDisplayCount, int totalListCount,
                                                      const Ref<FriendNotification>& notification)
{
    (menu == MenuType::Block ? totalBlockCount : totalFriendsCount) = totalDisplayCount;
    // Offset 0 marks a first page, which replaces the list; any other offset is a next page.
    friendMenu->Setup(entries, totalListCount, menu, offset == 0);
    // A response without a notification leaves the badges as they are.
    if (notification)
        SetFriendNotification(*notification);
    SetPossessionText();
    Open();
}

void TownFriendDialogLayer::Open()
{
    // `std::exchange` returns the old value while setting the new one: the first call gets false
    // and opens the dialog, later ones get true and leave.
    if (std::exchange(isOpen, true))
        return;
    dialog->SetActive(true);
    dialog->Open();
}

void TownFriendDialogLayer::SetPossessionText()
{
    // The block list has a fixed limit, so 3 blocked players read as 3 of 100; the limit for
    // friends comes from the player's own data.
    if (selectedMenuType == MenuType::Block) {
        possessionTitleText->SetLocalizationKey(possessionBlockKey);
        return possessionValueText->Format(totalBlockCount, Constants::MaxBlockCount);
    }
    possessionTitleText->SetLocalizationKey(possessionFriendKey);
    possessionValueText->Format(totalFriendsCount, EntityRepository::Get<PlayerEntity>()->Player->MaxFriendCount());
}

// Sets both badges from the one notification, so a flag that is false also puts out a badge lit
// earlier.
void TownFriendDialogLayer::SetFriendNotification(const FriendNotification& notification)
{
    informationBadge->SetActive(notification.has_new_friend);
    unapprovedBadge->SetActive(notification.has_new_requested);
}

REGISTER_COMPONENT(FriendCell);
REGISTER_COMPONENT(FriendMenuBase);
REGISTER_COMPONENT(FriendMenuSearch);
REGISTER_COMPONENT(TownFriendDialogLayer);

} // namespace Orvel::Friend

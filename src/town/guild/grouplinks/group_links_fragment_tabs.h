#pragma once

#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "engine/scene/time.h"
#include "network/apis/guild/group_links_records.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonGroupLinksThumbnail;
class CommonItemTypeThumbnail;
class CommonPushButton;
class InfiniteGridScroll;
class ProfileEmblem;
class ProfileThumbnail;
class Text;
class UILocalizationText;
struct GroupLinksRequestFragmentResponse;
struct GroupLinksRequestReceivedInfoResponse;
} // namespace Orvel

namespace Orvel::GroupLinks {

class PopTownGroupLinksFragmentContributeConfirmDialogProperties;

/// A guild member's request for fragments, as the player may answer it.
struct ContributeCellModel {
    ContributeCellModel(Ref<GroupLinksGuildMemberRequest> info, int myFragmentQuantity, int playerDonationLimit);

    /// Text that is no date is logged, and counts as long past.
    static DateTimeOffset CreateEndAt(std::string_view endAt);

    Ref<GroupLinksGuildMemberRequest> Info;
    Row<GroupLinksCardData> Card;
    DateTimeOffset EndAt;
    int MyFragmentQuantity = 0;
    int PlayerDonationLimit = 0;
};

NAMED_ENUM(ContributeButtonState, Refresh, CanContribute, FullDenom, Shortage);

/// What one player may give to one request now; 0, logged, when no limit is in force.
int GetPlayerDonationLimit();

/// The state of a request's give button before its time is counted: full, or nothing to give.
ContributeButtonState ContributeStateOf(const ContributeCellModel& model);

/// A member's request, with the time left and what has come in. Its give button says why it cannot give.
class ContributeCell final : public InfiniteGridCell {
public:
    /// What its button reports to its list (`InfiniteGridScroll::OnCellAction`) once the request has ended: the list
    /// is to be read again.
    static constexpr std::string_view RefreshAction = "refresh";

    void Setup(const ContributeCellModel& model);
    void OnWake() override;
    void OnUpdate() override;

private:
    void UpdateNextRequestTimeText();
    void OnClick();

    std::string fullDenomLocalizationKey = "TownGroupLinksFragmentRequestListLayer-29";
    std::string shortageLocalizationKey = "TownGroupLinksFragmentRequestListLayer-30";
    Handle<CommonGroupLinksThumbnail> cardThumbnail;
    Handle<Text> playerName;
    Handle<Text> fragmentName;
    Handle<UILocalizationText> timeLimitText;
    Handle<UILocalizationText> receivedCountText;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<ProfileEmblem> emblem;
    Handle<CommonPushButton> contributeButton;
    FIELDS(fullDenomLocalizationKey, shortageLocalizationKey, cardThumbnail, playerName, fragmentName, timeLimitText,
           receivedCountText, profileThumbnail, emblem, contributeButton)

    std::optional<ContributeCellModel> model;
    ContributeButtonState state = ContributeButtonState::CanContribute;
    bool isCounting = false;
    Deadline nextTick{1};
};

/// The members' open requests, and the way to give to them. It talks to the server itself.
class ContributeTabContent final : public Component {
public:
    void Setup();
    void Clear();
    /// Gives what the confirmation chose.
    void OnRequest(const PopTownGroupLinksFragmentContributeConfirmDialogProperties& result);

    void OnWake() override;

private:
    void OnClickShopButton() const;
    void ShowDonationReward();
    void ShowReward(int donationRewardId, int donateCount);

    std::string noneGivenLocalizationKey = "TownGroupLinksFragmentRequestListLayer-26";
    std::string fewerGivenLocalizationKey = "TownGroupLinksFragmentRequestListLayer-27";
    std::string rewardTitleLocalizationKey = "TownGroupLinksFragmentRequestListLayer-28";
    std::string enabledAlertLocalizationKey = "TownGroupLinksFragmentRequestListLayer-34";
    std::string disabledAlertLocalizationKey = "TownGroupLinksFragmentRequestListLayer-40";
    int shopMenuId = 2007;
    Handle<EngineObject> rewardTimeLimitGroup;
    Handle<EngineObject> campaignGroup;
    Handle<EngineObject> rewardGroup;
    Handle<UILocalizationText> emptyListAlert;
    Handle<InfiniteGridScroll> grid;
    Handle<CommonPushButton> shopButton;
    Handle<CommonItemTypeThumbnail> rewardThumbnail;
    Handle<UILocalizationText> rewardTimeLimitText;
    Handle<UILocalizationText> rewardItemText;
    FIELDS(noneGivenLocalizationKey, fewerGivenLocalizationKey, rewardTitleLocalizationKey, enabledAlertLocalizationKey,
           disabledAlertLocalizationKey, shopMenuId, rewardTimeLimitGroup, campaignGroup, rewardGroup, emptyListAlert,
           grid, shopButton, rewardThumbnail, rewardTimeLimitText, rewardItemText)

    std::vector<ContributeCellModel> models;
    bool initialized = false;
};

/// One member's gift to the player's request.
class ReceiveCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GroupLinksReceiveInfo>& info);

private:
    Handle<Text> playerName;
    Handle<UILocalizationText> receivedQuantityText;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<ProfileEmblem> emblem;
    FIELDS(playerName, receivedQuantityText, profileThumbnail, emblem)
};

/// The player's own request: what has come in, from whom, the time left, and the way to the next request.
class ReceiveTabContent final : public Component {
public:
    static constexpr int PushViewThreshold = 2;

    void Setup();
    void Clear();
    /// After the player has made a new request.
    void UpdateUI(const GroupLinksRequestFragmentResponse& response);
    /// The request dialog that this tab opened has sent a new request.
    Stream<Ref<GroupLinksRequestFragmentResponse>> OnRequested() const { return requested; }

    void OnWake() override;
    void OnUpdate() override;

private:
    void HideUI();
    void UpdateGroupLinksCard(const GroupLinksRequestReceivedInfoResponse& response);
    void UpdateNextRequestTimeText(DateTimeOffset endAt);
    void UpdateRequestButton();
    void OnClickRequest();
    void OnClickBoard();

    std::string cooldownLocalizationKey = "TownGroupLinksFragmentRequestDialogLayer-06";
    Handle<EngineObject> timeLimitGroup;
    Handle<EngineObject> thumbnailGroup;
    Handle<CommonGroupLinksThumbnail> cardThumbnail;
    Handle<Text> fragmentName;
    Handle<UILocalizationText> timeLimitText;
    Handle<UILocalizationText> receivedCountText;
    Handle<EngineObject> emptyListAlert;
    Handle<EngineObject> noRequestAlert;
    Handle<CommonPushButton> cardListButton;
    Handle<CommonPushButton> boardButton;
    Handle<CommonPushButton> requestButton;
    Handle<InfiniteGridScroll> grid;
    FIELDS(cooldownLocalizationKey, timeLimitGroup, thumbnailGroup, cardThumbnail, fragmentName, timeLimitText,
           receivedCountText, emptyListAlert, noRequestAlert, cardListButton, boardButton, requestButton, grid)

    std::vector<Ref<GroupLinksReceiveInfo>> models;
    Ref<GroupLinksPlayerGroupLinksCard> card;
    std::optional<DateTimeOffset> countingTo;
    bool isWatchingCooldown = false;
    bool initialized = false;
    Deadline nextTick{1};
    Subject<Ref<GroupLinksRequestFragmentResponse>> requested;
};

} // namespace Orvel::GroupLinks

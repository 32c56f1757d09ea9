#pragma once

#include "engine/reactive/stream.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonLock;
class CommonPushButton;
class CommonTextField;
class GuildThumbnail;
class Image;
class InfiniteGridScroll;
class Text;
class TweenAnimation;
class UILocalizationText;
struct GuildGuildSuggestion;

namespace Guild {

class GuildInformationParts;

/// A guild proposed to the player, with a button to join it. Its icon opens the guild's information, and it reports
/// `AlreadyJoinedAction` when that found the player in a guild already.
class GuildCell final : public InfiniteGridCell {
public:
    static constexpr std::string_view AlreadyJoinedAction = "alreadyJoined";

    void Setup(const Ref<GuildGuildSuggestion>& suggestion);

    void OnWake() override;

private:
    void Join();

    Handle<Text> nameText;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<UILocalizationText> idText;
    Handle<UILocalizationText> memberCountText;
    Handle<UILocalizationText> memberMaxText;
    Handle<UILocalizationText> joinRuleText;
    Handle<CommonPushButton> joinButton;
    Handle<EngineObject> requestedMarker;
    std::string approvalRequiredLocalizationKey;
    std::string noApprovalRequiredLocalizationKey;
    FIELDS(nameText, guildThumbnail, idText, memberCountText, memberMaxText, joinRuleText, joinButton, requestedMarker,
           approvalRequiredLocalizationKey, noApprovalRequiredLocalizationKey)

    Ref<GuildGuildSuggestion> suggestion;
};

/// The parts of the guild's hub, which report what the screens they open come back with.
class GuildHubParts : public Component {
public:
    Stream<GuildHubAnswer> OnAnswered() const { return answered; }

protected:
    /// A tap of `button` opens `view`, whose answer these parts report.
    void PushAnswering(const Handle<CommonPushButton>& button, std::string_view view);
    void Report(GuildHubAnswer answer) { answered.Publish(answer); }

private:
    Subject<GuildHubAnswer> answered;
};

/// What a player without a guild sees: guilds to join, a search by ID, and the ways to found one.
class NoJoinedParts final : public GuildHubParts {
public:
    /// Asks for suggestions afresh, excluding none.
    void InitializeRequest();
    void HideScroll();
    /// Shows the suggestions last received.
    void SetupScroll();

    void OnWake() override;

private:
    void UpdateSearchButton();
    void Search();
    void RequestList(std::optional<std::vector<int>> excludeIds);

    Handle<CommonTextField> searchField;
    Handle<CommonPushButton> clearButton;
    Handle<CommonPushButton> searchButton;
    Handle<CommonPushButton> createButton;
    Handle<CommonPushButton> rankingButton;
    Handle<CommonPushButton> refreshButton;
    Handle<UILocalizationText> requiredCoinText;
    Handle<InfiniteGridScroll> guildScroll;
    Handle<EngineObject> emptyMessage;
    FIELDS(searchField, clearButton, searchButton, createButton, rankingButton, refreshButton, requiredCoinText,
           guildScroll, emptyMessage)

    std::vector<Ref<GuildGuildSuggestion>> suggestions;
    bool isLoaded = false;
};

/// What a member sees: the guild's information, its war participation, and the ways to its other screens.
class JoinedParts final : public GuildHubParts {
public:
    /// Before the guild's information has been fetched: no badges, and what the membership says.
    void Initialize();
    /// From all that the guild's information brought.
    void SetupInformation();

    void OnWake() override;

private:
    void ShowBadges(bool areShown);
    void ShowBalloons(bool areShown);
    void SetupBackstage();
    void SetupGvgParticipation();
    void OpenFlowerStand();
    void OpenBackstage();

    Handle<GuildInformationParts> informationParts;
    Handle<EngineObject> participatingMarker;
    Handle<EngineObject> notParticipatingMarker;
    Handle<UILocalizationText> remainingPointText;
    Handle<CommonPushButton> rankingButton;
    Handle<CommonPushButton> memberButton;
    Handle<CommonPushButton> giftButton;
    Handle<EngineObject> giftBadge;
    Handle<CommonPushButton> adminButton;
    Handle<EngineObject> adminBadge;
    Handle<CommonPushButton> groupLinksGachaButton;
    Handle<EngineObject> groupLinksGachaBadge;
    Handle<CommonPushButton> groupLinksListButton;
    Handle<EngineObject> groupLinksListBadge;
    Handle<CommonPushButton> groupLinksCardListButton;
    Handle<EngineObject> groupLinksCardListBadge;
    Handle<CommonPushButton> groupLinksFragmentRequestButton;
    Handle<EngineObject> groupLinksFragmentRequestBadge;
    Handle<CommonPushButton> flowerStandButton;
    Handle<UILocalizationText> flowerStandRemainingText;
    Handle<EngineObject> flowerStandBadge;
    Handle<TweenAnimation> flowerStandBalloon;
    /// The balloon's call: to make an offering while one is left today, else to come back tomorrow.
    Handle<UILocalizationText> flowerStandBalloonText;
    std::string flowerStandBalloonLocalizationKey;
    std::string flowerStandBalloonSpentLocalizationKey;
    Handle<CommonPushButton> backstageButton;
    Handle<EngineObject> backstageBadge;
    Handle<UILocalizationText> backstageGaugeText;
    Handle<Image> backstageGaugeSlider;
    Handle<CommonLock> backstageLock;
    Handle<TweenAnimation> backstageBalloon;
    /// The balloon's word on the backstage: its members training, nobody training, or the food run out (the badge's
    /// case), so that it never calls for what a visit does not do.
    Handle<UILocalizationText> backstageBalloonText;
    std::string backstageBalloonLocalizationKey;
    std::string backstageBalloonIdleLocalizationKey;
    std::string backstageBalloonEmptyLocalizationKey;
    std::string backstageOpenLocalizationKey;
    std::string backstageLockedLocalizationKey;
    FIELDS(informationParts, participatingMarker, notParticipatingMarker, remainingPointText, rankingButton,
           memberButton, giftButton, giftBadge, adminButton, adminBadge, groupLinksGachaButton, groupLinksGachaBadge,
           groupLinksListButton, groupLinksListBadge, groupLinksCardListButton, groupLinksCardListBadge,
           groupLinksFragmentRequestButton, groupLinksFragmentRequestBadge, flowerStandButton, flowerStandRemainingText,
           flowerStandBadge, flowerStandBalloon, flowerStandBalloonText, flowerStandBalloonLocalizationKey,
           flowerStandBalloonSpentLocalizationKey, backstageButton, backstageBadge, backstageGaugeText,
           backstageGaugeSlider, backstageLock, backstageBalloon, backstageBalloonText, backstageBalloonLocalizationKey,
           backstageBalloonIdleLocalizationKey, backstageBalloonEmptyLocalizationKey, backstageOpenLocalizationKey,
           backstageLockedLocalizationKey)
};

/// Opens the guild ranking by level.
void OpenGuildRanking();

} // namespace Guild
} // namespace Orvel

/*
 * Drives the hub's two faces: finding and joining a guild, and the menu of a member. Buttons are
 * wired once on waking, and a tap either pushes a view or sends a request that leads to one. Views
 * that may report a change of membership have their result turned into a hub answer for the
 * screen, while outcomes of joining travel over the town's broker. The panels draw from cached
 * entities, not from responses, so the member's side has a neutral state for the time before a
 * fetch and a full one to be set up after it.
 */
#include "town/guild/guild_top_panels.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/flower_stand.h"
#include "network/apis/guild/guild.h"
#include "network/apis/units/backstage.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/units/backstage_entity.h"
#include "town/guild/grouplinks/group_links_gacha_properties.h"
#include "town/guild/guild_constants.h"
#include "town/guild/guild_information_parts.h"
#include "town/guild/guild_messages.h"
#include "town/ranking/ranking_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel::Guild {
namespace {

ViewDirector& Director()
{
    return ViewDirector::Current();
}

// The owner is handed to the subscription along with the action, so an action that captures `this`
// should be given that same component as owner.
void OnTap(Component* owner, const Handle<CommonPushButton>& button, std::function<void()> action)
{
    button->OnClickUp().Subscribe(owner, std::move(action));
}

// Captures the view's name without copying its characters, so the name has to outlive the
// subscription. The callers pass constants.
void PushNamed(Component* owner, const Handle<CommonPushButton>& button, std::string_view view)
{
    OnTap(owner, button, [view] { Director().Push(view); });
}

/// Has the screen say that the player is in a guild already.
APIRequestTask::ErrorCallback TellAlreadyJoined(std::string_view titleKey, std::string_view messageKey)
{
    // Runs after this function has returned and holds the keys by view, so they must be literals
    // or live as long. Errors of other kinds, and an empty row, are passed over.
    return [titleKey, messageKey](const Row<ErrorData>& error) {
        if (!error || error->NameType != ErrorNameType::OrvelGuildGuildAlreadyJoinedError)
            return;
        TownBroker::CurrentOrGlobal().Publish(
            GuildAlreadyJoinedMessage{LocalizationText::Get(titleKey), LocalizationText::Get(messageKey)});
        Broker::Publish(UpdateUnitMessage{.IsBlockTap = false});
    };
}

} // namespace

// For views whose closing may tell of a changed membership. A view pushed by PushNamed has its
// result ignored here.
void GuildHubParts::PushAnswering(const Handle<CommonPushButton>& button, std::string_view view)
{
    OnTap(this, button, [this, view] {
        Director().Push(view).OnResult(this, [this](const Properties& answer) { Report(HubAnswerOf(answer)); });
    });
}

void OpenGuildRanking()
{
    const auto ranking = New<Ranking::TownRankingProperties>();
    ranking->SetDisplayType(Ranking::DisplayType::Guild);
    ranking->SetTabType(Ranking::TabType::Level);
    Director().Push(ViewNames::TownRanking, ranking);
}

void GuildCell::OnWake()
{
    // Wired on waking and not in Setup, because the list sets a cell up again for other guilds and
    // each pass would add one more handler.
    OnTap(this, joinButton, [this] { Join(); });
    // Travels through the list: NoJoinedParts hears the action on its scroll and reports
    // AlreadyJoined to the screen.
    guildThumbnail->OnAlreadyJoined().Subscribe(this, [this] { ReportAction(AlreadyJoinedAction); });
}

void GuildCell::Setup(const Ref<GuildGuildSuggestion>& model)
{
    // Kept for Join, which reads the guild's ID at the tap, so a reused cell joins the guild that
    // it shows now.
    suggestion = model;
    const GuildGuildInfo& guild = *model->guild_info;
    guildThumbnail->Setup(guild, true);
    nameText->SetText(guild.name);
    idText->Set(guild.guild_id);
    memberCountText->Set(guild.current_member_number);
    memberMaxText->Set(guild.MaxMemberNumber());
    // Both wordings receive the minimum battle point as their argument, so both texts must suit
    // the same format.
    joinRuleText->SetFormat(LocalizationText::Get(model->is_request_required ? approvalRequiredLocalizationKey
                                                                             : noApprovalRequiredLocalizationKey),
                            model->min_deck_total_battle_point);
    // Exactly one of the button and the marker shows. After a request the list is set up again,
    // which brings the change here.
    joinButton->SetActive(!model->is_requested);
    requestedMarker->SetActive(model->is_requested);
}

void GuildCell::Join()
{
    GuildJoinRequest request;
    request.guild_id = suggestion->guild_info->guild_id;
    // The answer's applier tells the screen, which shows the outcome.
    QueueRequest(std::move(request), this, {},
                 TellAlreadyJoined("GuildJoin-Error-Title", "GuildJoin-GuildAlreadyJoinedError-Message"));
}

void NoJoinedParts::OnWake()
{
    // Heard at the end of an edit, not at each keystroke.
    searchField->GetInputField()->OnEndEdit().Subscribe(this, [this](const std::string&) { UpdateSearchButton(); });
    OnTap(this, clearButton, [this] {
        // The text is changed by code here, so the button's state is brought up to date
        // explicitly.
        searchField->UpdateInputFieldText("");
        UpdateSearchButton();
    });
    OnTap(this, searchButton, [this] { Search(); });
    PushAnswering(createButton, ViewNames::TownGuildCreate);
    OnTap(this, rankingButton, [] { OpenGuildRanking(); });
    // Asks for guilds other than those on show: with 11, 12 and 13 listed, these three IDs go out
    // as excluded. Before a first list there is nothing to exclude.
    OnTap(this, refreshButton, [this] {
        if (!isLoaded)
            return RequestList(std::nullopt);
        RequestList(Select(suggestions, [](const auto& guild) { return guild->guild_info->guild_id; }));
    });
    requiredCoinText->Set(Constants::NumberOfCoinRequiredToCreateGuild);
    guildScroll->Initialize();
    guildScroll->OnCellAction(GuildCell::AlreadyJoinedAction).Subscribe(this, [this](int) {
        Report(GuildHubAnswer::AlreadyJoined);
    });
    // Gives the search button its first state, which is disabled while the field is empty.
    UpdateSearchButton();

    TownBroker::CurrentOrGlobal().Receive<GuildJoinResponseMessage>().Subscribe(
        this, [this](const GuildJoinResponseMessage& message) {
            // A request that awaits approval leaves the player on this panel, so the list is drawn
            // again to show its marker. After joining at once the screen switches panels instead.
            if (!message.Response->is_join_guild)
                SetupScroll();
        });
}

void NoJoinedParts::UpdateSearchButton()
{
    searchButton->SetInteractable(!searchField->InputText().empty());
}

void NoJoinedParts::Search()
{
    const std::string& text = searchField->InputText();
    // Holds even though the button is disabled for an empty field, as that state is refreshed just
    // at certain moments.
    if (text.empty())
        return;
    // The search sends no request itself: the hub's screen hears the message and fetches the
    // guild. Text that does not parse as a number is logged and goes no further.
    if (const std::optional<int> id = TryParseInt(text))
        TownBroker::CurrentOrGlobal().Publish(RequestGuildInformationMessage{*id});
    else
        LogError("Enter a number : {}", text);
}

void NoJoinedParts::InitializeRequest()
{
    // Until the response is in, neither the list nor the message for an empty one shows, so
    // waiting does not look like having no result.
    HideScroll();
    emptyMessage->SetActive(false);
    RequestList(std::nullopt);
}

// An absent list of exclusions differs from an empty one: the first load sends none, while a
// refresh after an empty result sends an empty list. The success callback ignores its argument,
// because SetupScroll reads the guilds from the cached entity.
void NoJoinedParts::RequestList(std::optional<std::vector<int>> excludeIds)
{
    GuildListRequest request;
    request.exclude_ids = std::move(excludeIds);
    QueueRequest(
        std::move(request), this, [this](const auto&) { SetupScroll(); },
        TellAlreadyJoined("GuildList-Error-Title", "GuildList-GuildAlreadyJoinedError-Message"));
}

void NoJoinedParts::HideScroll()
{
    guildScroll->GetObject()->SetActive(false);
}

void NoJoinedParts::SetupScroll()
{
    const auto list = EntityRepository::GetOrNull<GuildListEntity>();
    // No entity means that nothing has been fetched yet, which is not the same as finding no
    // guilds, so the empty message stays hidden too.
    if (!list) {
        HideScroll();
        emptyMessage->SetActive(false);
        return;
    }
    // From now on a refresh excludes what is listed; the next line keeps those guilds for it.
    isLoaded = true;
    suggestions = list->Guilds;
    guildScroll->GetObject()->SetActive(!suggestions.empty());
    emptyMessage->SetActive(suggestions.empty());
    // Runs for an empty list as well. The return to the top comes last, since a new list should
    // not open at the position of the old one.
    guildScroll->Bind<GuildCell>(suggestions);
    guildScroll->Refresh();
    guildScroll->ScrollToTop();
}

void JoinedParts::OnWake()
{
    OnTap(this, rankingButton, [] { OpenGuildRanking(); });
    // The member dialog and the admin view can report that the player has left, so they answer to
    // the hub; the gift dialog between them does not.
    PushAnswering(memberButton, ViewNames::TownGuildMemberInformationDialog);
    PushNamed(this, giftButton, ViewNames::TownGuildGiftDialog);
    PushAnswering(adminButton, ViewNames::TownGuildAdmin);
    OnTap(this, groupLinksGachaButton, [] {
        const auto lottery = New<GroupLinksGacha::GroupLinksGachaProperties>();
        // Read at the tap and not on waking, so the lottery gets the IDs that are new at that
        // moment.
        lottery->SetTransitionSelectGachaIds(EntityRepository::Get<GuildEntity>()->NewOpenedGroupLinksGachaIds());
        Director().Push(ViewNames::TownGroupLinksGachaTop, lottery);
    });
    PushNamed(this, groupLinksListButton, ViewNames::TownGroupLinksList);
    PushNamed(this, groupLinksCardListButton, ViewNames::TownGroupLinksCardList);
    PushNamed(this, groupLinksFragmentRequestButton, ViewNames::TownGroupLinksFragmentRequestList);
    OnTap(this, flowerStandButton, [this] { OpenFlowerStand(); });
    OnTap(this, backstageButton, [this] { OpenBackstage(); });
}

// The view is pushed from the success callback, so it opens on a fresh overview, and a failed
// request leaves the player on the hub. OpenBackstage works the same way.
void JoinedParts::OpenFlowerStand()
{
    QueueRequest(FlowerStandOverviewRequest(), this,
                 [](const auto&) { Director().Push(ViewNames::TownFlowerStandTop); });
}

void JoinedParts::OpenBackstage()
{
    QueueRequest(BackstageRequest(), this, [](const auto&) { Director().Push(ViewNames::TownBackstageTop); });
}

// Initialize uses this to clear all the badges at once. A new badge belongs both in this list and
// in SetupInformation, which sets them one by one on their own conditions.
void JoinedParts::ShowBadges(bool areShown)
{
    for (const auto& badge : {giftBadge, adminBadge, groupLinksGachaBadge, groupLinksListBadge, groupLinksCardListBadge,
                              groupLinksFragmentRequestBadge, flowerStandBadge, backstageBadge})
        badge->SetActive(areShown);
}

void JoinedParts::ShowBalloons(bool areShown)
{
    for (const auto& balloon : {flowerStandBalloon, backstageBalloon}) {
        // Activated before the restart, so the animation begins on a visible object; hiding leaves
        // it alone.
        balloon->GetObject()->SetActive(areShown);
        if (areShown)
            balloon->Restart();
    }
}

// What can be shown before the guild has been fetched: no badges or balloons, but the backstage
// lock and the participation already follow the cache.
void JoinedParts::Initialize()
{
    ShowBadges(false);
    informationParts->SetupMyGuild();
    ShowBalloons(false);
    const bool isOpen = EntityRepository::Get<GuildEntity>()->IsOpenBackstage();
    backstageButton->SetInteractable(isOpen);
    backstageLock->GetObject()->SetActive(!isOpen);
    backstageLock->Setup();
    SetupGvgParticipation();
}

// Meant for after a fetch, and may be called repeatedly: each value is set afresh from the
// entities. The screen calls it on responses and on resuming.
void JoinedParts::SetupInformation()
{
    const auto guild = EntityRepository::Get<GuildEntity>();
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    const auto flowerStands = EntityRepository::Get<GuildFlowerStandEntity>();
    informationParts->SetupMyGuild();
    giftBadge->SetActive(guild->HasGift);
    adminBadge->SetActive(guild->IsEnableJoinRequestBadge());
    // While a fetch is due the balloons stay hidden, since their texts would speak of old data.
    // Otherwise each call plays their animations from the start.
    ShowBalloons(!guild->IsNeedRequestGuildInfo);
    // With 3 enhancements left and a limit of 5, the text receives 3 and 5.
    flowerStandRemainingText->Format(flowerStands->RemainingEnhanceCount,
                                     ToValue(CommonSettingType::flower_stand_max_enhance_count));
    flowerStandBadge->SetActive(flowerStands->IsBadge());
    flowerStandBalloonText->SetLocalizationKey(flowerStands->CanEnhance() ? flowerStandBalloonLocalizationKey
                                                                          : flowerStandBalloonSpentLocalizationKey);
    SetupBackstage();
    SetupGvgParticipation();
    groupLinksGachaBadge->SetActive(guild->HasNewOpenedGroupLinksGacha());
    const GroupLinksBadgeInfo& badges = boards->BadgeInfo;
    groupLinksListBadge->SetActive(badges.BorrowCardBadge.IsOn());
    groupLinksCardListBadge->SetActive(badges.EnhanceBadge.IsOn());
    // One badge stands for two reasons: there is a request to contribute to, or something to
    // receive.
    groupLinksFragmentRequestBadge->SetActive(badges.RequestContributeBadge.IsOn() ||
                                              badges.RequestReceiveBadge.IsOn());
}

void JoinedParts::SetupBackstage()
{
    const bool isOpen = EntityRepository::Get<GuildEntity>()->IsOpenBackstage();
    backstageButton->SetInteractable(isOpen);
    backstageLock->GetObject()->SetActive(!isOpen);
    // The default that remains when the backstage is locked or has no gauge; otherwise it is
    // replaced below.
    backstageBalloonText->SetLocalizationKey(backstageBalloonIdleLocalizationKey);
    if (!isOpen) {
        // Badge, text and slider are all reset, so a lock leaves nothing of an earlier open state.
        backstageBadge->SetActive(false);
        backstageGaugeText->SetDirectText(LocalizationText::Get(backstageLockedLocalizationKey));
        backstageGaugeSlider->SetFillAmount(0);
        return;
    }
    const auto backstage = EntityRepository::Get<BackstageEntity>();
    backstageBadge->SetActive(backstage->IsBadge());
    const Ref<BackstageGauge>& gauge = backstage->Gauge();
    if (!gauge)
        return;
    // Read once and passed to both the remaining points and the rate, so the text and the slider
    // describe the same state.
    const bool isPaused = backstage->IsPaused();
    // The badge outranks the pause: when both hold, the text for an empty gauge is chosen.
    backstageBalloonText->SetLocalizationKey(backstage->IsBadge() ? backstageBalloonEmptyLocalizationKey
                                             : isPaused           ? backstageBalloonIdleLocalizationKey
                                                                  : backstageBalloonLocalizationKey);
    backstageGaugeText->SetFormat(LocalizationText::Get(backstageOpenLocalizationKey),
                                  gauge->GetRemainingPoint(isPaused), gauge->max_gauge_point);
    backstageGaugeSlider->SetFillAmount(gauge->GetGaugeRate(isPaused));
}

void JoinedParts::SetupGvgParticipation()
{
    const auto guild = EntityRepository::Get<GuildEntity>();
    const bool isParticipating = guild->IsMeetGvgParticipationCondition();
    // Exactly one of the two markers shows, and the missing points are worked out just for a guild
    // that falls short.
    participatingMarker->SetActive(isParticipating);
    notParticipatingMarker->SetActive(!isParticipating);
    if (!isParticipating)
        remainingPointText->Set(guild->GetGvgParticipationRemainingPoint());
}

REGISTER_COMPONENT(GuildCell);
REGISTER_COMPONENT(NoJoinedParts);
REGISTER_COMPONENT(JoinedParts);

} // namespace Orvel::Guild

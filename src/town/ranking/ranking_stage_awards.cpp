/*
 * Builds the award rows of the boss and lesson tabs from the master tables, fills them with what
 * the server answers, and shows them in a scroll list beside a detail panel. A tab's rows are
 * asked for once, when the tab is first set up; after that the list redraws from its own models.
 * Each redraw sorts the rows, then names one stage to show in detail, and that choice travels over
 * the town broker back to the list, which answers the panel from stored details or by a request.
 * Cells report their buttons by action, and the list finds the row by its index among the rows
 * shown.
 */
#include "town/ranking/ranking_stage_awards.h"

#include "base/containers/collections.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/world_settings.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/produce/stage_awards.h"
#include "masterdata/tables/social/worlds.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/entities/player/home_entity.h"
#include "network/entity_repository.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel::Ranking {
namespace {

// The pointers lead into the award table and own nothing, so they hold only while its rows stay in
// place. Reading each row as IAchievementStage lets both award tables go through the same choice
// of award.
template <class Award>
std::vector<const IAchievementStage*> AwardRows()
{
    std::vector<const IAchievementStage*> rows;
    for (const Award& award : Table<Award>())
        rows.push_back(&award);
    return rows;
}

/// The award rows of every stage of a stage table, in table order.
template <class Stage, class Award>
std::vector<RankingListStageAwardsCellModel> CreateCellModels()
{
    const std::vector<const IAchievementStage*> awards = AwardRows<Award>();
    const int worldId = WorldSettings::CurrentWorldId();
    std::vector<RankingListStageAwardsCellModel> models;
    for (const Stage& stage : Table<Stage>()) {
        // A stage without a fitting award gets no row, so the result can be shorter than the stage
        // table, or empty.
        if (auto model = CreateCellModel(awards, stage.Order, worldId))
            models.push_back(std::move(*model));
    }
    return models;
}

// An id without a world gives an empty text, so callers can put the result straight into a label.
std::string WorldShortName(int worldId)
{
    const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(worldId);
    return world ? world->ShortName : std::string{};
}

GameMode ProfileGameMode(TabType tab)
{
    return tab == TabType::Boss ? GameMode::boss : tab == TabType::Lesson ? GameMode::lesson : GameMode::stage;
}

} // namespace

// A new row has no first player and is not received, so CanReceive is false until a server record
// or a detail brings a player.
RankingListStageAwardsCellModel::RankingListStageAwardsCellModel(const IAchievementStage& award, int order)
    : Order(order), ItemType(award.GetItemType()), ItemId(award.GetItemId()), ItemQuantity(award.GetItemQuantity())
{
}

// With intervals 10, 5 and 5 and order 15, the 10 is passed over because 15 % 10 is 5, the first 5
// is chosen, and the second 5 replaces it. With order 20, the 10 is chosen and neither 5 can
// replace it.
std::optional<RankingListStageAwardsCellModel> CreateCellModel(const std::vector<const IAchievementStage*>& awards,
                                                               int order, int worldId)
{
    const std::vector<const IAchievementStage*> sorted =
        OrderByDescending(awards, [](const IAchievementStage* award) { return award->GetIntervalNumber(); });
    const IAchievementStage* chosen = nullptr;
    for (const IAchievementStage* award : sorted) {
        // An interval of 0 divides nothing but 0.
        const int interval = award->GetIntervalNumber();
        // The test for 0 has to come before the remainder, because a remainder by 0 is undefined.
        // Order 0 is divided by every other interval too, as 0 % 5 is 0.
        const bool divides = interval == 0 ? order == 0 : order % interval == 0;
        if (!divides || (award->HasTargetOrder() && !award->IsTargetOrder(order)))
            continue;
        // The rows come with the highest interval first, so once one is chosen only a row of the
        // same interval may take its place, and lower ones are passed over.
        if (!chosen || award->GetIntervalNumber() == chosen->GetIntervalNumber())
            chosen = award;
    }
    // The lower limit is asked of the chosen award alone. If it rules the stage out, the stage
    // gets no row, and no award of a lower interval is tried instead.
    if (!chosen || chosen->IsIgnoreTargetOrder(worldId, order))
        return std::nullopt;
    return RankingListStageAwardsCellModel(*chosen, order);
}

void SortedCellModel(std::vector<RankingListStageAwardsCellModel>& models)
{
    // With everything received there is nothing left to bring to the top, so orders 1, 2, 3 are
    // shown as 3, 2, 1.
    if (All(models, &RankingListStageAwardsCellModel::IsReceived)) {
        models = OrderByDescending(models, &RankingListStageAwardsCellModel::Order);
        return;
    }
    // False sorts before true, which is why CanReceive is negated. With 1 received, 2 and 4
    // receivable and 3 without a first player, the result is 2, 4, 3, 1. Rows change places here,
    // so an index or pointer taken before the sort may mean another row after it.
    models = OrderBy(
        models, &RankingListStageAwardsCellModel::IsReceived,
        [](const RankingListStageAwardsCellModel& model) { return !model.CanReceive(); },
        &RankingListStageAwardsCellModel::Order);
}

void RankingListStageAwardsCell::OnWake()
{
    detailButton->OnClickUp().Subscribe(this, [this] { OnClickDetailButton(); });
    receiveButton->OnClickUp().Subscribe(this, [this] { OnClickReceiveButton(); });
    confirmButton->OnClickUp().Subscribe(this, [this] { OnClickConfirmButton(); });
}

void RankingListStageAwardsCell::Setup(const RankingListStageAwardsCellModel& model, TabType tab)
{
    // Stored before anything else because SetPlayerInfo reads it to choose the game mode of the
    // profile.
    tabType = tab;
    order = model.Order;
    itemTypeThumbnail->Setup(model.ItemType, model.ItemId, model.ItemQuantity, true, {}, false);
    // A row shows only the first player of its stage, so the rank is the same constant with or
    // without one.
    rankingText->SetText(std::to_string(DefaultRanking));
    if (model.TopPlayer) {
        SetOrderInfo(model.Order, tab, model.TopPlayer->stage_order);
        SetActiveUi(true);
        UpdateConfirmButton(model);
        SetPlayerInfo(model.TopPlayer);
        return;
    }
    // A progress of 0 makes SetOrderInfo write the placeholder for empty values.
    SetOrderInfo(model.Order, tab, 0);
    SetActiveUi(false);
    UpdateConfirmButton(model);
    // Each text that SetPlayerInfo would fill is overwritten here, so a cell set up again keeps no
    // name, guild or rank of an earlier player. The emblem and thumbnail are hidden by SetActiveUi
    // instead.
    playerName->SetText(LocalizationText::Get(emptyPlayerNameLocalizationKey));
    const std::string empty = LocalizationText::Get(emptyLocalizationKey);
    guildName->SetText(empty);
    playerRank->SetText(empty);
    stageProgressValue->SetText(empty);
}

void RankingListStageAwardsCell::SetOrderInfo(int stageOrder, TabType tab, int progress)
{
    const bool isBoss = tab == TabType::Boss;
    missionText->SetLocalizationKey(isBoss ? bossMissionTextLocalizationKey : lessonMissionTextLocalizationKey);
    missionText->Format(stageOrder);
    stageProgress->SetLocalizationKey(isBoss ? bossProgressLocalizationKey : lessonProgressLocalizationKey);
    // Progress counts from 1; anything lower means that nobody has reached the stage, and shows
    // the placeholder instead of a number.
    stageProgressValue->SetText(progress < 1 ? LocalizationText::Get(emptyLocalizationKey) : std::to_string(progress));
    title->Format(LocalizationText::Get(isBoss ? bossTitleLocalizationKey : lessonTitleLocalizationKey), stageOrder);
}

void RankingListStageAwardsCell::SetActiveUi(bool isEnable)
{
    emptyProfileThumbnail->SetActive(!isEnable);
    profileEmblem->SetActive(isEnable);
    profileThumbnail->SetActive(isEnable);
}

// A row is in one of three states. Receivable shows the receive button with its badge and hides
// the confirm button; received shows the confirm button disabled with its received label; a row
// still without a first player shows it enabled, leading to the ranking.
void RankingListStageAwardsCell::UpdateConfirmButton(const RankingListStageAwardsCellModel& model)
{
    const bool canReceive = model.CanReceive();
    receiveButton->SetActive(canReceive);
    receiveButtonBadge->SetActive(canReceive);
    confirmButton->SetActive(!canReceive);
    confirmButtonText->SetLocalizationKey(model.IsReceived ? confirmButtonReceivedLocalizationKey
                                                           : confirmButtonConfirmLocalizationKey);
    confirmButton->SetInteractable(!model.IsReceived);
}

// The player must not be null: Setup calls this only for a row that has one. A player without a
// guild gets the placeholder.
void RankingListStageAwardsCell::SetPlayerInfo(const Ref<StageAwardsPlayerRanking>& player)
{
    profileEmblem->SetupById(player->emblem_id);
    profileThumbnail->SetupProfile(player, ProfileGameMode(tabType));
    profileThumbnail->SetupIconFrameById(player->profile_icon_frame_id);
    guildName->SetText(player->guild_name.empty() ? LocalizationText::Get(emptyLocalizationKey) : player->guild_name);
    playerName->SetText(player->player_name);
    playerRank->SetText(std::to_string(player->player_rank));
}

void RankingListStageAwardsCell::OnClickDetailButton()
{
    ReportAction(DetailAction);
}

void RankingListStageAwardsCell::OnClickReceiveButton()
{
    ReportAction(ReceiveAction);
}

void RankingListStageAwardsCell::OnClickConfirmButton()
{
    ReportAction(ConfirmAction);
}

void RankingListStageAwards::OnWake()
{
    // The rows are built once, from master data alone. Responses later fill them in place and
    // never add any, so these tables decide which stages can appear.
    bossStageCellModels = CreateCellModels<ProduceStageData, AchievementStageData>();
    lessonStageCellModels = CreateCellModels<ProduceLessonStageData, AchievementLessonStageData>();
    scroll->Initialize();

    // An empty lesson award table locks the lesson tab: its button stops responding, and the
    // lock's own button explains why in a toast.
    const bool hasLessonAwards = !Table<AchievementLessonStageData>().empty();
    lockIcon->SetActive(!hasLessonAwards);
    lessonTabButton->SetInteractable(hasLessonAwards);
    lockIconButton->OnClickUp().Subscribe(this, [this] { ShowLocalizedToast(this, lockLessonLocalizationKey); });

    // UpdateScroll publishes this message to choose a stage by itself, so the request passes false
    // for the click and the panel changes without its effect.
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<UpdateStageAwardsDetailMessage>().Subscribe(
            this, [this](const auto& message) { OnStageAwardsDetailMessage(message.TabType, message.Order, false); });
    }
    // A row's buttons, read against the rows that the list shows.
    const auto rowAt = [this](int index) -> const RankingListStageAwardsCellModel* {
        // Read by shownTab and not tabType: Setup changes tabType at once, while the list keeps
        // the earlier tab's rows until the new tab's answer arrives. An index outside the rows
        // gives null, and the action is dropped.
        const auto& models = Models(shownTab);
        return IsInRange(models, index) ? &models[static_cast<size_t>(index)] : nullptr;
    };
    scroll->OnCellAction(RankingListStageAwardsCell::DetailAction).Subscribe(this, [this, rowAt](int index) {
        if (const auto row = rowAt(index))
            OnStageAwardsDetailMessage(shownTab, row->Order, true);
    });
    scroll->OnCellAction(RankingListStageAwardsCell::ReceiveAction).Subscribe(this, [this, rowAt](int index) {
        if (const auto row = rowAt(index))
            OnStageAwardsReceive(shownTab, row->Order);
    });
    // Boss rows lead to the Stage tab of the produce ranking, lesson rows to its Lesson tab. While
    // the index is kept, a later Setup with another tab asks for the kept tab of awards instead.
    scroll->OnCellAction(RankingListStageAwardsCell::ConfirmAction).Subscribe(this, [this](int index) {
        pageAsked.Publish(RankingPage{DisplayType::Produce, IsBoss(shownTab) ? TabType::Stage : TabType::Lesson});
        SetKeepIndex(index);
    });
}

void RankingListStageAwards::Setup(TabType tab, bool isResetScrollPosition)
{
    // When a kept place turns the change of tab down, tabType stays as it was and nothing is drawn
    // or requested; the published page is what leads on.
    if (tab != tabType && ShowKeepStageAwardsIfNeeded())
        return;
    tabType = tab;
    // The order of the two tests matters: ResetDetailOrderIfNeeded also forgets the chosen stage,
    // which must happen only when the caller wants a reset. With a kept index it returns false,
    // and the scroll position stays.
    if (isResetScrollPosition && ResetDetailOrderIfNeeded(tab))
        scroll->ScrollToTop();
    if (IsBoss(tab) ? initializedBoss : initializedLesson)
        UpdateScroll();
    else
        RequestStageAwards();
}

bool RankingListStageAwards::ShowKeepStageAwardsIfNeeded()
{
    // Boss is tested first, so it wins if both tabs hold an index. Only the presence of an index
    // counts here, not its value.
    TabType kept = TabType::None;
    if (keepScrollBossStageIndex != NotKeepScrollIndex)
        kept = TabType::Boss;
    else if (keepScrollLessonStageIndex != NotKeepScrollIndex)
        kept = TabType::Lesson;
    else
        return false;
    pageAsked.Publish(RankingPage{DisplayType::StageAwards, kept});
    return true;
}

bool RankingListStageAwards::ResetDetailOrderIfNeeded(TabType tab)
{
    // DetailOrder treats any tab but Boss as Lesson, so without this test another tab would reset
    // the lesson's choice.
    if (tab != TabType::Boss && tab != TabType::Lesson)
        return false;
    if ((IsBoss(tab) ? keepScrollBossStageIndex : keepScrollLessonStageIndex) != NotKeepScrollIndex)
        return false;
    // Stage orders of details count from 1; 0 means none chosen, and UpdateScroll then takes the
    // first row.
    DetailOrder(tab) = 0;
    return true;
}

void RankingListStageAwards::SetKeepIndex(int index)
{
    if (tabType == TabType::Boss)
        keepScrollBossStageIndex = index;
    else if (tabType == TabType::Lesson)
        keepScrollLessonStageIndex = index;
}

void RankingListStageAwards::RequestStageAwards()
{
    StageAwardsRankingRequest request;
    request.ranking_type = ToInt(ToRankingType(tabType));
    // The tab is copied into the callback because tabType may have changed by the time the answer
    // arrives, and the records must reach the rows of the tab that was asked for.
    const TabType tab = tabType;
    QueueRequest(std::move(request), this, [this, tab](const Ref<StageAwardsRankingResponse>& response) {
        OnStageAwardsRankingResponse(tab, *response);
    });
}

void RankingListStageAwards::OnStageAwardsRankingResponse(TabType tab, const StageAwardsRankingResponse& response)
{
    (IsBoss(tab) ? initializedBoss : initializedLesson) = true;
    // The tab's flag is already set, as UpdateScroll counts the badges from a tab's own rows only
    // once it is. The redraw follows the current tabType, which may be the other tab.
    SetupCellModel(Models(tab), response);
    UpdateScroll();
}

void RankingListStageAwards::SetupCellModel(std::vector<RankingListStageAwardsCellModel>& targetCellModels,
                                            const StageAwardsRankingResponse& response)
{
    // Records are matched to rows by stage order. A record without a row is ignored, and a row
    // without a record keeps its state.
    for (const Ref<StageAwardsStageAwards>& award : response.stage_awards) {
        if (const auto row = std::find_if(targetCellModels.begin(), targetCellModels.end(),
                                          [&](const auto& model) { return model.Order == award->order; });
            row != targetCellModels.end())
            row->Setup(*award);
    }
}

void RankingListStageAwards::UpdateScroll()
{
    const TabType tab = IsBoss(tabType) ? TabType::Boss : TabType::Lesson;
    std::vector<RankingListStageAwardsCellModel>& models = Models(tab);
    // The models themselves are sorted, not a copy, so the indexes that cells report fit the same
    // vector that the button handlers read.
    SortedCellModel(models);
    shownTab = tab;
    scroll->Bind<RankingListStageAwardsCell>(
        models, [tab](RankingListStageAwardsCell& cell, const RankingListStageAwardsCellModel& model) {
            cell.Setup(model, tab);
        });
    (IsBoss(tab) ? keepScrollBossStageIndex : keepScrollLessonStageIndex) = NotKeepScrollIndex;

    // A tab can be left with no rows by the lower limits: its panel stays empty, and nothing is asked.
    emptyObject->SetActive(models.empty());
    if (models.empty()) {
        TownBroker::PublishIfInTown(OnResponseStageAwardsDetailMessage{{}, {}, 0, tab, false});
    } else {
        // The chosen stage is looked for by order since sorting may have moved it. With rows 2, 4,
        // 3, 1, a detail order of 3 keeps stage 3, while 0 or an order without a row gives stage
        // 2.
        const int detailOrder = DetailOrder(tab);
        const auto shown = detailOrder >= 1
                               ? std::find_if(models.begin(), models.end(),
                                              [&](const auto& model) { return model.Order == detailOrder; })
                               : models.begin();
        TownBroker::PublishIfInTown(
            UpdateStageAwardsDetailMessage{shown != models.end() ? shown->Order : models.front().Order, tab});
    }

    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    const auto notification = home ? home->StageAwardsNotification : nullptr;
    const auto anyReceivable = [](const std::vector<RankingListStageAwardsCellModel>& rows) {
        return Any(rows, &RankingListStageAwardsCellModel::CanReceive);
    };
    // A tab that has not been answered yet takes its badge from the home notification, and a
    // missing notification counts as no award. Before either tab is answered no badge is sent.
    if (initializedBoss && initializedLesson)
        UpdateBadge(anyReceivable(bossStageCellModels), anyReceivable(lessonStageCellModels));
    else if (initializedBoss)
        UpdateBadge(anyReceivable(bossStageCellModels), notification && notification->has_lesson_stage_reward);
    else if (initializedLesson)
        UpdateBadge(notification && notification->has_stage_reward, anyReceivable(lessonStageCellModels));
}

void RankingListStageAwards::UpdateBadge(bool isEnableBossReward, bool isEnabledLessonReward)
{
    TownBroker::PublishIfInTown(StageAwardsBadgeMessage(isEnableBossReward, isEnabledLessonReward));
    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    if (!home || !home->StageAwardsNotification)
        return;
    home->CachedOverrideBadgeForStageAwardsBoss(isEnableBossReward);
    home->CachedOverrideBadgeForStageAwardsLesson(isEnabledLessonReward);
}

void RankingListStageAwards::OnStageAwardsDetailMessage(TabType tab, int order, bool isClickDetailButton)
{
    const auto& details = Details(tab);
    // A stored detail is answered at once and not asked for again while this component lives.
    if (const auto stored = details.find(order); stored != details.end()) {
        DetailOrder(tab) = order;
        TownBroker::PublishIfInTown(OnResponseStageAwardsDetailMessage{
            stored->second->all_top_players, stored->second->world_group_top_players, order, tab, isClickDetailButton});
        return;
    }
    // The chosen order is not changed yet; it moves only with the answer, so a request that brings
    // none leaves the earlier choice in place.
    StageAwardsDetailsRequest request;
    request.order = order;
    request.ranking_type = ToInt(ToRankingType(tab));
    QueueRequest(std::move(request), this,
                 [this, order, tab, isClickDetailButton](const Ref<StageAwardsDetailsResponse>& response) {
                     OnResponseStageAwardsDetail(response, order, tab, isClickDetailButton);
                 });
}

void RankingListStageAwards::OnResponseStageAwardsDetail(const Ref<StageAwardsDetailsResponse>& response, int order,
                                                         TabType tab, bool isClickDetailButton)
{
    // Two requests for the same stage can be under way together. try_emplace keeps the first
    // answer, and the rest of the method uses that one, so the panel and later lookups agree.
    const Ref<StageAwardsDetailsResponse> stored = Details(tab).try_emplace(order, response).first->second;
    DetailOrder(tab) = order;
    RankingListStageAwardsCellModel* row = FindRow(tab, order);
    // The detail can know a first player that the row still lacks. UpdateScroll then redraws the
    // row and publishes the chosen stage, which comes back to OnStageAwardsDetailMessage and is
    // answered from the store. The detail and its order must therefore be stored before this
    // point, or the redraw would ask again or pick another stage.
    if (!stored->world_group_top_players.empty() && row && !row->TopPlayer) {
        row->UpdateTopPlayer(stored->world_group_top_players.front());
        return UpdateScroll();
    }
    TownBroker::PublishIfInTown(OnResponseStageAwardsDetailMessage{
        stored->all_top_players, stored->world_group_top_players, order, tab, isClickDetailButton});
}

// The pointer leads into the tab's vector, so use it before the next sort. It is null when the tab
// has no row of that order.
RankingListStageAwardsCellModel* RankingListStageAwards::FindRow(TabType tab, int order)
{
    std::vector<RankingListStageAwardsCellModel>& models = Models(tab);
    const auto row =
        std::find_if(models.begin(), models.end(), [&](const auto& model) { return model.Order == order; });
    return row != models.end() ? &*row : nullptr;
}

void RankingListStageAwards::OnStageAwardsReceive(TabType tab, int order)
{
    const RankingListStageAwardsCellModel* row = FindRow(tab, order);
    // The insertion stands last so that an order is marked only when a request really follows. It
    // fails for an order already marked, which stops a second click from asking twice.
    if (!row || !row->CanReceive() || !Receiving(tab).insert(order).second)
        return;
    StageAwardsReceiveRewardRequest request;
    request.orders = {order};
    request.ranking_type = ToInt(ToRankingType(tab));
    // The mark is removed on an answer and on giving up alike; if it stayed after giving up, the
    // award could not be asked for again.
    QueueRequest(std::move(request), this, [this, order, tab](const Ref<StageAwardsReceiveRewardResponse>& response) {
        OnReceiveRewardResponse(*response, order, tab);
    })->OnGivenUp(this, [this, order, tab] { Receiving(tab).erase(order); });
}

void RankingListStageAwards::OnReceiveRewardResponse(const StageAwardsReceiveRewardResponse& response, int order,
                                                     TabType tab)
{
    Receiving(tab).erase(order);
    // The row is looked up anew because the list may have been sorted while the request was under
    // way. Once marked received, it fails the CanReceive test of any further click.
    if (RankingListStageAwardsCellModel* row = FindRow(tab, order))
        row->UpdateReceivedReward();
    // The screen sets the list up again as the dialogs close, which re-sorts the rows and recounts the badges.
    ItemDialogUtility::StartGetFlow(response.updated_items, receivedDialogTitleLocalizationKey,
                                    receivedDialogBodyLocalizationKey, response.converted_items,
                                    convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey);
}

void RankingStageAwardsDetailCell::Setup(const RankingStageAwardsDetailCellModel& model)
{
    // The model must hold a player; it is read here without a test.
    const StageAwardsPlayerRanking& player = *model.PlayerRanking;
    profileThumbnail->SetupProfile(model.PlayerRanking, ToGameMode(model.TabType));
    profileThumbnail->SetupIconFrameById(player.profile_icon_frame_id);
    playerName->SetText(player.player_name);
    playerRank->SetText(std::to_string(player.player_rank));
    worldName->SetText(WorldShortName(player.world_id));
    achieveAt->Format(player.AchievementStageAt);
    // Exactly one background is active: ranking 2 shows the second alone, while 0 or 4 shows the
    // default.
    backGroundFirst->SetActive(player.ranking == 1);
    backGroundSecond->SetActive(player.ranking == 2);
    backGroundThird->SetActive(player.ranking == 3);
    backGroundDefault->SetActive(player.ranking < 1 || player.ranking > 3);
}

void RankingStageAwardsDetail::OnWake()
{
    allWorldTopScroll->Initialize();
    myWorldTopScroll->Initialize();
    if (TownBroker* town = TownBroker::Current())
        town->Receive<OnResponseStageAwardsDetailMessage>().Subscribe(
            this, [this](const OnResponseStageAwardsDetailMessage& message) { Setup(message); });
    // Only the first animation is listened to, so several animations restarted together fill the
    // panel once.
    if (!outAnimations.empty())
        outAnimations.front()->OnComplete().Subscribe(this, [this] { UpdateDetail(); });
}

void RankingStageAwardsDetail::Setup(const OnResponseStageAwardsDetailMessage& message)
{
    const auto toModels = [&](const std::vector<Ref<StageAwardsPlayerRanking>>& players) {
        std::vector<RankingStageAwardsDetailCellModel> models;
        for (const Ref<StageAwardsPlayerRanking>& player : players)
            models.push_back({player, message.TabType});
        return models;
    };
    allWorldTopDetailCellModels = toModels(message.AllTopPlayers);
    myWorldTopDetailCellModels = toModels(message.WorldGroupTopPlayers);
    tabType = message.TabType;
    order = message.Order;
    // The new models are stored already, but the grids keep the earlier stage until the effect
    // completes and calls UpdateDetail. Without animations no completion would come, so the panel
    // is filled directly below.
    if (message.IsClickDetailButton && !outAnimations.empty()) {
        for (const Handle<TweenAnimation>& animation : outAnimations)
            animation->RestartById(outAnimationId);
        return;
    }
    UpdateDetail();
}

// Works from the stored fields alone, since the animation's completion carries no message. If
// another detail arrives during the effect, the latest one is shown.
void RankingStageAwardsDetail::UpdateDetail()
{
    const auto bind = [](InfiniteGridScroll& grid, const std::vector<RankingStageAwardsDetailCellModel>& models) {
        grid.Bind<RankingStageAwardsDetailCell>(models);
    };
    bind(*allWorldTopScroll, allWorldTopDetailCellModels);
    bind(*myWorldTopScroll, myWorldTopDetailCellModels);
    allWorldTopEmptyObject->SetActive(allWorldTopDetailCellModels.empty());
    myWorldTopEmptyObject->SetActive(myWorldTopDetailCellModels.empty());
    // An empty tab has no stage to name.
    allWorldTopTitle->SetActive(order >= 1);
    myWorldTopTitle->SetActive(order >= 1);
    if (order < 1)
        return;
    const std::string stage =
        LocalizationText::Get(tabType == TabType::Boss ? bossTitleLocalizationKey : lessonTitleLocalizationKey);
    SetAllWorldTitleText(stage, order, static_cast<int>(allWorldTopDetailCellModels.size()));
    SetMyWorldTitleText(stage, order, static_cast<int>(myWorldTopDetailCellModels.size()));
}

void RankingStageAwardsDetail::SetAllWorldTitleText(const std::string& targetStage, int stageOrder, int rankingLength)
{
    // The length named in the title is at least 1: no players gives 1, three players give 3.
    allWorldTopTitle->Format(targetStage, stageOrder, std::max(DefaultRankingLength, rankingLength));
}

void RankingStageAwardsDetail::SetMyWorldTitleText(const std::string& targetStage, int stageOrder, int rankingLength)
{
    // The world's name is the third argument here, which moves the length to fourth, so this
    // title's text needs its placeholders in a different order from the all-world one.
    myWorldTopTitle->Format(targetStage, stageOrder, WorldShortName(WorldSettings::CurrentWorldId()),
                            std::max(DefaultRankingLength, rankingLength));
}

REGISTER_COMPONENT(RankingListStageAwardsCell);
REGISTER_COMPONENT(RankingListStageAwards);
REGISTER_COMPONENT(RankingStageAwardsDetailCell);
REGISTER_COMPONENT(RankingStageAwardsDetail);

} // namespace Orvel::Ranking

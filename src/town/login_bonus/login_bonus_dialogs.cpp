/*
 * Runs the login-bonus dialogs: the month's days with the campaigns, the rewards for a count of
 * received days, a lottery's ranks and draws, and the question before a missed day is made up.
 * Each dialog layer fills its widgets in `InitializeOnce`, opens its frame there and pops its own
 * view once the frame has closed. Making up a day goes from a tapped cell through the day tab's
 * stream to `ConfirmCompensation`, which queues the request from the dialog's answer; the tab
 * redraws itself when `CompensatedMessage` arrives.
 */
#include "base/containers/collections.h"
#include "common/dialogs/help/help_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/login_bonus.h"
#include "network/apis/rewards/login_bonus_messages.h"
#include "network/entities/player/player_standing.h"
#include "town/login_bonus/login_bonus_compensation.h"
#include "town/login_bonus/login_bonus_properties.h"
#include "town/login_bonus/login_bonus_widgets.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::LoginBonus {

// The caller knows only the reward's id. The dialog looks up the day in the table and hands it
// back, which is why the request is built from the answer and not from the arguments.
void ConfirmCompensation(Owner owner, MonthlyLoginBonusType type, int rewardId)
{
    const auto arguments = New<LoginBonusCompensateConfirmProperties>();
    arguments->SetRewardId(rewardId);
    arguments->SetLoginBonusType(type);
    ViewDirector::Current()
        .Push(ViewNames::TownLoginBonusCompensateConfirmDialog, arguments)
        .OnResult(owner, [](const PopLoginBonusCompensateConfirmProperties& answer) {
            // The dialog pops the same answer object however it was closed, so a plain close has
            // to be told from a confirmed one before anything is queued.
            if (!answer.IsSelectCompensate())
                return;
            LoginBonusCompensateRequest request;
            request.target_day = answer.TargetDay();
            request.monthly_login_bonus_type = ToInt(answer.LoginBonusType());
            QueueRequest(request);
        });
}

namespace {

/// Asks before a missed day is made up, and shows how many may still be this month.
class TownLoginBonusCompensateConfirmDialogLayer final : public ViewLayerOf<LoginBonusCompensateConfirmProperties> {
    void InitializeOnce() override;
    void OnClickCompensate();

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> compensatedCountText;
    Handle<Graphic> compensatedCountGraphic;
    Handle<CommonItemListCell> dailyRewardItem;
    std::string compensateLimitOverLocalization = "TownLoginBonusCompensateConfirmDialogLayer-LimitOver";
    Color noRemainingCountColor = Color::FromBytes(0xD0, 0x40, 0x60);
    FIELDS(dialog, compensatedCountText, compensatedCountGraphic, dailyRewardItem, compensateLimitOverLocalization,
           noRemainingCountColor)

    Ref<PopLoginBonusCompensateConfirmProperties> popProperties = New<PopLoginBonusCompensateConfirmProperties>();
    // Some of the month's compensations are left. It is kept apart from `hasDay` because the tap
    // treats the two differently: without this one it shows a toast, and without a day it closes
    // and sends nothing.
    bool canCompensate = false;
    /// The day's reward is known; without it there is no day to send.
    bool hasDay = false;
};

void TownLoginBonusCompensateConfirmDialogLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    const auto record = EntityRepository::Get<LoginBonusEntity>()->GetMonthlyLoginBonus(arguments->LoginBonusType());
    // The limit is a total over the player's VIP bonuses, and a missing record counts as nothing
    // made up. With a limit of 3 and one day made up, the text is given 2 and 3.
    const int limit = TotalBonusValue(VipBonusType::monthly_login_bonus_compensated_limit);
    const int compensated = record ? record->compensated_count : 0;
    compensatedCountText->Format(limit - compensated, limit);
    if (limit == compensated)
        compensatedCountGraphic->SetColor(noRemainingCountColor);

    // Only the normal monthly bonus has its reward looked up here. For any other type `hasDay`
    // stays false, so the item is hidden and the answer cannot confirm.
    if (arguments->LoginBonusType() == MonthlyLoginBonusType::normal) {
        if (const auto reward =
                Table<MonthlyLoginBonusDailyRewardData>().FirstOrDefaultWithErrorLog(arguments->RewardId())) {
            dailyRewardItem->SetHideTooltipDetailButton(IsSequenceRunning());
            dailyRewardItem->Setup(reward->ToItemListContent());
            popProperties->SetTargetDay(reward->Day);
            hasDay = true;
        }
    }
    dailyRewardItem->SetActive(hasDay);
    popProperties->SetLoginBonusType(arguments->LoginBonusType());
    canCompensate = compensated < limit;
    // This sets only the button's look from the two flags; `OnClickCompensate` tests them again
    // when it is tapped.
    if (const auto button = dialog->GetCommonDialogButton(ButtonType::Normal1))
        button->GetButton()->SetColor(canCompensate && hasDay);

    // The answer is popped after the close, so whatever `OnClickCompensate` wrote into
    // `popProperties` before closing goes along with it.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickCompensate();
    });
    dialog->Open();
}

void TownLoginBonusCompensateConfirmDialogLayer::OnClickCompensate()
{
    // With none left the dialog stays open under the toast and the answer is untouched.
    if (!canCompensate)
        return ShowToast(this, LocalizationText::Get(compensateLimitOverLocalization));
    // A reward that the table lacks names no day; sending day 0 would ask for nothing the player meant.
    popProperties->SetIsSelectCompensate(hasDay);
    // Closing comes last because it leads to the pop that delivers `popProperties`; a choice set
    // after it could come too late.
    dialog->Close();
}

/// The rewards of one count of received days.
class TownLoginBonusRewardConfirmDialogLayer final : public ViewLayerOf<LoginBonusRewardConfirmProperties> {
    void InitializeOnce() override
    {
        // With no monthly bonus in period the list stays empty, and the dialog still opens with
        // its title.
        if (const auto monthly = MonthlyLoginBonusInPeriod()) {
            receivedCountRewards = Where(monthly->ReceivedCountRewards(), [this](const auto& row) {
                // The count has to match exactly: asking for 10 shows the rows for 10 and not
                // those for 5. Several rows may share one count, and all of them are listed.
                return row->ReceivedCount == GetProperties()->ReceivedCount();
            });
        }
        dialog->CurrentParameters().title =
            LocalizationText::Format("TownLoginBonusRewardConfirmDialogLayer-Title", GetProperties()->ReceivedCount());
        scroll->Initialize();
        scroll->Bind<LoginBonusListCell>(receivedCountRewards);
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, scroll)

    Rows<MonthlyLoginBonusReceivedCountRewardData> receivedCountRewards;
};

/// One of the player's draws.
class LotteryLoginBonusRewardHistoryCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<LotteryLoginBonusRewardHistoryCellModel>& model)
    {
        receivedAtText->Set(model->ReceivedAt);
        rankName->Set(model->Rank);
        // The number of thumbnails is fixed by the cell. With three of them and two rewards the
        // third is switched off, and rewards beyond the thumbnails are not shown.
        for (int i = 0; i < Count(thumbnails); ++i) {
            thumbnails[i]->SetActive(i < Count(model->Rewards));
            if (i < Count(model->Rewards))
                thumbnails[i]->Setup(*model->Rewards[i]);
        }
    }

private:
    Handle<UILocalizationText> receivedAtText;
    Handle<UILocalizationText> rankName;
    std::vector<Handle<CommonPointRewardItemThumbnail>> thumbnails;
    FIELDS(receivedAtText, rankName, thumbnails)
};

/// The ranks of a lottery bonus and what each gives.
class LotteryLoginBonusRewardListTab final : public Component {
public:
    void Setup(int lotteryBonusId)
    {
        // Emptied so that a second `Setup` replaces the ranks instead of appending to them.
        models.clear();
        for (const auto& group : OrderBy(RankGroups(lotteryBonusId), &LotteryLoginBonusRewardGroupData::Order))
            models.push_back(New<LotteryLoginBonusRewardCellModel>(*group));
        scroll->Initialize();
        scroll->Bind<CommonPointRewardCell>(models, [](CommonPointRewardCell& cell, const auto& model) {
            cell.Setup(*model, PointRewardIconDisplayType::Clear, model->RankName);
        });
    }

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<Ref<LotteryLoginBonusRewardCellModel>> models;
};

/// The player's draws, newest first.
class LotteryLoginBonusRewardHistoryTab final : public Component {
public:
    void Setup(const LoginBonusLotteryLoginBonus& record)
    {
        // Nothing is sorted here; the order of the draws is the one `LotteryHistory` returns.
        models = LotteryHistory(record);
        scroll->Initialize();
        scroll->Bind<LotteryLoginBonusRewardHistoryCell>(models);
        // If the bonus has no row in the table, the term text is left as it was, while the draws
        // are still listed.
        if (const auto bonus = record.Data())
            termText->Format(bonus->StartAt, bonus->EndAt);
    }

private:
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> termText;
    FIELDS(scroll, termText)

    std::vector<Ref<LotteryLoginBonusRewardHistoryCellModel>> models;
};

/// The ranks of a lottery bonus, and from the list of campaigns the player's draws as well.
class TownLotteryLoginBonusListDialogLayer final : public ViewLayerOf<TownLotteryLoginBonusListDialogProperties> {
    // This has to match the history's position among the dialog's pages. The branch without
    // history relies on the same position when it erases everything from page 1 on.
    static constexpr int HistoryTabIndex = 1;

    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        const auto arguments = GetProperties();
        const int id = arguments->LotteryLoginBonusId();
        const auto record = FirstOrDefault(EntityRepository::Get<LoginBonusEntity>()->LotteryBonus,
                                           [id](const auto& bonus) { return bonus->lottery_login_bonus_id == id; });
        // Asking for the history is not enough: a player without a record for this bonus gets the
        // ranks alone.
        if (arguments->IsHistory() && record) {
            dialog->CurrentParameters().startTabIndex = HistoryTabIndex;
            historyTab->Setup(*record);
        } else {
            dialog->HideTabGroup();
            auto& pages = dialog->CurrentParameters().contentParameters;
            // Keeps the first page only, so two pages become one. The list must hold at least one
            // page, or `begin() + 1` would point past its end.
            pages.erase(pages.begin() + 1, pages.end());
            // This tab's `Setup` has not run in this branch, so it has nothing to show.
            historyTab->SetActive(false);
        }
        // The ranks need only the bonus id, so they are filled with or without a record.
        rewardListTab->Setup(id);
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<LotteryLoginBonusRewardHistoryTab> historyTab;
    Handle<LotteryLoginBonusRewardListTab> rewardListTab;
    FIELDS(dialog, historyTab, rewardListTab)
};

/// A bonus of the list of campaigns, which opens it again.
class CampaignLoginBonusListCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        // Subscribed once on waking, but `model` is read at the tap, so a cell given another bonus
        // opens the one it shows now. Until the first `Setup` there is no model and a tap does
        // nothing.
        button->OnClickUp().Subscribe(this, [this] {
            if (!model)
                return;
            // The model's type picks the view: a lottery opens its ranks and draws by id, and
            // every other campaign passes the model itself on to the login bonus view.
            if (const auto lottery = model.As<LoginBonusLotteryLoginBonus>()) {
                const auto arguments = New<TownLotteryLoginBonusListDialogProperties>();
                arguments->SetLotteryLoginBonusId(lottery->lottery_login_bonus_id);
                arguments->SetIsHistory(true);
                ViewDirector::Current().Push(ViewNames::TownLotteryLoginBonusListDialog, arguments);
                return;
            }
            const auto arguments = New<RedisplayCampaignLoginBonusProperties>();
            arguments->Model = model;
            ViewDirector::Current().Push(ViewNames::TownLoginBonus, arguments);
        });
    }

    void Setup(const Ref<ICampaignLoginBonusModel>& given)
    {
        model = given;
        const auto bonus = model->LoginBonus();
        thumbnail->LoadRawAsset(ResourcePaths::Format(PathType::CampaignLoginBonusThumbnail, bonus->GetThumbnailId()));
        nameText->Set(bonus->GetName());
    }

private:
    Handle<CommonPushButton> button;
    Handle<UITextureLoader> thumbnail;
    Handle<UILocalizationText> nameText;
    FIELDS(button, thumbnail, nameText)

    Ref<ICampaignLoginBonusModel> model;
};

// The campaigns, read from the entity once at `Setup`. This tab does not listen for changes,
// unlike the monthly one, whose days can be made up while it is open.
class CampaignLoginBonusTab final : public Component {
public:
    void Setup()
    {
        models = CampaignListModels(*EntityRepository::Get<LoginBonusEntity>());
        scroll->Initialize();
        scroll->Bind<CampaignLoginBonusListCell>(models);
        goEmpty->SetActive(models.empty());
    }

private:
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> goEmpty;
    FIELDS(scroll, goEmpty)

    std::vector<Ref<ICampaignLoginBonusModel>> models;
};

/// Every day of the month: what it gives and whether it was received, the counts and the compensations left.
class MonthlyLoginBonusListTab final : public Component {
public:
    // Call this once and with a row that is not null: each call would add the subscriptions again,
    // and `UpdateUI` dereferences the stored row.
    void Setup(const Row<MonthlyLoginBonusData>& monthly)
    {
        monthlyLoginBonus = monthly;
        scroll->Initialize();
        Broker::Receive<CompensatedMessage>().Subscribe(this, [this](const CompensatedMessage& message) {
            // Answers for other types of monthly bonus do not concern the days listed here.
            if (message.MonthlyLoginBonusType == MonthlyLoginBonusType::normal)
                UpdateUI();
        });
        helpButton->OnClickUp().Subscribe(this, [this] { helpAsked.Publish(); });
        scroll->OnCellAction(CompensateAction).Subscribe(this, [this](int index) {
            // The index is resolved against the models of the moment, which `UpdateUI` replaces,
            // hence the bounds check. What goes out is the reward's id and not the day's number,
            // because the confirmation looks the reward up by id.
            if (index >= 0 && index < Count(models))
                compensated.Publish(models[static_cast<size_t>(index)]->DailyReward->Id);
        });
        UpdateUI();
    }

    /// The reward of a missed day whose compensate button was tapped.
    Stream<int> OnCompensate() const { return compensated; }
    // The tab only reports that help was asked for; opening it is left to the dialog.
    Stream<> OnHelp() const { return helpAsked; }

private:
    // Redraws the whole tab from the entity, at `Setup` and again after a day is made up, so that
    // the list, the counts, the gauge and the badge agree with each other.
    void UpdateUI()
    {
        const auto entity = EntityRepository::Get<LoginBonusEntity>();
        const auto record = entity->GetMonthlyLoginBonus(MonthlyLoginBonusType::normal);
        models = MonthlyListModels(*monthlyLoginBonus, record.Get());
        scroll->Bind<LoginBonusListCell>(models);
        // Without a record the player has received nothing. With 12 days received in a month of 30
        // listed days, the text is given 12 and 30, and the gauge gets the same 12.
        const int received = record ? Count(record->received_days) : 0;
        receivedCountText->Format(received, Count(models));
        // Read once so that the compensation count and the tab's badge cannot disagree.
        const bool isBadgeOn = entity->IsBadgeOn(MonthlyLoginBonusType::normal);
        compensatedCount->Setup(record.Get(), isBadgeOn);
        loginBonusCountGauge->Setup(*monthlyLoginBonus, received);
        goTabBadge->SetActive(isBadgeOn);
    }

    Handle<UILocalizationText> receivedCountText;
    Handle<LoginBonusCompensatedCount> compensatedCount;
    Handle<LoginBonusCountGauge> loginBonusCountGauge;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> helpButton;
    Handle<EngineObject> goTabBadge;
    FIELDS(receivedCountText, compensatedCount, loginBonusCountGauge, scroll, helpButton, goTabBadge)

    Row<MonthlyLoginBonusData> monthlyLoginBonus;
    std::vector<Ref<MonthlyLoginBonusListModel>> models;
    Subject<int> compensated;
    Subject<> helpAsked;
};

/// The month's days and the campaigns, on two pages.
class TownMonthlyLoginBonusListDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        Broker::Publish(
            ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
        monthlyLoginBonusListTab->OnCompensate().Subscribe(
            this, [this](int rewardId) { ConfirmCompensation(this, MonthlyLoginBonusType::normal, rewardId); });
        monthlyLoginBonusListTab->OnHelp().Subscribe(this, [] {
            const auto help = New<CommonHelpDialogProperties>();
            // The name is taken before the push, since afterwards the help dialog itself would be
            // the top view.
            help->SetTopViewName(Director().TopView()->Name());
            Director().Push(ViewNames::CommonHelpDialog, help);
        });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        campaignLoginBonusTab->Setup();
        monthlyLoginBonus = MonthlyLoginBonusInPeriod();
        // Without a month in period the day tab is never set up, which `UpdateUI` requires, while
        // the campaigns are still shown.
        if (monthlyLoginBonus)
            monthlyLoginBonusListTab->Setup(monthlyLoginBonus);
        dialog->Open();
    }

    void OnLayerEnter() override { EntityRepository::Get<LoginBonusEntity>()->UpdateMonthlyLoginBonusListBadgeInfo(); }

    Handle<CommonUniqueDialog> dialog;
    Handle<MonthlyLoginBonusListTab> monthlyLoginBonusListTab;
    Handle<CampaignLoginBonusTab> campaignLoginBonusTab;
    FIELDS(dialog, monthlyLoginBonusListTab, campaignLoginBonusTab)

    Row<MonthlyLoginBonusData> monthlyLoginBonus;
};

// These classes sit in an unnamed namespace, so other sources cannot name them; a new component
// added here needs its own registration as well.
REGISTER_COMPONENT(TownLoginBonusCompensateConfirmDialogLayer);
REGISTER_COMPONENT(TownLoginBonusRewardConfirmDialogLayer);
REGISTER_COMPONENT(LotteryLoginBonusRewardHistoryCell);
REGISTER_COMPONENT(LotteryLoginBonusRewardListTab);
REGISTER_COMPONENT(LotteryLoginBonusRewardHistoryTab);
REGISTER_COMPONENT(TownLotteryLoginBonusListDialogLayer);
REGISTER_COMPONENT(CampaignLoginBonusListCell);
REGISTER_COMPONENT(CampaignLoginBonusTab);
REGISTER_COMPONENT(MonthlyLoginBonusListTab);
REGISTER_COMPONENT(TownMonthlyLoginBonusListDialogLayer);

} // namespace
} // namespace Orvel::LoginBonus

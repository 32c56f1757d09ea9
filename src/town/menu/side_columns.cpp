/*
 * Builds the two side columns of the menu and keeps them in step with the player's data. Each
 * column listens for messages, reads the entities from the repository, and deals button copies out
 * to the records, one for one. New copies are added under the prototype's parent, so dealing has
 * to be followed by a pass that moves the buttons to the end in the wanted order. The right column
 * fills itself when the home entity is updated; the left one waits at its start until its three
 * entities exist.
 */
#include "base/containers/collections.h"
#include "common/dialogs/rewards/campaign_winner.h"
#include "common/menu/menu_wiring.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "messages/badge_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/home_messages.h"
#include "messages/player_messages.h"
#include "network/apis/lottery/lottery_campaign_records.h"
#include "network/apis/rewards/login_bonus_messages.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/shop/pass_entities.h"
#include "town/event/ranking/real_reward_entry.h"
#include "town/menu/side_buttons.h"
#include "town/mission/seven_days_tips_manager.h"
#include "town/tutorial_review/tutorial_review_badge_manager.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// The copies a column has made of one prototype. Their order is that of the records they were
// dealt.
template <class Button>
using Buttons = std::vector<Handle<Button>>;

/// Leaves exactly one copy of the prototype for each record, set up with it.
template <class Button, class Records>
void Deal(Buttons<Button>& buttons, Handle<Button> prototype, const Records& records)
{
    // A prototype left unset means that the column does without this kind of button.
    if (!prototype)
        return;
    // Surplus copies go from the back. With three buttons and two records the last is destroyed,
    // and the first two are set up again. Each is switched off first, so it is out of sight even
    // if the destruction takes effect later.
    for (; buttons.size() > records.size(); buttons.pop_back()) {
        buttons.back()->SetActive(false);
        Destroy(buttons.back()->GetObject());
    }
    while (buttons.size() < records.size())
        buttons.push_back(Instantiate(prototype, prototype->GetTransform()->Parent()));
    // Buttons are matched to records by place and not by id, so a button may stand for something
    // else after this. The prototype itself is not set up.
    for (size_t i = 0; i < records.size(); ++i)
        buttons[i]->Setup(records[i]);
}

template <class Button>
void MoveToEnd(const Buttons<Button>& buttons)
{
    // Moving them one by one to the last place keeps their order: A, B, C end up as A, B, C behind
    // all their other siblings.
    for (const Handle<Button>& button : buttons)
        button->GetTransform()->SetAsLastSibling();
}

/// Buttons that already stand for these very missions are left alone, so that a badge that was put out stays out.
template <class Button, class Mission>
void DealMissions(Buttons<Button>& buttons, Handle<Button> prototype, const std::vector<Ref<Mission>>& missions)
{
    const auto ordered = OrderBy(missions, &Mission::EndAt);
    // A button whose end has passed does not count as a match, even if its record is the same. An
    // expired mission therefore leads to a new deal of the whole kind.
    const auto standsFor = [](const Handle<Button>& button, const Ref<Mission>& mission) {
        return button->ScheduleId() == mission->schedule_id && button->EndAt() == mission->EndAt &&
               button->EndAt() > ServerDateTime::Now();
    };
    // The four-iterator form also compares the lengths, so one mission more or less is enough for
    // a new deal. Both sides are ordered by end time, as the buttons were dealt from such a list.
    if (!std::equal(buttons.begin(), buttons.end(), ordered.begin(), ordered.end(), standsFor))
        Deal(buttons, prototype, ordered);
}

/// The right column: missions, passes, prizes and alerts.
class SometimesButtons final : public Component {
public:
    void OnWake() override;

private:
    void WireButtons();
    void OnUpdateHomeEntity(const HomeEntity& home);
    void UpdateStageUpPass(const HomeEntity& home);
    void UpdateTutorialReview();
    void UpdateOtherBadge(const HomeEntity& home);
    void UpdateGrowUp(const HomeEntity& home);
    void UpdateLimitedGacha(const HomeEntity&);
    void UpdatePickups(const HomeEntity& home);
    void UpdatePrizes(const HomeEntity& home);
    // To be called after the copies have been dealt, as new ones join at the end of their parent.
    void Arrange();

    Handle<CommonPushButton> tutorialReview;
    Handle<CommonPushButton> prizeWinner;
    Handle<CommonPushButton> alert;
    Handle<CommonPushButton> stageUpPass;
    Handle<CommonPushButton> other;
    Handle<CommonPushButton> growUp;
    // The prototype from which campaignMissionsButtons is filled, whereas presentPartyButton and
    // limitedGachaButton are single buttons that are used directly.
    OptionalHandle<SevenDaysChallengeButton> campaignMissionsButton;
    OptionalHandle<PresentPartyButton> presentPartyButton;
    OptionalHandle<MissionPickupButton> missionPickupButton;
    OptionalHandle<SometimesCampaignWinnerButton> winnerButtonPrototype;
    OptionalHandle<LimitedGachaButton> limitedGachaButton;
    Handle<EngineObject> tutorialReviewBadge;
    Handle<EngineObject> prizeWinnerBadge;
    Handle<EngineObject> alertBadge;
    Handle<EngineObject> stageUpPassBadge;
    Handle<EngineObject> otherBadge;
    Handle<EngineObject> growUpBadge;
    FIELDS(tutorialReview, prizeWinner, alert, stageUpPass, other, growUp, campaignMissionsButton, presentPartyButton,
           missionPickupButton, winnerButtonPrototype, limitedGachaButton, tutorialReviewBadge, prizeWinnerBadge,
           alertBadge, stageUpPassBadge, otherBadge, growUpBadge)

    Buttons<SevenDaysChallengeButton> campaignMissionsButtons;
    // Filled by DealMissions, which leaves them untouched while they still match the missions.
    Buttons<MissionPickupButton> missionPickupButtons;
    Buttons<SometimesCampaignWinnerButton> campaignWinnerButtons;
};

void SometimesButtons::OnWake()
{
    WireButtons();
    // Wraps an update that needs the home entity into a handler without arguments. The entity is
    // fetched anew for each message, and a message that comes before it exists is dropped. The
    // handler holds its own copies of this and update, so it can outlive OnWake.
    const auto withHome = [this](void (SometimesButtons::*update)(const HomeEntity&)) {
        return [this, update] {
            if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
                (this->*update)(*home);
        };
    };
    MenuWiring::OnAny<UpdateHomeEntity>(this, withHome(&SometimesButtons::OnUpdateHomeEntity));
    MenuWiring::OnAny<UpdateTutorialReviewBadgeMessage>(this, [this] { UpdateTutorialReview(); });
    MenuWiring::OnAny<UpdateGlobalMenuStageUpPassMessage>(this, withHome(&SometimesButtons::UpdateStageUpPass));
    MenuWiring::OnAny<PlayerVipLevelUpMessage, UpdateBadgeVipRewardMessage, CompensatedMessage,
                      UpdateGlobalMenuLoginBonusBadgeMessage>(this, withHome(&SometimesButtons::UpdateOtherBadge));
    MenuWiring::OnAny<UpdateOpenedUnitCampaignMissionMessage>(this, withHome(&SometimesButtons::UpdateGrowUp));
    MenuWiring::OnAny<UpdateOpenedPickupMissionMessage>(this, withHome(&SometimesButtons::UpdatePickups));
    MenuWiring::OnAny<UpdateLimitedGachaMessage>(this, withHome(&SometimesButtons::UpdateLimitedGacha));
}

void SometimesButtons::WireButtons()
{
    MenuWiring::PushOnTap(this, tutorialReview, ViewNames::TownTutorialReviewDialog);
    MenuWiring::PushOnTap(this, alert, ViewNames::TownAlertDialog);
    MenuWiring::PushOnTap(this, stageUpPass, ViewNames::TownStageUpPass);
    MenuWiring::OnTap(this, prizeWinner, [] {
        const auto arguments = New<RealRewardProperties>();
        // The event id is read at the tap and not when the button is wired, so it is that of the
        // present home entity.
        arguments->SetRankingEventId(EntityRepository::Get<HomeEntity>()->GameEvent->RankingEventId);
        ViewDirector::Current().Push(ViewNames::TownRealRewardDialog, arguments);
    });
    MenuWiring::OnTap(this, other, [] {
        // A tap during a view transition is ignored, so the other list does not open in the middle
        // of a change of views.
        if (!ViewDirector::Current().IsTransitionRunning())
            Broker::Publish(OpenOtherListMessage{true});
    });
    MenuWiring::OnTap(this, growUp, [this] {
        // Checked again at the tap, since the mission may have closed while the button was still
        // shown. The player then gets a toast in place of the view.
        if (const auto home = EntityRepository::GetOrNull<HomeEntity>(); home && home->IsOpenUnitCampaignMission())
            ViewDirector::Current().Push(ViewNames::TownMissionUnitCampaign);
        else
            ShowLocalizedToast(this, "TownUnitCampaignMissionLayer-OutOfTerm-Message");
    });
}

void SometimesButtons::OnUpdateHomeEntity(const HomeEntity& home)
{
    UpdateStageUpPass(home);
    UpdateTutorialReview();
    UpdateOtherBadge(home);
    UpdateGrowUp(home);
    UpdateLimitedGacha(home);
    DealMissions(campaignMissionsButtons, campaignMissionsButton, home.OpenedCampaignMissions);
    if (const auto tips = ComponentLocator::GetOrNull<SevenDaysChallenge::SevenDaysTipsManager>())
        tips->DeleteExpired();
    // Takes the first party that is within its term. If there is none the row is null, and the
    // button hides itself.
    if (presentPartyButton)
        presentPartyButton->Setup(FirstOrDefault(Table<PresentPartyData>().All(), &PresentPartyData::IsWithin));
    UpdatePrizes(home);
    alert->SetActive(home.HasAlertMessages());
    alertBadge->SetActive(home.HasNewAlertMessages());
    // Stays last, because it ends with Arrange. The campaign and prize buttons dealt above have to
    // exist by then, or new copies would be left out of the order.
    UpdatePickups(home);
}

void SometimesButtons::UpdateStageUpPass(const HomeEntity& home)
{
    const auto pass = EntityRepository::GetOrNull<StageUpPassEntity>();
    if (!pass || !pass->IsExist)
        return;
    stageUpPass->SetActive(true);
    stageUpPassBadge->SetActive(home.HasStageUpPassReward || pass->IsBadgeOnHomeButton());
}

void SometimesButtons::UpdateTutorialReview()
{
    const auto badges = ComponentLocator::GetOrNull<TutorialReview::TutorialReviewBadgeManager>();
    // Without a manager the badge is off.
    tutorialReviewBadge->SetActive(badges && badges->IsGlobalMenuBadgeOn());
}

void SometimesButtons::UpdateOtherBadge(const HomeEntity& home)
{
    const auto bonus = EntityRepository::GetOrNull<LoginBonusEntity>();
    // One badge stands for three things: an unclaimed VIP reward, the login bonus and friend
    // notifications. Any one of them turns it on, and a missing login bonus entity counts as no.
    otherBadge->SetActive(EntityRepository::Get<PlayerEntity>()->Player->HasVipReward() ||
                          (bonus && bonus->IsGlobalMenuBadgeOn()) || home.HasFriendNotification());
}

void SometimesButtons::UpdateGrowUp(const HomeEntity& home)
{
    growUp->SetActive(home.IsOpenUnitCampaignMission());
    growUpBadge->SetActive(home.HasReceiveUnitCampaignMission() ||
                           home.PlayerInstantMissionEntity()->IsClearedUnitCampaignMission());
}

void SometimesButtons::UpdateLimitedGacha(const HomeEntity&)
{
    // The home entity is not used here; the parameter is there so that the method fits withHome.
    if (limitedGachaButton)
        limitedGachaButton->Setup();
}

void SometimesButtons::UpdatePickups(const HomeEntity& home)
{
    DealMissions(missionPickupButtons, missionPickupButton, home.MissionListPickups);
    // Needed here as well as in the full update, since the message for pickups alone can also add
    // copies at the end.
    Arrange();
}

void SometimesButtons::UpdatePrizes(const HomeEntity& home)
{
    prizeWinner->SetActive(home.GameEvent->has_physical_reward);
    prizeWinnerBadge->SetActive(RealRewardBadgeManager::IsOn(home.GameEvent->RankingEventId));

    // Only valid campaigns get a button. With three campaigns of which one is no longer valid, two
    // ids remain and two buttons are dealt.
    const auto ids =
        Select(Where(home.LotteryCampaigns, &LotteryCampaignCampaign::IsValid), &LotteryCampaignCampaign::unique_id);
    // Comes before the dealing, because the Setup of each button asks CampaignWinner for its
    // badge.
    CampaignWinner::RefreshSaveUniqueIds(ids);
    Deal(campaignWinnerButtons, winnerButtonPrototype, ids);
}

void SometimesButtons::Arrange()
{
    // Each move puts a button behind all its siblings, so the calls stand in the order wanted on
    // screen, with the alert at the very end. Siblings that are not moved here end up in front.
    MoveToEnd(campaignMissionsButtons);
    if (presentPartyButton)
        presentPartyButton->GetTransform()->SetAsLastSibling();
    MoveToEnd(missionPickupButtons);
    prizeWinner->GetTransform()->SetAsLastSibling();
    MoveToEnd(campaignWinnerButtons);
    alert->GetTransform()->SetAsLastSibling();
}

/// The left column: bonus shops, then campaigns, then members' shops, each with the soonest to end first.
class SometimesLeftButtons final : public Component {
public:
    void OnWake() override
    {
        // Each handler deals one kind anew and leaves the other kinds as they are. The mission
        // passes and daily charge bonuses hang on the campaign message.
        MenuWiring::OnAny<UpdateOpenedCampaignMissionMessage>(
            this, [this] { Update(&SometimesLeftButtons::UpdateCampaignButton); });
        MenuWiring::OnAny<UpdateSpecialMemberShopEntityMessage>(
            this, [this] { Update(&SometimesLeftButtons::UpdateSpecialMemberShopButton); });
        MenuWiring::OnAny<UpdateBonusShopEntityMessage>(
            this, [this] { Update(&SometimesLeftButtons::UpdateBonusShopButton); });
    }
    void OnStart() override { RunRoutine(this, BuildWhenReady()); }

private:
    static bool HasEntities()
    {
        // All three are needed, as the update methods use the entities without a null check.
        return EntityRepository::GetOrNull<HomeEntity>() && EntityRepository::GetOrNull<SpecialMemberShopEntity>() &&
               EntityRepository::GetOrNull<BonusShopEntity>();
    }

    Routine BuildWhenReady()
    {
        // The entities may arrive after this component has started. Messages that come earlier are
        // dropped by Update, but nothing is lost, since Build then reads the entities as they are.
        co_await WaitUntil(&HasEntities);
        Build();
    }

    void Build();
    /// One kind again, and then the order of all.
    void Update(void (SometimesLeftButtons::*kind)())
    {
        // Keeps a message that comes too early from reaching the update methods, which rely on the
        // entities.
        if (!HasEntities())
            return;
        (this->*kind)();
        UpdateContentChildren();
    }
    void UpdateCampaignButton();
    void UpdateBonusShopButton();
    void UpdateSpecialMemberShopButton();
    /// Bonus shops first, then the campaigns by their end, then the members' shops.
    void UpdateContentChildren();

    // These five are prototypes. The lists of nearly the same names below hold the copies that are
    // shown.
    Handle<MissionPassButton> missionPassButton;
    Handle<DailyChargeBonusButton> dailyChargeBonusButton;
    Handle<DailyChargeBonusExButton> dailyChargeBonusExButton;
    Handle<SpecialMemberShopButton> specialMemberShopButton;
    Handle<BonusShopButton> bonusShopButton;
    FIELDS(missionPassButton, dailyChargeBonusButton, dailyChargeBonusExButton, specialMemberShopButton,
           bonusShopButton)

    Buttons<MissionPassButton> missionPassButtons;
    Buttons<DailyChargeBonusButton> dailyChargeBonusButtons;
    Buttons<DailyChargeBonusExButton> dailyChargeBonusExButtons;
    Buttons<SpecialMemberShopButton> specialMemberShopButtons;
    Buttons<BonusShopButton> bonusShopButtons;
    /// Mission passes and daily charge bonuses, which are ordered together.
    Buttons<SometimesLeftButtonBase> campaignButtons;
};

void SometimesLeftButtons::Build()
{
    // The order of these three does not matter, as long as the sorting comes after them.
    UpdateCampaignButton();
    UpdateSpecialMemberShopButton();
    UpdateBonusShopButton();
    UpdateContentChildren();
}

void SometimesLeftButtons::UpdateCampaignButton()
{
    const auto home = EntityRepository::Get<HomeEntity>();
    Deal(missionPassButtons, missionPassButton, home->MissionPassCampaignBadgeList);
    Deal(dailyChargeBonusButtons, dailyChargeBonusButton, home->DailyChargeBonusList);
    Deal(dailyChargeBonusExButtons, dailyChargeBonusExButton, home->DailyChargeBonusExList);
    // Collected afresh, because the deals above may have destroyed buttons that the old list still
    // held and made others it lacks. The kinds are simply joined here; the sorting by end time is
    // left to UpdateContentChildren.
    campaignButtons.clear();
    Append(Append(Append(campaignButtons, missionPassButtons), dailyChargeBonusButtons), dailyChargeBonusExButtons);
}

void SometimesLeftButtons::UpdateBonusShopButton()
{
    const auto shops = EntityRepository::Get<BonusShopEntity>();
    // Sorted before the deal, so the buttons need no sorting of their own later. The campaigns
    // cannot be handled so, as they come from three separate lists.
    Deal(bonusShopButtons, bonusShopButton, OrderBy(shops->ShopModelList(), &BonusShopEntity::ShopModel::EndAt));
}

void SometimesLeftButtons::UpdateSpecialMemberShopButton()
{
    const auto memberShops = EntityRepository::Get<SpecialMemberShopEntity>();
    Deal(specialMemberShopButtons, specialMemberShopButton,
         OrderBy(memberShops->SpecialMemberShopGroupList(), &SpecialMemberShopEntity::Group::EndAt));
}

void SometimesLeftButtons::UpdateContentChildren()
{
    MoveToEnd(bonusShopButtons);
    // Sorted by the end times stored in the buttons, which works across the three kinds. A pass
    // that ends in five days comes after a bonus that ends in three. Every button must have been
    // set up by then, as Show stores the time.
    campaignButtons = OrderBy(campaignButtons, &SometimesLeftButtonBase::EndAt);
    MoveToEnd(campaignButtons);
    MoveToEnd(specialMemberShopButtons);
}

REGISTER_COMPONENT(SometimesButtons);
REGISTER_COMPONENT(SometimesLeftButtons);

} // namespace

} // namespace Orvel

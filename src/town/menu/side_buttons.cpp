/*
 * Fills the side buttons of the menu, keeps their time and badge up to date, and answers their
 * taps. Most share a base that stores an end time and a set-up flag; a repeating timer reads both
 * to renew the text and to hide the button after its end. A derived Setup keeps what the button
 * stands for and then calls Show or Hide, and a tap opens a view for it, in some cases after a
 * request. Messages renew badges between set-ups. An override of OnWake has to call the base's,
 * which wires the tap and starts the timer.
 */
#include "town/menu/side_buttons.h"

#include "base/containers/collections.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/arguments/special_member_shop_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/rewards/campaign_winner.h"
#include "common/dialogs/rewards/reward_dialog_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/missions.h"
#include "masterdata/text_utility.h"
#include "messages/badge_messages.h"
#include "messages/home_messages.h"
#include "messages/item_messages.h"
#include "network/api_error_supervisor.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/gacha_types.h"
#include "network/apis/lottery/lottery_campaign_records.h"
#include "network/apis/rewards/charge.h"
#include "network/apis/rewards/mission.h"
#include "network/apis/shop/limited_shop.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/rewards/present_entities.h"
#include "town/bonus_shop/bonus_shop_properties.h"
#include "town/daily_charge_bonus/daily_charge_bonus_properties.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "town/present_party/present_party_entry.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

Ref<HomeEntity> Home()
{
    return EntityRepository::Get<HomeEntity>();
}

Ref<PlayerInstantMissionEntity> Missions()
{
    return EntityRepository::Get<PlayerInstantMissionEntity>();
}

void Push(std::string_view viewName, Ref<Properties> arguments = {})
{
    ViewDirector::Current().Push(viewName, std::move(arguments));
}

std::string RemainingText(TimeSpan left)
{
    // Units are cut down, not rounded: 59.5 minutes gives 59 minutes, 90 minutes gives 1 hour and
    // 47 hours gives 1 day. Below one minute the count is lifted to 1, so the text does not say 0
    // while the button is still shown.
    if (left < TimeUtility::OneHour)
        return LocalizationText::Format("time_minutes", std::max(static_cast<int>(left.TotalMinutes()), 1));
    if (left < TimeUtility::OneDay)
        return LocalizationText::Format("time_hours", static_cast<int>(left.TotalHours()));
    return LocalizationText::Format("time_days", static_cast<int>(left.TotalDays()));
}

void ShowBonusShopIsOver()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("dialog_title_error"));
    box->SetMessage(LocalizationText::Get("BonusShop-OutOfTermDialog-Message"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_home"));
    box->SetIsDisableBgButton(true);
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, box)
        .OnResult(Forever, [](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                IApiErrorSupervisor::Instance()->GoHomeFast();
        });
}

} // namespace

void SometimesLeftButtonBase::OnWake()
{
    MenuWiring::OnTap(this, button, [this] { OnClickButton(); });
    // The text and the visibility are checked once a minute, so a button can outlast its end by up
    // to about that long. A tap may therefore still come for something that is over.
    RunEvery(this, TimeUtility::OneMinute.TotalSeconds(), [this] { UpdateRemainingText(); }, TimeMode::Real);
}

void SometimesLeftButtonBase::Show(bool isNew, DateTimeOffset until)
{
    // The flag and the end time must be in place before UpdateRemainingText, which decides from
    // them whether the button is active. A record that has already ended leaves the button hidden
    // even though it is set up.
    isSetUp = true;
    endAt = until;
    UpdateBadge(isNew);
    UpdateRemainingText();
}

void SometimesLeftButtonBase::Hide()
{
    // With the flag off, the next tick of the timer cannot bring the button back, even if endAt
    // still lies ahead.
    isSetUp = false;
    SetActive(false);
}

void SometimesLeftButtonBase::UpdateRemainingText()
{
    // Exactly zero left already counts as over. The text is written only while the button is
    // active, so RemainingText is not handed a zero or negative span.
    const TimeSpan left = endAt - ServerDateTime::Now();
    SetActive(isSetUp && left > TimeSpan());
    if (IsActiveSelf())
        remainingTime->SetText(RemainingText(left));
}

void SometimesLeftButtonBase::UpdateBadge(bool isBadge)
{
    badge->SetActive(isBadge);
}

void SometimesLeftButtonBase::LoadIcon(const std::string& rawPath)
{
    // Setup can run again for the same record, and a path that has not changed is not loaded a
    // second time.
    if (icon->CurrentCallPath() != rawPath)
        icon->LoadRawAsset(rawPath);
}

void SevenDaysChallengeButton::OnWake()
{
    SometimesLeftButtonBase::OnWake();
    // The handler gets no details of what changed, so it asks for the state of this button's own
    // schedule.
    MenuWiring::OnAny<UpdateOpenedCampaignMissionMessage>(this, [this] {
        UpdateBadge(Missions()->IsCampaignScheduleBadge(currentScheduleId));
        UpdateRemainingText();
    });
}

void SevenDaysChallengeButton::Setup(const Ref<MissionListOpenedCampaign>& campaign)
{
    currentScheduleId = campaign->schedule_id;
    const auto schedule = Table<CampaignMissionScheduleData>().FirstOrDefaultWithErrorLog(currentScheduleId);
    // The picture's id comes from the schedule row, so a campaign without a row in the table hides
    // the button.
    if (!schedule)
        return Hide();
    // Either source is enough to turn the badge on: the record that came with the home data, or
    // the mission entity.
    Show(campaign->is_show_badge || Missions()->IsCampaignScheduleBadge(currentScheduleId), campaign->EndAt);
    LoadIcon(ResourcePaths::Format(PathType::CampaignMissionHomeButton, schedule->ResourceHomeButtonId));
}

void SevenDaysChallengeButton::OnClickButton()
{
    MissionCampaignListRequest request;
    request.schedule_id = currentScheduleId;
    // The id is copied at the time of the tap, because the button may stand for another schedule
    // when the response arrives. The callback does not touch the button, so it does not matter
    // whether the button still exists by then.
    QueueRequest(request, Forever, [id = currentScheduleId](const auto&) {
        Home()->OnUpdateCampaignMissionBadge(id, false);
        const auto arguments = New<TownSevenDaysChallengeProperties>();
        arguments->ScheduleId = id;
        Push(ViewNames::TownSevenDaysChallenge, arguments);
    });
    // Runs as soon as the request is queued, so the badge goes out without waiting. The badge
    // state kept by the home entity follows only with the response.
    UpdateBadge(false);
}

void MissionPickupButton::OnWake()
{
    SometimesLeftButtonBase::OnWake();
    MenuWiring::OnAny<UpdateOpenedPickupMissionMessage>(this, [this] {
        UpdateBadge(Missions()->IsPickupScheduleBadge(currentScheduleId));
        UpdateRemainingText();
    });
}

void MissionPickupButton::Setup(const Ref<MissionListPickup>& pickup)
{
    currentScheduleId = pickup->schedule_id;
    const auto schedule =
        FindEquals(Table<PickupMissionScheduleData>().All(), &PickupMissionScheduleData::Id, currentScheduleId);
    // As with the campaigns, a missing row leaves no picture to load, and the button hides.
    if (!schedule)
        return Hide();
    Show(pickup->is_show_badge || Missions()->IsPickupScheduleBadge(currentScheduleId), pickup->EndAt);
    LoadIcon(ResourcePaths::Format(PathType::PickupMissionIcon, schedule->HomeButtonResourceId));
}

void MissionPickupButton::OnClickButton()
{
    MissionPickupListRequest request;
    request.schedule_id = currentScheduleId;
    // The view is opened with the schedule id from the response, so nothing of the button has to
    // be captured. The badge is left as it is by the tap.
    QueueRequest(request, Forever, [](const Ref<MissionPickupListResponse>& response) {
        const auto arguments = New<TownMissionPickupProperties>();
        arguments->ScheduleId = response->pickup->schedule_id;
        Push(ViewNames::TownMissionPickup, arguments);
    });
}

void MissionPassButton::Setup(const Ref<MissionPassCampaignBadge>& campaign)
{
    campaignId = campaign->campaign_id;
    // The pictures for the types lie ready in the button, and only those of the campaign's type
    // are switched on. Setup may reuse a button that showed another type, so the rest have to be
    // switched off too. Without a matching entry no picture is shown.
    for (const IconInfo& info : icons)
        info.icon->SetActive(info.type == campaign->CampaignType());
    Show(campaign->has_unreceived_reward, campaign->EndAt);
}

void MissionPassButton::OnClickButton()
{
    const auto arguments = New<TownMissionPassProperties>();
    arguments->SetCampaignId(campaignId);
    Push(ViewNames::TownMissionPass, arguments);
}

void DailyChargeBonusButton::OnWake()
{
    SometimesLeftButtonBase::OnWake();
    MenuWiring::OnAny<UpdateDailyChargeBonusBadgeMessage>(this, [this] {
        // If the campaign is no longer in the home list, the badge keeps its last state until the
        // next set-up.
        if (const auto campaign = FindEquals(Home()->DailyChargeBonusList, &DailyChargeBonusOpenedCampaign::campaign_id,
                                             currentCampaignId))
            UpdateBadge(campaign->is_show_badge);
    });
}

void DailyChargeBonusButton::Setup(const Ref<DailyChargeBonusOpenedCampaign>& campaign)
{
    currentCampaignId = campaign->campaign_id;
    Show(campaign->is_show_badge, campaign->EndAt);
    LoadIcon(ResourcePaths::Format(PathType::DailyChargeBonusHomeButton, campaign->resource_id));
}

void DailyChargeBonusButton::OnClickButton()
{
    DailyChargeBonusTopRequest request;
    request.campaign_id = currentCampaignId;
    // The view gets the campaign that came with the response, not the record the button was set up
    // with.
    QueueRequest(request, Forever, [](const Ref<DailyChargeBonusTopResponse>& response) {
        const auto arguments = New<TownDailyChargeBonusProperties>();
        arguments->SetDailyChargeBonusCampaign(response->campaign);
        Push(ViewNames::TownDailyChargeBonus, arguments);
    });
}

void DailyChargeBonusExButton::OnWake()
{
    SometimesLeftButtonBase::OnWake();
    MenuWiring::OnAny<UpdateDailyChargeBonusExBadgeMessage>(this, [this] {
        // The id is looked up in the list of the Ex campaigns only. The other bonus button has its
        // own list, message and request, so the two must not be crossed.
        if (const auto campaign = FindEquals(Home()->DailyChargeBonusExList,
                                             &DailyChargeBonusExOpenedCampaign::campaign_id, currentCampaignId))
            UpdateBadge(campaign->is_show_badge);
    });
}

void DailyChargeBonusExButton::Setup(const Ref<DailyChargeBonusExOpenedCampaign>& campaign)
{
    currentCampaignId = campaign->campaign_id;
    Show(campaign->is_show_badge, campaign->EndAt);
    LoadIcon(ResourcePaths::Format(PathType::DailyChargeBonusExHomeButton, campaign->resource_id));
}

void DailyChargeBonusExButton::OnClickButton()
{
    DailyChargeBonusExTopRequest request;
    request.campaign_id = currentCampaignId;
    QueueRequest(request, Forever, [](const Ref<DailyChargeBonusExTopResponse>& response) {
        const auto arguments = New<TownDailyChargeBonusExProperties>();
        arguments->SetDailyChargeBonusExCampaign(response->campaign);
        Push(ViewNames::TownDailyChargeBonusEx, arguments);
    });
}

void BonusShopButton::Setup(const Ref<BonusShopEntity::ShopModel>& shop)
{
    shopId = shop->ShopId();
    Show(shop->IsShowBadge(), shop->EndAt());
    LoadIcon(ResourcePaths::Format(PathType::BonusShopIcon, shop->IconResourceId()));
}

void BonusShopButton::OnClickButton()
{
    // Both values are copied at the tap. The view then opens with the id and the end time of the
    // shop that was tapped, even if the button has been dealt to another shop meanwhile.
    const auto open = [id = shopId, closesAt = EndAt()](const Ref<BonusShopDetailResponse>& response) {
        const auto arguments = New<BonusShopProperties>();
        arguments->BonusList = response->count_reward_list;
        arguments->ShopArticleList = response->shop_article_list;
        arguments->ShopInfo = response->shop_info;
        arguments->IsUnreceivedChargeRewards = response->has_unreceived_charge_rewards;
        arguments->ShopId = id;
        arguments->EndAt = closesAt;
        Push(ViewNames::TownBonusShop, arguments);
    };
    const auto onError = [id = shopId](const Row<ErrorData>& error) {
        // Only the out-of-term error is dealt with here. An error without a row, or with another
        // name, leaves the shop in the entity and shows no box from here.
        if (!error || !MatchErrorNameType(error->Name, ErrorNameType::OrvelBonusShopBonusShopOutOfTermError))
            return;
        // The column deals its buttons anew, so this one may stand for another shop afterwards.
        EntityRepository::Get<BonusShopEntity>()->Remove(id);
        ShowBonusShopIsOver();
    };
    BonusShopDetailRequest request;
    request.shop_id = shopId;
    QueueRequest(request, Forever, open, onError);
}

void SpecialMemberShopButton::OnWake()
{
    SometimesLeftButtonBase::OnWake();
    MenuWiring::OnAny<UpdateSpecialMemberShopBadgeMessage>(this, [this] {
        // A hidden button, or one not set up, is passed over. The next Setup asks for the badge
        // anyway.
        if (IsActiveInHierarchy() && IsSetUp())
            UpdateBadge(IsBadgeOn());
    });
}

bool SpecialMemberShopButton::IsBadgeOn() const
{
    return EntityRepository::Get<SpecialMemberShopEntity>()->IsBadgeOn(groupId);
}

void SpecialMemberShopButton::Setup(const Ref<SpecialMemberShopEntity::Group>& group)
{
    // Has to be stored before IsBadgeOn is called, since that reads groupId. In the other order a
    // reused button would show the badge of its former group.
    groupId = group->special_member_shop_group_id;
    Show(IsBadgeOn(), group->EndAt);
    LoadIfChanged(icon, ResourcePaths::Format(PathType::AvatarThumbnail, group->sub_unit_avatar_id));
}

void SpecialMemberShopButton::OnClickButton()
{
    const auto arguments = New<SpecialMemberShopProperties>();
    arguments->SetSpecialMemberShopGroupId(groupId);
    Push(ViewNames::TownSpecialMemberShop, arguments);
}

void LimitedGachaButton::OnWake()
{
    SometimesLeftButtonBase::OnWake();
    // The whole set-up runs again, even on a hidden button, because the nearest lottery itself may
    // have changed. This is also how a hidden button can come back.
    MenuWiring::OnAny<UpdateItemEntityMessage, UpdateDisableLimitedGachaList>(this, [this] { Setup(); });
}

void LimitedGachaButton::Setup()
{
    const auto lotteries = EntityRepository::GetOrNull<LimitedGachaEntity>();
    const auto nearest = lotteries ? lotteries->GetNearLimitedGachaBadgeInfo() : nullptr;
    // No entity and no nearest lottery end the same way, with the button hidden until a later
    // Setup finds one.
    if (!nearest)
        return Hide();
    nearLimitedGachaId = nearest->limited_gacha_id;
    // The end time and the picture are those of the nearest lottery, while the badge is asked of
    // the entity as a whole.
    Show(lotteries->HasBadge(), nearest->EndAt);
    LoadIcon(ResourcePaths::Format(PathType::LimitedGachaIcon, nearest->resource_home_button_id));
}

void LimitedGachaButton::OnClickButton()
{
    const auto arguments = New<LimitedGacha::LimitedGachaProperties>();
    arguments->SetLimitedGachaId(nearLimitedGachaId);
    ViewDirector::Current().Replace(ViewNames::TownLimitedGachaTop, arguments);
}

void PresentPartyButton::OnWake()
{
    SometimesLeftButtonBase::OnWake();
    MenuWiring::OnAny<UpdateItemEntityMessage>(this, [this] {
        // The badge depends on the medals the player owns, so a change of items repeats the set-up
        // with the same party. Without a party there is nothing to repeat.
        if (IsSetUp())
            Setup(presentParty);
    });
}

void PresentPartyButton::Setup(Row<PresentPartyData> party)
{
    // The parameter is a copy. When OnWake passes presentParty itself, the move takes from that
    // copy and not from the field it is filling.
    presentParty = std::move(party);
    if (!presentParty)
        return Hide();
    // One medal for any of the presents is enough: with 0, 0 and 1 medals for three presents the
    // badge is on.
    const bool hasPresent = Any(presentParty->Presents(), [](const Row<PresentPartyPresentData>& present) {
        return ToPossession(ItemType::medal, present->MedalId) > 0;
    });
    Show(hasPresent, ServerDateTime::MoveToServerTimeZone(presentParty->EndAt));
    LoadIcon(ResourcePaths::Format(PathType::PresentPartyIcon, presentParty->HomeButtonResourceId));
}

bool PresentPartyButton::IsOver()
{
    // A missing party counts as over. After a false result the callers can therefore use
    // presentParty without a null check.
    if (presentParty && presentParty->IsWithin())
        return false;
    ShowErrorDialog(*ToErrorData(ErrorNameType::OrvelPresentPartyOutOfTermError),
                    Owner(this).Guard([this] { Hide(); }));
    return true;
}

void PresentPartyButton::OnClickButton()
{
    if (IsOver())
        return;
    // This comparison must come before the new id is stored. With 3 stored and party 4 open, the
    // prefs are reset; had 4 been stored first, the ids would match and what was kept for party 3
    // would stay.
    if (PresentPartyPrefs::HasPresentPartyId() && PresentPartyPrefs::PresentPartyId() != presentParty->Id)
        PresentPartyPrefs::Reset();
    // The entity has to hold this party before the request below, which is made on it. One that
    // exists already is reused and given the party.
    if (const auto entity = EntityRepository::GetOrNull<PresentPartyEntity>())
        entity->SetPresentParty(presentParty);
    else
        EntityRepository::Set(New<PresentPartyEntity>(presentParty));
    PresentPartyPrefs::SetPresentPartyId(presentParty->Id);

    // If a member has been chosen already, both the request and the dialog are skipped.
    if (PresentPartyPrefs::HasPresentPartyMemberId())
        return Push(ViewNames::TownPresentPartyTop);
    EntityRepository::Get<PresentPartyEntity>()->Request(
        this, [this] { AskForMember(); }, [](const Row<ErrorData>& error) { ShowErrorDialog(*error, {}); });
}

void PresentPartyButton::AskForMember()
{
    const auto arguments = New<PresentPartyMemberSelectDialogProperties>();
    arguments->CloseAction = Owner(this).Guard([this](int memberId) {
        // The party may end while the dialog is open, so the term is checked again. That check
        // comes first, so the notice appears even if 0 was handed back; with 0 nothing is stored
        // and no view opens.
        if (IsOver() || memberId == 0)
            return;
        PresentPartyPrefs::SetPresentPartyMemberId(memberId);
        Push(ViewNames::TownPresentPartyTop);
    });
    Push(ViewNames::TownPresentPartyMemberSelectDialog, arguments);
}

void SometimesCampaignWinnerButton::OnWake()
{
    MenuWiring::OnTap(this, winnerButton, [this] { OnClick(); });
}

void SometimesCampaignWinnerButton::Setup(const std::string& uniqueId)
{
    currentUniqueId = uniqueId;
    // A reused button may have been switched off by OnClick, so it is switched on again for its
    // new campaign.
    SetActive(true);
    winnerBadge->SetActive(CampaignWinner::IsBadge(uniqueId));
}

void SometimesCampaignWinnerButton::OnClick()
{
    // Looked up anew at the tap, because the campaign may have left the home list or lost its
    // validity since the set-up. In both cases the button says so with a toast and stays hidden
    // until it is set up again.
    const auto campaign = FindEquals(Home()->LotteryCampaigns, &LotteryCampaignCampaign::unique_id, currentUniqueId);
    if (!campaign || !campaign->IsValid()) {
        ShowLocalizedToast(this, "SometimesCampaignWinnerButton-01");
        return SetActive(false);
    }
    const auto arguments = New<CampaignWinnerProperties>();
    arguments->SetCampaignUniqueId(currentUniqueId);
    Push(ViewNames::CommonCampaignWinnerDialog, arguments);
}

// The shared base is not registered: it is abstract, and the concrete buttons stand for it.
REGISTER_COMPONENT(SevenDaysChallengeButton);
REGISTER_COMPONENT(MissionPickupButton);
REGISTER_COMPONENT(MissionPassButton);
REGISTER_COMPONENT(DailyChargeBonusButton);
REGISTER_COMPONENT(DailyChargeBonusExButton);
REGISTER_COMPONENT(BonusShopButton);
REGISTER_COMPONENT(SpecialMemberShopButton);
REGISTER_COMPONENT(LimitedGachaButton);
REGISTER_COMPONENT(PresentPartyButton);
REGISTER_COMPONENT(SometimesCampaignWinnerButton);

} // namespace Orvel

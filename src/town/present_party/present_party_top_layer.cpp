/*
 * Runs the present party's top screen: it loads the open event, asks the server for its members,
 * picks one and draws that member in 3D or 2D with points, rank and next featured reward. Buttons
 * lead to dialogs or other screens, and most of them first check that the event is still on.
 * `displayType` records which panel is up, so that the one close button can step back from rank-up
 * to gift to top and then leave. The event must be set before the members are requested, and
 * `member` before the screen is refreshed.
 */
#include "town/present_party/present_party_top_layer.h"

namespace Orvel::PresentParty {

void TownPresentPartyTopLayer::OnWake()
{
    // Hidden until a member is known; InitializeFor3dMode turns it on.
    renderingUnitImage->SetActive(false);
    touchCloseButton->OnClickUp().Subscribe(this, [this] { OnClose(); });
    memberButton->OnClickUp().Subscribe(this, [this] { OnClickMember(); });
    eventButton->OnClickUp().Subscribe(this, [this] { OnClickEvent(); });
    tipsButton->OnClickUp().Subscribe(this, [this] { OnClickTips(); });
    giftButton->OnClickUp().Subscribe(this, [this] { OnClickGift(); });
    rewardButton->OnClickUp().Subscribe(this, [this] { OnClickReward(); });
    decideButton->OnClickUp().Subscribe(this, [this] { OnClickDecide(); });
    autoButton->OnClickUp().Subscribe(this, [this] { OnClickAuto(); });
    exchangeButton->OnClickUp().Subscribe(this, [this] { OnClickMoveToExchange(); });
    // Stays hidden until OnLayerAppearOnce finds an exchange menu to lead to.
    exchangeButton->SetActive(false);
    // A change in the player's items may change the medals held, so the sliders are set up again,
    // which also clears the current choice. Before the first response there is no member and
    // nothing to set up.
    Broker::Receive<UpdateItemEntityMessage>().Subscribe(this, [this](const UpdateItemEntityMessage&) {
        if (member)
            InitializeSelectSliders();
    });
}

void TownPresentPartyTopLayer::OnLayerAppearOnce()
{
    presentParty = EntityRepository::Get<PresentPartyEntity>()->OpeningPresentParty;
    // Everything below reads the event, so without one the screen closes before any of it runs.
    if (!presentParty) {
        LogError("PresentPartyEntity has no opening present party");
        return PopView();
    }
    // Null when no rank is marked as the highest; the code that uses it checks for that.
    maxRank = FirstOrDefault(presentParty->Ranks(), &PresentPartyRankData::IsMaxRank);
    sliderModificationModel.Setup(maxRank ? maxRank->TotalPoint : 0);
    bonusUpPercentage = ToValue(CommonSettingType::present_party_bonus_up_rate);

    eventButton->SetActive(presentParty->HasRaid());
    const bool isRaidLocked = IsLocked(GameMode::raid);
    // A locked raid keeps its button in view but untappable, under a lock that names the player
    // rank needed.
    eventButton->SetInteractable(!isRaidLocked);
    eventLock->SetActive(presentParty->HasRaid() && isRaidLocked);
    if (isRaidLocked)
        eventLockText->Set(GetTargetRank(PlayerRankBonusType::unlock_raid));
    exchangeButton->SetActive(ExchangeMenuId() != 0);
    endAtText->Set(ServerDateTime::MoveToServerTimeZone(presentParty->EndAt));
    RequestTop();
}

void TownPresentPartyTopLayer::RequestTop()
{
    EntityRepository::Get<PresentPartyEntity>()->Request(
        this, [this] { OnTopResponse(); }, [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void TownPresentPartyTopLayer::OnTopResponse()
{
    const auto& members = EntityRepository::Get<PresentPartyEntity>()->Members;
    if (!members || members->empty()) {
        // Nothing to show: the screen goes rather than wait behind its cover.
        LogError("present party {0} has no members", presentParty->Id);
        return PopView();
    }
    // Looks first for the member chosen last time, as stored in the preferences.
    member = FindEquals(*members, &PresentPartyMember::member_id, PresentPartyPrefs::PresentPartyMemberId());
    if (!member) {
        // A choice that the event no longer has, or one that was never stored: the picker's first member stands in.
        member = OrderedForPicker(*members).front();
        PresentPartyPrefs::SetPresentPartyMemberId(member->member_id);
    }
    // With a single member there is nobody to switch to.
    memberButton->SetActive(members->size() > 1);
    Refresh();
    startAnimation->Play();
}

void TownPresentPartyTopLayer::OnErrorResponse(const Row<ErrorData>& error)
{
    if (error)
        ShowErrorAndClose(*error);
}

void TownPresentPartyTopLayer::ShowErrorAndClose(const ErrorData& error)
{
    ShowErrorDialog(error, Owner(this).Guard([this] { PopView(); }));
}

// Redraws all that depends on the member; runs after the first response and after each change of
// member. The title and background depend only on the event, so they load once.
void TownPresentPartyTopLayer::Refresh()
{
    const auto row = MemberRow();
    if (!row)
        return;
    if (!std::exchange(initialized, true)) {
        titleImage->LoadRawAsset(ResourcePaths::Format(PathType::PresentPartyTitleImage, presentParty->Id));
        backgroundTriangleImage->LoadRawAsset(
            ResourcePaths::Format(PathType::PresentPartyBackgroundImage, presentParty->Id));
    }
    giftButton->SetColor(!IsMaxRank());
    unitTypeIcon->Setup(row->UnitType);
    for (const auto& gauge : pointGauges)
        gauge->SetupForTop(presentParty, *member);
    // A character id selects the 3D display; zero means that the member has only a flat image for
    // this event, with the name taken from the member's row.
    if (row->CharacterId != 0)
        InitializeFor3dMode(row->CharacterId);
    else
        InitializeFor2dMode(row->CharacterIdForPresentParty, row->Name());
    SetupFeatureReward();
}

// Switches on the photo and the rendered unit and hides the flat background. InitializeFor2dMode
// sets the same three the other way round, so a change of member can move between the modes in
// either direction.
void TownPresentPartyTopLayer::InitializeFor3dMode(int characterId)
{
    is3dMode = true;
    memberPhotoImageRoot->SetActive(true);
    renderingUnitImage->SetActive(true);
    background2dModeImage->SetActive(false);
    const auto archive = EntityRepository::GetOrNull<ArchiveEntity>();
    // The photo number is the one selected in the archive, or 0 when there is no archive entity.
    memberPhotoImage->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterArchive, characterId,
                                                            archive ? archive->GetSelectPhotoNumber(characterId) : 0));
    const auto row = MemberRow();
    if (const auto unit = row->MainUnit()) {
        if (const auto character = unit->Character())
            nameText->SetDirectText(character->Name);
        UpdateUnitImage(row->MainUnitAvatar());
    }
}

void TownPresentPartyTopLayer::InitializeFor2dMode(int characterIdForPresentParty, const std::string& name)
{
    is3dMode = false;
    nameText->SetDirectText(name);
    memberPhotoImageRoot->SetActive(false);
    renderingUnitImage->SetActive(false);
    background2dModeImage->SetActive(true);
    background2dModeImage->LoadRawAsset(ResourcePaths::Format(PathType::PresentPartyCharacterImageFor2dMode,
                                                              presentParty->Id, characterIdForPresentParty));
}

void TownPresentPartyTopLayer::UpdateUnitImage(const Row<MainUnitAvatarData>& avatar)
{
    if (!avatar)
        return;
    const auto info = New<RenderingUnitInfo>(avatar->Id, avatar->DefaultCostumeId, avatar->DefaultHairId);
    // The motions go into the info before Setup receives it, so the image gets the reaction
    // motions along with the avatar's own.
    info->SetOutGameMotions(OutGameMotions(avatar->Id));
    renderingUnitImage->KeepStateOnDisable = true;
    renderingUnitImage->Setup(info);
}

// Gathers the avatar's own motions, then those of the member's reactions, which PlayMotionFor3d
// later plays by name. A rank-up reaction is added only if its name isn't listed yet: with A and B
// present, rank-up motions B and C add just C. The list grows as the loop runs, so repeats among
// the rank-up reactions are dropped too.
Rows<IAvatarOutGameMotionData> TownPresentPartyTopLayer::OutGameMotions(int avatarId) const
{
    Rows<IAvatarOutGameMotionData> motions;
    if (const auto own = UnitAvatar::GetAvatarOutGameMotionData(avatarId))
        for (const auto& motion : *own)
            motions.push_back(motion);
    const auto row = MemberRow();
    for (const auto& reaction : row->Reactions(PresentPartyReactionType::present_received))
        motions.push_back(reaction);
    for (const auto& reaction : row->Reactions(PresentPartyReactionType::rank_up)) {
        const bool isListed = Any(motions, [&](const Row<IAvatarOutGameMotionData>& motion) {
            return motion->GetResourceName() == reaction->Motion3dName;
        });
        if (!isListed)
            motions.push_back(reaction);
    }
    return motions;
}

// Shows the reward of the first featured rank still ahead of the member. The comparison is strict:
// with featured ranks at 100 and 500, a member at exactly 100 sees the one at 500. When none is
// left, the highest rank stands in.
void TownPresentPartyTopLayer::SetupFeatureReward()
{
    auto rank = FirstOrDefault(presentParty->Ranks(), [this](const Row<PresentPartyRankData>& each) {
        return each->IsPickupReward && each->TotalPoint > member->point;
    });
    if (!rank)
        rank = maxRank;
    if (!rank)
        return LogError("【present_party.xlsx】の「信頼ランク」シートに{0}のデータが登録されていないようです。",
                        presentParty->Id);
    // Must come before the reward lookup, because the branch for a missing reward hides the icon
    // that this may have shown.
    RefreshMaxFeatureRewardGet();
    featureRewardRankHeart->Setup(rank->Rank, rank->IsMaxRank());
    const auto reward = GetFeatureRewardFromRankRewards(*rank, member->member_id);
    featureRewardThumbnail->SetActive(reward != nullptr);
    featureRewardText->SetActive(reward != nullptr);
    if (!reward) {
        maxFeatureRewardGetIcon->SetActive(false);
        return LogError(
            "【present_party.xlsx】の「通常設定報酬」または「メンバー設定報酬」シートで目玉報酬の設定がひとつも"
            "ありませんでした。");
    }
    featureRewardThumbnail->Setup(reward->GetItemType(), reward->GetItemId(), reward->GetItemQuantity());
    featureRewardText->Format(ToName(reward->GetItemType(), reward->GetItemId()).value_or(""),
                              reward->GetItemQuantity());
}

void TownPresentPartyTopLayer::RefreshMaxFeatureRewardGet()
{
    const bool isMax = IsMaxRank();
    maxFeatureRewardGetIcon->SetActive(isMax);
    if (isMax)
        maxFeatureRewardColorAmount->SetAmount();
    else
        maxFeatureRewardColorAmount->SetAmount(1);
}

// Goes through the rank's reward groups in order and returns the first featured reward. Within a
// group a normal reward comes before one for this member, but an earlier group wins over a later
// one: a member reward in the first group beats a normal one in the second. Returns null when no
// group has one.
Ref<const IReward> TownPresentPartyTopLayer::GetFeatureRewardFromRankRewards(const PresentPartyRankData& rank,
                                                                             int memberId) const
{
    for (const auto& rewards : rank.RankRewards()) {
        if (const auto normal =
                FirstOrDefault(rewards->NormalRewards(), &PresentPartyNormalRewardData::IsFeatureReward))
            return normal;
        if (const auto own = FirstOrDefault(rewards->MemberRewards(), [memberId](const auto& reward) {
                return reward->MemberId == memberId && reward->IsFeatureReward;
            }))
            return own;
    }
    return nullptr;
}

// False while no member is chosen or when the points match no rank.
bool TownPresentPartyTopLayer::IsMaxRank() const
{
    const auto rank = member ? presentParty->PointToRank(member->point) : nullptr;
    return rank && rank->IsMaxRank();
}

void TownPresentPartyTopLayer::PlayMotionFor3d(const std::string& motionName)
{
    if (is3dMode && !motionName.empty())
        renderingUnitImage->PlayManualMotion(motionName);
}

void TownPresentPartyTopLayer::ShowBustupShot()
{
    // Ends a move that may still be waiting for the image, so that two don't run at once.
    StopShowBustUpTask();
    if (is3dMode)
        showBustUpTask = RunRoutine(this, MoveToBustupShot());
}

// Waits until the unit has loaded, then starts the slide and the closer shot together. Stopping
// the task during the wait means that neither happens.
Routine TownPresentPartyTopLayer::MoveToBustupShot()
{
    co_await WaitUntil([this] { return !renderingUnitImage->IsLoading(); });
    Tweens::AnchoredMove(this, renderingUnitImage->GetRectTransform(), viewModeParameter.unitImageToPosition,
                         viewModeParameter.duration)
        .SetEase(Ease::Linear);
    renderingUnitImage->ShowBustupShot();
}

void TownPresentPartyTopLayer::HideBustupShot()
{
    if (!is3dMode)
        return;
    Tweens::AnchoredMove(this, renderingUnitImage->GetRectTransform(), viewModeParameter.unitImageFromPosition,
                         viewModeParameter.duration)
        .SetEase(Ease::Linear);
    renderingUnitImage->HideBustupShot();
}

// Not a plain test: when the event is over, or there is none, it also starts closing the screen,
// so callers just return on true.
bool TownPresentPartyTopLayer::IsOutOfTerm()
{
    if (presentParty && presentParty->IsWithin())
        return false;
    ShowOutOfTermDialog();
    return true;
}

// Both paths end with the screen closed, one after an error dialog and the other at once.
void TownPresentPartyTopLayer::ShowOutOfTermDialog()
{
    if (const auto error = ToErrorData(ErrorNameType::OrvelPresentPartyOutOfTermError))
        ShowErrorAndClose(*error);
    else
        PopView();
}

void TownPresentPartyTopLayer::OnClickMember()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<PresentPartyMemberSelectDialogProperties>();
    arguments->SetSelectPresentPartyMemberId(member->member_id);
    Director()
        .Push(ViewNames::TownPresentPartyMemberSelectDialog, arguments)
        .OnResult(this, [this](const PresentPartyMemberSelectDialogExitProperties& choice) { OnMemberChosen(choice); });
}

void TownPresentPartyTopLayer::OnMemberChosen(const PresentPartyMemberSelectDialogExitProperties& choice)
{
    // Checked again because the event may have ended while the dialog was open.
    if (IsOutOfTerm())
        return;
    const int chosen = choice.SelectPresentPartyMemberId();
    const auto& members = EntityRepository::Get<PresentPartyEntity>()->Members;
    // Choosing the current member again changes nothing, and so spares a reload of the images.
    if (!member || chosen == member->member_id || !members)
        return;
    // The choice is stored only once it is found among the members, so an unknown id leaves both
    // the preference and the screen as they were.
    if (const auto found = FindEquals(*members, &PresentPartyMember::member_id, chosen)) {
        PresentPartyPrefs::SetPresentPartyMemberId(chosen);
        member = found;
        Refresh();
    }
}

void TownPresentPartyTopLayer::OnClickTips()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<PresentPartyTipsProperties>();
    for (const auto& page : presentParty->Tips())
        arguments->Pages.push_back(page);
    arguments->IsCommon = true;
    Director().Push(ViewNames::TutorialTipsDialog, arguments);
}

void TownPresentPartyTopLayer::OnClickEvent()
{
    if (IsOutOfTerm())
        return;
    // The global menu and the battle list are told to close before the raid's screen takes over.
    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
    Broker::Publish(OpenBattleListMessage{.IsOpen = false});
    const auto arguments = New<GameEventTopProperties>();
    arguments->SetRaidId(presentParty->RaidId);
    arguments->SetRaidType(presentParty->RaidType);
    arguments->SetRaidMode(RaidMode::multi);
    Director().Replace(0, ViewNames::TownGameEventTop, arguments);
}

void TownPresentPartyTopLayer::OnClickReward()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<PresentPartyPointRewardProperties>();
    arguments->SetPresentPartyId(presentParty->Id);
    arguments->SetPresentPartyMemberId(member->member_id);
    arguments->SetTotalPoint(member->point);
    Director().Push(ViewNames::TownPresentPartyPointRewardDialog, arguments);
}

// The event's own menu comes first. If that is 0 and the event has a raid, the menu linked to the
// raid is used: no own menu and a link to 12 gives 12. A result of 0 means no exchange, and
// OnLayerAppearOnce then keeps the button hidden.
int TownPresentPartyTopLayer::ExchangeMenuId() const
{
    if (presentParty->ExchangeMenuId != 0 || !presentParty->HasRaid())
        return presentParty->ExchangeMenuId;
    const auto link = GetExternalLink(ToGameEvent(presentParty->RaidType, presentParty->RaidId));
    return link ? link->GetShopMenuId() : 0;
}

void TownPresentPartyTopLayer::OnClickMoveToExchange()
{
    if (IsOutOfTerm())
        return;
    const auto arguments = New<ShopTopProperties>();
    arguments->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    arguments->SetFirstSelectMenuId(ExchangeMenuId());
    Director().Push(ViewNames::TownShopTop, arguments);
}

// Steps back one panel for each press. From the rank-up effect it returns to the gift panel while
// there are ranks left to gain, and goes straight to the top panel at the highest rank, where
// OnClickGift would refuse to open the gift panel again.
void TownPresentPartyTopLayer::OnClose()
{
    switch (displayType) {
    case DisplayType::Top: return PopView();
    case DisplayType::Gift:
        giftToStartAnimation->Play();
        displayType = DisplayType::Top;
        // Stopped before the shot is undone; otherwise a unit that finished loading late would
        // still move to its close position on the top panel.
        StopShowBustUpTask();
        return HideBustupShot();
    case DisplayType::RankUp:
        if (!IsMaxRank()) {
            rankupToGiftAnimation->Play();
            displayType = DisplayType::Gift;
            // Plays the closing part of the timeline, which has been waiting at its pause cue.
            return rankupAnimation->Resume();
        }
        giftToStartAnimation->Play();
        displayType = DisplayType::Top;
        // The rank-up effect sent the buttons out and giftToStartAnimation doesn't bring them
        // back, so they are brought in separately.
        startAnimation->PlayButtonIn();
        rankupAnimation->Resume();
        StopShowBustUpTask();
        return HideBustupShot();
    }
}

// The screen can go while a routine waits or touch is blocked. Both routines are stopped, so no
// item dialog opens after the exit, and a block still held is released so that it doesn't outlast
// this screen.
void TownPresentPartyTopLayer::OnLayerExit()
{
    StopShowBustUpTask();
    getFlowTask.Stop();
    if (std::exchange(isTouchBlocked, false))
        UnblockTouch();
}

REGISTER_COMPONENT(TownPresentPartyTopLayer);

} // namespace Orvel::PresentParty

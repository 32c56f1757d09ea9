/*
 * Runs the detail screen of one member: it resolves the avatar to show from the view's properties,
 * fills the visible list tab, and switches between the resting mode and a 3D view. UpdateAll
 * rebuilds everything for a newly opened avatar, while rarity and tab changes go only through
 * UpdateDisplay. The avatar on display and the rarity first opened are kept apart, and comparing
 * them decides whether a list is greyed. Zooming runs as coroutines behind a shared flag, and taps
 * on arcanum conditions either replace this view or reopen it on another avatar.
 */
#include "town/member/detail/town_member_sub_unit_detail_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "masterdata/units/voice.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/archive_voices.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entity_repository.h"
#include "sound/voice_playback.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "town/member/detail/avatar_3d_viewer.h"
#include "town/member/detail/member_detail_rules.h"
#include "town/member/detail/sub_unit_detail_list_tabs.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "town/ranking/ranking_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(TownMemberSubUnitDetailLayer);

namespace {

// Shared by the rotation and the zoom, so that both come back to rest together when the 3D view is
// left.
constexpr float ResetDuration = 0.4f;

} // namespace

TownMemberSubUnitDetailLayer::TabType TownMemberSubUnitDetailLayer::CurrentTab() const
{
    return At(tabParameters, currentTabIndex).TabType;
}

void TownMemberSubUnitDetailLayer::InitializeOnce()
{
    // A blank avatar stands in until Setup finds a real one, so the methods that dereference this
    // pointer never meet null, even if the lookup fails.
    currentSubUnitAvatarData = New<SubUnitAvatarData>();
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
    unitImageButton->OnClickUp().Subscribe(this, [this] { OnClickUnitImage(); });
    zoomUpButton->OnClickUp().Subscribe(this, [this] { OnClickZoomIn(); });
    zoomOutButton->OnClickUp().Subscribe(this, [this] { OnClickZoomOut(); });
    personalItemButton->OnClickUp().Subscribe(this, [this] { OnClickPersonalItem(); });
    rankingButton->OnClickUp().Subscribe(this, [this] { OnClickRanking(); });
    missionButton->OnClickUp().Subscribe(this, [this] { OnClickMission(); });
    personalItemButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-13");
    zoomUpButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-14");
    rankingButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-15");
    zoomOutButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-16");
    // The rarity is copied into the handler, which outlives the loop's reference to the tab.
    for (const RarityTabParameter& tab : rarityTabParameters)
        tab.TabButton->OnClickUp().Subscribe(this, [this, rarity = tab.AvatarRarity] { OnRarityTab(rarity); });
    unitImage->KeepStateOnDisable = true;
    // Each mode's own way back answers the back key: the close button in the resting mode, the zoom-out button in
    // the 3D view, where the close button stands hidden.
    zoomOutButton->SetInteractable(false);
}

// The first UpdateAll runs before the tab group is subscribed, so selecting the initial tab does
// not reach OnTabChanged while the screen is still being built. InitializeTabButton reads the flag
// set at the end to know which of the two cases it is in.
void TownMemberSubUnitDetailLayer::OnLayerAppearOnce()
{
    UpdateAll();
    for (const TabParameter& tab : tabParameters) {
        if (const auto arcana = tab.SubUnitDetailListTab.As<ArcanumListTab>())
            arcana->OnConditionTapped().Subscribe(this, [this](const ArcanumConditionTap& condition) {
                // Taps that arrive while this screen is inactive in the hierarchy are dropped.
                if (IsActiveInHierarchy())
                    OnConditionIcon(condition);
            });
    }
    tabGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnTabChanged(button->Index); });
    isTabGroupSubscribed = true;
    // The figure takes taps only in the 3D view; OnClickZoomIn turns this on and OnClickZoomOut
    // turns it off again.
    unitImageButton->SetInteractable(false);
}

// The mission dialog may have changed what the badge depends on, so only that button is brought up
// to date on return; the lists and the chosen tab stay as they were.
void TownMemberSubUnitDetailLayer::OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>&)
{
    if (viewName == ViewNames::TownMemberMissionDialog)
        UpdateMissionButton();
}

// The order matters. Setup chooses the avatar that the later steps read, InitializeSideButtons
// sets the other-player flag that UpdateUnitImage needs, and InitializeTabButton hands the tabs
// their data before UpdateDisplay fills the visible one. It also runs again when a condition icon
// leads to another avatar, which asks for the skill tab again.
void TownMemberSubUnitDetailLayer::UpdateAll()
{
    Setup();
    InitializeSideButtons();
    InitializeTabButton(TabType::Skill);
    InitializeRarityButton(*currentSubUnitAvatarData);
    UpdateDisplay(currentSubUnitAvatarData->Id);
    InitializeAnimation();
    UpdateMissionButton();
}

// Finds the avatars that share the current one's wearable unit, which is how the rarities of one
// member are tied together.
Rows<SubUnitAvatarData> TownMemberSubUnitDetailLayer::MemberAvatars() const
{
    return Table<SubUnitAvatarData>().Where(&SubUnitAvatarData::WearableSubUnitId,
                                            currentSubUnitAvatarData->WearableSubUnitId);
}

void TownMemberSubUnitDetailLayer::Setup()
{
    const auto properties = GetProperties();
    const int avatarId = properties->OtherPlayerSubUnit ? properties->OtherPlayerSubUnit->Character()->avatar_id
                                                        : properties->SubUnitAvatarId();
    // Holds only until UpdateDisplay finds its avatar and replaces it with that avatar's own open
    // state.
    if (!properties->OtherPlayerSubUnit)
        isUnlock = properties->IsUnlock();
    // An avatar that the table lacks is logged by the lookup, and leaves the blank one on display.
    if (const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId))
        currentSubUnitAvatarData = avatar;
    // Remembers the rarity the screen was opened at. OnRarityTab leaves it alone, so UpdateDisplay
    // can tell the opened avatar from the member's others.
    subUnitAvatarRarity = currentSubUnitAvatarData->Rarity;
    // Has to follow the choice of the avatar above, whose unit id is the key of this search.
    subUnitAvatarsData = MemberAvatars();
    otherUnitBreakthrough =
        MemberDetail::OtherUnitBreakthrough(*properties, currentSubUnitAvatarData->WearableSubUnitId);
}

// Works out the flags that the click handlers and UpdateUnitImage read later, and then shows or
// colours the buttons by them. It relies on Setup having filled the current avatar and the
// member's list.
void TownMemberSubUnitDetailLayer::InitializeSideButtons()
{
    const auto properties = GetProperties();
    const auto equipments = EntityRepository::GetOrNull<PlayerEquipmentEntity>();
    personalEquipmentId = equipments ? GetSubUnitPersonalEquipmentId(equipments->Equipments(),
                                                                     currentSubUnitAvatarData->WearableSubUnitId)
                                     : 0;
    // Without an equipment entity the id is 0. The button counts as active only if the table holds
    // the id and this is not an encore view; otherwise a tap gets a toast in OnClickPersonalItem.
    isActiveItemButton = Table<EquipmentData>().FirstOrDefault(personalEquipmentId) && !properties->IsEncoreEventPlayer;
    // Looks through the names of all the director's views, not just this one, because the answer
    // depends on the way that led here.
    isFromOtherPlayerView = MemberDetail::IsFromOtherPlayerView(
        Select(Director().AllViews(), [](const Ref<View>& view) { return view->Name(); }));
    if (properties->IsEncoreEventPlayer) {
        personalItemButton->SetActive(false);
        rankingButton->SetActive(false);
        zoomUpButton->SetActive(false);
    } else {
        // From another player's view the buttons change colour rather than being hidden here;
        // their handlers check the same flag and answer with a toast.
        personalItemButton->SetColor(!isFromOtherPlayerView);
        rankingButton->SetColor(!isFromOtherPlayerView);
    }
    const auto character = currentSubUnitAvatarData->Character();
    // For a character that has not joined, the item button depends on the member's avatar with the
    // lowest Index: among the indices 2, 1 and 3, the one at 1 has to be open. An empty list gives
    // no avatar and hides the button.
    if (!isFromOtherPlayerView && character && !character->IsJoin()) {
        const auto first = MinBy(subUnitAvatarsData, [](const auto& avatar) { return avatar->Index; });
        personalItemButton->SetActive(first && IsOpen(*first));
    }
}

// Selects the tab of that type and prepares all the others. Tabs outside ShowTabTypes lose their
// button and get no Setup; all contents are switched off first and then the current one on, so
// exactly one is left showing. A type without a tab is logged and changes nothing.
void TownMemberSubUnitDetailLayer::InitializeTabButton(TabType tabType)
{
    const int index = FindIndex(tabParameters, [&](const TabParameter& tab) { return tab.TabType == tabType; });
    if (index < 0) {
        LogError("Unsupported UnitType '{0}'.", ToString(tabType));
        return;
    }
    tabGroup->SelectedIndex(index);
    // Before the subscription no handler records the selection, so the index is stored here;
    // afterwards OnTabChanged is the one place that writes it.
    if (!isTabGroupSubscribed)
        currentTabIndex = index;
    const auto properties = GetProperties();
    const auto shown = properties->ShowTabTypes();
    for (const TabParameter& tab : tabParameters) {
        if (Contains(shown, tab.TabType))
            tab.SubUnitDetailListTab->Setup(properties->OtherPlayerMemorias, properties->OtherPlayerAvatars,
                                            properties->OtherPlayerOpenArcanumIds, properties->OtherPlayerStartAt,
                                            properties->IsOtherPlayer());
        else
            tab.Button->SetActive(false);
        tab.TabObject->SetActive(false);
    }
    At(tabParameters, currentTabIndex).TabObject->SetActive(true);
}

// Buttons of rarities that the member lacks are hidden, and the given avatar's rarity is marked as
// selected. This leaves the display itself alone; UpdateAll fills it in its next step.
void TownMemberSubUnitDetailLayer::InitializeRarityButton(const SubUnitAvatarData& avatar)
{
    const auto rarities =
        MemberDetail::AvailableRarities(subUnitAvatarsData, GetProperties()->IsEncoreEventPlayer, avatar.Rarity);
    for (const RarityTabParameter& tab : rarityTabParameters) {
        tab.TabButton->SetActive(Contains(rarities, tab.AvatarRarity));
        if (tab.AvatarRarity == avatar.Rarity)
            rarityTabGroup->UpdateSelectButton(tab.TabButton);
    }
}

// Switches to another avatar of the same member without touching the rarity first opened. A rarity
// without an avatar leaves the display as it is.
void TownMemberSubUnitDetailLayer::OnRarityTab(AvatarRarity rarity)
{
    const auto avatar = MemberDetail::FirstOfRarity(subUnitAvatarsData, rarity);
    if (!avatar)
        return;
    currentSubUnitAvatarData = avatar;
    UpdateDisplay(avatar->Id);
}

// The old tab is closed and hidden while currentTabIndex still points at it. The index has to
// change before UpdateDisplay, which fills only the tab it names; that call is also what brings a
// tab up to date after the rarity changed while it was hidden.
void TownMemberSubUnitDetailLayer::OnTabChanged(int index)
{
    const TabParameter& current = At(tabParameters, currentTabIndex);
    current.SubUnitDetailListTab->Close();
    current.TabObject->SetActive(false);
    At(tabParameters, index).TabObject->SetActive(true);
    currentTabIndex = index;
    UpdateDisplay(currentSubUnitAvatarData->Id);
}

// Shows the avatar's texts, list and figure. An id that the table lacks is logged and leaves the
// former display standing, while a missing unit costs only the refresh of the type icon.
void TownMemberSubUnitDetailLayer::UpdateDisplay(int avatarId)
{
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
    if (!avatar)
        return;
    if (const auto unit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(avatar->WearableSubUnitId))
        unitTypeIcon->Setup(unit->UnitType);
    titleText->SetText(avatar->Title);
    nameText->SetText(avatar->Name);

    const auto properties = GetProperties();
    SubUnitDetailListTabBase& list = *At(tabParameters, currentTabIndex).SubUnitDetailListTab;
    const bool isOpenedRarity = avatar->Rarity == subUnitAvatarRarity;
    // The overload called here fixes what the list receives: a breakthrough alone, a breakthrough
    // with greying off, or only whether to grey. In the last form the opened avatar passes false
    // and the member's avatar of another rarity passes true.
    switch (
        MemberDetail::ChooseListForm(properties->IsEncoreEventPlayer, properties->IsOtherPlayer(), isOpenedRarity)) {
    case MemberDetail::ListForm::Encore: list.UpdateDisplay(otherUnitBreakthrough, avatarId); break;
    case MemberDetail::ListForm::OtherPlayerAtOwnRarity:
        list.UpdateDisplay(false, otherUnitBreakthrough, avatarId);
        break;
    case MemberDetail::ListForm::Own: list.UpdateDisplay(!isOpenedRarity, avatarId); break;
    }

    // Set before UpdateUnitImage, which takes the not-owned message and both colour amounts from
    // it.
    isUnlock = IsOpen(*avatar);
    UpdateUnitImage(avatarId, avatar->DefaultCostumeId, avatar->DefaultHairId);
}

void TownMemberSubUnitDetailLayer::UpdateUnitImage(int avatarId, int costumeId, int hairId)
{
    avatarLargeMask->Setup(avatarId, true, false);
    unitImage->Setup(New<RenderingUnitInfo>(avatarId, costumeId, hairId, false,
                                            ResourcePaths::Get(PathType::ConnectMotionTimelineName), true));
    notOwnedMessage->SetActive(!isFromOtherPlayerView && !isUnlock);
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(avatarId);
    // InitializeSideButtons has hidden this button for an encore member, and setting it here as
    // well could bring it back.
    if (!GetProperties()->IsEncoreEventPlayer)
        zoomUpButton->SetActive(!isFromOtherPlayerView && avatar && IsOpen(*avatar));
    if (isUnlock) {
        avatarLargeColorAmount->SetAmount(1);
        unitImageColorAmount->SetAmount(1);
    } else {
        avatarLargeColorAmount->SetAmount();
        unitImageColorAmount->SetAmount();
    }
}

// Restarts the named tween and lets the group take touches only when it is coming in, so that a
// group on its way out cannot catch taps meant for what lies behind it. An animation without a
// canvas group just plays.
void TownMemberSubUnitDetailLayer::Play(const Handle<TweenAnimation>& animation, const std::string& id) const
{
    animation->RestartById(id);
    if (const auto group = animation->GetComponent<CanvasGroup>())
        group->SetBlocksRaycasts(id == inAnimationId);
}

// Puts the screen into its resting mode: the ordinary groups come in and the 3D texture goes out.
void TownMemberSubUnitDetailLayer::InitializeAnimation()
{
    for (const auto& animation : {buttonsAnimation, memberNameAnimation, informationAnimation, backgroundViewAnimation})
        Play(animation, inAnimationId);
    Play(texture3DAnimation, outAnimationId);
}

void TownMemberSubUnitDetailLayer::UpdateMissionButton()
{
    const auto properties = GetProperties();
    const bool isShown = MemberDetail::IsMissionButtonShown(*properties);
    missionButton->SetActive(isShown);
    const auto missions = EntityRepository::GetOrNull<PlayerSubUnitMissionEntity>();
    // The badge needs the button to be shown and the mission entity to be present; without the
    // entity it stays off.
    missionBadge->SetActive(isShown && missions && missions->IsBadge(currentSubUnitAvatarData->WearableSubUnitId));
}

void TownMemberSubUnitDetailLayer::OnClickClose()
{
    unitImage->SetActive(false);
    unitImage->Clear();
    PopView();
}

// The ranking is opened on the character and unit type behind the current avatar. From another
// player's view a toast answers instead, and a unit missing from the table ends the tap after the
// log entry.
void TownMemberSubUnitDetailLayer::OnClickRanking()
{
    if (isFromOtherPlayerView) {
        ShowLocalizedToast(this, "TownMemberSubUnitDetailLayer-17");
        return;
    }
    const auto unit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(currentSubUnitAvatarData->WearableSubUnitId);
    if (!unit)
        return;
    const auto arguments = New<Ranking::TownRankingProperties>();
    arguments->SetDisplayType(Ranking::DisplayType::Personal);
    arguments->SetTabType(Ranking::TabType::DeckPower);
    arguments->SetCharacterID(unit->CharacterId);
    arguments->SetUnitType(unit->UnitType);
    Director().Push(ViewNames::TownRanking, arguments);
}

void TownMemberSubUnitDetailLayer::OnClickPersonalItem()
{
    // This check comes first, so a member seen through another player's view gets that toast even
    // if she has no personal item.
    if (isFromOtherPlayerView) {
        ShowLocalizedToast(this, "TownMemberSubUnitDetailLayer-17");
        return;
    }
    if (!isActiveItemButton) {
        ShowLocalizedToast(this, "TownMemberSubUnitDetailLayer-12");
        return;
    }
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(personalEquipmentId);
    Director().Push(ViewNames::CommonEquipmentFragmentExchange, arguments);
}

void TownMemberSubUnitDetailLayer::OnClickMission()
{
    const auto arguments = New<TownMemberMissionDialogProperties>();
    arguments->SetUnitId(currentSubUnitAvatarData->WearableSubUnitId);
    Director().Push(ViewNames::TownMemberMissionDialog, arguments);
}

// The flag is raised before the coroutine starts, so a second tap on either zoom button does
// nothing. The close button goes dead at once, and the zoom-out button comes alive only when
// ZoomIn ends, so neither way back works during the change.
void TownMemberSubUnitDetailLayer::OnClickZoomIn()
{
    if (isPlayingZoom)
        return;
    isPlayingZoom = true;
    unitImageButton->SetInteractable(true);
    closeButton->SetInteractable(false);
    CoroutineRunner::Run(ZoomIn());
}

// Sends the resting groups out, and a frame later brings the 3D ones in and hands the figure to
// the viewer. The wait is one frame, not the length of the tweens, so the zoom flag may clear
// while they still play.
Routine TownMemberSubUnitDetailLayer::ZoomIn()
{
    for (const auto& animation : {buttonsAnimation, memberNameAnimation, informationAnimation, backgroundViewAnimation})
        Play(animation, outAnimationId);
    co_await NextFrame();
    for (const auto& animation : {modelViewButtonsAnimation, operationHintsAnimation, texture3DAnimation})
        Play(animation, inAnimationId);
    avatar3DViewer->Setup(unitImage);
    zoomOutButton->SetInteractable(true);
    isPlayingZoom = false;
    // Set last: the figure's button is already live by now, but OnClickUnitImage ignores taps
    // until this is true.
    isZoomMode = true;
}

// Cuts off a voice still playing and starts the return of rotation and zoom before the groups
// change. Both 3D-only buttons are disabled first, so no new voice can be started on the way out.
void TownMemberSubUnitDetailLayer::OnClickZoomOut()
{
    if (isPlayingZoom)
        return;
    isPlayingZoom = true;
    unitImageButton->SetInteractable(false);
    zoomOutButton->SetInteractable(false);
    unitImage->StopVoice();
    avatar3DViewer->ResetRotation(ResetDuration);
    avatar3DViewer->ResetZoom(ResetDuration);
    CoroutineRunner::Run(ZoomOut());
}

// Mirrors ZoomIn. The close button is given back only after the viewer has been cleared, together
// with the flag that allows the next zoom.
Routine TownMemberSubUnitDetailLayer::ZoomOut()
{
    for (const auto& animation : {modelViewButtonsAnimation, operationHintsAnimation, texture3DAnimation})
        Play(animation, outAnimationId);
    co_await NextFrame();
    for (const auto& animation : {buttonsAnimation, memberNameAnimation, informationAnimation, backgroundViewAnimation})
        Play(animation, inAnimationId);
    avatar3DViewer->Clear();
    closeButton->SetInteractable(true);
    isPlayingZoom = false;
    isZoomMode = false;
}

// Only an open avatar in the 3D view speaks. The current voice is stopped first, so repeated taps
// start the line anew instead of laying one over another.
void TownMemberSubUnitDetailLayer::OnClickUnitImage()
{
    if (!isUnlock || !isZoomMode)
        return;
    const int avatarId = currentSubUnitAvatarData->Id;
    unitImage->StopVoice();
    unitImage->PlayVoice(GetAvatarVoiceFileName(avatarId),
                         GetTapAvatarVoiceCueName(avatarId, VoicePlayType::UnitDetailAvatarTap));
}

// The rules choose the action from the condition and the avatar on display; this method only
// carries it out.
void TownMemberSubUnitDetailLayer::OnConditionIcon(const ArcanumConditionTap& message)
{
    const auto properties = GetProperties();
    switch (MemberDetail::ActionOfConditionIcon(message.ConditionType, message.ConditionId, message.IsPrerelease,
                                                currentSubUnitAvatarData->Id)) {
    case MemberDetail::ConditionAction::OpenMemoria: {
        const auto arguments = New<TownMemberMemoriaDetailProperties>();
        arguments->SetMemoriaId(message.ConditionId);
        arguments->SetIsUnlock(message.IsUnlock);
        arguments->SetAwakeningCount(MemberDetail::GetMemoriaAwakeningCount(*properties, message.ConditionId));
        // The other player's collections go along, so that the memoria detail can show the same
        // player's data as this screen.
        arguments->OtherPlayerMemorias = properties->OtherPlayerMemorias;
        arguments->OtherPlayerAvatars = properties->OtherPlayerAvatars;
        arguments->OtherPlayerOpenArcanumIds = properties->OtherPlayerOpenArcanumIds;
        arguments->OtherPlayerSubUnits = properties->OtherPlayerSubUnits;
        arguments->OtherPlayerStartAt = properties->OtherPlayerStartAt;
        // Whoever opened this detail hears when the one that takes its place closes.
        Director().ReplaceAnswering(ViewNames::TownMemberMemoriaDetail, arguments);
        return;
    }
    case MemberDetail::ConditionAction::ShowAvatar:
        // Setup reads the avatar from the properties, so they are changed before UpdateAll. The
        // tapped avatar then counts as the opened one, and its rarity becomes the one that later
        // rarity tabs are compared with.
        properties->SetSubUnitAvatarId(message.ConditionId);
        properties->SetIsUnlock(message.IsUnlock);
        UpdateAll();
        return;
    case MemberDetail::ConditionAction::Ignore: return;
    }
}

} // namespace Orvel

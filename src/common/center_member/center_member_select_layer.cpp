/*
 * Shows the members who can be centre as a carousel and turns the player's choice into one of two
 * flows. In the tutorial a choice is confirmed in a box and then stored with the tutorial manager;
 * otherwise it opens the unit type screen, and a second button opens the photo screen.
 * InitializeOnce builds the models and OnLayerAppearOnce hands them to the scroll. From then on
 * the layer and the scroll index equal lists, so a change of order here needs another Setup. The
 * flags in the properties decide which flow runs and what the closing view returns.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/arguments/center_type_properties.h"
#include "common/arguments/character_rank_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_member/center_member_select_scroll.h"
#include "common/center_member/center_select_properties.h"
#include "common/center_photo_utility.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/reports/attribution_event_tracker.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "messages/application_messages.h"
#include "messages/badge_messages.h"
#include "messages/wallet_messages.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/deck_entity.h"
#include "sound/sound_manager.h"
#include "sound/voice_playback.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// One unit for each member who can be the centre. Those still in the group come first.
Rows<MainUnitData> ListedUnits(bool isTutorial)
{
    // A unit counts only if some avatar row names it as wearable. That test comes first, so no
    // character is looked up for the units it drops.
    const auto units = Table<MainUnitData>().Where([&](const MainUnitData& unit) {
        if (!Table<MainUnitAvatarData>().FirstWhere(&MainUnitAvatarData::WearableMainUnitId, unit.Id))
            return false;
        const auto member = unit.Character();
        // In the tutorial only members still in the group pass, so those who have left can appear
        // only outside it.
        return (isTutorial ? member->IsJoin() : IsBrowseForSelfPlayer(*member)) && member->IsOpenMainUnit();
    });
    // Tuples compare from left to right and false sorts before true, so the negated IsJoin puts
    // present members first. The later parts only break ties: leaving time, then generation, then
    // phonetic name.
    return OrderBy(units, [&](const Row<MainUnitData>& unit) {
        const auto member = unit->Character();
        // In the tutorial every unit gets the same default time, so this part of the key always
        // ties and the generation decides next.
        const DateTimeOffset leavesAt = isTutorial ? DateTimeOffset() : member->GraduateAtForSort();
        return std::tuple(!member->IsJoin(), leavesAt.UtcTicks(), member->Generation, member->Phonetic);
    });
}

/// Lets a new player pick her first centre, and any other player browse the members and change hers.
class CommonCenterMemberSelectLayer final : public ViewLayerOf<CenterMemberSelectProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override { Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true}); }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    bool IsTutorial() const { return GetProperties()->IsTutorial(); }
    void ListMembers();
    /// Empty while the carousel moves.
    Ref<CenterMemberCellModel> SelectModel() const;
    UnitType UnitTypeOf(const CenterMemberCellModel& member) const;
    void Describe(const CenterMemberCellModel& member);
    void ShowCenterPhotoBadge(int characterId);

    void Decide();
    void AskToConfirm(const CenterMemberCellModel& member);
    void OpenTypeSelect(const CenterMemberCellModel& member);
    void OpenCenterPhotos();
    void CompleteTutorial(const CenterMemberCellModel& member);
    void PopWithResult();

    Handle<CommonPushButton> decideButton;
    Handle<CommonPushButton> centerPhotoButton;
    Handle<EngineObject> goCenterPhotoBadge;
    Handle<CommonPushButton> touchCloseButton;
    Handle<Text> unitTypeText;
    Handle<Text> unitTypeDescriptionText;
    Handle<EngineObject> tutorialDescriptionText;
    Handle<CenterMemberSelectScroll> centerMemberSelectScroll;
    FIELDS(decideButton, centerPhotoButton, goCenterPhotoBadge, touchCloseButton, unitTypeText, unitTypeDescriptionText,
           tutorialDescriptionText, centerMemberSelectScroll)

    CarouselCellModels models;
    /// Her photo was changed on the screen above.
    int reserveRefreshCharacterId = 0;
    // One result object serves the whole life of the layer. IsCenterPhotoChanged is never set
    // back, so one changed photo is still reported if the player opens other screens before she
    // closes this one.
    Ref<PopCenterMemberSelectProperties> popProperties = New<PopCenterMemberSelectProperties>();
};

void CommonCenterMemberSelectLayer::InitializeOnce()
{
    decideButton->OnClickUp().Subscribe(this, [this] { Decide(); });
    centerPhotoButton->OnClickUp().Subscribe(this, [this] { OpenCenterPhotos(); });
    touchCloseButton->OnClickUp().Subscribe(this, [this] { PopWithResult(); });
    // SnapIndex can be used on this list because Setup passed the scroll the same models in the
    // same order. A snap may come a frame or a glide later, when the layer may already be hidden,
    // hence the check.
    centerMemberSelectScroll->OnSnapped().Subscribe(this, [this](const CarouselSnap& snap) {
        if (IsActiveInHierarchy())
            Describe(*At(models, snap.SnapIndex)->AsCenterModel());
    });
    // The message is published while the photo screen is still open above this one, so only the id
    // is kept here. OnLayerResumeFrom does the refresh.
    Broker::Receive<UpdateCenterPhoto>().Subscribe(
        this, [this](const UpdateCenterPhoto& update) { reserveRefreshCharacterId = update.CharacterId; });
    Broker::Receive<ShowBadgeForCenterPhoto>().Subscribe(
        this, [this](const ShowBadgeForCenterPhoto& badge) { ShowCenterPhotoBadge(badge.CharacterId); });

    // The tutorial hides both the close and the photo button, which leaves the decide button as
    // the only one of the three.
    touchCloseButton->SetActive(!IsTutorial());
    centerPhotoButton->SetActive(!IsTutorial());
    tutorialDescriptionText->SetActive(IsTutorial());
    ListMembers();
}

void CommonCenterMemberSelectLayer::OnLayerAppearOnce()
{
    // This also fills in the texts: the scroll announces its selection a frame later, and the
    // subscription made in InitializeOnce then calls Describe.
    centerMemberSelectScroll->Setup(models);
    if (!IsTutorial())
        return;

    // After sign-up the player gets a plain message box, and the return skips both the tutorial
    // step and the tips.
    if (GetProperties()->IsFromSignup()) {
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
        box->SetMessage(LocalizationText::Get("CommonCenterMemberSelectLayer-GraduatedMessage"));
        box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
        Director().Push(ViewNames::CommonDialog, box);
        return;
    }
    TutorialManager::Instance()->SetStep(TutorialStepType::SelectCenter);
    const auto tips = New<TutorialTipsDialogProperties>();
    tips->SetTipsType(TutorialTipsType::CenterSelect);
    Director().Push(ViewNames::TutorialTipsDialog, tips);
}

void CommonCenterMemberSelectLayer::ListMembers()
{
    for (const auto& unit : ListedUnits(IsTutorial()))
        models.push_back(New<CarouselCellModel>(CarouselCellModel{New<CenterMemberCellModel>(unit, IsTutorial())}));
    const auto indexOf = [this](int characterId) {
        return FindIndex(models, [&](const auto& model) { return model->Model->CharacterId() == characterId; });
    };

    const auto arguments = GetProperties();
    // The mark is set before the list is turned, because this index counts in the sorted order.
    // The models are shared references, so the mark moves along with its member. A missing current
    // member is logged only if the arguments named one.
    const int current = indexOf(arguments->CurrentCharacterId());
    if (current >= 0)
        models[current]->AsCenterModel()->IsCurrentMain = true;
    else if (arguments->HasCurrentCharacter())
        LogError("No unit for characterId: {0}.", arguments->CurrentCharacterId());

    // A member asked for by the arguments wins over the current centre. If she is not listed the
    // index is negative, and the sorted order stays.
    const int first = arguments->HasFirstSelectCharacter() ? indexOf(arguments->FirstSelectCharacterId()) : current;
    // The carousel starts at index 0, so the list is turned until the wanted member is there. With
    // A B C D E and first = 2 it becomes C D E A B. The row is endless, so each card keeps its
    // neighbours.
    if (!IsTutorial() && first > 0)
        models = Concat(Skip(models, first), Take(models, first));
}

Ref<CenterMemberCellModel> CommonCenterMemberSelectLayer::SelectModel() const
{
    // Callers must expect null: Decide and OpenCenterPhotos then return, so a tap on a moving
    // carousel does nothing.
    const auto selected = centerMemberSelectScroll->SelectionModel();
    return selected ? selected->AsCenterModel() : nullptr;
}

UnitType CommonCenterMemberSelectLayer::UnitTypeOf(const CenterMemberCellModel& member) const
{
    // The type of the current centre can be changed by the player, so hers is read from the deck.
    // The others show the type of their unit row.
    return member.IsCurrentMain ? EntityRepository::Get<DeckEntity>()->CenterUnitType() : member.MainUnit->UnitType;
}

void CommonCenterMemberSelectLayer::Describe(const CenterMemberCellModel& member)
{
    const UnitType type = UnitTypeOf(member);
    const std::string note =
        IsTutorial() ? LocalizationText::Get("CommonCenterMemberSelectLayer-TutorialTypeDescription") : "";
    unitTypeText->SetText(ToName(type));
    unitTypeDescriptionText->SetText(ToDescription(type) + note);
    // The photo button is hidden in the tutorial, so its colour and badge need no update.
    if (IsTutorial())
        return;
    // The colour only hints that there is nothing to choose. The button still takes taps, and
    // OpenCenterPhotos repeats this test to answer with a toast.
    centerPhotoButton->SetColor(CenterPhotoUtility::HasSkinIdCharacter(member.CharacterId()));
    ShowCenterPhotoBadge(member.CharacterId());
}

void CommonCenterMemberSelectLayer::ShowCenterPhotoBadge(int characterId)
{
    goCenterPhotoBadge->SetActive(
        ComponentLocator::Get<ArchiveBadgeManager>()->IsCharacterCenterPhotoBadge(characterId));
}

void CommonCenterMemberSelectLayer::Decide()
{
    const auto member = SelectModel();
    if (!member)
        return;
    // The carousel may still be playing this member's greeting, so it is cut off before the line
    // for being chosen starts.
    ComponentLocator::Get<SoundManager>()->StopVoice();
    PlayVoice(VoicePlayType::CenterSelected, member->CharacterId());
    if (IsTutorial())
        AskToConfirm(*member);
    else
        OpenTypeSelect(*member);
}

void CommonCenterMemberSelectLayer::AskToConfirm(const CenterMemberCellModel& member)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TutorialCenterDesideConfirm-Title"));
    box->SetMessage(
        LocalizationText::Format("TutorialCenterDesideConfirm-Message", member.MainUnit->Character()->Name));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("TutorialCenterDesideConfirm-Ok"));
    // This runs after the method has returned, so it asks for the selection again instead of
    // holding on to the reference `member`. Any answer but the primary button leaves the choice
    // open.
    const auto decided = [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            CompleteTutorial(*SelectModel());
    };
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, decided);
}

void CommonCenterMemberSelectLayer::OpenTypeSelect(const CenterMemberCellModel& member)
{
    const auto origin = New<CenterTypeChangeParameter>();
    // CenterTypeChangeUtility::PopTo reads this name to find the way back: CommonGetCenterPhoto
    // leads to the rank dialog, CommonCenterMemberSelect to the profile. The title below is used
    // only for the rank dialog.
    origin->FromSceneName =
        GetProperties()->IsFromGetCenterPhoto() ? ViewNames::CommonGetCenterPhoto : ViewNames::CommonCenterMemberSelect;
    origin->CharacterRankDialogTitle = GetProperties()->CharacterRankDialogTitle();

    const auto select = New<TownMemberCenterTypeSelectProperties>();
    select->SetAvatarId(UnitAvatar::GetMainUnitAvatarIdFromCharacterId(member.CharacterId()));
    select->SetCurrentUnitType(UnitTypeOf(member));
    select->SetCenterTypeChangeParameter(origin);
    Director().Push(ViewNames::TownMemberCenterTypeSelect, select);
}

void CommonCenterMemberSelectLayer::OpenCenterPhotos()
{
    const auto member = SelectModel();
    if (!member)
        return;
    if (!CenterPhotoUtility::HasSkinIdCharacter(member->CharacterId()))
        return ShowLocalizedToast(this, "CommonCenterMemberSelectLayer-NotHaveCenterPhoto");

    const auto photos = New<CommonCenterPhotoSelectProperties>();
    photos->SetCharacterId(member->CharacterId());
    Director().Push(ViewNames::CommonCenterPhotoSelect, photos);
}

void CommonCenterMemberSelectLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // The exchange reads the id and clears it in one step, so coming back from a screen that
    // changed no photo skips the refresh.
    if (const int characterId = std::exchange(reserveRefreshCharacterId, 0)) {
        popProperties->IsCenterPhotoChanged = true;
        // Setup gives every cell its content again, and the jump then puts the same member in the
        // middle without scrolling there.
        centerMemberSelectScroll->Setup(models);
        centerMemberSelectScroll->JumpToCurrent(characterId);
    }
}

void CommonCenterMemberSelectLayer::CompleteTutorial(const CenterMemberCellModel& member)
{
    const auto tutorial = TutorialManager::Instance();
    // The unit is stored before the flow splits, so it is known on all three ways out, including
    // the two that end in a reboot message.
    tutorial->SetCurrentTutorialMainUnitId(member.MainUnit->Id);
    // The sign-up flow ends here, without the attribution event or a passing point log.
    if (GetProperties()->IsFromSignup()) {
        centerMemberSelectScroll->PauseMovie();
        PopView();
        return Broker::Publish(AfterTutorialRebootMessage{});
    }

    // A member without an event row is only logged, so missing tracking data does not hold up the
    // tutorial.
    if (const auto event = Table<CenterSelectData>().FirstWhere(&CenterSelectData::CharacterId, member.CharacterId()))
        AttributionEventTracker::SendEventByToken(event->Token);
    else
        LogError("Character {} has no attribution event for being chosen", member.CharacterId());

    popProperties->SelectedMainUnitId = member.MainUnit->Id;
    // Skipping also ends in a reboot, so the log entry is sent before that message, and no result
    // is returned through PopWithResult.
    if (GetProperties()->IsSelectedSkipTutorial()) {
        tutorial->SendPassingPointLog(TutorialLogPassingPointType::SelectSkip);
        return Broker::Publish(AfterTutorialRebootMessage{});
    }
    tutorial->SendPassingPointLog(TutorialLogPassingPointType::SelectCenter);
    PopWithResult();
}

void CommonCenterMemberSelectLayer::PopWithResult()
{
    centerMemberSelectScroll->PauseMovie();
    // The usual way closes this view with the collected result. If the player came from getting a
    // photo, the views are closed down to the rank dialog instead, which receives its title back
    // rather than popProperties.
    if (!GetProperties()->IsFromGetCenterPhoto())
        return PopOwnView(popProperties);

    const auto rankUp = New<PopTownArchiveCharacterRankUpProperties>();
    rankUp->SetTitle(GetProperties()->CharacterRankDialogTitle());
    Director().PopTo(ViewNames::TownArchiveCharacterRankDialog, false, rankUp);
}

} // namespace

REGISTER_COMPONENT(CommonCenterMemberSelectLayer);

} // namespace Orvel

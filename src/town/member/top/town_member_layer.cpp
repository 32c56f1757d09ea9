/*
 * Runs the member screen: it holds the member on show and the deck, draws the buttons, badges and
 * corner from them, and opens the dialog that a tap calls for. InitializeOnce wires the streams,
 * Setup produces the deck and brings up the list and avatar parts, and RefreshModel redraws what
 * depends on the selected member. Several handlers read model and deck without testing them, so
 * both have to be in place before a tap reaches them. Dialogs receive their input through a
 * properties object, while equipment and deck changes go out as requests.
 */
#include "town/member/top/town_member_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/center_type_properties.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/cards/sub_unit_memoria_detail_model.h"
#include "common/cards/sub_unit_memoria_edit_model.h"
#include "common/equipment/equipment_auto_selection_all_model.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/character.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/constants.h"
#include "network/apis/player/appearance.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_growth.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "sound/se_playback.h"
#include "stage/graphics/rendering_unit_image.h"
#include "town/archive/archive_properties.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/badges/style_badge_manager.h"
#include "town/member/equipment_change_properties.h"
#include "town/member/lesson/lesson_properties.h"
#include "town/member/status/member_status_messages.h"
#include "town/member/style_badge_message.h"
#include "town/member/style_select_properties.h"
#include "town/member/top/member_top_avatar_icon.h"
#include "town/member/top/member_top_status_information.h"
#include "town/member/training/training_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(TownMemberLayer);

namespace {

void RestartAll(const std::vector<Handle<TweenAnimation>>& animations)
{
    for (const auto& animation : animations)
        animation->Restart();
}

} // namespace

// The number of icons in a list cell is asked of the list's own cell prototype, so it follows the
// prefab and is not repeated here. If the prototype is absent or of another type the answer is 1,
// which still works as a row size where 0 would not.
int TownMemberLayer::IconCount() const
{
    const auto cell = scroll->Settings().CellPrototype().As<MemberTopAvatarListCell>();
    return cell ? cell->IconCount() : 1;
}

// The subscriptions outlive a single showing, and messages can arrive while the screen is hidden.
// That is why many handlers test IsActiveInHierarchy first. A unit update dropped in this way is
// not queued; the deck is produced anew by the Setup that follows the next appear animation.
void TownMemberLayer::InitializeOnce()
{
    Broker::Receive<UpdatedUnitMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            Setup();
    });
    statusInformation->OnUnitDetailTapped().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnMemberUnitDetail();
    });
    statusInformation->OnStatusDetailTapped().Subscribe(this, [this](MemberStatusTabType tab) {
        if (IsActiveInHierarchy())
            OnStatusDetail(tab);
    });
    statusInformation->OnEmptyMemoriaSlotTapped().Subscribe(this, [this](MemoriaSlotType slot) {
        if (IsActiveInHierarchy())
            OnMemoriaSlot(slot);
    });
    statusInformation->OnMemoriaTapped().Subscribe(this, [this](const MemoriaThumbnailTap& card) {
        if (IsActiveInHierarchy())
            OnMemoriaCell(card);
    });
    statusInformation->OnRecommendationTapped().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnMemoriaRecommendation();
    });
    // Heard while a mission still stands above: the member is selected when this screen is shown again.
    if (TownBroker* town = TownBroker::Current())
        town->Receive<ShowMemberTopUnitMessage>().Subscribe(
            this, [this](const ShowMemberTopUnitMessage& show) { GetProperties()->SetUnitId(show.UnitId); });
    const Handle<MemberTopSubUnitMemoria>& card = statusInformation->SubUnitMemoria();
    card->OnChangeTapped().Subscribe(this, [this](const auto& member) { OnClickSubUnitMemoria(member); });
    card->OnRecommendTapped().Subscribe(this, [this](const auto& member) { OnClickRecommendSubUnitMemoria(member); });

    InitializeOnceForAvatar();
    statusInformation->OnEquipmentTapped().Subscribe(this, [this](const EquipmentSlotTap& slot) {
        if (IsActiveInHierarchy())
            OnEquipmentSelected(slot);
    });
    statusInformation->OnAutoSetTapped().Subscribe(this, [this](bool isAutoSet) {
        if (IsActiveInHierarchy())
            OnAutoSetEquipments(isAutoSet);
    });
    InitializeOnceForList();

    trainingButton->OnClickUp().Subscribe(this, [this] { OnClickTraining(); });
    lessonButton->OnClickUp().Subscribe(this, [this] { OnClickLesson(); });
    memoryButton->OnClickUp().Subscribe(this, [this] { OnClickMemory(); });
    styleButton->OnClickUp().Subscribe(this, [this] { OnClickStyle(); });
    centerTypeButton->OnClickUp().Subscribe(this, [this] { OnClickCenterType(); });

    Broker::Receive<UpdateStyleBadgeMessage>().Subscribe(this, [this] { UpdateStyleBadge(); });
    Broker::Receive<MemberTopTabChangedMessage>().Subscribe(this, [this](const MemberTopTabChangedMessage& tab) {
        // The tab is saved in the properties before the message goes out, so a receiver that reads
        // the properties finds the new tab there.
        GetProperties()->SetTabType(tab.TabType);
        Broker::Publish(UpdateMemberTopTabMessage{});
    });
    touchCloseButton->OnClickUp().Subscribe(this, [] { Broker::Publish(OpenPreparationListMessage{true}); });
    // The device's back key opens the preparation list, unless a view stands above this one.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // Both tests are needed: the screen may be hidden, or it may be active underneath a dialog
        // that should get the key instead.
        if (!IsActiveInHierarchy() || GetView() != Director().TopView())
            return;
        // Invoking the click stream runs the subscription made above, so the key and a tap on the
        // button share one path. The sound is asked for separately, ahead of it.
        touchCloseButton->PlaySe();
        touchCloseButton->OnClickUp().Invoke();
    });
    memoryButtonAmount->SetAmount(1);
}

void TownMemberLayer::OnLayerAppearOnce()
{
    // The exit animations are rewound before the entrance starts, so that the entrance does not
    // begin from the state in which a played exit left the objects.
    ResetAnimation();
    PlayInAnimation();
}

void TownMemberLayer::OnLayerResume()
{
    // Releases the hold that OnClickMemory puts on the model before it opens the archive page.
    // Without this she would stay frozen after the player comes back.
    avatar3DImage->HoldStill(false);
}

void TownMemberLayer::OnFinishAppearAnimation()
{
    // The data is filled in once the appear animation has ended, not while it runs.
    Setup();
}

void TownMemberLayer::Setup()
{
    // A player who has not been signed in yet has no decks to show.
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    if (!decks)
        return;
    // The deck is replaced at each setup, and it has to be in place before the list and avatar
    // parts are brought up, since RefreshModel and the tap handlers dereference it.
    deck = decks->ProduceDeck();
    SetupLock(PlayerRankBonusType::unlock_training, *trainingButton, *trainingLock);
    SetupLock(PlayerRankBonusType::unlock_lesson, *lessonButton, *lessonLock);
    OnLayerAppearForList();
    // Until a member has been selected there is no avatar to bring up.
    if (model)
        OnLayerAppearForAvatar();
}

// One lock test drives both sides: the lock is visible exactly when the button cannot be pressed.
// The rank to reach is looked up only while locked, as an open button has no use for it.
void TownMemberLayer::SetupLock(PlayerRankBonusType bonusType, CommonPushButton& button, CommonLock& lock)
{
    const bool isLocked = IsLocked(bonusType);
    lock.SetActive(isLocked);
    button.SetInteractable(!isLocked);
    if (isLocked)
        lock.Setup(GetTargetRank(bonusType));
}

// Redraws the screen for the current member, and does nothing before one is selected. It relies on
// deck, so Setup must have run first. The panel is set up from the same deck that the handlers
// later pass to their dialogs, which keeps what is shown and what is edited together.
void TownMemberLayer::RefreshModel()
{
    if (!model)
        return;
    statusInformation->Setup(model, *deck, deck->PlayerDeck()->player_deck_memorias);
    OnLayerAppearForAvatar();
    scroll->Refresh();
    UpdateStyleBadge();
    UpdateMemoryBadge();

    const bool isMain = model->IsMainUnit();
    for (const auto& root : subUnitButtonRoots)
        root->SetActive(!isMain);
    // Each link from the player unit to the character may be missing, so each is tested in turn. A
    // gap anywhere leaves currentCharacter null, which the test below and OnClickMemory both treat
    // like a character whose archive is not open.
    const auto shown = model->PlayerUnit() ? model->PlayerUnit()->Avatar() : nullptr;
    const auto wearer = shown ? shown->GetWearableUnit() : nullptr;
    currentCharacter = wearer ? wearer->GetCharacter() : nullptr;
    // This only changes the look of the button. It can still be pressed, and OnClickMemory then
    // explains the lock with a toast.
    if (currentCharacter && currentCharacter->IsOpenArchive())
        memoryButtonAmount->SetAmount(1);
    else
        memoryButtonAmount->SetAmount();
    centerTypeButtonAmount->SetActive(isMain);
    UpdateCorner();
}

// Describes the member's place in the deck, and expects a selected member. For the Waiting type
// the whole corner is hidden, and the return leaves its texts as they were, since nobody sees
// them.
void TownMemberLayer::UpdateCorner()
{
    const TeamType teamType = model->TeamType();
    cornerRootObject->SetActive(teamType != TeamType::Waiting);
    if (teamType == TeamType::Waiting)
        return;
    const bool isMain = model->IsMainUnit();
    cornerUnitText->SetLocalizationKey(isMain ? mainUnitLocalization : subUnitLocalization);
    cornerTeamTypeText->SetLocalizationKey(GetTeamTypeLocalization(teamType));
    // The position in cornerObjects is the number of the team type, so the list must follow the
    // order of the enum. A team type with the value 2 shows the third object and hides the others.
    for (int i = 0; i < Count(cornerObjects); ++i)
        cornerObjects[static_cast<size_t>(i)]->SetActive(i == ToInt(teamType));
    // The position number is shown for sub-units only, so it is formatted only for them.
    cornerPositionText->SetActive(!isMain);
    if (!isMain)
        cornerPositionText->Format(model->TeamPosition());
}

// This also runs straight from a message, possibly before a member is selected, so both the model
// and its player unit are tested before the badge manager is asked.
void TownMemberLayer::UpdateStyleBadge()
{
    styleBadge->SetActive(model && model->PlayerUnit() &&
                          ComponentLocator::Get<StyleBadgeManager>()->HasUnreadBadge(*model->PlayerUnit()));
}

// Without a player unit there is no character to ask about, and the badge goes off. An Og member
// is judged by her own badge check alone. For the others either of two reasons lights it: a
// content count badge, or a character rank that can go up. A character with no rank entry simply
// lacks the second reason.
void TownMemberLayer::UpdateMemoryBadge()
{
    const auto unit = model ? model->PlayerUnit() : nullptr;
    if (!unit) {
        memoryBadge->SetActive(false);
        return;
    }
    const int characterId = unit->Character()->character_id;
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    if (model->IsOg) {
        memoryBadge->SetActive(badges->IsOgBadge(characterId));
        return;
    }
    const auto rank = EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(characterId);
    memoryBadge->SetActive(badges->IsCharacterContentCountBadge(characterId) || (rank && rank->IsRankUp()));
}

// The key is a common prefix followed by the text of the team type, so renaming a value of the
// enum also calls for a change to the localization keys.
std::string TownMemberLayer::GetTeamTypeLocalization(TeamType teamType) const
{
    return teamTypeLocalization + ToString(teamType);
}

BonusType TownMemberLayer::GetDefaultBonusType() const
{
    return MemberTop::DefaultBonusType(*EntityRepository::Get<DeckAssignmentEntity>(), deck->DeckNumber());
}

// The ids are read from BasePlayerDeck, whereas the panel and the sub-unit memoria choice read
// PlayerDeck. The three memoria dialogs opened from here all take their list from this method.
std::vector<int> TownMemberLayer::DeckMemoriaIds() const
{
    return ToIds(deck->BasePlayerDeck()->Memorias());
}

void TownMemberLayer::OnClickTraining()
{
    const auto arguments = New<TownMemberTrainingDialogProperties>();
    arguments->SetSubUnitId(model->UnitId());
    Director().Push(ViewNames::TownMemberTrainingDialog, arguments);
}

void TownMemberLayer::OnClickLesson()
{
    // The id is copied before the request goes out, so the dialog opens for the member who was on
    // show at the tap, even if another has been selected by the time the reply arrives.
    const int unitId = model->UnitId();
    QueueRequest(UnitLessonTopRequest(), this, [unitId](const Ref<UnitLessonTopResponse>& response) {
        const auto arguments = New<TownMemberLessonDialogProperties>();
        arguments->SetSubUnitId(unitId);
        arguments->SetLessonSeeds(response->lesson_seeds);
        Director().Push(ViewNames::TownMemberLessonDialog, arguments);
    });
}

// There are three ways out: a toast when the archive is not open, the Og dialog at once for an Og
// member, and the archive page after a request for the others. The lock test comes first and so
// covers Og members too. It uses currentCharacter, which RefreshModel keeps up to date.
void TownMemberLayer::OnClickMemory()
{
    if (!currentCharacter || !currentCharacter->IsOpenArchive()) {
        ShowLocalizedToast(this, "TownMemberLayer-Lock-Archive");
        return;
    }
    const int characterId = currentCharacter->Id;
    if (model->IsOg) {
        const auto arguments = New<TownArchiveOgDialogProperties>();
        arguments->SetCharacterId(characterId);
        Director().Push(ViewNames::TownArchiveOgDialog, arguments);
        return;
    }
    // The button's position and the character's id are taken at the tap and carried into the
    // reply, so a later change on this screen does not alter them.
    const Vector3 touchPosition = memoryButton->GetTransform()->Position();
    QueueRequest(ArchiveIndexRequest(), this, [this, characterId, touchPosition](const auto&) {
        // Her page covers the whole screen at once: her model, which costs as much to draw as the page, stands still
        // under it.
        avatar3DImage->HoldStill(true);
        const auto arguments = New<TownArchiveMemberProperties>();
        // The index is looked up inside the callback, that is after the archive request has been
        // answered, and not from what the entity held at the tap. The reply itself is not read
        // here.
        arguments->SetOrderIndex(EntityRepository::Get<ArchiveEntity>()->GetIndex(characterId));
        arguments->SetCharacterId(characterId);
        arguments->SetIsTransitionArchiveTop(false);
        arguments->SetTouchPosition(touchPosition);
        Director().Push(ViewNames::TownArchiveMember, arguments);
    });
}

void TownMemberLayer::OnClickStyle()
{
    const auto arguments = New<StyleSelectProperties>();
    arguments->SetIsMainUnit(model->IsMainUnit());
    arguments->SetUnitId(model->UnitId());
    Director().Push(ViewNames::TownMemberStyleSelect, arguments);
}

void TownMemberLayer::OnClickCenterType()
{
    // Only a centre has a type to choose, so the tap is ignored for a sub-unit, and also while no
    // member is selected.
    if (!model || !model->TeamUnit()->IsMainUnit())
        return;
    const auto arguments = New<TownMemberCenterTypeSelectProperties>();
    arguments->SetAvatarId(model->TeamUnit()->AvatarId());
    arguments->SetCurrentUnitType(model->TeamUnit()->UnitType());
    // Hands the dialog the name of this view along with the avatar and her current type.
    arguments->SetCenterTypeChangeParameter(
        New<CenterTypeChangeParameter>(CenterTypeChangeParameter{std::string(ViewNames::TownMember), "", nullptr}));
    Director().Push(ViewNames::TownMemberCenterTypeSelect, arguments);
}

// Centres and sub-units have separate detail views. The centre's is opened by unit id, the
// sub-unit's by avatar id, so the two ids must not be swapped.
void TownMemberLayer::OnMemberUnitDetail()
{
    if (!model)
        return;
    if (model->IsMainUnit()) {
        const auto arguments = New<TownMemberCenterUnitDetailProperties>();
        arguments->SetUnitId(model->UnitId());
        Director().Push(ViewNames::TownMemberCenterUnitDetail, arguments);
        return;
    }
    const auto arguments = New<TownMemberSubUnitDetailProperties>();
    arguments->SetSubUnitAvatarId(model->TeamUnit()->AvatarId());
    arguments->SetIsUnlock(true);
    Director().Push(ViewNames::TownMemberSubUnitDetail, arguments);
}

// Opens the change dialog for a slot with no card, which is why the empty id goes in as the
// current memoria. The deck's other memoria ids are passed along with it.
void TownMemberLayer::OnMemoriaSlot(MemoriaSlotType slot)
{
    const auto arguments = New<TownMemoriaChangeDialogProperties>();
    arguments->SetIsRequest(true);
    arguments->SetDeck(deck);
    arguments->SetSlotType(slot);
    arguments->SetMemoriaId(MemoriaConstants::EmptyMemoriaId);
    arguments->SetMemoriaIds(DeckMemoriaIds());
    arguments->SetIsShowParameterBox(true);
    Director().Push(ViewNames::TownMemoriaChangeDialog, arguments);
}

// The counterpart for a filled slot: it opens the detail of the tapped card. The slot and the id
// come from the tap, and the limited type is worked out from that same id, so the three always
// describe one card.
void TownMemberLayer::OnMemoriaCell(const MemoriaThumbnailTap& cell)
{
    const auto arguments = New<TownMemoriaDetailDialogProperties>();
    arguments->SetIsRequest(true);
    arguments->SetIsRemovable(true);
    arguments->SetDeck(deck);
    arguments->SetSlotType(cell.SlotType);
    arguments->SetMemoriaId(cell.MemoriaId);
    arguments->SetMemoriaIds(DeckMemoriaIds());
    arguments->SetIsShowParameterBox(true);
    arguments->SetCanActiveMainTag(true);
    arguments->SetLimitedType(MemoriaLimitedBonusUtility::GetLimitedType(cell.MemoriaId));
    Director().Push(ViewNames::TownMemoriaDetailDialog, arguments);
}

void TownMemberLayer::OnMemoriaRecommendation()
{
    const auto arguments = New<TownMemoriaRecommendationDialogProperties>();
    arguments->SetDeck(deck);
    arguments->SetMemoriaIds(DeckMemoriaIds());
    arguments->SetIsShowParameterBox(true);
    arguments->SetBonusType(GetDefaultBonusType());
    Director().Push(ViewNames::TownMemoriaRecommendationDialog, arguments);
}

void TownMemberLayer::OnStatusDetail(MemberStatusTabType tab)
{
    const auto arguments = New<TownMemberStatusDetailProperties>();
    arguments->SetDeckNumber(deck->DeckNumber());
    arguments->SetTabType(tab);
    arguments->SetIsMainUnit(model->IsMainUnit());
    arguments->SetUnitId(model->UnitId());
    arguments->SetSubUnitMemoriaId(model->SubUnitMemoriaId());
    // A member without a sub-unit memoria has no detail model, and the dialog then gets an
    // awakening count of 0.
    const auto card = model->SubUnitMemoriaDetailModel();
    arguments->SetSubUnitMemoriaAwakeningCount(card ? card->AwakeningCount : 0);
    Director().Push(ViewNames::TownMemberStatusDetail, arguments);
}

// An empty slot goes straight to the dialog for choosing a piece. A filled one first shows the
// piece that is in it, with buttons to close, to take it off or to change it. Both dialogs are
// told which member is the target, as the choice made there applies to her.
void TownMemberLayer::OnEquipmentSelected(const EquipmentSlotTap& slot)
{
    if (slot.IsEmpty()) {
        const auto arguments = New<TownMemberEquipmentChangeDialogProperties>();
        arguments->SetIsMainUnit(model->IsMainUnit());
        arguments->SetEquipmentTargetUnitId(model->UnitId());
        arguments->SetEquipableUnitType(slot.EquipableUnitType);
        arguments->SetEquipmentType(slot.EquipmentType);
        arguments->SetSelectedPlayerEquipmentId(slot.PlayerEquipmentId);
        Director().Push(ViewNames::TownMemberEquipmentChangeDialog, arguments);
        return;
    }
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetDeckNumber(deck->DeckNumber());
    arguments->SetPlayerEquipmentId(slot.PlayerEquipmentId);
    arguments->SetEquipableUnitType(slot.EquipableUnitType);
    arguments->SetDisableColorDisassembleButton(true);
    arguments->SetLockButtonEnable(true);
    arguments->SetViewName(std::string(ViewNames::TownMember));
    arguments->SetEquipmentTargetUnitId(model->UnitId());
    arguments->ButtonParameters = {
        {ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""},
        {ButtonType::Normal1, LocalizationText::Get("CommonEquipmentDialogLayer-UnsetButton"), ""},
        {ButtonType::Normal2, LocalizationText::Get("CommonEquipmentDialogLayer-ChangeButton"), ""},
    };
    Director().Push(ViewNames::CommonEquipmentDialog, arguments);
}

// One button stream serves two actions. True picks a set by her unit type and what she wears, and
// false collects the ids that take the present pieces off. Both end in the same overwrite request,
// so they differ only in the ids sent.
void TownMemberLayer::OnAutoSetEquipments(bool isAutoSet)
{
    if (!model || !model->PlayerUnit())
        return;
    const std::vector<int> ids = isAutoSet
                                     ? EquipmentAutoSelectionAllModel(model->UnitType(), model->Equipments()).Select()
                                     : MemberTop::AutoDetachIds(model->Equipments());
    // An empty list means that there is nothing to change, so no request is sent and no sound is
    // played.
    if (ids.empty())
        return;
    UnitEquipmentOverwriteRequest request;
    request.is_main_unit = model->IsMainUnit();
    request.player_equipment_ids = ids;
    request.unit_id = model->UnitId();
    // The attaching sound waits for the reply instead of the tap, and plays for putting on and
    // taking off alike.
    QueueRequest(request, this, [](const auto&) { PlaySe(SeType::EquipmentAttaching); });
}

// A non-zero id means that she wears a card, and its detail is opened in the Equipped form. With 0
// the tap leads directly to the dialog for choosing one. The member comes with the tap, so model
// is not consulted.
void TownMemberLayer::OnClickSubUnitMemoria(const Ref<MemberTopAvatarIconModel>& member)
{
    if (member->SubUnitMemoriaId() != 0) {
        const auto arguments = New<SubUnitMemoriaDetailProperties>();
        arguments->SetDialogType(SubUnitMemoriaDetailProperties::DetailDialogType::Equipped);
        arguments->SetSubUnitMemoriaId(member->SubUnitMemoriaId());
        arguments->SetUnitId(member->UnitId());
        arguments->SetDeckNumber(deck->DeckNumber());
        Director().Push(ViewNames::TownSubUnitMemoriaDetailDialog, arguments);
        return;
    }
    const auto arguments = New<SubUnitMemoriaChangeProperties>();
    arguments->SetDeck(deck);
    arguments->SetUnitId(member->UnitId());
    arguments->SetIsRequest(true);
    // The change dialog reports back when it closes. The models are rebuilt only if something was
    // changed, so a cancelled dialog costs no refresh.
    Director()
        .Push(ViewNames::TownSubUnitMemoriaChangeDialog, arguments)
        .OnResult(this, [this](const PopSubUnitMemoriaChangeProperties& change) {
            if (change.IsChange())
                RefreshModels();
        });
}

// Finds the best card for a sub-unit and sends the deck with it in place. A centre has no sub-unit
// record, so she is turned away with a log entry before any card is looked at.
void TownMemberLayer::OnClickRecommendSubUnitMemoria(const Ref<MemberTopAvatarIconModel>& member)
{
    const Ref<UnitPlayerSubUnit> subUnit = member->SubPlayerUnit();
    if (!subUnit) {
        LogError("The sub unit (UnitPlayerSubUnit) of the member to place automatically is null");
        return;
    }
    // Each opened card is weighed for this member in particular: its main parameter value for her
    // unit type, and whether it would activate the exclusive skill effect on her. The same card
    // can thus rank differently for two members.
    std::vector<MemberTop::SubUnitMemoriaCandidate> opened;
    for (const auto& card : EntityRepository::Get<SubUnitMemoriaEntity>()->OpenedSubUnitMemorias()) {
        const SubUnitMemoriaEditModel edit(card);
        opened.push_back({card->sub_unit_memoria_id, edit.GetUnitMainParameterValue(member->UnitType()),
                          edit.IsActivatedExclusiveSkillEffect(subUnit)});
    }
    // The ids already worn in the deck are passed in beside the candidates. No choice means no
    // request, and the deck stays as it is.
    const auto choice =
        MemberTop::ChooseRecommendedSubUnitMemoria(opened, MemberTop::WornSubUnitMemoriaIds(*deck->PlayerDeck()));
    if (!choice)
        return;
    // The card is put on a copy, so the deck on screen does not show it ahead of the request.
    // Editing deck directly would leave the new card in it even if the request failed.
    const auto requestDeck = deck->Clone();
    requestDeck->UpdateUnitEquippedSubUnitMemoria(member->UnitId(), *choice);
    RequestDeckEdit(requestDeck, true, false, member->UnitId());
}

// Rewinds the exits of both the panel and this screen. The two are always handled as a pair, since
// they leave and return together.
void TownMemberLayer::ResetAnimation()
{
    statusInformation->ResetAnimation();
    for (const auto& animation : outAnimations)
        animation->Rewind();
}

void TownMemberLayer::PlayInAnimation()
{
    statusInformation->PlayAnimation(MemberTopStatusInformation::AnimationType::In);
    RestartAll(inAnimations);
}

void TownMemberLayer::PlayOutAnimation()
{
    statusInformation->PlayAnimation(MemberTopStatusInformation::AnimationType::Out);
    RestartAll(outAnimations);
}

// Only the panel has select animations, so unlike the entrance and the exit there is nothing of
// the screen's own to restart.
void TownMemberLayer::PlaySelectAnimation()
{
    statusInformation->PlayAnimation(MemberTopStatusInformation::AnimationType::Select);
}

// Repeats the sequence of the first appearance, with the rewind again ahead of the entrance.
void TownMemberLayer::OnFinishEnterAnimationForAnimation()
{
    ResetAnimation();
    PlayInAnimation();
}

} // namespace Orvel

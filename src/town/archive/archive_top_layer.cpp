/*
 * Runs the archive's entry screen, where a carousel picks a member and menu buttons lead to albums
 * and other views. The buttons and the carousel come to life in Initialize, once the archive index
 * request has been answered. Views are opened by a push, and OnLayerResumeFrom deals with the
 * return: it takes new photos announced by message first, then the member page's answer. The
 * carousel is moved out of the way while a member page is open, so the return also has to put it
 * back in place.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_member/archive_character_model.h"
#include "common/menu/menu_constants.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/archive_messages.h"
#include "messages/back_button_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/entities/units/player_unit_entity.h"
#include "sound/se_playback.h"
#include "town/archive/album_properties.h"
#include "town/archive/archive_character_scroll.h"
#include "town/archive/archive_properties.h"
#include "view/view_layer.h"

#include <set>
#include <utility>

namespace Orvel {
namespace {

/// The archive's top: a carousel of the members, the way to each one's page, and the albums of all of them.
class TownArchiveLayer final : public ViewLayerOf<TownArchiveProperties> {
public:
    void OnWake() override;

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Initialize();
    /// Without a member in the arguments, the home's centre.
    int ArgumentCharacterId() const;
    void ShowMenuBadges();
    /// And the members' badges.
    void UpdateBadges();
    void UpdateOgButton();
    void OnClickDeside();
    Routine HideCarouselNextFrame();
    /// Unless the carousel is loading: records what has been seen, and opens the view.
    void OpenMenu(std::function<void(ArchiveBadgeManager&)> markSeen, std::string_view viewName,
                  Ref<Properties> arguments = {});
    /// The member page's answer: who was selected as it closed, and whose photo it changed.
    void ReturnFromMember(int characterId, const std::set<int>& updateCharacterIds);
    static Handle<ArchiveBadgeManager> Badges() { return ComponentLocator::Get<ArchiveBadgeManager>(); }

    Handle<CommonPushButton> desideButton;
    Handle<CommonPushButton> memoriaButton;
    Handle<CommonBadge> memoriaBadge;
    Handle<CommonPushButton> specialButton;
    Handle<CommonBadge> specialBadge;
    Handle<CommonPushButton> albumButton;
    Handle<CommonBadge> albumBadge;
    Handle<CommonPushButton> eventLiveButton;
    Handle<CommonBadge> eventLiveBadge;
    Handle<CommonPushButton> ogButton;
    Handle<CommonBadge> ogBadge;
    Handle<CommonPushButton> otherButton;
    Handle<CommonBadge> otherBadge;
    Handle<ArchiveCharacterScroll> characterScroll;
    FIELDS(desideButton, memoriaButton, memoriaBadge, specialButton, specialBadge, albumButton, albumBadge,
           eventLiveButton, eventLiveBadge, ogButton, ogBadge, otherButton, otherBadge, characterScroll)

    /// Members who were given new photos while the archive was covered, in the order they came.
    std::vector<int> popGetPhotoSelectCharacterIds;
    /// What the member page answered, until the screen resumes; none is 0.
    int returnedCharacterId = 0;
    // Has meaning only alongside a returnedCharacterId other than 0. Both are taken and reset
    // together when the screen resumes.
    std::set<int> returnedUpdateCharacterIds;
};

// The badges' real state is not read until the index request is answered. Switching them off here
// keeps them from showing in the meantime in whatever state the scene holds them.
void TownArchiveLayer::OnWake()
{
    ViewLayerOf::OnWake();
    for (const auto& badge : {memoriaBadge, specialBadge, albumBadge, eventLiveBadge, ogBadge, otherBadge})
        badge->SetActive(false);
}

void TownArchiveLayer::InitializeOnce()
{
    Broker::Receive<UpdateArchiveContentMessage>().Subscribe(this, [this] { UpdateBadges(); });
    Broker::Receive<UpdateArchivePhotosMessage>().Subscribe(this, [this](const UpdateArchivePhotosMessage& photos) {
        for (const int id : photos.CharacterIds) {
            // Repeats are dropped but the order of arrival is kept, because the carousel later
            // jumps to the first entry. Members 5, 3 and 5 again are stored as 5, 3, and the jump
            // goes to 5.
            if (!Contains(popGetPhotoSelectCharacterIds, id))
                popGetPhotoSelectCharacterIds.push_back(id);
        }
    });
    UpdateOgButton();
    // Initialize runs from the reply, so until then the menu buttons have no handlers and the
    // carousel is not built.
    QueueRequest(ArchiveIndexRequest(), this, [this](const auto&) { Initialize(); });
    // Subscribed outside the reply's handler, so the player can leave even before the index
    // arrives. The message is broadcast, and the screen must ignore it while it is inactive under
    // another view.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!IsActiveInHierarchy())
            return;
        PlaySe(GlobalMenuConstants::HomeButtonSeType);
        PopView();
    });
}

void TownArchiveLayer::Initialize()
{
    ShowMenuBadges();

    desideButton->OnClickUp().Subscribe(this, [this] { OnClickDeside(); });
    memoriaButton->OnClickUp().Subscribe(this, [this] {
        const auto memoria = New<TownArchiveAlbumMemoriaProperties>();
        memoria->SetTabType(AlbumMemoriaTabType::Center);
        // The badge method is handed over, not called. OpenMenu runs it on the manager only once
        // it has decided to open the view, so a press that is refused marks nothing as seen.
        OpenMenu(&ArchiveBadgeManager::UpdateMemoriaBadge, ViewNames::TownArchiveAlbumMemoriaDialog, memoria);
    });
    albumButton->OnClickUp().Subscribe(this, [this] {
        const auto album = New<TownArchiveAlbumDialogProperties>();
        album->SetIsExtraMovie(true);
        OpenMenu(&ArchiveBadgeManager::UpdateExtraMovieBadge, ViewNames::TownArchiveAlbumDialog, album);
    });
    specialButton->OnClickUp().Subscribe(
        this, [this] { OpenMenu(&ArchiveBadgeManager::UpdateSpecialBadge, ViewNames::TownArchiveSpecialStillDialog); });
    eventLiveButton->OnClickUp().Subscribe(
        this, [this] { OpenMenu(&ArchiveBadgeManager::UpdateEventLiveBadge, ViewNames::TownArchiveEventLiveDemo); });
    // The empty function means that opening this view records nothing as seen here; OpenMenu then
    // just reads the badge again.
    ogButton->OnClickUp().Subscribe(this, [this] { OpenMenu({}, ViewNames::TownArchiveOgDialog); });
    otherButton->OnClickUp().Subscribe(this, [this] {
        const auto album = New<TownArchiveAlbumDialogProperties>();
        album->SetIsOther(true);
        OpenMenu(&ArchiveBadgeManager::UpdateOtherAlbumBadge, ViewNames::TownArchiveAlbumDialog, album);
    });

    const auto arguments = GetProperties();
    characterScroll->Initialize(ArgumentCharacterId(), arguments->IsFocusOnAnyBadge);
    // The wish to start on a badge is used up by the first build. The properties object lives on
    // and is lent to the member page, so a later start from it goes to the member it names.
    arguments->IsFocusOnAnyBadge = false;
}

int TownArchiveLayer::ArgumentCharacterId() const
{
    // The member page writes its selection into these same arguments, so after a visit this gives
    // the member last shown there. The argument of value_or is evaluated in either case, so the
    // home's centre is looked up even when a member is given.
    return GetProperties()->CharacterId().value_or(EntityRepository::Get<PlayerUnitEntity>()->CenterCharacterId());
}

void TownArchiveLayer::ShowMenuBadges()
{
    const auto badges = Badges();
    memoriaBadge->SetActive(badges->IsMemoriaBadge());
    albumBadge->SetActive(badges->IsExtraMovieBadge());
    specialBadge->SetActive(badges->IsSpecialBadge());
    eventLiveBadge->SetActive(badges->IsEventLiveBadge());
    ogBadge->SetActive(badges->IsOgBadge(0));
    otherBadge->SetActive(badges->IsOtherAlbumBadge());
}

void TownArchiveLayer::UpdateBadges()
{
    ShowMenuBadges();
    characterScroll->OnRefresh();
}

void TownArchiveLayer::UpdateOgButton()
{
    ogButton->SetActive(IsOgMenuShown());
}

void TownArchiveLayer::OnClickDeside()
{
    // There is no selection while the carousel moves, so a press during a spin is dropped, as is
    // one while the cards load.
    const auto selected = characterScroll->SelectionModel();
    if (characterScroll->IsLoading() || !selected)
        return;
    const auto member = New<TownArchiveMemberProperties>();
    member->SetOrderIndex(selected->Index);
    member->SetCharacterId(selected->CharacterId());
    member->SetIsTransitionArchiveTop(true);
    // The member page publishes this position with its triangle animation as it opens.
    member->SetTouchPosition(desideButton->GetTransform()->Position());
    // Shared, not copied: the page keeps the member in it up to date as the player swipes.
    member->ArchiveProperties = GetProperties();
    Director()
        .Push(ViewNames::TownArchiveMember, member)
        .OnResult(this, [this](const PopTownArchiveMemberProperties& answer) {
            // Heard as the screen resumes, after the photo numbers that a photo select brought.
            returnedCharacterId = answer.CharacterId;
            returnedUpdateCharacterIds = answer.UpdateCharacterIds;
        });
    CoroutineRunner::Run(HideCarouselNextFrame());
}

// Waits a frame after the push, so the carousel is still in place for the frame in which the
// button was pressed. ReturnFromMember brings it back with ResetPosition or JumpTo.
Routine TownArchiveLayer::HideCarouselNextFrame()
{
    co_await NextFrame();
    characterScroll->SetOutsidePosition();
}

// The contents are marked as seen and the badges redrawn before the push, so they are already up
// to date when the player comes back. The redraw goes through UpdateBadges and therefore reaches
// the members' cards too. Without a markSeen, only the OG badge is read again.
void TownArchiveLayer::OpenMenu(std::function<void(ArchiveBadgeManager&)> markSeen, std::string_view viewName,
                                Ref<Properties> arguments)
{
    if (characterScroll->IsLoading())
        return;
    if (markSeen) {
        markSeen(*Badges());
        UpdateBadges();
    } else {
        ogBadge->SetActive(Badges()->IsOgBadge(0));
    }
    Director().Push(viewName, std::move(arguments));
}

void TownArchiveLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // Taken out and reset before anything else, so that none of the returns below can leave an old
    // answer behind for the next resume.
    const int memberCharacterId = std::exchange(returnedCharacterId, 0);
    const std::set<int> memberUpdateCharacterIds = std::exchange(returnedUpdateCharacterIds, {});
    characterScroll->OnRefresh();
    ogBadge->SetActive(Badges()->IsOgBadge(0));

    // New photos go before the member page's answer. Both would move the carousel, and when both
    // are present the jump to the first member with new photos wins and the answer is dropped.
    if (!popGetPhotoSelectCharacterIds.empty()) {
        // The set sorts the ids, which is why the jump below uses the vector: 5, 3 becomes 3, 5 in
        // the set, but the carousel still goes to 5.
        characterScroll->UpdatePhotoSelectNumbers(
            {popGetPhotoSelectCharacterIds.begin(), popGetPhotoSelectCharacterIds.end()});
        characterScroll->JumpTo(popGetPhotoSelectCharacterIds.front());
        // The refresh above ran before the photo numbers changed, so the cards have to be shown
        // once more.
        characterScroll->OnRefresh();
        popGetPhotoSelectCharacterIds.clear();
        return;
    }
    if (memberCharacterId != 0)
        return ReturnFromMember(memberCharacterId, memberUpdateCharacterIds);
    // The screen can resume before the index reply has built the carousel, so that is tested
    // first. A built carousel without a selection is sent to the arguments' member.
    if (characterScroll->IsInitialized() && !characterScroll->SelectionModel())
        characterScroll->JumpTo(ArgumentCharacterId());
}

// Changed photos need new numbers, a jump and then a refresh, even if the member is the same.
// Otherwise it depends on where the page closed: left on member 4 and closed on 4, the carousel
// only returns to its position; closed on 9, it jumps to 9.
void TownArchiveLayer::ReturnFromMember(int characterId, const std::set<int>& updateCharacterIds)
{
    const auto selected = characterScroll->SelectionModel();
    if (!selected)
        return;
    if (!updateCharacterIds.empty()) {
        characterScroll->UpdatePhotoSelectNumbers(updateCharacterIds);
        characterScroll->JumpTo(characterId);
        characterScroll->OnRefresh();
    } else if (characterId == selected->CharacterId()) {
        characterScroll->ResetPosition();
    } else {
        characterScroll->JumpTo(characterId);
    }
}

REGISTER_COMPONENT(TownArchiveLayer);

} // namespace
} // namespace Orvel

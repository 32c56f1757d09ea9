/*
 * Shows one archive member at a time on a slide and opens the rank, album, profile and photo views
 * for whoever is selected. InitializeOnce fills the slide from the entity's ordered ranks and
 * connects the buttons. From then on a change of selection runs through OnSelectionChanged, which
 * keeps the top's arguments and the photo button in step with the slide. The button handlers ask
 * the slide for the member when they run, so the layer keeps no second copy of her id. Closing
 * either hands the last member and the changed photos back to the top or pops to the town's member
 * view.
 */
#include "base/containers/collections.h"
#include "common/arguments/character_rank_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/menu/menu_constants.h"
#include "common/profile/member_profile.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/members/character_slide.h"
#include "common/widgets/notices/common_badge.h"
#include "content/bundles/resource_disposable_manager.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/units/character.h"
#include "messages/back_button_messages.h"
#include "messages/tooltip_messages.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/player/archive_entity.h"
#include "sound/se_playback.h"
#include "town/archive/album_properties.h"
#include "town/archive/archive_member_page.h"
#include "town/archive/archive_properties.h"
#include "town/archive/photo_select_properties.h"
#include "view/view.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// One member's page of the archive, between whose members the player swipes: her picture, her rank and her album.
class TownArchiveMemberLayer final : public ViewLayerOf<TownArchiveMemberProperties> {
public:
    /// The slide has finished its entrance or its change of member.
    bool IsAnimationCompleted() const { return characterSlide->IsCompleted(); }

private:
    void InitializeOnce() override;
    void OnLayerExit() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    /// Binds a button that only works while the slide stands still.
    void WhenStill(const Handle<CommonPushButton>& button, void (TownArchiveMemberLayer::*handler)());
    void UpdatePhotoSelectButton(int characterId);
    void OnSelectionChanged(int characterId);
    void OpenRank();
    void OpenAlbum();
    void OpenProfile();
    void CloseProfile();
    void OpenPhotoSelect();
    void OnClosed();

    Handle<CommonCharacterSlide> characterSlide;
    Handle<CommonPushButton> photoSelectButton;
    Handle<CommonBadge> photoSelectBadge;
    Handle<TimelineDirector> photoChangeButtonTimelineDirector;
    // Delay counted from InitializeOnce. Until it has run out, the close button and the back
    // button both do nothing.
    float availableCloseWaitTime = 1.5f;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> rankUpButton;
    Handle<CommonPushButton> albumButton;
    Handle<CommonBadge> albumBadge;
    Handle<CommonPushButton> profileButton;
    Handle<CommonProfileInformation> profileInformation;
    // Localization key of the toast that answers a press on the photo button when the member has
    // no photo menu to open.
    std::string photoSelectToastKey;
    FIELDS(characterSlide, photoSelectButton, photoSelectBadge, photoChangeButtonTimelineDirector,
           availableCloseWaitTime, closeButton, rankUpButton, albumButton, albumBadge, profileButton,
           profileInformation, photoSelectToastKey)

    bool isArchiveTop = false;
    // Turned on by the timer in InitializeOnce and not turned off again.
    bool canClose = false;
    // CanSelectPhotoMenu's answer for the selected member. It colours the button, and
    // OpenPhotoSelect uses it to choose between the view and the toast.
    bool isActivePhotoSelect = false;
    /// Members whose photo was changed here, for the top to draw again.
    std::set<int> updateCharacterIds;
};

void TownArchiveMemberLayer::InitializeOnce()
{
    // Back presses are handled by the subscription below, which may have to close the profile
    // first, so the close button leaves them alone.
    closeButton->IsDisableBackButton = true;
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!canClose || !IsActiveInHierarchy())
            return;
        // With the profile open, back closes the profile alone and the page stays; it takes
        // another press to leave the page.
        if (profileInformation->IsActiveSelf()) {
            // A back press clicks no button on the screen, so the sound is played by hand here,
            // and below for leaving the page.
            profileButton->PlaySe();
            return CloseProfile();
        }
        PlaySe(GlobalMenuConstants::HomeButtonSeType);
        OnClosed();
    });
    const auto arguments = GetProperties();
    isArchiveTop = arguments->IsTransitionArchiveTop();
    RunAfter(this, availableCloseWaitTime, [this] { canClose = true; });

    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        if (canClose)
            OnClosed();
    });
    WhenStill(rankUpButton, &TownArchiveMemberLayer::OpenRank);
    WhenStill(albumButton, &TownArchiveMemberLayer::OpenAlbum);
    WhenStill(profileButton, &TownArchiveMemberLayer::OpenProfile);
    WhenStill(photoSelectButton, &TownArchiveMemberLayer::OpenPhotoSelect);
    profileInformation->BackButton()->OnClickUp().Subscribe(this, [this] { CloseProfile(); });
    profileInformation->Hide();

    // OrderIndex counts in this same list. The archive's top passes the index of its carousel
    // model, so both lists must keep the same order, or the page would open on a different member
    // from the one picked.
    const auto& ranks = EntityRepository::Get<ArchiveEntity>()->OrderCharacterRanks;
    characterSlide->Initialize(Select(ranks, [](const auto& rank) { return rank->character_id; }),
                               arguments->OrderIndex(), false);
    characterSlide->OnScreenShot();
    characterSlide->UpdateUI();
    characterSlide->OnAnimation(CommonCharacterSlide::TransitionType::First, false);
    // Connected after the first member is set up, so nothing in that setup can reach
    // OnSelectionChanged. That is why the photo button is filled by a direct call below.
    characterSlide->SetSelectionChanged([this](int characterId) { OnSelectionChanged(characterId); });

    UpdatePhotoSelectButton(characterSlide->SelectCharacterId());
    Broker::Publish(ActiveCommonTriangleAnimationMessage{arguments->TouchPosition()});
    PlaySe(SeType::ArchiveCharacterStart);
    photoChangeButtonTimelineDirector->Play();
}

// The test runs at each press and not when the button is bound, so one binding lasts as long as
// the page. A press during a slide is dropped, not kept for later; the handlers read the selected
// member, who is just then changing.
void TownArchiveMemberLayer::WhenStill(const Handle<CommonPushButton>& button,
                                       void (TownArchiveMemberLayer::*handler)())
{
    button->OnClickUp().Subscribe(this, [this, handler] {
        if (IsAnimationCompleted())
            (this->*handler)();
    });
}

// Both answers belong to one member and go stale with the selection, so this runs for the first
// member, on each change and on resuming. A closed photo menu does not unbind the button, as
// OpenPhotoSelect still has to answer the press.
void TownArchiveMemberLayer::UpdatePhotoSelectButton(int characterId)
{
    photoSelectBadge->SetActive(ComponentLocator::Get<ArchiveBadgeManager>()->IsCharacterPhotoSelectBadge(characterId));
    isActivePhotoSelect = EntityRepository::Get<ArchiveEntity>()->CanSelectPhotoMenu(characterId);
    photoSelectButton->SetColor(isActivePhotoSelect);
}

void TownArchiveMemberLayer::OnSelectionChanged(int characterId)
{
    // This is the top's own arguments object, so the member written here is the one its
    // ArgumentCharacterId finds later. It is null when the page was opened from elsewhere.
    if (const auto top = GetProperties()->ArchiveProperties)
        top->SetCharacterId(characterId);
    UpdatePhotoSelectButton(characterId);
}

void TownArchiveMemberLayer::OpenRank()
{
    const int characterId = characterSlide->SelectCharacterId();
    const auto rank = EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(characterId);
    const auto dialog = New<TownArchiveCharacterRankDialogProperties>();
    dialog->SetCharacterId(characterId);
    dialog->SetCharacterName(Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId)->Name);
    dialog->SetTitle(characterSlide->Title());
    // A member whose archive is still closed has no record: the dialog opens as her slide shows her.
    dialog->SetStarLevel(rank ? rank->total_star_level : 0);
    // The dialog displays the current points but judges the steps by the highest ever reached.
    // With 4000 now and 5000 at best, it shows 4000 while a step that asks 4500 is measured
    // against 5000.
    dialog->SetViewCharacterTotalBattlePoint(rank ? rank->current_character_total_battle_point : 0);
    dialog->SetCheckCharacterTotalBattlePoint(rank ? rank->max_character_total_battle_point : 0);
    Director()
        .Push(ViewNames::TownArchiveCharacterRankDialog, dialog)
        .OnResult(this, [this](const PopTownArchiveCharacterRankDialogProperties& answer) {
            // A rank-up there may have changed her title.
            if (!answer.Title().empty())
                characterSlide->SetTitle(answer.Title());
        });
}

void TownArchiveMemberLayer::OpenAlbum()
{
    const int characterId = characterSlide->SelectCharacterId();
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    // The manager is updated before it is asked, so the badge already takes this opening into
    // account.
    badges->UpdateCharacterContentCountBadge(characterId);
    albumBadge->SetActive(badges->IsCharacterContentCountBadge(characterId));

    const auto album = New<TownArchiveAlbumDialogProperties>();
    album->SetIsOther(false);
    album->SetCharacterId(characterId);
    album->SetCharacterName(Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId)->Name);
    Director().Push(ViewNames::TownArchiveAlbumDialog, album);
}

// The slide's UI is switched off before OnScreenShot, so the shot is taken without it.
// CloseProfile goes the other way and brings the UI back before taking its own.
void TownArchiveMemberLayer::OpenProfile()
{
    characterSlide->UI()->SetActive(false);
    characterSlide->OnScreenShot();
    profileInformation->Setup(*Table<CharacterData>().FirstOrDefaultWithErrorLog(characterSlide->SelectCharacterId()));
    profileInformation->ShowBackButton();
}

void TownArchiveMemberLayer::CloseProfile()
{
    profileInformation->Hide();
    characterSlide->UI()->SetActive(true);
    characterSlide->UpdateUI();
    characterSlide->OnScreenShot();
}

void TownArchiveMemberLayer::OpenPhotoSelect()
{
    if (!isActivePhotoSelect)
        return ShowLocalizedToast(this, photoSelectToastKey);
    const auto photos = New<TownArchivePhotoSelectProperties>();
    photos->SetCharacterId(characterSlide->SelectCharacterId());
    Director()
        .Push(ViewNames::TownArchivePhotoSelect, photos)
        .OnResult(this, [this](const PopTownArchivePhotoSelectProperties& answer) {
            // No member in the answer means that no photo was changed, so nothing is recorded or
            // drawn again.
            if (answer.CharacterId == 0)
                return;
            // Collected over the whole visit, as the player can swipe on and change several
            // members' photos before closing. Being a set, it reports a member changed twice only
            // once.
            updateCharacterIds.insert(answer.CharacterId);
            characterSlide->OnUpdateTextures();
            profileInformation->Hide();
        });
}

void TownArchiveMemberLayer::OnClosed()
{
    if (!isArchiveTop)
        return void(Director().PopTo(ViewNames::TownMember, false));
    const auto result = New<PopTownArchiveMemberProperties>();
    result->CharacterId = characterSlide->SelectCharacterId();
    result->UpdateCharacterIds = updateCharacterIds;
    PopOwnView(result);
}

// Both parameters are ignored: whichever view was on top, the slide, the badge and the photo
// button are brought up to date. The selected member is usually the same as before, and
// OnSelectionChanged then simply writes her id again.
void TownArchiveMemberLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    characterSlide->UpdateUI();
    characterSlide->OnScreenShot();
    OnSelectionChanged(characterSlide->SelectCharacterId());
}

// The slide gives up its render texture before the unload is requested, so the texture is no
// longer held by it at that point.
void TownArchiveMemberLayer::OnLayerExit()
{
    characterSlide->ReleaseRenderTexture();
    ResourceDisposableManager::RequestUnload();
}

REGISTER_COMPONENT(TownArchiveMemberLayer);

} // namespace

// The layer type is private to this file, so other code can ask about it only here. Null layers
// are skipped and the first member page found decides. An empty result means there is no page,
// while false means there is one and it is still moving.
std::optional<bool> IsArchiveMemberAnimationCompleted(const View& view)
{
    for (const Handle<Layer>& layer : view.Layers()) {
        if (const auto page = layer ? layer->GetComponent<TownArchiveMemberLayer>() : nullptr)
            return page->IsAnimationCompleted();
    }
    return std::nullopt;
}

} // namespace Orvel

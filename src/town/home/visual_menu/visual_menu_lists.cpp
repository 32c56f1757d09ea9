/*
 * Fills the picture grids of a home-customising menu, with avatars, stills, movies and eyecatch
 * movies, and keeps their marks up to date. Each grid builds its full set of models once in
 * Initialize, and Refresh then updates the marks and narrows that set to the chosen member. Cells
 * report a tap, hold or download by index, and the lists turn the index into a model through the
 * filtered vector, so that vector and the bound grid must change together. What is picked in a
 * content grid arrives by a broker message, while what is placed arrives through Refresh.
 * Initialize has to come before Refresh, since both the models and the scroll are set up there.
 */
#include "town/home/visual_menu/visual_menu_lists.h"

#include "base/containers/collections.h"
#include "common/center_photo_utility.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "content/files/raw_asset.h"
#include "engine/scene/component_registry.h"
#include "engine/text/collation.h"
#include "masterdata/units/character.h"
#include "messages/town_broker.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "town/home/visual_menu/visual_menu_messages.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

using Content = Ref<IVisualMenuContentModel>;

/// What a content cell reports beside its tap: a long press, and the tap of an eyecatch that is not on the device.
constexpr std::string_view HoldAction = "hold";
constexpr std::string_view DownloadAction = "download";

class VisualMenuAvatarCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<VisualMenuAvatarModel>& avatar)
    {
        thumbnail->Setup(avatar, !avatar->IsSelect);
        goSelect->SetActive(avatar->IsSelect);
        centerMark->SetActive(avatar->IsMainUnit);
        unitTypeIcon->SetActive(!avatar->IsMainUnit);
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

private:
    Handle<AvatarThumbnailName> thumbnail;
    Handle<CommonPushButton> button;
    Handle<EngineObject> goSelect;
    Handle<EngineObject> centerMark;
    Handle<EngineObject> unitTypeIcon;
    FIELDS(thumbnail, button, goSelect, centerMark, unitTypeIcon)
};

/// A tap hands it to the home gallery, and a long press shows it in full.
class VisualMenuContentCell : public InfiniteGridCell {
public:
    virtual void Setup(const Content& content)
    {
        // Kept because the button handlers are subscribed once, in OnWake, and read the model only
        // when pressed. A cell that is set up again with other content therefore needs no new
        // subscription.
        currentModel = content;
        const bool isStill = content->ItemType() == ItemType::still;
        stillThumbnail->SetActive(isStill);
        movieThumbnail->SetActive(!isStill);
        // Only the loader that is visible gets a path; the hidden one is left as it was.
        LoadIfChanged(isStill ? stillThumbnail : movieThumbnail,
                      VisualThumbnailPath(content->ItemType(), content->Id()));

        goUnsettable->SetActive(content->IsUnsettable());
        for (const Handle<EngineObject>& mark : goSettings)
            mark->SetActive(content->IsSetting);
        goSelectFrame->SetActive(content->IsSelect);
        button->SetColor(content->CanClick());
    }

    void OnWake() override
    {
        holdButton->OnClicked().Subscribe(this, [this] {
            // A tap during a view transition is dropped. The hold below has no such check.
            if (!ViewDirector::Current().IsTransitionRunning())
                OnTap(currentModel);
        });
        holdButton->OnHoldOnce().Subscribe(this, [this] { ReportAction(HoldAction); });
    }

protected:
    // Overrides decide here what a tap means for their content; by default it is reported only if
    // the content can be clicked.
    virtual void OnTap(const Content& content)
    {
        if (content->CanClick())
            ReportTap();
    }

    Handle<CommonPushButton> button;
    Handle<CommonHoldButton> holdButton;
    Handle<UITextureLoader> stillThumbnail;
    Handle<UITextureLoader> movieThumbnail;
    std::vector<Handle<EngineObject>> goSettings;
    Handle<EngineObject> goSelectFrame;
    Handle<EngineObject> goUnsettable;
    FIELDS(button, holdButton, stillThumbnail, movieThumbnail, goSettings, goSelectFrame, goUnsettable)

private:
    Content currentModel;
};

// The content must be a movie model, as it is in the lists built by ToContents; a still must not
// be passed here.
const MovieData& MovieOf(const Content& content)
{
    return *content.As<VisualMenuMovieModel>()->Movie;
}

/// An eyecatch plays at launch, so it must be on the device before it can be placed.
class VisualMenuEyecatchContentCell final : public VisualMenuContentCell {
    // Asks for the file's state at every call and stores nothing, so the answer changes as soon as
    // the movie arrives.
    static bool IsOnDevice(const Content& content) { return RawAsset::GetFileInfo(MovieOf(content).Path).Exists; }

    void Setup(const Content& content) override
    {
        exclamationIcon->SetActive(!IsOnDevice(content));
        VisualMenuContentCell::Setup(content);
    }

    // The missing file is tested first, so even a placed eyecatch asks for its download. Once the
    // file is there, a placed one ignores the tap and any other reports it.
    void OnTap(const Content& content) override
    {
        if (!IsOnDevice(content))
            ReportAction(DownloadAction);
        else if (!content->IsSetting)
            ReportTap();
    }

    Handle<EngineObject> exclamationIcon;
    FIELDS_WITH_BASE(VisualMenuContentCell, exclamationIcon)
};

/// By member, with present ones first, and for each her centre avatars first.
std::vector<Ref<VisualMenuAvatarModel>> OwnedAvatars()
{
    std::vector<Ref<VisualMenuAvatarModel>> avatars;
    for (const int id : OrderBy(EntityRepository::Get<PlayerUnitEntity>()->OpenedMainUnitAvatarIds()))
        avatars.push_back(New<VisualMenuAvatarModel>(id, true));
    for (const int id :
         OrderBy(EntityRepository::Get<PlayerAvatarEntity>()->GetPreviousAvatarIdsFromHasAvatars(CharacterNotSelected)))
        avatars.push_back(New<VisualMenuAvatarModel>(id, false));
    // Must come before the sorting, which dereferences Character without a check.
    std::erase_if(avatars, [](const auto& avatar) { return !avatar->Character; });

    // The order is built from the least important key up, and relies on both sorts keeping ties as
    // they were. With centre avatar 30 and other avatars 10 and 20 of one member, the list starts
    // as 30, 10, 20 and stays so, as all three share reading and generation.
    const auto byReading = Sorted(avatars, [](const auto& a, const auto& b) {
        return CompareCollated(a->Character->Phonetic, b->Character->Phonetic) < 0;
    });
    // False sorts before true, so members for whom IsOgValid is false lead, and generation orders
    // the members within each half.
    return OrderBy(byReading, [](const auto& avatar) {
        return std::pair(IsOgValid(*avatar->Character), avatar->Character->Generation);
    });
}

// Gives 0 for a photo without characters, which puts it ahead of photos whose first member has a
// positive id.
int FirstMemberId(const Row<PhotoData>& photo)
{
    const auto first = FirstOrDefault(photo->Characters());
    return first ? first->Id : 0;
}

VisualMenuContentList::Contents ToContents(const Rows<MovieData>& movies)
{
    return Select(movies, [](const Row<MovieData>& movie) -> Content { return New<VisualMenuMovieModel>(movie); });
}

VisualMenuContentList::Contents MoviesOfMember(const VisualMenuContentList::Contents& movies, MovieType type,
                                               int characterId)
{
    return Where(movies, [&](const Content& content) {
        return MovieOf(content).MovieType == type && MovieOf(content).TargetId == characterId;
    });
}

REGISTER_COMPONENT(VisualMenuAvatarCell);
REGISTER_COMPONENT(VisualMenuContentCell);
REGISTER_COMPONENT(VisualMenuEyecatchContentCell);

} // namespace

void VisualMenuAvatar::Initialize()
{
    models = OwnedAvatars();
    scroll->Initialize();
}

Stream<Ref<VisualMenuAvatarModel>> VisualMenuAvatar::OnAvatarTapped() const
{
    // The index is looked up at the time of the tap, so a stream taken before a filter change
    // still finds the right avatar.
    return scroll->OnCellTapped().Select([this](int index) { return At(filterModels, index); });
}

void VisualMenuAvatar::Refresh(int chosenAvatarId, int characterId)
{
    // The exchange stores the new id and yields the old one. From the initial 0, choosing 12 sets
    // the marks and loads the large picture; a second call with 12 skips both.
    if (std::exchange(avatarId, chosenAvatarId) != chosenAvatarId) {
        for (const auto& model : models)
            model->IsSelect = model->AvatarId == avatarId;
        textureLoader->LoadAssetBundle(CenterPhotoUtility::GetAvatarLargePath(avatarId));
    }
    // An empty filterId equals no id, so the first call always goes on to bind the grid. Later
    // calls with the same member only redraw, which is enough to show changed marks.
    if (std::exchange(filterId, characterId) == characterId)
        return scroll->Refresh();

    filterModels = Where(models, [&](const auto& model) {
        return characterId == CharacterNotSelected || model->CharacterId() == characterId;
    });
    scroll->Bind<VisualMenuAvatarCell>(filterModels);
    goAlertMessage->SetActive(filterModels.empty());
}

Possession VisualMenuAvatar::GetPossession() const
{
    return {Count(filterModels), Count(models)};
}

// The message type keeps the galleries apart: a pick in the eyecatch gallery leaves the marks of
// stills and home movies alone.
template <class PickMessage>
void VisualMenuContentList::Start(Contents contents)
{
    models = std::move(contents);
    scroll->Initialize();
    TownBroker::Current()->Receive<PickMessage>().Subscribe(this, [this](const PickMessage& picked) {
        // A message with null content clears every mark.
        for (const Content& model : models)
            model->IsSelect = picked.Content && picked.Content->IsSame(*model);
        Redraw();
    });
}

Stream<Ref<IVisualMenuContentModel>> VisualMenuContentList::OnContentTapped() const
{
    return scroll->OnCellTapped().Select([this](int index) { return At(filterModels, index); });
}

Stream<Ref<IVisualMenuContentModel>> VisualMenuContentList::OnContentHeld() const
{
    return OnContent(HoldAction);
}

Stream<Ref<IVisualMenuContentModel>> VisualMenuContentList::OnContent(std::string_view action) const
{
    return scroll->OnCellAction(action).Select([this](int index) { return At(filterModels, index); });
}

void VisualMenuContentList::Refresh(const std::vector<int>& placedIds, int characterId)
{
    // Marks all models, not just the filtered ones, so that a later change of member shows the
    // right marks. It precedes the redraw and the binding because the cells read IsSetting.
    for (const Content& model : models)
        model->IsSetting = Contains(placedIds, model->Id());
    if (std::exchange(filterId, characterId) == characterId)
        return Redraw();

    filterModels = Filter(characterId);
    // Bound by the base cell type; Setup is virtual, so a derived cell can still add its own
    // marks.
    scroll->Bind<VisualMenuContentCell>(filterModels);
    goAlertMessage->SetActive(filterModels.empty());
}

void VisualMenuContentList::Redraw()
{
    scroll->Refresh();
}

Possession VisualMenuContentList::GetPossession() const
{
    return {Count(filterModels), Count(models)};
}

void VisualMenuStillList::Initialize()
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    const auto owned = Table<PhotoData>().Where([&](const PhotoData& photo) {
        return PhotoUtility::IsMatchPhotoType(menuTabType, photo.PhotoType) && archive->IsPossessionStill(photo.Id);
    });
    Contents stills;
    // Sorted by first member, then by number within that member.
    for (const Row<PhotoData>& photo : OrderBy(owned, FirstMemberId, &PhotoData::Number))
        stills.push_back(New<VisualMenuStillModel>(menuTabType, photo));
    Start<UpdateSelectContentMessage>(std::move(stills));
}

VisualMenuContentList::Contents VisualMenuStillList::Filter(int characterId) const
{
    if (characterId == CharacterNotSelected)
        return models;
    // Goes by the relation table and not by FirstMemberId, so a still tied to members 3 and 5 is
    // found under both, though the full list places it by its first member alone.
    const auto appearances =
        Table<PhotoRelatedCharacterData>().Where(&PhotoRelatedCharacterData::CharacterId, characterId);
    return Where(models, [&](const Content& still) {
        return AnyEquals(appearances, &PhotoRelatedCharacterData::PhotoId, still->Id());
    });
}

void VisualMenuStill::Initialize()
{
    for (const auto& list : stillMenuLists) {
        list->Initialize();
        // The taps and holds of all the lists are merged into one stream each, so a subscriber
        // need not know which list is shown.
        list->OnContentTapped().Subscribe(
            this, [this](const Ref<IVisualMenuContentModel>& content) { contentTapped.Publish(content); });
        list->OnContentHeld().Subscribe(
            this, [this](const Ref<IVisualMenuContentModel>& content) { contentHeld.Publish(content); });
    }
    tabGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& tab) { Show(VisualMenuStillTabType(tab->Index)); });
    // Comes after the subscription above, so that a selection announced by this call reaches Show.
    tabGroup->SelectedIndex(ToInt(currentMenuTabType));
}

void VisualMenuStill::Show(VisualMenuStillTabType tabType)
{
    // Set before the message goes out, because GetPossession uses it to choose the list to count.
    currentMenuTabType = tabType;
    for (const auto& list : stillMenuLists) {
        list->SetActive(list->MenuTabType() == tabType);
        list->Redraw();
    }
    TownBroker::PublishIfInTown(UpdateVisualMenuPossessionTextMessage{});
}

void VisualMenuStill::Refresh(const std::vector<int>& homePhotoIds, int characterId)
{
    // Hidden lists are refreshed too, so Show only has to switch and redraw them.
    for (const auto& list : stillMenuLists)
        list->Refresh(homePhotoIds, characterId);
}

Possession VisualMenuStill::GetPossession() const
{
    // Expects a list for the current tab type among stillMenuLists.
    const auto isShown = [this](const auto& list) { return list->MenuTabType() == currentMenuTabType; };
    return First(stillMenuLists, isShown)->GetPossession();
}

void VisualMenuMovie::Initialize()
{
    Start<UpdateSelectContentMessage>(ToContents(EntityRepository::Get<ArchiveEntity>()->GetSettableHomeMovies()));
}

VisualMenuContentList::Contents VisualMenuMovie::Filter(int characterId) const
{
    // A member's centre movies come first, then her character movies; movies of other types appear
    // only when no member is chosen.
    if (characterId != CharacterNotSelected)
        return Concat(MoviesOfMember(models, MovieType::center, characterId),
                      MoviesOfMember(models, MovieType::character, characterId));
    // The key is false for centre movies, and false sorts first, so they lead the full list as
    // well.
    return OrderBy(models, [](const Content& content) { return MovieOf(content).MovieType != MovieType::center; });
}

void VisualMenuEyecatch::Initialize()
{
    Start<UpdateSelectEyecatchContentMessage>(
        ToContents(EntityRepository::Get<ArchiveEntity>()->GetPossessionEyecatchMovies()));
}

Stream<Ref<IVisualMenuContentModel>> VisualMenuEyecatch::OnDownloadTapped() const
{
    return OnContent(DownloadAction);
}

void VisualMenuEyecatch::OnUpdate()
{
    // Redrawing at each update lets the cells check again for their files, so the exclamation icon
    // goes once a movie has arrived. An empty list has nothing to check.
    if (!models.empty())
        Redraw();
}

VisualMenuContentList::Contents VisualMenuEyecatch::Filter(int characterId) const
{
    // For a member only movies of the character type are kept; the rest show up only in the
    // unfiltered list.
    return characterId == CharacterNotSelected ? models : MoviesOfMember(models, MovieType::character, characterId);
}

REGISTER_COMPONENT(VisualMenuAvatar);
REGISTER_COMPONENT(VisualMenuStillList);
REGISTER_COMPONENT(VisualMenuStill);
REGISTER_COMPONENT(VisualMenuMovie);
REGISTER_COMPONENT(VisualMenuEyecatch);

} // namespace Orvel

/*
 * Keeps the galleries of the visual menu: what each slot holds, which slot is selected and which
 * content is picked. A slot publishes its place when tapped, the list changes its models and
 * redraws the slots concerned, and messages then tell the slots and the rest of the town. Fill
 * must run once, before any tap, because it makes one model per slot, and models and galleries
 * share their indexes.
 */
#include "town/home/visual_menu/visual_menu_galleries.h"

#include "base/containers/collections.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/image.h"
#include "messages/town_broker.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/player/player_collections.h"
#include "town/home/visual_menu/visual_menu_messages.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_director.h"

namespace Orvel {

/// One slot of a gallery.
class VisualMenuGallerySlot : public Component {
public:
    void Show(int index, const VisualMenuGalleryModel& model, bool isSelected, bool isCrossFade);
    void SetEmpty();
    /// The slot's place, at each tap on it.
    Stream<int> OnTapped() const { return tapped; }
    /// The slot's place, at each tap on its remove button.
    Stream<int> OnRemoveTapped() const { return removeTapped; }

protected:
    /// `Selected` is how the slot's gallery tells which slot is selected.
    template <class Selected>
    void Listen();

    Handle<CommonPushButton> button;
    Handle<UITextureLoader> stillThumbnail;
    Handle<UITextureLoader> movieThumbnail;
    /// Lies over both, and holds the old picture while the new one fades in.
    Handle<RawImage> crossFadeImage;
    Handle<EngineObject> goBackground;
    Handle<EngineObject> goSelectFrame;
    Handle<CommonPushButton> removeButton;
    float crossFadeDuration = 0.5f;
    FIELDS(button, stillThumbnail, movieThumbnail, crossFadeImage, goBackground, goSelectFrame, removeButton,
           crossFadeDuration)

private:
    void FadeOutCurrent();

    int currentIndex = 0;
    // Unset while the slot is empty, so that the next picture comes in without a cross-fade from
    // one that is gone.
    Handle<UITextureLoader> currentThumbnail;
    Tween fadeOut;
    Subject<int> tapped;
    Subject<int> removeTapped;
};

template <class Selected>
void VisualMenuGallerySlot::Listen()
{
    // The new picture fades in for as long as the old one fades out.
    stillThumbnail->FadeDuration = movieThumbnail->FadeDuration = crossFadeDuration;
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish(currentIndex); });
    removeButton->OnClickUp().Subscribe(this, [this] { removeTapped.Publish(currentIndex); });
    // Without a town there is no broker, and the frame then changes only through Show.
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<Selected>().Subscribe(this, [this](const Selected& selected) {
            // Each slot hears every selection in its gallery and compares it with its own place.
            // DeselectedIndex is -1 and matches none, so it turns all the frames off.
            goSelectFrame->SetActive(selected.HomePhotoIndex == currentIndex);
        });
    }
}

void VisualMenuGallerySlot::Show(int index, const VisualMenuGalleryModel& model, bool isSelected, bool isCrossFade)
{
    currentIndex = index;
    goSelectFrame->SetActive(isSelected);
    if (model.IsEmpty)
        return SetEmpty();

    goBackground->SetActive(true);
    removeButton->SetActive(true);
    const std::string path = VisualThumbnailPath(model.ItemType, model.ItemId);
    if (path.empty())
        return;

    // Must come before the thumbnails are switched and loaded, because it takes the texture that
    // the current one still shows.
    if (isCrossFade && currentThumbnail)
        FadeOutCurrent();
    const bool isStill = model.ItemType == ItemType::still;
    stillThumbnail->SetActive(isStill);
    movieThumbnail->SetActive(!isStill);
    currentThumbnail = isStill ? stillThumbnail : movieThumbnail;
    currentThumbnail->LoadAssetBundle(path);
}

void VisualMenuGallerySlot::FadeOutCurrent()
{
    // An earlier fade left running would go on thinning the image, and its end would hide the
    // picture of the new fade.
    fadeOut.Kill();
    const Ref<Texture> picture = currentThumbnail->TargetRawImage()->GetTexture();
    crossFadeImage->SetTexture(picture);
    crossFadeImage->SetAlpha(1);
    // A thumbnail without a texture leaves nothing to fade from, so the image stays hidden.
    crossFadeImage->SetActive(static_cast<bool>(picture));
    fadeOut = Tweens::Fade(this, crossFadeImage, 0, crossFadeDuration).SetEase(Ease::Linear);
    fadeOut.OnComplete([this] { crossFadeImage->SetActive(false); });
}

void VisualMenuGallerySlot::SetEmpty()
{
    currentThumbnail = {};
    goBackground->SetActive(false);
    removeButton->SetActive(false);
    crossFadeImage->SetActive(false);
    for (const auto& thumbnail : {stillThumbnail, movieThumbnail}) {
        thumbnail->Clear();
        thumbnail->SetActive(false);
    }
}

namespace {

// A message type of its own keeps these frames apart from those of the eyecatch gallery, as both
// count their slots from 0.
class VisualMenuGallery final : public VisualMenuGallerySlot {
    void OnWake() override { Listen<UpdateSelectHomePhotoIndexMessage>(); }
};

class VisualMenuEyecatchGallery final : public VisualMenuGallerySlot {
    void OnWake() override { Listen<UpdateSelectEyecatchIndexMessage>(); }
};

/// False also for a movie that has no row.
bool IsMovieOfKind(ItemType itemType, int id, bool isEyecatch)
{
    const auto movie = itemType == ItemType::movie ? Table<MovieData>().FirstOrDefault(id) : nullptr;
    return movie && movie->IsEyecatch() == isEyecatch;
}

REGISTER_COMPONENT(VisualMenuGallery);
REGISTER_COMPONENT(VisualMenuEyecatchGallery);

} // namespace

std::vector<VisualMenuGalleryModel> VisualMenuGalleryListBase::SettingModels() const
{
    return Where(models, [](const VisualMenuGalleryModel& slot) { return !slot.IsEmpty; });
}

std::vector<int> VisualMenuGalleryListBase::PlacedMovieIds(bool isEyecatch) const
{
    const auto isWanted = [&](const auto& slot) { return IsMovieOfKind(slot.ItemType, slot.ItemId, isEyecatch); };
    return Select(Where(SettingModels(), isWanted), &VisualMenuGalleryModel::ItemId);
}

void VisualMenuGalleryListBase::Fill(const std::vector<Ref<PlayerGallery>>& entries)
{
    // With 5 slots and 3 entries, slots 0 to 2 are filled, and 3 and 4 get empty models. Slot 0 is
    // framed at the start, since selectedIndex begins at 0.
    for (int index = 0; index < Count(galleries); ++index) {
        models.push_back(index < Count(entries) ? VisualMenuGalleryModel(*entries[index]) : VisualMenuGalleryModel());
        galleries[index]->Show(index, models[index], index == selectedIndex, false);
    }
}

void VisualMenuGalleryListBase::Listen()
{
    for (const Handle<VisualMenuGallerySlot>& slot : galleries) {
        slot->OnTapped().Subscribe(this, [this](int index) { TapSlot(index); });
        slot->OnRemoveTapped().Subscribe(this, [this](int index) { Remove(index); });
    }

    scroll->OnValueChanged().Subscribe(this, [this](Vector2 position) { ShowScrollButtons(position.y); });
    topButton->OnClickUp().Subscribe(this, [this] { JumpTo(1); });
    bottomButton->OnClickUp().Subscribe(this, [this] { JumpTo(0); });
    // No scroll event has come yet, so the buttons are set for the top, where the position is 1.
    ShowScrollButtons(1);
}

// A second tap on the selected slot lets it go. With no slot selected, the tap places the picked
// content or selects the slot; with another selected, the two trade places. If slot 1 holds A and
// is selected, a tap on the empty slot 3 moves A there and empties slot 1.
void VisualMenuGalleryListBase::TapSlot(int index)
{
    if (index == selectedIndex)
        return SelectSlot(DeselectedIndex);
    if (selectedIndex == DeselectedIndex)
        return selectedContent ? Place(index, *selectedContent) : SelectSlot(index);
    // Swapping two empty slots would change nothing, so the selection just moves on.
    if (At(models, index).IsEmpty && models[selectedIndex].IsEmpty)
        return SelectSlot(index);

    std::swap(models[selectedIndex], models[index]);
    CrossFade(selectedIndex);
    CrossFade(index);
    FinishEdit();
}

void VisualMenuGalleryListBase::TapContent(const Ref<IVisualMenuContentModel>& content)
{
    // Content marked as placed is ignored, which keeps it from filling a second slot.
    if (content->IsSetting)
        return;
    if (selectedContent && selectedContent->IsSame(*content))
        Pick(nullptr);
    else if (selectedIndex == DeselectedIndex)
        Pick(content);
    else
        Place(selectedIndex, *content);
}

void VisualMenuGalleryListBase::Place(int index, const IVisualMenuContentModel& content)
{
    // Setup comes first: the content may be the very object that selectedContent keeps, and
    // FinishEdit drops that.
    At(models, index).Setup(content);
    CrossFade(index);
    FinishEdit();
}

// The selection stays as it is. The message makes the open tab refresh with the ids that are still
// placed.
void VisualMenuGalleryListBase::Remove(int index)
{
    At(models, index).SetEmpty();
    galleries[index]->SetEmpty();
    TownBroker::PublishIfInTown(RefreshVisualMenuGalleryListMessage{});
}

void VisualMenuGalleryListBase::CrossFade(int index)
{
    galleries[index]->Show(index, models[index], false, true);
}

// The models must be changed before this is called, because whoever hears the message reads the
// placed ids back from them.
void VisualMenuGalleryListBase::FinishEdit()
{
    TownBroker::PublishIfInTown(RefreshVisualMenuGalleryListMessage{});
    SelectSlot(DeselectedIndex);
    Pick(nullptr);
}

void VisualMenuGalleryListBase::SelectSlot(int index)
{
    selectedIndex = index;
    AnnounceSlot(index);
}

void VisualMenuGalleryListBase::Pick(const Ref<IVisualMenuContentModel>& content)
{
    selectedContent = content;
    AnnounceContent(content);
}

void VisualMenuGalleryListBase::ShowScrollButtons(float position)
{
    // With a limit of 6, 7 slots can show the buttons and 6 cannot. Position 1 is the top and 0
    // the bottom, so each button hides once its end is reached.
    const bool isLong = Count(galleries) > lowerLimitNumber;
    topButton->SetActive(isLong && position < 1);
    bottomButton->SetActive(isLong && position > 0);
}

void VisualMenuGalleryListBase::JumpTo(float position)
{
    // Otherwise the speed left from a swipe would carry the list on from the place it is put.
    scroll->StopMovement();
    scroll->SetNormalizedPosition({0, position});
}

void VisualMenuGalleryList::Initialize()
{
    // Eyecatch movies are left out here, as they have a list of their own.
    Fill(Where(EntityRepository::Get<PlayerHomePhotoEntity>()->Galleries(), [](const Ref<PlayerGallery>& entry) {
        return entry->ItemType() == ItemType::still || IsMovieOfKind(entry->ItemType(), entry->id, false);
    }));
    Listen();
}

std::vector<int> VisualMenuGalleryList::SettingStillIds() const
{
    const auto isStill = [](const auto& slot) { return slot.ItemType == ItemType::still; };
    return Select(Where(SettingModels(), isStill), &VisualMenuGalleryModel::ItemId);
}

void VisualMenuGalleryList::AnnounceSlot(int index) const
{
    TownBroker::PublishIfInTown(UpdateSelectHomePhotoIndexMessage{{index}});
}

void VisualMenuGalleryList::AnnounceContent(const Ref<IVisualMenuContentModel>& content) const
{
    TownBroker::PublishIfInTown(UpdateSelectContentMessage{{content}});
}

void VisualMenuGalleryList::Remove(int index)
{
    // An empty slot hides its remove button, so with one filled slot the tap is on the last
    // content, which is kept.
    if (SettingModels().size() == 1)
        ShowLocalizedToast(this, "TownHomeVisualMenuLayer-20");
    else
        VisualMenuGalleryListBase::Remove(index);
}

void VisualMenuEyecatchGalleryList::Initialize()
{
    Fill(EntityRepository::Get<PlayerHomePhotoEntity>()->EyecatchGalleries());
    Listen();
    informationButton->OnClickUp().Subscribe(this, [] {
        const auto tips = New<TutorialTipsDialogProperties>();
        tips->SetTipsType(TutorialTipsType::EyecatchMovie);
        tips->IsCommon = true;
        ViewDirector::Current().Push(ViewNames::TutorialTipsDialog, tips);
    });
}

void VisualMenuEyecatchGalleryList::AnnounceSlot(int index) const
{
    TownBroker::PublishIfInTown(UpdateSelectEyecatchIndexMessage{{index}});
}

void VisualMenuEyecatchGalleryList::AnnounceContent(const Ref<IVisualMenuContentModel>& content) const
{
    TownBroker::PublishIfInTown(UpdateSelectEyecatchContentMessage{{content}});
}

REGISTER_COMPONENT(VisualMenuGalleryList);
REGISTER_COMPONENT(VisualMenuEyecatchGalleryList);

} // namespace Orvel

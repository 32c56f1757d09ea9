/*
 * Places a board's layout in a container, fills its slots with cards and takes the board away
 * again. MosaicBoardContainer::Load instantiates the layout and calls MosaicBoard::Setup, which
 * hands a slot the card whose thumbnail id appears in the slot's resourceId. Taps and holds travel
 * the other way: a slot publishes them, the board merges the slots' streams, and the container
 * republishes them on subjects of its own that outlast the board. Messages on the global broker
 * reach the slots directly. Removal, with a fade or at once, ends in Discard, which destroys the
 * board and requests an unload.
 */
#include "common/widgets/boards/mosaic_board.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/widgets/boards/mosaic_board_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/bundles/resource_disposable_manager.h"
#include "core/scenes/scene_transition.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/merge_each.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "network/entities/guild/group_links_entity.h"
#include "ui/gestures/gestures.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

/// The place of one card on a board.
class MosaicBoardThumbnail final : public Component {
public:
    // Looks for the decimal text of the thumbnail id inside resourceId, so the layout decides
    // which card goes where: a slot with "photo_1203" takes the card whose ThumbnailId is 1203.
    bool IsMadeFor(const GroupLinksCardData& card) const
    {
        return ContainsText(resourceId, std::to_string(card.ThumbnailId));
    }
    void Load(int boardId, const GroupLinksCardData& card, bool isClickable);
    Stream<MosaicBoardThumbnailTap> OnTapped() const { return tapped; }
    /// Its card, each time the player holds it.
    Stream<MosaicBoardThumbnailTap> OnHeld() const { return held; }

    void OnWake() override;

private:
    void UpdateUI();
    void UpdateBadge();

    /// Holds the thumbnail id of its card.
    std::string resourceId;
    Handle<TimelineDirector> effectTimeline;
    /// Stands in for a card that the player has not opened.
    Handle<EngineObject> graduationRoot;
    Handle<UITextureLoader> stillThumbnail;
    Handle<UITextureLoader> effectStillThumbnail;
    Handle<CommonPushButton> button;
    Handle<CommonHoldButton> holdButton;
    /// Over a card that is not set.
    Handle<EngineObject> overlay;
    Handle<EngineObject> supportIcon;
    Handle<EngineObject> badge;
    FIELDS(resourceId, effectTimeline, graduationRoot, stillThumbnail, effectStillThumbnail, button, holdButton,
           overlay, supportIcon, badge)

    int groupLinksId = 0;
    /// 0 while it has no card.
    int groupLinksCardId = 0;
    // False until Load, so a slot that got no card publishes neither taps nor holds.
    bool canClick = false;
    Subject<MosaicBoardThumbnailTap> tapped;
    Subject<MosaicBoardThumbnailTap> held;
};

/// The root of a board's layout.
class MosaicBoard final : public Component {
public:
    /// It appears once its background has loaded, or failed to.
    void Setup(int groupLinksId, StartAnimationtype animationType, bool canClick);
    void PlayRemoveAnimation(bool isLeftAnimation, std::function<void()> onCompleteAnimation);
    bool IsPlayingRemoveAnimation() const { return isPlayingRemoveAnimation; }
    /// The taps of all its cards, and their holds.
    Stream<MosaicBoardThumbnailTap> OnThumbnailTapped() const;
    Stream<MosaicBoardThumbnailTap> OnThumbnailHeld() const;

private:
    void Appear(StartAnimationtype animationType);
    void Animate(float alpha, float x);
    void SetX(float x);

    float animationDuration = 0.15f;
    /// How far it slides.
    float horizontalAnimationValue = 40;
    Handle<CanvasGroup> rootCanvasGroup;
    Handle<UITextureLoader> background;
    std::vector<Handle<MosaicBoardThumbnail>> mosaicBoardThumbnails;
    FIELDS(animationDuration, horizontalAnimationValue, rootCanvasGroup, background, mosaicBoardThumbnails)

    Sequence animation;
    // Never goes back to false: a board that has begun to leave is discarded by its container, not
    // shown again.
    bool isPlayingRemoveAnimation = false;
};

void MosaicBoardThumbnail::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        if (canClick)
            tapped.Publish({groupLinksId, groupLinksCardId});
    });
    holdButton->OnHoldOnce().Subscribe(this, [this] {
        if (canClick)
            held.Publish({groupLinksId, groupLinksCardId});
    });

    Broker::Receive<MosaicBoardThumbnailEffectMessage>().Subscribe(this, [this](const auto& message) {
        if (message.GroupLinksCardId == groupLinksCardId)
            effectTimeline->Play();
    });
    // Load does not touch the badge, so it keeps the state the layout gave it until the first of
    // these messages.
    Broker::Receive<MosaicBoardThumbnailBadgeMessage>().Subscribe(this, [this] { UpdateBadge(); });
    Broker::Receive<MosaicBoardThumbnailUpdateUIMessage>().Subscribe(this, [this] {
        // A slot without a card has no board id either, so there is no cache for UpdateUI to look
        // up.
        if (groupLinksCardId != 0)
            UpdateUI();
    });
}

void MosaicBoardThumbnail::Load(int boardId, const GroupLinksCardData& card, bool isClickable)
{
    canClick = isClickable;
    groupLinksId = boardId;
    groupLinksCardId = card.Id;

    const auto own = EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(card.Id);
    // A card for which the player has no record counts as browsable; only a record that denies it
    // brings up graduationRoot.
    const bool isBrowsable = !own || own->IsBrowseForSelfPlayer();
    stillThumbnail->SetActive(isBrowsable);
    effectStillThumbnail->SetActive(isBrowsable);
    graduationRoot->SetActive(!isBrowsable);
    // Leaves before the picture is requested. The ids and canClick are already set, so the slot
    // still reports taps and holds.
    if (!isBrowsable) {
        supportIcon->SetActive(false);
        overlay->SetActive(false);
        return;
    }

    const std::string path = ResourcePaths::Format(PathType::Still, card.Photo()->ResourceId);
    stillThumbnail->LoadAssetBundle(path, false, false);
    effectStillThumbnail->LoadAssetBundle(path, false, false);
    UpdateUI();
}

void MosaicBoardThumbnail::UpdateUI()
{
    const auto cache = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(groupLinksId);
    const bool isBorrowed = cache->IsBorrowCard(groupLinksCardId);
    const bool isSet = AnyEquals(cache->GroupLinksFrameCards, &GroupLinksFrameCard::GroupLinksCardId, groupLinksCardId);
    supportIcon->SetActive(isBorrowed);
    // A borrowed card shows the icon and no overlay, a card set in a frame shows neither, and a
    // card that is neither borrowed nor set shows the overlay alone.
    overlay->SetActive(!isBorrowed && !isSet);
}

void MosaicBoardThumbnail::UpdateBadge()
{
    const auto links = EntityRepository::Get<GroupLinksEntity>();
    badge->SetActive(links->BadgeInfo.BorrowCardBadge.IsMatchCondition(groupLinksCardId));
}

void MosaicBoard::Setup(int groupLinksId, StartAnimationtype animationType, bool canClick)
{
    animation.Kill();
    if (animationType == StartAnimationtype::None)
        GetTransform()->SetLocalPosition(Vector3(0));
    // FadeInOnly sets no x of its own in Appear, so it relies on starting from 0 here.
    SetX(0);
    // Keeps the board invisible while the background loads; Appear raises the alpha again.
    rootCanvasGroup->SetAlpha(0);
    background->LoadAssetBundle(ResourcePaths::Format(PathType::MosaicBoardBackground, groupLinksId), false, false,
                                this, [this, animationType](bool) { Appear(animationType); });

    const Rows<GroupLinksCardData> cards = Table<GroupLinksData>().FirstOrDefaultWithErrorLog(groupLinksId)->Cards();
    for (const Handle<MosaicBoardThumbnail>& slot : mosaicBoardThumbnails) {
        // A slot that matches no card is left as the layout has it, with card id 0 and clicks off.
        if (const auto card = FirstOrDefault(cards, [&](const auto& each) { return slot->IsMadeFor(*each); }))
            slot->Load(groupLinksId, *card, canClick);
    }
}

Stream<MosaicBoardThumbnailTap> MosaicBoard::OnThumbnailTapped() const
{
    return Streams::MergeEach<MosaicBoardThumbnailTap>(mosaicBoardThumbnails,
                                                       [](const auto& slot) { return slot->OnTapped(); });
}

Stream<MosaicBoardThumbnailTap> MosaicBoard::OnThumbnailHeld() const
{
    return Streams::MergeEach<MosaicBoardThumbnailTap>(mosaicBoardThumbnails,
                                                       [](const auto& slot) { return slot->OnHeld(); });
}

// Does nothing once removal has begun, because Animate would kill the sequence that carries the
// removal's completion callback, and the container waits for that callback to discard the board.
void MosaicBoard::Appear(StartAnimationtype animationType)
{
    // The player may have paged on before the background came.
    if (isPlayingRemoveAnimation)
        return;
    // The two sliding types start off centre and end at 0. With horizontalAnimationValue at 40,
    // FadeInAndToLeft starts at x = 40 and moves left, while FadeInAndToRight starts at -40 and
    // moves right. None shows the board at once, with no sequence.
    switch (animationType) {
    case StartAnimationtype::None: return rootCanvasGroup->SetAlpha(1);
    case StartAnimationtype::FadeInOnly: break;
    case StartAnimationtype::FadeInAndToLeft: SetX(horizontalAnimationValue); break;
    case StartAnimationtype::FadeInAndToRight: SetX(-horizontalAnimationValue); break;
    }
    Animate(1, 0);
}

void MosaicBoard::PlayRemoveAnimation(bool isLeftAnimation, std::function<void()> onCompleteAnimation)
{
    isPlayingRemoveAnimation = true;
    // A removal to the left ends at x = -40 with the default value, the same direction in which
    // FadeInAndToLeft brings a board in. Animate must come before OnComplete, since it replaces
    // the sequence to which the callback is attached.
    Animate(0, isLeftAnimation ? -horizontalAnimationValue : horizontalAnimationValue);
    animation.OnComplete(std::move(onCompleteAnimation));
}

void MosaicBoard::Animate(float alpha, float x)
{
    // Two live sequences would pull the same alpha and x towards different ends, as when a board
    // is removed while it is still fading in.
    animation.Kill();
    animation = Sequence(this);
    // Join runs the move alongside the fade, so both finish together after animationDuration.
    animation.Append(Tweens::Fade(this, rootCanvasGroup, alpha, animationDuration).SetEase(Ease::Linear))
        .Join(Tweens::LocalMove(this, GetTransform(), Axis::Horizontal, x, animationDuration));
}

void MosaicBoard::SetX(float x)
{
    GetTransform()->SetLocalPosition({x, GetTransform()->LocalPosition().y, 0});
}

void MosaicBoardContainer::Load(int mosaicBoardId, StartAnimationtype animationType, std::function<void()> onComplete,
                                bool canClick)
{
    // Cuts off the callback of an earlier load, which could otherwise place its board after this
    // one. A board that is already placed is not taken away here; the handle simply passes to the
    // new one, so Remove belongs before Load.
    loading.DropAll();
    const std::string path = ResourcePaths::Format(PathType::MosaicBoard, mosaicBoardId);
    AssetBundleSpawner::LoadAsync<EngineObject>(path, loading, [=, this](const Handle<EngineObject>& layout) {
        if (!layout)
            return LogError("Failed to load Prefab (MosaicBoard)：{}", path);
        board = Instantiate(layout, GetTransform())->GetComponent<MosaicBoard>();
        // The subscription belongs to the board and ends with it. Listeners subscribe to the
        // container once and hear whichever board is placed later.
        board->OnThumbnailTapped().Subscribe(
            board.Get(), [this](const MosaicBoardThumbnailTap& tap) { thumbnailTapped.Publish(tap); });
        board->OnThumbnailHeld().Subscribe(
            board.Get(), [this](const MosaicBoardThumbnailTap& hold) { thumbnailHeld.Publish(hold); });
        board->Setup(mosaicBoardId, animationType, canClick);
        if (onComplete)
            onComplete();
    });
}

bool MosaicBoardContainer::IsPlayingRemoveAnimation() const
{
    // Counting a missing board as playing lets both forms of Remove use the board without a null
    // check of their own.
    return !board || board->IsPlayingRemoveAnimation();
}

void MosaicBoardContainer::Remove(bool isLeftAnimation, std::function<void()> onCompleteAnimation)
{
    if (IsPlayingRemoveAnimation())
        return;
    board->PlayRemoveAnimation(isLeftAnimation, [this, onCompleteAnimation] {
        // Discard comes first because it drops pending loads and clears the board: if the callback
        // calls Load for the next board, a later Discard would undo that.
        Discard();
        if (onCompleteAnimation)
            onCompleteAnimation();
    });
}

void MosaicBoardContainer::Remove()
{
    // A removal that is already animating discards the board itself when it ends.
    if (!IsPlayingRemoveAnimation())
        Discard();
}

void MosaicBoardContainer::Discard()
{
    loading.DropAll();
    // Emptying the handle here makes IsPlayingRemoveAnimation true again, so a second Remove does
    // nothing until the next Load has placed a board.
    Destroy(std::exchange(board, nullptr)->GetObject());
    ResourceDisposableManager::RequestUnload();
}

Stream<> MosaicBoardContainer::OnSwipedLeft() const
{
    // Needs a SwipeGesture on the container's own node; swipes are therefore heard whichever board
    // is placed.
    return GetComponent<SwipeGesture>()->OnSwipeLeft();
}

Stream<> MosaicBoardContainer::OnSwipedRight() const
{
    return GetComponent<SwipeGesture>()->OnSwipeRight();
}

void MosaicBoardContainer::OnDestroy()
{
    loading.DropAll();
    ResourceDisposableManager::RequestUnload();
}

REGISTER_COMPONENT(MosaicBoardThumbnail);
REGISTER_COMPONENT(MosaicBoard);
REGISTER_COMPONENT(MosaicBoardContainer);

} // namespace Orvel

/*
 * Shows a single board with its title, its count of set cards and its skill, and lets the player
 * page on, open a card, see its photo or open the details. The pictures are fetched first; then
 * SetupUI builds the list of boards, and UpdateUI fills the texts while mosaicBoardContainer loads
 * the cards. The chosen board lives in the view's properties, which paging and a handed-over board
 * rewrite before the view is drawn from them. Answers of opened views and entity updates are only
 * noted in fields; OnLayerResumeFrom acts on them, and OnRefreshRequested skips its work when that
 * has just happened.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/widgets/boards/mosaic_board.h"
#include "common/widgets/boards/mosaic_board_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/tables/media/photos.h"
#include "messages/guild_messages.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/archive/still_full_screen_properties.h"
#include "town/guild/grouplinks/group_links_cell_models.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::GroupLinks {
namespace {

/// One board at a time: its cards, how many are set and the skill they bring. Arrows and swipes page through the
/// boards; a card opens its frame's choice, and holding it, its photo.
class TownGroupLinksLayer final : public ViewLayerOf<TownGroupLinksProperties> {
    // Paging needs at least two boards: with 1 in the list CanMove is false and the arrows are
    // hidden, with 2 it is true.
    static constexpr int CanScrollThreshold = 2;

    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnRefreshRequested() override;
    /// A dialog of this board closed asking it to read itself again, as the error's box asked that dialog.
    void HearRefresh(const PopCommonDialogProperties& answer);
    /// A screen above came back here with a board to show, as the links of a card's boards do.
    void HearBoard(const Properties& answer);
    void OnLayerExit() override { GetObject()->SetActive(false); }

    void SetupUI(const TownGroupLinksProperties& properties);
    void UpdateUI(int groupLinksId);
    void UpdateBadge() const;
    void RefreshUI();
    void Page(bool isLeft);
    void OnClickLeftArrowButton() { Page(true); }
    void OnClickRightArrowButton() { Page(false); }
    void OnClickSkillDetailButton() { OpenDetail(GroupLinksDetailTab::SkillList); }
    void OnClickMosaicDetailButton() { OpenDetail(GroupLinksDetailTab::CardList); }
    static void OnClickActivationSkillButton() { Director().Push(ViewNames::TownGroupLinksSkillDialog); }
    void OpenCard(const MosaicBoardThumbnailTap& tap);
    /// Shows the photo of the card that the player holds.
    void OpenPhoto(const MosaicBoardThumbnailTap& hold);
    void OpenDetail(GroupLinksDetailTab tab);

    bool CanMove() const { return static_cast<int>(groupLinksIds.size()) >= CanScrollThreshold; }

    std::string enableSkillLocalizationKey = "TownGroupLinksLayer-SkillLevel";
    std::string disableSkillLocalizationKey = "TownGroupLinksLayer-NoSkill";
    Color enableSkillTextColor = Color::FromBytes(255, 206, 84);
    Color disableSkillTextColor = Color::FromBytes(160, 152, 176);
    Handle<Text> mosaicTitle;
    Handle<UILocalizationText> mosaicPossession;
    Handle<UILocalizationText> mosaicRankUpNotice;
    Handle<EngineObject> mosaicRankUpNoticeRoot;
    Handle<UILocalizationText> skillRank;
    Handle<UILocalizationText> skillLevel;
    Handle<Text> skillDetail;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> skillDetailButton;
    Handle<CommonPushButton> mosaicDetailButton;
    Handle<CommonPushButton> activationSkillButton;
    Handle<CommonPushButton> leftArrowButton;
    Handle<CommonPushButton> rightArrowButton;
    Handle<MosaicBoardContainer> mosaicBoardContainer;
    FIELDS(enableSkillLocalizationKey, disableSkillLocalizationKey, enableSkillTextColor, disableSkillTextColor,
           mosaicTitle, mosaicPossession, mosaicRankUpNotice, mosaicRankUpNoticeRoot, skillRank, skillLevel,
           skillDetail, closeButton, skillDetailButton, mosaicDetailButton, activationSkillButton, leftArrowButton,
           rightArrowButton, mosaicBoardContainer)

    /// The boards that the arrows page through.
    std::vector<int> groupLinksIds;
    /// -1 while the board shown is not among them.
    int currentIndex = -1;
    /// Until a view opened by a tap or a hold comes back.
    bool canThumbnailClick = true;
    /// The boards changed while another view covered this one.
    bool isResumeRefresh = false;
    // Set by a resume that has refreshed the view and taken back by the next OnRefreshRequested,
    // so the two calls together redraw once.
    bool isRefreshedOnResume = false;
    /// The board handed back, shown once this one is uncovered.
    Ref<TownGroupLinksProperties> handedOver;
};

void TownGroupLinksLayer::InitializeOnce()
{
    // The message only raises a flag, which OnLayerResumeFrom reads; an update that arrives while
    // this view is on top keeps it raised until a view above has opened and closed.
    Broker::Receive<UpdateGroupLinksEntity>().Subscribe(this, [this] { isResumeRefresh = true; });

    skillDetailButton->OnClickUp().Subscribe(this, [this] { OnClickSkillDetailButton(); });
    activationSkillButton->OnClickUp().Subscribe(this, [] { OnClickActivationSkillButton(); });
    mosaicDetailButton->OnClickUp().Subscribe(this, [this] { OnClickMosaicDetailButton(); });
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });

    mosaicBoardContainer->OnThumbnailTapped().Subscribe(this, [this](const auto& tap) { OpenCard(tap); });
    mosaicBoardContainer->OnThumbnailHeld().Subscribe(this, [this](const auto& hold) { OpenPhoto(hold); });

    leftArrowButton->OnClickUp().Subscribe(this, [this] { OnClickLeftArrowButton(); });
    rightArrowButton->OnClickUp().Subscribe(this, [this] { OnClickRightArrowButton(); });
    // A swipe goes through the same handlers as the arrows, so it meets the same guards in Page:
    // with fewer than two boards or a removal still playing it does nothing.
    mosaicBoardContainer->OnSwipedLeft().Subscribe(this, [this] { OnClickLeftArrowButton(); });
    mosaicBoardContainer->OnSwipedRight().Subscribe(this, [this] { OnClickRightArrowButton(); });

    // No board is listed until the pictures are on the device: the arrows show once there are boards to page to.
    leftArrowButton->SetActive(CanMove());
    rightArrowButton->SetActive(CanMove());
    // The pictures of all cards are asked for, not just those of the chosen board, so Page can
    // load another board without a download step of its own.
    const auto photos = Select(Table<GroupLinksCardData>().All(),
                               [](const auto& card) { return ItemPair{ItemType::still, card->PhotoId}; });
    // Until SetupUI has run, groupLinksIds is empty, Page returns at once and currentIndex stays
    // -1.
    ComponentLocator::Get<DownloadSpotView>()->DownloadIfNeeded(photos, this, [this] { SetupUI(*GetProperties()); });
}

// Builds the paging list and shows the selected board. It takes the properties as an argument
// because a resume passes the board handed back, whose filter may differ from that of
// GetProperties(), where only the selection is updated.
void TownGroupLinksLayer::SetupUI(const TownGroupLinksProperties& properties)
{
    const std::vector<int> filter = properties.FilteredGroupLinksIds();
    const auto boards = Where(Table<GroupLinksData>().All(), [&](const auto& board) {
        // An empty filter lets every row through; otherwise a board must be both valid and listed,
        // so the filter {3, 7} leaves only boards 3 and 7.
        return filter.empty() || (board->IsValid() && Contains(filter, board->Id));
    });
    // The highest Order comes first, so the right arrow walks downwards: boards with Order 10, 30
    // and 20 are paged as 30, 20, 10.
    groupLinksIds = Select(OrderByDescending(boards, [](const auto& board) { return board->Order; }),
                           [](const auto& board) { return board->Id; });
    const int selected = properties.SelectGroupLinksId();
    // A selection outside the list gives -1, and its board is shown all the same. Page copes with
    // that: left from -1 goes to the last board, right goes to index 0.
    currentIndex = IndexOf(groupLinksIds, selected);

    leftArrowButton->SetActive(CanMove());
    rightArrowButton->SetActive(CanMove());
    mosaicBoardContainer->Load(selected, StartAnimationtype::FadeInOnly, [this] { UpdateBadge(); }, true);
    UpdateUI(selected);
}

// Fills the texts from the cached state of one board. Both outcomes of the skill check set the
// colours and the level's key, so no look of the board shown before remains after paging.
void TownGroupLinksLayer::UpdateUI(int groupLinksId)
{
    const auto cache = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(groupLinksId);
    const int setCards = cache->TotalFrameSetCardCount();
    mosaicTitle->SetText(cache->GroupLinksName);
    mosaicPossession->Format(setCards, cache->MaxFrameSetCardCount);

    const GroupLinksSkill& next = cache->NextActivationSkill;
    // The notice tells how many more cards the next skill takes: if it needs 5 and 3 are set, the
    // text gets 2. Without a next skill the whole notice is hidden and next.Skill is not touched.
    mosaicRankUpNoticeRoot->SetActive(next.IsValid());
    if (next.IsValid())
        mosaicRankUpNotice->Format(next.Skill->EffectiveNumberOfCards - setCards);

    // Rank and description are written whether or not a skill is reached; IsReached() decides only
    // the colours and the level's text.
    const ShownGroupLinksSkill shown(*cache);
    skillRank->Format(shown.Rank, shown.TierCount);
    skillDetail->SetText(shown.Description);
    if (!shown.IsReached()) {
        skillDetail->SetColor(disableSkillTextColor);
        skillRank->SetColor(disableSkillTextColor);
        skillLevel->SetLocalizationKey(disableSkillLocalizationKey);
        return;
    }
    skillDetail->SetColor(Color::White());
    skillRank->SetColor(enableSkillTextColor);
    // The label may still carry the no-skill key of the board shown before, so the key is set back
    // before the level is formatted into it.
    skillLevel->SetLocalizationKey(enableSkillLocalizationKey);
    skillLevel->Format(cache->TotalFrameSetCardLevel());
}

// Publishes the ids of the cards in the selected board's frames. It runs as a load callback and
// reads the selection only when called, so the properties must already name the board being
// loaded.
void TownGroupLinksLayer::UpdateBadge() const
{
    const auto cache =
        EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(GetProperties()->SelectGroupLinksId());
    Broker::Publish(
        MosaicBoardThumbnailBadgeMessage{Select(cache->GroupLinksFrameCards, &GroupLinksFrameCard::GroupLinksCardId)});
}

// Redraws after a change without loading the board again: the texts are read from the cache, and
// the thumbnails are told by message to update. The list of waiting effects is not emptied here,
// so a second call while it is filled would push the effect view again.
void TownGroupLinksLayer::RefreshUI()
{
    UpdateUI(GetProperties()->SelectGroupLinksId());
    Broker::Publish(MosaicBoardThumbnailUpdateUIMessage{});
    if (!EntityRepository::Get<GroupLinksEntity>()->GroupLinksEffectInfo.empty())
        Director().Push(ViewNames::TownGroupLinksEffect);
}

// Steps to the neighbouring board and wraps at both ends: with 3 boards, left from index 0 gives 2
// and right from 2 gives 0. The texts change at once, while the cards change in two stages, the
// old ones removed and then the new ones loaded.
void TownGroupLinksLayer::Page(bool isLeft)
{
    // While a removal plays, its callback has yet to load a board; another step now would start a
    // second removal on top of it.
    if (!CanMove() || mosaicBoardContainer->IsPlayingRemoveAnimation())
        return;
    const int count = static_cast<int>(groupLinksIds.size());
    currentIndex = isLeft ? (currentIndex - 1 < 0 ? count - 1 : currentIndex - 1)
                          : (currentIndex + 1 >= count ? 0 : currentIndex + 1);
    const int selected = groupLinksIds[static_cast<size_t>(currentIndex)];
    // UpdateBadge, the detail dialog and later refreshes read the selection from the properties,
    // so it has to be stored there and not just passed on.
    GetProperties()->SetSelectGroupLinksId(selected);
    UpdateUI(selected);
    // The load waits for the callback of Remove, and selected is captured by value, so it gets the
    // board of this very step.
    mosaicBoardContainer->Remove(isLeft, [this, isLeft, selected] {
        mosaicBoardContainer->Load(
            selected, isLeft ? StartAnimationtype::FadeInAndToLeft : StartAnimationtype::FadeInAndToRight,
            [this] { UpdateBadge(); }, true);
    });
}

// Opens the choice for the tapped card's frame. The lock is taken first, so a second tap or a hold
// cannot push another view on top; OnLayerResumeFrom lifts it.
void TownGroupLinksLayer::OpenCard(const MosaicBoardThumbnailTap& message)
{
    if (!canThumbnailClick)
        return;
    canThumbnailClick = false;
    UpdateBadge();
    const auto frame = New<TownGroupLinksSelectDialogProperties>();
    frame->SetGroupLinksId(message.GroupLinksId);
    frame->SetGroupLinksCardId(message.GroupLinksCardId);
    // Two listeners take the two kinds of answer, a wish for a refresh and a board to show. The
    // second is registered for the base type, so HearBoard tests the type itself.
    Director()
        .Push(ViewNames::TownGroupLinksSelectDialog, frame)
        .OnResult(this, [this](const PopCommonDialogProperties& answer) { HearRefresh(answer); })
        .OnResult<Properties>(this, [this](const Properties& answer) { HearBoard(answer); });
}

// Only notes the wish, as RefreshUI runs on resume. An answer without the refresh mark leaves a
// flag that is already raised as it is.
void TownGroupLinksLayer::HearRefresh(const PopCommonDialogProperties& answer)
{
    if (answer.IsRefresh())
        isResumeRefresh = true;
}

void TownGroupLinksLayer::HearBoard(const Properties& answer)
{
    // An answer of another type gives a null cast and is ignored. The board is copied, since the
    // reference is only known to hold during this call.
    if (const auto* board = dynamic_cast<const TownGroupLinksProperties*>(&answer))
        handedOver = New<TownGroupLinksProperties>(*board);
}

void TownGroupLinksLayer::OpenPhoto(const MosaicBoardThumbnailTap& hold)
{
    if (!canThumbnailClick)
        return;
    canThumbnailClick = false;
    const auto card = EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(hold.GroupLinksCardId);
    // Each link may be null: the player's card, its master data and the photo. A gap in any of
    // them ends as a null photo.
    const auto photo = card ? card->Card() ? card->Card()->Photo() : nullptr : nullptr;
    if (!photo) {
        // No view opens on this path, so no resume would lift the lock; left in place, it would
        // keep the cards from answering taps.
        canThumbnailClick = true;
        return;
    }
    PushStillFullScreen(photo);
}

// The skill list and the card list are two tabs of one dialog. canThumbnailClick plays no part
// here, as it guards only taps and holds on cards.
void TownGroupLinksLayer::OpenDetail(GroupLinksDetailTab tab)
{
    const auto detail = New<TownGroupLinksDetailDialogProperties>();
    detail->SetGroupLinksId(GetProperties()->SelectGroupLinksId());
    detail->SetDetailTab(tab);
    Director()
        .Push(ViewNames::TownGroupLinksDetailDialog, detail)
        .OnResult(this, [this](const PopCommonDialogProperties& answer) { HearRefresh(answer); })
        .OnResult<Properties>(this, [this](const Properties& answer) { HearBoard(answer); });
}

// Picks up what was noted while the view was covered. A handed-over board comes first and renews
// list, selection and cards; otherwise one flag decides whether the present board is redrawn.
void TownGroupLinksLayer::OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/)
{
    canThumbnailClick = true;
    isRefreshedOnResume = false;
    // The exchange empties the field as it reads it, so the next resume does not show the same
    // board again.
    if (const auto board = std::exchange(handedOver, nullptr)) {
        GetProperties()->SetSelectGroupLinksId(board->SelectGroupLinksId());
        mosaicBoardContainer->Remove();
        SetupUI(*board);
        return;
    }
    // One refresh serves all: the effects it opens must not be pushed twice.
    isRefreshedOnResume = std::exchange(isResumeRefresh, false);
    if (isRefreshedOnResume)
        RefreshUI();
}

// A request after a refreshing resume is swallowed once: the exchange returns true and leaves
// false, so RefreshUI is skipped here and runs again for the request after that.
void TownGroupLinksLayer::OnRefreshRequested()
{
    if (!std::exchange(isRefreshedOnResume, false))
        RefreshUI();
}

REGISTER_COMPONENT(TownGroupLinksLayer);

} // namespace
} // namespace Orvel::GroupLinks

/*
 * Lists the steps of a member's trust and unlocks the next one on request. The dialog layer turns
 * its arguments into reward models and binds them to a grid; a cell draws the model at its index
 * and reports a press on its unlock button under an action name the layer listens for. An unlock
 * is sent as a request, and its response becomes a queue of views ending with the rank-up. That
 * view's answer brings the new title, after which models and grid are built again. The title
 * widget also holds the state that the dialog returns on closing.
 */
#include "base/containers/collections.h"
#include "common/arguments/character_rank_properties.h"
#include "common/center_member/archive_character_model.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/notices/open_unit_avatar.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "core/reports/store_review_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"
#include "network/api_request_task.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/units/center_photo_entity.h"
#include "town/archive/character_rank_rewards.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_layer_queue.h"

namespace Orvel {
namespace {

/// One step of the member's trust: what it asks, what it brings, and whether it can be unlocked.
class ArchiveCharacterRankUpRewardCell final : public VariableScrollSizeCell {
public:
    /// What its unlock button reports to the list (`InfiniteGridScroll::OnCellAction`).
    static constexpr std::string_view UnlockAction = "unlock";

    // Cells differ in height. SetupScroll works the sizes out from the models before the cells are
    // drawn.
    void SetSize(Vector2 size) override { rectTransform->SetSize(size); }
    void UpdateCell(Ref<ArchiveCharacterRankUpRewardModel> value);
    void OnWake() override;

private:
    Handle<Text> titleText;
    Handle<UILocalizationText> starLevelText;
    Handle<UILocalizationText> totalBattlePointText;
    Handle<EngineObject> progressObject;
    Handle<CommonPushButton> receivedButton;
    Handle<CommonBadge> badge;
    Handle<CommonPushButton> alreadyButton;
    // A pattern to copy from. It stays inactive itself, and UpdateCell makes the thumbnails that
    // are shown.
    Handle<CommonItemTypeThumbnail> itemTypeThumbnailTemplate;
    Handle<EngineObject> centerPhoto;
    Handle<Text> centerPhotoText;
    Handle<EngineObject> statusUp;
    Handle<Text> statusUpText;
    Handle<RectTransform> rectTransform;
    FIELDS(titleText, starLevelText, totalBattlePointText, progressObject, receivedButton, badge, alreadyButton,
           itemTypeThumbnailTemplate, centerPhoto, centerPhotoText, statusUp, statusUpText, rectTransform)

    std::vector<Handle<CommonItemTypeThumbnail>> itemTypeThumbnails;
    Ref<ArchiveCharacterRankUpRewardModel> model;
};

void ArchiveCharacterRankUpRewardCell::OnWake()
{
    itemTypeThumbnailTemplate->SetActive(false);
    // This button only marks a step as received, so it takes no presses.
    receivedButton->SetInteractable(false);
    // Already is the status of a step that is ready to be unlocked, not of one already taken; that
    // one is Received. UpdateCell shows this button and the badge for it.
    alreadyButton->OnClickUp().Subscribe(this, [this] { ReportAction(UnlockAction); });
}

// The same cell can be given another model later, so each part is switched off as well as on.
// Otherwise a photo or a reward of the previous step would stay visible on the next.
void ArchiveCharacterRankUpRewardCell::UpdateCell(Ref<ArchiveCharacterRankUpRewardModel> value)
{
    model = std::move(value);
    titleText->SetText(model->Title);
    starLevelText->Set(model->StarLevel);
    totalBattlePointText->Set(model->CharacterTotalBattlePoint);
    progressObject->SetActive(model->Status == RankUpStatus::Progress);
    alreadyButton->SetActive(model->Status == RankUpStatus::Already);
    badge->SetActive(model->Status == RankUpStatus::Already);
    receivedButton->SetActive(model->Status == RankUpStatus::Received);

    // Thumbnails are added when short and never removed. A cell that had three rewards and now has
    // one keeps three thumbnails, of which the loop below fills the first and hides the other two.
    // With no rewards, all of them are hidden.
    while (Count(itemTypeThumbnails) < Count(model->Rewards)) {
        itemTypeThumbnails.push_back(
            Instantiate(itemTypeThumbnailTemplate, itemTypeThumbnailTemplate->GetTransform()->Parent()));
    }
    for (int i = 0; i < Count(itemTypeThumbnails); ++i) {
        const bool isUsed = i < Count(model->Rewards);
        itemTypeThumbnails[i]->SetActive(isUsed);
        if (isUsed) {
            const auto& reward = model->Rewards[i];
            itemTypeThumbnails[i]->Setup(reward->ItemType, reward->ItemId, reward->Quantity);
        }
    }

    // The centre photo and the passive skill below are both optional. The text is read only behind
    // the null test, and the hidden part may keep its old text.
    centerPhoto->SetActive(model->CenterPhoto != nullptr);
    if (model->CenterPhoto)
        centerPhotoText->SetText(model->CenterPhoto->CharacterRankRewardDescription);
    statusUp->SetActive(model->PassiveSkill != nullptr);
    if (model->PassiveSkill)
        statusUpText->SetText(model->PassiveSkill->Text);
}

/// The steps of a member's trust, from which the next is unlocked.
class TownArchiveCharacterRankDialogLayer final : public ViewLayerOf<TownArchiveCharacterRankDialogProperties> {
    void InitializeOnce() override;

    void CreateRewardModels();
    void SetupScroll();
    /// Unlocks the step at `index` of the list.
    void OnRankUpRequest(int index);
    void ShowRankUp(const UnitCharacterRankUnlockResponse& response);
    void OnRankedUp(const PopTownArchiveCharacterRankUpProperties& rankUp);
    void RequestReviewIfHighRank();

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> characterName;
    Handle<Text> title;
    Handle<UILocalizationText> starLevel;
    Handle<UILocalizationText> totalBattlePoint;
    Handle<InfiniteGridScroll> gridScroll;
    // ArchivePower::KeyOf is given this key and the two below, and picks the wording of the battle
    // point line.
    std::string notJoinedKey;
    std::string totalBattlePointFormatKey;
    std::string centerBattlePointFormatKey;
    // The lowest rank that leads to a request for a store review after a rank-up. At 7, rank 7 and
    // above ask and rank 6 does not.
    int reviewTriggerCharacterRank = 7;
    int cellWidth = 852;
    int cellHeightBase = 150;
    int cellHeightPadding = 10;
    int cellHeightLineDiff = 20;
    // This text and textStatusUp are samples for measuring. SetupScroll takes the width and the
    // style from them, while the cells write into texts of their own.
    Handle<Text> textCenterPhoto;
    Handle<Text> textStatusUp;
    FIELDS(dialog, characterName, title, starLevel, totalBattlePoint, gridScroll, notJoinedKey,
           totalBattlePointFormatKey, centerBattlePointFormatKey, reviewTriggerCharacterRank, cellWidth, cellHeightBase,
           cellHeightPadding, cellHeightLineDiff, textCenterPhoto, textStatusUp)

    std::vector<Ref<ArchiveCharacterRankUpRewardModel>> rewardModels;
    // Index of the step whose unlock was requested, kept until the response arrives and ShowRankUp
    // looks its model up again.
    int selectIndex = 0;
};

void TownArchiveCharacterRankDialogLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    CreateRewardModels();
    characterName->SetText(arguments->CharacterName());
    title->SetText(arguments->Title());
    starLevel->Set(arguments->StarLevel());
    const int64_t battlePoint = arguments->ViewCharacterTotalBattlePoint();
    totalBattlePoint->SetLocalizationKey(ArchivePower::KeyOf(
        arguments->CharacterId(), battlePoint, totalBattlePointFormatKey, centerBattlePointFormatKey, notJoinedKey));
    // With 0 points only the key is set and no number is filled in.
    if (battlePoint != 0)
        totalBattlePoint->Set(battlePoint);
    gridScroll->Initialize();
    gridScroll->OnCellAction(ArchiveCharacterRankUpRewardCell::UnlockAction).Subscribe(this, [this](int index) {
        OnRankUpRequest(index);
    });
    // Needs the reward models made at the start and an initialized grid. It is kept apart from the
    // one-time setup because OnRankedUp runs it again.
    SetupScroll();
    dialog->OnClosed().Subscribe(this, [this] {
        const auto result = New<PopTownArchiveCharacterRankDialogProperties>();
        // Read from the widget and not from the arguments, because OnRankedUp may have replaced
        // it. Without a rank-up it is the title that came in.
        result->SetTitle(title->GetText());
        PopOwnView(result);
    });
    dialog->Open();
    // An unveiling waits while the ranks are read; only a rank-up lifts the wait, and closing leaves it as it is, so
    // that a later screen's own order (a trade's dialog before its new member) holds.
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
}

void TownArchiveCharacterRankDialogLayer::CreateRewardModels()
{
    const auto arguments = GetProperties();
    // The `Orvel::` is needed: inside this class the bare name would find this method, which takes
    // no arguments, and not the free function.
    rewardModels = Orvel::CreateRewardModels(arguments->CharacterId(), arguments->StarLevel(),
                                             arguments->CheckCharacterTotalBattlePoint());
}

// Heights must be known before the cells are drawn, so the texts are measured here against the
// sample that matches their kind, at that sample's width. A model's long description thus makes
// its own row taller and leaves the others alone.
void TownArchiveCharacterRankDialogLayer::SetupScroll()
{
    const auto textHeight = [this](std::string_view text, bool isCenterPhoto) {
        const Text& sample = isCenterPhoto ? *textCenterPhoto : *textStatusUp;
        return VariableScrollUtils::GetPreCalcTextHeightDiff(text, ArchiveCharacterRankUpRewardModel::VariableLine,
                                                             static_cast<float>(cellHeightLineDiff), sample,
                                                             sample.GetRectTransform()->Size().x);
    };
    // The cell callback looks its model up by index in rewardModels at the time of drawing and
    // keeps no copy. Whoever replaces the models must therefore bind the grid again, as OnRankedUp
    // does, or the sizes would belong to the old list.
    gridScroll->BindCells(
        Select(rewardModels,
               [&](const auto& model) {
                   return Vector2(static_cast<float>(cellWidth),
                                  RewardCellHeight(*model, static_cast<float>(cellHeightBase),
                                                   static_cast<float>(cellHeightPadding), textHeight));
               }),
        [this](InfiniteGridCell& cell) {
            // The cast to a reference throws std::bad_cast if the grid's cell is of another type,
            // so the grid must be set up with this cell.
            dynamic_cast<ArchiveCharacterRankUpRewardCell&>(cell).UpdateCell(At(rewardModels, cell.Index()));
        });
    gridScroll->Refresh();
}

// The request names the member but not the step. The index is kept only so that the rank-up view
// can show the rewards of the step that was pressed.
void TownArchiveCharacterRankDialogLayer::OnRankUpRequest(int index)
{
    selectIndex = index;
    UnitCharacterRankUnlockRequest request;
    request.character_id = GetProperties()->CharacterId();
    QueueRequest(request, this,
                 [this](const Ref<UnitCharacterRankUnlockResponse>& response) { ShowRankUp(*response); });
}

// The views are queued in the order the player sees them: the dialog of converted items, if there
// are any, then the rank-up. Dequeue comes last, when the queue is complete, and sets it going.
void TownArchiveCharacterRankDialogLayer::ShowRankUp(const UnitCharacterRankUnlockResponse& response)
{
    // Recorded before any of the views is created, so the entity already knows the photo when they
    // open.
    EntityRepository::Get<CenterPhotoEntity>()->AddCenterPhotoId(response.center_photo_id);

    const auto queue = ComponentLocator::Create<ViewLayerQueue>();
    if (!response.converted_items.empty()) {
        const auto convert = New<CommonItemConvertDialogProperties>();
        for (const auto& item : response.converted_items)
            convert->ConvertResults.push_back(item->ToCommonItemConvertContent());
        queue->Enqueue(ViewDirector::CreateView(ViewNames::CommonItemConvertDialog, convert));
    }

    // Null when the updated items hold no movie; the rank-up view then gets a movie id of 0.
    const auto movie =
        FirstOrDefault(response.updated_items, [](const auto& item) { return item->ItemType() == ItemType::movie; });
    const auto model = At(rewardModels, selectIndex);
    // The model leads to its condition, and the condition to the message and the rank. If the
    // condition is missing, both are null as well, and the view opens with an empty message and
    // rank 0.
    const auto step = Table<CharacterRankConditionData>().FirstOrDefaultWithErrorLog(model->ConditionId);
    const auto message = step ? Table<CharacterRankMessageData>().FirstOrDefault(step->MessageId) : nullptr;
    const auto rank = step ? Table<CharacterRankData>().FirstOrDefault(step->CharacterRankId) : nullptr;

    const auto arguments = GetProperties();
    const auto rankUp = New<TownArchiveCharacterRankUpProperties>();
    rankUp->SetCharacterId(arguments->CharacterId());
    rankUp->SetCharacterName(arguments->CharacterName());
    // Still the title from before the unlock, as the widget is changed only when the view answers.
    rankUp->SetBeforeTitle(title->GetText());
    rankUp->SetMessage(message ? message->Message : "");
    rankUp->SetRank(rank ? rank->Rank : 0);
    rankUp->SetMovieId(movie ? movie->id : 0);
    rankUp->SetRewardModel(model);
    // The rank-up comes back here with the new title, or its centre photo does on its behalf.
    const Ref<View> shown = ViewDirector::CreateView(ViewNames::TownArchiveCharacterRankUp, rankUp);
    // An answer arrives as plain Properties. The pointer cast gives null for one of any other
    // type, which is then ignored.
    shown->OnResult(this, [this](const Properties& answer) {
        if (const auto* rankedUp = dynamic_cast<const PopTownArchiveCharacterRankUpProperties*>(&answer))
            OnRankedUp(*rankedUp);
    });
    queue->Enqueue(shown);
    queue->Dequeue();
}

// The models are replaced before the grid is bound, since sizes and cells are both taken from
// them. The new title stays in the widget, from where closing the dialog passes it on to the
// member page's slide.
void TownArchiveCharacterRankDialogLayer::OnRankedUp(const PopTownArchiveCharacterRankUpProperties& rankUp)
{
    title->SetText(rankUp.Title());
    CreateRewardModels();
    SetupScroll();
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = false;
    RequestReviewIfHighRank();
}

void TownArchiveCharacterRankDialogLayer::RequestReviewIfHighRank()
{
    // Read from the entity and not from the dialog's arguments, which were filled when it was
    // opened. Without a record or a matching rank nothing is requested.
    const auto record = EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(GetProperties()->CharacterId());
    const auto rank = record ? Table<CharacterRankData>().FirstOrDefault(record->character_rank_id) : nullptr;
    if (rank && rank->Rank >= reviewTriggerCharacterRank)
        ComponentLocator::Get<StoreReviewManager>()->RequestReview(StoreReviewManager::ShowType::CharacterRankB2);
}

REGISTER_COMPONENT(ArchiveCharacterRankUpRewardCell);
REGISTER_COMPONENT(TownArchiveCharacterRankDialogLayer);

} // namespace
} // namespace Orvel

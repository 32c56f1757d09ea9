/*
 * Shows the two dialogs opened from a lottery: its lineup of cards and the player's draw history.
 * The lineup tab builds one model for each card, shares those models with the grid cells, and
 * announces a selection by a town message that makes the cells read their flags again. Each dialog
 * answers the view beneath when it closes: the lineup asks for a reload if cards changed
 * meanwhile, and the history hands back the entries it holds so that they need not be requested
 * again. The maintenance box at the top is shared with the lottery's layers.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links_gacha.h"
#include "town/guild/grouplinks/group_links_gacha_properties.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "town/lottery/gacha_history_cell.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::GroupLinksGacha {

// Stands outside the unnamed namespace because the lottery layers call it too. The view name set
// on the box is what lets a resuming layer tell this box from other common dialogs, so it must
// stay the same constant that the layers compare with. The returned view lets a caller wait for
// the box to close.
PushedView PushMaintenanceErrorDialog(const ErrorData& error)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(MaintenanceErrorDialogViewName));
    box->SetTitle(error.Title);
    box->SetMessage(error.Message);
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_close"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

namespace {

// Takes the level of the last row, so it relies on the rows running from low to high. A card
// without level rows gives 0.
int MaxLevelOf(const GroupLinksCardData& card)
{
    const auto levels = card.Levels();
    return levels.empty() ? 0 : levels.back()->Level;
}

// The player's own card decides the name when there is one; otherwise the master row does, and
// without either the name is empty.
std::string NameOf(const DetailLineupModel& model)
{
    if (model.PlayerCard)
        return model.PlayerCard->CardName();
    return model.Card ? model.Card->BrowseName() : "";
}

/// A card of the lineup, held or not. A tap selects it.
class GroupLinksGachaDetailLineupCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<DetailLineupModel>& lineup)
    {
        model = lineup;
        // Without a master row the thumbnail is left untouched. The fragment count is 0 for a card
        // the player has no entry for.
        if (model->Card)
            thumbnail->Setup(false, *model->Card, model->PlayerCard ? model->PlayerCard->fragment_quantity : 0,
                             model->IsPossession());
        if (model->IsPossession())
            colorAmount->SetAmount(1);
        else
            colorAmount->SetAmount();
        nameText->SetText(NameOf(*model));
        goNotPossession->SetActive(!model->IsPossession());
        goSelect->SetActive(model->IsSelect);
    }

    // The subscriptions are made once, while Setup may come later or again with another card, so
    // the handlers read the current model and do nothing until there is one.
    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            if (model)
                ReportTap();
        });
        // The message carries no card. The tab moves the IsSelect flags on the shared models
        // before it publishes, and each cell then only looks at its own.
        if (TownBroker* town = TownBroker::Current())
            town->Receive<UpdateSelectDetailLineupMessage>().Subscribe(this, [this] {
                if (model)
                    goSelect->SetActive(model->IsSelect);
            });
    }

private:
    Handle<CommonGroupLinksThumbnail> thumbnail;
    Handle<EngineObject> goSelect;
    Handle<Text> nameText;
    Handle<CommonPushButton> button;
    Handle<EngineObject> goNotPossession;
    Handle<ColorAmount> colorAmount;
    FIELDS(thumbnail, goSelect, nameText, button, goNotPossession, colorAmount)

    Ref<DetailLineupModel> model;
};

/// A board that holds the selected card; it opens that board, below if it is open already.
class GroupLinksGachaDetailLinkCell final : public Component {
public:
    // Keeps the row for the tap, which needs its id.
    void Setup(const Row<GroupLinksData>& board)
    {
        groupLinks = board;
        button->SetLabelText(board->Name);
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            if (!groupLinks)
                return;
            // The board view is told both to select this board and to filter its list down to it.
            const auto board = New<GroupLinks::TownGroupLinksProperties>();
            board->SetSelectGroupLinksId(groupLinks->Id);
            board->SetFilteredGroupLinksIds({groupLinks->Id});
            ViewDirector& director = ViewDirector::Current();
            // If a board view is already open beneath, the views go back to it and it receives the
            // new choice. A new one is pushed only when PopTo reports that it found none, which
            // avoids stacking a second board view.
            if (!director.PopTo(ViewNames::TownGroupLinks, false, board))
                director.Push(ViewNames::TownGroupLinks, board);
        });
    }

private:
    Handle<CommonPushButton> button;
    FIELDS(button)

    Row<GroupLinksData> groupLinks;
};

/// The cards a lottery can give, which the player holds, and the boards each belongs to.
class GroupLinksGachaDetailLineupTab final : public Component {
public:
    void OnWake() override
    {
        Initialize();
        // The index points into lineupModels, the same sorted list that was bound to the scroll. A
        // tap on the card already selected is dropped, so its picture is not loaded again.
        lineupScroll->OnCellTapped().Subscribe(this, [this](int index) {
            if (IsInRange(lineupModels, index) && lineupModels[static_cast<size_t>(index)] != selectModel)
                UpdateSelectLineup(lineupModels[static_cast<size_t>(index)]);
        });
    }

    // Builds the models, sorts and binds them, then selects the first card. May be called again
    // for another lottery, since the selection code clears the flag of the former model.
    void Setup(const Ref<DetailModel>& detail)
    {
        // The dialog may set it up before its page has first been shown.
        Initialize();
        model = detail;
        gachaNameText->SetText(detail->Name);
        std::vector<Ref<DetailLineupModel>> lineup;
        // Each card id of the lineup gets a model, paired with the player's card of the same id if
        // one is found among those held.
        for (const int cardId : detail->LineupCardIds)
            lineup.push_back(
                New<DetailLineupModel>(cardId, FirstOrDefault(detail->PossessionCards, [&](const auto& card) {
                                           return card->group_links_card_id == cardId;
                                       })));
        // Highest rarity first, then by Order within a rarity. Cards of rarity and order 3/5, 4/9
        // and 3/2 come out as 4/9, 3/2, 3/5. A card without a master row counts as 0 for both.
        lineupModels = OrderBy(lineup, Descending([](const Ref<DetailLineupModel>& each) {
                                   return each->Card ? ToInt(each->Card->Rarity) : 0;
                               }),
                               [](const Ref<DetailLineupModel>& each) { return each->Card ? each->Card->Order : 0; });
        lineupScroll->Bind<GroupLinksGachaDetailLineupCell>(lineupModels);
        // Held cards first, then the size of the lineup: 3 held of 12 passes 3 and 12.
        possessionText->Format(detail->PossessionCards.size(), detail->LineupCardIds.size());
        if (!lineupModels.empty())
            UpdateSelectLineup(lineupModels.front());
    }

    // Selecting the same model again redraws its level, name and boards from the present data
    // while the player's choice stays where it was.
    void Refresh()
    {
        lineupScroll->Refresh(true);
        if (selectModel)
            UpdateSelectLineup(selectModel);
    }

private:
    // Called from both OnWake and Setup, whichever comes first. The link list doubles as the
    // guard, as it is never empty after the first call.
    void Initialize()
    {
        if (!linkList.empty())
            return;
        // The template is itself the first link cell, not just a pattern to copy, so a card with
        // one board needs no new instance.
        linkList = {templateLink};
        lineupScroll->Initialize();
    }

    void UpdateSelectLineup(const Ref<DetailLineupModel>& selected)
    {
        // The old flag must be cleared before the new one is set: Refresh passes the model already
        // selected, and the other order would leave it unselected.
        if (selectModel)
            selectModel->IsSelect = false;
        selectModel = selected;
        selectModel->IsSelect = true;
        // Exactly one of the two is shown: the picture for a card that may be browsed, the
        // graduation object for one that may not.
        graduationObject->SetActive(!selected->IsBrowse);
        selectedThumbnail->GetObject()->SetActive(selected->IsBrowse);
        const auto& card = selected->Card;
        if (card && selected->IsBrowse && card->Photo())
            selectedThumbnail->LoadAssetBundle(ResourcePaths::Format(PathType::StillMiddle, card->Photo()->ResourceId),
                                               true, true);
        if (card)
            rarityIcon->Setup(card->Rarity);
        const int maxLevel = card ? MaxLevelOf(*card) : 0;
        // The two texts take different arguments, so the key is changed before each Format: a held
        // card gives its level and the maximum, another card only the maximum.
        if (selected->IsPossession()) {
            cardLevelText->SetLocalizationKey(cardLevelLocalization);
            cardLevelText->Format(selected->PlayerCard->level, maxLevel);
        } else {
            cardLevelText->SetLocalizationKey(notPossessionCardLevelLocalization);
            cardLevelText->Format(maxLevel);
        }
        cardNameText->SetText(NameOf(*selected));
        for (const auto& gauge : selectedColorAmounts) {
            if (selected->IsPossession())
                gauge->SetAmount(1);
            else
                gauge->SetAmount();
        }
        const Rows<GroupLinksData>& links = selected->Links;
        // The list grows to the largest number of boards seen and does not shrink. Going from a
        // card with one board to one with three adds two cells; going back hides those two and
        // keeps them for later use.
        while (linkList.size() < links.size())
            linkList.push_back(Instantiate(templateLink, templateLink->GetTransform()->Parent()));
        for (size_t i = 0; i < linkList.size(); ++i) {
            linkList[i]->SetActive(i < links.size());
            if (i < links.size())
                linkList[i]->Setup(links[i]);
        }
        // Comes after the flags have moved, because the cells read them as the message arrives.
        TownBroker::PublishIfInTown(UpdateSelectDetailLineupMessage{});
        lineupScroll->Refresh();
    }

    std::string cardLevelLocalization = "GroupLinksGachaDetailLineupTab-Level";
    std::string notPossessionCardLevelLocalization = "GroupLinksGachaDetailLineupTab-MaxLevel";
    Handle<Text> gachaNameText;
    Handle<UITextureLoader> selectedThumbnail;
    std::vector<Handle<ColorAmount>> selectedColorAmounts;
    Handle<GroupLinksRarityIcon> rarityIcon;
    Handle<UILocalizationText> cardLevelText;
    Handle<Text> cardNameText;
    Handle<GroupLinksGachaDetailLinkCell> templateLink;
    Handle<EngineObject> graduationObject;
    Handle<InfiniteGridScroll> lineupScroll;
    Handle<UILocalizationText> possessionText;
    FIELDS(cardLevelLocalization, notPossessionCardLevelLocalization, gachaNameText, selectedThumbnail,
           selectedColorAmounts, rarityIcon, cardLevelText, cardNameText, templateLink, graduationObject, lineupScroll,
           possessionText)

    Ref<DetailModel> model;
    std::vector<Ref<DetailLineupModel>> lineupModels;
    // The same object as an entry of lineupModels, so its IsSelect flag is the one the cells see.
    // Null until a lineup with at least one card is set up.
    Ref<DetailLineupModel> selectModel;
    std::vector<Handle<GroupLinksGachaDetailLinkCell>> linkList;
};

/// The lineup of one lottery. Its boards' links lead above it; when the player's cards changed there, its answer has
/// the lottery load its list again, so that what she holds of each lottery reads as it now stands.
class TownGroupLinksGachaDetailDialogLayer final : public ViewLayerOf<GroupLinksGachaDetailProperties> {
    void InitializeOnce() override
    {
        // One notice sets two flags with different lives: isResumeRefresh is used up by the next
        // resume, while isCardsChanged stays set until the dialog closes and decides its answer.
        Broker::Receive<UpdateGroupLinksEntity>().Subscribe(this, [this] { isResumeRefresh = isCardsChanged = true; });
        dialog->OnClosed().Subscribe(this, [this] {
            // An empty answer leaves the top's list as it is; the refresh properties make it
            // request the list again.
            PopOwnView(isCardsChanged ? New<PopRefreshGachaTopProperties>() : Ref<PopRefreshGachaTopProperties>());
        });
    }

    void OnLayerAppearOnce() override
    {
        if (const auto model = GetProperties()->Model())
            lineupTab->Setup(model);
        dialog->Open();
    }

    void OnLayerResume() override
    {
        if (std::exchange(isResumeRefresh, false))
            lineupTab->Refresh();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<GroupLinksGachaDetailLineupTab> lineupTab;
    FIELDS(dialog, lineupTab)

    bool isResumeRefresh = false;
    bool isCardsChanged = false;
};

/// What the player has drawn from these lotteries. Its answer hands the history back to the top.
class TownGroupLinksGachaHistoryDialogLayer final : public ViewLayerOf<GroupLinksGachaHistoryProperties> {
    // The dialog stays hidden until there are entries to show, whether they were handed in or have
    // to be requested.
    void InitializeOnce() override
    {
        dialog->GetObject()->SetActive(false);
        gridScroll->Initialize();
        dialog->OnClosed().Subscribe(this, [this] {
            const auto answer = New<GroupLinksGachaHistoryProperties>();
            answer->SetHistories(histories);
            PopOwnView(answer);
        });
    }

    void OnLayerAppearOnce() override
    {
        // An absent list means that none has been loaded; an empty one means that the player has
        // no draws, and opens at once without a request.
        if (const auto given = GetProperties()->Histories())
            return Open(*given);
        QueueRequest(
            GroupLinksGachaHistoryRequest(), this, [this](const auto& response) { Open(response->histories); },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    void Open(std::vector<Ref<GachaHistory>> entries)
    {
        // Kept as a member because the closing handler returns this list to the top.
        histories = std::move(entries);
        goEmptyMessage->SetActive(histories.empty());
        gridScroll->GetObject()->SetActive(!histories.empty());
        storage->Format(histories.size());
        gridScroll->Bind<Lottery::GachaHistoryCell>(
            histories, [](Lottery::GachaHistoryCell& cell, const Ref<GachaHistory>& entry) { cell.Setup(*entry); });
        dialog->GetObject()->SetActive(true);
        dialog->Open();
    }

    void OnErrorResponse(const Row<ErrorData>& error)
    {
        // Only notes that the box has closed. Leaving is put off to OnFinishResumeAnimation, so
        // the views are not popped while this one is still coming back.
        if (error && error->NameType == ErrorNameType::OrvelMaintenanceGroupLinksGachaMaintenanceError)
            PushMaintenanceErrorDialog(*error).OnResult(this, [this] { isMaintenanceBoxClosed = true; });
    }

    /// The whole lottery closes, once the history is in sight again.
    void OnFinishResumeAnimation() override
    {
        // The flag is cleared as it is read, so one closed box causes one pop.
        if (std::exchange(isMaintenanceBoxClosed, false))
            Director().PopTo(ViewNames::TownGroupLinksGachaTop, true);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    Handle<UILocalizationText> storage;
    FIELDS(dialog, gridScroll, goEmptyMessage, storage)

    std::vector<Ref<GachaHistory>> histories;
    bool isMaintenanceBoxClosed = false;
};

// The classes live in an unnamed namespace and cannot be named from another source, so their
// registration has to stay here.
REGISTER_COMPONENT(GroupLinksGachaDetailLineupCell);
REGISTER_COMPONENT(GroupLinksGachaDetailLinkCell);
REGISTER_COMPONENT(GroupLinksGachaDetailLineupTab);
REGISTER_COMPONENT(TownGroupLinksGachaDetailDialogLayer);
REGISTER_COMPONENT(TownGroupLinksGachaHistoryDialogLayer);

} // namespace
} // namespace Orvel::GroupLinksGacha

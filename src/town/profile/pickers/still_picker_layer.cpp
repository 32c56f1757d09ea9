/*
 * Runs a picker with two tabs, stills and frames, which each build their list of models once and
 * then sort and draw it anew after a change; the stills are filtered as well. A tap on an owned
 * cell turns it on, and the message that this sends sets the tab's `SelectModel`. A tap on a cell
 * for sale sends a purchase message instead, which leads through a confirmation and a request to
 * the same `SelectModel`. Lists, cells and messages share the models by reference, and the chosen
 * one is found by identity, not by id. The pending change is read when the layer starts and
 * written only by the change button, for both tabs at once.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/badges/player_profile_badge_handler.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/profile/change_difference_profile.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/units/character.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/profile.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "town/profile/pickers/picker_wallet.h"
#include "town/profile/pickers/still_sort_filter.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/toggle_cell.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

// The stored filter is looked up under the filter dialog's own view name, while each tab's sort
// has a separate `SortViewName`, because both tabs open the same sort dialog.
const std::string StillFilterViewName(ViewNames::TownSelectProfileStillFilterDialog);

/// Published by the cell of a still for sale when it is tapped.
struct PurchaseConfirmProfileAvatarStillMessage {
    // The same object that the tab's list holds, so activating it after the purchase also changes
    // what the list shows.
    Ref<ProfileAvatarStillModel> Model;
};

/// Published by the cell of a frame for sale when it is tapped.
struct PurchaseConfirmProfileFrameMessage {
    Ref<ProfileFrameModel> Model;
};

SortFilterDataManager& SortFilter()
{
    // Looked up on each call and dereferenced at once, so the manager has to exist before a tab
    // first asks for its sort or filter.
    return *ComponentLocator::Get<SortFilterDataManager>();
}

PlayerProfileBadgeHandler& Badges()
{
    return *ComponentLocator::Get<PlayerProfileBadgeHandler>();
}

/// What the purchase requests carry: every coin that the player holds, as the client believes.
std::vector<Ref<ItemEntity>> CoinsHeld()
{
    return {New<ItemEntity>(0, ToPossession(ItemType::coin, 0), ToInt(ItemType::coin))};
}

/// The stills' and the frames' cells share what they show of being chosen, new or for sale.
class ProfilePickerToggleCell : public ToggleCell {
public:
    bool IsOn() const override { return isOn; }
    void SetIsOn(bool value) override { UpdateToggle(value); }

protected:
    void OnWake() override
    {
        // The check of `isOn` keeps a tap on the chosen cell from choosing it, or asking to buy
        // it, a second time.
        button->OnClickUp().Subscribe(this, [this] {
            if (!isOn)
                OnClick();
        });
    }

    virtual void OnClick() = 0;

    // The price is written only for a model that is for sale. Otherwise the text keeps its former
    // value, which does not show because `goPrice` is off.
    void ShowMarks(bool isForSale, int price, bool isBadgeOn)
    {
        goPrice->SetActive(isForSale);
        if (isForSale)
            priceText->Set(price);
        goBadge->SetActive(isBadgeOn);
    }

    /// A chosen cell cannot be tapped again; choosing one tells the grid's toggle group and the tab.
    void UpdateToggle(bool value)
    {
        // Only turning on publishes. When a list is drawn, the cells set up with false stay silent
        // and the chosen one announces itself again.
        isOn = value;
        goSelect->SetActive(isOn);
        button->SetInteractable(!isOn);
        if (isOn)
            PublishMessage();
    }

    Handle<CommonPushButton> button;
    Handle<EngineObject> goSelect;
    Handle<EngineObject> goPrice;
    Handle<UILocalizationText> priceText;
    Handle<EngineObject> goBadge;
    FIELDS(button, goSelect, goPrice, priceText, goBadge)

private:
    bool isOn = false;
};

/// One still of the picker, with its price until it is bought.
class ProfileAvatarStillCell final : public ProfilePickerToggleCell {
public:
    void Setup(const Ref<ProfileAvatarStillModel>& model, bool isOn)
    {
        // Set before `SetIsOn`, which may publish at once: the tab answers by copying this cell's
        // `Model` into its `SelectModel`, and a stale one would change the choice.
        Model = model;
        avatarThumbnail->Setup(Row<IAvatarThumbnailCell>(model), true);
        ShowMarks(!model->IsActivated(), model->Price, model->IsBadgeOn);
        // A main unit's still gets the centre mark in place of a type icon, so exactly one of the
        // two is active, and the icon is set up only when it is shown.
        centerMark->SetActive(model->IsMainUnit);
        unitTypeIcon->SetActive(!model->IsMainUnit);
        if (!model->IsMainUnit)
            unitTypeIcon->Setup(model->GetUnitType());
        SetIsOn(isOn);
    }

    Ref<ProfileAvatarStillModel> Model;

private:
    void OnClick() override
    {
        // Only an owned still turns on by a tap. One for sale stays off and becomes the choice
        // through `Purchased`, once the request has been answered.
        if (Model->IsActivated())
            return SetIsOn(true);
        // Without a current town broker the tap on a still for sale does nothing.
        if (TownBroker* town = TownBroker::Current())
            town->Publish(PurchaseConfirmProfileAvatarStillMessage{Model});
    }

    Handle<AvatarThumbnailName> avatarThumbnail;
    Handle<EngineObject> centerMark;
    Handle<UnitTypeIcon> unitTypeIcon;
    FIELDS_WITH_BASE(ProfilePickerToggleCell, avatarThumbnail, centerMark, unitTypeIcon)
};

/// One frame of the picker, drawn for a member when it differs from member to member.
class ProfileFrameCell final : public ProfilePickerToggleCell {
public:
    void Setup(const Ref<ProfileFrameModel>& model, int characterId, bool isOn)
    {
        // As with the stills, the model has to be in place before `SetIsOn` publishes the cell.
        Model = model;
        thumbnail->Setup(model->Id(), characterId);
        ShowMarks(!model->IsPossessed(), model->Price(), model->IsBadgeOn);
        SetIsOn(isOn);
    }

    Ref<ProfileFrameModel> Model;

private:
    void OnClick() override
    {
        if (!Model->IsPossessed()) {
            if (TownBroker* town = TownBroker::Current())
                town->Publish(PurchaseConfirmProfileFrameMessage{Model});
            return;
        }
        // The toast belongs to the tap and not to `SetIsOn`, since `Setup` also turns the chosen
        // cell on and would repeat the message whenever the cell is drawn.
        SetIsOn(true);
        const auto row = Model->ProfileFrame();
        if (row && !row->MessageWhenSelected.empty())
            ShowToast(this, row->MessageWhenSelected);
    }

    Handle<ProfileFrameThumbnail> thumbnail;
    FIELDS_WITH_BASE(ProfilePickerToggleCell, thumbnail)
};

/// What the two tabs share: a sorted grid of cells of one kind, one of them chosen, and a purchase on the spot.
template <class Model, class Cell>
class ProfilePickerTab : public Component {
public:
    // Null when the current still or frame of the record is not in the list. It then stays null
    // until a cell is chosen or a purchase goes through, and `OnClickChange` leaves that part of
    // the record alone.
    Ref<Model> SelectModel;

protected:
    void OnWake() override
    {
        sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrder(); });
        sortButton->SortButton()->OnClickUp().Subscribe(this, [this] { OnClickSort(); });
        // Comes before the first `Bind`, which `Show` makes.
        scroll->Initialize();
        Broker::Receive<UpdateSelectToggleCell>().Subscribe(
            this, [this](const UpdateSelectToggleCell& message) { OnUpdateSelectToggleCell(message); });
    }

    void OnUpdateSelectToggleCell(const UpdateSelectToggleCell& message)
    {
        // The message comes through the shared broker, so cells outside this tab can send it too.
        // A hidden tab ignores it, and the cast below drops cells of another kind.
        if (!IsActiveInHierarchy())
            return;
        if (const auto cell = message.SelectCell.As<Cell>())
            SelectModel = cell->Model;
    }

    // What a tab supplies to the shared code: where its sort is stored, which kind it shows, how
    // its list is made again, and its purchase request.
    virtual Ref<SortData> StoredSort() const = 0;
    virtual bool IsFrame() const = 0;
    virtual void Rebuild() = 0;
    /// Buys what `ConfirmPurchase` asked about.
    virtual void Purchase() = 0;

    // One dialog serves both tabs, so the properties tell it whose sort types to offer and under
    // which name the sort is stored. The list is made again only if the answer reports a change.
    void OnClickSort()
    {
        const auto properties = New<ProfileStillSortProperties>();
        properties->SetIsFrame(IsFrame());
        properties->SetViewName(StoredSort()->ViewName());
        ViewLayer::Director()
            .Push(ViewNames::TownSelectProfileStillSortDialog, properties)
            .OnResult(this, [this](const ListDialogAnswer& answer) {
                if (answer.IsChanged())
                    Rebuild();
            });
    }

    void OnClickOrder()
    {
        const Ref<SortData> sort = StoredSort();
        sort->SetIsAscending(!sort->IsAscending());
        // Saved before `Rebuild`, which does not use this object but asks `StoredSort` again.
        SortFilter().SaveSortData(sort);
        Rebuild();
    }

    /// The chosen one leads, even where the filter leaves it out.
    void Show(std::vector<Ref<Model>> sorted, const std::function<bool(const Model&)>& isPossessed,
              const std::function<void(Cell&, const Ref<Model>&)>& setUp)
    {
        // An unknown sort type gives an empty list here, so the grid then shows the chosen model
        // alone, or nothing if none is chosen.
        models = std::move(sorted);
        if (SelectModel) {
            // Erased first so that it does not appear twice. With B chosen, A, B, C becomes B, A,
            // C; with D chosen but filtered out, it becomes D, A, B, C.
            std::erase(models, SelectModel);
            models.insert(models.begin(), SelectModel);
        }
        // Counted after the chosen one is put in front, so it is included even where the filter
        // drops it. If A and B of A, B, C are owned and an owned D is added, the text gets 3 and
        // 4, not 2 and 3.
        possessionText->Format(Count(models, [&](const Ref<Model>& model) { return isPossessed(*model); }),
                               Count(models));
        scroll->Bind<Cell>(models, setUp);
        sortButton->SetIsAscendingOrder(StoredSort()->IsAscending());
    }

    // The sort type is the index into `labelKeys`, so the keys have to stand in the order of the
    // enum's values. With two keys, 1 takes the second, while -1 or 2 is logged and the button
    // keeps its text.
    void SetSortLabel(int sortType, const std::vector<std::string_view>& labelKeys)
    {
        if (sortType < 0 || sortType >= Count(labelKeys))
            return LogError("[SortType] unsupported sort");
        sortButton->SetText(LocalizationText::Get(labelKeys[sortType]));
    }

    // Remembers the model and asks the player. `purchaseModel` is the only link between the
    // question and the request, so it is set before the dialog opens; the answer either leads to
    // `Purchase` or clears it.
    void ConfirmPurchase(const Ref<Model>& model, int price, const std::string& name, DateTimeOffset endAt)
    {
        purchaseModel = model;
        const auto confirm = New<ConsumptionConfirmProperties>();
        confirm->SetIsMountDialog(true);
        confirm->SetItemType(ItemType::coin);
        confirm->SetQuantity(price);
        confirm->SetTitle(LocalizationText::Get(purchaseConfirmDialogTitleLocalization));
        confirm->SetMessage(LocalizationText::Format(purchaseConfirmDialogMessageLocalization, price, name));
        confirm->SetButtonText(LocalizationText::Get(purchaseConfirmDialogButtonLocalization));
        // A default `endAt` means that there is no end to show, so the property is left unset.
        // Frames always pass it that way.
        if (endAt != DateTimeOffset{})
            confirm->SetEndAt(endAt);
        ViewLayer::Director()
            .Push(ViewNames::CommonConsumptionConfirmDialog, confirm)
            .OnResult(this, [this](const PopConsumptionConfirmProperties& answer) {
                if (answer.IsSelectedExecution())
                    Purchase();
                else
                    CancelPurchase();
            });
    }

    // Ends a purchase that the server has answered. The bought model becomes the choice before
    // `Rebuild`, so that `Show` puts it first and its cell is drawn as chosen. The choice still
    // reaches the profile only through the change button.
    void Purchased()
    {
        SelectModel = purchaseModel;
        purchaseModel = nullptr;
        Rebuild();
    }

public:
    void CancelPurchase() { purchaseModel = nullptr; }

protected:
    Handle<CommonSortButton> sortButton;
    Handle<UILocalizationText> possessionText;
    Handle<InfiniteGridScroll> scroll;
    // These three hold localization keys, not finished text. The message's text is formatted with
    // the price first and the name second.
    std::string purchaseConfirmDialogTitleLocalization;
    std::string purchaseConfirmDialogMessageLocalization;
    std::string purchaseConfirmDialogButtonLocalization;
    FIELDS(sortButton, possessionText, scroll, purchaseConfirmDialogTitleLocalization,
           purchaseConfirmDialogMessageLocalization, purchaseConfirmDialogButtonLocalization)

    std::vector<Ref<Model>> originalModles;
    // What the grid shows now: filtered, sorted, and led by the choice. `Show` replaces it each
    // time, while `originalModles` keeps everything that `Initialize` listed.
    std::vector<Ref<Model>> models;
    // Set from the question until the purchase is done or declined, and null otherwise.
    Ref<Model> purchaseModel;
};

/// The stills that the player has, and those she may buy.
class ProfileAvatarStillTab final : public ProfilePickerTab<ProfileAvatarStillModel, ProfileAvatarStillCell> {
public:
    static constexpr std::string_view SortViewName = "TownSelectProfileStillSortDialogAvatarStillTab";

    // Builds the list, marks what is new, finds the current still and only then draws, since
    // `Show` needs `SelectModel` to put it first. It appends to `originalModles`, so it is to be
    // called once.
    void Initialize(const PlayerProfileAvatar& avatarLarge)
    {
        for (const int id : EntityRepository::Get<PlayerUnitEntity>()->OpenedMainUnitAvatarIds())
            originalModles.push_back(New<ProfileAvatarStillModel>(id, true, false));
        const auto& bought = EntityRepository::Get<PlayerProfileEntity>()->ActivatedSubUnitAvatarIds;
        for (const int id : EntityRepository::Get<PlayerAvatarEntity>()->GetPreviousAvatarIdsFromHasAvatars(0)) {
            auto model = New<ProfileAvatarStillModel>(id, false, Contains(bought, id));
            // A bought still is listed even if it is no longer valid; one not bought must be
            // released and belong to a member whom the player may browse. A bought, unreleased
            // still therefore stays, and an unbought one is left out.
            if (model->IsActivated() || model->IsValid())
                originalModles.push_back(std::move(model));
        }
        // Read here, before `Refresh` marks the stills as viewed. The flag is kept in the model,
        // so the badges on the cells do not go out when the tab is opened.
        const auto& seen = Badges().ViewedProfileAvatarIds();
        for (const Ref<ProfileAvatarStillModel>& model : originalModles)
            model->IsBadgeOn = !Contains(seen, model->AvatarId);
        // A current still that is not listed stays as the record has it.
        SelectModel = FirstOrDefault(originalModles, [&](const Ref<ProfileAvatarStillModel>& model) {
            // Main and sub unit avatars come from separate tables, so the id alone could name one
            // of either. For id 5 with `is_main_unit` false, a main unit's still with id 5 is
            // passed over.
            return model->AvatarId == avatarLarge.avatar_id && model->IsMainUnit == avatarLarge.is_main_unit;
        });
        UpdateSortFilter();
    }

    void Refresh()
    {
        Badges().ViewProfileAvatarStill();
        scroll->Refresh();
    }

    // Starts from the full `originalModles` every time, so loosening the filter brings stills
    // back. The filter runs first and hands its new list to the sort; neither changes the
    // original.
    void UpdateSortFilter()
    {
        const Ref<FilterData> filter = SortFilter().GetFilterData(StillFilterViewName);
        const Ref<SortData> sort = StoredSort();
        Show(
            ProfileStillSortFilter::ExecuteSort(ProfileStillSortFilter::ExecuteFilter(originalModles, *filter), *sort),
            [](const ProfileAvatarStillModel& model) { return model.IsActivated(); },
            [this](ProfileAvatarStillCell& cell, const Ref<ProfileAvatarStillModel>& model) {
                // `SelectModel` is read when a cell is set up, not when the list is bound, so a
                // cell drawn later still shows the latest choice.
                cell.Setup(model, model == SelectModel);
            });
        SetSortLabel(sort->SortType(),
                     {"TownSelectProfileStillSortDialogLayer-04", "TownSelectProfileStillSortDialogLayer-05"});
        filterButton->SetStateOn(filter->UseFilter(), true);
    }

    // Sends the request for the still that was confirmed, and does nothing when no purchase is
    // pending. The callback reads `purchaseModel` again, so it has to stay set until the answer
    // comes.
    void PurchaseAvtartStill()
    {
        if (!purchaseModel)
            return;
        PlayerProfileAvatarBuyRequest request;
        request.unit_avatar_id = purchaseModel->AvatarId;
        request.current_item_info = CoinsHeld();
        QueueRequest(std::move(request), this, [this](const auto&) {
            // Activated before `Purchased`, which clears `purchaseModel` and makes the list again:
            // the place among owned stills, the count and the missing price all depend on it.
            purchaseModel->Activate();
            Purchased();
        });
    }

private:
    void OnWake() override
    {
        // The base makes the buttons and the grid work; an override that left this call out would
        // lose the sorting and the choosing.
        ProfilePickerTab::OnWake();
        filterButton->OnClickUp().Subscribe(this, [this] {
            const auto properties = New<ProfileStillFilterProperties>();
            // The dialog gets the full list and not the filtered one, so its choices are not
            // narrowed by the filter already in use.
            properties->SetModels(originalModles);
            ViewLayer::Director()
                .Push(ViewNames::TownSelectProfileStillFilterDialog, properties)
                .OnResult(this, [this](const ListDialogAnswer& answer) {
                    if (answer.IsChanged())
                        Rebuild();
                });
        });
        if (TownBroker* town = TownBroker::Current())
            town->Receive<PurchaseConfirmProfileAvatarStillMessage>().Subscribe(
                this, [this](const PurchaseConfirmProfileAvatarStillMessage& message) {
                    // A hidden tab must not open a confirmation.
                    if (IsActiveInHierarchy())
                        OnPurchaseConfirm(message.Model);
                });
    }

    Ref<SortData> StoredSort() const override
    {
        return SortFilter().GetSortData(std::string(SortViewName), true,
                                        ToInt(ProfileStillSortFilter::AvatarStillSortType::Member));
    }
    bool IsFrame() const override { return false; }
    void Rebuild() override { UpdateSortFilter(); }
    void Purchase() override { PurchaseAvtartStill(); }

    void OnPurchaseConfirm(const Ref<ProfileAvatarStillModel>& model)
    {
        // The name is that of the still's icon; a still without one is named as its avatar is.
        const auto icon = Table<ProfileIconData>().FirstOrDefault(model->AvatarId);
        const auto& member = model->Character;
        // The offer ends at the member's graduation, in server time, when she has a graduation
        // date. Without a member or a date the default value goes in, and the dialog shows no end.
        ConfirmPurchase(model, model->Price, icon ? icon->Name() : model->GetName(),
                        member && member->GraduateDate != DateTime{} ? member->MoveToServerTimeGraduate()
                                                                     : DateTimeOffset{});
    }

    Handle<CommonPushButton> filterButton;
    FIELDS_WITH_BASE(ProfilePickerTab, filterButton)
};

/// The frames that the player has been given, bought or for sale.
class ProfileFrameTab final : public ProfilePickerTab<ProfileFrameModel, ProfileFrameCell> {
public:
    static constexpr std::string_view SortViewName = "TownSelectProfileStillSortDialogFrameTab";

    // Follows the same order as the stills' tab: list, badges, current frame, then drawing. Every
    // frame of the profile entity is listed, owned or not, and no filter applies.
    void Initialize(int frameId)
    {
        for (const Ref<PlayerProfileFrame>& frame : EntityRepository::Get<PlayerProfileEntity>()->Frames())
            originalModles.push_back(New<ProfileFrameModel>(frame));
        const auto& seen = Badges().ViewedProfileFrameIds();
        for (const Ref<ProfileFrameModel>& model : originalModles)
            model->IsBadgeOn = !Contains(seen, model->Id());
        goBadge->SetActive(Badges().IsBadgeOnForProfileFrame());
        // A current frame that is not listed stays as the record has it.
        SelectModel =
            FirstOrDefault(originalModles, [&](const Ref<ProfileFrameModel>& model) { return model->Id() == frameId; });
        UpdateSort();
    }

    void Refresh(int memberId)
    {
        // All listed frames are marked as viewed, not just those scrolled to, so the tab's own
        // badge goes out at once. The badges on the cells stay, since each model keeps its flag.
        Badges().ViewProfileFrame(Select(originalModles, &ProfileFrameModel::Id));
        goBadge->SetActive(false);
        // Set before the grid is refreshed, because the cells read it as they are set up. Until
        // the tab is first opened it is 0.
        characterId = memberId;
        scroll->Refresh();
    }

    void UpdateSort()
    {
        const Ref<SortData> sort = StoredSort();
        Show(
            ProfileStillSortFilter::ExecuteSort(originalModles, *sort),
            [](const ProfileFrameModel& model) { return model.IsPossessed(); },
            [this](ProfileFrameCell& cell, const Ref<ProfileFrameModel>& model) {
                cell.Setup(model, characterId, model == SelectModel);
            });
        SetSortLabel(sort->SortType(),
                     {"TownSelectProfileStillSortDialogLayer-02", "TownSelectProfileStillSortDialogLayer-03"});
    }

    // Works as the stills' purchase does, but has no model to activate: ownership is read from the
    // frame's record.
    void PurchaseFrame()
    {
        if (!purchaseModel)
            return;
        PlayerProfileFrameBuyRequest request;
        request.profile_frame_id = purchaseModel->Id();
        request.current_item_info = CoinsHeld();
        // The answer has activated the model's record already.
        QueueRequest(std::move(request), this, [this](const auto&) { Purchased(); });
    }

private:
    void OnWake() override
    {
        ProfilePickerTab::OnWake();
        if (TownBroker* town = TownBroker::Current())
            town->Receive<PurchaseConfirmProfileFrameMessage>().Subscribe(
                this, [this](const PurchaseConfirmProfileFrameMessage& message) {
                    if (!IsActiveInHierarchy())
                        return;
                    const auto row = message.Model->ProfileFrame();
                    // A frame without a master row is asked about with an empty name, and its
                    // price comes out as 0.
                    ConfirmPurchase(message.Model, message.Model->Price(), row ? row->Name : "", {});
                });
    }

    Ref<SortData> StoredSort() const override
    {
        return SortFilter().GetSortData(std::string(SortViewName), false,
                                        ToInt(ProfileStillSortFilter::FrameSortType::Get));
    }
    bool IsFrame() const override { return true; }
    void Rebuild() override { UpdateSort(); }
    void Purchase() override { PurchaseFrame(); }

    Handle<EngineObject> goBadge;
    FIELDS_WITH_BASE(ProfilePickerTab, goBadge)

    int characterId = 0;
};

/// Where the player picks the large still of the profile card and the frame around it, and buys either for coins.
/// The choice goes into the profile's pending change.
class TownSelectProfileStillDialogLayer final : public ViewLayerOf<BaseChangeProfileProperties> {
public:
    // The values are the dialog's tab indices, compared with the index that it reports, so they
    // have to follow the order of its tabs.
    enum class TabType { AvatarLarge = 0, Frame = 1 };

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }
    void OnLayerAppear() override { ShowPickerWallet(); }
    void OnLayerDisappear() override { HidePickerWallet(); }

    TabType CurrentTabType() const { return static_cast<TabType>(dialog->ViewTabIndex()); }
    // Gives the pending change itself and not a copy, so what `OnClickChange` sets stays in the
    // properties after this view is gone.
    ChangeDifferenceProfile& Record() const { return *GetProperties()->ChangeDifferenceProfile(); }
    void OnTabChanged(int tabType);
    void OnClickChange();

    Handle<CommonUniqueDialog> dialog;
    Handle<ProfileAvatarStillTab> avatarStillTab;
    Handle<ProfileFrameTab> frameTab;
    FIELDS(dialog, avatarStillTab, frameTab)
};

// Connects the dialog and fills both tabs from the record, so the frames are ready even if their
// tab is never opened.
void TownSelectProfileStillDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The event also carries tabs that are being left. Passing those on would mark their contents
    // as viewed and redraw a tab that is going away.
    dialog->OnTabChanged().Subscribe(this, [this](int tabIndex, bool isSelected) {
        if (isSelected)
            OnTabChanged(tabIndex);
    });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        // Any other button closes without writing the choice. Purchases already made are not
        // undone by that.
        if (type == ButtonType::Normal1)
            OnClickChange();
        else
            dialog->Close();
    });
    avatarStillTab->Initialize(*Record().AvatarLarge());
    frameTab->Initialize(Record().FrameId());
}

// Marks the opened tab as viewed and redraws it. The frames are redrawn on each visit because the
// member they are drawn for follows the still chosen in the other tab.
void TownSelectProfileStillDialogLayer::OnTabChanged(int tabType)
{
    if (tabType != ToInt(TabType::Frame))
        return avatarStillTab->Refresh();
    // With no listed still chosen, the frames are drawn for the member whom the profile shows.
    const auto& still = avatarStillTab->SelectModel;
    // A chosen still without a member gives 0; the profile's own member is used only when no still
    // is chosen at all.
    frameTab->Refresh(still ? still->CharacterId()
                            : EntityRepository::Get<PlayerEntity>()->Player->profile_avatar->CharacterId());
}

// Writes the choices of both tabs, whichever one is open. A still needs its kind along with its
// id, for the same reason as in the search for the current one.
void TownSelectProfileStillDialogLayer::OnClickChange()
{
    // What is not listed, and so cannot have been chosen, stays as the record has it.
    if (const auto& still = avatarStillTab->SelectModel)
        Record().UpdateAvatarLarge(still->IsMainUnit, still->AvatarId);
    if (const auto& frame = frameTab->SelectModel)
        Record().SetFrameId(frame->Id());
    // The view is popped by the `OnClosed` subscription, not here.
    dialog->Close();
}

} // namespace

REGISTER_COMPONENT(ProfileAvatarStillCell);
REGISTER_COMPONENT(ProfileFrameCell);
REGISTER_COMPONENT(ProfileAvatarStillTab);
REGISTER_COMPONENT(ProfileFrameTab);
REGISTER_COMPONENT(TownSelectProfileStillDialogLayer);

} // namespace Orvel::Profile

/*
 * Fills one grid with icons or frames, depending on the tab, and carries the player's choice or
 * purchase out of it. Icon data moves through a chain: SetupIcons reads the owned and purchasable
 * icons, UpdateFilter merges those that pass into `icons`, UpdateSort orders them and binds the
 * grid, and UpdatePossessionText counts the result. After a change to one step's data, the later
 * steps must run again. An owned cell announces a tap through the broker, while one for sale
 * reports an action with its index. Choices stay in the layer until the confirming button writes
 * them to the record.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/profile/change_difference_profile.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "network/api_request_task.h"
#include "network/apis/player/profile.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "town/profile/pickers/picker_wallet.h"
#include "town/profile/pickers/thumbnail_sort_filter.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/toggle_cell.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

const std::string ThumbnailFilterViewName(ViewNames::TownSelectProfileThumbnailFilterDialog);
// Ties the cell's ReportAction to the layer's OnCellAction; both must use the same name or a tap
// on a price does nothing.
constexpr std::string_view PurchaseAction = "purchase";

/// An icon in a frame. On the icon tab each cell is another icon, on the frame tab another frame. An icon for sale
/// shows its price and is never switched on: a tap on it reports "purchase" to the list.
class ProfileThumbnailCell final : public ToggleCell {
public:
    // Both ids are set on either tab, because the picture is an icon inside a frame: the tab's own
    // item varies from cell to cell, and the other id is the current choice.
    void Setup(bool isIconMode, int iconId, int frameId, bool isOn, bool isPurchasedValue)
    {
        IconId = iconId;
        FrameId = frameId;
        isPurchased = isPurchasedValue;
        thumbnail->SetupIconById(iconId, false, GameMode::stage, true);
        thumbnail->SetupIconFrameById(frameId);
        goPrice->SetActive(!isPurchased);
        if (!isPurchased) {
            // The price is looked up again from the table by id; a missing row shows 0.
            const auto icon = Table<ProfileIconData>().FirstOrDefault(iconId);
            priceText->Set(isIconMode && icon ? icon->Price : 0);
        }
        SetIsOn(isOn);
    }

    bool IsOn() const override { return button->IsOn(); }
    // Changes the state and the look without calling PublishMessage, so that filling a cell from
    // Setup does not count as the player choosing it.
    void SetIsOn(bool value) override
    {
        button->SetStateOn(value, true);
        ShowState(value);
    }

    int IconId = 0;
    int FrameId = 0;

private:
    void OnWake() override
    {
        // Remembers the resting height once. ShowState measures from it and not from the current
        // position, so repeated calls do not add up: with a start of 10 and an offset of -5, a
        // chosen cell sits at 5 however often it is shown.
        startY = thumbnailTransform->LocalPosition().y;
        button->OnClickUp().Subscribe(this, [this] {
            // An icon for sale is put back to off and the handler returns before PublishMessage,
            // so the current selection stays as it was while the purchase is being confirmed.
            if (!isPurchased) {
                button->SetStateOn(false, true);
                ReportAction(PurchaseAction);
                return;
            }
            OnUpdateToggle(button->IsOn());
        });
    }

    void OnUpdateToggle(bool isOn)
    {
        ShowState(isOn);
        // Switching off is not announced; the layer hears just of the cell that became chosen.
        if (isOn)
            PublishMessage();
    }

    void ShowState(bool isOn)
    {
        Vector3 position = thumbnailTransform->LocalPosition();
        position.y = startY + (isOn ? selectedOffset : 0.0f);
        thumbnailTransform->SetLocalPosition(position);
        // A chosen cell stops taking taps, so the player cannot tap it off and be left with no
        // choice.
        button->SetInteractable(!isOn);
        button->SetColor(true);
    }

    Handle<CommonPushButton> button;
    Handle<ProfileThumbnail> thumbnail;
    Handle<Transform> thumbnailTransform;
    Handle<EngineObject> goPrice;
    Handle<UILocalizationText> priceText;
    float selectedOffset = -5;
    FIELDS(button, thumbnail, thumbnailTransform, goPrice, priceText, selectedOffset)

    float startY = 0;
    bool isPurchased = true;
};

/// Where the player picks the profile's icon and its frame, and buys an icon of a member for coins. The choice goes
/// into the profile's pending change.
class TownSelectProfileThumbnailLayer final : public ViewLayerOf<BaseChangeProfileProperties> {
public:
    // The numbers are compared with the dialog's tab index, so they must follow the order of its
    // tabs.
    enum class TabType { Icon = 0, Frame = 1 };

private:
    void InitializeOnce() override;
    void OnLayerAppear() override { ShowPickerWallet(); }
    void OnLayerDisappear() override { HidePickerWallet(); }

    bool IsIconTab() const { return dialog->ViewTabIndex() == ToInt(TabType::Icon); }
    // The tab index is appended to the name, which gives each tab its own stored sort: the key
    // ends in 0 for icons and in 1 for frames.
    std::string SortDataViewName() const
    {
        return std::string(ViewNames::TownSelectProfileThumbnailSortDialog) + std::to_string(dialog->ViewTabIndex());
    }
    Ref<SortData> StoredSort() const
    {
        return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(SortDataViewName(), false, 0);
    }
    // Dereferences the change without a test. It relies on InitializeOnce having put a record into
    // the properties when the opener gave none.
    ChangeDifferenceProfile& Record() const { return *GetProperties()->ChangeDifferenceProfile(); }

    void SetupIcons();
    void UpdateFilter();
    void UpdateSort();
    void SetupScroll();
    void UpdatePossessionText();
    void OnTabChanged();
    void OnUpdateSelectToggleCell(const UpdateSelectToggleCell& message);
    void OnPurchaseConfirm(int iconId);
    void PurchaseIcon();
    DateTimeOffset InsertedAt(int iconId) const;

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    Handle<UILocalizationText> possessionText;
    Handle<InfiniteGridScroll> gridScroll;
    std::string purchaseConfirmDialogTitleLocalization;
    std::string purchaseConfirmDialogMessageLocalization;
    std::string purchaseConfirmDialogButtonLocalization;
    std::string iconPossessionLocalization;
    std::string framePossessionLocalization;
    FIELDS(dialog, sortButton, filterButton, possessionText, gridScroll, purchaseConfirmDialogTitleLocalization,
           purchaseConfirmDialogMessageLocalization, purchaseConfirmDialogButtonLocalization,
           iconPossessionLocalization, framePossessionLocalization)

    Rows<ProfileIconData> possessedIcons;
    Rows<ProfileIconData> canPurchasedIcons;
    // What the icon tab lists, in grid order. A purchase action's index is looked up here, so any
    // change to it must be followed by a new bind.
    Rows<ProfileIconData> icons;
    // The owned icons that pass the filter; the text shows this number beside the size of `icons`.
    int filteredPossessedIconsCount = 0;
    std::vector<Ref<PlayerProfileIconFrame>> frames;
    // This id and the frame's are the working choice. Closing the dialog with another button
    // leaves the record untouched.
    int selectedIconId = 0;
    int selectedFrameId = 0;
    // Carries the icon's id from the confirmation dialog to the request that PurchaseIcon sends.
    int purchaseIconId = 0;
};

void TownSelectProfileThumbnailLayer::OnUpdateSelectToggleCell(const UpdateSelectToggleCell& message)
{
    // The message arrives through the broker and not from this grid directly, so a cell of another
    // type is ignored.
    const auto cell = message.SelectCell.As<ProfileThumbnailCell>();
    if (!cell)
        return;
    (IsIconTab() ? selectedIconId : selectedFrameId) = IsIconTab() ? cell->IconId : cell->FrameId;
}

void TownSelectProfileThumbnailLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        // Normal1 is the confirming button and saves both ids, whichever tab is open. Every button
        // then closes the dialog, and the view itself is popped from OnClosed.
        if (type == ButtonType::Normal1) {
            Record().SetThumbnailId(selectedIconId);
            Record().SetThumbnailFrameId(selectedFrameId);
        }
        dialog->Close();
    });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The event also comes with `isSelected` false; reacting to that as well would rebuild the
    // lists for a tab being left.
    dialog->OnTabChanged().Subscribe(this, [this](int, bool isSelected) {
        if (isSelected)
            OnTabChanged();
    });
    sortButton->SortButton()->OnClickUp().Subscribe(this, [this] {
        const auto properties = New<TownSelectProfileThumbnailSortDialogEnterProperties>();
        properties->SetIsFrame(!IsIconTab());
        properties->SetViewName(SortDataViewName());
        Director()
            .Push(ViewNames::TownSelectProfileThumbnailSortDialog, properties)
            .OnResult(this, [this](const ListDialogAnswer& sorted) {
                if (sorted.IsChanged())
                    UpdateSort();
            });
    });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] {
        const Ref<SortData> sort = StoredSort();
        // The flipped direction is saved before UpdateSort, which reads the stored sort afresh.
        sort->SetIsAscending(!sort->IsAscending());
        ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
        UpdateSort();
        gridScroll->Refresh();
    });
    filterButton->OnClickUp().Subscribe(this, [this] {
        const auto properties = New<TownSelectProfileThumbnailFilterDialogProperties>();
        // The dialog gets both lists unfiltered, so a filter already in force does not shrink what
        // it works on.
        Rows<ProfileIconData> all = possessedIcons;
        all.insert(all.end(), canPurchasedIcons.begin(), canPurchasedIcons.end());
        properties->SetIcons(all);
        Director()
            .Push(ViewNames::TownSelectProfileThumbnailFilterDialog, properties)
            .OnResult(this, [this](const ListDialogAnswer& filtered) {
                if (!filtered.IsChanged())
                    return;
                // The order matters: UpdateFilter rebuilds `icons` from the source lists,
                // UpdateSort orders and binds it, and the text counts what came out.
                UpdateFilter();
                UpdateSort();
                UpdatePossessionText();
            });
    });
    Broker::Receive<UpdateSelectToggleCell>().Subscribe(
        this, [this](const UpdateSelectToggleCell& message) { OnUpdateSelectToggleCell(message); });
    // Frame cells are set up as purchased and so report no purchase; the tab test keeps the index
    // from being read against `icons` while frames are shown.
    gridScroll->OnCellAction(PurchaseAction).Subscribe(this, [this](int index) {
        if (IsIconTab())
            OnPurchaseConfirm(At(icons, index)->Id);
    });

    // The mission shortcut opens it with nothing: it then edits a record of its own, which nothing saves.
    if (!GetProperties()->ChangeDifferenceProfile())
        GetProperties()->SetChangeDifferenceProfile(
            New<ChangeDifferenceProfile>(*EntityRepository::Get<PlayerEntity>()->Player));
    // A current icon or frame that is not listed stays chosen, so that confirming keeps it.
    selectedIconId = Record().ThumbnailId();
    selectedFrameId = Record().ThumbnailFrameId();
    SetupIcons();
    // A copy of the list: UpdateSort reorders it here and leaves the entity's own order alone.
    frames = EntityRepository::Get<PlayerProfileEntity>()->IconFrames;
    gridScroll->Initialize();
    // Opened last, once the handlers, the chosen ids and the source lists that OnTabChanged
    // depends on are in place.
    dialog->Open();
}

// Searches the owned icons one by one. An icon not owned gets the default time, so icons for sale
// tie with each other when sorted by time and fall through to the next key.
DateTimeOffset TownSelectProfileThumbnailLayer::InsertedAt(int iconId) const
{
    for (const Ref<PlayerProfileIcon>& owned : EntityRepository::Get<PlayerProfileEntity>()->Icons) {
        if (owned->profile_icon_id == iconId)
            return owned->InsertedAt;
    }
    return {};
}

// Runs on opening and again after a purchase. `icons` still holds the old result afterwards, until
// UpdateFilter is called.
void TownSelectProfileThumbnailLayer::SetupIcons()
{
    const auto& entity = *EntityRepository::Get<PlayerProfileEntity>();
    possessedIcons = entity.GetPossessedIcons();
    canPurchasedIcons = entity.GetCanPurchasedIcons();
}

// Frames have no filter, so on their tab this returns and leaves `icons` and the count as they
// were.
void TownSelectProfileThumbnailLayer::UpdateFilter()
{
    if (!IsIconTab())
        return;
    const Ref<FilterData> filter =
        ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(ThumbnailFilterViewName);
    // The two lists are filtered apart so that the owned ones can be counted: if 8 owned icons and
    // 3 for sale pass, the count is 8 and `icons` holds 11.
    const auto possessed = ProfileThumbnailSortFilter::ExecuteFilter(possessedIcons, *filter);
    filteredPossessedIconsCount = Count(possessed);
    icons = possessed;
    const auto purchasable = ProfileThumbnailSortFilter::ExecuteFilter(canPurchasedIcons, *filter);
    icons.insert(icons.end(), purchasable.begin(), purchasable.end());
    filterButton->SetStateOn(filter->UseFilter(), true);
}

// Orders the current tab's list by its stored sort, labels the sort button and rebinds the grid.
// It starts from the list as it stands, so a changed filter needs UpdateFilter first.
void TownSelectProfileThumbnailLayer::UpdateSort()
{
    const Ref<SortData> sort = StoredSort();
    if (IsIconTab()) {
        // Owned icons and those for sale are split and sorted separately, so the owned ones stay
        // in front in either direction. One sort over the whole list would mix them, or swap the
        // groups when the direction flips.
        const auto isPossessed = [this](const Row<ProfileIconData>& icon) { return Contains(possessedIcons, icon); };
        const auto time = [this](int iconId) { return InsertedAt(iconId); };
        Rows<ProfileIconData> sorted =
            ProfileThumbnailSortFilter::ExecuteThumbnailSort(Where(icons, isPossessed), *sort, time);
        const auto purchasable = ProfileThumbnailSortFilter::ExecuteThumbnailSort(
            Where(icons, [&](const Row<ProfileIconData>& icon) { return !isPossessed(icon); }), *sort, time);
        sorted.insert(sorted.end(), purchasable.begin(), purchasable.end());
        // The chosen icon leads, even one that the filter leaves out.
        std::erase_if(sorted, [this](const Row<ProfileIconData>& icon) { return icon->Id == selectedIconId; });
        // Looked up among all owned icons and not in `icons`, which the filter may have cut it
        // from. The erase before it prevents a double: 4, 7, 9 with 7 chosen becomes 7, 4, 9. If
        // the chosen icon is not owned, nothing is put in front.
        if (const auto selected = FirstOrDefault(
                possessedIcons, [this](const Row<ProfileIconData>& icon) { return icon->Id == selectedIconId; }))
            sorted.insert(sorted.begin(), selected);
        icons = sorted;
        const auto type = static_cast<ProfileThumbnailSortFilter::ThumbnailSortType>(sort->SortType());
        if (type == ProfileThumbnailSortFilter::ThumbnailSortType::Get)
            sortButton->SetText(LocalizationText::Get("TownSelectProfileThumbnailSortDialogLayer-05"));
        else if (type == ProfileThumbnailSortFilter::ThumbnailSortType::Member)
            sortButton->SetText(LocalizationText::Get("TownSelectProfileThumbnailSortDialogLayer-08"));
        else if (type == ProfileThumbnailSortFilter::ThumbnailSortType::Rarity)
            sortButton->SetText(LocalizationText::Get("TownSelectProfileThumbnailSortDialogLayer-06"));
        else
            LogError("[ThumbnailSortType] unsupported sort");
    } else {
        // The chosen frame is held out of the sort and put back first. When no frame matches,
        // `selected` is null, and `rest` is the whole list.
        const auto selected = FirstOrDefault(frames, [this](const Ref<PlayerProfileIconFrame>& frame) {
            return frame->profile_icon_frame_id == selectedFrameId;
        });
        auto rest = Where(frames, [&](const Ref<PlayerProfileIconFrame>& frame) { return frame != selected; });
        frames = ProfileThumbnailSortFilter::ExecuteFrameSort(rest, *sort);
        if (selected)
            frames.insert(frames.begin(), selected);
        const auto type = static_cast<ProfileThumbnailSortFilter::FrameSortType>(sort->SortType());
        if (type == ProfileThumbnailSortFilter::FrameSortType::Get)
            sortButton->SetText(LocalizationText::Get("TownSelectProfileThumbnailSortDialogLayer-05"));
        else if (type == ProfileThumbnailSortFilter::FrameSortType::Id)
            sortButton->SetText(LocalizationText::Get("TownSelectProfileThumbnailSortDialogLayer-07"));
        else
            LogError("[ProfileThumbnailSortFilter::FrameSortType] unsupported sort");
    }
    sortButton->SetIsAscendingOrder(sort->IsAscending());
    SetupScroll();
}

// Binds the grid to the current tab's list. The callbacks read the chosen ids when they fill a
// cell, not when they are bound, so cells filled later show the latest choice.
void TownSelectProfileThumbnailLayer::SetupScroll()
{
    if (IsIconTab()) {
        gridScroll->Bind<ProfileThumbnailCell>(icons, [this](ProfileThumbnailCell& cell,
                                                             const Row<ProfileIconData>& icon) {
            // Each icon is drawn in the chosen frame, and counts as purchased unless it is in the
            // purchasable list.
            cell.Setup(true, icon->Id, selectedFrameId, icon->Id == selectedIconId, !Contains(canPurchasedIcons, icon));
        });
    } else {
        gridScroll->Bind<ProfileThumbnailCell>(
            frames, [this](ProfileThumbnailCell& cell, const Ref<PlayerProfileIconFrame>& frame) {
                // The final `true` marks every frame as purchased, since this list holds frames
                // the player has; no price is shown on this tab.
                cell.Setup(false, selectedIconId, frame->profile_icon_frame_id,
                           frame->profile_icon_frame_id == selectedFrameId, true);
            });
    }
}

// Icons take two numbers, the owned ones that pass and the length of the list; frames take one.
// Call it after UpdateFilter and UpdateSort, or it shows the previous counts.
void TownSelectProfileThumbnailLayer::UpdatePossessionText()
{
    if (IsIconTab())
        possessionText->SetFormat(LocalizationText::Get(iconPossessionLocalization), filteredPossessedIconsCount,
                                  Count(icons));
    else
        possessionText->SetFormat(LocalizationText::Get(framePossessionLocalization), Count(frames));
}

// Rebinds everything for the new tab, which also lets its cells pick up an icon or frame just
// chosen on the other one. The scroll returns to the top because the old position belonged to
// another list.
void TownSelectProfileThumbnailLayer::OnTabChanged()
{
    filterButton->SetActive(IsIconTab());
    UpdateFilter();
    UpdateSort();
    gridScroll->ScrollToTop();
    UpdatePossessionText();
}

void TownSelectProfileThumbnailLayer::OnPurchaseConfirm(int iconId)
{
    // Stored before the dialog is pushed, because the answer arrives later and does not carry the
    // id.
    purchaseIconId = iconId;
    const auto icon = Table<ProfileIconData>().FirstOrDefaultWithErrorLog(iconId);
    if (!icon)
        return;
    const auto member = icon->CharacterData();
    const auto confirm = New<ConsumptionConfirmProperties>();
    confirm->SetIsMountDialog(true);
    confirm->SetItemType(ItemType::coin);
    confirm->SetQuantity(icon->Price);
    confirm->SetTitle(LocalizationText::Get(purchaseConfirmDialogTitleLocalization));
    confirm->SetMessage(LocalizationText::Format(purchaseConfirmDialogMessageLocalization, icon->Price, icon->Name()));
    confirm->SetButtonText(LocalizationText::Get(purchaseConfirmDialogButtonLocalization));
    // The end time is the member's graduation in server time. An icon with no member, or a member
    // whose graduation date is unset, passes a default time instead.
    confirm->SetEndAt(member && member->GraduateDate != DateTime{} ? member->MoveToServerTimeGraduate()
                                                                   : DateTimeOffset{});
    Director()
        .Push(ViewNames::CommonConsumptionConfirmDialog, confirm)
        .OnResult(this, [this](const PopConsumptionConfirmProperties& confirmed) {
            if (confirmed.IsSelectedExecution())
                PurchaseIcon();
        });
}

// Sends the stored id and, on the reply, runs the whole chain again from SetupIcons, since a
// bought icon has to change lists. The bought icon does not become the chosen one; the player
// still has to tap it.
void TownSelectProfileThumbnailLayer::PurchaseIcon()
{
    PlayerProfileIconBuyRequest request;
    request.profile_icon_id = purchaseIconId;
    QueueRequest(request, this, [this](const auto&) {
        SetupIcons();
        UpdateFilter();
        UpdateSort();
        UpdatePossessionText();
        gridScroll->ScrollToTop();
    });
}

} // namespace

REGISTER_COMPONENT(ProfileThumbnailCell);
REGISTER_COMPONENT(TownSelectProfileThumbnailLayer);

} // namespace Orvel::Profile

/*
 * Lets the player pick a guild icon from a sorted grid and hands the pick back through the
 * dialog's properties. The icons on offer come from master data or from the server, as the
 * properties say, and every sort builds the shown list from them anew. A pressed cell publishes a
 * message, on which the layer writes the icon's id to the properties, and cells compare themselves
 * with that id when bound. The sort order lives in a store shared with the sort dialog and is read
 * again after each change. Closing without having confirmed returns null.
 */
#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/sort_dialog.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild.h"
#include "masterdata/units/character.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/dialogs/guild_icon_sort_manager.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/toggle_cell.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Guild {
namespace {

// Binding and flipping both read the order through here, so they share one key and one default.
Ref<SortData> StoredSort()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(std::string(GuildIconSortManager::SortKey),
                                                                       false, ToInt(GuildIconSortManager::SortType{}));
}

/// One icon of the selection. The selected one cannot be pressed again.
class GuildSelectIconCell final : public ToggleCell {
public:
    // Sets the on state without publishing, so binding a cell does not count as a pick.
    void Setup(const GuildIconData& icon, bool isOn)
    {
        guildThumbnail->SetupIcon(icon.Id);
        nameText->SetText(icon.Name);
        SetIsOn(isOn);
    }

    bool IsOn() const override { return button->IsOn(); }
    void SetIsOn(bool value) override
    {
        button->SetStateOn(value, true);
        LockWhenOn(value);
    }

    // Runs on a press only. The message goes out just for a cell turned on, and it is what makes
    // the layer record the pick.
    void OnUpdateToggle(bool isOn)
    {
        LockWhenOn(isOn);
        if (isOn)
            PublishMessage();
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] { OnUpdateToggle(button->IsOn()); });
    }

private:
    /// The pick takes no press, yet keeps its colours: its frame says it is chosen.
    void LockWhenOn(bool isOn)
    {
        button->SetInteractable(!isOn);
        button->SetColor(true);
    }

    Handle<CommonPushButton> button;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> nameText;
    FIELDS(button, guildThumbnail, nameText)
};

/// Picks a guild's icon: for a new guild among those that every guild starts with, for the admin among those the guild
/// owns, which it then sends. The pick leads the list whatever its order.
class TownGuildIconSelectDialogLayer final : public ViewLayerOf<GuildIconSelectDialogProperties> {
    void InitializeOnce() override;

    void Open();
    void UpdateSort();
    void FlipOrder();
    void Confirm(ButtonType type);

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> possessionText;
    Handle<CommonSortButton> sortButton;
    FIELDS(dialog, gridScroll, possessionText, sortButton)

    std::vector<Row<GuildIconData>> icons;
    // The icons on offer, in the order they came. The vector above is the sorted copy, whose
    // positions match the cell indices.
    std::vector<Row<GuildIconData>> defaultIcons;
    // Set once the player confirms. It decides whether closing returns the properties or null.
    bool isSelectSettingButton = false;
};

void TownGuildIconSelectDialogLayer::InitializeOnce()
{
    // The cast drops messages from toggle cells of other kinds. The index counts in the sorted
    // list that was bound; looking it up in defaultIcons would record a different icon.
    Broker::Receive<UpdateSelectToggleCell>().Subscribe(this, [this](const UpdateSelectToggleCell& message) {
        if (const auto cell = message.SelectCell.As<GuildSelectIconCell>())
            GetProperties()->SetSelectIconId(icons.at(static_cast<size_t>(cell->Index()))->Id);
    });
    gridScroll->Initialize();
    dialog->OnClosed().Subscribe(
        this, [this] { PopOwnView(isSelectSettingButton ? Ref<Properties>(GetProperties()) : nullptr); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { Confirm(type); });
    sortButton->SortButton()->OnClickUp().Subscribe(this, [this] {
        Director().Push(ViewNames::TownGuildIconSortDialog).OnResult(this, [this](const ListDialogAnswer& sorted) {
            if (sorted.IsChanged())
                UpdateSort();
        });
    });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { FlipOrder(); });

    if (!GetProperties()->IsIncludePossession()) {
        for (const GuildIconData& icon : Table<GuildIconData>()) {
            // Offers an icon only if it is given from the start and its character exists and has
            // joined. An icon without a character is left out.
            if (const auto character = icon.Character(); icon.IsGivingFromFirst && character && character->IsJoin())
                defaultIcons.push_back(RefTo(&icon));
        }
        return Open();
    }
    // Stays hidden until the owned icons arrive; Open shows it again.
    dialog->SetActive(false);
    // Nothing else would close a dialog that never opened.
    QueueRequest(
        GuildIconListRequest{}, this,
        [this](const Ref<GuildIconListResponse>& response) {
            defaultIcons.clear();
            for (const Ref<GuildGuildIcon>& owned : response->icons) {
                // An owned id without a row in the table is logged and left out, so defaultIcons
                // holds no null rows.
                if (const auto icon = Table<GuildIconData>().FirstOrDefaultWithErrorLog(owned->icon_id))
                    defaultIcons.push_back(icon);
            }
            Open();
        },
        [this](const auto&) { PopView(); });
}

// Both ways of gathering icons end here, and defaultIcons must be complete by then: the grid and
// the count of icons are filled from it before the dialog opens.
void TownGuildIconSelectDialogLayer::Open()
{
    dialog->SetActive(true);
    UpdateSort();
    possessionText->Set(static_cast<int>(defaultIcons.size()));
    dialog->Open();
}

void TownGuildIconSelectDialogLayer::UpdateSort()
{
    const Ref<SortData> sort = StoredSort();
    // Sorts from defaultIcons each time, so an earlier pick that was moved to the front returns to
    // its place.
    icons = GuildIconSortManager::ExecuteSort(defaultIcons, *sort);
    // The rotation below moves the pick to the front and keeps the others in order: with 2 picked,
    // 4, 9, 2, 7 becomes 2, 4, 9, 7.
    const int selected = GetProperties()->SelectIconId();
    // An icon that is not offered, such as a current icon that the guild no longer owns, leaves the order as it is.
    if (const auto found = std::ranges::find(icons, selected, [](const Row<GuildIconData>& icon) { return icon->Id; });
        found != icons.end())
        std::rotate(icons.begin(), found, found + 1);
    sortButton->SetIsAscendingOrder(sort->IsAscending());
    sortButton->SetText(
        GuildIconSortManager::GetSortLabel(static_cast<GuildIconSortManager::SortType>(sort->SortType())));
    gridScroll->Bind<GuildSelectIconCell>(icons, [this](GuildSelectIconCell& cell, const Row<GuildIconData>& icon) {
        cell.Setup(*icon, icon->Id == GetProperties()->SelectIconId());
    });
}

void TownGuildIconSelectDialogLayer::FlipOrder()
{
    const Ref<SortData> sort = StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    // Saved before UpdateSort, which reads the order from the store again.
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    UpdateSort();
}

void TownGuildIconSelectDialogLayer::Confirm(ButtonType type)
{
    if (type != ButtonType::Normal1)
        return;
    // Must be set before the dialog closes, since the close handler reads it to choose the result.
    isSelectSettingButton = true;
    const int selected = GetProperties()->SelectIconId();
    const Ref<GuildGuildInfo> info = EntityRepository::Get<GuildEntity>()->GuildInfo;
    // Nothing is sent when the properties do not ask for it or the guild already has this icon.
    // Without guild info the icon counts as changed and the request goes out.
    if (!GetProperties()->IsRequestIconChange() || (info && info->icon_id == selected))
        return dialog->Close();
    GuildIconChangeRequest request;
    request.icon_id = selected;
    // Closes only on success, so after a failed request the dialog is still open with the pick
    // kept.
    QueueRequest(request, this, [this](const auto&) { dialog->Close(); });
}

/// The order of the guild icons.
REGISTER_SORT_DIALOG(TownGuildIconSortDialogLayer, {.storedUnder = Always(GuildIconSortManager::SortKey)});

} // namespace

REGISTER_COMPONENT(GuildSelectIconCell);
REGISTER_COMPONENT(TownGuildIconSelectDialogLayer);

} // namespace Orvel::Guild

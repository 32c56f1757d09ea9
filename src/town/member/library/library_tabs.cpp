/*
 * Fills the library's four list tabs and their cells, for the player or for someone else, by
 * joining master data with what is owned. Setup picks the storage keys, gathers the owned records,
 * wires the buttons and the grid, and builds the full model list. Listing then reads the stored
 * sort and filter, derives displayModels from the full list, and binds the grid to it, so cells
 * and counts work from displayModels. The Other* fields must be filled before the setup for
 * another player, and setup must come before the first UpdateList.
 */
#include "town/member/library/library_tabs.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/deck_elements.h"
#include "network/apis/units/unit_growth.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/consumable_item.h"
#include "network/models/deck/team_unit.h"
#include "town/member/battle_state_filter.h"
#include "town/member/detail/town_member_utility.h"
#include "town/member/library/library_messages.h"
#include "town/member/library/library_sort_filter.h"
#include "town/member/library_properties.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "town/memoria/arcanum/arcanum_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel::LibraryDialog {

REGISTER_COMPONENT(MemberListTab);
REGISTER_COMPONENT(MemoriaListTab);
REGISTER_COMPONENT(SubUnitMemoriaListTab);
// The member detail has an arcanum tab of that name too.
REGISTER_COMPONENT_AS(ArcanumListTab, "LibraryArcanumListTab");
REGISTER_COMPONENT(AvatarThumbnailMember);
REGISTER_COMPONENT(SubUnitMemoriaCell);

namespace {

// The deck whose main unit heads the members' list in the player's own library.
constexpr int ProduceDeckNumber = 1;

// Looked up anew on each call and dereferenced at once, so the manager must already be there when
// a tab is set up, listed or reordered.
SortFilterDataManager& Store()
{
    return *ComponentLocator::Get<SortFilterDataManager>();
}

// Works on any list of references to models with an IsOpen flag. The tabs pass displayModels, so
// the count follows the filter: with 30 models shown and 12 of them open it gives 12, whatever the
// full list holds.
template <class Models>
int OpenCount(const Models& models)
{
    return Count(models, [](const auto& model) { return model->IsOpen; });
}

} // namespace

// The keys are the dialogs' own view names and nothing stored under them is reset, so the player's
// last sort and filter apply again. The tab's hook runs before Setup because OnSetup builds its
// lists from what the hook gathered.
void LibraryTab::SetupForSelfPlayer()
{
    sortKey = std::string(dialogs.SortViewName);
    filterKey = std::string(dialogs.FilterViewName);
    OnSetupForSelfPlayer();
    Setup();
}

void LibraryTab::SetupForOtherPlayer()
{
    // Set before the hooks, since ArcanumListTab reads it in OnSetup to keep its badge off.
    // Nothing here turns it back, so a tab once set up for another player stays that way.
    isOtherPlayer = true;
    sortKey = std::string(dialogs.SortViewName) + std::string(AddOtherPlayerSortFilterKey);
    const Ref<SortData> sort = Store().GetSortData(sortKey, dialogs.DefaultSortAscending, dialogs.DefaultSortType);
    // The defaults given to GetSortData count only when no choice is stored. Type and direction
    // are therefore overwritten by hand, or the order chosen in the last library viewed would
    // carry over to this one.
    sort->SetSortType(dialogs.DefaultSortType);
    sort->SetIsAscending(dialogs.DefaultSortAscending);
    Store().SaveSortData(sort);
    filterKey = std::string(dialogs.FilterViewName) + std::string(AddOtherPlayerSortFilterKey);
    const Ref<FilterData> filter = Store().GetFilterData(filterKey);
    filter->ClearInfo();
    // Both resets are saved because UpdateList fetches sort and filter by key again instead of
    // receiving these objects.
    Store().SaveFilterData(filter);
    OnSetupForOtherPlayer();
    Setup();
}

// The grid is initialized before OnSetup, where a tab may subscribe to the grid's cell actions, as
// ArcanumListTab does. Nothing is listed yet: the grid gets its cells in UpdateList.
void LibraryTab::Setup()
{
    sortButton->SortButton()->OnClickUp().Subscribe(this, [this] { OnClickSortButton(); });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrderButton(); });
    filterButton->OnClickUp().Subscribe(this, [this] { OnClickFilterButton(); });
    gridScroll->Initialize();
    OnSetup();
}

void LibraryTab::UpdateList()
{
    const Ref<SortData> sort = Store().GetSortData(sortKey, dialogs.DefaultSortAscending, dialogs.DefaultSortType);
    const Ref<FilterData> filter = Store().GetFilterData(filterKey);
    // Must come before the counts and the binding below, as it rebuilds the displayModels that
    // they read. The sort's label comes back with it because sort types are numbered separately
    // for each tab.
    const std::string label = OnUpdateList(*sort, *filter);
    sortButton->SetIsAscendingOrder(sort->IsAscending());
    sortButton->SetText(label);
    filterButton->SetStateOn(filter->UseFilter(), false);
    // Owned first, then shown: 40 cells of which 25 are owned are formatted with 25 and 40.
    textPossessionValue->Format(PossessionCount(), CellCount());
    // The callback holds the tab, not a copy of the models, so a cell is filled from what
    // displayModels holds when the callback runs. That is why the OnUpdateCell overrides check the
    // index first.
    gridScroll->BindCells(CellCount(), [this](InfiniteGridCell& cell) { OnUpdateCell(cell); });
    gridScroll->Refresh();
    gridScroll->ScrollToTop();
    // Shown when nothing is listed, whether the filter let nothing through or there was nothing to
    // list.
    alertMessageObject->SetActive(CellCount() < 1);
}

Stream<int> LibraryTab::OnCellTapped() const
{
    return gridScroll->OnCellTapped();
}

// What the index refers to depends on the action: ArcanumListTab looks it up in displayModels for
// two of its actions, but resolves the third through its grid's cells.
Stream<int> LibraryTab::OnCellAction(std::string_view action) const
{
    return gridScroll->OnCellAction(action);
}

std::vector<Handle<InfiniteGridCell>> LibraryTab::Cells() const
{
    return gridScroll->GetCellList();
}

// Goes to the filter dialog, so that it works from the start date of the player being viewed and
// not from that of the one looking.
DateTimeOffset LibraryTab::ViewedStartAt() const
{
    return isOtherPlayer ? OtherPlayerStartAt : EntityRepository::Get<PlayerEntity>()->StartAt;
}

void LibraryTab::OnClickSortButton()
{
    const auto arguments = New<TownMemberLibrarySortDialogProperties>();
    // The dialog gets only the key. Its answer says whether something changed, and the new order
    // itself reaches the list through the store, when UpdateList reads it again.
    arguments->SetSortViewName(sortKey);
    ViewDirector::Current()
        .Push(dialogs.SortViewName, arguments)
        .OnResult(this, [this](const ListDialogAnswer& answer) {
            if (answer.IsChanged())
                UpdateList();
        });
}

void LibraryTab::OnClickOrderButton()
{
    // Whatever the list shows is what is flipped: with no stored choice, that is the tab's own first order.
    const Ref<SortData> sort = Store().GetSortData(sortKey, dialogs.DefaultSortAscending, dialogs.DefaultSortType);
    // On the arcanum tab, which starts ascending, a first tap with nothing stored gives
    // descending; on the other three, which start descending, it gives ascending.
    sort->SetIsAscending(!sort->IsAscending());
    Store().SaveSortData(sort);
    UpdateList();
}

void LibraryTab::OnClickFilterButton()
{
    // The tab supplies the concrete type with its models, and the two values common to the tabs
    // are added here. The view pushed is the same for both kinds of library; only the storage key
    // differs.
    const Ref<TownMemberLibraryFilterDialogPropertiesBase> arguments = CreateFilterProperties();
    arguments->SetPlayerStartAt(ViewedStartAt());
    arguments->SetFilterViewName(filterKey);
    ViewDirector::Current()
        .Push(dialogs.FilterViewName, arguments)
        .OnResult(this, [this](const ListDialogAnswer& answer) {
            if (answer.IsChanged())
                UpdateList();
        });
}

int MemberListTab::PossessionCount() const
{
    return OpenCount(displayModels);
}

void MemberListTab::OnSetupForSelfPlayer()
{
    // Without a main unit the list starts with the avatars.
    allModels.clear();
    if (const auto mainUnit = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnitOrNull(ProduceDeckNumber))
        allModels.push_back(New<AvatarThumbnailModel>(mainUnit));
    for (const auto& avatar : Table<SubUnitAvatarData>().All()) {
        // An avatar without a character is left out, and the null test must stay ahead of the call
        // that dereferences it.
        const auto character = avatar->Character();
        if (avatar->IsValid() && character && IsBrowseForSelfPlayer(*character))
            allModels.push_back(New<AvatarThumbnailModel>(avatar, false));
    }
    FinishModels();
}

// Avatars are browsable here by the other player's start date, so the list can differ in length
// from the player's own.
void MemberListTab::OnSetupForOtherPlayer()
{
    allModels.clear();
    if (OtherMainUnit)
        allModels.push_back(New<AvatarThumbnailModel>(OtherMainUnit));
    for (const auto& avatar : Table<SubUnitAvatarData>().All()) {
        const auto character = avatar->Character();
        if (!avatar->IsValid() || !character || !character->IsBrowse(OtherPlayerStartAt))
            continue;
        // The first record with the avatar's id wins. Without one the avatar still gets a row,
        // built from master data alone, so locked members are listed too.
        const auto theirs = TryFirst(OtherPlayerAvatars,
                                     [&](const Ref<UnitPlayerAvatar>& held) { return held->avatar_id == avatar->Id; });
        // The first star opens the search result, the second the reference inside it.
        allModels.push_back(theirs ? New<AvatarThumbnailModel>(**theirs, avatar)
                                   : New<AvatarThumbnailModel>(avatar, true));
    }
    FinishModels();
}

// Must run after allModels is complete, because the battle state filter is built from the ids in
// it. The same instance then serves the filter dialog and the listing.
void MemberListTab::FinishModels()
{
    battleStateFilter = New<BattleStateFilter>(
        Select(allModels, [](const Ref<AvatarThumbnailModel>& model) { return model->AvatarId; }));
}

Ref<TownMemberLibraryFilterDialogPropertiesBase> MemberListTab::CreateFilterProperties() const
{
    const auto arguments = New<TownMemberLibraryUnitFilterDialogProperties>();
    // The full list, not displayModels, so the dialog is not limited to what the current filter
    // has left.
    arguments->Models = allModels;
    arguments->BattleStateFilter = battleStateFilter;
    return arguments;
}

std::string MemberListTab::OnUpdateList(const SortData& sort, const FilterData& filter)
{
    // Starts from allModels each time, so unticking a filter brings members back. Filtering comes
    // first, which leaves the sort fewer elements to order.
    displayModels = MemberSortFilter::ExecuteSort(
        MemberSortFilter::ExecuteFilter(allModels, filter, battleStateFilter.Get()), sort);
    return MemberSortFilter::GetSortLabel(sort.SortType());
}

// A cell of another type, or an index past the end of the list, leaves the cell as it was.
void MemberListTab::OnUpdateCell(InfiniteGridCell& cell)
{
    if (const auto member = dynamic_cast<AvatarThumbnailMember*>(&cell);
        member && IsInRange(displayModels, cell.Index()))
        member->Setup(*At(displayModels, cell.Index()), IsOtherPlayer());
}

int MemoriaListTab::PossessionCount() const
{
    return OpenCount(displayModels);
}

void MemoriaListTab::OnSetupForSelfPlayer()
{
    originalMemorias = EntityRepository::Get<MemoriaEntity>()->Memorias();
}

void MemoriaListTab::OnSetupForOtherPlayer()
{
    originalMemorias = OtherPlayerMemoria;
}

// Runs after the hook that fills originalMemorias, of which only the ids matter here. With valid
// records 1, 2 and 3 and only 2 held, the models are closed, open, closed. Ownership is fixed at
// this point: UpdateList does not look at it again.
void MemoriaListTab::OnSetup()
{
    allModels.clear();
    for (const auto& memoria : Table<MemoriaData>().All()) {
        if (memoria->IsValid())
            allModels.push_back(
                New<MemoriaThumbnailModel>(memoria, AnyEquals(originalMemorias, &MemoriaMemoria::Id, memoria->Id)));
    }
}

Ref<TownMemberLibraryFilterDialogPropertiesBase> MemoriaListTab::CreateFilterProperties() const
{
    const auto arguments = New<TownMemberLibraryCenterMemoriaFilterDialogProperties>();
    arguments->Models = allModels;
    return arguments;
}

std::string MemoriaListTab::OnUpdateList(const SortData& sort, const FilterData& filter)
{
    displayModels =
        CenterMemoriaSortFilter::ExecuteSort(CenterMemoriaSortFilter::ExecuteFilter(allModels, filter), sort);
    return CenterMemoriaSortFilter::GetSortLabel(sort.SortType());
}

void MemoriaListTab::OnUpdateCell(InfiniteGridCell& cell)
{
    if (const auto name = dynamic_cast<MemoriaThumbnailName*>(&cell); name && IsInRange(displayModels, cell.Index())) {
        const MemoriaThumbnailModel& model = *At(displayModels, cell.Index());
        // The awakening passed is the master record's maximum, not the level of an owned copy.
        name->Setup(*model.Memoria, model.IsOpen, IsOtherPlayer(), model.Memoria->MaxAwakening());
    }
}

int SubUnitMemoriaListTab::PossessionCount() const
{
    return OpenCount(displayModels);
}

// Wraps the owned records as thumbnail models first, so that OnSetup can put them straight into
// the list in place of the plain ones.
void SubUnitMemoriaListTab::OnSetupForSelfPlayer()
{
    possessionModels =
        Select(EntityRepository::Get<SubUnitMemoriaEntity>()->SubUnitMemorias(),
               [](const Ref<SubUnitMemoriaSubUnitMemoria>& held) { return New<SubUnitMemoriaThumbnailModel>(*held); });
}

void SubUnitMemoriaListTab::OnSetupForOtherPlayer()
{
    possessionModels = Select(OtherPlayerSubUnitMemorias, [](const Ref<SubUnitMemoriaSubUnitMemoria>& held) {
        return New<SubUnitMemoriaThumbnailModel>(*held);
    });
}

// Keeps the table's order and gives one model to each valid record. With records 10, 11 and 12 and
// only 11 held, the middle row is the owned model and the others come from master data. An owned
// record whose master record is not valid gets no row.
void SubUnitMemoriaListTab::OnSetup()
{
    allModels.clear();
    for (const auto& record : Table<SubUnitMemoriaData>().All()) {
        if (!record->IsValid())
            continue;
        const auto held = TryFirst(possessionModels, [&](const Ref<SubUnitMemoriaThumbnailModel>& model) {
            return model->SubUnitMemoria && model->SubUnitMemoria->Id == record->Id;
        });
        allModels.push_back(held ? *held : New<SubUnitMemoriaThumbnailModel>(record));
    }
}

Ref<TownMemberLibraryFilterDialogPropertiesBase> SubUnitMemoriaListTab::CreateFilterProperties() const
{
    const auto arguments = New<TownMemberLibrarySubUnitMemoriaFilterDialogProperties>();
    arguments->Models = allModels;
    return arguments;
}

std::string SubUnitMemoriaListTab::OnUpdateList(const SortData& sort, const FilterData& filter)
{
    displayModels =
        SubUnitMemoriaSortFilter::ExecuteSort(SubUnitMemoriaSortFilter::ExecuteFilter(allModels, filter), sort);
    return SubUnitMemoriaSortFilter::GetSortLabel(sort.SortType());
}

void SubUnitMemoriaListTab::OnUpdateCell(InfiniteGridCell& cell)
{
    if (const auto memoria = dynamic_cast<SubUnitMemoriaCell*>(&cell);
        memoria && IsInRange(displayModels, cell.Index()))
        memoria->Setup(At(displayModels, cell.Index()), IsOtherPlayer());
}

// The rows here are master data without an open flag, so resonance is asked for each shown arcanum
// whenever the count is taken.
int ArcanumListTab::PossessionCount() const
{
    return Count(displayModels, [this](const Row<ArcanumData>& arcanum) {
        return ArcanumUtility::IsResonated(*arcanum, IsOtherPlayer(), OtherOpenArcanumIds);
    });
}

void ArcanumListTab::OnSetupForSelfPlayer()
{
    SetupModels(TownMemberUtility::GetValidArcanumFromJoinMember(EntityRepository::Get<PlayerEntity>()->StartAt),
                false);
}

void ArcanumListTab::OnSetupForOtherPlayer()
{
    SetupModels(TownMemberUtility::GetValidArcanumFromJoinMember(OtherPlayerStartAt), true);
}

void ArcanumListTab::SetupModels(Rows<ArcanumData> arcana, bool isOtherPlayer)
{
    arcanumListModels.clear();
    for (const auto& arcanum : arcana)
        arcanumListModels.emplace_back(arcanum, isOtherPlayer, OtherOpenArcanumIds);
}

void ArcanumListTab::OnSetup()
{
    OnCellAction(ArcanumInformation::ResonanceAction).Subscribe(this, [this](int index) {
        if (IsInRange(displayModels, index))
            Resonate(At(displayModels, index), false);
    });
    // Sends no request: it only publishes the arcanum, and items are spent when Resonate is called
    // with isByItems set.
    OnCellAction(ArcanumInformation::OpenByItemAction).Subscribe(this, [this](int index) {
        if (IsInRange(displayModels, index))
            openByItemChosen.Publish(At(displayModels, index));
    });
    // The index alone does not tell which condition was tapped, so it is resolved against the
    // grid's cells as they are at the time of the tap.
    OnCellAction(ArcanumInformation::ConditionAction).Subscribe(this, [this](int index) {
        if (const auto condition = ArcanumInformation::TappedConditionAt(Cells(), index))
            OpenDetail(*condition);
    });
    models = Select(arcanumListModels, [](const ArcanumListModel& model) { return model.Arcanum; });
    // For another player the left side already decides, and the player's own arcanum entity is not
    // consulted.
    SetActiveResonanceBadge(!IsOtherPlayer() && EntityRepository::Get<ArcanumEntity>()->IsShowBadge());
}

Ref<TownMemberLibraryFilterDialogPropertiesBase> ArcanumListTab::CreateFilterProperties() const
{
    const auto arguments = New<TownMemberLibraryArcanumFilterDialogProperties>();
    arguments->Models = models;
    arguments->SetIsOtherPlayer(IsOtherPlayer());
    arguments->SetOtherOpenArcanumIds(OtherOpenArcanumIds);
    return arguments;
}

std::string ArcanumListTab::OnUpdateList(const SortData& sort, const FilterData& filter)
{
    // Filter and sort get the same view of whose arcana, avatars and memoria count, so both judge
    // an arcanum by the same player.
    const ArcanumViewer viewer{IsOtherPlayer(), OtherOpenArcanumIds, OtherPlayerAvatars, OtherPlayerMemoria};
    displayModels =
        ArcanumSortFilter::ExecuteSort(ArcanumSortFilter::ExecuteFilter(models, filter, viewer), sort, viewer);
    // Repeated on each listing, so the badge is brought up to date by the UpdateList that follows
    // a resonance.
    SetActiveResonanceBadge(!IsOtherPlayer() && EntityRepository::Get<ArcanumEntity>()->IsShowBadge());
    return ArcanumSortFilter::GetSortLabel(sort.SortType());
}

void ArcanumListTab::OnUpdateCell(InfiniteGridCell& cell)
{
    const auto information = dynamic_cast<ArcanumInformation*>(&cell);
    if (!information || !IsInRange(displayModels, cell.Index()))
        return;
    const Row<ArcanumData>& arcanum = At(displayModels, cell.Index());
    if (IsOtherPlayer())
        information->SetupForOtherPlayer(arcanum, OtherPlayerAvatars, OtherPlayerMemoria, OtherOpenArcanumIds, false,
                                         false);
    else
        information->Setup(arcanum);
}

void ArcanumListTab::SetActiveResonanceBadge(bool isActive)
{
    resonanceBadgeObject->SetActive(isActive);
}

// Offers are grouped by item. If two of them ask for 3 and 2 of item 5, use_items gets a single
// entry of 5 for it. Without isByItems nothing is added to use_items, yet the amounts held are
// still reported.
void ArcanumListTab::Resonate(const Row<ArcanumData>& arcanum, bool isByItems)
{
    const auto offers =
        EntityRepository::Get<ArcanumEntity>()->CreateOpenArcanumByItemModels(arcanum->ResonanceItemSettings());
    const auto items = EntityRepository::Get<ConsumableItemEntity>();

    ArcanumOpenRequest request;
    request.open_arcanum_id = arcanum->Id;
    for (const int itemId : Distinct(Select(offers, &OpenArcanumByItemModel::ConsumableItemId))) {
        // Ids of zero or less name no item, and must be skipped before the stock is looked up.
        if (itemId <= 0)
            continue;
        if (isByItems) {
            int64_t needed = 0;
            for (const auto& offer : offers) {
                if (offer.ConsumableItemId == itemId)
                    needed += offer.RequireOpenQuantity;
            }
            request.use_items.push_back(New<ItemEntity>(itemId, needed, ToInt(ItemType::consumable_item)));
        }
        request.current_item_info.push_back(
            New<ItemEntity>(itemId, items->GetItem(itemId)->Possession(), ToInt(ItemType::consumable_item)));
    }
    // The list changes only once the response arrives. UpdateList then runs filter, sort and count
    // afresh, so the arcanum may move or drop out of the list.
    QueueRequest(std::move(request), this, [this, isByItems](const Ref<ArcanumOpenResponse>& response) {
        TownBroker::PublishIfInTown(ArcanumResonanceMessage{response->opened_arcanum_id});
        if (isByItems)
            TownBroker::PublishIfInTown(ArcanumOpenByItemArcanumMessage{
                response->opened_arcanum_id, response->used_item_open_arcanum_condition_ids});
        UpdateList();
    });
}

// Reacts only to avatar conditions that are not prerelease; taps on others do nothing.
void ArcanumListTab::OpenDetail(const ArcanumConditionTap& message) const
{
    if (message.IsPrerelease || message.ConditionType != ArcanumConditionType::avatar)
        return;
    // An id missing from the avatar table is taken as a main unit's own id. Condition 7 with an
    // avatar worn by sub-unit 3 gives unit 3, avatar 7; with no such avatar it gives unit 7,
    // avatar 7 and IsMainUnit set.
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(message.ConditionId);
    avatarChosen.Publish(AvatarChoice{.UnitId = avatar ? avatar->WearableSubUnitId : message.ConditionId,
                                      .AvatarId = message.ConditionId,
                                      .IsUnlock = message.IsUnlock,
                                      .IsMainUnit = !avatar});
}

// Subscribed on waking and not in Setup, which runs again with each binding of the cell.
void AvatarThumbnailMember::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void AvatarThumbnailMember::Setup(const AvatarThumbnailModel& model, bool isOtherPlayer)
{
    cell->Setup(model.TeamUnit, model.IsOpen, Ref<IDeckUnit>(), false, model.IsMainUnit);
    centerFrame->SetActive(model.IsMainUnit);
    textMemberName->Format(model.Title, model.Name);
    // Fragments show only for a locked member in the player's own library. The objects are
    // switched both on and off, so nothing stays visible from the member that the cell showed
    // before.
    bonds->SetActive(!model.IsOpen && !isOtherPlayer);
    if (!model.IsMainUnit)
        textBondsValue->Format(model.Fragment, model.RequiredFragment);
}

void SubUnitMemoriaCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // Until Setup has given the cell a model there is nothing to open, so the tap is not
        // reported.
        if (model)
            ReportTap();
    });
}

// Both the model and its SubUnitMemoria must be set, as the name is read from it. A locked memoria
// with 12 of 30 fragments is formatted with 12 and 30; when the fragments are hidden their text is
// left alone.
void SubUnitMemoriaCell::Setup(const Ref<SubUnitMemoriaThumbnailModel>& shown, bool isOtherPlayer)
{
    model = shown;
    cell->Setup(*shown);
    const bool isFragmentShown = !shown->IsOpen && !isOtherPlayer;
    fragment->SetActive(isFragmentShown);
    if (isFragmentShown)
        textFragment->Format(shown->FragmentQuantity, shown->RequiredFragmentQuantityForOpen);
    memoriaName->Format(shown->SubUnitMemoria->Name);
}

} // namespace Orvel::LibraryDialog

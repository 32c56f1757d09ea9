/*
 * Fills two scrolling lists of equipment, one grouped by unit and one by set, and narrows each by
 * the buttons of its side menu. The first Setup of a tab builds its groups once, shows the side
 * menu what they contain and then applies the filter that lets everything through. A button press
 * reaches the tab as a message on the town broker, and the tab filters its stored groups again.
 * Taps on icons travel up the component tree to the tab, which publishes the piece. OnWake
 * prepares the grids, so it has to run before Setup.
 */
#include "town/member/catalog/catalog_tabs.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/units/avatar.h"
#include "messages/town_broker.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Catalog {

REGISTER_COMPONENT(CatalogPersonalEquipmentIcon);
REGISTER_COMPONENT(CatalogEquipmentSetIcon);
REGISTER_COMPONENT(PersonalEquipmentCell);
REGISTER_COMPONENT(EquipmentSetCell);
REGISTER_COMPONENT(CatalogEquipmentSetTabSideMenu);
REGISTER_COMPONENT(CatalogPersonalEquipmentTabSideMenu);
REGISTER_COMPONENT(PersonalEquipmentTab);
REGISTER_COMPONENT(EquipmentSetTab);

namespace {

/// Tells the tab that holds `icon` that its piece was tapped.
void ReportPiece(const Component& icon, const Row<EquipmentData>& equipment)
{
    // An icon that has not been through Setup has no row to report.
    if (!equipment)
        return;
    // The tab is looked up at tap time, so icons keep no link to it and either kind works under
    // any CatalogTab. With no such parent the tap is dropped.
    if (const Handle<CatalogTab> tab = icon.GetComponentInParent<CatalogTab>())
        tab->ReportPiece(equipment);
}

} // namespace

void CatalogPersonalEquipmentIcon::OnWake()
{
    // Subscribed here and not in Setup, which runs again whenever a cell is refilled and would add
    // a further handler each time. The handler reads `equipment` when tapped, so it reports the
    // latest piece.
    button->OnClickUp().Subscribe(this, [this] { OnClickThumbnail(); });
}

void CatalogPersonalEquipmentIcon::Setup(const CatalogEquipmentDataModel& piece)
{
    // The row is dereferenced just below, so the piece must refer to an existing equipment row.
    equipment = piece.Equipment();
    commonEquipmentThumbnail->Set(CommonEquipmentThumbnail::Values{
        .thumbnailId = equipment->ThumbnailId,
        .gradeType = piece.EquipmentGradeType(),
        .equipableUnitType = equipment->EquipableUnitType,
        .isPersonalEquipment = piece.HasPersonalStatus(),
        .levelId = piece.LevelId(),
    });
    levelText->Format(piece.EquipmentLevel());
}

void CatalogPersonalEquipmentIcon::OnClickThumbnail() const
{
    ReportPiece(*this, equipment);
}

void CatalogEquipmentSetIcon::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnClickThumbnail(); });
}

void CatalogEquipmentSetIcon::Setup(const Row<EquipmentData>& piece, EquipmentGradeType gradeType)
{
    equipment = piece;
    commonEquipmentThumbnail->Set(CommonEquipmentThumbnail::Values{
        .thumbnailId = piece->ThumbnailId,
        .gradeType = gradeType,
        .equipableUnitType = piece->EquipableUnitType,
    });
}

void CatalogEquipmentSetIcon::OnClickThumbnail() const
{
    ReportPiece(*this, equipment);
}

void PersonalEquipmentCell::Setup(const PersonalEquipmentsModel& group)
{
    // The second test also protects the dereference in the else branch: a sub unit without avatar
    // data falls back to the centre picture.
    if (group.IsMainUnit || !group.SubUnitAvatarData())
        avatarThumbnail->SetupDefaultCenter();
    else
        avatarThumbnail->SetupDefaultSubUnit(*group.SubUnitAvatarData());
    titleText->Format(UnitTypeExtensions::ToName(group.UnitType), group.UnitName());
    SetupIcons(group);
}

void PersonalEquipmentCell::SetupIcons(const PersonalEquipmentsModel& group)
{
    const auto& pieces = group.Equipments();
    // The number of icons is fixed by the component's field. With four icons and three pieces,
    // icons 0 to 2 are filled and icon 3 is switched off, since it may still show a piece of the
    // group this cell held before. Pieces beyond the last icon are not shown.
    for (size_t i = 0; i < catalogPersonalEquipmentIcons.size(); ++i) {
        const bool isShown = i < pieces.size();
        catalogPersonalEquipmentIcons[i]->SetActive(isShown);
        if (isShown)
            catalogPersonalEquipmentIcons[i]->Setup(pieces[i]);
    }
}

EquipmentSetCell::IconPool::IconPool(Handle<CatalogEquipmentSetIcon> prototype) : prototype(std::move(prototype))
{
    // The parameter hides the member and has already been moved from, so `this->` is needed. The
    // prototype itself stays hidden; only its clones are rented.
    this->prototype->SetActive(false);
}

// The first `rentedCount` entries of iconList are in use and the rest are spare; a clone is made
// only when none is spare. After a set of three pieces, a set of five reuses three icons and
// clones two.
Handle<CatalogEquipmentSetIcon> EquipmentSetCell::IconPool::Rent()
{
    if (rentedCount == iconList.size())
        iconList.push_back(Instantiate(prototype, prototype->GetTransform()->Parent()));
    Handle<CatalogEquipmentSetIcon> icon = iconList[rentedCount++];
    icon->SetActive(true);
    // Keeps the sibling order equal to the order of renting, and so to the order of the set's
    // pieces.
    icon->GetTransform()->SetAsLastSibling();
    return icon;
}

void EquipmentSetCell::IconPool::ReturnAll()
{
    // Entries past `rentedCount` are already inactive. The clones stay in the list for the next
    // set.
    for (size_t i = 0; i < rentedCount; ++i)
        iconList[i]->SetActive(false);
    rentedCount = 0;
}

void EquipmentSetCell::OnWake()
{
    // SetupIcons dereferences the pool unchecked, so this must happen before the first Setup.
    iconPool.emplace(prototypeIcon);
}

void EquipmentSetCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSizeDelta(size);
}

void EquipmentSetCell::Setup(const EquipmentSetsModel& set)
{
    titleText->SetDirectText(set.EquipmentSetName());
    levelText->Format(set.EquipmentSetLevel());
    SetupIcons(set);
}

void EquipmentSetCell::SetupIcons(const EquipmentSetsModel& set)
{
    // Without this a refilled cell would keep the icons of its former set and add the new ones
    // after them.
    iconPool->ReturnAll();
    for (const CatalogEquipmentDataModel& piece : set.Equipments())
        iconPool->Rent()->Setup(piece.Equipment(), piece.EquipmentGradeType());
}

template <class Type, Type Everything, class Message>
void CatalogSideMenu<Type, Everything, Message>::OnWake()
{
    commonPushButtonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<Orvel::CommonPushButton>& button) { OnUpdateSelectButton(button); });
}

template <class Type, Type Everything, class Message>
void CatalogSideMenu<Type, Everything, Message>::SetActiveSideMenuTab(const std::vector<Type>& types)
{
    // The list may repeat a value, as it has one entry per group; only its presence counts.
    for (const SideMenuProperty& property : sideMenuProperties)
        property.CommonPushButton()->SetActive(property.SideMenuType() == Everything ||
                                               Contains(types, property.SideMenuType()));
}

template <class Type, Type Everything, class Message>
void CatalogSideMenu<Type, Everything, Message>::OnUpdateSelectButton(
    const Handle<Orvel::CommonPushButton>& button) const
{
    for (const SideMenuProperty& property : sideMenuProperties) {
        // Stops at the first match; a button that is not in the list publishes nothing.
        if (property.CommonPushButton() == button)
            return TownBroker::PublishIfInTown(Message{property.SideMenuType()});
    }
}

// The template's members are defined in this source file, so each combination used elsewhere has
// to be instantiated here. A new side menu type needs its own line.
template class CatalogSideMenu<EquipmentSetGradeType, EquipmentSetGradeType::All,
                               CatalogEquipmentSetTabSideMenuMessage>;
template class CatalogSideMenu<EquipableUnitType, EquipableUnitType::all, CatalogPersonalEquipmentTabSideMenuMessage>;

void CatalogEquipmentSetTabSideMenu::Setup(const std::vector<EquipmentSetsModel>& models)
{
    SetActiveSideMenuTab(Select(models, &EquipmentSetsModel::EquipmentSetGradeType));
}

void CatalogPersonalEquipmentTabSideMenu::Setup(const std::vector<PersonalEquipmentsModel>& models)
{
    SetActiveSideMenuTab(Select(models, &PersonalEquipmentsModel::EquipableUnitType));
}

void PersonalEquipmentTab::OnWake()
{
    gridScroll->Initialize();
    // With no current town broker the tab still works, but side menu choices do not reach it.
    if (TownBroker* town = TownBroker::Current())
        town->Receive<CatalogPersonalEquipmentTabSideMenuMessage>().Subscribe(
            this, [this](const CatalogPersonalEquipmentTabSideMenuMessage& message) { Setup(message.SideMenuType); });
}

void PersonalEquipmentTab::Setup(const Rows<EquipmentData>& equipments)
{
    // The exchange sets the flag and returns its old value, so later calls leave the groups and
    // the chosen filter untouched, even with other equipment.
    if (std::exchange(isInitialized, true))
        return;
    models = BuildPersonalGroups(PersonalPieces(equipments));
    sideMenu->Setup(models);
    Setup(EquipableUnitType::all);
}

void PersonalEquipmentTab::Setup(EquipableUnitType filter)
{
    // Filters from the full `models`, not from the previous result, so going from one value to
    // another loses nothing.
    targetList = FilterPersonalGroups(models, filter);
    gridScroll->Bind<PersonalEquipmentCell>(targetList);
    gridScroll->Refresh();
}

void EquipmentSetTab::OnWake()
{
    // Subscribed ahead of Initialize, so any cell update raised there already has its handler.
    gridScroll->Settings().OnCellUpdated().Subscribe(this, [this](const auto& cell) { OnUpdateCell(cell); });
    gridScroll->Initialize();
    if (TownBroker* town = TownBroker::Current())
        town->Receive<CatalogEquipmentSetTabSideMenuMessage>().Subscribe(
            this, [this](const CatalogEquipmentSetTabSideMenuMessage& message) { Setup(message.SideMenuType); });
}

void EquipmentSetTab::Setup(const Rows<EquipmentData>& equipments, int equipmentSetId)
{
    if (std::exchange(isInitialized, true))
        return;
    // Set before the filtering Setup below, which reads it to scroll. An id passed on a later call
    // is ignored.
    initializeEquipmentSetId = equipmentSetId;
    // Also needed by the filtering Setup, which gives every cell this width.
    cellWidth = gridScroll->Settings().CellPrototype()->GetRectTransform()->Size().x;
    models = BuildEquipmentSets(equipments);
    sideMenu->Setup(models);
    Setup(EquipmentSetGradeType::All);
}

void EquipmentSetTab::Setup(EquipmentSetGradeType filter)
{
    targetList = FilterEquipmentSets(models, filter);
    // One size per set, in the order of targetList, the same order in which OnUpdateCell looks up
    // a cell's set.
    gridScroll->Settings().AsVariableScrollSize()->Setup(Select(targetList, [this](const EquipmentSetsModel& set) {
        return Vector2(cellWidth, GetCellHeight(static_cast<int>(set.Equipments().size())));
    }));
    gridScroll->Refresh();
    // The id is kept after use, so each later filter choice scrolls to that set again if the
    // filtered list contains it.
    if (initializeEquipmentSetId < 1)
        return;
    // The position is taken in the filtered list: a set that is tenth among all but third after
    // filtering gives index 2.
    const auto found = std::ranges::find(targetList, initializeEquipmentSetId, &EquipmentSetsModel::EquipmentSetId);
    if (found != targetList.end())
        gridScroll->ScrollToViewIndex(static_cast<int>(found - targetList.begin()), true);
}

float EquipmentSetTab::GetCellHeight(int equipmentCount) const
{
    // Columns, icon height, spacing and padding are read from the layout components, so the height
    // follows changes made to them.
    return SetCellHeight(equipmentCount, iconsLayoutGroup->Columns(), iconsLayoutGroup->CellSize().y,
                         iconsLayoutGroup->Spacing(), cellLayoutGroup->GetPadding().Along(Axis::Vertical));
}

void EquipmentSetTab::OnUpdateCell(const Handle<InfiniteGridCell>& cell) const
{
    cell.As<EquipmentSetCell>()->Setup(At(targetList, cell->Index()));
}

} // namespace Orvel::Catalog

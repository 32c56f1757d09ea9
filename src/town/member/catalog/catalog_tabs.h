#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "town/member/catalog/catalog_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarThumbnailCell;
class CommonEquipmentThumbnail;
class CommonPushButton;
class CommonPushButtonGroup;
class GridGroup;
class InfiniteGridScroll;
class LayoutGroup;
class UILocalizationText;

namespace Catalog {

struct CatalogEquipmentSetTabSideMenuMessage {
    EquipmentSetGradeType SideMenuType{};
};

struct CatalogPersonalEquipmentTabSideMenuMessage {
    EquipableUnitType SideMenuType{};
};

/// A personal piece with its level.
class CatalogPersonalEquipmentIcon final : public Component {
public:
    void Setup(const CatalogEquipmentDataModel& piece);
    void OnClickThumbnail() const;

    void OnWake() override;

private:
    Handle<UILocalizationText> levelText;
    Handle<CommonEquipmentThumbnail> commonEquipmentThumbnail;
    Handle<CommonPushButton> button;
    FIELDS(levelText, commonEquipmentThumbnail, button)

    Row<EquipmentData> equipment;
};

/// A piece of a set, on the frame of the set's grade.
class CatalogEquipmentSetIcon final : public Component {
public:
    void Setup(const Row<EquipmentData>& piece, EquipmentGradeType gradeType);
    void OnClickThumbnail() const;

    void OnWake() override;

private:
    Handle<CommonEquipmentThumbnail> commonEquipmentThumbnail;
    Handle<CommonPushButton> button;
    FIELDS(commonEquipmentThumbnail, button)

    Row<EquipmentData> equipment;
};

/// One unit's personal pieces, beside her picture.
class PersonalEquipmentCell final : public InfiniteGridCell {
public:
    void Setup(const PersonalEquipmentsModel& group);

private:
    void SetupIcons(const PersonalEquipmentsModel& group);

    Handle<AvatarThumbnailCell> avatarThumbnail;
    std::vector<Handle<CatalogPersonalEquipmentIcon>> catalogPersonalEquipmentIcons;
    Handle<UILocalizationText> titleText;
    FIELDS(avatarThumbnail, catalogPersonalEquipmentIcons, titleText)
};

/// One set: its name and level, and an icon for each of its pieces, as many rows as they need.
class EquipmentSetCell final : public VariableScrollSizeCell {
public:
    void Setup(const EquipmentSetsModel& set);
    void SetSize(Vector2 size) override;

    void OnWake() override;

private:
    /// The icons cloned from the prototype, of which the first ones are rented.
    class IconPool {
    public:
        explicit IconPool(Handle<CatalogEquipmentSetIcon> prototype);
        Handle<CatalogEquipmentSetIcon> Rent();
        void ReturnAll();

    private:
        Handle<CatalogEquipmentSetIcon> prototype;
        std::vector<Handle<CatalogEquipmentSetIcon>> iconList;
        size_t rentedCount = 0;
    };

    void SetupIcons(const EquipmentSetsModel& set);

    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> levelText;
    Handle<CatalogEquipmentSetIcon> prototypeIcon;
    FIELDS(titleText, levelText, prototypeIcon)

    std::optional<IconPool> iconPool;
};

/// A column of buttons, each filtering its tab by one value; a choice is published as `Message` on the town broker.
/// The button of `Everything` is always shown, the others only when some group has their value.
template <class Type, Type Everything, class Message>
class CatalogSideMenu : public Component {
public:
    struct SideMenuProperty {
        Handle<Orvel::CommonPushButton> commonPushButton;
        Type sideMenuType = Everything;
        FIELDS(commonPushButton, sideMenuType)

        const Handle<Orvel::CommonPushButton>& CommonPushButton() const { return commonPushButton; }
        Type SideMenuType() const { return sideMenuType; }
    };

    void SetActiveSideMenuTab(const std::vector<Type>& types);

    void OnWake() override;

private:
    void OnUpdateSelectButton(const Handle<Orvel::CommonPushButton>& button) const;

    Handle<CommonPushButtonGroup> commonPushButtonGroup;
    std::vector<SideMenuProperty> sideMenuProperties;
    FIELDS(commonPushButtonGroup, sideMenuProperties)
};

/// The grades of the set tab.
class CatalogEquipmentSetTabSideMenu final
    : public CatalogSideMenu<EquipmentSetGradeType, EquipmentSetGradeType::All, CatalogEquipmentSetTabSideMenuMessage> {
public:
    void Setup(const std::vector<EquipmentSetsModel>& models);
};

/// Who may wear the personal pieces.
class CatalogPersonalEquipmentTabSideMenu final
    : public CatalogSideMenu<EquipableUnitType, EquipableUnitType::all, CatalogPersonalEquipmentTabSideMenuMessage> {
public:
    void Setup(const std::vector<PersonalEquipmentsModel>& models);
};

/// The pieces that belong to one unit, a group to each unit.
/// A tab of pieces, any of which the player taps to preview it.
class CatalogTab : public Component {
public:
    Stream<Row<EquipmentData>> OnPieceTapped() const { return pieceTapped; }
    /// For the icons of its cells.
    void ReportPiece(const Row<EquipmentData>& equipment) const { pieceTapped.Publish(equipment); }

private:
    Subject<Row<EquipmentData>> pieceTapped;
};

class PersonalEquipmentTab final : public CatalogTab {
public:
    /// Builds the groups the first time only.
    void Setup(const Rows<EquipmentData>& equipments);
    void Setup(EquipableUnitType filter);

    const std::vector<PersonalEquipmentsModel>& TargetList() const { return targetList; }

    void OnWake() override;

private:
    Handle<CatalogPersonalEquipmentTabSideMenu> sideMenu;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(sideMenu, gridScroll)

    std::vector<PersonalEquipmentsModel> models;
    std::vector<PersonalEquipmentsModel> targetList;
    bool isInitialized = false;
};

/// The other pieces, a group to each set.
class EquipmentSetTab final : public CatalogTab {
public:
    /// Builds the sets the first time only; `equipmentSetId`, when 1 or more, is the set to scroll to.
    void Setup(const Rows<EquipmentData>& equipments, int equipmentSetId);
    void Setup(EquipmentSetGradeType filter);
    float GetCellHeight(int equipmentCount) const;

    const std::vector<EquipmentSetsModel>& TargetList() const { return targetList; }

    void OnWake() override;

private:
    void OnUpdateCell(const Handle<InfiniteGridCell>& cell) const;

    Handle<CatalogEquipmentSetTabSideMenu> sideMenu;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<LayoutGroup> cellLayoutGroup;
    Handle<GridGroup> iconsLayoutGroup;
    FIELDS(sideMenu, gridScroll, cellLayoutGroup, iconsLayoutGroup)

    std::vector<EquipmentSetsModel> models;
    std::vector<EquipmentSetsModel> targetList;
    float cellWidth = 0;
    int initializeEquipmentSetId = 0;
    bool isInitialized = false;
};

} // namespace Catalog
} // namespace Orvel

/*
 * Shows an item of any kind with its count and, on a tap, its tooltip. CommonItemThumbnail is the
 * plain picture, reloaded just when the key of what it shows changes. CommonItemTypeThumbnail
 * chooses by item type between that picture and a special widget, which it makes from a layout on
 * first need and keeps. Setup runs in a fixed order: forget the old tooltip, show the right
 * widget, fill it, and prepare a new tooltip if the filling succeeded. The tap publishes that
 * message through the Broker.
 */
#include "common/thumbnails/item_thumbnails.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/guild/guild.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/text_utility.h"
#include "masterdata/units/avatar.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_thumbnail_data.h"
#include "network/entities/cards/equipment_entities.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

constexpr int DefaultIconFrameId = 1;

/// For a kind whose items all share one picture.
std::optional<PathType> SymbolOf(ItemType type)
{
    // An empty result sends FillPlain on to the item's own thumbnail id.
    switch (type) {
    case ItemType::profile_icon_frame: return PathType::SymbolProfileFrame;
    case ItemType::emblem: return PathType::SymbolEmblem;
    case ItemType::movie: return PathType::SymbolMovie;
    case ItemType::voice: return PathType::SymbolVoice;
    case ItemType::archive_photo: return PathType::SymbolArchive;
    default: return {};
    }
}

bool HasDetail(ItemType type, int id)
{
    // Decides whether the tooltip offers its detail button: three kinds of fragment do by type
    // alone, while for a box the id counts too.
    return type == ItemType::memoria_fragment || type == ItemType::avatar_fragment ||
           type == ItemType::sub_unit_memoria_fragment || IsBox(type, id);
}

/// Loads the picture that a column of a row names. False when there is no such row.
template <class Data, class Column>
bool LoadPictureOf(const Handle<UITextureLoader>& loader, int id, PathType pathType, Column Data::* column)
{
    const auto row = Table<Data>().FirstOrDefaultWithErrorLog(id);
    if (row)
        LoadIfChanged(loader, ResourcePaths::Format(pathType, (*row).*column));
    // The result tells Fill whether the item exists, and so whether a tooltip may be prepared.
    // With no row the loader is not touched.
    return row != nullptr;
}

} // namespace

void CommonItemThumbnail::Set(int id, int64_t quantity, bool isResumeReload)
{
    Show({id, PathType::ItemThumbnail, {}}, ResourcePaths::Format(PathType::ItemThumbnail, id), quantity,
         isResumeReload);
}

void CommonItemThumbnail::Set(std::string_view thumbnailId, int64_t quantity, bool isResumeReload)
{
    // An item that has no picture must not be shown with that of the last one.
    const std::string path = thumbnailId.empty() ? "" : ResourcePaths::Format(PathType::ItemThumbnail, thumbnailId);
    // The id is 0 because the name identifies this picture. An empty name still makes a key, and
    // its empty path has Show clear the loader.
    Show({0, PathType::ItemThumbnail, std::string(thumbnailId)}, path, quantity, isResumeReload);
}

void CommonItemThumbnail::Set(PathType pathType, int64_t quantity, bool isResumeReload)
{
    // The path type alone names the picture here, so the id and the name stay empty in the key.
    Show({0, pathType, {}}, ResourcePaths::Get(pathType), quantity, isResumeReload);
}

void CommonItemThumbnail::Set(const ItemThumbnailData& data, bool isResumeReload)
{
    // An equipment fragment's picture lies under the equipment path, and a coin's is named by the
    // data itself. Other kinds derive theirs from type and id.
    if (data.ItemType == ItemType::equipment_fragment)
        SetFragment(data.ItemId, data.Quantity);
    else if (data.ItemType == ItemType::coin)
        Set(data.ThumbnailId, data.Quantity, isResumeReload);
    else
        Set(ToThumbnailId(data.ItemType, data.ItemId), data.Quantity, isResumeReload);
}

void CommonItemThumbnail::SetFragment(int id, int64_t quantity, bool isResumeReload)
{
    Show({id, PathType::EquipmentThumbnail, {}}, ResourcePaths::Format(PathType::EquipmentThumbnail, id), quantity,
         isResumeReload);
}

void CommonItemThumbnail::SetGuildThumbnail(int id)
{
    // The key holds the icon's id, while the path is made from the ResourceId of its row. Without
    // a row both picture and count stay.
    if (const auto icon = Table<GuildIconData>().FirstOrDefaultWithErrorLog(id))
        Show({id, PathType::GuildThumbnail, {}}, ResourcePaths::Format(PathType::GuildThumbnail, icon->ResourceId), 1,
             true);
}

void CommonItemThumbnail::SetData(int id, PathType pathType, std::string_view thumbnailId)
{
    // Marks a picture as shown without loading it. A following Show with the same key will then
    // change just the count.
    shown = {id, pathType, std::string(thumbnailId)};
}

void CommonItemThumbnail::Show(PictureKey key, const std::string& path, int64_t quantity, bool isResumeReload)
{
    // Comes before the early return, since the same picture can arrive with another count: item 7
    // going from 3 to 5 changes the text and loads nothing.
    bottomText->Set(quantity);
    if (key == shown)
        return;

    // The key is moved from here, so the code below must go by `path`.
    shown = std::move(key);
    if (path.empty())
        loader->Clear();
    else
        loader->LoadAssetBundle(path, isResumeReload);
}

void CommonItemTypeThumbnail::OnWake()
{
    // Applies the flag as it stands to the button, so a choice made before waking is kept.
    SetEnableTooltip(isEnableTooltip);
    commonPushButton->OnClickUp().Subscribe(this, [this] {
        // Copied before publishing, so the message stays whole even if a listener sets this
        // thumbnail up again. It is empty until a set-up succeeds, and then the tap does nothing.
        if (const auto message = tooltipMessage)
            Broker::Publish(*message);
    });
}

void CommonItemTypeThumbnail::OnCloned(const Component& original)
{
    // A copy of a thumbnail that has made widgets holds copies of them, at the same places: they are its own.
    const auto& source = static_cast<const CommonItemTypeThumbnail&>(original);
    // Matching goes by sibling index, so the copy's children must still stand in the original's
    // order when this runs.
    const Handle<Transform> place = itemThumbnail->GetTransform()->Parent();
    for (const auto& [layout, widget] : source.widgets) {
        const Handle<EngineObject> copy = place->Child(widget->GetTransform()->SiblingIndex())->GetObject();
        // Entered under the same layout, so that WidgetFrom finds the copied widget and does not
        // make a second one beside it.
        widgets.emplace_back(layout, copy);
        // Without this the copy would not know which widget is on view and could not hide it for
        // an item of another kind.
        if (widget == source.shownWidget)
            shownWidget = copy;
    }
}

void CommonItemTypeThumbnail::Setup(ItemType itemType, int id, int64_t quantity, bool isResumeReload,
                                    std::string_view thumbnailId, bool roundQuantity)
{
    // Done first, so that a filling that fails leaves no tooltip of the previous item behind the
    // tap.
    tooltipMessage.reset();
    // Must come before Fill, which looks for its component inside the widget made current here.
    ShowWidgetOf(itemType);
    if (roundQuantity)
        outerBottomText->Set(NumberUtility::ToRoundString(quantity));
    else
        outerBottomText->Set(quantity);

    // PrepareTooltip relies on this check: for equipment it reads the player's piece without
    // testing that it is there.
    if (Fill({itemType, id, quantity, isResumeReload, thumbnailId}))
        PrepareTooltip(itemType, id);
}

void CommonItemTypeThumbnail::Setup(PathType pathType, int quantity)
{
    itemThumbnail->Set(pathType);
    outerBottomText->Set(quantity);
}

void CommonItemTypeThumbnail::ShowWidgetOf(ItemType itemType)
{
    // A type listed in `parameters` gets its own widget; one that is not listed falls to the plain
    // item.
    const auto match =
        TryFirst(parameters, [&](const ThumbnailParameter& entry) { return entry.itemType == itemType; });
    const Handle<EngineObject> widget = match ? WidgetFrom(match->thumbnailObject) : Handle<EngineObject>();
    // Two items in a row that use the same widget leave it on, with no switching off and on
    // between them.
    if (shownWidget && shownWidget != widget)
        shownWidget->SetActive(false);
    if (widget)
        widget->SetActive(true);
    shownWidget = widget;
    // Plain item and widget exclude each other, and a listed type hides the plain one.
    itemThumbnail->SetActive(!match);
}

Handle<EngineObject> CommonItemTypeThumbnail::WidgetFrom(const Handle<EngineObject>& layout)
{
    // Widgets are kept by layout and not by item type, so two types that name the same layout
    // share one widget.
    if (const auto made = TryFirst(widgets, [&](const auto& entry) { return entry.first == layout; }))
        return made->second;

    // Beside the plain item, under the count, the veils and the tap area, as every kind's widget stands.
    const Handle<Transform> place = itemThumbnail->GetTransform();
    const Handle<EngineObject> widget = Instantiate(layout, place->Parent());
    // With the plain item at index 2 the new widget goes to 3. A widget made later also goes to 3
    // and pushes the earlier one to 4, so an index is good just for the moment it is read.
    widget->GetTransform()->SetSiblingIndex(place->SiblingIndex() + 1);
    widgets.emplace_back(layout, widget);
    return widget;
}

template <class T>
Handle<T> CommonItemTypeThumbnail::Shown() const
{
    // Searches inactive children too, as the component may sit in a part that is switched off.
    // With no widget the handle is empty, so a type that Fill handles through Shown needs an entry
    // in `parameters`.
    return shownWidget ? shownWidget->GetComponentInChildren<T>(Inactive::Include) : Handle<T>();
}

bool CommonItemTypeThumbnail::Fill(const Item& item)
{
    // True lets Setup prepare the tooltip. False means a record the item depends on was not found,
    // or for an avatar fragment that its unit type is not defined.
    switch (item.type) {
    case ItemType::memoria:
    case ItemType::memoria_fragment: return FillMemoria(item);
    case ItemType::equipment: return FillEquipment(item.id);
    case ItemType::equipment_fragment: return FillEquipmentFragment(item.id);
    case ItemType::avatar_fragment: return FillAvatarFragment(item);
    case ItemType::sub_unit_memoria_fragment: return FillSubUnitMemoriaFragment(item);
    case ItemType::music:
        return LoadPictureOf(Shown<UITextureLoader>(), item.id, PathType::JacketThumbnail,
                             &BattleMusicData::ThumbnailId);
    case ItemType::still:
        return LoadPictureOf(Shown<UITextureLoader>(), item.id, PathType::StillThumbnail, &PhotoData::ResourceId);
    case ItemType::profile_icon: FillProfileIcon(item.id); return true;
    case ItemType::stamp: Shown<ChatStamp>()->Setup(ToThumbnailId(item.type, item.id)); return true;
    case ItemType::group_links_card_fragment:
        // Drawn as a fragment with its own count hidden, since Setup has already put the quantity
        // in the outer text.
        Shown<CommonGroupLinksThumbnail>()->Setup(true, item.id, item.quantity, false);
        return true;
    case ItemType::profile_frame: Shown<ProfileFrameThumbnail>()->Setup(item.id); return true;
    default: FillPlain(item); return true;
    }
}

void CommonItemTypeThumbnail::FillPlain(const Item& item)
{
    // Kinds with a shared symbol are settled here, before any thumbnail id is worked out.
    if (const auto symbol = SymbolOf(item.type)) {
        itemThumbnail->Set(*symbol, 0, item.isResumeReload);
        return;
    }
    const bool isMedal = item.type == ItemType::medal;
    // A given thumbnail id counts for medals and coins alone. For another type the same argument
    // is ignored and the id is derived from the item.
    const bool isOverridden = (isMedal || item.type == ItemType::coin) && !item.thumbnailId.empty();
    const std::string thumbnailId = isOverridden ? std::string(item.thumbnailId) : ToThumbnailId(item.type, item.id);
    // A medal also carries its quantity on the plain thumbnail; other kinds pass 0 there and rely
    // on the outer text.
    itemThumbnail->Set(thumbnailId, isMedal ? item.quantity : 0, item.isResumeReload);
}

bool CommonItemTypeThumbnail::FillMemoria(const Item& item)
{
    const bool isFragment = item.type == ItemType::memoria_fragment;
    Row<MemoriaData> memoria;
    if (!isFragment)
        memoria = Table<MemoriaData>().FirstOrDefault(item.id);
    else if (const auto fragment = Table<MemoriaFragmentData>().FirstOrDefault(item.id))
        memoria = fragment->Memoria();
    // Covers a missing memoria, a missing fragment row, and a fragment whose memoria is not found.
    if (!memoria)
        return false;

    // A whole memoria is drawn at its highest awakening, a fragment at 0.
    Shown<MemoriaThumbnail>()->Setup(*memoria, true, isFragment ? 0 : memoria->MaxAwakening(), isFragment,
                                     item.isResumeReload);
    return true;
}

bool CommonItemTypeThumbnail::FillEquipment(int playerEquipmentId)
{
    // The id is that of the player's own piece, not of the equipment in the master table.
    const auto piece = EntityRepository::Get<PlayerEquipmentEntity>()->Get(playerEquipmentId);
    if (!piece)
        return false;

    auto values = CommonEquipmentThumbnail::Values::Of(*piece);
    // Hides the grow level badge; grade, aura and the rest stay as the piece has them.
    values.growLevel = 0;
    Shown<CommonEquipmentThumbnail>()->Set(values);
    return true;
}

bool CommonItemTypeThumbnail::FillEquipmentFragment(int id)
{
    const auto fragment = Table<EquipmentFragmentData>().FirstOrDefaultWithErrorLog(id);
    const auto equipment =
        fragment ? Table<EquipmentData>().FirstOrDefaultWithErrorLog(fragment->DestinationEquipmentId) : nullptr;
    const auto set =
        equipment ? Table<EquipmentSetData>().FirstOrDefaultWithErrorLog(equipment->EquipmentSetId) : nullptr;
    // Testing the last link is enough: a missing fragment or equipment makes the later lookups
    // null as well.
    if (!set)
        return false;

    // The picture comes from the fragment, the unit type from the equipment and the grade from its
    // set. What is not named keeps its default, so there is no aura and no grow level.
    Shown<CommonEquipmentThumbnail>()->Set({
        .thumbnailId = fragment->ThumbnailId,
        .gradeType = set->GradeType,
        .equipableUnitType = equipment->EquipableUnitType,
        .isFragment = true,
    });
    return true;
}

bool CommonItemTypeThumbnail::FillAvatarFragment(const Item& item)
{
    // The type is worked out from the avatar's id, and an id that gives no defined type stops
    // here, before the widget is touched.
    const UnitType unitType = UnitAvatar::GetUnitType(item.id);
    if (!IsDefined(unitType))
        return false;

    Shown<AvatarThumbnail>()->Setup(item.id, unitType, true, item.isResumeReload);
    return true;
}

bool CommonItemTypeThumbnail::FillSubUnitMemoriaFragment(const Item& item)
{
    const auto card = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(item.id);
    if (!card)
        return false;

    // The card must be found first, because the model is built on it; the two flags then turn it
    // into a fragment and pass on the reload choice.
    BaseSubUnitMemoriaThumbnailModel model(card);
    model.IsFragment = true;
    model.IsResumeReload = item.isResumeReload;
    Shown<SubUnitMemoriaThumbnail>()->Setup(model);
    return true;
}

void CommonItemTypeThumbnail::FillProfileIcon(int id)
{
    const auto profileThumbnail = Shown<ProfileThumbnail>();
    profileThumbnail->SetupIcon(Table<ProfileIconData>().FirstOrDefaultWithErrorLog(id), false, GameMode::stage);
    // An icon item names no frame, so it borrows the first profile_icon_frame among the initial
    // items, or DefaultIconFrameId when none is listed.
    const auto firstFrame =
        Table<InitialItemsData>().FirstWhere(&InitialItemsData::ItemType, ItemType::profile_icon_frame);
    profileThumbnail->SetupIconFrameById(firstFrame ? firstFrame->ItemId : DefaultIconFrameId);
}

void CommonItemTypeThumbnail::PrepareTooltip(ItemType itemType, int id)
{
    // The tooltip goes by the equipment and not by the player's piece: piece 900 of equipment 12
    // is announced as 12. Fill has already found the piece, so the lookup succeeds here.
    if (itemType == ItemType::equipment)
        id = EntityRepository::Get<PlayerEquipmentEntity>()->Get(id)->equipment_id;
    const bool isDetail = !IsHideTooltipDetailButton && HasDetail(itemType, id);
    tooltipMessage.emplace(GetRectTransform(), TooltipType::Item, id, itemType, tooltipOffset, isDetail);
}

void CommonItemTypeThumbnail::SetEnableTooltip(bool isEnable)
{
    // Remembered as well as applied, because OnWake sets the button from this flag again.
    isEnableTooltip = isEnable;
    commonPushButton->SetActive(isEnable);
}

void CommonItemTypeThumbnail::SetEnableOverlay(bool isEnable)
{
    for (const Handle<EngineObject>& overlay : goOverlays)
        overlay->SetActive(isEnable);
}

void CommonItemTypeThumbnail::HideOuterBottom()
{
    // The root is optional, and a thumbnail without one ignores the call. Setup goes on writing
    // the count while it is hidden.
    if (outerBottomRoot)
        outerBottomRoot->SetActive(false);
}

void CommonItemTypeThumbnail::ExposeOuterBottom()
{
    if (outerBottomRoot)
        outerBottomRoot->SetActive(true);
}

REGISTER_COMPONENT(CommonItemThumbnail);
REGISTER_COMPONENT(CommonItemTypeThumbnail);

} // namespace Orvel

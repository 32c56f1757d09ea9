#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "masterdata/item_type.h"
#include "messages/tooltip_messages.h"

namespace Orvel {

class CommonPushButton;
class UILocalizationText;
class UITextureLoader;
enum class PathType : int32_t;
struct ItemThumbnailData;

/// The picture of a plain item, with a count.
class CommonItemThumbnail final : public Component {
public:
    void Set(int id, int64_t quantity = 0, bool isResumeReload = true);
    void Set(std::string_view thumbnailId, int64_t quantity = 0, bool isResumeReload = true);
    /// The one picture of a path that takes no argument.
    void Set(PathType pathType, int64_t quantity = 0, bool isResumeReload = true);
    void Set(const ItemThumbnailData& data, bool isResumeReload = true);
    /// Of equipment.
    void SetFragment(int id, int64_t quantity, bool isResumeReload = true);
    void SetGuildThumbnail(int id);
    /// Says which picture is there, and loads nothing.
    void SetData(int id, PathType pathType, std::string_view thumbnailId);

private:
    struct PictureKey {
        int id = 0;
        PathType pathType{};
        std::string thumbnailId;
        bool operator==(const PictureKey&) const = default;
    };

    void Show(PictureKey key, const std::string& path, int64_t quantity, bool isResumeReload);

    Handle<UITextureLoader> loader;
    Handle<UILocalizationText> bottomText;
    FIELDS(loader, bottomText)

    PictureKey shown;
};

/// Any reward, price or stock, drawn by the inner widget that suits its kind. A tap opens its tooltip.
class CommonItemTypeThumbnail final : public Component {
public:
    struct ThumbnailParameter {
        ItemType itemType{};
        Handle<EngineObject> thumbnailObject;
        FIELDS(itemType, thumbnailObject)
    };

    /// For equipment, `id` is that of the player's own piece. `thumbnailId` replaces the picture of a coin or a medal.
    void Setup(ItemType itemType, int id, int64_t quantity = 0, bool isResumeReload = true,
               std::string_view thumbnailId = {}, bool roundQuantity = false);
    /// Puts a fixed picture in the plain item's place, and leaves the tooltip as it is.
    void Setup(PathType pathType, int quantity);

    void SetEnableTooltip(bool isEnable);
    /// Holds from the next `Setup`.
    void SetTooltipOffset(Vector2 offset) { tooltipOffset = offset; }
    /// Veils it.
    void SetEnableOverlay(bool isEnable);
    /// These two are about the quantity.
    void HideOuterBottom();
    void ExposeOuterBottom();

    bool IsHideTooltipDetailButton = false;

    void OnWake() override;
    void OnCloned(const Component& original) override;

private:
    struct Item {
        ItemType type;
        int id;
        int64_t quantity;
        bool isResumeReload;
        std::string_view thumbnailId;
    };

    void ShowWidgetOf(ItemType itemType);
    Handle<EngineObject> WidgetFrom(const Handle<EngineObject>& layout);
    /// The part of the shown widget that draws it.
    template <class T>
    Handle<T> Shown() const;
    /// False when there is no such item.
    bool Fill(const Item& item);
    void FillPlain(const Item& item);
    bool FillMemoria(const Item& item);
    bool FillEquipment(int playerEquipmentId);
    bool FillEquipmentFragment(int id);
    bool FillAvatarFragment(const Item& item);
    bool FillSubUnitMemoriaFragment(const Item& item);
    void FillProfileIcon(int id);
    void PrepareTooltip(ItemType itemType, int id);

    /// Each entry's object is the layout of its kind's widget, which is made under the thumbnail the first time that
    /// kind shows, so that a cell carries only the widgets of the kinds it has shown.
    std::vector<ThumbnailParameter> parameters;
    Handle<CommonItemThumbnail> itemThumbnail;
    Handle<UILocalizationText> outerBottomText;
    Handle<CommonPushButton> commonPushButton;
    Vector2 tooltipOffset{0, 70};
    bool isEnableTooltip = true;
    std::vector<Handle<EngineObject>> goOverlays;
    OptionalHandle<EngineObject> outerBottomRoot;
    FIELDS(parameters, itemThumbnail, outerBottomText, commonPushButton, tooltipOffset, isEnableTooltip, goOverlays,
           outerBottomRoot)

    /// The widgets made so far, by the layout they were made from, and the one shown (none for the plain item).
    std::vector<std::pair<Handle<EngineObject>, Handle<EngineObject>>> widgets;
    Handle<EngineObject> shownWidget;
    std::optional<ActiveCommonTooltipMessage> tooltipMessage;
};

} // namespace Orvel

#pragma once

#include "core/objects/component_pool.h"
#include "masterdata/item_type.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"

#include <optional>

namespace Orvel {

class CommonItemTypeThumbnail;
class UILocalizationText;

namespace Inventory {

/// One thing that a box of unique draws may give, and whether the player has it already.
struct LotteryBoxExItemListCellModel {
    std::string Name;
    Orvel::ItemType ItemType{};
    int Id = 0;
    int Quantity = 0;
    int Order = 0;
    bool HasItem = false;
};

/// One group of such a box: what it draws, or what it gives once every draw is had.
struct LotteryBoxExItemListModel {
    struct Entry {
        Orvel::ItemType ItemType{};
        int Id = 0;
        int Quantity = 0;
        int Order = 0;
    };

    /// What is not had comes first; `isLottery` marks what is had.
    LotteryBoxExItemListModel(const std::vector<Entry>& entries, bool isLottery);

    std::vector<LotteryBoxExItemListCellModel> Models;
    std::string Title;

    /// The box's two groups, and whether every thing that it draws is had. That group comes first, the other first
    /// once all are had.
    static std::pair<std::vector<LotteryBoxExItemListModel>, bool> Build(int boxItemId);
};

class LotteryBoxExThumbnail final : public Component {
public:
    void Setup(ItemType itemType, int id, int quantity, std::string_view name, bool hasItem);

private:
    Handle<EngineObject> getIcon;
    Handle<UILocalizationText> nameText;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    FIELDS(getIcon, nameText, itemThumbnail)
};

/// A group, its title over a thumbnail for each of its things, taken from a pool.
class LotteryBoxExItemListCell final : public VariableScrollSizeCell {
public:
    void Setup(const LotteryBoxExItemListModel& model);
    void SetSize(Vector2 size) override;

private:
    Handle<UILocalizationText> title;
    Handle<LotteryBoxExThumbnail> thumbnail;
    FIELDS(title, thumbnail)

    std::optional<ComponentPool> thumbnailPool;
};

} // namespace Inventory
} // namespace Orvel

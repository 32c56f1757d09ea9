/*
 * Builds the shop arguments for one menu type; exchange also brings exchange_prof_card after it,
 * so it gives two types and any other gives one.
 */
#include "town/menu/shop_links.h"

#include "common/arguments/shop_top_properties.h"

namespace Orvel {

Ref<Properties> ShopLink(ShopMenuType type, int firstMenuId)
{
    std::vector menuTypes{type};
    if (type == ShopMenuType::exchange)
        menuTypes.push_back(ShopMenuType::exchange_prof_card);

    const auto arguments = New<ShopTopProperties>();
    arguments->SetMenuTypes(menuTypes);
    arguments->SetFirstSelectMenuId(firstMenuId);
    return arguments;
}

} // namespace Orvel

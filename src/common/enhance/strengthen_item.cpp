#include "common/enhance/strengthen_item.h"

#include "common/notices/wallet_contents.h"
#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

StrengthenItem::Parameters::Parameters(Orvel::ItemType itemType, int itemId, int64_t necessaryValue,
                                       bool forceNecessaryValueZero)
    : ownValue(ToPossession(itemType, itemId)),
      ItemType(itemType),
      ItemId(itemId),
      NecessaryValue(necessaryValue),
      ForceNecessaryValueZero(forceNecessaryValueZero)
{
    // The wallet bar in front, and not one of the other rows of holdings that some screens have, which may be out
    // of sight behind this one.
    const Handle<CommonWalletBar> wallet = FindComponent<CommonWalletBar>(Inactive::Include);
    ShowOwnValue = wallet && !wallet->HasWalletItem(itemType);
}

void StrengthenItem::Setup(const Parameters& parameters)
{
    thumbnail->Setup(parameters.ItemType, parameters.ItemId);
    consumeNum->Set(parameters.NecessaryValue);

    ownNum->SetActive(parameters.ShowOwnValue);
    if (!parameters.ShowOwnValue)
        return;
    ownNum->Set(parameters.ownValue);
    const Handle<Text> own = ownNum->GetComponent<Text>();
    if (!defaultTextColor)
        defaultTextColor = own->GetColor();
    own->SetColor(parameters.IsDefaultTextColor() ? *defaultTextColor : shortenTextColor);
}

REGISTER_COMPONENT(StrengthenItem);

} // namespace Orvel

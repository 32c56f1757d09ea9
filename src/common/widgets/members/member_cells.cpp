/*
 * Fills a shop cell for the fragments of one costume and opens that costume's detail view on a
 * tap. Setup looks up the costume's row and keeps it, and both the description and the tap handler
 * work from that kept row, so SetDescription may run only after a lookup that succeeded. The bonus
 * thumbnail merely hands its values on to a character thumbnail.
 */
#include "common/widgets/members/member_cells.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "messages/wallet_messages.h"
#include "network/apis/shop/shop_records.h"
#include "network/entities/units/player_avatar_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void ShopExchangeMemberFragmentChartCell::OnWake()
{
    // The handler reads the kept row when the tap comes, so a cell set up again for another
    // article needs no new subscription.
    detailButton->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
}

void ShopExchangeMemberFragmentChartCell::Setup(const ShopArticle& article)
{
    const int avatarId = article.reward_item_id;
    subUnitAvatar = Table<SubUnitAvatarData>().FirstOrDefault(avatarId);
    // An unknown id is logged and ends the setup here. The row kept is then empty, and
    // OnClickDetail ignores taps.
    if (!subUnitAvatar)
        return LogError("No such SubUnitAvatarID: {}", avatarId);

    thumbnail->Setup(ItemType::avatar_fragment, avatarId, article.reward_item_quantity);
    fragmentName->SetDirectText(ToName(ItemType::avatar_fragment, avatarId).value_or(""));
    SetDescription();
    overlay->SetActive(IsOpen(*subUnitAvatar));
    // Of the article's payment items, the first is the one shown.
    commonPrice->Setup(*At(article.payment_items, 0), 1);
}

void ShopExchangeMemberFragmentChartCell::SetDescription()
{
    if (IsOpen(*subUnitAvatar))
        return fragmentDescription->SetDirectText(LocalizationText::Get(unlockedLocalization));
    // Cleared first, because several of the ways out below set no text and the cell may still hold
    // that of an earlier article.
    fragmentDescription->SetDirectText("");
    // The first costume of a sub-unit has none before it, so it has no condition to show.
    if (subUnitAvatar->Index <= 1)
        return;

    const int unitId = subUnitAvatar->WearableSubUnitId;
    // A costume with index 3 looks for index 2 of the same sub-unit. Only if that one is found and
    // not yet open is it named as the condition.
    const int index = subUnitAvatar->Index - 1;
    const auto previous = Table<SubUnitAvatarData>().FirstWhere(
        [&](const SubUnitAvatarData& row) { return row.WearableSubUnitId == unitId && row.Index == index; });
    if (!previous)
        LogError("No such SubUnit. wearableSubUnitId: {}, index: {}", unitId, index);
    else if (!IsOpen(*previous))
        fragmentDescription->SetDirectText(
            LocalizationText::Format(unlockConditionLocalization, UnitAvatar::GetAvatarFullName(previous->Id)));
}

void ShopExchangeMemberFragmentChartCell::OnClickDetail()
{
    if (!subUnitAvatar)
        return;
    const auto properties = New<TownMemberSubUnitDetailProperties>();
    properties->SetSubUnitAvatarId(subUnitAvatar->Id);
    // Asked again at the tap, so a costume that has been opened since Setup is passed on as
    // unlocked.
    properties->SetIsUnlock(IsOpen(*subUnitAvatar));
    ViewDirector::Current().Push(ViewNames::TownMemberSubUnitDetail, properties);
    Broker::Publish(ActiveWalletBar{});
}

void BonusCharacterThumbnail::Setup(int characterId, std::string_view name)
{
    characterThumbnail->Setup(characterId, name, false, CharacterThumbnail::ThumbnailType::Character);
}

REGISTER_COMPONENT(ShopExchangeMemberFragmentChartCell);
REGISTER_COMPONENT(BonusCharacterThumbnail);

} // namespace Orvel

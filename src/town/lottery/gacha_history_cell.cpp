/*
 * Fills one row of the draw history from a server record: thumbnail, name with quantity, the
 * lottery with the reason for the item, and the date. The record must carry its item, which Setup
 * reads without a check.
 */
#include "town/lottery/gacha_history_cell.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/events/gacha_labels.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Lottery {
namespace {

/// The item rules name no memoria: its own table does.
std::string ItemName(const ItemEntity& item)
{
    // An id that the memoria table does not know gives an empty name, as an unknown item does
    // below, so the row is still shown.
    if (item.ItemType() == ItemType::memoria) {
        const auto memoria = Table<MemoriaData>().FirstOrDefault(item.id);
        return memoria ? memoria->FullName : std::string();
    }
    return ToName(item.ItemType(), item.id).value_or("");
}

} // namespace

void GachaHistoryCell::Setup(const GachaHistory& history)
{
    const ItemEntity& item = *history.item_entity;
    thumbnail->Setup(item.ItemType(), item.id, 0, true);
    thumbnail->HideOuterBottom();
    nameText->Format(ItemName(item), item.quantity);
    // A record whose source has no name shows the lottery's name alone; otherwise the localized
    // line joins the two.
    const std::string source = ToName(history.AppearanceSourceType());
    messageText->SetText(source.empty()
                             ? history.gacha_name
                             : LocalizationText::Format(appearanceSourceLocalizationKey, source, history.gacha_name));
    dateText->Set(history.InsertedAt);
}

REGISTER_COMPONENT(GachaHistoryCell);

} // namespace Orvel::Lottery

/*
 * Fills the smaller pieces used for stages: strips of drop thumbnails, an opponent's skills and
 * the opponents of a deck. The strip and the list each create a pool from a prototype on first use
 * and return everything to it before refilling, so they can be set up repeatedly. As thumbnails
 * are reused, both `Setup` forms of a drop set the two pictures and the rare effect explicitly,
 * leaving nothing from the previous use.
 */
#include "town/produce/schedule/stage_contents.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/battle_skill.h"
#include "messages/tooltip_messages.h"
#include "town/battle/dialogs/avatar_status_dialog.h"

namespace Orvel::Produce {

void DropItemThumbnail::OnWake()
{
    equipmentSymbolThumbnailButton->OnClickUp().Subscribe(this, [this] {
        // The setting is read at the click. The button is active only after the equipment form of
        // `Setup`, which stores the setting first.
        Broker::Publish(ActiveCommonTooltipMessage(equipmentSymbolThumbnailButton->GetRectTransform(),
                                                   TooltipType::DropEquipment, settingData->Id, ItemType::equipment,
                                                   equipmentSymbolTooltipOffset));
    });
}

void DropItemThumbnail::Setup(ItemType itemType, int itemId, ProduceDropRarityType rarityType, bool isInteractable)
{
    commonItemTypeThumbnail->SetActive(true);
    equipmentSymbolThumbnailButton->SetActive(false);
    commonItemTypeThumbnail->Setup(itemType, itemId);
    commonItemTypeThumbnail->SetEnableOverlay(!isInteractable);
    // The effect needs both conditions: a high-rarity drop of a locked stage gets the overlay but
    // no effect.
    rareDropItemEffect->SetActive(isInteractable && rarityType == ProduceDropRarityType::high);
}

void DropItemThumbnail::Setup(Row<ProduceEquipmentThumbnailSettingData> setting, bool isInteractable)
{
    settingData = std::move(setting);
    commonItemTypeThumbnail->SetActive(false);
    equipmentSymbolThumbnailButton->SetActive(true);
    // The path doesn't depend on the setting, so all equipment drops share one picture; the
    // setting matters only to the tooltip.
    LoadIfChanged(equipmentSymbolThumbnailTexture, ResourcePaths::Get(PathType::SymbolEquipment));
    equipmentSymbolThumbnailButton->SetInteractable(isInteractable);
    rareDropItemEffect->SetActive(false);
}

void DropItemStrip::SetupClearDrops(const ProduceStageBase& stage, bool isInteractable)
{
    Fill(stage.DropItems(), stage.IsClearRewardEquipment() ? stage.EquipmentThumbnailSettingData() : nullptr,
         isInteractable);
}

// Unlike the clear drops, these can always be tapped, whatever the player's progress.
void DropItemStrip::SetupNormalDrops(const ProduceStageData& stage)
{
    Fill(stage.NormalDropItems(),
         stage.IsNormalClearRewardEquipment() ? stage.EquipmentThumbnailSettingData() : nullptr, true);
}

void DropItemStrip::Fill(const std::vector<ProduceStageBase::ItemInfo>& items,
                         Row<ProduceEquipmentThumbnailSettingData> equipment, bool isInteractable)
{
    if (!pool)
        pool.emplace(dropItemThumbnailPrototype);
    pool->ReturnAll();
    for (const ProduceStageBase::ItemInfo& item : items)
        pool->Get<DropItemThumbnail>()->Setup(item.ItemType, item.ItemId, item.RarityType, isInteractable);
    // Equipment comes last, as one thumbnail: three items and an equipment setting make four. A
    // null setting adds none.
    if (equipment)
        pool->Get<DropItemThumbnail>()->Setup(equipment, isInteractable);
    // A reused strip may still be scrolled from its previous stage, so it goes back to the start.
    thumbnailScroll->SetNormalizedPosition(Axis::Horizontal, 0);
}

void BattleSkillInfo::Setup(int64_t battleSkillId)
{
    skillIcon->Setup(SkillIcon::Type::Battle, battleSkillId);
    // An unknown id is logged and leaves the name blank, which also clears the name of an earlier
    // skill.
    const Row<BattleSkillData> skill = Table<BattleSkillData>().FirstOrDefaultWithErrorLog(battleSkillId);
    nameText->SetText(skill ? skill->Name : "");
}

void NpcCell::Setup(const ProduceNpcData& npc)
{
    avatarProfile->Setup(npc);
    const auto skills =
        OrderBy(Table<NpcUnitSkillData>().Where(&NpcUnitSkillData::NpcId, npc.Id), &NpcUnitSkillData::ExecuteOrder);
    // Goes through the slots, not the skills, so surplus slots are hidden and surplus skills left
    // out. With 4 slots, 2 skills fill the first two; of 6 skills, the first 4 by `ExecuteOrder`
    // are shown.
    for (int i = 0; i < Count(skillInfoList); ++i) {
        skillInfoList[i]->SetActive(i < Count(skills));
        if (i < Count(skills))
            skillInfoList[i]->Setup(skills[i]->BattleSkillId);
    }
    emptyMessageObject->SetActive(skills.empty());
}

void NpcList::Setup(int npcDeckId)
{
    if (!pool)
        pool.emplace(cellPrototype);
    pool->ReturnAll();

    // The deck's ids only filter the NPC table, so an NPC listed twice appears once, and the order
    // is by NPC id, not by place in the deck. Ids 7, 3, 7 give two cells, 3 and then 7.
    const auto ids = Select(Table<ProduceNpcUnitData>().Where(&ProduceNpcUnitData::NpcDeckId, npcDeckId),
                            &ProduceNpcUnitData::NpcId);
    const auto npcs = Table<ProduceNpcData>().Where([&](const ProduceNpcData& npc) { return Contains(ids, npc.Id); });
    for (const Row<ProduceNpcData>& npc : OrderBy(npcs, &ProduceNpcData::Id))
        pool->Get<NpcCell>()->Setup(*npc);
}

REGISTER_COMPONENT(DropItemThumbnail);
REGISTER_COMPONENT(DropItemStrip);
REGISTER_COMPONENT(BattleSkillInfo);
REGISTER_COMPONENT(NpcCell);
REGISTER_COMPONENT(NpcList);

} // namespace Orvel::Produce

#pragma once

#include "core/objects/component_pool.h"
#include "engine/scene/geometry.h"
#include "masterdata/produce/produce_stage.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class ScrollRect;
class SkillIcon;
class Text;
class UITextureLoader;

namespace Battle {
class AvatarProfile;
}

namespace Produce {

/// One drop of a stage: an item, or the symbol whose tooltip describes the stage's equipment.
class DropItemThumbnail final : public Component {
public:
    /// One that is not interactable is greyed.
    void Setup(ItemType itemType, int itemId, ProduceDropRarityType rarityType, bool isInteractable);
    void Setup(Row<ProduceEquipmentThumbnailSettingData> setting, bool isInteractable);

    void OnWake() override;

private:
    Handle<CommonItemTypeThumbnail> commonItemTypeThumbnail;
    Handle<CommonPushButton> equipmentSymbolThumbnailButton;
    Handle<UITextureLoader> equipmentSymbolThumbnailTexture;
    Vector2 equipmentSymbolTooltipOffset{0, 20};
    Handle<EngineObject> rareDropItemEffect;
    FIELDS(commonItemTypeThumbnail, equipmentSymbolThumbnailButton, equipmentSymbolThumbnailTexture,
           equipmentSymbolTooltipOffset, rareDropItemEffect)

    Row<ProduceEquipmentThumbnailSettingData> settingData;
};

/// A row of drops that scrolls sideways.
class DropItemStrip final : public Component {
public:
    /// What the stage's boss drops, or the lesson.
    void SetupClearDrops(const ProduceStageBase& stage, bool isInteractable);
    void SetupNormalDrops(const ProduceStageData& stage);

private:
    void Fill(const std::vector<ProduceStageBase::ItemInfo>& items, Row<ProduceEquipmentThumbnailSettingData> equipment,
              bool isInteractable);

    Handle<DropItemThumbnail> dropItemThumbnailPrototype;
    Handle<ScrollRect> thumbnailScroll;
    FIELDS(dropItemThumbnailPrototype, thumbnailScroll)

    std::optional<ComponentPool> pool;
};

class BattleSkillInfo final : public Component {
public:
    void Setup(int64_t battleSkillId);

private:
    Handle<SkillIcon> skillIcon;
    Handle<Text> nameText;
    FIELDS(skillIcon, nameText)
};

/// A computer opponent with her skills in the order of their use, as many as there is room for.
class NpcCell final : public Component {
public:
    void Setup(const ProduceNpcData& npc);

private:
    Handle<Battle::AvatarProfile> avatarProfile;
    std::vector<Handle<BattleSkillInfo>> skillInfoList;
    Handle<EngineObject> emptyMessageObject;
    FIELDS(avatarProfile, skillInfoList, emptyMessageObject)
};

/// The opponents of one deck, each once and by id.
class NpcList final : public Component {
public:
    void Setup(int npcDeckId);

private:
    Handle<NpcCell> cellPrototype;
    FIELDS(cellPrototype)

    std::optional<ComponentPool> pool;
};

} // namespace Produce
} // namespace Orvel

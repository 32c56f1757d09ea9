#pragma once

#include "engine/scene/component.h"
#include "masterdata/table.h"

namespace Orvel {

class Image;
class Mask;
class MemoriaAwakening;
class SubUnitMemoriaRarityIcon;
class UITextureLoader;
struct Sprite;
struct SubUnitMemoriaData;
struct SubUnitMemoriaSubUnitMemoria;

/// What the thumbnail of a sub-unit memoria shows.
struct BaseSubUnitMemoriaThumbnailModel {
    explicit BaseSubUnitMemoriaThumbnailModel(Row<SubUnitMemoriaData> row) : SubUnitMemoria(std::move(row)) {}
    /// A card that the player has only fragments of is shown as a fragment.
    explicit BaseSubUnitMemoriaThumbnailModel(const SubUnitMemoriaSubUnitMemoria& record);

    bool IsMaxAwakening() const;
    /// At the awakening count shown.
    int MaxLevel() const;

    Row<SubUnitMemoriaData> SubUnitMemoria;
    bool IsOpen = true;
    int AwakeningCount = 0;
    bool IsFragment = false;
    bool IsResumeReload = false;
};

class SubUnitMemoriaThumbnail final : public Component {
public:
    void Setup(const BaseSubUnitMemoriaThumbnailModel& model);

private:
    Handle<UITextureLoader> thumbnail;
    /// Veils a card that is not open; over a fragment it carries `overlaySprite`.
    Handle<Image> overlayImage;
    Ref<Sprite> overlaySprite;
    Handle<SubUnitMemoriaRarityIcon> rarity;
    Handle<MemoriaAwakening> awaking;
    Handle<Mask> fragmentMaskImage;
    Handle<EngineObject> goCardFrame;
    Handle<EngineObject> goFragmentFrame;
    FIELDS(thumbnail, overlayImage, overlaySprite, rarity, awaking, fragmentMaskImage, goCardFrame, goFragmentFrame)
};

} // namespace Orvel

/*
 * Declares the component that draws a piece of equipment, and the plain values it draws from.
 * Callers either hand over a player's piece, which Values::Of translates, or fill in Values
 * themselves for something no player record stands for, such as a fragment. Both ways end in the
 * same Set.
 */
#pragma once

#include "engine/scene/component.h"
#include "masterdata/cards/equipment_types.h"
#include "network/apis/cards/aura_effect_color_type.h"

namespace Orvel {

class Mark;
class UILocalizationText;
class UITextureLoader;
struct EquipmentEquipment;

/// A piece of equipment or its fragment, on the background and in the frame of its grade.
class CommonEquipmentThumbnail final : public Component {
public:
    struct Values {
        int thumbnailId = 0;
        EquipmentGradeType gradeType{};
        EquipableUnitType equipableUnitType{};
        // Shown when above 0; at 0 the badge is hidden.
        int growLevel = 0;
        AuraEffectColorType effectColorType = AuraEffectColorType::None;
        bool isFragment = false;
        /// An exclusive piece, whose background and frame also go by its level.
        bool isPersonalEquipment = false;
        // Read just for an exclusive piece, where it must name a row of EquipmentLevelData.
        int levelId = 0;

        static Values Of(const EquipmentEquipment& piece);
    };

    void Set(const EquipmentEquipment& model) { Set(Values::Of(model)); }
    void Set(const Values& values);

private:
    void ShowAura(AuraEffectColorType colorType);
    void ShowBaseAndFrame(const Values& values);
    void LoadBaseAndFrame(int backgroundId, int frameId, bool isFragment);

    Handle<UITextureLoader> thumbnail;
    // Takes the picture in place of `thumbnail` when isFragment is set.
    Handle<UITextureLoader> fragmentThumbnail;
    Handle<UITextureLoader> baseLoader;
    Handle<UITextureLoader> frameLoader;
    Handle<EngineObject> growLevelRoot;
    Handle<UILocalizationText> growLevelText;
    Handle<EngineObject> fragmentRoot;
    Handle<Mark> rarity;
    // These three lists are switched together: the one matching the aura's type is lit and the
    // others go dark.
    std::vector<Handle<EngineObject>> aceEffects;
    std::vector<Handle<EngineObject>> legendEffects;
    std::vector<Handle<EngineObject>> starEffects;
    Handle<Mark> typeIconRoot;
    FIELDS(thumbnail, fragmentThumbnail, baseLoader, frameLoader, growLevelRoot, growLevelText, fragmentRoot, rarity,
           aceEffects, legendEffects, starEffects, typeIconRoot)
};

} // namespace Orvel

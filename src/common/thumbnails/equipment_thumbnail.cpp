/*
 * Builds the picture of a piece of equipment from layers: the piece or its fragment, a background
 * and frame, an aura, marks for grade and unit type, and a grow level. A piece from the player's
 * records is first flattened into Values, and Set spreads those over the child objects. The
 * background and frame ids come from a master table, by grade for an ordinary piece, by grade and
 * level for an exclusive one. Both layers are hidden while a new picture loads and left alone when
 * the path is unchanged.
 */
#include "common/thumbnails/equipment_thumbnail.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/resource_paths.h"
#include "network/apis/cards/equipment_records.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

/// The highest step reached, among the rows of the grade and those for any grade. A tie goes to the grade.
Row<EquipmentPersonalThumbnailDisplayData> GetDisplayData(int levelId, EquipmentGradeType gradeType)
{
    const auto levelData = Table<EquipmentLevelData>().FirstOrDefaultWithErrorLog(levelId);
    if (!levelData)
        return nullptr;

    const int level = levelData->EquipmentLevel;
    // Takes the last matching row as the highest step, which holds as long as the table lists its
    // rows in rising StepLevel.
    const auto lastReached = [&](EquipmentGradeType grade) {
        return LastOrDefault(Table<EquipmentPersonalThumbnailDisplayData>().Where(
            [&](const auto& row) { return row.StepLevel <= level && row.GradeType == grade; }));
    };
    const auto general = lastReached(EquipmentGradeType::none);
    const auto ofGrade = lastReached(gradeType);
    if (!general && !ofGrade)
        LogError("{0} was given stepLevel ({1}), which is out of range",
                 EquipmentPersonalThumbnailDisplayData::TableName, level);
    // At level 30, with general steps 1 and 20 and a grade step 10, the general row 20 wins over
    // 10. Were the grade's step 20 as well, the grade's row would be taken. With neither, this
    // returns the null `general`, and the caller must check for it.
    return !ofGrade || (general && ofGrade->StepLevel < general->StepLevel) ? general : ofGrade;
}

/// Hidden meanwhile, so that the last piece's is never seen round the new one.
void LoadHidden(Handle<UITextureLoader> loader, const std::string& path)
{
    if (loader->CurrentCallPath() == path)
        return;
    loader->SetActive(false);
    // The callback ignores its flag, so the loader is switched on again whichever result is
    // reported.
    loader->LoadAssetBundle(path, false, false, loader, [loader](bool) { loader->SetActive(true); });
}

} // namespace

CommonEquipmentThumbnail::Values CommonEquipmentThumbnail::Values::Of(const EquipmentEquipment& piece)
{
    // isFragment keeps its default of false, since a piece the player owns is whole.
    return {
        .thumbnailId = piece.EquipmentData()->ThumbnailId,
        .gradeType = piece.GradeType(),
        .equipableUnitType = piece.EquipmentData()->EquipableUnitType,
        .growLevel = piece.grow_level,
        .effectColorType = piece.AuraEffectColorType(),
        .isPersonalEquipment = piece.HasPersonalStatus(),
        .levelId = piece.equipment_level_id,
    };
}

void CommonEquipmentThumbnail::Set(const Values& values)
{
    // A grow level of 0 hides the whole badge, which is how callers leave it out.
    growLevelRoot->SetActive(values.growLevel > 0);
    growLevelText->Set(values.growLevel);

    thumbnail->SetActive(!values.isFragment);
    fragmentRoot->SetActive(values.isFragment);
    // Just the loader that is on view gets the picture; the other keeps its old one, hidden by the
    // switches above.
    LoadIfChanged(values.isFragment ? fragmentThumbnail : thumbnail,
                  ResourcePaths::Format(PathType::EquipmentThumbnail, values.thumbnailId), false);

    ShowAura(values.effectColorType);
    rarity->ShowOrHide(ToString(values.gradeType));
    ShowBaseAndFrame(values);
    typeIconRoot->ShowOrHide(ToString(values.equipableUnitType));
}

void CommonEquipmentThumbnail::ShowAura(AuraEffectColorType colorType)
{
    // Goes through the effects of all three lists, so the aura of the previous piece is put out
    // too. None matches no list and leaves them dark.
    const auto show = [&](const std::vector<Handle<EngineObject>>& effects, AuraEffectColorType type) {
        for (const Handle<EngineObject>& effect : effects)
            effect->SetActive(type == colorType);
    };
    show(aceEffects, AuraEffectColorType::Ace);
    show(legendEffects, AuraEffectColorType::Legend);
    show(starEffects, AuraEffectColorType::Star);
}

void CommonEquipmentThumbnail::ShowBaseAndFrame(const Values& values)
{
    // An exclusive piece does not fall back on the table by grade. If no row is found in either
    // case, the last background and frame stay.
    if (values.isPersonalEquipment) {
        if (const auto display = GetDisplayData(values.levelId, values.gradeType))
            LoadBaseAndFrame(display->BackgroundId, display->FrameId, values.isFragment);
    } else if (const auto display = Table<EquipmentThumbnailDisplayData>().FirstWhere(
                   &EquipmentThumbnailDisplayData::GradeType, values.gradeType)) {
        LoadBaseAndFrame(display->BackgroundId, display->FrameId, values.isFragment);
    } else {
        LogError("No costume thumbnail data for GradeType: {}", ToString(values.gradeType));
    }
}

void CommonEquipmentThumbnail::LoadBaseAndFrame(int backgroundId, int frameId, bool isFragment)
{
    // A fragment uses the same ids as a whole piece but takes its pictures from other paths.
    LoadHidden(baseLoader, ResourcePaths::Format(isFragment ? PathType::EquipmentFragmentBase : PathType::EquipmentBase,
                                                 backgroundId));
    LoadHidden(frameLoader, ResourcePaths::Format(
                                isFragment ? PathType::EquipmentFragmentFrame : PathType::EquipmentFrame, frameId));
}

REGISTER_COMPONENT(CommonEquipmentThumbnail);

} // namespace Orvel

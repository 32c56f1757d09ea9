/*
 * Shows a memoria either as a card, with its awakening and card frame, or as a fragment, with its
 * own frame and mask. A record that is not open becomes a fragment in the model, and Setup then
 * switches all parts from that model.
 */
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"

#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/mask.h"
#include "masterdata/resource_paths.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

BaseSubUnitMemoriaThumbnailModel::BaseSubUnitMemoriaThumbnailModel(const SubUnitMemoriaSubUnitMemoria& record)
    : SubUnitMemoria(record.SubUnitMemoria()), AwakeningCount(record.awakening_count), IsFragment(!record.IsOpen())
{
}

bool BaseSubUnitMemoriaThumbnailModel::IsMaxAwakening() const
{
    return AwakeningCount == SubUnitMemoria->MaxAwakeningCount();
}

int BaseSubUnitMemoriaThumbnailModel::MaxLevel() const
{
    // The level cap depends on the awakening count, so it has to be read again when that changes.
    return SubUnitMemoria->GetMaxLevel(AwakeningCount);
}

void SubUnitMemoriaThumbnail::Setup(const BaseSubUnitMemoriaThumbnailModel& model)
{
    // The model must have its master row, which is read here without a check.
    const SubUnitMemoriaData& card = *model.SubUnitMemoria;
    LoadIfChanged(thumbnail, ResourcePaths::Format(PathType::SubUnitMemoriaThumbnail, card.ThumbnailId),
                  model.IsResumeReload);

    // Card and fragment parts are switched in both directions, so a reused thumbnail carries
    // nothing over.
    awaking->SetActive(!model.IsFragment);
    awaking->Setup(model.AwakeningCount, card.MaxAwakeningCount());
    goCardFrame->SetActive(!model.IsFragment);
    goFragmentFrame->SetActive(model.IsFragment);
    fragmentMaskImage->SetEnabled(model.IsFragment);
    rarity->Setup(card.RarityType);
    overlayImage->SetSprite(model.IsFragment ? overlaySprite : nullptr);
    // Visibility follows `IsOpen` and the sprite `IsFragment`, so a card that is not open gets the
    // overlay without a sprite.
    overlayImage->SetActive(!model.IsOpen);
}

REGISTER_COMPONENT(SubUnitMemoriaThumbnail);

} // namespace Orvel

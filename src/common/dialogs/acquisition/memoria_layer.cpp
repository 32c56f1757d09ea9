/*
 * Shows newly obtained cards in a view, either one centre card or several sub-unit cards that the
 * next button steps through. InitializeOnce wires the buttons and fills in the first card by the
 * type in the properties. The timeline starts when the layer appears, and again for each later
 * card. The list of models and the index into it are shared by the setup and the stepping.
 */
#include "base/containers/collections.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Presents a new card of the centre's, or those of the members one by one.
class CommonGetMemoriaLayer final : public ViewLayerOf<GetMemoriaProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { playableDirector->Play(); }

    void ShowCenterMemoria(int memoriaId);
    void ShowSubUnitMemorias(const std::vector<int>& ids);
    void ShowNextSubUnitMemoria();

    Handle<CommonTouchNextButton> nextButton;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<TimelineDirector> playableDirector;
    Handle<MemoriaThumbnail> centerMemoriaThumbnail;
    Handle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    Handle<Text> nameText;
    Handle<UILocalizationText> titleText;
    std::string centerMemoriaTitleLocalization;
    std::string subUnitMemoriaTitleLocalization;
    FIELDS(nextButton, closeButton, playableDirector, centerMemoriaThumbnail, subUnitMemoriaThumbnail, nameText,
           titleText, centerMemoriaTitleLocalization, subUnitMemoriaTitleLocalization)

    std::vector<BaseSubUnitMemoriaThumbnailModel> subUnitMemoriaModels;
    /// Of the next one to show.
    int subUnitMemoriaIndex = 0;
};

void CommonGetMemoriaLayer::InitializeOnce()
{
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
    nextButton->Button()->OnClickUp().Subscribe(this, [this] {
        // Rewound first, so that the presentation runs from its start again for the next card.
        playableDirector->SetTime(0);
        playableDirector->Play();
        ShowNextSubUnitMemoria();
    });

    const auto arguments = GetProperties();
    const GetMemoriaType type = arguments->GetMemoriaType();
    // At most one thumbnail is active after these two lines; a type that is neither hides both and
    // sets no texts.
    centerMemoriaThumbnail->SetActive(type == GetMemoriaType::Center);
    subUnitMemoriaThumbnail->SetActive(type == GetMemoriaType::SubUnit);
    if (type == GetMemoriaType::Center)
        ShowCenterMemoria(arguments->MemoriaId());
    else if (type == GetMemoriaType::SubUnit)
        ShowSubUnitMemorias(arguments->SubUnitMemoriaIds());
}

// Leaves the two buttons alone: only the sub-unit path switches between next and close.
void CommonGetMemoriaLayer::ShowCenterMemoria(int memoriaId)
{
    const auto memoria = Table<MemoriaData>().FirstOrDefaultWithErrorLog(memoriaId);
    if (!memoria)
        return;
    centerMemoriaThumbnail->Setup(*memoria, true, 0);
    nameText->SetText(memoria->FullName);
    titleText->SetLocalizationKey(centerMemoriaTitleLocalization);
}

void CommonGetMemoriaLayer::ShowSubUnitMemorias(const std::vector<int>& ids)
{
    for (const int id : ids) {
        // Ids without a row are dropped, so there can be fewer models than ids. The test for the
        // last card therefore counts the models.
        if (const auto memoria = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(id))
            subUnitMemoriaModels.emplace_back(memoria);
    }
    titleText->SetLocalizationKey(subUnitMemoriaTitleLocalization);
    // The step reads an element straight away, so it must not run on an empty list.
    if (!subUnitMemoriaModels.empty())
        ShowNextSubUnitMemoria();
}

void CommonGetMemoriaLayer::ShowNextSubUnitMemoria()
{
    // The index moves on in the same expression, so from here it is the number of cards shown so
    // far. With three models the calls leave 1, 2 and 3, and only 3 equals the count and swaps
    // next for close. Nothing here checks for the end: the hidden next button is what keeps a
    // further call away.
    const BaseSubUnitMemoriaThumbnailModel& model = At(subUnitMemoriaModels, subUnitMemoriaIndex++);
    subUnitMemoriaThumbnail->Setup(model);
    nameText->SetText(model.SubUnitMemoria->Name);

    const bool isLast = subUnitMemoriaIndex == Count(subUnitMemoriaModels);
    closeButton->SetActive(isLast);
    nextButton->SetActive(!isLast);
}

REGISTER_COMPONENT(CommonGetMemoriaLayer);

} // namespace
} // namespace Orvel

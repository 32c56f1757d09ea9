/*
 * Fills the material rows of an awakening and plays the effect that follows it, for an ordinary
 * card or a sub-unit one. Both Play overloads switch the effect on, set up their own thumbnail,
 * stars and bonus texts, and then meet in PlayTimeline. The timeline's stop event, or PlayTimeline
 * itself when there is nothing to play, leads to OnStop, which hides the effect and tells the
 * subscribers.
 */
#include "town/memoria/awakening/memoria_awakening_widgets.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "network/apis/cards/memoria_records.h"
#include "network/models/memoria_awakening_items_model.h"
#include "town/memoria/detail/memoria_component.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_strengthen_model.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Memoria {

void MemoriaAwakeningItem::Setup(const MemoriaAwakeningItemModel& model)
{
    replacementObject->SetActive(model.IsReplacement);
    itemIcon->Setup(model.ItemType, model.ItemId, 0);
    itemIcon->SetEnableOverlay(model.IsGrayout);
    possessionText->Set(model.Possession);
    // The test is strict: 3 held of 3 needed keeps the default colour, 2 of 3 takes the other.
    possessionText->SetColor(model.Possession < model.Consumption ? shortenTextColor : defaultTextColor);
    consumeText->Set(model.Consumption);
}

void MemoriaAwakeningEffect::OnWake()
{
    playableDirector->OnStopped().Subscribe(this, [this] { OnStop(); });
    // A layout carries the card of one form, so either thumbnail may be absent here.
    if (memoriaThumbnail)
        memoriaThumbnail->SetActive(false);
    if (subUnitMemoriaThumbnail)
        subUnitMemoriaThumbnail->SetActive(false);
    for (const auto& star : memoriaAwakeningStars)
        star->SetActive(false);
    for (const auto& star : subUnitMemoriaAwakeningStars)
        star->SetActive(false);
    for (const auto& text : bonusTexts)
        text->SetActive(false);
    SetActive(false);
}

void MemoriaAwakeningEffect::Play(const MemoriaMemoria& memoria)
{
    SetActive(true);
    memoriaThumbnail->SetActive(true);
    memoriaThumbnail->Setup(memoria, true, false, true);
    // One star object stands for the count just reached, and the others are off. As the card is
    // already awakened here, a count of 3 lights index 2 alone.
    for (int i = 0; i < Count(memoriaAwakeningStars); ++i)
        memoriaAwakeningStars[i]->SetActive(memoria.awakening_count == i + 1);

    // Takes in just the step that was made, so a card now at 3 asks for the skills between 2 and
    // 3.
    const auto skills =
        MemoriaSkillMappingModel::Create(memoria.id, memoria.awakening_count - 1, memoria.awakening_count);
    const auto has = [&](SkillBadgeType type) {
        return std::ranges::any_of(skills, [&](const auto& skill) { return skill.SkillBadgeType == type; });
    };
    SetupBonusText(has(SkillBadgeType::Increase), has(SkillBadgeType::Open));
    PlayTimeline();
}

void MemoriaAwakeningEffect::Play(const SubUnitMemoria::StrengthenModel& model)
{
    SetActive(true);
    subUnitMemoriaThumbnail->SetActive(true);
    subUnitMemoriaThumbnail->Setup(*model.DetailModel);
    if (goLevel)
        goLevel->SetActive(true);
    beforeLevelText->Set(model.DetailModel->MaxLevel());
    afterLevelText->Set(model.AfterMaxLevel());
    // The model describes the card before the step, so the star is picked by the planned count and
    // not by the card's own.
    for (int i = 0; i < Count(subUnitMemoriaAwakeningStars); ++i)
        subUnitMemoriaAwakeningStars[i]->SetActive(i + 1 == model.AfterAwakeningCount);
    SetupBonusText(model.HasSkillUp, model.HasNewSkill);
    PlayTimeline();
}

void MemoriaAwakeningEffect::PlayTimeline()
{
    // A show with nothing to play would never report its end, and the dialog would wait for it for ever.
    if (!playableDirector->Asset() || playableDirector->Duration() <= 0) {
        // Subscribers are called before Play returns in this case, so a caller must have its state
        // ready before it calls Play.
        OnStop();
        return;
    }
    playableDirector->Play();
}

// Texts are packed from the first label on: with a new skill but no skill-up, label 0 names the
// new skill and label 1 is hidden. Keys beyond the number of labels are not shown.
void MemoriaAwakeningEffect::SetupBonusText(bool isSkillUp, bool isNewSkill)
{
    std::vector<std::string> keys;
    if (isSkillUp)
        keys.push_back(skillUpBonusLocalization);
    if (isNewSkill)
        keys.push_back(newSkillBonusLocalization);
    for (int i = 0; i < Count(bonusTexts); ++i) {
        bonusTexts[i]->SetActive(i < Count(keys));
        if (i < Count(keys))
            bonusTexts[i]->SetLocalizationKey(keys[i]);
    }
}

void MemoriaAwakeningEffect::OnStop()
{
    // Hidden before the event goes out, so a subscriber may call Play again without having the
    // effect switched off after it.
    SetActive(false);
    onStopped.Invoke();
}

REGISTER_COMPONENT(MemoriaAwakeningItem);
REGISTER_COMPONENT(MemoriaAwakeningEffect);

} // namespace Orvel::Memoria

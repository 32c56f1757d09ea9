/*
 * Fills the parts that describe one card: its head, its parameters and its skill rows.
 * MemoriaDetails passes a card to MemoriaName and MemoriaScroll, and MemoriaScroll passes the
 * skills on to MemoriaSkills. MemoriaScroll works in two steps: Setup stores the card and writes
 * names and skills, then UpdateUI writes the parameters from the stored card.
 * MemoriaSkillMappingModel separately works out which skills differ between two awakening counts.
 */
#include "town/memoria/detail/memoria_component.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/status/parameters.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/unit_types.h"
#include "messages/wallet_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Memoria {

// Walks the later list, so the result has its order and length. If slot 1-1 held skill 10 before
// and holds 11 after, and slot 2-1 is new, the badges are Increase and Open. A slot found only in
// the earlier list yields nothing.
std::vector<MemoriaSkillMappingModel> MemoriaSkillMappingModel::Create(int memoriaId, int beforeAwakeningCount,
                                                                       int afterAwakeningCount)
{
    const auto card = Table<MemoriaData>().FirstOrDefaultWithErrorLog(memoriaId);
    if (!card)
        return {};
    const auto before = card->GetSkillMappings(beforeAwakeningCount);
    std::vector<MemoriaSkillMappingModel> models;
    for (const auto& mapping : card->GetSkillMappings(afterAwakeningCount)) {
        // Slots are matched by both numbers and not by position, since a newly opened skill may
        // shift the places in the list.
        const auto was = FirstOrDefault(before, [&](const Row<MemoriaSkillMappingData>& earlier) {
            return earlier->SkillNumberMajor == mapping->SkillNumberMajor &&
                   earlier->SkillNumberMinor == mapping->SkillNumberMinor;
        });
        using Badge = Orvel::SkillBadgeType;
        // The alias is needed because the member SkillBadgeType hides the enum of the same name
        // here. The missing slot is tested first, as the next test dereferences it.
        const Badge badge = !was                                             ? Badge::Open
                            : was->MemoriaSkillId != mapping->MemoriaSkillId ? Badge::Increase
                                                                             : Badge::None;
        models.push_back({mapping, badge});
    }
    return models;
}

void MemoriaComponent::ActivateContent()
{
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
}

void MemoriaSkills::Setup(int awakeningCount, const Rows<MemoriaSkillMappingData>* skillMappings,
                          const std::vector<SkillBadgeType>& skillBadgeTypes, bool isFragment, bool isDisableHeader)
{
    if (!skillMappings) {
        LogError("null is not allowed");
        return;
    }
    if (headerObject)
        headerObject->SetActive(!skillMappings->empty() && !isDisableHeader);

    // Covers the longer of the two lists, so leftover rows get hidden: three rows and one skill
    // hide two rows, while one row and three skills add two copies. The layout must hold at least
    // one row to copy from.
    const size_t count = std::max(details.size(), skillMappings->size());
    for (size_t i = 0; i < count; ++i) {
        if (i >= details.size())
            details.push_back(Instantiate(details.front(), details.front()->GetTransform()->Parent()));
        const Row<MemoriaSkillMappingData> mapping = i < skillMappings->size() ? (*skillMappings)[i] : nullptr;
        // A badge list shorter than the skills is allowed; the rows past its end get None.
        const SkillBadgeType badge = i < skillBadgeTypes.size() ? skillBadgeTypes[i] : SkillBadgeType::None;
        const bool isShown = mapping && !mapping->IsOutOfDate();
        details[i]->SetActive(isShown);
        if (isShown)
            details[i]->Setup(*mapping, awakeningCount, false, isFragment, badge);
    }
}

// The card must not be null, as it is dereferenced at once; MemoriaDetails checks this before
// calling.
void MemoriaScroll::Setup(const Ref<MemoriaMemoria>& memoria, bool isFragment, bool isBonus, int targetUnitId)
{
    model = memoria;
    equipmentTargetUnitId = targetUnitId;
    favoriteIcon->SetActive(!DisableFavoriteIcon && model->IsFavorite());

    const Row<MemoriaData> card = model->Memoria();
    auto mappings = card->GetSkillMappings(model->awakening_count, card->MaxAwakening());
    // With a count of 2, a skill whose AwakeningCount is 3 is dropped and one with 2 stays.
    if (IsShowAwakenMemoriaSkillsOnly)
        mappings =
            Where(mappings, [&](const auto& mapping) { return mapping->AwakeningCount <= model->awakening_count; });

    // The fragment's name is used only when the card has fragment data with a name; otherwise the
    // card's own name stands in. A bonus keeps the card's name.
    const auto fragmentName = isFragment && card->FragmentData() ? card->FragmentData()->FullName() : std::nullopt;
    nameText->SetDirectText(fragmentName.value_or(card->FullName));
    seriesText->SetDirectText(card->SeriesName().value_or(""));

    const bool isPreview = isFragment || isBonus;
    fragmentObject->SetActive(isPreview);
    skills->SetActive(!mappings.empty());
    if (!mappings.empty())
        skills->Setup(model->awakening_count, &mappings, {}, isPreview, false);
}

void MemoriaScroll::UpdateUI()
{
    if (!model)
        return;
    baseParameterSet->Setup({{.Title = model->BaseParameterTitle(), .CustomText = model->BaseParameterText()}});

    std::vector<CommonParameter::Parameter> status;
    for (const UnitParameterType type : {UnitParameterType::strength, UnitParameterType::agility,
                                         UnitParameterType::intelligence, UnitParameterType::vitality}) {
        // Vitality is never tagged as main, whatever the unit; the other three depend on the
        // target unit.
        const bool isMain = type != UnitParameterType::vitality && IsMainStatus(type, equipmentTargetUnitId);
        status.push_back({.Title = ToName(type),
                          .Value = model->GetParameterValue(type),
                          .IsActiveTag = isMain,
                          .TagText = isMain ? LocalizationText::Get("base_parameter_main") : ""});
    }
    additionalStatus->Setup(status);
    // Read again here, so a call of UpdateUI alone also picks up a changed favorite state.
    favoriteIcon->SetActive(!DisableFavoriteIcon && model->IsFavorite());
}

void MemoriaName::Setup(const MemoriaMemoria& model, LimitedType limitedType)
{
    commonMemoriaBonus->Setup(limitedType);
    thumbnail->Setup(model, true, false, true);
    titleText->SetDirectText(model.Memoria()->FullName);
    scoreText->Set(model.Score());
    levelText->Format(model.level, model.Memoria()->MaxLevel());
    seriesText->SetDirectText(model.Memoria()->SeriesName().value_or(""));
    favoriteIcon->SetActive(model.IsFavorite());
}

void MemoriaDetails::Setup(const Ref<MemoriaMemoria>& model, int equipmentTargetUnitId, LimitedType limitedType)
{
    rootObject->SetActive(model != nullptr);
    emptyObject->SetActive(model == nullptr);
    // The two objects are switched before this return, so a null card still shows the empty state.
    if (!model)
        return;
    memoriaName->Setup(*model, limitedType);
    memoriaScroll->Setup(model, false, false, equipmentTargetUnitId);
    // Has to follow Setup, which stores the card and the target unit that this reads.
    memoriaScroll->UpdateUI();
}

REGISTER_COMPONENT(MemoriaName);
REGISTER_COMPONENT(MemoriaDetails);
REGISTER_COMPONENT(MemoriaSkills);
REGISTER_COMPONENT(MemoriaScroll);

} // namespace Orvel::Memoria

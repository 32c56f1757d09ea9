/*
 * Gathers the produce bonuses from player entities and master tables into one list of cell
 * parameters and binds it to a scroll. Refresh does the whole job each time: it shows the two
 * totals, empties the list, lets the Add methods append their entries and binds the result. It
 * runs when the layer first appears, after a resume and when a StartProduce message arrives, so
 * the dialog follows changes made while it is open.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/cards/sub_unit_memoria_parameters.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/passports.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/shop/pass_records.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/shop/pass_entities.h"
#include "town/produce/dialogs/bonus_cell.h"
#include "town/produce/produce_screen_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Produce {
namespace {

/// Lists all that raises the experience and the money of produce, whether or not the player has it.
class TownProduceBonusDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // The subscriptions are made once, apart from Refresh, which can run many times and would
        // otherwise pile them up.
        Broker::Receive<StartProduce>().Subscribe(this, [this] { Refresh(); });
        // The view is popped in answer to the dialog's own closed event, so closing goes through
        // the dialog first.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        scroll->Initialize();
    }

    void OnLayerAppearOnce() override
    {
        dialog->Open();
        Refresh();
    }

    // The player may come back from the shop that a locked skill leads to, with more than before,
    // so the list is built again.
    void OnFinishResumeAnimation() override { Refresh(); }

    void Refresh()
    {
        const ProduceEntity& produce = *EntityRepository::Get<ProduceEntity>();
        ShowTotal(*expBonusValueText, produce.ExpBonusPercentage());
        ShowTotal(*moneyBonusValueText, produce.MoneyBonusPercentage());

        // Emptied first because the Add methods append; without this a second Refresh would list
        // the entries twice.
        bonusCellParameterList.clear();
        // The order of these calls is the order of the entries: skills, passports, memoria skills
        // and last the sub-unit memoria.
        for (const Ref<PassiveSkillEffectivePassiveSkill>& skill : produce.EffectivePassiveSkills)
            AddPassiveSkill(*skill);
        for (const PassportBuffData& buff : Table<PassportBuffData>())
            AddPassport(buff);
        for (const Ref<MemoriaSkillEffectiveMemoriaSkill>& skill : produce.EffectiveMemoriaSkill)
            AddMemoriaSkill(*skill);
        AddSubUnitMemoria();
        scroll->Bind<BonusCell>(bonusCellParameterList);
    }

    void ShowTotal(UILocalizationText& text, float percentage) const
    {
        text.Set(percentage);
        // Zero takes the disabled colour and anything above it the enabled one, so a total of 0
        // looks switched off while 0.5 does not.
        text.SetColor(percentage > 0 ? enableBonusValueColor : disableBonusValueColor);
    }

    void AddPassiveSkill(const PassiveSkillEffectivePassiveSkill& skill)
    {
        const Row<SubUnitAvatarData> member = skill.SubUnitAvatar();
        const int breakthrough = skill.PassiveSkillAvatarData()->Breakthrough;
        // A breakthrough of 0 picks the first text, and 1 or more picks the second. Both are
        // formatted below with the same four arguments in the same order, so a change to the
        // arguments concerns both patterns.
        const std::string& key = breakthrough < 1 ? passiveSkillByGetDescriptionLocalizationKey
                                                  : passiveSkillDescriptionByAwakeningLocalizationKey;
        bonusCellParameterList.push_back({
            .BonusType = BonusType::Skill,
            .Id = skill.id,
            .Title = LocalizationText::Format(expLocalizationKey, skill.TotalPercentage()),
            .IsLock = !skill.is_active,
            .Description = LocalizationText::Format(key, skill.PassiveSkillData()->Name, member->Title, member->Name,
                                                    breakthrough),
        });
    }

    void AddPassport(const PassportBuffData& buff)
    {
        const Row<PassportEffectGroupData> group = Table<PassportEffectGroupData>().FirstOrDefault(buff.EffectGroupId);
        // The test for a missing group has to stand before the date check, which reads through it.
        // A buff of another type, or one outside its group's term, gets no entry.
        if (buff.BuffType != PassportBuffType::produce_normal_stage_exp_up || !group ||
            !ServerDateTime::IsValidWith(group->StartAt, group->EndAt))
            return;
        const Row<PassportData> passport = Table<PassportData>().FirstOrDefaultWithErrorLog(group->PassportId);
        if (!passport)
            return;

        // A passport that the player lacks is still listed: owned is then empty, so the entry is
        // locked and has no time limit. With a passport in hand the limit is its ExpireAt.
        const auto owned = FindEquals(EntityRepository::Get<PlayerPassportEntity>()->Passports(),
                                      &PassportPlayerPassport::passport_id, passport->Id);
        bonusCellParameterList.push_back({
            .BonusType = BonusType::Passport,
            .Id = passport->Id,
            .Title = LocalizationText::Format(expLocalizationKey, buff.BuffValue),
            .IsLock = !owned,
            .LimitTime = owned ? std::optional(owned->ExpireAt) : std::nullopt,
            .Description = LocalizationText::Format(passportDescriptionLocalizationKey, passport->Name),
        });
    }

    void AddMemoriaSkill(const MemoriaSkillEffectiveMemoriaSkill& skill)
    {
        const MemoriaStageGainRateUpType type = skill.RateUpType();
        const bool isExp = type == MemoriaStageGainRateUpType::exp_up_rate;
        // Two rate types have a title here, experience and money. Another type is logged and
        // skipped, and the loop in Refresh goes on with the next skill.
        if (!isExp && type != MemoriaStageGainRateUpType::money_up_rate)
            return LogWarning("Type {0} is not supported", ToString(type));

        // IsLock is not given and keeps its default of false, so these entries are shown as
        // unlocked. Count takes the awakenings along to the thumbnail.
        bonusCellParameterList.push_back({
            .BonusType = BonusType::Memoria,
            .Id = skill.memoria_id,
            .Title = LocalizationText::Format(isExp ? expLocalizationKey : moneyLocalizationKey, skill.Percentage()),
            .Description = LocalizationText::Format(memoriaSkillDescriptionLocalizationKey,
                                                    skill.MemoriaData()->FullName, skill.MemoriaSkillData()->Name),
            .Count = skill.memoria_awakening_count,
        });
    }

    void AddSubUnitMemoria()
    {
        // The entry is added whatever this value is, so a bonus of 0 still has its cell.
        const float value = EntityRepository::Get<SubUnitMemoriaEntity>()->GetBonusValue(
            SubUnitMemoriaLevelUpBonusEffectType::produce_exp_up_ratio);
        // Id stays at 0, which does no harm because BonusCell does not read it for this type.
        bonusCellParameterList.push_back({
            .BonusType = BonusType::SubUnitMemoria,
            .Title = LocalizationText::Format(subUnitMemoriaTitleLocalization, value),
            .Description = LocalizationText::Get(subUnitMemoriaDescriptionLocalization),
        });
    }

    // These defaults equal the title colours in BonusCell but are held separately, so a change
    // here does not reach the cells.
    Color enableBonusValueColor = Color::FromBytes(106, 162, 98);
    Color disableBonusValueColor = Color::FromBytes(131, 115, 146);
    Handle<UILocalizationText> expBonusValueText, moneyBonusValueText;
    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    // The patterns behind these keys must fit the arguments passed above: one value for
    // experience, money, passport and the sub-unit title, two names for a memoria skill and four
    // arguments for a passive skill.
    std::string expLocalizationKey, moneyLocalizationKey;
    std::string passiveSkillByGetDescriptionLocalizationKey, passiveSkillDescriptionByAwakeningLocalizationKey;
    std::string passportDescriptionLocalizationKey, memoriaSkillDescriptionLocalizationKey;
    std::string subUnitMemoriaTitleLocalization, subUnitMemoriaDescriptionLocalization;
    // The colours, widgets and text keys are listed here, but bonusCellParameterList is not, since
    // Refresh builds it anew on each run.
    FIELDS(enableBonusValueColor, disableBonusValueColor, expBonusValueText, moneyBonusValueText, dialog, scroll,
           expLocalizationKey, moneyLocalizationKey, passiveSkillByGetDescriptionLocalizationKey,
           passiveSkillDescriptionByAwakeningLocalizationKey, passportDescriptionLocalizationKey,
           memoriaSkillDescriptionLocalizationKey, subUnitMemoriaTitleLocalization,
           subUnitMemoriaDescriptionLocalization)

    std::vector<BonusCellParameter> bonusCellParameterList;
};

REGISTER_COMPONENT(TownProduceBonusDialogLayer);

} // namespace
} // namespace Orvel::Produce

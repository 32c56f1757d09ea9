/*
 * Builds the dialog that breaks down an encore run's bonuses. On opening, the layer takes the
 * bonus info from its properties, clones one row for each memoria with an attack or item gain
 * effect, and then sets up the costume theme. Both halves have their own notice for when there is
 * nothing to show, so a null info still gives a complete dialog. Each row in turn clones an entry
 * for every item gain of its memoria.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/units/style.h"
#include "network/models/encore_event_model.h"
#include "network/models/raid_costume_bonus_model.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/preparation/effect_style_dialog.h"
#include "town/event/quests/game_event_drop_bonus.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

/// One bonus memoria of the run: its card, its name and the attack its effects add, summed.
class EncoreEventMemoriaBonusItem final : public Component {
public:
    // Copies are added under the template's parent and none is removed here, so call this once for
    // a row. The layer does so by setting up each row right after cloning it.
    void Setup(const EncoreEventMemoria& memoria)
    {
        const Row<MemoriaData> card = memoria.Memoria->Memoria();
        // A memoria whose master data is not found gets an empty name and keeps its row.
        memoriaName->SetText(card ? card->FullName : "");
        memoriaThumbnail->Setup(*memoria.Memoria);
        // Values of the parameter effects are fractions and add up before the conversion: 0.05 and
        // 0.10 show as 15. An effect of that type without parameter data adds nothing.
        float attack = 0;
        for (const Row<MemoriaSkillEffectData>& effect : memoria.SkillEffects)
            if (effect->EffectType == MemoriaEffectType::parameter_up)
                if (const auto up = effect->ParameterUp())
                    attack += up->Value;
        attackBonusText->Set(attack * 100);
        for (const Row<MemoriaSkillEffectData>& effect : memoria.SkillEffects) {
            // The type is tested before the gain data is asked for, so effects of other kinds give
            // null and are skipped.
            const auto gain =
                effect->EffectType == MemoriaEffectType::event_gain_bonus ? effect->EventGainBonus() : nullptr;
            if (!gain)
                continue;
            const auto entry = Instantiate(dropBonusUpTemplate, dropBonusUpTemplate->GetTransform()->Parent());
            entry->Setup(GameEventDropBonusUp::Parameter(*gain));
            // Switched on explicitly, so the entry does not depend on the state of the template it
            // was cloned from.
            entry->SetActive(true);
        }
        // The template sits among its copies and would show up as an extra entry. Hiding it last
        // also covers a memoria without item gains, where no copy is made.
        dropBonusUpTemplate->SetActive(false);
    }

private:
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<Text> memoriaName;
    Handle<UILocalizationText> attackBonusText;
    Handle<GameEventDropBonusUp> dropBonusUpTemplate;
    FIELDS(memoriaThumbnail, memoriaName, attackBonusText, dropBonusUpTemplate)
};

REGISTER_COMPONENT(EncoreEventMemoriaBonusItem);

namespace {

/// The bonuses of an encore run, one memoria at a time, and the style theme that raises attack.
class TownGameEventEncoreEventBonusDialogLayer final : public ViewLayerOf<EncoreEventBonusProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        const Ref<EncoreEventBonusInfo>& info = GetProperties()->BonusInfo;
        // The template stays hidden from here on; its clones are switched on one by one.
        memoriaBonusItemTemplate->SetActive(false);
        int rows = 0;
        if (info) {
            // Rows are ordered by the card's slot type. A memoria without a card counts as 0.
            const auto ordered = Sorted(info->Memorias, [](const auto& a, const auto& b) {
                const auto slot = [](const Ref<EncoreEventMemoria>& m) {
                    const Row<MemoriaData> card = m->Memoria->Memoria();
                    return card ? ToInt(card->MemoriaSlotType) : 0;
                };
                return slot(a) < slot(b);
            });
            for (const Ref<EncoreEventMemoria>& memoria : ordered) {
                // Memorias whose effects are all of other kinds get no row. The test looks at the
                // effect type alone, so a memoria can have a row that shows an attack of 0.
                const bool counts = Any(memoria->SkillEffects, [](const auto& effect) {
                    return effect->EffectType == MemoriaEffectType::parameter_up ||
                           effect->EffectType == MemoriaEffectType::event_gain_bonus;
                });
                if (!counts)
                    continue;
                const auto row =
                    Instantiate(memoriaBonusItemTemplate, memoriaBonusItemTemplate->GetTransform()->Parent());
                row->SetActive(true);
                row->Setup(*memoria);
                ++rows;
            }
        }
        // Counts rows and not memorias, so the notice also appears when there were memorias but
        // none had a matching effect, or when there is no info.
        memoriaBonusEmpty->SetActive(rows == 0);
        SetupCostume(info);
        dialog->Open();
    }

    // Starts from the empty state and switches to the theme at the very end, so each early return
    // leaves the notice showing and the theme hidden.
    void SetupCostume(const Ref<EncoreEventBonusInfo>& info)
    {
        const bool hasBonus = info && info->CostumeAttackBonus > 0;
        costumeBonusTheme->SetActive(false);
        costumeBonusEmpty->SetActive(true);
        if (!hasBonus)
            return;
        // Both the target ID and the raid type have to match, since the table's rows carry a raid
        // type beside the ID.
        const Row<RaidCostumeBonusGroupData> group =
            Table<RaidCostumeBonusGroupData>().FirstWhere([&](const auto& row) {
                return row.TargetId == info->EncoreEventId && row.RaidType == RaidType::encore_event;
            });
        // The theme comes from the first detail row of the group; further rows of that group are
        // not looked at here. Without a group there is no lookup and detail is null.
        const Row<RaidCostumeBonusDetailData> detail =
            group ? Table<RaidCostumeBonusDetailData>().FirstWhere(&RaidCostumeBonusDetailData::CostumeBonusGroupId,
                                                                   group->Id)
                  : nullptr;
        if (!detail)
            return LogWarning("Encore event ID {0} has no style bonus.", info->EncoreEventId);
        // The percentage comes from the player's bonus info; the master data contributes just the
        // theme.
        costumeBonusTheme->Setup(RaidCostumeThemeModel(detail->ThemeId, true), info->CostumeAttackBonus);
        costumeBonusTheme->SetActive(true);
        costumeBonusEmpty->SetActive(false);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<EncoreEventMemoriaBonusItem> memoriaBonusItemTemplate;
    Handle<EngineObject> memoriaBonusEmpty;
    Handle<EncoreEventCostumeBonusTheme> costumeBonusTheme;
    Handle<EngineObject> costumeBonusEmpty;
    FIELDS(dialog, memoriaBonusItemTemplate, memoriaBonusEmpty, costumeBonusTheme, costumeBonusEmpty)
};

REGISTER_COMPONENT(TownGameEventEncoreEventBonusDialogLayer);

} // namespace
} // namespace Orvel

/*
 * Shows, before a run, the members who would take part: the default main unit first, then the
 * default sub units, with those short of the hard difficulty's breakthrough minimum at the end.
 * The layer waits for the units to load, turns each into a cell model holding what a line needs,
 * sorts the models and binds them to a scroll whose lines read them by index. Whether a member
 * qualifies is settled once, when her model is built, and both her place and the look of her line
 * follow from it.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/text/collation.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/game_event.h"
#include "masterdata/units/character.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

/// The arguments of "TownGameEventEncoreEventMemberBrowse". The difficulty select pushes its reward bag, whose event id
/// has the same key.
struct EncoreEventMemberBrowseProperties : Properties {
    BAG_ENTRY(int, EncoreEventId, "KeyEncoreEventId")
};

/// One member who would take part in the run, and whether she meets the hard difficulty's condition.
class EncoreEventMemberBrowseCellModel {
public:
    // The main unit is held to no breakthrough condition, so she is selectable whatever the event
    // asks.
    explicit EncoreEventMemberBrowseCellModel(const Ref<UnitPlayerMainUnit>& main)
        : MainUnit(main),
          IsMainUnit(true),
          Selectable(true),
          TotalBattlePoint(main->character->total_battle_point),
          AvatarThumbnailCell(New<AvatarThumbnailCellAvatar>(main->Avatar(), main->UnitId(), main->UnitType()))
    {
    }

    // With a minimum of 3, a sub unit at 3 is selectable and one at 2 is not; without a condition
    // row the minimum falls to 0. The early returns below leave both memoria flags at false.
    EncoreEventMemberBrowseCellModel(const Ref<UnitPlayerSubUnit>& sub, int subUnitMemoriaId,
                                     const Row<RaidEncoreEventDifficultyConditionData>& condition)
        : SubUnit(sub),
          Selectable(sub->Breakthrough() >= (condition ? condition->MinBreakthroughCount : 0)),
          TotalBattlePoint(sub->TotalBattlePoint()),
          AvatarThumbnailCell(
              New<AvatarThumbnailCellAvatar>(sub->Avatar(), sub->UnitId(), sub->character->GetUnitType()))
    {
        // An id of 0 stands for no memoria and is an ordinary case, so it is not logged, unlike an
        // id that is not held.
        if (subUnitMemoriaId == 0)
            return;
        const Ref<SubUnitMemoriaEntity> owned = EntityRepository::Get<SubUnitMemoriaEntity>();
        const Ref<SubUnitMemoriaSubUnitMemoria> memoria = owned ? owned->GetOrNull(subUnitMemoriaId) : nullptr;
        // Reached when the id has no held record, or when the entity itself is absent. The member
        // is still listed, without a memoria mark.
        if (!memoria) {
            LogError("SubUnitMemoria.Id [{0}] is not held", subUnitMemoriaId);
            return;
        }
        IsEquippedSubUnitMemoria = true;
        HasActivatedSubUnitMemoriaExclusiveSkillEffect = memoria->HasActivatedExclusiveSkillEffect(sub);
    }

    // Each constructor sets one of MainUnit and SubUnit and leaves the other null, so check before
    // reading either one.
    Ref<UnitPlayerMainUnit> MainUnit;
    Ref<UnitPlayerSubUnit> SubUnit;
    bool IsMainUnit = false;
    bool Selectable = false;
    int TotalBattlePoint = 0;
    Ref<AvatarThumbnailCellAvatar> AvatarThumbnailCell;
    bool IsEquippedSubUnitMemoria = false;
    bool HasActivatedSubUnitMemoriaExclusiveSkillEffect = false;
};

/// A line of the browse: the member, her power and card marks, and her breakthroughs when they fall short.
class EncoreEventMemberBrowseCell final : public InfiniteGridCell {
public:
    // Switches each mark on or off explicitly, so a line set up again for another member shows
    // nothing left from the last one.
    void Setup(const EncoreEventMemberBrowseCellModel& model)
    {
        thumbnail->Setup(model.AvatarThumbnailCell, model.Selectable);
        currentAwakeningCountText->SetActive(!model.Selectable);
        if (currentAwakeningCountRoot)
            currentAwakeningCountRoot->SetActive(!model.Selectable);
        // The number is written just for a sub unit who falls short. In the other cases the text
        // is hidden, so an old number in it does no harm.
        if (!model.Selectable && model.SubUnit)
            currentAwakeningCountText->Set(model.SubUnit->Breakthrough());
        totalPowerPointText->Set(model.TotalBattlePoint);
        // At most one of the two marks shows: this one for a memoria whose exclusive effect is not
        // active, the next one when it is.
        subUnitMemoriaIconObject->SetActive(model.IsEquippedSubUnitMemoria &&
                                            !model.HasActivatedSubUnitMemoriaExclusiveSkillEffect);
        activatedSubUnitMemoriaExclusiveIconObject->SetActive(model.HasActivatedSubUnitMemoriaExclusiveSkillEffect);
    }

private:
    Handle<AvatarThumbnailName> thumbnail;
    Handle<UILocalizationText> currentAwakeningCountText;
    Handle<UILocalizationText> totalPowerPointText;
    Handle<EngineObject> subUnitMemoriaIconObject;
    Handle<EngineObject> activatedSubUnitMemoriaExclusiveIconObject;
    /// The mark behind the count, if the layout has one.
    OptionalHandle<EngineObject> currentAwakeningCountRoot;
    FIELDS(thumbnail, currentAwakeningCountText, totalPowerPointText, subUnitMemoriaIconObject,
           activatedSubUnitMemoriaExclusiveIconObject, currentAwakeningCountRoot)
};

REGISTER_COMPONENT(EncoreEventMemberBrowseCell);

namespace {

/// Before a run: the members who would take part, those who meet the hard difficulty first.
class TownGameEventEncoreEventMemberBrowseLayer final : public ViewLayerOf<EncoreEventMemberBrowseProperties> {
    // The dialog stays hidden until the default units are there; Initialize then fills and opens
    // it from the callback.
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->SetActive(false);
        EntityRepository::Get<PlayerUnitEntity>()->RequestAllUnitDeckDefaultUnitsIfRequired(this,
                                                                                            [this] { Initialize(); });
    }

    void Initialize()
    {
        const Ref<PlayerUnitEntity> units = EntityRepository::Get<PlayerUnitEntity>();
        models.clear();
        if (units->DefaultMainUnit())
            models.emplace_back(units->DefaultMainUnit());
        const int eventId = GetProperties()->EncoreEventId();
        const Row<RaidEncoreEventData> event = AsRaidEncoreEvent(ToGameEvent(RaidType::encore_event, eventId));
        // A missing event row and an event without a hard condition both end as null: the text
        // shows 0 and no sub unit is held to a higher minimum.
        const auto condition = event ? event->MinBreakthroughCondition(RaidEncoreEventDifficulty::hard) : nullptr;
        awakeningConditionText->Set(condition ? condition->MinBreakthroughCount : 0);

        const auto deck = EntityRepository::Get<DeckEntity>()->GetAllUnitDeck(AllUnitDeckType::encore_event);
        std::vector<EncoreEventMemberBrowseCellModel> subUnits;
        for (const Ref<UnitPlayerSubUnit>& sub : units->DefaultSubUnits()) {
            // Looks up the sub unit's place in the encore deck by unit id. Without a deck or an
            // entry the memoria id becomes 0.
            const auto entry = deck ? FirstOrDefault(deck->player_deck_units,
                                                     [&](const auto& unit) { return unit->unit_id == sub->UnitId(); })
                                    : nullptr;
            subUnits.emplace_back(sub, entry ? entry->sub_unit_memoria_id : 0, condition);
        }
        // Sub units are sorted apart from the main unit because Compare reads SubUnit without a
        // null check.
        const auto sorted = Sorted(subUnits, [](const auto& a, const auto& b) { return Compare(a, b) < 0; });
        // Two passes over the sorted list, selectable members first and then the rest, each
        // keeping the order Compare gave. The main unit already stands in front.
        for (const bool selectable : {true, false})
            for (const EncoreEventMemberBrowseCellModel& line : sorted)
                if (line.Selectable == selectable)
                    models.push_back(line);

        scroll->Initialize();
        // The bound count and the list must stay in step: at() throws for an index past the end.
        scroll->BindCells(static_cast<int>(models.size()), [this](InfiniteGridCell& cell) {
            if (const auto line = cell.GetComponent<EncoreEventMemberBrowseCell>())
                line->Setup(models.at(static_cast<size_t>(cell.Index())));
        });
        scroll->Refresh();
        dialog->SetActive(true);
        dialog->Open();
    }

    /// Breakthroughs and power from the highest; then the released originals last, graduation, generation and reading.
    static int Compare(const EncoreEventMemberBrowseCellModel& a, const EncoreEventMemberBrowseCellModel& b)
    {
        // Orders ascending; swapping the arguments makes it descending. With 4 breakthroughs in a
        // and 2 in b, order(2, 4) gives -1, so a comes first.
        const auto order = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
        if (const int c = order(b.SubUnit->Breakthrough(), a.SubUnit->Breakthrough()))
            return c;
        if (const int c = order(b.TotalBattlePoint, a.TotalBattlePoint))
            return c;
        const Row<CharacterData> ca = a.AvatarThumbnailCell->Character();
        const Row<CharacterData> cb = b.AvatarThumbnailCell->Character();
        // The remaining keys all come from the character rows, so a pair lacking either one counts
        // as equal.
        if (!ca || !cb)
            return 0;
        // False orders before true, which puts members passing IsOgValid behind others of equal
        // breakthroughs and power.
        if (const int c = order(IsOgValid(*ca), IsOgValid(*cb)))
            return c;
        if (const int c = order(ca->GraduateAtForSort().UtcTicks(), cb->GraduateAtForSort().UtcTicks()))
            return c;
        if (const int c = order(ca->Generation, cb->Generation))
            return c;
        return CompareCollated(ca->Phonetic, cb->Phonetic);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> awakeningConditionText;
    FIELDS(dialog, scroll, awakeningConditionText)

    std::vector<EncoreEventMemberBrowseCellModel> models;
};

REGISTER_COMPONENT(TownGameEventEncoreEventMemberBrowseLayer);

} // namespace
} // namespace Orvel

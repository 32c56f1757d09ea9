/*
 * Edits a working copy of a deck's skill slots and asks for the deck update when the dialog
 * closes. Setup builds the copy and the list models, and RefreshSlots then brings icons, list,
 * stored ids and selectedSlot into line with the copy. A tap, an assign or a drag changes the copy
 * and ends in RefreshSlots, so a new kind of edit must do the same. Closing leads through Close to
 * Finish, which leaves the view.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_skill_properties.h"
#include "common/center_member/center_type_change_utility.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/unit.h"
#include "messages/unit_messages.h"
#include "network/apis/units/deck.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/deck/deck.h"
#include "town/member/badges/center_skill_badge_manager.h"
#include "town/member/center_skill/center_skill_cells.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Puts the centre's skills into a deck's slots, in the order in which she uses them, and sends the deck on closing.
class TownMemberCenterSkillLayer final : public ViewLayerOf<TownMemberCenterSkillProperties> {
public:
    /// Puts the skill at that slot position, changing places with a slot that holds it already.
    void SetSkill(int position, int64_t skillId);

private:
    void InitializeOnce() override;
    void OnLayerAppear() override { Setup(); }
    void OnFinishEnterAnimation() override { dialog->Open(); }

    void Setup();
    void RefreshSlots();
    void RemoveSlot(const Ref<IDeckSkill>& slot);
    void Assign(const CenterSkillCell::Model& model);
    void Drag(const CommonDragButtonGroup::Changes& changes);
    void Close();
    void Finish(bool isUpdated);

    Handle<Text> unitTypeSkillName;
    Handle<UILocalizationText> unitTypeSkillLevelText;
    Handle<Text> unitTypeSkillDescriptionText;
    Handle<SkillIcon> skillIcon;
    Handle<CommonUniqueDialog> dialog;
    Handle<Text> deckNameText;
    std::vector<Handle<CenterSkillIcon>> skillIcons;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonDragButtonGroup> dragButtonGroup;
    FIELDS(unitTypeSkillName, unitTypeSkillLevelText, unitTypeSkillDescriptionText, skillIcon, dialog, deckNameText,
           skillIcons, gridScroll, dragButtonGroup)

    std::vector<CenterSkillCell::Model> models;
    /// The first empty slot, where an assigned skill goes.
    Ref<IDeckSkill> selectedSlot;
    Ref<BaseDeck> deck;
    /// The working copy of the deck's slots.
    DeckSkillList skills;
};

void TownMemberCenterSkillLayer::InitializeOnce()
{
    Broker::Receive<UpdateCenterSkillMessage>().Subscribe(this, [this] { Setup(); });
    dialog->OnClosed().Subscribe(this, [this] { Close(); });

    gridScroll->Initialize();
    // The action carries the cell's index, which is the index into models because the grid is
    // bound to as many cells as there are models.
    gridScroll->OnCellAction(CenterSkillCell::AssignAction).Subscribe(this, [this](int index) {
        Assign(At(models, index));
    });
    for (const Handle<CenterSkillIcon>& icon : skillIcons)
        icon->OnTapped().Subscribe(this, [this](const Ref<IDeckSkill>& slot) { RemoveSlot(slot); });
    dragButtonGroup->OnChangesEvent().Subscribe(
        this, [this](const CommonDragButtonGroup::Changes& changes) { Drag(changes); });
    // Numbers start at 1 to match slot positions: the first icon stands for position 1. Drags may
    // renumber the icons later.
    for (size_t i = 0; i < skillIcons.size(); ++i)
        skillIcons[i]->SetNumber(static_cast<int>(i) + 1);
}

void TownMemberCenterSkillLayer::Setup()
{
    const auto arguments = GetProperties();
    deck = arguments->Deck();
    if (!deck)
        return;

    const Ref<SkillEntity> skillEntity = EntityRepository::Get<SkillEntity>();
    unitTypeSkillLevelText->Set(skillEntity->AddedSkillLevelCount());
    // Each step may be null, for a deck without a centre or a centre without a type skill; the
    // name and description are then blanked.
    const Ref<UnitPlayerMainUnit> mainUnit = deck->MainUnit() ? deck->MainUnit()->MainPlayerUnit() : nullptr;
    const Row<MainUnitData> master = mainUnit ? mainUnit->Unit() : nullptr;
    if (const Row<MainUnitTypeSkillData> typeSkill = master ? master->UnitTypeSkill() : nullptr) {
        unitTypeSkillName->SetText(typeSkill->Name);
        unitTypeSkillDescriptionText->SetText(typeSkill->Text);
        skillIcon->Setup(SkillIcon::Type::MainUnit, typeSkill->Id);
    } else {
        unitTypeSkillName->SetText("");
        unitTypeSkillDescriptionText->SetText("");
    }

    // The slots are cloned so that edits don't touch the deck. The ids from the arguments are then
    // laid over them; RefreshSlots writes edits back there, so a Setup caused by an update message
    // keeps what the player has changed so far.
    skills = CloneSkills(deck->BasePlayerDeck()->Skills());
    SetIds(skills, arguments->SkillIds());

    const auto badges = ComponentLocator::Get<CenterSkillBadgeManager>();
    models.clear();
    for (const Ref<BattleSkillLevelInfo>& skill : skillEntity->CenterSkills())
        models.emplace_back(skill, skill->is_open && !badges->Contains(skill->battle_skill_id));
    // Marked as viewed only after the models have taken their badge flags, so that the skills not
    // yet seen still show as new this time.
    badges->MarkAsViewedAndSave();

    deckNameText->SetText(deck->DeckName());
    gridScroll->BindCells(Count(models), [this](InfiniteGridCell& cell) {
        if (IsInRange(models, cell.Index()))
            dynamic_cast<CenterSkillCell&>(cell).Setup(models[cell.Index()]);
    });
    // Comes last because it needs the skills, the models and the bound grid.
    RefreshSlots();
}

void TownMemberCenterSkillLayer::RefreshSlots()
{
    // Dragging needs at least two filled slots: with one skill and two empty slots, no icon can be
    // picked up.
    const int filled = Count(skills, [](const Ref<IDeckSkill>& slot) { return !slot->IsEmpty(); });
    std::vector<int64_t> ids = ToIds(skills);
    GetProperties()->SetSkillIds(ids);
    for (const Ref<IDeckSkill>& slot : skills) {
        // Icons are found by number and not by index, since a drag changes which icon stands for
        // which position.
        const auto icon =
            FirstOrDefault(skillIcons, [&](const auto& each) { return each->Number() == slot->Position(); });
        if (icon)
            icon->Setup(slot, filled >= 2 && !slot->IsEmpty());
    }
    // A skill that no slot holds gets null here, which also clears the position left from before
    // an edit.
    for (CenterSkillCell::Model& model : models)
        model.DeckSkill = GetById(skills, model.SkillLevel->battle_skill_id);
    gridScroll->Refresh();
    // Null when the slots are all filled; Assign then adds nothing.
    selectedSlot = FirstOrDefault(skills, [](const Ref<IDeckSkill>& slot) { return slot->IsEmpty(); });
}

void TownMemberCenterSkillLayer::SetSkill(int position, int64_t skillId)
{
    Set(skills, position, skillId, true);
    RefreshSlots();
}

void TownMemberCenterSkillLayer::RemoveSlot(const Ref<IDeckSkill>& slot)
{
    // Empty icons publish their taps too, so an empty slot is turned away here before it causes a
    // refresh.
    if (slot && !slot->IsEmpty())
        SetSkill(slot->Position(), SkillConstants::EmptySkillId);
}

// Works as a toggle. With skill A in slot 1, slot 2 empty and C in slot 3, assigning B fills slot
// 2, while assigning A empties slot 1.
void TownMemberCenterSkillLayer::Assign(const CenterSkillCell::Model& model)
{
    if (const Ref<IDeckSkill> holder = GetById(skills, model.SkillLevel->battle_skill_id))
        return RemoveSlot(holder);
    if (selectedSlot)
        SetSkill(selectedSlot->Position(), model.SkillLevel->battle_skill_id);
}

void TownMemberCenterSkillLayer::Drag(const CommonDragButtonGroup::Changes& changes)
{
    struct Move {
        int target;
        int64_t skillId;
        Handle<CenterSkillIcon> icon;
    };
    // The moves are gathered in full before the first is applied. For 1 to 2 and 2 to 1, with
    // skills 11 and 22, they are (2, 11) and (1, 22); in a single pass the second read would find
    // 11 in slot 2 instead of 22. The icons are looked up early for the same reason, as
    // renumbering the first would give two icons the number 2.
    std::vector<Move> moves;
    for (const auto& [from, to] : changes) {
        const Ref<IDeckSkill> slot = GetByPosition(skills, from);
        const auto icon = FirstOrDefault(skillIcons, [from](const auto& each) { return each->Number() == from; });
        moves.push_back({to, slot ? slot->BattleSkillId() : SkillConstants::EmptySkillId, icon});
    }
    for (const Move& move : moves) {
        Set(skills, move.target, move.skillId, true);
        // The icon takes its number along to the target, so the refresh draws the same skill on
        // the icon that was dragged.
        if (move.icon)
            move.icon->SetNumber(move.target);
    }
    RefreshSlots();
}

void TownMemberCenterSkillLayer::Close()
{
    if (!deck || !GetProperties()->IsUpdate())
        return Finish(false);
    // The ids go into a clone that is handed to the request, so the deck held here is not changed
    // by this method.
    const Ref<BasePlayerDeck> edited = deck->Clone();
    SetIds(edited->Skills(), ToIds(skills));
    // The dialog has gone already: a deck edit that is given up must still let the view go.
    deck->RequestUpdate(
        edited, this, [this](const Ref<IDeckEditResponse>& response) { Finish(response && response->IsUpdated); },
        false, true, 0, [this] { Finish(false); });
}

void TownMemberCenterSkillLayer::Finish(bool isUpdated)
{
    const auto arguments = GetProperties();
    // On the way from a type change the view stack is unwound to that flow's target and no result
    // is handed back.
    if (arguments->IsFromCenterTypeChange())
        return CenterTypeChangeUtility::PopTo(*arguments->CenterTypeChangeParameter());
    const auto result = New<TownMemberCenterSkillExitProperties>();
    result->SetIsUpdated(isUpdated);
    // The ids are passed on even when isUpdated is false, so the receiver has to look at the flag
    // as well.
    result->SetSkillIds(ToIds(skills));
    PopOwnView(result);
}

} // namespace

REGISTER_COMPONENT(TownMemberCenterSkillLayer);

} // namespace Orvel

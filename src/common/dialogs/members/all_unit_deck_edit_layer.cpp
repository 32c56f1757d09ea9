/*
 * Shows the memoria and skills of a deck shared by all members and leads to their editors. Setup
 * reads the deck from the entity repository and redraws slots, icons and badges; the editors
 * report back whether anything changed, and then Setup runs again. Two separate questions steer
 * the layer: whether the deck can be edited, and whether it belongs to the encore event. A deck
 * that cannot be edited takes its content from the encore event's model, and its buttons open
 * views for looking only.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/limited_type.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/encore_event_model.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// An empty one until the event has been entered.
Ref<EncoreEventModel> Encore()
{
    const Ref<EncoreEventModel> encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
    return encore ? encore : New<EncoreEventModel>();
}

/// The memoria and skills of a deck in which all members take part, with the way to each one's editor. While an encore
/// event is under way they are fixed, and can only be looked at.
class CommonAllUnitDeckEditLayer final : public ViewLayerOf<AllUnitDeckEditProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    bool IsEditable() const { return GetProperties()->IsEditableDeck(); }
    // Not the opposite of IsEditable: an encore deck can be editable, and then its memoria go to
    // an editor of their own.
    bool IsEncoreDeck() const { return GetProperties()->AllUnitDeckType() == AllUnitDeckType::encore_event; }
    void Setup();
    void SetupSlot(MemoriaSlotThumbnail& slot) const;

    void OpenCenterMemoriaEditor();
    void OpenSubUnitMemoria();
    void OpenCenterSkills();
    void OpenMemoria(int memoriaId) const;

    std::vector<Handle<TweenAnimation>> tweenAnimations;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<UILocalizationText> comment;
    Handle<CommonPushButton> centerMemoriaEditButton;
    Handle<CommonPushButton> subUnitMemoriaEditButton;
    Handle<CommonPushButton> centerSkillEditButton;
    Handle<CommonPushButton> centerSkillsButton;
    std::vector<Handle<MemoriaSlotThumbnail>> centerMemoriaSlots;
    std::vector<Handle<SkillIcon>> skillIcons;
    Handle<EngineObject> goCenterMemoriaBadge;
    Handle<EngineObject> goSubUnitMemoriaBadge;
    Handle<EngineObject> goCenterSkillBadge;
    FIELDS(tweenAnimations, closeButton, comment, centerMemoriaEditButton, subUnitMemoriaEditButton,
           centerSkillEditButton, centerSkillsButton, centerMemoriaSlots, skillIcons, goCenterMemoriaBadge,
           goSubUnitMemoriaBadge, goCenterSkillBadge)

    Ref<AllUnitDeck> deck;
};

void CommonAllUnitDeckEditLayer::InitializeOnce()
{
    comment->SetLocalizationKey(GetProperties()->CommentLocalizationKey());
    // Hidden when nothing can be edited. The buttons for sub-unit memoria and skills remain,
    // because they also lead to views that just show.
    centerMemoriaEditButton->SetActive(IsEditable());

    closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
    centerMemoriaEditButton->OnClickUp().Subscribe(this, [this] { OpenCenterMemoriaEditor(); });
    subUnitMemoriaEditButton->OnClickUp().Subscribe(this, [this] { OpenSubUnitMemoria(); });
    centerSkillEditButton->OnClickUp().Subscribe(this, [this] { OpenCenterSkills(); });
    // Two buttons with one action; OpenCenterSkills itself chooses between the editor and the
    // view.
    centerSkillsButton->OnClickUp().Subscribe(this, [this] { OpenCenterSkills(); });
    for (const Handle<MemoriaSlotThumbnail>& slot : centerMemoriaSlots)
        slot->OnMemoriaTapped().Subscribe(this, [this](const MemoriaThumbnailTap& tap) {
            // Asked at each tap. In other decks a tap on a slot does nothing, since OpenMemoria
            // searches the encore event's memoria.
            if (IsEncoreDeck())
                OpenMemoria(tap.MemoriaId);
        });
}

void CommonAllUnitDeckEditLayer::OnLayerAppearOnce()
{
    // The button still works then, but its label speaks of viewing.
    if (!IsEditable())
        centerSkillEditButton->SetLabelText(LocalizationText::Get("CommonAllUnitDeckEditLayer-ViewCenterSkillButton"));
    for (const Handle<TweenAnimation>& animation : tweenAnimations)
        animation->Restart();
    Setup();
}

void CommonAllUnitDeckEditLayer::Setup()
{
    // Made anew from the entity each time, which is how a change saved by an editor gets here. It
    // comes first because the slots below read it.
    deck = New<AllUnitDeck>(EntityRepository::Get<DeckEntity>()->GetAllUnitDeck(GetProperties()->AllUnitDeckType()));
    const DeckAllUnitDeckPlayerDeckInfo& record = *deck->PlayerDeck();

    // The event's fixed skills are brought into the same form as a deck's own, with the number of
    // icons passed along, so that one loop serves both.
    const DeckSkillList skills =
        IsEditable() ? record.Skills() : ToDeckSkills(Encore()->MainUnitBattleSkills, Count(skillIcons));
    for (int i = 0; i < Count(skillIcons); ++i) {
        // There may be fewer skills than icons. With five icons and two skills, the icons at 2, 3
        // and 4 get nothing and are hidden, as is an icon whose skill is empty.
        const Ref<IDeckSkill> skill = AtOrDefault(skills, i);
        const bool isFilled = skill && !skill->IsEmpty();
        skillIcons[i]->SetActive(isFilled);
        if (isFilled)
            skillIcons[i]->Setup(SkillIcon::Type::Battle, skill->BattleSkillId());
    }
    for (const Handle<MemoriaSlotThumbnail>& slot : centerMemoriaSlots)
        SetupSlot(*slot);

    // A badge calls for an edit, so it stays off in a deck that cannot be edited, whatever the
    // record says.
    goCenterMemoriaBadge->SetActive(IsEditable() && record.IsCenterMemoriaBadge());
    goSubUnitMemoriaBadge->SetActive(IsEditable() && record.IsSubUnitMemoriaBadge());
    goCenterSkillBadge->SetActive(IsEditable() && record.IsCenterSkillBadge());
}

void CommonAllUnitDeckEditLayer::SetupSlot(MemoriaSlotThumbnail& slot) const
{
    if (!IsEditable()) {
        // Matched by the type of slot and not by position, so the order of the event's memoria
        // does not matter as long as each type occurs once.
        const auto fits = [&](const auto& card) { return card->Memoria()->MemoriaSlotType == slot.SlotType(); };
        slot.Setup(FirstOrDefault(Encore()->Memorias, fits), LimitedType::None, true);
        // The plus invites the player to fill the slot, which cannot be done here.
        slot.HidePlusIcon();
    } else if (const Ref<IDeckMemoria> held = GetBySlotType(deck->PlayerDeck()->Memorias(), slot.SlotType())) {
        // A deck that can be edited has its own memoria, and the encore event is not asked. The
        // last branch clears the slot, which matters on a later Setup after a memoria has been
        // taken out.
        slot.Setup(*held, LimitedType::None);
    } else {
        slot.Setup(nullptr, LimitedType::None, false);
    }
}

void CommonAllUnitDeckEditLayer::OpenCenterMemoriaEditor()
{
    auto editor = New<TownMemoriaRecommendationDialogProperties>();
    if (IsEncoreDeck()) {
        // Replaces the properties as a whole, so the settings shared by both editors must come
        // after this block. Set earlier, they would be lost with the first object.
        editor = New<EncoreEventMemoriaEditProperties>();
        editor->SetRaidType(RaidType::encore_event);
        editor->SetRaidId(GetProperties()->RaidId());
    }
    editor->SetDeck(deck);
    // The editor starts from the memoria that the deck holds now.
    editor->SetMemoriaIds(ToIds(deck->PlayerDeck()->Memorias()));
    editor->SetBonusType(BonusType::Unspecified);
    editor->SetRecommendationType(RecommendationType::Favorite);
    Director()
        .Push(IsEncoreDeck() ? ViewNames::TownGameEventEncoreEventMemoriaEdit
                             : ViewNames::TownMemoriaRecommendationDialog,
              editor)
        .OnResult(this, [this](const TownMemoriaExitProperties& exit) {
            // Leaving without a change costs no redraw. With one, the whole layer is set up again,
            // badges included.
            if (exit.IsUpdated())
                Setup();
        });
}

void CommonAllUnitDeckEditLayer::OpenSubUnitMemoria()
{
    const auto editor = New<SubUnitMemoriaEditProperties>();
    // Holds the editor's properties by reference, and so they can be filled after this point. They
    // must be complete before it is called.
    const auto open = [this, editor] {
        Director()
            .Push(ViewNames::TownSubUnitMemoriaEdit, editor)
            .OnResult(this, [this](const PopSubUnitMemoriaEditProperties& edit) {
                // The view for looking only goes through the same code, and redraws only if it
                // reports a change.
                if (edit.IsChange)
                    Setup();
            });
    };
    if (IsEditable()) {
        editor->SetEditDeckType(EditDeckType::AllUnitDeck);
        editor->SetAllUnitDeckType(GetProperties()->AllUnitDeckType());
        editor->SetRaidId(GetProperties()->RaidId());
        // The default units may have to be requested first, so opening is handed over as a
        // callback. The properties are set before that, as the callback may run at once.
        return EntityRepository::Get<PlayerUnitEntity>()->RequestAllUnitDeckDefaultUnitsIfRequired(this, open);
    }

    const Ref<EncoreEventModel> encore = Encore();
    std::vector<Ref<GameEventEncoreEventUnit>> subUnits;
    // Units can be missing, for instance in the empty model, and then the list stays empty. Main
    // units are left out because this view is about the sub-units.
    if (encore->Units)
        subUnits = Where(*encore->Units, [](const auto& unit) { return !unit->is_main_unit; });
    editor->SetEditDeckType(EditDeckType::NotEditable);
    editor->SetNotEditableDeck(New<EncoreEventNotEditableDeck>(subUnits, encore->SubUnitMemorias));
    // Everything shown comes from the event's model, so there is no request to wait for.
    open();
}

void CommonAllUnitDeckEditLayer::OpenCenterSkills()
{
    if (IsEditable()) {
        const auto editor = New<TownMemberCenterSkillProperties>();
        editor->SetIsUpdate(true);
        editor->SetDeck(deck);
        // Passed beside the deck, as the selection from which the editor starts.
        editor->SetSkillIds(ToIds(deck->PlayerDeck()->Skills()));
        Director()
            .Push(ViewNames::TownMemberCenterSkill, editor)
            .OnResult(this, [this](const TownMemberCenterSkillExitProperties& exit) {
                if (exit.IsUpdated())
                    Setup();
            });
        return;
    }

    // Without editing, the general status view is opened and narrowed to its skills. It is given
    // the event's skills directly, and no result is awaited since the deck cannot change there.
    const auto detail = New<TownMemberStatusDetailProperties>();
    detail->SetIsSkillsOnly(true);
    detail->SetIsMainUnit(true);
    detail->SetTabType(MemberStatusTabType::Skill);
    detail->OtherPlayerSkills = Encore()->MainUnitBattleSkills;
    Director().Push(ViewNames::TownMemberStatusDetail, detail);
}

void CommonAllUnitDeckEditLayer::OpenMemoria(int memoriaId) const
{
    const auto detail = New<TownOtherPlayerMemoriaProperties>();
    // An id that is not among the event's memoria gives nothing, and then no view is pushed. This
    // covers the empty model as well.
    detail->Memoria = FindEquals(Encore()->Memorias, &MemoriaMemoria::id, memoriaId);
    if (detail->Memoria)
        Director().Push(ViewNames::TownOtherPlayerMemoria, detail);
}

REGISTER_COMPONENT(CommonAllUnitDeckEditLayer);

} // namespace
} // namespace Orvel

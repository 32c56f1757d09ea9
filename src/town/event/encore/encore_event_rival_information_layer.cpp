/*
 * Shows the enemy deck of an encore floor, taken from the response in the layer's properties.
 * InitializeOnce wires the buttons and, when the response holds a deck, lets Setup fill the
 * heading, the unit thumbnails and the card slots and then choose the first thumbnail. Choosing a
 * unit refills the status panel, the name and the equipment, and switches between the deck's cards
 * and the single card of a sub unit. The handlers that open further views work from what the last
 * choice left in the shared fields.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/arguments/other_player_sub_unit_memoria_properties.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/encore_event.h"
#include "messages/back_button_messages.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/deck_info_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/models/encore_event_model.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "network/models/sub_unit_memoria_skill_detail_model.h"
#include "town/event/encore/encore_event_member_widgets.h"
#include "town/event/encore/encore_event_model_extensions.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/inventory/equipment_mount_dialog_properties.h"
#include "town/member/status/member_status_information.h"
#include "town/member/status/member_status_messages.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The rival of an encore floor: its deck with the HP and SP that earlier battles have left, its cards, and the status
/// and equipment of the unit chosen.
class TownGameEventEncoreEventRivalInformationLayer final : public ViewLayerOf<EncoreEventRivalInformationProperties> {
public:
    // A main unit whose character has this id counts as absent.
    static constexpr int EmptyCharacterId = 0;

private:
    // Follows both pointers without a check, so it may be used only where the response and its
    // deck are known to exist. InitializeOnce makes that test before it calls Setup.
    const DeckPlayerDeckInfo& Deck() const { return *GetProperties()->Response->enemy_deck_info; }
    const Ref<UnitMainUnitAndEquipments>& MainUnit() const { return Deck().main_unit; }
    // Asks whether the deck has a main unit at all, and does not look at its HP. The pointers are
    // tested from the outside in, so each one is followed only after it has been found set.
    bool IsAliveMainUnit() const
    {
        return MainUnit() && MainUnit()->unit && MainUnit()->unit->character &&
               MainUnit()->unit->character->character_id != EmptyCharacterId;
    }

    void InitializeOnce() override
    {
        for (const Handle<EncoreEventMemberSelectThumbnail>& thumbnail : unitThumbnails) {
            // The handle is captured by value, because the loop's reference is gone by the time a
            // tap arrives.
            thumbnail->OnTapped().Subscribe(this, [this, thumbnail] { OnDeckSlotSelected(*thumbnail); });
            thumbnail->OnHeld().Subscribe(this, [this, thumbnail] { OnThumbnailHeld(*thumbnail); });
        }
        for (const Handle<MemoriaSlotThumbnail>& slot : memoriaSlots)
            slot->OnMemoriaTapped().Subscribe(
                this, [this](const MemoriaThumbnailTap& card) { OnMemoriaThumbnailSelected(card); });
        statusInformation->OnStatusDetailTapped().Subscribe(this, [this] {
            // Taps on the status panel count only while this layer is active in the hierarchy; the
            // equipment taps below follow the same rule.
            if (IsActiveInHierarchy())
                OnClickStatusDetail();
        });
        statusInformation->OnEquipmentTapped().Subscribe(this, [this](const EquipmentSlotTap& message) {
            if (IsActiveInHierarchy())
                OnEquipmentSelected(message);
        });
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        // The message comes through the broker and not from a button of this layer, so it can
        // arrive while another view lies on top. Without the test for the top view, one press
        // could close this layer from underneath.
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && Director().TopView() == GetView())
                PopView();
        });
        // The encore is read at the moment of the tap, so the dialog gets the current one. With
        // none there, the tap does nothing.
        rewardButton->OnClickUp().Subscribe(this, [] {
            if (const auto encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent)
                EncoreEventModelExtensions::ShowRewardDialog(*encore);
        });
        subUnitMemoriaThumnailButton->OnClickUp().Subscribe(this, [this] {
            // The handler follows selectedSubUnit without a check of its own, so this test has to
            // stay in front of it.
            if (selectedSubUnit)
                OnClickSubUnitMemoriaThumnailSelected();
        });
        // Without a deck nothing is filled in, but the subscriptions above are already made, so
        // the layer can still be closed.
        if (GetProperties()->Response && GetProperties()->Response->enemy_deck_info)
            Setup(*GetProperties()->Response);
    }

    void Setup(const GameEventEncoreEventEnemyDetailResponse& response)
    {
        // A missing quest row costs only the name; the deck below is still shown.
        const Row<RaidEncoreEventQuestData> quest =
            Table<RaidEncoreEventQuestData>().FirstOrDefaultWithErrorLog(GetProperties()->EncoreEventQuestId());
        questNameText->SetText(quest ? quest->Name : "");
        const auto encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
        // The difficulty comes from the stored event entity and not from the response. Without an
        // encore it falls back to the enum's zero value.
        const RaidEncoreEventDifficulty difficulty = encore ? encore->SelectedDifficulty : RaidEncoreEventDifficulty{};
        normalObject->SetActive(difficulty == RaidEncoreEventDifficulty::normal);
        hardObject->SetActive(difficulty == RaidEncoreEventDifficulty::hard);
        difficultyText->Format(ToLocalizationValue(difficulty));
        // The order matters. SelectFirst reads the units that SetupDeck put into the thumbnails,
        // and it may switch off the deck's cards that SetupMemoria has just switched on.
        SetupDeck(*response.enemy_deck_info, response.enemy_states);
        SetupMemoria(response.enemy_deck_info->memorias);
        SelectFirst();
    }

    // Lines the units up with the thumbnails, main unit first, and adds up the deck's power on the
    // way. A main unit 7 with sub units 3 and 5 gives the order 7, 3, 5, so with four thumbnails
    // the last one is set up as empty. Without a main unit the sub units move up, and 3 takes the
    // first place.
    void SetupDeck(const DeckPlayerDeckInfo& deck, const std::vector<Ref<GameEventEncoreEventEnemyState>>& states)
    {
        struct Entry {
            int unitId = 0;
            // Null for the main unit, whose data is read from MainUnit() instead.
            Ref<UnitSubUnitAndEquipments> subUnit;
        };
        std::vector<Entry> order;
        int total = 0;
        if (IsAliveMainUnit()) {
            order.push_back({MainUnit()->unit->UnitId(), nullptr});
            total += MainUnit()->unit->character->total_battle_point;
        }
        for (const Ref<UnitSubUnitAndEquipments>& sub : deck.sub_units) {
            order.push_back({sub->UnitId(), sub});
            // A sub unit without unit data still takes its place in the order but adds nothing to
            // the total.
            total += sub->unit ? sub->unit->TotalBattlePoint() : 0;
        }
        totalDeckPowerText->Set(total);
        for (size_t i = 0; i < unitThumbnails.size(); ++i) {
            // States are matched by unit id and not by position, so the response may list them in
            // any order. The bounds test comes first, as there can be more thumbnails than units.
            const Ref<GameEventEncoreEventEnemyState> state =
                i < order.size() ? FirstOrDefault(
                                       states, [&](const auto& s) { return s->unit_id == order[i].unitId; })
                                 : nullptr;
            // No state means either that no unit is left for this slot or that the response has
            // none for the unit; both look like an empty slot.
            if (!state)
                unitThumbnails[i]->SetupForEnemyEmpty();
            else if (state->is_main_unit)
                unitThumbnails[i]->SetupForEnemyMainUnit(MainUnit()->unit, *state);
            else
                unitThumbnails[i]->SetupForEnemySubUnit(order[i].subUnit, *state);
        }
    }

    void SetupMemoria(const std::vector<Ref<MemoriaMemoria>>& cards)
    {
        // Kept beyond this call: a tap on a card searches this list by id, and the main unit's
        // equipment set count includes it.
        memorias = cards;
        SwitchMemoriaActive(true);
        for (const Handle<MemoriaSlotThumbnail>& slot : memoriaSlots) {
            // Each slot looks for a card of its own type, so the order of the cards does not
            // decide where they go. If two cards share a type the first one wins, and a slot
            // without a match is set up with a null card.
            const Ref<MemoriaMemoria> card = FirstOrDefault(memorias, [&](const auto& memoria) {
                return memoria->Memoria() && memoria->Memoria()->MemoriaSlotType == slot->SlotType();
            });
            const LimitedType limited = card ? MemoriaLimitedBonusUtility::GetLimitedType(card->id) : LimitedType{};
            slot->Setup(card, limited, true);
        }
    }

    // The deck's cards and the sub unit's card take turns: exactly one of the two objects is
    // active after each call.
    void SwitchMemoriaActive(bool isActive)
    {
        memoriaObject->SetActive(isActive);
        subUnitMemoriaObject->SetActive(!isActive);
    }

    void Select(const Handle<EncoreEventMemberSelectThumbnail>& thumbnail)
    {
        // The old mark is cleared before the new one is set, so choosing the same thumbnail twice
        // still leaves it marked.
        if (selectedThumbnail)
            selectedThumbnail->SetSelected(false);
        selectedThumbnail = thumbnail;
        selectedThumbnail->SetSelected(true);
    }

    void SelectFirst()
    {
        if (unitThumbnails.empty())
            return;
        Select(unitThumbnails.front());
        // The first thumbnail holds a sub unit when the deck has no main unit. If it is empty,
        // neither branch runs and it is only marked.
        if (selectedThumbnail->IsMainUnit()) {
            SwitchMemoriaActive(true);
            SetupForMainUnit();
        } else if (const Ref<IPlayerUnit>& unit = selectedThumbnail->Unit()) {
            ShowSubUnit(unit->UnitId());
        }
    }

    void ShowSubUnit(int unitId)
    {
        // The status panel and the card are filled separately. An unknown id leaves the panel as
        // it was, sets selectedSubUnit to null and hides the card.
        SetupForSubUnit(unitId);
        selectedSubUnit = GetSubUnit(unitId);
        SetupSubUnitMemoria(selectedSubUnit);
    }

    void SetupForMainUnit()
    {
        // Needs a main unit with its unit data. Callers come here only for a thumbnail that was
        // set up as the main unit.
        const Ref<UnitPlayerMainUnit>& unit = MainUnit()->unit;
        // Remembered for OnEquipmentSelected, which counts set pieces among the equipment of the
        // unit on display.
        equipments = MainUnit()->equipments;
        statusInformation->Setup(*unit);
        statusInformation->SetEquipments(unit->UnitType(), equipments);
        // The thumbnail model is built only to work out the display name, from the avatar, the id
        // and the unit type.
        memberNameText->SetText(AvatarThumbnailCellAvatar(unit->Avatar(), unit->UnitId(), unit->UnitType()).GetName());
    }

    void SetupForSubUnit(int unitId)
    {
        const Ref<UnitSubUnitAndEquipments> sub = GetSubUnit(unitId);
        // Returns before anything is changed, so the panel and the equipment still belong to the
        // unit shown before.
        if (!sub || !sub->unit)
            return;
        equipments = sub->equipments;
        statusInformation->Setup(*sub->unit);
        statusInformation->SetEquipments(sub->unit->character->GetUnitType(), equipments);
        memberNameText->SetText(
            AvatarThumbnailCellAvatar(sub->unit->Avatar(), sub->unit->UnitId(), sub->unit->character->GetUnitType())
                .GetName());
    }

    // Gives null for an unknown id, after a line in the log, so each caller has to test what it
    // gets.
    Ref<UnitSubUnitAndEquipments> GetSubUnit(int unitId) const
    {
        const auto found =
            FirstOrDefault(Deck().sub_units, [unitId](const auto& sub) { return sub->UnitId() == unitId; });
        if (!found)
            LogError("The rival's sub_units have nothing for {0}.", unitId);
        return found;
    }

    void SetupSubUnitMemoria(const Ref<UnitSubUnitAndEquipments>& subUnit)
    {
        SwitchMemoriaActive(false);
        // Covers both a sub unit that was not found and one that wears no card, whose card id is
        // 0.
        if (!subUnit || subUnit->SubUnitMemoriaId() == 0)
            return subUnitMemoriaThumbnail->SetActive(false);
        const Row<SubUnitMemoriaData> row =
            Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(subUnit->SubUnitMemoriaId());
        if (!row)
            return;
        const int awakening = subUnit->sub_unit_memoria->awakening_count;
        // One active exclusive skill is enough: results of false, true, false end as true, and
        // once it is true no further skill is examined. The wearer's unit goes into the check
        // along with the card's awakening count.
        bool isExclusive = false;
        for (const auto& [group, skill] : row->GetSkills(awakening))
            isExclusive =
                isExclusive ||
                SubUnitMemoriaSkillDetailModel(skill, group, awakening, subUnit->unit).IsActivatedExclusiveSkillEffect;
        exclusiveSkillObject->SetActive(isExclusive);
        subUnitMemoriaThumbnail->SetActive(true);
        subUnitMemoriaThumbnail->Setup(BaseSubUnitMemoriaThumbnailModel(*subUnit->sub_unit_memoria));
    }

    void OnDeckSlotSelected(const EncoreEventMemberSelectThumbnail& thumbnail)
    {
        // An empty slot has no unit, so tapping it changes nothing.
        if (const Ref<IPlayerUnit>& unit = thumbnail.Unit())
            SetUnit(unit->UnitId(), thumbnail.IsMainUnit());
    }

    void SetUnit(int unitId, bool isMainUnit)
    {
        if (selectedThumbnail) {
            // Tapping the unit already on display ends here, which spares refilling the panel. The
            // main unit is recognised by its role alone, a sub unit by its id.
            const bool same =
                (selectedThumbnail->IsMainUnit() && isMainUnit) ||
                (selectedThumbnail->Unit() && selectedThumbnail->Unit()->UnitId() == unitId && !isMainUnit);
            if (same)
                return;
        }
        // Finds the thumbnail by the same idea, role for the main unit and id for a sub unit, and
        // skips thumbnails whose unit has no avatar.
        Handle<EncoreEventMemberSelectThumbnail> target = FirstOrDefault(unitThumbnails, [&](const auto& thumbnail) {
            return thumbnail->Unit() && thumbnail->Unit()->Avatar() &&
                   (isMainUnit ? thumbnail->IsMainUnit()
                               : thumbnail->Unit()->UnitId() == unitId && !thumbnail->IsMainUnit());
        });
        // Falls back to the first thumbnail when none fits, so there must be at least one. The tap
        // that led here came from one.
        Select(target ? target : unitThumbnails.front());
        if (isMainUnit) {
            SwitchMemoriaActive(true);
            SetupForMainUnit();
        } else {
            ShowSubUnit(unitId);
        }
    }

    // Holding a thumbnail opens the unit's details and leaves the current choice alone. The unit
    // is therefore taken from the thumbnail that was held and not from the selected fields.
    void OnThumbnailHeld(const EncoreEventMemberSelectThumbnail& thumbnail)
    {
        const Ref<IPlayerUnit>& unit = thumbnail.Unit();
        if (!unit)
            return;
        const auto& response = *GetProperties()->Response;
        if (thumbnail.IsMainUnit()) {
            const auto detail = New<TownMemberCenterUnitDetailProperties>();
            detail->SetUnitId(unit->UnitId());
            detail->SetUnitType(MainUnit()->unit->UnitType());
            detail->OtherPlayerMainUnit = MainUnit()->unit;
            // Skills that are not open yet are left out, so the view lists just those the rival
            // can have in use.
            detail->OtherPlayerSkills =
                Where(Deck().main_unit_battle_skills, [](const auto& skill) { return skill->is_open; });
            detail->IsEncoreEventPlayer = true;
            detail->OtherMainUnitTypeSkillLevel = response.main_unit_type_skill_level;
            Director().Push(ViewNames::TownMemberCenterUnitDetail, detail);
            return;
        }
        // The thumbnail offers only the general unit interface, so the full record with its
        // character is fetched from the deck by id.
        const Ref<UnitSubUnitAndEquipments> sub = GetSubUnit(unit->UnitId());
        if (!sub)
            return;
        const auto detail = New<TownMemberSubUnitDetailProperties>();
        detail->SetSubUnitAvatarId(sub->unit->character->avatar_id);
        detail->SetIsUnlock(true);
        detail->OtherPlayerSubUnit = sub->unit;
        detail->SetShowTabTypes({TownMemberSubUnitDetailProperties::TabType::Skill});
        detail->IsEncoreEventPlayer = true;
        detail->EncoreEventPlayerBreakthroughCount = sub->unit->character->breakthrough;
        Director().Push(ViewNames::TownMemberSubUnitDetail, detail);
    }

    void OnMemoriaThumbnailSelected(const MemoriaThumbnailTap& message)
    {
        const auto card = New<TownOtherPlayerMemoriaProperties>();
        // The tap is matched by id against the list that SetupMemoria stored.
        card->Memoria = FirstOrDefault(memorias, [&](const auto& memoria) { return memoria->id == message.MemoriaId; });
        card->IsShowAwakenMemoriaSkillsOnly = true;
        Director().Push(ViewNames::TownOtherPlayerMemoria, card);
    }

    void OnClickStatusDetail()
    {
        const auto detail = New<TownMemberStatusDetailProperties>();
        if (selectedSubUnit && selectedSubUnit->sub_unit_memoria) {
            detail->SetSubUnitMemoriaId(selectedSubUnit->SubUnitMemoriaId());
            detail->SetSubUnitMemoriaAwakeningCount(selectedSubUnit->sub_unit_memoria->awakening_count);
        }
        detail->IsShowOpenedSkillOnly = true;
        // The main unit goes with its open skills, a sub unit with its own data alone. When
        // neither is chosen, as after opening on an empty first slot, no view is pushed.
        if (selectedThumbnail && selectedThumbnail->IsMainUnit()) {
            detail->OtherPlayerMainUnit = MainUnit()->unit;
            detail->OtherPlayerSkills =
                Where(Deck().main_unit_battle_skills, [](const auto& skill) { return skill->is_open; });
        } else {
            if (!selectedSubUnit)
                return;
            detail->OtherPlayerSubUnit = selectedSubUnit->unit;
        }
        Director().Push(ViewNames::TownMemberStatusDetail, detail);
    }

    void OnEquipmentSelected(const EquipmentSlotTap& message)
    {
        // A slot with no equipment in it sends no model, and there is nothing to open.
        if (!message.Model)
            return;
        EquipmentPanel::Parameter parameter(message.Model, true, 0);
        if (parameter.EquipmentSetParameter) {
            const int setId = message.Model->EquipmentData()->EquipmentSetId;
            const bool isMainUnit = selectedThumbnail && selectedThumbnail->IsMainUnit();
            // Cards count towards a set for the main unit only. If the equipment gives 2 and the
            // cards give 1, the main unit shows 3, while a sub unit with the same equipment shows
            // 2.
            parameter.EquipmentSetParameter->SetCountValue =
                GetEquipmentSetCount(equipments, setId) +
                (isMainUnit ? GetEquipmentSetCount(memorias, true, setId) : 0);
        }
        const auto dialog = New<CommonEquipmentMountDialogProperties>();
        dialog->Parameter = parameter;
        Director().Push(ViewNames::CommonEquipmentMountDialog, dialog);
    }

    /// A member who wears no card still comes with a card record, of defaults, whose id is 0: her empty slot opens
    /// nothing.
    void OnClickSubUnitMemoriaThumnailSelected()
    {
        if (selectedSubUnit->SubUnitMemoriaId() == 0)
            return;
        const auto card = New<OtherPlayer::TownOtherPlayerSubUnitMemoriaProperties>();
        card->SubUnitMemoria = selectedSubUnit->sub_unit_memoria;
        card->SubUnit = selectedSubUnit->unit;
        card->IsShowAvailableSkillsOnly = true;
        Director().Push(ViewNames::TownOtherPlayerSubUnitMemoriaDialog, card);
    }

    Handle<Text> questNameText;
    Handle<UILocalizationText> totalDeckPowerText;
    Handle<UILocalizationText> difficultyText;
    // Filled in deck order with the main unit first; the front one is chosen when the layer opens.
    std::vector<Handle<EncoreEventMemberSelectThumbnail>> unitThumbnails;
    Handle<CommonPushButton> rewardButton;
    Handle<EngineObject> normalObject;
    Handle<EngineObject> hardObject;
    // Each slot knows its own card type, which decides the card it receives.
    std::vector<Handle<MemoriaSlotThumbnail>> memoriaSlots;
    Handle<EngineObject> memoriaObject;
    Handle<EngineObject> subUnitMemoriaObject;
    Handle<EngineObject> exclusiveSkillObject;
    Handle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    Handle<CommonPushButton> subUnitMemoriaThumnailButton;
    Handle<MemberStatusInformation> statusInformation;
    Handle<Text> memberNameText;
    Handle<CommonPushButton> closeButton;
    FIELDS(questNameText, totalDeckPowerText, difficultyText, unitThumbnails, rewardButton, normalObject, hardObject,
           memoriaSlots, memoriaObject, subUnitMemoriaObject, exclusiveSkillObject, subUnitMemoriaThumbnail,
           subUnitMemoriaThumnailButton, statusInformation, memberNameText, closeButton)

    std::vector<Ref<MemoriaMemoria>> memorias;
    // The equipment of the unit last put on the status panel, not of the whole deck.
    std::vector<Ref<EquipmentEquipment>> equipments;
    Handle<EncoreEventMemberSelectThumbnail> selectedThumbnail;
    // Null until ShowSubUnit has found a sub unit, and null again if it is given an unknown id.
    Ref<UnitSubUnitAndEquipments> selectedSubUnit;
};

REGISTER_COMPONENT(TownGameEventEncoreEventRivalInformationLayer);

} // namespace
} // namespace Orvel

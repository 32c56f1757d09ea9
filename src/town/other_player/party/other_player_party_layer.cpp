/*
 * Shows a deck held in the layer's properties and keeps one of its slots selected. ShowDeck fills
 * the screen from those properties and ends in SetUnit, which picks the slot and sets the status,
 * equipment and card panel that the tap handlers later read. Choosing another mode requests a new
 * deck, writes it into the same properties and runs ShowDeck again. Details open as pushed views
 * that receive references taken from the deck. Closing plays the entrance tweens backwards, and
 * the view pops when they have rewound.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/arguments/other_player_sub_unit_memoria_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/other_player_model.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/other_player_profile.h"
#include "network/apis/player/profile.h"
#include "network/apis/units/deck_elements.h"
#include "network/apis/units/deck_info_records.h"
#include "network/apis/units/unit_records.h"
#include "network/models/sub_unit_memoria_skill_detail_model.h"
#include "town/inventory/equipment_mount_dialog_properties.h"
#include "town/member/library_properties.h"
#include "town/member/status/member_status_information.h"
#include "town/member/status/member_status_messages.h"
#include "town/other_player/party/other_player_party_properties.h"
#include "town/party/party_select_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::OtherPlayer::Party {

/// The members that another player has registered for one kind of live: their power, cards, status and equipment.
/// Nothing can be changed; every tap opens a detail in its other-player form.
class TownOtherPlayerPartyLayer final : public ViewLayerOf<TownOtherPlayerPartyProperties> {
public:
    /// Whether a member of a deck stands in the support team.
    static TeamType TeamOf(const UnitSubUnitAndEquipments& subUnit)
    {
        // The limit itself still belongs to the front team: a position equal to MaxMainDeckSize
        // gives Front, and the next one gives Support.
        return subUnit.position > DeckConstants::MaxMainDeckSize ? TeamType::Support : TeamType::Front;
    }

    /// The deck's power: the centre's and every member's, without the support team's in a guild raid.
    static int64_t TotalPower(GameMode gameMode, const UnitPlayerMainUnit* mainUnit,
                              const std::vector<Ref<UnitSubUnitAndEquipments>>& subUnits)
    {
        // Support members are left out in this one mode. With a centre of 1000, a front member of
        // 500 and a support member of 300, a guild raid totals 1500 and another mode 1800.
        const bool isGuildRaid = gameMode == GameMode::guild_raid;
        // A missing centre, or one without a character, counts as 0 instead of stopping the sum;
        // the loop skips null entries and entries without a unit in the same way.
        int64_t total = mainUnit && mainUnit->character ? mainUnit->character->total_battle_point : 0;
        for (const Ref<UnitSubUnitAndEquipments>& subUnit : subUnits) {
            if (!subUnit || !subUnit->unit || (isGuildRaid && TeamOf(*subUnit) == TeamType::Support))
                continue;
            total += subUnit->unit->TotalBattlePoint();
        }
        return total;
    }

private:
    // MainUnit and Deck read through the properties on each call, so they follow the deck that
    // RequestAndRefresh swaps in. The references they return belong to the current deck, so don't
    // keep one across a refresh.
    const Ref<UnitMainUnitAndEquipments>& MainUnit() const
    {
        return GetProperties()->Deck->player_deck_info->main_unit;
    }
    const PlayerDetailDeckResponse& Deck() const { return *GetProperties()->Deck; }
    bool IsPlayingAnimation() const
    {
        // With no tweens in the list this is false, so the deck change and close buttons still
        // respond.
        return Any(tweenAnimations, [](const Handle<TweenAnimation>& animation) { return animation->IsPlaying(); });
    }
    /// Taps on shared messages belong to the screen on top.
    template <class Message, class Action>
    void WhileActive(Action action)
    {
        if (TownBroker* town = TownBroker::Current())
            town->Receive<Message>().Subscribe(this, [this, action](const Message& message) {
                if (IsActiveInHierarchy())
                    action(message);
            });
    }

    void InitializeOnce() override
    {
        // A local copy, so that the centre's slot can share the tap and hold subscriptions below
        // without becoming part of subUnitThumbnails, which SetupDeck matches to the sub units by
        // index.
        std::vector<Handle<PartySelectTopThumbnail>> deckSlots = subUnitThumbnails;
        deckSlots.insert(deckSlots.begin(), mainUnitThumbnail);
        for (const Handle<PartySelectTopThumbnail>& deckSlot : deckSlots) {
            deckSlot->OnTapped().Subscribe(this, [this](const Ref<IPartySelectBatchThumbnail>& thumbnail) {
                if (IsActiveInHierarchy())
                    OnDeckSlotSelected(thumbnail);
            });
            deckSlot->OnHeld().Subscribe(this, [this](const Ref<IPartySelectBatchThumbnail>& thumbnail) {
                if (IsActiveInHierarchy())
                    OnThumbnailHeld(thumbnail);
            });
        }
        memoriaThumbnailSet->OnMemoriaTapped().Subscribe(this, [this](const MemoriaThumbnailTap& card) {
            if (IsActiveInHierarchy())
                OnMemoriaThumbnailSelected(card);
        });
        statusInformation->OnStatusDetailTapped().Subscribe(this, [this] {
            if (IsActiveInHierarchy())
                OnClickStatusDetail();
        });
        statusInformation->OnEquipmentTapped().Subscribe(this, [this](const EquipmentSlotTap& message) {
            if (IsActiveInHierarchy())
                OnEquipmentSelected(message);
        });
        playerDetailButton->OnClickUp().Subscribe(this, [this] { OnClickPlayerDetail(); });
        subUnitMemoriaThumnailButton->OnClickUp().Subscribe(this, [this] {
            // The handler dereferences selectedSubUnit at once, so this test has to come before
            // the call. It is null until a sub unit has been selected.
            if (selectedSubUnit)
                OnClickSubUnitMemoriaThumnailSelected();
        });
        for (const Handle<TweenAnimation>& animation : tweenAnimations)
            animation->OnRewind().Subscribe(this, [this] {
                // Each tween reports its own rewind. If one finishes while another is still
                // playing, its report is ignored here, and the pop is left to a report that finds
                // none playing.
                if (!IsPlayingAnimation())
                    OnRewind();
            });
        deckChangeButton->OnClickUp().Subscribe(this, [this] {
            // While the tweens are moving, a tap on deck change or close is dropped, not kept for
            // later.
            if (!IsPlayingAnimation())
                OnClickDeckChange();
        });
        closeButton->OnClickUp().Subscribe(this, [this] {
            if (!IsPlayingAnimation())
                OnClickClose();
        });
    }

    void OnLayerEnter() override
    {
        ShowDeck();
        FadeIn();
    }

    void ShowDeck()
    {
        const TownOtherPlayerPartyProperties& properties = *GetProperties();
        // SetUnit must come last. It looks for the unit in the thumbnails that SetupDeck has just
        // filled, and it chooses the final card panel after SetupMemoria has switched to the
        // memoria one. Passing the centre's id makes the centre the first selection of a newly
        // loaded deck.
        SetupDeck(properties.GameMode, MainUnit()->unit, Deck().player_deck_info->sub_units);
        SetupProfile(*properties.Profile);
        SetupMemoria(Deck().player_deck_info->memorias);
        SetUnit(MainUnit()->unit->UnitId());
    }

    void SetupDeck(GameMode gameMode, const Ref<UnitPlayerMainUnit>& mainUnit,
                   const std::vector<Ref<UnitSubUnitAndEquipments>>& subUnits)
    {
        // The title's key is the prefix followed by the mode's text: with the default prefix, a
        // mode whose text is guild_raid looks up game_mode_guild_raid. A new mode therefore needs
        // a matching localization entry.
        deckNameTextFiled->GetInputField()->SetText(
            LocalizationText::Get(gameModeLocalizationKey + std::string(ToString(gameMode))));
        // The title sits in an input field, so input is switched off to make it display only.
        deckNameTextFiled->GetInputField()->SetInteractable(false);
        const bool isGuildRaid = gameMode == GameMode::guild_raid;
        totalDeckPowerText->Set(TotalPower(gameMode, mainUnit.Get(), subUnits));

        mainUnitThumbnail->Setup(New<OtherPlayerModel>(mainUnit->Avatar(), mainUnit->UnitId(), mainUnit->UnitType()));
        // The loop runs over the slots, not the members, so that slots past the end of the deck
        // are set up with a null member and don't keep one from the previous deck. With 5 members
        // and 8 slots, slots 0 to 4 get members and 5 to 7 get null.
        for (size_t i = 0; i < subUnitThumbnails.size(); ++i)
            subUnitThumbnails[i]->Setup(New<OtherPlayerModel>(i < subUnits.size() ? subUnits[i] : nullptr));
        // Shown in the same mode in which TotalPower leaves the support team out, so the two
        // conditions must change together.
        disableSupportObject->SetActive(isGuildRaid);
    }

    void SetupProfile(const IOtherPlayerProfile& profile)
    {
        playerNameText->SetText(profile.PlayerName());
        playerRankText->Set(profile.Rank());
        const DateTimeOffset startAt = GetProperties()->StartAt;
        // Counts the avatar rows whose character may be browsed at the StartAt given in the
        // properties, not at the current time. Invalid rows and rows without a character are left
        // out.
        const int browsable = Count(Table<SubUnitAvatarData>(), [&](const SubUnitAvatarData& avatar) {
            const Row<CharacterData> member = avatar.IsValid() ? avatar.Character() : nullptr;
            return member && member->IsBrowse(startAt);
        });
        // The total is one more than the rows counted: 25 unlocked avatars with 40 browsable rows
        // are formatted as 25 and 41.
        unlockAvatarsCountText->Format(profile.UnlockAvatarsCount(), browsable + 1);
    }

    void SetupMemoria(const std::vector<Ref<MemoriaMemoria>>& cards)
    {
        // Kept for later as well as shown: a tap finds its card in this list by id, and the set
        // count of the centre's equipment also draws on it.
        memorias = cards;
        SwitchMemoriaActive(true);
        memoriaThumbnailSet->Setup(memorias, true);
    }

    void SwitchMemoriaActive(bool isActive)
    {
        // The two panels share one place in the logic: exactly one of them is switched on by each
        // call, so change them through here and not singly.
        memoriaObject->SetActive(isActive);
        subUnitMemoriaObject->SetActive(!isActive);
    }

    void SetUnit(int unitId)
    {
        // Selecting the unit that is already selected does nothing. For the same reason
        // RequestAndRefresh has to clear the selection first: a new deck with the same centre
        // would otherwise keep the old status and equipment.
        if (selectedThumbnail && selectedThumbnail->Thumbnail() && selectedThumbnail->Thumbnail()->UnitId() == unitId)
            return;
        if (selectedThumbnail)
            selectedThumbnail->SetSelected(false);
        Handle<PartySelectTopThumbnail> target =
            FirstOrDefault(subUnitThumbnails, [unitId](const Handle<PartySelectTopThumbnail>& thumbnail) {
                // Slots without an avatar are passed over, so an empty slot can't be matched by
                // its unit id.
                return thumbnail->Thumbnail() && thumbnail->Thumbnail()->Avatar() &&
                       thumbnail->Thumbnail()->UnitId() == unitId;
            });
        // The centre isn't in subUnitThumbnails, so its id finds no match and ends up here. An id
        // that no slot holds selects the centre too.
        if (!target)
            target = mainUnitThumbnail;
        target->SetSelected(true);
        selectedThumbnail = target;

        if (target == mainUnitThumbnail) {
            const Ref<UnitPlayerMainUnit>& unit = MainUnit()->unit;
            // Equipment is stored along with the selection because OnEquipmentSelected counts set
            // pieces in this list, which must belong to the member on display.
            equipments = MainUnit()->equipments;
            statusInformation->Setup(*unit);
            statusInformation->SetEquipments(unit->UnitType(), equipments);
            memberNameText->Format(
                AvatarThumbnailCellAvatar(unit->Avatar(), unit->UnitId(), unit->UnitType()).GetName());
            SwitchMemoriaActive(true);
            return;
        }
        const Ref<UnitSubUnitAndEquipments> subUnit = GetSubUnit(unitId);
        if (!subUnit)
            return;
        selectedSubUnit = subUnit;
        equipments = subUnit->equipments;
        // The type comes from the member's character, which is dereferenced without a test:
        // GetSubUnit vouches for the unit but not for its character.
        const UnitType unitType = subUnit->unit->character->GetUnitType();
        statusInformation->Setup(*subUnit->unit);
        statusInformation->SetEquipments(unitType, equipments);
        memberNameText->Format(AvatarThumbnailCellAvatar(subUnit->unit->Avatar(), unitId, unitType).GetName());
        SetupSubUnitMemoria(*subUnit);
    }

    Ref<UnitSubUnitAndEquipments> GetSubUnit(int unitId) const
    {
        const Ref<UnitSubUnitAndEquipments> found = FirstOrDefault(
            Deck().player_deck_info->sub_units, [unitId](const auto& subUnit) { return subUnit->UnitId() == unitId; });
        // An unknown id and an entry without a unit are both logged and returned as null, so
        // callers need one null test before they use the unit.
        if (!found || !found->unit)
            LogError("null is not allowed");
        return found && found->unit ? found : nullptr;
    }

    void SetupSubUnitMemoria(const UnitSubUnitAndEquipments& subUnit)
    {
        SwitchMemoriaActive(false);
        const int id = subUnit.SubUnitMemoriaId();
        // Id 0 means that no card is worn. The panel stays on the sub unit side with its thumbnail
        // hidden, and the master table isn't searched, which would log an error for a missing row.
        if (id == 0)
            return subUnitMemoriaThumbnail->SetActive(false);
        const Row<SubUnitMemoriaData> row = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(id);
        if (!row)
            return;
        const int awakening = subUnit.sub_unit_memoria->awakening_count;
        // The mark is shown if at least one skill at the card's present awakening count has its
        // exclusive effect activated for this member. The same card can therefore show it on one
        // member and not on another.
        const bool isExclusive = Any(row->GetSkills(awakening), [&](const auto& groupAndSkill) {
            const auto& [group, skill] = groupAndSkill;
            return SubUnitMemoriaSkillDetailModel(skill, group, awakening, subUnit.unit)
                .IsActivatedExclusiveSkillEffect;
        });
        exclusiveSkillObject->SetActive(isExclusive);
        subUnitMemoriaThumbnail->SetActive(true);
        subUnitMemoriaThumbnail->Setup(BaseSubUnitMemoriaThumbnailModel(*subUnit.sub_unit_memoria));
    }

    void FadeIn()
    {
        // Entering cancels an earlier close request, so that FadeOut can run again.
        isClosing = false;
        for (const Handle<TweenAnimation>& animation : tweenAnimations)
            animation->Restart();
    }

    /// Plays the entrance backwards; the view pops once the last of it has rewound.
    void FadeOut()
    {
        // The flag is set and its old value tested in one step, so a second close request leaves
        // the running tweens alone.
        if (std::exchange(isClosing, true))
            return;
        // With no tweens there would be no rewind report to pop the view, so it is popped
        // directly.
        if (tweenAnimations.empty())
            return OnRewind();
        for (const Handle<TweenAnimation>& animation : tweenAnimations)
            animation->PlayBackwards();
    }

    void OnRewind()
    {
        // Two tweens that end together can both find nothing playing and both get here. Only the
        // first may pop, or the second would take away the view underneath.
        if (std::exchange(isPopped, true))
            return;
        Director().Pop();
    }

    void RequestAndRefresh(GameMode gameMode)
    {
        const Ref<const IOtherPlayerProfile> profile = GetProperties()->Profile;
        PlayerDetailDeckRequest request;
        request.game_mode = ToInt(gameMode);
        request.player_id = profile->PlayerId();
        request.world_id = profile->WorldId();
        // The answer arrives later, so the mode is captured by value. Mode and deck are stored
        // together at that point, which leaves the old pair on display until the new deck is
        // there.
        QueueRequest(std::move(request), this, [this, gameMode](const Ref<PlayerDetailDeckResponse>& deck) {
            GetProperties()->GameMode = gameMode;
            GetProperties()->Deck = deck;
            if (selectedThumbnail)
                selectedThumbnail->SetSelected(false);
            // Must be cleared before ShowDeck, or SetUnit could take the new deck's centre for the
            // current selection and return early.
            selectedThumbnail = {};
            ShowDeck();
        });
    }

    void OnDeckSlotSelected(const Ref<IPartySelectBatchThumbnail>& thumbnail)
    {
        // An empty slot is ignored here; passed on, its id could make SetUnit fall back to the
        // centre.
        if (thumbnail && thumbnail->Avatar())
            SetUnit(thumbnail->UnitId());
    }

    void OnThumbnailHeld(const Ref<IPartySelectBatchThumbnail>& thumbnail)
    {
        if (!thumbnail || !thumbnail->Avatar())
            return;
        if (thumbnail->IsMainUnit()) {
            const auto detail = New<TownMemberCenterUnitDetailProperties>();
            detail->SetUnitId(MainUnit()->unit->UnitId());
            detail->OtherPlayerMainUnit = MainUnit()->unit;
            // The centre's full skill list goes to this detail, while the status detail receives
            // the deck's own main_unit_battle_skills.
            detail->OtherPlayerSkills = Deck().all_battle_skill_in_main_unit;
            detail->OtherMainUnitTypeSkillLevel = Deck().main_unit_type_skill_level;
            Director().Push(ViewNames::TownMemberCenterUnitDetail, detail);
            return;
        }
        const Ref<UnitSubUnitAndEquipments> subUnit = GetSubUnit(thumbnail->UnitId());
        if (!subUnit)
            return;
        const auto detail = New<TownMemberSubUnitDetailProperties>();
        // The detail is keyed by the character's avatar id, not by the unit id that found the
        // member.
        detail->SetSubUnitAvatarId(subUnit->unit->character->avatar_id);
        detail->SetIsUnlock(true);
        detail->OtherPlayerSubUnit = subUnit->unit;
        // This list comes from the response itself and is separate from
        // player_deck_info->memorias, which holds the cards shown on this screen.
        detail->OtherPlayerMemorias = Deck().memorias;
        detail->OtherPlayerAvatars = Deck().player_avatars;
        detail->OtherPlayerOpenArcanumIds = Deck().open_arcanum_ids;
        detail->OtherPlayerSubUnits = Deck().player_sub_units;
        detail->OtherPlayerStartAt = GetProperties()->StartAt;
        Director().Push(ViewNames::TownMemberSubUnitDetail, detail);
    }

    void OnMemoriaThumbnailSelected(const MemoriaThumbnailTap& message)
    {
        const auto card = New<TownOtherPlayerMemoriaProperties>();
        // The message carries just an id, so the record is taken from the cards that SetupMemoria
        // stored for the deck on display.
        card->Memoria = FirstOrDefault(memorias, [&](const auto& memoria) { return memoria->id == message.MemoriaId; });
        Director().Push(ViewNames::TownOtherPlayerMemoria, card);
    }

    void OnClickStatusDetail()
    {
        const auto detail = New<TownMemberStatusDetailProperties>();
        if (selectedSubUnit && selectedSubUnit->sub_unit_memoria) {
            detail->SetSubUnitMemoriaId(selectedSubUnit->SubUnitMemoriaId());
            detail->SetSubUnitMemoriaAwakeningCount(selectedSubUnit->sub_unit_memoria->awakening_count);
        }
        if (selectedThumbnail == mainUnitThumbnail) {
            detail->OtherPlayerMainUnit = MainUnit()->unit;
            detail->OtherPlayerSkills = Deck().player_deck_info->main_unit_battle_skills;
        } else {
            // The member is looked up again from the selected thumbnail; if it can't be found, no
            // view is pushed.
            const Ref<UnitSubUnitAndEquipments> subUnit = selectedThumbnail && selectedThumbnail->Thumbnail()
                                                              ? GetSubUnit(selectedThumbnail->Thumbnail()->UnitId())
                                                              : nullptr;
            if (!subUnit)
                return;
            detail->OtherPlayerSubUnit = subUnit->unit;
        }
        Director().Push(ViewNames::TownMemberStatusDetail, detail);
    }

    void OnEquipmentSelected(const EquipmentSlotTap& message)
    {
        if (!message.Model)
            return;
        EquipmentPanel::Parameter parameter(message.Model, true, 0);
        // The parameter carries set information for some equipment only, and the count is filled
        // in just for those. If the member wears 2 pieces of the set and the cards add 1, the
        // centre gets 3, while a sub unit, for whom cards aren't counted, gets 2.
        if (parameter.EquipmentSetParameter) {
            const int setId = message.Model->EquipmentData()->EquipmentSetId;
            parameter.EquipmentSetParameter->SetCountValue =
                GetEquipmentSetCount(equipments, setId) +
                (message.Model->is_main_unit ? GetEquipmentSetCount(memorias, true, setId) : 0);
        }
        const auto dialog = New<CommonEquipmentMountDialogProperties>();
        dialog->Parameter = parameter;
        Director().Push(ViewNames::CommonEquipmentMountDialog, dialog);
    }

    void OnClickPlayerDetail()
    {
        const auto library = New<TownMemberLibraryDialogProperties>();
        library->OtherPlayerMemorias = Deck().memorias;
        library->OtherMainUnit = MainUnit()->unit;
        library->OtherCenterSkills = Deck().all_battle_skill_in_main_unit;
        library->OtherPlayerAvatars = Deck().player_avatars;
        library->OtherOpenArcanumIds = Deck().open_arcanum_ids;
        library->OtherPlayerSubUnits = Deck().player_sub_units;
        library->OtherMainUnitTypeSkillLevel = Deck().main_unit_type_skill_level;
        library->OtherPlayerSubUnitMemorias = Deck().sub_unit_memorias;
        library->OtherPlayerStartAt = GetProperties()->StartAt;
        Director().Push(ViewNames::TownMemberLibraryDialog, library);
    }

    /// A member who wears no card still comes with a card record, of defaults, whose id is 0: her empty slot opens
    /// nothing.
    void OnClickSubUnitMemoriaThumnailSelected()
    {
        // The id decides, not the pointer, since an empty slot has a record too.
        if (selectedSubUnit->SubUnitMemoriaId() == 0)
            return;
        const auto card = New<TownOtherPlayerSubUnitMemoriaProperties>();
        card->SubUnitMemoria = selectedSubUnit->sub_unit_memoria;
        card->SubUnit = selectedSubUnit->unit;
        Director().Push(ViewNames::TownOtherPlayerSubUnitMemoriaDialog, card);
    }

    void OnClickDeckChange()
    {
        const auto select = New<TownOtherPlayerPartyContentsSelectProperties>();
        select->GameMode = GetProperties()->GameMode;
        Director()
            .Push(ViewNames::TownOtherPlayerPartyContentsSelectDialog, select)
            .OnResult(this, [this](const PopTownOtherPlayerPartyContentsSelectProperties& chosen) {
                // The dialog returns a mode even when it is closed without a choice, and then it
                // is the one passed in. Comparing it with the current mode saves a request and
                // keeps the selected member.
                if (chosen.GameMode != GetProperties()->GameMode)
                    RequestAndRefresh(chosen.GameMode);
            });
    }

    void OnClickClose() { FadeOut(); }

    std::string gameModeLocalizationKey = "game_mode_";
    Handle<CommonTextField> deckNameTextFiled;
    Handle<UILocalizationText> totalDeckPowerText;
    Handle<PartySelectTopThumbnail> mainUnitThumbnail;
    std::vector<Handle<PartySelectTopThumbnail>> subUnitThumbnails;
    Handle<EngineObject> disableSupportObject;
    Handle<CommonPushButton> deckChangeButton;
    Handle<CommonPushButton> playerDetailButton;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> subUnitMemoriaThumnailButton;
    Handle<Text> playerNameText;
    Handle<UILocalizationText> playerRankText;
    Handle<UILocalizationText> unlockAvatarsCountText;
    Handle<EngineObject> memoriaObject;
    Handle<MemoriaThumbnailSet> memoriaThumbnailSet;
    Handle<EngineObject> subUnitMemoriaObject;
    Handle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    Handle<EngineObject> exclusiveSkillObject;
    Handle<MemberStatusInformation> statusInformation;
    Handle<UILocalizationText> memberNameText;
    std::vector<Handle<TweenAnimation>> tweenAnimations;
    FIELDS(gameModeLocalizationKey, deckNameTextFiled, totalDeckPowerText, mainUnitThumbnail, subUnitThumbnails,
           disableSupportObject, deckChangeButton, playerDetailButton, closeButton, subUnitMemoriaThumnailButton,
           playerNameText, playerRankText, unlockAvatarsCountText, memoriaObject, memoriaThumbnailSet,
           subUnitMemoriaObject, subUnitMemoriaThumbnail, exclusiveSkillObject, statusInformation, memberNameText,
           tweenAnimations)

    Handle<PartySelectTopThumbnail> selectedThumbnail;
    std::vector<Ref<MemoriaMemoria>> memorias;
    std::vector<Ref<EquipmentEquipment>> equipments;
    // Written by SetUnit when a sub unit is selected, and null before the first such selection, so
    // test it before use.
    Ref<UnitSubUnitAndEquipments> selectedSubUnit;
    // Set by FadeOut and cleared by FadeIn; isPopped is separate because the pop comes later,
    // after the rewind.
    bool isClosing = false;
    bool isPopped = false;
};

REGISTER_COMPONENT(TownOtherPlayerPartyLayer);

} // namespace Orvel::OtherPlayer::Party

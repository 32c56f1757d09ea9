/*
 * Runs the library dialog: hands each tab its data, refreshes the tab that gets selected, and
 * turns taps on cells into pushes of detail views. A resonance is a round trip by messages: the
 * total battle point is taken, a unit update is asked for, and once the updated units are
 * announced the total is taken again, the timeline plays and the gain is shown in a further
 * dialog. Flags shared by the handlers keep taps from stacking views and let just the awaited unit
 * update start the animation. The arcanum wallet bar is hidden before most pushes and restored
 * when this layer resumes.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/badge_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "sound/se_playback.h"
#include "town/member/library/library_messages.h"
#include "town/member/library/library_models.h"
#include "town/member/library/library_tabs.h"
#include "town/member/library_properties.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "town/memoria/arcanum/arcanum_messages.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::LibraryDialog {
namespace {

/// Of the stage deck's main unit and every sub unit; a missing main unit counts nothing.
int64_t GetUnitTotalBattlePoint()
{
    // With a main unit of 5000 and sub units of 1200 and 800 the result is 7000. OnResonance and
    // the UpdatedUnitMessage handler both use this sum, so their difference is the gain.
    int64_t total = 0;
    // The deck is tested before its main unit, so a missing stage deck also just adds nothing.
    if (const auto deck = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(GameMode::stage); deck && deck->MainUnit())
        total += deck->MainUnit()->TotalBattlePoint();
    for (const auto& unit : EntityRepository::Get<PlayerUnitEntity>()->SubUnits())
        total += unit->character->total_battle_point;
    return total;
}

/// The whole collection around the members, the player's or another's: every avatar, memoria, sub-unit memoria and
/// arcanum, owned or not. The player resonates arcana from it and watches the gain.
class TownMemberLibraryDialogLayer final : public ViewLayerOf<TownMemberLibraryDialogProperties> {
public:
    // Pairs a tab with its type; the type decides on the wallet bar and is what
    // ChangeLibraryTabMessage carries.
    struct LibraryTabProperty {
        LibraryTabType type{};
        Handle<LibraryDialogTabBase> libraryDialogTabBase;
        FIELDS(type, libraryDialogTabBase)
    };

private:
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Setup();
    void UpdateList(int index);
    void SwitchWalletBar();
    void OnMember(const AvatarChoice& member);
    void OnMemoria(const MemoriaThumbnailModel& memoria);
    void OnSubUnitMemoria(const SubUnitMemoriaThumbnailModel& memoria);
    void OpenArcanumByItem(const Row<ArcanumData>& arcanum);
    void OpenDetail(ArcanumConditionType conditionType, bool isUnlock, int conditionId, int unitId, bool isMainUnit);
    // Gives the player's or the other player's own count for a held memoria, and the maximum for
    // one not held.
    int GetMemoriaAwakeningCount(int memoriaId) const;
    void OnResonance(int arcanumId);
    Routine PlayResonance();
    void Close();

    Handle<CommonUniqueDialog> dialog;
    // Must be in the same order as the dialog's tabs, since the index from OnTabChanged is
    // compared with positions in this list.
    std::vector<LibraryTabProperty> libraryTabs;
    Handle<TimelineDirector> playableDirector;
    FIELDS(dialog, libraryTabs, playableDirector)

    std::optional<size_t> currentTab;
    // True from the push of a memoria or sub unit detail until its result arrives; OnMember and
    // OnMemoria ignore taps meanwhile.
    bool isOpenDetail = false;
    // True between OnResonance and the unit update that answers it. Other unit updates find it
    // false and start no animation.
    bool isStandbyResonanceArcanumAnimation = false;
    // Set when the open-by-item dialog is pushed and cleared when this layer resumes from it;
    // OnMemoria ignores taps in between.
    bool isOpenByItemArcanum = false;
    // Kept from the message because PlayResonance needs the id only after the unit update and the
    // animation.
    int resonanceArcanumId = 0;
    int64_t beforeUnitTotalBattlePoint = 0;
    int64_t afterUnitTotalBattlePoint = 0;
};

void TownMemberLibraryDialogLayer::OnLayerAppearOnce()
{
    // Any button closes the dialog, whichever type it reports. Close only starts this; the view
    // itself is popped from OnClosed below.
    dialog->OnClickButton().Subscribe(this, [this](ButtonType) { Close(); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The event also reports tabs being deselected, and those must not refresh a list or change
    // currentTab.
    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) {
        if (isSelected)
            UpdateList(index);
    });
    Broker::Receive<UpdatedUnitMessage>().Subscribe(this, [this](const UpdatedUnitMessage& updated) {
        // Needs both a pending resonance and a message marked as following the unit list response;
        // otherwise the second total could be taken from units that have not been refreshed.
        if (!isStandbyResonanceArcanumAnimation || !updated.IsAfterResponseUnitList)
            return;
        // Cleared before the routine starts, so a further unit update during the animation cannot
        // play it a second time.
        isStandbyResonanceArcanumAnimation = false;
        afterUnitTotalBattlePoint = GetUnitTotalBattlePoint();
        RunRoutine(this, PlayResonance());
    });
    // Without a current town broker there is no subscription, and resonance messages do not reach
    // this layer.
    if (TownBroker* town = TownBroker::Current())
        town->Receive<ArcanumResonanceMessage>().Subscribe(
            this, [this](const ArcanumResonanceMessage& message) { OnResonance(message.ArcanumId); });
    // Drops events that arrive while this layer's object is inactive in the hierarchy.
    const auto whileShown = [this] { return GetObject()->IsActiveInHierarchy(); };
    // Each cast yields a null handle for a tab of another kind, so an entry is wired only by the
    // blocks that match its class.
    for (const LibraryTabProperty& entry : libraryTabs) {
        const Handle<LibraryDialogTabBase>& tab = entry.libraryDialogTabBase;
        if (const Handle<MemberListTab> members = tab.As<MemberListTab>()) {
            members->OnCellTapped().Where(whileShown).Subscribe(this, [this, members](int index) {
                // The tapped index is a position in the models as displayed now, after sort and
                // filter, so the model is looked up at the time of the tap and not when
                // subscribing.
                const AvatarThumbnailModel& member = *At(members->DisplayModels(), index);
                OnMember({member.UnitId, member.AvatarId, member.IsOpen, member.IsMainUnit});
            });
        }
        if (const Handle<MemoriaListTab> memorias = tab.As<MemoriaListTab>())
            memorias->OnCellTapped().Subscribe(
                this, [this, memorias](int index) { OnMemoria(*At(memorias->DisplayModels(), index)); });
        if (const Handle<SubUnitMemoriaListTab> subUnits = tab.As<SubUnitMemoriaListTab>()) {
            subUnits->OnCellTapped().Where(whileShown).Subscribe(this, [this, subUnits](int index) {
                OnSubUnitMemoria(*At(subUnits->DisplayModels(), index));
            });
        }
        if (const Handle<ArcanumListTab> arcana = tab.As<ArcanumListTab>()) {
            // An avatar chosen on the arcanum tab takes the same path as a tap on the members tab,
            // including the isOpenDetail check.
            arcana->OnAvatarChosen().Where(whileShown).Subscribe(this, [this](const AvatarChoice& avatar) {
                OnMember(avatar);
            });
            arcana->OnOpenByItemChosen().Subscribe(
                this, [this](const Row<ArcanumData>& arcanum) { OpenArcanumByItem(arcanum); });
        }
    }
    // The tabs receive their data before the dialog opens, so that a tab selected from then on can
    // build its list.
    Setup();
    dialog->Open();
}

void TownMemberLibraryDialogLayer::Setup()
{
    const auto arguments = GetProperties();
    // The other player's fields have to be filled before SetupForOtherPlayer is called. The
    // dereferenced collections must be present whenever IsOtherPlayer is true; for the player's
    // own library none of these fields is touched.
    for (const LibraryTabProperty& entry : libraryTabs) {
        LibraryDialogTabBase& tab = *entry.libraryDialogTabBase;
        if (arguments->IsOtherPlayer()) {
            tab.OtherPlayerMemoria = *arguments->OtherPlayerMemorias;
            tab.OtherMainUnit = arguments->OtherMainUnit;
            tab.OtherPlayerAvatars = *arguments->OtherPlayerAvatars;
            tab.OtherOpenArcanumIds = *arguments->OtherOpenArcanumIds;
            tab.OtherPlayerSubUnitMemorias = arguments->OtherPlayerSubUnitMemorias;
            tab.OtherPlayerStartAt = arguments->OtherPlayerStartAt;
            tab.SetupForOtherPlayer();
        } else {
            tab.SetupForSelfPlayer();
        }
    }
}

void TownMemberLibraryDialogLayer::UpdateList(int index)
{
    // Looks for the position equal to index. For index 2 of four tabs only the third is refreshed
    // and currentTab becomes 2; an index outside the list refreshes nothing and keeps the earlier
    // currentTab.
    for (size_t i = 0; i < libraryTabs.size(); ++i) {
        if (static_cast<int>(i) != index)
            continue;
        libraryTabs[i].libraryDialogTabBase->UpdateList();
        currentTab = i;
    }
    // Still empty when no valid tab has been selected yet, so there is no type to publish.
    if (!currentTab)
        return;
    // Has to follow the loop, because the wallet bar is chosen by the new currentTab.
    SwitchWalletBar();
    Broker::Publish(ChangeLibraryTabMessage{libraryTabs[*currentTab].type});
}

void TownMemberLibraryDialogLayer::SwitchWalletBar()
{
    // Another player's library leaves the wallet bar alone, and so does a call before the first
    // tab is selected.
    if (GetProperties()->IsOtherPlayer() || !currentTab)
        return;
    if (libraryTabs[*currentTab].type == LibraryTabType::Arcanum)
        ShowArcanumWalletBar();
    else
        HideArcanumWalletBar();
}

void TownMemberLibraryDialogLayer::OnMember(const AvatarChoice& member)
{
    if (isOpenDetail)
        return;
    // The bar comes back through OnLayerResumeFrom if the arcanum tab is still the current one.
    HideArcanumWalletBar();
    OpenDetail(ArcanumConditionType::avatar, member.IsUnlock, member.AvatarId, member.UnitId, member.IsMainUnit);
}

void TownMemberLibraryDialogLayer::OnMemoria(const MemoriaThumbnailModel& memoria)
{
    if (isOpenDetail || isOpenByItemArcanum)
        return;
    // From here on the tap is accepted; the checks come first so that an ignored tap does not hide
    // the bar.
    HideArcanumWalletBar();
    const int memoriaId = memoria.Memoria->Id;
    // For the player's own library, unlocked means that the entity repository holds the memoria at
    // this moment; for another player the thumbnail's flag decides, as that repository is the
    // player's.
    const bool isUnlock = GetProperties()->IsOtherPlayer()
                              ? memoria.IsOpen
                              : EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(memoriaId) != nullptr;
    // The memoria branch of OpenDetail reads neither the unit id nor the main unit flag, hence 0
    // and false.
    OpenDetail(ArcanumConditionType::memoria, isUnlock, memoriaId, 0, false);
}

void TownMemberLibraryDialogLayer::OnSubUnitMemoria(const SubUnitMemoriaThumbnailModel& memoria)
{
    const auto arguments = New<TownMemberSubUnitMemoriaDetailProperties>();
    arguments->SetSubUnitMemoriaId(memoria.SubUnitMemoria->Id);
    arguments->SetIsUnlock(memoria.IsOpen);
    // The count travels with the thumbnail model, so no lookup like GetMemoriaAwakeningCount is
    // needed here.
    arguments->SetAwakeningCount(memoria.OriginAwakeningCount);
    arguments->SetIsOtherPlayer(GetProperties()->IsOtherPlayer());
    Director().Push(ViewNames::TownMemberSubUnitMemoriaDetail, arguments);
}

void TownMemberLibraryDialogLayer::OpenArcanumByItem(const Row<ArcanumData>& arcanum)
{
    isOpenByItemArcanum = true;
    const auto arguments = New<TownOpenArcanumByItemDialogProperties>();
    arguments->TargetModel = arcanum;
    Director()
        .Push(ViewNames::TownOpenArcanumByItemDialog, arguments)
        .OnResult(this, [this](const PopTownOpenArcanumByItemDialogProperties& answer) {
            // An answer without a model means that nothing was opened, so there is nothing to
            // resonate.
            if (!answer.OpenedModel)
                return;
            // The arcanum tab is found by its class and not by a fixed position, so reordering the
            // tabs does not affect this.
            for (const LibraryTabProperty& entry : libraryTabs) {
                if (const Handle<ArcanumListTab> arcana = entry.libraryDialogTabBase.As<ArcanumListTab>())
                    arcana->Resonate(answer.OpenedModel, true);
            }
        });
}

// The meaning of conditionId follows conditionType: a memoria id for memoria, an avatar id for
// avatar. The unit id is used only for the main unit, and any other condition type opens nothing.
void TownMemberLibraryDialogLayer::OpenDetail(ArcanumConditionType conditionType, bool isUnlock, int conditionId,
                                              int unitId, bool isMainUnit)
{
    const auto library = GetProperties();
    // Shared by the memoria and sub unit details. In the player's own library it returns at once
    // and leaves the collection fields at their defaults.
    const auto copyOthers = [&](OtherPlayerCollection& collection) {
        if (!library->IsOtherPlayer())
            return;
        collection.OtherPlayerMemorias = library->OtherPlayerMemorias;
        collection.OtherPlayerAvatars = library->OtherPlayerAvatars;
        collection.OtherPlayerOpenArcanumIds = library->OtherOpenArcanumIds;
        collection.OtherPlayerSubUnits = library->OtherPlayerSubUnits;
        collection.OtherPlayerStartAt = library->OtherPlayerStartAt;
    };
    if (conditionType == ArcanumConditionType::memoria) {
        // Set before the push, so a second tap is already refused while the view is being opened;
        // the result callback releases it.
        isOpenDetail = true;
        const auto arguments = New<TownMemberMemoriaDetailProperties>();
        arguments->SetMemoriaId(conditionId);
        arguments->SetIsUnlock(isUnlock);
        arguments->SetAwakeningCount(GetMemoriaAwakeningCount(conditionId));
        copyOthers(*arguments);
        Director().Push(ViewNames::TownMemberMemoriaDetail, arguments).OnResult(this, [this] { isOpenDetail = false; });
    } else if (conditionType == ArcanumConditionType::avatar && isMainUnit) {
        const auto arguments = New<TownMemberCenterUnitDetailProperties>();
        arguments->SetUnitId(unitId);
        if (library->IsOtherPlayer()) {
            arguments->OtherPlayerMainUnit = library->OtherMainUnit;
            arguments->OtherPlayerSkills = library->OtherCenterSkills;
            arguments->OtherMainUnitTypeSkillLevel = library->OtherMainUnitTypeSkillLevel;
        }
        Director().Push(ViewNames::TownMemberCenterUnitDetail, arguments);
    } else if (conditionType == ArcanumConditionType::avatar) {
        isOpenDetail = true;
        const auto arguments = New<TownMemberSubUnitDetailProperties>();
        arguments->SetSubUnitAvatarId(conditionId);
        arguments->SetIsUnlock(isUnlock);
        copyOthers(*arguments);
        Director().Push(ViewNames::TownMemberSubUnitDetail, arguments).OnResult(this, [this] { isOpenDetail = false; });
    }
}

int TownMemberLibraryDialogLayer::GetMemoriaAwakeningCount(int memoriaId) const
{
    const auto library = GetProperties();
    // Stays null when the memoria is not held, which leads to the fallback on master data.
    Ref<MemoriaMemoria> card;
    if (library->IsOtherPlayer()) {
        if (const auto found = TryFirst(*library->OtherPlayerMemorias,
                                        [&](const Ref<MemoriaMemoria>& held) { return held->Id() == memoriaId; }))
            card = *found;
    } else {
        card = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(memoriaId);
    }
    if (card)
        return card->AwakeningCount();
    // A memoria that is not held is presented at full awakening: with a maximum of 4 the detail
    // gets 4. If the master row is missing too, an error is logged and the count is 0.
    const auto record = Table<MemoriaData>().FirstOrDefaultWithErrorLog(memoriaId);
    return record ? record->MaxAwakening() : 0;
}

void TownMemberLibraryDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // Clearing by view name covers a return from the dialog whether or not something was opened.
    if (viewName == ViewNames::TownOpenArcanumByItemDialog)
        isOpenByItemArcanum = false;
    // Runs for every view returned from, since the handlers here and the arcanum tab's sort and
    // filter dialogs hide the bar.
    SwitchWalletBar();
}

void TownMemberLibraryDialogLayer::OnResonance(int arcanumId)
{
    // The flag and the first total must be set before UpdateUnitMessage is published, because the
    // answer checks the flag and the update may change the totals.
    isStandbyResonanceArcanumAnimation = true;
    resonanceArcanumId = arcanumId;
    beforeUnitTotalBattlePoint = GetUnitTotalBattlePoint();
    Broker::Publish(UpdateUnitMessage{.IsBlockTap = true});
    Broker::Publish(UpdateLibraryBadge{});
}

Routine TownMemberLibraryDialogLayer::PlayResonance()
{
    // Touch stays blocked for the whole timeline and is released before the result dialog is
    // pushed, so that dialog can be operated. Each path through the routine must keep the two
    // calls paired.
    BlockTouch();
    HideArcanumWalletBar();
    // The director's object is active only while the timeline plays, and must be activated before
    // Play.
    playableDirector->GetObject()->SetActive(true);
    playableDirector->Play();
    PlaySe(SeType::ArcanumResonance);
    co_await WaitSeconds(playableDirector->Duration());
    playableDirector->GetObject()->SetActive(false);
    UnblockTouch();
    const auto arguments = New<TownMemberArcanumStatusUpDialogProperties>();
    arguments->SetArcanumId(resonanceArcanumId);
    // A rise from 12000 to 12350 passes 350 to the status up dialog.
    arguments->SetAddBattlePoint(afterUnitTotalBattlePoint - beforeUnitTotalBattlePoint);
    Director().Push(ViewNames::TownMemberArcanumStatusUpDialog, arguments);
}

void TownMemberLibraryDialogLayer::Close()
{
    // The bar is not part of this dialog, so it has to be hidden separately when the library goes
    // away.
    HideArcanumWalletBar();
    dialog->Close();
}

REGISTER_COMPONENT(TownMemberLibraryDialogLayer);

} // namespace
} // namespace Orvel::LibraryDialog

/*
 * Shows one memoria in the library and lets the player step from it to others through the arcana
 * that ask for it. Two button groups drive the screen: one picks the tab, the other the awakening,
 * whose choice is kept in the view's properties so that the skill tab can read it whenever it is
 * drawn. The arcanum list publishes taps on condition icons, and the layer answers by reloading
 * itself for a memoria or by giving its place to the sub-unit detail for an avatar. The shown id
 * and unlock state are therefore members of the layer and must be set before the memoria is
 * initialized.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/archive/album_properties.h"
#include "town/member/detail/town_member_utility.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "town/memoria/detail/memoria_component.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// The arcana that ask for one memoria, for the player or for another, with nothing to act on.
class ArcanumList final : public Component {
public:
    // The scroll is initialized before its cell actions are subscribed to and before Setup binds
    // any cells.
    void OnWake() override
    {
        gridScroll->Initialize();
        // A tap arrives as a cell index only, so the condition behind it is looked up among the
        // current cells. When none is found, nothing is published.
        gridScroll->OnCellAction(ArcanumInformation::ConditionAction).Subscribe(this, [this](int index) {
            if (const auto condition = ArcanumInformation::TappedConditionAt(gridScroll->GetCellList(), index))
                conditionTapped.Publish(*condition);
        });
    }

    /// The condition of each icon tapped in its cells.
    Stream<ArcanumConditionTap> OnConditionTapped() const { return conditionTapped; }

    // Rebuilds the list for one memoria and may be called again for another. The other player's
    // records are copied into members because the cell callback bound below reads them after this
    // call has returned.
    void Setup(int memoriaId, const OtherPlayerCollection& others, bool otherPlayer)
    {
        // A collection that was not supplied becomes an empty list, so the cells can be set up
        // without checking for its absence.
        otherPlayerMemorias = others.OtherPlayerMemorias.value_or(std::vector<Ref<MemoriaMemoria>>{});
        otherPlayerAvatars = others.OtherPlayerAvatars.value_or(std::vector<Ref<UnitPlayerAvatar>>{});
        otherPlayerOpenArcanumIds = others.OtherPlayerOpenArcanumIds.value_or(std::vector<int>{});
        isOtherPlayer = otherPlayer;
        // The start date decides which arcana count as valid, so it must belong to the player
        // whose library is shown.
        const DateTimeOffset startAt =
            isOtherPlayer ? others.OtherPlayerStartAt : EntityRepository::Get<PlayerEntity>()->StartAt;
        // Arcana with more conditions come first, and equal counts fall back to the id. For
        // example, ids 12, 4 and 7 with 5, 3 and 5 conditions are listed as 7, 12, 4.
        const auto ordered =
            OrderBy(TownMemberUtility::GetValidArcanumFromJoinMember(startAt),
                    Descending([](const Row<ArcanumData>& arcanum) { return arcanum->ConditionCount(); }),
                    [](const Row<ArcanumData>& arcanum) { return arcanum->Id; });
        // An arcanum stays when at least one of its settings names the memoria.
        models = Where(ordered, [&](const Row<ArcanumData>& arcanum) {
            return Any(arcanum->ResonanceItemSettings(), [&](const Row<ArcanumResonanceItemSettingData>& setting) {
                return setting->ConditionId == memoriaId;
            });
        });
        // The callback captures this list rather than the rows, and reads the models when a cell
        // is updated. The models must therefore be assigned before the cells are bound.
        gridScroll->BindCells(static_cast<int>(models.size()), [this](InfiniteGridCell& cell) {
            if (const auto information = dynamic_cast<ArcanumInformation*>(&cell))
                OnUpdateCell(*information);
        });
        gridScroll->Refresh();
        // The message is switched both ways, so it disappears again when a later memoria does have
        // arcana.
        arcanumEmptyMessageObject->SetActive(models.empty());
    }

private:
    // Fills one cell from the model at its index, using either the copied records of the other
    // player or the player's own data.
    void OnUpdateCell(ArcanumInformation& cell) const
    {
        // An index outside the current models leaves the cell untouched instead of reading past
        // the end.
        if (!IsInRange(models, cell.Index()))
            return;
        const Row<ArcanumData>& arcanum = At(models, cell.Index());
        if (isOtherPlayer)
            cell.SetupForOtherPlayer(arcanum, otherPlayerAvatars, otherPlayerMemorias, otherPlayerOpenArcanumIds, false,
                                     true);
        else
            cell.Setup(arcanum, false, true);
    }

    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> arcanumEmptyMessageObject;
    FIELDS(gridScroll, arcanumEmptyMessageObject)

    Rows<ArcanumData> models;
    // Chooses between the two ways of setting up a cell, and is refreshed by each Setup together
    // with the three lists below.
    bool isOtherPlayer = false;
    std::vector<Ref<MemoriaMemoria>> otherPlayerMemorias;
    std::vector<Ref<UnitPlayerAvatar>> otherPlayerAvatars;
    std::vector<int> otherPlayerOpenArcanumIds;
    Subject<ArcanumConditionTap> conditionTapped;
};

/// One memoria as the library shows it: its photo, its skills at a chosen awakening, the arcana that need it and
/// what full awakening adds. A memoria that an arcanum asks for switches the screen to it.
class TownMemberMemoriaDetailLayer final : public ViewLayerOf<TownMemberMemoriaDetailProperties> {
    // The order matters: a tab button's index is cast straight to this type, and a value is turned
    // back into an index to select the first tab.
    NESTED_ENUM(TabType, Skill, Synchro, AwakeningBonus);

    // Connects the widgets first, then loads the memoria and selects the starting tab and
    // awakening, so the handlers are in place and have a record to draw from.
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { OnClosed(); });
        detailButton->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
        memoryButton->OnClickUp().Subscribe(this, [this] { OnClickMemory(); });
        arcanumList->OnConditionTapped().Subscribe(
            this, [this](const ArcanumConditionTap& condition) { OnConditionTapped(condition); });
        buttonGroup->OnUpdateSelectButton().Subscribe(
            this, [this](const Handle<CommonPushButton>& button) { OnTabChange(*button); });
        awakeingTabButtonGroup->OnUpdateSelectButton().Subscribe(
            this, [this](const Handle<CommonPushButton>& button) { OnChangeAwakeningTab(*button); });
        // The id and unlock state are copied out of the properties because a tapped condition
        // replaces them while the view stays open.
        memoriaId = GetProperties()->MemoriaId();
        isUnlock = GetProperties()->IsUnlock();
        InitializeMemoria();
        buttonGroup->SelectedIndex(ToInt(TabType::Skill));
        // Awakening steps count from 0, so the awakening count serves directly as the button
        // index.
        awakeingTabButtonGroup->SelectedIndex(GetProperties()->AwakeningCount());
    }

    // Draws everything that does not depend on the chosen tab. It runs on opening and again after
    // a tap has switched the memoria, and reads memoriaId and isUnlock, which the caller must have
    // set. For an id without a record it stops with memoria null, which the tab and detail methods
    // check for.
    void InitializeMemoria()
    {
        memoria = Table<MemoriaData>().FirstOrDefaultWithErrorLog(memoriaId);
        if (!memoria)
            return;
        const auto& steps = awakeingTabButtonGroup->Buttons();
        // Button n stands for awakening n, with the maximum included: a maximum of 4 shows buttons
        // 0 to 4 and hides a sixth. Buttons are also switched back on, since the previous memoria
        // may have had a lower maximum.
        for (size_t step = 0; step < steps.size(); ++step)
            steps[step]->GetObject()->SetActive(static_cast<int>(step) <= memoria->MaxAwakening());
        memoriaRarityIcon->Setup(memoria->MemoriaRarity);
        SetupPhoto();
        nameText->SetText(memoria->FullName);
        // The album opens only from the player's own unlocked memoria, while the overlay and
        // message below depend on the unlock state alone.
        memoryButton->SetInteractable(isUnlock && !GetProperties()->IsOtherPlayer());
        memoriaPhotoOverlayObject->SetActive(!isUnlock);
        memoriaPhotoMessageObject->SetActive(!isUnlock);
    }

    // Hides the photo and both orientation roots before looking anything up, so that the picture
    // of the previous memoria does not remain while the new one loads or when there is none.
    void SetupPhoto()
    {
        memoriaPhoto->GetObject()->SetActive(false);
        portraitRoot->SetActive(false);
        landscapeRoot->SetActive(false);
        const auto group =
            Table<MemoriaPhotoGroupData>().FirstWhere(&MemoriaPhotoGroupData::PhotoGroupId, memoria->PhotoGroupId);
        if (!group)
            return LogError("PhotoGroupId {0}, which does not exist, was chosen.", memoria->PhotoGroupId);
        // A group without its photo shows none.
        const auto photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(group->PhotoId);
        if (!photo)
            return;
        // Loading finishes through the callback, and only there does the photo become visible.
        memoriaPhoto->LoadAssetBundle(ResourcePaths::Format(PathType::Still, photo->ResourceId), true, true, this,
                                      [this](bool) { OnLoadedTexture(); });
    }

    // The orientation is read from the loaded texture, so the frame can be sized and the matching
    // root chosen only at this point. The photo is activated last, once its frame fits.
    void OnLoadedTexture()
    {
        const bool isPortrait = memoriaPhoto->IsPortraitOrientation();
        memoriaPhotoRoot->SetSize(isPortrait ? portraitSize : landscapeSize);
        portraitRoot->SetActive(isPortrait);
        landscapeRoot->SetActive(!isPortrait);
        memoriaPhoto->GetObject()->SetActive(true);
    }

    void OnTabChange(const CommonPushButton& button) { Setup(static_cast<TabType>(button.Index)); }

    // Records the choice even while another tab is open. Choosing awakening 3 on the arcanum tab
    // draws nothing at once, but the skill tab shows step 3 when it is next opened.
    void OnChangeAwakeningTab(const CommonPushButton& button)
    {
        GetProperties()->SetAwakeningCount(button.Index);
        if (currentTab == TabType::Skill)
            SetupSkill();
    }

    // Shows one tab and fills only that one; the others are filled when they are chosen. The
    // visibility is switched before the null check, so the tabs still respond when the memoria has
    // no record.
    void Setup(TabType tab)
    {
        currentTab = tab;
        skillScrollList->SetActive(tab == TabType::Skill);
        arcanumList->GetObject()->SetActive(tab == TabType::Synchro);
        awakeningBonusTabObject->SetActive(tab == TabType::AwakeningBonus);
        if (!memoria)
            return;
        if (tab == TabType::Skill)
            SetupSkill();
        else if (tab == TabType::Synchro)
            SetupSynchro();
        else if (tab == TabType::AwakeningBonus)
            SetupAwakeningBonus();
    }

    // Draws the skills for the awakening stored in the properties. It checks for a missing memoria
    // itself because a change of awakening calls it without passing through Setup.
    void SetupSkill()
    {
        if (!memoria)
            return;
        const int awakening = GetProperties()->AwakeningCount();
        const auto mappings = memoria->GetSkillMappings(awakening, memoria->MaxAwakening());
        memoriaSkill->Setup(awakening, &mappings, {}, false, true);
    }

    // Passes the member id, which follows taps, rather than the id in the properties. The
    // properties also serve as the collection of the other player's records.
    void SetupSynchro() { arcanumList->Setup(memoriaId, *GetProperties(), GetProperties()->IsOtherPlayer()); }

    // Relies on Setup having checked the memoria. A missing bonus or skill writes an empty text,
    // which clears what an earlier memoria left there.
    void SetupAwakeningBonus()
    {
        const auto bonus = memoria->AwakeningBonus();
        const auto skill = bonus ? bonus->PassiveSkill() : nullptr;
        awakeningBonusText->SetText(skill ? skill->Text : "");
    }

    // Uses the id of the record on screen, so after a tap the dialog describes the memoria that
    // replaced the first one.
    void OnClickDetail()
    {
        if (!memoria)
            return;
        const auto arguments = New<TownMemoriaDetailDialogProperties>();
        arguments->SetIsMemoriaLibrary(true);
        arguments->SetIsOtherPlayer(GetProperties()->IsOtherPlayer());
        arguments->SetMemoriaId(memoria->Id);
        arguments->SetLimitedType(MemoriaLimitedBonusUtility::GetLimitedType(memoria->Id));
        Director().Push(ViewNames::TownMemoriaDetailDialog, arguments);
    }

    void OnClickMemory()
    {
        const auto arguments = New<TownArchiveAlbumMemoriaProperties>();
        arguments->SetTabType(AlbumMemoriaTabType::Center);
        Director().Push(ViewNames::TownArchiveAlbumMemoriaDialog, arguments);
    }

    void OnClosed() { PopView(); }

    // Prerelease conditions and the memoria already on screen do not react. Another memoria is
    // shown in this same view, while an avatar needs a different one.
    void OnConditionTapped(const ArcanumConditionTap& message)
    {
        if (message.IsPrerelease || message.ConditionId == memoriaId)
            return;
        if (message.ConditionType == ArcanumConditionType::memoria) {
            // The id and unlock state come first because InitializeMemoria reads them. The arcanum
            // tab is then set up again so that its list is rebuilt for the new id.
            memoriaId = message.ConditionId;
            isUnlock = message.IsUnlock;
            InitializeMemoria();
            awakeingTabButtonGroup->SelectedIndex(GetMemoriaAwakeningCount(memoriaId));
            Setup(TabType::Synchro);
        } else if (message.ConditionType == ArcanumConditionType::avatar) {
            const auto arguments = New<TownMemberSubUnitDetailProperties>();
            arguments->SetSubUnitAvatarId(message.ConditionId);
            arguments->SetIsUnlock(message.IsUnlock);
            // Only the shared collection part is assigned, so the avatar id and unlock state set
            // above stay as they are and the next view keeps showing the same player's records.
            static_cast<OtherPlayerCollection&>(*arguments) = *GetProperties();
            // Whoever opened this detail hears when the one that takes its place closes.
            Director().ReplaceAnswering(ViewNames::TownMemberSubUnitDetail, arguments);
        }
    }

    // Finds the awakening to start from. A held card gives its own count, a card not held gives
    // the maximum of its record, and an id without a record gives 0. With a maximum of 4, a card
    // held at 2 starts at 2 and one not held starts at 4.
    int GetMemoriaAwakeningCount(int id) const
    {
        Ref<MemoriaMemoria> card;
        // When another player's list is present, only that list is searched; a card missing from
        // it is not looked up among the player's own.
        if (const auto& others = GetProperties()->OtherPlayerMemorias) {
            if (const auto found = TryFirst(*others, [&](const Ref<MemoriaMemoria>& held) { return held->Id() == id; }))
                card = *found;
        } else {
            card = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(id);
        }
        if (card)
            return card->AwakeningCount();
        const auto record = Table<MemoriaData>().FirstOrDefault(id);
        return record ? record->MaxAwakening() : 0;
    }

    Handle<EngineObject> skillScrollList;
    Handle<ArcanumList> arcanumList;
    Handle<EngineObject> awakeningBonusTabObject;
    Handle<Text> awakeningBonusText;
    Handle<CommonPushButton> closeButton, detailButton, memoryButton;
    // In awakeingTabButtonGroup the position of a button is the awakening it stands for.
    Handle<CommonPushButtonGroup> buttonGroup, awakeingTabButtonGroup;
    Handle<Text> nameText;
    Handle<Memoria::MemoriaSkills> memoriaSkill;
    Handle<MemoriaRarityIcon> memoriaRarityIcon;
    Handle<RectTransform> memoriaPhotoRoot;
    Handle<UITextureLoader> memoriaPhoto;
    Handle<EngineObject> memoriaPhotoOverlayObject, memoriaPhotoMessageObject;
    Handle<EngineObject> landscapeRoot, portraitRoot;
    // Width and height given to the photo's root once the orientation is known; the portrait size
    // is the same pair swapped.
    Vector2 landscapeSize{1334, 844};
    Vector2 portraitSize{844, 1334};
    FIELDS(skillScrollList, arcanumList, awakeningBonusTabObject, awakeningBonusText, closeButton, detailButton,
           memoryButton, buttonGroup, awakeingTabButtonGroup, nameText, memoriaSkill, memoriaRarityIcon,
           memoriaPhotoRoot, memoriaPhoto, memoriaPhotoOverlayObject, memoriaPhotoMessageObject, landscapeRoot,
           portraitRoot, landscapeSize, portraitSize)

    Row<MemoriaData> memoria;
    // The memoria now on screen, which differs from the one in the properties after a tap on
    // another.
    int memoriaId = 0;
    bool isUnlock = false;
    // Lets a change of awakening decide whether the skills need redrawing now.
    TabType currentTab = TabType::Skill;
};

REGISTER_COMPONENT(ArcanumList);
REGISTER_COMPONENT(TownMemberMemoriaDetailLayer);

} // namespace
} // namespace Orvel

/*
 * Runs the avatar tab of the rainbow fragment lists, along with parts the card tabs share: the
 * rule for whether fragments suffice, the step from the spending dialog to the request, and the
 * strip of fragment counts. The avatar table becomes one model for a chain, the grid binds models
 * to AvatarCell, and that spreads the chain over its AvatarCellContent slots. A tap on a slot
 * travels back up: the slot publishes dialog arguments, the cell stores them and reports an
 * action, and the list opens the dialog. Refresh pauses the unveiling of avatars, and the answer
 * to an exchange lets it go on.
 */
#include "town/inventory/rainbow/rainbow_fragment_lists.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/rainbow_fragment.h"
#include "masterdata/localization_text.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_avatar_entity.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Inventory {

// The three amounts are simply added, and reaching the requirement exactly is enough. For 100
// required, 60 of its own, 30 of the rarity and 10 of the family pass, while 9 of the family do
// not. The rule knows nothing of whether the thing is already open.
bool IsRainbowOpenable(int64_t own, int required, TargetRarity rarityKind, TargetRarity allKind)
{
    return own + ToPossession(rarityKind) + ToPossession(allKind) >= required;
}

namespace {

// Looks at amounts alone, not at the avatar's place in its chain. An avatar further along can
// therefore count as openable here, and AvatarCellContent::Setup adds the test for whose turn it
// is.
bool IsAvatarOpenable(const SubUnitAvatarData& avatar)
{
    return IsRainbowOpenable(HeldFragment(avatar), avatar.RequiredFragment, ToRainbowFragmentRarity(avatar.Rarity),
                             TargetRarity::avatar_all);
}

/// Only the first avatar of a chain makes a cell, and none of a sub unit that takes no rainbow fragments, of a member
/// who left before it was opened, or of an alumna whose dates this device cannot place.
bool MakesNoCell(const SubUnitAvatarData& avatar)
{
    if (Table<ExclusionSubUnitData>().FirstWhere(
            [&](const ExclusionSubUnitData& row) { return row.SubUnitId == avatar.WearableSubUnitId; }))
        return true;
    // An avatar with a predecessor is covered by the cell of its chain's first avatar; letting it
    // through would give the chain a second cell.
    if (avatar.GetPreviousSubUnitAvatar())
        return true;
    const auto member = avatar.Character();
    if (!member)
        return true;
    // The avatar tested is the first of its chain. A member who has left keeps a cell if that one
    // is open, even when later ones are not. The check for a missing member has to come before
    // this.
    if (!IsOpen(avatar) && !member->IsJoin())
        return true;
    // All three conditions are needed: an alumna whose graduation date is still the default keeps
    // her cell, whatever the time zone.
    return member->OgFlag && !DateTimeUtils::IsDefault(member->GraduateDate) &&
           !MasterDataHelper::IsLastLoadTimeZoneMatchServerTimeZone();
}

} // namespace

// Goes through the table once and builds a model from the first avatar of each chain, then sorts
// the result. The member filter is tested before MakesNoCell, so rows of other members are skipped
// early; a row without a member cannot match a chosen one.
std::vector<AvatarCellModel> BuildAvatarCellModels(int characterId)
{
    std::vector<AvatarCellModel> models;
    for (const SubUnitAvatarData& row : Table<SubUnitAvatarData>()) {
        const auto member = row.Character();
        if (characterId != Constants::CharacterNotSelected && (!member || member->Id != characterId))
            continue;
        if (MakesNoCell(row))
            continue;
        AvatarCellModel model;
        for (const int id : row.GetPreviousOrFollowingAvatarIds(false)) {
            // Ids without a row and rows that are not valid are left out. The rest are split by
            // whether they are open, and both vectors keep the order of the ids, which the choice
            // of front and back below relies on.
            const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(id);
            if (!avatar || !avatar->IsValid())
                continue;
            (IsOpen(*avatar) ? model.OpenedAvatars : model.OpenableTargetAvatars).push_back(avatar);
        }
        // For a chain 1, 2, 3 with 1 and 2 open, the target is 2, the last one opened. With none
        // open it is 1, the first to open. With neither kind present the row is empty and IsValid
        // rejects the model.
        model.OpenTargetAvatar = !model.OpenedAvatars.empty()           ? model.OpenedAvatars.back()
                                 : !model.OpenableTargetAvatars.empty() ? model.OpenableTargetAvatars.front()
                                                                        : Row<SubUnitAvatarData>();
        // A chain that is fully open has no OpenableTargetAvatars and is dropped here.
        // AvatarCell::Setup depends on this, since it takes the front of that vector without a
        // check.
        if (model.IsValid())
            models.push_back(std::move(model));
    }
    // The keys are compared in turn: the generation decides between members equal in IsOgValid,
    // and the phonetic name between those of one generation. The target can be dereferenced
    // because invalid models were not added.
    return OrderBy(
        models, [](const AvatarCellModel& model) { return IsOgValid(*model.OpenTargetAvatar->Character()); },
        [](const AvatarCellModel& model) { return model.OpenTargetAvatar->Character()->Generation; },
        [](const AvatarCellModel& model) { return model.OpenTargetAvatar->Character()->Phonetic; });
}

// A member who has left is added on reaching the first row whose avatar is open, so an unopened
// first avatar does not rule the member out. Contains keeps a member with several avatars from
// being listed twice.
std::vector<int> AvatarFilterTargetIds()
{
    std::vector<int> ids;
    for (const SubUnitAvatarData& row : Table<SubUnitAvatarData>()) {
        const auto member = row.Character();
        if (member && (member->IsJoin() || IsOpen(row)) && !Contains(ids, member->Id))
            ids.push_back(member->Id);
    }
    return ids;
}

void AvatarCellContent::OnWake()
{
    // Subscribed once, while the handler reads the avatar and flags at the tap, so a slot given
    // another avatar by Setup needs no new subscription. Before the first Setup, canClick is false
    // and taps do nothing.
    button->OnClickUp().Subscribe(this, [this] {
        if (!canClick || !avatar)
            return;
        if (IsOpen(*avatar)) {
            const auto arguments = New<TownMemberSubUnitDetailProperties>();
            arguments->SetSubUnitAvatarId(avatar->Id);
            arguments->SetIsUnlock(true);
            ViewDirector::Current().Push(ViewNames::TownMemberSubUnitDetail, arguments);
            return;
        }
        // The slot does not open this dialog itself. It publishes the arguments, because the list
        // has to receive the dialog's result to send the exchange.
        const auto arguments = New<TownInventoryUseRainbowFragmentDialogProperties>();
        arguments->SetSubUnitAvatar(avatar);
        arguments->SetTabType(RainbowFragmentTabType::Avatar);
        arguments->SetIsOpenable(isOpenable);
        useAsked.Publish(arguments);
    });
}

// The row must not be empty, as it is dereferenced at once. The open state is read here and not
// taken from the model, and the fragment amounts are read anew as well.
void AvatarCellContent::Setup(const Row<SubUnitAvatarData>& shown, bool isNextOpenTarget)
{
    avatar = shown;
    const bool isOpen = IsOpen(*avatar);
    openedObject->SetActive(isOpen);
    pieceRoot->SetActive(!isOpen);
    avatarThumbnailCell->Setup(*avatar, isNextOpenTarget || isOpen);
    nextOpenableFrame->SetActive(isNextOpenTarget);
    isOpenable = IsAvatarOpenable(*avatar);
    piece->SetLocalizationKey(isOpenable ? canOpenTextKey : canNotOpenTextKey);
    piece->Format(HeldFragment(*avatar), avatar->RequiredFragment);
    nextOpenableTextObject->SetActive(isOpenable);
    // The frame is animated only for the avatar whose turn it is and whose fragments suffice.
    if (isOpenable && isNextOpenTarget && !isOpen)
        nextOpenableFrameTween->Restart();
    // This keeps a chain opening in order. With 1 open and 2, 3 and 4 not, a tap on 1 shows its
    // details, a tap on 2 asks to spend fragments, and taps on 3 and 4 are ignored.
    canClick = isNextOpenTarget || isOpen;
}

void AvatarCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    for (const auto& content : avatarCellContents)
        content->OnUseAsked().Subscribe(this,
                                        [this](const Ref<TownInventoryUseRainbowFragmentDialogProperties>& asked) {
                                            // Stored before the action is reported, because the
                                            // list's handler receives just an index and fetches
                                            // the arguments through AskedUse.
                                            askedUse = asked;
                                            ReportAction(UseFragmentsAction);
                                        });
}

// Needs a model that passed IsValid, so that there is a next avatar to open. A target without a
// wearable unit gets an empty unit name.
void AvatarCell::Setup(const AvatarCellModel& model)
{
    targetAvatarThumbnailCell->Setup(*model.OpenTargetAvatar, true);
    const auto unit = model.OpenTargetAvatar->WearableUnit();
    avatarName->Format(unit ? ToName(unit->UnitType) : std::string(), model.OpenTargetAvatar->Name);
    // Opened avatars come first and the openable ones after them, so the slots show the chain with
    // the next one to open right after the last opened.
    auto chain = model.OpenedAvatars;
    chain.insert(chain.end(), model.OpenableTargetAvatars.begin(), model.OpenableTargetAvatars.end());
    const auto next = model.OpenableTargetAvatars.front();
    for (size_t i = 0; i < avatarCellContents.size(); ++i) {
        const auto& content = avatarCellContents[i];
        // Slots past the end of the chain are switched off, not just left alone, since the cell
        // may have shown a longer chain before. With four slots and a chain of three, the fourth
        // goes off.
        content->GetObject()->SetActive(i < chain.size());
        if (i < chain.size())
            content->Setup(chain[i], chain[i]->Id == next->Id);
    }
}

// This class is no component itself, so the list passes itself as the owner of the result handler.
// A dialog that closes without an opening sends nothing.
void IRainbowFragmentList::AskToUseFragments(Owner owner,
                                             const Ref<TownInventoryUseRainbowFragmentDialogProperties>& arguments)
{
    ViewDirector::Current()
        .Push(ViewNames::TownInventoryUseRainbowFragmentDialog, arguments)
        .OnResult(owner, [this](const PopTownInventoryUseRainbowFragmentConfirmDialogProperties& used) {
            if (used.IsOpened())
                OnExchangeResponse(used.Info);
        });
}

void InventoryListAvatarRainbowFragment::OnWake()
{
    InventoryListBase::OnWake();
    // The action carries only the cell's index, so the grid's cells are searched for the one that
    // has that index and a stored request. If none matches, nothing opens.
    gridScroll->OnCellAction(AvatarCell::UseFragmentsAction).Subscribe(this, [this](int index) {
        for (const Handle<InfiniteGridCell>& cell : gridScroll->GetCellList())
            if (const auto avatars = cell.As<AvatarCell>(); avatars && avatars->Index() == index && avatars->AskedUse())
                return AskToUseFragments(this, avatars->AskedUse());
    });
    avatarFilterLabel->SetLocalizationKey("CommonMemberSelectDialogLayer-AllMember");
    Broker::Receive<RainbowFragmentTabFilterMessage>().Subscribe(
        this, [this](const RainbowFragmentTabFilterMessage& message) { SetAvatarFilter(message.SelectCharacterId); });
    // No rebuild is needed here: the models hold avatars but no amounts, and
    // AvatarCellContent::Setup reads the amounts when a cell is bound.
    Broker::Receive<UpdateAvatarFragmentMessage>().Subscribe(this, [this] { Refresh(false); });
    filterButton->OnClickUp().Subscribe(
        this, [this] { OpenMemberSelectDialog("TownInventoryRainbowFragment-11", filteredCharacterId); });
}

void InventoryListAvatarRainbowFragment::Setup()
{
    InventoryListBase::Setup();
    avatarCellModels = BuildAvatarCellModels(filteredCharacterId);
    Refresh(true);
}

// Every refresh pauses the unveiling again, so a release by OnExchangeResponse or
// ShowOpenUnitAvatar lasts until the next refresh.
void InventoryListAvatarRainbowFragment::Refresh(bool isScrollToTop)
{
    InventoryListBase::Refresh(isScrollToTop);
    PauseUnveiling(true);
}

void InventoryListAvatarRainbowFragment::OnUpdatePlayerConsumableItem()
{
    // Rebuilt under the current member filter, so an item update does not reset the player's
    // choice.
    avatarCellModels = BuildAvatarCellModels(filteredCharacterId);
    Refresh(false);
}

void InventoryListAvatarRainbowFragment::BindCells()
{
    gridScroll->BindCells(ModelCount(), [this](InfiniteGridCell& cell) {
        dynamic_cast<AvatarCell&>(cell).Setup(avatarCellModels.at(static_cast<size_t>(cell.Index())));
    });
}

// A tap on the cell itself shows the details of the avatar standing for the chain, which may be
// one not yet open; SetIsUnlock tells the view which case it is.
void InventoryListAvatarRainbowFragment::OnClickCell(int index)
{
    if (index < 0 || index >= ModelCount())
        return;
    const auto& target = avatarCellModels[static_cast<size_t>(index)].OpenTargetAvatar;
    const auto arguments = New<TownMemberSubUnitDetailProperties>();
    arguments->SetSubUnitAvatarId(target->Id);
    arguments->SetIsUnlock(IsOpen(*target));
    ViewDirector::Current().Push(ViewNames::TownMemberSubUnitDetail, arguments);
}

void InventoryListAvatarRainbowFragment::SetAvatarFilter(int characterId)
{
    // Kept for later rebuilds and for the member dialog, which marks this member as selected.
    filteredCharacterId = characterId;
    if (characterId == Constants::CharacterNotSelected) {
        filterButton->SetStateOn(false, true);
        avatarFilterLabel->SetLocalizationKey("CommonMemberSelectDialogLayer-AllMember");
    } else {
        filterButton->SetStateOn(true, true);
        // An unknown id leaves the label empty, but the filter still applies.
        const auto member = Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId);
        avatarFilterLabel->SetDirectText(member ? member->Name : std::string());
    }
    avatarCellModels = BuildAvatarCellModels(filteredCharacterId);
    Refresh(true);
}

// Built on first use and then kept. An empty result is not taken as final, so the next call tries
// again. The reference returned is to the list's own member.
const std::vector<int>& InventoryListAvatarRainbowFragment::FilterTargetIds()
{
    if (filterTargetIds.empty())
        filterTargetIds = AvatarFilterTargetIds();
    return filterTargetIds;
}

// The choice is published and not applied here; the list itself changes when SetAvatarFilter is
// called. CharacterNotSelected stands for all members both on the way in and on the way out.
void InventoryListAvatarRainbowFragment::OpenMemberSelectDialog(const std::string& titleKey, int selectId)
{
    const auto arguments = New<CommonMemberSelectDialogProperties>();
    arguments->SetSelectCharacterId(selectId);
    arguments->SetTitleLocalizeKey(titleKey);
    arguments->SetDisplayCharacterIds(FilterTargetIds());
    arguments->SetDisplayAllSelect(true);
    arguments->SetIsSelectedAll(selectId == Constants::CharacterNotSelected);
    ViewDirector::Current()
        .Push(ViewNames::CommonMemberSelectDialog, arguments)
        .OnResult(this, [this](const CommonMemberSelectDialogExitProperties& member) {
            // A dialog taken away with no answer chooses nobody.
            if (member.Has("KeySelectCharacterId"))
                characterChosen.Publish(member.IsAllSelect() ? Constants::CharacterNotSelected
                                                             : member.SelectCharacterId());
        });
}

// The avatar's own fragments go into the count, the rainbow ones into rainbow_fragment_info. The
// handler captures nothing and does not touch the models.
void InventoryListAvatarRainbowFragment::OnExchangeResponse(const UseFragmentInfo& info)
{
    RainbowFragmentAvatarRequest request;
    request.avatar_id = info.Id;
    request.avatar_fragment_count = static_cast<int>(info.UseFragmentQuantity);
    request.rainbow_fragment_info = RainbowFragmentInfo(info);
    // The unveiling of the avatar waits for the answer; once it closes, the screen rebuilds the tab.
    QueueRequest(request, this, [](const Ref<RainbowFragmentAvatarResponse>&) { PauseUnveiling(false); });
}

void InventoryListAvatarRainbowFragment::ShowOpenUnitAvatar()
{
    PauseUnveiling(false);
}

void InventoryListRainbowFragmentIcon::Setup(TargetRarity targetRarity)
{
    icon->LoadAssetBundle(ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(targetRarity)), false);
    UpdatePossession(targetRarity);
}

// Changes the number alone, so a new amount can be shown without loading the icon again.
void InventoryListRainbowFragmentIcon::UpdatePossession(TargetRarity targetRarity)
{
    possession->Set(ToPossession(targetRarity));
}

void InventoryListRainbowFragmentIconList::OnWake()
{
    Broker::Receive<UpdateRainbowFragmentIconListMessage>().Subscribe(
        this, [this](const UpdateRainbowFragmentIconListMessage& message) {
            UpdateRainbowFragmentPossession(message.TabType);
        });
}

// On any other tab both groups are hidden and the method returns before touching an icon.
// Otherwise just the group on show is updated; the hidden one gets its amounts when its own tab is
// announced.
void InventoryListRainbowFragmentIconList::UpdateRainbowFragmentPossession(InventoryTabType tabType)
{
    const bool isAvatar = tabType == InventoryTabType::AvatarRainbowFragment;
    const bool isMemoria = tabType == InventoryTabType::CenterMemoriaRainbowFragment ||
                           tabType == InventoryTabType::SubUnitMemoriaRainbowFragment;
    avatarValuesRoot->SetActive(isAvatar);
    memoriaValuesRoot->SetActive(isMemoria);
    if (!isAvatar && !isMemoria)
        return;
    for (const auto& fragment : isAvatar ? avatarFragmentIcons : memoriaFragmentIcons)
        fragment.icon->Setup(fragment.rarity);
}

REGISTER_COMPONENT(AvatarCellContent);
REGISTER_COMPONENT(AvatarCell);
REGISTER_COMPONENT(InventoryListAvatarRainbowFragment);
REGISTER_COMPONENT(InventoryListRainbowFragmentIcon);
REGISTER_COMPONENT(InventoryListRainbowFragmentIconList);

} // namespace Orvel::Inventory

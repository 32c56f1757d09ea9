/*
 * Builds the pages of member icons, keeps one member selected and sends deck edits. RefreshModels
 * is the centre: it builds the models, selects one, splits them into pages and moves the scroll to
 * the selected member's page. A tap on another member selects her, while a tap on the selected
 * deck member or an empty slot opens the unit dialog, whose answer goes through OnUnitPicked to
 * RequestDeckEdit. The chosen unit id lives in the layer's properties, so the selection survives a
 * rebuild. SetPage updates the arrows and reads the page's pictures ahead.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/objects/engine_objects_pool.h"
#include "engine/reactive/broker.h"
#include "engine/render/texture.h"
#include "masterdata/resource_paths.h"
#include "network/models/deck/deck.h"
#include "stage/graphics/rendering_unit_image.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/top/member_top_avatar_icon.h"
#include "town/member/top/member_top_messages.h"
#include "town/member/top/town_member_layer.h"
#include "ui/scroll/fixed_scroll.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void TownMemberLayer::InitializeOnceForList()
{
    selectButton->OnClickUp().Subscribe(this, [this] { OnClickSelect(); });
    scroll->Initialize();
    // One subscription per place on a page; the cell reports its page when tapped. Place 3 on page
    // 2 looks up `models[2][3]`, and a place beyond the end of a short last page gives null, so
    // the tap is ignored.
    for (int place = 0; place < IconCount(); ++place)
        scroll->OnCellAction(MemberTopAvatarListCell::IconAction(place)).Subscribe(this, [this, place](int page) {
            const auto icon = AtOrDefault(AtOrDefault(models, page), place);
            // A tap while the 3D model loads would change the member under it.
            if (icon && (!avatar3DImage->IsLoading() || currentViewMode != ViewMode::Avatar3D))
                OnIconSelected(icon);
        });
    fixedScroll->OnPageChange().Subscribe(this, [this](int page) { OnPageChange(page); });
    Broker::Receive<ForceMemberTopPageChangeMessage>().Subscribe(
        this, [this](const ForceMemberTopPageChangeMessage& change) { fixedScroll->JumpPage(change.Page); });
}

void TownMemberLayer::RefreshModels()
{
    // Rebuilding in the middle of an edit would replace the icons with a state the server has not
    // yet confirmed. The edit calls this method itself when it ends.
    if (isRequestingDeckEdit || !deck)
        return;
    const bool isEmptySlotBadge = ComponentLocator::Get<UnitDialogBadgeManager>()->AnyBadge();
    const MemberTopAvatarIconModels list = MemberTop::BuildModels(*deck, isEmptySlotBadge);
    // The unit id from the properties carries the selection over, since the rebuilt list consists
    // of new models.
    SetModel(MemberTop::ChooseSelected(list, GetProperties()->UnitId(), assignDeckPosition));
    RefreshModel();

    models = MemberTop::Paginate(list, IconCount());
    const int pageCount = Count(models);
    scroll->BindCells(pageCount, [this](InfiniteGridCell& cell) {
        if (const auto page = dynamic_cast<MemberTopAvatarListCell*>(&cell))
            OnUpdateCell(*page);
    });
    fixedScroll->SetMaxPage(pageCount);
    const int page = MemberTop::PageOf(models, model.Get());
    // Called directly so that the arrows, team name and pictures fit the new pages even if the
    // page number stays the same.
    SetPage(page);
    fixedScroll->JumpPage(page);
}

void TownMemberLayer::SetModel(const Ref<MemberTopAvatarIconModel>& chosen)
{
    // The old flag is cleared before the new one is set. In this order, choosing the same model
    // again still ends with it selected.
    if (model)
        model->IsSelected = false;
    model = chosen;
    // With nothing chosen, the unit id in the properties stays as it was, so a later rebuild can
    // still look for that member.
    if (!model)
        return;
    model->IsSelected = true;
    GetProperties()->SetUnitId(model->UnitId());
}

void TownMemberLayer::OnUpdateCell(MemberTopAvatarListCell& cell)
{
    if (IsInRange(models, cell.Index()))
        cell.Setup(models[static_cast<size_t>(cell.Index())]);
}

void TownMemberLayer::SetPage(int page)
{
    GetProperties()->SetCurrentPage(page);
    teamTypeText->SetLocalizationKey(GetTeamTypeLocalization(MemberTop::TeamTypeOfPage(models, page)));
    // With three pages, page 0 shows only the bottom arrow, page 1 both, and page 2 only the top
    // one.
    topArrow->SetActive(page > 0);
    bottomArrow->SetActive(!models.empty() && page < Count(models) - 1);
    bottomArrowBadge->SetActive(page == 0 && MemberTop::HasSupportEmptySlotBadge(models));
    KeepPortraits(page);
}

// Collects up to two paths per member, drops pictures of other pages and loads what is new. A page
// with three members and one empty slot yields at most six paths.
void TownMemberLayer::KeepPortraits(int page)
{
    if (!IsInRange(models, page))
        return;
    std::vector<std::string> paths;
    for (const Ref<MemberTopAvatarIconModel>& icon : models[static_cast<size_t>(page)]) {
        if (!icon->PlayerUnit())
            continue;
        const int shownAvatarId = icon->PlayerUnit()->Character()->avatar_id;
        // The picture and the blurred backdrop behind it, which reads the plain picture.
        for (std::string path : {CenterPhotoUtility::GetAvatarLargePath(shownAvatarId, icon->IsMainUnit()),
                                 ResourcePaths::Format(PathType::AvatarLarge, shownAvatarId)})
            if (!Contains(paths, path))
                paths.push_back(std::move(path));
    }
    // Those of the pages left go: a picture held for a tap that can no longer come is some 2.6 MB decoded.
    std::erase_if(keptPortraits, [&](const auto& kept) { return !Contains(paths, kept.first); });
    const auto pool = ComponentLocator::Get<EngineObjectsPool>();
    for (const std::string& path : paths) {
        // The empty entry made here marks the load as started, so a second call for the same page
        // does not ask for the picture again.
        if (!keptPortraits.try_emplace(path).second)
            continue;
        AssetBundleSpawner::LoadAsync<Texture>(path, this, [this, pool, path](const Ref<Texture>& texture) {
            const auto wanted = keptPortraits.find(path);
            // If the page was left during the load, the entry has been erased and the late picture
            // is dropped instead of being kept for good.
            if (!texture || wanted == keptPortraits.end())
                return;
            if (pool)
                pool->Add(path, texture, CacheLevel::Weak);
            wanted->second = texture;
        });
    }
}

void TownMemberLayer::OnIconSelected(const Ref<MemberTopAvatarIconModel>& icon)
{
    if (!icon) {
        LogError("null is not allowed");
        return;
    }
    // The first tap selects. A member already selected, or a slot without an avatar, falls through
    // to the dialog, which is open to deck positions only.
    if (!icon->IsSelected && icon->Avatar()) {
        SetModel(icon);
        RefreshModel();
        PlaySelectAnimation();
        if (!icon->IsMainUnit())
            Broker::Publish(MemberTopSubUnitChosenMessage{});
        return;
    }
    if (!icon->IsDeckUnit())
        return;
    assignDeckPosition = icon->Position();
    const auto arguments = New<TownMemberUnitDialogProperties>();
    arguments->SetDisplayMode(icon->IsBlank() ? UnitDialogDisplayMode::Edit : UnitDialogDisplayMode::EditRemovable);
    arguments->SetDeck(deck);
    // A filled slot disables its own member in the dialog, and an empty one the deck's last unit.
    arguments->SetDisabledUnitIds({icon->IsBlank() ? deck->GetLastUnitId() : icon->UnitId()});
    Director()
        .Push(ViewNames::TownMemberUnitDialog, arguments)
        .OnResult(this, [this](const TownMemberUnitDialogExitProperties& picked) {
            if (picked.IsAnswered())
                OnUnitPicked(picked);
        });
}

void TownMemberLayer::OnUnitPicked(const TownMemberUnitDialogExitProperties& result)
{
    // Stored before the edit is sent, so the rebuild that follows can select the picked member. A
    // search stops after this, as it changes no deck.
    GetProperties()->SetUnitId(result.UnitId());
    if (result.DisplayMode() == UnitDialogDisplayMode::Search)
        return;
    RequestDeckEdit(MemberTop::AssignedDeck(*deck, GetAssignDeckPosition(), result.UnitId()), false, true, 0);
}

void TownMemberLayer::RequestDeckEdit(const Ref<BasePlayerDeck>& requestDeck, bool isShowParameterBox, bool isMainUnit,
                                      int unitId)
{
    isRequestingDeckEdit = true;
    // Serves as both the answer callback and the last argument, so the list is released either
    // way. The flag must fall before RefreshModels, which would otherwise return at once.
    const auto release = [this] {
        isRequestingDeckEdit = false;
        RefreshModels();
    };
    deck->RequestUpdate(
        requestDeck, this, [release](const auto&) { release(); }, isShowParameterBox, isMainUnit, unitId, release);
}

void TownMemberLayer::OnClickSelect()
{
    const auto arguments = New<TownMemberUnitDialogProperties>();
    // Search mode makes OnUnitPicked stop at the selection, so `assignDeckPosition` is not needed
    // and is left untouched.
    arguments->SetDisplayMode(UnitDialogDisplayMode::Search);
    arguments->SetDeck(deck);
    Director()
        .Push(ViewNames::TownMemberUnitDialog, arguments)
        .OnResult(this, [this](const TownMemberUnitDialogExitProperties& picked) {
            if (picked.IsAnswered())
                OnUnitPicked(picked);
        });
}

} // namespace Orvel

/*
 * Lists the members of the open event and returns the one that is tapped. InitializeOnce builds
 * one model per member and binds the grid to them; a tap stores the member's id and closes the
 * dialog, and the closing handler then pops the layer with that id and runs the caller's action.
 * Closing without a tap takes the same path with the id the dialog opened with. While the layer is
 * in front, it also has the wallet bar show the medals of the event.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/guild/present_party.h"
#include "messages/wallet_messages.h"
#include "network/entities/rewards/present_entities.h"
#include "town/present_party/present_party_entry.h"
#include "town/present_party/present_party_rank_heart.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::PresentParty {
namespace {

// What one cell shows, worked out once when the list is built. IsSelected is not updated on a tap,
// since the tap closes the dialog.
struct PresentPartyMemberSelectCellModel {
    PresentPartyMemberSelectCellModel(const Ref<PresentPartyMember>& member, const PresentPartyData& party,
                                      bool isSelected)
        : Member(member), IsSelected(isSelected)
    {
        // Points that match no rank leave Rank at 0 and IsMaxRank false.
        if (const auto rank = party.PointToRank(member->point)) {
            Rank = rank->Rank;
            IsMaxRank = rank->IsMaxRank();
        }
        if (const auto row = member->Member())
            CharacterId = row->CharacterId != 0 ? row->CharacterId : row->CharacterIdForPresentParty;
        Name = member->Name();
    }

    Ref<PresentPartyMember> Member;
    bool IsSelected = false;
    int Rank = 0;
    bool IsMaxRank = false;
    int CharacterId = 0;
    std::string Name;
};

/// One member of the event, with the trust rank reached.
class PresentPartyMemberSelectCell final : public InfiniteGridCell {
public:
    void Setup(const PresentPartyMemberSelectCellModel& shown)
    {
        // Keeps a pointer into the layer's `models`, so that vector must not grow or be cleared
        // while cells are bound to it.
        model = &shown;
        thumbnail->Setup(shown.CharacterId, shown.Name, shown.IsSelected,
                         CharacterThumbnailCellModel::ThumbnailType::Character);
        if (const auto row = shown.Member->Member())
            unitTypeIcon->Setup(row->UnitType);
        rankHeart->Setup(shown.Rank, shown.IsMaxRank);
        selectFrame->SetActive(shown.IsSelected);
    }

    void OnWake() override
    {
        thumbnail->Button()->OnClickUp().Subscribe(this, [this] { OnClickThumbnail(); });
    }

    void OnClickThumbnail()
    {
        // The model is null until the first Setup, and a tap before that is not reported.
        if (model)
            ReportTap();
    }

private:
    Handle<CharacterThumbnail> thumbnail;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<PresentPartyRankHeart> rankHeart;
    Handle<EngineObject> selectFrame;
    FIELDS(thumbnail, unitTypeIcon, rankHeart, selectFrame)

    const PresentPartyMemberSelectCellModel* model = nullptr;
};

/// The event's members, to choose the one who receives the presents.
class TownPresentPartyMemberSelectLayer final : public ViewLayerOf<PresentPartyMemberSelectDialogProperties> {
private:
    void InitializeOnce() override;
    void OnLayerEnter() override { SetupWalletBar(); }
    void OnLayerResume() override { SetupWalletBar(); }
    void OnLayerExit() override;

    void SetupWalletBar();
    void OnCellUpdate(InfiniteGridCell& cell);
    void OnClosed();

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> contentsComment;
    std::string commentMultipleMemberLocalizationKey = "TownPresentPartyMemberSelectLayer-Multiple";
    std::string commentAloneMemberLocalizationKey = "TownPresentPartyMemberSelectLayer-Alone";
    FIELDS(dialog, scroll, contentsComment, commentMultipleMemberLocalizationKey, commentAloneMemberLocalizationKey)

    std::vector<PresentPartyMemberSelectCellModel> models;
    int selectPresentPartyMemberId = 0;
};

void TownPresentPartyMemberSelectLayer::InitializeOnce()
{
    // Subscribed before Open, so that no close can be missed.
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    const auto arguments = GetProperties();
    selectPresentPartyMemberId = arguments->SelectPresentPartyMemberId();
    dialog->Open();

    const auto entity = EntityRepository::Get<PresentPartyEntity>();
    // Members is optional; when it is not set, the picker works on an empty list.
    const auto members = OrderedForPicker(entity->Members.value_or(std::vector<Ref<PresentPartyMember>>{}));
    models.clear();
    // Ranks are looked up in the open party, so without one no models are built and the grid stays
    // empty.
    if (entity->OpeningPresentParty)
        for (const auto& member : members)
            models.emplace_back(member, *entity->OpeningPresentParty, member->member_id == selectPresentPartyMemberId);

    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (index < 0 || index >= Count(models))
            return;
        // The id has to be stored before Close, because OnClosed reads it as the result.
        selectPresentPartyMemberId = models[index].Member->member_id;
        dialog->Close();
    });
    scroll->BindCells(Count(models), [this](InfiniteGridCell& cell) { OnCellUpdate(cell); });
    // One member or none gets the comment for a single member; two or more get the other.
    contentsComment->SetLocalizationKey(models.size() < 2 ? commentAloneMemberLocalizationKey
                                                          : commentMultipleMemberLocalizationKey);
}

void TownPresentPartyMemberSelectLayer::OnCellUpdate(InfiniteGridCell& cell)
{
    // A cell of another type or an index outside the models throws here instead of showing wrong
    // data.
    dynamic_cast<PresentPartyMemberSelectCell&>(cell).Setup(models.at(static_cast<size_t>(cell.Index())));
}

// Called on enter and on resume, because a view that was on top may have changed the bar. Without
// an open party the bar is still shown, with no medals added.
void TownPresentPartyMemberSelectLayer::SetupWalletBar()
{
    ActiveWalletBar bar{.IsActive = true, .IsEnabledBgImage = false, .IsInteractableChargeButton = false};
    if (const auto entity = EntityRepository::GetOrNull<PresentPartyEntity>(); entity && entity->OpeningPresentParty)
        for (const auto& present : entity->OpeningPresentParty->Presents())
            bar.WalletItems.push_back({ItemType::medal, present->MedalId});
    Broker::Publish(bar);
}

void TownPresentPartyMemberSelectLayer::OnLayerExit()
{
    // Hides the bar and gives the background and the charge button back the values that
    // SetupWalletBar had turned off.
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

void TownPresentPartyMemberSelectLayer::OnClosed()
{
    const auto result = New<PresentPartyMemberSelectDialogExitProperties>();
    result->SetSelectPresentPartyMemberId(selectPresentPartyMemberId);
    // The action and the id are copied to locals before the pop, so nothing after PopOwnView
    // touches the layer, which may be gone by then. The action thus runs once the layer has been
    // popped, and may be empty.
    const auto closeAction = GetProperties()->CloseAction;
    const int chosen = selectPresentPartyMemberId;
    PopOwnView(result);
    if (closeAction)
        closeAction(chosen);
}

} // namespace

REGISTER_COMPONENT(PresentPartyMemberSelectCell);
REGISTER_COMPONENT(TownPresentPartyMemberSelectLayer);

} // namespace Orvel::PresentParty

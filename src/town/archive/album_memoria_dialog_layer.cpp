/*
 * Shows the memoria stills in two tabs, one for the centre and one for the sub-units, each with a
 * grid, a large picture and a badge. The dialog layer gathers the photo ids for each tab from the
 * master tables and passes them to the tab's content, which turns them into models with an owned
 * flag. A tab's first Show binds the grid and picks a still; later ones keep the selection. Taps,
 * the full screen view and the badges work on the same models, found by still id. Setup has to
 * come before the dialog opens, since opening may lead to Show.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_mission.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/photos.h"
#include "network/entities/player/archive_entity.h"
#include "town/archive/album_models.h"
#include "town/archive/album_properties.h"
#include "town/archive/album_stills.h"
#include "town/archive/still_full_screen_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Archive {
namespace {

/// A memoria card's still. One not yet obtained is shown dimmed.
class ArchiveAlbumMemoriaCell final : public InfiniteGridCell {
public:
    // Sets every part for both outcomes, since the grid calls this again on a refresh with another
    // selection or badge state. The badge needs an owned still, so a dimmed one carries none.
    void UpdateCell(const ArchiveStillModel& model, int selectId)
    {
        id = model.Still->Id;
        if (model.IsPossession)
            thumbnailColor->SetAmount(1);
        else
            thumbnailColor->SetAmount();
        badge->SetActive(model.IsPossession && ComponentLocator::Get<ArchiveBadgeManager>()->IsStillBadgeInfoList(id));
        selectObject->SetActive(selectId == id);
        numberText->Set(model.Still->Number);
        LoadIfChanged(textureLoader, StillMiddlePath(*model.Still));
    }

private:
    void OnWake() override
    {
        selectButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

    Handle<CommonPushButton> selectButton;
    Handle<CommonBadge> badge;
    Handle<UITextureLoader> textureLoader;
    Handle<EngineObject> selectObject;
    Handle<ColorAmount> thumbnailColor;
    Handle<UILocalizationText> numberText;
    FIELDS(selectButton, badge, textureLoader, selectObject, thumbnailColor, numberText)

    int id = 0;
};

// The large picture of the still picked. One not owned is dimmed in the same way as its cell, with
// a message beside it.
class ArchiveMemoriaStillArea final : public Component {
public:
    void Setup(bool isPossession, const std::string& resourcePath)
    {
        if (isPossession)
            thumbnailColor->SetAmount(1);
        else
            thumbnailColor->SetAmount();
        alertMessage->SetActive(!isPossession);
        LoadIfChanged(textureLoader, resourcePath);
    }

private:
    Handle<UITextureLoader> textureLoader;
    Handle<EngineObject> alertMessage;
    Handle<ColorAmount> thumbnailColor;
    FIELDS(textureLoader, alertMessage, thumbnailColor)
};

/// One tab of the memoria album: the stills of some memoria cards, the one picked shown large.
class ArchiveAlbumMemoriaContent final : public Component {
public:
    // Call once, before Show(): it adds to the models and owned photos without clearing them, and
    // subscribes to the buttons.
    void Setup(const std::vector<int>& targetPhotoIds);
    void Show();
    /// The viewer above may have marked stills seen: the cells and the tab's badge follow.
    void Resume()
    {
        gridScroll->Refresh();
        SetBadge();
    }

    /// The badge of this tab, which rides on the tab's button.
    Handle<CommonBadge> TabBadge() const { return badge; }

    /// An obtained still has not been looked at.
    bool IsBadge() const
    {
        const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
        return Any(possessionPhotos, [&](const auto& photo) { return badges->IsStillBadgeInfoList(photo->Id); });
    }

private:
    void SetBadge() { badge->SetActive(IsBadge()); }
    void SetStillArea(const ArchiveStillModel& model);
    void OnSelect(int id);
    void Zoom();
    // Empty when the id is not in this tab, as with the initial selectId in a tab without stills.
    std::optional<ArchiveStillModel> ModelOf(int id) const
    {
        return TryFirst(models, [id](const ArchiveStillModel& model) { return model.Still->Id == id; });
    }

    Handle<CommonBadge> badge;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> alertMessage;
    Handle<ArchiveMemoriaStillArea> stillArea;
    Handle<UILocalizationText> memoriaCountText;
    Handle<Text> stillTitleText;
    Handle<Text> numberText;
    Handle<CommonPushButton> zoomButton;
    Handle<UILocalizationText> titleText;
    std::string titleLocalizationKey;
    FIELDS(badge, gridScroll, alertMessage, stillArea, memoriaCountText, stillTitleText, numberText, zoomButton,
           titleText, titleLocalizationKey)

    int selectId = 0;
    // Sorted by Number. A cell's index is its position here, so the order must not change once the
    // grid is bound.
    std::vector<ArchiveStillModel> models;
    // The owned photos among this tab's targets. They give the models their owned flag and decide
    // the tab's badge.
    Rows<PhotoData> possessionPhotos;
    int possessionCount = 0;
    bool isShowOnce = true;
};

void ArchiveAlbumMemoriaContent::Setup(const std::vector<int>& targetPhotoIds)
{
    // Only the tab that is shown zooms.
    zoomButton->OnClickUp().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            Zoom();
    });
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) { OnSelect(At(models, index).Still->Id); });

    // Ids may come in twice, from a mission reward and from a photo group; the set folds them into
    // one.
    const std::set<int> targets(targetPhotoIds.begin(), targetPhotoIds.end());
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    // Both types are looked through in either tab. What keeps the tabs apart is the list of target
    // ids.
    for (const PhotoType type : {PhotoType::Memoria, PhotoType::SubUnitMemoria}) {
        for (const auto& photo : archive->GetPossessionStills(type, 0).value_or(Rows<PhotoData>{})) {
            if (targets.contains(photo->Id))
                possessionPhotos.push_back(photo);
        }
    }
    possessionCount = Count(possessionPhotos);

    Rows<PhotoData> stills;
    for (const auto& photo : Table<PhotoData>().All()) {
        if ((photo->PhotoType == PhotoType::Memoria || photo->PhotoType == PhotoType::SubUnitMemoria) &&
            photo->IsValid() && targets.contains(photo->Id))
            stills.push_back(photo);
    }
    // With targets 3, 5 and 9 and just 5 owned, this gives three models, the one for 5 marked as
    // owned, and the count reads 1 of 3.
    for (const auto& still : OrderBy(stills, [](const auto& photo) { return photo->Number; }))
        models.push_back({still, Any(possessionPhotos, [&](const auto& owned) { return owned->Id == still->Id; })});

    gridScroll->Initialize();
    // Set before the tab is ever shown, so that the badge on its button is right while the other
    // tab is open.
    SetBadge();
}

void ArchiveAlbumMemoriaContent::Show()
{
    // The exchange hands back the old value and clears the flag, so the grid is bound and the
    // first still picked a single time.
    if (std::exchange(isShowOnce, false)) {
        // The callback reads selectId when it runs, not when it is bound, so a Refresh() is enough
        // to move the selection mark.
        gridScroll->BindCells(Count(models), [this](InfiniteGridCell& cell) {
            if (IsInRange(models, cell.Index()))
                dynamic_cast<ArchiveAlbumMemoriaCell&>(cell).UpdateCell(At(models, cell.Index()), selectId);
        });
        // Prefers the first owned still and falls back on the first of all. With A not owned and B
        // and C owned, B is shown. This pick doesn't reach AddStillId, so B keeps its badge until
        // it is tapped.
        const auto first = TryFirst(models, [](const ArchiveStillModel& model) { return model.IsPossession; });
        if (const auto shown = first ? first : TryFirst(models)) {
            selectId = shown->Still->Id;
            SetStillArea(*shown);
        } else {
            // A member without stills has nothing to zoom into.
            zoomButton->SetInteractable(false);
        }
        // The cells were bound before selectId was chosen, so they are drawn again to mark it.
        gridScroll->Refresh();
    } else if (const auto shown = ModelOf(selectId)) {
        SetStillArea(*shown);
    }
    titleText->SetLocalizationKey(titleLocalizationKey);
    memoriaCountText->Format(possessionCount, Count(models));
}

void ArchiveAlbumMemoriaContent::SetStillArea(const ArchiveStillModel& model)
{
    stillArea->Setup(model.IsPossession, StillMiddlePath(*model.Still));
    numberText->SetText(model.Still->Number);
    stillTitleText->SetText(model.Still->Name);
    // Zoom() passes on just the owned stills, so one not owned would be missing from the list it
    // opens.
    zoomButton->SetInteractable(model.IsPossession);
    alertMessage->SetActive(!model.IsPossession);
}

// A still not owned can be picked and shown large, but is not reported to the badge manager. For
// an owned one AddStillId comes first, because SetBadge() and the cells redrawn by Refresh() both
// ask that manager for their state.
void ArchiveAlbumMemoriaContent::OnSelect(int id)
{
    const auto model = ModelOf(id);
    if (!model)
        return;
    selectId = id;
    SetStillArea(*model);
    if (model->IsPossession) {
        ComponentLocator::Get<ArchiveBadgeManager>()->AddStillId(id);
        SetBadge();
    }
    gridScroll->Refresh();
}

void ArchiveAlbumMemoriaContent::Zoom()
{
    PushStillFullScreen(OwnedStills(models), selectId);
}

/// The stills of the memoria cards, in a tab for the centre's and one for the sub-units'.
class TownArchiveAlbumMemoriaDialogLayer final : public ViewLayerOf<TownArchiveAlbumMemoriaProperties> {
public:
    struct ContentInfo {
        AlbumMemoriaTabType tabType{};
        Handle<ArchiveAlbumMemoriaContent> content;
        FIELDS(tabType, content)
    };

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string&, const Ref<Properties>&) override
    {
        // Empty until the dialog has reported a tab as switched on.
        if (currentContentInfo)
            currentContentInfo->content->Resume();
    }

    std::optional<ContentInfo> InfoOf(AlbumMemoriaTabType type) const
    {
        return TryFirst(contentInfoList, [type](const ContentInfo& info) { return info.tabType == type; });
    }

    std::vector<ContentInfo> contentInfoList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(contentInfoList, dialog)

    std::optional<ContentInfo> currentContentInfo;
};

// Gathers the ids of both tabs, sets up their contents and then opens the dialog. A tab type
// missing from contentInfoList is skipped.
void TownArchiveAlbumMemoriaDialogLayer::InitializeOnce()
{
    std::vector<int> center;
    // The centre's stills come from two places: rewards of memoria missions, where ItemId is a
    // photo id just for items of type still, and the photo groups of the cards.
    for (const auto& reward : Table<MemoriaMissionRewardData>().All()) {
        if (reward->ItemType == ItemType::still)
            center.push_back(reward->ItemId);
    }
    for (const auto& group : Table<MemoriaPhotoGroupData>().All())
        center.push_back(group->PhotoId);
    if (const auto info = InfoOf(AlbumMemoriaTabType::Center))
        info->content->Setup(center);

    std::vector<int> subUnit;
    // Sub-unit stills are known by their photo type; the groups add photos that may be of another
    // type, and repeats are folded in Setup.
    for (const auto& photo : Table<PhotoData>().All()) {
        if (photo->PhotoType == PhotoType::SubUnitMemoria)
            subUnit.push_back(photo->Id);
    }
    for (const auto& group : Table<SubUnitMemoriaPhotoGroupData>().All())
        subUnit.push_back(group->PhotoId);
    if (const auto info = InfoOf(AlbumMemoriaTabType::SubUnit))
        info->content->Setup(subUnit);

    // Has to be set before Open(), which takes no parameters here and goes by the current ones.
    dialog->CurrentParameters().startTabIndex = ToInt(GetProperties()->TabType());
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isOn) {
        if (!isOn)
            return;
        // Stored before Show(), so that a return from the full screen view resumes this tab. An
        // index without content clears it, and nothing is shown.
        currentContentInfo = InfoOf(static_cast<AlbumMemoriaTabType>(index));
        if (currentContentInfo)
            currentContentInfo->content->Show();
    });
    dialog->Open();
    // The badges ride on the tab buttons, which the frame makes as it opens, so that a tab not shown tells its news.
    for (const ContentInfo& info : contentInfoList)
        dialog->PinToTab(ToInt(info.tabType), info.content->TabBadge()->GetTransform());
}

} // namespace

REGISTER_COMPONENT(ArchiveAlbumMemoriaCell);
REGISTER_COMPONENT(ArchiveMemoriaStillArea);
REGISTER_COMPONENT(ArchiveAlbumMemoriaContent);
REGISTER_COMPONENT(TownArchiveAlbumMemoriaDialogLayer);

} // namespace Orvel::Archive

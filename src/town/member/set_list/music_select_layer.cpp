/*
 * Lets the player choose a song for one place of a set list, listen to previews, sort the songs
 * and delete their downloaded files. Each owned song has two models, one for the detail panel and
 * one for its cell, matched by song id. The selected id is shared state: a tap sets it, and
 * deleting, deciding and saving act on it. Deciding leads through an optional download to a save
 * request, and a successful answer closes the screen with a result that asks for an update. The
 * models must be built before anything is looked up or sorted.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/index/file_entry.h"
#include "content/index/indexer.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/entities/player/player_set_list_entity.h"
#include "town/member/set_list/music_select_widgets.h"
#include "town/member/set_list/set_list_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/bgm_switcher.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using MusicSelect::CellModels;
using MusicSelect::MusicCell;
using MusicSelect::MusicCellModel;
using MusicSelect::MusicDetail;
using MusicSelect::MusicDetailModel;
using MusicSelect::SortButtonAnimation;
using MusicSelect::Constants::SortType;

constexpr int SizeDecimals = 2;

Ref<PlayerSetListEntity> SetLists()
{
    return EntityRepository::Get<PlayerSetListEntity>();
}

/// Picks the song of one place of a set list, with a preview of each, and saves the list with it.
class TownMemberMusicSelectLayer final : public ViewLayerOf<TownMemberMusicSelectProperties> {
    void InitializeOnce() override;

    void BuildModels();
    void Sort(SortType sortType);
    void OnSongTapped(int index);
    void ConfirmDelete();
    void Delete();
    void OnFilesDeleted(int musicId);
    void Decide();
    void Save();
    void Close(Ref<Properties> result = {});

    Ref<MusicDetailModel> DetailOf(int musicId) const;
    Ref<MusicCellModel> CellOf(int musicId) const;

    float availableCloseWaitTime = 1.2f;
    std::string detailFormatKey = "TownMemberMusicSelectLayer-Detail";
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> desideButton;
    Handle<MusicDetail> musicDetail;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<TweenAnimation> visualizerTweener;
    Handle<UILocalizationText> possesionText;
    Handle<CommonPushButton> sortNumberButton;
    Handle<CommonPushButton> sortSyllabaryButton;
    Handle<SortButtonAnimation> sortNumberAnimation;
    Handle<SortButtonAnimation> sortSyllabaryAnimation;
    FIELDS(availableCloseWaitTime, detailFormatKey, closeButton, desideButton, musicDetail, gridScroll,
           visualizerTweener, possesionText, sortNumberButton, sortSyllabaryButton, sortNumberAnimation,
           sortSyllabaryAnimation)

    std::map<SortType, bool> sortStatus{{SortType::Number, true}, {SortType::Syllabary, true}};
    // Holds back only the close button, for the first availableCloseWaitTime after set-up. Closing
    // through Decide or Save doesn't look at it.
    bool isAvailableClose = false;
    // Starts as the song passed in by the properties, then follows each tap.
    int selectId = 0;
    SortType selectSortType = SortType::Number;
    /// In list order.
    std::vector<Ref<MusicDetailModel>> detailModels;
    /// In the order shown.
    CellModels cellModels;
    // Tells the Sort call made during set-up from one made by a button, as only the latter may
    // reverse the direction.
    bool isInitializedOnce = false;
};

void TownMemberMusicSelectLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] {
        if (isAvailableClose)
            Close();
    });
    RunAfter(this, availableCloseWaitTime, [this] { isAvailableClose = true; });
    desideButton->OnClickUp().Subscribe(this, [this] { Decide(); });
    sortNumberButton->OnClickUp().Subscribe(this, [this] { Sort(SortType::Number); });
    sortSyllabaryButton->OnClickUp().Subscribe(this, [this] { Sort(SortType::Syllabary); });
    musicDetail->DeleteButton()->OnClickUp().Subscribe(this, [this] { ConfirmDelete(); });
    gridScroll->Initialize();
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) { OnSongTapped(index); });

    BuildModels();
    selectId = GetProperties()->SelectMusicId();
    if (const auto cell = CellOf(selectId))
        cell->IsSelect = true;
    // If the passed song isn't among the models, the panel shows the first song, but no cell is
    // marked and selectId stays unchanged.
    if (const auto detail = DetailOf(selectId))
        musicDetail->Show(detail);
    else if (!detailModels.empty())
        musicDetail->Show(detailModels.front());
    sortNumberButton->SetStateOn(true, true);
    sortSyllabaryButton->SetStateOn(false, true);
    // This call also binds the cells to the grid for the first time. It has to run before
    // isInitializedOnce is set: selectSortType already is Number, so the list would otherwise
    // start out descending.
    Sort(SortType::Number);
    isInitializedOnce = true;
    possesionText->Set(Count(cellModels));
}

void TownMemberMusicSelectLayer::BuildModels()
{
    // Appends to both lists without clearing them, so it is meant to run once. Songs that the
    // player doesn't own or that aren't valid get no model in either list.
    const auto setLists = SetLists();
    for (const BattleMusicData& music : Table<BattleMusicData>()) {
        if (!setLists->HasMusic(music.Id) || !music.IsValid())
            continue;
        DownloadList entries = MusicSelect::SongBundles(music.Id);
        const bool hasAssets = HasAsset(entries);
        detailModels.push_back(
            New<MusicDetailModel>(music, entries, hasAssets, setLists->HasSetList(music.Id), detailFormatKey));
        cellModels.push_back(New<MusicCellModel>(music, entries, hasAssets));
    }
}

Ref<MusicDetailModel> TownMemberMusicSelectLayer::DetailOf(int musicId) const
{
    return FirstOrDefault(detailModels, [musicId](const auto& model) { return model->Id == musicId; });
}

Ref<MusicCellModel> TownMemberMusicSelectLayer::CellOf(int musicId) const
{
    return FirstOrDefault(cellModels, [musicId](const auto& model) { return model->Id == musicId; });
}

void TownMemberMusicSelectLayer::Sort(SortType sortType)
{
    bool isToggled = false;
    // Each sort type keeps its own direction, and only a press on the type already in use flips
    // it. From ascending Number, pressing Number gives descending; Syllabary then starts
    // ascending, and going back to Number finds it still descending.
    if (sortType == selectSortType && isInitializedOnce) {
        sortStatus[sortType] = !sortStatus[sortType];
        isToggled = true;
    }
    const bool isAscending = sortStatus[sortType];
    sortNumberButton->SetStateOn(sortType == SortType::Number, true);
    sortSyllabaryButton->SetStateOn(sortType == SortType::Syllabary, true);
    // The member itself is reordered and then bound, because OnSongTapped uses the tapped index
    // directly on cellModels. Sorting a copy for the grid would make taps pick the wrong song.
    cellModels = MusicSelect::OrderBySortOrder(isAscending, cellModels, sortType);
    if (isToggled)
        (sortType == SortType::Number ? sortNumberAnimation : sortSyllabaryAnimation)->Play(isAscending);
    selectSortType = sortType;
    gridScroll->Bind<MusicCell>(cellModels);
}

void TownMemberMusicSelectLayer::OnSongTapped(int index)
{
    const Ref<MusicCellModel> tapped = At(cellModels, index);
    // Read before the loop, which calls ClearSelect on the tapped model too and may reset the
    // flag. TogglePreview needs the earlier value to tell a second tap on a playing song from a
    // first one.
    const bool wasPlaying = tapped->IsPlaying;
    for (const auto& model : cellModels)
        model->ClearSelect();
    selectId = tapped->Id;
    if (const auto detail = DetailOf(selectId))
        musicDetail->Show(detail);
    // Set after the loop has cleared every cell, so that exactly one stays selected.
    tapped->IsSelect = true;

    // Stores what the toggle returns; the visualizer below runs forward or backward by this new
    // value, not by the tap itself.
    tapped->IsPlaying = MusicSelect::TogglePreview(*tapped, wasPlaying);
    SetLists()->RemoveNewMusicBadge(tapped->Id);
    if (tapped->IsPlaying)
        visualizerTweener->PlayForward();
    else
        visualizerTweener->PlayBackwards();
    gridScroll->Refresh();
}

void TownMemberMusicSelectLayer::ConfirmDelete()
{
    const auto detail = DetailOf(selectId);
    if (!detail)
        return;
    // A song that is in a set list keeps its files; the player gets a toast instead of the
    // question. The flag dates from BuildModels.
    if (detail->HasSetList) {
        ShowLocalizedToast(this, "TownMemberMusicSelectLayer-MusicDetail-Toast01");
        return;
    }
    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get("TownMemberMusicSelectLayer-MusicDetail-DialogTitle"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    box->SetMessage(LocalizationText::Format("TownMemberMusicSelectLayer-MusicDetail-DialogText", detail->Title,
                                             musicDetail->SizeText()));
    // The files are touched only in the answer's handler, and any answer but the primary button
    // leaves them alone.
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            Delete();
    });
}

void TownMemberMusicSelectLayer::Delete()
{
    const int musicId = selectId;
    const auto owned = SetLists()->PossessionMusicIds;
    // The owned ids go along because songs can share files, and a file that another owned song
    // needs has to stay on the device.
    for (const auto& entry : MusicSelect::FilesOnlyThisSongNeeds(musicId, {owned.begin(), owned.end()}))
        Indexer::ClearDownloadFileCache(entry->DeviceDataPath);
    ShowLocalizedToast(this, "TownMemberMusicSelectLayer-MusicDetail-Toast02");
    OnFilesDeleted(musicId);
}

void TownMemberMusicSelectLayer::OnFilesDeleted(int musicId)
{
    // What is left of every song is read again, since a song may have shared what went.
    for (const auto& detail : detailModels) {
        detail->DownloadInformation = MusicSelect::SongBundles(detail->Id);
        detail->HasAssets = HasAsset(detail->DownloadInformation);
        // The cell holds its own copy of the download state, and Decide reads that copy. If only
        // the detail were updated, a song whose files were just deleted would be saved without the
        // download question.
        if (const auto cell = CellOf(detail->Id)) {
            cell->DownloadInformation = detail->DownloadInformation;
            cell->HasAssets = detail->HasAssets;
        }
    }
    // The panel is given the model again so that it shows the state just read.
    if (const auto detail = DetailOf(musicId))
        musicDetail->Show(detail);
    gridScroll->Refresh();
}

void TownMemberMusicSelectLayer::Decide()
{
    // Choosing the song that is already in place closes the screen without a request and without a
    // result.
    if (selectId == GetProperties()->SelectMusicId())
        return Close();
    const auto cell = CellOf(selectId);
    if (!cell)
        return;
    // With its files present the song is saved at once. Otherwise the player is first told the
    // size still to be downloaded, and declining leaves the screen open with the selection kept.
    if (cell->HasAssets)
        return Save();

    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get("TownMemberMusicSelectLayer-DialogTitle"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    box->SetMessage(LocalizationText::Format(
        "TownMemberMusicSelectLayer-DialogText", cell->Title,
        FileEntry::ReadableFormatSize(MusicSelect::MissingDownloadSize(selectId), SizeDecimals)));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() != ViewButtonType::Primary)
            return;
        // Save is handed over as the callback, so it waits for the download step instead of
        // running right after the answer.
        ComponentLocator::Get<DownloadSpotView>()->DownloadLinkedToMusicIfNeeded(selectId, this, [this] { Save(); });
    });
}

// The entity changes only on the answer: a list that the server refused must not be played.
void TownMemberMusicSelectLayer::Save()
{
    const auto& properties = *GetProperties();
    const auto setLists = SetLists();
    const auto modeList = setLists->GetSetList(properties.GameMode());
    if (!modeList || !IsInRange(*modeList, properties.SelectIndex()))
        return setLists->EditSetList(properties.GameMode(), selectId, properties.SelectIndex());

    const Ref<SetListPlayerSetList> place = At(*modeList, properties.SelectIndex());
    SetListEditRequest request;
    // The request carries every set list entry, not just the changed one. Each is cloned, so that
    // writing the new song leaves the entity's own objects untouched until the server answers.
    // With songs 5, 7 and 9, the second as the place and 8 selected, it sends 5, 8 and 9.
    for (const auto& entry : setLists->GetAllSetList()) {
        const auto copy = Clone(entry);
        // Compares the references, not the songs, so another entry with the same song isn't
        // replaced as well. This relies on both getters handing out the same objects.
        if (entry == place)
            copy->music_id = selectId;
        request.set_lists.push_back(copy);
    }
    // Copied for the handler, because another tap could change selectId while the request is under
    // way; the entity must get the song that was sent.
    const int musicId = selectId;
    QueueRequest(request, this, [this, musicId](const Ref<SetListEditResponse>&) {
        const auto& arguments = *GetProperties();
        SetLists()->EditSetList(arguments.GameMode(), musicId, arguments.SelectIndex());
        const auto result = New<PopTownMemberSetListDialogProperties>();
        // Of the ways to close this screen, only a confirmed save passes a result.
        result->SetIsUpdateCell(true);
        Close(result);
    });
}

void TownMemberMusicSelectLayer::Close(Ref<Properties> result)
{
    // A preview may have replaced the background music, so the default is set up again before
    // leaving, unless the screen was pushed from produce.
    if (!GetProperties()->IsPushFromProduce())
        ComponentLocator::Get<BgmSwitcher>()->SetupBgm(BgmSwitcher::DefaultViewName);
    PopOwnView(result);
}

REGISTER_COMPONENT(TownMemberMusicSelectLayer);

} // namespace
} // namespace Orvel

/*
 * Runs the menu in which the player picks the home's avatar, slides, music and eyecatch movies.
 * The tabs pass their taps to this layer, which hands stills and movies on to one of two gallery
 * lists and keeps the avatar and the music itself. A change in a gallery comes back as a message
 * and refreshes the open tab, so that it follows what is placed. Choices wait in the layer until
 * SaveAndClose sends them, except that an exchange of medals for music is requested at once.
 */
#include "base/containers/collections.h"
#include "common/arguments/movie_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/movie_utility.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "content/files/raw_asset.h"
#include "content/index/file_entry.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sounds.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "town/archive/still_full_screen_properties.h"
#include "town/home/visual_menu/select_bgm.h"
#include "town/home/visual_menu/visual_menu_galleries.h"
#include "town/home/visual_menu/visual_menu_lists.h"
#include "town/home/visual_menu/visual_menu_messages.h"
#include "ui/text/ui_localization_text.h"
#include "view/bgm_switcher.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// In the order of the tabs.
enum class CategoryTabType { Avatar, Still, Movie, Bgm, Eyecatch };

// This count and the two below are compared with the ones stored at an earlier visit to decide on
// the badges.
int MovieCount()
{
    return Count(EntityRepository::Get<ArchiveEntity>()->GetSettableHomeMovies());
}

int EyecatchCount()
{
    return Count(EntityRepository::Get<ArchiveEntity>()->GetPossessionEyecatchMovies());
}

// Counts the table's rows whether the player holds the music or not, so the badge stands for newly
// offered music.
int BgmCount()
{
    return Count(Table<SwitchBgmData>(), &SwitchBgmData::IsHomePlayTarget);
}

// Also called to bring the bar back after an exchange question, for which TapBgm hides it.
void ShowMedals()
{
    ActivateWalletBar({ItemType::medal, ExchangeBgmMedalId()}, false);
}

/// Where the player chooses what the home shows and plays. The choices are sent together, on closing.
class TownHomeVisualMenuLayer final : public ViewLayer {
    void InitializeOnce() override;
    // By now InitializeOnce has filled the rows that the scroll is bound to.
    void OnLayerAppearOnce() override { selectBgmTop->SetupScroll(); }
    // Back on top, the layer may open a viewer again.
    void OnLayerResume() override { isShowingContentViewer = false; }

    void Listen();

    void ShowTab(CategoryTabType tab);
    void MarkTabSeen();
    void RefreshTab();
    void RefreshContents();
    Possession CountTab() const;
    void ShowPossession();
    void OpenFilter();

    void ChooseAvatar(const VisualMenuAvatarModel& avatar);
    void ShowInFull(const IVisualMenuContentModel& held);
    void OfferDownload(const Ref<IVisualMenuContentModel>& offered);
    void TapBgm(const SelectBgmCellModel& tapped);
    void ChooseBgm(const Row<SwitchBgmData>& bgm);
    void ExchangeBgm();
    void SaveAndClose();

    Handle<CommonPushButton> closeButton;
    Handle<UILocalizationText> possessionText;
    Handle<CommonPushButton> filterButton;
    Handle<CommonPushButtonGroup> categoryTabGroup;
    Handle<VisualMenuGalleryList> galleryList;
    Handle<VisualMenuEyecatchGalleryList> eyecatchGalleryList;
    Handle<VisualMenuAvatar> avatarTab;
    Handle<VisualMenuStill> stillTab;
    Handle<VisualMenuMovie> movieTab;
    Handle<VisualMenuEyecatch> eyecatchTab;
    Handle<SelectBgmTop> selectBgmTop;
    Handle<EngineObject> movieBadge, bgmBadge, eyecatchBadge;
    FIELDS(closeButton, possessionText, filterButton, categoryTabGroup, galleryList, eyecatchGalleryList, avatarTab,
           stillTab, movieTab, eyecatchTab, selectBgmTop, movieBadge, bgmBadge, eyecatchBadge)

    CategoryTabType currentCategoryTabType = CategoryTabType::Avatar;
    // Shared by every tab but the music, so a member chosen in one still filters the next.
    // CharacterNotSelected means no filter.
    int filterId = CharacterNotSelected;
    // Begins as the saved avatar and follows the taps, but is sent only in SaveAndClose.
    int avatarId = 0;
    bool isAvatarMainUnit = false;
    Row<SwitchBgmData> selectBgm;
    /// The music whose exchange the player is being asked about.
    Row<SwitchBgmData> exchangeBgm;
    /// The eyecatch whose download the player is being asked about.
    bool isShowingContentViewer = false;
};

void TownHomeVisualMenuLayer::InitializeOnce()
{
    const auto setting = EntityRepository::Get<PlayerHomePhotoEntity>()->Setting();
    avatarId = setting->unit_avatar_id;
    isAvatarMainUnit = setting->is_main_unit;
    selectBgm = setting->GetCurrentSwitchBgm();

    galleryList->Initialize();
    eyecatchGalleryList->Initialize();
    avatarTab->Initialize();
    stillTab->Initialize();
    movieTab->Initialize();
    selectBgmTop->Initialize();
    eyecatchTab->Initialize();

    // With 3 stored and 5 movies now, the badge shows; with 5 stored it does not. The badges must
    // be set before the first ShowTab, because MarkTabSeen asks whether they are active.
    movieBadge->SetActive(StoredSettings::GetInt(StoredSettingsKeys::HomeVisualMenuMovieTabBadge()) < MovieCount());
    eyecatchBadge->SetActive(StoredSettings::GetInt(StoredSettingsKeys::HomeVisualMenuEyecatchTabBadge()) <
                             EyecatchCount());
    bgmBadge->SetActive(StoredSettings::GetInt(StoredSettingsKeys::HomeBgmBadge()) < BgmCount());

    Listen();
    // Comes after Listen, so that the update for the first tab finds ShowTab subscribed.
    categoryTabGroup->SelectedIndex(ToInt(CategoryTabType::Avatar));
}

void TownHomeVisualMenuLayer::Listen()
{
    closeButton->OnClickUp().Subscribe(this, [this] { SaveAndClose(); });
    filterButton->OnClickUp().Subscribe(this, [this] { OpenFilter(); });
    // The tab's index is cast straight to the enum, so the tabs must stand in its order: 0 is
    // Avatar and 4 is Eyecatch.
    categoryTabGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& tab) { ShowTab(CategoryTabType(tab->Index)); });

    avatarTab->OnAvatarTapped().Subscribe(this,
                                          [this](const Ref<VisualMenuAvatarModel>& avatar) { ChooseAvatar(*avatar); });
    // A content tapped in a tab goes to the gallery that the tab fills.
    const auto toGallery = [this](const Ref<IVisualMenuContentModel>& content) { galleryList->TapContent(content); };
    stillTab->OnContentTapped().Subscribe(this, toGallery);
    movieTab->OnContentTapped().Subscribe(this, toGallery);
    eyecatchTab->OnContentTapped().Subscribe(
        this, [this](const Ref<IVisualMenuContentModel>& content) { eyecatchGalleryList->TapContent(content); });
    // A content held in any tab is shown in full.
    const auto showInFull = [this](const Ref<IVisualMenuContentModel>& content) { ShowInFull(*content); };
    stillTab->OnContentHeld().Subscribe(this, showInFull);
    movieTab->OnContentHeld().Subscribe(this, showInFull);
    eyecatchTab->OnContentHeld().Subscribe(this, showInFull);
    eyecatchTab->OnDownloadTapped().Subscribe(
        this, [this](const Ref<IVisualMenuContentModel>& content) { OfferDownload(content); });
    selectBgmTop->OnBgmTapped().Subscribe(this, [this](const Ref<SelectBgmCellModel>& row) { TapBgm(*row); });
    TownBroker& town = *TownBroker::Current();
    // The gallery lists send this after each placement, swap and removal.
    town.Receive<RefreshVisualMenuGalleryListMessage>().Subscribe(this, [this] { RefreshContents(); });
    town.Receive<UpdateVisualMenuPossessionTextMessage>().Subscribe(this, [this] { ShowPossession(); });
}

void TownHomeVisualMenuLayer::ShowTab(CategoryTabType tab)
{
    using enum CategoryTabType;
    // Set first, because the badge, refresh and count code called below reads it.
    currentCategoryTabType = tab;
    avatarTab->SetActive(tab == Avatar);
    stillTab->SetActive(tab == Still);
    movieTab->SetActive(tab == Movie);
    selectBgmTop->SetActive(tab == Bgm);
    eyecatchTab->SetActive(tab == Eyecatch);
    // Stills and movies fill the same gallery, so it stays up between those two tabs.
    galleryList->SetActive(tab == Still || tab == Movie);
    eyecatchGalleryList->SetActive(tab == Eyecatch);
    filterButton->SetActive(tab != Bgm);

    tab == Bgm ? ShowMedals() : DeactivateWalletBar();
    MarkTabSeen();
    RefreshTab();
}

// Stores how many there are at this visit, so that the badge returns only when the count has grown
// past it. The movie and eyecatch counts are written just while their badge shows, the music count
// at every visit.
void TownHomeVisualMenuLayer::MarkTabSeen()
{
    const auto markSeen = [](const Handle<EngineObject>& badge, const std::string& key, int count) {
        badge->SetActive(false);
        StoredSettings::SetInt(key, count);
    };
    if (currentCategoryTabType == CategoryTabType::Movie && movieBadge->IsActiveSelf())
        markSeen(movieBadge, StoredSettingsKeys::HomeVisualMenuMovieTabBadge(), MovieCount());
    else if (currentCategoryTabType == CategoryTabType::Eyecatch && eyecatchBadge->IsActiveSelf())
        markSeen(eyecatchBadge, StoredSettingsKeys::HomeVisualMenuEyecatchTabBadge(), EyecatchCount());
    else if (currentCategoryTabType == CategoryTabType::Bgm)
        markSeen(bgmBadge, StoredSettingsKeys::HomeBgmBadge(), BgmCount());
}

void TownHomeVisualMenuLayer::RefreshTab()
{
    if (currentCategoryTabType == CategoryTabType::Avatar)
        avatarTab->Refresh(avatarId, filterId);
    else if (currentCategoryTabType == CategoryTabType::Bgm)
        selectBgmTop->Refresh();
    else
        RefreshContents();
    // Comes after the refresh, so that the count is taken from the tab as it now stands.
    ShowPossession();
}

// Does nothing on the avatar and music tabs, which fill no gallery. The other tabs get the ids
// placed in their gallery and the current filter.
void TownHomeVisualMenuLayer::RefreshContents()
{
    if (currentCategoryTabType == CategoryTabType::Still)
        stillTab->Refresh(galleryList->SettingStillIds(), filterId);
    else if (currentCategoryTabType == CategoryTabType::Movie)
        movieTab->Refresh(galleryList->SettingMovieIds(), filterId);
    else if (currentCategoryTabType == CategoryTabType::Eyecatch)
        eyecatchTab->Refresh(eyecatchGalleryList->SettingEyecatchMovieIds(), filterId);
}

Possession TownHomeVisualMenuLayer::CountTab() const
{
    switch (currentCategoryTabType) {
    case CategoryTabType::Avatar: return avatarTab->GetPossession();
    case CategoryTabType::Still: return stillTab->GetPossession();
    case CategoryTabType::Movie: return movieTab->GetPossession();
    case CategoryTabType::Bgm: return selectBgmTop->GetPossession();
    case CategoryTabType::Eyecatch: return eyecatchTab->GetPossession();
    }
    // Reached only by a value outside the five, which the cast from a tab's index does not rule
    // out.
    return {};
}

void TownHomeVisualMenuLayer::ShowPossession()
{
    const Possession count = CountTab();
    possessionText->Format(count.Shown, count.Total);
}

void TownHomeVisualMenuLayer::OpenFilter()
{
    // The button has just toggled itself, but only the dialog's result counts.
    filterButton->SetIsOn(filterId != CharacterNotSelected);
    const auto picker = New<CommonMemberSelectDialogProperties>();
    picker->SetSelectCharacterId(filterId);
    picker->SetTitleLocalizeKey("TownHomeVisualMenuLayer-10");
    picker->SetDisplayAllSelect(true);
    picker->SetIsSelectedAll(filterId == CharacterNotSelected);
    const auto picked = [this](const CommonMemberSelectDialogExitProperties& member) {
        // Choosing all is kept as CharacterNotSelected, which turns the filter button off and has
        // all preselected the next time.
        filterId = member.IsAllSelect() ? CharacterNotSelected : member.SelectCharacterId();
        filterButton->SetIsOn(filterId != CharacterNotSelected);
        RefreshTab();
    };
    Director().Push(ViewNames::CommonMemberSelectDialog, picker).OnResult(this, picked);
}

void TownHomeVisualMenuLayer::ChooseAvatar(const VisualMenuAvatarModel& avatar)
{
    // The id and the main unit flag describe the same avatar and are sent side by side, so they
    // must change together.
    avatarId = avatar.AvatarId;
    isAvatarMainUnit = avatar.IsMainUnit;
    avatarTab->Refresh(avatarId, filterId);
}

void TownHomeVisualMenuLayer::ShowInFull(const IVisualMenuContentModel& held)
{
    // A second hold before the viewer covers the menu would otherwise open another.
    if (isShowingContentViewer)
        return;
    if (held.ItemType() == ItemType::movie) {
        if (const auto movie = Table<MovieData>().FirstOrDefault(held.Id())) {
            // Set only once a row is found. Set any earlier, an unknown id would open nothing and
            // still block the next hold.
            isShowingContentViewer = true;
            MovieUtility::PlayMovies(movie->Id, {movie}, false, false);
        }
    } else if (held.ItemType() == ItemType::still) {
        if (const auto photo = Table<PhotoData>().FirstOrDefault(held.Id())) {
            isShowingContentViewer = true;
            PushStillFullScreen(photo);
        }
    }
}

void TownHomeVisualMenuLayer::OfferDownload(const Ref<IVisualMenuContentModel>& offered)
{
    const auto movie = Table<MovieData>().FirstOrDefaultWithErrorLog(offered->Id());
    if (!movie)
        return;
    const std::string size = WithUnitString(RawAsset::GetFileInfo(movie->Path).Size);
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath(movie->Path);
    download->SetDialogMessage(
        LocalizationText::Format("TownHomeVisualMenuLayer-EyecatchDialogText", movie->Name, size));
    // Capturing the content keeps it alive until the dialog answers.
    const auto fetched = [this, offered](const PopMovieDownloadProperties& answer) {
        // An empty path means there is no file to use, so nothing is placed.
        if (answer.MovieRealPath().empty())
            return;
        eyecatchTab->Redraw();
        // The download now counts as a tap on the content: with slot 2 selected it lands in slot
        // 2, and with no slot selected it is picked and waits for one.
        eyecatchGalleryList->TapContent(offered);
    };
    Director().Push(ViewNames::CommonMovieDownload, download).OnResult(this, fetched);
}

void TownHomeVisualMenuLayer::TapBgm(const SelectBgmCellModel& tapped)
{
    if (tapped.HasBgm)
        return ChooseBgm(tapped.SwitchBgm);

    // Remembered because the player's answer, and the reply to the request after it, come when
    // this call has long returned.
    exchangeBgm = tapped.SwitchBgm;
    const std::string medalName = ToName(ItemType::medal, ExchangeBgmMedalId()).value_or("");
    const auto question = New<ConsumptionConfirmProperties>();
    question->SetItemType(ItemType::medal);
    question->SetItemId(ExchangeBgmMedalId());
    question->SetQuantity(ExchangeBgmPrice());
    question->SetTitle(LocalizationText::Get("dialog_title_confirm_trade"));
    question->SetMessage(
        LocalizationText::Format("TownHomeVisualMenuLayer-22", medalName, ExchangeBgmPrice(), exchangeBgm->Name));
    question->SetButtonText(LocalizationText::Get("dialog_button_trade"));
    DeactivateWalletBar();
    const auto answered = [this](const PopConsumptionConfirmProperties& answer) {
        // A refusal brings the medals back at once; after a yes, ExchangeBgm does so when its
        // request is done.
        answer.IsSelectedExecution() ? ExchangeBgm() : ShowMedals();
    };
    Director().Push(ViewNames::CommonConsumptionConfirmDialog, question).OnResult(this, answered);
}

// The music is heard at once but becomes the home's own only on closing. Serves both music already
// held and music just exchanged for.
void TownHomeVisualMenuLayer::ChooseBgm(const Row<SwitchBgmData>& bgm)
{
    selectBgm = bgm;
    ShowLocalizedToast(this, "TownHomeVisualMenuLayer-23");
    selectBgmTop->PlayBgm(*bgm);
}

void TownHomeVisualMenuLayer::ExchangeBgm()
{
    const int medalId = ExchangeBgmMedalId();
    PlayerPhotoExchangeBgmRequest request;
    request.exchange_bgm_id = exchangeBgm->ExchangeBgmId;
    // Tells how many medals the player holds before the exchange.
    request.current_item_info = {
        New<ItemEntity>(medalId, ToPossession(ItemType::medal, medalId), ToInt(ItemType::medal))};
    QueueRequest(std::move(request), this, [this](const auto&) {
        // Comes first, because PlayBgm looks again at what is held for every row and
        // ShowPossession then counts those rows: 4 of 9 becomes 5 of 9.
        ChooseBgm(exchangeBgm);
        ShowMedals();
        ShowPossession();
    });
}

void TownHomeVisualMenuLayer::SaveAndClose()
{
    PlayerPhotoChangeRequest request;
    request.switch_bgm_id = selectBgm->Id;
    request.exchange_bgm_id = selectBgm->ExchangeBgmId;
    request.is_main_unit = isAvatarMainUnit;
    request.unit_avatar_id = avatarId;
    // Both galleries go into one list, the home's slides ahead of the eyecatches. Empty slots are
    // left out, so A, empty, B is sent as A, B and the gap is not kept.
    for (const auto& slot : Concat(galleryList->SettingModels(), eyecatchGalleryList->SettingModels()))
        request.galleries.push_back(New<PlayerGallery>(slot.ItemId, ToInt(slot.ItemType)));

    // The menu closes only in the callback, so the choices are still here until the request is
    // done. The music is set up again because PlayBgm has changed what is playing if the player
    // chose any.
    QueueRequest(std::move(request), this, [this](const auto&) {
        ComponentLocator::Get<BgmSwitcher>()->SetupBgm(BgmSwitcher::DefaultViewName);
        DeactivateWalletBar();
        PopView();
    });
}

REGISTER_COMPONENT(TownHomeVisualMenuLayer);

} // namespace
} // namespace Orvel

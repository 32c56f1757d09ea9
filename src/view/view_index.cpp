/*
 * Builds the fixed catalogue of views that is looked up by name. Three constant tables list the
 * names, one for each view type, and `Register` turns their rows into map entries with a type and
 * layer names. `BuildIndex` then adjusts the single entries that differ from the defaults, so that
 * step has to follow the tables. The finished map is made on the first call of `Entries` and stays
 * constant, and `Find` points into it. The title's layer is the exception: it is worked out from a
 * schedule table whenever it is asked for.
 */
#include "view/view_index.h"

#include "base/containers/collections.h"
#include "content/index/indexer.h"
#include "core/system/server_date_time.h"
#include "masterdata/tables/media/title.h"
#include "view/scene_names.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// One table row, held as a view and raw pointers so that the tables can be constexpr. Places left
// out of the array are null and the first null ends the list, so names are filled in from the
// front. Three is the limit, which `TownGvgMap` reaches; a fourth does not compile until the array
// grows.
struct Registration {
    std::string_view name;
    /// Left out for the one layer that is the name followed by "Layer".
    std::array<const char*, 3> layers{};
};

} // namespace

// The tables name the views from inside the namespace of their names.
namespace ViewNames {
namespace {

// The order of the rows has no meaning, since they end in a map sorted by name, but the order of
// the layers within a row is kept. One layer may serve several views: "TownGvgMemberSelectLayer"
// stands under both `TownGvgBattleStatus` and `TownGvgMap`. `TitleTop` and `Battle` must stay
// registered, because `BuildIndex` looks them up afterwards.
constexpr Registration GeneralViews[] = {
    {TemplateView},
    {TestVibrate},
    {TestSamples},
    {TestEffectView},
    {TestAdvView},
    {TestZem},
    {TestDemoView},
    {TestMovieCodecSample},
    {TestRenderingTexture},
    {TestTimeline, {"TestTimelineViewLayer"}},
    {Scenario},
    {Battle},
    {CommonLiveDemoScene},
    {TitleTop},
    {TownArchive},
    {TownGachaTop, {"TownGachaResultLayer", "TownGachaTopLayer"}},
    {TownGameEventTop},
    {TownGroupLinksCardList},
    {TownGuildRaid},
    {TownGuildTop},
    {TownGvgBattleStatus, {"TownGvgBattleStatusLayer", "TownGvgMemberSelectLayer"}},
    {TownGvgMap, {"TownGvgMapLayer", "TownGvgLandmarkDetailLayer", "TownGvgMemberSelectLayer"}},
    {TownHome},
    {TownInventory},
    {TownLimitedGachaTop, {"TownLimitedGachaResultLayer", "TownLimitedGachaTopLayer"}},
    {TownMember},
    {TownMemoriaList},
    {TownProduce},
    {TownPvpExTop},
    {TownPvpTop},
    {TutorialBattle},
    {TutorialFullDownload},
    {TutorialHome},
    {TutorialMember},
    {TutorialOpenUnitAvatar, {"TutorialOpenUnitAvatarViewLayer"}},
    {TutorialProduce},
    {TutorialStartFlow},
    {TutorialStepMoviePlayer},
};

// Moving a row into or out of this table changes behaviour in `ViewLayer`: layers of a resident
// view do not block taps, their `PopOwnView` pops the top view, and they are told which view a
// transition leads to. `TownMemberTrainingDialog` hides `CommonGlobalMenu`, which is why that one
// has to be a resident.
constexpr Registration ResidentViews[] = {
    {CommonBgMovie},
    {CommonChat},
    {CommonFrontTop},
    {CommonGlobalMenu},
    {CommonMinimumFrontTop},
    {CommonOffscreenView},
    {CommonScreenTransition, {"CommonTransitionViewLayer"}},
    {TownResidentProduce},
    {TutorialBackground},
    {TutorialBackgroundDownload},
    {TutorialGlobalMenu},
};

// A name belongs in just one of the three tables. This one is registered last, so repeating a
// general view's name here would turn that view into a popup and replace its layers. A row names
// its layer when the default would not fit, as `ScenarioPop` does to use "ScenarioLayer".
// `BuildIndex` refers to several of these rows by name, so a row removed here may have to go there
// too.
constexpr Registration PopupViews[] = {
    {CommonAddCountPriceListDialog},
    {CommonAddCountUsingCoinDialog},
    {CommonAddCountUsingItemDialog},
    {CommonAllUnitDeckEdit},
    {CommonCampaignWinnerDialog},
    {CommonCenterMemberSelect},
    {CommonCenterPhotoSelect},
    {CommonCoinConfirmDialog},
    {CommonConsumptionConfirmDialog},
    {CommonContactDialog},
    {CommonDialog},
    {CommonDialogMultiStrengthen, {"CommonDialogMultiStrengthenLayer"}},
    {CommonDownload},
    {CommonEquipmentAutoRemakeConfigDialog},
    {CommonEquipmentDialog},
    {CommonEquipmentDialogDismantle},
    {CommonEquipmentDialogEvolution},
    {CommonEquipmentDialogRecycleSelect},
    {CommonEquipmentDialogUnion},
    {CommonEquipmentDialogUnionSelect},
    {CommonEquipmentFragmentExchange, {"CommonEquipmentFragmentExchangeDialogLayer"}},
    {CommonEquipmentInheritDialog},
    {CommonEquipmentMountDialog},
    {CommonEquipmentTargetMemberDialog},
    {CommonExchangeItems},
    {CommonGetCenterPhoto},
    {CommonGetMemoria},
    {CommonGetMovie},
    {CommonGetMusic},
    {CommonGetPhotoSelect},
    {CommonGetRewardDialog},
    {CommonGetStyleDialog},
    {CommonGuildDetailDialog},
    {CommonHelpDialog},
    {CommonIdPasswordRegisterDialog},
    {CommonInformationComponent},
    {CommonItemConvertDialog},
    {CommonItemDialog},
    {CommonItemDialogSlider},
    {CommonItemReceivedDialog},
    {CommonItemSellDialog},
    {CommonLiveResult},
    {CommonLiveResultDetail},
    {CommonMaintenanceDialog},
    {CommonMemberSelectDialog},
    {CommonMemoriaDialogAwakeningBonus},
    {CommonMemoriaDialogAwakeningInformation},
    {CommonMovieDownload},
    {CommonMoviePlayer},
    {CommonOpenUnitAvatar, {"CommonOpenUnitAvatarViewLayer"}},
    {CommonPackItemDetailDialog},
    {CommonPhotoGallery},
    {CommonPointRewardDialog},
    {CommonPurchasedDialog},
    {CommonShopConfirmPackDialog},
    {CommonShortageDialog},
    {CommonTerms, {"CommonTermsDialogLayer"}},
    {CommonUpgradeUnitAvatarNotification},
    {CommonVipServiceDialog},
    {DevViewsShortcut},
    {ScenarioPop, {"ScenarioLayer"}},
    {TestBlendMask},
    {TestGvgZemConnect},
    {TestMovie},
    {TestSound},
    {TitleAddDevice, {"TitleAddDeviceDialogLayer"}},
    {TitleSerialPresentDialog},
    {TitleServerChangeDialog},
    {TitleTermsConfirm, {"TitleTermsConfirmDialogLayer"}},
    {TownAlertDialog},
    {TownAlertMessageDialog},
    {TownArchiveAlbumDialog},
    {TownArchiveAlbumMemoriaDialog},
    {TownArchiveCharacterRankDialog},
    {TownArchiveCharacterRankUp},
    {TownArchiveEventLiveDemo, {"TownArchiveEventLiveDemoDialogLayer"}},
    {TownArchiveMember},
    {TownArchiveOgDialog},
    {TownArchivePhotoSelect},
    {TownArchiveSpecialStillDialog},
    {TownArchiveSpecialStillFilterDialog},
    {TownArchiveStillFullScreen},
    {TownBackstageBulkUseDialog},
    {TownBackstageBuyConfirmDialog},
    {TownBackstageManagementDialog},
    {TownBackstageOverflowConfirmDialog},
    {TownBackstageParameterSelectDialog},
    {TownBackstageStatusUpDialog},
    {TownBackstageTop},
    {TownBonusShop},
    {TownBulkProduceDialog},
    {TownDailyChargeBonus},
    {TownDailyChargeBonusEx},
    {TownFlowerStandDetailDialog},
    {TownFlowerStandGrow},
    {TownFlowerStandLevelUp},
    {TownFlowerStandOpenEffectListDialog},
    {TownFlowerStandTop},
    {TownFriendDialog, {"TownFriendDialogLayer"}},
    {TownGachaCouponDialog, {"TownGachaCouponDialogLayer"}},
    {TownGachaFragmentCompleteDialog, {"TownGachaFragmentCompleteDialogLayer"}},
    {TownGachaHistoryDialog, {"TownGachaHistoryDialogLayer"}},
    {TownGachaPointRewardDialog, {"TownGachaPointRewardDialogLayer"}},
    {TownGachaStepBonusDialogLayer, {"TownGachaStepBonusDialogLayer"}},
    {TownGachaSubUnitMemoriaLineupDialog},
    {TownGameEventAreaEventQuestSelect},
    {TownGameEventCorpsChoice},
    {TownGameEventCorpsConditions},
    {TownGameEventEffectStyleDialog},
    {TownGameEventEncoreEventBonusDialog},
    {TownGameEventEncoreEventDifficultySelect},
    {TownGameEventEncoreEventLiveResult},
    {TownGameEventEncoreEventMap},
    {TownGameEventEncoreEventMemberBrowse},
    {TownGameEventEncoreEventMemberSelect},
    {TownGameEventEncoreEventMemberSort, {"TownGameEventEncoreEventMemberSortDialogLayer"}},
    {TownGameEventEncoreEventMemoriaEdit},
    {TownGameEventEncoreEventRewardDialog},
    {TownGameEventEncoreEventRivalInformation},
    {TownGameEventGuildEventRanking},
    {TownGameEventGuildEventRewardDialog},
    {TownGameEventHistoryDialog},
    {TownGameEventLiveResultLayer, {"TownGameEventLiveResultLayer"}},
    {TownGameEventPasswordInput},
    {TownGameEventPresentChance},
    {TownGameEventQuestInformationDialog},
    {TownGameEventQuestList},
    {TownGameEventRanking},
    {TownGameEventScheduleDialog},
    {TownGroupLinks},
    {TownGroupLinksDetailDialog},
    {TownGroupLinksEffect},
    {TownGroupLinksEnhanceDialog},
    {TownGroupLinksFragmentContributeConfirmDialog},
    {TownGroupLinksFragmentRequestDialog},
    {TownGroupLinksFragmentRequestList},
    {TownGroupLinksGachaDetailDialog},
    {TownGroupLinksGachaHistoryDialog},
    {TownGroupLinksGachaTop, {"TownGroupLinksGachaResultLayer", "TownGroupLinksGachaTopLayer"}},
    {TownGroupLinksList},
    {TownGroupLinksSelectDialog},
    {TownGroupLinksSkillDialog},
    {TownGroupLinksSortDialog},
    {TownGuildAdmin, {"TownGuildAdminDialogLayer"}},
    {TownGuildCreate, {"TownGuildCreateDialogLayer"}},
    {TownGuildPurge, {"TownGuildPurgeDialogLayer"}},
    {TownGuildGiftDialog},
    {TownGuildIconSelectDialog},
    {TownGuildIconSortDialog},
    {TownGuildInformationDialog},
    {TownGuildLeaveDialog},
    {TownGuildLoginBonus},
    {TownGuildMemberInformationDialog},
    {TownGuildRaidMissionReward},
    {TownGuildRaidRanking},
    {TownGuildRaidRewardConfirmation},
    {TownGuildRaidScore},
    {TownGuildRaidWeeklyCountConfirmDialog},
    {TownGuildRequestUserList, {"TownGuildRequestUserListDialogLayer"}},
    {TownGuildTerms, {"TownGuildTermsDialogLayer"}},
    {TownGuildTextField, {"TownGuildTextFieldDialogLayer"}},
    {TownGuildTourMessageSettingDialog},
    {TownGvgAchievementRewardDialog},
    {TownGvgBonusCharacterDialog},
    {TownGvgClassAnnouncement},
    {TownGvgClassInformationDialog},
    {TownGvgClassRankingDialog},
    {TownGvgGuildDetailDialog},
    {TownGvgInformation},
    {TownGvgLandmarkListDialog},
    {TownGvgSeasonMusic},
    {TownGvgSeasonResultAnnouncement},
    {TownGvgTeamList},
    {TownGvgWeeklyRewardDialog},
    {TownHomeAvatarAppealMovie},
    {TownHomeEyecatch},
    {TownHomeMenuCoin, {"TownHomeMenuCoinDialogLayer"}},
    {TownHomeMenuNote, {"TownHomeMenuNoteDialogLayer"}},
    {TownHomeMenuOption, {"TownHomeMenuOptionDialogLayer"}},
    {TownHomeMenuOthers, {"TownHomeMenuOthersDialogLayer"}},
    {TownHomeVisualMenu},
    {TownInformationLoginInfo},
    {TownInformationTop},
    {TownInventoryBulkDesignDialog},
    {TownInventoryBulkDesignResultDialog},
    {TownInventoryCenterMemoriaFilterDialog, {"TownInventoryCenterMemoriaFilterDialogLayer"}},
    {TownInventoryCenterMemoriaSortDialog},
    {TownInventoryConfirmAvatarFragmentTreasureBoxDialog},
    {TownInventoryDesignCoinRefreshDialog, {"TownInventoryDesignCoinRefreshLayer"}},
    {TownInventoryDesignDialog},
    {TownInventoryExchangeItemDialog},
    {TownInventoryFilterDialog, {"TownInventoryFilterDialogLayer"}},
    {TownInventoryJewelSynthesizeDialog},
    {TownInventoryLotteryBoxExDialog},
    {TownInventoryRemakeBundleMountDialog},
    {TownInventoryRemakeDialog},
    {TownInventoryRemakeSelect},
    {TownInventorySellBundleDialog},
    {TownInventorySetTreasureBoxDialog},
    {TownInventorySkillEnhancementDialog},
    {TownInventorySubUnitMemoriaFilterDialog},
    {TownInventorySubUnitMemoriaSortDialog},
    {TownInventoryTreasureBoxDialog},
    {TownInventoryUnlockTreasureBoxDialog},
    {TownInventoryUseRainbowFragmentConfirmDialog},
    {TownInventoryUseRainbowFragmentDialog},
    {TownLimitedBonus},
    {TownLimitedGachaHistoryDialog},
    {TownLimitedGachaLineupDetail},
    {TownLimitedGachaResetConfirmDialog},
    {TownLoginBonus},
    {TownLoginBonusCompensateConfirmDialog},
    {TownLoginBonusRewardConfirmDialog},
    {TownLotteryLoginBonusListDialog},
    {TownMemberArcanumStatusUpDialog},
    {TownMemberAwakening},
    {TownMemberCatalogDialog},
    {TownMemberCenterSkill},
    {TownMemberCenterSkillAutoEnhanceDialog},
    {TownMemberCenterSkillEnhance},
    {TownMemberCenterTypeChangedDialog},
    {TownMemberCenterTypeSelect},
    {TownMemberCenterTypeSelectConfirmDialog},
    {TownMemberCenterUnitDetail},
    {TownMemberEquipmentChangeDialog},
    {TownMemberFilterDialog},
    {TownMemberLessonBatchConfirmDialog},
    {TownMemberLessonDialog},
    {TownMemberLibraryArcanumFilterDialog},
    {TownMemberLibraryArcanumSortDialog},
    {TownMemberLibraryCenterMemoriaFilterDialog},
    {TownMemberLibraryCenterMemoriaSortDialog},
    {TownMemberLibraryDialog},
    {TownMemberLibrarySubUnitMemoriaFilterDialog},
    {TownMemberLibrarySubUnitMemoriaSortDialog},
    {TownMemberLibraryUnitFilterDialog},
    {TownMemberLibraryUnitSortDialog},
    {TownMemberMemoriaDetail},
    {TownMemberMissionDialog},
    {TownMemberMusicSelect},
    {TownMemberPartyFilterDialog},
    {TownMemberPartySelect},
    {TownMemberPartySortDialog},
    {TownMemberSetListDialog},
    {TownMemberSortDialog},
    {TownMemberStatusDetail},
    {TownMemberStylePurchaseConfirmDialog},
    {TownMemberStylePurchasedDialog},
    {TownMemberStyleSelect},
    {TownMemberStyleSelectFilterDialog},
    {TownMemberSubUnitDetail},
    {TownMemberSubUnitMemoriaDetail},
    {TownMemberTrainingDialog},
    {TownMemberUnitDialog},
    {TownMemoriaAwakeningDialog},
    {TownMemoriaChangeDialog},
    {TownMemoriaChangeFavoriteDialog},
    {TownMemoriaDetailDialog},
    {TownMemoriaFilterDialog},
    {TownMemoriaRecommendationDialog},
    {TownMemoriaSortDialog},
    {TownMissionDialog},
    {TownMissionPass},
    {TownMissionPickup},
    {TownMissionSummaryDialog},
    {TownMissionTotalBonusDialog},
    {TownMissionUnitCampaign},
    {TownMonthlyLoginBonusListDialog},
    {TownMyProfile},
    {TownMyProfileChangeName},
    {TownOpenArcanumByItemDialog},
    {TownOtherPlayerMemoria},
    {TownOtherPlayerParty},
    {TownOtherPlayerPartyContentsSelectDialog, {"TownOtherPlayerPartyContentsSelectDialog"}},
    {TownOtherPlayerProfile},
    {TownOtherPlayerSubUnitMemoriaDialog},
    {TownPresentDialog},
    {TownPresentHistoryDialog},
    {TownPresentPartyMemberSelectDialog, {"TownPresentPartyMemberSelectLayer"}},
    {TownPresentPartyPointRewardDialog, {"TownPresentPartyPointRewardLayer"}},
    {TownPresentPartyTop, {"TownPresentPartyTopLayer"}},
    {TownProduceBonusDialog},
    {TownProduceCampaignDialog},
    {TownProduceFriendListDialog},
    {TownProduceLiveSkipDialog},
    {TownProduceNpcListDialogLayer, {"TownProduceNpcListDialogLayer"}},
    {TownProduceStageDetailDialog},
    {TownProfileCenterChangeConfirm},
    {TownProfileDisplaySettingDialog},
    {TownProfileEvolution},
    {TownPvpExHistory},
    {TownPvpExPointInformation},
    {TownPvpExRanking},
    {TownPvpExReward, {"TownPvpExRewardDialogLayer"}},
    {TownPvpRankingRewardDialog},
    {TownPvpHistoryDialog, {"TownPvpHistoryDialogLayer"}},
    {TownRanking},
    {TownRealRewardDialog},
    {TownSelectProfileEmblem},
    {TownSelectProfileEmblemFilterDialog},
    {TownSelectProfileEmblemSortDialog},
    {TownSelectProfileStillDialog},
    {TownSelectProfileStillFilterDialog},
    {TownSelectProfileStillSortDialog},
    {TownSelectProfileThumbnail},
    {TownSelectProfileThumbnailFilterDialog},
    {TownSelectProfileThumbnailSortDialog},
    {TownSevenDaysChallenge},
    {TownShopConfirmDialog},
    {TownShopExchangeMemberFragmentChartDialog},
    {TownShopRefreshDialog},
    {TownShopTop},
    {TownSpecialMemberShop},
    {TownStageUpPass},
    {TownSubUnitMemoriaAwakeningDialog},
    {TownSubUnitMemoriaAwakeningInformationDialog},
    {TownSubUnitMemoriaChangeConfirmDialog},
    {TownSubUnitMemoriaChangeDialog},
    {TownSubUnitMemoriaDetailDialog},
    {TownSubUnitMemoriaEdit},
    {TownSubUnitMemoriaEditFilterDialog},
    {TownSubUnitMemoriaEditSortDialog},
    {TownSubUnitMemoriaFilterDialog},
    {TownSubUnitMemoriaFragmentDialog},
    {TownSubUnitMemoriaLevelBonusInformationDialog},
    {TownSubUnitMemoriaSortDialog},
    {TownTutorialReviewDialog},
    {TutorialDownload},
    {TutorialDownloadConfirmDialog},
    {TutorialEquipmentDialog},
    {TutorialFullDownloadConfirmDialog},
    {TutorialInputNameDialog},
    {TutorialMemberEquipmentChangeDialog},
    {TutorialMemberUnitDialog},
    {TutorialMoviePlaybackConfirmDialog},
    {TutorialMoviePlayer},
    {TutorialTextDialog},
    {TutorialTipsDialog},
};

} // namespace
} // namespace ViewNames

namespace {

using Index = std::map<std::string, IndexEntry, std::less<>>;

// Adds one table to `index`, giving every row the same type. It sets just the type and the layer
// names; all other fields keep the defaults of `IndexEntry` until `BuildIndex` changes them. Each
// entry leaves here with at least one layer name.
void Register(Index& index, ViewType type, std::span<const Registration> views)
{
    for (const auto& [name, layers] : views) {
        // The subscript creates a missing entry and returns an existing one, so a duplicate name
        // raises no error: the later row overwrites the type and layers of the earlier. The key is
        // a string of its own and does not depend on the table's text.
        IndexEntry& entry = index[std::string(name)];
        entry.Type = type;
        // Copies the names up to the first null. {"A", "B", null} gives two names, and a row with
        // all three places filled gives three, because the search then stops at the end of the
        // array.
        entry.LayerNames.assign(layers.begin(), std::find(layers.begin(), layers.end(), nullptr));
        // A row without layers falls back on its own name, so "TemplateView" gets
        // "TemplateViewLayer". This must come after the assignment, which is what shows whether
        // the row gave any.
        if (entry.LayerNames.empty())
            entry.LayerNames.push_back(std::string(name) + "Layer");
    }
}

/// The title's layer that is scheduled for now if the content has it, or else the usual one.
std::vector<std::string> GetFlexibleLayerNames(const View&)
{
    // Keeps the rows whose period includes the present server time, so the device's clock does not
    // decide which title is shown.
    const auto inForce = Table<TitleSwitchScheduleData>().Where([](const TitleSwitchScheduleData& row) {
        // A default `DateTime` counts as a date that was not filled in. A row lacking either end
        // is dropped before its period is tested, so an open-ended schedule never takes effect.
        return row.StartAt != DateTime() && row.EndAt != DateTime() &&
               ServerDateTime::IsValidWith(row.StartAt, row.EndAt);
    });
    // Periods may overlap, and the one that started last wins. With rows starting on the 1st and
    // the 10th, both in force on the 12th, the row of the 10th is taken.
    const auto latest = FirstOrDefault(OrderBy(inForce, Descending(&TitleSwitchScheduleData::StartAt)));
    // Just the latest row is tried. If its layer is not in the content index, the result is the
    // usual title and not the next older row, even when that one is still in force.
    if (latest && Indexer::Contains(latest->LayerName, true))
        return {latest->LayerName};
    return {std::string(Names::Scenes::TitleTopLayer)};
}

// Runs in two steps: the tables first, then the exceptions. The exceptions use `at`, which throws
// `std::out_of_range` for a name that no table registered, so a misplaced or deleted row shows
// itself at the first lookup of any view.
Index BuildIndex()
{
    Index index;
    Register(index, ViewType::General, ViewNames::GeneralViews);
    Register(index, ViewType::Resident, ViewNames::ResidentViews);
    Register(index, ViewType::Popup, ViewNames::PopupViews);

    // The return type is spelled out because a plain lambda would return a copy, and the settings
    // below would be lost. References into a `std::map` stay valid as it grows.
    const auto entry = [&](std::string_view name) -> IndexEntry& { return index.at(std::string(name)); };
    // `Register` has given the title its default name, and the getter is asked only when there are
    // no names. Without this line the schedule would have no effect.
    entry(ViewNames::TitleTop).LayerNames.clear();
    // The function is stored, not called, so a title whose period begins while the client is
    // running can still be picked up although the index is built once.
    entry(ViewNames::TitleTop).LayerNamesGetter = GetFlexibleLayerNames;
    // The default is true, so `Battle` is the one view registered here whose entering does not
    // force a movie to stop.
    entry(ViewNames::Battle).IsForceStopMovieOnEnter = false;
    entry(ViewNames::CommonOpenUnitAvatar).IsDisableBlur = true;
    // The name has to match a registered resident view exactly, as it is stored as plain text and
    // nothing here checks it.
    entry(ViewNames::TownMemberTrainingDialog).HideViewNames = {std::string(ViewNames::CommonGlobalMenu)};
    // All seven are popups, which is where the flag matters: leaving one closes the lists of the
    // global menu. A general view needs no entry here.
    for (const auto name : {ViewNames::TownGameEventAreaEventQuestSelect, ViewNames::TownGameEventCorpsChoice,
                            ViewNames::TownGameEventEncoreEventMap, ViewNames::TownGameEventQuestList,
                            ViewNames::TownGvgTeamList, ViewNames::TownGroupLinks, ViewNames::TownGroupLinksGachaTop})
        entry(name).IsForceCloseInnerViewOnTransitionEnter = true;
    // Also popups only. `TownGroupLinks` and `TownGroupLinksGachaTop` stand in both lists, since
    // the two flags are independent: one concerns the menu's lists, the other the fade of the
    // screen.
    for (const auto name : {ViewNames::TownGroupLinks, ViewNames::TownGroupLinksGachaTop, ViewNames::TownMissionDialog,
                            ViewNames::TownMissionUnitCampaign, ViewNames::TownSevenDaysChallenge})
        entry(name).IsForceTransitionScreenFadeFromPopup = true;
    return index;
}

} // namespace

// The reference stays good until the program ends, and callers cannot change the entries through
// it.
const Index& ViewIndex::Entries()
{
    // Initialised on the first call, and only once even if several threads arrive together. If
    // `BuildIndex` throws, nothing is kept and the next call tries again.
    static const Index entries = BuildIndex();
    return entries;
}

// The pointer leads into the shared map, so the caller must not delete it, and may keep it as
// nothing is added or removed after the build.
const IndexEntry* ViewIndex::Find(std::string_view name)
{
    // Searches with the view itself, without making a string, which works because the map compares
    // with `std::less<>`. The match is exact and case counts.
    const auto found = Entries().find(name);
    return found == Entries().end() ? nullptr : &found->second;
}

} // namespace Orvel

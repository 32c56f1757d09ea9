#pragma once

#include <string_view>

/// The name of every scene: those that the client switches between, the layers of its views, and its stages.
namespace Orvel::Names::Scenes {

inline constexpr std::string_view Bootstrap = "Bootstrap";
inline constexpr std::string_view TemplateViewLayer = "TemplateViewLayer";
inline constexpr std::string_view CommonDialogLayer = "CommonDialogLayer";
inline constexpr std::string_view CommonMaintenanceDialogLayer = "CommonMaintenanceDialogLayer";
inline constexpr std::string_view CommonAddCountPriceListDialogLayer = "CommonAddCountPriceListDialogLayer";
inline constexpr std::string_view CommonAddCountUsingCoinDialogLayer = "CommonAddCountUsingCoinDialogLayer";
inline constexpr std::string_view CommonAddCountUsingItemDialogLayer = "CommonAddCountUsingItemDialogLayer";
inline constexpr std::string_view CommonAllUnitDeckEditLayer = "CommonAllUnitDeckEditLayer";
inline constexpr std::string_view CommonBgMovieLayer = "CommonBgMovieLayer";
inline constexpr std::string_view CommonCampaignWinnerDialogLayer = "CommonCampaignWinnerDialogLayer";
inline constexpr std::string_view CommonCenterMemberSelectLayer = "CommonCenterMemberSelectLayer";
inline constexpr std::string_view CommonCenterPhotoSelectLayer = "CommonCenterPhotoSelectLayer";
inline constexpr std::string_view CommonChatLayer = "CommonChatLayer";
inline constexpr std::string_view CommonCoinConfirmDialogLayer = "CommonCoinConfirmDialogLayer";
inline constexpr std::string_view CommonConsumptionConfirmDialogLayer = "CommonConsumptionConfirmDialogLayer";
inline constexpr std::string_view CommonContactDialogLayer = "CommonContactDialogLayer";
inline constexpr std::string_view CommonDialogMultiStrengthenLayer = "CommonDialogMultiStrengthenLayer";
inline constexpr std::string_view CommonDownloadLayer = "CommonDownloadLayer";
inline constexpr std::string_view CommonEquipmentAutoRemakeConfigDialogLayer =
    "CommonEquipmentAutoRemakeConfigDialogLayer";
inline constexpr std::string_view CommonEquipmentDialogDismantleLayer = "CommonEquipmentDialogDismantleLayer";
inline constexpr std::string_view CommonEquipmentDialogEvolutionLayer = "CommonEquipmentDialogEvolutionLayer";
inline constexpr std::string_view CommonEquipmentDialogLayer = "CommonEquipmentDialogLayer";
inline constexpr std::string_view CommonEquipmentDialogRecycleSelectLayer = "CommonEquipmentDialogRecycleSelectLayer";
inline constexpr std::string_view CommonEquipmentDialogUnionLayer = "CommonEquipmentDialogUnionLayer";
inline constexpr std::string_view CommonEquipmentDialogUnionSelectLayer = "CommonEquipmentDialogUnionSelectLayer";
inline constexpr std::string_view CommonEquipmentFragmentExchangeDialogLayer =
    "CommonEquipmentFragmentExchangeDialogLayer";
inline constexpr std::string_view CommonEquipmentInheritDialogLayer = "CommonEquipmentInheritDialogLayer";
inline constexpr std::string_view CommonEquipmentMountDialogLayer = "CommonEquipmentMountDialogLayer";
inline constexpr std::string_view CommonEquipmentTargetMemberDialogLayer = "CommonEquipmentTargetMemberDialogLayer";
inline constexpr std::string_view CommonExchangeItemsLayer = "CommonExchangeItemsLayer";
inline constexpr std::string_view CommonFrontTopLayer = "CommonFrontTopLayer";
inline constexpr std::string_view CommonGetCenterPhotoLayer = "CommonGetCenterPhotoLayer";
inline constexpr std::string_view CommonGetMemoriaLayer = "CommonGetMemoriaLayer";
inline constexpr std::string_view CommonGetMovieLayer = "CommonGetMovieLayer";
inline constexpr std::string_view CommonGetMusicLayer = "CommonGetMusicLayer";
inline constexpr std::string_view CommonGetPhotoSelectLayer = "CommonGetPhotoSelectLayer";
inline constexpr std::string_view CommonGetRewardDialogLayer = "CommonGetRewardDialogLayer";
inline constexpr std::string_view CommonGetStyleDialogLayer = "CommonGetStyleDialogLayer";
inline constexpr std::string_view CommonGlobalMenuLayer = "CommonGlobalMenuLayer";
inline constexpr std::string_view CommonGuildDetailDialogLayer = "CommonGuildDetailDialogLayer";
inline constexpr std::string_view CommonHelpDialogLayer = "CommonHelpDialogLayer";
inline constexpr std::string_view CommonIdPasswordRegisterDialogLayer = "CommonIdPasswordRegisterDialogLayer";
inline constexpr std::string_view CommonInformationComponentLayer = "CommonInformationComponentLayer";
inline constexpr std::string_view CommonItemConvertDialogLayer = "CommonItemConvertDialogLayer";
inline constexpr std::string_view CommonItemDialogLayer = "CommonItemDialogLayer";
inline constexpr std::string_view CommonItemDialogSliderLayer = "CommonItemDialogSliderLayer";
inline constexpr std::string_view CommonItemReceivedDialogLayer = "CommonItemReceivedDialogLayer";
inline constexpr std::string_view CommonItemSellDialogLayer = "CommonItemSellDialogLayer";
inline constexpr std::string_view CommonLiveDemoSceneLayer = "CommonLiveDemoSceneLayer";
inline constexpr std::string_view CommonLiveResultDetailLayer = "CommonLiveResultDetailLayer";
inline constexpr std::string_view CommonLiveResultLayer = "CommonLiveResultLayer";
inline constexpr std::string_view CommonMemberSelectDialogLayer = "CommonMemberSelectDialogLayer";
inline constexpr std::string_view CommonMemoriaDialogAwakeningBonusLayer = "CommonMemoriaDialogAwakeningBonusLayer";
inline constexpr std::string_view CommonMemoriaDialogAwakeningInformationLayer =
    "CommonMemoriaDialogAwakeningInformationLayer";
inline constexpr std::string_view CommonMinimumFrontTopLayer = "CommonMinimumFrontTopLayer";
inline constexpr std::string_view CommonMovieDownloadLayer = "CommonMovieDownloadLayer";
inline constexpr std::string_view CommonMoviePlayerLayer = "CommonMoviePlayerLayer";
inline constexpr std::string_view CommonOffscreenViewLayer = "CommonOffscreenViewLayer";
inline constexpr std::string_view CommonOpenUnitAvatarViewLayer = "CommonOpenUnitAvatarViewLayer";
inline constexpr std::string_view CommonPackItemDetailDialogLayer = "CommonPackItemDetailDialogLayer";
inline constexpr std::string_view CommonPhotoGalleryLayer = "CommonPhotoGalleryLayer";
inline constexpr std::string_view CommonPointRewardDialogLayer = "CommonPointRewardDialogLayer";
inline constexpr std::string_view CommonPurchasedDialogLayer = "CommonPurchasedDialogLayer";
inline constexpr std::string_view CommonShopConfirmPackDialogLayer = "CommonShopConfirmPackDialogLayer";
inline constexpr std::string_view CommonShortageDialogLayer = "CommonShortageDialogLayer";
inline constexpr std::string_view CommonTermsDialogLayer = "CommonTermsDialogLayer";
inline constexpr std::string_view CommonTransitionViewLayer = "CommonTransitionViewLayer";
inline constexpr std::string_view CommonUpgradeUnitAvatarNotificationLayer = "CommonUpgradeUnitAvatarNotificationLayer";
inline constexpr std::string_view CommonVipServiceDialogLayer = "CommonVipServiceDialogLayer";
inline constexpr std::string_view stage_lesson_001 = "stage_lesson_001";
inline constexpr std::string_view stage_n_001 = "stage_n_001";
inline constexpr std::string_view stage_n_002 = "stage_n_002";
inline constexpr std::string_view stage_studio_001 = "stage_studio_001";
inline constexpr std::string_view stage_tvstudio_001 = "stage_tvstudio_001";
inline constexpr std::string_view DevViewsShortcutLayer = "DevViewsShortcutLayer";
inline constexpr std::string_view TestAdvViewLayer = "TestAdvViewLayer";
inline constexpr std::string_view TestZemLayer = "TestZemLayer";
inline constexpr std::string_view TestBlendMaskLayer = "TestBlendMaskLayer";
inline constexpr std::string_view TestDemoViewLayer = "TestDemoViewLayer";
inline constexpr std::string_view TestEffectViewLayer = "TestEffectViewLayer";
inline constexpr std::string_view TestGvgZemConnectLayer = "TestGvgZemConnectLayer";
inline constexpr std::string_view TestMovieLayer = "TestMovieLayer";
inline constexpr std::string_view TestRenderingTextureLayer = "TestRenderingTextureLayer";
inline constexpr std::string_view TestMovieCodecSampleLayer = "TestMovieCodecSampleLayer";
inline constexpr std::string_view TestSoundLayer = "TestSoundLayer";
inline constexpr std::string_view TestTimelineViewLayer = "TestTimelineViewLayer";
inline constexpr std::string_view TestVibrateLayer = "TestVibrateLayer";
inline constexpr std::string_view Title = "Title";
inline constexpr std::string_view TitleAddDeviceDialogLayer = "TitleAddDeviceDialogLayer";
inline constexpr std::string_view TitleSerialPresentDialogLayer = "TitleSerialPresentDialogLayer";
inline constexpr std::string_view TitleServerChangeDialogLayer = "TitleServerChangeDialogLayer";
inline constexpr std::string_view TitleTermsConfirmDialogLayer = "TitleTermsConfirmDialogLayer";
inline constexpr std::string_view TitleTop1stAndHalfAnnivLayer = "TitleTop1stAndHalfAnnivLayer";
inline constexpr std::string_view TitleTop1stAnnivLayer = "TitleTop1stAnnivLayer";
inline constexpr std::string_view TitleTop2ndAnnivLayer = "TitleTop2ndAnnivLayer";
inline constexpr std::string_view TitleTop2ndHalfAnnivLayer = "TitleTop2ndHalfAnnivLayer";
inline constexpr std::string_view TitleTop3rdAnnivLayer = "TitleTop3rdAnnivLayer";
inline constexpr std::string_view TitleTop3rdHalfAnnivLayer = "TitleTop3rdHalfAnnivLayer";
inline constexpr std::string_view TitleTopLayer = "TitleTopLayer";
inline constexpr std::string_view TitleTopLimitedTestLayer = "TitleTopLimitedTestLayer";
inline constexpr std::string_view TownArchiveAlbumDialogLayer = "TownArchiveAlbumDialogLayer";
inline constexpr std::string_view TownArchiveAlbumMemoriaDialogLayer = "TownArchiveAlbumMemoriaDialogLayer";
inline constexpr std::string_view TownArchiveCharacterRankDialogLayer = "TownArchiveCharacterRankDialogLayer";
inline constexpr std::string_view TownArchiveCharacterRankUpLayer = "TownArchiveCharacterRankUpLayer";
inline constexpr std::string_view TownArchiveEventLiveDemoDialogLayer = "TownArchiveEventLiveDemoDialogLayer";
inline constexpr std::string_view TownArchiveLayer = "TownArchiveLayer";
inline constexpr std::string_view TownArchiveMemberLayer = "TownArchiveMemberLayer";
inline constexpr std::string_view TownArchiveOgDialogLayer = "TownArchiveOgDialogLayer";
inline constexpr std::string_view TownArchivePhotoSelectLayer = "TownArchivePhotoSelectLayer";
inline constexpr std::string_view TownArchiveSpecialStillDialogLayer = "TownArchiveSpecialStillDialogLayer";
inline constexpr std::string_view TownArchiveSpecialStillFilterDialogLayer = "TownArchiveSpecialStillFilterDialogLayer";
inline constexpr std::string_view TownArchiveStillFullScreenLayer = "TownArchiveStillFullScreenLayer";
inline constexpr std::string_view TownBackstageBulkUseDialogLayer = "TownBackstageBulkUseDialogLayer";
inline constexpr std::string_view TownBackstageBuyConfirmDialogLayer = "TownBackstageBuyConfirmDialogLayer";
inline constexpr std::string_view TownBackstageManagementDialogLayer = "TownBackstageManagementDialogLayer";
inline constexpr std::string_view TownBackstageOverflowConfirmDialogLayer = "TownBackstageOverflowConfirmDialogLayer";
inline constexpr std::string_view TownBackstageParameterSelectDialogLayer = "TownBackstageParameterSelectDialogLayer";
inline constexpr std::string_view TownBackstageStatusUpDialogLayer = "TownBackstageStatusUpDialogLayer";
inline constexpr std::string_view TownBackstageTopLayer = "TownBackstageTopLayer";
inline constexpr std::string_view BattleLayer = "BattleLayer";
inline constexpr std::string_view TownBonusShopLayer = "TownBonusShopLayer";
inline constexpr std::string_view TownDailyChargeBonusLayer = "TownDailyChargeBonusLayer";
inline constexpr std::string_view TownDailyChargeBonusExLayer = "TownDailyChargeBonusExLayer";
inline constexpr std::string_view TownFlowerStandDetailDialogLayer = "TownFlowerStandDetailDialogLayer";
inline constexpr std::string_view TownFlowerStandGrowLayer = "TownFlowerStandGrowLayer";
inline constexpr std::string_view TownFlowerStandLevelUpLayer = "TownFlowerStandLevelUpLayer";
inline constexpr std::string_view TownFlowerStandOpenEffectListDialogLayer = "TownFlowerStandOpenEffectListDialogLayer";
inline constexpr std::string_view TownFlowerStandTopLayer = "TownFlowerStandTopLayer";
inline constexpr std::string_view TownFriendDialogLayer = "TownFriendDialogLayer";
inline constexpr std::string_view TownGachaCouponDialogLayer = "TownGachaCouponDialogLayer";
inline constexpr std::string_view TownGachaFragmentCompleteDialogLayer = "TownGachaFragmentCompleteDialogLayer";
inline constexpr std::string_view TownGachaHistoryDialogLayer = "TownGachaHistoryDialogLayer";
inline constexpr std::string_view TownGachaPointRewardDialogLayer = "TownGachaPointRewardDialogLayer";
inline constexpr std::string_view TownGachaResultLayer = "TownGachaResultLayer";
inline constexpr std::string_view TownGachaStepBonusDialogLayer = "TownGachaStepBonusDialogLayer";
inline constexpr std::string_view TownGachaSubUnitMemoriaLineupDialogLayer = "TownGachaSubUnitMemoriaLineupDialogLayer";
inline constexpr std::string_view TownGachaTopLayer = "TownGachaTopLayer";
inline constexpr std::string_view TownGroupLinksCardListLayer = "TownGroupLinksCardListLayer";
inline constexpr std::string_view TownGroupLinksDetailDialogLayer = "TownGroupLinksDetailDialogLayer";
inline constexpr std::string_view TownGroupLinksEffectLayer = "TownGroupLinksEffectLayer";
inline constexpr std::string_view TownGroupLinksEnhanceDialogLayer = "TownGroupLinksEnhanceDialogLayer";
inline constexpr std::string_view TownGroupLinksFragmentContributeConfirmDialogLayer =
    "TownGroupLinksFragmentContributeConfirmDialogLayer";
inline constexpr std::string_view TownGroupLinksFragmentRequestDialogLayer = "TownGroupLinksFragmentRequestDialogLayer";
inline constexpr std::string_view TownGroupLinksFragmentRequestListLayer = "TownGroupLinksFragmentRequestListLayer";
inline constexpr std::string_view TownGroupLinksLayer = "TownGroupLinksLayer";
inline constexpr std::string_view TownGroupLinksListLayer = "TownGroupLinksListLayer";
inline constexpr std::string_view TownGroupLinksSelectDialogLayer = "TownGroupLinksSelectDialogLayer";
inline constexpr std::string_view TownGroupLinksSkillDialogLayer = "TownGroupLinksSkillDialogLayer";
inline constexpr std::string_view TownGroupLinksSortDialogLayer = "TownGroupLinksSortDialogLayer";
inline constexpr std::string_view TownGroupLinksGachaDetailDialogLayer = "TownGroupLinksGachaDetailDialogLayer";
inline constexpr std::string_view TownGroupLinksGachaHistoryDialogLayer = "TownGroupLinksGachaHistoryDialogLayer";
inline constexpr std::string_view TownGroupLinksGachaResultLayer = "TownGroupLinksGachaResultLayer";
inline constexpr std::string_view TownGroupLinksGachaTopLayer = "TownGroupLinksGachaTopLayer";
inline constexpr std::string_view TownGuildRaidLayer = "TownGuildRaidLayer";
inline constexpr std::string_view TownGuildRaidMissionRewardLayer = "TownGuildRaidMissionRewardLayer";
inline constexpr std::string_view TownGuildRaidRankingLayer = "TownGuildRaidRankingLayer";
inline constexpr std::string_view TownGuildRaidRewardConfirmationLayer = "TownGuildRaidRewardConfirmationLayer";
inline constexpr std::string_view TownGuildRaidScoreLayer = "TownGuildRaidScoreLayer";
inline constexpr std::string_view TownGuildRaidWeeklyCountConfirmDialogLayer =
    "TownGuildRaidWeeklyCountConfirmDialogLayer";
inline constexpr std::string_view TownGuildAdminDialogLayer = "TownGuildAdminDialogLayer";
inline constexpr std::string_view TownGuildCreateDialogLayer = "TownGuildCreateDialogLayer";
inline constexpr std::string_view TownGuildGiftDialogLayer = "TownGuildGiftDialogLayer";
inline constexpr std::string_view TownGuildIconSelectDialogLayer = "TownGuildIconSelectDialogLayer";
inline constexpr std::string_view TownGuildIconSortDialogLayer = "TownGuildIconSortDialogLayer";
inline constexpr std::string_view TownGuildInformationDialogLayer = "TownGuildInformationDialogLayer";
inline constexpr std::string_view TownGuildLeaveDialogLayer = "TownGuildLeaveDialogLayer";
inline constexpr std::string_view TownGuildLoginBonusLayer = "TownGuildLoginBonusLayer";
inline constexpr std::string_view TownGuildMemberInformationDialogLayer = "TownGuildMemberInformationDialogLayer";
inline constexpr std::string_view TownGuildPurgeDialogLayer = "TownGuildPurgeDialogLayer";
inline constexpr std::string_view TownGuildRequestUserListDialogLayer = "TownGuildRequestUserListDialogLayer";
inline constexpr std::string_view TownGuildTermsDialogLayer = "TownGuildTermsDialogLayer";
inline constexpr std::string_view TownGuildTextFieldDialogLayer = "TownGuildTextFieldDialogLayer";
inline constexpr std::string_view TownGuildTopLayer = "TownGuildTopLayer";
inline constexpr std::string_view TownGuildTourMessageSettingDialogLayer = "TownGuildTourMessageSettingDialogLayer";
inline constexpr std::string_view TownAlertDialogLayer = "TownAlertDialogLayer";
inline constexpr std::string_view TownAlertMessageDialogLayer = "TownAlertMessageDialogLayer";
inline constexpr std::string_view TownHomeAvatarAppealMovieLayer = "TownHomeAvatarAppealMovieLayer";
inline constexpr std::string_view TownHomeEyecatchLayer = "TownHomeEyecatchLayer";
inline constexpr std::string_view TownHomeLayer = "TownHomeLayer";
inline constexpr std::string_view TownHomeMenuCoinDialogLayer = "TownHomeMenuCoinDialogLayer";
inline constexpr std::string_view TownHomeMenuNoteDialogLayer = "TownHomeMenuNoteDialogLayer";
inline constexpr std::string_view TownHomeMenuOptionDialogLayer = "TownHomeMenuOptionDialogLayer";
inline constexpr std::string_view TownHomeMenuOthersDialogLayer = "TownHomeMenuOthersDialogLayer";
inline constexpr std::string_view TownHomeVisualMenuLayer = "TownHomeVisualMenuLayer";
inline constexpr std::string_view TownTutorialReviewDialogLayer = "TownTutorialReviewDialogLayer";
inline constexpr std::string_view TownInformationLoginInfoLayer = "TownInformationLoginInfoLayer";
inline constexpr std::string_view TownInformationTopLayer = "TownInformationTopLayer";
inline constexpr std::string_view TownInventoryBulkDesignDialogLayer = "TownInventoryBulkDesignDialogLayer";
inline constexpr std::string_view TownInventoryBulkDesignResultDialogLayer = "TownInventoryBulkDesignResultDialogLayer";
inline constexpr std::string_view TownInventoryCenterMemoriaFilterDialogLayer =
    "TownInventoryCenterMemoriaFilterDialogLayer";
inline constexpr std::string_view TownInventoryCenterMemoriaSortDialogLayer =
    "TownInventoryCenterMemoriaSortDialogLayer";
inline constexpr std::string_view TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer =
    "TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer";
inline constexpr std::string_view TownInventoryDesignCoinRefreshLayer = "TownInventoryDesignCoinRefreshLayer";
inline constexpr std::string_view TownInventoryDesignDialogLayer = "TownInventoryDesignDialogLayer";
inline constexpr std::string_view TownInventoryExchangeItemDialogLayer = "TownInventoryExchangeItemDialogLayer";
inline constexpr std::string_view TownInventoryFilterDialogLayer = "TownInventoryFilterDialogLayer";
inline constexpr std::string_view TownInventoryJewelSynthesizeDialogLayer = "TownInventoryJewelSynthesizeDialogLayer";
inline constexpr std::string_view TownInventoryLayer = "TownInventoryLayer";
inline constexpr std::string_view TownInventoryLotteryBoxExDialogLayer = "TownInventoryLotteryBoxExDialogLayer";
inline constexpr std::string_view TownInventoryRemakeBundleMountDialogLayer =
    "TownInventoryRemakeBundleMountDialogLayer";
inline constexpr std::string_view TownInventoryRemakeDialogLayer = "TownInventoryRemakeDialogLayer";
inline constexpr std::string_view TownInventoryRemakeSelectLayer = "TownInventoryRemakeSelectLayer";
inline constexpr std::string_view TownInventorySellBundleDialogLayer = "TownInventorySellBundleDialogLayer";
inline constexpr std::string_view TownInventorySetTreasureBoxDialogLayer = "TownInventorySetTreasureBoxDialogLayer";
inline constexpr std::string_view TownInventorySkillEnhancementDialogLayer = "TownInventorySkillEnhancementDialogLayer";
inline constexpr std::string_view TownInventorySubUnitMemoriaFilterDialogLayer =
    "TownInventorySubUnitMemoriaFilterDialogLayer";
inline constexpr std::string_view TownInventorySubUnitMemoriaSortDialogLayer =
    "TownInventorySubUnitMemoriaSortDialogLayer";
inline constexpr std::string_view TownInventoryTreasureBoxDialogLayer = "TownInventoryTreasureBoxDialogLayer";
inline constexpr std::string_view TownInventoryUnlockTreasureBoxDialogLayer =
    "TownInventoryUnlockTreasureBoxDialogLayer";
inline constexpr std::string_view TownInventoryUseRainbowFragmentConfirmDialogLayer =
    "TownInventoryUseRainbowFragmentConfirmDialogLayer";
inline constexpr std::string_view TownInventoryUseRainbowFragmentDialogLayer =
    "TownInventoryUseRainbowFragmentDialogLayer";
inline constexpr std::string_view TownLimitedBonusLayer = "TownLimitedBonusLayer";
inline constexpr std::string_view TownLimitedGachaHistoryDialogLayer = "TownLimitedGachaHistoryDialogLayer";
inline constexpr std::string_view TownLimitedGachaLineupDetailLayer = "TownLimitedGachaLineupDetailLayer";
inline constexpr std::string_view TownLimitedGachaResetConfirmDialogLayer = "TownLimitedGachaResetConfirmDialogLayer";
inline constexpr std::string_view TownLimitedGachaResultLayer = "TownLimitedGachaResultLayer";
inline constexpr std::string_view TownLimitedGachaTopLayer = "TownLimitedGachaTopLayer";
inline constexpr std::string_view TownGameEventAreaEventQuestSelectLayer = "TownGameEventAreaEventQuestSelectLayer";
inline constexpr std::string_view TownGameEventCorpsChoiceLayer = "TownGameEventCorpsChoiceLayer";
inline constexpr std::string_view TownGameEventCorpsConditionsLayer = "TownGameEventCorpsConditionsLayer";
inline constexpr std::string_view TownGameEventEffectStyleDialogLayer = "TownGameEventEffectStyleDialogLayer";
inline constexpr std::string_view TownGameEventEncoreEventBonusDialogLayer = "TownGameEventEncoreEventBonusDialogLayer";
inline constexpr std::string_view TownGameEventEncoreEventDifficultySelectLayer =
    "TownGameEventEncoreEventDifficultySelectLayer";
inline constexpr std::string_view TownGameEventEncoreEventLiveResultLayer = "TownGameEventEncoreEventLiveResultLayer";
inline constexpr std::string_view TownGameEventEncoreEventMapLayer = "TownGameEventEncoreEventMapLayer";
inline constexpr std::string_view TownGameEventEncoreEventMemberBrowseLayer =
    "TownGameEventEncoreEventMemberBrowseLayer";
inline constexpr std::string_view TownGameEventEncoreEventMemberSelectLayer =
    "TownGameEventEncoreEventMemberSelectLayer";
inline constexpr std::string_view TownGameEventEncoreEventMemberSortDialogLayer =
    "TownGameEventEncoreEventMemberSortDialogLayer";
inline constexpr std::string_view TownGameEventEncoreEventMemoriaEditLayer = "TownGameEventEncoreEventMemoriaEditLayer";
inline constexpr std::string_view TownGameEventEncoreEventRewardDialogLayer =
    "TownGameEventEncoreEventRewardDialogLayer";
inline constexpr std::string_view TownGameEventEncoreEventRivalInformationLayer =
    "TownGameEventEncoreEventRivalInformationLayer";
inline constexpr std::string_view TownGameEventGuildEventRankingLayer = "TownGameEventGuildEventRankingLayer";
inline constexpr std::string_view TownGameEventGuildEventRewardDialogLayer = "TownGameEventGuildEventRewardDialogLayer";
inline constexpr std::string_view TownGameEventHistoryDialogLayer = "TownGameEventHistoryDialogLayer";
inline constexpr std::string_view TownGameEventLiveResultLayer = "TownGameEventLiveResultLayer";
inline constexpr std::string_view TownGameEventPasswordInputLayer = "TownGameEventPasswordInputLayer";
inline constexpr std::string_view TownGameEventPresentChanceLayer = "TownGameEventPresentChanceLayer";
inline constexpr std::string_view TownGameEventQuestInformationDialogLayer = "TownGameEventQuestInformationDialogLayer";
inline constexpr std::string_view TownGameEventQuestListLayer = "TownGameEventQuestListLayer";
inline constexpr std::string_view TownGameEventRankingLayer = "TownGameEventRankingLayer";
inline constexpr std::string_view TownGameEventScheduleDialogLayer = "TownGameEventScheduleDialogLayer";
inline constexpr std::string_view TownGameEventTopLayer = "TownGameEventTopLayer";
inline constexpr std::string_view TownGvgAchievementRewardDialogLayer = "TownGvgAchievementRewardDialogLayer";
inline constexpr std::string_view TownGvgBattleStatusLayer = "TownGvgBattleStatusLayer";
inline constexpr std::string_view TownGvgBonusCharacterDialogLayer = "TownGvgBonusCharacterDialogLayer";
inline constexpr std::string_view TownGvgClassAnnouncementLayer = "TownGvgClassAnnouncementLayer";
inline constexpr std::string_view TownGvgClassInformationDialogLayer = "TownGvgClassInformationDialogLayer";
inline constexpr std::string_view TownGvgClassRankingDialogLayer = "TownGvgClassRankingDialogLayer";
inline constexpr std::string_view TownGvgGuildDetailDialogLayer = "TownGvgGuildDetailDialogLayer";
inline constexpr std::string_view TownGvgInformationLayer = "TownGvgInformationLayer";
inline constexpr std::string_view TownGvgLandmarkDetailLayer = "TownGvgLandmarkDetailLayer";
inline constexpr std::string_view TownGvgLandmarkListDialogLayer = "TownGvgLandmarkListDialogLayer";
inline constexpr std::string_view TownGvgMapLayer = "TownGvgMapLayer";
inline constexpr std::string_view TownGvgMemberSelectLayer = "TownGvgMemberSelectLayer";
inline constexpr std::string_view TownGvgSeasonMusicLayer = "TownGvgSeasonMusicLayer";
inline constexpr std::string_view TownGvgSeasonResultAnnouncementLayer = "TownGvgSeasonResultAnnouncementLayer";
inline constexpr std::string_view TownGvgTeamListLayer = "TownGvgTeamListLayer";
inline constexpr std::string_view TownGvgWeeklyRewardDialogLayer = "TownGvgWeeklyRewardDialogLayer";
inline constexpr std::string_view TownPvpExHistoryLayer = "TownPvpExHistoryLayer";
inline constexpr std::string_view TownPvpExPointInformationLayer = "TownPvpExPointInformationLayer";
inline constexpr std::string_view TownPvpExRankingLayer = "TownPvpExRankingLayer";
inline constexpr std::string_view TownPvpExRewardDialogLayer = "TownPvpExRewardDialogLayer";
inline constexpr std::string_view TownPvpExTopLayer = "TownPvpExTopLayer";
inline constexpr std::string_view TownPvpHistoryDialogLayer = "TownPvpHistoryDialogLayer";
inline constexpr std::string_view TownPvpRankingRewardDialogLayer = "TownPvpRankingRewardDialogLayer";
inline constexpr std::string_view TownPvpTopLayer = "TownPvpTopLayer";
inline constexpr std::string_view TownRealRewardDialogLayer = "TownRealRewardDialogLayer";
inline constexpr std::string_view TownLoginBonusCompensateConfirmDialogLayer =
    "TownLoginBonusCompensateConfirmDialogLayer";
inline constexpr std::string_view TownLoginBonusLayer = "TownLoginBonusLayer";
inline constexpr std::string_view TownLoginBonusRewardConfirmDialogLayer = "TownLoginBonusRewardConfirmDialogLayer";
inline constexpr std::string_view TownLotteryLoginBonusListDialogLayer = "TownLotteryLoginBonusListDialogLayer";
inline constexpr std::string_view TownMonthlyLoginBonusListDialogLayer = "TownMonthlyLoginBonusListDialogLayer";
inline constexpr std::string_view TownMemberArcanumStatusUpDialogLayer = "TownMemberArcanumStatusUpDialogLayer";
inline constexpr std::string_view TownMemberAwakeningLayer = "TownMemberAwakeningLayer";
inline constexpr std::string_view TownMemberCatalogDialogLayer = "TownMemberCatalogDialogLayer";
inline constexpr std::string_view TownMemberCenterSkillAutoEnhanceDialogLayer =
    "TownMemberCenterSkillAutoEnhanceDialogLayer";
inline constexpr std::string_view TownMemberCenterSkillEnhanceLayer = "TownMemberCenterSkillEnhanceLayer";
inline constexpr std::string_view TownMemberCenterSkillLayer = "TownMemberCenterSkillLayer";
inline constexpr std::string_view TownMemberCenterTypeChangedDialogLayer = "TownMemberCenterTypeChangedDialogLayer";
inline constexpr std::string_view TownMemberCenterTypeSelectConfirmDialogLayer =
    "TownMemberCenterTypeSelectConfirmDialogLayer";
inline constexpr std::string_view TownMemberCenterTypeSelectLayer = "TownMemberCenterTypeSelectLayer";
inline constexpr std::string_view TownMemberCenterUnitDetailLayer = "TownMemberCenterUnitDetailLayer";
inline constexpr std::string_view TownMemberEquipmentChangeDialogLayer = "TownMemberEquipmentChangeDialogLayer";
inline constexpr std::string_view TownMemberFilterDialogLayer = "TownMemberFilterDialogLayer";
inline constexpr std::string_view TownMemberLayer = "TownMemberLayer";
inline constexpr std::string_view TownMemberLessonBatchConfirmDialogLayer = "TownMemberLessonBatchConfirmDialogLayer";
inline constexpr std::string_view TownMemberLessonDialogLayer = "TownMemberLessonDialogLayer";
inline constexpr std::string_view TownMemberLibraryArcanumFilterDialogLayer =
    "TownMemberLibraryArcanumFilterDialogLayer";
inline constexpr std::string_view TownMemberLibraryArcanumSortDialogLayer = "TownMemberLibraryArcanumSortDialogLayer";
inline constexpr std::string_view TownMemberLibraryCenterMemoriaFilterDialogLayer =
    "TownMemberLibraryCenterMemoriaFilterDialogLayer";
inline constexpr std::string_view TownMemberLibraryCenterMemoriaSortDialogLayer =
    "TownMemberLibraryCenterMemoriaSortDialogLayer";
inline constexpr std::string_view TownMemberLibraryDialogLayer = "TownMemberLibraryDialogLayer";
inline constexpr std::string_view TownMemberLibrarySubUnitMemoriaFilterDialogLayer =
    "TownMemberLibrarySubUnitMemoriaFilterDialogLayer";
inline constexpr std::string_view TownMemberLibrarySubUnitMemoriaSortDialogLayer =
    "TownMemberLibrarySubUnitMemoriaSortDialogLayer";
inline constexpr std::string_view TownMemberLibraryUnitFilterDialogLayer = "TownMemberLibraryUnitFilterDialogLayer";
inline constexpr std::string_view TownMemberLibraryUnitSortDialogLayer = "TownMemberLibraryUnitSortDialogLayer";
inline constexpr std::string_view TownMemberMemoriaDetailLayer = "TownMemberMemoriaDetailLayer";
inline constexpr std::string_view TownMemberMissionDialogLayer = "TownMemberMissionDialogLayer";
inline constexpr std::string_view TownMemberMusicSelectLayer = "TownMemberMusicSelectLayer";
inline constexpr std::string_view TownMemberPartyFilterDialogLayer = "TownMemberPartyFilterDialogLayer";
inline constexpr std::string_view TownMemberPartySelectLayer = "TownMemberPartySelectLayer";
inline constexpr std::string_view TownMemberPartySortDialogLayer = "TownMemberPartySortDialogLayer";
inline constexpr std::string_view TownMemberSetListDialogLayer = "TownMemberSetListDialogLayer";
inline constexpr std::string_view TownMemberSortDialogLayer = "TownMemberSortDialogLayer";
inline constexpr std::string_view TownMemberStatusDetailLayer = "TownMemberStatusDetailLayer";
inline constexpr std::string_view TownMemberStylePurchaseConfirmDialogLayer =
    "TownMemberStylePurchaseConfirmDialogLayer";
inline constexpr std::string_view TownMemberStylePurchasedDialogLayer = "TownMemberStylePurchasedDialogLayer";
inline constexpr std::string_view TownMemberStyleSelectFilterDialogLayer = "TownMemberStyleSelectFilterDialogLayer";
inline constexpr std::string_view TownMemberStyleSelectLayer = "TownMemberStyleSelectLayer";
inline constexpr std::string_view TownMemberSubUnitDetailLayer = "TownMemberSubUnitDetailLayer";
inline constexpr std::string_view TownMemberSubUnitMemoriaDetailLayer = "TownMemberSubUnitMemoriaDetailLayer";
inline constexpr std::string_view TownMemberTrainingDialogLayer = "TownMemberTrainingDialogLayer";
inline constexpr std::string_view TownMemberUnitDialogLayer = "TownMemberUnitDialogLayer";
inline constexpr std::string_view TownOpenArcanumByItemDialogLayer = "TownOpenArcanumByItemDialogLayer";
inline constexpr std::string_view TownMemoriaAwakeningDialogLayer = "TownMemoriaAwakeningDialogLayer";
inline constexpr std::string_view TownMemoriaChangeDialogLayer = "TownMemoriaChangeDialogLayer";
inline constexpr std::string_view TownMemoriaChangeFavoriteDialogLayer = "TownMemoriaChangeFavoriteDialogLayer";
inline constexpr std::string_view TownMemoriaDetailDialogLayer = "TownMemoriaDetailDialogLayer";
inline constexpr std::string_view TownMemoriaFilterDialogLayer = "TownMemoriaFilterDialogLayer";
inline constexpr std::string_view TownMemoriaListLayer = "TownMemoriaListLayer";
inline constexpr std::string_view TownMemoriaRecommendationDialogLayer = "TownMemoriaRecommendationDialogLayer";
inline constexpr std::string_view TownMemoriaSortDialogLayer = "TownMemoriaSortDialogLayer";
inline constexpr std::string_view TownMissionDialogLayer = "TownMissionDialogLayer";
inline constexpr std::string_view TownMissionSummaryDialogLayer = "TownMissionSummaryDialogLayer";
inline constexpr std::string_view TownMissionTotalBonusDialogLayer = "TownMissionTotalBonusDialogLayer";
inline constexpr std::string_view TownMissionPassLayer = "TownMissionPassLayer";
inline constexpr std::string_view TownMissionPickupLayer = "TownMissionPickupLayer";
inline constexpr std::string_view TownMissionUnitCampaignLayer = "TownMissionUnitCampaignLayer";
inline constexpr std::string_view TownOtherPlayerMemoriaLayer = "TownOtherPlayerMemoriaLayer";
inline constexpr std::string_view TownOtherPlayerPartyContentsSelectDialogLayer =
    "TownOtherPlayerPartyContentsSelectDialogLayer";
inline constexpr std::string_view TownOtherPlayerPartyLayer = "TownOtherPlayerPartyLayer";
inline constexpr std::string_view TownOtherPlayerSubUnitMemoriaDialogLayer = "TownOtherPlayerSubUnitMemoriaDialogLayer";
inline constexpr std::string_view TownPresentDialogLayer = "TownPresentDialogLayer";
inline constexpr std::string_view TownPresentHistoryDialogLayer = "TownPresentHistoryDialogLayer";
inline constexpr std::string_view TownPresentPartyMemberSelectLayer = "TownPresentPartyMemberSelectLayer";
inline constexpr std::string_view TownPresentPartyPointRewardLayer = "TownPresentPartyPointRewardLayer";
inline constexpr std::string_view TownPresentPartyTopLayer = "TownPresentPartyTopLayer";
inline constexpr std::string_view TownBulkProduceDialogLayer = "TownBulkProduceDialogLayer";
inline constexpr std::string_view TownProduceBonusDialogLayer = "TownProduceBonusDialogLayer";
inline constexpr std::string_view TownProduceCampaignDialogLayer = "TownProduceCampaignDialogLayer";
inline constexpr std::string_view TownProduceFriendListDialogLayer = "TownProduceFriendListDialogLayer";
inline constexpr std::string_view TownProduceLayer = "TownProduceLayer";
inline constexpr std::string_view TownProduceLiveSkipDialogLayer = "TownProduceLiveSkipDialogLayer";
inline constexpr std::string_view TownProduceNpcListDialogLayer = "TownProduceNpcListDialogLayer";
inline constexpr std::string_view TownProduceStageDetailDialogLayer = "TownProduceStageDetailDialogLayer";
inline constexpr std::string_view TownResidentProduceLayer = "TownResidentProduceLayer";
inline constexpr std::string_view TownMyProfileChangeNameLayer = "TownMyProfileChangeNameLayer";
inline constexpr std::string_view TownMyProfileLayer = "TownMyProfileLayer";
inline constexpr std::string_view TownOtherPlayerProfileLayer = "TownOtherPlayerProfileLayer";
inline constexpr std::string_view TownProfileCenterChangeConfirmLayer = "TownProfileCenterChangeConfirmLayer";
inline constexpr std::string_view TownProfileDisplaySettingDialogLayer = "TownProfileDisplaySettingDialogLayer";
inline constexpr std::string_view TownProfileEvolutionLayer = "TownProfileEvolutionLayer";
inline constexpr std::string_view TownSelectProfileEmblemFilterDialogLayer = "TownSelectProfileEmblemFilterDialogLayer";
inline constexpr std::string_view TownSelectProfileEmblemLayer = "TownSelectProfileEmblemLayer";
inline constexpr std::string_view TownSelectProfileEmblemSortDialogLayer = "TownSelectProfileEmblemSortDialogLayer";
inline constexpr std::string_view TownSelectProfileStillDialogLayer = "TownSelectProfileStillDialogLayer";
inline constexpr std::string_view TownSelectProfileStillFilterDialogLayer = "TownSelectProfileStillFilterDialogLayer";
inline constexpr std::string_view TownSelectProfileStillSortDialogLayer = "TownSelectProfileStillSortDialogLayer";
inline constexpr std::string_view TownSelectProfileThumbnailFilterDialogLayer =
    "TownSelectProfileThumbnailFilterDialogLayer";
inline constexpr std::string_view TownSelectProfileThumbnailLayer = "TownSelectProfileThumbnailLayer";
inline constexpr std::string_view TownSelectProfileThumbnailSortDialogLayer =
    "TownSelectProfileThumbnailSortDialogLayer";
inline constexpr std::string_view TownRankingLayer = "TownRankingLayer";
inline constexpr std::string_view TownSevenDaysChallengeLayer = "TownSevenDaysChallengeLayer";
inline constexpr std::string_view TownShopConfirmDialogLayer = "TownShopConfirmDialogLayer";
inline constexpr std::string_view TownShopExchangeMemberFragmentChartDialogLayer =
    "TownShopExchangeMemberFragmentChartDialogLayer";
inline constexpr std::string_view TownShopRefreshDialogLayer = "TownShopRefreshDialogLayer";
inline constexpr std::string_view TownShopTopLayer = "TownShopTopLayer";
inline constexpr std::string_view TownSpecialMemberShopLayer = "TownSpecialMemberShopLayer";
inline constexpr std::string_view TownStageUpPassLayer = "TownStageUpPassLayer";
inline constexpr std::string_view TownSubUnitMemoriaAwakeningDialogLayer = "TownSubUnitMemoriaAwakeningDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaAwakeningInformationDialogLayer =
    "TownSubUnitMemoriaAwakeningInformationDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaChangeConfirmDialogLayer =
    "TownSubUnitMemoriaChangeConfirmDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaChangeDialogLayer = "TownSubUnitMemoriaChangeDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaDetailDialogLayer = "TownSubUnitMemoriaDetailDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaEditFilterDialogLayer = "TownSubUnitMemoriaEditFilterDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaEditLayer = "TownSubUnitMemoriaEditLayer";
inline constexpr std::string_view TownSubUnitMemoriaEditSortDialogLayer = "TownSubUnitMemoriaEditSortDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaFilterDialogLayer = "TownSubUnitMemoriaFilterDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaFragmentDialogLayer = "TownSubUnitMemoriaFragmentDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaLevelBonusInformationDialogLayer =
    "TownSubUnitMemoriaLevelBonusInformationDialogLayer";
inline constexpr std::string_view TownSubUnitMemoriaSortDialogLayer = "TownSubUnitMemoriaSortDialogLayer";
inline constexpr std::string_view Town = "Town";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view TutorialBackgroundDownloadLayer = "TutorialBackgroundDownloadLayer";
inline constexpr std::string_view TutorialBackgroundLayer = "TutorialBackgroundLayer";
inline constexpr std::string_view TutorialBattleLayer = "TutorialBattleLayer";
inline constexpr std::string_view TutorialDownloadConfirmDialogLayer = "TutorialDownloadConfirmDialogLayer";
inline constexpr std::string_view TutorialDownloadLayer = "TutorialDownloadLayer";
inline constexpr std::string_view TutorialEquipmentDialogLayer = "TutorialEquipmentDialogLayer";
inline constexpr std::string_view TutorialFullDownloadConfirmDialogLayer = "TutorialFullDownloadConfirmDialogLayer";
inline constexpr std::string_view TutorialFullDownloadLayer = "TutorialFullDownloadLayer";
inline constexpr std::string_view TutorialGlobalMenuLayer = "TutorialGlobalMenuLayer";
inline constexpr std::string_view TutorialHomeLayer = "TutorialHomeLayer";
inline constexpr std::string_view TutorialInputNameDialogLayer = "TutorialInputNameDialogLayer";
inline constexpr std::string_view TutorialMemberEquipmentChangeDialogLayer = "TutorialMemberEquipmentChangeDialogLayer";
inline constexpr std::string_view TutorialMemberLayer = "TutorialMemberLayer";
inline constexpr std::string_view TutorialMemberUnitDialogLayer = "TutorialMemberUnitDialogLayer";
inline constexpr std::string_view TutorialMoviePlaybackConfirmDialogLayer = "TutorialMoviePlaybackConfirmDialogLayer";
inline constexpr std::string_view TutorialMoviePlayerLayer = "TutorialMoviePlayerLayer";
inline constexpr std::string_view TutorialOpenUnitAvatarViewLayer = "TutorialOpenUnitAvatarViewLayer";
inline constexpr std::string_view TutorialProduceLayer = "TutorialProduceLayer";
inline constexpr std::string_view TutorialStartFlowLayer = "TutorialStartFlowLayer";
inline constexpr std::string_view TutorialStepMoviePlayerLayer = "TutorialStepMoviePlayerLayer";
inline constexpr std::string_view TutorialTextDialogLayer = "TutorialTextDialogLayer";
inline constexpr std::string_view TutorialTipsDialogLayer = "TutorialTipsDialogLayer";
inline constexpr std::string_view ScenarioLayer = "ScenarioLayer";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view InfiniteGridScrollTest = "InfiniteGridScrollTest";

} // namespace Orvel::Names::Scenes

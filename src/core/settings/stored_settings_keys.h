/*
 * Names the entries of the stored settings in three forms: constants used as they stand, pieces
 * and formats that the caller completes, and key objects that build their text when called. An
 * EnvironmentKey adds the environment's short name to its prefix. A WorldKey goes through
 * WithWorldSuffix, which also reads the stored world id by way of WorldId, so the same WorldKey
 * names another entry once the world changes. Both kinds need the environment to be set up first.
 * A saved value is found by its text: after a change of text, the old value stays behind under the
 * old key.
 */
#pragma once

#include <string>
#include <string_view>

namespace Orvel {

/// Every key of the stored settings. A key that depends on the environment or the world is called to get its text as of
/// now: `StoredSettings::GetInt(StoredSettingsKeys::LiveSkip())`.
namespace StoredSettingsKeys {

/// The prefix, the current world's id (-1 before one is chosen) and the environment's short name. Empty, after an
/// error, while there is no environment.
std::string WithWorldSuffix(std::string_view prefix);

// Nothing stands between the prefix and the short name: where that is "dev", WorldId() gives
// "world_iddev".
class EnvironmentKey {
public:
    // Explicit, so that a plain string does not turn into a key unnoticed, and constexpr, so that
    // the keys below are ready before any code runs.
    constexpr explicit EnvironmentKey(std::string_view prefix) : prefix(prefix) {}
    // Unlike WithWorldSuffix, this does not check that the environment is set up. The caller has
    // to see to it, as WorldSettings::WorldIdKey does.
    std::string operator()() const;

private:
    // A view and not a copy, so the text must outlive the key. The literals below last as long as
    // the program, but a temporary std::string would leave this dangling.
    std::string_view prefix;
};

// For world 3 in an environment named "dev", the prefix "LiveSkip" becomes "LiveSkip3dev", and
// before a world is chosen "LiveSkip-1dev". Keep the result only while the world stays the same:
// after a change it still names the old world's entry.
class WorldKey {
public:
    constexpr explicit WorldKey(std::string_view prefix) : prefix(prefix) {}
    // Each call looks the world id up in the stored settings again, which is how the key follows a
    // change of world.
    std::string operator()() const { return WithWorldSuffix(prefix); }

private:
    // As in EnvironmentKey, the text must outlive the key.
    std::string_view prefix;
};

// Shared by every world and environment.
constexpr std::string_view LocalHost = "edited_localhost";
// The text of a plain key depends on neither the environment nor the world, so a value stored in
// one world is also found in the next.
constexpr std::string_view PostManualChannelName = "post_manual_channel_name";
constexpr std::string_view SkipDlcConfirm = "skip_dlc_confirm";
constexpr std::string_view ProduceSetListIndex = "produce_set_list_index";
constexpr std::string_view GameEventBadge = "GameEventBadge";
constexpr std::string_view GameEventIsBattlePlay = "game_event_is_battle_play";
// ClearSaveAccountData deletes by name and does not list the volumes or the graphics options, so
// they outlast a change of account. DeleteAll removes them with the rest.
constexpr std::string_view BgmVolume = "bgm_volume";
constexpr std::string_view SeVolume = "se_volume";
constexpr std::string_view VoiceVolume = "voice_volume";
constexpr std::string_view GraphicsEffectLevel = "graphics_effect_level";
constexpr std::string_view GraphicsRenderScaleLevel = "graphics_renderscale_level";
constexpr std::string_view GraphicsLightweightMode = "graphics_lightweight_mode";
constexpr std::string_view ReceiveEquipmentMaxLocalNotification = "receive_equipment_max_local_notification";
constexpr std::string_view ReceiveRegularRaidLocalNotification = "receive_regular_raid_local_notification";
constexpr std::string_view ReceiveMidnightLocalNotification = "receive_midnight_local_notification";
constexpr std::string_view ReceiveElapsedDayLocalNotification = "receive_elapsedday_local_notification";
constexpr std::string_view ReceiveBackstageGaugeEmptyLocalNotification =
    "receive_backstage_gauge_empty_local_notification";
constexpr std::string_view ReceiveGvgDeclareWarLocalNotification =
    "receive_backstage_gvg_declare_war_local_notification";
constexpr std::string_view ReceiveGvgConquerLocalNotification = "receive_gvg_conquer_local_notification";
// The key holds no date, so the value itself has to tell which day it was stored for.
constexpr std::string_view InformationDisableToday = "information_disable_today";
constexpr std::string_view HelpNewBadgeInfoList = "helpNewBadgeInfoList";
constexpr std::string_view ShopBadgeInfoList = "ShopBadgeInfoList";
constexpr std::string_view PvpBattlePlayFlag = "PvpBattlePlayFlagKey";
constexpr std::string_view PvpExBattlePlayFlag = "PvpExBattlePlayFlagKey";
constexpr std::string_view PvpDateTimeOfLastDeckSyncNotification = "PvpDateTimeOfLastDeckSyncNotification";
constexpr std::string_view VibrateButton = "vibrate_button";
// Of the plain keys, ClearSaveAccountData deletes this one and BattleFailedTips. A new key whose
// value belongs to the account has to be added there to go with it.
constexpr std::string_view GachaSave = "gacha_save";
constexpr std::string_view CenterSkillBadge = "center_skill_badge";
constexpr std::string_view CurrentDownloadRawAssetPathList = "current_download_raw_asset_path_list";
constexpr std::string_view BattleFailedTips = "battle_failed_tips";
constexpr std::string_view RemakeBundle = "remake_bundle";
constexpr std::string_view HomeAdv = "home_adv";
constexpr std::string_view MemberTopTabIndex = "member_top_tab_index";
constexpr std::string_view GvgLandmarkListFilterFlag = "GvgLandmarkListFilterFlag";
// Complete as it stands, unlike SkipGachaFragmentCompleteTodayKey, whose similar text still needs
// two arguments.
constexpr std::string_view SkipGachaFragmentCompleteLineupIds = "skip_gacha_fragment_complete_today_lineup_ids";
constexpr std::string_view LastReviewDate = "storereview_last_review_date";
constexpr std::string_view ReviewShowIds = "storereview_review_show_ids";
// The text differs from the constant's name. The constant can be renamed freely, but with another
// text the stored speed would not be found.
constexpr std::string_view BattleSpeed = "BattleReplaySpeed";
constexpr std::string_view UrlSchemeCampaignId = "url_scheme_campaign_id";
constexpr std::string_view UrlSchemeSerialCode = "url_scheme_serial_code";
constexpr std::string_view UrlSchemeUseWorld = "url_scheme_use_world";
constexpr std::string_view ClearDlcTriggerDate = "ClearDlcTriggerDate";
constexpr std::string_view GvgMapIsLastZoomOut = "GvgMapIsLastZoomOut";

// These go after the environment's name.
constexpr std::string_view PlayerShortId = "_shortId";
// After the short name "dev" this makes "dev_playerId", which gives each environment its own
// player. Used alone, it would be one entry shared by them all.
constexpr std::string_view PlayerId = "_playerId";
constexpr std::string_view PlayerPasswordRegistered = "_password_registered";

// Formats, whose last argument is the player's world id. Where there are two, the first is a lineup id.
constexpr std::string_view GachaChangePickupBadge = "gacha_change_pickup_badge_{0}";
// For the world id 42 the key is "skip_gacha_result_confirm_today_42". Left unformatted, it would
// keep its braces and be one entry for every player.
constexpr std::string_view SkipGachaResultConfirmToday = "skip_gacha_result_confirm_today_{0}";
// Lineup 12 and the world id 42 give "skip_gacha_fragment_complete_today_12_42". Swapped arguments
// would format just as well, and name a different entry.
constexpr std::string_view SkipGachaFragmentCompleteTodayKey = "skip_gacha_fragment_complete_today_{0}_{1}";
constexpr std::string_view SkipGroupLinksGachaResultConfirmToday = "skip_group_links_gacha_result_confirm_today_{0}";
constexpr std::string_view SkipLessonBatchConfirmToday = "skip_lesson_batch_confirm_today_{0}";
// Though the text speaks of a lineup, its single argument is the player's world id.
constexpr std::string_view SkipLimitedGachaResultConfirmToday = "skip_lineup_gacha_result_confirm_today_{0}";

// This has to be an EnvironmentKey: WithWorldSuffix reads the world id through it to build the
// text of a WorldKey, so as a WorldKey it would call itself without end.
constexpr EnvironmentKey WorldId("world_id");
// This and the next two hold no world id, so their text is known before a world is chosen and
// stays the same when it changes.
constexpr EnvironmentKey TutorialProgressInformation("TutorialProgressInformation");
constexpr EnvironmentKey TutorialVersion("TutorialVersion");
constexpr EnvironmentKey OpenInformationTimestamp("information_updated_at");

// Inside this namespace, SortData and FilterData mean these keys, and hide the classes of the same
// names in Orvel.
constexpr WorldKey SortData("KeySortData_v2");
// The world id comes straight after the prefix's last digit: world 3 gives "KeyFilterData_v23",
// then the short name. So no new prefix may be an old one without its final digits, as
// "KeyFilterData_v" in world 23 would give the same text.
constexpr WorldKey FilterData("KeyFilterData_v2");
// ClearSaveAccountData deletes this and ChatSerialNumbers for the current world alone, so it has
// to run while the old world's id is still stored. After that, the keys would name other entries.
constexpr WorldKey PlayerAlertTimestamp("player_alert_messages");
constexpr WorldKey ChatSerialNumbers("chat_serial_numbers");
constexpr WorldKey ChatRecentPostStamps("chat_recent_post_stamps");
constexpr WorldKey Hotdeals("player_hotdeals");
constexpr WorldKey RealRewardBadge("real_reward_badge");
constexpr WorldKey LotteryCampaignBadge("lottery_campaigns_badge");
constexpr WorldKey DisplayedFlowerStandFirstDayOfJoinGuildId("displayed_flower_stand_first_day_of_join_guild_id");
constexpr WorldKey MonthlyLoginBonusListLastViewAt("monthly_login_bonus_list_view_at");
constexpr WorldKey MonthlyLoginBonusListLastViewCompensateLimit("monthly_login_bonus_list_view_compensate_limit");
constexpr WorldKey UnitDialogBadge("unit_dialog_badge");
constexpr WorldKey AvatarIdViewModePairs("AvatarIdViewModePair");
// The number belongs to the prefix, so world 3 gives "BossChallengeCounterV2403" and the short
// name. Under another number the count stored so far would not be found.
constexpr WorldKey BossChallengeCounter("BossChallengeCounterV240");
constexpr WorldKey LessonChallengeCounter("LessonChallengeCounterV240");
constexpr WorldKey GameEventChallengeCounter("GameEventChallengeCounterV240");
constexpr WorldKey SkipGuildRaidWeeklyCountCheckDialog("SkipGuildRaidWeeklyCountCheck");
constexpr WorldKey GvgSeasonMusicFirstLook("GvgSeasonMusicFirstLook");
constexpr WorldKey LiveSkip("LiveSkip");
constexpr WorldKey PresentPartyId("PresentPartyId");
constexpr WorldKey PresentPartyMemberId("PresentPartyMemberId");
constexpr WorldKey PriorityLessonStoneId("PriorityLessonStoneId");
constexpr WorldKey ArchiveMemoriaBadge("ArchiveMemoriaBadge");
constexpr WorldKey ArchiveSpecialBadge("ArchiveSpecialBadge");
constexpr WorldKey ArchiveOtherAlbumBadge("ArchiveOtherAlbumBadge");
constexpr WorldKey ArchiveExtraMovieBadge("ArchiveExtraMovieBadge");
constexpr WorldKey ArchiveEventLiveBadge("ArchiveEventLiveBadge");
constexpr WorldKey HomeVisualMenuMovieTabBadge("HomeVisualMenuMovieTabBadge");
constexpr WorldKey HomeBgmBadge("HomeBgmBadge");
constexpr WorldKey HomeVisualMenuEyecatchTabBadge("HomeVisualMenuEyecatchTabBadge");
constexpr WorldKey SelectedMemberFilterDialogTabIndex("SelectedMemberFilterDialogTabIndex");
constexpr WorldKey SelectedMemberLibraryUnitFilterDialogTabIndex("SelectedMemberLibraryUnitFilterDialogTabIndex");
constexpr WorldKey CanSkipAllTutorialMovies("CanSkipAllTutorialMovies");
constexpr WorldKey StageUpPassDialogOpenToday("StageUpPassDialogOpenToday");
// Cannot be mixed up with StageUpPassDialogOpenToday, although that begins with the same text:
// here a digit or a minus sign follows the prefix, and there a letter.
constexpr WorldKey StageUpPassDialogOpen("StageUpPassDialogOpen");
constexpr WorldKey DirectChargeUpdated("DirectChargeUpdated");
constexpr WorldKey GvgLastPlayConquerStartEffectDate("GvgLastPlayConquerStartEffectDate");
constexpr WorldKey GvgLastPlayConquerEndEffectDate("GvgLastPlayConquerEndEffectDate");
constexpr WorldKey GvgBadgeDate("GvgBadgeDate");
// A list is one value under one key, so storing it replaces the whole list. To add an item, read
// the list first.
constexpr WorldKey NewMusicList("NewMusicList");
constexpr WorldKey PhotoGallerySetting("PhotoGallerySetting");
constexpr WorldKey StyleBadgeInfoList("StyleBadgeInfoList");
constexpr WorldKey ArchiveStillBadgeInfoList("ArchiveStillBadgeInfoList");
constexpr WorldKey ArchiveVoiceBadgeInfoList("ArchiveVoiceBadgeInfoList");
constexpr WorldKey ArchiveMovieBadgeInfoList("ArchiveMovieBadgeInfoList");
constexpr WorldKey ArchiveExtraMovieBadgeInfoList("ArchiveExtraMovieBadgeInfoList");
constexpr WorldKey ArchiveEventLiveBadgeInfoList("ArchiveEventLiveBadgeInfoList");
constexpr WorldKey ArchiveCharacterContentCountList("ArchiveCharacterContentCountList");
constexpr WorldKey ArchiveCharacterPhotoSelectList("ArchiveCharacterPhotoSelectList");
constexpr WorldKey CenterPhotoList("CenterPhotoList");
constexpr WorldKey SetListShuffle("SetListShuffle");
constexpr WorldKey MemoriaAwakeningInfoList("MemoriaAwakeningInfoList");
constexpr WorldKey ReadEventLiveDemo("ReadEventLiveDemo");
constexpr WorldKey ViewedBonusShopIdList("ViewedBonusShopIdList");
constexpr WorldKey ProfileAvatarStillBadge("ProfileAvatarStillBadge");
constexpr WorldKey ProfileFrameBadge("ProfileFrameBadge");
constexpr WorldKey GvgNotMatchingDialogFirstLook("GvgNotMatchingDialogFirstLook");
constexpr WorldKey GvgLastSeasonResultFirstLook("GvgLastSeasonResultFirstLook");
constexpr WorldKey GvgClassAnnouncementFirstLook("GvgClassAnnouncementFirstLook");
constexpr WorldKey GvgRecommendMemberFirstLook("GvgRecommendMemberFirstLook");
constexpr WorldKey StageUpPassBadgeInfo("StageUpPassBadgeInfo");
constexpr WorldKey UsefulMovieBadgeInfo("UsefulMovieBadgeInfo");
constexpr WorldKey ViewedGroupLinksGachaIds("ViewedGroupLinksGachaIds");
constexpr WorldKey GroupLinksBorrowCardBadgeData("GroupLinksBorrowCardBadgeData");
constexpr WorldKey GroupLinksRequestContributeBadgeData("GroupLinksRequestContributeBadgeData");
// The key holds no event id, so whatever differs between events has to be told apart inside the
// value.
constexpr WorldKey EncoreEventDeckData("EncoreEventDeckData");
constexpr WorldKey EncoreEventTipsData("EncoreEventTipsData");
constexpr WorldKey SevenDaysChallengeTips("SevenDaysChallengeTips");
constexpr WorldKey AreaAdv("AreaAdv");
constexpr WorldKey AreaOpen("AreaOpen");
constexpr WorldKey HomeBgmIds("HomeBgmIds");
constexpr WorldKey SpecialMemberShopBadge("SpecialMemberShopBadge");
constexpr WorldKey SkipLimitedGachaOpenAutomaticallyResetConfirm("SkipLimitedGachaOpenAutomaticallyResetConfirm");
/// A battle whose replay was not seen to its end, and a guild raid's score that was not shown, taken up by the next
/// start.
constexpr WorldKey UnfinishedBattleReplay("unfinished_battle_replay");
// Kept for one world, so it is found again only when the next start is in the same world and
// environment.
constexpr WorldKey UnwatchedGuildRaidBattle("unwatched_guild_raid_battle");
/// The rank that the player last saw, and a rise above it that has not been shown yet, taken up by the next home.
constexpr WorldKey UnshownPlayerRankUp("unshown_player_rank_up");
/// The report of a bulk produce that has not been closed yet, taken up by the next start.
constexpr WorldKey UnshownBulkProduceResult("unshown_bulk_produce_result");
/// The stage that the produce's next start is to move the deck to, until a start has asked for it.
constexpr WorldKey ReservedProduceStage("reserved_produce_stage");

} // namespace StoredSettingsKeys

/// Both save at once.
namespace StoredSettingsDelete {

/// For when the account is deleted.
void DeleteAll();
/// For when the device is attached to another account: what belongs to the old one goes, and the options stay.
void ClearSaveAccountData();

} // namespace StoredSettingsDelete

} // namespace Orvel

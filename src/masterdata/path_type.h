#pragma once

#include "base/enum.h"

namespace Orvel {

/// The kinds of asset whose path comes from the master data. The pack stores the numbers: add only at the end.
NAMED_ENUM(PathType, BonusShopBanner, BonusShopIcon, SpriteAtlasPaths, SoundAcf, SoundSe, Effects, CommonCurtainDefault,
           AdvFile, ItemThumbnail, ItemMiniThumbnail, EquipmentThumbnail, EquipmentFragmentThumbnail, EquipmentBase,
           EquipmentFragmentBase, EquipmentFrame, EquipmentFragmentFrame, AvatarLarge, AvatarThumbnail, Emblem,
           ProfileThumbnails, ProfileFrame, HandAccessory, HeadAccessory, SubStage, CostumeGlamorousModel,
           CostumeSlenderModel, DefaultFaceModel, CostumeFaceModel, DefaultHairModel, CostumeHairModel,
           TemplateAvatarModel, CostumeModelMaterialSetting, MainStageTimeline, SubStageTimeline,
           SubStageOverrideSetting, DanceMiniBoneTimeline, DanceLongBoneTimeline, DancePanierBoneTimeline,
           ProduceCampaignCalender, StatusEffectThumbnail, BattleSkillThumbnail, GuildThumbnail, MemoriaThumbnail,
           MemoriaPhoto, ShopSideMenuBanner, ShopArticleThumbnail, ShopArticleWeeklyPassportThumbnail,
           ShopArticleMonthlyPassportThumbnail, CharacterName, CharacterThumbnail, AvatarOutGameMiniBoneMotion,
           AvatarOutGameLongBoneMotion, AvatarOutGamePantsBoneMotion, AvatarOutGamePanierBoneMotion, Voice,
           JacketThumbnail, GachaBanner, GachaForeground, GachaPickup, GachaBackground, GachaMovie,
           GachaPickupSelectBackground, LoginBonusTitleLeftImage, LoginBonusTitleRightImage,
           CampaignLoginBonusBackground, EventNewsShop, EventNewsOutsideApp, CostumeThumbnail, HairstyleThumbnail,
           Still, StillThumbnail, StillMiddle, TutorialPlayerSignin, TutorialPlayerInitialize, TutorialMainUnit,
           TutorialPresentReceive, TutorialDeckEdit, TutorialOpenUnit, TutorialUnitEquipmentSet, TutorialTipsImage,
           TutorialProduceBattle, TutorialProduceBattleByType, TutorialProduceModel, TutorialMember, AdventureScenario,
           TutorialSequenceList, SymbolProfileFrame, SymbolEmblem, SymbolEquipment, SymbolEquipmentSetFragment,
           SymbolCostume, SymbolHairstyle, SymbolMovie, SymbolMusic, SymbolStill, SymbolVoice, SymbolMemoriaFragment,
           FlowerStandThumbnail, GuildRaidBackgroundName, GuildRaidBackgroundAnimationName,
           GuildRaidAvatarAnimationName, FaceModelMaterialSetting, GameEventBanner, GameEventBanner1st,
           GameEventBannerHalf, GameEventBanner2nd, GameEventBg, GameEventBg1st, GameEventBgHalf, GameEventBg2nd,
           EventTipsImage, CostumeModel, CharacterArchiveSelectImage, CharacterArchiveSelectMovie, CharacterArchive,
           CharacterArchiveBG1, CharacterArchiveBG2, CharacterArchiveBG3, ArchiveRule, DanceMotionTimeline,
           BGMLipSyncScriptableData, VoiceLipSyncScriptableData, CharacterAutograph, CharacterAutographRule,
           GvgMapImage, GvgLandmarkLarge, GvgLandmarkMedium, GvgLandmarkSmall, GvgBattleStatusMovie, CenterSelectImage,
           CenterSelectMovie, MovieThumbnail, BGM, BattleFailedAvatar, MusicTitle, MusicTitleThumbnails,
           StageBackgroundScreenMovie, TitleMovie, TitleVoice, TitleCharacter, TitleCharacterBG, LipSyncMotion,
           IdleMotionTimeline, IdleMiniBoneTimeline, IdleLongBoneTimeline, IdlePanierBoneTimeline,
           ConnectMotionTimeline, ConnectMiniBoneTimeline, ConnectLongBoneTimeline, ConnectPanierBoneTimeline,
           CampaignMissionBanner, ConnectMotionTimelineName, GvgMapNightImage, StageUpPassBanner, StageUpPassPanel,
           CampaignMissionHomeButton, DailyChargeBonusHomeButton, EventNewsInformation, ChatStamp,
           PresentPartyTitleImage, PresentPartyBackgroundImage, PresentPartyCharacterImageFor2dMode,
           GroupLinksGachaLineup, MosaicBoardBackground, MosaicBoardBanner, GroupLinksThumbnail, MosaicBoard,
           SymbolArchive, AvatarAppealInfoImage, AvatarMovieShort, AvatarMovieLong, CharacterNameCursive,
           CharacterArchivePhotoSelect, ProfileCardFrame, ProfileCardFrameThumbnail, CharacterNameVertical,
           CharacterNameFutura, CharacterNameVerticalFirst, CharacterNameVerticalLast, CampaignLoginBonusThumbnail,
           PickupMissionIcon, PickupMissionBanner, GameEventQuestThumbnail, DailyChargeBonusExHomeButton,
           DailyChargeBonusExBanner, LoginBonusLotteryBoxThumbnail, PresentPartyIcon, LimitedGachaBackground,
           LimitedGachaBanner, LimitedGachaIcon, SubUnitMemoriaThumbnail, GameEventAreaEventBanner, AwardLiveHomeFrame,
           AwardLiveProfileFrame, GuildRaidBackgroundSetting, GuildRaidBackgroundResourceName, VipServiceBanner,
           AvatarLargeSkin, AvatarThumbnailSkin, CenterMovie, CenterSelectImageSkin, CenterSelectMovieSkin,
           CenterSelectThumbnailDefault, CenterSelectThumbnailSkin);

} // namespace Orvel

#pragma once

#include "base/enum.h"

namespace Orvel {

/// The kinds of background music.
NAMED_ENUM(BgmType, Title = 0, Common = 1, Gacha = 2, GuildRaid = 3, GuildVsGuild = 4, Raid = 5, Archive = 6);

/// The kinds of sound effect. The pack stores the numbers: add only at the end.
NAMED_ENUM(SeType, InTitle, CallTitle, MoveTitle, InLoginBonus, GetLoginBonus, VipLoginBonus, Select, Ok, Cancel,
           Purchase, ChangeScreen, Scroll, OpenMountDialog, CloseMountDialog, OpenUniqueDialog, CloseUniqueDialog,
           OpenParameterBox, CloseParameterBox, RankUpPlayer, EquipmentAttaching, UseLessonStone, LvUpLesson,
           TrainingStart, TrainingSave, UseCoinConfirm, Training, Remake, CompositeEquipmentSet, CompositeMemoriaSet,
           ArchiveCharacterStart, CharacterSlide, CampaignLoginBonus, StillLoginBonus, FlowerStandLevelUp,
           BackstageStatusUp, BackstagePresent, GachaEffect, GachaIconCount1, GachaIconCount2, GachaIconCount3,
           GachaIconCount4, GachaIconCount5, GachaIconCount6, GachaIconCount7, GachaIconCount8, GachaIconCount9,
           GachaIconCount10, GachaLuckyBuff, OpenAvatarStart, OpenAvatarOnCharacter, OpenAvatarAutograph,
           UpgradeAvatarRarity, HotDeal, ArcanumResonance, ArchiveTrustUp, OpenMemoria, OpenMusic, ProduceResult,
           LessonAwakening, LessonAwakeningGetSkill, StartProduce, NextStage, SuccessResult, SuccessCharacterResult,
           FailedResult, AppealCutIn, SkillActivate, Damage, HpRecovery, BuffSkill, DebuffSkill, FailedCharacterResult,
           AttackMove, AvatarExit, AttackActivate, MusicTitleStart, MusicTitleEnd, AttackAvoid, NotActable,
           SuccessItemIconResult, StartFlashGuildRaid, StartChallengeGuildRaid, CutinGuildRaid, CutinCriticalGuildRaid,
           TreasureBoxGaugeUpGuildRaid, TreasureBoxGetGuildRaid, EndTransitionGuildRaid, ResultRewardGuildRaid,
           ResultTreasureBoxOpenGuildRaid, EndFlashGuildRaid, GachaBackCoinEffect, GameEventGuildEventResult,
           GameEventGuildEventResultComplete, GameEventGuildEventEndResult, GameEventSuccessResult,
           GameEventFailedResult, GameEventGuildEventResultGauge, GameEventGuildEventResultCountup,
           GameEventGuildEventEndResultCountup, GameEventResultScore, GameEventResultToRankingResult,
           GameEventResultRankingEventCountUp, GameEventResultRankingEventRank, GameEventResultRankingEventNextReward,
           GameEventGuildEventResultGaugeLoop, GvGStart, GvGEnd, GvGSeasonMusic, GvGConquerPlayer, GvGConquerRival,
           GvGSeasonResult, GvGClassAnnouncement, GvGStandby, GvGVersus, GvGCombo, GvG10Combo, PlayerRankLimit,
           PlayerRankEvolution, AvatarAppealMovieStart, AvatarAppealMovieEnd, AreaEventLiveResultWin, CaptureScreenShot,
           SpecialMemberShop, LRAvatarAppealMovieEnd);

} // namespace Orvel

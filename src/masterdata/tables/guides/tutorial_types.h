/*
 * Numbers the steps, progress points, features, scenes, messages, dialogs, tips and movies of the
 * tutorials. Each enum types a column of one record in tutorials.h, and a scene or movie value is
 * turned into a path by searching that column. The enums are separate number spaces even where
 * names match: DemoProduce is 200 as a step, 40 as a progress point and 1 as a dialog, so a cast
 * from one enum to another picks the wrong entry. None of them names 0, which is what a
 * value-initialised column holds.
 */
#pragma once

#include "base/enum.h"

namespace Orvel {

/// The steps of the first-run tutorial. A later step has a larger number.
NAMED_ENUM(TutorialStepType, Start = 1, PreInstallMovie = 10, OpeningMovie = 51, InputName = 100, Option = 101,
           SelectCenter = 110, AfterSelectCenterAdv = 120, DemoProduce = 200, DemoProduceDialog = 210,
           AfterDemoProduceToHome = 240, AfterDemoProduceMovie = 250, FullDownload = 300, AfterFullDownloadMovie = 301,
           MemberFragment = 311, MemberOpen1 = 312, MemberOpen2 = 313, AfterMemberOpen = 314, AvatarFragmentTips = 315,
           MemberAdv = 316, MemberGuide = 320, BeforeMemberJoin1Adv = 321, MemberJoin1 = 330,
           BeforeMemberJoin2Adv = 400, MemberJoin2 = 401, BeforeProduceAdv = 500, ProduceGuide = 510,
           ProduceMovie = 511, Produce = 520, ProduceTips = 530, ProduceResult = 540, ProduceBossChallengeGuide = 600,
           ProduceBossChallenge = 610, ProduceBossChallengeResult = 620, ProduceBossChallengeTips = 640,
           EquipmentAdv = 700, EquipmentTips1 = 701, EquipmentMember = 702, EquipmentEnhanceAdv = 750,
           EquipmentEnhance = 751, EquipmentEnhanceTips = 752, End = 1000);

/// The points at which the first-run tutorial reports its progress.
NAMED_ENUM(TutorialLogPassingPointType, ConfirmTutorialDlc = 1, DownloadTutorialDlc = 10, Movie0 = 20,
           SelectCenter = 30, DemoProduce = 40, Movie1 = 50, DownloadMinimum = 61, DownloadFull = 62, Movie2 = 70,
           OpenUnit = 80, EditDeck = 90, ProduceBossChallenge = 100, EquipmentMember = 110,
           SelectDownloadMinimumIfSkipTutorial = 900, FinishDownloadMinimumIfSkipTutorial = 901,
           SelectDownloadFullIfSkipTutorial = 910, FinishDownloadFullIfSkipTutorial = 911, SelectSkip = 1000);

/// The tutorials of single features, which run after the player has signed up.
NAMED_ENUM(TutorialAfterSignupType, Friend = 1, Archive = 2, ResumeResult = 3, SetMemoria = 4, Style = 5, Library = 6,
           Arcana = 7, Charge = 8, CenterSkill = 9, Pvp = 10, Deck = 11, Guild = 12, GuildRaid = 13, Training = 14,
           SpecialDesign = 15, Lesson = 16, GameEvent = 17, LoseBoss = 18, Home = 19, RemakeDesign = 20, SetList = 21,
           MakeMemoria = 22, Photo = 23, GachaFirst = 24, GachaSecond = 25, FlowerStand = 26, Backstage = 27,
           AfterJoinGuild = 28, EquipmentCustomize = 29, GvgLiveTopInBeta = 30, GvgMapTop = 31,
           GvgDeclareWarInBeta = 32, GvgConquerInBeta = 33, GvgSiteInBeta = 34, GvgMemberSelectInBeta = 35,
           GvgLiveTop = 36, GvgDeclareWar = 37, GvgConquer = 38, GvgSite = 39, GvgMemberSelect = 40,
           GuildTopGroupLinks = 41, GroupLinks = 42, GroupLinksGacha = 43, GroupLinksFragmentRequest = 44,
           BulkProduce = 45, HomeChange = 46, Profile = 47, SubUnitMemoria = 48, SubUnitMemoriaDetail = 49, PvpEx = 50,
           EyecatchMovie = 51);

/// The story scenes.
NAMED_ENUM(TutorialAdvType, AfterSelectCenter = 1, Member = 2, MemberJoin1 = 3, MemberJoin2 = 4, BeforeProduce = 5,
           Equipment = 6, Remake = 7, Deck = 8, Archive = 9, SetMemoria1 = 10, Pvp = 12, Lesson1 = 13, Lesson2 = 14,
           GameEvent = 15, Gacha1 = 16, Gacha2 = 17, Gacha3 = 18, FlowerStand = 19, Backstage1 = 20, Backstage2 = 21,
           Backstage3 = 22, CenterSkill1 = 23, CenterSkill2 = 24, CenterSkill3 = 25, CenterSkill4 = 26, Guild = 27,
           Training1 = 28, Training2 = 29, SetMemoria2 = 30, SetMemoria3 = 31, Mission1 = 32, Mission2 = 33,
           Present = 34, Design = 35, EquipmentEnhance = 36, EquipmentCustomize1 = 37, EquipmentCustomize2 = 38,
           GvgDeclareWar = 39, GvgMemberSelect1 = 40, GvgMemberSelect2 = 41, GvgMemberSelect3 = 42);

// The digit that ends a name counts within its group and is not the value: Deck1 is 2 and
// ProduceStart1 is 14. The groups sit back to back from 1 to 26, so a seventh ProduceStart line
// could not take 20, which is ProduceCenter1. It would need a number above 26.
NAMED_ENUM(TutorialMessageType, Home = 1, Deck1 = 2, Deck2 = 3, Deck3 = 4, Deck4 = 5, Archive1 = 6, Archive2 = 7,
           Archive3 = 8, Archive4 = 9, Pvp1 = 10, Pvp2 = 11, Pvp3 = 12, Pvp4 = 13, ProduceStart1 = 14,
           ProduceStart2 = 15, ProduceStart3 = 16, ProduceStart4 = 17, ProduceStart5 = 18, ProduceStart6 = 19,
           ProduceCenter1 = 20, ProduceCenter2 = 21, ProduceCenter3 = 22, ProduceAppeal1 = 23, ProduceAppeal2 = 24,
           ProduceAppeal3 = 25, ProduceEnd1 = 26);

// The values run from 1 to 43 but skip 22. The GuildRaid group begins at GuildRaid2 = 23, right
// after Guild2 = 21, so code must not count through the range or expect a first GuildRaid entry.
// MakeMemoria (37) and MakedMemoria (38) are two different dialogs, despite their similar names.
NAMED_ENUM(TutorialDialogType, DemoProduce = 1, Produce = 2, ProduceBossChallenge = 3, Equipment = 4,
           AboutEquipment = 5, Home = 6, Remake = 7, Friend = 8, Archive = 9, ResumeResult = 10, SetMemoria = 11,
           Style = 12, Library = 13, Arcana = 14, CenterSkill = 15, Pvp1 = 16, Pvp2 = 17, Deck = 18, SetList = 19,
           Guild1 = 20, Guild2 = 21, GuildRaid2 = 23, GuildRaid3 = 24, Training1 = 25, Training2 = 26, Design = 27,
           Lesson1 = 28, Lesson2 = 29, Lesson3 = 30, Lesson4 = 31, Lesson5 = 32, GameEvent1 = 33, GameEvent2 = 34,
           Photo = 35, Mission = 36, MakeMemoria = 37, MakedMemoria = 38, Option = 39, FlowerStand = 40,
           EquipmentCutomize = 41, SetMemberAfterGacha1 = 42, SetMemberAfterGacha2 = 43);

// Many names also occur in TutorialAfterSignupType with other numbers: Guild is 27 here and 12
// there, EyecatchMovie 43 here and 51 there. A tip is tied to its feature by the TutorialId of its
// row, which is matched against a row Id, and not by equal names or values. The number 14 is
// unassigned.
NAMED_ENUM(TutorialTipsType, AvatarFragment = 1, Produce = 2, ProduceStage = 3, LoseBoss = 4, Style = 5, Charge = 6,
           Design = 7, SpecialDesign = 8, Gacha = 9, AboutEquipment = 10, Memoria = 11, Remake = 12, Archive = 13,
           Deck = 15, CenterSelect = 16, GuildRaid = 17, FlowerStand = 18, Backstage = 19, Gvg1 = 20, Gvg2 = 21,
           Gvg3 = 22, Gvg4 = 23, Gvg5 = 24, CenterSkill = 25, Pvp = 26, Guild = 27, Training = 28, LessonStage = 29,
           AfterJoinGuild = 30, Lesson = 31, EquipmentCustomize = 32, GuildTopGroupLinks = 33, GroupLinks = 34,
           GroupLinksGacha = 35, GroupLinksFragmentRequest = 36, BulkProduce = 37, HomeChange = 38, Profile = 39,
           SubUnitMemoria = 40, SubUnitMemoriaDetail = 41, PvpEx = 42, EyecatchMovie = 43);

// ToPathInfo takes one of these and returns the file path with its pre-install flag. That flag
// comes from the row's IsPreInstall column, so the PreInstall member (21) does not by itself mark
// a file as shipped. The number 6 is unassigned. AfterDemoProduceMovie is 2 here but 250 as a
// step.
NAMED_ENUM(TutorialMovieType, BackgroundDownloadingMovie = 1, AfterDemoProduceMovie = 2, AfterFullDownloadMovie = 3,
           ProduceMovie = 4, FullDownloadingMovie = 5, Remake = 7, SetList = 8, Archive = 9, Memoria = 10, Style = 11,
           GuildRaid = 12, Home = 13, Gacha = 14, Guild = 15, Lesson = 16, GameEvent = 17, Training = 18, Gvg = 19,
           Opening = 20, PreInstall = 21, Pvp = 22);

} // namespace Orvel

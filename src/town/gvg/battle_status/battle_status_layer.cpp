/*
 * Shows the running fight for one site and keeps its panels, log and buttons in step with messages
 * from the war's connection. Those messages carry little themselves: the handlers read the current
 * BattleInfo from the shared GvgEntity. A reported battle goes through BattleCoroutine, which
 * holds the result back in battleCompleteInfo while VersusCoroutine plays, and CompleteBattle then
 * writes it to the log. Battles that arrive while another view covers the screen wait in
 * logInfoQueue until it resumes. The log writer has to exist before a message can write a line, so
 * it is built before the site's information is requested.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "common/battle_log/log_lists.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table.h"
#include "masterdata/tables/guides/tutorials.h"
#include "messages/back_button_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/town_broker.h"
#include "network/apis/guild/gvg_records.h"
#include "network/apis/units/battle_list.h"
#include "network/apis/units/battle_records.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "network/models/gvg/gvg_site.h"
#include "sound/sound_manager.h"
#include "town/gvg/battle_status/battle_status_log.h"
#include "town/gvg/battle_status/battle_status_widgets.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map_landmark_information_model.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"

#include <deque>

namespace Orvel {
namespace {

Ref<GvgEntity> War()
{
    return EntityRepository::Get<GvgEntity>();
}

/// The fight for one site as it streams in: the two teams in front, a running log with a card for each detailed
/// battle, the ways to both sides' queues and to the player's own stacking, and the replay of a battle.
class TownGvgBattleStatusLayer final : public ViewLayerOf<TownGvgBattleStatusProperties> {
    // One battle's result, held back until its animation has been shown. A LogInfo that is not
    // null means that the result still has to be written; CompleteBattle sets it back to null.
    struct BattleCompleteInfo {
        Ref<GvgBattleLogInfo> LogInfo;
        int AttackerStackCount = 0;
        int DefenderStackCount = 0;
    };

    // The order counts here: the handlers are in place and the log writer exists before
    // RequestSiteInfo is sent, so the answer finds both ready.
    void InitializeOnce() override
    {
        const int siteId = GetProperties()->SiteId();
        site = Table<GvgSiteData>().FirstOrDefaultWithErrorLog(siteId);
        siteModel = War()->GetSite(siteId);
        if (siteModel) {
            // A snapshot of the site as the screen found it. HasChangedHands compares the live
            // model with these three values, so they are not refreshed later.
            isOwnerFixed = siteModel->IsOwnerFixed;
            attackGuildId = siteModel->AttackGuildId;
            defenseGuildId = siteModel->DefenseGuildId;
        }
        Listen();
        if (site)
            landmarkInformation->Setup(*site);
        log->Initialize();
        goEmptyLog->SetActive(!log->HasAnyLog());
        PlayBackgroundMovie();
        // Built here and not with the object, because it takes its separation and colours from the
        // layer's own fields.
        logWriter.emplace(winLogSeparation, attackerLogColor, defenderLogColor);
        if (const auto war = War(); war->Schedule)
            liveTimer->Setup(war->Schedule->ConquerStartAt);
        if (siteModel)
            counterTimer->Setup(siteModel->CounterAttackStartAt);
        if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>()) {
            // Exit undoes this call and the topic below; the two places have to stay in step.
            zem->ChangeEnableReceiveBattleInfo(true);
            zem->AddSiteTopic(siteId);
            zem->RequestSiteInfo();
        }
    }

    /// The site's own loop behind the screen.
    void PlayBackgroundMovie() const
    {
        if (!site)
            return;
        Broker::Publish(ManuallyPlayForBgMovie{
            .MoviePath = ResourcePaths::Format(PathType::GvgBattleStatusMovie, site->BattleStatusMovieResourceId),
            .IsLoop = true,
            .IsRawAsset = true,
            .IsEnableLineEffect = true});
    }

    void Listen()
    {
        // Tested when a message arrives, not when the handler is subscribed, since the screen can
        // be covered and uncovered many times.
        const auto isActive = [this] { return IsActiveInHierarchy(); };
        auto& town = TownBroker::CurrentOrGlobal();
        for (const auto& team : {attackTeam, defenseTeam}) {
            team->OnStackTapped().Subscribe(this, [this] { OnClickMemberSelect(); });
            team->OnStaminaInformationTapped().Subscribe(this, [this] { OnClickStaminaInformation(); });
            // The handle is captured by copy: the list that the loop runs over is gone long before
            // the button is tapped.
            team->OnTeamsTapped().Subscribe(this, [this, team] { OnClickTeamMember(team->IsAttacker()); });
        }
        log->OnVersusDetailTapped().Subscribe(this, [this, isActive](const Ref<GvgBattleLogInfo>& info) {
            if (isActive() && info)
                OnClickVersusLog(info);
        });
        town.Receive<CounterAttackStartMessage>().Subscribe(this, [this](const CounterAttackStartMessage& start) {
            if (start.SiteId == GetProperties()->SiteId())
                UpdateButtonAndInformation();
        });
        auto& war = GvgZemMessageBroker::Broker();
        war.Receive<ZemReceivedSiteInfoMessage>().Subscribe(this, [this, isActive] {
            if (isActive())
                OnZemReceivedSiteInfo();
        });
        war.Receive<ZemReceivedNoticeAttackerStackMessage>().Subscribe(this, [this, isActive] {
            if (isActive())
                OnStack(true);
        });
        war.Receive<ZemReceivedNoticeDefenderStackMessage>().Subscribe(this, [this, isActive] {
            if (isActive())
                OnStack(false);
        });
        // Unlike its neighbours this handler does not ask whether the screen is active: a battle
        // that comes in while it is covered must still be queued, and OnZemReceivedNoticeAttack
        // tells the two cases apart.
        war.Receive<ZemReceivedNoticeAttackMessage>().Subscribe(this, [this] {
            if (War()->BattleInfo)
                OnZemReceivedNoticeAttack();
        });
        war.Receive<ZemReceivedResponseBattleLogMessage>().Subscribe(this, [this, isActive] {
            if (isActive() && War()->BattleInfo)
                PlayBattleResult();
        });
        war.Receive<ZemReceivedSuccessDeclareWarMessage>().Subscribe(
            this, [this](const ZemReceivedSuccessDeclareWarMessage& declared) {
                if (declared.SiteId == GetProperties()->SiteId())
                    UpdateButtonAndInformation();
            });
        war.Receive<ZemReceivedUpdateSiteUnitsMessage>().Subscribe(this, [this] { UpdateButtonAndInformation(); });
        GvgUtility::CommonSubscribe(
            this, GetProperties()->SiteId(),
            [this](const GvgUtility::AutoClose& closed) { OnAutoClose(closed.IsUpdateOwner()); }, true);
        // Its own pop, so that a second tap or key before it has gone takes no other screen with it.
        closeButton->OnClickUp().Subscribe(this, [this] { PopOwnView(); });
        // The back key leaves as the close button does; the stacking panel over the screen hears it first.
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (GetView()->IsTopView())
                PopOwnView();
        });
    }

    void OnLayerAppearOnce() override
    {
        GvgZemMessageBroker::Broker().Publish(UpdateChatMessage{true});
        UpdateButtonAndInformation();
    }

    void OnLayerExit() override { Exit(); }
    void OnDestroy() override
    {
        Exit();
        ViewLayerOf::OnDestroy();
    }

    /// Paused under another view: a result that was playing is written out at once, or it would be lost. The routines
    /// of an object that goes inactive are dropped before it hears of it, so what was cut short is known by the result
    /// that still waits to be written, not by the routine. A screen that is leaving writes nothing more.
    void OnDisable() override
    {
        versusRoutine.Stop();
        battleRoutine.Stop();
        if (!isLayerExited)
            CompleteBattle();
        ViewLayerOf::OnDisable();
    }

    /// Back to the map, which plays the change of hands when there was one.
    void OnAutoClose(bool isUpdateOwner)
    {
        // Without a change of owner no result goes back; with one, the site's id travels with the
        // pop, so that the view below knows which site it concerns.
        if (!isUpdateOwner)
            return Director().Pop();
        const auto result = New<GvgUtility::PopAutoCloseProperties>();
        result->SetUpdateOwnerSiteId(GetProperties()->SiteId());
        PopOwnView(result);
    }

    // Reached from both OnLayerExit and OnDestroy, so the flag lets the first call through and
    // turns the second into nothing. It also tells OnDisable that a pending result need not be
    // written any more.
    void Exit()
    {
        if (std::exchange(isLayerExited, true))
            return;
        if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>()) {
            zem->ChangeEnableReceiveBattleInfo(false);
            zem->RemoveSiteTopic();
        }
    }

    // Catches up after another view has gone. Both front teams are set up by force and without
    // slides, since the teams on the panels may be long out of date, and then the queued battles
    // are written in the order in which they came.
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& /*result*/) override
    {
        // This comes before the rest because a finished fight is not drawn again: the screen
        // closes at once and the queued battles stay unwritten.
        if (HasChangedHands())
            return PopView();
        PlayBackgroundMovie();
        if (const auto battle = War()->BattleInfo) {
            SetupTeam(*battle->AttackerStatus, *attackTeam, true, true);
            SetupTeam(*battle->DefenderStatus, *defenseTeam, true, true);
        }
        while (!logInfoQueue.empty()) {
            SetLog(logInfoQueue.front());
            logInfoQueue.pop_front();
        }
        // Music goes on from the remembered position just when a replay was what covered the
        // screen and the conquest is still running. After any other view, or in another phase, it
        // starts from 0.
        if (viewName == ViewNames::Battle && War()->InternalStatus == GvgServerInternalStatus::conquer) {
            if (const auto sounds = ComponentLocator::GetOrNull<SoundManager>())
                sounds->StopBGM(SoundManager::AllChannels, 0.5f);
            GvgUtility::PlayBgm(sequenceBgmTime);
        } else {
            GvgUtility::PlayBgm(0);
        }
        UpdateButtonAndInformation();
    }

    // Gives an empty string when the guild list has not arrived or does not hold the id.
    // UpdateButtonAndInformation takes that as a reason to keep the name already shown.
    static std::string GuildName(int guildId)
    {
        const auto& guilds = War()->Guilds;
        if (!guilds)
            return {};
        const auto found = FirstOrDefault(*guilds, [&](const auto& guild) { return guild->guild_id == guildId; });
        return found ? found->name : std::string();
    }

    /// The site's owners were fixed, or both sides are other guilds than when the screen opened: the fight that it
    /// shows is over, and the screen is on its way out.
    bool HasChangedHands() const
    {
        // One side changing alone does not count. If the screen opened with attacker 5 and
        // defender 8, a new attacker 6 against 8 is still the same fight, while 8 against 5
        // differs on both sides and ends it.
        return siteModel && (siteModel->IsOwnerFixed != isOwnerFixed || (siteModel->AttackGuildId != attackGuildId &&
                                                                         siteModel->DefenseGuildId != defenseGuildId));
    }

    /// Once the site has changed hands, the panels keep the guilds of the teams that they still show until the screen
    /// closes, and no stacking button moves to the other side.
    void UpdateButtonAndInformation()
    {
        if (!siteModel || HasChangedHands())
            return;
        const auto war = War();
        const int own = EntityRepository::Get<GuildEntity>()->Guild->guild_id;
        // A player whose guild is on neither side is a watcher: she sees the battle group's
        // number, and since each stacking button also asks for her guild on its side, she gets
        // neither of them.
        const bool isWatcher = own != siteModel->AttackGuildId && own != siteModel->DefenseGuildId;
        tourInformation->SetActive(isWatcher);
        if (isWatcher)
            tourInformation->Setup(war->IsOwnTour ? war->BattleGroupId : war->WatchBattleGroupId);
        for (const auto& [team, guildId] :
             {std::pair{attackTeam, siteModel->AttackGuildId}, std::pair{defenseTeam, siteModel->DefenseGuildId}})
            if (const std::string name = GuildName(guildId); !name.empty())
                team->SetGuildName(name);
        const bool canStack = war->CanMemberStack(siteModel->Id);
        attackTeam->ShowMemberSelectButtion(canStack && own == siteModel->AttackGuildId);
        defenseTeam->ShowMemberSelectButtion(canStack && own == siteModel->DefenseGuildId);
    }

    // Brings one panel in line with the server's status. A panel that already shows a team just
    // gets its new queue length, unless isForceSetup asks for a full redraw; a status that does
    // not exist leaves the panel as it is.
    void SetupTeam(const GvgBattleStatus& status, BattleStatusTeam& team, bool isAnimationSkip, bool isForceSetup)
    {
        if (!status.IsExists())
            return;
        // A StackId of 0 marks an empty panel, which BattleStatusTeam sets in ClearTeamInfomation.
        if (isForceSetup || team.StackId() == 0) {
            // A deck already shown slides out, and the new one comes in on the other group.
            if (!isAnimationSkip && team.StackId() != 0) {
                // AvatarOut works on the current group, so it has to come before the switch; Setup
                // and AvatarIn then fill and show the other one.
                team.AvatarOut();
                team.ChangeTargetAvatar();
            }
            team.Setup(status.StackId, status.PlayerName, status.TotalBattlePoint, status.Units);
            team.SetComboCount(status.ConsecutiveWins, false);
            // Setup puts in the pictures but leaves the gauges and the fallen look untouched, so
            // without this call the new team would wear those of the team before it.
            team.SetCurrentStatus(false);
            team.AvatarIn(isAnimationSkip);
        }
        team.SetTeamCount(status.StackCount);
    }

    // The answer to the request made on opening. Panels that are still empty are filled without
    // slides, and the battles fought so far go straight into the log with no animation.
    void OnZemReceivedSiteInfo()
    {
        const auto battle = War()->BattleInfo;
        if (!battle)
            return;
        SetupTeam(*battle->AttackerStatus, *attackTeam, true, false);
        attackTeam->SetEnableDetailButtion(true);
        SetupTeam(*battle->DefenderStatus, *defenseTeam, true, false);
        defenseTeam->SetEnableDetailButtion(true);
        for (const auto& entry : battle->BattleLogInfoList())
            SetLog(entry);
    }

    // A team has joined one side's queue. Most often this changes no more than the count, as the
    // team in front stays where it is.
    void OnStack(bool isAttacker)
    {
        const auto battle = War()->BattleInfo;
        if (!battle)
            return;
        const GvgBattleStatus& status = isAttacker ? *battle->AttackerStatus : *battle->DefenderStatus;
        BattleStatusTeam& team = isAttacker ? *attackTeam : *defenseTeam;
        // Has to be read before SetupTeam, which gives the panel its new StackId. An empty panel
        // means that the side's run ended with its last team, so the log counts wins from the
        // first border again.
        if (team.StackId() == 0)
            isAttacker ? logWriter->ResetAttackerBorder() : logWriter->ResetDefenderBorder();
        // A defender's count of 1 means that the new team is the whole queue, so it replaces
        // whatever the panel still shows. The attacking side needs no such case, as
        // BattleCoroutine empties its panel when its queue runs out. The count is also stored in
        // battleCompleteInfo; otherwise a result still waiting to be written would put the older
        // number back.
        SetupTeam(status, team, false, !isAttacker && status.StackCount == 1);
        (isAttacker ? battleCompleteInfo.AttackerStackCount : battleCompleteInfo.DefenderStackCount) =
            status.StackCount;
    }

    // Each new battle cuts the one being played short. The earlier result is written before the
    // new routine starts, because BattleCoroutine overwrites battleCompleteInfo and that line
    // would be missing from the log.
    void OnZemReceivedNoticeAttack()
    {
        const auto battle = War()->BattleInfo;
        if (!IsActiveInHierarchy()) {
            // Just the newest entry is kept, since each notice stands for one battle;
            // OnFinishResumeAnimationFrom empties the queue.
            if (!battle->BattleLogInfoList().empty())
                logInfoQueue.push_back(battle->BattleLogInfoList().back());
            return;
        }
        battleRoutine.Stop();
        CompleteBattle();
        versusRoutine.Stop();
        battleRoutine = StartRoutine(BattleCoroutine());
    }

    // Plays the newest battle: the versus routine starts, a fixed wait passes, and then the panels
    // and the log take on the outcome. The wait is a time of its own and does not depend on the
    // versus routine having ended.
    Routine BattleCoroutine()
    {
        const auto battle = War()->BattleInfo;
        if (!battle || battle->BattleLogInfoList().empty())
            co_return;
        const Ref<GvgBattleLogInfo> last = battle->BattleLogInfoList().back();
        const GvgBattleStatus& defender = *battle->DefenderStatus;
        // With no defending team there are no two sides to show, so the battle goes into the log
        // directly.
        if (!defender.IsExists()) {
            SetLog(last);
            co_return;
        }
        // Taken before the wait, so the decision below rests on how this battle ended for the
        // defenders.
        const bool defenderAlive = Any(defender.Units, [](const auto& unit) { return unit->IsAlive(); });
        const GvgBattleStatus& attacker = *battle->AttackerStatus;
        // Set before the first wait, so that a result cut short is still written whole.
        battleCompleteInfo = {last, attacker.StackCount, defender.StackCount};
        versusRoutine = StartRoutine(VersusCoroutine());
        co_await WaitSeconds(versusWaitSeconds);
        if (attacker.StackCount == 0) {
            // No attacker is left: the loop ends, and a fallen defender makes way for the next in her queue.
            versusEffect->ReleaseLoop();
            attackTeam->ClearTeamInfomation();
            if (!defender.DeckList.empty() && !defenderAlive) {
                const GvgBattleDeck& next = *defender.DeckList.front();
                // Draws the final state on the group that is about to leave. The animated call
                // further down reaches just the group that is current by then, which holds the
                // next team.
                defenseTeam->SetCurrentStatus(false);
                defenseTeam->AvatarOut();
                defenseTeam->ChangeTargetAvatar();
                defenseTeam->Setup(next.StackId, next.PlayerName, next.TotalBattlePoint, next.Units);
                defenseTeam->AvatarIn(false);
                defenseTeam->SetComboCount(0, false);
            }
        }
        // Here the gauges move to their values after the battle and the fallen units change their
        // look. An attacking panel cleared above has no active thumbnails left, so the call does
        // nothing there.
        attackTeam->SetCurrentStatus(true);
        defenseTeam->SetCurrentStatus(true);
        CompleteBattle();
    }

    /// The two in front meet: their pictures, the winner's count going up with her voice, and the versus loop.
    Routine VersusCoroutine()
    {
        const auto battle = War()->BattleInfo;
        if (!battle || battle->BattleLogInfoList().empty())
            co_return;
        // Held from before the wait, so that the winner shown belongs to the battle that started
        // this routine even if the list grows meanwhile.
        const Ref<GvgBattleLogInfo> target = battle->BattleLogInfoList().back();
        SetStartBattleTeam(*attackTeam, *battle->AttackerStatus);
        SetStartBattleTeam(*defenseTeam, *battle->DefenderStatus);
        // The pictures must have finished sliding in before the attack effect covers them.
        // IsAnimation looks at the incoming group, so the one sliding out is not waited for.
        co_await WaitWhile([this] { return attackTeam->IsAnimation() || defenseTeam->IsAnimation(); });
        const auto wasAlive = [](const Ref<GvgUnit>& unit) { return unit->BeforeIsAlive; };
        // The fighter is the first unit that was alive before the battle, not after it, as the
        // loser's may have fallen in it. If either side has none, neither the effect nor the count
        // is played.
        const Ref<GvgUnit> left = FirstOrDefault(battle->AttackerStatus->Units, wasAlive);
        const Ref<GvgUnit> right = FirstOrDefault(battle->DefenderStatus->Units, wasAlive);
        if (!left || !right)
            co_return;
        attackEffect->Play(*left, *right, target->IsAttackerWin());
        // A side whose run was broken has a count of 0, and the counter then hides instead of
        // playing an animation or a voice.
        attackTeam->SetComboCount(battle->AttackerStatus->ConsecutiveWins, true, left->CharacterId());
        defenseTeam->SetComboCount(battle->DefenderStatus->ConsecutiveWins, true, right->CharacterId());
        versusEffect->Play();
    }

    static void SetStartBattleTeam(BattleStatusTeam& team, const GvgBattleStatus& status)
    {
        // The same team fights again: its units are replaced but the gauges keep the state from
        // before this battle, until BattleCoroutine calls SetCurrentStatus.
        if (team.StackId() == status.StackId) {
            team.SetAvatars(status.Units);
            return;
        }
        team.AvatarOut();
        team.ChangeTargetAvatar();
        team.Setup(status.StackId, status.PlayerName, status.TotalBattlePoint, status.Units);
        // A team new to the panel begins with full gauges, nobody fallen and no wins, so that the
        // battle's result can then be seen to happen.
        team.SetDefaultStatus();
        team.SetDefaultComboCount();
        team.AvatarIn(false);
    }

    // Writes the pending result, if there is one. It may be called at any time and more than once:
    // after the first call LogInfo is null and the next returns at once.
    void CompleteBattle()
    {
        if (!battleCompleteInfo.LogInfo)
            return;
        SetLog(battleCompleteInfo.LogInfo);
        attackTeam->SetTeamCount(battleCompleteInfo.AttackerStackCount);
        defenseTeam->SetTeamCount(battleCompleteInfo.DefenderStackCount);
        battleCompleteInfo.LogInfo = nullptr;
    }

    // One battle can give several lines or none, so the note for an empty log is decided by what
    // the log holds afterwards and not by this call.
    void SetLog(const Ref<GvgBattleLogInfo>& info)
    {
        for (const LogLine& line : logWriter->Lines(info))
            log->PushLog(line);
        goEmptyLog->SetActive(!log->HasAnyLog());
    }

    // Asks for a battle's record. The entry is kept because PushBattle later needs the names of
    // both teams, and both ids are stored in the entity before the request goes out.
    void OnClickVersusLog(const Ref<GvgBattleLogInfo>& info)
    {
        clickLogInfo = info;
        const auto war = War();
        war->SetCurrentViewBattleLogAttackerId(info->AttackerTeam->PlayerId, info->AttackerTeam->WorldId);
        war->SetCurrentViewBattleLogDefenderId(info->DefenderTeam->PlayerId, info->DefenderTeam->WorldId);
        if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>())
            zem->RequestBattleLog(info->LogId);
    }

    /// The battle's music is fetched first when it is missing.
    void PlayBattleResult()
    {
        const auto battle = War()->BattleInfo;
        if (!battle->BattleResult)
            return;
        const auto resource = battle->BattleResult->BattleResource();
        const auto downloads = ComponentLocator::GetOrNull<DownloadSpotView>();
        // Without the download view or the battle's resource there is no music to look up, and the
        // replay opens straight away.
        if (!downloads || !resource)
            return PushBattle();
        downloads->DownloadLinkedToMusicIfNeeded(resource->battle_music_id, this, [this] { PushBattle(); });
    }

    /// In the conquest the war's music stops where it is, to go on from there on return.
    void PushBattle()
    {
        // Checked again although PlayBattleResult did so: this may run from the download's
        // callback, when the entity can have moved on.
        const auto battle = War()->BattleInfo;
        if (!battle || !battle->BattleResult)
            return;
        if (War()->InternalStatus == GvgServerInternalStatus::conquer)
            if (const auto sounds = ComponentLocator::GetOrNull<SoundManager>()) {
                // The position is read before the music is stopped. It comes in thousandths and is
                // kept in seconds, so 93500 becomes 93.5; a negative position counts as 0.
                sequenceBgmTime = std::max<float>(0, static_cast<float>(sounds->GetBGMSequencePositionTime(0)) / 1000);
                sounds->StopBGM(SoundManager::AllChannels, 0.5f);
            }
        const auto properties = New<BattleProperties>();
        properties->SetBattleResult(battle->BattleResult);
        // Her result names the team on her side: the attacking one, but where the defence was hers.
        if (clickLogInfo) {
            const auto& team = properties->IsPlayerAttack() ? clickLogInfo->AttackerTeam : clickLogInfo->DefenderTeam;
            if (const auto resource = battle->BattleResult->BattleResource())
                resource->deck_name = team->PlayerName;
            properties->SetOverrideLeftPlayerName(team->PlayerName);
        }
        Director().Push(ViewNames::Battle, properties);
    }

    void OnClickMemberSelect()
    {
        const auto war = War();
        const auto group = Table<GvgSiteGroupData>().FirstOrDefaultWithErrorLog(war->SiteGroupId);
        if (!group || !site)
            return;
        // Outside a season the model gets 0 as the season's id.
        const auto model =
            New<MapLandmarkInformationModel>(group, site, war->CurrentSeason ? war->CurrentSeason->id : 0);
        model->SetSelect(true);
        TownBroker::CurrentOrGlobal().Publish(OpenMemberSelectMessage{model, true});
    }

    /// The help on stamina: the chosen pages of the war's tips, in order.
    void OnClickStaminaInformation()
    {
        const Row<TutorialTipsData> tips =
            Table<TutorialTipsData>().FirstWhere(&TutorialTipsData::TipsType, TutorialTipsType::Gvg4);
        if (!tips) {
            LogError("No Tips for {}", "Gvg4");
            return;
        }
        const auto properties = New<TipsProperties>();
        properties->DialogTitle = LocalizationText::Get("TownGvgBattleStatusLayer-StaminaTipsDialogTitle");
        properties->Title = LocalizationText::Get("TownGvgBattleStatusLayer-StaminaTipsTitle");
        // staminaTutorialTipsPages picks the pages but not their order: with 3 and 1 in it, the
        // sort below still opens page 1 first.
        Rows<TutorialTipsPageData> pages = Table<TutorialTipsPageData>().Where([&](const TutorialTipsPageData& page) {
            return page.TipsId == tips->Id && Contains(staminaTutorialTipsPages, page.Page);
        });
        std::ranges::sort(pages, {}, [](const Row<TutorialTipsPageData>& page) { return page->Page; });
        for (const auto& page : pages)
            properties->Pages.push_back(page);
        properties->IsCommon = true;
        Director().Push(ViewNames::TutorialTipsDialog, properties);
    }

    void OnClickTeamMember(bool isAttacker)
    {
        const auto properties = New<TownGvgTeamListProperties>();
        properties->SetIsAttacker(isAttacker);
        properties->SetSiteId(GetProperties()->SiteId());
        Director().Push(ViewNames::TownGvgTeamList, properties);
    }

    Handle<CommonPushButton> closeButton;
    Handle<BattleStatusTeam> attackTeam;
    Handle<BattleStatusTeam> defenseTeam;
    Handle<BattleStatusLandmarkInformation> landmarkInformation;
    Handle<BattleStatusTourInformation> tourInformation;
    Handle<DetailLogList> log;
    Handle<BattleStatusVersusEffect> versusEffect;
    Handle<BattleStatusAttackEffect> attackEffect;
    Handle<BattleStatusTimer> liveTimer;
    Handle<BattleStatusTimer> counterTimer;
    /// Says that the log holds no battle yet.
    Handle<EngineObject> goEmptyLog;
    int winLogSeparation = 10;
    // Seconds between the start of a battle's animation and its outcome on the panels and in the
    // log.
    float versusWaitSeconds = 0.9f;
    std::string attackerLogColor;
    std::string defenderLogColor;
    std::vector<int> staminaTutorialTipsPages;
    FIELDS(closeButton, attackTeam, defenseTeam, landmarkInformation, tourInformation, log, versusEffect, attackEffect,
           liveTimer, counterTimer, goEmptyLog, winLogSeparation, versusWaitSeconds, attackerLogColor, defenderLogColor,
           staminaTutorialTipsPages)

    Row<GvgSiteData> site;
    Ref<GvgSite> siteModel;
    bool isOwnerFixed = false;
    int attackGuildId = 0;
    int defenseGuildId = 0;
    Ref<GvgBattleLogInfo> clickLogInfo;
    /// Where the war's music was when a replay took its place.
    float sequenceBgmTime = 0;
    // Kept as two handles because the versus routine runs beside the battle routine: stopping one
    // does not stop the other, so both are stopped where a battle is cut short.
    RoutineHandle battleRoutine;
    RoutineHandle versusRoutine;
    BattleCompleteInfo battleCompleteInfo;
    // Battles that came in while the screen was covered, oldest first.
    std::deque<Ref<GvgBattleLogInfo>> logInfoQueue;
    // Empty until InitializeOnce has run; SetLog and OnStack use it without asking.
    std::optional<BattleStatusLogWriter> logWriter;
    bool isLayerExited = false;
};

REGISTER_COMPONENT(TownGvgBattleStatusLayer);

} // namespace
} // namespace Orvel

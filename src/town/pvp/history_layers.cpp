#include "common/arguments/battle_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/live_result/live_result_properties.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp_ex.h"
#include "town/pvp/arena_dialog_layer.h"
#include "town/pvp/pvp_screen_messages.h"
#include "view/bgm_switcher.h"

namespace Orvel {
namespace {

/// The player's recent battles, newest first, each of which can be replayed or broken down.
template <class History>
class ArenaHistoryLayer : public ArenaDialogLayer {
protected:
    virtual void SetupCell(PvpPlayerCell& cell, const Ref<History>& entry) const = 0;
    virtual void RequestPlayback(const Ref<History>& entry, bool isResultDetail) = 0;

    void InitializeOnce() override
    {
        ArenaDialogLayer::InitializeOnce();
        Bind<PvpPlayerCell>(gridScroll, historyPlayers, std::bind_front(&ArenaHistoryLayer::SetupCell, this));
        ReceiveWhileShown<BattleReplayRequestMessage>(this).Subscribe(
            this, [this](const BattleReplayRequestMessage& request) {
                for (const Ref<History>& entry : historyPlayers) {
                    if (entry->BattleDetailsId() == request.BattleId)
                        return RequestPlayback(entry, request.IsResultDetail);
                }
            });
    }

    void Show(const std::vector<Ref<History>>& histories)
    {
        historyPlayers = OrderByDescending(histories, [](const Ref<History>& each) { return each->BattleStartedAt(); });
        dialog->Open();
        goEmptyMessage->SetActive(historyPlayers.empty());
        ShowList(gridScroll, historyPlayers);
    }

    static void PushResultDetail(Ref<IBattleResult> log, const Ref<History>& entry)
    {
        const auto detail = New<CommonLiveResultDetailProperties>();
        detail->SetBattleResult(log);
        detail->SetIsDefenseLeft(!entry->IsBattleAttack());
        detail->SetRightPlayerName(entry->opponent_player_name);
        detail->SetRightPlayerProfile(entry);
        Director().Push(ViewNames::CommonLiveResultDetail, detail);
    }

    void Replay(Ref<BattleProperties> battle, Ref<IBattleResult> log, const Ref<History>& entry)
    {
        battle->SetBattleResult(log);
        battle->SetRightPlayerName(entry->opponent_player_name);
        battle->SetRightPlayerProfile(entry);
        ComponentLocator::Get<DownloadSpotView>()->DownloadLinkedToMusicIfNeeded(
            log->BattleResource()->battle_music_id, this, [this, battle] {
                Director().Push(ViewNames::Battle, battle).OnResult(this, [] {
                    ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TownPvpTop);
                });
            });
    }

    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    FIELDS_WITH_BASE(ArenaDialogLayer, gridScroll, goEmptyMessage)

private:
    std::vector<Ref<History>> historyPlayers;
};

class TownPvpHistoryDialogLayer final : public ArenaHistoryLayer<PvpBattleHistory> {
    void InitializeOnce() override
    {
        ArenaHistoryLayer::InitializeOnce();
        QueueRequest(PvpHistoryRequest(), this, [this](const auto& response) { Show(response->pvp_histories); });
    }

    void OnLayerAppear() override { playerStatus->Setup(); }
    void SetupCell(PvpPlayerCell& cell, const Ref<PvpBattleHistory>& entry) const override { cell.SetupHistory(entry); }

    void RequestPlayback(const Ref<PvpBattleHistory>& entry, bool isResultDetail) override
    {
        PvpHistoryPlaybackRequest request;
        request.battle_details_id = entry->battle_details_id;
        QueueRequest(request, this, [this, entry, isResultDetail](const auto& response) {
            if (isResultDetail)
                return PushResultDetail(response, entry);
            const auto battle = New<PvpBattleProperties>();
            battle->SetBattleType(entry->BattleType());
            Replay(battle, response, entry);
        });
    }
};

class TownPvpExHistoryLayer final : public ArenaHistoryLayer<PvpExBattleHistory> {
    void InitializeOnce() override
    {
        ArenaHistoryLayer::InitializeOnce();
        QueueRequest(PvpExHistoryRequest(), this, [this](const auto& response) {
            playerStatus->SetupRankingAndPoint(response->my_ranking, response->my_point);
            Show(response->pvp_ex_histories);
        });
    }

    void OnLayerAppear() override { playerStatus->SetupForEx(); }
    void SetupCell(PvpPlayerCell& cell, const Ref<PvpExBattleHistory>& entry) const override
    {
        cell.SetupExHistory(entry);
    }

    void RequestPlayback(const Ref<PvpExBattleHistory>& entry, bool isResultDetail) override
    {
        PvpExHistoryPlaybackRequest request;
        request.history_id = entry->history_id;
        request.pvp_ex_group_id = entry->pvp_ex_group_id;
        QueueRequest(request, this, [this, entry, isResultDetail](const auto& response) {
            if (isResultDetail)
                return PushResultDetail(response, entry);
            const auto battle = New<PvpExBattleProperties>();
            battle->SetIsAttack(entry->IsBattleAttack());
            battle->SetEnemyPlayerId(entry->opponent_player_id);
            battle->SetEnemyWorldId(entry->opponent_world_id);
            Replay(battle, response, entry);
        });
    }
};

REGISTER_COMPONENT(TownPvpHistoryDialogLayer);
REGISTER_COMPONENT(TownPvpExHistoryLayer);

} // namespace
} // namespace Orvel

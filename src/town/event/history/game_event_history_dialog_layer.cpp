/*
 * Lists the past battles of one event and opens a replay, a result breakdown or the members of the
 * one chosen. The layer asks for the list with a request that fits the raid type and turns each
 * answer into histories behind one shared interface, which the cells draw. A cell's buttons report
 * a named action, and the layer uses the cell's index to find the battle. Replay and breakdown
 * share a chain of steps, first the battle, then the owner's profile where one is needed, then the
 * view, and selectedModel carries the choice through it.
 */
#include "base/containers/collections.h"
#include "common/arguments/battle_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/live_result/live_result_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "network/api_request_task.h"
#include "network/apis/events/histories.h"
#include "town/event/history/game_event_history_properties.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/quests/game_event_quest_challenge_levels.h"
#include "town/event/results/game_event_battle_score.h"
#include "town/event/shared/game_event_utility.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/bgm_switcher.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {

/// One past battle: the quest, when, won or lost, and how it went. Each of its buttons is an action of its own.
class GameEventHistoryCell final : public InfiniteGridCell {
public:
    // The cell reports its buttons under these names and the layer subscribes with the same
    // constants, so the two sides stay in step.
    static constexpr std::string_view ReplayAction = "replay";
    static constexpr std::string_view MembersAction = "members";
    static constexpr std::string_view ResultDetailAction = "resultDetail";

    // A cell can be set up again for another battle, so each branch below sets the score, the
    // challenge level and the description. A branch that left one out would keep showing the
    // previous battle's.
    void Setup(Ref<IGameEventHistory> history, int raidId)
    {
        model = std::move(history);
        // Thumbnail ids start at 1. An id of 0 loads the quest's banner, while an id of 12 loads
        // the thumbnail whose path is made from the raid id and 12.
        if (model->QuestThumbnailId() < 1)
            questImageLoader->LoadAssetBundle(model->QuestBannerAssetsPath(), false);
        else
            questImageLoader->LoadRawAsset(
                ResourcePaths::Format(PathType::GameEventQuestThumbnail, raidId, model->QuestThumbnailId()), false);
        questNameText->SetText(model->Name());
        // The same time is passed twice because the text's format takes two arguments.
        battledAtText->Format(model->BattledAt(), model->BattledAt());
        winObject->SetActive(model->IsWin());
        loseObject->SetActive(!model->IsWin());

        // The kind of history is found by trying casts. An encore battle matches none of the three
        // and ends in the last branch, without score, level or description.
        if (const auto raid = model.As<GameEventHistory>()) {
            battleScore->Setup(raid->HasScoreSettings(), raid->Score());
            description->SetActive(false);
            // The challenge level takes the place of the score: it appears only for quests that
            // have no score settings.
            ShowChallengeLevel(!raid->HasScoreSettings(), raid->challenge_level);
        } else if (const auto tower = model.As<GameEventTowerHistory>()) {
            battleScore->Setup(tower->HasScoreSettings(), RaidBattleScore{});
            ShowChallengeLevel(false, 0);
            ShowDescription(tower->Description());
        } else if (const auto area = model.As<GameEventAreaEventHistory>()) {
            battleScore->Setup(false, {});
            ShowChallengeLevel(false, 0);
            ShowDescription(area->Description());
        } else {
            battleScore->Setup(false, {});
            ShowChallengeLevel(false, 0);
            description->SetActive(false);
        }
    }

    void OnWake() override
    {
        // Subscribed once per cell and not in Setup, which runs for every battle shown and would
        // add another subscription each time. The action carries no battle, so the layer finds it
        // by the cell's index.
        replayButton->OnClickUp().Subscribe(this, [this] { ReportAction(ReplayAction); });
        detailButton->OnClickUp().Subscribe(this, [this] { ReportAction(MembersAction); });
        resultDetailButton->OnClickUp().Subscribe(this, [this] { ReportAction(ResultDetailAction); });
    }

private:
    void ShowChallengeLevel(bool isShown, int level)
    {
        if (isShown)
            challengeLevels->Setup(level);
        else
            challengeLevels->Hide();
    }

    void ShowDescription(const std::string& text)
    {
        description->SetActive(true);
        description->SetText(text);
    }

    Handle<Text> questNameText;
    Handle<UITextureLoader> questImageLoader;
    Handle<UILocalizationText> battledAtText;
    Handle<CommonPushButton> replayButton;
    Handle<CommonPushButton> detailButton;
    Handle<CommonPushButton> resultDetailButton;
    Handle<GameEventBattleScore> battleScore;
    Handle<GameEventQuestChallengeLevels> challengeLevels;
    Handle<EngineObject> winObject;
    Handle<EngineObject> loseObject;
    Color enableChallengeLevelColor;
    Color disableChallengeLevelColor;
    Handle<Text> description;
    FIELDS(questNameText, questImageLoader, battledAtText, replayButton, detailButton, resultDetailButton, battleScore,
           challengeLevels, winObject, loseObject, enableChallengeLevelColor, disableChallengeLevelColor, description)

    Ref<IGameEventHistory> model;
};

REGISTER_COMPONENT(GameEventHistoryCell);

namespace {

// Each answer has histories of its own concrete type. Copying the range converts every element to
// the shared interface, so one RefreshList can serve all the requests.
template <class Response>
std::vector<Ref<IGameEventHistory>> Histories(const Response& answer)
{
    return {answer.histories.begin(), answer.histories.end()};
}

/// The player's past battles of one event, each to replay, to break down or to see the members of.
class TownGameEventHistoryDialogLayer final : public ViewLayerOf<GameEventHistoryProperties> {
    void OnWake() override
    {
        // This override replaces the base version, so that one has to be called by hand.
        ViewLayerOf::OnWake();
        // Hidden until the answer arrives, so the layer does not claim there are no battles while
        // the request is still under way.
        emptyObject->SetActive(false);
        // The battle is looked up when the button is pressed, in the list as it is then. The flag
        // passed along tells a replay, false, from a breakdown, true.
        scroll->OnCellAction(GameEventHistoryCell::ReplayAction).Subscribe(this, [this](int index) {
            RequestHistory(At(models, index), false);
        });
        scroll->OnCellAction(GameEventHistoryCell::MembersAction).Subscribe(this, [this](int index) {
            OnClickHistoryCellDetail(At(models, index));
        });
        scroll->OnCellAction(GameEventHistoryCell::ResultDetailAction).Subscribe(this, [this](int index) {
            RequestHistory(At(models, index), true);
        });
    }

    void InitializeOnce() override
    {
        const auto bag = GetProperties();
        // Copied before RequestList, which picks its request from these three; later steps use
        // them as well.
        raidId = bag->RaidId();
        raidType = bag->RaidType();
        raidMode = bag->RaidMode();
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        // Done before the request goes out, so the scroll is ready when RefreshList binds its
        // cells.
        scroll->Initialize();
        RequestList();
    }

    void RequestList()
    {
        // The lambda is generic because each request answers with a different type; all it needs
        // from an answer is its histories.
        const auto show = [this](const auto& answer) { RefreshList(Histories(*answer)); };
        switch (raidType) {
        case RaidType::tower: {
            GameEventTowerHistoryListRequest request;
            request.tower_id = raidId;
            QueueRequest(std::move(request), this, show);
            break;
        }
        case RaidType::encore_event: {
            GameEventEncoreEventHistoryListRequest request;
            request.encore_event_id = raidId;
            // Only the encore's own kind of properties names a quest. When the layer was opened
            // with the general kind, quest_id keeps its default.
            if (const auto encore = GetProperties().As<EncoreEventHistoryProperties>())
                request.quest_id = encore->EncoreEventQuestId();
            QueueRequest(std::move(request), this, show);
            break;
        }
        case RaidType::area_event: {
            GameEventAreaEventHistoryListRequest request;
            request.area_event_id = raidId;
            QueueRequest(std::move(request), this, show);
            break;
        }
        // The remaining raid types share one request, which is why it has to state the mode and
        // the type as well as the id.
        default: {
            GameEventHistoryListRequest request;
            request.raid_id = raidId;
            request.raid_mode = static_cast<int>(raidMode);
            request.raid_type = static_cast<int>(raidType);
            QueueRequest(std::move(request), this, show);
            break;
        }
        }
    }

    void RefreshList(std::vector<Ref<IGameEventHistory>> histories)
    {
        models = std::move(histories);
        emptyObject->SetActive(models.empty());
        scroll->SetActive(!models.empty());
        // An empty list shows the notice in place of the scroll, and there is nothing to bind.
        if (models.empty())
            return;
        // Cells read the member by index whenever they are bound, so the new list has to be in
        // place before this call.
        scroll->BindCells(static_cast<int>(models.size()), [this](InfiniteGridCell& cell) {
            if (const auto row = cell.GetComponent<GameEventHistoryCell>())
                row->Setup(models.at(static_cast<size_t>(cell.Index())), raidId);
        });
        scroll->Refresh(true);
        scroll->ScrollToTop();
    }

    // A replay and a breakdown both need the full battle, so they share this request, and the flag
    // travels along until SetBattleOrDetailLayer tells them apart.
    void RequestHistory(Ref<IGameEventHistory> model, bool isResultDetail)
    {
        if (!model)
            return;
        // The next steps run in callbacks after this function has returned, and they take the
        // history id, the quest id and the name from here.
        selectedModel = model;
        const int id = model->HistoryId();
        const auto goOn = [this, isResultDetail](const Ref<IBattleResult>& battle) {
            WithOwner(battle, isResultDetail);
        };
        switch (raidType) {
        case RaidType::tower: {
            GameEventTowerHistoryReplayRequest request;
            request.history_id = id;
            QueueRequest(std::move(request), this, goOn);
            break;
        }
        case RaidType::encore_event: {
            GameEventEncoreEventHistoryReplayRequest request;
            request.history_id = id;
            QueueRequest(std::move(request), this, goOn);
            break;
        }
        case RaidType::area_event: {
            GameEventAreaEventHistoryReplayRequest request;
            request.history_id = id;
            QueueRequest(std::move(request), this, goOn);
            break;
        }
        default: {
            GameEventHistoryReplayRequest request;
            // The common raids are looked up by room, so the history's id is sent as room_id here,
            // while the other three requests send it as history_id.
            request.room_id = id;
            QueueRequest(std::move(request), this, goOn);
            break;
        }
        }
    }

    /// Multi-player battles are shown as the room's owner saw them; an encore's owner is asked for and not used.
    void WithOwner(const Ref<IBattleResult>& battle, bool isResultDetail)
    {
        const int id = selectedModel->HistoryId();
        // Captures the battle and the flag by value, since they must last until the owner's answer
        // arrives.
        const auto goOn = [this, battle, isResultDetail](Ref<IOtherPlayerProfile> owner) {
            SetBattleOrDetailLayer(battle, std::move(owner), isResultDetail);
        };
        // Tested before the mode, so an encore sends this request even when the mode is single.
        // The answer's content is dropped, but the view opens only after it has arrived.
        if (raidType == RaidType::encore_event) {
            GameEventEncoreEventHistoryDetailRequest request;
            request.history_id = id;
            QueueRequest(std::move(request), this, [goOn](const auto&) { goOn(nullptr); });
            return;
        }
        // A single-player battle needs no owner, so the chain goes on at once without another
        // request.
        if (raidMode == RaidMode::single)
            return goOn(nullptr);
        switch (raidType) {
        case RaidType::tower: {
            GameEventTowerHistoryDetailRequest request;
            request.history_id = id;
            QueueRequest(std::move(request), this, [goOn](const auto& answer) { goOn(answer->GetOwner()); });
            break;
        }
        case RaidType::area_event: {
            GameEventAreaEventHistoryDetailRequest request;
            request.history_id = id;
            QueueRequest(std::move(request), this, [goOn](const auto& answer) { goOn(answer->GetOwner()); });
            break;
        }
        default: {
            GameEventHistoryDetailRequest request;
            request.room_id = id;
            // This answer offers its owner through a different method from the tower and area
            // ones, which is one reason why the three requests are written out.
            QueueRequest(std::move(request), this, [goOn](const auto& answer) { goOn(answer->Owner()); });
            break;
        }
        }
    }

    void SetBattleOrDetailLayer(const Ref<IBattleResult>& battle, Ref<IOtherPlayerProfile> owner, bool isResultDetail)
    {
        // The owner is null for encore and single-player battles, and the left name is then left
        // empty. It is also empty for an owner who is not a room member.
        const auto member = owner.As<IGameEventRoomMember>();
        const std::string leftName = member ? member->GetRoomName() : std::string();
        const ThumbnailOverrides overrides = ThumbnailsOf(selectedModel->QuestId());
        // A breakdown needs no music, so it is pushed directly and returns before the download
        // step.
        if (isResultDetail) {
            const auto detail = New<CommonLiveResultDetailProperties>();
            detail->SetBattleResult(battle);
            detail->SetOverrideLeftPlayerName(leftName);
            detail->SetOverrideLeftPlayerProfile(owner);
            detail->SetRightPlayerName(selectedModel->Name());
            detail->SetOverrideThumbnailInfo(overrides);
            Director().Push(ViewNames::CommonLiveResultDetail, detail);
            return;
        }
        const auto replay = New<BattleProperties>();
        replay->SetBattleResult(battle);
        replay->SetOverrideLeftPlayerName(leftName);
        replay->SetOverrideLeftPlayerProfile(owner);
        replay->SetRightPlayerName(selectedModel->Name());
        replay->SetOverrideThumbnailInfo(overrides);
        // The replay is pushed only from the callback, after the download step for its music. The
        // lambda's own reference keeps the prepared arguments alive until then.
        ComponentLocator::Get<DownloadSpotView>()->DownloadLinkedToMusicIfNeeded(
            battle->BattleResource()->battle_music_id, this, [this, replay] {
                // The replay's music gives way to the event's again.
                Director().Push(ViewNames::Battle, replay).OnResult(this, [] {
                    ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TownGameEventTop);
                });
            });
    }

    // Quest pictures are found by raid id and quest id in a way that depends on the raid type; an
    // encore overrides nothing.
    ThumbnailOverrides ThumbnailsOf(int questId) const
    {
        switch (raidType) {
        case RaidType::tower: return GameEventUtility::CreateOverrideThumbnailInfoForTower(raidId, questId);
        case RaidType::area_event: return GameEventUtility::CreateOverrideThumbnailInfoForAreaEvent(raidId, questId);
        case RaidType::encore_event: return {};
        default: return GameEventUtility::CreateOverrideThumbnailInfoForRaidQuest(raidId, questId);
        }
    }

    // Needs no request, unlike the other two actions, because the history already holds the ids
    // the next view asks for. The concrete kind of history decides which arguments are built.
    void OnClickHistoryCellDetail(const Ref<IGameEventHistory>& model)
    {
        if (!model)
            return;
        selectedModel = model;
        // Takes the base type, so the raid and the tower arguments can both be filled by it.
        const auto copyRaid = [this](GameEventViewProperties& corps) {
            corps.SetRaidId(raidId);
            corps.SetRaidType(raidType);
            corps.SetRaidMode(raidMode);
        };
        // Held by the base type because the branches create different kinds of arguments.
        Ref<Properties> corps;
        if (const auto raid = model.As<GameEventHistory>()) {
            const auto choice = New<GameEventCorpsChoiceProperties>();
            copyRaid(*choice);
            choice->SetIsReplay(true);
            // A common raid passes its room id here, while the tower and area branches put their
            // history id into the same entry. The reader has to go by the raid type to know which
            // one it has.
            choice->SetReplayRoomId(raid->room_id);
            choice->SetRaidQuestId(raid->quest_id);
            corps = choice;
        } else if (const auto tower = model.As<GameEventTowerHistory>()) {
            const auto choice = New<GameEventTowerCorpsChoiceProperties>();
            copyRaid(*choice);
            choice->SetIsReplay(true);
            choice->SetReplayRoomId(tower->history_id);
            // A tower battle is identified by its stage and not by a raid quest.
            choice->SetStageId(tower->stage_id);
            corps = choice;
        } else if (const auto area = model.As<GameEventAreaEventHistory>()) {
            // An area battle reuses the raid's kind of arguments, so the raid type set by copyRaid
            // is what sets the two apart.
            const auto choice = New<GameEventCorpsChoiceProperties>();
            copyRaid(*choice);
            choice->SetIsReplay(true);
            choice->SetReplayRoomId(area->history_id);
            choice->SetRaidQuestId(area->quest_id);
            corps = choice;
        } else if (const auto encore = model.As<GameEventEncoreEventHistory>()) {
            // An encore has arguments of its own, with an entry for the history id. copyRaid is
            // not used, so neither the raid id nor the mode is passed on.
            const auto choice = New<EncoreEventReplayProperties>();
            choice->SetIsReplay(true);
            choice->SetRaidType(raidType);
            choice->SetHistoryId(encore->history_id);
            choice->SetRaidQuestId(encore->quest_id);
            corps = choice;
        }
        Director().Push(ViewNames::TownGameEventCorpsChoice, corps);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> emptyObject;
    FIELDS(dialog, scroll, emptyObject)

    std::vector<Ref<IGameEventHistory>> models;
    // The battle of the last button pressed; null until then.
    Ref<IGameEventHistory> selectedModel;
    // This and the two fields below hold their defaults until InitializeOnce copies the real
    // values from the properties.
    int raidId = 0;
    RaidType raidType{};
    RaidMode raidMode{};
};

REGISTER_COMPONENT(TownGameEventHistoryDialogLayer);

} // namespace
} // namespace Orvel

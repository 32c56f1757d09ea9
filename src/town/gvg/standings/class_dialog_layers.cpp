/*
 * Runs three guild war dialogs: the class groups, the league of one group, and the detail of one
 * guild. A tap on a class group either pushes the weekly rewards at once or requests the league
 * and pushes it when the response arrives, with its rows already in the dialog's properties. The
 * league dialog keeps a copy of those rows, and its cells report taps as row indices, which the
 * dialog turns back into guild or battle group ids. Watching a battle goes to the map directly, or
 * first waits for the current connection to close. The layers fill their widgets before opening
 * their frame and pop themselves once the frame has closed.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild.h"
#include "masterdata/localization_text.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/guild/gvg.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/standings/class_ranking_dialog_properties.h"
#include "town/gvg/standings/gvg_standing_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// A class group: its points, whether the player's guild is in it, and the ways to its rewards and its league.
class GvgClassInformationCell final : public Component {
public:
    // Has to run before a tap can name the right group, since the button handlers publish the
    // group stored here.
    void UpdateCell(const GvgClassInformationModel& model)
    {
        groupType = model.GroupType;
        classIcon->Setup(groupType);
        classNameText->SetText(ToName(groupType));
        // The top group has no upper bound to show and the lowest shows no numbers at all. A
        // middle group spanning 1000 to 1999 passes both numbers to its text, while legend
        // starting at 1000 would pass 1000 alone.
        if (groupType == GvgClassGroupType::legend)
            pointText->SetFormat(LocalizationText::Get(pointLegendKey), model.PointRangeFrom);
        else if (groupType == GvgClassGroupType::bronze)
            pointText->SetDirectText(LocalizationText::Get(pointBronzeKey));
        else
            pointText->SetFormat(LocalizationText::Get(pointRangeKey), model.PointRangeFrom, model.PointRangeTo);
        joinGroupIconObject->SetActive(model.IsSelectClass);
        selectClassObject->SetActive(model.IsSelectClass);
    }

    void OnWake() override
    {
        // The handlers read groupType at the moment of the tap, so subscribing once on waking
        // stays correct however often UpdateCell changes the group.
        detailButton->OnClickUp().Subscribe(this, [this] { rewardsTapped.Publish(groupType); });
        rankingButton->OnClickUp().Subscribe(this, [this] { rankingTapped.Publish(groupType); });
    }

    /// The group's weekly rewards, and its league.
    Stream<GvgClassGroupType> OnRewardsTapped() const { return rewardsTapped; }
    Stream<GvgClassGroupType> OnRankingTapped() const { return rankingTapped; }

private:
    Handle<GvgClassIcon> classIcon;
    Handle<Text> classNameText;
    Handle<UILocalizationText> pointText;
    Handle<CommonPushButton> detailButton;
    Handle<CommonPushButton> rankingButton;
    Handle<EngineObject> joinGroupIconObject;
    Handle<EngineObject> selectClassObject;
    std::string pointBronzeKey;
    std::string pointLegendKey;
    std::string pointRangeKey;
    // The widgets and text keys are listed here. The group and the two subjects are left out, as
    // they are state that the cell builds while running.
    FIELDS(classIcon, classNameText, pointText, detailButton, rankingButton, joinGroupIconObject, selectClassObject,
           pointBronzeKey, pointLegendKey, pointRangeKey)

    GvgClassGroupType groupType{};
    Subject<GvgClassGroupType> rewardsTapped;
    Subject<GvgClassGroupType> rankingTapped;
};

/// The five class groups, with the player's guild among them.
class TownGvgClassInformationDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        for (const auto& cell : cells) {
            cell->OnRankingTapped().Subscribe(this, [this](GvgClassGroupType group) { OpenLeagueRanking(group); });
            // Captures nothing, because the rewards dialog needs only the group that was tapped.
            // The league handler above captures the layer, whose own group it needs later.
            cell->OnRewardsTapped().Subscribe(this, [](GvgClassGroupType group) {
                const auto rewards = New<TownGvgWeeklyRewardDialogProperties>();
                rewards->SetClassGroupType(group);
                Director().Push(ViewNames::TownGvgWeeklyRewardDialog, rewards);
            });
        }

        // Kept in a field and not only passed on, because OpenLeagueRanking compares it with the
        // tapped group when the response arrives.
        classGroupType = OwnClassGroupType();
        const auto models = MakeClassInformationModels(classGroupType);
        // The number of cells is set by the layer's field and the number of models by the class
        // table. With five cells and four models the fifth cell is hidden, and the loop never
        // reads past the end of either list.
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->SetActive(i < models.size());
            if (i < models.size())
                cells[i]->UpdateCell(models[i]);
        }
        groupInformation->SetupFromEntity();
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    void OpenLeagueRanking(GvgClassGroupType group)
    {
        const GvgEntity& gvg = *EntityRepository::Get<GvgEntity>();
        // Read at the tap and carried by value into the callback, so the rows are compared with
        // the rank known when the request was made. Without a ranking this week it is 0.
        const int ownRank = gvg.CurrentWeekRanking ? gvg.CurrentWeekRanking->rank_in_guild_class : 0;
        GvgLeagueRankingRequest request;
        request.guild_class_group_type = ToInt(group);
        request.universal_id = CurrentUniversalId();
        // The league dialog is pushed only from this callback, so it can build its list at once
        // and needs no state for rows that are still on their way.
        QueueRequest(std::move(request), this, [this, group, ownRank](const Ref<GvgLeagueRankingResponse>& response) {
            const auto ranking = New<TownGvgClassRankingDialogProperties>();
            ranking->SetSelectClassGroupType(group);
            // The rank counts only within the guild's own group. If the guild is third in bronze,
            // the bronze league marks the line with order 3, while the legend league marks none,
            // although it may also have a line with order 3.
            ranking->RankingModels = MakeClassRankingModels(response->ranking, classGroupType == group, ownRank);
            Director().Push(ViewNames::TownGvgClassRankingDialog, ranking);
        });
    }

    Handle<CommonUniqueDialog> dialog;
    // The models come highest group first, so the first cell shows the highest group and the order
    // of this list decides the order in the dialog.
    std::vector<Handle<GvgClassInformationCell>> cells;
    Handle<GvgClassGroupInformation> groupInformation;
    FIELDS(dialog, cells, groupInformation)

    GvgClassGroupType classGroupType{};
};

/// A guild of a league, with the ways to watch its battle and to see it.
class ClassRankingCell final : public InfiniteGridCell {
public:
    void UpdateCell(const GvgClassRankingCellModel& model)
    {
        guildId = model.GuilldId;
        battleGroupId = model.BattleGroupId;
        rankingIcon->Setup(model.Ranking);
        serverNameText->SetText(model.ServerName);
        groupNameText->SetText(model.GroupName);
        classDivisionNameText->SetText(model.ClassDivisionName);
        tourPointText->Format(model.TourPoint);
        joinGroupIconObject->SetActive(model.IsSelectClass);
        selectClassObject->SetActive(model.IsSelectClass);
    }

    /// What it reports to its list: its battle to watch, and its guild's detail.
    static constexpr std::string_view WatchAction = "watch";
    static constexpr std::string_view GuildDetailAction = "guildDetail";

    void OnWake() override
    {
        // The cell reports only which action was tapped. The dialog listens with the same two
        // constants and finds the guild by row index, so a new action needs a constant here and a
        // handler there.
        watchButton->OnClickUp().Subscribe(this, [this] { ReportAction(WatchAction); });
        guildDetailButton->OnClickUp().Subscribe(this, [this] { ReportAction(GuildDetailAction); });
    }

private:
    Handle<GvgRankingIcon> rankingIcon;
    Handle<Text> serverNameText;
    Handle<Text> groupNameText;
    Handle<Text> classDivisionNameText;
    Handle<UILocalizationText> tourPointText;
    Handle<CommonPushButton> watchButton;
    Handle<CommonPushButton> guildDetailButton;
    Handle<EngineObject> joinGroupIconObject;
    Handle<EngineObject> selectClassObject;
    FIELDS(rankingIcon, serverNameText, groupNameText, classDivisionNameText, tourPointText, watchButton,
           guildDetailButton, joinGroupIconObject, selectClassObject)

    int battleGroupId = 0;
    int guildId = 0;
};

/// The league of one class group across the player's worlds.
class TownGvgClassRankingDialogLayer final : public ViewLayerOf<TownGvgClassRankingDialogProperties> {
    void InitializeOnce() override
    {
        GvgZemMessageBroker::Broker().Receive<ZemSuccessDisconnectedMessage>().Subscribe(
            this, [this](const ZemSuccessDisconnectedMessage& message) {
                // Connections also close for other reasons. Only a close requested with
                // BattleWatch, as OnClickBattleWatch does, may lead to the map.
                if (message.DisconnectedType == GvgDisconnectedType::BattleWatch)
                    OnGvgMap();
            });

        const GvgEntity& gvg = *EntityRepository::Get<GvgEntity>();
        // The icon is that of the player's own guild this week, not of the league on show, which
        // the title names. Without a ranking the default class is passed, and that hides the icon.
        classIcon->Setup(gvg.CurrentWeekRanking ? gvg.CurrentWeekRanking->GvgClassType() : GvgClassType{});
        groupInformation->SetupFromEntity();

        const auto& properties = *GetProperties();
        // The grid is bound to this copy and the tap handlers index into the same one, so a row
        // index means the same line in both. Replacing the list without binding again would break
        // that match.
        cellModels = properties.RankingModels;
        alertMessageObject->SetActive(cellModels.empty());
        gridScroll->Initialize();
        gridScroll->OnCellAction(ClassRankingCell::WatchAction).Subscribe(this, [this](int index) {
            // An index outside the list is ignored, as the vector's own operator would not check
            // it.
            if (IsInRange(cellModels, index))
                OnClickBattleWatch(cellModels[static_cast<size_t>(index)].BattleGroupId);
        });
        gridScroll->OnCellAction(ClassRankingCell::GuildDetailAction).Subscribe(this, [this](int index) {
            if (IsInRange(cellModels, index))
                GvgUtility::OnGuildDetail(cellModels[static_cast<size_t>(index)].GuilldId);
        });
        gridScroll->Bind<ClassRankingCell>(cellModels,
                                           [](ClassRankingCell& row, const auto& model) { row.UpdateCell(model); });

        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        // Starts from the frame's current parameters, so that whatever is not set below keeps its
        // value.
        CommonUniqueDialog::Parameters parameters = dialog->CurrentParameters();
        parameters.title = LocalizationText::Format(titleKey, ToName(properties.SelectClassGroupType()));
        parameters.ResizeHeight = 0;
        dialog->Open(parameters);
    }

    void OnDestroy() override
    {
        // If the layer goes away while a disconnect is pending, OnGvgMap may never run for it, and
        // the block set by OnClickBattleWatch would outlive the layer.
        SetTapsBlocked(this, false);
        ViewLayerOf::OnDestroy();
    }

    void OnClickBattleWatch(int battleGroupId)
    {
        // A battle group of 0 means that there is no battle to watch. Leaving here keeps the
        // earlier selection and the connection untouched.
        if (battleGroupId == 0) {
            ShowLocalizedToast(this, "TownGvgClassRankingDialogLayer-Toast-NotMatchingBattle");
            return;
        }
        // Stored before any branch, because OnGvgMap takes no argument and may run only later,
        // when the disconnect message arrives.
        selectBattleGroupId = battleGroupId;
        const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>();
        // With no handler or no open connection there is nothing to close, so no message would
        // come to continue from. The map is opened directly.
        if (!handler || !handler->IsConnect()) {
            OnGvgMap();
            return;
        }
        // The block comes before the disconnect. If the message arrived during the call, OnGvgMap
        // would lift the block first, and blocking afterwards would leave taps dead.
        SetTapsBlocked(this, true);
        handler->Disconnect(GvgDisconnectedType::BattleWatch);
    }

    void OnGvgMap()
    {
        // Reached both directly and after a disconnect. Only the second way has set the block, but
        // lifting it here serves both.
        SetTapsBlocked(this, false);
        Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
        Broker::Publish(OpenBattleListMessage{.IsOpen = false});
        const auto map = New<GvgMapProperties>();
        map->SetBattleGroupId(selectBattleGroupId);
        Director().Replace(0, ViewNames::TownGvgMap, map);
        EntityRepository::Get<GvgEntity>()->UpdateWatchBattleGroupId(selectBattleGroupId);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<GvgClassIcon> classIcon;
    Handle<GvgClassGroupInformation> groupInformation;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> alertMessageObject;
    std::string titleKey;
    FIELDS(dialog, classIcon, groupInformation, gridScroll, alertMessageObject, titleKey)

    std::vector<GvgClassRankingCellModel> cellModels;
    int selectBattleGroupId = 0;
};

/// One guild of the guild war: its icon, level, members, leader and message.
class TownGvgGuildDetailDialogLayer final : public ViewLayerOf<TownGvgGuildDetailDialogProperties> {
    void InitializeOnce() override
    {
        // Whoever pushes this dialog must supply a response with a guild in it, since both are
        // dereferenced unchecked. Only the leader may be absent.
        const GuildDetailForGvgResponse& detail = *GetProperties()->GuildDetailResponse;
        const GuildGvgGuildInfo& guild = *detail.guild;
        guildThumbnail->SetupIcon(guild.icon_id);
        guildNameText->SetText(guild.name);
        guildLevelText->Format(guild.level);
        // The capacity comes from the level table, not from the response. A guild of 25 at a level
        // without a row shows 25 with a dash for the maximum.
        const auto levelRow = Table<GuildLevelData>().FirstWhere(&GuildLevelData::Level, guild.level);
        if (levelRow)
            guildCountText->Format(guild.current_member_number, levelRow->MaxMemberNumber);
        else
            guildCountText->Format(guild.current_member_number, "-");
        messageText->SetText(guild.guild_message);
        // Without a leader the name, portrait and rank are not touched and keep what the widgets
        // already hold.
        if (const auto& leader = detail.admin_member) {
            leaderNameText->SetText(leader->name);
            profileThumbnail->SetupProfile(leader, GameMode::stage);
            rankText->Format(leader->rank);
        }
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> guildNameText;
    Handle<UILocalizationText> guildCountText;
    Handle<UILocalizationText> guildLevelText;
    Handle<Text> leaderNameText;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<UILocalizationText> rankText;
    Handle<Text> messageText;
    FIELDS(dialog, guildThumbnail, guildNameText, guildCountText, guildLevelText, leaderNameText, profileThumbnail,
           rankText, messageText)
};

// The classes sit in an unnamed namespace, so no other source file can refer to them by type.
// Their registration therefore has to stay in this file.
REGISTER_COMPONENT(GvgClassInformationCell);
REGISTER_COMPONENT(TownGvgClassInformationDialogLayer);
REGISTER_COMPONENT(ClassRankingCell);
REGISTER_COMPONENT(TownGvgClassRankingDialogLayer);
REGISTER_COMPONENT(TownGvgGuildDetailDialogLayer);

} // namespace
} // namespace Orvel

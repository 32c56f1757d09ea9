/*
 * Lists a battle group's two rankings in fixed rows, one tab for each, and lets the player switch
 * both between this week and the last. Choosing a tab starts its request; the response is turned
 * into models for both weeks and kept in a WeeklyRanking, and from then on changes of tab or week
 * redraw from memory. A row only displays its model and publishes a guild id when its button is
 * tapped, which the layer passes on to GvgUtility. The two dialogs opened from here are pushed
 * only after a battle list request has been answered.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/gvg.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/standings/gvg_standing_models.h"
#include "town/gvg/standings/gvg_standing_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// A line of either ranking, whose button shows its guild.
class GvgInformationRankingBase : public Component {
public:
    void OnWake() override
    {
        // The guild is read at the moment of the tap, not when subscribing, so a row that has been
        // set up again reports its latest guild. Before the first setup there is none, and a tap
        // publishes nothing.
        guildDetailButton->OnClickUp().Subscribe(this, [this] {
            if (guild)
                guildTapped.Publish(guild->GuildId());
        });
    }

    /// The guild whose detail the player asked for.
    Stream<int> OnGuildTapped() const { return guildTapped; }

protected:
    /// What the two kinds of line show alike: the place, the guild and its server.
    template <class Model>
    void SetupGuild(const Model& model)
    {
        // Kept for the button's handler. The model must carry a guild, since its icon is read
        // below without a check.
        guild = model.Guild;
        rankingIcon->Setup(model.Ranking);
        joinGroupIcon->SetActive(model.IsJoinGroup);
        guildThumbnail->SetupIcon(model.Guild->IconId());
        serverNameText->SetText(model.ServerName);
        guildNameText->SetText(model.GroupName);
    }

private:
    Handle<CommonPushButton> guildDetailButton;
    Handle<GvgRankingIcon> rankingIcon;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> serverNameText;
    Handle<Text> guildNameText;
    Handle<EngineObject> joinGroupIcon;
    FIELDS(guildDetailButton, rankingIcon, guildThumbnail, serverNameText, guildNameText, joinGroupIcon)

    Ref<IGuild> guild;
    // Only the row publishes here; listeners get it as a Stream through OnGuildTapped.
    Subject<int> guildTapped;
};

// A line of the ranking by tour points, which adds the class badge and name, the group's count and
// the points to the shared part.
class GvgGuildRanking final : public GvgInformationRankingBase {
public:
    void Setup(const GvgGuildRankingModel& model)
    {
        SetupGuild(model);
        groupCountText->Format(model.GroupCurrentCount, model.GroupMaxCount);
        tourPointText->Set(model.TourPoint);
        gvgClassIcon->Setup(model.GroupType);
        classNameText->SetText(model.ClassName);
    }

private:
    Handle<GvgClassIcon> gvgClassIcon;
    Handle<Text> classNameText;
    Handle<UILocalizationText> groupCountText;
    Handle<UILocalizationText> tourPointText;
    FIELDS_WITH_BASE(GvgInformationRankingBase, gvgClassIcon, classNameText, groupCountText, tourPointText)
};

// A line of the ranking by sites, which adds the landmark points and one count for each of the
// three landmark sizes.
class GvgLandmarkRanking final : public GvgInformationRankingBase {
public:
    void Setup(const GvgLandmarkRankingModel& model)
    {
        SetupGuild(model);
        landmarkPointText->Set(model.LandmarkPoint);
        smallLandmarkCount->Set(model.SmallLandmarkCount);
        mediumLandmarkCount->Set(model.MediumLandmarkCount);
        largeLandmarkCount->Set(model.LargeLandmarkCount);
    }

private:
    Handle<UILocalizationText> landmarkPointText;
    Handle<UILocalizationText> smallLandmarkCount;
    Handle<UILocalizationText> mediumLandmarkCount;
    Handle<UILocalizationText> largeLandmarkCount;
    FIELDS_WITH_BASE(GvgInformationRankingBase, landmarkPointText, smallLandmarkCount, mediumLandmarkCount,
                     largeLandmarkCount)
};

/// Shows the first models in the widgets, and hides the widgets that are left.
template <class Widget, class Model>
void ShowRows(const std::vector<Handle<Widget>>& widgets, const std::vector<Model>& models)
{
    // The widgets set the limit. With 10 widgets and 3 models, widgets 0 to 2 are filled and 3 to
    // 9 hidden; with 12 models, the last 2 are not shown.
    for (size_t i = 0; i < widgets.size(); ++i) {
        widgets[i]->SetActive(i < models.size());
        if (i < models.size())
            widgets[i]->Setup(models[i]);
    }
}

/// A tab's ranking of this week and of the last, asked for once, and again only after its request has failed.
template <class Model>
struct WeeklyRanking {
    // Both lists are filled from one response, so changing the week needs no request of its own.
    std::vector<Model> CurrentWeek;
    std::vector<Model> LastWeek;
    // Set when the request is queued and cleared only when it is given up, so it stays true after
    // a success.
    bool IsRequested = false;
    // Tells an empty answer from one that is still to come, which the lists alone cannot do.
    bool IsLoaded = false;

    bool HasLastWeek() const { return !LastWeek.empty(); }
    /// The last week's only where there is one.
    const std::vector<Model>& Shown(bool isLastWeek) const
    {
        return HasLastWeek() && isLastWeek ? LastWeek : CurrentWeek;
    }
};

/// A battle group's rankings by sites and by tour points, of this week and of the last.
class TownGvgInformationLayer final : public ViewLayerOf<TownGvgInformationProperties> {
public:
    NESTED_ENUM(TabType, Landmark, Guild);

private:
    void InitializeOnce() override
    {
        const auto showGuild = [](int guildId) { GvgUtility::OnGuildDetail(guildId); };
        // Rows stay hidden until ShowRows has a model for them, so no blank line is seen while the
        // request runs.
        for (const auto& row : landmarkRankings) {
            row->SetActive(false);
            row->OnGuildTapped().Subscribe(this, showGuild);
        }
        for (const auto& row : guildRankings) {
            row->SetActive(false);
            row->OnGuildTapped().Subscribe(this, showGuild);
        }
        // The button's position in the group becomes the tab's number: 0 is Landmark and 1 is
        // Guild. The buttons, tabContents and TabType must therefore keep the same order.
        buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
            const auto& buttons = buttonGroup->Buttons();
            OnTabChanged(static_cast<int>(std::ranges::find(buttons, button) - buttons.begin()));
        });
        closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
        classInformationButton->OnClickUp().Subscribe(
            this, [this] { PushWithTheSeasonAsItStands(ViewNames::TownGvgClassInformationDialog); });
        pointRewardButton->OnClickUp().Subscribe(
            this, [this] { PushWithTheSeasonAsItStands(ViewNames::TownGvgAchievementRewardDialog); });
        changeWeekButton->OnClickUp().Subscribe(this, [this] { OnChangeWeek(); });
        weekText->SetLocalizationKey(weekKey);
    }

    /// The classes and the point rewards tell the season's points and places as the entity keeps them, which the
    /// battle list fills; the war's battles move them while she stays on its map, so they are asked for again first.
    void PushWithTheSeasonAsItStands(std::string_view view)
    {
        // The view's name is copied into a string because the callback runs after this call has
        // returned, when the text behind the string_view may be gone. The dialog is pushed from
        // the response, so it reads the entity only after the answer has come.
        QueueRequest(BattleListRequest(), this,
                     [view = std::string(view)](const Ref<BattleListResponse>&) { Director().Push(view); });
    }

    // Switches the visible content at once, then fills it from memory or asks for it. This is the
    // only place from which a ranking is requested.
    void OnTabChanged(int index)
    {
        for (size_t i = 0; i < tabContents.size(); ++i)
            tabContents[i]->SetActive(static_cast<int>(i) == index);
        // Must be set before ShowOrRequest, which remembers it as the tab that the request belongs
        // to.
        selectTabType = static_cast<TabType>(index);
        if (selectTabType == TabType::Guild)
            ShowOrRequest<GvgBattleGroupRankingGuildRequest>(guildRanking, guildRankings, MakeGuildRankingModels);
        else
            ShowOrRequest<GvgBattleGroupRankingSiteRequest>(landmarkRanking, landmarkRankings,
                                                            MakeLandmarkRankingModels);
    }

    // The guild id sent with a ranking request. It is 0 both when the tour is not the player's own
    // and when the player has no guild.
    int PlayerGuildId() const
    {
        if (!EntityRepository::Get<GvgEntity>()->IsOwnTour)
            return 0;
        const auto& guild = EntityRepository::Get<GuildEntity>()->Guild;
        return guild ? guild->guild_id : 0;
    }

    /// Shows the tab's ranking, once it has come.
    template <class Request, class Model, class Row, class Lines>
    void ShowOrRequest(WeeklyRanking<Model>& ranking, const std::vector<Handle<Row>>& rows,
                       std::vector<Model> (*makeModels)(const Lines&))
    {
        // Once loaded, a ranking is not asked for again by this layer, however often its tab is
        // chosen.
        if (ranking.IsLoaded) {
            Show(ranking, rows);
            return;
        }
        // The exchange sets the mark and returns its old value, so the first call goes on to the
        // request and later ones stop here. Returning to a tab while its request is running
        // therefore queues no second one.
        if (std::exchange(ranking.IsRequested, true))
            return;
        // The player may change tabs before the answer comes, so the tab is noted now and compared
        // with the selected one then.
        const TabType tab = selectTabType;
        Request request;
        request.battle_group_id = GetProperties()->BattleGroupId();
        request.player_guild_id = PlayerGuildId();
        // The callbacks hold ranking and rows by reference after this method has returned, so both
        // must be members of the layer, as they are in OnTabChanged. If the request is given up,
        // the mark is cleared and the next choice of the tab tries again.
        QueueRequest(std::move(request), this,
                     [this, &ranking, &rows, makeModels, tab](const Ref<typename Request::Response>& response) {
                         ranking.CurrentWeek = makeModels(response->current_ranking);
                         ranking.LastWeek = makeModels(response->lastweek_ranking);
                         ranking.IsLoaded = true;
                         // If Guild was asked for and Landmark is now selected, the answer is only
                         // stored. Drawing it would set the week button by the wrong ranking; the
                         // Guild tab shows it from memory when next chosen.
                         if (selectTabType == tab)
                             Show(ranking, rows);
                     })
            ->OnGivenUp(this, [&ranking] { ranking.IsRequested = false; });
    }

    // Redraws one tab by the current choice of week. The week button is shared by the tabs, so it
    // is set again here for the ranking on view.
    template <class Model, class Row>
    void Show(const WeeklyRanking<Model>& ranking, const std::vector<Handle<Row>>& rows)
    {
        changeWeekButton->SetInteractable(ranking.HasLastWeek());
        ShowRows(rows, ranking.Shown(isLastWeek));
    }

    // Turns the choice around and redraws only the selected tab. The other tab picks up the new
    // choice when it is next shown, as Show reads isLastWeek each time.
    void OnChangeWeek()
    {
        isLastWeek = !isLastWeek;
        weekText->SetLocalizationKey(isLastWeek ? lastWeekKey : weekKey);
        if (selectTabType == TabType::Guild)
            Show(guildRanking, guildRankings);
        else
            Show(landmarkRanking, landmarkRankings);
    }

    Handle<CommonPushButtonGroup> buttonGroup;
    // In the order of TabType, as OnTabChanged activates them by index.
    std::vector<Handle<EngineObject>> tabContents;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> classInformationButton;
    Handle<CommonPushButton> pointRewardButton;
    Handle<CommonPushButton> changeWeekButton;
    Handle<UILocalizationText> weekText;
    std::vector<Handle<GvgLandmarkRanking>> landmarkRankings;
    std::vector<Handle<GvgGuildRanking>> guildRankings;
    std::string weekKey;
    std::string lastWeekKey;
    FIELDS(buttonGroup, tabContents, closeButton, classInformationButton, pointRewardButton, changeWeekButton, weekText,
           landmarkRankings, guildRankings, weekKey, lastWeekKey)

    /// One choice for both tabs.
    bool isLastWeek = false;
    TabType selectTabType = TabType::Landmark;
    // These two outlive a change of tab, and running requests write into them by reference.
    WeeklyRanking<GvgGuildRankingModel> guildRanking;
    WeeklyRanking<GvgLandmarkRankingModel> landmarkRanking;
};

REGISTER_COMPONENT(GvgGuildRanking);
REGISTER_COMPONENT(GvgLandmarkRanking);
REGISTER_COMPONENT(TownGvgInformationLayer);

} // namespace
} // namespace Orvel

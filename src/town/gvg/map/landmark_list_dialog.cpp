/*
 * Builds a dialog that lists the sites of the current war's site group and, on a pick, closes and
 * hands the chosen site's id back to whoever opened it. The layer makes one model per site up
 * front and keeps a second list, the one on show, which is either the full set or the sites the
 * guild is fighting for. Grid cells draw from that second list, and a tapped index is looked up in
 * it. War messages act on two levels: a cell redraws its own team rows, while the layer rebuilds
 * the list when a declaration succeeds or an owner is fixed.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg.h"
#include "messages/town_broker.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/map/gvg_map_rules.h"
#include "town/gvg/map/gvg_map_widgets.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {

/// One site of the list.
struct LandmarkListModel {
    // Members initialise in the order they are declared, so Site has to stay above IconPath and
    // FrameColor, which are read from it. By then the site parameter has been moved from; the name
    // to use is the member.
    LandmarkListModel(Row<GvgSiteGroupData> siteGroup, Row<GvgSiteData> site)
        : SiteGroup(std::move(siteGroup)),
          Site(std::move(site)),
          IconPath(Site->ToIconPath()),
          FrameColor(Site->ToFrameColor())
    {
    }

    Row<GvgSiteGroupData> SiteGroup;
    Row<GvgSiteData> Site;
    std::string IconPath;
    Color FrameColor;
};

namespace {

constexpr std::string_view FilterKey = "GvgLandmarkListFilterFlag";

class LandmarkListCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            if (model)
                ReportTap();
        });
        auto& zem = GvgZemMessageBroker::Broker();
        // The model is read when the message arrives, not when the subscription is made. A cell
        // set up for site 3 and later for site 7 therefore ignores messages about 3 without
        // subscribing again.
        const auto refresh = [this](int siteId) {
            if (model && model->Site->Id == siteId)
                UpdateTeamParts();
        };
        zem.Receive<ZemReceivedSuccessDeclareWarMessage>().Subscribe(this,
                                                                     [refresh](const auto& m) { refresh(m.SiteId); });
        zem.Receive<ZemReceivedUpdateSiteUnitsMessage>().Subscribe(this,
                                                                   [refresh](const auto& m) { refresh(m.SiteId); });
        zem.Receive<ZemReceivedChangeOwnerMessage>().Subscribe(this, [refresh](const auto& m) { refresh(m.SiteId); });
        zem.Receive<ZemReceivedFixedOwnerMessage>().Subscribe(this, [refresh](const auto& m) { refresh(m.SiteId); });
        zem.Receive<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(
            this, [refresh](const auto& m) { refresh(m.SiteId); });
    }

    void Setup(const Ref<LandmarkListModel>& newModel)
    {
        model = newModel;
        siteIconTexture->LoadAssetBundle(model->IconPath, true, true);
        siteName->SetText(model->Site->Name);
        siteTypeName->SetText(model->Site->SiteTypeName());
        for (const auto& image : siteTypeImages)
            image->SetColor(model->FrameColor);
        UpdateTeamParts();
    }

    // Needs a model: Setup assigns it first, and the message handler checks for it.
    void UpdateTeamParts() { teamParts->Setup(model->Site->Id); }

private:
    Handle<UITextureLoader> siteIconTexture;
    Handle<Text> siteName;
    Handle<Text> siteTypeName;
    std::vector<Handle<Image>> siteTypeImages;
    Handle<CommonPushButton> button;
    Handle<LandmarkTeamParts> teamParts;
    FIELDS(siteIconTexture, siteName, siteTypeName, siteTypeImages, button, teamParts)

    Ref<LandmarkListModel> model;
};

/// Every site of the map, or only those the guild fights for now; a pick has the map look at it.
class TownGvgLandmarkListDialogLayer final : public ViewLayer {
    // Read from the stored settings on each call, so the choice outlives the dialog and there is
    // no second copy to keep in step.
    static bool IsFilter() { return StoredSettings::GetInt(FilterKey) != 0; }

    void InitializeOnce() override
    {
        GvgZemMessageBroker::Broker().Receive<ZemReceivedSuccessDeclareWarMessage>().Subscribe(
            this, [this](const auto&) { UpdateFilterScrollModels(); });
        GvgZemMessageBroker::Broker().Receive<ZemReceivedFixedOwnerMessage>().Subscribe(
            this, [this](const auto&) { UpdateFilterScrollModels(); });

        const GvgEntity& war = *EntityRepository::Get<GvgEntity>();
        const auto siteGroup = Table<GvgSiteGroupData>().FirstOrDefaultWithErrorLog(war.SiteGroupId);
        for (const auto& site :
             Table<GvgSiteData>().Where([&](const GvgSiteData& row) { return row.SiteGroupId == war.SiteGroupId; }))
            models.push_back(New<LandmarkListModel>(siteGroup, site));

        scroll->Initialize();
        scroll->OnCellTapped().Subscribe(this, [this](int index) {
            if (IsInRange(currentModels, index))
                OnClickLandmarkList(*currentModels[static_cast<size_t>(index)]);
        });
        filterButton->SetStateOn(IsFilter(), true);
        filterButton->OnClickUp().Subscribe(this, [this] {
            const bool isFilter = !IsFilter();
            // Stored before the rebuild, because UpdateFilterScrollModels asks IsFilter() again
            // and would otherwise use the old choice.
            StoredSettings::SetInt(FilterKey, isFilter ? 1 : 0);
            filterButton->SetStateOn(isFilter, true);
            UpdateFilterScrollModels();
        });
        UpdateFilterScrollModels();
        // Every close ends here with the same properties object; unless a site was picked, it goes
        // back as it was created.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
        dialog->Open();
    }

    /// The map focuses the picked site once the dialog has closed.
    void OnClickLandmarkList(const LandmarkListModel& model)
    {
        // Filled in before Close(), since the OnClosed handler passes these properties on.
        popProperties->IsFocus = true;
        popProperties->FocusSiteId = model.Site->Id;
        dialog->Close();
    }

    // With the filter off, all sites are shown. With it on, a site stays only if the war knows it
    // and the own guild is fighting there; without site data or a guild (id 0) the list is empty
    // and the empty message appears.
    void UpdateFilterScrollModels()
    {
        const GvgEntity& war = *EntityRepository::Get<GvgEntity>();
        const int own = GvgMap::OwnGuildId();
        if (!IsFilter())
            currentModels = models;
        else if (war.Sites && own != 0)
            currentModels = Where(models, [&](const Ref<LandmarkListModel>& model) {
                const auto site = war.GetSite(model->Site->Id);
                return site && GvgMap::IsFighting(*site, own);
            });
        else
            currentModels.clear();
        goEmptyMessage->SetActive(currentModels.empty());
        // Bound anew after each change of currentModels, so that the cells and the tap handler's
        // index refer to the same list.
        scroll->Bind<LandmarkListCell>(currentModels);
        scroll->Refresh();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> filterButton;
    Handle<EngineObject> goEmptyMessage;
    FIELDS(dialog, scroll, filterButton, goEmptyMessage)

    std::vector<Ref<LandmarkListModel>> models;
    std::vector<Ref<LandmarkListModel>> currentModels;
    Ref<PopLandmarkListDialogProperties> popProperties = New<PopLandmarkListDialogProperties>();
};

REGISTER_COMPONENT(LandmarkListCell);
REGISTER_COMPONENT(TownGvgLandmarkListDialogLayer);

} // namespace
} // namespace Orvel

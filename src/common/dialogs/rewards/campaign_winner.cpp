/*
 * Lists the prizes of a won draw, opens its claim page from a button, and keeps the stored list of
 * draws whose page has been opened. The dialog finds its campaign among those of the home entity
 * by unique id; if there is none, it logs an error and still opens, but its button does nothing. A
 * click first records the draw as seen and then opens the address, and the badge functions work
 * from that same record.
 */
#include "common/dialogs/rewards/campaign_winner.h"

#include "base/containers/collections.h"
#include "base/io/url.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/dialogs/rewards/real_reward_contents.h"
#include "common/dialogs/rewards/reward_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "engine/storage/stored_settings_json.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/lottery/lottery_campaign_records.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/player_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// It always begins a path, or it could lengthen the name of the host.
std::string PathAfter(std::string_view site, std::string_view path)
{
    // Each segment is escaped on its own, so the slashes between them survive, and empty segments
    // drop out. A plus sign means a space only in a query, hence its replacement in a path. For
    // example, "a b//c" becomes "/a%20b/c".
    std::string escaped;
    for (const std::string& segment : Split(path, '/', SplitOptions::RemoveEmptyEntries))
        escaped += "/" + Replace(UrlEscape(segment), "+", "%20");
    // Only one slash is wanted at the join, so the leading one goes if the site ends with its own.
    // Text that is not empty always begins with a slash here, so the cut takes nothing else.
    return site.ends_with('/') && !escaped.empty() ? escaped.substr(1) : escaped;
}

/// Shows the prizes of a draw that the player has won, and leads to the page on which to claim them.
class CommonCampaignWinnerDialogLayer final : public ViewLayerOf<CampaignWinnerProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }

    void ShowPrizes();
    void OpenClaimPage() const;

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> eventName;
    Handle<UILocalizationText> endAtText;
    Handle<RealRewardCategoryContents> categoryContents;
    Handle<RectTransform> contentsParent;
    Handle<RectTransform> commentsObject;
    FIELDS(dialog, eventName, endAtText, categoryContents, contentsParent, commentsObject)

    Ref<LotteryCampaignCampaign> currentCampaign;
};

void CommonCampaignWinnerDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1 && currentCampaign)
            OpenClaimPage();
    });

    const std::string id = GetProperties()->CampaignUniqueId();
    currentCampaign =
        FindEquals(EntityRepository::Get<HomeEntity>()->LotteryCampaigns, &LotteryCampaignCampaign::unique_id, id);
    endAtText->SetActive(currentCampaign != nullptr);
    if (currentCampaign)
        ShowPrizes();
    else
        LogError("No such winner's unique ID => {}", id);
}

void CommonCampaignWinnerDialogLayer::ShowPrizes()
{
    eventName->SetText(currentCampaign->name);
    endAtText->Set(currentCampaign->EndAt);
    for (const Ref<LotteryCampaignReward>& category : currentCampaign->rewards) {
        // The original serves only as a template. Each copy is switched on explicitly, so the
        // template itself may stay inactive.
        const Handle<RealRewardCategoryContents> block = Instantiate(categoryContents, contentsParent);
        block->SetActive(true);
        block->Setup({category->label,
                      Select(category->rewards, [](const std::string& name) { return RealRewardListModel{name}; })});
    }
    // This waits until the blocks are all in, so that the comments end up after them.
    commentsObject->SetAsLastSibling();
}

void CommonCampaignWinnerDialogLayer::OpenClaimPage() const
{
    CampaignWinner::PushBadgeUniqueId(currentCampaign->unique_id);
    Application::OpenUrl(CampaignWinner::ClaimUrl(*currentCampaign));
}

REGISTER_COMPONENT(CommonCampaignWinnerDialogLayer);

} // namespace

std::vector<std::string> CampaignWinner::BadgeUniqueIds()
{
    return StoredSettingsJson::GetPrefsList<std::string>(StoredSettingsKeys::LotteryCampaignBadge());
}

bool CampaignWinner::IsBadge(const std::string& uniqueId)
{
    // The stored ids are those already seen, so it is absence from the list that earns a badge.
    return !Contains(BadgeUniqueIds(), uniqueId);
}

void CampaignWinner::PushBadgeUniqueId(const std::string& uniqueId)
{
    std::vector<std::string> seen = BadgeUniqueIds();
    // Opening the page again must not store the id twice.
    if (Contains(seen, uniqueId))
        return;
    seen.push_back(uniqueId);
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::LotteryCampaignBadge(), seen);
}

void CampaignWinner::RefreshSaveUniqueIds(const std::vector<std::string>& entityUniqueIds)
{
    const std::vector<std::string> seen = BadgeUniqueIds();
    if (seen.empty())
        return;
    // With A, B and C seen, and B and D passed in, only B is kept. Passing no ids empties the
    // list.
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::LotteryCampaignBadge(), Intersect(seen, entityUniqueIds));
    StoredSettings::Save();
}

std::string CampaignWinner::ClaimUrl(const LotteryCampaignCampaign& campaign)
{
    // The base address only settles whether the path needs its leading slash. The player's and the
    // campaign's ids are escaped so that a character such as "&" in them cannot be read as part of
    // the address's structure.
    return Format(Environment::CampaignWinnerUrl(), PathAfter(Environment::RealRewardBaseUrl(), campaign.url_param),
                  UrlEscape(PlayerEntity::PlayerId()), WorldSettings::CurrentWorldId(), UrlEscape(campaign.unique_id));
}

} // namespace Orvel

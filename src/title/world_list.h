#pragma once

#include "masterdata/tables/social/worlds.h"
#include "network/apis/player/account.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarThumbnail;
class CommonPushButton;
class InfiniteGridScroll;
class Text;
class UILocalizationText;
struct ProgressInformation;

/// One row of a list of worlds.
struct ServerListModel {
    ServerListModel(Ref<WorldWorld> world, bool isCreatedAccount, bool isAccountList, bool isReceived);

    /// Later requests go to this world.
    void MakeCurrent() const;

    Ref<WorldWorld> World;
    /// Empty, after an error in the log, when the world's group has none.
    Row<UniversalData> Universal;
    /// The player has a character there, or a tutorial under way.
    bool IsCreatedAccount;
    /// It is in the list of the player's own worlds, which shows no tags.
    bool IsAccountList;
    /// A present code has been used there already.
    bool IsReceived;
    bool IsRecommend = false;
    bool IsSelected = false;
};

using ServerListModels = std::vector<Ref<ServerListModel>>;

/// The two lists from which the player picks a world.
struct WorldLists {
    /// `tutorials` are those under way on this device, which count as the player's own worlds.
    WorldLists(const PlayerUnsignedWorldListResponse& response, const std::vector<Ref<ProgressInformation>>& tutorials);

    /// The last played first.
    ServerListModels Own;
    /// In the server's order.
    ServerListModels All;
};

/// Shows a world, and the player's character there. A tap is reported to its list.
class ServerListCell final : public InfiniteGridCell {
public:
    /// Fills a list of these cells; `picked` hears the world of each one tapped, for as long as `owner` lives.
    static void ShowAll(InfiniteGridScroll& scroll, Component* owner, const ServerListModels& models,
                        std::function<void(const Ref<ServerListModel>&)> picked);

    void Setup(const Ref<ServerListModel>& value);

    void OnWake() override;

private:
    void ShowCharacter();

    Handle<CommonPushButton> button;
    Handle<EngineObject> goCreatedAccount;
    Handle<EngineObject> goNoCreateAccount;
    Handle<Text> playerNameText;
    Handle<Text> worldNameText;
    Handle<Text> universalNameText;
    Handle<AvatarThumbnail> mainUnitThumbnail;
    Handle<UILocalizationText> rankText;
    Handle<Text> mainUnitNameText;
    Handle<EngineObject> goRecommendTag;
    Handle<EngineObject> goFullTag;
    Handle<EngineObject> goNewTag;
    Handle<EngineObject> getStamp;
    Handle<EngineObject> focusFrame;
    FIELDS(button, goCreatedAccount, goNoCreateAccount, playerNameText, worldNameText, universalNameText,
           mainUnitThumbnail, rankText, mainUnitNameText, goRecommendTag, goFullTag, goNewTag, getStamp, focusFrame)

    Ref<ServerListModel> model;
};

} // namespace Orvel

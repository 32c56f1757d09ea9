#pragma once

#include "base/enum.h"
#include "masterdata/table.h"
#include "network/apis/player/common_item_list_content.h"
#include "view/properties.h"

namespace Orvel {

struct CenterPhotoData;
struct CostumePlayerCostume;

/// The arguments of "CommonGetRewardDialog".
struct CommonGetRewardDialogProperties : Properties {
    BAG_ENTRY(std::vector<CommonItemListContent>, Contents, "KeyContents")
    /// When empty, the frame keeps its own title.
    BAG_ENTRY(std::string, TitleLocalization, "KeyTitleLocalization")
    /// The line above a list of several rewards.
    BAG_ENTRY(std::string, HeaderLocalization, "KeyHeaderLocalization")
    BAG_ENTRY(bool, IsHideContentsText, "KeyIsHideContentsText")
    /// The wallet bar shows the rewards' kinds meanwhile.
    BAG_ENTRY(bool, IsShowWalletBar, "KeyIsShowWalletBar")

    bool HasHeaderLocalization() const { return Has("KeyHeaderLocalization"); }
};

NAMED_ENUM(GetStyleMessageType, Default, AlreadyGet);

/// The arguments of "CommonGetStyleDialog".
struct CommonGetStyleDialogProperties : Properties {
    BAG_ENTRY(GetStyleMessageType, MessageType, "KeyMessageType")

    Ref<CostumePlayerCostume> Costume;
};

NAMED_ENUM(GetMemoriaType, Center, SubUnit);

/// The arguments of "CommonGetMemoria": one card of the centre's, or several of the members'.
struct GetMemoriaProperties : Properties {
    BAG_ENTRY(Orvel::GetMemoriaType, GetMemoriaType, "GetMemoriaType")
    BAG_ENTRY(int, MemoriaId, "MemoriaId")
    BAG_ENTRY(std::vector<int>, SubUnitMemoriaIds, "SubUnitMemoriaIds")
};

/// The arguments of "CommonGetMusic".
struct GetMusicProperties : Properties {
    BAG_ENTRY(std::vector<int>, MusicIds, "MusicIdKey")
};

/// The arguments of "CommonGetMovie".
struct GetMovieProperties : Properties {
    BAG_ENTRY(int, MovieId, "KeyMovieIds")
};

/// The arguments of "CommonGetPhotoSelect".
struct GetPhotoSelectProperties : Properties {
    BAG_ENTRY(std::vector<int>, PhotoIds, "KeyPhotoIds")
};

/// The arguments of "CommonGetCenterPhoto".
struct CommonGetCenterPhotoProperties : Properties {
    BAG_ENTRY(Row<CenterPhotoData>, CenterPhoto, "KeyCenterPhoto")
};

} // namespace Orvel

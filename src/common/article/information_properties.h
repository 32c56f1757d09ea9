#pragma once

#include "base/enum.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

/// What "CommonInformationComponent" is to show. This bag alone names an announcement.
class CommonInformationPropertiesBase : public Properties {
public:
    BAG_ENTRY(std::string, DialogTitle, "KeyTitle")
    BAG_ENTRY(int, InformationId, "KeyInformationId")
};

/// One article: the markup itself if it is given, or else the body text, or else the announcement.
class CommonInformationProperties : public CommonInformationPropertiesBase {
public:
    BAG_ENTRY(std::string, BodyTextId, "KeyBodyTextId")
    BAG_ENTRY(std::string, DirectBodyText, "KeyDirectBodyText")
};

NAMED_ENUM(InformationType, InformationId, BodyTextId, DirectBodyText);

/// Articles under tabs. Each list has one entry for each tab.
class CommonInformationUseTabProperties : public CommonInformationPropertiesBase {
public:
    BAG_ENTRY(std::vector<std::string>, TabTitles, "KeyTabTitles")
    BAG_ENTRY(std::vector<InformationType>, Types, "KeyTypes")
    BAG_ENTRY(std::vector<std::string>, ContentValues, "KeyContentValues")
};

class PopCommonInformationProperties : public Properties {
public:
    /// The list that the article came from is out of date.
    BAG_ENTRY(bool, IsRefresh, "KeyIsRefresh")
};

} // namespace Orvel

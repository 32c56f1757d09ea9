#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class UILocalizationText;

/// Shows by how much today's campaign multiplies experience, and hides on a day without one.
class CommonProduceExpCampaignTag final : public Component {
public:
    void Setup(bool isCheckCoin, bool isCheckTicket);
    /// Whether a bulk battle is left today in one of the ways asked about. Free ones count as coins. True with neither.
    static bool CheckActive(bool isCheckCoin, bool isCheckTicket);

private:
    Handle<UILocalizationText> expText;
    FIELDS(expText)
};

/// Lists today's produce campaigns.
class CommonProduceCampaignOverview final : public Component {
public:
    struct OverviewInfo {
        Handle<EngineObject> root;
        Handle<UILocalizationText> text;
        FIELDS(root, text)
    };

    void Setup();

private:
    std::vector<OverviewInfo> overviewInfoList;
    FIELDS(overviewInfoList)
};

} // namespace Orvel

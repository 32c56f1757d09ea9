#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"

#include <optional>
#include <utility>

namespace Orvel {
class CommonPushButton;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Lottery {

class LuckyBuffModel;

/// Whether a page's lucky buff runs, at which magnification, and for how long yet; pressed, what it is.
class GachaLuckyBuffButton final : public Component {
public:
    struct LuckyBuffRelation {
        float rate = 0;
        /// Lit while that magnification is in force.
        Handle<EngineObject> enableObject;
        FIELDS(rate, enableObject)
    };

    /// None hides the button.
    void Setup(Ref<LuckyBuffModel> model);
    void SetLuckyBuffComment(const Ref<LuckyBuffModel>& model);
    /// Also while the result's effects play.
    void DisableLuckyBuffUI();
    void EnableLuckyBuffUI(const Ref<LuckyBuffModel>& model);
    void SetLuckyBuffText(const LuckyBuffModel& model);

    void OnWake() override;
    void OnDestroy() override { luckyBuffTimeDisposable.Dispose(); }

private:
    void OnClickOpenDialogButton();

    Handle<CommonPushButton> openDialogButton;
    Handle<EngineObject> disableLuckyBuffUI;
    Handle<UILocalizationText> timerText;
    std::vector<LuckyBuffRelation> luckyBuffRelations;
    Color enableLuckyBuffTimerTextColor = Color::FromBytes(255, 255, 255);
    Color disableLuckyBuffTimerTextColor = Color::FromBytes(171, 165, 198);
    std::string disableLuckyBuffLocalizationKey = "GachaLuckyBuffButton-Disable";
    std::string enableLuckyBuffLocalizationKey = "GachaLuckyBuffButton-Enable";
    std::string luckyBuffDialogTitleLocalizationKey = "GachaLuckyBuffButton-DialogTitle";
    std::string luckyBuffDialogTextLocalizationKey = "GachaLuckyBuffButton-DialogText";
    FIELDS(openDialogButton, disableLuckyBuffUI, timerText, luckyBuffRelations, enableLuckyBuffTimerTextColor,
           disableLuckyBuffTimerTextColor, disableLuckyBuffLocalizationKey, enableLuckyBuffLocalizationKey,
           luckyBuffDialogTitleLocalizationKey, luckyBuffDialogTextLocalizationKey)

    Subscription luckyBuffTimeDisposable;
    /// The time left that the text shows, so that a frame that would show the same formats nothing.
    std::optional<std::pair<int, int>> shownTimeLeft;
};

} // namespace Orvel::Lottery

#pragma once

#include "network/apis/rewards/present_records.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
class CommonItemTypeThumbnail;
class CommonPushButton;
class EngineObject;
class Text;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Present {

NAMED_ENUM(PresentCellType, NoDeadline, HasDeadline, History);

/// The name under which a cell reports its receive button to its list.
inline constexpr std::string_view ReceiveAction = "receive";

/// One present: what it gives, its message, when it came or was received, and how long it may wait.
class PresentCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<PresentPresent>& present, PresentCellType type);
    void OnClickReceive();

    const Ref<PresentPresent>& Present() const { return present; }

    void OnWake() override;

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonPushButton> itemThumbnailButton;
    Handle<UILocalizationText> nameText;
    Handle<Text> messageText;
    Handle<UILocalizationText> dateText;
    Handle<CommonPushButton> receiveButton;
    Handle<UILocalizationText> deadlineText;
    /// The receive button and the deadline under it, which a received present lacks.
    Handle<EngineObject> goReceive;
    std::string noDeadlineLocalizationKey = "PresentCell-NoDeadline";
    std::string nameLocalizationKey = "PresentCell-Name";
    FIELDS(thumbnail, itemThumbnailButton, nameText, messageText, dateText, receiveButton, deadlineText, goReceive,
           noDeadlineLocalizationKey, nameLocalizationKey)

    Ref<PresentPresent> present;
};

} // namespace Orvel::Present

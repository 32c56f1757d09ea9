#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/lists/filter_panel.h"
#include "engine/scene/component_registry.h"

namespace Orvel::Profile {
namespace {

/// A member check box of a filter that shows the member's face; a tap on the face turns it on or off.
class CommonMemberThumbnailFilter final : public CommonCheckBoxFilter {
public:
    void Initialize(const FilterOption& model) override
    {
        thumbnail->Setup(model.first, model.second, false, CharacterThumbnail::ThumbnailType::Character);
        CommonCheckBoxFilter::Initialize(model);
        // Subscribed here rather than on waking, which a closed dialog puts off: the box must turn before its
        // category, which subscribes next, reads the choices.
        if (!isSubscribed)
            button->OnClickUp().Subscribe(this, [this] { SetStateOn(!IsOn()); });
        isSubscribed = true;
    }

    void SetStateOn(bool isOn) override { selectObject->SetActive(isOn); }
    bool IsOn() const override { return selectObject->IsActiveSelf(); }

private:
    Handle<CharacterThumbnail> thumbnail;
    Handle<EngineObject> selectObject;
    FIELDS_WITH_BASE(CommonCheckBoxFilter, thumbnail, selectObject)

    bool isSubscribed = false;
};

} // namespace

REGISTER_COMPONENT(CommonMemberThumbnailFilter);

} // namespace Orvel::Profile

#pragma once

#include "common/center_member/visual_menu_models.h"

namespace Orvel {

// All of these go by the town's broker.

/// The slots of either gallery have changed.
struct RefreshVisualMenuGalleryListMessage {};
struct UpdateVisualMenuPossessionTextMessage {};

struct VisualContentMessage {
    Ref<IVisualMenuContentModel> Content;
};

struct SelectedSlotMessage {
    /// -1 for none.
    int HomePhotoIndex = 0;
};

// From the home gallery to its slots and its tab's cells: what is selected now.
struct UpdateSelectContentMessage : VisualContentMessage {};
struct UpdateSelectHomePhotoIndexMessage : SelectedSlotMessage {};

// The same for the eyecatch gallery.
struct UpdateSelectEyecatchContentMessage : VisualContentMessage {};
struct UpdateSelectEyecatchIndexMessage : SelectedSlotMessage {};

} // namespace Orvel

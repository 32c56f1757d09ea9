#pragma once

#include "engine/ui/graphics/image.h"

namespace Orvel {

/// Shows a sprite of a late-bound atlas, and nothing until that has come: `<AtlasImage atlas="Icons"
/// spriteName="star"/>`.
class AtlasImage final : public Image {
public:
    void OnWake() override;
    void OnFieldsChanged() override;

private:
    void BuildMesh(UiMesh& mesh, float pixelsPerUnit) override;
    void Bind();

    std::string atlas;
    std::string spriteName;
    FIELDS_WITH_BASE(Image, atlas, spriteName)
};

} // namespace Orvel

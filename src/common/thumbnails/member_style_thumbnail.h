#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class UITextureLoader;
struct CostumeThemeData;

/// The picture of a line of costumes, or the one that stands for every hair style.
class MemberStyleThumbnail : public Component {
public:
    void SetupTheme(const CostumeThemeData& theme);
    void SetupHair();

private:
    Handle<UITextureLoader> textureLoader;
    FIELDS(textureLoader)
};

} // namespace Orvel

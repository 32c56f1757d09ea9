#pragma once

namespace Orvel {
class ViewLayer;
}

namespace Orvel::Test {

/// Leaves the view on the back key, while the layer is the one in front.
void PopOnBackKey(ViewLayer& layer);

} // namespace Orvel::Test

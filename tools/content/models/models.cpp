#include "base/text.h"
#include "tools/content/content_error.h"
#include "tools/content/generator.h"
#include "tools/content/models/figure_parts.h"
#include "tools/content/models/rows.h"

namespace Orvel {
namespace {

using Make = std::string (*)(const std::string&);

const std::map<std::string_view, Make>& Kinds()
{
    static const std::map<std::string_view, Make> kinds{
        {"costume", &MakeCostume},
        {"face", &MakeFace},
        {"hair", &MakeHair},
        {"materials", &MakeMaterials},
        {"face-materials", &MakeFaceMaterials},
        {"accessory", &MakeAccessory},
    };
    return kinds;
}

const Generator models(".models", 5, [](Source& source) {
    std::vector<Product> products;
    for (const ModelLine& line : ExpandModelLines(source)) {
        const auto kind = Kinds().find(line.kind);
        if (kind == Kinds().end())
            throw ContentError(fmt::format("{}: there is no kind of model {}", line.where, line.kind));
        if (!line.path.starts_with("bundles/") || !line.path.ends_with(".glb"))
            throw ContentError(fmt::format("{}: a model is a bundles/....glb file, not {}", line.where, line.path));
        // The kind is part of the recipe, so that two kinds never share a product in the cache.
        products.push_back(
            {line.path, line.kind + " " + line.settings,
             [make = kind->second](const std::string& recipe) { return make(recipe.substr(recipe.find(' ') + 1)); }});
    }
    return products;
});

} // namespace
} // namespace Orvel

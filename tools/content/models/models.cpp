#include "base/text.h"
#include "tools/content/content_error.h"
#include "tools/content/generator.h"
#include "tools/content/models/figure_parts.h"
#include "tools/content/models/rows.h"

namespace Orvel {
namespace {

using Make = std::string (*)(const std::string&);

struct Kind {
    Make make;
    std::string_view extension;
};

const std::map<std::string_view, Kind>& Kinds()
{
    static const std::map<std::string_view, Kind> kinds{
        {"costume", {&MakeCostume, ".glb"}},
        {"face", {&MakeFace, ".glb"}},
        {"hair", {&MakeHair, ".glb"}},
        {"accessory", {&MakeAccessory, ".glb"}},
        {"materials", {&MakeMaterials, ".xml"}},
        {"face-materials", {&MakeFaceMaterials, ".xml"}},
        {"facial", {&MakeFacialParameters, ".json"}},
        {"face-palette", {&MakeFacePalette, ".png"}},
        {"tint-mask", {&MakeTintMask, ".png"}},
    };
    return kinds;
}

const Generator models(".models", 6, [](Source& source) {
    std::vector<Product> products;
    for (const ModelLine& line : ExpandModelLines(source)) {
        const auto kind = Kinds().find(line.kind);
        if (kind == Kinds().end())
            throw ContentError(fmt::format("{}: there is no kind of model {}", line.where, line.kind));
        if (!line.path.starts_with("bundles/") || !line.path.ends_with(kind->second.extension))
            throw ContentError(fmt::format("{}: a {} is a bundles/...{} file, not {}", line.where, line.kind,
                                           kind->second.extension, line.path));
        // The kind is part of the recipe, so that two kinds never share a product in the cache.
        products.push_back(
            {line.path, line.kind + " " + line.settings, [make = kind->second.make](const std::string& recipe) {
                 return make(recipe.substr(recipe.find(' ') + 1));
             }});
    }
    return products;
});

} // namespace
} // namespace Orvel

#include "engine/render/render_layers.h"

#include <array>

namespace Orvel::RenderLayers {
namespace {

constexpr std::array<std::string_view, Count> Names{"Default",   "UI",    "Stage", "Unit",  "Unit0", "Unit1",
                                                    "Unit2",     "Unit3", "Unit4", "Unit5", "Hide",  "RenderingUnit",
                                                    "Reflection"};

} // namespace

int32_t NameToLayer(std::string_view name)
{
    if (name.empty())
        return -1;
    for (int32_t layer = 0; layer < Count; ++layer) {
        if (Names[layer] == name)
            return layer;
    }
    return -1;
}

std::string_view LayerToName(int32_t layer)
{
    return layer >= 0 && layer < Count ? Names[layer] : std::string_view();
}

int32_t GetMask(std::initializer_list<std::string_view> names)
{
    int32_t mask = 0;
    for (const std::string_view name : names)
        mask |= Bit(NameToLayer(name));
    return mask;
}

int32_t Bit(int32_t layer)
{
    return layer >= 0 && layer < Count ? static_cast<int32_t>(1u << layer) : 0;
}

bool Contains(int32_t mask, int32_t layer)
{
    return (mask & Bit(layer)) != 0;
}

} // namespace Orvel::RenderLayers

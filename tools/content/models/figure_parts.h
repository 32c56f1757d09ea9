#pragma once

#include "tools/content/models/gltf_scene.h"

#include <map>
#include <numbers>

namespace Orvel::Figures {

inline constexpr float Pi = std::numbers::pi_v<float>;

/// One bone of the skeleton that every member shares, where it stands at rest in glTF's space.
struct Bone {
    std::string name;
    std::string parent;
    glm::vec3 position;
};

/// Root to feet, then the attach points; spring chains hang from their parents in the parts that have them.
const std::vector<Bone>& SharedSkeleton();
glm::vec3 BonePosition(std::string_view name);

/// Adds the bones to a scene, each with no rotation at rest, and gives their node indices by name. A bone whose parent
/// is not among them hangs from `parent`, which stands at `parentPosition`.
std::map<std::string, int, std::less<>> AddBones(GltfScene& scene, const std::vector<Bone>& bones, int parent = -1,
                                                 glm::vec3 parentPosition = glm::vec3(0));

/// The head in the space of the head's bone, where the face and the hair are made: its centre and its half sizes.
constexpr glm::vec3 HeadCentre{0, 0.112f, 0.008f};
constexpr glm::vec3 HeadSize{0.098f, 0.112f, 0.102f};
/// Where the face holds what is worn on the head, in the same space: a head accessory is made round this point.
constexpr glm::vec3 HeadsetPoint = HeadCentre + glm::vec3(0, 0.02f, 0);

/// A point of the head's surface, at an angle round it (0 in front, positive to her left) and a latitude, in radians.
/// The jaw narrows to a soft chin.
glm::vec3 HeadPoint(float around, float latitude);

/// A cross-section of a tube: an ellipse about `centre` in the plane of `side` and `up`.
struct Ring {
    glm::vec3 centre{0};
    glm::vec3 side{1, 0, 0};
    glm::vec3 up{0, 0, 1};
    float sideRadius = 0;
    float upRadius = 0;
    Influence influence;
    /// Down the picture, for the tube's colours.
    float v = 0;
};

/// A tube through the rings, closed round and facing out; a ring of no radius closes an end.
void AddTube(Mesh& mesh, int material, const std::vector<Ring>& rings, int around);

/// The rings of a rounded end: from `ring` towards `direction`, shrinking along a quarter circle over `length`.
std::vector<Ring> RoundEnd(const Ring& ring, glm::vec3 direction, float length, int steps = 3);

/// 0 below `edge0`, 1 above `edge1`, and an S-curve between.
float Smooth(float edge0, float edge1, float x);

[[noreturn]] void ThrowUnknown(std::string_view what, std::string_view name);

/// The entry of a table of settings whose `name` is given; throws `ContentError` naming `what` when none is.
template <class Table>
const typename Table::value_type& FindByName(const Table& table, std::string_view name, std::string_view what)
{
    for (const auto& entry : table) {
        if (entry.name == name)
            return entry;
    }
    ThrowUnknown(what, name);
}

/// The extras that make a node the root of a swinging chain, and the `_ShadeColor` of a body material.
JsonValue SpringChain(float damping, float elasticity, float inertia, float radius);
JsonValue ShadeProperty(glm::vec4 shade);

/// A colour from `#RRGGBB`, in linear light for the materials.
glm::vec4 Colour(std::string_view hex, float alpha = 1);
/// The same in the picture's own terms, for SVG.
std::string Mix(std::string_view a, std::string_view b, float t);

/// Settings of one product: the words `key=value` of its recipe line.
class Recipe {
public:
    explicit Recipe(std::string_view text);

    /// Throws `ContentError` for a key that is not there.
    const std::string& Text(std::string_view key) const;
    std::string Text(std::string_view key, std::string_view otherwise) const;
    float Number(std::string_view key, float otherwise) const;
    bool Has(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Values() const { return values; }

private:
    std::map<std::string, std::string, std::less<>> values;
};

// What each recipe makes: binary glTF files of the parts,
std::string MakeCostume(const std::string& recipe);
std::string MakeFace(const std::string& recipe);
std::string MakeHair(const std::string& recipe);
std::string MakeAccessory(const std::string& recipe);
std::string MakeStage(const std::string& recipe);
std::string MakeGlowStick(const std::string& recipe);
// the data files that go with them (XML material settings and JSON expressions),
std::string MakeMaterials(const std::string& recipe);
std::string MakeFaceMaterials(const std::string& recipe);
std::string MakeFacialParameters(const std::string& recipe);
// the timelines that play them (XML),
std::string MakeDanceTimeline(const std::string& recipe);
std::string MakeIdleTimeline(const std::string& recipe);
std::string MakeCostumeTimeline(const std::string& recipe);
std::string MakeGesture(const std::string& recipe);
// the mouths of a song (text),
std::string MakeLipSync(const std::string& recipe);
// and the pictures that those name (PNG).
std::string MakeFacePalette(const std::string& recipe);
std::string MakeTintMask(const std::string& recipe);

} // namespace Orvel::Figures

#pragma once

#include "base/ref.h"
#include "engine/scene/handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

class EngineObject;
class Material;
class Mesh;
class MotionClip;
class Texture;
class Transform;
struct ModelNode;

/// A model read from a binary glTF file: its node tree, meshes, skins, blend shapes, materials, textures and motions.
/// Every copy that it makes shares its meshes, textures, materials and clips. See `README.md` for how glTF maps to
/// ours.
class ModelAsset {
public:
    ModelAsset();
    ~ModelAsset();

    /// Reads a `.glb`; on any thread. Throws `FormatError` for a file that is cut short or otherwise damaged.
    static Ref<ModelAsset> Decode(std::string_view bytes, std::string name = "Model");

    const std::string& Name() const { return name; }
    const std::vector<Ref<Mesh>>& Meshes() const { return meshes; }
    const std::vector<Ref<Texture>>& Textures() const { return textures; }
    const std::vector<Ref<Material>>& Materials() const { return materials; }
    const std::vector<Ref<MotionClip>>& Clips() const { return clips; }

    /// The tree as a template, built on the main thread when first asked for. The asset destroys it when it goes,
    /// unless it has been taken.
    Handle<EngineObject> Template();
    /// The template, which from now on lives as long as whoever takes it wants, as a layout's does.
    Handle<EngineObject> TakeTemplate();
    /// A live copy of the tree under `parent`, or among the scene's roots.
    Handle<EngineObject> Instantiate(Handle<Transform> parent = {});

private:
    friend struct GltfImport;

    std::string name;
    std::vector<ModelNode> nodes;
    /// Of `nodes`, those without a parent.
    std::vector<int> roots;
    std::vector<Ref<Mesh>> meshes;
    std::vector<Ref<Texture>> textures;
    std::vector<Ref<Material>> materials;
    std::vector<Ref<MotionClip>> clips;
    Handle<EngineObject> root;
    bool ownsTemplate = true;
};

} // namespace Orvel

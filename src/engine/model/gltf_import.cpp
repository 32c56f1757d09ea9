/*
 * Turns the bytes of a binary glTF file into a `ModelAsset`. `GltfImport::Decode` checks the
 * chunks, lets tinygltf parse them with file access refused, and gathers the decoded pictures; one
 * `Importer` then builds textures, materials, meshes, nodes and clips in that order, since later
 * steps look up what earlier ones made by its index in the file. Positions, turns and motions are
 * mirrored on the way. Textures, meshes and clips still in use from an earlier reading are taken
 * from one store behind a mutex. Bad input ends in `Fail`.
 */
#include "engine/model/gltf_import.h"
#include "base/numbers/numeric.h"
#include "base/text/format.h"
#include "engine/animation/motion_clip.h"
#include "engine/model/gltf_reader.h"
#include "engine/model/model_asset.h"
#include "engine/model/model_node.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/picture.h"
#include "engine/render/stock_shaders.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <tiny_gltf.h>

#include <map>
#include <mutex>

namespace Orvel {

namespace {

using Gltf = tinygltf::Model;
using GltfFormat::Fail;
using GltfFormat::LinearToStored;
using GltfFormat::Mirror;
using GltfFormat::NumberIn;
using GltfFormat::PointIn;
using GltfFormat::Reader;
using GltfFormat::ToJson;
using GltfFormat::VectorIn;

/// A stock shader may be named without its "Stage/".
std::string ShaderNamed(const std::string& requested)
{
    // The name as written wins over the one with the prefix. When neither finds a shader, the
    // material silently gets the body shader instead of failing the import.
    for (std::string name : {requested, "Stage/" + requested}) {
        if (Shader::Find(name))
            return name;
    }
    return std::string(StockShaders::Body);
}

/// The rule of `README.md`: the material's `extras.shader`, or else the first word of its name.
std::string ShaderFor(const tinygltf::Material& material)
{
    // A string here settles the matter: if it names no shader, `ShaderNamed` falls back on the
    // body shader, and the material's name is not consulted.
    if (material.extras.Has("shader") && material.extras.Get("shader").IsString())
        return ShaderNamed(material.extras.Get("shader").Get<std::string>());
    // The word ends at the first separator and is compared whole, in lower case: "Eye_L.001" gives
    // "eye" and the eye shader, while "Eyelid" gives "eyelid", matches no key and gets the body
    // shader.
    std::string word;
    for (const char c : material.name) {
        if (c == '_' || c == '-' || c == ' ' || c == '.')
            break;
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<std::string_view, std::string_view> byWord[] = {
        {"face", StockShaders::Face}, {"eye", StockShaders::Eye},       {"unlit", StockShaders::Unlit},
        {"lit", StockShaders::Lit},   {"screen", StockShaders::Screen}, {"mirror", StockShaders::Mirror},
    };
    for (const auto& [key, shader] : byWord) {
        if (word == key)
            return std::string(shader);
    }
    return std::string(StockShaders::Body);
}

/// A picture of the file, with the bytes that it was decoded from.
struct EmbeddedPicture {
    Picture picture;
    std::string file;

    static std::optional<EmbeddedPicture> Decode(std::string_view bytes)
    {
        // Bytes that are no readable picture give `nullopt` rather than an error, so the caller
        // decides whether that matters. The encoded bytes are copied, because the view points into
        // memory that belongs to the loader.
        std::optional<Picture> picture = Picture::Decode(bytes);
        if (!picture)
            return std::nullopt;
        return EmbeddedPicture{std::move(*picture), std::string(bytes)};
    }
};

/// What was read of a file, for as long as anything uses it.
struct ReadPieces {
    // In each list a piece stands at its index in the file, which is how a later reading finds its
    // counterpart. A place whose piece has died, or that never had one, holds a reference that
    // locks to null.
    std::vector<WeakRef<Texture>> textures;
    std::vector<WeakRef<Mesh>> meshes;
    std::vector<WeakRef<MotionClip>> clips;

    // One living piece of any kind keeps the whole record; its dead neighbours stay as empty
    // places until `ShareLive` fills them again.
    bool IsUsed() const
    {
        const auto isUsed = [](const auto& pieces) {
            return std::ranges::any_of(pieces, [](const auto& piece) { return static_cast<bool>(piece.Lock()); });
        };
        return isUsed(textures) || isUsed(meshes) || isUsed(clips);
    }
};

/// By the model's name and its bytes: a model read again while copies made from the last reading of it live (its
/// template went while they stayed on a stage) takes the pictures, meshes and motions that they still use, rather than
/// holding a second set of them. Models are read on any thread.
struct LivePieces {
    // Guards both maps below. It is not recursive, so nothing that holds it may call `ShareLive`
    // or `ShareEqualClips`.
    std::mutex mutex;
    // The number is a hash of the file's bytes, so a model that changed under the same name gets a
    // record of its own and takes nothing from the older one.
    std::map<std::pair<std::string, size_t>, ReadPieces> byFile;
    /// By their keys, the clips of every file: the costumes of each cut carry the same dances for the one skeleton that
    /// they share, and a stage's members in four cuts held four copies of them, 1 MB each.
    std::multimap<size_t, WeakRef<MotionClip>> clipsByKeys;
};

/// Never destroyed: what was read may die after the statics.
LivePieces& Live()
{
    // A function's static is initialised once even when several threads arrive together, so all of
    // them get the same store and the same mutex.
    static LivePieces& live = *new LivePieces;
    return live;
}

/// Each piece just read is replaced by the one of the same place in the file that is still in use, and is otherwise
/// remembered in its place.
template <class T>
void ShareLive(const std::pair<std::string, size_t>& file, std::vector<WeakRef<T>> ReadPieces::* kind,
               std::vector<Ref<T>>& read)
{
    // Held from the first look to the last store: two threads reading the same file would
    // otherwise both find a place empty and each keep a piece of its own.
    const std::lock_guard lock(Live().mutex);
    // Makes the record if there is none, which is so for a new file and also when another thread's
    // `Decode` dropped a record with nothing alive in it between two calls of this function.
    std::vector<WeakRef<T>>& live = Live().byFile[file].*kind;
    // A new record grows to one empty place per piece; a record of the same bytes already has that
    // size.
    live.resize(read.size());
    for (size_t place = 0; place < read.size(); ++place) {
        // The lock yields an owning reference, so the piece cannot die between the test and the
        // assignment. A texture without an image is null in `read` and stays null: its place locks
        // to null and is given null again.
        if (const Ref<T> used = live[place].Lock())
            read[place] = used;
        else
            live[place] = read[place];
    }
}

/// Each clip just read is replaced by a live one of the same keys, from whatever file, and is otherwise remembered.
void ShareEqualClips(std::vector<Ref<MotionClip>>& read)
{
    // Hashed before the mutex is taken, so that other threads do not wait while the keys are gone
    // through.
    std::vector<size_t> hashes;
    for (const Ref<MotionClip>& clip : read)
        hashes.push_back(clip->KeysHash());
    const std::lock_guard lock(Live().mutex);
    auto& byKeys = Live().clipsByKeys;
    // Nothing else removes clips that have died, so without this the map would grow with each
    // model ever read.
    std::erase_if(byKeys, [](const auto& entry) { return !entry.second.Lock(); });
    for (size_t place = 0; place < read.size(); ++place) {
        Ref<MotionClip> same;
        // An equal hash only narrows the search, as different clips may share one; `==` decides.
        // The search stops at the first clip that matches.
        for (auto [at, end] = byKeys.equal_range(hashes[place]); at != end && !same; ++at) {
            Ref<MotionClip> live = at->second.Lock();
            if (live && *live == *read[place])
                same = std::move(live);
        }
        // A clip without a twin is remembered at once, before the next place is looked at, so two
        // equal clips of one file come to share the first of them as well.
        if (same)
            read[place] = std::move(same);
        else
            byKeys.emplace(hashes[place], read[place]);
    }
}

// Serves one file and one call of `Run`. It holds `gltf` and `pictures` by reference, so both must
// outlive it; `Decode` moves the public lists out once `Run` is done.
class Importer {
public:
    Importer(const Gltf& gltf, std::string_view modelName, std::vector<std::optional<EmbeddedPicture>>& pictures)
        : gltf(gltf), pictures(pictures), read(gltf, modelName)
    {
    }

    void Run(std::vector<ModelNode>& nodes, std::vector<int>& roots, const std::pair<std::string, size_t>& file)
    {
        ReadTextures();
        // Shared before the materials are read, because `ReadMaterials` stores references to the
        // textures: exchanged later, the materials would go on holding the second set.
        ShareLive(file, &ReadPieces::textures, textures);
        ReadMaterials();
        ReadMeshes();
        ShareLive(file, &ReadPieces::meshes, meshes);
        // Needs the meshes, their slots and the materials in place, since a node checks its
        // indices against them. A slot of -1 passes here and is filled in by the next step.
        ReadNodes(nodes, roots);
        GiveMaterialsToAll(nodes);
        // Comes after the nodes and meshes, because a channel takes its node's name and the names
        // of its mesh's blend shapes from them.
        ReadAnimations(nodes);
        // Clips are matched by their keys across all files first, so that the record of this file
        // then remembers the clips that are really kept.
        ShareEqualClips(clips);
        ShareLive(file, &ReadPieces::clips, clips);
    }

    std::vector<Ref<Texture>> textures;
    std::vector<Ref<Material>> materials;
    std::vector<Ref<Mesh>> meshes;
    std::vector<Ref<MotionClip>> clips;

private:
    void ReadTextures()
    {
        for (const tinygltf::Texture& texture : gltf.textures) {
            // A texture without an image still takes its place as null. Left out, it would shift
            // each later texture, and materials name them by index.
            if (texture.source < 0) {
                textures.push_back(nullptr);
                continue;
            }
            // Called for its range check alone; the picture itself lies in `pictures` under the
            // same index.
            read.At(gltf.images, texture.source, "Image");
            std::optional<EmbeddedPicture>& picture = pictures.at(static_cast<size_t>(texture.source));
            // A picture that could not be decoded fails the import only here, when a texture uses
            // it. A broken image that no texture names does no harm.
            if (!picture)
                read.Fail(fmt::format("image {} cannot be read", texture.source));
            TextureOptions options;
            if (texture.sampler >= 0) {
                const tinygltf::Sampler& sampler = read.At(gltf.samplers, texture.sampler, "Sampler");
                // Clamping and mirrored repeating both leave this false. A sampler that names no
                // wrapping counts as repeating, since tinygltf fills in glTF's default.
                options.repeats = sampler.wrapS == TINYGLTF_TEXTURE_WRAP_REPEAT;
            }
            // Its file, a tenth of its pixels or less, is what it keeps once the GPU has them: a battle's idols kept
            // their pictures' pixels for as long as their models lived.
            const auto made = Texture::Decoded(picture->picture, picture->file, options);
            made->name = texture.name.empty() ? gltf.images[static_cast<size_t>(texture.source)].name : texture.name;
            textures.push_back(made);
        }
    }

    void ReadMaterials()
    {
        for (const tinygltf::Material& source : gltf.materials) {
            const auto material = New<Material>(ShaderFor(source));
            material->name = source.name;
            const std::vector<double>& factor = source.pbrMetallicRoughness.baseColorFactor;
            // glTF gives this factor in linear light, while the material takes its colours as
            // `LinearToStored` makes them. Alpha is no light and is passed on as it is.
            if (factor.size() == 4) {
                material->SetColor("_Color", Color(LinearToStored(factor[0]), LinearToStored(factor[1]),
                                                   LinearToStored(factor[2]), static_cast<float>(factor[3])));
            }
            const int texture = source.pbrMetallicRoughness.baseColorTexture.index;
            // The index may be valid and the texture still null, when it names no image; the
            // material then stays as if it had no texture.
            if (texture >= 0 && read.At(textures, texture, "Texture"))
                material->SetTexture("_MainTex", textures[static_cast<size_t>(texture)]);
            // A black factor is what glTF assumes when a material names none, so it leaves the
            // shader's own emission value untouched.
            if (source.emissiveFactor.size() == 3 &&
                (source.emissiveFactor[0] > 0 || source.emissiveFactor[1] > 0 || source.emissiveFactor[2] > 0)) {
                material->SetColor("_EmissionColor", Color(LinearToStored(source.emissiveFactor[0]),
                                                           LinearToStored(source.emissiveFactor[1]),
                                                           LinearToStored(source.emissiveFactor[2])));
            }
            // An opaque material matches neither mode and keeps the blending and the queue that it
            // was made with. Only a masked one has a use for the cutoff.
            if (source.alphaMode == "BLEND") {
                material->blend = BlendMode::Alpha;
                material->renderQueue = RenderQueue::Transparent;
            } else if (source.alphaMode == "MASK") {
                material->renderQueue = RenderQueue::AlphaTest;
                material->SetFloat("_Cutoff", static_cast<float>(source.alphaCutoff));
            }
            if (source.doubleSided)
                material->cull = CullMode::Off;
            // Read after the standard values, so that extras have the last word: a "_MainTex"
            // among `extras.textures` takes the place of the base colour texture set above.
            ReadExtraValues(source.extras, *material);
            materials.push_back(material);
        }
    }

    /// `extras.properties` gives a shader's other values: a number, or three or four of them; `extras.textures` its
    /// other textures, by their places among the file's; `extras.keywords` lists its keywords.
    void ReadExtraValues(const tinygltf::Value& extras, Material& material) const
    {
        if (extras.Has("textures") && extras.Get("textures").IsObject()) {
            const tinygltf::Value& named = extras.Get("textures");
            for (const std::string& key : named.Keys()) {
                const tinygltf::Value& index = named.Get(key);
                // Whatever is not a number becomes -1 and is refused together with the negative
                // places.
                const double place = index.IsNumber() ? index.GetNumberAsDouble() : -1;
                // The range is tested while the place is still a double, since turning one too
                // large for an `int` into an `int` is undefined. With three textures, 1.5 and 7
                // are refused here, and 3 is left to `At`.
                if (place < 0 || place != std::floor(place) || place > static_cast<double>(textures.size()))
                    read.Fail(fmt::format("material {} names its texture {} by something other than its place",
                                          material.name, key));
                if (const Ref<Texture>& texture = read.At(textures, static_cast<int>(place), "Texture"))
                    material.SetTexture(key, texture);
            }
        }
        if (extras.Has("properties") && extras.Get("properties").IsObject()) {
            const tinygltf::Value& properties = extras.Get("properties");
            for (const std::string& key : properties.Keys()) {
                const tinygltf::Value& value = properties.Get(key);
                // A value that is neither a number nor a readable vector is passed over without an
                // error, and so is a keyword below that is not a string.
                if (value.IsNumber())
                    material.SetFloat(key, static_cast<float>(value.GetNumberAsDouble()));
                else if (const std::optional<Vector4> vector = VectorIn(value))
                    material.SetVector(key, *vector);
            }
        }
        if (extras.Has("keywords") && extras.Get("keywords").IsArray()) {
            const tinygltf::Value& keywords = extras.Get("keywords");
            for (int i = 0; i < static_cast<int>(keywords.ArrayLen()); ++i) {
                if (keywords.Get(i).IsString())
                    material.SetKeyword(keywords.Get(i).Get<std::string>(), true);
            }
        }
    }

    /// A sub-mesh without a material of its own is drawn with a plain one, shared by all such.
    void GiveMaterialsToAll(std::vector<ModelNode>& nodes)
    {
        // Made when the first empty slot turns up and appended, so the indices already given out
        // stay right: with two materials in the file, the first -1 adds the plain one as number 2,
        // and each later -1 becomes 2 as well.
        int fallback = -1;
        for (ModelNode& node : nodes) {
            for (int& slot : node.materials) {
                if (slot < 0 && fallback < 0) {
                    const auto plain = New<Material>(StockShaders::Body);
                    plain->name = "Default";
                    materials.push_back(plain);
                    fallback = static_cast<int>(materials.size()) - 1;
                }
                slot = slot < 0 ? fallback : slot;
            }
        }
    }

    // Only lengthens a list. Each vertex list has to be empty or as long as the positions, so
    // after each part the lists are filled up to the same end, with a neutral value where the part
    // gave none.
    template <class T>
    static void Pad(std::vector<T>& list, size_t size, T value)
    {
        if (list.size() < size)
            list.resize(size, value);
    }

    /// The lists grow a part at a time, each to twice what it held when full: left so, a model's meshes would keep
    /// up to half as much again as they hold for as long as the model lives.
    static void Fit(Mesh& mesh)
    {
        // A braced list of pointers needs one type, which is why the lists are grouped by the type
        // of their elements.
        for (auto* list : {&mesh.positions, &mesh.normals})
            list->shrink_to_fit();
        for (auto* list : {&mesh.tangents, &mesh.colors})
            list->shrink_to_fit();
        for (auto* list : {&mesh.uv0, &mesh.uv1})
            list->shrink_to_fit();
        mesh.joints.shrink_to_fit();
        mesh.weights.shrink_to_fit();
        mesh.indices.shrink_to_fit();
        mesh.subMeshes.shrink_to_fit();
        for (BlendShape& shape : mesh.blendShapes)
            shape.KeepMovedVerticesOnly();
    }

    void ReadMeshes()
    {
        for (const tinygltf::Mesh& source : gltf.meshes) {
            auto mesh = New<Mesh>();
            mesh->name = source.name;
            std::vector<int> slots;
            ReadPrimitives(source, *mesh, slots);
            try {
                // Reports a fault without knowing the file, so the error is caught and raised
                // again through the reader, with the mesh's name.
                mesh->Validate();
            } catch (const std::exception& error) {
                read.Fail(fmt::format("mesh {}: {}", source.name, error.what()));
            }
            mesh->RecalculateBounds();
            // Empty only if no part of the mesh brought normals. Where some did, the others were
            // padded, and nothing is calculated.
            if (mesh->normals.empty())
                mesh->RecalculateNormals();
            // Comes last, because `RecalculateNormals` may still fill a list; shrinking before
            // that would leave its spare room.
            Fit(*mesh);
            meshes.push_back(mesh);
            // Stays parallel to `meshes`: both get one entry for each mesh of the file, even for
            // one without any triangles.
            meshSlots.push_back(std::move(slots));
        }
    }

    /// Which lists some part of a mesh has: a part without one is padded.
    struct Lists {
        // `skin` stands for the joints and the weights together. A list that is false here stays
        // empty for the whole mesh.
        bool normals, tangents, uv0, uv1, colors, skin;
    };

    void ReadPrimitives(const tinygltf::Mesh& source, Mesh& mesh, std::vector<int>& slots)
    {
        // Asked of the whole mesh before any part is read, because the first part must already pad
        // a list that only a later part has.
        const auto hasList = [&](const char* attribute) {
            return std::any_of(source.primitives.begin(), source.primitives.end(),
                               [&](const tinygltf::Primitive& p) { return p.attributes.contains(attribute); });
        };
        const Lists has{.normals = hasList("NORMAL"),
                        .tangents = hasList("TANGENT"),
                        .uv0 = hasList("TEXCOORD_0"),
                        .uv1 = hasList("TEXCOORD_1"),
                        .colors = hasList("COLOR_0"),
                        .skin = hasList("JOINTS_0")};
        const std::vector<std::string> shapeNames = TargetNames(source);
        // Sized before the parts are read, since `ReadVertices` goes through these shapes to
        // append their deltas.
        mesh.blendShapes.resize(shapeNames.size());
        for (size_t shape = 0; shape < shapeNames.size(); ++shape)
            mesh.blendShapes[shape].name = shapeNames[shape];

        // Parts that name the same accessors, as an exporter writes the parts of one mesh, share their vertices here
        // too: read again for each part, a mesh of three parts held all its vertices three times over.
        using Accessors = std::pair<std::map<std::string, int>, std::vector<std::map<std::string, int>>>;
        // From a part's accessors to the first of its vertices and their number. The blend shape
        // targets belong to the key, because parts with equal attributes but other targets need
        // deltas, and so vertices, of their own.
        std::map<Accessors, std::pair<size_t, size_t>> vertices;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            // tinygltf leaves -1 for a mode that is not given, and glTF's default is triangles.
            // Points, lines, strips and fans are passed over, and they add neither a sub-mesh nor
            // a slot, so the two lists keep in step.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
                continue;
            const auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end())
                read.Fail(fmt::format("mesh {} has a part without positions", source.name));
            Accessors accessors{primitive.attributes, primitive.targets};
            auto found = vertices.find(accessors);
            // Three parts with the same accessors of 1000 vertices read them once, and all three
            // get base 0 and count 1000; they differ only in their indices and materials.
            if (found == vertices.end()) {
                const size_t base = mesh.positions.size();
                const size_t count = ReadVertices(primitive, position->second, has, mesh, source.name);
                found = vertices.emplace(std::move(accessors), std::pair{base, count}).first;
            }
            const auto [base, count] = found->second;
            ReadIndices(primitive, base, count, mesh, source.name);
            // One slot for each sub-mesh that `ReadIndices` has just added, in the same order; -1
            // means that the part names no material.
            slots.push_back(primitive.material);
        }
    }

    /// Appends a part's vertices and its blend shapes' deltas for them, and answers how many it has.
    size_t ReadVertices(const tinygltf::Primitive& primitive, int positions, const Lists& has, Mesh& mesh,
                        const std::string& meshName)
    {
        // Taken before anything is appended: the blend shapes' deltas for this part have to begin
        // at this very place.
        const size_t base = mesh.positions.size();
        const std::vector<float> points = read.Floats(positions, 3);
        const size_t count = points.size() / 3;
        for (size_t i = 0; i < count; ++i)
            mesh.positions.push_back(Mirror(Vector3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2])));
        const size_t end = mesh.positions.size();

        // A list that the part lacks comes back empty, which leaves all its places to `Pad`. One
        // of another length is refused, because all later vertices of the mesh would get their
        // neighbours' values.
        const auto attribute = [&](const char* name, int components) -> std::vector<float> {
            const auto found = primitive.attributes.find(name);
            if (found == primitive.attributes.end())
                return {};
            if (read.Count(found->second) != count)
                read.Fail(fmt::format("mesh {} has {} of another length than its positions", meshName, name));
            return read.Floats(found->second, components);
        };
        if (has.normals) {
            const std::vector<float> n = attribute("NORMAL", 3);
            for (size_t i = 0; i * 3 < n.size(); ++i)
                mesh.normals.push_back(Mirror(Vector3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2])));
            // Parts without normals get one that points straight up, as the list must cover each
            // vertex once any part has it.
            Pad(mesh.normals, end, Vector3(0, 1, 0));
        }
        if (has.tangents) {
            const std::vector<float> t = attribute("TANGENT", 4);
            // Mirroring turns the bitangent round too.
            for (size_t i = 0; i * 4 < t.size(); ++i)
                mesh.tangents.push_back({t[i * 4], t[i * 4 + 1], -t[i * 4 + 2], -t[i * 4 + 3]});
            Pad(mesh.tangents, end, Vector4(1, 0, 0, 1));
        }
        const auto readUv = [&](const char* name, std::vector<Vector2>& into) {
            // A v of 0.25, a quarter down from the top, becomes 0.75. The padding for a part
            // without coordinates is written as it stands and is not turned over.
            const std::vector<float> uv = attribute(name, 2);
            // glTF counts v from the top of a picture, and we from the bottom.
            for (size_t i = 0; i * 2 < uv.size(); ++i)
                into.push_back({uv[i * 2], 1 - uv[i * 2 + 1]});
            Pad(into, end, Vector2(0));
        };
        if (has.uv0)
            readUv("TEXCOORD_0", mesh.uv0);
        if (has.uv1)
            readUv("TEXCOORD_1", mesh.uv1);
        if (has.colors)
            ReadColors(primitive, count, mesh, end);
        if (has.skin)
            ReadSkinWeights(primitive, count, mesh, end, meshName);

        // Runs for each shape of the mesh, even those that this part does not have, so that the
        // deltas grow in step with the positions.
        for (size_t shape = 0; shape < mesh.blendShapes.size(); ++shape)
            ReadTarget(primitive, shape, count, mesh.blendShapes[shape], base, has.normals);
        return count;
    }

    /// Appends a part's triangles, whose vertices start at `base`, and the part that draws them.
    void ReadIndices(const tinygltf::Primitive& primitive, size_t base, size_t count, Mesh& mesh,
                     const std::string& meshName)
    {
        // A part without indices draws its vertices in their order, three to a triangle, so it
        // gets the sequence 0, 1, 2 and so on.
        const std::vector<uint32_t> indices =
            primitive.indices >= 0 ? read.Indices(primitive.indices) : Sequence(static_cast<uint32_t>(count));
        // Checked before the loop below, which takes three corners at a time and would read past
        // the end of a list with one or two left over.
        if (indices.size() % 3 != 0)
            read.Fail(fmt::format("mesh {} has a triangle list that does not divide by three", meshName));
        const auto first = static_cast<uint32_t>(mesh.indices.size());
        // The mirror leaves a triangle's turn on the screen as it was: counter-clockwise seen from the front in
        // glTF, which is its back here. So each triangle's last two corners change places.
        for (size_t triangle = 0; triangle < indices.size(); triangle += 3) {
            // Corners 0, 1, 2 of a part whose vertices start at 100 are stored as 100, 102, 101.
            for (const size_t corner : {triangle, triangle + 2, triangle + 1}) {
                // Compared with the part's own count before `base` is added; otherwise an index
                // too large could land among the vertices of another part and go unnoticed.
                if (indices[corner] >= count)
                    read.Fail(fmt::format("mesh {} has an index past its vertices", meshName));
                mesh.indices.push_back(static_cast<uint32_t>(base) + indices[corner]);
            }
        }
        // Where the part's indices begin in the mesh's one list, and how many there are: a part of
        // 12 indices after one of 36 is stored as 36 and 12.
        mesh.subMeshes.push_back({first, static_cast<uint32_t>(indices.size())});
    }

    void ReadColors(const tinygltf::Primitive& primitive, size_t count, Mesh& mesh, size_t end)
    {
        const auto found = primitive.attributes.find("COLOR_0");
        if (found != primitive.attributes.end()) {
            const tinygltf::Accessor& accessor = read.At(gltf.accessors, found->second, "Accessor");
            // Colours of three components have no alpha and are stored as opaque. The width must
            // match the accessor's, because the loop steps through the floats by it.
            const int components = accessor.type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
            if (accessor.count != count)
                read.Fail("a mesh has colours of another length than its positions");
            const std::vector<float> c = read.Floats(found->second, components);
            for (size_t i = 0; i < count; ++i) {
                const float* v = &c[i * components];
                mesh.colors.push_back(
                    {LinearToStored(v[0]), LinearToStored(v[1]), LinearToStored(v[2]), components == 4 ? v[3] : 1.0f});
            }
        }
        // White leaves the colour of a part without vertex colours unchanged when the two are
        // multiplied.
        Pad(mesh.colors, end, Vector4(1));
    }

    void ReadSkinWeights(const tinygltf::Primitive& primitive, size_t count, Mesh& mesh, size_t end,
                         const std::string& meshName)
    {
        const auto joints = primitive.attributes.find("JOINTS_0");
        const auto weights = primitive.attributes.find("WEIGHTS_0");
        // Joints mean nothing without weights, so a part with only one of the two lists is padded
        // as if it had neither.
        if (joints != primitive.attributes.end() && weights != primitive.attributes.end()) {
            if (read.Count(joints->second) != count || read.Count(weights->second) != count)
                read.Fail(fmt::format("mesh {} has skin weights of another length than its positions", meshName));
            const std::vector<float> j = read.Floats(joints->second, 4);
            const std::vector<float> w = read.Floats(weights->second, 4);
            // Joints are integers; one stored as a float may be negative, too large or not a number at all, and is
            // checked before it is made one. Those that the skin lacks are refused once the skin is read.
            for (const float joint : j) {
                // Written as the negation of the valid range, because each comparison with NaN is
                // false: `joint < 0 || joint >= ...` would let NaN through.
                if (!(joint >= 0 && joint < 4294967296.0f))
                    read.Fail(fmt::format("mesh {} has a joint {} that is no joint's index", meshName, joint));
            }
            for (size_t i = 0; i < count; ++i) {
                mesh.joints.push_back({Joint(j[i * 4]), Joint(j[i * 4 + 1]), Joint(j[i * 4 + 2]), Joint(j[i * 4 + 3])});
                mesh.weights.push_back(Mesh::PackWeights({w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]}));
            }
        }
        // Unskinned vertices name joint 0 with no weight. The index still has to exist, as
        // `ReadNodeMesh` compares all four joints with the skin, whatever their weights.
        Pad(mesh.joints, end, glm::u16vec4(0));
        Pad(mesh.weights, end, Mesh::PackWeights(Vector4(0)));
    }

    void ReadTarget(const tinygltf::Primitive& primitive, size_t shape, size_t count, BlendShape& into, size_t base,
                    bool hasNormals)
    {
        Pad(into.positionDeltas, base, Vector3(0));
        if (hasNormals)
            Pad(into.normalDeltas, base, Vector3(0));
        // A part may have fewer targets than the mesh has shapes. It then skips the reading and
        // gets deltas of zero, so the shape does not move it.
        if (shape < primitive.targets.size()) {
            const std::map<std::string, int>& target = primitive.targets[shape];
            for (const auto& [attribute, list] :
                 {std::pair{"POSITION", &into.positionDeltas}, std::pair{"NORMAL", &into.normalDeltas}}) {
                const auto found = target.find(attribute);
                // Normal deltas are dropped for a mesh that came without normals, whose list of
                // normals is still empty at this point.
                if (found == target.end() || (list == &into.normalDeltas && !hasNormals))
                    continue;
                if (read.Count(found->second) != count)
                    read.Fail("a blend shape has another length than its mesh");
                const std::vector<float> d = read.Floats(found->second, 3);
                // A delta is the difference of two positions, so it is mirrored just as they are.
                for (size_t i = 0; i < count; ++i)
                    list->push_back(Mirror(Vector3(d[i * 3], d[i * 3 + 1], d[i * 3 + 2])));
            }
        }
        // Also covers a target that moves only normals. After a part with base 100 and count 50,
        // the list holds 150 deltas, one for each vertex so far.
        Pad(into.positionDeltas, base + count, Vector3(0));
        if (hasNormals)
            Pad(into.normalDeltas, base + count, Vector3(0));
    }

    /// A joint's index, checked to be a whole number in range. One past 16 bits is past any skin's bones either way:
    /// refused with a skin, drawn unskinned without one, as before.
    static uint16_t Joint(float index) { return static_cast<uint16_t>(std::min(index, 65535.0f)); }

    static std::vector<uint32_t> Sequence(uint32_t count)
    {
        std::vector<uint32_t> indices(count);
        for (uint32_t i = 0; i < count; ++i)
            indices[i] = i;
        return indices;
    }

    /// From the mesh's `extras.targetNames`, as exporters write them; a shape without a name is called after its place.
    static std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh)
    {
        // The largest number of targets that any part has, so that no part's target is without a
        // shape.
        size_t count = 0;
        for (const tinygltf::Primitive& primitive : mesh.primitives)
            count = std::max(count, primitive.targets.size());
        std::vector<std::string> names(count);
        const bool named = mesh.extras.Has("targetNames") && mesh.extras.Get("targetNames").IsArray();
        for (size_t i = 0; i < count; ++i) {
            // The names may be fewer than the shapes, or some may be no strings: three targets
            // with only "smile" listed are called "smile", "shape_1" and "shape_2".
            const tinygltf::Value* name = named && i < mesh.extras.Get("targetNames").ArrayLen()
                                              ? &mesh.extras.Get("targetNames").Get(int(i))
                                              : nullptr;
            names[i] = name && name->IsString() ? name->Get<std::string>() : fmt::format("shape_{}", i);
        }
        return names;
    }

    void ReadNodes(std::vector<ModelNode>& nodes, std::vector<int>& roots)
    {
        // All nodes are made first and keep their index in the file. A parent can thus mark a
        // child that has not been read yet, and children, bones and roots need no translation.
        nodes.resize(gltf.nodes.size());
        for (size_t index = 0; index < gltf.nodes.size(); ++index) {
            const tinygltf::Node& source = gltf.nodes[index];
            ModelNode& node = nodes[index];
            node.name = source.name.empty() ? fmt::format("Node{}", index) : source.name;
            ReadPlacement(source, node);
            for (const int child : source.children) {
                read.At(gltf.nodes, child, "Node");
                // A parent of 0 or more means that some node has already claimed this child, or
                // that this one lists it twice. A node that names itself is refused under the same
                // message.
                if (nodes[static_cast<size_t>(child)].parent >= 0 || child == static_cast<int>(index))
                    read.Fail(fmt::format("node {} has two parents", child));
                nodes[static_cast<size_t>(child)].parent = static_cast<int>(index);
                node.children.push_back(child);
            }
            if (source.mesh >= 0)
                ReadNodeMesh(source, node);
            ReadExtras(source.extras, node);
        }
        // A node that is its own ancestor would have no root above it.
        for (size_t index = 0; index < nodes.size(); ++index) {
            // Without a loop, a walk towards the root meets each node at most once and so takes no
            // more steps than there are nodes. Two nodes that are each other's parent reach a
            // third step and are refused.
            size_t steps = 0;
            for (int at = static_cast<int>(index); at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
                if (++steps > nodes.size())
                    read.Fail("its nodes form a loop");
            }
        }

        // A file that names no default scene is read by its first one.
        const int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        if (!gltf.scenes.empty()) {
            for (const int root : read.At(gltf.scenes, scene, "Scene").nodes) {
                read.At(gltf.nodes, root, "Node");
                // A node that a scene lists although it has a parent is left out, since it is
                // reached through that parent and would otherwise appear twice.
                if (nodes[static_cast<size_t>(root)].parent < 0)
                    roots.push_back(root);
            }
        } else {
            // A file without scenes shows everything: each node without a parent is a root.
            for (size_t index = 0; index < nodes.size(); ++index) {
                if (nodes[index].parent < 0)
                    roots.push_back(static_cast<int>(index));
            }
        }
    }

    void ReadPlacement(const tinygltf::Node& source, ModelNode& node)
    {
        if (source.matrix.size() == 16) {
            // glTF stores a matrix column by column, and glm's first index is the column, so
            // number 13 goes to column 3, row 1, which is the y of the translation.
            Matrix4 m(1);
            for (int i = 0; i < 16; ++i)
                m[i / 4][i % 4] = static_cast<float>(source.matrix[static_cast<size_t>(i)]);
            // Mirrored as a whole before it is taken apart, so the position, the scale and the
            // turn read from it below need no mirroring of their own.
            m = Mirror(m);
            node.position = Vector3(m[3]);
            // An axis of a scaled rotation is as long as its scale, and dividing by that length
            // leaves the pure rotation.
            for (int axis = 0; axis < 3; ++axis)
                node.scale[axis] = glm::length(Vector3(m[axis]));
            glm::mat3 turn(1);
            // An axis scaled to nothing has no direction, and dividing by its length would spread
            // NaN into the rotation.
            for (int axis = 0; axis < 3; ++axis)
                turn[axis] = node.scale[axis] > 0 ? Vector3(m[axis]) / node.scale[axis] : Vector3(0);
            const glm::quat q = glm::normalize(glm::quat_cast(turn));
            node.rotation = {q.x, q.y, q.z, q.w};
            return;
        }
        // tinygltf leaves the list empty for a property that the node does not give.
        const auto vector = [](const std::vector<double>& values, Vector3 fallback) {
            return values.size() == 3 ? Vector3(values[0], values[1], values[2]) : fallback;
        };
        node.position = Mirror(vector(source.translation, Vector3(0)));
        // Not mirrored: turning an axis round before and after a scale leaves the scale along it
        // as it was.
        node.scale = vector(source.scale, Vector3(1));
        if (source.rotation.size() == 4) {
            const Quaternion q{static_cast<float>(source.rotation[0]), static_cast<float>(source.rotation[1]),
                               static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3])};
            node.rotation = Mirror(q);
        }
    }

    void ReadNodeMesh(const tinygltf::Node& source, ModelNode& node)
    {
        const tinygltf::Mesh& mesh = read.At(gltf.meshes, source.mesh, "Mesh");
        node.mesh = source.mesh;
        // Indices are checked here, when a node uses the mesh. A slot of -1 is passed on, for
        // `GiveMaterialsToAll` to fill.
        for (const int slot : meshSlots[static_cast<size_t>(source.mesh)]) {
            if (slot >= 0)
                read.At(materials, slot, "Material");
            node.materials.push_back(slot);
        }
        const Mesh& made = *meshes[static_cast<size_t>(source.mesh)];
        // A node's own weights take the place of its mesh's as a whole; the two lists are not
        // mixed.
        const std::vector<double>& weights = source.weights.empty() ? mesh.weights : source.weights;
        node.blendShapeWeights.assign(made.blendShapes.size(), 0.0f);
        // glTF counts a full shape as 1 and the engine as 100, so 0.35 becomes 35. Weights beyond
        // the shapes are ignored, and shapes without a weight stay at 0.
        for (size_t i = 0; i < weights.size() && i < node.blendShapeWeights.size(); ++i)
            node.blendShapeWeights[i] = static_cast<float>(weights[i] * 100);
        // Blend shapes alone make a mesh count as skinned. Such a node returns below with no bones
        // and no bind poses.
        node.isSkinned = source.skin >= 0 || !made.blendShapes.empty();
        if (source.skin < 0)
            return;

        const tinygltf::Skin& skin = read.At(gltf.skins, source.skin, "Skin");
        for (const int joint : skin.joints) {
            read.At(gltf.nodes, joint, "Joint");
            node.bones.push_back(joint);
        }
        if (skin.inverseBindMatrices >= 0) {
            const std::vector<float> matrices = read.Floats(skin.inverseBindMatrices, 16);
            // There must be one matrix for each joint, since bones and bind poses are matched by
            // their place in the lists.
            if (matrices.size() != skin.joints.size() * 16)
                read.Fail(fmt::format("skin {} has bind poses of another number than its joints", source.skin));
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                Matrix4 m;
                for (int i = 0; i < 16; ++i)
                    m[i / 4][i % 4] = matrices[j * 16 + static_cast<size_t>(i)];
                node.bindPoses.push_back(Mirror(m));
            }
        } else {
            // glTF takes the identity for each joint of a skin that gives no matrices.
            node.bindPoses.assign(skin.joints.size(), Matrix4(1));
        }
        // A mesh's joints are places in a skin's list, and the skin is known only from the node,
        // so they cannot be checked while the mesh is read.
        for (const glm::u16vec4& joints : made.joints) {
            for (int i = 0; i < 4; ++i) {
                if (joints[i] >= node.bones.size())
                    read.Fail(fmt::format("mesh {} names a joint that its skin lacks", mesh.name));
            }
        }
    }

    /// `extras.springCollider`, `extras.trigger` and `extras.springChain` put the engine's components on a node.
    static void ReadExtras(const tinygltf::Value& extras, ModelNode& node)
    {
        if (!extras.IsObject() || extras.Keys().empty())
            return;
        // Kept whole as text, so that entries which nothing below reads are still at hand in the
        // model.
        node.extras = ToJson(extras).ToJson();
        if (extras.Has("springCollider")) {
            const tinygltf::Value& spec = extras.Get("springCollider");
            ModelNode::Collider collider;
            // A number that is not given keeps the default of the component's own type; the
            // trigger and the chain below do likewise.
            collider.radius = NumberIn(spec, "radius").value_or(collider.radius);
            collider.height = NumberIn(spec, "height").value_or(0);
            // The height alone decides the shape: absent, zero or negative makes a sphere, and
            // anything above zero a capsule.
            collider.shape =
                collider.height > 0 ? SpringBoneCollider::Shape::Capsule : SpringBoneCollider::Shape::Sphere;
            collider.center = PointIn(spec, "center").value_or(Vector3(0));
            node.collider = collider;
        }
        if (extras.Has("trigger")) {
            const tinygltf::Value& spec = extras.Get("trigger");
            ModelNode::Trigger trigger;
            trigger.radius = NumberIn(spec, "radius").value_or(trigger.radius);
            // Only a size that can be read makes the trigger a box. Otherwise it keeps its default
            // shape, with the radius read above.
            if (spec.IsObject() && spec.Has("size")) {
                if (const std::optional<Vector4> size = VectorIn(spec.Get("size"))) {
                    trigger.shape = TriggerVolume::Shape::Box;
                    trigger.size = Vector3(*size);
                }
            }
            trigger.center = PointIn(spec, "center").value_or(Vector3(0));
            node.trigger = trigger;
        }
        if (extras.Has("springChain")) {
            const tinygltf::Value& spec = extras.Get("springChain");
            ModelNode::Chain chain;
            chain.damping = NumberIn(spec, "damping").value_or(chain.damping);
            chain.elasticity = NumberIn(spec, "elasticity").value_or(chain.elasticity);
            chain.inertia = NumberIn(spec, "inertia").value_or(chain.inertia);
            chain.radius = NumberIn(spec, "radius").value_or(chain.radius);
            node.chain = chain;
        }
    }

    void ReadAnimations(const std::vector<ModelNode>& nodes)
    {
        for (size_t index = 0; index < gltf.animations.size(); ++index) {
            const tinygltf::Animation& source = gltf.animations[index];
            auto clip = New<MotionClip>();
            clip->name = source.name.empty() ? fmt::format("Motion{}", index) : source.name;
            // A motion repeats unless its extras say `"loop": false`.
            if (source.extras.Has("loop") && source.extras.Get("loop").IsBool())
                clip->loop = source.extras.Get("loop").Get<bool>();
            for (const tinygltf::AnimationChannel& channel : source.channels) {
                // A channel without a target node moves nothing that is known here, and glTF has
                // such channels ignored.
                if (channel.target_node < 0)
                    continue;
                const ModelNode& node = read.At(nodes, channel.target_node, "Node");
                const tinygltf::AnimationSampler& sampler = read.At(source.samplers, channel.sampler, "Sampler");
                clip->channels.push_back(ReadChannel(channel, sampler, node));
            }
            try {
                clip->Validate();
            } catch (const std::exception& error) {
                read.Fail(error.what());
            }
            clips.push_back(clip);
        }
    }

    MotionChannel ReadChannel(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler,
                              const ModelNode& node)
    {
        // A clip finds its node by name and not by index, which lets models that have nodes of the
        // same names share one clip.
        MotionChannel motion{.node = node.name};
        const std::string& path = channel.target_path;
        if (path == "translation")
            motion.property = MotionProperty::Position;
        else if (path == "rotation")
            motion.property = MotionProperty::Rotation;
        else if (path == "scale")
            motion.property = MotionProperty::Scale;
        else if (path == "weights")
            motion.property = MotionProperty::BlendShapes;
        else
            read.Fail(fmt::format("an animation moves \"{}\"", path));
        // The shapes have to be listed before `Width` is asked below, as the number of values in
        // each key depends on them.
        if (motion.property == MotionProperty::BlendShapes) {
            if (node.mesh < 0)
                read.Fail(fmt::format("an animation moves the shapes of {}, which has no mesh", node.name));
            for (const BlendShape& shape : meshes[static_cast<size_t>(node.mesh)]->blendShapes)
                motion.shapes.push_back(shape.name);
        }
        // A cubic spline is played as straight lines between its values, whose tangents are
        // dropped below.
        motion.interpolation =
            sampler.interpolation == "STEP" ? MotionInterpolation::Step : MotionInterpolation::Linear;

        motion.times = read.Floats(sampler.input, 1);
        const int width = motion.Width();
        // glTF stores shape weights as single numbers, all shapes of the first key and then all of
        // the next, so they are read one by one and grouped by `width` here.
        const int components = motion.property == MotionProperty::BlendShapes ? 1 : width;
        std::vector<float> values = read.Floats(sampler.output, components);
        // A cubic spline stores an in-tangent, the value and an out-tangent for each key: keep the values.
        const size_t perKey = static_cast<size_t>(width) * (sampler.interpolation == "CUBICSPLINE" ? 3 : 1);
        // Three shapes over 10 keys need 30 values, or 90 as a cubic spline. A width of 0, from a
        // mesh without shapes, is refused even if both lists are empty, since the loop below
        // advances by the width.
        if (width == 0 || values.size() != motion.times.size() * perKey)
            read.Fail(fmt::format("an animation of {} has values that do not match its keys", node.name));
        // Each key holds three groups of `width` numbers, and the middle one is kept: for
        // rotations the width is 4 and `perKey` 12, so key 1 starts at 12 and keeps the values
        // from 16 to 19.
        if (perKey != static_cast<size_t>(width)) {
            std::vector<float> kept;
            for (size_t key = 0; key < motion.times.size(); ++key)
                kept.insert(kept.end(), values.begin() + key * perKey + width,
                            values.begin() + key * perKey + 2 * width);
            values = std::move(kept);
        }
        // The same change that the nodes' placements went through, or a motion would pull its node
        // away from its rest pose: z turns round for positions, and turning z round reverses
        // rotations about x and y but not about z. Shape weights go to the engine's scale of 100.
        for (size_t at = 0; at < values.size(); at += static_cast<size_t>(width)) {
            switch (motion.property) {
            case MotionProperty::Position: values[at + 2] = -values[at + 2]; break;
            case MotionProperty::Rotation:
                values[at] = -values[at];
                values[at + 1] = -values[at + 1];
                break;
            case MotionProperty::Scale: break;
            case MotionProperty::BlendShapes:
                for (int shape = 0; shape < width; ++shape)
                    values[at + static_cast<size_t>(shape)] *= 100;
                break;
            }
        }
        motion.values = std::move(values);
        motion.DropHeldKeys();
        return motion;
    }

    const Gltf& gltf;
    std::vector<std::optional<EmbeddedPicture>>& pictures;
    Reader read;
    /// For each mesh, the material of each sub-mesh.
    std::vector<std::vector<int>> meshSlots;
};

// What tinygltf hands back to `KeepPicture` through its untyped user pointer. It only points to
// the list, which belongs to `Decode`.
struct PictureStore {
    std::vector<std::optional<EmbeddedPicture>>* pictures;
};

bool KeepPicture(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user)
{
    auto& pictures = *static_cast<PictureStore*>(user)->pictures;
    // Answering false makes tinygltf give up the whole file, so it is kept for arguments that make
    // no sense, and not for a picture that cannot be decoded.
    if (index < 0 || size < 0)
        return false;
    // Grown on demand, because the number of images is not known here; places that are skipped
    // stay empty.
    if (pictures.size() <= static_cast<size_t>(index))
        pictures.resize(static_cast<size_t>(index) + 1);
    // tinygltf hands over a buffer view's range unchecked, so those pictures wait for `DecodeViewPictures`. The bytes
    // of any other are its own.
    if (image->bufferView < 0) {
        // Bytes that cannot be decoded leave the place empty, and the loading goes on.
        // `ReadTextures` reports it if a texture needs the picture.
        pictures[static_cast<size_t>(index)] =
            EmbeddedPicture::Decode(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
    }
    // The picture is kept here; tinygltf need not hold it.
    image->as_is = true;
    return true;
}

/// The pictures that lie in buffer views, once their ranges are checked against their buffers.
void DecodeViewPictures(const Gltf& gltf, std::string_view name, std::vector<std::optional<EmbeddedPicture>>& pictures)
{
    for (size_t index = 0; index < gltf.images.size(); ++index) {
        const int viewIndex = gltf.images[index].bufferView;
        if (viewIndex < 0)
            continue;
        if (static_cast<size_t>(viewIndex) >= gltf.bufferViews.size())
            Fail(name, fmt::format("image {} has no buffer view {}", index, viewIndex));
        const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(viewIndex)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size())
            Fail(name, fmt::format("image {} has no buffer", index));
        const std::vector<unsigned char>& buffer = gltf.buffers[static_cast<size_t>(view.buffer)].data;
        // Compared by subtraction, because offset plus length could overflow; the first test keeps
        // the subtraction from wrapping. In a buffer of 100 bytes, offset 90 with length 20 is
        // refused, as only 10 are left.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            Fail(name, fmt::format("image {} reaches past its buffer", index));
        // Relies on `pictures` having a place for each image, which `Decode` sees to before the
        // call.
        pictures[index] = EmbeddedPicture::Decode(
            std::string_view(reinterpret_cast<const char*>(buffer.data() + view.byteOffset), view.byteLength));
    }
}

// Tells tinygltf that no file exists, whatever path it asks for.
bool RefuseFile(const std::string&, void*)
{
    return false;
}

std::string SamePath(const std::string& path, void*)
{
    return path;
}

bool RefuseRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*)
{
    // This text travels back through the loader's error, from which `Decode` makes its own
    // failure.
    if (error)
        *error = fmt::format("A model reads nothing outside itself, such as {}", path);
    return false;
}

bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*)
{
    return false;
}

/// The file as far as its header says, once its chunks are checked to lie within that: tinygltf copies a chunk of
/// the length that it claims.
std::string_view CheckedChunks(std::string_view bytes, std::string_view name)
{
    // The file's header is three words of four bytes: the mark "glTF", the version and the length
    // of the whole file. A chunk's header is two: the length of its content and its type.
    constexpr size_t HeaderSize = 12;
    constexpr size_t ChunkHeaderSize = 8;
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        // Lowest byte first, as the format stores it, whatever the machine's own order: 2C 01 00
        // 00 gives 300. The cast to `unsigned char` keeps bytes of 0x80 and above from being
        // widened as negative numbers.
        for (size_t byte = 4; byte-- > 0;)
            value = value << 8 | static_cast<unsigned char>(bytes[at + byte]);
        return size_t{value};
    };
    if (bytes.size() < HeaderSize || !bytes.starts_with("glTF"))
        Fail(name, "it is not a binary glTF file");
    const size_t length = word(8);
    // The header may promise less than was handed over, but not more, and it must leave room for
    // at least one chunk's header.
    if (length > bytes.size() || length < HeaderSize + ChunkHeaderSize)
        Fail(name, "it is cut short");
    size_t at = HeaderSize;
    while (at < length) {
        // The first test has to come first: it makes sure that the chunk's header is there before
        // its length is read, and that the subtraction does not wrap. In a file of 100 bytes, the
        // chunk at 12 may claim up to 80.
        if (length - at < ChunkHeaderSize || word(at) > length - at - ChunkHeaderSize)
            Fail(name, "a chunk reaches past its end");
        // Moves on by at least a chunk's header, even for an empty chunk, so the loop ends, and by
        // the check above never past `length`.
        at += ChunkHeaderSize + word(at);
    }
    return bytes.substr(0, length);
}

} // namespace

Ref<ModelAsset> GltfImport::Decode(std::string_view file, std::string name)
{
    // tinygltf takes the size as an `unsigned int`, and a larger one would be cut down by the cast
    // below.
    if (file.size() > std::numeric_limits<unsigned int>::max())
        Fail(name, "it is too large");
    const std::string_view bytes = CheckedChunks(file, name);
    tinygltf::TinyGLTF loader;
    std::vector<std::optional<EmbeddedPicture>> pictures;
    // The loader keeps a bare pointer to this, so it has to live until the file is loaded.
    PictureStore store{&pictures};
    loader.SetImageLoader(&KeepPicture, &store);
    // Everything must be inside the file: a name in it never opens another.
    loader.SetFsCallbacks({&RefuseFile, &SamePath, &RefuseRead, &RefuseWrite, nullptr});

    Gltf gltf;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&gltf, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size())))
        Fail(name, error.empty() ? "it cannot be read" : error);
    // Gives each image a place, including those that `KeepPicture` was never called for, since the
    // steps from here on index this list by image.
    pictures.resize(gltf.images.size());
    DecodeViewPictures(gltf, name, pictures);

    auto asset = New<ModelAsset>();
    asset->name = std::move(name);
    {
        // Records of which nothing lives are dropped at each import. The block releases the mutex
        // before `Run`, which locks it again in `ShareLive` and would otherwise wait for itself.
        const std::lock_guard lock(Live().mutex);
        std::erase_if(Live().byFile, [](const auto& entry) { return !entry.second.IsUsed(); });
    }
    Importer importer(gltf, asset->name, pictures);
    // `name` has been moved from by now, so the asset's copy is used. The hash covers only the
    // bytes within the length that the header gives, so anything appended after them does not make
    // it another file.
    importer.Run(asset->nodes, asset->roots, {asset->name, std::hash<std::string_view>()(bytes)});
    asset->meshes = std::move(importer.meshes);
    asset->textures = std::move(importer.textures);
    asset->materials = std::move(importer.materials);
    asset->clips = std::move(importer.clips);
    return asset;
}

} // namespace Orvel

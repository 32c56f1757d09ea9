#include "content/bundles/asset_bundle_spawner.h"
#include "engine/animation/motion_clip.h"
#include "engine/model/model_asset.h"
#include "engine/render/mesh/mesh.h"
#include "tests/support/content.h"

namespace Orvel::AssetBundleSpawner {
namespace {

using SampleModelsFlow = SampleContentFlow;

// Every costume carries the dances of every song, keyed at a steady rate for each bone that they move; the poses that a
// dance holds leave runs of equal keys, of which it keeps the ends alone. With them all, each costume held 1.39 MB of
// keys (70,595 of them), one for each costume that a battle or a stage loads.
TEST_F(SampleModelsFlow, ACostumeKeepsOnlyTheKeysOfItsDancesThatMoveIt)
{
    for (const char* cut : {"mini", "long", "panier", "pants"}) {
        SCOPED_TRACE(cut);
        const Ref<ModelAsset> costume = Await(LoadAsync<ModelAsset>(fmt::format("Models/Costumes/{}", cut)))->Result;
        ASSERT_TRUE(costume);
        size_t bytes = 0;
        size_t keys = 0;
        for (const Ref<MotionClip>& clip : costume->Clips()) {
            for (const MotionChannel& channel : clip->channels) {
                keys += channel.times.size();
                bytes += (channel.times.capacity() + channel.values.capacity()) * sizeof(float);
            }
        }
        EXPECT_LT(bytes, 1'150'000u) << keys << " keys";
    }
}

// The costumes of the four cuts carry the same dances for the one skeleton that they share: members on a stage in
// several cuts keep one copy of them, 1 MB a costume, and a clip of other keys is a clip of its own.
TEST_F(SampleModelsFlow, CostumesOfEveryCutShareTheirDances)
{
    const auto load = [this](const char* path) { return Await(LoadAsync<ModelAsset>(path))->Result; };
    const Ref<ModelAsset> mini = load("Models/Costumes/mini");
    const Ref<ModelAsset> pants = load("Models/Costumes/pants");
    ASSERT_TRUE(mini && pants);
    ASSERT_FALSE(mini->Clips().empty());
    ASSERT_EQ(mini->Clips().size(), pants->Clips().size());
    for (size_t place = 0; place < mini->Clips().size(); ++place) {
        EXPECT_EQ(mini->Clips()[place].Get(), pants->Clips()[place].Get()) << mini->Clips()[place]->name;
        for (size_t other = 0; other < place; ++other)
            EXPECT_NE(mini->Clips()[place].Get(), mini->Clips()[other].Get());
    }
}

template <class T>
size_t HeldBy(const std::vector<T>& list)
{
    return list.capacity() * sizeof(T);
}

// A skinned vertex of the sample's bodies and hair has a position, a normal, a texture coordinate, four joints and
// four weights: 48 bytes, where joints of 32 bits made it 64 and weights as floats 56.
TEST_F(SampleModelsFlow, ASkinnedVertexKeepsSixteenBitJointsAndWeights)
{
    for (const char* path : {"Models/Costumes/mini", "Models/Costumes/panier", "Models/Hair/hair_1", "Models/Hair/3"}) {
        SCOPED_TRACE(path);
        const Ref<ModelAsset> model = Await(LoadAsync<ModelAsset>(path))->Result;
        ASSERT_TRUE(model);
        for (const Ref<Mesh>& mesh : model->Meshes()) {
            ASSERT_TRUE(mesh->IsSkinned());
            const size_t bytes = HeldBy(mesh->positions) + HeldBy(mesh->normals) + HeldBy(mesh->tangents) +
                                 HeldBy(mesh->uv0) + HeldBy(mesh->uv1) + HeldBy(mesh->colors) + HeldBy(mesh->joints) +
                                 HeldBy(mesh->weights);
            EXPECT_LE(bytes, mesh->positions.size() * 48);
        }
    }
}

// Every mesh of the sample's faces, bodies and hair has fewer than 65,536 vertices, and keeps its corners in sixteen
// bits each once loaded and sent to the GPU: thirty-two bits made them 0.58 MB of a battle's six members.
TEST_F(SampleModelsFlow, ItsMeshesKeepTheirCornersInSixteenBitsEach)
{
    for (const char* path :
         {"Models/Faces/1", "Models/Costumes/mini", "Models/Costumes/panier", "Models/Hair/hair_1"}) {
        SCOPED_TRACE(path);
        const Ref<ModelAsset> model = Await(LoadAsync<ModelAsset>(path))->Result;
        ASSERT_TRUE(model);
        ASSERT_FALSE(model->Meshes().empty());
        for (const Ref<Mesh>& mesh : model->Meshes()) {
            ASSERT_LT(mesh->VertexCount(), 65536);
            ASSERT_GT(mesh->indices.size(), 0u);
            EXPECT_LE(mesh->indices.HeldBytes(), mesh->indices.size() * sizeof(uint16_t));
        }
    }
}

// A face's shapes each move a few of its vertices, and keep the deltas of those alone where that is smaller: kept for
// every vertex, four in ten of a battle's six faces' deltas were zeros.
TEST_F(SampleModelsFlow, AFacesShapesKeepTheDeltasOfTheVerticesThatTheyMove)
{
    const Ref<ModelAsset> face = Await(LoadAsync<ModelAsset>("Models/Faces/1"))->Result;
    ASSERT_TRUE(face);
    size_t held = 0;
    size_t whole = 0;
    for (const Ref<Mesh>& mesh : face->Meshes()) {
        for (const BlendShape& shape : mesh->blendShapes) {
            SCOPED_TRACE(shape.name);
            const size_t wholeBytes = mesh->positions.size() * sizeof(Vector3) * (shape.normalDeltas.empty() ? 1 : 2);
            EXPECT_LE(shape.HeldBytes(), wholeBytes);
            if (!shape.vertices.empty()) {
                for (size_t at = 0; at < shape.positionDeltas.size(); ++at) {
                    EXPECT_TRUE(shape.positionDeltas[at] != Vector3(0) ||
                                (!shape.normalDeltas.empty() && shape.normalDeltas[at] != Vector3(0)))
                        << "vertex " << shape.vertices[at];
                }
            }
            held += shape.HeldBytes();
            whole += wholeBytes;
        }
    }
    ASSERT_GT(whole, 0u);
    EXPECT_LT(held, whole * 8 / 10) << held << " of " << whole;
}

} // namespace
} // namespace Orvel::AssetBundleSpawner

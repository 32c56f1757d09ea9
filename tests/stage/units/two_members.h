#pragma once

#include "core/objects/component_locator.h"
#include "sound/sound_manager.h"
#include "stage/timeline/timeline_loader.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/loading/unit_loader.h"
#include "tests/content/content_flow.h"

namespace Orvel {

/// Content in which members 1 and 2 wear avatars 11 and 12, in costume 1 ("mini") and hair 1 ("bob"), and costume 2
/// ("torn") has no model. A test gives its own costume relations and body settings, and writes its own costume and
/// faces.
class TwoMembersFlow : public ContentFlow {
public:
    /// Publishes, then makes what the application and the scene have made by the end of the launch and the models
    /// reach.
    void Publish()
    {
        ContentFlow::Publish();
        ComponentLocator::Create<TimelineLoader>();
        ComponentLocator::Create<SoundManager>();
        ComponentLocator::Create<AvatarContext>();
        ComponentLocator::Create<UnitLoader>();
    }

    /// The tables of the two members, after `paths` (rows of `ResourcePaths` beyond the models') and with `more` after.
    static std::string MasterData(std::string_view paths, std::string_view more)
    {
        return fmt::format(R"(
            [ResourcePaths]
            Key | Path
            TemplateAvatarModel | Models/Template
            CostumeModel | Models/Costumes/{{0}}
            DefaultFaceModel | Models/Faces/{{0}}
            CostumeHairModel | Models/Hair/{{0}}
            {}
            [SubUnit]
            Id | CharacterId
            for n in 1..2: {{n}} | {{n}}
            [SubUnitAvatar]
            Id | WearableSubUnitId | DefaultCostumeId | DefaultHairId
            11 | 1 | 1 | 1
            12 | 2 | 1 | 1
            [CostumeResource]
            Id | CostumeId | CostumeResourceRelationId
            for n in 1..2: {{n}} | {{n}} | {{n}}
            [Hair]
            Id | HairResourceId
            1 | 1
            [HairResource]
            Id | HairResourceName
            1 | bob
            {}
        )",
                           paths, more);
    }

    /// Writes the costume "mini": the attach points and toes of the shared skeleton under a node "Costume" whose
    /// attributes are `costume`, beside `parts`.
    void WriteMini(std::string_view costume = "", std::string_view parts = "")
    {
        WriteAsset("bundles/Models/Costumes/mini.xml", fmt::format(R"(
            <Object name="mini">
              <Object name="Costume" {}>
                {}
                <Object name="Root">
                  <Object name="Head"><Object name="Attach_Head"/></Object>
                  <Object name="Attach_Hand_L"/>
                  <Object name="Attach_Hand_R"/>
                  <Object name="Toe_L"/>
                  <Object name="Toe_R"/>
                </Object>
              </Object>
            </Object>)",
                                                                   costume, parts));
    }

    /// Writes the content's template avatar and the hair, publishes, and waits for the pool to have its avatars.
    void PublishMembers()
    {
        WriteAsset("bundles/Models/Template.xml", ReadFile(SourceDirectory() / "assets/bundles/Models/Template.xml"));
        WriteAsset("bundles/Models/Hair/bob.xml", R"(<Object name="bob"/>)");
        Publish();
        pool = ComponentLocator::Create<AvatarPool>();
        RunUntil([&] { return pool->Avatars().size() == static_cast<size_t>(AvatarPool::MaxPoolSize); });
    }

    Handle<AvatarPool> pool;
};

} // namespace Orvel

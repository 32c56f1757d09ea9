#include "tools/standin/handler.h"
#include "tools/standin/unit_parameters.h"

namespace Orvel::StandIn {
namespace {

/// The photo becomes her member's choice, in what the sign-in and the archive's index say from now on. A photo that
/// the player has not obtained is refused.
JsonValue SetArchivePhoto(Call& call)
{
    const JsonValue& photoId = call.body["archive_photo_id"];
    const JsonValue::Array& owned = call.Document("shared/initialize/player")["archive_photo_ids"].Items();
    if (std::ranges::find(owned, photoId) == owned.end())
        throw Refusal{"Orvel.Archive.ArchivePhotoNotPossessedError"};
    const JsonValue* photo = call.Document("shared/archive_photo_members").FindItem("archive_photo_id", photoId);
    if (!photo)
        throw Refusal{"Orvel.Archive.ArchivePhotoNotPossessedError"};
    const JsonValue& characterId = (*photo)["character_id"];

    JsonValue& chosen = call.Document("shared/archive_photos");
    if (JsonValue* choice = chosen.FindItem("character_id", characterId))
        (*choice)["setted_archive_photo_id"] = photoId;
    else
        chosen.Items().push_back(
            JsonValue::Object{{"character_id", characterId}, {"setted_archive_photo_id", photoId}});
    if (JsonValue* rank =
            call.Document("api/archive/index")["player_character_ranks"].FindItem("character_id", characterId))
        (*rank)["setted_archive_photo_id"] = photoId;
    return call.Answer();
}

/// Her members' ranks of trust, each counting what her member of that character, or her centre, is now; one whose
/// member she does not have keeps what it counted, nothing for a new account.
JsonValue ArchiveIndex(Call& call)
{
    CountEveryTrust(call);
    return call.Answer();
}

const Routes archiveRoutes{
    {"/api/archive/index", ArchiveIndex},
    {"/api/archive/set_archive_photo", SetArchivePhoto},
};

} // namespace
} // namespace Orvel::StandIn

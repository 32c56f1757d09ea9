/*
 * Turns the player's gallery entries, or whole sets of photo and movie rows, into slides for the
 * home's slideshow.
 */
#include "town/home/visual_menu/switch_model.h"

#include "base/containers/collections.h"
#include "base/containers/list_operations.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/photos.h"
#include "network/apis/player/appearance_records.h"

namespace Orvel {
namespace {

SwitchModel StillSlide(const Row<PhotoData>& photo)
{
    return {SwitchResourceType::Still, photo->ResourceId};
}

SwitchModel MovieSlide(const Row<MovieData>& movie)
{
    return {SwitchResourceType::Movie, movie->Path};
}

} // namespace

std::vector<SwitchModel> ToSwitchModel(const std::vector<Ref<PlayerGallery>>& galleries)
{
    std::vector<SwitchModel> slides;
    for (const Ref<PlayerGallery>& entry : galleries) {
        if (entry->ItemType() == ItemType::movie) {
            // An id without a row is logged and gives no slide, so the result can be shorter than
            // the gallery, or even empty.
            if (const auto movie = Table<MovieData>().FirstOrDefaultWithErrorLog(entry->id))
                slides.push_back(MovieSlide(movie));
        } else if (entry->ItemType() == ItemType::still) {
            if (const auto photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(entry->id))
                slides.push_back(StillSlide(photo));
        }
    }
    return slides;
}

std::vector<SwitchModel> ConcatSwitchModel(const Rows<PhotoData>& photos, const Rows<MovieData>& movies)
{
    // Joined before the shuffle, so that stills and movies mix; shuffling each part alone would
    // leave all the stills ahead of the movies.
    return Shuffle(Concat(Select(photos, StillSlide), Select(movies, MovieSlide)));
}

} // namespace Orvel

#pragma once

#include "engine/movie/movie_controller.h"

namespace Orvel {

/// Fetches a movie of the content for a material, and says when it is ready to play.
class MovieFileLoader : public Component {
public:
    using Callback = std::function<void(const Ref<MovieStream>&)>;

    /// `callback` gets the player once it is ready, or else, after an error log, with the status `Error`. A later
    /// request takes the place of this one.
    void Download(const std::string& path, Callback callback);

private:
    Routine Complete();

    Handle<MovieController> movieMaterial;
    FIELDS(movieMaterial)

    Callback onComplete;
    Lifetime request;
};

} // namespace Orvel

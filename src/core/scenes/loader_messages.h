#pragma once

#include <string>

/// The phases of a scene switch as the broker announces them, in order.
namespace Orvel::SceneLoaders {

struct LoaderStarted {
    std::string currentScene;
    std::string nextScene;
};

struct LoadingSceneLoaded {
    std::string nextScene;
};

struct PreloadStarted {
    std::string currentScene;
    std::string nextScene;
};

struct LoadStarted {
    std::string nextScene;
};

struct PostloadStarted {
    std::string nextScene;
};

struct Finished {
    std::string nextScene;
};

} // namespace Orvel::SceneLoaders

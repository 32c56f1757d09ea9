#pragma once

#include "engine/layout/asset_source.h"
#include "engine/scene/engine_object.h"

namespace Orvel {

/// Turns layout files into objects. The README beside this file describes the language.
///
/// Every operation throws `LayoutError`, naming the file and the line, and then leaves nothing behind.
namespace Layouts {

/// A new template, which is the caller's to instantiate, bring to life or destroy. Its root takes the name. A built-in
/// layout's expansion is kept for the process, and expanded again only when a file that it reads, or the theme, has
/// changed, or when it was forgotten as one of the least recently built.
Handle<EngineObject> Build(std::string_view name, AssetSource& assets = Resources::Source());
Handle<EngineObject> Build(const Markup& root, std::string_view name, AssetSource& assets = Resources::Source());

/// The one shared template of a built-in layout.
Handle<EngineObject> Template(std::string_view name);

/// A live copy of a built-in layout.
Handle<EngineObject> Create(std::string_view name, Handle<Transform> parent = {});

/// What the kept expansions hold together on the heap, at most, with the files that they were read from: the launch's
/// and the screens last opened. The most recently built stay; the newest stays whatever its size. A bound in bytes
/// rather than in nodes and fields, whose sizes differ from screen to screen, is reached within the first minutes of a
/// session and then held. The launch's own come to about this much, so that a long session holds no more than its
/// first minutes did: a screen that has been let go of is expanded again in a millisecond or two, a few times an hour.
constexpr size_t MaxKeptBytes = 4 * 1024 * 1024;

/// What the layouts keep for the process, for the measures of memory.
struct Holdings {
    /// Built-in layouts kept expanded, and the nodes, components and fields that they hold. The bytes count the parsed
    /// files that they keep, once each.
    int expansions = 0;
    size_t expandedEntries = 0;
    size_t expandedBytes = 0;
    /// The layout files kept parsed, with their texts.
    int parsedFiles = 0;
    size_t parsedBytes = 0;
    /// The shared templates alive.
    int templates = 0;
};
Holdings Held();

/// Makes each built-in layout loadable as the scene of that name.
void ServeScenes();

/// Reads a data file, whose attributes and elements are the fields of a record.
void ReadData(std::string_view name, const ValueType& type, void* record, AssetSource& assets);

template <HasFields T>
Ref<T> ReadData(std::string_view name, AssetSource& assets = Resources::Source())
{
    Ref<T> record = New<T>();
    ReadData(name, TypeOf<T>(), record.Get(), assets);
    return record;
}

} // namespace Layouts
} // namespace Orvel

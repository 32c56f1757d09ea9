/*
 * Reads the steps of the last build from a text file and writes this build's in the same form. A
 * line's first character tells its kind: @ starts a step, = gives its digest, < an input and > an
 * output. Find looks at the old steps, while Record fills the new ones.
 */
#include "tools/content/journal.h"

#include "base/io/files.h"

#include <fstream>

namespace Orvel {

Journal::Journal(std::filesystem::path path) : file(std::move(path))
{
    // A file that cannot be opened yields no lines, and so no steps.
    std::ifstream lines(file);
    Step* step = nullptr;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        const char kind = line.front();
        line.erase(0, 1);
        if (kind == '@')
            step = &previous[line];
        else if (step && kind == '=')
            step->digest = line;
        else if (step)
            (kind == '<' ? step->inputs : step->outputs).push_back(line);
    }
}

const Journal::Step* Journal::Find(std::string_view name) const
{
    const auto found = previous.find(name);
    return found == previous.end() ? nullptr : &found->second;
}

void Journal::Record(std::string name, Step step)
{
    current[std::move(name)] = std::move(step);
}

void Journal::SaveUnfinished()
{
    // merge skips names that current already has, so this build's steps win.
    current.merge(previous);
    Save();
}

void Journal::Save() const
{
    std::string text;
    const auto addLine = [&](char kind, const std::string& value) { text.append(1, kind).append(value).append("\n"); };
    for (const auto& [name, step] : current) {
        addLine('@', name);
        addLine('=', step.digest);
        for (const std::string& input : step.inputs)
            addLine('<', input);
        for (const std::string& output : step.outputs)
            addLine('>', output);
    }
    ReplaceFile(file, text);
}

} // namespace Orvel

/*
 * Parses XML text with pugixml and copies it into a tree of `Markup`, so nothing of the pugixml
 * document outlives `Parse`. Each element records its file and line while it is read, and `Fail`
 * puts that origin before a message long after the text is gone.
 */
#include "engine/layout/markup.h"

#include "base/text/heap_bytes.h"

#include <pugixml.hpp>

#include <algorithm>

namespace Orvel {
namespace {

class MarkupReader {
public:
    MarkupReader(std::string_view text, std::string_view fileName) : text(text), fileName(fileName) {}

    /// Offsets must be asked for in rising order.
    std::string OriginAt(ptrdiff_t offset)
    {
        const size_t end = std::clamp<ptrdiff_t>(offset, counted, text.size());
        line += std::count(text.begin() + counted, text.begin() + end, '\n');
        counted = end;
        return fmt::format("{}:{}", fileName, line);
    }

    Markup Read(pugi::xml_node node, int depth)
    {
        // The origin is taken before the children are read, which keeps the offsets rising.
        Markup element{.tag = node.name(), .origin = OriginAt(node.offset_debug())};
        if (depth > Markup::MaxDepth)
            element.Fail("the elements are nested too deep");
        for (const pugi::xml_attribute attribute : node.attributes())
            element.attributes.push_back({attribute.name(), attribute.value()});
        for (const pugi::xml_node child : node.children()) {
            // The default parse flags drop comments and blank text, so what fails here is real
            // text or CDATA.
            if (child.type() != pugi::node_element)
                element.Fail("text belongs in an attribute");
            element.children.push_back(Read(child, depth + 1));
        }
        return element;
    }

private:
    std::string_view text;
    std::string_view fileName;
    size_t counted = 0;
    size_t line = 1;
};

} // namespace

Markup Markup::Parse(std::string_view text, std::string_view fileName)
{
    MarkupReader reader(text, fileName);
    pugi::xml_document document;
    // The encoding is stated, not detected, so offsets count bytes of `text`.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw LayoutError(fmt::format("{}: {}", reader.OriginAt(result.offset), result.description()));
    return reader.Read(document.document_element(), 0);
}

const std::string* Markup::Find(std::string_view name) const
{
    // The first of two equal names wins. The pointer leads into `attributes` and dies when that
    // changes.
    for (const Attribute& attribute : attributes) {
        if (attribute.name == name)
            return &attribute.value;
    }
    return nullptr;
}

size_t Markup::HeapBytes() const
{
    // The capacity of `children` already covers the child objects themselves, so the recursion
    // adds only what they own.
    size_t bytes = Orvel::HeapBytes(tag) + Orvel::HeapBytes(origin) +
                   HeapBlockBytes(attributes.capacity() * sizeof(Attribute)) +
                   HeapBlockBytes(children.capacity() * sizeof(Markup));
    for (const Attribute& attribute : attributes)
        bytes += Orvel::HeapBytes(attribute.name) + Orvel::HeapBytes(attribute.value);
    for (const Markup& child : children)
        bytes += child.HeapBytes();
    return bytes;
}

const std::string& Markup::Require(std::string_view name) const
{
    const std::string* value = Find(name);
    if (!value)
        Fail(fmt::format("<{}> needs {}", tag, name));
    return *value;
}

void Markup::Fail(std::string_view message) const
{
    throw LayoutError(fmt::format("{}: {}", origin, message));
}

} // namespace Orvel

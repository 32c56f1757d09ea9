/*
 * Turns an XML drawing into finished pictures, one `Stamp` for each output it asks for, or a
 * single .png if it has no `outputs` list. `StampAll` first expands that list, which only collects
 * scopes of variables, then copies the whole drawing once for each scope, frames the copy and
 * saves it. `Expand` decides by tag whether a node steers the expansion or is copied with its
 * expressions replaced, and recurses through `ExpandChildren`, which also gives a fault its file
 * and line.
 */
#include "tools/content/drawings/drawing.h"

#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/drawings/expression.h"

#include <pugixml.hpp>

namespace Orvel {
namespace {

using Expression::Substitute;
using Expression::ToNumber;

// Stops includes that lead back to themselves: an include met at depth 32 throws.
constexpr int DeepestInclude = 32;

/// A fault that already names its file and line.
class PlacedError : public ContentError {
public:
    using ContentError::ContentError;
};

struct Document {
    std::string path;
    std::string_view text;
    pugi::xml_document xml;

    [[noreturn]] void Fail(ptrdiff_t offset, std::string_view message) const
    {
        const std::string_view before = text.substr(0, std::max<ptrdiff_t>(offset, 0));
        throw PlacedError(fmt::format("{}:{}: {}", path, std::count(before.begin(), before.end(), '\n') + 1, message));
    }
};

/// Where an expansion reads from, and where it puts the elements that result.
struct Place {
    const Document& document;
    pugi::xml_node target;
    int depth = 0;
};

std::vector<std::string> Words(std::string_view text)
{
    // Dropping empty entries lets several spaces stand between words: "0  0 64 32" is still four.
    return Split(text, ' ', SplitOptions::RemoveEmptyEntries);
}

/// "1..3 7 moon" stands for 1, 2, 3, 7 and moon.
std::vector<PlainRow> RowsOfList(const char* variable, std::string_view list)
{
    std::vector<PlainRow> rows;
    for (const std::string& word : Words(list)) {
        const std::vector<std::string> ends = Split(word, "..");
        if (ends.size() != 2) {
            rows.push_back({{variable, word}});
            continue;
        }
        // Both ends are included, and a range that runs backwards, such as "3..1", gives no rows.
        for (auto n = static_cast<int64_t>(ToNumber(ends[0])); static_cast<double>(n) <= ToNumber(ends[1]); ++n)
            rows.push_back({{variable, std::to_string(n)}});
    }
    return rows;
}

/// Sets a variable for each attribute, in order.
void Assign(pugi::xml_node element, Scope& scope, std::string_view except = {})
{
    for (const pugi::xml_attribute attribute : element.attributes()) {
        // Each value is stored before the next is read, so a later attribute can use an earlier
        // one.
        if (attribute.name() != except)
            scope.variables[attribute.name()] = Substitute(attribute.value(), scope);
    }
}

void SetAttribute(pugi::xml_node element, const char* name, const std::string& value)
{
    // Removing first keeps the name from appearing twice on the element.
    element.remove_attribute(name);
    element.append_attribute(name) = value.c_str();
}

/// Gives the root the view box and the size in pixels that an output asks for.
void Frame(pugi::xml_node svg, const Scope& output)
{
    if (const std::string* viewBox = output.Find("viewBox"))
        SetAttribute(svg, "viewBox", *viewBox);
    // Read after the output's own viewBox is set, so that the size below can follow from it.
    const std::vector<std::string> box = Words(svg.attribute("viewBox").value());

    // An explicit `size` wins. The drawing's own width and height count only while the output
    // leaves the viewBox alone, as they would not fit another one. Otherwise the box decides: "0 0
    // 64 32" gives 64 by 32.
    std::vector<std::string> size;
    if (const std::string* asked = output.Find("size"))
        size = Words(*asked);
    else if (svg.attribute("width") && !output.Find("viewBox"))
        size = {svg.attribute("width").value(), svg.attribute("height").value()};
    else if (box.size() == 4)
        size = {box[2], box[3]};
    if (size.size() != 2)
        throw ContentError("a picture needs a viewBox, or a size of two numbers");

    SetAttribute(svg, "width", size[0]);
    SetAttribute(svg, "height", size[1]);
    if (!svg.attribute("preserveAspectRatio"))
        SetAttribute(svg, "preserveAspectRatio", "xMidYMid slice");
    SetAttribute(svg, "xmlns", "http://www.w3.org/2000/svg");
}

class StringWriter final : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }

    std::string text;
};

class Stamper {
public:
    // `Open` already uses `source` and `documents` here, so `drawing` has to stay declared after
    // them.
    explicit Stamper(Source& source) : source(source), drawing(Open(source.Path())) {}

    std::vector<Stamp> StampAll()
    {
        const pugi::xml_node root = drawing.xml.document_element();
        pugi::xml_document discarded;
        // Whatever the list would draw goes to `discarded`; only the scopes that `AddOutput`
        // gathers matter.
        if (const pugi::xml_node list = root.child("outputs"))
            ExpandChildren(list, {}, {drawing, discarded});
        else
            outputs.push_back({nullptr, {{"path", source.PathWithExtension(".png")}}});

        std::vector<Stamp> stamps;
        // The list is taken out before the loop, so an `output` element met while copying cannot
        // grow the vector being walked.
        for (const Scope& output : std::exchange(outputs, {})) {
            pugi::xml_document picture;
            Copy(root, output, {drawing, picture});
            Frame(picture.document_element(), output);
            StringWriter writer;
            picture.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
            // Both ways of filling `outputs` guarantee a path, so the result of `Find` needs no
            // check.
            stamps.push_back({*output.Find("path"), std::move(writer.text)});
        }
        return stamps;
    }

private:
    const Document& Open(const std::string& path)
    {
        if (const auto open = documents.find(path); open != documents.end())
            return open->second;
        const std::string& text = source.Read(path);
        // Path and text are filled in before parsing, because `Fail` needs them to place a syntax
        // error.
        Document& document = documents[path];
        document.path = path;
        document.text = text;
        if (const auto result = document.xml.load_buffer(text.data(), text.size()); !result)
            document.Fail(result.offset, result.description());
        return document;
    }

    void ExpandChildren(pugi::xml_node parent, const Scope& outer, const Place& place)
    {
        // One scope serves all the children: a `let` holds for the siblings after it and ends with
        // the parent. The branch flag is shared in the same way, which ties an `else` to the `if`
        // before it.
        Scope scope{&outer};
        bool isBranchTaken = false;
        for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
            try {
                Expand(node, scope, isBranchTaken, place);
            } catch (const PlacedError&) {
                // Has to come before the wider catch, or each enclosing element would put its own
                // place in front of the innermost one.
                throw;
            } catch (const ContentError& error) {
                place.document.Fail(node.offset_debug(), error.what());
            }
        }
    }

    void Expand(pugi::xml_node node, Scope& scope, bool& isBranchTaken, const Place& place)
    {
        const std::string_view tag = node.name();
        pugi::xml_node target = place.target;
        if (node.type() != pugi::node_element) {
            // CDATA becomes ordinary text here as well, and is escaped on saving.
            target.append_child(pugi::node_pcdata).set_value(Substitute(node.value(), scope).c_str());
        } else if (tag == "let") {
            Assign(node, scope);
        } else if (tag == "default") {
            AssignDefaults(node, scope);
        } else if (tag == "if" || tag == "else") {
            // An `else` may carry a test of its own. Once a branch is taken the flag stays set, so
            // each further `else` is skipped until another `if` resets it.
            if (tag == "else" && isBranchTaken)
                return;
            isBranchTaken = Passes(node.attribute("test"), scope);
            if (isBranchTaken)
                ExpandChildren(node, scope, place);
        } else if (tag == "for") {
            Repeat(node, scope, place);
        } else if (tag == "include") {
            Include(node, scope, place);
        } else if (tag == "output") {
            AddOutput(node, scope);
        } else if (tag == "style") {
            // Copied untouched, since the braces of CSS would be taken for expressions.
            target.append_copy(node);
        } else if (tag != "outputs" && tag != "rows" && tag != "part") {
            // The three excluded tags are read elsewhere, by `StampAll`, `RowsOf` and `Include`,
            // and draw nothing where they stand.
            Copy(node, scope, place);
        }
    }

    void Copy(pugi::xml_node element, const Scope& scope, const Place& place)
    {
        pugi::xml_node copy = pugi::xml_node(place.target).append_child(element.name());
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* value = attribute.value();
            // The substituted string is a temporary that lives until the end of this statement, by
            // which time the attribute has its own copy.
            copy.append_attribute(attribute.name()) =
                std::strchr(value, '{') ? Substitute(value, scope).c_str() : value;
        }
        if (element.first_child())
            ExpandChildren(element, scope, {place.document, copy, place.depth});
    }

    static bool Passes(pugi::xml_attribute test, const Scope& scope)
    {
        // A missing test passes, which makes a bare `else` unconditional and lets a `for` without
        // `where` keep every row.
        return !test || Expression::IsTrue(test.value(), scope);
    }

    static void AssignDefaults(pugi::xml_node element, Scope& scope)
    {
        for (const pugi::xml_attribute attribute : element.attributes()) {
            // A value that is already set stays, so a part can state defaults for what its
            // `include` may pass.
            if (!scope.Find(attribute.name()))
                scope.variables[attribute.name()] = Substitute(attribute.value(), scope);
        }
    }

    void Repeat(pugi::xml_node loop, const Scope& scope, const Place& place)
    {
        for (PlainRow& row : RowsOf(loop, scope)) {
            // Moving is fine because `RowsOf` returns a copy; the rows kept in `rowFiles` stay
            // whole.
            const Scope inner{&scope, std::move(row)};
            if (Passes(loop.attribute("where"), inner))
                ExpandChildren(loop, inner, place);
        }
    }

    std::vector<PlainRow> RowsOf(pugi::xml_node loop, const Scope& scope)
    {
        if (const pugi::xml_node rows = loop.child("rows"))
            return ReadPlainRows(rows.child_value(), "rows");

        // The first attribute decides: `rows` names a file of rows, any other name is the loop
        // variable. A `where` must therefore come after it.
        const pugi::xml_attribute first = loop.first_attribute();
        const std::string value = Substitute(first.value(), scope);
        if (std::string_view(first.name()) != "rows")
            return RowsOfList(first.name(), value);
        if (!rowFiles.contains(value))
            rowFiles[value] = ReadPlainRows(source.Read(value), value);
        return rowFiles[value];
    }

    void Include(pugi::xml_node element, const Scope& scope, const Place& place)
    {
        if (place.depth >= DeepestInclude)
            throw ContentError("a part includes itself");
        // "a.svg#moon" means the part moon of a.svg, "#moon" a part of the current document, and
        // "a.svg" all that is inside that file's root.
        const std::vector<std::string> name = Split(Substitute(element.attribute("file").value(), scope), '#');
        const Document& document = name[0].empty() ? place.document : Open(name[0]);
        pugi::xml_node part = document.xml.document_element();
        if (name.size() > 1)
            part = part.find_child_by_attribute("part", "name", name[1].c_str());
        if (!part)
            throw ContentError(fmt::format("{} has no part {}", document.path, name.back()));

        Scope arguments{&scope};
        Assign(element, arguments, "file");
        // Passing the part's own document makes faults inside it name the right file. Only here
        // does the depth grow.
        ExpandChildren(part, arguments, {document, place.target, place.depth + 1});
    }

    void AddOutput(pugi::xml_node element, const Scope& scope)
    {
        Scope output;
        // Flattened into one scope, because the enclosing ones are gone by the time the pictures
        // are made. Going from the inside out, `insert` keeps the innermost value of a name.
        for (const Scope* outer = &scope; outer; outer = outer->outer)
            output.variables.insert(outer->variables.begin(), outer->variables.end());
        Assign(element, output);
        const std::string* path = output.Find("path");
        if (source.Path().ends_with(".movie")) {
            if (!path || !path->ends_with(".usm"))
                throw ContentError("an output needs a path that ends in .usm");
        } else if (!path || !(path->ends_with(".png") || path->ends_with(".jpg"))) {
            throw ContentError("an output needs a path that ends in .png or .jpg");
        }
        outputs.push_back(std::move(output));
    }

    Source& source;
    // A map keeps its elements in place as others are added, which the references held in
    // `drawing` and in each `Place` rely on.
    std::map<std::string, Document> documents;
    std::map<std::string, std::vector<PlainRow>> rowFiles;
    std::vector<Scope> outputs;
    const Document& drawing;
};

} // namespace

std::vector<Stamp> StampDrawing(Source& source)
{
    return Stamper(source).StampAll();
}

} // namespace Orvel

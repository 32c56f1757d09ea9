#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// A fault in a layout. Its message begins with the file and the line.
class LayoutError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// One element of a layout file, with everything in it.
struct Markup {
    /// The longest that an attribute may grow once theme values and parameters are filled in. Either can hold others,
    /// so without a bound a file of a few hundred bytes could ask for gigabytes; the longest that any layout means is a
    /// few hundred bytes.
    static constexpr size_t MaxValueLength = 64 * 1024;
    /// How deep elements may nest in one file. Reading and expanding recurse, and no layout needs a tenth of this.
    static constexpr int MaxDepth = 64;

    struct Attribute {
        std::string name;
        std::string value;

        bool operator==(const Attribute&) const = default;
    };

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<Markup> children;
    /// "file:line".
    std::string origin;

    bool operator==(const Markup&) const = default;

    /// The root element. Throws `LayoutError`.
    static Markup Parse(std::string_view text, std::string_view fileName);

    /// Null when the attribute is absent.
    const std::string* Find(std::string_view name) const;
    const std::string& Require(std::string_view name) const;

    /// What it and everything in it take on the heap, itself not counted: a measure of its weight.
    size_t HeapBytes() const;

    /// Nodes are capitalised. Other elements are directives or the values of fields.
    bool IsNode() const { return tag.front() >= 'A' && tag.front() <= 'Z'; }

    [[noreturn]] void Fail(std::string_view message) const;

    /// Runs `action`, and reports a bad value that it meets as a fault of this element.
    template <class Action>
    void Blame(std::string_view attribute, Action action) const
    {
        try {
            action();
        } catch (const std::invalid_argument& error) {
            Fail(std::string(attribute) + ": " + error.what());
        } catch (const std::out_of_range& error) {
            // A value that reads well but names nothing there is, such as a render layer past the last.
            Fail(std::string(attribute) + ": " + error.what());
        }
    }
};

} // namespace Orvel

#pragma once

#include <cstddef>
#include <string>

namespace google::protobuf {
class FileDescriptor;
class Message;
} // namespace google::protobuf

// What every guild war record offers beside its generated members (copying, merging, parsing, writing, `descriptor`).

namespace Orvel::Protobufs {

/// Field by field, the fields that the schema lacks included.
bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b);
/// Agrees with `Equals`.
size_t Hash(const google::protobuf::Message& message);
/// The record as JSON with lowerCamelCase names, for logs and diagnostics.
std::string ToDiagnosticText(const google::protobuf::Message& message);

/// The descriptor of the schema file that defines a record, registered with those it imports.
template <class Record>
struct SchemaReflection {
    static const google::protobuf::FileDescriptor* Descriptor() { return Record::descriptor()->file(); }
};

} // namespace Orvel::Protobufs

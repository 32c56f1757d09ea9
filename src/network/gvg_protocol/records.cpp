/*
 * Compares, hashes and prints protobuf records of any type through the library's generic message
 * interface.
 */
#include "network/gvg_protocol/records.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

namespace Orvel::Protobufs {

bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

size_t Hash(const google::protobuf::Message& message)
{
    // Deterministic bytes, so that equal records hash alike whatever order their fields came in.
    std::string bytes;
    {
        // The block must end before `bytes` is read: destroying the coded stream hands its unused
        // buffer back, which trims the string to what was written.
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream output(&stream);
        output.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&output);
    }
    return std::hash<std::string>{}(bytes);
}

std::string ToDiagnosticText(const google::protobuf::Message& message)
{
    std::string text;
    // A record that cannot be converted gives an empty object, so a log line still gets valid
    // JSON.
    if (!google::protobuf::util::MessageToJsonString(message, &text).ok())
        return "{}";
    return text;
}

} // namespace Orvel::Protobufs

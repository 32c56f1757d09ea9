/*
 * Runs httplib's request parser over OpenSSL sessions on a loopback socket, so that replies can be
 * dropped or cut and request headers keep the order they came in. One acceptor thread takes
 * connections and starts a thread for each, which shakes hands, then reads requests, calls the
 * handler and writes the replies in turn. What the handler returns reaches the stream before the
 * library writes, and there decides how much of the reply goes out. The acceptor alone changes the
 * list of connections until the destructor has joined it.
 */
#include "tools/standin/https_listener.h"

#include "base/log.h"

#include <httplib.h>

#include <list>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view HeadEnd = "\r\n\r\n";

using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

TlsContext MakeTlsContext(const Certificate& certificate)
{
    // Both readers below take from one BIO, each skipping to the block it wants, so the
    // certificate must come before the key.
    const std::string pem = certificate.certificatePem + certificate.privateKeyPem;
    const std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                       BIO_free);
    const std::unique_ptr<X509, decltype(&X509_free)> x509(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr),
                                                           X509_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);

    TlsContext context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!context || !x509 || !key || !SSL_CTX_use_certificate(context.get(), x509.get()) ||
        !SSL_CTX_use_PrivateKey(context.get(), key.get()))
        throw std::runtime_error("Cannot use the stand-in's certificate");
    return context;
}

/// A connection's bytes. It keeps the request's head, whose order the HTTP library forgets, and can drop the reply.
class TlsStream : public httplib::Stream {
public:
    TlsStream(SSL_CTX* context, int descriptor) : session(SSL_new(context), SSL_free), descriptor(descriptor) {}

    bool Accept() { return session && SSL_set_fd(session.get(), descriptor) && SSL_accept(session.get()) == 1; }

    void Deliver(Delivery value)
    {
        delivery = value;
        headSent = false;
    }

    /// Whether the last reply went out whole, so that the connection can carry another.
    bool IsWhole() const { return delivery == Delivery::Whole; }

    /// Ready for the connection's next request.
    void StartNext()
    {
        // A head left in place would still end in the blank line, and read would record nothing of
        // the next request.
        head.clear();
        ++exchanges;
    }

    /// How many requests the connection has carried before this one.
    int Exchanges() const { return exchanges; }

    void Finish()
    {
        if (delivery == Delivery::Whole)
            SSL_shutdown(session.get());
    }

    // Gives the headers in the order sent, repeated names as separate entries, and Accept-Encoding
    // too, though Run takes it from the library's request.
    Headers ReceivedHeaders() const
    {
        Headers headers;
        std::string_view rest = head;
        rest.remove_prefix(rest.find(LineEnd) + LineEnd.size());
        // The blank line that ends the head has no colon and is passed over. In "Host: a" the
        // colon is at 4 and the value starts at 6; "Host:" has none, and the minimum makes it
        // empty where substr would throw.
        for (size_t end; (end = rest.find(LineEnd)) != rest.npos; rest.remove_prefix(end + LineEnd.size())) {
            const std::string_view line = rest.substr(0, end);
            const size_t colon = line.find(':');
            if (colon == line.npos)
                continue;
            const size_t value = std::min(line.find_first_not_of(' ', colon + 1), line.size());
            headers.emplace_back(line.substr(0, colon), line.substr(value));
        }
        return headers;
    }

    ssize_t read(char* data, size_t size) override
    {
        size_t count = 0;
        if (!SSL_read_ex(session.get(), data, size, &count))
            return -1;
        // Stops at the blank line, so that body bytes arriving in the same read stay out. Going
        // byte by byte also finds an ending split between two reads.
        for (size_t i = 0; i < count && !head.ends_with(HeadEnd); ++i)
            head += data[i];
        return static_cast<ssize_t>(count);
    }

    // The library writes a reply's head in one piece and its body in another.
    ssize_t write(const char* data, size_t size) override
    {
        if (delivery == Delivery::Nothing)
            return -1;
        // The first write after Deliver is the head and goes out whole. Of a body of 101 bytes 50
        // go, and the write for the rest gets -1, so the client receives less than Content-Length
        // announced.
        if (std::exchange(headSent, true) && delivery == Delivery::HalfTheBody) {
            size /= 2;
            delivery = Delivery::Nothing;
        }
        size_t count = 0;
        return SSL_write_ex(session.get(), data, size, &count) ? static_cast<ssize_t>(count) : -1;
    }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return descriptor; }

private:
    std::unique_ptr<SSL, decltype(&SSL_free)> session;
    int descriptor;
    std::string head;
    Delivery delivery = Delivery::Whole;
    bool headSent = false;
    int exchanges = 0;
};

/// The library's request parser and reply writer, run over our own stream once for each request.
class Exchanges : private httplib::Server {
public:
    Exchanges(TlsStream& stream, const HttpsListener::Handler& handler) : stream(stream)
    {
        const auto answer = [&stream, &handler](const httplib::Request& request, httplib::Response& response) {
            Reply reply;
            stream.Deliver(handler(
                {request.method, request.path, stream.ReceivedHeaders(), request.body, stream.Exchanges() > 0}, reply));
            response.status = reply.status;
            response.set_content(reply.body, reply.contentType);
            for (const auto& [name, value] : reply.headers)
                response.set_header(name, value);
        };
        Get(".*", answer);
        Post(".*", answer);
    }

    /// Answers requests until the client closes the connection or a reply is cut short.
    void Run()
    {
        bool closed = false;
        // Whether to compress is the handler's choice, not the library's.
        const auto setUp = [](httplib::Request& request) { request.headers.erase("Accept-Encoding"); };
        while (process_request(stream, false, closed, setUp) && !closed && stream.IsWhole())
            stream.StartNext();
    }

private:
    TlsStream& stream;
};

} // namespace

class HttpsListener::Implementation {
public:
    // The socket listens before the thread starts, so the port is known on return, and a failure
    // to bind throws with no thread to join.
    Implementation(const Certificate& certificate, int wantedPort, Handler handler)
        : context(MakeTlsContext(certificate)), handler(std::move(handler))
    {
        // Holds for the whole process: writing to a connection that the client has closed would
        // otherwise end it.
        std::signal(SIGPIPE, SIG_IGN);
        Listen(wantedPort);
        acceptor = std::thread([this] { AcceptAll(); });
    }

    ~Implementation()
    {
        // Shutting the socket wakes accept4 with an error, which ends AcceptAll. The descriptor is
        // closed and the list read only after the join, as the acceptor uses both. The later
        // shutdowns wake threads blocked on a read, and ~Connection joins them as the list is
        // destroyed.
        shutdown(listening, SHUT_RDWR);
        acceptor.join();
        close(listening);
        for (Connection& connection : connections)
            shutdown(connection.descriptor, SHUT_RDWR);
    }

    int port = 0;
    std::atomic<int> accepted = 0;

private:
    struct Connection {
        int descriptor = -1;
        std::atomic<bool> finished = false;
        std::thread thread;

        ~Connection()
        {
            thread.join();
            close(descriptor);
        }
    };

    void Listen(int wantedPort)
    {
        listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Accepted sockets inherit this on Linux. Head and body are written apart, and the body
        // could otherwise wait for the head's acknowledgement.
        setsockopt(listening, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(wantedPort), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(listening, generic, size) != 0 || listen(listening, SOMAXCONN) != 0 ||
            getsockname(listening, generic, &size) != 0) {
            const int error = errno;
            close(listening);
            throw std::system_error(error, std::generic_category(), "The stand-in cannot listen");
        }
        port = ntohs(address.sin_port);
    }

    void AcceptAll()
    {
        while (true) {
            const int descriptor = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (descriptor < 0 && (errno == EINTR || errno == ECONNABORTED))
                continue;
            if (descriptor < 0)
                return;
            ++accepted;
            // Erasing joins a thread that has already set finished, its last step, so this hardly
            // waits. An ended connection stays listed until the next one comes.
            connections.remove_if([](const Connection& connection) { return connection.finished.load(); });
            // The thread keeps a reference to this element, which a list never moves.
            Connection& connection = connections.emplace_back();
            connection.descriptor = descriptor;
            connection.thread = std::thread([this, &connection] {
                RunGuarded("Serving a stand-in connection", [&] { Serve(connection.descriptor); });
                // Tells the client of the end at once, as the descriptor is closed only when the
                // element is erased.
                shutdown(connection.descriptor, SHUT_RDWR);
                connection.finished = true;
            });
        }
    }

    void Serve(int descriptor)
    {
        TlsStream stream(context.get(), descriptor);
        if (!stream.Accept())
            return;
        Exchanges(stream, handler).Run();
        stream.Finish();
    }

    // Declared before the connections, so that context and handler outlive the threads, which are
    // joined as the list is destroyed.
    TlsContext context;
    Handler handler;
    int listening = -1;
    std::list<Connection> connections;
    std::thread acceptor;
};

HttpsListener::HttpsListener(const Certificate& certificate, int port, Handler handler)
    : implementation(std::make_unique<Implementation>(certificate, port, std::move(handler)))
{
}

HttpsListener::~HttpsListener() = default;

int HttpsListener::Port() const
{
    return implementation->port;
}

// Connections whose handshake failed count too.
int HttpsListener::AcceptedCount() const
{
    return implementation->accepted;
}

} // namespace Orvel::StandIn

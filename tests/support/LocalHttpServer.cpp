/*
 * Serves registered handlers over loopback HTTP or TLS. serve() routes the common methods through
 * one dispatcher, binds a port and then accepts on a background thread. The dispatcher records
 * each request and looks up its handler. The mutex guards the handlers, the record and the stop
 * flag, which test and server threads share.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

namespace {

// A throw-away key and self-signed certificate for 127.0.0.1; the caller frees both.
bool makeSelfSigned(X509*& cert, EVP_PKEY*& key) {
    // Both are assigned before the check, so after a failure the caller can free whichever one was
    // made.
    key = EVP_RSA_gen(2048);
    cert = X509_new();
    if (!key || !cert) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past tolerates small clock differences; the certificate runs out an
    // hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above. X509_sign returns the
    // signature's size, or 0 on failure.
    return X509_sign(cert, key, EVP_sha256()) > 0;
}

}  // namespace

// Keeps httplib out of the header. The pointer to the base class lets startTls() put an SSLServer
// in its place.
struct LocalHttpServer::Impl {
    std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>();
};

std::string ServerRequest::header(std::string_view name) const {
    // The lengths are compared first because strncasecmp looks only at the first name.size()
    // characters: "Content" would otherwise match "Content-Type".
    for (const auto& [k, v] : headers)
        if (k.size() == name.size() && ::strncasecmp(k.c_str(), name.data(), name.size()) == 0) return v;
    return {};
}

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mu_);
    // Registering the same method and path again replaces the earlier handler.
    handlers_[{method, path}] = std::move(handler);
}

bool LocalHttpServer::start() { return serve(); }

bool LocalHttpServer::startTls() {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    bool made = makeSelfSigned(cert, key);
    if (made) impl_->server = std::make_unique<httplib::SSLServer>(cert, key);
    // The TLS context holds its own references to both, so they are released here whether or not
    // the server was made.
    if (cert) X509_free(cert);
    if (key) EVP_PKEY_free(key);
    if (!made || !impl_->server->is_valid()) return false;
    tls_ = true;
    return serve();
}

bool LocalHttpServer::serve() {
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
        ServerRequest r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
        for (const auto& [k, v] : req.params) r.params.emplace_back(k, v);
        // The handler is copied under the lock but runs after its release. It may call pause(),
        // received() or on(), which take the same mutex and would deadlock.
        Handler handler;
        {
            std::lock_guard lock(mu_);
            received_.push_back(r);
            auto it = handlers_.find({r.method, r.path});
            if (it != handlers_.end()) handler = it->second;
        }
        if (!handler) {
            res.status = 404;
            return;
        }
        ServerReply reply;
        handler(r, reply);
        res.status = reply.status;
        for (const auto& [k, v] : reply.headers) res.set_header(k, v);
        if (!reply.chunked) {
            res.set_content(reply.body, reply.contentType);
            return;
        }
        // The provider runs after this function has returned and `reply` is gone, so it keeps its
        // own copy of the body. A 600-byte body goes out as 256, 256 and 88 bytes, then done().
        res.set_chunked_content_provider(reply.contentType, [body = reply.body](size_t offset, httplib::DataSink& sink) {
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            size_t n = std::min<size_t>(256, body.size() - offset);
            return sink.write(body.data() + offset, n);
        });
    };
    auto& s = *impl_->server;
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    s.set_keep_alive_max_count(1);
    s.Get(".*", dispatch);
    s.Post(".*", dispatch);
    s.Put(".*", dispatch);
    s.Patch(".*", dispatch);
    s.Delete(".*", dispatch);
    s.Options(".*", dispatch);
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    // The socket already listens, so clients may connect before the accept loop runs.
    thread_ = std::thread([this] { impl_->server->listen_after_bind(); });
    return true;
}

void LocalHttpServer::stop() {
    {
        // Setting the flag under the lock means pause() cannot miss the wake-up between its check
        // and its wait. Waking the handlers comes before the join, which would otherwise wait for
        // slow ones to finish.
        std::lock_guard lock(mu_);
        stopping_ = true;
    }
    stopped_.notify_all();
    impl_->server->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LocalHttpServer::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ServerRequest> LocalHttpServer::received() const {
    std::lock_guard lock(mu_);
    return received_;
}

void LocalHttpServer::pause(double seconds) {
    std::unique_lock lock(mu_);
    // The wait releases the mutex, so other requests are still served meanwhile.
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

int closedLocalPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname() then reads back. If any step
    // fails, the result is port 1.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

}  // namespace testsupport

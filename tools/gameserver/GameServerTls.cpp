/*
 * Prepares the server's TLS context and moves accepted connections onto TLS. SetUpTls takes the
 * certificate chain and key from the options or makes a local set, and records the root and the
 * pins that go with it. Handshake lends a link's socket to the handshake pool and, once the result
 * is back on the link's executor, gives the finished session to the link's stream or closes the
 * link. The context must be set up before the first handshake.
 */
#include "tools/gameserver/GameServerImpl.h"

#include <openssl/ssl.h>

#include <stdexcept>
#include <system_error>

#include "platform/realtime/TlsGroups.h"
#include "platform/realtime/TlsPins.h"
#include "tools/gameserver/LocalPki.h"
#include "tools/gameserver/ServerLink.h"

namespace gameserver {

namespace {

// Every certificate of a PEM text, in order.
std::vector<std::string> SplitPem(const std::string& pem) {
    std::vector<std::string> certs;
    static const std::string begin = "-----BEGIN CERTIFICATE-----";
    static const std::string end = "-----END CERTIFICATE-----";
    std::size_t pos = 0;
    while ((pos = pem.find(begin, pos)) != std::string::npos) {
        const auto stop = pem.find(end, pos);
        // A block without its end marker stops the scan; the certificates before it are still
        // returned.
        if (stop == std::string::npos) break;
        certs.push_back(pem.substr(pos, stop + end.size() - pos) + "\n");
        pos = stop + end.size();
    }
    return certs;
}

}  // namespace

void GameServer::Impl::SetUpTls() {
    std::string chain = options.CertificateChainPem;
    std::string key = options.PrivateKeyPem;
    if (chain.empty()) {
        std::error_code notAddress;
        asio::ip::make_address(options.Host, notAddress);
        std::vector<std::string> names{"localhost"};
        std::vector<std::string> addresses{"127.0.0.1"};
        if (notAddress) {
            names.insert(names.begin(), options.Host);
        } else if (options.Host != "127.0.0.1") {
            addresses.push_back(options.Host);
        }
        auto pki = options.AuthorityFile ? LocalPki::LoadOrGenerate(*options.AuthorityFile, names, addresses)
                                         : LocalPki::Generate(names, addresses);
        chain = pki.ChainPem;
        key = pki.LeafKeyPem;
        rootPem = pki.RootPem;
        pins = {pki.RootPin, pki.IntermediatePin};
    } else {
        rootPem = options.RootCertificatePem;
        const auto certs = SplitPem(chain);
        // Starts at 1 to leave out the server's own certificate, which comes first in the chain,
        // as the generated set also pins just the root and the intermediate.
        for (std::size_t i = 1; i < certs.size(); ++i) pins.push_back(realtime::TlsPins::FingerprintOfPem(certs[i]));
        if (!rootPem.empty()) pins.push_back(realtime::TlsPins::FingerprintOfPem(rootPem));
    }
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    realtime::UseKeyExchangeGroups(tls.native_handle());
    try {
        // The chain goes in before the key, so that OpenSSL can compare the key with the
        // certificate and a mismatched pair fails here, at start, instead of at the first
        // connection.
        tls.use_certificate_chain(asio::buffer(chain));
        tls.use_private_key(asio::buffer(key), asio::ssl::context::pem);
    } catch (const std::system_error& e) {
        throw std::runtime_error(std::string("server certificate unusable: ") + e.what());
    }
}

void GameServer::Impl::Handshake(const std::shared_ptr<Link>& link) {
    std::weak_ptr<Link> weak = link;
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.LoginTimeoutSeconds));
    // Taken up on the link's io thread, where its stream runs; the stream reads nothing until then.
    handshakes->Run(
        link->stream->Socket().native_handle(), limit,
        [this, weak, executor = link->executor](HandshakePool::Session session, const std::string& failure) {
            // The pool calls back on one of its own threads, so nothing of the link is touched
            // before this post. If the link is gone or closed by the time it runs, the session is
            // freed with the lambda.
            asio::post(executor, [this, weak, failure, session = std::move(session)]() mutable {
                auto l = weak.lock();
                if (!l) return;
                const std::lock_guard lock(state);
                if (l->closed) return;
                if (!session) {
                    CloseLink(l, "TLS handshake failed: " + failure);
                    return;
                }
                // Ownership passes to the stream with release; the unique_ptr must not free the
                // session as well.
                l->stream->AdoptTls(session.release());
                l->secure = true;
                progress.Done(l->tally.get());
            });
        });
}

}  // namespace gameserver

/*
 * Runs one connection on the io thread as a chain of steps: resolve and connect, the server's
 * greeting, the agreed TLS handshake with certificate and pin checks, then secured messages.
 * Results leave through Emit, which gathers messages into bursts for the sink. When a logged-in
 * link drops, the same steps run again under a common deadline and the session is resumed with the
 * server's token, while new requests are held back. Handlers check an attempt number or their
 * link, so those of a replaced link do nothing. Progress counts are shared with the main thread
 * under progressMutex_.
 */
#include "platform/realtime/ClientIo.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "platform/engine/core/Log.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/TlsGroups.h"
#include "platform/realtime/TlsPins.h"
#include "platform/realtime/Wire.h"
#include "platform/realtime/WireError.h"

namespace realtime {

namespace {

std::string ActionOf(const ParamObject& message) { return message.GetUtfString(Wire::Action).value_or(""); }

// Converts fractional seconds to clock ticks, so 0.25 becomes 250 ms.
std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// True when one certificate of the verified chain carries a pinned key.
bool ChainCarriesPin(X509_STORE_CTX* ctx, const std::vector<std::string>& pins) {
    // Borrowed from the context, so it is not freed here. It runs from the server's certificate up
    // to the trusted one, and a pin may match at any level.
    STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(ctx);
    if (chain == nullptr) return false;
    for (int i = 0; i < sk_X509_num(chain); ++i) {
        const X509* cert = sk_X509_value(chain, i);
        if (cert == nullptr) continue;
        std::string fingerprint;
        try {
            // A certificate without a usable fingerprint is passed over; another one in the chain
            // may still match.
            fingerprint = TlsPins::FingerprintOf(*cert);
        } catch (const std::invalid_argument&) {}
        if (!fingerprint.empty() && TlsPins::Matches(pins, fingerprint)) return true;
    }
    return false;
}

// The context's slot that names its ClientIo (the context's own app data belongs to asio).
int OwnerIndex() {
    // The index is good for all contexts of the process, so it is reserved once.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

}  // namespace

ClientIo::ClientIo(asio::io_context& io, Sink sink)
    : io_(io), sink_(std::move(sink)), resolver_(io), stepTimer_(io), retryTimer_(io), burstTimer_(io) {}

// Closes the link without emitting anything, so the sink is not called during destruction.
ClientIo::~ClientIo() { Disconnect(); }

// Queues an item under the current epoch and returns the backlog with it included. Messages may
// wait in burst_ to be handed over together; any other kind flushes at once and takes the waiting
// messages along ahead of it, which keeps the order.
ClientIo::Backlog ClientIo::Emit(Item::Kind kind, std::string text, ParamObjectPtr message) {
    Item item{kind, epoch_, std::move(message), std::move(text)};
    if (item.message) {
        // The link remembers the size of its last frame, so this holds only while the message just
        // read is being handled.
        item.wireSize = link_ ? link_->LastFrameSize() : 0;
        item.footprint = item.message->Footprint();
    }
    // An upper estimate: queued_ dates from the last flush, and a Pump may have emptied the queue
    // since.
    const Backlog ahead{queued_.wireSize + burstSize_.wireSize + item.wireSize,
                        queued_.footprint + burstSize_.footprint + item.footprint};
    // The burst goes on only while more input is already buffered and the estimate is within the
    // limits. With a limit of 1000 bytes, 700 last known queued, 200 in the burst and 150 new, the
    // estimate is 1050 and forces a flush. If the queue was pumped meanwhile, the sink answers 350
    // and the connection goes on.
    const bool burstGoesOn = kind == Item::Kind::Message && link_ && link_->HasBufferedInput() &&
                             ahead.wireSize <= settings_.MaxQueuedBytes &&
                             ahead.footprint <= settings_.MaxQueuedFootprint;
    burstSize_.wireSize += item.wireSize;
    burstSize_.footprint += item.footprint;
    burst_.push_back(std::move(item));
    if (!burstGoesOn) return FlushBurst();
    // Armed by the first item alone, so later ones do not push the flush back and the burst waits
    // no longer than BurstWait.
    if (burst_.size() == 1) {
        burstTimer_.expires_after(BurstWait);
        burstTimer_.async_wait([this](const std::error_code& ec) {
            if (!ec && !burst_.empty()) FlushBurst();
        });
    }
    return ahead;
}

ClientIo::Backlog ClientIo::FlushBurst() {
    burstTimer_.cancel();
    std::vector<Item> items;
    // Takes the items out before the sink is called, leaving burst_ ready for the next burst.
    items.swap(burst_);
    burstSize_ = {};
    if (items.empty()) return queued_;
    queued_ = sink_(std::move(items));
    return queued_;
}

// A failure is kept in tlsError_ and does not stop Connect; SendCrypto reports it when encryption
// is asked for. Changed pins need no new context, because the verification reads them from
// settings_.
bool ClientIo::BuildTls() {
    // A context is costly to make (the library's set-up and the trusted certificates parsed again): a connection
    // to the same trust reuses the last one.
    if (tls_ && tlsError_.empty() && tlsTrust_ == settings_.TrustedCaPem) return true;
    tlsError_.clear();
    tlsTrust_ = settings_.TrustedCaPem;
    tls_ = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(tls_->native_handle(), TLS1_2_VERSION);
    UseKeyExchangeGroups(tls_->native_handle());
    // The sessions the server hands out are kept here (keptSession_), not in the library's own cache.
    SSL_CTX_set_session_cache_mode(tls_->native_handle(), SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_set_ex_data(tls_->native_handle(), OwnerIndex(), this);
    SSL_CTX_sess_set_new_cb(tls_->native_handle(), &ClientIo::OnNewSession);
    // A session made under the previous trust must not be offered under the new one.
    keptSession_.reset();
    try {
        // Without certificates of its own the connection relies on the platform's default trust
        // store.
        if (settings_.TrustedCaPem.empty()) {
            tls_->set_default_verify_paths();
        } else {
            tls_->add_certificate_authority(asio::buffer(settings_.TrustedCaPem));
        }
    } catch (const std::system_error& e) {
        tlsError_ = std::string("trusted certificates unusable: ") + e.what();
        return false;
    }
    if (settings_.PinnedKeys.empty()) {
        tlsError_ = "no pinned server keys configured";
        return false;
    }
    for (const auto& pin : settings_.PinnedKeys) {
        if (!TlsPins::IsWellFormed(pin)) engine::Debug::LogWarning("realtime: ignoring malformed pin " + pin);
    }
    return true;
}

// Names everything that decides which server is accepted. A resumed TLS session skips the
// certificate check, so it may be offered only where the check that once passed would be the same.
std::string ClientIo::SessionIdentity() const {
    std::string identity = settings_.Host + '\n' + std::to_string(settings_.Port) + '\n' + settings_.ServerName + '\n' +
                           settings_.TrustedCaPem;
    for (const auto& pin : settings_.PinnedKeys) identity += '\n' + pin;
    return identity;
}

// Called by OpenSSL when the server hands out a session, which under TLS 1.3 happens after the
// handshake. Returning 0 leaves the passed session with the library; what is kept is a copy owned
// by keptSession_.
int ClientIo::OnNewSession(SSL* ssl, SSL_SESSION* session) {
    auto* io = static_cast<ClientIo*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), OwnerIndex()));
    if (io == nullptr || SSL_SESSION_is_resumable(session) != 1) return 0;
    // A copy: the connection's own session is marked spent when the connection ends without a TLS close. A
    // session comes only from a handshake that passed the verification of handshakeIdentity_.
    SSL_SESSION* copy = SSL_SESSION_dup(session);
    if (copy == nullptr) return 0;
    io->keptSession_.reset(copy, &SSL_SESSION_free);
    io->keptIdentity_ = io->handshakeIdentity_;
    return 0;
}

// The old connection is closed before its settings are replaced, and the TLS context must exist
// before OpenLink builds a stream on it.
void ClientIo::Connect(const ConnectionSettings& settings, std::uint64_t epoch) {
    Disconnect();
    settings_ = settings;
    epoch_ = epoch;
    BuildTls();
    OpenLink();
}

// Drops the link and its progress but leaves the burst, the login and the held requests alone,
// since a reconnection still needs them. Close clears those too.
void ClientIo::ResetLink() {
    // Cancelling does not recall a completion that is already queued: it still arrives without an
    // error. The handlers compare this number to notice that their link is gone.
    ++attempt_;
    stepTimer_.cancel();
    resolver_.cancel();
    if (link_) link_->Close();
    link_.reset();
    std::lock_guard lock(progressMutex_);
    // A restoration outlives the links of its attempts.
    const bool restoring = progress_.restoring;
    progress_ = {};
    progress_.restoring = restoring;
}

// Adds the requests posted by the main thread but not yet taken here, so a request counts as sent
// from the moment Client accepts it. With framesSent 3, 7 posted and 5 taken, the result is 5. A
// local port of 0 means no connected link, and nothing is added.
ConnectionProgress ClientIo::Progress(std::uint64_t sendsPosted) const {
    std::lock_guard lock(progressMutex_);
    auto progress = progress_;
    if (progress.localPort != 0) progress.framesSent += sendsPosted - sendsTaken_;
    return progress;
}

// Needs a link; callers check for one or run in its own message handler.
void ClientIo::Write(Bytes frame) {
    link_->Send(std::move(frame));
    std::lock_guard lock(progressMutex_);
    ++progress_.framesSent;
}

// Runs on every way out of Send and InitCrypto, so a dropped request counts as taken too and does
// not stay owed in Progress. It comes after the write has been counted: the sum may be one too
// high for a moment, but does not dip.
ClientIo::Taking::~Taking() {
    std::lock_guard lock(io.progressMutex_);
    ++io.sendsTaken_;
}

void ClientIo::Handshaking(bool underWay) {
    std::lock_guard lock(progressMutex_);
    progress_.handshaking = underWay;
}

void ClientIo::Restoring(bool underWay) {
    std::lock_guard lock(progressMutex_);
    progress_.restoring = underWay;
}

// Client's Push calls this with its queue lock held. Nothing here may therefore call the sink
// while holding progressMutex_.
void ClientIo::HandedOn(std::uint64_t frames) {
    if (frames == 0) return;
    std::lock_guard lock(progressMutex_);
    progress_.framesHandedOn += frames;
}

// Ends the connection on request and emits nothing; the client queues the event for it itself.
void ClientIo::Disconnect() {
    Close();
    Restoring(false);
}

// Messages still waiting in the burst are dropped. OnLinkDown uses ResetLink instead, so there
// they reach the queue ahead of the event about the loss.
void ClientIo::Close() {
    ResetLink();
    burstTimer_.cancel();
    burst_.clear();
    burstSize_ = {};
    retryTimer_.cancel();
    step_ = Step::Idle;
    reconnecting_ = false;
    loggedIn_ = false;
    resumeToken_.clear();
    pending_.clear();
}

// One timer serves all steps: arming it anew cancels the wait of the step before.
void ClientIo::ArmTimer(double seconds) {
    const auto attempt = attempt_;
    stepTimer_.expires_after(Seconds(seconds));
    stepTimer_.async_wait([this, attempt](const std::error_code& ec) {
        if (ec || attempt != attempt_ || !link_) return;
        link_->Fail("timed out");
    });
}

void ClientIo::OpenLink() {
    ResetLink();
    link_ = std::make_shared<FramedStream>(io_, *tls_, settings_.MaxFrameSize);
    step_ = Step::Connecting;
    const auto attempt = attempt_;
    FramedStream* link = link_.get();
    double timeout = settings_.ConnectTimeoutSeconds;
    // While reconnecting, one timer covers the whole attempt, from resolving to the resume answer,
    // and may not outlast the common deadline. With 10 s to connect, 10 s for the handshake and 12
    // s left it is set to 12 s; with the deadline just past, to 0.01 s.
    if (reconnecting_) {
        const auto left = std::chrono::duration<double>(reconnectDeadline_ - std::chrono::steady_clock::now()).count();
        timeout = std::max(0.01, std::min(timeout + settings_.HandshakeTimeoutSeconds, left));
    }
    ArmTimer(timeout);
    resolver_.async_resolve(
        settings_.Host, std::to_string(settings_.Port),
        [this, attempt, link](const std::error_code& ec, asio::ip::tcp::resolver::results_type results) {
            if (attempt != attempt_) return;
            if (ec) {
                OnLinkDown(link, "cannot resolve " + settings_.Host + ": " + ec.message());
                return;
            }
            // Shared by both ways of connecting below; it captures by value because it outlives
            // the resolve handler.
            const auto connected = [this, attempt, link](const std::error_code& ec2) {
                if (attempt != attempt_) return;
                if (ec2) {
                    OnLinkDown(link, ec2.message());
                    return;
                }
                std::error_code ignored;
                // Small frames should leave without delay, but a socket that refuses the option
                // still works, so the error is ignored.
                link_->Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
                {
                    const auto port = link_->Socket().local_endpoint(ignored).port();
                    std::lock_guard lock(progressMutex_);
                    progress_.localPort = port;
                }
                // Set before reading starts, so that the greeting finds the right step.
                step_ = Step::AwaitHello;
                link_->Start([this, link](ParamObjectPtr m) { return OnMessage(link, std::move(m)); },
                             [this, link](const std::string& why) { OnLinkDown(link, why); });
            };
            if (settings_.LocalAddress.empty()) {
                asio::async_connect(link_->Socket(), results,
                                    [connected](const std::error_code& ec2, const asio::ip::tcp::endpoint&) {
                                        connected(ec2);
                                    });
                return;
            }
            // From a given address: the first endpoint of its family, on a socket bound to it before connecting
            // (the range connect would reopen the socket and lose the binding).
            std::error_code bad;
            const auto local = asio::ip::make_address(settings_.LocalAddress, bad);
            if (bad) {
                OnLinkDown(link, "the local address " + settings_.LocalAddress + " is not an IP address");
                return;
            }
            for (const auto& entry : results) {
                const auto remote = entry.endpoint();
                // A socket bound to an IPv4 address cannot reach an IPv6 one, nor the other way
                // round.
                if (remote.address().is_v4() != local.is_v4()) continue;
                auto& socket = link_->Socket();
                std::error_code opened;
                socket.open(remote.protocol(), opened);
                // Port 0 lets the system choose the local port. After a failed open the bind is
                // skipped, and the check below reports whichever of the two failed.
                if (!opened) socket.bind({local, 0}, opened);
                if (opened) {
                    OnLinkDown(link, "cannot leave from " + settings_.LocalAddress + ": " + opened.message());
                    return;
                }
                socket.async_connect(remote, connected);
                return;
            }
            OnLinkDown(link, "no address of " + settings_.Host + " is reachable from " + settings_.LocalAddress);
        });
}

void ClientIo::InitCrypto(std::uint64_t epoch) {
    const Taking taking{*this};
    // Only a greeted first connection takes the client's call; a reconnection starts its
    // encryption by itself in OnMessage.
    if (epoch != epoch_ || step_ != Step::Greeted || reconnecting_) return;
    SendCrypto();
}

void ClientIo::SendCrypto() {
    // Without a usable TLS set-up the connection cannot go on, so the link is closed and the
    // client learns why.
    if (!tlsError_.empty()) {
        const std::string why = tlsError_;
        ResetLink();
        step_ = Step::Idle;
        Emit(Item::Kind::CryptoFailed, why);
        return;
    }
    step_ = Step::AwaitCryptoOk;
    // While reconnecting, the attempt's own timer is running and must keep its deadline.
    if (!reconnecting_) ArmTimer(settings_.HandshakeTimeoutSeconds);
    ParamObject crypto;
    crypto.PutUtfString(Wire::Action, std::string(Wire::Crypto));
    SendNow(crypto);
}

void ClientIo::SendNow(const ParamObject& message) {
    if (!link_) return;
    try {
        Write(FrameCodec::Encode(message, settings_.MaxFrameSize));
    } catch (const WireError& e) {
        engine::Debug::LogError(std::string("realtime: cannot send: ") + e.what());
    }
}

// Takes a frame according to the current step. A link that has been replaced is recognised by its
// pointer and its late messages are not processed.
bool ClientIo::OnMessage(FramedStream* link, ParamObjectPtr message) {
    if (link != link_.get()) return false;
    // Checked before the step is looked at, so the limit holds during the set-up as well as after
    // it.
    if (const auto longest = message->LongestText(); longest > Wire::MaxTextLength) {
        GiveUp("the server sent a text value of " + std::to_string(longest) + " bytes");
        return false;
    }
    const std::string action = ActionOf(*message);
    // The handshake that the server's consent starts counts as under way from the moment its consent is taken in,
    // so that the connection never looks settled in between.
    if (step_ == Step::AwaitCryptoOk && action == Wire::CryptoOk) Handshaking(true);
    // A frame of the connection's set-up is taken in here; the others once their burst reaches the queue.
    if (step_ != Step::Secure) HandedOn(1);
    switch (step_) {
    case Step::AwaitHello:
        if (action != Wire::Hello) {
            link_->Fail("the server did not greet");
            return false;
        }
        step_ = Step::Greeted;
        // A reconnection goes straight on to encryption. On a first connection the timer stops
        // here, because the client decides when to call InitCrypto.
        if (reconnecting_) {
            SendCrypto();
        } else {
            stepTimer_.cancel();
            Emit(Item::Kind::Connected);
        }
        return true;
    case Step::AwaitCryptoOk: {
        if (action != Wire::CryptoOk) {
            link_->Fail("the server refused the encryption handshake");
            return false;
        }
        step_ = Step::Handshaking;
        Handshaking(true);
        // A reason left by an earlier attempt must not be reported for this one.
        verifyFailure_.clear();
        auto& tls = link_->Tls();
        SSL* ssl = tls.native_handle();
        const std::string name = settings_.ServerName.empty() ? settings_.Host : settings_.ServerName;
        X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
        std::error_code notAddress;
        asio::ip::make_address(name, notAddress);
        // For an IP address the certificate must list that address, and no server name is sent,
        // since that TLS extension carries host names only.
        if (!notAddress) {
            X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str());
        } else {
            // Refuses wildcards that stand for just part of a label.
            X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
            X509_VERIFY_PARAM_set1_host(param, name.c_str(), 0);
            SSL_set_tlsext_host_name(ssl, name.c_str());
        }
        // Fixed before the handshake, so that a session handed out later is filed under the
        // identity it was verified for.
        handshakeIdentity_ = SessionIdentity();
        if (keptSession_ && keptIdentity_ == handshakeIdentity_) SSL_set_session(ssl, keptSession_.get());
        tls.set_verify_mode(asio::ssl::verify_peer);
        tls.set_verify_callback([this](bool preverified, asio::ssl::verify_context& context) {
            X509_STORE_CTX* ctx = context.native_handle();
            if (!preverified) {
                // The first refusal is kept, and OnHandshake reports it in place of the general
                // TLS error.
                if (verifyFailure_.empty()) {
                    verifyFailure_ = std::string("certificate refused: ") +
                                     X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx));
                }
                return false;
            }
            // OpenSSL goes through the chain from the root down and reaches the server's
            // certificate, depth 0, last. The pins are looked up once at that point, when the
            // chain above has passed.
            if (X509_STORE_CTX_get_error_depth(ctx) != 0) return true;
            if (!ChainCarriesPin(ctx, settings_.PinnedKeys)) {
                verifyFailure_ = "no pinned key in the server's certificate chain";
                return false;
            }
            return true;
        });
        link_->StartTls(asio::ssl::stream_base::client,
                        [this, link](const std::error_code& ec) { OnHandshake(link, ec); });
        // Reading plain frames ends here: what the server sends next belongs to the TLS handshake.
        return false;
    }
    case Step::AwaitResume:
        if (action == Wire::ResumeOk) {
            stepTimer_.cancel();
            retryTimer_.cancel();
            reconnecting_ = false;
            // The requests held during the outage go out in their original order. A new Send
            // cannot slip in between, because it runs on this same thread.
            step_ = Step::Secure;
            engine::Debug::Log("realtime: connection restored");
            Emit(Item::Kind::Resume);
            while (!pending_.empty()) {
                Write(std::move(pending_.front()));
                pending_.pop_front();
            }
            // Over once what the held requests are owed counts (Progress).
            Restoring(false);
        } else {
            // A refusal is final: another attempt would offer the same token.
            GiveUp("the server refused to resume the session");
        }
        return true;
    case Step::Secure:
        if (action == Wire::LoginOk) {
            loggedIn_ = true;
            resumeToken_ = message->GetUtfString(Wire::ResumeToken).value_or("");
            // The token is kept here for resuming and taken out before the message goes on to the
            // listeners.
            message->Remove(Wire::ResumeToken);
        } else if (action == Wire::Logout) {
            // Without login and token, a link lost after a logout is reported as lost and not
            // restored.
            loggedIn_ = false;
            resumeToken_.clear();
        }
        // While a burst goes on, the returned estimate is within the limits. A value above them
        // therefore comes from the sink and is the queue's true backlog.
        if (const auto backlog = Emit(Item::Kind::Message, {}, std::move(message));
            backlog.wireSize > settings_.MaxQueuedBytes || backlog.footprint > settings_.MaxQueuedFootprint) {
            GiveUp("the server sent more than the incoming queue holds (" + std::to_string(backlog.wireSize) +
                   " bytes, " + std::to_string(backlog.footprint) + " bytes decoded)");
            return false;
        }
        return true;
    default: engine::Debug::LogWarning("realtime: unexpected message \"" + action + "\" ignored"); return true;
    }
}

void ClientIo::OnHandshake(FramedStream* link, const std::error_code& ec) {
    if (link != link_.get()) return;
    // The handshake counts as under way until its outcome is queued (or the resume request written).
    struct Over {
        ClientIo& io;
        ~Over() { io.Handshaking(false); }
    } over{*this};
    if (ec) {
        const std::string why = verifyFailure_.empty() ? "TLS handshake failed: " + ec.message() : verifyFailure_;
        engine::Debug::LogError("realtime: " + why);
        // During a restoration a failed handshake costs one attempt; on a first connection it is
        // the final outcome of InitCrypto.
        if (reconnecting_) {
            AttemptFailed(why);
        } else {
            ResetLink();
            step_ = Step::Idle;
            Emit(Item::Kind::CryptoFailed, why);
        }
        return;
    }
    if (SSL_session_reused(link->Tls().native_handle()) == 1) engine::Debug::Log("realtime: TLS session resumed");
    if (reconnecting_) {
        // The step timer keeps running, so a server that does not answer the resume request ends
        // the attempt as well.
        step_ = Step::AwaitResume;
        ParamObject resume;
        resume.PutUtfString(Wire::Action, std::string(Wire::Resume));
        resume.PutUtfString(Wire::ResumeToken, resumeToken_);
        SendNow(resume);
        return;
    }
    stepTimer_.cancel();
    step_ = Step::Secure;
    Emit(Item::Kind::CryptoOk);
}

// Turns the end of a link into the event that fits the step reached: a failed connect, a failed
// encryption or a lost connection. While reconnecting, it merely ends the current attempt.
void ClientIo::OnLinkDown(FramedStream* link, const std::string& reason) {
    if (link != link_.get()) return;
    if (reconnecting_) {
        AttemptFailed(reason);
        return;
    }
    const Step step = step_;
    ResetLink();
    step_ = Step::Idle;
    engine::Debug::LogWarning("realtime: connection down: " + reason);
    switch (step) {
    case Step::Connecting:
    case Step::AwaitHello: Emit(Item::Kind::ConnectFailed, reason); break;
    case Step::AwaitCryptoOk:
    case Step::Handshaking: Emit(Item::Kind::CryptoFailed, reason); break;
    case Step::Secure:
        // Restoring takes a login, a token from the server and a reconnection time above zero;
        // otherwise the loss is reported at once.
        if (loggedIn_ && !resumeToken_.empty() && settings_.ReconnectionSeconds > 0) {
            StartReconnecting();
            return;
        }
        loggedIn_ = false;
        Emit(Item::Kind::Lost, "unknown");
        break;
    default: Emit(Item::Kind::Lost, "unknown"); break;
    }
}

void ClientIo::StartReconnecting() {
    reconnecting_ = true;
    Restoring(true);
    // Set once for the whole restoration, so repeated attempts cannot extend it. The retry event
    // is likewise raised once and not per attempt.
    reconnectDeadline_ = std::chrono::steady_clock::now() + Seconds(settings_.ReconnectionSeconds);
    Emit(Item::Kind::Retry);
    OpenLink();
}

void ClientIo::AttemptFailed(const std::string& reason) {
    ResetLink();
    // With 30 s to reconnect and 5 s between attempts, a failure at 20 s is retried at 25 s. One
    // at 26 s would be retried at 31 s, past the deadline, so the connection is given up right
    // away.
    const auto next = std::chrono::steady_clock::now() + Seconds(settings_.RetryIntervalSeconds);
    if (next >= reconnectDeadline_) {
        GiveUp(reason);
        return;
    }
    engine::Debug::LogWarning("realtime: reconnection attempt failed: " + reason);
    step_ = Step::Idle;
    retryTimer_.expires_at(next);
    retryTimer_.async_wait([this](const std::error_code& ec) {
        // Close may have run after this wait had already expired; the flag then stops it from
        // opening a new link.
        if (ec || !reconnecting_) return;
        OpenLink();
    });
}

// Close comes first, so a restoration under way ends and no timer opens another link. Restoring is
// cleared after the loss is queued, so the connection does not look settled before its event is
// there.
void ClientIo::GiveUp(const std::string& reason) {
    engine::Debug::LogWarning("realtime: connection lost: " + reason);
    Close();
    Emit(Item::Kind::Lost, "unknown");
    Restoring(false);
}

void ClientIo::Send(Bytes frame, std::uint64_t epoch) {
    const Taking taking{*this};
    // Encoded for an earlier connection, so it must not go out on this one.
    if (epoch != epoch_) return;
    if (reconnecting_) {
        // When the hold is full the new request is dropped and the older ones keep their place.
        if (pending_.size() >= settings_.MaxPendingRequests) {
            engine::Debug::LogWarning("realtime: request dropped while reconnecting (queue full)");
            return;
        }
        pending_.push_back(std::move(frame));
        return;
    }
    // The client's flags follow the queue and may lag behind: the link can be down here while
    // Client still counts itself connected.
    if (step_ != Step::Secure || !link_) {
        engine::Debug::LogWarning("realtime: request dropped: connection not ready");
        return;
    }
    Write(std::move(frame));
}

}  // namespace realtime

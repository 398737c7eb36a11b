/*
 * Puts limits on what peers can make the server hold, and returns memory afterwards. Bound gives a
 * link's stream its write limits, the shared frame budget and a callback that counts frames still
 * waiting outside the stream. When a link goes, its peak is kept in an atomic, which Load combines
 * with the figures of the links still open.
 */
#include <algorithm>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/FreeMemory.h"
#include "tools/gameserver/GameServerImpl.h"

namespace gameserver {

void GameServer::Impl::Bound(const std::shared_ptr<Link>& link) {
    // The callback lives in the stream, which the link holds: a shared pointer here would be a
    // cycle that keeps both alive.
    std::weak_ptr<Link> weak = link;
    link->stream->SetWriteLimits(
        {options.MaxUnreadBytes, options.MaxUnreadBytes / 4, options.MaxUnreadBytesBeforeClose, [this, weak] {
             const auto l = weak.lock();
             return l ? UnsentBytes(*l) : std::size_t{0};
         }});
    link->stream->SetFrameBudget(frameBudget);
}

std::size_t GameServer::Impl::UnsentBytes(Link& link) {
    std::size_t bytes = 0;
    {
        const std::lock_guard lock(heldMutex);
        for (const auto& held : link.held) bytes += held.frame.size();
    }
    const std::lock_guard lock(link.outboxMutex);
    for (const auto& out : link.outbox) bytes += out.frame.size();
    return bytes;
}

void GameServer::Impl::BoundSocket(Link& link) {
    if (options.SocketSendBytes == 0) return;
    // A refused option is no reason to drop the link: it is served with the buffer size it had.
    std::error_code ignored;
    link.stream->Socket().set_option(asio::socket_base::send_buffer_size(static_cast<int>(options.SocketSendBytes)),
                                     ignored);
}

bool GameServer::Impl::AdmitNewGuest(const Link& link) {
    if (newGuests->Admit(link.address.to_string(), NewGuests::Clock::now())) return true;
    engine::Debug::LogWarning("gameserver: new guest refused: " + link.address.to_string() + " made " +
                              std::to_string(options.NewGuestsPerAddress) + " of late");
    return false;
}

bool GameServer::Impl::AfterRefusedLogin(const std::shared_ptr<Link>& link) {
    // With a limit of 3, refusals one and two read on and the third stops. Zero or less sets no
    // limit, and then nothing is counted.
    if (options.MaxFailedLogins <= 0 || ++link->failedLogins < options.MaxFailedLogins) return true;
    // An empty frame after the refusal: its `then` runs once the refusal is written.
    std::weak_ptr<Link> weak = link;
    SendFrameOn(link, {}, [this, weak] {
        if (auto l = weak.lock()) CloseLink(l, std::to_string(l->failedLogins) + " logins refused");
    });
    return false;
}

void GameServer::Impl::GiveBackMemoryOf(const Link& link) {
    if (!link.stream) return;
    const std::size_t unwritten = link.stream->MostQueuedBytes();
    if (unwritten > mostUnwrittenClosed) mostUnwrittenClosed = unwritten;
    // The larger peak decides, not the sum: 700 KiB unwritten and 700 KiB of input room give
    // nothing back.
    if (std::max(unwritten, link.stream->MostInputRoom()) <= GiveBackAbove) return;
    // Twice through the link's io thread: past the close of its stream (posted there when another thread closed
    // it), then past the handlers that close cancelled, which hold the stream and its buffers until they run.
    auto executor = link.executor;
    // The handlers capture the executor but not the link, which would keep the stream's buffers
    // alive past the release.
    asio::post(executor, [this, executor] {
        asio::post(executor, [this] {
            GiveBackFreeMemory();
            ++memoryGivenBack;
        });
    });
}

GameServer::ConnectionLoad GameServer::Load() const {
    ConnectionLoad load;
    const std::lock_guard lock(impl_->state);
    // Starts from the closed links' peak, so the figure does not fall when the busiest link goes.
    load.mostUnwrittenBytes = impl_->mostUnwrittenClosed;
    for (const auto& [id, link] : impl_->links) {
        if (!link->stream) continue;
        load.unwrittenBytes += link->stream->QueuedBytes();
        load.mostUnwrittenBytes = std::max(load.mostUnwrittenBytes, link->stream->MostQueuedBytes());
        load.waitingForReaders += link->stream->ReadingWaits() ? 1 : 0;
    }
    load.waitingFrameBytes = impl_->frameBudget ? impl_->frameBudget->Held() : 0;
    load.memoryGivenBack = impl_->memoryGivenBack;
    return load;
}

}  // namespace gameserver

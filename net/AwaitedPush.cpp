/*
 * Turns each call into a notice carrying the wait's name, dispatched as Svr_Send to open the wait
 * or Svr_Receive to close it; no state is held here.
 */
#include "net/AwaitedPush.h"

#include <memory>
#include <string>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "net/NetEvents.h"

namespace {

std::shared_ptr<CommonEventData> Named(std::string_view name) {
    auto notice = std::make_shared<CommonEventData>();
    notice->Name = std::string(name);
    return notice;
}

}  // namespace

void AwaitedPush::Begin(std::string_view name) { Dispatcher::Dispatch(NetEvents::Svr_Send, Named(name)); }

void AwaitedPush::End(std::string_view name) { Dispatcher::Dispatch(NetEvents::Svr_Receive, Named(name)); }

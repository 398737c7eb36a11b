#include "app/log/CatchException.h"

CatchException::~CatchException() {
    if (receiver_ != 0) engine::Debug::RemoveMessageReceiver(receiver_);
}

void CatchException::OnEnable() {
    if (receiver_ == 0) receiver_ = engine::Debug::AddMessageReceiver(&CatchException::HandleLog);
}

void CatchException::OnDisable() {
    if (receiver_ == 0) return;
    engine::Debug::RemoveMessageReceiver(receiver_);
    receiver_ = 0;
}

void CatchException::HandleLog(std::string_view, std::string_view, engine::LogType) {}

#include "app/log/Debugger.h"

#include "app/log/ILogContext.h"
#include "app/log/IUserLogCollector.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Log.h"

#include <cstdio>

namespace AppUtilities {

namespace {

const ILogContext& Context() { return ServiceSlot<ILogContext>::Get(); }

void ToUserLog(const std::string& line) { ServiceSlot<IUserLogCollector>::Get().Action_UserLog(line); }

}  // namespace

bool Debugger::IsDebugLog() { return Context().IsDebugLog(); }

bool Debugger::IsActive() { return IsDebugLog() || Context().IsUpload(); }

std::string Debugger::ComposeList(std::string_view message, const Args& args) {
    return args.empty() ? std::string(message) : StringFormat::Format(message, args);
}

std::string Debugger::FormatLocalTime(const std::tm& time) {
    int hour = time.tm_hour % 12;
    if (hour == 0) hour = 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d %s", time.tm_mon + 1, time.tm_mday, time.tm_year + 1900,
                  hour, time.tm_min, time.tm_sec, time.tm_hour < 12 ? "AM" : "PM");
    return buffer;
}

std::string Debugger::WarnLine(const std::string& message) {
    return "#### " + FormatLocalTime(Context().LocalTime()) + "   " + Context().UserId() + "  " + message;
}

void Debugger::Log(std::string_view message, const Args& args) {
    if (!IsActive()) return;
    LogProcess("#### " + ComposeList(message, args));
}

void Debugger::Warn(std::string_view message, const Args& args) {
    if (!IsActive()) return;
    WarnProcess(WarnLine(ComposeList(message, args)));
}

void Debugger::Error(std::string_view message, const Args& args) {
    if (!IsActive()) return;
    ErrorProcess("#### " + ComposeList(message, args));
}

void Debugger::WarnElement(const std::vector<std::int32_t>& element, std::int32_t reelLength) {
    if (!IsActive()) return;
    const std::string rule(34, '-');
    std::string text = rule + "\n";
    // A reel length below 1 shows no rows rather than dividing by zero.
    const std::size_t length = reelLength > 0 ? static_cast<std::size_t>(reelLength) : 0;
    const std::size_t rows = length > 0 ? element.size() / length : 0;
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < length; ++column) {
            text += "- " + std::to_string(element[row * length + column]) + " -";
        }
        text += "\n";
    }
    text += rule;
    Warn(text);
}

void Debugger::WarnSerializer(const ILogObject* serializerObject, std::string_view message, const Arg& arg) {
    if (!IsActive()) return;
    Args args;
    if (serializerObject != nullptr) {
        args.emplace_back(Context().Serialize(*serializerObject));
    } else {
        args.emplace_back();
    }
    if (!arg.IsNull()) args.push_back(arg);
    WarnProcess(WarnLine(StringFormat::Format(message, args)));
}

void Debugger::WarnSerializer(const ILogObject* serializerObject, std::string_view message, const Args& args) {
    if (!IsActive()) return;
    Args all;
    all.reserve(args.size() + 1);
    if (serializerObject != nullptr) {
        all.emplace_back(Context().Serialize(*serializerObject));
    } else {
        all.emplace_back();
    }
    all.insert(all.end(), args.begin(), args.end());
    WarnProcess(WarnLine(StringFormat::Format(message, all)));
}

void Debugger::LogObject(const ILogObject* obj, std::string_view message, const Arg& arg) {
    if (!IsActive()) return;
    Args args{Arg(ObjectDump(obj))};
    if (!arg.IsNull()) args.push_back(arg);
    LogProcess("#### " + StringFormat::Format(message, args));
}

void Debugger::WarnObject(const ILogObject* obj, std::string_view message, const Args& args) {
    if (!IsActive()) return;
    Args all;
    all.reserve(args.size() + 1);
    all.emplace_back(ObjectDump(obj));
    all.insert(all.end(), args.begin(), args.end());
    WarnProcess(WarnLine(StringFormat::Format(message, all)));
}

std::string Debugger::ObjectDump(const ILogObject* obj) {
    if (obj == nullptr) return "(null)";
    std::string dump;
    for (const auto& property : obj->LogProperties()) {
        dump += " PropertyDescriptor : " + property.Name + " = " + property.Value + "; ";
    }
    for (const auto& field : obj->LogFields()) {
        dump += " FieldType : " + field.Name + " = " + field.Value + "; ";
    }
    return dump;
}

void Debugger::LogProcess(const std::string& line) {
    if (!IsActive()) return;
    ToUserLog(line);
    if (IsDebugLog()) engine::Debug::Log(line);
}

void Debugger::WarnProcess(const std::string& line) {
    if (!IsActive()) return;
    ToUserLog(line);
    if (IsDebugLog()) engine::Debug::LogWarning(line);
}

void Debugger::ErrorProcess(const std::string& line) {
    if (!IsActive()) return;
    ToUserLog(line);
    if (IsDebugLog()) engine::Debug::LogError(line);
}

}  // namespace AppUtilities

// Analytics, attribution and crash-log calls onto the engine's local sinks.
#include "core/HostedAnalytic.h"

#include "engine/AnalyticsSink.h"
#include "engine/CrashLogFile.h"
#include "engine/EngineContext.h"
#include "engine/Prefs.h"

namespace {

// Passes the game's events to the analytics and attribution sinks, and its failure lines to the
// crash log. The LogEvent overloads pack their value into a parameter list and end in Send, the
// one place where the editor flag stops an event. That flag lives in the current engine context,
// so SetPlayInEditor has to run before the first event it should hold back.
struct AnalyticState {
    bool inEditor = false;
};

AnalyticState& State() {
    return engine::EngineContext::Current().Get<AnalyticState>();
}

void Send(const char* name, HostedAnalytic::Parameters parameters) {
    if (State().inEditor) return;
    // The parameters are moved away here; the attribution call after it needs only the name.
    engine::AnalyticsSink::Instance().Log(name, std::move(parameters));
    engine::AnalyticsSink::Attribution().Log(name);
}

void Send(HostedAnalytic::EVName name, HostedAnalytic::Parameters parameters) {
    Send(EventName::Name(name), std::move(parameters));
}

}  // namespace

void HostedAnalytic::LogEvent(EVName name) {
    Send(name, {});
}

void HostedAnalytic::LogEvent(EVName name, Parameters parameters) {
    Send(name, std::move(parameters));
}

void HostedAnalytic::LogEvent(EVName name, const char* parameterName, int64_t value) {
    Parameters parameters;
    parameters.emplace_back(parameterName, value);
    Send(name, std::move(parameters));
}

void HostedAnalytic::LogEvent(EVName name, const char* parameterName, const std::string& value) {
    Parameters parameters;
    parameters.emplace_back(parameterName, value);
    Send(name, std::move(parameters));
}

// Without this overload an int argument would be ambiguous, as it converts equally well to int64_t
// and to double.
void HostedAnalytic::LogEvent(EVName name, const char* parameterName, int value) {
    LogEvent(name, parameterName, static_cast<int64_t>(value));
}

void HostedAnalytic::LogEvent(EVName name, const char* parameterName, double value) {
    Parameters parameters;
    parameters.emplace_back(parameterName, value);
    Send(name, std::move(parameters));
}

void HostedAnalytic::LogExtraEvent(const char* name, Parameters parameters) {
    Send(name, std::move(parameters));
}

// The key is stored after the event is logged, and also when Send dropped that event in the
// editor, so a later call stays silent either way.
void HostedAnalytic::LogOneTimeDevice(EVName ev) {
    const char* key = EventName::Name(ev);
    if (engine::Prefs::HasKey(key)) return;
    LogEvent(ev);
    engine::Prefs::SetString(key, key);
}

void HostedAnalytic::LogOneTimeOpen(EVName name) {
    LogEvent(name);
}

bool HostedAnalytic::CheckPlayInEditor() {
    return State().inEditor;
}

void HostedAnalytic::SetPlayInEditor(bool inEditor) {
    State().inEditor = inEditor;
}

void HostedAnalytic::LogException(const std::exception&) {}

void HostedAnalytic::LogMessage(const std::string&) {}

void HostedAnalytic::CrashLine(const std::string& text) {
    engine::CrashLogFile::Instance().LogLine(text);
}

void HostedAnalytic::CrashException(const std::string& what) {
    engine::CrashLogFile::Instance().RecordException(what);
}

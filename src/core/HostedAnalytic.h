// The only way the game logs an analytics event. Each event goes to the analytics sink with its
// parameters and then, by name alone, to the install-attribution sink (engine/AnalyticsSink).
// Events logged once per device keep a preference key named after the event, holding the name.
//
// Inside the development editor nothing reaches either sink (the once-per-device keys are still
// written). Here the editor is a launch flag (klondike --editor), which GameMain hands to
// SetPlayInEditor; the game, the driver and the tests run as a device unless they ask for it.
//
// The crash-log lines of the game's few reported failures go through here as well.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/EventName.h"
#include "engine/AnalyticsEvent.h"

class HostedAnalytic {
public:
    HostedAnalytic() = delete;

    using EVName = EventName::EVName;
    using Parameters = std::vector<std::pair<std::string, engine::AnalyticsValue>>;

    static void LogEvent(EVName name);
    static void LogEvent(EVName name, Parameters parameters);
    static void LogEvent(EVName name, const char* parameterName, int64_t value);
    static void LogEvent(EVName name, const char* parameterName, const std::string& value);
    static void LogEvent(EVName name, const char* parameterName, int value);
    static void LogEvent(EVName name, const char* parameterName, double value);

    // An event of this game beyond the list (the forgiving-drop switch), under the same rules.
    static void LogExtraEvent(const char* name, Parameters parameters);

    // Logs the event unless its key is stored; then stores the key (the event's name as text).
    static void LogOneTimeDevice(EVName ev);
    // Logs the event without a guard; its callers call it once as their scene starts.
    static void LogOneTimeOpen(EVName name);

    static bool CheckPlayInEditor();
    static void SetPlayInEditor(bool inEditor);

    // Kept for the hosted service's interface; they do nothing.
    static void LogException(const std::exception& ex);
    static void LogMessage(const std::string& message);

    // The crash log: a line, or a failure recorded as an exception.
    static void CrashLine(const std::string& text);
    static void CrashException(const std::string& what);
};

// Start-up analytics events.
#include "ui/StartupEvents.h"

#include "engine/AnalyticsSink.h"
#include "engine/Prefs.h"

// Sends start-up events to the analytics sink; a stored preference, checked before logging and
// written after, stops a device event repeating.
void StartupEvents::LogOneTimeDevice(const std::string& name) {
    if (engine::Prefs::HasKey(name)) return;
    engine::AnalyticsSink::Instance().Log(name);
    engine::Prefs::SetString(name, name);
}

void StartupEvents::LogOneTimeOpen(const std::string& name) {
    engine::AnalyticsSink::Instance().Log(name);
}

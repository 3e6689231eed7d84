// The repeat of a once-per-device event on a device that already has its key.
#include "core/AnalyticOnLyOneTime.h"

#include "core/HostedAnalytic.h"
#include "engine/Prefs.h"

void AnalyticOnLyOneTime::Start() {
    const char* key = EventName::Name(eventName);
    if (!engine::Prefs::HasKey(key)) {
        SetEnabled(false);
        return;
    }
    HostedAnalytic::LogOneTimeOpen(eventName);
    engine::Prefs::SetString(key, key);
}

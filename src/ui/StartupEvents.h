// The analytics events of the start-up screens, logged through the same sink as the table's:
// events a device sends once (kept as a preference key named after the event, holding the name)
// and events sent each time their screen opens.
#pragma once

#include <string>

class StartupEvents {
public:
    StartupEvents() = delete;

    // Logs the event unless its key is already stored, then stores the key.
    static void LogOneTimeDevice(const std::string& name);
    // Logs the event; the screen calls it once as it opens.
    static void LogOneTimeOpen(const std::string& name);
};

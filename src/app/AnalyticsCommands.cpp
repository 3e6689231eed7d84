// Driver commands that hand out what the attribution sink and the crash log recorded.
#include <string>

#include "app/DriverCommands.h"
#include "engine/AnalyticsSink.h"
#include "engine/CrashLogFile.h"

namespace app {
namespace {

nlohmann::json Attribution(const nlohmann::json&) {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& event : engine::AnalyticsSink::Attribution().TakeEvents()) names.push_back(event.name);
    return {{"events", names}};
}

nlohmann::json CrashLog(const nlohmann::json&) {
    return {{"lines", engine::CrashLogFile::Instance().TakeLines()}};
}

const bool registered =
    DriverCommands::Register("attribution", Attribution,
                             "the event names sent to the install-attribution sink since the last call") &&
    DriverCommands::Register("crashlog", CrashLog, "the crash-log lines written since the last call");

}  // namespace
}  // namespace app

// Starting the upload and relaying its log.
#include "services/EventUploads.h"

#include "engine/DataPaths.h"
#include "services/HostedLeaderBoard.h"
#include "services/UploadWorker.h"

// Hands the configured server address and the data directory to the upload worker at start, then
// drains the worker's log into the game's log each frame.
void EventUploads::Start() {
    UploadWorker::StartForServer(HostedLeaderBoard::ServerUrl(), engine::DataPaths::Directory());
}

void EventUploads::Update() {
    if (UploadWorker* worker = UploadWorker::Current())
        for (const auto& [level, text] : worker->TakeLog()) engine::Log::Write(level, text);
}

void EventUploads::OnApplicationPause(bool paused) {
    // Only going to the background wakes the worker; coming back does nothing here.
    if (UploadWorker* worker = UploadWorker::Current(); worker && paused) worker->Wake(false);
}

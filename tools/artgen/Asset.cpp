// Rendering assets to PNG files, one file per worker task, so the output never depends on timing.
#include "Asset.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

namespace artgen {

// Turns a list of assets into PNG files below a root directory. WriteAll expands the list into
// tasks of one asset at one scale, creates the directories and starts the workers; each worker
// renders a task to a surface of its own, names the file and writes it. The workers share only the
// task counter and the error text. Painters of different assets, or of one asset at two scales,
// can run at the same time, so they must not change shared state.
std::string FileName(const std::string& path, int scale) {
    if (scale == 1) return path + ".png";
    return path + "@" + std::to_string(scale) + "x.png";
}

cairo_surface_t* Render(const Asset& asset, int scale) {
    const int w = static_cast<int>(std::lround(asset.width * scale));
    const int h = static_cast<int>(std::lround(asset.height * scale));
    cairo_surface_t* surface =
        cairo_image_surface_create(asset.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    // A raster painter gets the bare surface with no scaling set up, so it has to work from the
    // surface's real pixel size. Marking the surface dirty tells cairo that its memory was changed
    // from outside.
    if (asset.raster) {
        asset.raster(surface);
        cairo_surface_mark_dirty(surface);
        return surface;
    }
    cairo_t* cr = cairo_create(surface);
    // From here the painter draws in design units whatever the scale.
    cairo_scale(cr, scale, scale);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    asset.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool WriteAll(const std::vector<Asset>& assets, const std::vector<int>& scales, const std::string& root,
              unsigned threads, std::string& error) {
    struct Task {
        // Points into the caller's list, which stays valid because all workers are joined before
        // WriteAll returns.
        const Asset* asset;
        int scale;
    };
    std::vector<Task> tasks;
    for (const Asset& asset : assets) {
        // Single-size assets are written once at their own size, whatever scales are asked for.
        if (!asset.scalable) {
            tasks.push_back({&asset, 1});
            continue;
        }
        for (int scale : scales) tasks.push_back({&asset, scale});
    }
    // The largest images first, so no worker is left with a big one at the end.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        // Compares pixel counts, so the scale enters squared: 48 x 48 at 2x weighs 9216, the same
        // as 96 x 96 at 1x. The stable sort keeps such ties in list order.
        return a.asset->width * a.asset->height * a.scale * a.scale >
               b.asset->width * b.asset->height * b.scale * b.scale;
    });
    // Directories first, from one thread, so workers only create files.
    for (const Asset& asset : assets) {
        std::error_code ec;
        std::filesystem::create_directories((std::filesystem::path(root) / asset.path).parent_path(), ec);
        if (ec) {
            error = "cannot create directory for " + asset.path + ": " + ec.message();
            return false;
        }
    }
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string firstError;
    auto worker = [&] {
        for (;;) {
            // Hands out each index once. The counter runs past the end by one for each worker, and
            // that is how each learns to stop.
            const std::size_t i = next.fetch_add(1);
            if (i >= tasks.size()) return;
            const Task& task = tasks[i];
            cairo_surface_t* surface = Render(*task.asset, task.scale);
            const std::string file =
                (std::filesystem::path(root) / FileName(task.asset->path, task.scale)).string();
            const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
            cairo_surface_destroy(surface);
            if (status != CAIRO_STATUS_SUCCESS) {
                std::lock_guard<std::mutex> lock(errorMutex);
                // Keeps the error that happens first in time, not in list order. The other tasks
                // still run, so one failed file does not hold back the rest.
                if (firstError.empty())
                    firstError = "cannot write " + file + ": " + cairo_status_to_string(status);
            }
        }
    };
    // With zero workers nothing would be written and the call would still report success.
    if (threads < 1) threads = 1;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // After the joins no worker is left, so the error text can be read without the lock.
    for (std::thread& t : pool) t.join();
    if (!firstError.empty()) {
        error = firstError;
        return false;
    }
    return true;
}

}  // namespace artgen

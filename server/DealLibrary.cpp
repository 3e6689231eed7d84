// Deal files through the deal record reader that klondike-solve and dealgen share.
#include "server/DealLibrary.h"

#include "klondike-solve/DealFile.h"

namespace klondike_server {

DealLibrary::DealLibrary(std::string root) : root_(std::move(root)) {}

std::optional<solver::DeskCode> DealLibrary::Deal(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::optional<solver::DeskCode> deal;
    if (auto text = dealfile::ReadFile(root_ + "/" + name + ".json")) {
        dealfile::DealRecord record;
        if (!dealfile::ParseDeal(*text, record)) deal = record.deskCode;
    }
    cache_.emplace(name, deal);
    return deal;
}

}  // namespace klondike_server

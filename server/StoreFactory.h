// Opens the store a URL names: "sqlite:PATH" or "postgresql://..." (also "postgres://...").
#pragma once

#include <memory>
#include <string>

#include "server/Store.h"

namespace klondike_server {

// Throws StoreError for an unknown scheme or a database that cannot be opened.
std::unique_ptr<Store> OpenStore(const std::string& url);

}  // namespace klondike_server

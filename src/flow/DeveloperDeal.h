// The developer panel's two deal fields as the winning-deal loader reads them: a deal id
// ("57/12": folder, '/', file number) and a deal text (a JSON deal record). Both empty, or no
// panel, leaves the winning deal to the win-rate target.
#pragma once

#include <string>

struct DeveloperDeal {
    std::string id;
    std::string text;
};

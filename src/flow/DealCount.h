// One entry of the deal-count list: how many prepared deal files winning folder i holds for
// one-card and for three-card play (entry i is folder i, 0 to 100).
#pragma once

#include "engine/Json.h"

struct DealCount {
    int maxdeal1Card = 0;
    int maxdeal3Card = 0;
};
KLONDIKE_JSON_RECORD(DealCount, maxdeal1Card, maxdeal3Card)

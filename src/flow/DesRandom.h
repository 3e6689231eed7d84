// One prepared deal file as read: the deal's 52 card numbers in file order ("DeskCode": the
// tableau pile by pile, bottom to top, then the stock from the first card turned), the stored
// solution the solution viewer replays, and the solver's statistics of the deal, which are
// carried but not used in play.
#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"

// A place of the stored solution: a pile and a card's index in it.
struct WinPlace {
    int ID = 0;
    int status = 0;
    int LocationCode = 0;
    int index = 0;
};
KLONDIKE_JSON_RECORD(WinPlace, ID, status, LocationCode, index)

struct WinStep {
    WinPlace from;
    WinPlace to;
};
KLONDIKE_JSON_RECORD(WinStep, from, to)

struct WinMoveRecord {
    std::vector<WinStep> _list;
    int SplitChoice = 0;
};
KLONDIKE_JSON_RECORD(WinMoveRecord, _list, SplitChoice)

struct DesRandom {
    std::vector<int> DeskCode;
    WinMoveRecord WinMove;
    int TestRun = 0;
    int WinCount = 0;
    int MinWinStep = 0;
    int AvgWinStep = 0;
    int MaxWinStep = 0;
    int WinRate = 0;
    int AvgChoice = 0;
    int MoveFromFoudation = 0;
    std::vector<int> FoundationOrder;
    std::vector<int> FoundationOrderMove;
    std::string SeeChallengeStep;
};
KLONDIKE_JSON_RECORD(DesRandom, DeskCode, WinMove, TestRun, WinCount, MinWinStep, AvgWinStep, MaxWinStep,
                     WinRate, AvgChoice, MoveFromFoudation, FoundationOrder, FoundationOrderMove,
                     SeeChallengeStep)

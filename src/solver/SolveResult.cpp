// Verdict names as the command-line tool and the deal files print them.
#include "solver/SolveResult.h"

namespace solver {

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Solvable:
            return "solvable";
        case Verdict::Unsolvable:
            return "unsolvable";
        case Verdict::Undecided:
            return "undecided";
        case Verdict::Invalid:
            return "invalid";
    }
    return "?";
}

}  // namespace solver

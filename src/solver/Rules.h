// The rule options a deal is played and solved under: cards turned per stock tap and the
// number of times the waste may be turned back into the stock (Vegas: three in draw-three,
// none in draw-one; otherwise unlimited).
#pragma once

namespace solver {

struct Rules {
    int draw = 1;          // 1 or 3
    int maxRecycles = -1;  // negative: unlimited

    bool Unlimited() const { return maxRecycles < 0; }
    static Rules Vegas(int draw) { return Rules{draw, draw == 3 ? 3 : 0}; }
};

}  // namespace solver

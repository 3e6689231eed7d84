#!/usr/bin/env python3
# Sums up two solver_bench --verbose runs over the same deals (see compare.sh): verdicts, the times
# of the won deals, positions per second, the slowest deals, peak memory, and every deal whose
# verdict differs between the two.
import re
import statistics
import sys

LINE = re.compile(r"seed (\d+) (\S+) ([\d.]+) ms (\d+) states")
RSS = re.compile(r"peak RSS ([\d.]+) MB")


def load(path):
    deals, rss = {}, 0.0
    for line in open(path):
        m = LINE.match(line)
        if m:
            deals[int(m[1])] = (m[2], float(m[3]), int(m[4]))
        m = RSS.search(line)
        if m:
            rss = max(rss, float(m[1]))
    return deals, rss


def summary(name, deals, rss):
    won = [v for v in deals.values() if v[0] == "solvable"]
    ms = [v[1] for v in won]
    counts = {k: sum(1 for v in deals.values() if v[0] == k) for k in ("solvable", "unsolvable", "undecided")}
    big = [v for v in deals.values() if v[2] > 100_000]
    rate = sum(v[2] for v in big) / max(sum(v[1] for v in big) / 1000, 1e-9) if big else 0
    won_big = [v for v in won if v[2] > 100_000]
    won_rate = sum(v[2] for v in won_big) / max(sum(v[1] for v in won_big) / 1000, 1e-9) if won_big else 0
    slowest = sorted(deals.items(), key=lambda kv: -kv[1][1])[:3]
    print(f"{name}: {len(deals)} deals, won {counts['solvable']} / lost {counts['unsolvable']} / "
          f"undecided {counts['undecided']}")
    if ms:
        print(f"  won deals: median {statistics.median(ms):.3f} ms, mean {statistics.mean(ms):.2f} ms, "
              f"mean positions {statistics.mean(v[2] for v in won):.0f}")
    print(f"  all deals: mean {statistics.mean(v[1] for v in deals.values()):.1f} ms; over 10 s: "
          f"{sum(1 for v in deals.values() if v[1] > 10_000)}; peak RSS {rss:.0f} MB")
    print(f"  positions per second on deals over 100 000 positions: {rate / 1e6:.2f} M ({len(big)} deals), "
          f"won ones {won_rate / 1e6:.2f} M ({len(won_big)})")
    print("  slowest: " + ", ".join(f"{s} {v[0]} {v[1]:.0f} ms {v[2]} positions" for s, v in slowest))
    return ms


def main():
    old, old_rss = load(sys.argv[1])
    new, new_rss = load(sys.argv[2])
    old_ms = summary("old", old, old_rss)
    new_ms = summary("new", new, new_rss)
    if old_ms and new_ms:
        print(f"new / old, won deals: median {statistics.median(new_ms) / statistics.median(old_ms):.2f}, "
              f"mean {statistics.mean(new_ms) / statistics.mean(old_ms):.2f}")
    decided = {"solvable", "unsolvable"}
    clash = [s for s in old if s in new and old[s][0] in decided and new[s][0] in decided and old[s][0] != new[s][0]]
    print(f"verdicts that differ: {len(clash)}" + (": " + " ".join(map(str, clash)) if clash else ""))


if __name__ == "__main__":
    main()

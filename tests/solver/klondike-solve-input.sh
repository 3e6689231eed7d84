#!/usr/bin/env bash
# klondike-solve's handling of bad input, run by ctest: klondike-solve-input.sh KLONDIKE_SOLVE
# Each case gives the arguments, what goes to standard input, the exit status expected and a
# pattern the output (stdout and stderr together) must hold.
set -u
solve="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

deal="$(seq -s ' ' 0 51)"           # a valid deal: every card once
printf '\xef\xbb\xbf%s\n' "$deal" > "$work/bom.txt"
mkdir "$work/deals"
quick=(--budget-states 2000 --no-shorten)

failures=0
# expect NAME STATUS PATTERN STDIN ARGS...
expect() {
    local name="$1" status="$2" pattern="$3" input="$4"
    shift 4
    local out got
    out="$(printf '%b' "$input" | "$solve" "$@" 2>&1)"
    got=$?
    if [ "$got" -ne "$status" ] || ! grep -qE -- "$pattern" <<<"$out"; then
        echo "FAIL $name: exit $got (expected $status), output:"
        echo "$out" | head -5
        failures=$((failures + 1))
    fi
}

# A line with a byte that is not UTF-8 gets its error, and the batch goes on to the next line.
expect "batch, a line not UTF-8" 2 '"line":1,"error".*
.*"verdict"' '\xff\xfe 1 2\n'"$deal"'\n' --batch "${quick[@]}"
expect "batch, a JSON string not UTF-8" 2 '"line":1,"error".*
.*"verdict"' '["\xff"]\n'"$deal"'\n' --batch "${quick[@]}"

# Numbers out of range or not finite are refused, not saturated or wrapped.
expect "seed past 64 bits" 2 '--seed takes' '' --seed 18446744073709551616
expect "seed with a sign" 2 '--seed takes' '' --seed +5
expect "largest seed" 0 'verdict' '' --seed 18446744073709551615 "${quick[@]}"
expect "passes past int" 2 '--passes takes' '' --passes 2147483649 --seed 1
expect "passes 2^64 - 1" 2 '--passes takes' '' --passes 18446744073709551615 --seed 1
expect "passes 2^64" 2 '--passes takes' '' --passes 18446744073709551616 --seed 1
expect "budget states past 64 bits" 2 '--budget-states takes' '' --budget-states 18446744073709551616 --seed 1
expect "budget seconds nan" 2 '--budget-seconds takes' '' --budget-seconds nan --seed 1
expect "budget seconds inf" 2 '--budget-seconds takes' '' --budget-seconds inf --seed 1
expect "budget seconds huge" 2 '--budget-seconds takes' '' --budget-seconds 1e300 --seed 1
expect "budget seconds negative" 2 '--budget-seconds takes' '' --budget-seconds -1 --seed 1

# A byte-order mark at the start of a file is skipped; a directory is named as one.
expect "file with a byte-order mark" 0 'verdict' '' "$work/bom.txt" "${quick[@]}"
expect "a directory" 2 'is a directory' '' "$work/deals"

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "klondike-solve input: every case passed"

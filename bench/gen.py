#!/usr/bin/env python3
"""Writes a seeded benchmark input for stackgen to standard output.

wide:    cases of the most points, values and results over the whole 64-bit
         range.
mixed:   cases of 1 to the most points, values and results under 1000 in
         magnitude.
lengths: cases of 1 to the most points, each value and result of 1 to 18 digits,
         every length as likely, either sign.
"""
import os
import random
import re
import sys

# The most points a case may have, as the program's header says.
with open(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src",
                       "stackgen.h")) as header:
    POINTS = int(re.search(r"kPoints = (\d+);", header.read()).group(1))


def main():
    kind, cases = sys.argv[1], int(sys.argv[2])
    rng = random.Random(f"stackgen-{kind}")
    if kind == "wide":
        sizes = lambda: POINTS
        value = lambda: rng.randrange(-2**63, 2**63)
    elif kind == "mixed":
        sizes = lambda: rng.randint(1, POINTS)
        value = lambda: rng.randint(-999, 999)
    elif kind == "lengths":
        sizes = lambda: rng.randint(1, POINTS)
        def value():
            digits = rng.randint(1, 18)
            low = 0 if digits == 1 else 10 ** (digits - 1)
            return rng.choice((1, -1)) * rng.randint(low, 10 ** digits - 1)
    else:
        sys.exit("usage: gen.py wide|mixed|lengths CASES")
    out = []
    for _ in range(cases):
        n = sizes()
        xs = set()
        while len(xs) < n:
            xs.add(value())
        out.append(" ".join([str(n)] + [f"{x} {value()}" for x in xs]))
    out.append("0")
    sys.stdout.write("\n".join(out) + "\n")


main()

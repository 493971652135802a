#!/usr/bin/env python3
"""Writes the JSON of two full-size macros (100 groups of 100 events) for `quorva build`:
the seeds of opened_file_fuzz. Usage: make_full_seeds.py mixed|plain > doc.json"""
import json
import sys

GROUPS = EVENTS = 100
# Kinds that neither open a block nor end the run, by storage class.
PLAIN = [1, 2, 3, 4, 6, 7, 16, 22, 23, 24, 27, 28]
TEXTS = [9, 10, 11, 12, 17, 18, 21, 25, 26, 31, 32, 33, 5, 29, 30, 34, 35, 36, 37, 38, 39, 19]
LOOP, GROUP_CALL, BRANCH, END_OPERATION = 8, 13, 14, 20
FILE_KINDS = range(35, 40)
TEXT = "ﾃｷｽﾄ{n}:メモ帳に入力する文章の例です"


def event(kind, n, loop=0, branch=0):
    p = {"option1": n % 3, "x": (n * 37) % 1000, "y": (n * 11) % 700, "z": n % 5, "a": 1}
    if kind in FILE_KINDS:
        p.update(text="C:\\work\\f%d.txt" % n, text2="C:\\work\\g%d.txt" % n)
    elif kind not in PLAIN:
        p["text"] = TEXT.format(n=n)
    e = {"kind": kind, "wait": n % 3, "loopDepth": loop, "branchDepth": branch, "params": [p]}
    if kind == 19:
        e["colorPattern"] = [0x00102030 + i for i in range(16)]
    return e


def group(g, mixed):
    kinds = PLAIN + TEXTS + PLAIN if mixed else PLAIN
    events = []
    n = g * EVENTS
    while len(events) < EVENTS:
        # A block of ten: a counted loop over three events, a branch over two, then three
        # events at the top level and, now and then, a call of the next group
        events.append(event(LOOP, n) | {"params": [{"option1": 0, "x": 2}]})
        events += [event(kinds[(n + i) % len(kinds)], n + i, loop=1) for i in range(3)]
        # (every other block: branch rows are the largest, and a seed must stay under 1 MB,
        # libFuzzer's default input limit)
        branch = 1 if n % 20 == 0 else 0
        events.append(event(BRANCH, n) | {"params": [{"option1": 0}, {"option1": 1, "x": 1}]}
                      if branch else event(PLAIN[n % len(PLAIN)], n))
        events += [event(kinds[(n + i) % len(kinds)], n + i, branch=branch) for i in range(3, 5)]
        events += [event(kinds[(n + i) % len(kinds)], n + i) for i in range(5, 8)]
        call = {"option1": 3, "option2": (g + 1) % GROUPS}
        events.append(event(GROUP_CALL, n) | {"params": [call]} if n % 30 == 0 else
                      event(kinds[n % len(kinds)], n))
        n += 10
    if g == GROUPS - 1:
        events[-1] = event(END_OPERATION, n)
    start = [{"category": 1 + g % 7, "detail": g % 4, "x": g, "y": 5, "text": "メモ帳"}]
    return {"title": "ｸﾞﾙｰﾌﾟ%d" % (g + 1), "comment": "全体の試験", "symbol": g % 9,
            "enabled": 1 if g % 3 == 0 else 0, "startMatch": g % 2, "startConditions": start,
            "stopConditions": [{"category": 6, "x": 123}], "events": events[:EVENTS]}


mixed = sys.argv[1:] == ["mixed"]
json.dump({"groups": [group(g, mixed) for g in range(GROUPS)]}, sys.stdout, ensure_ascii=False)

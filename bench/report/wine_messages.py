"""Reads what wine_messages_bench printed; with --check, says whether it is
well formed (every message, both sides, medians, a passed counter check).

    wine_messages.py --check FILE    (FILE - reads standard input)

The test command runs the benchmark once with tiny counts and this check;
print_table.py reads the same output for the benchmark table.
"""
import argparse
import sys

# The messages the benchmark routes, in its order.
MESSAGES = ("WM_SIZE", "WM_ACTIVATE", "WM_DPICHANGED",
            "WM_DWMCOLORIZATIONCOLORCHANGED", "WM_FONTCHANGE", "WM_KEYDOWN")
SIDES = ("bare", "quorvell")


class Malformed(Exception):
    pass


def parse(lines):
    """{'counter': {...}, 'lookup_ns': float,
    'messages': [(name, handled, median, runs)]} where median holds the
    median line's figures and runs is {'bare': [...], 'quorvell': [...]}, each
    run a {'ns': ..., 'allocations': ...} in pair order."""
    counter = None
    lookup_ns = None
    handled = {}
    medians = {}
    runs = {name: {side: [] for side in SIDES} for name in MESSAGES}
    for number, line in enumerate(lines, 1):
        words = line.split()
        if not words:
            continue
        try:
            if words[0] == "allocation_counter":
                counter = dict(word.split("=", 1) for word in words[1:])
            elif words[0] == "message":
                fields = dict(word.split("=", 1) for word in words[2:])
                handled[words[1]] = fields["handled"] == "1"
                int(fields["messages_per_run"])
            elif words[0] == "run":
                int(words[1])
                name, side = words[2], words[3]
                fields = dict(word.split("=", 1) for word in words[4:])
                runs[name][side].append({"ns": float(fields["ns"]),
                                         "allocations": int(fields["allocations"])})
            elif words[0] == "median" and words[1] == "lookup":
                lookup_ns = float(words[2].split("=", 1)[1])
            elif words[0] == "median":
                medians[words[1]] = {key: float(value) for key, value in
                                     (word.split("=", 1) for word in words[2:])}
            else:
                raise Malformed("line %d: unknown line: %s" % (number, line.strip()))
        except (KeyError, IndexError, ValueError) as error:
            raise Malformed("line %d: %r in: %s" % (number, error, line.strip()))
    if counter is None or counter.get("check") != "passed":
        raise Malformed("no passed allocation counter check")
    if lookup_ns is None or lookup_ns <= 0:
        raise Malformed("no time of the object lookup")
    messages = []
    for name in MESSAGES:
        if name not in handled or name not in medians:
            raise Malformed("%s: no message or median line" % name)
        median = medians[name]
        for key in ("bare_ns", "quorvell_ns", "ratio",
                    "bare_allocations", "quorvell_allocations"):
            if key not in median:
                raise Malformed("%s: the median line lacks %s" % (name, key))
        if median["bare_ns"] <= 0 or median["quorvell_ns"] <= 0:
            raise Malformed("%s: a median time is not positive" % name)
        counts = {side: len(runs[name][side]) for side in SIDES}
        if counts["bare"] == 0 or counts["bare"] != counts["quorvell"]:
            raise Malformed("%s: %d bare and %d quorvell runs" % (
                name, counts["bare"], counts["quorvell"]))
        messages.append((name, handled[name], median, runs[name]))
    return {"counter": counter, "lookup_ns": lookup_ns, "messages": messages}


def read(path):
    with open(path, encoding="utf-8") as f:
        return parse(f)


def main(arguments):
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", required=True, metavar="FILE")
    options = parser.parse_args(arguments)
    try:
        figures = parse(sys.stdin) if options.check == "-" else read(options.check)
    except Malformed as error:
        print("wine_messages: malformed benchmark output: %s" % error, file=sys.stderr)
        return 1
    print("wine_messages: %d messages, %d runs a side each" % (
        len(figures["messages"]), len(figures["messages"][0][3]["bare"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""Prints every benchmark figure as one table.

    print_table.py --startup STARTUP_OUTPUT --messages MESSAGES_JSON
                   --wine-messages WINE_MESSAGES_OUTPUT
                   --quorvell QUORVELL_EXE --bare BARE_EXE

STARTUP_OUTPUT is what startup_bench printed, MESSAGES_JSON what
route_message_benchmark wrote with --benchmark_format=json,
WINE_MESSAGES_OUTPUT what wine_messages_bench printed. scripts/bench.sh runs
all three and then this.
"""
import argparse
import json
import os
import random
import statistics
import sys
import textwrap

import footprint
import wine_messages

# quorvell may add at most this much to the bare program's time to a visible
# window.
VISIBLE_RATIO_TARGET = 1.05
SHELL_ALLOCATIONS_TARGET = 0
# Under Wine, a routed message may take at most this many times its floor:
# a message the shell acts on, and one it passes to default processing.
HANDLED_RATIO_TARGET = 1.10
DEFAULT_PROCESSING_RATIO_TARGET = 1.05


def read_startup(path):
    """{'bare': {...}, 'quorvell': {...}, 'ratio': {...}, 'runs': {...}} from
    the launcher; 'runs' holds each program's per-run figures in run order."""
    figures = {"runs": {"bare": [], "quorvell": []}}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "run" and len(words) > 3 and words[2] in figures["runs"]:
                run = dict(word.split("=", 1) for word in words[3:])
                figures["runs"][words[2]].append(
                    {key: float(value) for key, value in run.items()})
            elif words[0] == "median" and len(words) > 2:
                figures[words[1]] = dict(word.split("=", 1) for word in words[2:])
            elif words[0] == "ratio":
                figures["ratio"] = dict(word.split("=", 1) for word in words[1:])
    for key in ("bare", "quorvell", "ratio"):
        if key not in figures:
            raise SystemExit("print_table: no '%s' line in %s" % (key, path))
    return figures


def quartiles(values):
    """The first and third quartiles (nearest rank) of a non-empty list."""
    ordered = sorted(values)
    return (ordered[(len(ordered) - 1) // 4], ordered[(3 * (len(ordered) - 1)) // 4])


def ratio_interval(runs, key, resamples=1000):
    """A 95 % bootstrap interval of median(quorvell) / median(bare) for the
    figure key; None with fewer than 5 pairs. The runs were made in pairs, one
    of each program at about the same moment, so whole pairs are resampled:
    the machine's changing load then stays out of the interval's width."""
    pairs = list(zip((run[key] for run in runs["bare"]),
                     (run[key] for run in runs["quorvell"])))
    if len(pairs) < 5:
        return None
    generator = random.Random(7)  # the same interval for the same runs
    ratios = []
    for _ in range(resamples):
        sample = generator.choices(pairs, k=len(pairs))
        ratios.append(statistics.median(quorvell for _, quorvell in sample) /
                      statistics.median(bare for bare, _ in sample))
    ratios.sort()
    return ratios[int(0.025 * resamples)], ratios[int(0.975 * resamples) - 1]


def read_messages(path):
    """[(message, handled, {'bare': run, 'quorvell': run})] in run order."""
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    messages = []
    by_name = {}
    for run in report["benchmarks"]:
        _, message, side = run["name"].split("/")
        if message not in by_name:
            by_name[message] = {}
            messages.append(message)
        by_name[message][side] = run
    rows = []
    for message in messages:
        sides = by_name[message]
        if set(sides) != {"bare", "quorvell"}:
            raise SystemExit("print_table: %s lacks a side in %s" % (message, path))
        rows.append((message, sides["quorvell"].get("label") == "handled", sides))
    return rows, report["context"]


class Table:
    COLUMNS = ("", "bare", "quorvell", "quorvell/bare", "target")
    WIDTHS = (50, 11, 11, 14, 0)

    def __init__(self):
        self.lines = []

    def heading(self, text):
        self.lines.append(text)

    def row(self, label, bare, quorvell, ratio="", target=""):
        cells = ("  " + label, bare, quorvell, ratio, target)
        self.lines.append("".join(
            cell.ljust(width) if index == 0 else
            (cell.rjust(width) if width else "  " + cell)
            for index, (cell, width) in enumerate(zip(cells, self.WIDTHS))).rstrip())

    def text(self):
        header = "".join(
            name.ljust(width) if index == 0 else (name.rjust(width) if width else "  " + name)
            for index, (name, width) in enumerate(zip(self.COLUMNS, self.WIDTHS)))
        rule = "-" * len(header)
        return "\n".join([header, rule] + self.lines + [rule])


def verdict(met):
    return "met" if met else "NOT met"


def ratio_verdict(ratio, interval, target):
    """Met only when the noise of the run leaves no doubt about it."""
    if ratio > target:
        return "NOT met"
    if interval is None or interval[1] > target:
        return "met by the medians, within the noise"
    return "met"


def startup_verdict(ratio, interval):
    verdict_text = ratio_verdict(ratio, interval, VISIBLE_RATIO_TARGET)
    return verdict_text + (" (see below)" if "noise" in verdict_text else "")


def interval_text(interval):
    return "" if interval is None else " (95 %% interval %.3f-%.3f)" % interval


def main(arguments):
    parser = argparse.ArgumentParser()
    parser.add_argument("--startup", required=True)
    parser.add_argument("--messages", required=True)
    parser.add_argument("--wine-messages", required=True)
    parser.add_argument("--quorvell", required=True)
    parser.add_argument("--bare", required=True)
    options = parser.parse_args(arguments)

    startup = read_startup(options.startup)
    messages, context = read_messages(options.messages)
    wine = wine_messages.read(options.wine_messages)
    quorvell_image = footprint.image_footprint(options.quorvell)
    bare_image = footprint.image_footprint(options.bare)

    table = Table()
    bare, quorvell, ratio = startup["bare"], startup["quorvell"], startup["ratio"]
    visible_ratio = float(ratio["visible"])
    table.heading("Start-up under Wine (medians of %s and %s alternating runs)"
                  % (bare["runs"], quorvell["runs"]))
    table.row("process start to visible window (ms)",
              "%.1f" % float(bare["visible_ms"]), "%.1f" % float(quorvell["visible_ms"]),
              "%.3f" % visible_ratio,
              "<= %.2f: %s" % (VISIBLE_RATIO_TARGET, startup_verdict(
                  visible_ratio, ratio_interval(startup["runs"], "visible_ms"))))
    table.row("process start to exit after WM_CLOSE (ms)",
              "%.1f" % float(bare["exit_ms"]), "%.1f" % float(quorvell["exit_ms"]),
              "%.3f" % float(ratio["exit"]))

    table.heading("Footprint")
    table.row("image size (bytes)", str(bare_image["bytes"]), str(quorvell_image["bytes"]),
              "%.3f" % (quorvell_image["bytes"] / bare_image["bytes"]))
    same = not footprint.library_difference(quorvell_image, bare_image)
    table.row("imported libraries", str(len(bare_image["libraries"])),
              str(len(quorvell_image["libraries"])), "",
              "the same set" if same else "DIFFERENT sets")
    table.row("imported functions", str(bare_image["functions"]),
              str(quorvell_image["functions"]),
              "%.3f" % (quorvell_image["functions"] / bare_image["functions"]))
    bare_peak = float(bare["peak_working_set"]) / 2**20
    quorvell_peak = float(quorvell["peak_working_set"]) / 2**20
    table.row("peak working set after the first frame (MiB)",
              "%.2f" % bare_peak, "%.2f" % quorvell_peak, "%+.2f MiB" % (quorvell_peak - bare_peak))

    wine_pairs = len(wine["messages"][0][3]["bare"])
    table.heading("Routing one message under Wine with SendMessageW (ns per message; bare: the"
                  " floor procedure; medians of %d pairs)" % wine_pairs)
    for message, handled, median, runs in wine["messages"]:
        target = HANDLED_RATIO_TARGET if handled else DEFAULT_PROCESSING_RATIO_TARGET
        interval = ratio_interval(runs, "ns")
        label = message if handled else message + " (default processing)"
        table.row(label, "%.0f" % median["bare_ns"], "%.0f" % median["quorvell_ns"],
                  "%.3f" % median["ratio"],
                  "<= %.2f: %s%s" % (target, ratio_verdict(median["ratio"], interval, target),
                                     interval_text(interval)))
    table.row("object lookup alone (GetWindowLongPtrW)", "",
              "%.0f" % wine["lookup_ns"])

    table.heading("Heap allocations per routed message under Wine (the program's own images)")
    for message, _, median, _ in wine["messages"]:
        table.row(message, "%.2f" % median["bare_allocations"],
                  "%.2f" % median["quorvell_allocations"])
    beyond = [(median["quorvell_allocations"] - median["bare_allocations"], message)
              for message, _, median, _ in wine["messages"]]
    worst, worst_message = max(beyond)
    table.row("by the shell, beyond the floor: largest over %d%s" % (
                  len(beyond), "" if worst <= 0 else " (" + worst_message + ")"),
              "", "%.2f" % max(worst, 0), "",
              "%d: %s" % (SHELL_ALLOCATIONS_TARGET, verdict(worst <= SHELL_ALLOCATIONS_TARGET)))

    table.heading("Routing one message on the simulated Win32, its call log included"
                  " (CPU ns per message)")
    for message, handled, sides in messages:
        bare_ns = sides["bare"]["cpu_time"]
        quorvell_ns = sides["quorvell"]["cpu_time"]
        label = message if handled else message + " (default processing)"
        table.row(label, "%.0f" % bare_ns, "%.0f" % quorvell_ns, "%.2f" % (quorvell_ns / bare_ns))

    table.heading("Heap allocations per routed message on the simulated Win32, its call log"
                  " included")
    for message, handled, sides in messages:
        table.row(message, "%.1f" % sides["bare"]["allocs"], "%.1f" % sides["quorvell"]["allocs"])
    own = [(sides["quorvell"]["shell_allocs"], message) for message, _, sides in messages]
    worst, worst_message = max(own)
    table.heading("Heap allocations per routed message on the simulated Win32 by the shell itself")
    table.row("largest over the %d messages%s" % (
                  len(own), "" if worst == 0 else " (" + worst_message + ")"),
              "", "%.2f" % worst, "",
              "%d: %s" % (SHELL_ALLOCATIONS_TARGET, verdict(worst <= SHELL_ALLOCATIONS_TARGET)))

    print(table.text())
    runs = startup["runs"]
    for key, what in (("visible_ms", "to the visible window"), ("exit_ms", "to exit")):
        interval = ratio_interval(runs, key)
        bare_low, bare_high = quartiles([run[key] for run in runs["bare"]])
        quorvell_low, quorvell_high = quartiles([run[key] for run in runs["quorvell"]])
        print("Start-up %s: the middle half of the runs took %.0f-%.0f ms (bare)"
              " and %.0f-%.0f ms (quorvell)" % (
                  what, bare_low, bare_high, quorvell_low, quorvell_high))
        if interval is not None:
            print("  95 %% bootstrap interval of the ratio: %.3f-%.3f" % interval)
    print(textwrap.fill(
        "Routing under Wine, the shell's time beyond the floor per message: %s;"
        " its object lookup alone: %.0f ns" % (
            ", ".join("%s %+.0f ns" % (message, median["quorvell_ns"] - median["bare_ns"])
                      for message, _, median, _ in wine["messages"]),
            wine["lookup_ns"]), width=78, subsequent_indent="  "))
    print("""How these were measured:
- Start-up: startup_bench starts each program with CreateProcessW inside one
  Wine session (wineserver and a virtual desktop already running), takes the
  time when one of its top-level windows is first visible (polled every
  millisecond), reads its peak working set there, posts WM_CLOSE and takes
  the time the process ends. The bare program imports the same libraries and
  waits for its first frame on the same shortest timer as the stand-in
  engine, so the ratio is the shell's own work and what it asks of the
  stand-in engine at run time (its view window, its input files), not the
  loading of the libraries. Working sets include what Wine maps into every
  process.
- Routing under Wine: wine_messages_bench opens a host window of the shell
  as the shell opens it (FlutterWindow, the stand-in engine's view embedded,
  shown at its first frame) and, in the same process, a floor window whose
  procedure makes only the calls the shell's handling cannot do without:
  the engine's top-level hook on a view controller of its own, then for
  WM_SIZE GetClientRect and MoveWindow of the child, for WM_ACTIVATE
  SetFocus of the child, for WM_DPICHANGED (the window's own rectangle) the
  one SetWindowPos, for the theme RegGetValueW and DwmSetWindowAttribute,
  for WM_FONTCHANGE the engine's reload, and DefWindowProcW for the rest.
  Each run sends one message many times with SendMessageW (about 20 ms of
  the floor's time); the pairs alternate which side goes first. The ratio
  is the price of the shell's routing over those calls; the lookup row is
  Wine's time for the GetWindowLongPtrW that the shell's window procedure
  makes for every message. Allocations count every operator new of the
  benchmark image and every C runtime allocation of the images in its
  folder (shell, stand-in engine, language runtime), not Wine's own heaps.
- Routing on the simulated Win32: each message is handed to the window
  procedure as the system hands it (Win32Window::StaticWindowProc of a
  running host window; for bare, a procedure that only calls
  DefWindowProcW). Both sides pay the simulation's text log of every call,
  so the ratio says little about the shell. "By the shell itself" counts the
  allocations made outside the platform's functions (the simulated Win32
  and the fake engine).
- Host benchmark library build type: %s. Load average at the routing run:
  %s; after the start-up runs: %s (this machine has %d processors)."""
          % (context.get("library_build_type", "?"),
             ", ".join("%.1f" % value for value in context.get("load_avg", [])),
             ", ".join("%.1f" % value for value in os.getloadavg()),
             os.cpu_count() or 0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

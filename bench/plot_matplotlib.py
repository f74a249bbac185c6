#!/usr/bin/python3
"""Prints the benchmark table of scripts/bench.

Reads the Google Benchmark results (JSON) and the big plot scene that BM_PlotBig wrote, draws
that same scene with numpy and matplotlib (Agg, antialiased, the same canvas size) as a yardstick,
and prints one table: every benchmark with its target where it has one, and how many times
longer matplotlib takes than Quorvalin to draw the big plot.

usage: plot_matplotlib.py RESULTS.json SCENE.json
"""

import json
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.collections import EllipseCollection, LineCollection, PolyCollection  # noqa: E402

# Targets in milliseconds.
TARGETS = {"BM_TickBig": 10.0, "BM_TickClassroom": 1.0}
DPI = 100
POINTS_PER_PIXEL = 72 / DPI


def rgba(hex_color, alpha):
    value = int(hex_color[1:], 16)
    return ((value >> 16 & 255) / 255, (value >> 8 & 255) / 255, (value & 255) / 255, alpha)


def load_scene(path):
    """The scene as numpy arrays and colour lists, ready for the collections."""
    with open(path) as f:
        scene = json.load(f)

    def looks(shapes):
        return {
            "edge": [rgba(s["edge"], s["edgeAlpha"]) for s in shapes],
            "face": [rgba(s["face"], s["faceAlpha"]) for s in shapes],
            "width": [s["width"] * POINTS_PER_PIXEL for s in shapes],
        }

    scene["polygonArrays"] = [np.array(p["points"], dtype=float) for p in scene["polygons"]]
    scene["polylineArrays"] = [np.array(p["points"], dtype=float) for p in scene["polylines"]]
    scene["polygonLooks"] = looks(scene["polygons"])
    scene["polylineLooks"] = looks(scene["polylines"])
    scene["ovalLooks"] = looks(scene["ovals"])
    return scene


def draw(scene):
    """One full draw of the scene into a fresh Agg canvas; returns the pixels."""
    width, height = scene["width"], scene["height"]
    fig = plt.figure(figsize=(width / DPI, height / DPI), dpi=DPI)
    ax = fig.add_axes((0, 0, 1, 1))
    ax.set_xlim(0, width)
    ax.set_ylim(height, 0)
    ax.set_axis_off()
    polygons = scene["polygonLooks"]
    ax.add_collection(
        PolyCollection(
            scene["polygonArrays"],
            facecolors=polygons["face"],
            edgecolors=polygons["edge"],
            linewidths=polygons["width"],
            antialiaseds=True,
        )
    )
    lines = scene["polylineLooks"]
    ax.add_collection(
        LineCollection(
            scene["polylineArrays"],
            colors=lines["edge"],
            linewidths=lines["width"],
            antialiaseds=True,
        )
    )
    ovals = scene["ovals"]
    if ovals:
        looks = scene["ovalLooks"]
        ax.add_collection(
            EllipseCollection(
                [o["size"][0] for o in ovals],
                [o["size"][1] for o in ovals],
                np.zeros(len(ovals)),
                units="xy",
                offsets=[o["center"] for o in ovals],
                offset_transform=ax.transData,
                facecolors=looks["face"],
                edgecolors=looks["edge"],
                linewidths=looks["width"],
            )
        )
    for t in scene["texts"]:
        ax.text(
            t["at"][0],
            t["at"][1],
            t["text"],
            fontsize=t["size"] * POINTS_PER_PIXEL,
            color=rgba(t["face"], t["faceAlpha"]),
            ha="center",
            family="DejaVu Sans",
        )
    fig.canvas.draw()
    pixels = np.asarray(fig.canvas.buffer_rgba())
    plt.close(fig)
    return pixels


def matplotlib_ms(scene, repeats=7):
    draw(scene)  # warm-up: font cache, first-use imports
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        draw(scene)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def print_table(results, mpl_ms):
    rows = []
    ours = {}
    for b in results["benchmarks"]:
        name = b["name"]
        if b.get("run_type") == "aggregate":
            continue  # the line fitted below says more than Google Benchmark's O(N) without offset
        unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        ms = b["real_time"] * unit
        ours[name] = ms
        target = TARGETS.get(name)
        verdict = "" if target is None else ("ok" if ms < target else "SLOW")
        rows.append(
            (name, f"{ms:.3f} ms", str(b["iterations"]), "" if target is None else f"< {target:g} ms", verdict)
        )
    steps = sorted((int(n.split("/")[1]), ms) for n, ms in ours.items() if n.startswith("BM_TickSteps/"))
    if len(steps) >= 3:
        slope, offset = np.polyfit([n for n, _ in steps], [ms for _, ms in steps], 1)
        worst = max(abs(ms - (offset + slope * n)) / ms for n, ms in steps)
        rows.append(
            ("BM_TickSteps, fitted line", f"{offset:.2f} ms + {slope * 1000:.3f} ms/1000 steps", "", "", "")
        )
        rows.append(("BM_TickSteps, worst distance from it", f"{worst * 100:.0f} %", "", "", ""))
    rows.append(("matplotlib, big plot (Agg)", f"{mpl_ms:.3f} ms", "7", "", ""))
    if "BM_PlotBig" in ours:
        rows.append(("matplotlib / BM_PlotBig", f"{mpl_ms / ours['BM_PlotBig']:.1f} x", "", "", ""))

    header = ("benchmark", "time", "iterations", "target", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("-" * w for w in widths)
    print(line)
    print("  ".join(h.ljust(w) for h, w in zip(header, widths)).rstrip())
    print(line)
    for r in rows:
        print("  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths))).rstrip())
    print(line)


def main():
    results_path, scene_path = sys.argv[1:3]
    with open(results_path) as f:
        results = json.load(f)
    print_table(results, matplotlib_ms(load_scene(scene_path)))


if __name__ == "__main__":
    main()

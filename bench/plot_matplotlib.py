#!/usr/bin/python3
"""Prints the benchmark table of scripts/bench.

Reads the Google Benchmark results (JSON, one file for each process that ran some of them, in
the table's order) and the big plot scene that BM_PlotBig wrote, draws that same scene with numpy
and matplotlib (Agg, antialiased, the same canvas size) as a yardstick, and prints one table:
every benchmark with its target where it has one, and how many times longer matplotlib takes than
Quorvalin to draw the big plot.

The yardstick is drawn as Quorvalin's canvas draws the plot: the undeformed objects drawn once
and kept, each frame restoring them and drawing the layer over them (matplotlib's blitting), the
collections given each frame's shapes as a matplotlib animation does. Timed beside it: every
layer drawn again each frame on one figure, and a new figure for every frame, which costs figure
and axes set-up on top.

usage: plot_matplotlib.py SCENE.json RESULTS.json [RESULTS.json ...]
"""

import json
import re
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


def prepare(layer):
    """A layer's shapes as numpy arrays and colour lists, ready for the collections."""

    def looks(shapes):
        return {
            "edge": [rgba(s["edge"], s["edgeAlpha"]) for s in shapes],
            "face": [rgba(s["face"], s["faceAlpha"]) for s in shapes],
            "width": [s["width"] * POINTS_PER_PIXEL for s in shapes],
        }

    layer["polygonArrays"] = [np.array(p["points"], dtype=float) for p in layer["polygons"]]
    layer["polylineArrays"] = [np.array(p["points"], dtype=float) for p in layer["polylines"]]
    layer["polygonLooks"] = looks(layer["polygons"])
    layer["polylineLooks"] = looks(layer["polylines"])
    layer["ovalLooks"] = looks(layer["ovals"])
    return layer


KINDS = ("polygons", "polylines", "ovals", "texts")


def load_scene(path):
    """The plot's two layers, the kept one (the undeformed objects) and the one over it, and the
    whole plot as one layer, each ready for the collections."""
    with open(path) as f:
        scene = json.load(f)
    whole = {kind: scene["kept"][kind] + scene["over"][kind] for kind in KINDS}
    return {
        "width": scene["width"],
        "height": scene["height"],
        "kept": prepare(scene["kept"]),
        "over": prepare(scene["over"]),
        "whole": prepare(whole),
    }


def new_figure(width, height):
    """A figure and axes covering the canvas, y down, as the plot canvas is."""
    fig = plt.figure(figsize=(width / DPI, height / DPI), dpi=DPI)
    ax = fig.add_axes((0, 0, 1, 1))
    ax.set_xlim(0, width)
    ax.set_ylim(height, 0)
    ax.set_axis_off()
    return fig, ax


class Layer:
    """A layer's shapes as collections on the axes; `animated` ones are left out of a full draw
    of the figure, for blitting."""

    def __init__(self, ax, layer, animated=False):
        self.polygons = ax.add_collection(PolyCollection([], antialiaseds=True, animated=animated))
        self.polylines = ax.add_collection(LineCollection([], antialiaseds=True, animated=animated))
        ovals = layer["ovals"]
        self.ovals = ax.add_collection(
            EllipseCollection(
                [o["size"][0] for o in ovals],
                [o["size"][1] for o in ovals],
                np.zeros(len(ovals)),
                units="xy",
                offsets=np.zeros((len(ovals), 2)),
                offset_transform=ax.transData,
                animated=animated,
            )
        )
        self.texts = [
            ax.text(
                0,
                0,
                "",
                fontsize=t["size"] * POINTS_PER_PIXEL,
                ha="center",
                family="DejaVu Sans",
                animated=animated,
            )
            for t in layer["texts"]
        ]

    def update(self, layer):
        """Gives the collections the layer's shapes, as each frame of an animation does."""
        polygons = layer["polygonLooks"]
        self.polygons.set_verts(layer["polygonArrays"])
        self.polygons.set_facecolors(polygons["face"])
        self.polygons.set_edgecolors(polygons["edge"])
        self.polygons.set_linewidths(polygons["width"])
        lines = layer["polylineLooks"]
        self.polylines.set_segments(layer["polylineArrays"])
        self.polylines.set_colors(lines["edge"])
        self.polylines.set_linewidths(lines["width"])
        ovals = layer["ovalLooks"]
        self.ovals.set_offsets([o["center"] for o in layer["ovals"]])
        self.ovals.set_facecolors(ovals["face"])
        self.ovals.set_edgecolors(ovals["edge"])
        self.ovals.set_linewidths(ovals["width"])
        for text, t in zip(self.texts, layer["texts"]):
            text.set_position(t["at"])
            text.set_text(t["text"])
            text.set_color(rgba(t["face"], t["faceAlpha"]))

    def artists(self):
        return [self.polygons, self.polylines, self.ovals, *self.texts]


class Plot:
    """The whole plot on one figure, which each frame updates and draws again, every layer."""

    def __init__(self, scene):
        self.fig, ax = new_figure(scene["width"], scene["height"])
        self.layer = Layer(ax, scene["whole"])

    def draw(self, scene):
        """Draws the frame; returns the pixels."""
        self.layer.update(scene["whole"])
        self.fig.canvas.draw()
        return np.asarray(self.fig.canvas.buffer_rgba())


class BlittedPlot:
    """The plot as Quorvalin's canvas draws it: the undeformed objects drawn once and kept as the
    background, which each frame restores before drawing the layer over it (matplotlib's
    blitting)."""

    def __init__(self, scene):
        self.fig, self.ax = new_figure(scene["width"], scene["height"])
        Layer(self.ax, scene["kept"]).update(scene["kept"])
        self.over = Layer(self.ax, scene["over"], animated=True)
        self.fig.canvas.draw()
        self.background = self.fig.canvas.copy_from_bbox(self.fig.bbox)

    def draw(self, scene):
        """Draws the frame over the kept background; returns the pixels."""
        canvas = self.fig.canvas
        canvas.restore_region(self.background)
        self.over.update(scene["over"])
        for artist in self.over.artists():
            self.ax.draw_artist(artist)
        return np.asarray(canvas.buffer_rgba())


def draw_on_new_figure(scene):
    """One frame on a figure of its own, made and closed around it."""
    plot = Plot(scene)
    pixels = plot.draw(scene)
    plt.close(plot.fig)
    return pixels


def median_ms(draw, scene, repeats=7):
    draw(scene)  # warm-up: font cache, first-use imports
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        draw(scene)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def matplotlib_ms(scene):
    """Milliseconds per frame: the undeformed layer kept by blitting; every layer drawn on one
    reused figure; and on a new figure for every frame."""
    return {
        "kept": median_ms(BlittedPlot(scene).draw, scene),
        "whole": median_ms(Plot(scene).draw, scene),
        "new figure": median_ms(draw_on_new_figure, scene),
    }


def print_table(results, mpl):
    rows = []
    ours = {}
    for b in results["benchmarks"]:
        # The name as the source gives it: "/iterations:1/manual_time" says nothing to the reader.
        name = re.sub(r"/(iterations:\d+|manual_time)", "", b["name"])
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
        # The Info log's roads: one log against another (the full log against the empty one,
        # the log of one long line against the log of lines), as "second_per_first".
        for counter, ratio in b.items():
            if "_per_" in counter:
                second, first = (part.replace("_", " ") for part in counter.split("_per_"))
                rows.append((f"{name}, {second} / {first}", f"{ratio:.2f} x", "", "", ""))
        # A road timed by the wall and by the CPU time of the whole process, as "what_ms" beside
        # "what_cpu_ms".
        for counter, cpu in b.items():
            if counter.endswith("_cpu_ms"):
                what = counter[: -len("_cpu_ms")]
                rows.append((f"{name}, {what}: wall / CPU", f"{b[what + '_ms']:.0f} / {cpu:.0f} ms", "", "", ""))
    steps = sorted((int(n.split("/")[1]), ms) for n, ms in ours.items() if n.startswith("BM_TickSteps/"))
    if len(steps) >= 3:
        slope, offset = np.polyfit([n for n, _ in steps], [ms for _, ms in steps], 1)
        worst = max(abs(ms - (offset + slope * n)) / ms for n, ms in steps)
        rows.append(
            ("BM_TickSteps, fitted line", f"{offset:.2f} ms + {slope * 1000:.3f} ms/1000 steps", "", "", "")
        )
        rows.append(("BM_TickSteps, worst distance from it", f"{worst * 100:.0f} %", "", "", ""))
    yardsticks = (
        ("kept", "matplotlib, big plot, undeformed layer kept (blitting)"),
        ("whole", "matplotlib, big plot, every layer drawn each frame"),
        ("new figure", "matplotlib, big plot, new figure per frame"),
    )
    for key, name in yardsticks:
        rows.append((name, f"{mpl[key]:.3f} ms", "7", "", ""))
    if "BM_PlotBig" in ours:
        for key, name in yardsticks:
            rows.append((f"{name} / BM_PlotBig", f"{mpl[key] / ours['BM_PlotBig']:.1f} x", "", "", ""))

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
    scene_path, *results_paths = sys.argv[1:]
    results = {"benchmarks": []}
    for path in results_paths:
        with open(path) as f:
            results["benchmarks"] += json.load(f)["benchmarks"]
    print_table(results, matplotlib_ms(load_scene(scene_path)))


if __name__ == "__main__":
    main()

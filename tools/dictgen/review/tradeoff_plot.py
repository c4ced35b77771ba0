#!/usr/bin/python3
"""Plots words changed against the natural share of replaced words, one point
per setting, from a table with the columns: setting, words changed on help
prose (%), words changed on fiction (%), natural share (%).
Usage: tradeoff_plot.py TABLE.tsv OUT.png (Debian's python3-matplotlib)."""
import sys

import matplotlib

matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402


def main():
    table, out = sys.argv[1:3]
    rows = [line.rstrip('\n').split('\t') for line in open(table, encoding='utf-8') if line.strip()]
    rows = [r for r in rows[1:] if len(r) >= 4]
    fig, ax = plt.subplots(figsize=(7, 4.5))
    for column, marker, genre in ((1, 'o', 'help'), (2, 's', 'fiction')):
        xs = [float(r[column]) for r in rows]
        ys = [float(r[3]) for r in rows]
        ax.plot(xs, ys, marker=marker, label=genre)
        if genre == 'help':
            for r, x, y in zip(rows, xs, ys):
                ax.annotate(r[0], (x, y), textcoords='offset points', xytext=(6, 2), fontsize=8)
    ax.axhline(75, color='grey', linestyle=':', linewidth=1)
    ax.axvline(10, color='grey', linestyle=':', linewidth=1)
    ax.set_xlabel('words changed, %')
    ax.set_ylabel('replaced words natural, % (context verdicts)')
    ax.set_title('"Много вариантов": depth against natural share')
    ax.legend()
    fig.tight_layout()
    fig.savefig(out, dpi=100)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""The analytics report's counts, skipped lines and plot on a small analytics file."""

import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "analytics-report")
FIXTURE = os.path.join(HERE, "fixtures", "analytics.jsonl")
SVG = "{http://www.w3.org/2000/svg}"


def report(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class AnalyticsReport(unittest.TestCase):
    def test_counts_each_level_in_number_order(self):
        run = report(FIXTURE)
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = [line.split() for line in run.stdout.splitlines()[1:]]
        # level, starts, wins, deaths, win rate; a start without an end (level 3) counts as neither.
        self.assertEqual(rows, [
            ["1", "2", "1", "1", "50%"],
            ["2", "1", "1", "0", "100%"],
            ["3", "1", "0", "0", "0%"],
            ["10", "2", "0", "1", "0%"],
            ["all", "6", "2", "2", "33%"],
        ])

    def test_names_the_lines_it_skips(self):
        # An end without its outcome and a line cut short; other events and blank lines are no error.
        self.assertIn("skipped 2 line(s) that are no game event: 11, 14", report(FIXTURE).stderr)

    def test_plots_starts_and_finishes_to_scale(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "report.svg")
            self.assertEqual(report(FIXTURE, "--out", out).returncode, 0)
            root = ElementTree.parse(out).getroot()
        groups = root.findall(f"{SVG}g[@class='level']")
        self.assertEqual([g.get("data-level") for g in groups], ["1", "2", "3", "10"])

        def height(group, kind):
            return float(group.find(f"{SVG}rect[@class='{kind}']").get("height"))

        level1, level2 = groups[0], groups[1]
        unit = height(level2, "starts")
        self.assertGreater(unit, 0)
        self.assertAlmostEqual(height(level1, "starts"), 2 * unit, places=1)
        self.assertAlmostEqual(height(level1, "wins"), unit, places=1)
        self.assertAlmostEqual(height(level1, "deaths"), unit, places=1)
        self.assertEqual(height(groups[2], "wins") + height(groups[2], "deaths"), 0)

    def test_a_missing_file_is_status_2(self):
        run = report(os.path.join(HERE, "no-such-file.jsonl"))
        self.assertEqual(run.returncode, 2)
        self.assertIn("no-such-file.jsonl", run.stderr)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Reads Ledgerly's .csv and .json exports the way other programs do.

check_exports.py <csv file> <json file> <result file>

The CSV goes through Python's csv module and through LibreOffice (headless,
converted to HTML, whose table cells are read back); the JSON through
Python's json module, with the sums of its counts. What they read is
written as "key=value" lines (UTF-8) to the result file, which appears
whole once everything is read.
"""
import csv
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self._cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self._cell = ""

    def handle_endtag(self, tag):
        if tag == "td" and self._cell is not None:
            self.rows[-1].append(self._cell.strip())
            self._cell = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data


def calc_rows(path):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "export.csv")
        shutil.copyfile(path, source)
        soffice = shutil.which("soffice") or "/usr/bin/soffice"
        env = dict(os.environ, HOME=work, PATH="/usr/local/bin:/usr/bin:/bin",
                   LANG="zh_CN.UTF-8", LC_ALL="zh_CN.UTF-8")
        # Opened as UTF-8, comma-separated with double quotes: what a
        # spreadsheet program's text import is told or finds from the BOM.
        subprocess.run([soffice, "--headless", "--norestore",
                        "--infilter=Text - txt - csv (StarCalc):44,34,76,1",
                        "--convert-to", "html", "--outdir", work, source],
                       cwd=work, env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        cells = Cells()
        with open(os.path.join(work, "export.html"), encoding="utf-8") as page:
            cells.feed(page.read())
        return [row for row in cells.rows if row]


def main():
    csv_path, json_path, result_path = sys.argv[1:4]
    found = {}
    with open(csv_path, "rb") as raw:
        data = raw.read()
    found["csv_bom"] = str(data.startswith(b"\xef\xbb\xbf"))
    found["csv_crlf"] = str(data.split(b"\n")[0].endswith(b"\r"))
    with open(csv_path, encoding="utf-8-sig", newline="") as text:
        rows = list(csv.reader(text))
    found["csv_header"] = "|".join(rows[0])
    found["csv_rows"] = str(len(rows) - 1)
    found["csv_first"] = "|".join(rows[1])

    calc = calc_rows(csv_path)
    found["calc_header"] = "|".join(calc[0])
    found["calc_rows"] = str(len(calc) - 1)
    found["calc_first"] = "|".join(calc[1])

    with open(json_path, encoding="utf-8") as text:
        document = json.load(text)
    found["json_format"] = "%s %s %s" % (
        document["format"], document["version"],
        bool(re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", document["exported"])))
    found["json_columns"] = "|".join(c["name"] + ":" + c["title"] for c in document["columns"])
    found["json_rows"] = str(len(document["rows"]))
    found["json_first_net"] = document["rows"][0]["NetName"]
    for name in ("UseTimeI", "UseMin", "RecByteI", "SentByteI"):
        values = [row[name] for row in document["rows"]]
        if not all(isinstance(v, int) for v in values):
            raise SystemExit("%s is not a number in every row: %r" % (name, values))
        found[name] = str(sum(values))

    with open(result_path + ".part", "w", encoding="utf-8", newline="\n") as out:
        for key, value in found.items():
            out.write("%s=%s\n" % (key, value.replace("\r", "\\r").replace("\n", "\\n")))
    os.replace(result_path + ".part", result_path)


if __name__ == "__main__":
    try:
        main()
    except BaseException as error:  # the test waits for the result file: leave the reason there
        with open(sys.argv[3], "w", encoding="utf-8") as out:
            out.write("error=%r\n" % (error,))
        raise

#!/usr/bin/env python3
"""Fails when a translatable text of the sources has no finished translation in a .ts file.

lupdate runs over the given source folders into a scratch copy of each translation file, so
the file in the tree is never touched. Every text lupdate then lists must carry a translation
that is neither marked unfinished nor empty (each plural form included) and that keeps the
source's placeholders (%1, %2, ..., %n); each one that does not is named with its context. Texts
that lupdate marks vanished (no longer in the sources) do not count.

    check-translations.py --lupdate PATH --root DIR --scan companion --scan common FILE.ts...
    check-translations.py --lupdate PATH --self-test
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


PLACEHOLDER = re.compile(r"%(?:\d+|n)")


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def messages(ts_path):
    """(context, source, state) for every live message of a .ts file; state is 'ok',
    'unfinished', 'empty' or 'placeholders' (one lost or added)."""
    result = []
    root = ET.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name", default="")
        for message in context.iter("message"):
            source = message.findtext("source", default="")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            if kind == "unfinished":
                state = "unfinished"
            else:
                forms = translation.findall("numerusform")
                texts = [f.text or "" for f in forms] if forms else [translation.text or ""]
                if not all(t.strip() for t in texts):
                    state = "empty"
                elif any(placeholders(t) != placeholders(source) for t in texts if "%n" not in source):
                    state = "placeholders"
                else:
                    state = "ok"
            result.append((name, source, state))
    return result


def check(lupdate, root, scan, ts_files, out=sys.stdout):
    """Returns the number of texts without a finished translation over all files."""
    problems = 0
    with tempfile.TemporaryDirectory(prefix="ts-check-") as scratch:
        for ts in ts_files:
            known = {(c, s) for c, s, _ in messages(ts)}
            copy = os.path.join(scratch, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            run = subprocess.run([lupdate, "-silent", "-locations", "none", *scan, "-ts", copy],
                                 cwd=root, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0:
                out.write(f"{os.path.basename(ts)}: lupdate failed:\n{run.stdout}\n")
                problems += 1
                continue
            found = messages(copy)
            if not found:
                out.write(f"{os.path.basename(ts)}: lupdate found no translatable text in {scan}\n")
                problems += 1
                continue
            missing = 0
            for context, source, state in found:
                if state == "ok":
                    continue
                if (context, source) not in known:
                    why = "missing"
                elif state in ("empty", "placeholders"):
                    why = state
                else:
                    why = "unfinished"
                out.write(f"{os.path.basename(ts)}: {why}: [{context}] {source!r}\n")
                missing += 1
            out.write(f"{os.path.basename(ts)}: {len(found) - missing} of {len(found)} texts translated\n")
            problems += missing
    return problems


SELF_TEST_SOURCE = """\
#include <QObject>
class Panel : public QObject {
  Q_OBJECT
  void build() {
    tr("Done");
    tr("Open");
    tr("Close");
    tr("Save");
    tr("%n file(s)", nullptr, 2);
    tr("Saved %1 of %2");
  }
};
"""

SELF_TEST_TS = """\
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Panel</name>
    <message><source>Done</source><translation>Fertig</translation></message>
    <message><source>Open</source><translation type="unfinished">Offen</translation></message>
    <message><source>Close</source><translation></translation></message>
    <message numerus="yes"><source>%n file(s)</source><translation><numerusform>%n Datei</numerusform><numerusform></numerusform></translation></message>
    <message><source>Saved %1 of %2</source><translation>%1 gesichert</translation></message>
    <message><source>Gone</source><translation type="vanished">Weg</translation></message>
</context>
</TS>
"""


def self_test(lupdate):
    """The checker names a text that is missing, unfinished, empty or has an empty plural form,
    and passes a file where all are done."""
    import io
    with tempfile.TemporaryDirectory(prefix="ts-selftest-") as folder:
        os.mkdir(os.path.join(folder, "src"))
        with open(os.path.join(folder, "src", "panel.cpp"), "w", encoding="utf-8") as f:
            f.write(SELF_TEST_SOURCE)
        ts = os.path.join(folder, "app_de.ts")
        with open(ts, "w", encoding="utf-8") as f:
            f.write(SELF_TEST_TS)
        before = open(ts, encoding="utf-8").read()
        report = io.StringIO()
        count = check(lupdate, folder, ["src"], [ts], report)
        text = report.getvalue()
        expected = ["missing: [Panel] 'Save'", "unfinished: [Panel] 'Open'", "empty: [Panel] 'Close'",
                    "empty: [Panel] '%n file(s)'", "placeholders: [Panel] 'Saved %1 of %2'"]
        failures = [e for e in expected if e not in text]
        if count != len(expected):
            failures.append(f"{count} problems reported, {len(expected)} expected")
        if "'Done'" in text or "'Gone'" in text:
            failures.append("a finished or vanished text was reported")
        if open(ts, encoding="utf-8").read() != before:
            failures.append("the checked file was changed")
        done = (SELF_TEST_TS.replace('<translation type="unfinished">Offen', "<translation>Offen")
                .replace("<translation></translation>", "<translation>Schließen</translation>")
                .replace("<numerusform></numerusform>", "<numerusform>%n Dateien</numerusform>")
                .replace("%1 gesichert", "%1 von %2 gesichert")
                .replace("</context>", "    <message><source>Save</source><translation>Sichern</translation></message>\n</context>"))
        with open(ts, "w", encoding="utf-8") as f:
            f.write(done)
        report = io.StringIO()
        if check(lupdate, folder, ["src"], [ts], report) != 0:
            failures.append("a complete file was refused:\n" + report.getvalue())
    if failures:
        print("self-test failed:\n  " + "\n  ".join(failures) + "\n--- report ---\n" + text)
        return 1
    print("self-test passed")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--root", default=".")
    parser.add_argument("--scan", action="append", default=[])
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("ts", nargs="*")
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.lupdate)
    if not args.ts or not args.scan:
        parser.error("name the source folders (--scan) and at least one .ts file")
    problems = check(args.lupdate, args.root, args.scan, [os.path.abspath(t) for t in args.ts])
    if problems:
        print(f"{problems} text(s) without a finished translation")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Drives baldix through a pipe on the moored-barge example, as a supervising program would.

usage: static_pipe_client.py <baldix> <example folder> <run folder>

The run folder gets the example's system file and a defaults file whose line 4 is "gbatch".
The client sends one command at a time and reads one status line after each, with a time-out.
It fails unless every status line is 0, standard output holds nothing else, baldix exits with
0, and the static result file gives the hand solution: surge (1000 - 200) / (100 + 300) = 2,
heave 0 (the restoring, referred to the unloaded position one draught up, carries the weight
there: C33 x 5 = m g), both element forces 800, and the positioning elements' component of the
body's static forces (component 21) summing to zero in surge.
"""
import os
import select
import shutil
import subprocess
import sys

COMMANDS = ["READ_SYS", "CALC_EQ 100 0.1 0.1 1 10000 1", "PRINT_RES 1", "WRITE_INI",
            "STA_EXIT"]
TIMEOUT = 120.0


def fail(text):
    print("FAILED: " + text)
    sys.exit(1)


def read_line(stream, what):
    ready, _, _ = select.select([stream], [], [], TIMEOUT)
    if not ready:
        fail("no status line after " + what + " within %.0f s" % TIMEOUT)
    line = stream.readline()
    if not line:
        fail("standard output ended after " + what)
    return line.rstrip("\n")


def psc_values(path):
    """The body's position, its force components and its element lines."""
    with open(path) as f:
        lines = [l.rstrip("\n") for l in f]
    if lines[0].rstrip() != "ORVA_PSC_FILE":
        fail("not a static result file: " + path)
    at = lines.index("'IBDY".ljust(80))
    position = [float(v) for v in lines[at + 5].split()]
    counts = [int(v) for v in lines[at + 7].split()]
    ncomp = int(lines[at + 9])
    components = [[float(v) for v in lines[at + 10 + c].split()] for c in range(ncomp)]
    first = at + 10 + ncomp
    if lines[first].rstrip() != "'Element forces":
        fail("no element forces line")
    elements = [[float(v) for v in lines[first + 1 + e].split()] for e in range(sum(counts))]
    return position, counts, components, elements


def main():
    baldix, example, run = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    shutil.copy(os.path.join(example, "sys-BARGE.dat"), run)
    with open(os.path.join(run, "ORVA_DEF.DAT"), "w") as f:
        f.write("BATCH\nBARGE\nCALM\ngbatch\n\n")
    proc = subprocess.Popen([baldix], cwd=run, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, bufsize=1)
    for command in COMMANDS:
        proc.stdin.write(command + "\n")
        proc.stdin.flush()
        status = read_line(proc.stdout, command)
        if status != "%12d" % 0:
            fail("status line %r after %s" % (status, command))
    proc.stdin.close()
    rest = proc.stdout.read()
    code = proc.wait(timeout=TIMEOUT)
    if rest:
        fail("further output on standard output: %r" % rest)
    if code != 0:
        fail("exit status %d" % code)

    position, counts, components, elements = psc_values(os.path.join(run, "psc-BARGE-CALM.lis"))
    checks = [("surge", position[0], 2.0), ("heave", position[2], 0.0)]
    checks += [("element %d force" % (e + 1), elements[e][0], 800.0) for e in range(counts[0])]
    checks.append(("surge of the positioning elements", components[20][0], 0.0))
    for name, got, want in checks:
        if abs(got - want) > 1e-3 * max(1.0, abs(want)):
            fail("%s %.6g, hand solution %.6g" % (name, got, want))
    if counts[0] != 2:
        fail("%d positioning elements, 2 expected" % counts[0])
    if not os.path.isfile(os.path.join(run, "ini-BARGE-CALM.qel")):
        fail("no initial-condition file")
    print("surge %.4f, heave %.4f, element forces %s: as the hand solution" %
          (position[0], position[2], ", ".join("%.1f" % e[0] for e in elements[:counts[0]])))


if __name__ == "__main__":
    main()

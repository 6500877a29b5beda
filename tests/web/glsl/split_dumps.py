#!/usr/bin/env python3
"""Splits softpipe's shader dumps into TGSI fixtures and their manifest.

  split_dumps.py OUT_DIR PROGRAM=DUMP...

Each DUMP is a program's stderr under SOFTPIPE_DEBUG=vs,fs,use_tgsi.  Every
distinct shader becomes OUT_DIR/<first program>-<vs|fs>-<n>.tgsi, and
OUT_DIR/MANIFEST lists, one a line, each file and the programs that made it.
"""
import os
import re
import sys

out = sys.argv[1]
shaders = {}  # text -> programs
order = []
for arg in sys.argv[2:]:
    program, path = arg.split("=", 1)
    current = None
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line in ("FRAG", "VERT"):
                current = [line]
                continue
            if current is None:
                continue
            current.append(line)
            if re.match(r"^\s*\d+: END$", line):
                text = "\n".join(current) + "\n"
                if text not in shaders:
                    order.append(text)
                    shaders[text] = []
                if program not in shaders[text]:
                    shaders[text].append(program)
                current = None
counts = {}
lines = []
for text in order:
    first = shaders[text][0]
    kind = "fs" if text.startswith("FRAG") else "vs"
    counts[(first, kind)] = counts.get((first, kind), 0) + 1
    name = "%s-%s-%d.tgsi" % (first, kind, counts[(first, kind)])
    with open(os.path.join(out, name), "w") as f:
        f.write(text)
    lines.append("%s %s\n" % (name, " ".join(shaders[text])))
with open(os.path.join(out, "MANIFEST"), "w") as f:
    f.writelines(lines)
print("%d shaders" % len(order))

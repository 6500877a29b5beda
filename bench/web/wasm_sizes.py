#!/usr/bin/env python3
"""What takes a WebAssembly module's bytes: the size of each section, and of
each function's body by the name section's names (a module linked with
--profiling-funcs or -g has them), summed by a name prefix as well.

  wasm_sizes.py MODULE.wasm [TOP]      TOP functions listed (default 60)
"""
import collections
import sys


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def main():
    data = open(sys.argv[1], 'rb').read()
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    at, sections, bodies, names, imported = 8, [], [], {}, 0
    while at < len(data):
        kind = data[at]
        size, start = leb(data, at + 1)
        end = start + size
        label = str(kind)
        if kind == 0:
            length, p = leb(data, start)
            label = 'custom:' + data[p:p + length].decode()
            if label == 'custom:name':
                p += length
                while p < end:
                    sub, p = leb(data, p)
                    sub_size, p = leb(data, p)
                    if sub == 1:
                        count, q = leb(data, p)
                        for _ in range(count):
                            index, q = leb(data, q)
                            length, q = leb(data, q)
                            names[index] = data[q:q + length].decode(errors='replace')
                            q += length
                    p += sub_size
        elif kind == 2:  # imports: functions among them come first in the index space
            count, p = leb(data, start)
            for _ in range(count):
                for _ in range(2):
                    length, p = leb(data, p)
                    p += length
                what = data[p]
                p += 1
                if what == 0:
                    imported += 1
                    _, p = leb(data, p)
                elif what == 1:
                    p += 1
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif what == 2:
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                else:
                    p += 2
        elif kind == 10:
            count, p = leb(data, start)
            for i in range(count):
                body, q = leb(data, p)
                bodies.append((imported + i, q + body - p))
                p = q + body
        sections.append((label, size))
        at = end
    section_names = {'1': 'type', '2': 'import', '3': 'function', '4': 'table', '5': 'memory',
                     '6': 'global', '7': 'export', '8': 'start', '9': 'elem', '10': 'code',
                     '11': 'data', '12': 'datacount'}
    print('section bytes')
    for label, size in sections:
        print(f'{section_names.get(label, label)} {size}')
    print(f'functions {len(bodies)}')
    print('bytes function')
    for index, size in sorted(bodies, key=lambda b: -b[1])[:top]:
        print(f'{size} {names.get(index, index)}')
    groups = collections.Counter()
    for index, size in bodies:
        name = names.get(index, '?')
        for prefix in ('_mesa_', 'st_', 'nir_', 'glsl', 'ast_', 'ir_', 'tgsi_', 'util_format', 'sp_',
                       'draw_', 'vbo_', 'u_', 'ralloc', 'fg', 'glu', 'lp_', 'save_', 'exec_',
                       'builtin', '_Z', 'blob', 'spirv', 'vtn', 'pp_', 'cso_', 'util_', 'trace_',
                       'gl', 'translate_', 'softpipe'):
            if name.startswith(prefix):
                groups[prefix] += size
                break
        else:
            groups['(other)'] += size
    print('bytes prefix')
    for prefix, size in groups.most_common():
        print(f'{size} {prefix}')


main()

#!/usr/bin/env python3
"""The functions that Asyncify must instrument in the web build.

    asyncify_only.py PROBE.wat LIST.txt

PROBE.wat is the program linked without optimisation (so nothing is inlined
and the imports keep their names), with its function names, as wasm-dis
prints it. LIST.txt gets the name of every function that can be on the stack
when the program waits for the browser: those that call an asynchronous
import (EM_ASYNC_JS) and, over and over, their callers. Asyncify instruments
only these (-sASYNCIFY_ONLY=@LIST.txt) where it would otherwise instrument
every function that makes an indirect call, and so nearly all of the program.

Calls are followed as the program makes them:
  - a direct call;
  - a call through emscripten's invoke_* (a call inside a try or cleanup
    region) whose target is a constant: a direct call to that function;
  - an indirect call (a virtual function, a function pointer, or an invoke_*
    of a computed target) made by a function of the platform layer
    (platform::...): it may reach any function that waits. The platform layer
    is where the program's waits are reached through a pointer (the backend's
    virtual functions, the program keys' actions); an indirect call anywhere
    else (the sheet's callbacks, CGAL's virtual functions) never waits.
An invoke_* reaches its target through emscripten's dynCall_* of its
signature, which is listed with it.
The names are those of the probe, which the optimised program keeps for
every function it does not inline away (a function that inlines a listed one
is listed itself, being its caller) or merge with a similar one (each name
is listed again as the merged function's).
"""
import re
import sys
from collections import defaultdict

VALUE_TYPES = {'i32': 'i', 'i64': 'j', 'f32': 'f', 'f64': 'd'}
# emscripten's own imports that wait (its ASYNCIFY_IMPORTS), beside the
# program's EM_ASYNC_JS functions (imported as __asyncjs__NAME). Not fd_sync:
# it waits only for a file system that syncs (IDBFS), and the page's files
# are in memory (MEMFS), where fsync returns at once.
ASYNC_IMPORTS = {'emscripten_sleep', 'emscripten_wget', 'emscripten_wget_data', 'emscripten_idb_load',
                 'emscripten_idb_store', 'emscripten_idb_delete', 'emscripten_idb_exists',
                 'emscripten_idb_load_blob', 'emscripten_idb_store_blob', 'SDL_Delay', 'emscripten_scan_registers',
                 'emscripten_lazy_load_code', 'emscripten_fiber_swap', '_emval_await', '_dlopen_js'}


def signature(text):
    params = re.findall(r'\(param ([^)]*)\)', text)
    result = re.search(r'\(result ([^)]*)\)', text)
    return ((VALUE_TYPES[result.group(1).split()[0]] if result else 'v') +
            ''.join(VALUE_TYPES[t] for p in params for t in p.split() if t in VALUE_TYPES))


def human(name):
    # wasm-dis writes characters other than a name's own as \hh.
    return re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: asyncify_only.py PROBE.wat LIST.txt')
    imports = {}               # internal name -> imported field
    functions = set()
    bodies = defaultdict(list)
    table = {}                 # table index -> function
    constants = {}             # a global holding a function's table index -> that index
    current = None
    with open(sys.argv[1], encoding='utf-8', errors='replace') as wat:
        for line in wat:
            line = line.rstrip('\n')
            if line.startswith(' (import '):
                m = re.match(r' \(import "[^"]*" "([^"]*)" \(func \$([^\s)]+)', line)
                if m:
                    imports[m.group(2)] = m.group(1)
                current = None
            elif line.startswith(' (func '):
                current = re.match(r' \(func \$([^\s)]+)', line).group(1)
                functions.add(current)
            elif line.startswith(' (elem '):
                m = re.match(r' \(elem \(i32\.const (\d+)\) (.*)\)$', line)
                if m:
                    for i, name in enumerate(m.group(2).split()):
                        table[int(m.group(1)) + i] = name[1:]
                current = None
            elif line.startswith(' (global '):
                m = re.match(r' \(global \$([^\s)]+) i32 \(i32\.const (\d+)\)\)', line)
                if m:
                    constants[m.group(1)] = int(m.group(2))
                current = None
            elif line.startswith(' ('):
                current = None
            elif current:
                bodies[current].append(line)

    calls = defaultdict(set)
    indirect = set()           # the functions that make an indirect call
    invokes = defaultdict(set)  # function -> (signature, target or None) of its invoke_* calls
    for function, lines in bodies.items():
        for i, line in enumerate(lines):
            m = re.search(r'\(call \$([^\s)]+)', line)
            if m:
                callee = m.group(1)
                if imports.get(callee, '').startswith('invoke_'):
                    kind = imports[callee][len('invoke_'):]
                    target = lines[i + 1].strip() if i + 1 < len(lines) else ''
                    index = re.match(r'\(i32\.const (\d+)\)$', target)
                    got = re.match(r'\(global\.get \$([^\s)]+)\)$', target)
                    if index and int(index.group(1)) in table:
                        target = table[int(index.group(1))]
                    elif got and constants.get(got.group(1)) in table:
                        target = table[constants[got.group(1)]]
                    else:
                        target = None
                        indirect.add(function)
                    if target:
                        calls[function].add(target)
                    invokes[function].add((kind, target))
                else:
                    calls[function].add(callee)
            elif '(call_indirect ' in line:
                indirect.add(function)

    waits = {name for name, field in imports.items() if field.startswith('__asyncjs__') or field in ASYNC_IMPORTS}
    if not waits:
        sys.exit('asyncify_only.py: the probe imports no EM_ASYNC_JS function; were its imports renamed?')
    waiting = set(waits)
    changed = True
    while changed:
        changed = False
        for function in functions - waiting:
            if calls[function] & waiting or (function in indirect and human(function).startswith('platform::')):
                waiting.add(function)
                changed = True
    # An invoke_* calls its target through emscripten's dynCall_* of the same
    # signature, which is then on the stack too.
    for function in sorted(waiting):
        for kind, target in invokes[function]:
            trampoline = 'dynCall_' + kind
            reaches = target in waiting if target else human(function).startswith('platform::')
            if reaches and trampoline in functions:
                waiting.add(trampoline)
    listed = sorted(human(name) for name in waiting - waits)
    if 'main' not in listed:
        sys.exit('asyncify_only.py: main does not reach a wait: the probe is not the program')
    # binaryen's optimiser, which runs before Asyncify, merges functions that
    # differ only in their constants (a Delay and a DelayUnlessKey that pass
    # false and true on to the same wait) into one that takes them as
    # arguments, named after the first of them: that one is listed too.
    merged = ['byn$mgfn-shared$' + name for name in listed]
    with open(sys.argv[2], 'w', encoding='utf-8') as out:
        out.write(''.join(name + '\n' for name in listed + merged))


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Writes the import stub (x86-64 assembly) that binds a shared library lazily.

Every function the library exports gets a hidden trampoline of the same name that jumps
through a slot. Slots start at a small per-function thunk that enters the library's
first-call entry; that entry saves the caller's argument state, asks TavImportResolve
(platform/ImportResolver.cpp) to load the library and patch every slot, restores the
state and jumps to the real function. Later calls go straight through the slot.

Usage: generate_import_stubs.py LIBRARY OUTPUT.S [--nm NM] [--readelf READELF]
                                [--functions NAME ...] [--system]

--functions limits the stub to the functions named, for a large library of which the
program calls few: each slot costs relocations at every start. --system marks a library
of the system: it is loaded by its SONAME without the load hook and never unloaded.
"""

import argparse
import re
import subprocess
import sys

# Strong functions only: 'W' weak symbols are inline or template instantiations the
# program carries itself, and data can never go through a trampoline.
FUNCTION_TYPES = {"T", "i"}
# Linker-provided section entry points, exported by some older toolchains.
NEVER_IMPORTED = {"_init", "_fini"}

# Argument state saved around the resolver: SSE, AVX, MPX bounds, AVX-512 mask and upper
# halves (the set glibc's lazy PLT resolver saves). Only enabled components are written.
XSAVE_MASK = 0xEE
XSAVE_HEADER_OFFSET = 512
XSAVE_HEADER_SIZE = 64


def run(tool, *args):
    return subprocess.run([tool, *args], check=True, capture_output=True, text=True).stdout


def exported_functions(nm, library):
    names = set()
    for line in run(nm, "-D", "--defined-only", library).splitlines():
        fields = line.split()
        if len(fields) != 3 or fields[1] not in FUNCTION_TYPES:
            continue
        name = fields[2].split("@", 1)[0]
        if name not in NEVER_IMPORTED:
            names.add(name)
    return sorted(names)


def soname_of(readelf, library):
    match = re.search(r"\(SONAME\)\s+Library soname: \[([^\]]+)\]", run(readelf, "-d", library))
    if not match:
        sys.exit(f"{library}: no SONAME; the stub needs the name the library is loaded by")
    return match.group(1)


def asm_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def first_call_entry():
    # On entry: r11 = slot index, the stack as the caller left it for the real function.
    header_zeroing = "\n".join(
        f"    movq $0, {XSAVE_HEADER_OFFSET + offset}(%rsp)"
        for offset in range(0, XSAVE_HEADER_SIZE, 8))
    return f"""\
    .text
    .p2align 4
    .type tav_import_first_call, @function
tav_import_first_call:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    pushq %rax
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %r10
    pushq %r11
    pushq %rbx
    .cfi_offset %rbx, -96
    # Size of the state area for the components this CPU and kernel enabled.
    movl $0xd, %eax
    xorl %ecx, %ecx
    cpuid
    subq %rbx, %rsp
    andq $-64, %rsp
    # xsave leaves the reserved header bytes alone and xrstor faults unless they are 0.
{header_zeroing}
    movl ${XSAVE_MASK:#x}, %eax
    xorl %edx, %edx
    xsave (%rsp)
    leaq .Ltav_table(%rip), %rdi
    movq -72(%rbp), %rsi
    call TavImportResolve@PLT
    movq %rax, -72(%rbp)
    movl ${XSAVE_MASK:#x}, %eax
    xorl %edx, %edx
    xrstor (%rsp)
    leaq -80(%rbp), %rsp
    popq %rbx
    popq %r11
    popq %r10
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rax
    popq %rbp
    .cfi_def_cfa %rsp, 8
    jmp *%r11
    .cfi_endproc
    .size tav_import_first_call, .-tav_import_first_call
"""


def stub_source(library, soname, functions, system):
    count = len(functions)
    out = [f"# Import stub of {soname}, generated from {library}. Do not edit.", ""]

    out += ["    .section .rodata.str1.1, \"aMS\", @progbits, 1",
            f".Ltav_soname: .asciz {asm_string(soname)}"]
    out += [f".Ltav_name_{i}: .asciz {asm_string(name)}" for i, name in enumerate(functions)]

    # Layout of ImportTable in ImportResolver.cpp.
    out += ["", "    .data", "    .p2align 3", ".Ltav_table:",
            "    .quad .Ltav_soname",
            f"    .quad {count}",
            "    .quad .Ltav_names",
            "    .quad .Ltav_slots",
            "    .quad 0",
            "    .quad 0",
            f"    .quad {1 if system else 0}",
            ".Ltav_slots:"]
    out += [f"    .quad .Ltav_lazy_{i}" for i in range(count)]
    out += ["", "    .section .data.rel.ro, \"aw\"", "    .p2align 3", ".Ltav_names:"]
    out += [f"    .quad .Ltav_name_{i}" for i in range(count)]
    out += ["", first_call_entry()]

    for i in range(count):
        out += [f".Ltav_lazy_{i}:", f"    movl ${i}, %r11d", "    jmp tav_import_first_call"]
    out.append("")
    for i, name in enumerate(functions):
        quoted = asm_string(name)
        out += ["    .p2align 3",
                f"    .globl {quoted}",
                f"    .hidden {quoted}",
                f"    .type {quoted}, @function",
                f"{quoted}:",
                f"    jmp *.Ltav_slots+{8 * i}(%rip)",
                f"    .size {quoted}, .-{quoted}"]
    out += ["", "    .section .note.GNU-stack, \"\", @progbits", ""]
    return "\n".join(out)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("library")
    parser.add_argument("output")
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--readelf", default="readelf")
    parser.add_argument("--functions", nargs="+", metavar="NAME")
    parser.add_argument("--system", action="store_true")
    args = parser.parse_args()

    functions = exported_functions(args.nm, args.library)
    if args.functions:
        missing = sorted(set(args.functions) - set(functions))
        if missing:
            sys.exit(f"{args.library} does not export {', '.join(missing)}")
        functions = sorted(set(args.functions))
    soname = soname_of(args.readelf, args.library)
    write_if_changed(args.output, stub_source(args.library, soname, functions, args.system))


if __name__ == "__main__":
    main()

"""Footprint of an executable image: its size and its load-time imports.

    footprint.py --check QUORVELL_EXE BARE_EXE

checks that the bare program imports the same libraries as quorvell.exe (so
that the start-up ratio leaves their loading out) and that neither image
carries symbols (so that the sizes compare like with like), and exits 1 when
not, naming what differs. print_table.py uses the functions below.
"""
import os
import sys

import pefile


def image_footprint(path):
    """{'bytes', 'libraries' (lower-case names), 'functions', 'symbols'} of an
    image; 'symbols' counts its COFF symbol table, which stripping empties
    together with the debug sections."""
    image = pefile.PE(path, fast_load=True)
    image.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    libraries = []
    functions = 0
    for entry in getattr(image, "DIRECTORY_ENTRY_IMPORT", []):
        libraries.append(entry.dll.decode("ascii").lower())
        functions += len(entry.imports)
    symbols = image.FILE_HEADER.NumberOfSymbols
    image.close()
    return {
        "bytes": os.path.getsize(path),
        "libraries": sorted(libraries),
        "functions": functions,
        "symbols": symbols,
    }


def library_difference(quorvell, bare):
    """Lines naming the libraries that only one of the two images imports."""
    only_quorvell = sorted(set(quorvell["libraries"]) - set(bare["libraries"]))
    only_bare = sorted(set(bare["libraries"]) - set(quorvell["libraries"]))
    lines = []
    if only_quorvell:
        lines.append("only quorvell.exe imports: " + ", ".join(only_quorvell))
    if only_bare:
        lines.append("only the bare program imports: " + ", ".join(only_bare))
    return lines


def main(arguments):
    if len(arguments) != 3 or arguments[0] != "--check":
        print("usage: footprint.py --check QUORVELL_EXE BARE_EXE", file=sys.stderr)
        return 2
    quorvell = image_footprint(arguments[1])
    bare = image_footprint(arguments[2])
    difference = library_difference(quorvell, bare)
    for name, image in (("quorvell.exe", quorvell), ("the bare program", bare)):
        if image["symbols"]:
            difference.append("%s is not stripped (%d symbols)" % (name, image["symbols"]))
    for line in difference:
        print("footprint: " + line, file=sys.stderr)
    if difference:
        return 1
    print("footprint: both import the same %d libraries and carry no symbols"
          % len(quorvell["libraries"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

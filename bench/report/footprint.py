"""Footprint of an executable image: its size and its load-time imports.

    footprint.py --check QUORVELL_EXE BARE_EXE

checks that the bare program imports the same libraries as quorvell.exe (so
that the start-up ratio leaves their loading out) and exits 1 when it does
not, naming the difference. print_table.py uses the functions below.
"""
import os
import sys

import pefile


def image_footprint(path):
    """{'bytes', 'libraries' (lower-case names), 'functions'} of an image."""
    image = pefile.PE(path, fast_load=True)
    image.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    libraries = []
    functions = 0
    for entry in getattr(image, "DIRECTORY_ENTRY_IMPORT", []):
        libraries.append(entry.dll.decode("ascii").lower())
        functions += len(entry.imports)
    image.close()
    return {
        "bytes": os.path.getsize(path),
        "libraries": sorted(libraries),
        "functions": functions,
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
    for line in difference:
        print("footprint: " + line, file=sys.stderr)
    if difference:
        return 1
    print("footprint: both import the same %d libraries" % len(quorvell["libraries"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

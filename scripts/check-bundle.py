#!/usr/bin/python3
"""Tells, before and after a start under Wine, why the system would not or
did not load a bundle's executable.

  check-bundle.py EXECUTABLE SYSTEM_FOLDER
      Before the start: every library that the executable imports, and that
      the bundle's libraries it loads import in turn, must be in the bundle
      (the executable's folder) or provided by the system. Names each one
      that is neither and ends with status 53, the status Wine's loader gives
      such a start; ends with 0 when all are there.

  check-bundle.py --refused STATUS EXECUTABLE SYSTEM_FOLDER
      After the loader refused the start with STATUS: says so, and names each
      library of the bundle that the executable loads and that is present but
      not a loadable image.

SYSTEM_FOLDER is the Windows system folder of the Wine prefix that runs the
program (drive_c/windows/system32). A library is provided by the system when
a file of its name is there: Wine puts one there for every library it
implements, and the loader looks there after the executable's folder. An API
set name (api-*, ext-*) has no file: the loader maps it through the system's
API set schema (apisetschema.dll), so it is provided when the schema maps it
to a library that is there. Names are compared without regard to case, as the
loader does.

Needs pefile, installed for /usr/bin/python3.
"""
import os
import struct
import sys

import pefile

PROGRAM = "run"
LOADER_REFUSED = 53  # STATUS_DLL_NOT_FOUND (0xC0000135), as an exit status
IMAGE_FILE_MACHINE_AMD64 = 0x8664


def say(text):
    print("%s: %s" % (PROGRAM, text), file=sys.stderr)


def folder_names(folder):
    """Lower-case name -> file name, for the files in folder."""
    try:
        return {name.lower(): name for name in os.listdir(folder)
                if os.path.isfile(os.path.join(folder, name))}
    except OSError:
        return {}


def api_set_hosts(system_folder, system_names):
    """API set name up to its last hyphen -> the libraries it maps to, read
    from the schema (version 6) in the system's apisetschema.dll."""
    name = system_names.get("apisetschema.dll")
    if name is None:
        return {}
    try:
        image = pefile.PE(os.path.join(system_folder, name), fast_load=True)
    except (OSError, pefile.PEFormatError):
        return {}
    sections = [s for s in image.sections if s.Name.rstrip(b"\0") == b".apiset"]
    if not sections:
        return {}
    data = sections[0].get_data()
    version, _, _, count, entries = struct.unpack_from("<5I", data, 0)
    if version != 6:
        return {}

    def text(offset, length):
        return data[offset:offset + length].decode("utf-16-le").lower()

    sets = {}
    for index in range(count):
        (_, name_offset, _, hashed_length, value_offset,
         value_count) = struct.unpack_from("<6I", data, entries + 24 * index)
        hosts = []
        for value in range(value_count):
            _, _, _, host_offset, host_length = struct.unpack_from(
                "<5I", data, value_offset + 20 * value)
            if host_length:
                hosts.append(text(host_offset, host_length))
        sets[text(name_offset, hashed_length)] = hosts
    return sets


class System:
    def __init__(self, folder):
        self.folder = folder
        self.names = folder_names(folder)
        self._api_sets = None

    def provides(self, library):
        library = library.lower()
        if library in self.names:
            return True
        if library.startswith(("api-", "ext-")):
            if self._api_sets is None:
                self._api_sets = api_set_hosts(self.folder, self.names)
            # The loader ignores the last version number (after the last
            # hyphen) when it matches a set name.
            stem = library[:-4] if library.endswith(".dll") else library
            hosts = self._api_sets.get(stem[:stem.rfind("-")], [])
            return any(host in self.names for host in hosts)
        return False


def imported_libraries(path):
    """The names of the libraries the image imports at load time; None when
    the image cannot be read (the loader will say so)."""
    try:
        image = pefile.PE(path, fast_load=True)
        image.parse_data_directories(directories=[
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    except (OSError, pefile.PEFormatError):
        return None
    return [entry.dll.decode("ascii", "replace")
            for entry in getattr(image, "DIRECTORY_ENTRY_IMPORT", [])]


def loaded_from_bundle(executable, system):
    """Walks the imports from the executable through the bundle's libraries.
    Returns (bundle images in load order, {missing library: [importers]})."""
    folder = os.path.dirname(os.path.abspath(executable))
    bundle_names = folder_names(folder)
    images = [os.path.basename(executable)]
    missing = {}
    for image in images:  # grows while it is walked
        for library in imported_libraries(os.path.join(folder, image)) or []:
            key = library.lower()
            if key in bundle_names:
                if bundle_names[key] not in images:
                    images.append(bundle_names[key])
            elif not system.provides(library):
                missing.setdefault(library, []).append(image)
    return images, missing


def image_fault(path):
    """Why the loader cannot map this x86-64 image; None when it can."""
    try:
        image = pefile.PE(path, fast_load=True)
    except OSError as error:
        return "cannot be read (%s)" % error.strerror
    except pefile.PEFormatError as error:
        return "is not a Windows image (%s)" % error.value.rstrip(".")
    machine = image.FILE_HEADER.Machine
    if machine != IMAGE_FILE_MACHINE_AMD64:
        return "is built for machine 0x%x, not x86-64" % machine
    size = os.path.getsize(path)
    end = max([image.OPTIONAL_HEADER.SizeOfHeaders] +
              [s.PointerToRawData + s.SizeOfRawData for s in image.sections
               if s.SizeOfRawData])
    if end > size:
        return "is truncated (%d bytes; its headers and sections need %d)" % (
            size, end)
    return None


def check(executable, system):
    _, missing = loaded_from_bundle(executable, system)
    name = os.path.basename(executable)
    for library, importers in missing.items():
        say("%s, imported by %s, is neither in the bundle (%s) nor provided by "
            "the system (%s)" % (library, ", ".join(sorted(importers)),
                                 os.path.dirname(os.path.abspath(executable)),
                                 system.folder))
    if missing:
        say("%s was not started" % name)
        return LOADER_REFUSED
    return 0


def explain_refusal(status, executable, system):
    images, _ = loaded_from_bundle(executable, system)
    folder = os.path.dirname(os.path.abspath(executable))
    say("the system refused to load %s (exit status %d): a library it needs "
        "could not be loaded" % (os.path.basename(executable), status))
    faults = [(image, image_fault(os.path.join(folder, image)))
              for image in images]
    faults = [(image, fault) for image, fault in faults if fault]
    for image, fault in faults:
        say("%s %s" % (image, fault))
    if not faults:
        say("every library it loads from the bundle is a whole x86-64 image; "
            "WINEDEBUG=err+module shows the loader's own reason")
    return status


def main(arguments):
    if len(arguments) == 4 and arguments[0] == "--refused":
        return explain_refusal(int(arguments[1]), arguments[2],
                               System(arguments[3]))
    if len(arguments) == 2:
        return check(arguments[0], System(arguments[1]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

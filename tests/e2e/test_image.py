"""The image of quorvell.exe (header, imports, exports, resources) and the
bundle around it, read with pefile; nothing is run."""
import os
import re
import shutil
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

import pefile

sys.path.insert(0, os.path.dirname(__file__))
import e2e_support as e2e  # noqa: E402

e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_SYMBOLS")
IMAGE = pefile.PE(os.path.join(e2e.BUNDLE, e2e.EXECUTABLE_NAME))
# The bundle's images without symbols; their debug files, one per image.
SYMBOLS = os.environ["QUORVELL_SYMBOLS"]

ENGLISH_US = 1033

# The plugin libraries and the one function imported from each.
PLUGIN_LIBRARIES = {
    "file_selector_windows_plugin.dll": "FileSelectorWindowsRegisterWithRegistrar",
    "permission_handler_windows_plugin.dll": "PermissionHandlerWindowsPluginRegisterWithRegistrar",
    "screen_retriever_windows_plugin.dll": "ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar",
    "share_plus_plugin.dll": "SharePlusWindowsPluginCApiRegisterWithRegistrar",
    "url_launcher_windows_plugin.dll": "UrlLauncherWindowsRegisterWithRegistrar",
    "video_player_win_plugin.dll": "VideoPlayerWinPluginCApiRegisterWithRegistrar",
    "window_manager_plugin.dll": "WindowManagerPluginRegisterWithRegistrar",
}

# What the client classes and the shell call in flutter_windows.dll: the
# embedding's interface and nothing of the stand-in engine's own.
ENGINE_FUNCTIONS = [
    "FlutterDesktopEngineCreate",
    "FlutterDesktopEngineGetPluginRegistrar",
    "FlutterDesktopEngineReloadSystemFonts",
    "FlutterDesktopEngineSetNextFrameCallback",
    "FlutterDesktopGetDpiForMonitor",
    "FlutterDesktopResyncOutputStreams",
    "FlutterDesktopViewControllerCreate",
    "FlutterDesktopViewControllerDestroy",
    "FlutterDesktopViewControllerForceRedraw",
    "FlutterDesktopViewControllerGetView",
    "FlutterDesktopViewControllerHandleTopLevelWindowProc",
    "FlutterDesktopViewGetHWND",
]

# The runtime libraries that each image imports: the system's older C runtime
# (Debian's mingw-w64 has no universal-runtime target) and the shared language
# runtime, which the bundle carries.
RUNTIME_LIBRARY = re.compile(
    r"^(msvcr.*|ucrtbase|api-ms-win-crt-.*|vcruntime.*|libstdc\+\+.*|libgcc.*|libwinpthread.*)\.dll$")
LANGUAGE_RUNTIME = {"msvcrt.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll"}
RUNTIME_IMPORTS = {
    "quorvell.exe": LANGUAGE_RUNTIME,
    "flutter_windows.dll": LANGUAGE_RUNTIME,
    "libstdc++-6.dll": {"msvcrt.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"},
    "libgcc_s_seh-1.dll": {"msvcrt.dll", "libwinpthread-1.dll"},
    "libwinpthread-1.dll": {"msvcrt.dll"},
}
RUNTIME_IMPORTS.update({library: {"msvcrt.dll"} for library in PLUGIN_LIBRARIES})

# Everything quorvell.exe imports, all at load time.
LOAD_TIME_LIBRARIES = {
    "advapi32.dll", "dwmapi.dll", "kernel32.dll", "ole32.dll", "shell32.dll",
    "user32.dll", "flutter_windows.dll",
} | LANGUAGE_RUNTIME | set(PLUGIN_LIBRARIES)

# Exported names, as the C++ demangler reads them; plain C names read as
# themselves.
EXPORTS = {
    "CloudFirestorePluginCApiRegisterWithRegistrar",
    "FirebaseAuthPluginCApiRegisterWithRegistrar",
    "FirebaseCorePluginCApiRegisterWithRegistrar(FlutterDesktopPluginRegistrar*)",
    "FirebaseStoragePluginCApiRegisterWithRegistrar",
    "RegisterFlutterFirebasePlugin(std::__cxx11::basic_string<char, "
    "std::char_traits<char>, std::allocator<char> > const&, FlutterFirebasePlugin*)",
}

# Libraries that Windows itself provides; everything else must be in the bundle.
SYSTEM_LIBRARIES = {
    "advapi32.dll", "comctl32.dll", "dwmapi.dll", "gdi32.dll", "kernel32.dll",
    "msvcrt.dll", "ole32.dll", "shcore.dll", "shell32.dll", "ucrtbase.dll",
    "user32.dll",
}

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def resource_tree(pe):
    """{(type, name): [languages]} of every resource."""
    tree = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in kind.directory.entries:
            tree[(kind.id, name.id)] = [lang.id for lang in name.directory.entries]
    return tree


def resource_data(pe, kind, name):
    for k in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if k.id != kind:
            continue
        for n in k.directory.entries:
            if n.id == name:
                entry = n.directory.entries[0].data.struct
                return pe.get_data(entry.OffsetToData, entry.Size)
    raise AssertionError("no resource %d/%d" % (kind, name))


def align4(offset):
    return (offset + 3) & ~3


def version_node(data, offset=0):
    """One node of a version resource: (key, value bytes, children)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    position = align4(key_end + 2)
    size = value_length * 2 if value_type == 1 else value_length
    value = data[position:position + size]
    position = align4(position + size)
    children = []
    while position < end:
        child, position = version_node(data, position)
        children.append(child)
        position = align4(position)
    return (key, value, children), end


def bundle_images():
    return sorted(name for name in os.listdir(e2e.BUNDLE)
                  if name.lower().endswith((".exe", ".dll")))


def imported_libraries(pe):
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    return {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}


def string_table(pe):
    """The COFF string table, which follows the symbol table."""
    start = pe.FILE_HEADER.PointerToSymbolTable + 18 * pe.FILE_HEADER.NumberOfSymbols
    length, = struct.unpack_from("<I", pe.__data__, start)
    return bytes(pe.__data__[start:start + length])


def section_names(pe):
    """Section names, the long ones ("/offset") read from the string table."""
    names = []
    for section in pe.sections:
        name = section.Name.rstrip(b"\0")
        if name.startswith(b"/"):
            offset = int(name[1:])
            table = string_table(pe)
            name = table[offset:table.index(b"\0", offset)]
        names.append(name.decode())
    return names


def coff_symbols(pe):
    """{address: [names]} of a symbol table's functions and data, long names
    read from the string table."""
    header = pe.FILE_HEADER
    table = string_table(pe)
    symbols = {}
    index = 0
    while index < header.NumberOfSymbols:
        raw = pe.__data__[header.PointerToSymbolTable + 18 * index:
                          header.PointerToSymbolTable + 18 * index + 18]
        name, value, section, _, _, auxiliary = struct.unpack("<8sIhHBB", raw)
        if name[:4] == b"\0\0\0\0":
            offset, = struct.unpack_from("<I", name, 4)
            name = table[offset:table.index(b"\0", offset)]
        else:
            name = name.rstrip(b"\0")
        if section > 0:
            address = (pe.OPTIONAL_HEADER.ImageBase +
                       pe.sections[section - 1].VirtualAddress + value)
            symbols.setdefault(address, []).append(name.decode())
        index += 1 + auxiliary
    return symbols


def header_fields(pe):
    """Every field of the DOS, file and optional headers and the data
    directories, by name."""
    fields = {}
    for header in (pe.DOS_HEADER, pe.FILE_HEADER, pe.OPTIONAL_HEADER):
        for field in header.__keys__:
            fields[field[0]] = getattr(header, field[0])
    for index, directory in enumerate(pe.OPTIONAL_HEADER.DATA_DIRECTORY):
        fields["directory %d" % index] = (directory.VirtualAddress, directory.Size)
    return fields


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def demangled(name):
    if not name.startswith("_Z"):
        return name
    return subprocess.run(["c++filt", name], capture_output=True, text=True,
                          check=True).stdout.strip()


def element_tree(element):
    """(tag, attributes, text, children) of an XML element, recursively."""
    content = (element.text or "").strip() or None
    return (element.tag, dict(element.attrib), content,
            tuple(element_tree(child) for child in element))


V1 = "{urn:schemas-microsoft-com:asm.v1}"
V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
EXPECTED_MANIFEST = (
    V1 + "assembly", {"manifestVersion": "1.0"}, None, (
        (V3 + "trustInfo", {}, None, (
            (V3 + "security", {}, None, (
                (V3 + "requestedPrivileges", {}, None, (
                    (V3 + "requestedExecutionLevel",
                     {"level": "asInvoker", "uiAccess": "false"}, None, ()),
                )),
            )),
        )),
        (V3 + "application", {}, None, (
            (V3 + "windowsSettings", {}, None, (
                (SETTINGS_2016 + "dpiAwareness", {}, "PerMonitorV2", ()),
            )),
        )),
        (COMPATIBILITY + "compatibility", {}, None, (
            (COMPATIBILITY + "application", {}, None, (
                (COMPATIBILITY + "supportedOS",
                 {"Id": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}, None, ()),
            )),
        )),
    ))


class Header(unittest.TestCase):

    def test_64_bit_gui_program(self):
        self.assertEqual(0x8664, IMAGE.FILE_HEADER.Machine)  # AMD64
        self.assertEqual(0x20B, IMAGE.OPTIONAL_HEADER.Magic)  # PE32+
        self.assertEqual(2, IMAGE.OPTIONAL_HEADER.Subsystem)  # Windows GUI

    def test_versions(self):
        header = IMAGE.OPTIONAL_HEADER
        for field, expected in (
                ("MajorOperatingSystemVersion", 6), ("MinorOperatingSystemVersion", 0),
                ("MajorSubsystemVersion", 6), ("MinorSubsystemVersion", 0),
                ("MajorImageVersion", 0), ("MinorImageVersion", 0)):
            with self.subTest(field):
                self.assertEqual(expected, getattr(header, field))

    def test_flags(self):
        characteristics = IMAGE.FILE_HEADER.Characteristics
        self.assertTrue(characteristics & 0x0020, "large-address aware")
        self.assertFalse(characteristics & 0x0001, "relocations stripped")
        dll = IMAGE.OPTIONAL_HEADER.DllCharacteristics
        for flag, name in ((0x0020, "high-entropy VA"), (0x0040, "dynamic base"),
                           (0x0100, "NX compatible"),
                           (0x8000, "terminal-server aware")):
            with self.subTest(name):
                self.assertTrue(dll & flag)
        relocations = IMAGE.OPTIONAL_HEADER.DATA_DIRECTORY[
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
        self.assertGreater(relocations.Size, 0, "a relocatable image needs relocations")

    def test_stack_and_heap(self):
        header = IMAGE.OPTIONAL_HEADER
        self.assertEqual((0x100000, 0x1000),
                         (header.SizeOfStackReserve, header.SizeOfStackCommit))
        self.assertEqual((0x100000, 0x1000),
                         (header.SizeOfHeapReserve, header.SizeOfHeapCommit))


def image_imports():
    """{library: [function names or ordinals]} of quorvell.exe."""
    return {entry.dll.decode().lower():
            [i.name.decode() if i.name else i.ordinal for i in entry.imports]
            for entry in IMAGE.DIRECTORY_ENTRY_IMPORT}


class Imports(unittest.TestCase):

    def imports(self):
        return image_imports()

    def test_nothing_is_delay_loaded(self):
        self.assertFalse(hasattr(IMAGE, "DIRECTORY_ENTRY_DELAY_IMPORT"))
        delay = IMAGE.OPTIONAL_HEADER.DATA_DIRECTORY[
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]]
        self.assertEqual(0, delay.Size)

    def test_one_registration_function_from_each_plugin_library(self):
        imports = self.imports()
        for library, function in PLUGIN_LIBRARIES.items():
            with self.subTest(library):
                self.assertEqual([function], imports.get(library))

    def test_every_library_is_a_load_time_import(self):
        # A delay-import library of GNU dlltool fills no delay-import
        # directory; the library then only drops out of this list.
        self.assertEqual(sorted(LOAD_TIME_LIBRARIES), sorted(self.imports()))

    def test_engine_functions_are_the_embedding_interface(self):
        self.assertEqual(ENGINE_FUNCTIONS, sorted(self.imports()["flutter_windows.dll"]))

    def test_runtime_libraries_of_every_image(self):
        for name in bundle_images():
            with self.subTest(image=name):
                pe = pefile.PE(os.path.join(e2e.BUNDLE, name), fast_load=True)
                runtime = {library for library in imported_libraries(pe)
                           if RUNTIME_LIBRARY.match(library)}
                self.assertEqual(RUNTIME_IMPORTS[name.lower()], runtime)

    def test_engine_and_language_runtime_are_load_time_imports(self):
        imports = self.imports()
        for library in ("flutter_windows.dll", "libstdc++-6.dll"):
            with self.subTest(library):
                self.assertIn(library, imports)


class Symbols(unittest.TestCase):
    """The bundle ships no symbols; each image's debug file keeps them."""

    # What stripping may change in a header: the symbol table goes, the debug
    # sections give way to the debug link, and the sizes and checksum follow.
    STRIPPING_CHANGES = {
        "NumberOfSections", "PointerToSymbolTable", "NumberOfSymbols",
        "SizeOfImage", "SizeOfHeaders", "CheckSum", "Characteristics",
    }
    LOCAL_SYMBOLS_STRIPPED = 0x0008

    def image_and_debug_file(self, name):
        return (pefile.PE(os.path.join(e2e.BUNDLE, name), fast_load=True),
                pefile.PE(os.path.join(SYMBOLS, name + ".debug"), fast_load=True))

    def test_no_symbol_table_and_no_debug_sections(self):
        for name in bundle_images():
            with self.subTest(image=name):
                pe, _ = self.image_and_debug_file(name)
                self.assertEqual(0, pe.FILE_HEADER.NumberOfSymbols)
                # The one long section name needs the string table, and the
                # string table holds nothing else; it ends the file.
                self.assertEqual(b"\x13\0\0\0.gnu_debuglink\0", string_table(pe))
                self.assertEqual(len(pe.__data__),
                                 pe.FILE_HEADER.PointerToSymbolTable + 19)
                names = section_names(pe)
                self.assertEqual([], [n for n in names if n.startswith(".debug")])
                self.assertEqual(".gnu_debuglink", names[-1])

    def test_debug_link_names_the_debug_file_and_its_checksum(self):
        for name in bundle_images():
            with self.subTest(image=name):
                pe, _ = self.image_and_debug_file(name)
                link = pe.sections[-1].get_data()[:pe.sections[-1].Misc_VirtualSize]
                file_name = (name + ".debug").encode()
                name_field = len(file_name) + 4 & ~3
                self.assertEqual(file_name + b"\0" * (name_field - len(file_name)),
                                 link[:name_field])
                with open(os.path.join(SYMBOLS, name + ".debug"), "rb") as debug_file:
                    checksum = zlib.crc32(debug_file.read())
                self.assertEqual(struct.pack("<I", checksum), link[name_field:])

    def test_stripping_changed_nothing_else(self):
        for name in bundle_images():
            with self.subTest(image=name):
                pe, debug = self.image_and_debug_file(name)
                stripped, kept = header_fields(pe), header_fields(debug)
                self.assertEqual(
                    {field: value for field, value in kept.items()
                     if field not in self.STRIPPING_CHANGES},
                    {field: value for field, value in stripped.items()
                     if field not in self.STRIPPING_CHANGES})
                self.assertEqual(kept["Characteristics"] | self.LOCAL_SYMBOLS_STRIPPED,
                                 stripped["Characteristics"])
                layout = list(zip(section_names(debug),
                                  [(s.VirtualAddress, s.Misc_VirtualSize) for s in debug.sections]))
                shipped = list(zip(section_names(pe),
                                   [(s.VirtualAddress, s.Misc_VirtualSize) for s in pe.sections]))
                self.assertEqual([s for s in layout if not s[0].startswith(".debug")],
                                 shipped[:-1])

    def test_debug_file_resolves_the_entry_point(self):
        # The start-up code for GUI programs, which the wide-character variant
        # of the runtime's start-up object (-municode) brings; it calls wWinMain.
        _, debug = self.image_and_debug_file(e2e.EXECUTABLE_NAME)
        self.assertGreater(debug.FILE_HEADER.NumberOfSymbols, 0)
        self.assertIn(".debug_info", section_names(debug))
        symbols = coff_symbols(debug)
        entry = IMAGE.OPTIONAL_HEADER.ImageBase + IMAGE.OPTIONAL_HEADER.AddressOfEntryPoint
        self.assertIn("WinMainCRTStartup", symbols.get(entry, []))
        self.assertIn("wWinMain", sum(symbols.values(), []))
        self.assertIn("__wgetmainargs", image_imports()["msvcrt.dll"])


class Exports(unittest.TestCase):

    def test_export_directory_names_the_executable(self):
        name = IMAGE.get_string_at_rva(IMAGE.DIRECTORY_ENTRY_EXPORT.struct.Name)
        self.assertEqual(b"quorvell.exe", name)

    @unittest.skipUnless(shutil.which("c++filt"), "needs c++filt")
    def test_the_five_kit_functions_and_nothing_else(self):
        names = [s.name.decode() for s in IMAGE.DIRECTORY_ENTRY_EXPORT.symbols]
        self.assertEqual(EXPORTS, {demangled(name) for name in names})
        self.assertEqual(len(EXPORTS), len(names))
        mangled = sorted(name for name in names if name.startswith("_Z"))
        self.assertEqual(2, len(mangled), names)


class Resources(unittest.TestCase):

    def test_only_icon_version_and_manifest_all_in_english_us(self):
        self.assertEqual({
            (RT_ICON, 1): [ENGLISH_US], (RT_ICON, 2): [ENGLISH_US],
            (RT_ICON, 3): [ENGLISH_US], (RT_GROUP_ICON, 101): [ENGLISH_US],
            (RT_VERSION, 1): [ENGLISH_US], (RT_MANIFEST, 1): [ENGLISH_US],
        }, resource_tree(IMAGE))

    def test_icon_group_101_lists_three_32_bit_images_in_order(self):
        group = resource_data(IMAGE, RT_GROUP_ICON, 101)
        self.assertEqual((0, 1, 3), struct.unpack_from("<HHH", group))
        for index, size in enumerate((16, 32, 48)):
            with self.subTest(size=size):
                width, height, colours, reserved, planes, bits, length, image = \
                    struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
                self.assertEqual((size, size, 0, 0, 1, 32, index + 1),
                                 (width, height, colours, reserved, planes, bits, image))
                self.assertEqual(length, len(resource_data(IMAGE, RT_ICON, image)))

    def test_icon_images_are_uncompressed_bitmaps_with_mask(self):
        for image, size in ((1, 16), (2, 32), (3, 48)):
            with self.subTest(size=size):
                data = resource_data(IMAGE, RT_ICON, image)
                header = struct.unpack_from("<IiiHHI", data)
                # Height counts the colour bits and the mask.
                self.assertEqual((40, size, 2 * size, 1, 32, 0), header)
                mask_row = (size + 31) // 32 * 4
                self.assertEqual(40 + size * size * 4 + mask_row * size, len(data))
                # The mask lets the screen through exactly where the colour
                # bits are fully transparent (both bottom-up).
                alpha = data[40 + 3:40 + size * size * 4:4]
                mask = data[40 + size * size * 4:]
                through = [bool(mask[row * mask_row + x // 8] & 0x80 >> x % 8)
                           for row in range(size) for x in range(size)]
                self.assertEqual([a == 0 for a in alpha], through)
                self.assertIn(True, through, "a tile with transparent corners")

    def version(self):
        root, _ = version_node(resource_data(IMAGE, RT_VERSION, 1))
        return root

    def test_version_fixed_part(self):
        key, value, _ = self.version()
        self.assertEqual("VS_VERSION_INFO", key)
        fields = struct.unpack("<13I", value)
        self.assertEqual(0xFEEF04BD, fields[0])
        version_7_3_3_0 = ((7 << 16) | 3, (3 << 16) | 0)
        self.assertEqual(version_7_3_3_0, fields[2:4], "file version")
        self.assertEqual(version_7_3_3_0, fields[4:6], "product version")
        # mask, flags, OS, type, subtype, date (two words)
        self.assertEqual((0x3F, 0, 0x4, 0x1, 0, 0, 0), fields[6:13])

    def test_version_strings_in_order(self):
        _, _, children = self.version()
        tables = [c for c in children if c[0] == "StringFileInfo"][0][2]
        self.assertEqual(["040904e4"], [t[0] for t in tables])
        strings = [(key, text(value)) for key, value, _ in tables[0][2]]
        self.assertEqual([
            "CompanyName", "FileDescription", "FileVersion", "InternalName",
            "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion",
        ], [key for key, _ in strings])
        values = dict(strings)
        self.assertRegex(values.pop("LegalCopyright"),
                         r"^Copyright \(C\) 20\d\d Quorvell\. All rights reserved\.$")
        self.assertEqual({
            "CompanyName": "Quorvell", "FileDescription": "Quorvell",
            "FileVersion": "7.3.3", "InternalName": "quorvell",
            "OriginalFilename": "quorvell.exe", "ProductName": "Quorvell",
            "ProductVersion": "7.3.3",
        }, values)

    def test_version_translation(self):
        _, _, children = self.version()
        variables = [c for c in children if c[0] == "VarFileInfo"][0][2]
        self.assertEqual(["Translation"], [v[0] for v in variables])
        self.assertEqual((0x0409, 1252), struct.unpack("<HH", variables[0][1]))

    def test_manifest_text(self):
        data = resource_data(IMAGE, RT_MANIFEST, 1)
        self.assertTrue(data.startswith(
            b'\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'),
            data[:80])
        root = ElementTree.fromstring(data[3:])
        self.assertEqual(EXPECTED_MANIFEST, element_tree(root))
        self.assertEqual(1, len(re.findall(rb"<!--|<\?", data)), "one declaration, no comments")


class Bundle(unittest.TestCase):

    def bundle_files(self):
        return {name.lower() for name in os.listdir(e2e.BUNDLE)}

    def test_every_imported_library_is_in_the_bundle_or_windows(self):
        present = self.bundle_files()
        for name in sorted(n for n in present if n.endswith((".exe", ".dll"))):
            pe = pefile.PE(os.path.join(e2e.BUNDLE, name), fast_load=True)
            pe.parse_data_directories(directories=[
                pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
            for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
                library = entry.dll.decode().lower()
                with self.subTest(image=name, library=library):
                    self.assertTrue(library in present or library in SYSTEM_LIBRARIES)

    def test_plugin_libraries_export_their_registration_function(self):
        for library, function in PLUGIN_LIBRARIES.items():
            with self.subTest(library):
                pe = pefile.PE(os.path.join(e2e.BUNDLE, library))
                self.assertEqual([function.encode()],
                                 [s.name for s in pe.DIRECTORY_ENTRY_EXPORT.symbols])

    def test_engine_inputs(self):
        data = os.path.join(e2e.BUNDLE, "data")
        self.assertTrue(os.path.isdir(os.path.join(data, "flutter_assets")))
        self.assertTrue(os.listdir(os.path.join(data, "flutter_assets")))
        for name in ("icudtl.dat", "app.so"):
            with self.subTest(name):
                self.assertGreater(os.path.getsize(os.path.join(data, name)), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)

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

import pefile

sys.path.insert(0, os.path.dirname(__file__))
import e2e_support as e2e  # noqa: E402

e2e.require_environment("QUORVELL_BUNDLE")
IMAGE = pefile.PE(os.path.join(e2e.BUNDLE, e2e.EXECUTABLE_NAME))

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


class Imports(unittest.TestCase):

    def imports(self):
        return {entry.dll.decode().lower():
                [i.name.decode() if i.name else i.ordinal for i in entry.imports]
                for entry in IMAGE.DIRECTORY_ENTRY_IMPORT}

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

    def test_engine_and_language_runtime_are_load_time_imports(self):
        imports = self.imports()
        for library in ("flutter_windows.dll", "libstdc++-6.dll"):
            with self.subTest(library):
                self.assertIn(library, imports)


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

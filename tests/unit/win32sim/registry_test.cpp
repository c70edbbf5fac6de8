// The registry read the theme comes from: each way RegGetValueW with
// RRF_RT_REG_DWORD can fail, and the calls that write and remove a key.
#include <gtest/gtest.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <cstring>
#include <vector>

#include "sim_fixture.h"

namespace {

// The key and value every parameterised read stores into before calling RegGetValueW.
constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kValue[] = L"AppsUseLightTheme";

struct StoredValue {
  DWORD type;
  std::vector<BYTE> data;
};

// One RegGetValueW call: what is stored first, the flags and buffer size passed, and the status,
// size and buffer contents expected back.
struct ReadCase {
  const char* name;
  std::vector<StoredValue> stored;  // empty: no value
  DWORD flags;
  DWORD buffer_size;
  LSTATUS result;
  DWORD size_after;
  // A case expects kUntouched when the buffer must not be written at all.
  DWORD data_after;  // what the 4-byte buffer holds afterwards
};

// Parameters print as their case name, not as bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class DwordRead : public SimTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DwordRead, GivesTheErrorWindowsGives) {
  const ReadCase& c = GetParam();
  for (const StoredValue& value : c.stored) {
    win32sim::SetRegistryValue(kKey, kValue, value.type, value.data);
  }
  // The buffer starts as the sentinel so each case can tell whether, and which bytes of, it was
  // written.
  DWORD data = 0xAAAAAAAA;
  DWORD size = c.buffer_size;

  const LSTATUS result =
      RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, c.flags, nullptr, &data, &size);

  EXPECT_EQ(result, c.result);
  // size is in and out: the stored data's size comes back even on failure, e.g. 8 for the QWORD
  // case and 4 for BufferTooSmall though only 2 was offered.
  EXPECT_EQ(size, c.size_after);
  EXPECT_EQ(data, c.data_after);
}

// Narrows int literals to BYTE so cases can write bytes such as 0xff inline.
std::vector<BYTE> Bytes(std::initializer_list<int> bytes) {
  std::vector<BYTE> data;
  for (int byte : bytes) {
    data.push_back(static_cast<BYTE>(byte));
  }
  return data;
}

constexpr DWORD kUntouched = 0xAAAAAAAA;

// The cases show when data lands in the buffer despite an error: a refused REG_SZ or REG_BINARY is
// still copied, so the string "0" plus NUL reads as 0x00000030; a QWORD or a too-small buffer
// leaves it untouched; RRF_RT_DWORD over 3 binary bytes writes only the low three, leaving
// 0xAA000001; flags of 0 give ERROR_INVALID_PARAMETER.
INSTANTIATE_TEST_SUITE_P(
    Values, DwordRead,
    ::testing::Values(
        ReadCase{"DwordZero", {{REG_DWORD, Bytes({0, 0, 0, 0})}}, RRF_RT_REG_DWORD, 4,
                 ERROR_SUCCESS, 4, 0},
        ReadCase{"DwordLargest", {{REG_DWORD, Bytes({0xff, 0xff, 0xff, 0xff})}}, RRF_RT_REG_DWORD, 4,
                 ERROR_SUCCESS, 4, 0xFFFFFFFF},
        ReadCase{"Absent", {}, RRF_RT_REG_DWORD, 4, ERROR_FILE_NOT_FOUND, 4, kUntouched},
        // The string is read into the buffer before its type is refused.
        ReadCase{"StringHoldingZero", {{REG_SZ, Bytes({'0', 0, 0, 0})}}, RRF_RT_REG_DWORD, 4,
                 ERROR_UNSUPPORTED_TYPE, 4, 0x00000030},
        ReadCase{"Qword", {{REG_QWORD, Bytes({1, 0, 0, 0, 0, 0, 0, 0})}}, RRF_RT_REG_DWORD, 4,
                 ERROR_UNSUPPORTED_TYPE, 8, kUntouched},
        ReadCase{"Binary", {{REG_BINARY, Bytes({0, 0, 0, 0})}}, RRF_RT_REG_DWORD, 4,
                 ERROR_UNSUPPORTED_TYPE, 4, 0},
        ReadCase{"BufferTooSmall", {{REG_DWORD, Bytes({1, 0, 0, 0})}}, RRF_RT_REG_DWORD, 2,
                 ERROR_MORE_DATA, 4, kUntouched},
        ReadCase{"BinaryOfWrongSizeAsDword", {{REG_BINARY, Bytes({1, 0, 0})}}, RRF_RT_DWORD, 4,
                 ERROR_DATATYPE_MISMATCH, 3, 0xAA000001},
        ReadCase{"NoTypeAllowed", {{REG_DWORD, Bytes({1, 0, 0, 0})}}, 0, 4,
                 ERROR_INVALID_PARAMETER, 4, kUntouched}),
    [](const auto& info) { return std::string(info.param.name); });

using Registry = SimTest;

// A key path that does not exist gives the same ERROR_FILE_NOT_FOUND as a missing value.
TEST_F(Registry, MissingKeyIsNotFound) {
  DWORD data = 0;
  DWORD size = sizeof data;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Nowhere", kValue, RRF_RT_REG_DWORD, nullptr,
                         &data, &size),
            ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, AKeyWrittenThroughTheApiIsReadAndRemovedWithItsTree) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\QuorvellTest\\Theme", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  const DWORD value = 1;
  ASSERT_EQ(RegSetValueExW(key, L"Light", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\QuorvellTest\\Other", L"Name", REG_SZ,
                            L"x", 4),
            ERROR_SUCCESS);

  DWORD read = 0;
  DWORD size = sizeof read;
  // Key path and value name are read back in different letter case, so lookup ignores case.
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"software\\quorvelltest\\THEME", L"light",
                         RRF_RT_REG_DWORD, nullptr, &read, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(read, 1u);

  // RegDeleteKeyW refuses a key that still has subkeys, while RegDeleteTreeW removes it along with
  // both subkeys.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuorvellTest"), ERROR_ACCESS_DENIED)
      << "a key with subkeys stays";
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuorvellTest"), ERROR_SUCCESS);
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\QuorvellTest\\Theme", L"Light",
                         RRF_RT_REG_DWORD, nullptr, &read, &size),
            ERROR_FILE_NOT_FOUND);
  // The handle opened before the delete still works as a handle, but writes through it fail with
  // ERROR_KEY_DELETED.
  EXPECT_EQ(RegSetValueExW(key, L"Light", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value),
            ERROR_KEY_DELETED);
  // The deleted key's handle counts as open until RegCloseKey releases it.
  EXPECT_EQ(win32sim::OpenRegistryKeyCount(), 1u);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(win32sim::OpenRegistryKeyCount(), 0u);
  // Once the tree is gone, deleting it again finds nothing.
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuorvellTest"), ERROR_FILE_NOT_FOUND);
}

}  // namespace

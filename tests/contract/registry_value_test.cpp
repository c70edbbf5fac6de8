// RegGetValueW restricted to REG_DWORD, as the shell reads the theme setting:
// only a REG_DWORD value is accepted, everything else is an error.
#include "scratch_registry_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct StoredValue {
  const char* name;
  DWORD type;
  std::vector<BYTE> data;
  LONG expected_status;
  DWORD expected_value;  // only read when the status is ERROR_SUCCESS
};

std::vector<BYTE> Bytes(const void* data, size_t size) {
  const BYTE* begin = static_cast<const BYTE*>(data);
  return {begin, begin + size};
}

const DWORD kZero = 0;
const DWORD kTwo = 2;
const DWORD kLargest = 0xFFFFFFFF;
const uint64_t kQuadZero = 0;
const wchar_t kStringZero[] = L"0";

static const StoredValue kValues[] = {
    {"dword 0", REG_DWORD, Bytes(&kZero, 4), ERROR_SUCCESS, 0},
    {"dword 2", REG_DWORD, Bytes(&kTwo, 4), ERROR_SUCCESS, 2},
    {"dword largest", REG_DWORD, Bytes(&kLargest, 4), ERROR_SUCCESS, 0xFFFFFFFF},
    {"string holding 0", REG_SZ, Bytes(kStringZero, sizeof kStringZero), ERROR_UNSUPPORTED_TYPE, 0},
    {"qword 0", REG_QWORD, Bytes(&kQuadZero, 8), ERROR_UNSUPPORTED_TYPE, 0},
    {"four binary bytes", REG_BINARY, Bytes(&kZero, 4), ERROR_UNSUPPORTED_TYPE, 0},
};

LONG ReadDword(const wchar_t* subkey, const wchar_t* name, DWORD* value, DWORD* size) {
  return RegGetValueW(HKEY_CURRENT_USER, subkey, name, RRF_RT_REG_DWORD, nullptr, value, size);
}

std::wstring Widen(const char* ascii) {
  return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

TEST(RegistryDwordRead, OnlyADwordValueIsAccepted) {
  ScratchRegistryKey key;
  ASSERT_TRUE(key.is_open());
  for (const StoredValue& v : kValues) {
    const std::wstring name = Widen(v.name);
    ASSERT_EQ(key.SetValue(name.c_str(), v.type, v.data.data(), static_cast<DWORD>(v.data.size())),
              ERROR_SUCCESS)
        << v.name;
  }

  for (const StoredValue& v : kValues) {
    SCOPED_TRACE(v.name);
    DWORD value = 0x5A5A5A5A;
    DWORD size = sizeof value;
    EXPECT_EQ(ReadDword(ScratchRegistryKey::kPath, Widen(v.name).c_str(), &value, &size),
              v.expected_status);
    if (v.expected_status == ERROR_SUCCESS) {
      EXPECT_EQ(value, v.expected_value);
      EXPECT_EQ(size, 4u);
    }
  }
}

TEST(RegistryDwordRead, MissingValueOrKeyIsFileNotFound) {
  ScratchRegistryKey key;
  ASSERT_TRUE(key.is_open());
  DWORD value = 0;
  DWORD size = sizeof value;
  EXPECT_EQ(ReadDword(ScratchRegistryKey::kPath, L"absent", &value, &size), ERROR_FILE_NOT_FOUND);

  size = sizeof value;
  EXPECT_EQ(ReadDword(L"Software\\QuorvellContractTests\\Absent", L"absent", &value, &size),
            ERROR_FILE_NOT_FOUND);
}

TEST(RegistryDwordRead, TooSmallBufferIsMoreDataWithTheSizeNeeded) {
  ScratchRegistryKey key;
  ASSERT_TRUE(key.is_open());
  ASSERT_EQ(key.SetValue(L"dword", REG_DWORD, &kTwo, 4), ERROR_SUCCESS);

  DWORD value = 0;
  DWORD size = 2;
  EXPECT_EQ(ReadDword(ScratchRegistryKey::kPath, L"dword", &value, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
}

// A REG_DWORD value need not hold four bytes: any program may store two or
// six. The shell reads it into a four-byte DWORD with a size of 4 and trusts
// the status alone, so what matters is the status, the size written back and
// which bytes of the destination are touched. The destination is eight bytes
// of sentinel so that a write past the four offered bytes shows too.
struct MisSizedDword {
  const char* name;
  std::vector<BYTE> data;
  LONG expected_status;
  DWORD expected_size;
  std::vector<BYTE> expected_destination;
};

constexpr BYTE kSentinel = 0xA5;

static const MisSizedDword kMisSizedDwords[] = {
    {"two bytes", {0x34, 0x12}, ERROR_SUCCESS, 2,
     {0x34, 0x12, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel}},
    {"six bytes", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, ERROR_MORE_DATA, 6,
     {kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel}},
};

TEST(RegistryDwordRead, DwordValueOfAnotherLengthIsReadAsStored) {
  ScratchRegistryKey key;
  ASSERT_TRUE(key.is_open());
  for (const MisSizedDword& v : kMisSizedDwords) {
    SCOPED_TRACE(v.name);
    const std::wstring name = Widen(v.name);
    ASSERT_EQ(key.SetValue(name.c_str(), REG_DWORD, v.data.data(),
                           static_cast<DWORD>(v.data.size())),
              ERROR_SUCCESS);

    std::vector<BYTE> destination(8, kSentinel);
    DWORD size = sizeof(DWORD);
    EXPECT_EQ(ReadDword(ScratchRegistryKey::kPath, name.c_str(),
                        reinterpret_cast<DWORD*>(destination.data()), &size),
              v.expected_status);
    EXPECT_EQ(size, v.expected_size);
    EXPECT_EQ(destination, v.expected_destination);
  }
}

}  // namespace

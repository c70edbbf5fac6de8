// The registry: the current user's hive with typed values, and the keys
// opened on it. The other predefined roots read as empty and refuse writes.
#include "sim_state.h"

#include <algorithm>
#include <cstring>

namespace win32sim::internal {

namespace {

using KeyPointer = std::shared_ptr<RegistryKey>;

bool IsPredefined(HKEY key, LONG value) {
  // Predefined roots are 32-bit constants sign-extended to pointer width. Casting through LONG and
  // LONG_PTR before ULONG_PTR reproduces that, so on 64-bit 0x80000001 compares as
  // 0xFFFFFFFF80000001.
  return key == reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(value)));
}

// HKEY_CURRENT_USER resolves to the shared current_user tree. Each of the other three roots
// resolves to a new empty read-only key on every call, so nothing can persist under them. Any
// other handle must be in open_keys.
LSTATUS ResolveKey(HKEY key, KeyPointer* out) {
  State& s = state();
  if (IsPredefined(key, static_cast<LONG>(0x80000001))) {
    *out = s.current_user;
    return ERROR_SUCCESS;
  }
  if (IsPredefined(key, static_cast<LONG>(0x80000000)) ||
      IsPredefined(key, static_cast<LONG>(0x80000002)) ||
      IsPredefined(key, static_cast<LONG>(0x80000003))) {
    auto empty = std::make_shared<RegistryKey>();
    empty->read_only = true;
    *out = empty;
    return ERROR_SUCCESS;
  }
  auto found = s.open_keys.find(key);
  if (found == s.open_keys.end()) {
    return ERROR_INVALID_HANDLE;
  }
  // A handle to a deleted key stays in open_keys until RegCloseKey, and until then it reports
  // ERROR_KEY_DELETED.
  if (found->second->deleted) {
    return ERROR_KEY_DELETED;
  }
  *out = found->second;
  return ERROR_SUCCESS;
}

std::vector<std::wstring> PathParts(const wchar_t* path) {
  std::vector<std::wstring> parts;
  if (path == nullptr) {
    return parts;
  }
  std::wstring current;
  for (const wchar_t* cursor = path; *cursor; ++cursor) {
    if (*cursor == L'\\') {
      if (!current.empty()) {
        parts.push_back(current);
      }
      current.clear();
    } else {
      current += *cursor;
    }
  }
  if (!current.empty()) {
    parts.push_back(current);
  }
  return parts;
}

// The key at path below base; created when asked (and allowed).
KeyPointer Walk(const KeyPointer& base, const wchar_t* path, bool create, bool* created) {
  // Lookups use the upper-cased name, so matching ignores case, while a created key keeps the
  // spelling it was given. When created is non-null, it ends true if any key along the path was
  // made.
  KeyPointer key = base;
  if (created) {
    *created = false;
  }
  for (const std::wstring& part : PathParts(path)) {
    const std::wstring folded = UpperCase(part);
    auto found = key->subkeys.find(folded);
    if (found != key->subkeys.end()) {
      key = found->second;
      continue;
    }
    // A read-only key takes no new subkeys, so creating below it yields null. Callers report that
    // as ERROR_ACCESS_DENIED.
    if (!create || key->read_only) {
      return nullptr;
    }
    auto child = std::make_shared<RegistryKey>();
    child->name = part;
    // The parent link is weak, so children do not keep their parents alive.
    child->parent = key;
    key->subkeys[folded] = child;
    key = child;
    if (created) {
      *created = true;
    }
  }
  return key;
}

// Flags the whole subtree recursively, so open handles to any key in it resolve to
// ERROR_KEY_DELETED.
void MarkDeleted(RegistryKey& key) {
  key.deleted = true;
  for (auto& [name, child] : key.subkeys) {
    MarkDeleted(*child);
  }
}

// Unlinks the key from its parent under its folded name, then flags the subtree. Records still
// held by open handles stay alive through their shared pointers.
void RemoveKey(const KeyPointer& key) {
  if (KeyPointer parent = key->parent.lock()) {
    parent->subkeys.erase(UpperCase(key->name));
  }
  MarkDeleted(*key);
}

// Every open gets a new handle, even for a key that is already open. Each handle stays in
// open_keys until RegCloseKey.
HKEY NewKeyHandle(const KeyPointer& key) {
  State& s = state();
  const HKEY handle = reinterpret_cast<HKEY>(NewHandle("hkey" + std::to_string(++s.key_serial)));
  s.open_keys[handle] = key;
  return handle;
}

// A null value name means the key's default value, stored under the empty name.
const wchar_t* ValueName(const wchar_t* name) { return name ? name : L""; }

// Writing to an existing value replaces its type and bytes, and its name takes the latest
// spelling. Null data with size 0 stores an empty value, while null data with a nonzero size is
// refused.
LSTATUS SetValue(const KeyPointer& key, const wchar_t* name, DWORD type, const BYTE* data,
                 DWORD size) {
  if (key->read_only) {
    return ERROR_ACCESS_DENIED;
  }
  if (data == nullptr && size != 0) {
    return ERROR_NOACCESS;
  }
  RegistryValueRecord& value = key->values[UpperCase(ValueName(name))];
  value.name = ValueName(name);
  value.type = type;
  value.data.assign(data, data + size);
  return ERROR_SUCCESS;
}

// The RRF_RT_* bit that admits a value type.
DWORD RestrictionBit(DWORD type) {
  // Any type not listed maps to 0, which no flags can admit, so RegGetValueW rejects such values
  // with ERROR_UNSUPPORTED_TYPE.
  switch (type) {
    case REG_NONE: return RRF_RT_REG_NONE;
    case REG_SZ: return RRF_RT_REG_SZ;
    case REG_EXPAND_SZ: return RRF_RT_REG_EXPAND_SZ;
    case REG_MULTI_SZ: return RRF_RT_REG_MULTI_SZ;
    case REG_BINARY: return RRF_RT_REG_BINARY;
    case REG_DWORD: return RRF_RT_REG_DWORD;
    case REG_QWORD: return RRF_RT_REG_QWORD;
  }
  return 0;
}

// With data null, only the type and the needed size are reported. With a buffer smaller than the
// value, nothing is copied, ERROR_MORE_DATA is returned and *size is set to the needed length.
// Callers must pass size whenever they pass data.
LSTATUS QueryValue(const KeyPointer& key, const wchar_t* name, DWORD* type, BYTE* data,
                   DWORD* size) {
  auto found = key->values.find(UpperCase(ValueName(name)));
  if (found == key->values.end()) {
    return ERROR_FILE_NOT_FOUND;
  }
  const RegistryValueRecord& value = found->second;
  const auto stored = static_cast<DWORD>(value.data.size());
  LSTATUS result = ERROR_SUCCESS;
  if (data) {
    if (*size < stored) {
      result = ERROR_MORE_DATA;
    } else {
      std::copy(value.data.begin(), value.data.end(), data);
    }
  }
  if (type) {
    *type = value.type;
  }
  if (size) {
    *size = stored;
  }
  return result;
}

}  // namespace

}  // namespace win32sim::internal

namespace win32sim {

using namespace internal;

void SetRegistryValue(std::wstring_view key, std::wstring_view name, DWORD type,
                      std::vector<BYTE> data) {
  const std::wstring path(key);
  const std::wstring value_name(name);
  // Missing keys along the path under the current user are created. The status from SetValue is
  // not checked.
  KeyPointer target = Walk(state().current_user, path.c_str(), true, nullptr);
  SetValue(target, value_name.c_str(), type, data.data(), static_cast<DWORD>(data.size()));
}

void SetRegistryDword(std::wstring_view key, std::wstring_view name, DWORD value) {
  // The DWORD is stored as its four bytes in host byte order.
  std::vector<BYTE> data(sizeof value);
  std::memcpy(data.data(), &value, sizeof value);
  SetRegistryValue(key, name, REG_DWORD, std::move(data));
}

void SetRegistryString(std::wstring_view key, std::wstring_view name, std::wstring_view value) {
  std::vector<BYTE> data;
  // Each code unit is stored low byte first and a two-byte terminator is added, so a two-character
  // string takes 6 bytes.
  for (wchar_t unit : value) {
    data.push_back(static_cast<BYTE>(unit & 0xFF));
    data.push_back(static_cast<BYTE>((unit >> 8) & 0xFF));
  }
  data.push_back(0);
  data.push_back(0);
  SetRegistryValue(key, name, REG_SZ, std::move(data));
}

void RemoveRegistryValue(std::wstring_view key, std::wstring_view name) {
  const std::wstring path(key);
  KeyPointer target = Walk(state().current_user, path.c_str(), false, nullptr);
  // A missing key or value is ignored silently.
  if (target) {
    target->values.erase(UpperCase(name));
  }
}

// Matching ignores case, as it does for the API. A missing key or value gives nullopt.
std::optional<RegistryValue> GetRegistryValue(std::wstring_view key, std::wstring_view name) {
  const std::wstring path(key);
  KeyPointer target = Walk(state().current_user, path.c_str(), false, nullptr);
  if (!target) {
    return std::nullopt;
  }
  auto found = target->values.find(UpperCase(name));
  if (found == target->values.end()) {
    return std::nullopt;
  }
  return RegistryValue{found->second.type, found->second.data};
}

// Counts handles not yet closed, including handles to deleted keys.
std::size_t OpenRegistryKeyCount() { return state().open_keys.size(); }

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

LSTATUS WINAPI RegGetValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name, DWORD flags,
                            LPDWORD type, PVOID data, LPDWORD data_size) {
  if (Recording()) Log("RegGetValueW(" +
      Args(Handle(key), Text(sub_key), Text(value_name), Hex(flags), Pointer(type), Pointer(data),
           Pointer(data_size)) +
      ")");
  // The flags must admit at least one type, and a buffer needs a size to go with it.
  if ((data && !data_size) || (flags & RRF_RT_ANY) == 0) {
    return ERROR_INVALID_PARAMETER;
  }
  // The caller's buffer length is kept before QueryValue overwrites the size, so that zeroing on
  // failure covers the whole buffer.
  const DWORD buffer_size = data_size ? *data_size : 0;
  KeyPointer base;
  LSTATUS result = ResolveKey(key, &base);
  if (result != ERROR_SUCCESS) {
    return result;
  }
  // A null or empty sub_key reads from the key itself.
  if (sub_key && *sub_key) {
    base = Walk(base, sub_key, false, nullptr);
    if (!base) {
      return ERROR_FILE_NOT_FOUND;
    }
  }
  DWORD value_type = REG_NONE;
  DWORD size = buffer_size;
  result = QueryValue(base, value_name, &value_type, static_cast<BYTE*>(data), &size);
  if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    // The value was read (and copied when it fitted) before its type is held
    // against the flags, as on Windows.
    if (flags & RestrictionBit(value_type)) {
      // The DWORD and QWORD restrictions also admit REG_BINARY, but only at the matching length.
      // For example, a 3-byte binary value read with RRF_RT_DWORD gives ERROR_DATATYPE_MISMATCH.
      if (value_type == REG_BINARY) {
        const DWORD restriction = flags & RRF_RT_ANY;
        const DWORD expected = restriction == RRF_RT_DWORD ? 4 : restriction == RRF_RT_QWORD ? 8 : 0;
        if (expected != 0 && size != expected) {
          result = ERROR_DATATYPE_MISMATCH;
        }
      }
    } else {
      result = ERROR_UNSUPPORTED_TYPE;
    }
    // The type and size are reported even when the type was refused.
    if (type) {
      *type = value_type;
    }
    if (data_size) {
      *data_size = size;
    }
  }
  // Zeroing covers only failures reached after the key was resolved. The early parameter and key
  // errors have already returned.
  if (result != ERROR_SUCCESS && (flags & RRF_ZEROONFAILURE) && data) {
    std::memset(data, 0, buffer_size);
  }
  return result;
}

LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR value_name, LPDWORD reserved, LPDWORD type,
                                LPBYTE data, LPDWORD data_size) {
  if (Recording()) Log("RegQueryValueExW(" +
      Args(Handle(key), Text(value_name), Pointer(reserved), Pointer(type), Pointer(data),
           Pointer(data_size)) +
      ")");
  // Reserved must be null. This call opens no subkey and checks no type, so results from
  // QueryValue pass straight through.
  if ((data && !data_size) || reserved) {
    return ERROR_INVALID_PARAMETER;
  }
  KeyPointer base;
  const LSTATUS result = ResolveKey(key, &base);
  if (result != ERROR_SUCCESS) {
    return result;
  }
  return QueryValue(base, value_name, type, data, data_size);
}

LSTATUS WINAPI RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD reserved, LPWSTR key_class,
                               DWORD options, REGSAM desired, const LPSECURITY_ATTRIBUTES security,
                               PHKEY result, LPDWORD disposition) {
  if (Recording()) Log("RegCreateKeyExW(" +
      Args(Handle(key), Text(sub_key), Dec(reserved), Text(key_class), Hex(options), Hex(desired),
           Pointer(security), Pointer(result), Pointer(disposition)) +
      ")");
  // A null result pointer gives ERROR_BADKEY.
  if (result == nullptr) {
    return ERROR_BADKEY;
  }
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  bool created = false;
  // An empty sub_key opens base itself with created false. The class, options, access and security
  // arguments are ignored.
  KeyPointer target = Walk(base, sub_key, true, &created);
  if (!target) {
    return ERROR_ACCESS_DENIED;
  }
  *result = NewKeyHandle(target);
  if (disposition) {
    *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  }
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD options, REGSAM desired,
                             PHKEY result) {
  if (Recording()) Log("RegOpenKeyExW(" + Args(Handle(key), Text(sub_key), Hex(options), Hex(desired), Pointer(result)) +
      ")");
  if (result == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // Missing keys are never created here.
  KeyPointer target = Walk(base, sub_key, false, nullptr);
  if (!target) {
    return ERROR_FILE_NOT_FOUND;
  }
  *result = NewKeyHandle(target);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegSetValueExW(HKEY key, LPCWSTR value_name, DWORD reserved, DWORD type,
                              const BYTE* data, DWORD data_size) {
  if (Recording()) Log("RegSetValueExW(" +
      Args(Handle(key), Text(value_name), Dec(reserved), Hex(type), Pointer(data), Dec(data_size)) + ")");
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // Reserved is ignored, and the checks on data and read-only keys happen in SetValue.
  return SetValue(base, value_name, type, data, data_size);
}

LSTATUS WINAPI RegSetKeyValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name, DWORD type,
                               LPCVOID data, DWORD data_size) {
  if (Recording()) Log("RegSetKeyValueW(" +
      Args(Handle(key), Text(sub_key), Text(value_name), Hex(type), Pointer(data), Dec(data_size)) +
      ")");
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // Missing subkeys are created before the value is written.
  KeyPointer target = Walk(base, sub_key, true, nullptr);
  if (!target) {
    return ERROR_ACCESS_DENIED;
  }
  return SetValue(target, value_name, type, static_cast<const BYTE*>(data), data_size);
}

LSTATUS WINAPI RegDeleteValueW(HKEY key, LPCWSTR value_name) {
  if (Recording()) Log("RegDeleteValueW(" + Args(Handle(key), Text(value_name)) + ")");
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  if (base->read_only) {
    return ERROR_ACCESS_DENIED;
  }
  // A null value name deletes the default value.
  return base->values.erase(UpperCase(ValueName(value_name))) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS WINAPI RegDeleteKeyValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name) {
  if (Recording()) Log("RegDeleteKeyValueW(" + Args(Handle(key), Text(sub_key), Text(value_name)) + ")");
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  KeyPointer target = Walk(base, sub_key, false, nullptr);
  if (!target) {
    return ERROR_FILE_NOT_FOUND;
  }
  if (target->read_only) {
    return ERROR_ACCESS_DENIED;
  }
  return target->values.erase(UpperCase(ValueName(value_name))) ? ERROR_SUCCESS
                                                                 : ERROR_FILE_NOT_FOUND;
}

LSTATUS WINAPI RegDeleteKeyW(HKEY key, LPCWSTR sub_key) {
  if (Recording()) Log("RegDeleteKeyW(" + Args(Handle(key), Text(sub_key)) + ")");
  // A null sub_key is refused, while an empty one names the key itself.
  if (sub_key == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  KeyPointer target = Walk(base, sub_key, false, nullptr);
  if (!target) {
    return ERROR_FILE_NOT_FOUND;
  }
  // A key with subkeys, a root or a key of a read-only root cannot go.
  if (target->read_only || !target->subkeys.empty() || target->parent.expired()) {
    return ERROR_ACCESS_DENIED;
  }
  RemoveKey(target);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegDeleteTreeW(HKEY key, LPCWSTR sub_key) {
  if (Recording()) Log("RegDeleteTreeW(" + Args(Handle(key), Text(sub_key)) + ")");
  KeyPointer base;
  const LSTATUS status = ResolveKey(key, &base);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // Under a read-only root no subkey exists to find, and the root itself cannot be cleared.
  if (base->read_only) {
    return sub_key && *sub_key ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
  }
  // Null and empty differ here: null clears the key's contents, while an empty sub_key walks to
  // base and is refused below.
  if (sub_key == nullptr) {
    // Everything below the key goes; the key stays.
    for (auto& [name, child] : base->subkeys) {
      MarkDeleted(*child);
    }
    base->subkeys.clear();
    base->values.clear();
    return ERROR_SUCCESS;
  }
  KeyPointer target = Walk(base, sub_key, false, nullptr);
  if (!target) {
    return ERROR_FILE_NOT_FOUND;
  }
  if (target == base) {
    return ERROR_ACCESS_DENIED;
  }
  RemoveKey(target);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY key) {
  if (Recording()) Log("RegCloseKey(" + Handle(key) + ")");
  State& s = state();
  // Predefined roots are never in open_keys, so closing them always succeeds and changes nothing.
  for (LONG root : {static_cast<LONG>(0x80000000), static_cast<LONG>(0x80000001),
                    static_cast<LONG>(0x80000002), static_cast<LONG>(0x80000003)}) {
    if (IsPredefined(key, root)) {
      return ERROR_SUCCESS;
    }
  }
  // Closing the same handle twice gives ERROR_INVALID_HANDLE the second time.
  return s.open_keys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // extern "C"

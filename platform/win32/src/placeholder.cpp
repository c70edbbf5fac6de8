// Placeholder bodies so that the library links while the model is written.
#include <windows.h>
#include <dwmapi.h>
#include <shellscalingapi.h>
#include <io.h>
#include <stdio.h>
#include <win32sim/win32sim.h>

// Each extern "C" function here ignores its arguments and either returns nothing or returns a
// value-initialized result: zero, a null pointer, FALSE, or 0 as an HRESULT (S_OK) or an LSTATUS
// (ERROR_SUCCESS). No out-parameter or buffer passed in is written.
extern "C" DWORD GetLastError(void) { return {}; }
// Nothing is stored, so GetLastError keeps returning 0 whatever was set.
extern "C" void SetLastError(DWORD error) {}
// Module lookups and loads give null handles, and GetProcAddress gives a null function pointer, so
// callers must not call through it.
extern "C" HMODULE GetModuleHandleW(LPCWSTR module_name) { return {}; }
extern "C" HMODULE LoadLibraryA(LPCSTR file_name) { return {}; }
extern "C" HMODULE LoadLibraryW(LPCWSTR file_name) { return {}; }
extern "C" FARPROC GetProcAddress(HMODULE module, LPCSTR proc_name) { return {}; }
extern "C" BOOL FreeLibrary(HMODULE module) { return {}; }
// LocalAlloc gives a null pointer for every size. LocalFree returning null is the Windows
// convention for a successful free.
extern "C" HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return {}; }
extern "C" HLOCAL LocalFree(HLOCAL memory) { return {}; }
// The command line is a null pointer, not an empty string.
extern "C" LPWSTR GetCommandLineW(void) { return {}; }
// The console and debugger queries all report FALSE.
extern "C" BOOL AttachConsole(DWORD process_id) { return {}; }
extern "C" BOOL AllocConsole(void) { return {}; }
extern "C" BOOL FreeConsole(void) { return {}; }
extern "C" BOOL IsDebuggerPresent(void) { return {}; }
// Both conversions return 0, which the Windows API treats as failure, and leave the output buffers
// untouched.
extern "C" int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWCH wide_text,
                               int wide_length, LPSTR multi_byte_text,
                               int multi_byte_size, LPCCH default_char,
                               LPBOOL used_default_char) { return {}; }
extern "C" int MultiByteToWideChar(UINT code_page, DWORD flags,
                               LPCCH multi_byte_text, int multi_byte_length,
                               LPWSTR wide_text, int wide_size) { return {}; }
// Every registry call reports ERROR_SUCCESS while writing nothing. Type, data and size pointers
// keep whatever the caller put there, and the key handle out-parameters are not set.
extern "C" LSTATUS RegGetValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name,
                            DWORD flags, LPDWORD type, PVOID data,
                            LPDWORD data_size) { return {}; }
extern "C" LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD reserved,
                               LPWSTR key_class, DWORD options, REGSAM desired,
                               const LPSECURITY_ATTRIBUTES security,
                               PHKEY result, LPDWORD disposition) { return {}; }
extern "C" LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD options,
                             REGSAM desired, PHKEY result) { return {}; }
extern "C" LSTATUS RegSetValueExW(HKEY key, LPCWSTR value_name, DWORD reserved,
                              DWORD type, const BYTE* data, DWORD data_size) { return {}; }
extern "C" LSTATUS RegSetKeyValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name,
                               DWORD type, LPCVOID data, DWORD data_size) { return {}; }
extern "C" LSTATUS RegQueryValueExW(HKEY key, LPCWSTR value_name, LPDWORD reserved,
                                LPDWORD type, LPBYTE data, LPDWORD data_size) { return {}; }
extern "C" LSTATUS RegDeleteValueW(HKEY key, LPCWSTR value_name) { return {}; }
extern "C" LSTATUS RegDeleteKeyValueW(HKEY key, LPCWSTR sub_key,
                                  LPCWSTR value_name) { return {}; }
extern "C" LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR sub_key) { return {}; }
extern "C" LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR sub_key) { return {}; }
extern "C" LSTATUS RegCloseKey(HKEY key) { return {}; }
// CoInitializeEx returns S_OK as 0.
extern "C" HRESULT CoInitializeEx(LPVOID reserved, DWORD co_init) { return {}; }
extern "C" void CoUninitialize(void) {}
extern "C" LPWSTR* CommandLineToArgvW(LPCWSTR command_line, int* count) { return {}; }
extern "C" HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute,
                                     LPCVOID value, DWORD value_size) { return {}; }
// Reports S_OK but leaves dpi_x and dpi_y unwritten.
extern "C" HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE dpi_type,
                                UINT* dpi_x, UINT* dpi_y) { return {}; }
// Class registration returns atom 0.
extern "C" ATOM RegisterClassW(const WNDCLASSW* window_class) { return {}; }
extern "C" BOOL UnregisterClassW(LPCWSTR class_name, HINSTANCE instance) { return {}; }
// Window creation returns a null HWND, so later calls receive null windows.
extern "C" HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name,
                            LPCWSTR window_name, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID create_param) { return {}; }
// The window calls that return BOOL all return FALSE.
extern "C" BOOL DestroyWindow(HWND window) { return {}; }
extern "C" BOOL IsWindow(HWND window) { return {}; }
extern "C" BOOL IsWindowVisible(HWND window) { return {}; }
extern "C" BOOL ShowWindow(HWND window, int command) { return {}; }
extern "C" BOOL UpdateWindow(HWND window) { return {}; }
extern "C" BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) { return {}; }
extern "C" BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y,
                         int width, int height, UINT flags) { return {}; }
extern "C" BOOL MoveWindow(HWND window, int x, int y, int width, int height,
                       BOOL repaint) { return {}; }
extern "C" BOOL GetWindowRect(HWND window, LPRECT rect) { return {}; }
extern "C" BOOL GetClientRect(HWND window, LPRECT rect) { return {}; }
extern "C" BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu,
                               DWORD ex_style) { return {}; }
// Parent, focus and active-window queries all return a null HWND.
extern "C" HWND SetParent(HWND child, HWND new_parent) { return {}; }
extern "C" HWND GetParent(HWND window) { return {}; }
extern "C" HWND SetFocus(HWND window) { return {}; }
extern "C" HWND GetFocus(void) { return {}; }
extern "C" HWND GetActiveWindow(void) { return {}; }
// Window long, text and class-name reads return 0 and write no characters.
extern "C" LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) { return {}; }
extern "C" LONG_PTR GetWindowLongPtrW(HWND window, int index) { return {}; }
extern "C" int GetWindowTextW(HWND window, LPWSTR text, int max_count) { return {}; }
extern "C" int GetClassNameW(HWND window, LPWSTR class_name, int max_count) { return {}; }
// Message sending and default processing both return 0.
extern "C" LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam,
                              LPARAM lparam) { return {}; }
extern "C" LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam,
                            LPARAM lparam) { return {}; }
extern "C" BOOL PostMessageW(HWND window, UINT message, WPARAM wparam,
                         LPARAM lparam) { return {}; }
extern "C" void PostQuitMessage(int exit_code) {}
// A 0 from GetMessageW is the Windows signal that WM_QUIT was retrieved, so a loop of the form
// while (GetMessageW(...)) ends at once.
extern "C" BOOL GetMessageW(LPMSG message, HWND window, UINT filter_min,
                        UINT filter_max) { return {}; }
// FALSE here means no message is available.
extern "C" BOOL PeekMessageW(LPMSG message, HWND window, UINT filter_min,
                         UINT filter_max, UINT remove) { return {}; }
extern "C" BOOL TranslateMessage(const MSG* message) { return {}; }
extern "C" LRESULT DispatchMessageW(const MSG* message) { return {}; }
// Icon and cursor loads give null handles.
extern "C" HICON LoadIconW(HINSTANCE instance, LPCWSTR icon_name) { return {}; }
extern "C" HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursor_name) { return {}; }
// Monitor lookups give null handles, and GetMonitorInfoW leaves info untouched.
extern "C" HMONITOR MonitorFromPoint(POINT point, DWORD flags) { return {}; }
extern "C" HMONITOR MonitorFromWindow(HWND window, DWORD flags) { return {}; }
extern "C" BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) { return {}; }
// GetDpiForWindow returns 0, not 96.
extern "C" UINT GetDpiForWindow(HWND window) { return {}; }
extern "C" BOOL EnableNonClientDpiScaling(HWND window) { return {}; }
// 0 from _dup2 and freopen_s is the C runtime's success value. freopen_s leaves *reopened unset.
// _fileno reports descriptor 0 for every stream.
extern "C" int _dup2(int source_descriptor, int target_descriptor) { return {}; }
extern "C" int freopen_s(FILE** reopened, const char* file_name, const char* mode,
              FILE* stream) { return {}; }
extern "C" int _fileno(FILE* stream) { return {}; }
namespace win32sim {
// Record discards the entry, so nothing reaches the call log.
void Record(std::string) {}
// empty_log is never filled, so CallLog always returns a reference to an empty vector.
static std::vector<std::string> empty_log;
const std::vector<std::string>& CallLog() { return empty_log; }
void ClearCallLog() {}
// The log queries all return empty vectors.
std::vector<std::string> CallLogSince(std::size_t) { return {}; }
// EntryName returns its argument unchanged.
std::string_view EntryName(std::string_view e) { return e; }
std::vector<std::string> CallsNamed(std::initializer_list<std::string_view>) { return {}; }
std::vector<std::string> CallsNamed(const std::vector<std::string>&) { return {}; }
std::vector<std::string> MessagesOf(HWND) { return {}; }
std::vector<std::string> MessageNamesOf(HWND) { return {}; }
// NamePointer keeps nothing, and every Format function returns an empty string.
void NamePointer(const void*, std::string) {}
std::string FormatHandle(const void*) { return {}; }
std::string FormatPointer(const void*) { return {}; }
std::string FormatString(const wchar_t*) { return {}; }
std::string FormatString(const char*) { return {}; }
std::string FormatHex(std::uint64_t) { return {}; }
std::string FormatMessageName(UINT) { return {}; }
std::string FormatMessageArguments(UINT, WPARAM, LPARAM) { return {}; }
// Fault injection, fault clearing and Reset have no effect.
void InjectFault(Fault, int) {}
void InjectFault(Fault, int, std::int64_t) {}
void ClearFault(Fault) {}
void Reset() {}
// No windows are tracked: the count is 0, lookups give nullopt or null, and RegisteredClasses is
// empty.
std::size_t LiveWindowCount() { return 0; }
std::optional<WindowInfo> Window(HWND) { return std::nullopt; }
HWND WindowNamed(std::string_view) { return nullptr; }
std::vector<std::wstring> RegisteredClasses() { return {}; }
// SetMonitors stores nothing, so MonitorHandle is null for every index.
void SetMonitors(const std::vector<Monitor>&) {}
HMONITOR MonitorHandle(std::size_t) { return nullptr; }
// 96 is returned for every handle, matching USER_DEFAULT_SCREEN_DPI.
UINT MonitorDpi(HMONITOR) { return 96; }
// The registry setters keep nothing, and GetRegistryValue always returns nullopt.
void SetRegistryValue(std::wstring_view, std::wstring_view, DWORD, std::vector<BYTE>) {}
void SetRegistryDword(std::wstring_view, std::wstring_view, DWORD) {}
void SetRegistryString(std::wstring_view, std::wstring_view, std::wstring_view) {}
void RemoveRegistryValue(std::wstring_view, std::wstring_view) {}
std::optional<RegistryValue> GetRegistryValue(std::wstring_view, std::wstring_view) { return std::nullopt; }
// OpenRegistryKeyCount is always 0, and DwmAttribute always returns nullopt.
std::size_t OpenRegistryKeyCount() { return 0; }
std::optional<DWORD> DwmAttribute(HWND, DWORD) { return std::nullopt; }
// ExecutableModule is a null handle, and the library reference count is 0.
HMODULE ExecutableModule() { return nullptr; }
std::size_t LoadedLibraryReferences() { return 0; }
// The console and debugger setters keep nothing, so HasConsole always returns false.
void SetParentConsole(bool) {}
void SetDebuggerPresent(bool) {}
bool HasConsole() { return false; }
// The COM depth stays 0, and both SetCommandLine overloads discard their input.
int ComInitializeDepth() { return 0; }
void SetCommandLine(std::u16string_view) {}
void SetCommandLine(std::wstring_view) {}
// The LocalAlloc count is always 0, and SetIdleHandler drops the function it is given.
std::size_t LiveLocalAllocCount() { return 0; }
void SetIdleHandler(std::function<void()>) {}
// The message queue reads as empty, with no quit pending and a quit code of 0.
std::size_t QueuedMessageCount() { return 0; }
bool QuitPending() { return false; }
int QuitCode() { return 0; }
}  // namespace win32sim

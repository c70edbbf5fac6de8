/*
 * Turns the recorded message log into test checks. Two filters shrink a log to the messages a test
 * cares about. ExpectMessages compares role and message number pair by pair and, on a mismatch,
 * prints both sequences side by side. ExpectSizesMatchClientArea checks each WM_SIZE against the
 * client rectangle captured when it arrived. Every failure goes through ADD_FAILURE_AT with the
 * caller's file and line, so the test keeps running and the report points at the test. MessageName
 * and Describe only build report text.
 */
#include "expect_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

// A number missing from the table prints as four-digit hex, so 0x000F shows as 0x000F.
std::string MessageName(UINT message) {
  static const struct {
    UINT number;
    const char* name;
  } names[] = {
      {WM_CREATE, "WM_CREATE"},         {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},             {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"},     {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},   {WM_CLOSE, "WM_CLOSE"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_NCCREATE, "WM_NCCREATE"},     {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_APP, "WM_APP"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {0x0013, "WM_QUERYOPEN"},
      {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
  };
  for (const auto& entry : names) {
    if (entry.number == message) return entry.name;
  }
  // Sixteen bytes hold "0x", up to eight hex digits and the terminator, so no UINT is cut short.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", message);
  return hex;
}

std::string Describe(Role role, UINT message) {
  // Both role prefixes have the same width, so the message names line up in the report.
  return std::string(role == Role::top ? "top   " : "child ") + MessageName(message);
}

}  // namespace

// Keeps the log's order and any repeats; an empty watched list gives an empty result.
std::vector<LoggedMessage> Only(std::initializer_list<UINT> watched,
                                const std::vector<LoggedMessage>& log) {
  std::vector<LoggedMessage> kept;
  for (const LoggedMessage& entry : log) {
    if (std::find(watched.begin(), watched.end(), entry.message) != watched.end()) {
      kept.push_back(entry);
    }
  }
  return kept;
}

std::vector<LoggedMessage> WithoutPaintAndInputMethod(const std::vector<LoggedMessage>& log) {
  static const UINT kNoise[] = {
      0x000F,  // WM_PAINT
      0x0014,  // WM_ERASEBKGND
      0x007F,  // WM_GETICON
      0x0085,  // WM_NCPAINT
      0x0088,  // WM_SYNCPAINT
      0x030F,  // WM_QUERYNEWPALETTE
      0x0311,  // WM_PALETTECHANGED
  };
  constexpr UINT kFirstInputMethod = 0x0281;  // WM_IME_SETCONTEXT
  constexpr UINT kLastInputMethod = 0x0291;   // WM_IME_KEYUP
  std::vector<LoggedMessage> kept;
  for (const LoggedMessage& entry : log) {
    if (std::find(std::begin(kNoise), std::end(kNoise), entry.message) != std::end(kNoise)) {
      continue;
    }
    // The whole inclusive range is dropped, not only its two ends.
    if (entry.message >= kFirstInputMethod && entry.message <= kLastInputMethod) continue;
    kept.push_back(entry);
  }
  return kept;
}

void ExpectMessages(const char* file, int line, const std::vector<ExpectedMessage>& expected,
                    const std::vector<LoggedMessage>& actual) {
  // Stops at the first unequal pair or at the end of the shorter sequence. If one sequence is a
  // prefix of the other, it ends at the shorter length.
  size_t first_difference = 0;
  while (first_difference < expected.size() && first_difference < actual.size() &&
         expected[first_difference].role == actual[first_difference].role &&
         expected[first_difference].message == actual[first_difference].message) {
    ++first_difference;
  }
  // Passes only when both sequences ended together without a mismatch.
  if (first_difference == expected.size() && first_difference == actual.size()) return;

  std::ostringstream report;
  report << "message sequences differ at entry " << first_difference << "\n";
  report << "    expected                         actual\n";
  // For example, 2 expected entries against 3 actual ones that agree on the first 2 give
  // first_difference 2. The third row is marked ">>" and shows "-" on the left.
  for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    std::string left = i < expected.size() ? Describe(expected[i].role, expected[i].message) : "-";
    std::string right = i < actual.size() ? Describe(actual[i].role, actual[i].message) : "-";
    // Pads the left column to at least 32 characters; a longer name pushes its right column over.
    left.resize(std::max<size_t>(left.size(), 32), ' ');
    report << (i == first_difference ? " >> " : "    ") << left << " " << right << "\n";
  }
  ADD_FAILURE_AT(file, line) << report.str();
}

void ExpectSizesMatchClientArea(const char* file, int line, Role role, HWND window,
                                const std::vector<LoggedMessage>& log) {
  // Points at the role's latest WM_SIZE entry, kept for the final check against the live window.
  const LoggedMessage* last = nullptr;
  for (size_t i = 0; i < log.size(); ++i) {
    const LoggedMessage& entry = log[i];
    if (entry.role != role || entry.message != WM_SIZE) continue;
    last = &entry;
    const RECT& client = entry.client_at_size;
    // LOWORD of the size is the width and HIWORD the height; a client rectangle is checked for a
    // (0, 0) origin.
    if (client.left != 0 || client.top != 0 || client.right != LOWORD(entry.size) ||
        client.bottom != HIWORD(entry.size)) {
      ADD_FAILURE_AT(file, line) << "WM_SIZE at entry " << i << " carries " << LOWORD(entry.size)
                                 << " x " << HIWORD(entry.size) << " while GetClientRect says ("
                                 << client.left << ", " << client.top << ", " << client.right
                                 << ", " << client.bottom << ")";
    }
  }
  if (last == nullptr) return;
  RECT now{};
  // Reads the window as it is now, so a resize after the last WM_SIZE shows up as a mismatch.
  GetClientRect(window, &now);
  if (now.right != LOWORD(last->size) || now.bottom != HIWORD(last->size)) {
    ADD_FAILURE_AT(file, line) << "last WM_SIZE carried " << LOWORD(last->size) << " x "
                               << HIWORD(last->size) << " but the client area is now "
                               << now.right << " x " << now.bottom;
  }
}

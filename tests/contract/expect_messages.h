#pragma once

#include "recording_window_proc.h"

#include <initializer_list>
#include <vector>

struct ExpectedMessage {
  Role role;
  UINT message;
};

// The log reduced to the messages a test watches. Windows and Wine send many
// messages the shell never looks at, in orders that differ between them; a
// contract pins down only the ones the shell relies on.
std::vector<LoggedMessage> Only(std::initializer_list<UINT> watched,
                                const std::vector<LoggedMessage>& log);

// The log less painting, icon, palette and input-method traffic: messages the
// shell never reacts to, whose number and order differ between Windows, Wine
// and the simulation. Everything else the window procedure hears is kept.
std::vector<LoggedMessage> WithoutPaintAndInputMethod(const std::vector<LoggedMessage>& log);

// Compares role and message number; on the first difference it reports both
// sequences side by side at the caller's file and line.
void ExpectMessages(const char* file, int line, const std::vector<ExpectedMessage>& expected,
                    const std::vector<LoggedMessage>& actual);

// Every WM_SIZE the window got carried its client size at that moment, as
// GetClientRect reported it from inside the message, and the last one carried
// the size the window has now. A fit made at WM_SIZE is then final.
void ExpectSizesMatchClientArea(const char* file, int line, Role role, HWND window,
                                const std::vector<LoggedMessage>& log);

#define EXPECT_SIZES_MATCH_CLIENT_AREA(role, window) \
  ExpectSizesMatchClientArea(__FILE__, __LINE__, (role), (window), MessageLog())

// Variadic so that a braced table can be written in place.
#define EXPECT_MESSAGES(...) ExpectMessages(__FILE__, __LINE__, __VA_ARGS__)

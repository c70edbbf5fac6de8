// What the end-to-end tests want to know about a top-level window and its
// direct children, written as one line of JSON.
#ifndef QUORVELL_E2E_PROBE_WINDOW_FACTS_H_
#define QUORVELL_E2E_PROBE_WINDOW_FACTS_H_

#include <windows.h>

#include <string>

// {"title": ..., "visible": ..., "iconic": ..., "zoomed": ...,
//  "window": [l, t, r, b],
//  "client": [l, t, r, b], "children": [{"class": ..., "visible": ...,
//  "window": [l, t, r, b]}, ...]}
// Every rectangle is in screen coordinates; "client" is the client area.
std::string WindowFactsJson(HWND window);

#endif  // QUORVELL_E2E_PROBE_WINDOW_FACTS_H_

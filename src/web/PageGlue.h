#pragma once
// The page's side of the browser build: functions of src/web/page_glue.js (linked with
// --js-library), which reach the page's window.tumblekin object (src/web/page/index.html).

#include <cstddef>

extern "C" {
// One trace line (JSON text) for window.tumblekin.trace.
void tumblekin_page_trace(const char* line);
// The text of the page's clipboard, malloc'ed (the caller frees it).
char* tumblekin_page_clipboard_text();
// Copies the text to the browser's clipboard (or offers it in a text box).
void tumblekin_page_copy_text(const char* text);
// One vibration of ms milliseconds (navigator.vibrate, where the browser has it).
void tumblekin_page_vibrate(int ms);
// Hands size bytes to the browser as a download of a file with this name.
void tumblekin_page_download(const char* name, const char* data, size_t size);
// The run is over with this exit code.
void tumblekin_page_run_ended(int code);
}

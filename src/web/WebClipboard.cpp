/*
 * Converts between the game's strings and the page's C strings.
 */
#include "web/WebClipboard.h"

#include <cstdlib>

#include "web/PageGlue.h"

namespace web {

std::string WebClipboard::GetText() {
  char* text = tumblekin_page_clipboard_text();
  std::string result = text ? text : "";
  // The result holds its own copy by now; free accepts null.
  std::free(text);
  return result;
}

void WebClipboard::SetText(const std::string& text) { tumblekin_page_copy_text(text.c_str()); }

}  // namespace web

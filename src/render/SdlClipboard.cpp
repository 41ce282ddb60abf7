#include "render/SdlClipboard.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace render {

std::string SdlClipboard::GetText() {
  char* text = SDL_GetClipboardText();  // never null: empty when there is none or on failure
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) platform::Log::Error("cannot set the clipboard: {}", SDL_GetError());
}

}  // namespace render

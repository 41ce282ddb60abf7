#include "render/GlApi.h"

#include <SDL.h>

namespace render {

bool GlApi::Load(bool isGles, std::string& error) {
  gles = isGles;
#define TK_GL_LOAD(type, name)                                      \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    error = "the OpenGL driver has no gl" #name;                    \
    return false;                                                   \
  }
  TK_GL_FUNCTIONS(TK_GL_LOAD)
#undef TK_GL_LOAD
  return true;
}

}  // namespace render
